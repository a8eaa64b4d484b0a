/*
 * Draws one page of verification bars and handles clicks on its page arrows. GraficoVerifiche
 * clears the picture, then draws axes, legend, bars, grid and arrows in that order. It records in
 * ScalaGrafico() which arrows are shown; the two click functions test those flags, move
 * PaginaGrafico and redraw through Ridisegna. Extents and scale factors are read, not computed, so
 * they must be set beforehand.
 */
#include "present/results/charts/verifiche.h"

#include <cmath>

#include "core/model.h"
#include "core/numeric.h"
#include "core/numtext.h"
#include "core/results.h"
#include "piles/capacity/pile_records.h"
#include "core/combinations.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/results/charts/primitive.h"
#include "present/results/charts/stato_grafico.h"

namespace vantora::grafici {

namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;
const Risultati& risultati = Ris;

// GraficoVerifiche writes the same page size as P + 17, the first column after the page; change
// both together.
constexpr Long kColonneParPagina = 16;
// The grid stops after this many lines, or when its single-precision
// counter stops growing (a huge extent), whichever comes first.
constexpr int kMaxLineeGriglia = 10000;

Single ValoreNonCalcolabile() { return -1.0f; }

// The ratio of a shallow element in column c for the display mode; -1 when
// the table has no such entry.
Single RapportoSuperficiale(Long elemento, Long c, Integer tv) {
    const Matrice<RisultatoPortanza>& r = risultati.RisultatiPortanza;
    if (elemento < 0 || c < 0 || elemento > r.righe() || c > r.colonne()) return ValoreNonCalcolabile();
    const RisultatoPortanza& p = r(elemento, c);
    return tv == 3 ? p.RapportoQ : tv == 5 ? p.RapportoTL : tv == 7 ? p.RapportoTB : 0.0f;
}

// The largest ratio of the piles of the element at position k in column c;
// the first not-calculable pile makes the whole combination not calculable.
Single RapportoPali(Long k, Long c, Integer tv) {
    const RisultatoPali* rec = RisultatoPaliPosizione(k);
    if (!rec || !RisultatoPaliCalcolato(*rec)) return ValoreNonCalcolabile();
    const Long elemento = rec->Elemento;
    const Long numPali = elemento >= 1 && elemento <= lavoro.NumElementi ? NumeroPaliElemento(elemento) : 0;
    // Stays 0 for an element without piles, which draws a bar of no height.
    Single v = 0;
    for (Long j = 1; j <= numPali; ++j) {
        const RisultatoPalo* palo = PaloRisultato(k, j);
        if (!palo) return ValoreNonCalcolabile();
        Single r = 0;
        if (tv == 23) {
            if (!SlotPresente(palo->SforzoAssiale, c)) return ValoreNonCalcolabile();
            // A negative axial force takes the compression ratio; zero and positive forces take
            // the tension ratio.
            const Vettore<Single>& rapporti =
                palo->SforzoAssiale[c] < 0 ? palo->RapportoCompressione : palo->RapportoTrazione;
            if (!SlotPresente(rapporti, c)) return ValoreNonCalcolabile();
            r = rapporti[c];
        } else {
            if (!SlotPresente(palo->RapportoOrizzontale, c)) return ValoreNonCalcolabile();
            r = palo->RapportoOrizzontale[c];
        }
        // The tolerance catches a -1 carrying a rounding error. Ratios 0.6, -1, 0.9 give -1, not
        // 0.9.
        if (std::fabs(r + 1.0f) < 0.00001f) return r;
        if (r > v) v = r;
    }
    return v;
}

// The text under the bar of column c: the combination's number in three
// digits, read where the table above the chart reads it (a mat's resultant
// actions for a mat, the number pile 1 carries for a pile element), else
// from the element's own actions; "N.C." when no table holds the column.
std::string EtichettaBarra(Long voce, Long c, Integer tv) {
    const CombElemento* a = nullptr;
    // In pile modes voce is a position in the pile list, otherwise an element index, so the two
    // lookups cannot be merged.
    if (tv >= 20) {
        if (const RisultatoPalo* primo = PaloRisultato(voce, 1); primo && SlotPresente(primo->NumeroCombinazione, c))
            return TestoNumeroCombinazione(primo->NumeroCombinazione[c]);
        if (const RisultatoPali* rec = RisultatoPaliPosizione(voce)) a = AzioneA(lavoro.CombElementi, rec->Elemento, c);
    } else if (voce >= 1 && voce <= lavoro.NumElementi && voce <= lavoro.Elementi.limite()) {
        const Elemento& el = lavoro.Elementi[voce];
        if (el.Genere() == "PLT")
            for (Long p = 1; p <= lavoro.MacroPlatee.limite(); ++p)
                if (lavoro.MacroPlatee[p].NumPlatea == el.NumMacroPlatea) {
                    a = AzioneA(lavoro.CombMacroPlatee, p, c);
                    break;
                }
        if (a == nullptr) a = AzioneA(lavoro.CombElementi, voce, c);
    }
    return a != nullptr ? TestoNumeroCombinazione(a->Numero) : "N.C.";
}

std::string TitoloGrafico(Integer tv) {
    switch (tv) {
        case 3:
        case 23: return "Portanza verticale";
        case 5: return "Scorrimento longitudinale";
        case 7: return "Scorrimento trasversale";
        case 25: return "Portanza Pali orizzontale";
        default: return {};
    }
}

// Pile modes pass the combo position straight on; shallow modes translate it to an element index
// through ElencoMacroElementi. A position outside that list redraws nothing.
void Ridisegna() {
    const Integer tv = ui::StatoFinestra().TipoVista;
    const Long voce = pianta::StatoPianta().VoceComboX;
    if (tv >= 20) {
        GraficoVerifiche(voce);
        return;
    }
    const std::vector<Long>& elenco = lavoro.ElencoMacroElementi;
    if (voce >= 0 && static_cast<std::size_t>(voce) < elenco.size()) GraficoVerifiche(elenco[static_cast<std::size_t>(voce)]);
}

// With a height of 400 the band is 185 < y < 215, both ends excluded.
bool InFasciaFreccia(Single y) {
    const pianta::Superficie* s = PictureGraf();
    if (!s) return false;
    const double meta = s->Altezza() / 2.0;
    return y > meta - 15 && y < meta + 15;
}

}  // namespace

