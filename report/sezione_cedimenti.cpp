// Settlements of the shallow elements.
#include <algorithm>
#include <map>
#include <vector>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/rtf.h"
#include "core/settings.h"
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

// Start value of the searches for the smallest signed settlement in Tabella; it must stay above
// any real value, so that the first point read replaces it.
constexpr Single kNessunCedimento = 100000.0f;

// The settlement points of each element, by element index, in stored order.
using IndicePunti = std::vector<std::vector<Long>>;

// Groups the points by element in one pass, so that a report over many elements does not scan all
// points for each. If points 1 and 4 belong to element 2, slot 2 holds {1, 4}. Slot 0 stays empty,
// and a point naming an element outside the job is dropped.
IndicePunti IndicizzaPunti() {
    IndicePunti indice(static_cast<std::size_t>(NumeroElementi()) + 1);
    const auto& punti = risultati.PuntiCedimento;
    for (Long i = 1; i <= punti.limite(); ++i) {
        const Long e = punti[i].Elemento;
        if (e >= 1 && e < static_cast<Long>(indice.size())) indice[static_cast<std::size_t>(e)].push_back(i);
    }
    return indice;
}

// Returns a reference into the index, which must therefore outlive its use; an element outside the
// index gets a shared empty list.
const std::vector<Long>& PuntiDi(const IndicePunti& indice, Long e) {
    static const std::vector<Long> nessuno;
    return e >= 1 && e < static_cast<Long>(indice.size()) ? indice[static_cast<std::size_t>(e)] : nessuno;
}

// The declared count is limited to the entries really stored, so a position k from 1 to this count
// is valid for ColonnaCedimento.
Long NumeroCmbCedimenti() {
    return std::clamp<Long>(lavoro.NumCmbCedimenti, 0, static_cast<Long>(lavoro.CmbCedimenti.size()));
}

// Turns a position among the settlement combinations, counted from 1, into a column of the action
// tables. The vector counts from 0, so k = 1 reads its first entry; a position outside it throws.
Long ColonnaCedimento(Long k) { return lavoro.CmbCedimenti.at(static_cast<std::size_t>(k - 1)); }

// First error code of a point, 0 when it has none. In this section -1 means zero pressure, and 1
// or more means that no settlement is available.
Long Stato(const PuntoCedimento& p) { return p.CodiciErrore.vuoto() ? 0 : p.CodiciErrore[0]; }

// Reads an entry, or zero when the vector does not reach position k, so a point with short result
// vectors does not break a table row.
template <typename T>
T In(const Vettore<T>& v, Long k) {
    return k >= 0 && k <= v.limite() ? v[k] : T{};
}

// A prefix test: searching backwards from position 0 can match only at the start of the label.
bool InizioDis(const Testo40& etichetta) { return etichetta.str().rfind("DIS", 0) == 0; }

std::string Titolo() {
    return TitoloSezione(L("VALORI DI CALCOLO DEI CEDIMENTI PER FONDAZIONI SUPERFICIALI", "SETTLEMENTS OF SHALLOW FOUNDATIONS"));
}

