// The pile result sections of the deep report: vertical capacity,
// settlements and horizontal capacity. Their governing values are working
// values of each call, never the globals of the pile charts.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/checked_math.h"
#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "piles/capacity/envelope.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/status_messages.h"
#include "piles/sections/pile_sections.h"
#include "piles/sections/resisting_moment.h"
#include "report/relazione.h"
#include "report/sezioni.h"
#include "report/testo_relazione.h"

namespace vantora {
namespace {

using namespace relazione;

// The report only reads the job: it takes it through these, so that a write
// into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;
const Risultati& risultati = Ris;

constexpr const char* kTitoloApplicazione = "Vantora";

// VB's Str of a whole number: a leading blank for a non-negative value.
std::string ConBlank(long long n) { return n >= 0 ? " " + Intero(n) : Intero(n); }

[[noreturn]] void NonCoperto(const char* cosa) { throw std::out_of_range(cosa); }

template <class T>
void Copre(const Vettore<T>& v, Long numComb) {
    if (v.limite() < numComb) NonCoperto("per-combination results shorter than the element's combinations");
}

// The results of the k-th pile element (element index i), checked to cover
// it: the record belongs to i, it holds at least the element's piles, and
// every per-combination array the report reads reaches the element's last
// combination column. Anything else throws std::out_of_range, so a table
// left by another model never prints another element's numbers.
const RisultatoPali& RisultatiDi(Long k, Long i) {
    const RisultatoPali& r = risultati.RisultatiPali[k];
    if (r.Elemento != i) NonCoperto("pile results of another element");
    const Long numComb = lavoro.Elementi[i].NumComb;
    if (r.Pali.limite() < 1) NonCoperto("pile element without piles in its results");
    if (r.Pali.limite() < NumeroPaliElemento(i)) NonCoperto("fewer piles than the element has");
    Copre(r.ResistenzaCompressione, numComb);
    Copre(r.ResistenzaTrazione, numComb);
    for (Long q = 1; q <= r.Pali.limite(); ++q) {
        const RisultatoPalo& p = r.Pali[q];
        Copre(p.NumeroCombinazione, numComb);
        Copre(p.SforzoAssiale, numComb);
        Copre(p.RapportoCompressione, numComb);
        Copre(p.RapportoTrazione, numComb);
        Copre(p.Cedimento, numComb);
        Copre(p.SforzoTrasversale, numComb);
        Copre(p.MeccanismoRottura, numComb);
        Copre(p.MomentoResistente, numComb);
        Copre(p.ResistenzaTrasversale, numComb);
        Copre(p.RapportoOrizzontale, numComb);
    }
    return r;
}

// Appends a section to `d`; on a failure cuts `d` back to where the section
// began, shows the trapped error and appends "Error" instead.
template <class F>
void Protetta(std::string& d, const char* tag, F&& corpo) {
    const std::size_t inizio = d.size();
    try {
        corpo(d);
    } catch (const std::exception& e) {
        d.resize(inizio);
        MostraMessaggio(TestoErroreCalcolo(tag, NumeroErroreTrappato(e)), kTitoloApplicazione, Icona::Avviso);
        d += "Error";
    }
}

// Walks the pile elements in element order: f(element index, k).
template <class F>
void PerOgniPalo(F&& f) {
    Long k = 0;
    const Long n = lavoro.NumElementi;
    for (Long i = 1; i <= n; ++i) {
        if (IsPalo(lavoro.Elementi[i].Tipo.str()) == 0) continue;
        ++k;
        f(i, k);
    }
}

// Table rows of the pile sections: one per pile and combination column of
// every pile element.
std::size_t RighePali() {
    std::size_t righe = 0;
    const Long n = std::max<Long>(0, std::min<Long>(lavoro.NumElementi, lavoro.Elementi.limite()));
    for (Long i = 1; i <= n; ++i) {
        const Elemento& e = lavoro.Elementi[i];
        if (IsPalo(e.Tipo.str()) == 0) continue;
        righe += static_cast<std::size_t>(std::max<Long>(e.NumComb, 0)) *
                     static_cast<std::size_t>(std::max<Integer>(NumeroPaliElemento(i), 1)) +
                 8;
    }
    return righe;
}

std::string Titolo(Long i) {
    return (Inglese() ? "Element: " : "Elemento: ") + Intero(lavoro.Elementi[i].Numero) + "  -  " + NomeTipoPalo(i);
}

bool NonCalcolabile(Single r) { return PaloNonCalcolabile(r); }

// The combination number of column c, as the rows' "Cmb." cell prints it
// (the number pile 1 carries for that column).
long long NumeroDi(const RisultatoPali& r, Long c) { return r.Pali[1].NumeroCombinazione[c]; }

// --- Vertical capacity ---------------------------------------------------------

struct Governante {
    Integer colonna = -1;  // CmbGravosa
    Integer palo = 1;      // PaloGravoso
    Long abilitate = 0;
};

Governante GovernanteVerticale(Long i, const RisultatoPali& r) {
    Governante g;
    Single massimo = 0;  // RapportoMassimo
    const Long n = NumeroPaliElemento(i);
    for (Long j = 1; j <= lavoro.Elementi[i].NumComb; ++j) {
        const CombElemento& c = lavoro.CombElementi(i, j);
        if (!CombUsataPortanza(c.Tipo, c.Sisma)) continue;
        if (g.colonna == -1) {
            g.colonna = static_cast<Integer>(j);
            g.palo = 1;
        }
        ++g.abilitate;
        for (Long k = 1; k <= n; ++k) {
            const RisultatoPalo& p = r.Pali[k];
            for (const Single v : {p.RapportoCompressione[j], p.RapportoTrazione[j]})
                if (v > massimo) {
                    massimo = v;
                    g.colonna = static_cast<Integer>(j);
                    g.palo = static_cast<Integer>(k);
                }
        }
    }
    return g;
}

// The status line of an element whose capacity the run could not compute
// whole, under its title.
void StatoElemento(std::string& s, const RisultatoPali& r) {
    const std::string stato = TestoStatoElementoPalo(r.Stato);
    if (!stato.empty()) s += TestoRTF(stato, 18, 0, 0);
}

// Cells 1 to 7 of a vertical check row; returns the ratio of the row, the
// not-calculable mark when the element's capacity was not computed.
Single CelleVerticali(std::string& s, Long i, const RisultatoPali& r, Long j, Long k) {
    const CombElemento& c = lavoro.CombElementi(i, j);
    const RisultatoPalo& p = r.Pali[k];
    const Single n = p.SforzoAssiale[j];
    s += " " + FormattaZeri(r.Pali[1].NumeroCombinazione[j], 3) + "\\tab ";
    s += Raw(Rifila(NomeCombinazioneSism(c.Tipo, c.Sisma))) + "\\tab ";
    s += ConBlank(k) + "\\tab ";
    s += ValoreLunghezza(p.X, 18) + "\\tab ";
    s += ValoreLunghezza(p.Y, 18) + "\\tab ";
    s += ValoreForza(n, 18) + "\\tab ";
    if (!CapacitaVerticaleCalcolata(r)) {
        s += TestoRTFRosso("N.C.", 18, 0, 0) + TestoRTF("\\tab ", 18, 0, 0);
        return kRapportoPaloNonCalcolabile;
    }
    s += (n < 0 ? ValoreForza(-r.ResistenzaCompressione[j], 18) : ValoreForza(r.ResistenzaTrazione[j], 18)) + "\\tab ";
    return n < 0 ? p.RapportoCompressione[j] : p.RapportoTrazione[j];
}

void EsitoVerticale(std::string& s, Single rapporto, bool soloGravose) {
    const std::string testo = FormattaNumero(rapporto, 3);
    if (NonCalcolabile(rapporto) || rapporto > 1.0f) {
        const bool nc = NonCalcolabile(rapporto);
        s += TestoRTFRosso(nc ? "N.C." : testo, 18, 0, 0);
        s += nc || !soloGravose ? TestoRTF("\\tab ", 18, 0, 0) : std::string("\\tab ");
        s += TestoRTFRosso(lavoro.SiglaNonVerificato, 18, 0, 0) + TestoRTF("\\par ", 18, 0, 0);
    } else {
        s += testo + "\\tab ";
        s += soloGravose ? std::string("Ok\\par ") : TestoRTFBlu("Ver. OK", 18, 0, 0) + TestoRTF("\\par ", 18, 0, 0);
    }
}

void BloccoVerticale(std::string& s, Long i, Long k) {
    const RisultatoPali& r = RisultatiDi(k, i);
    const Governante g = GovernanteVerticale(i, r);
    if (g.abilitate == 0) {
        s += TestoRTF("Non esistono combinazioni di carico valide per le verifiche portanza.\\par ", 16, 0, 1);
        s += TestoRTF("\\par ", 16, 0, 0);
        s += "\\par ";
        return;
    }
    const bool en = Inglese();
    s += TestoRTF(Titolo(i), 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0);
    StatoElemento(s, r);
    // Capacity terms at the tip; "N.C." for those the run did not compute.
    const bool capacita = CapacitaVerticaleCalcolata(r), punta = PuntaCalcolata(r);
    const auto numero = [](bool calcolato, Single v, int decimali) {
        return calcolato ? FormattaNumero(v, decimali) : std::string("N.C.");
    };
    s += TestoRTF("Nq = ", 18, 0, 0);
    if (en) {
        s += numero(punta, r.NqPunta, 2) + ",     Nc = " + numero(punta, r.NcPunta, 2) + "\\par ";
    } else {
        // The stress and the cohesion at the tip are held in daN/cm2: written
        // in the display units with their label, at the size of the line.
        const auto pressione = [capacita](Single v) {
            return capacita ? ValorePressione(v, 20) + " " + UnitaPressione(20) : std::string("N.C.");
        };
        s += numero(punta, r.NqPunta, 3) + ",    " + SimboloGrande("s") + "punta = " + pressione(r.SigmaPunta) +
             ",    " + SimboloGrande("f") + " = " +
             (AngoloPuntaCalcolato(r) ? FormattaNumero(r.FiPunta, 1) + TestoPerRTF("°") : std::string("N.C.")) +
             ",    Nc = " + numero(punta, r.NcPunta, 3) + ",    c punta = " + pressione(r.CoesionePunta) + "\\par ";
    }
    // Resistances of one pile.
    const auto termine = [&s](const char* etichetta, Single v) {
        s += std::string(etichetta) + ValoreForza(v, 18) + " " + UnitaForza(18, 1);
    };
    if (!capacita) {
        s += std::string(en ? "Pile shaft res.= " : "Port. lat. = ") + "N.C.,  ";
    } else if (r.PortataLaterale > 0) {
        termine(en ? "Pile shaft res.= " : "Port. lat. = ", r.PortataLaterale);
        s += ",  ";
    }
    if (punta)
        termine(en ? "Tip Ult.Cap.= " : "Port. punta = ", r.PortataPunta);
    else
        s += std::string(en ? "Tip Ult.Cap.= " : "Port. punta = ") + "N.C.";
    if (r.PortataBulbo > 0) termine(",  Port. bulbo = ", r.PortataBulbo);
    if (r.AttritoNegativo > 0) termine(en ? ",  Neg.Fri.= " : ",  Attrito neg.= ", r.AttritoNegativo);
    termine(en ? ",  Pile weight = " : ",  P.P.Palo = ", r.PesoPalo);
    s += "\\par ";

    s += "\\pard" + TabSinistro(1.25f) + TabCentrato(4) + TabDestro(6) + TabDestro(7.75f) + TabDestro(10) +
         TabDestro(12) + TabDestro(13.5f) + TabCentrato(15);
    s += TestoRTF(en ? "Cmb.\\tab Type\\tab Pile\\tab X coord.\\tab Y coord.\\tab Ax.Act.\\tab C.V.\\tab Check"
                     : "Cmb.\\tab Tipo\\tab Palo\\tab coord.X\\tab coord.Y\\tab N\\tab N lim\\tab Ver.N\\tab Stato",
                  18, 0, 1) +
         TestoRTF("\\par ", 18, 0, 0);
    s += " n.\\tab\\tab n.\\tab " + UnitaLunghezza(18, 1) + "\\tab " + UnitaLunghezza(18, 1) + "\\tab " +
         UnitaForza(18, 1) + "\\tab " + UnitaForza(18, 1) + "\\par ";

    if (impostazioni.RelSoloGravose == 0) {
        const Long colonne = r.Pali[1].NumeroCombinazione.limite();
        for (Long j = 1; j <= colonne; ++j) {
            const CombElemento& c = lavoro.CombElementi(i, j);
            if (!CombUsataPortanza(c.Tipo, c.Sisma)) continue;
            for (Long q = 1; q <= r.Pali.limite(); ++q) EsitoVerticale(s, CelleVerticali(s, i, r, j, q), false);
        }
        s += Raw(en ? "Worse result in cmb n. " : "Situazione più gravosa in cmb n. ") +
             ConBlank(NumeroDi(r, g.colonna)) + "\\par\\par ";
    } else {
        EsitoVerticale(s, CelleVerticali(s, i, r, g.colonna, g.palo), true);
        s += RelCarichiPalo(i, g.colonna, -1, -1, -2);
    }
    s += "\\par ";
}

// --- Settlements -----------------------------------------------------------------

void RigaCedimento(std::string& s, Long i, const RisultatoPali& r, Long c, Long q) {
    const CombElemento& a = lavoro.CombElementi(i, c);
    const RisultatoPalo& p = r.Pali[q];
    s += FormattaZeri(r.Pali[1].NumeroCombinazione[c], 3) + "  (" + Raw(NomeCombinazione(a.Tipo, a.Sisma)) +
         (a.Sisma != 0 ? " sism." : "") + ")\\tab ";
    s += ConBlank(q) + "\\tab ";
    s += ValoreLunghezza(p.X, 18) + "\\tab ";
    s += ValoreLunghezza(p.Y, 18) + "\\tab ";
    s += ValoreForza(p.SforzoAssiale[c], 18) + "\\tab ";
    const Single ced = p.Cedimento[c];
    s += ced > -100.0f ? ValoreLunghezza(ced / 10.0f, 18) + "\\par " : std::string("N.C.\\par ");
}

void BloccoCedimenti(std::string& s, Long i, Long k) {
    const RisultatoPali& r = RisultatiDi(k, i);
    const Elemento& el = lavoro.Elementi[i];
    const Long n = NumeroPaliElemento(i);
    Long abilitate = 0;
    Long g = -1, palo = 1;  // governing column and pile
    Single massimo = 0;     // largest settlement
    for (Long c = 1; c <= el.NumComb; ++c) {
        const CombElemento& a = lavoro.CombElementi(i, c);
        if (!CombUsataCedimenti(a.Tipo, a.Sisma)) continue;
        if (g == -1) {
            g = c;
            palo = 1;
        }
        ++abilitate;
        for (Long q = 1; q <= n; ++q) {
            const Single v = r.Pali[q].Cedimento[c];
            if (v > massimo) {
                massimo = v;
                g = c;
                palo = q;
            }
        }
    }
    const bool en = Inglese();
    if (abilitate == 0) {
        s += TestoRTF(en ? "There are no valid combinations of load valid for the calculation of subsidence.\\par "
                         : "Non esistono combinazioni di carico valide per il calcolo dei cedimenti.\\par ",
                      16, 0, 1);
        s += TestoRTF("\\par ", 16, 0, 0);
        s += "\\par ";
        return;
    }
    s += TestoRTF(Titolo(i) + "\\par ", 18, 0, 1);
    s += "\\pard" + TabCentrato(3.5f) + TabDestro(6) + TabDestro(8) + TabDestro(10) + TabDestro(12.5f) + TabDestro(14);
    s += TestoRTF(en ? "Cmb. (Type)\\tab Pile\\tab X coord.\\tab Y coord.\\tab Ax.Act.\\tab Vert.Settl\\par "
                     : "Cmb. (Tipo)\\tab Palo\\tab coord.X\\tab coord.Y\\tab N\\tab Ced.Vert\\par ",
                  16, 0, 1);
    s += TestoRTF(" n.\\tab n.\\tab ", 16, 0, 0) + UnitaLunghezza(18, 1) + "\\tab " + UnitaLunghezza(18, 1) + "\\tab " +
         UnitaForza(18, 1) + "\\tab " + UnitaLunghezza(18, 1) + "\\par ";
    if (impostazioni.RelSoloGravose != 0) {
        RigaCedimento(s, i, r, g, palo);
        s += RelCarichiPalo(i, static_cast<Integer>(g), -1, -1, -2);
    } else {
        const Long colonne = r.Pali[1].NumeroCombinazione.limite();
        for (Long c = 1; c <= colonne; ++c) {
            const CombElemento& a = lavoro.CombElementi(i, c);
            if (!CombUsataCedimenti(a.Tipo, a.Sisma)) continue;
            for (Long q = 1; q <= r.Pali.limite(); ++q) RigaCedimento(s, i, r, c, q);
        }
    }
    s += "\\par ";
}

// --- Horizontal capacity -----------------------------------------------------------

// The mechanism cell: the name of a Broms mechanism, or a red "N.C." for a
// pile none of whose mechanisms could be evaluated (code 0, -1 or any other).
std::string Meccanismo(Integer m) {
    if (m == kMeccanismoPaloCorto) return "P. Corto";
    if (m == kMeccanismoPaloIntermedio) return "P. Interm.";
    if (m == kMeccanismoPaloLungo) return "P. Lungo";
    return TestoRTFRosso("N.C.", 18, 0, 0);
}

void RigaOrizzontale(std::string& s, Long i, const RisultatoPali& r, Long c, Long q) {
    const CombElemento& a = lavoro.CombElementi(i, c);
    const RisultatoPalo& p = r.Pali[q];
    s += " " + FormattaZeri(r.Pali[1].NumeroCombinazione[c], 3) + "\\tab ";
    s += Raw(Rifila(NomeCombinazioneSism(a.Tipo, a.Sisma))) + "\\tab ";
    s += ConBlank(q) + "\\tab ";
    s += ValoreLunghezza(p.X, 18) + "\\tab ";
    s += ValoreLunghezza(p.Y, 18) + "\\tab ";
    s += ValoreForza(p.SforzoTrasversale[c], 18) + "\\tab ";
    s += Meccanismo(p.MeccanismoRottura[c]) + "\\tab ";
    // No mechanism evaluated: no resisting moment was used either.
    s += (p.MeccanismoRottura[c] == kMeccanismoNessunoValutato ? TestoRTFRosso("N.C.", 18, 0, 0)
                                                                : ValoreMomento(p.MomentoResistente[c], 18)) +
         "\\tab ";
    // A pile without transverse limit load holds the mark -1 there: "N.C.",
    // never the mark converted to a force.
    const Single limite = p.ResistenzaTrasversale[c];
    s += (PaloNonCalcolabile(limite) ? TestoRTFRosso("N.C.", 18, 0, 0) : ValoreForza(limite, 18)) + "\\tab ";
    const Single rapporto = p.RapportoOrizzontale[c];
    if (NonCalcolabile(rapporto)) {
        s += TestoRTFRosso("N.C.", 18, 0, 0) + TestoRTF("\\tab ", 18, 0, 0);
        s += TestoRTFRosso(lavoro.SiglaNonVerificato, 18, 0, 0) + TestoRTF("\\par ", 18, 0, 0);
    } else if (rapporto > 1.0f) {
        s += TestoRTFRosso(FormattaNumero(rapporto, 3), 18, 0, 0) + "\\tab ";
        s += TestoRTFRosso(lavoro.SiglaNonVerificato, 18, 0, 0) + TestoRTF("\\par ", 18, 0, 0);
    } else {
        s += FormattaNumero(rapporto, 3) + "\\tab ";
        s += TestoRTFBlu("Ver. OK", 18, 0, 0) + TestoRTF("\\par ", 18, 0, 0);
    }
}

// The line under the heading of an element whose section is too narrow for
// its cover, stirrups and bars, when some of its listed rows are not
// calculable: its resisting moment could not be computed, which is why. A
// section not in use says it too: the restrained short pile takes its
// moment from the default section all the same.
void MotivoSezioneSenzaSpazio(std::string& s, Long k, const RisultatoPali& r, const std::vector<Long>& colonne) {
    if (k < 1 || k > SezioniPali.limite()) return;
    const SezionePalo& sezione = SezioniPali[k];
    if (!SezioneSenzaSpazio(sezione)) return;
    bool nonCalcolabile = false;
    for (const Long c : colonne)
        for (Long q = 1; q <= r.Pali.limite(); ++q) nonCalcolabile = nonCalcolabile || NonCalcolabile(r.Pali[q].RapportoOrizzontale[c]);
    if (!nonCalcolabile) return;
    s += TestoRTF(std::string(L("Verifica orizzontale N.C.: ", "Horizontal check N.C.: ")) +
                      DettaglioSezioneSenzaSpazio(sezione) + ".\\par ",
                  18, 0, 0);
}

void BloccoOrizzontale(std::string& s, Long i, Long k) {
    const RisultatoPali& r = RisultatiDi(k, i);
    const Elemento& el = lavoro.Elementi[i];
    // The governing pile and combination by the envelope's rule, over the
    // columns this section lists, so the section names the combination the
    // element's envelope holds.
    std::vector<Long> abilitate;
    for (Long c = 1; c <= el.NumComb; ++c) {
        const CombElemento& a = lavoro.CombElementi(i, c);
        if (CombUsataPortanza(a.Tipo, a.Sisma)) abilitate.push_back(c);
    }
    const GovernanteOrizzontale governante = GovernanteOrizzontalePali(r, NumeroPaliElemento(i), abilitate);
    const Long g = governante.colonna, palo = governante.palo;

    if (abilitate.empty()) {
        s += TestoRTF("Non esistono combinazioni di carico valide per le verifiche portanza.\\par ", 16, 0, 1);
        s += TestoRTF("\\par ", 16, 0, 0);
        s += "\\par ";
        return;
    }
    const bool en = Inglese();
    s += TestoRTF(Titolo(i), 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0);
    // Without a profile along the pile no mechanism was evaluated: the reason.
    if (!CapacitaVerticaleCalcolata(r)) StatoElemento(s, r);
    MotivoSezioneSenzaSpazio(s, k, r, abilitate);
    s += "\\pard" + TabSinistro(1.25f) + TabCentrato(4) + TabDestro(6) + TabDestro(7.75f) + TabDestro(10) +
         TabCentrato(12) + TabCentrato(13.5f) + TabCentrato(15) + TabCentrato(16.5f) + TabCentrato(18);
    s += TestoRTF(en ? "Cmb.\\tab Type\\tab Pile\\tab X coord.\\tab Y coord.\\tab Ved\\tab Mecc. \\tab Mu\\tab V "
                       "lim\\tab Ver.V\\tab Check"
                     : "Cmb.\\tab Tipo\\tab Palo\\tab coord.X\\tab coord.Y\\tab Ved\\tab Mecc. \\tab Mu\\tab V "
                       "lim\\tab Ver.V\\tab Stato",
                  18, 0, 1) +
         TestoRTF("\\par ", 18, 0, 0);
    s += " n.\\tab\\tab n.\\tab " + UnitaLunghezza(18, 1) + "\\tab " + UnitaLunghezza(18, 1) + "\\tab " +
         UnitaForza(18, 1) + "\\tab  - \\tab" + UnitaMomento(18) + "\\tab" + UnitaForza(18, 1) + "\\par ";
    if (impostazioni.RelSoloGravose != 0) {
        RigaOrizzontale(s, i, r, g, palo);
        s += RelCarichiPalo(i, static_cast<Integer>(g), -1, -1, -2);
        s += "\\par ";
        return;
    }
    const Long colonne = r.Pali[1].NumeroCombinazione.limite();
    for (Long c = 1; c <= colonne; ++c) {
        const CombElemento& a = lavoro.CombElementi(i, c);
        if (!CombUsataPortanza(a.Tipo, a.Sisma)) continue;
        for (Long q = 1; q <= r.Pali.limite(); ++q) RigaOrizzontale(s, i, r, c, q);
    }
    s += Raw(en ? "Worse result in cmb n. " : "Situazione più gravosa in cmb n. ") + ConBlank(NumeroDi(r, g)) +
         "\\par\\par " + "\\par ";
}

// False when the model has pile elements and no record of the pile results
// holds its piles: no pile run reached them (none was made, or the run
// stopped on its first pass), so there is nothing to print but that.
bool CalcoloPaliEseguito() {
    bool pali = false;
    PerOgniPalo([&pali](Long, Long) { pali = true; });
    if (!pali) return true;
    for (Long k = 1; k <= risultati.RisultatiPali.limite(); ++k)
        if (RisultatoPaliCalcolato(risultati.RisultatiPali[k])) return true;
    return false;
}

// One result section: its bold title (Italian or English), an empty line,
// then the element's block for every pile element, with the section's error
// text if a block fails; without pile results, or when the results of the
// section's calculation are not current, the line saying the calculation
// was not performed. Not current: its flag is not 1 while combinations are
// listed for it (`combinazioni`), so that a run would have set it: cleared
// by a change of the combinations, the settings or the sections the
// results were computed on. With no combination listed the run never sets
// the flag, and the blocks say so element by element.
template <class Blocco>
void AggiungiSezionePali(std::string& d, Long flag, Long combinazioni, const char* errore, const char* titolo,
                         const char* title, Blocco blocco) {
    Protetta(d, errore, [&](std::string& s) {
        s += TestoRTF(Inglese() ? title : titolo, 20, 0, 1) + TestoRTF("\\par\\par ", 20, 0, 0);
        if ((flag != 1 && combinazioni > 0) || !CalcoloPaliEseguito()) {
            s += CalcoloNonEseguito();
            return;
        }
        PerOgniPalo([&s, &blocco](Long i, Long k) { blocco(s, i, k); });
    });
}

void AggiungiPortanzaVPali(std::string& d) {
    AggiungiSezionePali(d, lavoro.FlagPortanzaPali, lavoro.NumCmbValidePortanza, "Error Relazione portanzaV pali - ",
                        "VALORI DI CALCOLO DELLA PORTANZA VERTICALE PER FONDAZIONI PROFONDE",
                        "BEARING CAPACITY FOR DEEP FOUNDATIONS", BloccoVerticale);
}

void AggiungiCedimentiPali(std::string& d) {
    AggiungiSezionePali(d, lavoro.FlagCedimentiPali, lavoro.NumCmbCedimenti, "Error Cedimenti relazione pali- ",
                        "\\par VALORI DI CALCOLO DEI CEDIMENTI PER FONDAZIONI PROFONDE",
                        "\\par SETTLEMENTS FOR DEEP FOUNDATIONS", BloccoCedimenti);
}

void AggiungiPortanzaOPali(std::string& d) {
    AggiungiSezionePali(d, lavoro.FlagPortanzaPali, lavoro.NumCmbValidePortanza, "Error Relazione portanzaV pali - ",
                        "VALORI DI CALCOLO DELLA PORTANZA ORIZZONTALE PER FONDAZIONI PROFONDE",
                        "BEARING CAPACITY FOR DEEP FOUNDATIONS", BloccoOrizzontale);
}

}  // namespace

std::string RelPortanzaVPali() {
    std::string s;
    AggiungiPortanzaVPali(s);
    return s;
}

std::string RelCedimentiPali() {
    std::string s;
    AggiungiCedimentiPali(s);
    return s;
}

std::string RelPortanzaOPali() {
    std::string s;
    AggiungiPortanzaOPali(s);
    return s;
}

void AggiungiRisultatiPali(std::string& documento) {
    // Room for the three tables at once (untouched room costs nothing), so
    // the document never moves while the rows are written.
    documento.reserve(documento.size() + 4096 + RighePali() * 1400);
    AggiungiPortanzaVPali(documento);
    AggiungiCedimentiPali(documento);
    AggiungiPortanzaOPali(documento);
}

}  // namespace vantora