void GraficoVerifiche(Long voce) {
    StatoScalaGrafico& g = ScalaGrafico();
    // Cleared before the picture test, so without a picture no arrow stays active from an earlier
    // drawing.
    g.FrecciaIndietroAttiva = 0;
    g.FrecciaAvantiAttiva = 0;
    pianta::Superficie* s = PictureGraf();
    if (!s) return;
    const Integer tv = ui::StatoFinestra().TipoVista;
    const int W = s->Larghezza(), H = s->Altezza();
    // Paired with the call at the end: everything is drawn between the two, so a return added in
    // between must switch it back.
    s->ImpostaPersistente(true);
    s->Pulisci();
    s->ImpostaColorePrimoPiano(QBColor(0));

    LineaGrafico(0, 0, 0, g.MaxYGrafico * 1.2f, 0, 0);
    LineaGrafico(0, 0, g.MaxXGrafico * 1.2f, 0, 0, 0);

    s->Rettangolo(210, H - 10, 230, H - 20, QBColor(10), true);
    ScriviTestoFont(240, H - 24, 16, 6, 0, "Ok");
    s->Rettangolo(280, H - 10, 300, H - 20, QBColor(12), true);
    ScriviTestoFont(310, H - 24, 16, 6, 0, "NV");
    ScriviTestoFont(2, 120, 14, 6, 90, "Verif. Ok < 1");
    ScriviTestoFont(W - 90, H - 24, 16, 6, 0, "Combinazioni");
    if (const std::string titolo = TitoloGrafico(tv); !titolo.empty()) ScriviTestoFont(10, H - 24, 17, 7, 0, titolo);

    const Long P = g.PaginaGrafico;
    // Walks past the page on both sides, because the combinations outside it decide the arrows.
    // With P = 16 and 40 combinations, 1 to 15 turn on the back arrow, 17 to 32 are drawn and 33
    // to 40 turn on the forward one. M counts from 1, the list from 0.
    for (Long M = 1; M <= lavoro.NumCmbValidePortanza; ++M) {
        if (M < P) g.FrecciaIndietroAttiva = 1;
        if (M >= P + 17) g.FrecciaAvantiAttiva = 1;
        if (M <= P || M >= P + 17) continue;
        const std::size_t i = static_cast<std::size_t>(M - 1);
        if (i >= lavoro.CmbValidePortanza.size()) break;
        const Long c = lavoro.CmbValidePortanza[i];
        Single v = 0;
        if (tv == 3 || tv == 5 || tv == 7)
            v = RapportoSuperficiale(voce, c, tv);
        else if (tv == 23 || tv == 25)
            v = RapportoPali(voce, c, tv);
        const Single x = static_cast<Single>(M - P);
        // A ratio of 0 still counts as calculated; negative values and values that are not numbers
        // get the text instead.
        if (v >= 0) {
            s->Rettangolo(XGrafico(x - 0.2f), YGrafico(0), XGrafico(x - 0.8f), YGrafico(v),
                          v >= 1 ? QBColor(12) : QBColor(10), true);
        } else {
            // The text starts 2 pixels above the axis and is left out when a coordinate does not
            // convert to an integer.
            const auto X = ArrotondaIntero(XGrafico(x - 0.8f)), Y = ArrotondaIntero(YGrafico(0) - 2);
            if (X && Y) ScriviTestoFont(*X, *Y, 14, 6, 90, "non calcolabile");
        }
        // Dividing by the scale turns 20 pixels into graph units, so the label stays 20 pixels
        // below the axis at any scale.
        TestoGrafico(x - 0.5f, -20.0f / g.ScalaYGrafico, EtichettaBarra(voce, c, tv), 0, 0, 3, 1);
    }

    // Drawn again because the filled bars start on the axis and cover it.
    LineaGrafico(0, 0, g.MaxXGrafico * 1.2f, 0, 0, 0);

    // An extent of 1.1 gives lines at 0, 0.5 and 1; 0.5 gives steps of 0.1; 0.25 and 0.1 give
    // steps of 0.05.
    const Single passo = g.MaxYGrafico >= 10 ? 1.0f : g.MaxYGrafico >= 0.6f ? 0.5f : g.MaxYGrafico >= 0.3f ? 0.1f : 0.05f;
    Single v = 0;
    // The 0.01 keeps the last line when repeated single-precision additions land just above the
    // extent.
    for (int linee = 0; v <= g.MaxYGrafico + 0.01f && linee < kMaxLineeGriglia; ++linee) {
        const bool oltre = v >= 1;
        const Integer colore = oltre ? 12 : 8;
        LineaGrafico(0, v, g.MaxXGrafico * 1.2f, v, colore, 1);
        // One number of decimals along the whole axis.
        TestoGrafico(0, v - 8.0f / g.ScalaYGrafico, FormattaNumeroLocale(v, 2), oltre ? 12 : 0, 0, 3, 2);
        const Single prossimo = v + passo;
        if (!(prossimo > v)) break;
        v = prossimo;
    }

    if (g.FrecciaAvantiAttiva == 1) FrecciaAvanti();
    if (g.FrecciaIndietroAttiva == 1) FrecciaIndietro();
    s->ImpostaPersistente(false);
}

// The arrow is shown only when column P + 17 exists, so the return to 0 matters if the count has
// fallen since the last drawing.
bool PaginaAvantiGrafico(Single x, Single y) {
    StatoScalaGrafico& g = ScalaGrafico();
    const pianta::Superficie* s = PictureGraf();
    if (!s || g.FrecciaAvantiAttiva == 0 || !(x > s->Larghezza() - 20) || !InFasciaFreccia(y)) return false;
    g.PaginaGrafico = static_cast<Integer>(g.PaginaGrafico + kColonneParPagina);
    if (g.PaginaGrafico > lavoro.NumCmbValidePortanza) g.PaginaGrafico = 0;
    Ridisegna();
    return true;
}

bool PaginaIndietroGrafico(Single x, Single y) {
    StatoScalaGrafico& g = ScalaGrafico();
    if (!PictureGraf() || g.FrecciaIndietroAttiva == 0 || !(x < 20) || !InFasciaFreccia(y)) return false;
    g.PaginaGrafico = static_cast<Integer>(g.PaginaGrafico - kColonneParPagina);
    if (g.PaginaGrafico < 0) g.PaginaGrafico = 0;
    Ridisegna();
    return true;
}

}  // namespace vantora::grafici
