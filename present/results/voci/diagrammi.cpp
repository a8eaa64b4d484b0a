/*
 * Draws two ground diagrams on the chart picture, a pile in its stratigraphy with Winkler
 * constants and stresses (view 35) and the soil column under a settlement node (view 18), and
 * answers drags over them with a cursor line and value labels. The drawing functions leave the
 * picture rows of their points in the shared `stato`, and the read-outs look up and interpolate on
 * those rows, so a drawing has to precede a read-out. For piles, DisegnaPaloStratigrafia must run
 * before DisegnaDiagrammiK, which uses the rows and total thickness it stored.
 */
#include "present/results/voci/diagrammi.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/model.h"
#include "core/numeric.h"
#include "core/numtext.h"
#include "core/platform/text.h"
#include "core/results.h"
#include "core/rtf.h"
#include "present/window/stato_finestra.h"
#include "present/planview/superficie.h"
#include "present/results/charts/stato_grafico.h"

namespace vantora::voci {

namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;
const Risultati& risultati = Ris;

// Shared by drawings and read-outs. Its row and value vectors hold points from entry 1 on, with a
// 0 at entry 0, so a vector of size 1 means that there is nothing to read.
StatoDiagrammi stato;
// Not owned here. While it is null the wrappers below do nothing and report a width and height of
// 0.
EtichetteGrafico* etichette = nullptr;
FontiGraficoVoci fonti;

using grafici::QBColor;
using pianta::Superficie;

// Text colours of the read-out labels, which the diagrams take so that each
// label matches its diagram.
constexpr Long kColoreKo = pianta::Rgb(0, 160, 240);
constexpr Long kColoreKv = pianta::Rgb(0, 192, 0);
constexpr Long kColoreTen = pianta::Rgb(192, 0, 0);

// Right edge for the x of the node's stress profile.
constexpr Single kMaxXProfilo = 32000.0f;

// The nearest whole number, halves to the even one; 0 for what is not a
// number (the callers guard the divisions that could give one).
Long Vicino(double v) { return ArrotondaIntero(v).value_or(0); }

// The labels, when the window installed them.
void Mostra(Etichetta e, bool si) {
    if (etichette != nullptr) etichette->Mostra(e, si);
}
void Didascalia(Etichetta e, const std::string& t) {
    if (etichette != nullptr) etichette->ImpostaTesto(e, t);
}
int LarghezzaEtichetta(Etichetta e) { return etichette != nullptr ? etichette->Larghezza(e) : 0; }
int AltezzaEtichetta(Etichetta e) { return etichette != nullptr ? etichette->Altezza(e) : 0; }
void Sinistra(Etichetta e, int x) {
    if (etichette != nullptr) etichette->ImpostaSinistra(e, x);
}
void Alto(Etichetta e, int y) {
    if (etichette != nullptr) etichette->ImpostaAlto(e, y);
}

// The element at `posizione` of the pile element list, or nullptr.
const Elemento* ElementoPali(Long posizione) {
    // Positions start at 1, so the list must have more than `posizione` entries for the position
    // to exist.
    if (posizione < 1 || static_cast<std::size_t>(posizione) >= lavoro.ElencoElementiPali.size()) return nullptr;
    const Long e = lavoro.ElencoElementiPali[static_cast<std::size_t>(posizione)];
    if (e < 1 || e > lavoro.Elementi.limite()) return nullptr;
    return &lavoro.Elementi[e];
}

// The Winkler record of a pile element, when the last pile Winkler run on
// this model filled it (nullptr otherwise).
const WinklerPalo* WinklerDi(Long posizione) {
    if (lavoro.FlagWinklerPali != 1 || posizione < 1 || posizione > risultati.WinklerPali.limite()) return nullptr;
    if (static_cast<std::size_t>(posizione) >= lavoro.ElencoElementiPali.size()) return nullptr;
    const WinklerPalo& w = risultati.WinklerPali[posizione];
    // The record carries the element it was computed for. When that is not the element now at this
    // position, the record is refused, so that one element is not drawn with the constants of
    // another.
    if (w.Elemento != lavoro.ElencoElementiPali[static_cast<std::size_t>(posizione)]) return nullptr;
    return &w;
}

// The Winkler points that can be read: NumPunti when the arrays hold them,
// else 0 (no results, or a profile the archive did not keep).
Long PuntiLeggibili(const WinklerPalo* w) {
    if (w == nullptr || w->NumPunti <= 0 || ProfiloNonConservato(*w)) return 0;
    return w->NumPunti;
}

// The layer thicknesses of a stratigraphy, layers 1..n at entries 1..n
// (entry 0 unused); layers the table does not hold are left out.
std::vector<Single> Spessori(const Stratigrafia& s) {
    std::vector<Single> sp{0};
    if (s.Id < 0 || s.Id > lavoro.Strati.righe()) return sp;
    // NumStrati can be larger than the table's columns. Callers therefore take the layer count
    // from the size of the result, less one, and not from NumStrati.
    const Long n = std::min<Long>(s.NumStrati, lavoro.Strati.colonne());
    for (Long i = 1; i <= n; ++i) sp.push_back(lavoro.Strati(s.Id, i).Spessore);
    return sp;
}

Single Somma(const std::vector<Single>& sp) {
    Single t = 0;
    for (std::size_t i = 1; i < sp.size(); ++i) t += sp[i];
    return t;
}

// The white band above the ground, the outlines of the layers between
// top(i) and bottom(i) and the ground line about row `terreno`.
void Colonna(Superficie& s, Long W1, Long terreno, const std::vector<Long>& alto, const std::vector<Long>& basso) {
    s.ImpostaPersistente(true);
    s.ImpostaModoDisegno(pianta::kModoCopia);
    s.ImpostaStileLinea(pianta::StileLinea::Continuo);
    s.Pulisci();
    s.ImpostaSpessore(1);
    s.ImpostaColoreRiempimento(pianta::Rgb(255, 255, 255));
    s.ImpostaStileRiempimento(pianta::kRiempimentoPieno);
    s.Rettangolo(0, 0, W1, terreno, s.ColorePrimoPiano());
    s.ImpostaColorePrimoPiano(QBColor(0));
    // Vectors holding entry 0 alone make this loop do nothing: that is how callers ask for the
    // band and the ground line without layers.
    for (std::size_t i = 1; i < alto.size(); ++i) {
        s.ImpostaColorePrimoPiano(QBColor(8));
        s.ImpostaStileRiempimento(pianta::kRiempimentoTrasparente);
        s.Rettangolo(0, alto[i], W1, basso[i], QBColor(8));
    }
    s.ImpostaStileRiempimento(pianta::kRiempimentoPieno);
    s.ImpostaColorePrimoPiano(QBColor(0));
    s.ImpostaColoreRiempimento(QBColor(0));
    // The ground line is a thin filled bar 3% of the band's height on either side of the row: for
    // row 100 it runs from 97 to 103. It comes after the layers so that their outlines do not
    // cover it.
    s.Rettangolo(0, 0.97 * terreno, W1, 1.03 * terreno, QBColor(0));
}

// First k of 1..n-1 with q(k) <= y <= q(k + 1), 0 when none.
Long Intervallo(const std::vector<Single>& q, Single y) {
    const Long n = static_cast<Long>(q.size()) - 1;
    // On a bound shared by two intervals the upper one on the picture wins: with rows 10, 20 and
    // 30, y = 20 gives 1. A y outside the rows gives 0, which callers must test before they index.
    for (Long k = 1; k <= n - 1; ++k)
        if (q[static_cast<std::size_t>(k)] <= y && y <= q[static_cast<std::size_t>(k + 1)]) return k;
    return 0;
}

// v(k) + (v(k + 1) - v(k)) (y - q(k)) / (q(k + 1) - q(k)) in single
// precision; two points on one row take the value of the first.
Single Interpolato(Single q1, Single q2, Single v1, Single v2, Single y) {
    if (q2 == q1) return v1;
    // With rows 10 and 20 and values 4 and 8, y = 15 gives 4 + 4 * 5 / 10 = 6.
    return v1 + (v2 - v1) * (y - q1) / (q2 - q1);
}

// The dotted cursor line at row y in XOR, removing the one at row r; r
// becomes the new row. The line is drawn at the whole row, so that the next
// pass over it restores the picture exactly.
void LineaCursore(Long y, Long& r) {
    Superficie* s = grafici::PictureGraf();
    if (s != nullptr) {
        s->ImpostaPersistente(true);
        s->ImpostaModoDisegno(pianta::kModoXor);
        s->ImpostaStileLinea(pianta::StileLinea::Punteggiato);
        s->ImpostaColorePrimoPiano(QBColor(10));
        s->Linea(0, y, s->Larghezza(), y, QBColor(10));
        // Row 0 stands for no line drawn yet, so the first call only draws. When y equals r the
        // two XOR strokes cancel each other and the line already on the picture stays as it is.
        if (r != 0) s->Linea(0, r, s->Larghezza(), r, QBColor(10));
        s->ImpostaStileLinea(pianta::StileLinea::Continuo);
        s->ImpostaColorePrimoPiano(QBColor(0));
        s->ImpostaModoDisegno(pianta::kModoCopia);
    }
    r = y;
}

// Reads 0 outside the vector, so arrays shorter than the row vectors do not stop a read-out.
Single Voce(const Vettore<Single>& v, Long i) { return i >= 0 && i <= v.limite() ? v[i] : 0.0f; }

}  // namespace