// Writes the table of one element: for each settlement combination, the row of the point that
// settles most, then a closing line with the largest value of all. An unknown element gives an
// empty string. Settlement method 1 adds a column for the free lateral expansion; any other method
// gets the edometric heading.
std::string Tabella(const IndicePunti& indice, Long e) {
    if (ElementoA(e) == nullptr) return {};
    const bool elastico = impostazioni.MetodoCedimenti == 1;
    std::string s;
    s += "\\pard" + TabSinistro(1.5f);
    for (const Single x : {5.0f, 7.25f, 10.75f, 13.75f, 16.25f}) s += TabDestro(x);
    s += TestoRTF("Cmb.\\tab ", 16, 0, 1) + "Tipo\\tab Car. Netto\\tab Prof.\\tab Sigm.Z/Sigm.Lit.\\tab ";
    s += elastico ? "Ced.Elast.Imp.\\tab Ced.Elast.Lib.\\par " : "Cedim.Edom.\\par ";
    s += TestoRTF("n.\\tab\\tab ", 16, 0, 0) + UnitaForza(16, 1) + "/" + UnitaLunghezza(16, 2) + "\\tab " +
         UnitaLunghezza(16, 1) + "\\tab %\\tab " + UnitaLunghezza(16, 1);
    if (elastico) s += "\\tab " + UnitaLunghezza(16, 1);
    s += "\\par ";

    std::vector<Long> punti;
    // Points whose label begins with DIS are left out once here, before the loop over the
    // combinations.
    for (const Long i : PuntiDi(indice, e))
        if (!InizioDis(risultati.PuntiCedimento[i].Etichetta)) punti.push_back(i);

    // The largest settlement is the smallest signed value, so both searches, within a row and over
    // the table, look for the minimum.
    Single massimo = kNessunCedimento;
    long long numeroMassimo = 0;  // combination number of the largest settlement
    bool governato = false;
    const Long nk = NumeroCmbCedimenti();
    for (Long k = 1; k <= nk; ++k) {
        const Long c = ColonnaCedimento(k);
        const CombElemento* a = AzioneA(lavoro.CombElementi, e, c);
        // When the element has no action in this column a default record stands in, so the row can
        // still be composed.
        const CombElemento azione = a != nullptr ? *a : CombElemento{};
        // Row values of this combination only.
        Single m = kNessunCedimento, netto = 0, profondita = 0, rapporto = 0, libero = 0;
        bool trovato = false, oltre = false;
        for (const Long i : punti) {
            const PuntoCedimento& p = risultati.PuntiCedimento[i];
            const Long st = Stato(p);
            // A point with another non-zero code ends the scan of the points; only a code of 1 or
            // more also asks for the message about the stratigraphy.
            if (st != 0 && st != -1) {
                oltre = st >= 1;
                break;
            }
            // A zero-pressure point counts as a settlement of 0.
            const Single v = st == -1 ? 0.0f : In(p.Cedimento, k);
            // With points at -1.2, -3.4 and -0.5 the row takes -3.4, together with the load, depth
            // and stress ratio of that same point. The comparison is strict, so the first of two
            // equal points is kept.
            if (v < m) {
                m = v;
                trovato = true;
                // The net load is a matrix with the combination as its row; its first column is
                // used, or zero when the matrix is too small.
                netto = k <= p.CaricoNetto.righe() && p.CaricoNetto.colonne() >= 1 ? p.CaricoNetto(k, 1) : 0.0f;
                profondita = In(p.Profondita, k);
                rapporto = In(p.RapportoTensioni, k);
                libero = st == -1 ? 0.0f : In(p.CedimentoLibero, k);
            }
        }
        if (trovato && m < massimo) {
            massimo = m;
            numeroMassimo = azione.Numero;
            governato = true;
        }
        // The code belongs to the point and not to the combination, so the message would come back
        // at each k; leaving the loop prints it once.
        if (oltre) {
            s += TestoRTF("Fondazione oltre la stratigrafia. Cedimento non disponibile.\\par ", 18, 0, 1);
            break;
        }
        // A combination for which no point gave a value has no row.
        if (!trovato) continue;
        s += " " + Intero(azione.Numero) + "\\tab " + NomeCombinazione(azione.Tipo, azione.Sisma) +
             (azione.Sisma != 0 ? " sism." : "") + "\\tab " + ValorePressione(netto, 16) + "\\tab " +
             TestoLunghezza(profondita, 1) + "\\tab " + FormattaNumero(rapporto, 3) +
             "\\tab " + ValoreLunghezza(m, 16);
        if (elastico) s += "\\tab " + ValoreLunghezza(libero, 16);
        s += "\\par ";
    }
    // Written only if some row supplied a value, otherwise the start value would be printed as a
    // settlement. The space takes the place of a minus sign before the number.
    if (governato)
        s += "Cedimento massimo in cmb n. " + (numeroMassimo >= 0 ? " " : std::string()) + Intero(numeroMassimo) +
             " = " + ValoreLunghezza(massimo, 16) + " " + UnitaLunghezza(16, 1) + "\\par ";
    return s;
}

// An extreme value and where it was found: k is the position among the settlement combinations,
// not a table column, and 0 means that nothing was found.
struct Estremo {
    Single valore;
    Long k = 0;
};

// The lines of an element none of whose settlements could be computed.
std::string RigheNonCalcolate(const Elemento& el, bool elastico) {
    std::string s = TestoRTF(L("Elemento: ", "Element: ") + NomeDati(el.Nome.str()) + "\\par ", 18, 0, 1);
    const auto riga = [&s](const char* etichetta, const char* fine) { s += TestoRTF(etichetta, 18, 0, 0) + "N.C." + fine; };
    // The labels and the number of lines match those written for a computed element: two for the
    // edometric method, four for the elastic one. A change to one set has to be made in the other.
    if (!elastico) {
        riga(L("Cedimento massimo = ", "Maximum settlement = "), "\\par ");
        riga(L("Cedimento minimo  = ", "Minumum settlement = "), "\\par\\par ");
    } else {
        riga(L("Cedimento massimo a espansione laterale impedita = ",
               "Maximum settlement with unallowed lateral deformations settlements = "),
             "\\par ");
        riga(L("Cedimento minimo a espansione laterale impedita = ",
               "Minimum settlement with unallowed lateral deformations settlements = "),
             "\\par ");
        riga(L("Cedimento massimo a espansione laterale libera = ",
               "Maximum settlement with allowed lateral deformations settlements = "),
             "\\par ");
        riga(L("Cedimento minimo a espansione laterale libera = ",
               "Minimum settlement with allowed lateral deformations settlements = "),
             "\\par ");
    }
    return s;
}

}  // namespace

