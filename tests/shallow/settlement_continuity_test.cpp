// Settlements move as the mechanics does: the deformable depth where the
// stress ratio crosses its percentage, the same soil however split into
// layers, a layer that thins to nothing, the base depth and the water table
// swept in small steps, for plinths, beams and mats, every stress theory
// and settlement method; and the centre of a uniformly loaded square
// against the Boussinesq solution integrated here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "shallow/settlement/layers_below.h"
#include "shallow/settlement/settlement_run.h"
#include "tests/shallow/settlement_test_support.h"

namespace {

using namespace vantora;
using vantora::test::ModelloCedimenti;
using vantora::test::Suolo;

using Colonna = std::vector<std::pair<Single, Terreno>>;

// Stiff clay (undrained) and dense sand (drained).
Terreno Argilla(Single eed = 60) {
    Terreno t = Suolo(1, 1, 0.0019f, 0.002f, 0, 0, 0.6f, 80, 0.45f);
    t.Eed = eed;
    return t;
}
Terreno Sabbia() {
    Terreno t = Suolo(2, 2, 0.0018f, 0.00205f, 33, 0, 0, 350, 0.3f);
    t.Eed = 400;
    return t;
}
// The clay again under another code and name: a layer of its own with the
// same soil.
Terreno ArgillaBis(Single eed = 60) {
    Terreno t = Argilla(eed);
    t.Codice = 3;
    t.Nome = "Terreno 3";
    return t;
}

Colonna ArgillaSuSabbia() { return {{450, Argilla()}, {1550, Sabbia()}}; }

enum class Genere { Plinto, Trave, Platea };

const char* Nome(Genere g) {
    switch (g) {
        case Genere::Plinto: return "plinth";
        case Genere::Trave: return "beam";
        case Genere::Platea: return "mat";
    }
    return "";
}

struct Metodo {
    Long tensioni = 1;   // Boussinesq, Westergaard, Mindlin
    Long cedimenti = 2;  // 1 elastic, 2 oedometric
    Long criterio = 2;   // 1 imposed depth, 2 percentage, 3 the whole list
};

std::string Testo(Genere g, const Metodo& m) {
    return std::string(Nome(g)) + ", stress theory " + std::to_string(m.tensioni) + ", settlement method " +
           std::to_string(m.cedimenti) + ", depth criterion " + std::to_string(m.criterio);
}

struct Esito {
    double impedito = 0, libero = 0, profondita = 0, rapporto = 0;
};

// One element alone on `strati`, its base at `base`, water at `falda`; the
// results of its point under the middle of the loaded area (a plinth's
// centre, a beam's middle axis point, the mat's middle node). A plinth of
// 180 x 200 carries N (daN) under a slight eccentricity.
Esito Calcola(Genere g, const Metodo& m, Single base, Single falda, const Colonna& strati, Single N = -23680) {
    ModelloCedimenti mod;
    mod.Stratigrafia(1, falda, strati);
    Imp.MetodoTensioni = m.tensioni;
    Imp.MetodoCedimenti = m.cedimenti;
    Imp.CriterioSpessoreDeformabile = m.criterio;
    Imp.SpessoreDeformabileImposto = base + 260;
    Long punto = 1;
    switch (g) {
        case Genere::Plinto:
            mod.Prepara(1, 1, {1});
            ModelloCedimenti::Plinto(1, 0, 0, 180, 200, base, 1, 12, N, 0, 0);
            Mod.CombElementi(1, 1).EccB = 4.7f;
            Mod.CombElementi(1, 1).EccL = 7.8f;
            break;
        case Genere::Trave:
            mod.Prepara(1, 1, {1});
            ModelloCedimenti::Trave(1, 0, 0, 600, 0, {0, 300, 600}, 100, base, 1, -1.1f);
            punto = 2;
            break;
        case Genere::Platea: {
            mod.Prepara(9, 1, {1});
            const Long nodo = ModelloCedimenti::Nodi(3, 3, 150, 0, 0, 101);
            ModelloCedimenti::Platea(1, 3, 3, nodo, 1, 150, base, 1, -0.8f);
            punto = 4 * 4 + 3;  // element 5 (the middle one), its third node
            break;
        }
    }
    ModelloCedimenti::ElencoSup();
    CalcolaCedimentiSuperficiali({true, 1});
    const PuntoCedimento& p = Ris.PuntiCedimento[punto];
    EXPECT_EQ(p.CodiciErrore[0], 0);
    return {p.Cedimento[1], p.CedimentoLibero[1], p.Profondita[1], p.RapportoTensioni[1]};
}

std::vector<Metodo> TuttiIMetodi() {
    std::vector<Metodo> v;
    for (const Long criterio : {2, 1, 3})
        for (const Long tensioni : {1, 2, 3})
            for (const Long cedimenti : {2, 1}) v.push_back({tensioni, cedimenti, criterio});
    return v;
}

// --- The Boussinesq solution ---------------------------------------------

// Vertical stress under a corner of a uniformly loaded b x l rectangle at
// depth z, per unit pressure (Newmark's integration of Boussinesq).
double AngoloRettangolo(double b, double l, double z) {
    const double m = b / z, n = l / z;
    const double m2 = m * m, n2 = n * n, r = std::sqrt(m2 + n2 + 1);
    const double a = 2 * m * n * r / (m2 + n2 + m2 * n2 + 1) * (m2 + n2 + 2) / (m2 + n2 + 1);
    const double t = std::atan2(2 * m * n * r, m2 + n2 + 1 - m2 * n2);
    return (a + t) / (4 * M_PI);
}

// A square plinth of side 200 under a centred load, base at 250, on a deep
// uniform drained soil without water: the contact pressure is uniform, and
// the increment under the centre is four corners of 100 x 100. The stress
// routines take a point within 301 cm of the loaded plane 10 cm deeper than
// it lies, and every calculation point lies 0.01 cm below its level: the
// increment at the depth z below the base is q 4 I(z + 10.01). The
// deformable layer ends where it is 20 % of the overburden
// sigma0 + gamma z (found here by bisection); the oedometric settlement is
// the integral of the increment over Eed down there.
TEST(CedimentiContinuita, CentroDelPlintoQuadratoComeBoussinesq) {
    constexpr double gamma = 0.0018, eed = 150, lato = 200, base = 250, N = -40000;
    Terreno t = Suolo(5, 2, static_cast<Single>(gamma), 0.002f, 30, 0, 0, 200, 0.3f);
    t.Eed = static_cast<Single>(eed);
    const double sigma0 = static_cast<double>(static_cast<Single>(gamma * base));
    const double q = N / (lato * lato) + sigma0;  // net, negative
    auto incremento = [&](double z) { return q * 4 * AngoloRettangolo(lato / 2, lato / 2, z + 10.01); };
    auto eccesso = [&](double z) { return std::fabs(incremento(z)) - 0.2 * (sigma0 + gamma * z); };
    double a = 25, b = 250;
    ASSERT_GT(eccesso(a), 0);
    ASSERT_LT(eccesso(b), 0);
    for (int i = 0; i < 100; ++i) (eccesso((a + b) / 2) > 0 ? a : b) = (a + b) / 2;
    const double zStop = (a + b) / 2;
    double w = 0;
    constexpr int n = 2000;
    for (int i = 0; i < n; ++i) w += incremento((i + 0.5) * zStop / n) * zStop / n / eed;

    for (const bool veloce : {false, true}) {
        ModelloCedimenti mod;
        mod.Stratigrafia(1, -1, {{3000, t}});
        mod.Prepara(1, 1, {1});
        ModelloCedimenti::Plinto(1, 0, 0, static_cast<Single>(lato), static_cast<Single>(lato),
                                 static_cast<Single>(base), 1, 12, static_cast<Single>(N / 1.1), 0, 0);
        ModelloCedimenti::ElencoSup();
        CalcolaCedimentiSuperficiali({veloce, 1});
        const PuntoCedimento& p = Ris.PuntiCedimento[1];
        // The depth (about 207 cm below the base) found between two levels
        // 25 cm apart from the increment and overburden taken linear between
        // them, a settlement summed slice by slice: within a centimetre and
        // half a percent.
        EXPECT_NEAR(p.Profondita[1], base + zStop, 1.0) << "deformable depth " << zStop << " cm below the base";
        EXPECT_NEAR(p.RapportoTensioni[1], 20, 1e-3);
        EXPECT_NEAR(p.Cedimento[1], w, 0.005 * std::fabs(w));
        EXPECT_EQ(p.CedimentoLibero[1], p.Cedimento[1]);
    }
}

// --- Points off the centre ----------------------------------------------

// Boussinesq's vertical stress at depth z under the plan point (0, 0) from a
// triangle whose pressure is linear between its corners (negative in
// compression gives a negative increment): the triangle cut into n x n
// smaller ones, each integrated by its edge midpoints (exact for a
// quadratic), the kernel 3 p z^3 / (2 pi R^5).
double TriangoloBoussinesq(const double x[3], const double y[3], const double p[3], double z, int n) {
    double somma = 0;
    const double area2 = std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]));
    const auto punto = [&](double u, double v, double& px, double& py, double& pp) {
        px = x[0] + u * (x[1] - x[0]) + v * (x[2] - x[0]);
        py = y[0] + u * (y[1] - y[0]) + v * (y[2] - y[0]);
        pp = p[0] + u * (p[1] - p[0]) + v * (p[2] - p[0]);
    };
    const auto nucleo = [&](double u, double v) {
        double px, py, pp;
        punto(u, v, px, py, pp);
        const double r2 = px * px + py * py + z * z;
        return 3 * pp * z * z * z / (2 * M_PI * r2 * r2 * std::sqrt(r2));
    };
    const double h = 1.0 / n;
    // Sub-triangles of the (u, v) grid, each of area area2 / 2 h^2.
    const auto piccolo = [&](double u0, double v0, double u1, double v1, double u2, double v2) {
        return (nucleo((u0 + u1) / 2, (v0 + v1) / 2) + nucleo((u1 + u2) / 2, (v1 + v2) / 2) +
                nucleo((u2 + u0) / 2, (v2 + v0) / 2)) /
               3;
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; i + j < n; ++j) {
            const double u = i * h, v = j * h;
            somma += piccolo(u, v, u + h, v, u, v + h);
            if (i + j + 1 < n) somma += piccolo(u + h, v, u + h, v + h, u, v + h);
        }
    return somma * area2 / 2 * h * h;
}