StatoDiagrammi& Diagrammi() { return stato; }
EtichetteGrafico* Etichette() { return etichette; }
void ImpostaEtichette(EtichetteGrafico* e) { etichette = e; }
FontiGraficoVoci& FontiGrafico() { return fonti; }

// The failed node counts only while view 18 is on display, because the flag stays set until the
// next drawing and must not silence another view.
bool GraficoInAscolto() { return !(stato.NodoFallito && ui::StatoFinestra().TipoVista == 18); }

// --- The pile in its stratigraphy ------------------------------------------

void DisegnaPaloStratigrafia(Long posizione) {
    Superficie* s = grafici::PictureGraf();
    const Elemento* el = ElementoPali(posizione);
    stato.NodoFallito = false;
    // Cleared before the early return, so that an element or picture that is not there leaves no
    // rows of the previous pile for the cursor.
    stato.QuoteGrafico.assign(1, 0.0f);
    if (s == nullptr || el == nullptr) return;
    const std::vector<Single> sp = Spessori(el->Strat);
    const Long N = static_cast<Long>(sp.size()) - 1;
    stato.NumStratiLavoro = el->Strat.NumStrati;
    const Single T = Somma(sp);
    stato.SpessoreStratigrafiaGrafico = T;
    const Long H1 = s->Altezza() - 1;
    const Long W1 = s->Larghezza() - 1;

    // Layer bounds, each layer in proportion to its thickness.
    std::vector<Long> alto(static_cast<std::size_t>(N) + 1, 0), basso(static_cast<std::size_t>(N) + 1, 0);
    // The top tenth of the picture is above ground and the other nine tenths hold the total
    // thickness T. With H1 = 400 the ground is at row 40 and 360 pixels are left for the layers.
    const Long top1 = Vicino(0.1 * H1);
    const bool scala = T > 0 && H1 > top1;
    // Turns a length into pixels, without adding the ground row. It divides by T, so it may be
    // called only when `scala` is true. With T = 1800 and 360 pixels, a length of 500 gives 100.
    const auto k = [&](double v) { return static_cast<Single>(v * (H1 - top1) / T); };
    if (N >= 1 && scala) {
        alto[1] = top1;
        // Set directly and not summed, so that the rounding of the layers above cannot leave the
        // last one short of the picture's bottom edge.
        basso[static_cast<std::size_t>(N)] = H1;
        for (Long i = 2; i <= N; ++i) {
            // Each bottom starts from the rounded top of the same layer and becomes the top of the
            // next one, so neighbouring layers share a row and no gap opens between them.
            basso[static_cast<std::size_t>(i - 1)] =
                Vicino(static_cast<Single>(alto[static_cast<std::size_t>(i - 1)] + k(sp[static_cast<std::size_t>(i - 1)])));
            alto[static_cast<std::size_t>(i)] = basso[static_cast<std::size_t>(i - 1)];
        }
    } else {
        // No depth scale: the white band and the ground line alone.
        alto.assign(1, 0);
        basso.assign(1, 0);
    }
    Colonna(*s, W1, top1, alto, basso);
    // Without a scale the lengths below cannot be converted. QuoteGrafico still holds entry 0
    // alone, so the K diagrams and the cursor find no points.
    if (!scala) return;

    // QuotaBase is measured down from the ground row, and H is then taken back upwards from there.
    // The shaft starts at the same row, and its last LunghezzaBulbo is drawn as the bulb.
    const Single yHead = top1 + k(el->QuotaBase);
    const Single yCap = yHead - k(el->H);
    const Single yBulb = yHead + k(static_cast<Single>(el->LunghezzaPalo - el->LunghezzaBulbo));
    const Single yToe = yBulb + k(el->LunghezzaBulbo);
    // A shaft diameter of 0 gives ratio 0, so the bulb collapses to zero width instead of causing
    // a division by zero.
    const Single r = el->DiametroPalo != 0 ? el->DiametroBulbo / el->DiametroPalo : 0.0f;

    s->ImpostaColorePrimoPiano(QBColor(0));
    s->ImpostaColoreRiempimento(QBColor(8));
    const double mezzo = W1 / 2.0;
    s->Rettangolo(mezzo - 0.03 * W1, 0, mezzo + 0.03 * W1, yCap, QBColor(0));
    s->Rettangolo(mezzo - 0.09 * W1, yCap, mezzo + 0.09 * W1, yHead, QBColor(0));
    // Two schematic shafts at fixed places, whatever piles the element has. Their widths are
    // fractions of the picture, and only the vertical lengths and the ratio of bulb to shaft
    // follow the data.
    for (const double x : {mezzo - 0.045 * W1, mezzo + 0.045 * W1}) {
        s->Rettangolo(x - 0.015 * W1, yHead, x + 0.015 * W1, yBulb, QBColor(0));
        s->Rettangolo(x - 0.015 * W1 * r, yBulb, x + 0.015 * W1 * r, yToe, QBColor(0));
    }
    s->ImpostaStileLinea(pianta::StileLinea::PuntoTratto);
    s->ImpostaColorePrimoPiano(QBColor(12));
    s->Linea(mezzo, yHead, mezzo, H1, QBColor(12));
    // Only the height of the label is set here; its text, visibility and horizontal place come
    // from DisegnaDiagrammiK.
    Alto(Etichetta::Kpunta, 0);
    s->ImpostaStileLinea(pianta::StileLinea::Continuo);
    s->ImpostaColorePrimoPiano(QBColor(0));

    const WinklerPalo* w = WinklerDi(posizione);
    const Long n = PuntiLeggibili(w);
    stato.QuoteGrafico.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    // The depths of the Winkler points count from the pile head and not from the ground, so they
    // are added to yHead. With no readable results n is 0 and only entry 0 remains.
    for (Long i = 1; i <= n; ++i) stato.QuoteGrafico[static_cast<std::size_t>(i)] = yHead + k(w->Profondita[i]);
}

