#include "core/store.h"

#include <algorithm>
#include <cmath>

namespace vantora {

Long ColoreSfondoSuggerimenti = kColoreSuggerimentiPredefinito;

namespace {

// The value of pi with which the Gauss nodes have always been seeded.
constexpr double kPiGauss = 3.14159265358979;

Long Rgb(Long r, Long g, Long b) { return r + 256 * g + 65536 * b; }

// One hue ring of the palette, starting at entry `primo`: six runs over the
// values base, base + passo, ..., 255. The first run starts on a new entry;
// every following run starts on the last entry of the previous one (which
// it rewrites with the same colour). Returns the last entry written.
Long AnelloTavolozza(Vettore<Long>& tav, Long primo, Long base, Long passo) {
    std::vector<Long> sale;
    for (Long v = base; v <= 255; v += passo) sale.push_back(v);
    const std::vector<Long> scende(sale.rbegin(), sale.rend());
    const Long n = static_cast<Long>(sale.size());

    Long k = primo;  // next entry to write
    auto tratto = [&](auto colore, bool nuovo) {
        if (!nuovo) --k;  // start on the last entry of the previous run
        for (Long j = 0; j < n; ++j) tav[k++] = colore(j);
    };
    tratto([&](Long j) { return Rgb(255, sale[j], base); }, true);
    tratto([&](Long j) { return Rgb(scende[j], 255, base); }, false);
    tratto([&](Long j) { return Rgb(base, 255, sale[j]); }, false);
    tratto([&](Long j) { return Rgb(base, scende[j], 255); }, false);
    tratto([&](Long j) { return Rgb(sale[j], base, 255); }, false);
    tratto([&](Long j) { return Rgb(255, base, scende[j]); }, false);
    return k - 1;
}

void CostruisciTavolozza() {
    Vettore<Long>& tav = Mod.TavolozzaColori;
    tav.ridimensiona(1000);
    tav[0] = ColoreSfondoSuggerimenti;
    Long ultimo = AnelloTavolozza(tav, 1, 155, 20);        // entries 1..31
    ultimo = AnelloTavolozza(tav, ultimo + 1, 135, 20);    // entries 32..68
    ultimo = AnelloTavolozza(tav, ultimo + 1, 5, 10);      // entries 69..219
    // The rest repeats the three rings in order.
    for (Long k = ultimo + 1; k <= 1000; ++k) tav[k] = tav[((k - 1) % ultimo) + 1];
}

// (n + 1) / 2 rounded to the nearest whole number, halves to the even one.
// For an odd n that is exact; for an even n the half goes to whichever of
// n / 2 and n / 2 + 1 is even.
Long MetaArrotondata(Long n) {
    if (n % 2 != 0) return (n + 1) / 2;
    const Long basso = n / 2;
    return basso % 2 == 0 ? basso : basso + 1;
}

}  // namespace

void InizializzaDati() {
    Mod.Stratigrafie.ridimensiona(0);
    Mod.Strati.ridimensiona(1, 1);
    Mod.TerreniDatabase.ridimensiona(1);
    Mod.TerreniArchivio.ridimensiona(1, 1);
    Mod.OrigineTerreniArchivio.ridimensiona(1, 1);
    Mod.Elementi.ridimensiona(1);
    Mod.CombElementi.ridimensiona(1, 1);

    Mod.TerreniArchivio(0, 0).Retino = 1;

    if (Mod.DatiCaricati != 1) {
        Mod.ColoriTerreniDatabase.ridimensiona(1);
        Mod.ColoriTerreniDatabase[0] = 0;
    }

    CostruisciTavolozza();

    for (Long n = 2; n <= 20; n += 2) {
        Mod.TabelleGauss.ridimensionaConservando(n);
        RegolaGauss& regola = Mod.TabelleGauss[n];
        GaussLegendre(n, -1.0f, 1.0f, regola.Nodi, regola.Pesi);
    }
}

void RidimensionaCombElementi(Long n) {
    // A table never dimensioned has no columns to keep: it gets column 0 only.
    const Long colonne = Mod.CombElementi.vuota() ? 0 : Mod.CombElementi.colonne();
    Mod.CombElementi.ridimensionaConservando(n, colonne);
}

void GaussLegendre(Long n, Single x1, Single x2, std::vector<double>& nodi, std::vector<double>& pesi) {
    const std::size_t dimensione = n < 1 ? 1 : static_cast<std::size_t>(n) + 1;
    nodi.assign(dimensione, 0.0);
    pesi.assign(dimensione, 0.0);
    if (n < 1) return;

    const double xm = static_cast<double>(x1 + x2) * 0.5;
    const double xl = static_cast<double>(x2 - x1) * 0.5;
    const Long m = MetaArrotondata(n);
    const double nd = static_cast<double>(n);

    for (Long i = 1; i <= m; ++i) {
        double z = std::cos(kPiGauss * (static_cast<double>(i) - 0.25) / (nd + 0.5));
        double pp = 0.0;
        // Newton's method on the Legendre polynomial of degree n; it converges
        // in a handful of steps, the bound only guards against a stall.
        for (int passo = 0; passo < 100; ++passo) {
            double p1 = 1.0;
            double p2 = 0.0;
            for (Long j = 1; j <= n; ++j) {
                const double p3 = p2;
                p2 = p1;
                const double jd = static_cast<double>(j);
                p1 = ((2.0 * jd - 1.0) * z * p2 - (jd - 1.0) * p3) / jd;
            }
            pp = nd * (z * p1 - p2) / (z * z - 1.0);
            const double z1 = z;
            z = z1 - p1 / pp;
            if (!(std::fabs(z - z1) > 1e-13)) break;
        }
        nodi[static_cast<std::size_t>(i)] = xm - xl * z;
        nodi[static_cast<std::size_t>(n + 1 - i)] = xm + xl * z;
        const double w = 2.0 * xl / ((1.0 - z * z) * pp * pp);
        pesi[static_cast<std::size_t>(i)] = w;
        pesi[static_cast<std::size_t>(n + 1 - i)] = w;
    }
}

void CopiaCombinazione(const CombElemento& sorgente, CombElemento& destinazione) { destinazione = sorgente; }

Long ColoreTavolozza(Long indice) {
    const Vettore<Long>& tav = Mod.TavolozzaColori;
    if (tav.vuoto()) return 0;
    if (indice < 0 || indice > 1000 || indice > tav.limite()) return tav[0];
    return tav[indice];
}

void RidimensionaTerreniArchivio() {
    Long idMassimo = Mod.MaxIdStratigrafie;
    Long terreniMassimo = 1;
    for (Long j = 0; j < Mod.NumStratigrafie; ++j) {
        const Stratigrafia& s = Mod.Stratigrafie[j];
        idMassimo = std::max(idMassimo, s.Id);
        terreniMassimo = std::max(terreniMassimo, s.NumTerreni);
    }
    idMassimo = std::max<Long>(idMassimo, 1);
    Mod.MaxIdStratigrafie = std::max(Mod.MaxIdStratigrafie, idMassimo);
    Mod.TerreniArchivio.ridimensionaConservando(idMassimo, terreniMassimo);
    Mod.OrigineTerreniArchivio.ridimensionaConservando(idMassimo, terreniMassimo);
}

}  // namespace vantora
