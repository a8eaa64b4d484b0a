/*
 * Draws the contour map of one settlement combination: it finds the range of the point values,
 * turns it into eleven levels, hands over the legend and paints the mesh cells band by band.
 * MappaDellaVista chooses the combination and calls MappaRisultati, which loads each cell's
 * corners into one ContestoMappa. A triangle goes straight to RiempiTriangolo; a quadrilateral
 * goes through DividiQuadrilatero, which calls it four times. The levels live in the shared array
 * behind LivelliMappa, not in the context, so they must be filled before a triangle is painted.
 * Levels and corner values are both multiplied by 100 and must keep the same scale.
 */
#include "present/results/contour/mappa.h"

#include <cmath>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numeric.h"
#include "core/numtext.h"
#include "core/results.h"
#include "core/settings.h"
#include "present/window/stato_finestra.h"
#include "present/planview/pianta.h"
#include "present/planview/stato.h"
#include "present/planview/vista.h"
#include "present/results/maps/fasce.h"

namespace vantora::mappa {

namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;
const Risultati& risultati = Ris;

// Eleven levels make ten bands, painted with colours 0 to 9. The level loop, level slot 10 and the
// legend's ten boxes are written for this number and must change with it.
constexpr Long kNumeroLivelli = 11;

// QBColor 0 and 15.
constexpr Long kNero = pianta::Rgb(0, 0, 0);
constexpr Long kBianco = pianta::Rgb(255, 255, 255);

// Value kinds: 1 net pressure, 2 settlement, 3 settlement with free
// lateral expansion.
enum class Grandezza { Pressione = 1, Cedimento = 2, CedimentoLibero = 3 };

// Points count from 1. A corner number read from a cell must pass this test before it indexes
// PuntiCedimento.
bool PuntoValido(Long i) { return i >= 1 && i <= risultati.PuntiCedimento.limite(); }

// The state code of a point (slot 0); 1 (an error) when the slot is missing.
Long StatoPunto(const PuntoCedimento& p) { return p.CodiciErrore.limite() >= 0 ? p.CodiciErrore[0] : 1; }

// The value of a point for combination `c`; false when the point has no
// slot for it.
bool ValorePunto(const PuntoCedimento& p, Grandezza g, Long c, Single& v) {
    // The cases test only the upper end of the slots; MappaRisultati has already refused a
    // combination below 1.
    switch (g) {
        case Grandezza::Pressione:
            if (c > p.CaricoNetto.righe() || p.CaricoNetto.colonne() < 1) return false;
            v = p.CaricoNetto(c, 1);
            return true;
        case Grandezza::Cedimento:
            if (c > p.Cedimento.limite()) return false;
            v = p.Cedimento[c];
            return true;
        case Grandezza::CedimentoLibero:
            if (c > p.CedimentoLibero.limite()) return false;
            v = p.CedimentoLibero[c];
            return true;
    }
    return false;
}

// Plan position of a point at slot s; false when the slot is missing.
bool PosizionePunto(const PuntoCedimento& p, Long s, double& x, double& y) {
    if (s < 0 || s > p.X.limite() || s > p.Y.limite()) return false;
    x = p.X[s];
    y = p.Y[s];
    return true;
}

// These are the same three kinds that MappaRisultati accepts for cells, so a point of another kind
// cannot stretch the range.
bool TipoMappato(const std::string& g) { return g == "TRV" || g == "PLN" || g == "PLT"; }

}  // namespace

Livelli& LivelliMappa() {
    static Livelli livelli{};
    return livelli;
}