namespace {

// The tip spring (daN/cm) as the tip label writes it: five decimals, seven
// significant digits at most, with the user's decimal separator, in the
// display units, with its unit.
std::string TestoKPunta(Single k) {
    const std::string unita = EtichettaRigidezza();
    if (unita.empty()) return FormattaNumeroLocale(k, 5);
    return ConSeparatore(TestoRigidezza(k, 5)) + " " + unita;
}

}  // namespace

void DisegnaDiagrammiK(Long posizione, Long palo) {
    // The pile drawing has just cleared the picture and the cursor lines with it. The remembered
    // rows go back to 0, because removing by XOR a line that is no longer there would draw it.
    stato.PuntoGraficoCorrente = 0;
    stato.PuntoTensioniCorrente = 0;
    Superficie* s = grafici::PictureGraf();
    const Elemento* el = ElementoPali(posizione);
    const WinklerPalo* w = WinklerDi(posizione);
    const Long numPunti = PuntiLeggibili(w);

    // The tip label, centred at the top.
    if (numPunti > 0 && el != nullptr) {
        // numPunti above 0 implies that w is not null, since PuntiLeggibili returns 0 for a null
        // record. That is why w is read below without a test of its own.
        Mostra(Etichetta::Kpunta, true);
        Didascalia(Etichetta::Kpunta, el->VincoloPiedeVert == 1
                                          ? " Traslazione verticale alla punta impedita "
                                          : " Kv punta = " + TestoKPunta(w->KVerticale));
    } else {
        Mostra(Etichetta::Kpunta, false);
    }
    if (s == nullptr) return;
    // Centred after the text is set, because the width of the label is read here.
    Sinistra(Etichetta::Kpunta, Vicino((s->Larghezza() - LarghezzaEtichetta(Etichetta::Kpunta)) / 2.0));
    if (el == nullptr || numPunti <= 0) return;

    const Long H1 = s->Altezza() - 1;
    const Long W1 = s->Larghezza() - 1;
    // Ko is drawn leftwards from an axis at 40% of the width, Kv rightwards from about 60%, each
    // within 90% of its side. With W1 = 1000, X0o is 400 and both Ao and Av are 360.
    const Long X0o = Vicino(W1 / 2.0 - 0.1 * W1);
    const Long Ao = Vicino(0.9 * (W1 / 2.0 - 0.1 * W1));
    const Long Av = Vicino(0.9 * (W1 - (0.1 * W1 + W1 / 2.0)));
    // All three start from 0, so minKv is 0 or negative and the zero of the scale stays inside the
    // range of the values.
    Single maxKo = 0, maxKv = 0, minKv = 0;
    for (Long i = 1; i <= numPunti; ++i) {
        maxKo = std::max(maxKo, w->KOrizzontale[i]);
        maxKv = std::max(maxKv, w->KVerticaleFusto[i]);
        minKv = std::min(minKv, w->KVerticaleFusto[i]);
    }
    const Single so = maxKo != 0 ? static_cast<Single>(Ao / maxKo) : 0.0f;
    // The divisor cannot be 0 here: maxKv is above 0 and minKv is at most 0.
    const Single sv = maxKv != 0 ? static_cast<Single>(Av / (maxKv - minKv)) : 0.0f;
    // Negative values move the axis right to make room for them. With W1 = 1000, minKv = -1 and
    // maxKv = 3, sv is 360 / 4 = 90 and the axis is at 690, so the diagram spans 600 to 960.
    const Long X0v = Vicino(0.1 * W1 + W1 / 2.0 - static_cast<double>(minKv) * sv);

    // The diagrams over the rows of the points the pile drawing placed.
    const Long n = std::min<Long>(numPunti, static_cast<Long>(stato.QuoteGrafico.size()) - 1);
    s->ImpostaSpessore(1);
    s->ImpostaStileLinea(pianta::StileLinea::Continuo);
    // Each pair of neighbouring points gives a closed trapezoid between the axis and the two
    // values, once for Ko and once for Kv, so a single point draws nothing.
    for (Long i = 2; i <= n; ++i) {
        const Single y1 = stato.QuoteGrafico[static_cast<std::size_t>(i - 1)];
        const Single y2 = stato.QuoteGrafico[static_cast<std::size_t>(i)];
        s->ImpostaColorePrimoPiano(kColoreKo);
        Single xa = X0o - so * w->KOrizzontale[i - 1];
        Single xb = X0o - so * w->KOrizzontale[i];
        s->Linea(X0o, y1, xa, y1, kColoreKo);
        s->Linea(xa, y1, xb, y2, kColoreKo);
        s->Linea(xb, y2, X0o, y2, kColoreKo);
        s->Linea(X0o, y2, X0o, y1, kColoreKo);
        s->ImpostaColorePrimoPiano(kColoreKv);
        xa = X0v + sv * w->KVerticaleFusto[i - 1];
        xb = X0v + sv * w->KVerticaleFusto[i];
        s->Linea(X0v, y1, xa, y1, kColoreKv);
        s->Linea(xa, y1, xb, y2, kColoreKv);
        s->Linea(xb, y2, X0v, y2, kColoreKv);
        s->Linea(X0v, y2, X0v, y1, kColoreKv);
    }

    // The vertical-stress diagram below the chosen pile.
    if (el->VincoloPiedeVert != 1) {
        // Emptied first, so that the stress read-out finds no rows when the chosen pile has no
        // profile or there is no depth scale.
        stato.QuoteTensioniGrafico.assign(1, 0.0f);
        const Single T = stato.SpessoreStratigrafiaGrafico;
        const bool profilo = palo >= 1 && palo <= w->ProfiliK.limite();
        if (T > 0 && profilo) {
            const Long xMid = Vicino(W1 / 2.0);
            const Long yG = Vicino(0.1 * H1);
            const Single sz = static_cast<Single>(H1 - yG) / T;
            const ProfiloTensioniPalo& pr = w->ProfiliK[palo];
            const Long m = std::min(pr.Quote.limite(), pr.SigmaZ.limite());
            // The maximum is taken over the profiles of all the element's piles, not only the
            // chosen one, so that the diagrams keep one scale when another pile is selected.
            Single maxS = 0;
            for (Long j = 1; j <= w->ProfiliK.limite(); ++j) {
                const ProfiloTensioniPalo& pj = w->ProfiliK[j];
                for (Long q = 1; q <= pj.Quote.limite(); ++q) maxS = std::max(maxS, Voce(pj.SigmaZ, q));
            }
            if (m >= 1) {
                stato.QuoteTensioniGrafico.assign(static_cast<std::size_t>(m) + 1, 0.0f);
                // These depths start at the ground row, unlike those of the Winkler points, which
                // start at the pile head.
                for (Long q = 1; q <= m; ++q) stato.QuoteTensioniGrafico[static_cast<std::size_t>(q)] = sz * pr.Quote[q] + yG;
            }
            // With no stress above 0 nothing is drawn, but the rows set above stay and the cursor
            // can still read the depth.
            if (maxS != 0) {
                const Single st = 2 * xMid / maxS;
                s->ImpostaColorePrimoPiano(kColoreTen);
                for (Long q = 2; q <= m; ++q) {
                    const Single y1 = stato.QuoteTensioniGrafico[static_cast<std::size_t>(q - 1)];
                    const Single y2 = stato.QuoteTensioniGrafico[static_cast<std::size_t>(q)];
                    const Single xa = xMid + st * pr.SigmaZ[q - 1];
                    const Single xb = xMid + st * pr.SigmaZ[q];
                    s->Linea(xMid, y1, xa, y1, kColoreTen);
                    s->Linea(xa, y1, xb, y2, kColoreTen);
                    s->Linea(xMid, y2, xb, y2, kColoreTen);
                }
            }
        }
    }
    s->ImpostaStileLinea(pianta::StileLinea::Continuo);
    s->ImpostaColorePrimoPiano(QBColor(0));
}