// Boussinesq's stress at depth z under (0, 0) from the rectangle
// [x1, x2] x [y1, y2] loaded by p0 + p1 x, in closed form: Newmark's corners
// for the uniform part, and for the linear part the primitive
// -z^3 y / (2 pi (x^2 + z^2) R) of x 3 z^3 / (2 pi R^5).
double RettangoloLineare(double x1, double x2, double y1, double y2, double p0, double p1, double z) {
    const auto angolo = [&](double x, double y) {
        const double s = (x < 0 ? -1.0 : 1.0) * (y < 0 ? -1.0 : 1.0);
        return x == 0 || y == 0 ? 0.0 : s * AngoloRettangolo(std::fabs(x), std::fabs(y), z);
    };
    const auto lineare = [&](double x, double y) {
        return -z * z * z * y / (2 * M_PI * (x * x + z * z) * std::sqrt(x * x + y * y + z * z));
    };
    const auto rett = [&](const auto& f) { return f(x2, y2) - f(x1, y2) - f(x2, y1) + f(x1, y1); };
    return p0 * rett(angolo) + p1 * rett(lineare);
}

// The deformable depth and the oedometric settlement of a point from its
// increment at the depth d below the base (taken at the calculation point,
// 0.01 cm below the level), with the overburden sigma0 + gamma (d + 0.01):
// the layer ends where |increment| falls through 20 % of the overburden for
// the last time (the ratio scanned in 1 cm steps and bisected), or, where
// it never reaches 20 %, where the ratio is largest (the scan refined by a
// golden section); the settlement is the integral of the increment over
// Eed in 0.5 cm steps.
struct Riferimento {
    double profondita = 0, cedimento = 0;
};
template <class Incremento>
Riferimento Integra(const Incremento& incremento, double sigma0, double gamma, double eed, double fondo) {
    const auto sopra = [&](double d) { return std::fabs(incremento(d)) > 0.2 * (sigma0 + gamma * (d + 0.01)); };
    double fine = -1;
    for (double d = fondo; d >= 0; d -= 1)
        if (sopra(d)) {
            double a = d, b = d + 1;
            for (int k = 0; k < 40; ++k) (sopra((a + b) / 2) ? a : b) = (a + b) / 2;
            fine = (a + b) / 2;
            break;
        }
    if (fine < 0) {
        // Where the ratio is largest.
        const auto rapporto = [&](double d) { return std::fabs(incremento(d)) / (sigma0 + gamma * (d + 0.01)); };
        double migliore = 0;
        for (double d = 0; d <= fondo; d += 1)
            if (rapporto(d) > rapporto(migliore)) migliore = d;
        double a = std::max(0.0, migliore - 1), b = migliore + 1;
        constexpr double r = 0.6180339887498949;
        for (int k = 0; k < 60; ++k) {
            const double c = b - r * (b - a), e = a + r * (b - a);
            (rapporto(c) > rapporto(e) ? b : a) = rapporto(c) > rapporto(e) ? e : c;
        }
        fine = (a + b) / 2;
    }
    double w = 0;
    const int n = std::max(1, static_cast<int>(std::ceil(fine / 0.5)));
    for (int i = 0; i < n; ++i) w += incremento((i + 0.5) * fine / n) * fine / n / eed;
    return {fine, w};
}