void RiempiTriangolo(ContestoMappa& c) {
    pianta::Superficie* s = pianta::Picture1();
    // The cut comes before the test for a picture, so the context receives its pieces even when
    // there is nothing to paint on.
    TagliaTriangoloInFasce(LivelliMappa(), kNumeroLivelli, c.x, c.y, c.valori, c.numeroPezzi, c.fascia,
                           c.numeroVertici, c.xPezzi, c.yPezzi);
    if (!s) return;
    for (Long k = 0; k < c.numeroPezzi; ++k) {
        c.pixel.clear();
        bool intero = true;
        for (Long j = 0; j < c.numeroVertici[static_cast<std::size_t>(k)]; ++j) {
            // The vertices of one piece lie 20 slots apart: vertex 2 of piece 3 is at 3 + 20 * 2 =
            // 43.
            const std::size_t i = static_cast<std::size_t>(k + kMaxPezzi * j);
            const auto px = ArrotondaIntero(pianta::XVideo(c.xPezzi[i]));
            const auto py = ArrotondaIntero(pianta::YVideo(c.yPezzi[i]));
            // One vertex without a whole-pixel value drops its piece, since a polygon short of a
            // vertex would cover another area. The remaining pieces are still painted.
            if (!px || !py) {
                intero = false;
                break;
            }
            c.pixel.push_back({static_cast<double>(*px), static_cast<double>(*py)});
        }
        if (!intero) continue;
        const Long colore = ColoreFascia(static_cast<Integer>(c.fascia[static_cast<std::size_t>(k)] - 1));
        s->ImpostaColoreRiempimento(colore);
        s->ImpostaColorePrimoPiano(colore);
        s->Poligono(c.pixel, colore);
    }
}

void DividiQuadrilatero(ContestoMappa& c) {
    // The centroid is formed about the first corner, so a mat far from the
    // origin is split where it is split at the origin.
    const double x0 = c.qx[0], y0 = c.qy[0];
    double A = 0, Sx = 0, Sy = 0;
    Single Sv = 0;
    for (int k = 0; k < 4; ++k) {
        const int k1 = (k + 1) % 4;
        const double xk = c.qx[k] - x0, yk = c.qy[k] - y0, xk1 = c.qx[k1] - x0, yk1 = c.qy[k1] - y0;
        // Signed area of the triangle formed by corner 0 and side k, positive for clockwise
        // corners. The sign cancels in Sx / A, so either direction works. For a square of side 100
        // listed counter-clockwise, sides 1 and 2 give -5000 each, Sx is -500000 and A is -10000,
        // which puts the centre at x0 + 50.
        const double a = (xk1 * yk - yk1 * xk) / 2;
        A += a;
        Sx += (xk1 + xk) * a / 3;
        Sy += (yk1 + yk) * a / 3;
        Sv += static_cast<Single>(c.qv[k]);
    }
    const double cx = A != 0 ? x0 + Sx / A : x0;
    const double cy = A != 0 ? y0 + Sy / A : y0;
    const Single vc = Sv / 4.0f;
    // Side 3 closes back onto corner 0. The four triangles share one centre point and one centre
    // value, so the bands meet along the inner edges.
    for (int k = 0; k < 4; ++k) {
        const int k1 = (k + 1) % 4;
        c.x = {c.qx[k], c.qx[k1], cx};
        c.y = {c.qy[k], c.qy[k1], cy};
        c.valori = {c.qv[k], c.qv[k1], vc};
        RiempiTriangolo(c);
    }
}

void LegendaMappa(Single massimo, Single minimo, const std::string& titolo, const std::string& sottotitolo,
                  bool grandezze) {
    pianta::Superficie* s = pianta::Picture1();
    if (!s) return;
    const Long colore = impostazioni.SfondoChiaro != 0 ? kNero : kBianco;
    s->ImpostaColorePrimoPiano(colore);
    const double W = s->Larghezza();
    // Zero or negative, because the legend runs downwards from the maximum: from 0 to -2 the step
    // is -0.2, and the fourth text is -0.6, printed as 0.6 when grandezze is set.
    const Single passo = (minimo - massimo) / 10.0f;
    constexpr int kAltezza = 13, kLarghezza = 0;  // the picture's own font
    // A solid ground under the whole legend, down past the lowest value:
    // white under black texts, black under white ones.
    s->Rettangolo(W - 127, 0, W, 232, impostazioni.SfondoChiaro != 0 ? kBianco : kNero, true);
    s->Testo(W - 125, 2, kAltezza, kLarghezza, 0, titolo, colore);
    s->Testo(W - 125, 20, kAltezza, kLarghezza, 0, sottotitolo, colore);
    for (int i = 0; i <= 9; ++i) {
        const double y = 40 + 18 * i;
        // Boxes are 20 high on an 18-pixel pitch, so each one covers the last two rows of the box
        // above and no gap shows.
        s->Rettangolo(W - 55, y, W - 80, y + 20, ColoreFascia(static_cast<Integer>(9 - i)), true);
        const Single v = massimo + static_cast<Single>(i) * passo;
        s->Testo(W - 52, y - 6, kAltezza, kLarghezza, 0, FormattaNumeroLocale(grandezze ? std::fabs(v) : v, 4), colore);
    }
    // The eleventh value continues the pitch (196 + 18 = 214) and prints the minimum itself, not a
    // sum of steps.
    s->Testo(W - 52, 40 + 18 * 9 + 12, kAltezza, kLarghezza, 0,
             FormattaNumeroLocale(grandezze ? std::fabs(minimo) : minimo, 4), colore);
}