// --- The soil column under a settlement node -------------------------------

void DisegnaColonnaNodo(Long nodo, const PuntoCedimento* p, Long voceComboY) {
    stato.NodoCorrente = nodo;
    stato.NodoFallito = false;
    // The picture is cleared below and takes the cursor line with it, so the remembered row must
    // return to 0.
    stato.PuntoGraficoCorrente = 0;
    stato.QuoteGrafico.assign(1, 0.0f);
    stato.ValoriGrafico.assign(1, 0.0f);
    stato.QuoteLivelliNodo.assign(1, 0.0f);
    Superficie* s = grafici::PictureGraf();
    if (s == nullptr) return;
    if (p == nullptr || p->Elemento < 1 || p->Elemento > lavoro.Elementi.limite()) {
        s->ImpostaPersistente(true);
        // Clears the column of the previous node, which would otherwise stay on the picture with
        // no valid point behind it.
        s->Pulisci();
        Mostra(Etichetta::Ko, false);
        Mostra(Etichetta::Kv, false);
        return;
    }
    const Elemento& e = lavoro.Elementi[p->Elemento];
    // The level at which the profile starts: its load is drawn at the base of the element, and the
    // levels from LivelloDelPunto(3) on follow below it.
    const Long base = LivelloDelPunto(2);
    const Long c = voceComboY + 1;
    const auto carico = [&](Long comb, Long livello) -> Single {
        // Outside the table a load reads as 0, so P0 becomes 0 when row 1 is not there and the
        // profile then lies flat on its axis.
        if (comb < 0 || comb > p->CaricoNetto.righe() || livello < 0 || livello > p->CaricoNetto.colonne()) return 0;
        return p->CaricoNetto(comb, livello);
    };
    // The horizontal scale comes from combination 1 whichever one is shown, so the profiles of
    // different combinations can be compared. With W1 = 1000 the axis is at 300; a load equal to
    // P0 reaches 650 and one twice as large 1000.
    const Single P0 = carico(1, base);

    const Long H1 = s->Altezza() - 1;
    const Long W1 = s->Larghezza() - 1;
    const std::vector<Single> sp = Spessori(e.Strat);
    const Long nL = static_cast<Long>(sp.size()) - 1;
    const Single T = Somma(sp);
    const Long Y1 = Vicino(H1 * 0.1);
    stato.RigaTerreno = Y1;
    const bool scala = T > 0 && H1 > Y1;
    // Depth per pixel, the inverse of the scale used for the drawing: T = 1800 over 360 pixels
    // gives 5. It is 0 without a scale, and the read-out tests this before dividing by it.
    stato.ScalaProfondita = scala ? T / static_cast<Single>(H1 - Y1) : 0.0f;

    std::vector<Long> alto(static_cast<std::size_t>(nL) + 1, 0), basso(static_cast<std::size_t>(nL) + 1, 0);
    if (nL >= 1 && scala) {
        alto[1] = Y1;
        Single cumulato = 0;
        for (Long i = 2; i <= nL; ++i) {
            cumulato += sp[static_cast<std::size_t>(i - 1)];
            // Rounds the running total and not the single layer, so rounding errors do not add up
            // with depth. With layers of 300 and 500, 5 per pixel and Y1 = 40, the bottoms fall at
            // rows 100 and 200.
            basso[static_cast<std::size_t>(i - 1)] = Vicino(cumulato / stato.ScalaProfondita) + Y1;
            alto[static_cast<std::size_t>(i)] = basso[static_cast<std::size_t>(i - 1)];
        }
        basso[static_cast<std::size_t>(nL)] = H1;
    } else {
        alto.assign(1, 0);
        basso.assign(1, 0);
    }
    Colonna(*s, W1, Y1, alto, basso);

    if (scala) {
        const Single altezza = static_cast<Single>(H1 - Y1);
        const Single yBase = Y1 + altezza * e.QuotaBase / T;
        const Single yTop = yBase - altezza * e.H / T;
        s->ImpostaColorePrimoPiano(QBColor(0));
        s->ImpostaColoreRiempimento(QBColor(8));
        s->Rettangolo(0.1 * W1, yTop, 0.5 * W1, yBase, QBColor(0));
        s->Rettangolo(0.2 * W1, 0, 0.4 * W1, yTop, QBColor(0));
        s->ImpostaStileLinea(pianta::StileLinea::PuntoTratto);
        s->ImpostaColorePrimoPiano(QBColor(9));
        s->Linea(0.3 * W1, yBase, 0.3 * W1, H1, QBColor(9));
        s->ImpostaStileLinea(pianta::StileLinea::Continuo);

        const Long codice = p->CodiciErrore.limite() >= 0 ? p->CodiciErrore[0] : 0;
        if (codice == 8 || codice == 9) {
            // A failed point: the column without a profile, and no read-out
            // while it is shown.
            Mostra(Etichetta::Ko, false);
            // Makes MuoviCursoreGrafico ignore drags in view 18 until another drawing resets the
            // flag. The row vectors keep entry 0 alone.
            stato.NodoFallito = true;
        } else if (c >= 1 && c <= p->CaricoNetto.righe() && base <= p->CaricoNetto.colonne() &&
                   base <= p->Quote.limite()) {
            s->ImpostaColorePrimoPiano(QBColor(12));
            const Single x0 = static_cast<Single>(0.3 * W1);
            const Single scalaX = static_cast<Single>(0.35 * W1);
            // Limits the right side only, and only for the lines drawn: the loads stored for the
            // read-out keep their full value.
            const auto limita = [](Single x) { return std::isnan(x) ? x : std::min(x, kMaxXProfilo); };
            Single yPrev = yBase;
            Single xPrev = P0 != 0 ? x0 + carico(c, base) * scalaX / P0 : x0;
            // The three vectors grow together, here and in the loop, so one index gives the row,
            // the load and the depth of the same point. The read-out relies on this.
            stato.QuoteGrafico.assign({0.0f, yBase});
            stato.ValoriGrafico.assign({0.0f, carico(c, base)});
            stato.QuoteLivelliNodo.assign({0.0f, p->Quote[base]});
            Mostra(Etichetta::Ko, false);
            Sinistra(Etichetta::Ko, 3);
            // The last level that both the depths and the loads hold, so neither is read past its
            // end.
            const Long ultimo = std::min(p->Quote.limite(), p->CaricoNetto.colonne());
            const Single profondita = c <= p->Profondita.limite() ? p->Profondita[c] : 0.0f;
            const bool arresto = c <= p->Profondita.limite();
            for (Long L = LivelloDelPunto(3); L <= ultimo; ++L) {
                const Single q = p->Quote[L];
                const Single yk = Y1 + q * altezza / T;
                const Single xk = std::fabs(P0) > 0.0001f ? x0 + carico(c, L) * scalaX / P0 : x0;
                stato.QuoteGrafico.push_back(yk);
                stato.ValoriGrafico.push_back(carico(c, L));
                stato.QuoteLivelliNodo.push_back(q);
                s->Linea(limita(x0), yPrev, limita(xPrev), yPrev, QBColor(12));
                s->Linea(limita(xPrev), yPrev, limita(xk), yk, QBColor(12));
                s->Linea(limita(xk), yk, limita(x0), yk, QBColor(12));
                yPrev = yk;
                xPrev = xk;
                // Tested after the level is drawn and stored, so the level at the settlement depth
                // is the last one of the profile. The depths are single precision, hence a
                // tolerance of 0.01 and not equality. Without a depth for this combination the
                // profile goes on to the last level.
                if (arresto && std::fabs(q - profondita) < 0.01f) break;
            }
        } else {
            Mostra(Etichetta::Ko, false);
        }
    } else {
        Mostra(Etichetta::Ko, false);
    }

    Mostra(Etichetta::Kv, true);
    Didascalia(Etichetta::Kv, " Nodo: " + p->Etichetta.rifilato() + " ");
    Alto(Etichetta::Kv, 0);
    // Placed after the text is set, because the right alignment needs the width of the new label.
    Sinistra(Etichetta::Kv, W1 - LarghezzaEtichetta(Etichetta::Kv));
    s->ImpostaColorePrimoPiano(QBColor(0));
}