// The stress routines take a point within 301 cm of a loaded cell (its
// nearest corner, and the loaded plane) 10 cm deeper than it lies.
bool Vicino(const double* x, const double* y, int angoli, double verticale) {
    if (verticale > 301) return false;
    for (int k = 0; k < angoli; ++k)
        if (std::sqrt(x[k] * x[k] + y[k] * y[k] + verticale * verticale) <= 301) return true;
    return false;
}

// Points whose increment grows below the base, where the layer ends at the
// last fall of the ratio through 20 % or, never reaching it, where the ratio
// is largest, against Boussinesq integrated here independently of the
// program's levels: a plinth 200 x 200 (base 150, N -40,000 daN) on sand at
// eB 20 (its centre, the side point E on the middle line, the light corner
// S-E) and at eB 40 (the corner S-E has lifted: net pressure 0, a ratio
// under 20 % everywhere), its eight loaded triangles with the net pressures
// of its points; and the light corner of a mat 600 x 450 of 150 x 150 shells
// (base 100) loaded by -(0.6 + 0.75 x / 600) daN/cm2 at its nodes, the
// linearly loaded rectangles in closed form.
TEST(CedimentiContinuita, PuntiFuoriCentroComeBoussinesq) {
    constexpr double gamma = 0.0018, eed = 400;
    Terreno sabbia = Suolo(2, 2, static_cast<Single>(gamma), 0.002f, 33, 0, 0, 350, 0.3f);
    sabbia.Eed = static_cast<Single>(eed);
    struct Caso {
        const char* nome;
        double eB;
        Long punto;
        double tolleranza;  // of the settlement, a share
    };
    // The program takes the increment linear between levels 25 to 50 cm
    // apart, and the depth of the largest ratio from a parabola through
    // three of them. Under the lifted corner the ratio is flat around its
    // largest, some 130 cm below the base: the parabola puts it within 2 cm,
    // and 2 cm of the layer there make 2.5 % of that small settlement.
    for (const Caso& k : {Caso{"centre, eB 20", 20, 1, 0.005}, Caso{"side point E, eB 20", 20, 7, 0.005},
                          Caso{"light corner S-E, eB 20", 20, 2, 0.01}, Caso{"lifted corner S-E, eB 40", 40, 2, 0.035}})
        for (const bool veloce : {false, true}) {
            ModelloCedimenti mod;
            mod.Stratigrafia(1, -1, {{3000, sabbia}});
            mod.Prepara(1, 1, {1});
            ModelloCedimenti::Plinto(1, 0, 0, 200, 200, 150, 1, 12, -40000 / 1.1f, static_cast<Single>(k.eB), 0);
            ModelloCedimenti::ElencoSup();
            CalcolaCedimentiSuperficiali({veloce, 1});
            const PuntoCedimento& p = Ris.PuntiCedimento[k.punto];
            const double X = p.X[1], Y = p.Y[1];
            const double sigma0 = static_cast<double>(static_cast<Single>(gamma * 150));
            const auto incremento = [&](double d) {
                const double zP = 150 + d + 0.01;
                double somma = 0;
                for (Long j = 1; j <= Ris.NodiMappaCedimenti.limite(); ++j) {
                    const CellaMappaCedimenti& c = Ris.NodiMappaCedimenti[j];
                    double x[3], y[3], q[3];
                    for (int a = 0; a < 3; ++a) {
                        const PuntoCedimento& v = Ris.PuntiCedimento[c.Punti[static_cast<std::size_t>(a)]];
                        x[a] = v.X[1] - X;
                        y[a] = v.Y[1] - Y;
                        q[a] = v.CaricoNetto(1, 1);
                    }
                    const double z = zP - 150 + (Vicino(x, y, 3, zP - 150) ? 10 : 0);
                    somma += TriangoloBoussinesq(x, y, q, z, 16);
                }
                return somma;
            };
            const Riferimento r = Integra(incremento, sigma0, gamma, eed, 800);
            const std::string caso = std::string(k.nome) + (veloce ? ", fast" : ", reference");
            EXPECT_NEAR(p.Profondita[1], 150 + r.profondita, 3.0) << caso;
            EXPECT_NEAR(p.Cedimento[1], r.cedimento, k.tolleranza * std::fabs(r.cedimento)) << caso;
        }

    // The mat.
    ModelloCedimenti mod;
    mod.Stratigrafia(1, -1, {{3000, sabbia}});
    mod.Prepara(12, 1, {1});
    const Long primo = ModelloCedimenti::Nodi(4, 3, 150, 0, 0, 1);
    ModelloCedimenti::Platea(1, 4, 3, primo, 1, 150, 100, 1, -1);
    const auto pressione = [](double x) { return -(0.6 + 0.75 * x / 600); };
    ModelloCedimenti::CaricoAiNodi(12, pressione);
    ModelloCedimenti::ElencoSup();
    CalcolaCedimentiSuperficiali({true, 1});
    const PuntoCedimento& p = Ris.PuntiCedimento[1];  // node 1, at (0, 0)
    ASSERT_EQ(p.X[1], 0.0);
    ASSERT_EQ(p.Y[1], 0.0);
    const double sigma0 = static_cast<double>(static_cast<Single>(gamma * 100));
    const auto incremento = [&](double d) {
        const double zP = 100 + d + 0.01;
        double somma = 0;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                const double x[4] = {150.0 * c, 150.0 * (c + 1), 150.0 * (c + 1), 150.0 * c};
                const double y[4] = {150.0 * r, 150.0 * r, 150.0 * (r + 1), 150.0 * (r + 1)};
                const double z = zP - 100 + (Vicino(x, y, 4, zP - 100) ? 10 : 0);
                somma += RettangoloLineare(x[0], x[1], y[0], y[2], pressione(0) + sigma0, -0.75 / 600, z);
            }
        return somma;
    };
    const Riferimento r = Integra(incremento, sigma0, gamma, eed, 1500);
    EXPECT_NEAR(p.Profondita[1], 100 + r.profondita, 3.0) << "the mat's light corner";
    EXPECT_NEAR(p.Cedimento[1], r.cedimento, 0.01 * std::fabs(r.cedimento)) << "the mat's light corner";
}