void MappaRisultati(Long combinazione) {
    pianta::Superficie* s = pianta::Picture1();
    if (!s) return;
    // Without a finished run or a combination of the list there is nothing
    // to map.
    if (lavoro.FlagCedimentiSup != 1 || risultati.PuntiCedimento.limite() < 1 || risultati.NodiMappaCedimenti.limite() < 1) return;
    // The vector's size is tested besides the count because the list is indexed below at
    // combinazione - 1.
    if (combinazione < 1 || combinazione > lavoro.NumCmbCedimenti ||
        static_cast<std::size_t>(combinazione - 1) >= lavoro.CmbCedimenti.size())
        return;

    s->ImpostaStileRiempimento(pianta::kRiempimentoPieno);

    const Integer tv = ui::StatoFinestra().TipoVista;
    const bool elastico = impostazioni.MetodoCedimenti == 1;
    const bool impedita = ui::StatoFinestra().MappaEspansioneImpedita == 1;
    std::string titolo;
    // gamma selects the values that set the range and the levels, celle those painted at the cell
    // corners.
    Grandezza gamma = Grandezza::Cedimento, celle = Grandezza::Cedimento;
    if (tv == 15) {
        titolo = "Tensioni (daN/cmq)";
        gamma = celle = Grandezza::Pressione;
    } else if (elastico && impedita) {
        titolo = "Ced. elastico imp.(cm)";
        gamma = celle = Grandezza::Cedimento;
    } else if (elastico) {
        titolo = "Ced. elastico lib.(cm)";
        gamma = celle = Grandezza::CedimentoLibero;
    } else {
        titolo = "Ced. edometrico (cm)";
        gamma = Grandezza::Cedimento;
        celle = Grandezza::CedimentoLibero;
    }

    // Range over the eligible points.
    Single minimo = 0, massimo = 0;
    // The first eligible value starts both ends. Starting from 0 would give settlements of -2.7
    // and -1.1 a maximum of 0. With no eligible point both ends, and so all the levels, stay 0.
    bool primo = true;
    for (Long i = 1; i <= risultati.PuntiCedimento.limite(); ++i) {
        const PuntoCedimento& p = risultati.PuntiCedimento[i];
        if (StatoPunto(p) >= 1 || p.Calcolato != 1 || !TipoMappato(p.Tipo.str().substr(0, 3))) continue;
        Single v = 0;
        if (!ValorePunto(p, gamma, combinazione, v) || !std::isfinite(v)) continue;
        if (primo) {
            minimo = massimo = v;
            primo = false;
        }
        if (v < minimo) minimo = v;
        if (v > massimo) massimo = v;
    }
    Livelli& livelli = LivelliMappa();
    for (int i = 0; i <= 9; ++i) {
        // With a range of -2 to 0, level 2 is about -160 and level 3 about -140, so a corner value
        // of -150 lies in band 3 and takes colour 2.
        const auto l = static_cast<Single>(static_cast<double>(minimo) +
                                           (static_cast<double>(massimo) - static_cast<double>(minimo)) * i / 10.0);
        livelli[static_cast<std::size_t>(i)] = static_cast<double>(l) * 100.0;
    }
    livelli[10] = static_cast<double>(massimo) * 100.0;

    s->Pulisci();

    // Two numbers are in use from here: combinazione, the position in the list, selects the
    // points' value slots, while c selects the column of CombElementi that names the combination.
    const Long c = lavoro.CmbCedimenti[static_cast<std::size_t>(combinazione - 1)];
    const auto colonna = static_cast<Integer>(c);
    // The combination by its number, as the report names it.
    std::string sottotitolo = "Cmb.N.C.";
    if (const CombElemento* ce = AzioneA(lavoro.CombElementi, 1, colonna)) {
        sottotitolo = "Cmb." + TestoNumeroCombinazione(ce->Numero) + " - " + NomeCombinazione(ce->Tipo, ce->Sisma);
        if (ce->Sisma != 0) sottotitolo += " sism.";
    }
    // Drawn over the map, the outlines and the labels.
    // A settlement map's legend gives each level by its size, as the
    // settlement texts beside it do.
    const bool grandezze = gamma != Grandezza::Pressione;
    // The lambda copies the range and the texts, which are locals of this call, so it does not
    // depend on them when it runs.
    pianta::DisegnaLegenda([=] { LegendaMappa(massimo, minimo, titolo, sottotitolo, grandezze); });

    ContestoMappa contesto;
    for (Long r = 1; r <= risultati.NodiMappaCedimenti.limite(); ++r) {
        const CellaMappaCedimenti& cella = risultati.NodiMappaCedimenti[r];
        if (!PuntoValido(cella.Punti[0]) || StatoPunto(risultati.PuntiCedimento[cella.Punti[0]]) >= 1) continue;
        const std::string genere = cella.Tipo.str().substr(0, 3);
        // A "PLT" cell whose fourth corner repeats the first is a triangle.
        const bool triangolo = genere == "PLN" || (genere == "PLT" && cella.Punti[3] == cella.Punti[0]);
        if (!triangolo && genere != "PLT" && genere != "TRV") continue;
        // A "PLN" cell takes its corner positions from the combination's slot, so its outline may
        // differ between combinations; the other kinds use slot 1.
        const Long slot = genere == "PLN" ? combinazione : 1;
        const int angoli = triangolo ? 3 : 4;
        bool completa = true;
        for (int k = 0; k < angoli && completa; ++k) {
            const Long i = cella.Punti[static_cast<std::size_t>(k)];
            if (!PuntoValido(i)) {
                completa = false;
                break;
            }
            const PuntoCedimento& p = risultati.PuntiCedimento[i];
            double x = 0, y = 0;
            Single v = 0;
            if (!PosizionePunto(p, slot, x, y) || !ValorePunto(p, celle, combinazione, v)) {
                completa = false;
                break;
            }
            // Quadrilateral corners need their own arrays, because DividiQuadrilatero overwrites
            // x, y and valori for each of its triangles.
            if (triangolo) {
                contesto.x[static_cast<std::size_t>(k)] = x;
                contesto.y[static_cast<std::size_t>(k)] = y;
                contesto.valori[static_cast<std::size_t>(k)] = static_cast<double>(v) * 100.0;
            } else {
                contesto.qx[static_cast<std::size_t>(k)] = x;
                contesto.qy[static_cast<std::size_t>(k)] = y;
                contesto.qv[static_cast<std::size_t>(k)] = static_cast<double>(v) * 100.0;
            }
        }
        if (!completa) continue;
        if (triangolo)
            RiempiTriangolo(contesto);
        else
            DividiQuadrilatero(contesto);
    }
}

bool MappaDellaVista(Integer tipoVista) {
    if (tipoVista < 12 || tipoVista > 15) return false;
    // The list entry counts from 0. An entry of -1 becomes position 0, which MappaRisultati
    // refuses; the result here is still true, as it reports only that the mode belongs to these
    // maps.
    MappaRisultati(static_cast<Long>(pianta::StatoPianta().VoceComboX) + 1);
    return true;
}

}  // namespace vantora::mappa
