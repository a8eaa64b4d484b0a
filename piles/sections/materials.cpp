/*
 * Holds the steel and concrete tables and turns a row number into a filled material record. Two
 * routes share the same helpers: one returns a fresh record or nothing, the other writes into the
 * global current record and returns whether the row exists. On both, the row is copied first and
 * the common or derived values are set afterwards, since the concrete derivation reads the Rck
 * just copied. The position of an entry in its array is its row number.
 */
#include "piles/sections/materials.h"

#include <array>
#include <cmath>

namespace vantora {

Acciaio AcciaioCorrente;
Calcestruzzo CalcestruzzoCorrente;

namespace {

// Nearest integer, exact halves to the even neighbour.
double ArrotondaPari(double x) {
    // Built on floor, so it also holds below zero: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    const double f = std::floor(x);
    const double d = x - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

struct RigaAcciaio {
    const char* nome;
    double tensioneAmmissibile;
    bool aderenzaMigliorata;
    double fyk;
    double ftk;
    double allungamento;
};

// Steel grades: allowable stress, ribbed, fyk, ftk (daN/cm²), elongation.
constexpr std::array<RigaAcciaio, kNumeroAcciai> kAcciai{{
    {"FeB 22k", 1200, false, 2150, 3350, 0.24},
    {"FeB 32k", 1600, false, 3150, 4900, 0.23},
    {"FeB 38k", 2200, true, 3750, 4500, 0.14},
    {"FeB 44k", 2600, true, 4300, 5400, 0.12},
    {"B450C", 2600, true, 4500, 5400, 0.075},
}};

struct RigaCalcestruzzo {
    const char* nome;
    double rck;
    double fckClasse;
    const char* esposizione;
};

// Concrete classes: Rck and the fck of the name (daN/cm²), exposure classes.
constexpr std::array<RigaCalcestruzzo, kNumeroCalcestruzzi> kCalcestruzzi{{
    {"C8/10", 100, 80, "Getti non armati"},
    {"C12/15", 150, 120, "X0"},
    {"C16/20", 200, 160, "X0"},
    {"C20/25", 250, 200, "X0"},
    {"C25/30", 300, 250, "XC2, XF3"},
    {"C28/35", 350, 280, "XC3, XD1, XF4, XA1"},
    {"C30/37", 370, 300, "XC3, XD1, XF4, XA1"},
    {"C32/40", 400, 320, "XC4, XD2, XF1, XS1, XA2"},
    {"C35/45", 450, 350, "XD3, XS2, XS3, XA3"},
    {"C40/50", 500, 400, "XD3, XS2, XS3, XA3"},
    {"C45/55", 550, 450, "XD3, XS2, XS3, XA3"},
}};

void ValoriComuniAcciaio(Acciaio& a) {
    a.ModuloElastico = kModuloElasticoAcciaio;
    a.ModuloTaglio = kModuloTaglioAcciaio;
    a.Poisson = kPoissonAcciaio;
    a.DilatazioneTermica = kDilatazioneTermicaAcciaio;
    a.Densita = kDensitaAcciaio;
}

void RigaInAcciaio(Integer indice, Acciaio& a) {
    // The array access checks no range, so callers must test the row first.
    const RigaAcciaio& r = kAcciai[static_cast<std::size_t>(indice)];
    a.Nome = r.nome;
    a.TensioneAmmissibile = r.tensioneAmmissibile;
    a.AderenzaMigliorata = r.aderenzaMigliorata;
    a.Fyk = r.fyk;
    a.Ftk = r.ftk;
    a.Allungamento = r.allungamento;
}

void RigaInCalcestruzzo(Integer indice, Calcestruzzo& c) {
    const RigaCalcestruzzo& r = kCalcestruzzi[static_cast<std::size_t>(indice)];
    c.Nome = r.nome;
    c.ClassiEsposizione = r.esposizione;
    c.Rck = r.rck;
    c.FckClasse = r.fckClasse;
}

bool AcciaioEsiste(Integer indice) { return indice >= 0 && indice < kNumeroAcciai; }
bool CalcestruzzoEsiste(Integer indice) { return indice >= 0 && indice < kNumeroCalcestruzzi; }

}  // namespace

void DerivaCalcestruzzo(Calcestruzzo& c) {
    // Each step reads the one before, so the order matters. For Rck 300, Fck is 249 (not the 250
    // of the name), Fctm 25.6, Ecm 314470 and ModuloTaglio 140388.
    c.Fck = ArrotondaPari(0.83 * c.Rck);
    c.Fctm = ArrotondaPari(3.0 * std::pow(c.Fck / 10.0, 0.66667) * 10.0) / 10.0;
    c.Ecm = 10.0 * ArrotondaPari(22000.0 * std::pow((c.Fck / 10.0 + 8.0) / 10.0, 0.3));
    c.ModuloTaglio = ArrotondaPari(c.Ecm / 2.24);
    c.Densita = kDensitaCalcestruzzo;
}

std::optional<Acciaio> DatiAcciaio(Integer indice) {
    if (!AcciaioEsiste(indice)) return std::nullopt;
    // A local record is filled, so a lookup leaves AcciaioCorrente alone.
    Acciaio a;
    RigaInAcciaio(indice, a);
    ValoriComuniAcciaio(a);
    return a;
}

std::optional<Calcestruzzo> DatiCalcestruzzo(Integer indice) {
    if (!CalcestruzzoEsiste(indice)) return std::nullopt;
    Calcestruzzo c;
    RigaInCalcestruzzo(indice, c);
    DerivaCalcestruzzo(c);
    return c;
}

bool TabellaAcciai(Integer indice) {
    const bool esiste = AcciaioEsiste(indice);
    if (esiste) RigaInAcciaio(indice, AcciaioCorrente);
    ValoriComuniAcciaio(AcciaioCorrente);
    return esiste;
}

bool TabellaCalcestruzzi(Integer indice) {
    const bool esiste = CalcestruzzoEsiste(indice);
    if (esiste) RigaInCalcestruzzo(indice, CalcestruzzoCorrente);
    // Runs for a rejected row too. With an Rck of 0, Fck and Fctm come out 0 but Ecm is 205750, so
    // a non-zero modulus does not prove that a class was selected.
    DerivaCalcestruzzo(CalcestruzzoCorrente);
    return esiste;
}

}  // namespace vantora