// --- The same soil however split -----------------------------------------

// The clay of 450 cm split into two or three layers of the same soil at
// depths on and off the slice grid, above and below where the deformable
// layer ends: the same settlements and depth as the clay whole, for every
// element, stress theory, settlement method and depth criterion.
TEST(CedimentiContinuita, LoStessoTerrenoDivisoInStratiCedeUgualmente) {
    constexpr Single base = 120;
    const Colonna intera = ArgillaSuSabbia();
    for (const Genere g : {Genere::Plinto, Genere::Trave, Genere::Platea})
        for (const Metodo& m : TuttiIMetodi()) {
            const Esito w0 = Calcola(g, m, base, -1, intera);
            ASSERT_LT(w0.impedito, 0) << Testo(g, m);
            for (const Single x : {131.0f, 145.0f, 267.5f, 412.0f}) {
                const Colonna due{{x, Argilla()}, {450 - x, ArgillaBis()}, {1550, Sabbia()}};
                const Colonna tre{{x, Argilla()}, {(450 - x) / 3, ArgillaBis()}, {2 * (450 - x) / 3, Argilla()},
                                  {1550, Sabbia()}};
                for (const auto& [nome, strati] : {std::pair{"two layers", due}, std::pair{"three layers", tre}}) {
                    const Esito w = Calcola(g, m, base, -1, strati);
                    const std::string caso = Testo(g, m) + ", " + nome + " split at " + std::to_string(x);
                    EXPECT_NEAR(w.impedito, w0.impedito, 2e-6 * std::fabs(w0.impedito) + 1e-7) << caso;
                    EXPECT_NEAR(w.libero, w0.libero, 2e-6 * std::fabs(w0.libero) + 1e-7) << caso;
                    EXPECT_NEAR(w.profondita, w0.profondita, 1e-3) << caso;
                }
            }
        }
}