// Builds the whole point index for a single element; a report over many elements should build it
// once and share it, as RelCedimentiSup does.
std::string RelCedimentiElemento(Long elemento) { return Raw(Tabella(IndicizzaPunti(), elemento)); }

// Full listing: the title, then a heading and the table of every combination for each shallow
// element, in list order. Entries that name no element are skipped.
std::string RelCedimentiSup() {
    const IndicePunti indice = IndicizzaPunti();
    const Long n =
        std::clamp<Long>(lavoro.NumeroElementiSup, 0, static_cast<Long>(lavoro.ElencoElementiSup.size()) - 1);
    std::string s;
    // Only an estimate that avoids repeated growth of the string: 10 elements and 6 combinations
    // reserve 4096 + 1200 * 10 * 10 = 124096 characters. A longer text still fits, since the
    // string grows by itself.
    s.reserve(4096 + 1200 * static_cast<std::size_t>(n) * static_cast<std::size_t>(NumeroCmbCedimenti() + 4));
    s += Titolo();
    for (Long j = 1; j <= n; ++j) {
        const Long e = lavoro.ElencoElementiSup.at(static_cast<std::size_t>(j));
        const Elemento* el = ElementoA(e);
        if (el == nullptr) continue;
        s += TestoRTF((DiGenere(*el, "PLT") ? "Elemento " : "") + TestoDatiRTF(el->Nome.str()), 18, 0, 1);
        s += "\\par ";
        s += Tabella(indice, e);
        s += "\\par ";
    }
    return Raw(s);
}

