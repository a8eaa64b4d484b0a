#include "shallow/settlement/point_pressures.h"

#include <cmath>

namespace vantora {
namespace {

// Offsets of the points after the base index.
constexpr Long kCEN = 1, kSE = 2, kNE = 3, kNO = 4, kSO = 5, kS = 6, kE = 7, kN = 8, kO = 9;

struct Pianta {
    double x, y;
};

Pianta Posizione(const Vettore<PuntoCedimento>& punti, Long indice, Long c) {
    return {punti[indice].X[c], punti[indice].Y[c]};
}

void Colloca(Vettore<PuntoCedimento>& punti, Long indice, Long c, double x, double y) {
    punti[indice].X[c] = x;
    punti[indice].Y[c] = y;
}

// A point at natural coordinate t (-1..1) of the side from a (t = -1) to b.
void SulLato(Vettore<PuntoCedimento>& punti, Long indice, Long c, Pianta a, Pianta b, double t) {
    Colloca(punti, indice, c, (a.x * (1.0 - t) + b.x * (1.0 + t)) / 2.0, (a.y * (1.0 - t) + b.y * (1.0 + t)) / 2.0);
}

void Pressione(Vettore<PuntoCedimento>& punti, Long indice, Long c, Single valore) {
    punti[indice].CaricoNetto(c, 1) = valore;
}

}  // namespace

void LatiPlintoAlCentro(Vettore<PuntoCedimento>& punti, Long c, Long k) {
    const Pianta se = Posizione(punti, k + kSE, c), ne = Posizione(punti, k + kNE, c),
                 no = Posizione(punti, k + kNO, c), so = Posizione(punti, k + kSO, c);
    SulLato(punti, k + kS, c, so, se, 0.0);
    SulLato(punti, k + kE, c, se, ne, 0.0);
    SulLato(punti, k + kN, c, no, ne, 0.0);
    SulLato(punti, k + kO, c, so, no, 0.0);
}

void MemorizzaPressioniPunti(Vettore<PuntoCedimento>& punti, Long c, Long k, Single q, double PCentro, double PSE,
                             double PNE, double PNO, double PSO) {
    // 1. Centre and corners.
    double* valori[5] = {&PCentro, &PSE, &PNE, &PNO, &PSO};
    const Long indici[5] = {kCEN, kSE, kNE, kNO, kSO};
    for (int i = 0; i < 5; ++i) {
        double& v = *valori[i];
        Single memorizzato;
        if (v > 0.0) {
            memorizzato = 0.0f;
        } else if (std::fabs(v) < 0.001) {
            memorizzato = 0.0f;
            v = 0.0;
        } else {
            memorizzato = static_cast<Single>(v);
        }
        Pressione(punti, k + indici[i], c, memorizzato);
    }
    // 2. Nothing compressive: nothing loads the base.
    bool nessuna = true;
    for (double* v : valori) nessuna = nessuna && *v >= 0.0;
    if (nessuna)
        for (double* v : valori) *v = 0.0;

    // 3. Plane through the corners.
    const double kx = (PSE + PNE - PNO - PSO) / 4.0;
    const double ky = (PNE + PNO - PSE - PSO) / 4.0;
    const double m = (PSE + PNE + PNO + PSO) / 4.0;
    const bool sollevato = PSE > 0.0 || PNE > 0.0 || PNO > 0.0 || PSO > 0.0;

    const Pianta se = Posizione(punti, k + kSE, c), ne = Posizione(punti, k + kNE, c),
                 no = Posizione(punti, k + kNO, c), so = Posizione(punti, k + kSO, c);
    auto positivoZero = [](double v) { return static_cast<Single>(v > 0.0 ? 0.0 : v); };

    if (!sollevato || (kx == 0.0 && ky == 0.0)) {
        // a. Full contact (or no gradient to place a zero line on).
        LatiPlintoAlCentro(punti, c, k);
        const double lati[4] = {m - ky, m + kx, m + ky, m - kx};
        const Long idx[4] = {kS, kE, kN, kO};
        for (int i = 0; i < 4; ++i) {
            Single v = static_cast<Single>(lati[i]);
            if (std::fabs(v) < 1e-7f) v = 0.0f;
            Pressione(punti, k + idx[i], c, v);
        }
        return;
    }
    if (kx == 0.0) {
        // b. Pressure varying from south to north only.
        const double eta0 = -m / ky;
        SulLato(punti, k + kS, c, so, se, 0.0);
        SulLato(punti, k + kN, c, no, ne, 0.0);
        Pressione(punti, k + kS, c, positivoZero(static_cast<Single>(m - ky)));
        Pressione(punti, k + kN, c, positivoZero(static_cast<Single>(m + ky)));
        SulLato(punti, k + kE, c, se, ne, eta0);
        SulLato(punti, k + kO, c, so, no, eta0);
        Pressione(punti, k + kE, c, 0.0f);
        Pressione(punti, k + kO, c, 0.0f);
        return;
    }
    if (ky == 0.0) {
        // c. Pressure varying from west to east only.
        const double xi0 = -m / kx;
        SulLato(punti, k + kS, c, so, se, xi0);
        SulLato(punti, k + kN, c, no, ne, xi0);
        Pressione(punti, k + kS, c, 0.0f);
        Pressione(punti, k + kN, c, 0.0f);
        SulLato(punti, k + kE, c, se, ne, 0.0);
        SulLato(punti, k + kO, c, so, no, 0.0);
        Pressione(punti, k + kE, c, positivoZero(static_cast<Single>(m + kx)));
        Pressione(punti, k + kO, c, positivoZero(static_cast<Single>(m - kx)));
        return;
    }
    // d. Zero line oblique to the sides.
    double etaO = -(m - kx) / ky, etaE = -(m + kx) / ky, xiS = -(m - ky) / kx, xiN = -(m + ky) / kx;
    const Single soglia = 1.0f / q;
    for (double* v : {&etaO, &etaE, &xiS, &xiN}) {
        if (std::fabs(1.0f - std::fabs(static_cast<Single>(*v))) < soglia) *v = *v < 0.0 ? -1.0 : 1.0;
        if (!(*v > -1.0 && *v < 1.0)) *v = 0.0;
    }
    const double naturali[4][2] = {{xiS, -1.0}, {1.0, etaE}, {xiN, 1.0}, {-1.0, etaO}};
    const Long idx[4] = {kS, kE, kN, kO};
    for (int i = 0; i < 4; ++i) {
        const double xi = naturali[i][0], eta = naturali[i][1];
        const double x = ((1 - xi) * (1 - eta) * so.x + (1 - xi) * (1 + eta) * no.x + (1 + xi) * (1 + eta) * ne.x +
                          (1 + xi) * (1 - eta) * se.x) /
                         4.0;
        const double y = ((1 - xi) * (1 - eta) * so.y + (1 - xi) * (1 + eta) * no.y + (1 + xi) * (1 + eta) * ne.y +
                          (1 + xi) * (1 - eta) * se.y) /
                         4.0;
        Colloca(punti, k + idx[i], c, x, y);
        Single v = static_cast<Single>(m + kx * xi + ky * eta);
        if (v > 0.0f || std::fabs(v) < 0.001f) v = 0.0f;
        Pressione(punti, k + idx[i], c, v);
    }
}

void MemorizzaPressioniPunti(Long Combinazione, Long IndiceBase, Single ScalaTolleranza, double PCentro, double PSE,
                             double PNE, double PNO, double PSO) {
    MemorizzaPressioniPunti(Ris.PuntiCedimento, Combinazione, IndiceBase, ScalaTolleranza, PCentro, PSE, PNE, PNO,
                            PSO);
}

}  // namespace vantora