// A soft layer (Eed a fifth of the clay's) of thickness e, 60 cm below the
// base inside the clay: its slice takes the increment there over the
// thickness, so the settlement differs from the clay's alone by about
// e sigma (1/Eed' - 1/Eed), which vanishes with e, sigma being at most the
// net base pressure.
TEST(CedimentiContinuita, UnoStratoCheSiAssottigliaTendeAlTerrenoSenza) {
    constexpr Single base = 120;
    const Esito w0 = Calcola(Genere::Plinto, {}, base, -1, ArgillaSuSabbia());
    const double q = 23680 / (180.0 * 200.0) * 1.1 * 1.5;  // above the largest net pressure at a corner
    for (const Single e : {20.0f, 5.0f, 1.0f, 0.1f, 0.01f, 0.001f}) {
        const Colonna strati{{base + 60, Argilla()}, {e, ArgillaBis(12)}, {450 - base - 60 - e, Argilla()},
                             {1550, Sabbia()}};
        const Esito w = Calcola(Genere::Plinto, {}, base, -1, strati);
        const double limite = e * q * (1 / 12.0 - 1 / 60.0);
        EXPECT_LE(w.impedito, w0.impedito) << "thickness " << e;  // softer: more settlement
        EXPECT_LE(std::fabs(w.impedito - w0.impedito), limite + 2e-6 * std::fabs(w0.impedito)) << "thickness " << e;
    }
}