// --- Cursor read-outs --------------------------------------------------------

namespace {

// The read-outs' values in the display units, as the panels write them (the
// decimals of their columns, seven significant digits at most), each with
// its unit; in the internal units, named, when a unit index lies outside the
// tables.

// A Winkler constant along the pile (daN/cm3), with the user's separator.
std::string LetturaK(Single k) {
    const std::string unita = EtichettaPesoSpecifico();
    if (unita.empty()) return ConSeparatore(FormattaConvertito(k, 1.0, 4)) + " daN/cm\xC2\xB3";
    return ConSeparatore(TestoPesoSpecifico(k)) + " " + unita;
}

// A depth (cm) to 0.1 cm and a vertical stress (daN/cm2), with ".".
std::string LetturaProfondita(Single z) {
    const std::string unita = EtichettaUnitaLunghezza();
    if (unita.empty()) return FormattaConvertito(z, 1.0, 1) + " cm";
    return TestoLunghezza(z, 1) + " " + unita;
}

std::string LetturaTensione(Single sigma) {
    const std::string unita = EtichettaPressione();
    if (unita.empty()) return FormattaConvertito(sigma, 1.0, 4) + " daN/cm\xC2\xB2";
    return TestoPressione(sigma) + " " + unita;
}

// Where a drag to row y puts the read-outs beside their cursor line: the
// settlement view's depth and stress on the line; the Winkler constants
// above it, Ko at the left edge and Kv at the right one; the pile's depth
// and stress above it, or below it near the top of the stress diagram.
void PosizionaLetturaCedimenti(Long y) { Alto(Etichetta::Ko, y - AltezzaEtichetta(Etichetta::Ko)); }

void PosizionaLettureK(Long y) {
    const Superficie* s = grafici::PictureGraf();
    const int larghezza = s != nullptr ? s->Larghezza() : 0;
    const int altezza = s != nullptr ? s->Altezza() : 0;
    Sinistra(Etichetta::Ko, 2);
    // A drag below the picture leaves the labels at their last height; only their horizontal
    // places are refreshed.
    if (y <= altezza) Alto(Etichetta::Ko, y - (AltezzaEtichetta(Etichetta::Ko) + 2));
    Sinistra(Etichetta::Kv, larghezza - LarghezzaEtichetta(Etichetta::Kv) - 2);
    // The height of Ko serves for both labels, so that their top edges line up.
    if (y <= altezza) Alto(Etichetta::Kv, y - (AltezzaEtichetta(Etichetta::Ko) + 2));
}

void PosizionaLetturaTensioni(Long y) {
    const std::vector<Single>& A = stato.QuoteTensioniGrafico;
    Sinistra(Etichetta::Ten, 2);
    const int h = AltezzaEtichetta(Etichetta::Ten);
    // The label goes above the line only if h + 4 pixels fit between it and the first stress row.
    // With h = 30 and that row at 100, y = 130 puts it below, at 132, and y = 140 above, at 108.
    if (A.size() >= 2 && static_cast<Single>(h + 4) > static_cast<Single>(y) - A[1])
        Alto(Etichetta::Ten, y + 2);
    else
        Alto(Etichetta::Ten, y - (h + 2));
}

void LetturaCedimenti(Long y) {
    const std::vector<Single>& Q = stato.QuoteGrafico;
    const std::vector<Single>& V = stato.ValoriGrafico;
    const Long n = static_cast<Long>(std::min(Q.size(), V.size())) - 1;
    if (n < 1) return;
    const Single yf = static_cast<Single>(y);
    // Outside the profile the function leaves before touching anything, so the last cursor line
    // and its reading stay.
    if (yf < Q[1] || yf > Q[static_cast<std::size_t>(n)]) return;
    LineaCursore(y, stato.PuntoGraficoCorrente);
    const Long k = Intervallo(Q, yf);
    if (k == 0) return;
    const std::vector<Single>& livelli = stato.QuoteLivelliNodo;
    const Long ultimo = static_cast<Long>(livelli.size()) - 1;
    // The whole row on which a level falls, worked out again from its depth below the first level.
    // It divides by ScalaProfondita, so it is called only when that is above 0.
    const auto riga = [&](Long livello) {
        return Vicino(static_cast<Single>((livelli[static_cast<std::size_t>(livello)] - livelli[1]) / stato.ScalaProfondita + Q[1]));
    };
    const auto uk = static_cast<std::size_t>(k);
    Single yc = yf;
    if (stato.ScalaProfondita > 0) {
        // On the rounded row of a level the reading takes the level's exact row, and so its own
        // depth and load instead of a value up to half a pixel away. If a level lies at 100.4, a
        // drag to row 100 reads at 100.4.
        if (k <= ultimo && y == riga(k)) yc = Q[uk];
        if (k + 1 <= ultimo && y == riga(k + 1)) yc = Q[uk + 1];
    }
    const Single sigma = Interpolato(Q[uk], Q[uk + 1], V[uk], V[uk + 1], yc);
    // Depths below ground come out negative: with the ground at row 40, yc = 100 and 5 per pixel,
    // Z is -300.
    const Single Z = (static_cast<Single>(stato.RigaTerreno) - yc) * stato.ScalaProfondita;
    Didascalia(Etichetta::Ko, " Z= " + LetturaProfondita(Z) + " \r  Sigm.Z= " + LetturaTensione(sigma) + " ");
    Mostra(Etichetta::Ko, true);
    PosizionaLetturaCedimenti(y);
}

void LetturaPali(Long y, Long voceComboX, Long voceComboY) {
    const WinklerPalo* w = WinklerDi(voceComboX);
    const Elemento* el = ElementoPali(voceComboX);
    if (w == nullptr || el == nullptr) return;
    const Superficie* s = grafici::PictureGraf();
    const int altezza = s != nullptr ? s->Altezza() : 0;
    const Single yf = static_cast<Single>(y);

    const std::vector<Single>& Q = stato.QuoteGrafico;
    const Long n = static_cast<Long>(Q.size()) - 1;
    // The constants and the stresses cover different rows, so each part tests its own range and
    // remembers its own cursor row.
    if (n >= 1 && Q[1] <= yf && yf <= Q[static_cast<std::size_t>(n)]) {
        LineaCursore(y, stato.PuntoGraficoCorrente);
        const Long k = Intervallo(Q, yf);
        if (k != 0) {
            const auto uk = static_cast<std::size_t>(k);
            // Two points on one row give fraction 0, so both constants take the value of the first
            // instead of dividing by zero.
            const Single f = Q[uk + 1] != Q[uk] ? (yf - Q[uk]) / (Q[uk + 1] - Q[uk]) : 0.0f;
            const Single ko =
                Voce(w->KOrizzontale, k) + (Voce(w->KOrizzontale, k + 1) - Voce(w->KOrizzontale, k)) * f;
            const Single kv =
                Voce(w->KVerticaleFusto, k) + (Voce(w->KVerticaleFusto, k + 1) - Voce(w->KVerticaleFusto, k)) * f;
            Didascalia(Etichetta::Ko, " Ko = " + LetturaK(ko) + " ");
            Didascalia(Etichetta::Kv, " Kv = " + LetturaK(kv) + " ");
            PosizionaLettureK(y);
            Mostra(Etichetta::Ko, true);
            Mostra(Etichetta::Kv, true);
        }
    }

    // With this constraint DisegnaDiagrammiK draws no stress diagram, so there is nothing to read
    // below.
    if (el->VincoloPiedeVert == 1) return;
    const std::vector<Single>& A = stato.QuoteTensioniGrafico;
    const Long m = static_cast<Long>(A.size()) - 1;
    if (m < 1 || yf < A[1] || yf > A[static_cast<std::size_t>(m)]) return;
    if (voceComboY < 1 || voceComboY > w->ProfiliK.limite()) return;
    const Vettore<Single>& S = w->ProfiliK[voceComboY].SigmaZ;
    LineaCursore(y, stato.PuntoTensioniCorrente);
    const Long k = Intervallo(A, yf);
    if (k == 0) return;
    const auto uk = static_cast<std::size_t>(k);
    const Single sigma = Interpolato(A[uk], A[uk + 1], Voce(S, k), Voce(S, k + 1), yf);
    Single yc = yf;
    // Snaps the depth to a point whose rounded row is the cursor's. The first and last points are
    // tested last, so they prevail when several points round to the same row. The stress has
    // already been interpolated at yf and is not affected.
    if (Vicino(A[uk]) == y) yc = A[uk];
    if (Vicino(A[uk + 1]) == y) yc = A[uk + 1];
    if (Vicino(A[1]) == y) yc = A[1];
    if (Vicino(A[static_cast<std::size_t>(m)]) == y) yc = A[static_cast<std::size_t>(m)];
    const Long R1 = Vicino(0.1 * (altezza - 1));
    const Long R2 = Vicino(0.9 * (altezza - 1));
    if (R2 == 0) return;
    // Uses the proportions of the drawing, ground at a tenth and T over nine tenths. With a height
    // of 401, R1 is 40 and R2 is 360; for T = 1800 and yc = 100, Z is -60 * 1800 / 360 = -300.
    const Single Z = (static_cast<Single>(R1) - yc) * stato.SpessoreStratigrafiaGrafico / static_cast<Single>(R2);
    Didascalia(Etichetta::Ten, " Z = " + LetturaProfondita(Z) + " \r Sigm.Z = " + LetturaTensione(sigma) + " ");
    PosizionaLetturaTensioni(y);
    Mostra(Etichetta::Ten, true);
}

}  // namespace