// Short listing: for each check unit, the largest and smallest settlement over its points and
// combinations, preceded by the loads of the combinations concerned. A mat is treated as one unit,
// with the points of all its elements pooled; other units use their own points.
std::string RelCedimentiSupGravosi() {
    const IndicePunti indice = IndicizzaPunti();
    // The shallow elements of each macro-mat, in the order of ElencoElementiSup.
    std::map<Long, std::vector<Long>> elementiPlatea;
    const Long ns =
        std::clamp<Long>(lavoro.NumeroElementiSup, 0, static_cast<Long>(lavoro.ElencoElementiSup.size()) - 1);
    for (Long j = 1; j <= ns; ++j) {
        const Long e = lavoro.ElencoElementiSup.at(static_cast<std::size_t>(j));
        const Elemento* el = ElementoA(e);
        // Keyed by macro-mat number, which is how a check unit of a mat finds the other elements
        // of the same mat further down.
        if (el != nullptr && DiGenere(*el, "PLT")) elementiPlatea[el->NumMacroPlatea].push_back(e);
    }
    const Long nu =
        std::clamp<Long>(lavoro.NumeroMacroElementi, 0, static_cast<Long>(lavoro.ElencoMacroElementi.size()) - 1);
    const Long metodo = impostazioni.MetodoCedimenti;
    const bool elastico = metodo == 1;
    std::string s;
    s.reserve(4096 + 3000 * static_cast<std::size_t>(nu));
    s += Titolo();
    // Any other method leaves the section with its title alone.
    if (metodo != 1 && metodo != 2) return Raw(s);
    for (Long u = 1; u <= nu; ++u) {
        const Long e = lavoro.ElencoMacroElementi.at(static_cast<std::size_t>(u));
        const Elemento* el = ElementoA(e);
        if (el == nullptr) continue;
        const bool platea = DiGenere(*el, "PLT");
        std::vector<Long> punti;
        if (!platea) {
            for (const Long i : PuntiDi(indice, e)) {
                const PuntoCedimento& p = risultati.PuntiCedimento[i];
                // Both conditions are needed to drop a point: a type beginning with PLN and a
                // label beginning with DIS. Tabella drops such labels whatever the type, and a mat
                // here keeps them all.
                if (p.Tipo.str().rfind("PLN", 0) == 0 && InizioDis(p.Etichetta)) continue;
                punti.push_back(i);
            }
        } else if (const auto it = elementiPlatea.find(el->NumMacroPlatea); it != elementiPlatea.end()) {
            for (const Long x : it->second)
                for (const Long i : PuntiDi(indice, x)) punti.push_back(i);
        }
        // Each search starts beyond any real value, so the first settlement read sets both its
        // minimum and its maximum. The free-expansion pair is filled by the elastic method only.
        Estremo minImp{1e8f}, maxImp{-1e8f}, minLib{1e8f}, maxLib{-1e8f};
        const Long nk = NumeroCmbCedimenti();
        bool nonCalcolato = false;  // a point whose settlement could not be computed
        for (const Long i : punti) {
            const PuntoCedimento& p = risultati.PuntiCedimento[i];
            // Its zeros are no settlement.
            if (Stato(p) >= 1) {
                nonCalcolato = true;
                continue;
            }
            // Limited both by the values the point holds and by the number of combinations, so
            // every k stored in an extreme can later be turned into a column.
            const Long ultimo = std::min<Long>(p.Cedimento.limite(), nk);
            for (Long k = 1; k <= ultimo; ++k) {
                const Single v = p.Cedimento[k];
                // Values -2.0, -5.0 and -1.0 for k = 1, 2, 3 leave the minimum at -5.0 with k = 2
                // and the maximum at -1.0 with k = 3. Ties keep the first one met.
                if (v < minImp.valore) minImp = {v, k};
                if (v > maxImp.valore) maxImp = {v, k};
                if (elastico) {
                    const Single w = In(p.CedimentoLibero, k);
                    if (w < minLib.valore) minLib = {w, k};
                    if (w > maxLib.valore) maxLib = {w, k};
                }
            }
        }
        // No point or no settlement combination: no extreme to write; an
        // element whose points could not be computed says so.
        if (minImp.k == 0 || maxImp.k == 0 || (elastico && (minLib.k == 0 || maxLib.k == 0))) {
            if (nonCalcolato && nk > 0) s += RigheNonCalcolate(*el, elastico);
            continue;
        }
        // The load listings take table columns, so the position held in an extreme is converted
        // first; this is valid because extremes with k = 0 were turned away above.
        const auto colonna = [](const Estremo& x) { return static_cast<Integer>(ColonnaCedimento(x.k)); };
        Long pos = -1;  // the macro-mat's position in MacroPlatee
        if (!platea) {
            // The edometric method has no free-expansion extremes; -1 takes the place of their two
            // columns.
            s += elastico ? RelCarichiElemento(e, colonna(minImp), colonna(maxImp), colonna(minLib), colonna(maxLib))
                          : RelCarichiElemento(e, colonna(minImp), colonna(maxImp), -1, -1);
        } else {
            s += TestoRTF(L("Elemento: ", "Element: ") + NomeDati(el->Nome.str()) + "\\par ", 18, 0, 1);
            // MacroPlatee is searched by mat number, since its order need not follow the
            // numbering; if the mat is not found, pos stays -1 and no loads are listed.
            for (Long k = 1; k <= lavoro.MacroPlatee.limite(); ++k)
                if (lavoro.MacroPlatee[k].NumPlatea == el->NumMacroPlatea) {
                    pos = k;
                    break;
                }
            if (pos > 0) s += RelCarichiMacro(pos, colonna(minImp), colonna(maxImp), -1, -1);
        }
        // The combination number of an extreme: from the loads just listed
        // (the macro-mat's resultant actions for a mat).
        const auto numero = [&](const Estremo& x) -> long long {
            const Long c = ColonnaCedimento(x.k);
            const CombElemento* a = platea && pos > 0 ? AzioneA(lavoro.CombMacroPlatee, pos, c) : nullptr;
            // Also the fallback for a mat whose resultants lack this column: the number then comes
            // from the actions of the unit's own element, and it is 0 if those lack it too.
            if (a == nullptr) a = AzioneA(lavoro.CombElementi, e, c);
            return a != nullptr ? a->Numero : 0;
        };
        const auto riga = [&s, &numero](const char* etichetta, const Estremo& x, const char* fine) {
            s += TestoRTF(etichetta, 18, 0, 0) + ValoreLunghezza(x.valore, 18) + " " + UnitaLunghezza(16, 1) +
                 "  in Cmb n. " + FormattaZeri(static_cast<double>(numero(x)), 3) + fine;
        };
        if (!elastico) {
            // The minimum goes with the label of the maximum because settlements are compared with
            // their sign: of -5.0 and -1.0, the larger settlement is -5.0. The same pairing holds
            // for the four elastic lines.
            riga(L("Cedimento massimo = ", "Maximum settlement = "), minImp, "\\par ");
            riga(L("Cedimento minimo  = ", "Minumum settlement = "), maxImp, "\\par\\par ");
        } else {
            riga(L("Cedimento massimo a espansione laterale impedita = ",
                   "Maximum settlement with unallowed lateral deformations settlements = "),
                 minImp, "\\par ");
            riga(L("Cedimento minimo a espansione laterale impedita = ",
                   "Minimum settlement with unallowed lateral deformations settlements = "),
                 maxImp, "\\par ");
            riga(L("Cedimento massimo a espansione laterale libera = ",
                   "Maximum settlement with allowed lateral deformations settlements = "),
                 minLib, "\\par ");
            riga(L("Cedimento minimo a espansione laterale libera = ",
                   "Minimum settlement with allowed lateral deformations settlements = "),
                 maxLib, "\\par ");
        }
    }
    return Raw(s);
}

}  // namespace vantora