// A base deepened down to the top of the sand, 450 cm below the ground:
// the clay left under it thins to nothing, and the settlement tends to the
// one of the base on the sand. The sliver of clay (Eed 60) adds at most its
// thickness times the net pressure over its modulus, and moves the
// overburden at the base by its thickness times its weight; the deformable
// depth moves with the base, by less than it.
TEST(CedimentiContinuita, BaseCheScendeSullaSabbiaTendeAlSuoCedimento) {
    // A light load (-33,000 daN: the net pressure is some 18 % of the
    // overburden at the base) ends the layer within its first 25 cm, which
    // count whole, on the sand or under a sliver of clay.
    for (const Single N : {-80000.0f, -33000.0f})
    for (const Long tensioni : {1, 2, 3}) {
        const Metodo m{tensioni, 2, 2};
        const Esito sabbia = Calcola(Genere::Plinto, m, 450, -1, ArgillaSuSabbia(), N);
        for (const Single e : {10.0f, 1.0f, 0.1f, 0.01f, 0.001f}) {
            const Esito w = Calcola(Genere::Plinto, m, 450 - e, -1, ArgillaSuSabbia(), N);
            const double q = -N / (180.0 * 200.0) * 1.1 * 1.5;
            EXPECT_LE(std::fabs(w.impedito - sabbia.impedito), e * q / 60 + 2e-3 * e + 2e-6 * std::fabs(sabbia.impedito))
                << Testo(Genere::Plinto, m) << ", N " << N << ", the base " << e << " cm above the sand";
            EXPECT_NEAR(w.profondita, sabbia.profondita, e + 1e-3) << Testo(Genere::Plinto, m) << ", " << e;
        }
    }
}