void MuoviCursoreGrafico(int pulsanti, Single y, Integer tipoVista, Long voceComboX, Long voceComboY) {
    if (pulsanti != 1 || (tipoVista != 18 && tipoVista != 35)) return;
    if (tipoVista == 18 && stato.NodoFallito) return;
    // A y that does not round to a whole number within a million either way gives no value, and
    // the move is ignored.
    const std::optional<Long> riga = ArrotondaIntero(y, -1000000, 1000000);
    if (!riga) return;
    if (tipoVista == 18)
        LetturaCedimenti(*riga);
    else
        LetturaPali(*riga, voceComboX, voceComboY);
}

// Puts the cursor lines back on a picture that has been redrawn. The drawing must already have set
// the remembered rows to 0, or LineaCursore would also draw the old line. The labels are only
// placed and shown again, with the text they already have; a row of 0 means that there was no
// cursor.
void RiportaCursori(Integer tipoVista, CursoreRiportato grafico, CursoreRiportato tensioni) {
    if (tipoVista != 18 && tipoVista != 35) return;
    if (grafico.riga != 0) {
        LineaCursore(grafico.riga, stato.PuntoGraficoCorrente);
        if (grafico.lettura) {
            if (tipoVista == 18) {
                PosizionaLetturaCedimenti(grafico.riga);
                Mostra(Etichetta::Ko, true);
            } else {
                PosizionaLettureK(grafico.riga);
                Mostra(Etichetta::Ko, true);
                Mostra(Etichetta::Kv, true);
            }
        }
    }
    if (tipoVista == 35 && tensioni.riga != 0) {
        LineaCursore(tensioni.riga, stato.PuntoTensioniCorrente);
        if (tensioni.lettura) {
            PosizionaLetturaTensioni(tensioni.riga);
            Mostra(Etichetta::Ten, true);
        }
    }
}

}  // namespace vantora::voci
