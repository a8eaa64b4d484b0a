// Bearing capacity of the shallow elements.
#include <algorithm>
#include <cmath>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "report/sezioni.h"
#include "report/testo_relazione.h"
#include "shallow/bearing/bearing_record.h"
#include "shallow/bearing/governing.h"
#include "report/results_text/riga_rapporto.h"

namespace vantora {
namespace {

using namespace relazione;

// The report only reads the job: it takes it through these, so that a write
// into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;
const Risultati& risultati = Ris;

// Position in MacroPlatee of the mat of a "PLT" element; -1 when none.
Long PosizioneMacro(const Elemento& e) {
    // The element carries the number of its mat, not its position, hence the search: number 7
    // stored second returns 2. With duplicate numbers the first match wins. Positions start at 1,
    // so -1 cannot be mistaken for one.
    for (Long k = 1; k <= lavoro.MacroPlatee.limite(); ++k)
        if (lavoro.MacroPlatee[k].NumPlatea == e.NumMacroPlatea) return k;
    return -1;
}

// The unit's own action record of a column (number and type name).
CombElemento AzionePropria(Long u, Integer c) {
    // Returns a copy, with a default record when there is no action, so callers can read its
    // fields without a null test.
    const CombElemento* r = AzioneA(lavoro.CombElementi, u, c);
    return r != nullptr ? *r : CombElemento{};
}

// The block of the governing combinations of one slot.
void BloccoPeggiore(std::string& s, Long u, Integer cT, Integer cL, Integer cQ, Single tb, Single tl, Single q) {
    // The value -1 means that no combination governs that check. The three checks are independent,
    // but the heading, the lithostatic stress and the terms of Qlim are printed just for the
    // pressure check.
    if (cQ != -1) {
        const CombElemento a = AzionePropria(u, cQ);
        const RisultatoPortanza& r = RecordPortanza(u, cQ);
        s += TestoRTF(L("Risultati più gravosi per cmb. di tipo ", "Worse results for "), 18, 0, 0);
        s += TestoRTF(NomeCombinazione(a.Tipo, a.Sisma) + (a.Sisma != 0 ? L(" sism.", " seism.") : ""), 18, 0, 1);
        s += TestoRTF(":\\par ", 18, 0, 0);
        // The bearing run stores the lithostatic stress positive: its
        // magnitude is printed, whichever sign it carries. A combination
        // that was not computed prints "N.C." in place of every value.
        s += std::string("Sgm. Lt  (") + L("tens. litostatica", "lithostatic pressure") + ") = " +
             (CombinazioneNonCalcolata(r) ? std::string("N.C.")
                                          : ValorePressione(std::fabs(r.SigmaLitostatica), 18) + "  " +
                                                UnitaPressione(18)) +
             "\\par ";
        s += L("Qlim = Qlim c + Qlim q + Qlim g + Qres P = ", "Qult = Qult c + Qult q + Qult g + P.Sh.Res = ");
        // One flag decides both the line of the four terms and the ratio row below, so both read
        // as not computed together.
        const bool qlim = !PortanzaNonCalcolata(r);
        if (qlim)
            s += ValorePressione(r.QlimC, 18) + " + " + ValorePressione(r.QlimQ, 18) + " + " +
                 ValorePressione(r.QlimG, 18) + " + " + ValorePressione(r.QresP, 18) + "\\par ";
        else
            s += "N.C.\\par ";
        // The first argument selects the check: 3 for the pressure, 1 for TB, 2 for TL. The last
        // one tells whether the limit was computed.
        s += RigaRapporto(3, static_cast<Integer>(a.Numero), r.Qlim, q, r.RapportoQ, -1, 0, qlim);
    }
    // Each check reads the record of its own governing combination: the pressure may be governed
    // by combination 7 and TB by combination 4.
    if (cT != -1) {
        const RisultatoPortanza& r = RecordPortanza(u, cT);
        s += RigaRapporto(1, static_cast<Integer>(AzionePropria(u, cT).Numero), r.TBlim, tb, r.RapportoTB, -1, 0,
                          !CombinazioneNonCalcolata(r));
    }
    if (cL != -1) {
        const RisultatoPortanza& r = RecordPortanza(u, cL);
        s += RigaRapporto(2, static_cast<Integer>(AzionePropria(u, cL).Numero), r.TLlim, tl, r.RapportoTL, -1, 0,
                          !CombinazioneNonCalcolata(r));
    }
}

Long NumeroTipi() {
    // Keeps the stored count within the table, since callers index it with at(), which throws when
    // out of range. With a table of 10, a count of 12 becomes 10 and a count of -1 becomes 0.
    return std::clamp<Long>(lavoro.NumTipiCmbPortanza, 0, static_cast<Long>(lavoro.TipiCmbPortanza.size()));
}

// A ratio cell: the ratio (or "N.C.") and its tab, black when the action is
// below the limit, otherwise red; a red cell marks the row.
void CellaRapporto(std::string& s, Single rapporto, bool sottoLimite, bool& segnata) {
    // A ratio of -1 or less marks a value that was not computed. The colour follows sottoLimite
    // and not the ratio, so an "N.C." cell can also be red.
    const std::string testo = (rapporto <= -1.0f ? std::string("N.C.") : FormattaNumero(rapporto, 3)) + "\\tab ";
    if (sottoLimite) {
        s += TestoRTF(testo, 16, 0, 0);
    } else {
        s += TestoRTFRosso(testo, 16, 0, 0);
        // The flag is set here but not cleared, so it gathers the cells of a row: below, above,
        // below leaves it true. The caller resets it for each row.
        segnata = true;
    }
}

// False when no bearing result is in memory: no bearing run was made on
// the model (the results of an earlier run, even under other settings, are
// printed as they stand).
bool CalcoloPortanzaEseguito() {
    return lavoro.FlagPortanzaSup == 1 ||
           (risultati.RisultatiPortanza.righe() >= 1 && risultati.RisultatiPortanza.colonne() >= 1);
}

}  // namespace

// Builds the table of checks, one row per combination that passes the filters. For a mat the
// actions come from the mat's table, while the results are still read under element u. An unknown
// element gives an empty text.
std::string RelVerificheElemento(Long u) {
    const Elemento* e = ElementoA(u);
    if (e == nullptr) return {};
    const bool en = Inglese();
    std::string s;
    // NumComb is held at 0 or more because a negative value cast to size_t would ask for an
    // enormous buffer. For 20 combinations this reserves 2048 + 14000 = 16048 characters.
    s.reserve(2048 + 700 * static_cast<std::size_t>(std::max<Long>(e->NumComb, 0)));
    // Ten stops serve eleven columns, as the first starts at the margin. The heading and the rows
    // below must therefore keep ten tabs each, or the columns shift.
    s += "\\pard" + TabDestro(2.0f) + TabDestro(4.0f) + TabCentrato(5.0f) + TabDestro(7.0f) + TabDestro(9.0f) +
         TabCentrato(10.0f) + TabDestro(12.0f) + TabDestro(14.0f) + TabCentrato(15.0f) + TabCentrato(16.5f);
    s += TestoRTF(en ? "Cmb.\\tab Qmax\\tab Qult\\tab Qmax/Qult\\tab Sh.L\\tab Sl.Res.L.\\tab TL/Sl.Res.L.\\tab Sh.B\\tab "
                       "Sl.Res.B.\\tab Sh.B/Sl.Res.B.\\tab Check"
                     : "Cmb.\\tab Qmax\\tab Qlim\\tab Qmax/Qlim\\tab TL\\tab TLlim\\tab TL/TLlim\\tab TB\\tab "
                       "TBlim\\tab TB/TBlim\\tab Stato",
                  14, 0, 1);
    s += TestoRTF("\\par ", 14, 0, 0);
    // The double tabs step over the ratio columns, which have no unit.
    s += " n.\\tab " + UnitaPressione(16) + "\\tab " + UnitaPressione(16) + "\\tab\\tab " + UnitaForza(16, 1) +
         "\\tab " + UnitaForza(16, 1) + "\\tab\\tab " + UnitaForza(16, 1) + "\\tab " + UnitaForza(16, 1) + "\\par ";

    const Matrice<CombElemento>* azioni = &lavoro.CombElementi;
    Long riga = u;
    // Both the table and the row index change for a mat: the actions are stored by its position in
    // MacroPlatee and not by element number.
    if (DiGenere(*e, "PLT")) {
        riga = PosizioneMacro(*e);
        azioni = &lavoro.CombMacroPlatee;
        if (riga < 0) return s;  // no mat of that number: no rows
    }
    for (Long f = 1; f <= e->NumComb; ++f) {
        const CombElemento* a = AzioneA(*azioni, riga, f);
        // The first missing action ends the table, whatever NumComb says.
        if (a == nullptr) break;
        if (!CombUsataPortanza(a->Tipo, a->Sisma) || FiltrataN(a->N)) continue;
        const RisultatoPortanza& r = RecordPortanza(u, f);
        // Such an error concerns the element and not one combination, so it is printed once and
        // closes the table; rows already written stay.
        if (ErroreElementoPortanza(r.CodiceErrore)) {
            // A code of 0 or more gets an extra space where a negative one has its minus sign,
            // which keeps the digits aligned.
            s += "Err " + (r.CodiceErrore >= 0 ? " " + Intero(r.CodiceErrore) : Intero(r.CodiceErrore)) + "\\par ";
            break;
        }
        bool segnata = false;
        // Shears are compared by magnitude because their sign only gives the direction: TL = -120
        // against a limit of 150 is checked as 120.
        const Single qmax = PressioneMassimaPortanza(*e, *a), tl = std::fabs(a->TL), tb = std::fabs(a->TB);
        s += Intero(a->Numero) + "\\tab ";
        // Limits that were not computed read "N.C.", as their ratios do.
        const bool scorrimento = !CombinazioneNonCalcolata(r);
        const auto forza = [scorrimento](Single v) { return scorrimento ? ValoreForza(v, 16) : std::string("N.C."); };
        s += ValorePressione(qmax, 16) + "\\tab " +
             (PortanzaNonCalcolata(r) ? std::string("N.C.") : ValorePressione(r.Qlim, 16)) + "\\tab ";
        // The comparison is strict, here and for both shears: a pressure of 150 against a limit of
        // 150 is printed in red.
        CellaRapporto(s, r.RapportoQ, qmax < r.Qlim, segnata);
        s += ValoreForza(tl, 16) + "\\tab " + forza(r.TLlim) + "\\tab ";
        CellaRapporto(s, r.RapportoTL, r.TLlim > tl, segnata);
        s += ValoreForza(tb, 16) + "\\tab " + forza(r.TBlim) + "\\tab ";
        CellaRapporto(s, r.RapportoTB, r.TBlim > tb, segnata);
        // Must follow the three ratio cells, since one red cell among them is enough to replace
        // "Ok" with the mark for a failed check.
        s += segnata ? TestoRTFRosso(lavoro.SiglaNonVerificato + "\\par ", 16, 0, 0) : TestoRTF("Ok\\par ", 16, 0, 0);
    }
    return Raw(s);
}

// Prints one element: heading, full table unless the brief form is set, then one block per
// combination type. In the brief form the loads of the governing combinations follow each block
// instead.
std::string RelPortanzaElemento(Long u) {
    const Elemento* e = ElementoA(u);
    if (e == nullptr) return {};
    bool usata = false;
    // Looks for one combination that the bearing check uses and stops at the first. Without any,
    // the element returns an empty text and leaves no heading behind.
    for (Long c = 1; c <= e->NumComb && !usata; ++c) {
        const CombElemento* a = AzioneA(lavoro.CombElementi, u, c);
        if (a == nullptr) break;
        usata = CombUsataPortanza(a->Tipo, a->Sisma);
    }
    if (!usata) return {};
    std::string s;
    s += TestoRTF(L("Elemento: ", "Element: ") + NomeDati(e->Nome.str()), 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0);
    s += TabulazioniBlocco();
    if (impostazioni.RelSoloGravose == 0) s += RelVerificheElemento(u);
    for (Long t = 0; t < NumeroTipi(); ++t) {
        const Integer slot = static_cast<Integer>(lavoro.TipiCmbPortanza.at(static_cast<std::size_t>(t)));
        // Preset to "none", so a type for which CmbPiuGravose finds nothing makes BloccoPeggiore
        // print nothing.
        Integer cT = -1, cL = -1, cQ = -1;
        Single tb = 0, tl = 0, q = 0;
        // The second argument is 0 for a single element; RelPortanzaMacro passes the position of
        // the mat there.
        CmbPiuGravose(u, 0, slot, FiltroNRelazione(), cT, cL, cQ, tb, tl, q);
        BloccoPeggiore(s, u, cT, cL, cQ, tb, tl, q);
        if (impostazioni.RelSoloGravose != 0) s += RelCarichiElemento(u, cT, cL, cQ, -2);
        s += "\\par ";
    }
    return Raw(s);
}

// Prints a mat once, through its first element: that element supplies the bearing records, while k
// selects the mat for the governing combinations and the loads. A position outside the table, or a
// first element that does not exist, gives an empty text.
std::string RelPortanzaMacro(Long k) {
    if (k < 1 || k > lavoro.MacroPlatee.limite()) return {};
    const Long u = lavoro.MacroPlatee[k].PrimoElemento;
    const Elemento* e = ElementoA(u);
    if (e == nullptr) return {};
    std::string s;
    s += TestoRTF("Macro platea: " + Intero(e->NumMacroPlatea), 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0);
    if (impostazioni.RelSoloGravose == 0) s += TabulazioniBlocco() + RelVerificheElemento(u);
    for (Long t = 0; t < NumeroTipi(); ++t) {
        const Integer slot = static_cast<Integer>(lavoro.TipiCmbPortanza.at(static_cast<std::size_t>(t)));
        Integer cT = -1, cL = -1, cQ = -1;
        Single tb = 0, tl = 0, q = 0;
        CmbPiuGravose(u, k, slot, FiltroNRelazione(), cT, cL, cQ, tb, tl, q);
        BloccoPeggiore(s, u, cT, cL, cQ, tb, tl, q);
        if (impostazioni.RelSoloGravose != 0) s += TabulazioniBlocco() + RelCarichiMacro(k, cT, cL, cQ, -1);
        s += "\\par ";
    }
    return Raw(s);
}

std::string RelPortanzaSup() {
    const Long n = NumeroElementi();
    std::string s;
    s.reserve(8192 + 4096 * static_cast<std::size_t>(n));
    s += TitoloSezione(L("VALORI DI CALCOLO DELLA PORTANZA PER FONDAZIONI SUPERFICIALI",
                         "BEARING CAPACITY OF SHALLOW FOUNDATIONS"));
    // The title is already in place, so a job without results still shows the section, with the
    // notice in place of the values.
    if (!CalcoloPortanzaEseguito()) return Raw(s + CalcoloNonEseguito());
    if (lavoro.Normativa == 2 || lavoro.Normativa >= 4) {
        // The seismic actions are described as amplified just when the factor exceeds 1: 1.1
        // prints its value, while 1.0 leads to the text on non-dissipative behaviour.
        if (impostazioni.GammaRD > 1.0f) {
            if (Inglese())
                s += "Seismic loadings in Ultimate limit states are multiplied for a GammaRD coefficient = " +
                     FormattaNumero(impostazioni.GammaRD, 2) + " in bearing capacity calculation";
            else
                s += "Ai fini dei calcoli di portanza le sollecitazioni sismiche saranno considerate moltiplicate per "
                     "un coef. GammaRD = " +
                     FormattaNumero(impostazioni.GammaRD, 2);
            s += "\\par ";
        } else {
            s += "I coeff. A1 risultano combinati secondo lo schema presente nella relazione di calcolo della "
                 "struttura. Le azioni trasmesse in fondazione, relative alle combinazioni di tipo sismico, non "
                 "saranno amplificate in quanto determinate ipotizzando un comportamento non dissipativo.\\par ";
        }
        if (lavoro.Normativa > 4)
            s += "La verifica nei confronti dello Stato Limite di Danno viene eseguita determinando il carico limite "
                 "della fondazione per le corrispondenti azioni di SLD, impiegando i coefficienti parziali gammaR di "
                 "cui alla tabella 7.11.II.\\par\\par ";
        else
            s += "\\par ";
    }
    if (impostazioni.RelSoloGravose != 0 && !Inglese())
        s += "N.B. La relazione è redatta in forma sintetica. Verranno riportati solo i casi maggiormente gravosi "
             "per ogni tipo di combinazione e le relative verifiche.\\par\\par ";
    // The outer loop runs over the kinds, so all "TRV" elements come before the "PLN" ones
    // whatever their numbers: with element 1 a PLN and element 2 a TRV, element 2 is printed
    // first.
    for (const char* genere : {"TRV", "PLN"})
        for (Long i = 1; i <= n; ++i)
            if (DiGenere(lavoro.Elementi[i], genere)) s += RelPortanzaElemento(i);
    // "PLT" elements are left out of the loop above and reach the report here, so a mat made of
    // many elements appears once.
    for (Long k = 1; k <= lavoro.MacroPlatee.limite(); ++k) s += RelPortanzaMacro(k);
    return Raw(s);
}

}  // namespace vantora