// --- Sweeps ----------------------------------------------------------------

// A result swept over an input in equal small steps moves with no step
// that stands out: no difference between neighbours larger than four
// times both differences beside it (the settlement changes smoothly with
// the base depth and the water level: the stresses, the overburden and the
// depth where their ratio crosses the percentage all do), beyond a rounding
// floor.
void NessunGradino(const std::vector<double>& x, const std::vector<double>& w, const std::string& cosa,
                   const std::string& ingresso) {
    for (std::size_t i = 1; i + 1 < w.size(); ++i) {
        const double d = std::fabs(w[i + 1] - w[i]);
        const double prima = i >= 1 ? std::fabs(w[i] - w[i - 1]) : 0;
        const double dopo = i + 2 < w.size() ? std::fabs(w[i + 2] - w[i + 1]) : 0;
        const double pavimento = 2e-5 * std::fabs(w[i]) + 2e-6;
        EXPECT_LE(d, 4 * std::max(prima, dopo) + pavimento)
            << cosa << ": " << ingresso << " " << x[i] << " -> " << x[i + 1] << " moves it " << w[i] << " -> "
            << w[i + 1] << " (neighbouring steps " << prima << ", " << dopo << ")";
    }
}

struct Spazzata {
    Genere genere;
    bool base;  // the base depth, or the water level
    Single da, passo;
    int passi;
    Single fisso;  // the water level, or the base depth
};

void Spazza(const Spazzata& s, const Metodo& m) {
    std::vector<double> x, imp, lib, prof;
    for (int i = 0; i <= s.passi; ++i) {
        const Single v = s.da + s.passo * static_cast<Single>(i);
        const Esito e = s.base ? Calcola(s.genere, m, v, s.fisso, ArgillaSuSabbia())
                               : Calcola(s.genere, m, s.fisso, v, ArgillaSuSabbia());
        x.push_back(v);
        imp.push_back(e.impedito);
        lib.push_back(e.libero);
        prof.push_back(e.profondita);
    }
    const std::string ingresso = s.base ? "the base depth" : "the water level";
    NessunGradino(x, imp, Testo(s.genere, m) + ", settlement", ingresso);
    NessunGradino(x, lib, Testo(s.genere, m) + ", settlement free to expand", ingresso);
    NessunGradino(x, prof, Testo(s.genere, m) + ", deformable depth", ingresso);
}

// The base of the plinth deepened across the places where a level's ratio
// passed the percentage (the deformable depth jumped by a slice: the
// centre's settlement by a third for 5 mm), with the water table at 350.
TEST(CedimentiContinuita, BaseDelPlintoInPassiPiccoli) {
    for (const Metodo& m : TuttiIMetodi()) {
        Spazza({Genere::Plinto, true, 299.5f, 0.25f, 16, 350}, m);
        Spazza({Genere::Plinto, true, 165.0f, 0.5f, 8, 350}, m);
    }
}

// The water level swept from above the base to well below it: the table
// splitting a layer below the base restarted the slices there (a saw of
// 4 % every 25 cm at the plinth's centre).
TEST(CedimentiContinuita, FaldaInPassiPiccoli) {
    for (const Metodo& m : TuttiIMetodi()) {
        Spazza({Genere::Plinto, false, 40.0f, 3.0f, 30, 120}, m);
        Spazza({Genere::Plinto, false, 129.0f, 1.0f, 12, 120}, m);
    }
}

TEST(CedimentiContinuita, TraviEPlateeInPassiPiccoli) {
    for (const Genere g : {Genere::Trave, Genere::Platea})
        for (const Metodo& m : TuttiIMetodi()) {
            Spazza({g, true, 100.0f, 4.0f, 20, 350}, m);
            Spazza({g, false, 100.0f, 5.0f, 20, 150}, m);
        }
}

}  // namespace
