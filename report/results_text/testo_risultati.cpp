/*
 * Builds the RTF text of the results panel. TestoRisultati writes the not-verified mark, opens the
 * document, resets the legend range and hands the display mode to the shallow, Winkler or pile
 * builder, each of which appends to the same string. The builders walk the job's element lists
 * from position 1, skip entries that name no element, and read job and results through const
 * references. While writing they widen the shared legend range, so the reset has to come before
 * them, and the mark has to be set before RigaRapporto reads it. Missing or uncomputed values are
 * printed as "N.C." or "Non calc." and kept out of the range.
 */
#include "report/results_text/testo_risultati.h"

#include <algorithm>
#include <cmath>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/text.h"
#include "core/results.h"
#include "core/rtf.h"
#include "piles/capacity/envelope.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/ratio_queries.h"
#include "piles/capacity/status_messages.h"
#include "shallow/bearing/bearing_record.h"
#include "shallow/bearing/messages.h"
#include "shallow/winkler/elastic_settlement.h"
#include "shallow/winkler/winkler_run.h"
#include "report/results_text/riga_rapporto.h"
#include "report/results_text/scala_colori.h"

namespace vantora {
namespace {

// The report only reads the job: it takes it through these, so that a write
// into it does not compile here.
const Modello& lavoro = Mod;
const Risultati& risultati = Ris;

constexpr int k9 = 18;  // 9-point type, in half-points
constexpr int k8 = 16;

// Tests both the declared count and the real size of the array, so an index that passes can be
// used on Elementi directly. Index 0, which Voce returns for a missing entry, fails here.
bool ElementoEsiste(Long i) { return i >= 1 && i <= lavoro.NumElementi && i <= lavoro.Elementi.limite(); }

// The entry k (from 1) of a list of element indices, 0 when missing.
Long Voce(const std::vector<Long>& elenco, Long k) {
    // Position 0 of a list is never read; the result 0 is then rejected by ElementoEsiste, so the
    // loops skip the entry.
    return k >= 1 && static_cast<std::size_t>(k) < elenco.size() ? elenco[static_cast<std::size_t>(k)] : 0;
}

// Last usable position of a list whose entry 0 is not used: a vector of size 4 with a declared
// count of 5 gives 3. An empty vector gives -1, and the loops from 1 do not run.
Long Conteggio(const std::vector<Long>& elenco, Long numero) {
    return std::min<Long>(numero, static_cast<Long>(elenco.size()) - 1);
}

std::string Nome(const Elemento& el) { return TestoDatiRTF(el.Nome.rifilato()); }

// A space stands where the minus would be, so 5 gives " 5" and -5 gives "-5", both two characters
// wide.
std::string ConSegno(long long v) { return (v >= 0 ? " " : "") + std::to_string(v); }

// --- Shallow checks ----------------------------------------------------------

struct VerificaSup {
    Single rapporto = 0, azione = 0;
    // Column of the governing combination in the action and result tables; a negative value means
    // that none governs.
    Integer colonna = -1;
    // Kind handed to RigaRapporto. Verifica sets 4, 5 or 6, the kinds with the short
    // not-calculable text.
    Integer tipoRiga = 0;
};

// Picks the stored ratio, action and governing column of a check: mode 2 is bearing, mode 4
// longitudinal sliding, and the default serves mode 6, transverse sliding. The callers filter the
// modes first, so no other mode gets this far.
VerificaSup Verifica(const Elemento& el, Integer modo) {
    switch (modo) {
        case 2: return {el.RapportoPortanza, el.SigmaMaxPortanza, el.CmbPortanza, 6};
        case 4: return {el.RapportoScorrL, el.TLGovernante, el.CmbScorrL, 5};
        default: return {el.RapportoScorrT, el.TBGovernante, el.CmbScorrT, 4};
    }
}

// The check line of element i; a governing column outside the tables (none
// qualified, or no combination enabled) gives " Non calc." without a
// combination reference.
std::string RigaVerifica(Long i, Integer modo) {
    const VerificaSup v = Verifica(lavoro.Elementi[i], modo);
    const Long c = v.colonna;
    const auto& comb = lavoro.CombElementi;
    const auto& ris = risultati.RisultatiPortanza;
    // The column is tested against both tables, because the line takes the combination from one
    // and the limit from the other.
    if (c < 0 || i > comb.righe() || c > comb.colonne() || i > ris.righe() || c > ris.colonne())
        return TestoRTFRosso(" Non calc.", k9, 0, 0) + TestoRTF("\\par ", k9, 0, 0);
    const CombElemento& ce = comb(i, c);
    const RisultatoPortanza& r = ris(i, c);
    const Single limite = modo == 2 ? r.Qlim : modo == 4 ? r.TLlim : r.TBlim;
    // Bearing has its own test for a limit that was not computed, while the two sliding checks
    // share the test on the whole combination. When false, the limit reads "N.C." in the line.
    const bool calcolato = modo == 2 ? !PortanzaNonCalcolata(r) : !CombinazioneNonCalcolata(r);
    return RigaRapporto(v.tipoRiga, static_cast<Integer>(ce.Numero), limite, v.azione, v.rapporto, ce.Tipo, ce.Sisma,
                        calcolato);
}

// Works in two passes: first the check units one by one, then the macro-mats, each with a single
// line for the whole mat. Mode 1 writes messages and no ratio; modes 3 and 5 append nothing.
void TestoSuperficiali(Integer modo, std::string& s) {
    const Long n = Conteggio(lavoro.ElencoMacroElementi, lavoro.NumeroMacroElementi);
    for (Long k = 1; k <= n; ++k) {
        const Long i = Voce(lavoro.ElencoMacroElementi, k);
        if (!ElementoEsiste(i)) continue;
        const Elemento& el = lavoro.Elementi[i];
        if (modo == 1) {
            s += MessaggiVerificaSup(i);
            continue;
        }
        if (modo != 2 && modo != 4 && modo != 6) continue;
        const Single r = Verifica(el, modo).rapporto;
        // A ratio that is not calculable is -1; letting it in would pull the legend minimum below
        // zero.
        if (r >= 0) AllargaScalaColori(r);
        // A mat element has already widened the range above, but gets no line here: the second
        // pass writes one for its macro-mat.
        if (el.Genere() == "PLT") continue;
        s += TestoRTF("Elemento: " + Nome(el), k9, 0, 1) + TestoRTF("\\par ", k9, 0, 0);
        s += RigaVerifica(i, modo) + "\\par ";
    }
    if (modo != 2 && modo != 4 && modo != 6) return;
    for (Long m = 1; m <= lavoro.MacroPlatee.limite(); ++m) {
        // The first element stands for the whole mat: ratio, action and governing combination are
        // read from its record.
        const Long i = lavoro.MacroPlatee[m].PrimoElemento;
        if (!ElementoEsiste(i)) continue;
        const Elemento& el = lavoro.Elementi[i];
        const Single r = Verifica(el, modo).rapporto;
        if (r >= 0) AllargaScalaColori(r);
        s += TestoRTF("Macro platea: " + std::to_string(el.NumMacroPlatea), k9, 0, 1) + TestoRTF("\\par ", k9, 0, 0);
        s += RigaVerifica(i, modo) + "\\par ";
    }
}

// --- Piles ---------------------------------------------------------------------

// The governing column c of pile element k when every pile and table holds
// it; -1 otherwise.
Long ColonnaPali(Long k, Long i, Integer c, Integer n) {
    // Two indices travel together in the pile code: k is the position in the pile list and selects
    // the results, i is the element index and selects the job data and the actions.
    const RisultatoPali* rp = k <= risultati.RisultatiPali.limite() ? &risultati.RisultatiPali[k] : nullptr;
    if (c < 0 || rp == nullptr || !RisultatoPaliCalcolato(*rp)) return -1;
    if (i > lavoro.CombElementi.righe() || c > lavoro.CombElementi.colonne()) return -1;
    if (!SlotPresente(rp->ResistenzaCompressione, c) || !SlotPresente(rp->ResistenzaTrazione, c)) return -1;
    // All piles are tested before anything is printed, so that TabellaPali can dereference
    // PaloRisultato and index each vector at c without further tests. One pile lacking the column
    // turns the whole element into "N.C.".
    for (Integer p = 1; p <= n; ++p) {
        const RisultatoPalo* palo = PaloRisultato(k, p);
        if (palo == nullptr) return -1;
        if (!SlotPresente(palo->NumeroCombinazione, c) || !SlotPresente(palo->SforzoAssiale, c) ||
            !SlotPresente(palo->SforzoTrasversale, c) || !SlotPresente(palo->ResistenzaTrasversale, c) ||
            !SlotPresente(palo->RapportoCompressione, c) || !SlotPresente(palo->RapportoTrazione, c) ||
            !SlotPresente(palo->RapportoOrizzontale, c))
            return -1;
    }
    return c;
}

// Writes the table of one pile element for its governing combination, one row per pile. Mode 22
// takes the vertical column and the axial values, any other mode the horizontal column and the
// transverse ones.
void TabellaPali(Integer modo, Long k, Long i, std::string& s) {
    const Elemento& el = lavoro.Elementi[i];
    const Integer n = NumeroPaliElemento(i);
    const Long c = ColonnaPali(k, i, modo == 22 ? el.CmbPaloV : el.CmbPaloO, n);
    // With no valid column there is no ratio to read, so the legend range is left as it was.
    if (c >= 0)
        for (Integer p = 1; p <= n; ++p)
            AllargaScalaColori(modo == 22 ? RapportoVerticalePalo(k, p, static_cast<Integer>(c))
                                          : RapportoOrizzontalePalo(k, p, static_cast<Integer>(c)));
    s += TestoRTF("Elemento: " + std::to_string(el.Numero) + "  -  " + NomeTipoPalo(i) + "\\par ", k9, 0, 1);
    s += "\\pard" + TabSinistro(1.25f) + TabCentrato(3.75f) + TabDestro(6.25f) + TabDestro(8.5f) + TabDestro(10.5f) +
         TabCentrato(12.5f);
    const std::string lettera = modo == 22 ? "N" : "V";
    s += TestoRTF("Cmb.\\tab Tipo\\tab Palo\\tab " + lettera + Pedice("ed") + "\\tab " + lettera + Pedice("limite") +
                      "\\tab Ver." + lettera,
                  k9, 0, 1) +
         TestoRTF("\\par ", k9, 0, 0);
    s += TestoRTF("    n.\\tab\\tab n.\\tab ", k9, 0, 0) + UnitaForza(k9, 1) + "\\tab " + UnitaForza(k9, 1) + "\\par ";
    if (c < 0) {
        // No governing combination, or a record the run did not reach.
        s += TestoRTFRosso("N.C.", k9, 0, 0) + TestoRTF("\\par ", k9, 0, 0);
        return;
    }
    const RisultatoPali& rp = risultati.RisultatiPali[k];
    const CombElemento& ce = lavoro.CombElementi(i, c);
    for (Integer p = 1; p <= n; ++p) {
        // The combination number is taken from pile 1 for every row, so all rows of the element
        // show the same number.
        const RisultatoPalo& primo = *PaloRisultato(k, 1);
        const RisultatoPalo& palo = *PaloRisultato(k, p);
        Single azione, limite, r;
        if (modo == 22) {
            azione = palo.SforzoAssiale[c];
            // Compression is negative here, and the limit is given the sign of the action: an
            // action of -500 with a compression resistance of 800 is shown against -800, while a
            // positive action is shown against the tension resistance.
            limite = azione < 0 ? -rp.ResistenzaCompressione[c] : rp.ResistenzaTrazione[c];
            r = palo.RapportoCompressione[c];
        } else {
            azione = palo.SforzoTrasversale[c];
            limite = palo.ResistenzaTrasversale[c];
            r = palo.RapportoOrizzontale[c];
        }
        s += " " + FormattaZeri(primo.NumeroCombinazione[c], 3) + "\\tab " +
             Rifila(NomeCombinazioneSism(ce.Tipo, ce.Sisma)) + "\\tab " + ConSegno(p) + "\\tab " +
             ValoreForza(azione, k9) + "\\tab ";
        // A transverse resistance the checks could not form reads "N.C.", as
        // its ratio does.
        // So do the axial resistance and ratio of an element whose capacity
        // was not computed.
        const bool assialeNC = modo == 22 && !CapacitaVerticaleCalcolata(rp);
        if ((modo != 22 && PaloNonCalcolabile(limite)) || assialeNC)
            s += TestoRTFRosso("N.C.", k9, 0, 0) + TestoRTF("\\tab ", k9, 0, 0);
        else
            s += ValoreForza(limite, k9) + "\\tab ";
        // The two checks mark a missing ratio differently: the vertical one by -1, compared with a
        // small tolerance, the horizontal one by a value under 0.001. A horizontal ratio of 0.0005
        // therefore prints "N.C.", 0.85 prints in blue and 1.2 in red.
        const bool nonCalcolato = assialeNC || (modo == 22 ? std::fabs(r + 1.0f) < 0.00001f : r < 0.001f);
        if (nonCalcolato)
            s += TestoRTFRosso("N.C.", k9, 0, 0);
        else if (r > 1.0f)
            s += TestoRTFRosso(FormattaNumero(r, 3), k9, 0, 0);
        else
            s += TestoRTFBlu(FormattaNumero(r, 3), k9, 0, 0);
        s += TestoRTF("\\par ", k9, 0, 0);
    }
}

// The number of the combination in column c of the pile element at
// position k, as its tables print it: the one pile 1 carries, else the
// element's own action record; "N.C." when neither holds the column.
std::string NumeroCmbPali(Long k, Long i, Long c) {
    const RisultatoPalo* primo = PaloRisultato(k, 1);
    if (primo != nullptr && SlotPresente(primo->NumeroCombinazione, c))
        return TestoNumeroCombinazione(primo->NumeroCombinazione[c]);
    const CombElemento* a = AzioneA(lavoro.CombElementi, i, c);
    return a != nullptr ? TestoNumeroCombinazione(a->Numero) : "N.C.";
}

void CedimentoPali(Long k, Long i, std::string& s) {
    const Elemento& el = lavoro.Elementi[i];
    s += TestoRTF("CALCOLO CEDIMENTI VERTICALE\\par \\par", k9, 0, 1);
    // -1 marks an element without a settlement: it widens no legend.
    const bool calcolato = InviluppoCedimentoCalcolato(el);
    if (calcolato) AllargaScalaColori(el.CedimentoPalo);
    s += TestoRTF("Elemento: " + std::to_string(el.Numero) + "  -  " + NomeTipoPalo(i) + "\\par ", k9, 0, 1);
    if (calcolato)
        s += TestoRTF("Ced. max = " + FormattaNumeroLocale(el.CedimentoPalo, 4) + "  mm in cmb n. " +
                          NumeroCmbPali(k, i, el.CmbCedimentoPalo) + "\\par\\par ",
                      k9, 0, 0);
    else
        s += TestoRTF("Ced. max = N.C.\\par\\par ", k9, 0, 0);
}

}  // namespace

// Writes the heading and tab stops once, then a small table for each shallow element. Mode 8
// selects the vertical constant; any other value selects the horizontal one.
void TestoKWinkler(Integer modo, std::string& s) {
    const bool verticale = modo == 8;
    s += TestoRTF(verticale ? "K Winkler verticale:\\par\\par " : "K Winkler orizzontale:\\par\\par ", k9, 0, 1);
    s += "\\pard" + TabDestro(2.75f) + TabDestro(4.5f) + TabDestro(6.25f) + TabDestro(8.75f) + TabDestro(10.5f);
    // Interaction mode 4 has a short table of three columns instead of six; headings, units,
    // "N.C." cells and values must all keep to the same choice, or the cells drift from their tab
    // stops.
    const bool breve = lavoro.ModoInterazione == 4;
    const std::string k = verticale ? "K Vert." : "K Oriz.";
    const Long n = Conteggio(lavoro.ElencoElementiSup, lavoro.NumeroElementiSup);
    for (Long e = 1; e <= n; ++e) {
        const Long i = Voce(lavoro.ElencoElementiSup, e);
        if (!ElementoEsiste(i)) continue;
        // An element beyond the end of the results table gets a default record, so the table is
        // not indexed out of range.
        const RisultatoWinkler r =
            i <= risultati.RisultatiWinkler.limite() ? risultati.RisultatiWinkler[i] : RisultatoWinkler{};
        const Single costante = verticale ? r.KVerticale : r.KOrizzontale;
        s += TestoRTF("Elemento: " + Nome(lavoro.Elementi[i]), k9, 0, 1) + TestoRTF("\\par ", k8, 0, 0);
        if (breve) {
            s += k + "\\tab Car.Appl.\\tab Cedimento\\par ";
            s += "daN/cmc\\tab daN/cmq\\tab cm\\par ";
        } else {
            // This heading holds an accented letter and so passes through TestoPerRTF; the plain
            // ASCII rows are appended directly.
            s += TestoPerRTF(k + "\\tab Car.Appl.\\tab Car.Netto\\tab Ced.Netto\\tab Sigm.Z/Sigm.Lit.\\tab Profondità\\par ");
            s += "daN/cmc\\tab daN/cmq\\tab daN/cmq\\tab cm\\tab %\\tab cm\\par ";
        }
        if (!WinklerCalcolato(r)) {
            // No run reached the element, or its calculation stopped before a
            // constant: no value, none in the range, and the reason (its
            // code's message) below.
            s += breve ? "N.C.\\tab N.C.\\tab N.C.\\par " : "N.C.\\tab N.C.\\tab N.C.\\tab N.C.\\tab N.C.\\tab N.C.\\par ";
            s += (WinklerNonCalcolato(r) ? TestoCodiceWinkler(kCedimentoNonDefinito) : TestoErroreElemento(i, 1)) +
                 (verticale ? "\\par " : "\\par\\par ");
            continue;
        }
        // Reached only by computed elements, so a missing constant does not distort the legend.
        AllargaScalaColori(costante);
        if (breve) {
            s += FormattaNumero(costante, 3) + "\\tab " + FormattaNumero(r.CaricoNetto, 3) + "\\tab " +
                 FormattaNumero(r.CedimentoNetto, 3) + "\\par ";
        } else {
            // The stress ratio is stored as a fraction and printed as a percentage: 0.2 becomes
            // 20.0%.
            s += FormattaNumero(costante, 3) + "\\tab " + FormattaNumero(r.CaricoApplicato, 3) + "\\tab " +
                 FormattaNumero(r.CaricoNetto, 3) + "\\tab " + FormattaNumero(r.CedimentoNetto, 3) + "\\tab " +
                 FormattaNumero(static_cast<double>(r.RapportoTensioni) * 100.0, 1) + "%\\tab " +
                 FormattaNumero(r.Profondita, 1) + "\\par ";
        }
        // A computed element can still carry a message, which is printed under its values; without
        // one, an empty paragraph separates it from the next element.
        const std::string messaggio = TestoErroreElemento(i, 1);
        if (!messaggio.empty())
            s += messaggio + (verticale ? "\\par " : "\\par\\par ");
        else
            s += "\\par ";
    }
}

void TestoVerifichePali(Integer modo, std::string& s) {
    const char* titolo = nullptr;
    if (modo == 21) titolo = "STATO DI VERIFICA DI PORTANZA VERTICALE E ORIZZONTALE";
    if (modo == 22) titolo = "VERIFICA PORTANZA VERTICALE";
    if (modo == 24 || modo == 25) titolo = "VERIFICA PORTANZA ORIZZONTALE";
    if (titolo != nullptr) s += TestoRTF(std::string(titolo) + "\\par \\par", k9, 0, 1);
    // Mode 25 ends here with its title alone. Mode 32 goes on without a title, because
    // CedimentoPali writes its own heading for each element.
    if (modo != 21 && modo != 22 && modo != 24 && modo != 32) return;
    const Long n = Conteggio(lavoro.ElencoElementiPali, lavoro.NumeroElementiPali);
    for (Long k = 1; k <= n; ++k) {
        const Long i = Voce(lavoro.ElencoElementiPali, k);
        if (!ElementoEsiste(i)) continue;
        if (modo == 21)
            s += ElencoErroriPalo(k, 0);
        else if (modo == 32)
            CedimentoPali(k, i, s);
        else
            TabellaPali(modo, k, i, s);
    }
}

// Mode 7 and modes 10 to 20 match no builder and leave the body empty. The mark is written through
// Mod, and the const reference used by the builders sees it at once, being the same object.
std::string TestoRisultati(Integer tipoVista) {
    // The not-verified mark follows the program's language (not changed
    // here) and stays set for the other panel texts: display state, the one
    // field written here.
    Mod.SiglaNonVerificato = lavoro.LinguaInglese != 0 ? "Unc." : "N.V.";
    std::string s = IntestazioneRTF();
    // Without this reset the extremes of the previous text would survive. If the builder shows no
    // value, the range stays inverted, with the minimum 9999 above the maximum 0.
    AzzeraScalaColori();
    if (tipoVista >= 1 && tipoVista <= 6)
        TestoSuperficiali(tipoVista, s);
    else if (tipoVista == 8 || tipoVista == 9)
        TestoKWinkler(tipoVista, s);
    else if (tipoVista >= 21 && tipoVista <= 32)
        TestoVerifichePali(tipoVista, s);
    return s + ChiusuraRTF();
}

}  // namespace vantora
