// A result moves continuously with its inputs. Each case below sweeps one
// input of a small job in small steps across a place where a rule of the
// calculation switches (an element's turn, a square base, the water at the
// bottom of the failure wedge, a base deepening through the compressible
// depth, a change of Poisson ratio below a base, a pile lengthening across
// its discretisation, a layer thinning to nothing) and runs the whole
// calculation at every step. Between two neighbouring inputs a result may
// move as its neighbours move, or by no more than the case's stated share; a
// larger move is a step, and the test names the case, the input, the two
// values and the result.
//
// The mechanics has boundaries of its own: a base or a pile tip reaching
// another soil, a check refused beyond a stated limit. A case does not sweep
// across those, or lists the step among kGradiniNoti with its source: that
// list is the only exemption, and the whole of it: a listed step that its
// case no longer meets fails as an unlisted one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/lists.h"
#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "piles/capacity/pile_archive.h"
#include "piles/capacity/pile_run.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/winkler_run.h"
#include "shallow/bearing/bearing_run.h"
#include "shallow/settlement/settlement_run.h"
#include "shallow/winkler/winkler_run.h"
#include "app/wiring.h"
#include "tests/piles/pile_capacity_test_support.h"
#include "tests/shallow/bearing_test_support.h"
#include "tests/shallow/settlement_test_support.h"

namespace vantora::test {
namespace {

// --- The sweep and its check ----------------------------------------------------

// The results of one job, by name. A result the calculation could not form
// (a check refused, a point not computed) is left out.
using Valori = std::map<std::string, double>;

struct Caso {
    std::string nome;     // the job and what is swept
    std::string ingresso;  // the input, with its unit
    std::vector<double> x;
    std::function<Valori(double)> calcola;
    // The largest share of its value by which a result may move between two
    // neighbouring inputs, whatever its neighbours do (0: only the
    // neighbours' rule).
    double quotaMassima = 0;
    // Printed rounding of the results: a move within it is no step.
    double arrotondamento = 1e-4;
    // Whether a move is also set against its neighbours' moves: not for a
    // layer's thickness taken by decades towards 0, where each move is ten
    // times the one before.
    bool vicini = true;
};

// A case prints as its name (in the test's listing and its failures).
void PrintTo(const Caso& c, std::ostream* out) { *out << c.nome; }

// A step the rules themselves put there: the case, the narrow input range in
// which it lies, and its source (the literature the rule comes from, or the
// reason the calculation keeps it).
struct GradinoNoto {
    const char* caso;
    double da, a;
    const char* fonte;
};

// The depth factors of each theory: k = D/B up to D = B, arctan(D/B) beyond.
constexpr const char* kProfonditaHansen =
    "Hansen's depth factors take D/B up to D = B and arctan(D/B) beyond (Hansen 1970, Danish Geotechnical "
    "Institute Bulletin 28)";
constexpr const char* kProfonditaVesic =
    "Vesic's depth factors take D/B up to D = B and arctan(D/B) beyond (Vesic 1973, Journal of the Soil "
    "Mechanics and Foundations Division ASCE 99 SM1; Vesic 1975, Foundation Engineering Handbook, chapter 3)";
constexpr const char* kProfonditaBrinchHansen =
    "Brinch Hansen's depth factors, the cohesion's formed from the overburden's, take D/B up to D = B and "
    "arctan(D/B) beyond (Brinch Hansen 1970, Danish Geotechnical Institute Bulletin 28)";
constexpr const char* kProfonditaEC7 =
    "E.C. 7's method (ENV 1997-1:1994, Annex B) has no depth factors of its own: the program takes Hansen's, "
    "which take D/B up to D = B and arctan(D/B) beyond (Hansen 1970, Danish Geotechnical Institute Bulletin 28)";

// The inertial-effect factors of a seismic combination.
constexpr const char* kInerzialiGradoIntero =
    "the inertial-effect factors take the friction angle at the base in whole degrees (halves to even), the "
    "angle the settings block and the report carry: zq = (1 - kh / tan phi)^0.35 moves where the angle rounds "
    "to the next degree (the factors: Paolucci & Pecker 1997, Soils and Foundations 37(3))";
constexpr const char* kInerzialiLimite =
    "Paolucci & Pecker's factors hold only where kh < tan phi (Paolucci & Pecker 1997, Soils and Foundations "
    "37(3)): a base at or beyond that limit is computed without them, with the program's warning naming the "
    "element (\"La teoria di Paolucci Pecker è applicabile solo se: ...\") and the partial factor of the "
    "uncorrected case; where the theory holds, zq tends to 0 as kh tends to tan phi";

// A side point of a plinth on the line of zero net pressure.
constexpr const char* kPuntoSullaLineaNeutra =
    "a side point stays at the middle of its side while the line of zero net pressure does not cross that side, "
    "and stands on the line once it does: as the line enters the side at a corner the point leaves the middle for "
    "that corner at once, and every point's settlement moves with the loaded triangles between the points";

// A change of Poisson ratio below the base: the stress kernel takes the
// ratio of the slice of each level.
constexpr const char* kPoissonWestergaard =
    "Westergaard's increment takes each slice's own Poisson ratio (Westergaard 1938, a soil held laterally by "
    "inextensible sheets): at a change of the ratio it jumps, some ten times over from nu 0.1 to nu 0.49 (2.6 "
    "times 150 cm below the base), and the deformable layer ends where the ratio of increment to overburden "
    "last falls through the percentage: once the ratio just below the change reaches the percentage, that fall "
    "lies below the change instead of above it";
constexpr const char* kPoissonMindlin =
    "Mindlin's increment takes each slice's own Poisson ratio (Mindlin 1936, a load inside the half-space): at a "
    "change of the ratio it jumps, some 1.3 times from nu 0.1 to nu 0.49, and the deformable layer ends where "
    "the ratio of increment to overburden last falls through the percentage: once the ratio just below the "
    "change reaches the percentage, that fall lies below the change instead of above it";
constexpr const char* kCampoLontano =
    "the stress at a level is integrated 10 cm below it within 301 cm of a loaded plane and at the level itself "
    "beyond (the far field, with a lower order); a level where the Poisson ratio changes keeps its own increment "
    "(between the column's grid the increment is taken linear between the grid's levels, which move with the "
    "base), so a base deepening past 301 cm above it moves that level across the limit";

const GradinoNoto kGradiniNoti[] = {
    {"Hansen: the base deepening across D = B on sand", 199.5, 200.5, kProfonditaHansen},
    {"Hansen: the base deepening across D = B on clay", 199.5, 200.5, kProfonditaHansen},
    {"Hansen: the base deepening across D = B on a c-phi soil", 199.5, 200.5, kProfonditaHansen},
    {"Vesic: the base deepening across D = B on sand", 199.5, 200.5, kProfonditaVesic},
    {"Vesic: the base deepening across D = B on clay", 199.5, 200.5, kProfonditaVesic},
    {"Vesic: the base deepening across D = B on a c-phi soil", 199.5, 200.5, kProfonditaVesic},
    {"Brinch-Hansen: the base deepening across D = B on sand", 199.5, 200.5, kProfonditaBrinchHansen},
    {"Brinch-Hansen: the base deepening across D = B on clay", 199.5, 200.5, kProfonditaBrinchHansen},
    {"Brinch-Hansen: the base deepening across D = B on a c-phi soil", 199.5, 200.5, kProfonditaBrinchHansen},
    {"EC 7: the base deepening across D = B on sand", 199.5, 200.5, kProfonditaEC7},
    {"EC 7: the base deepening across D = B on clay", 199.5, 200.5, kProfonditaEC7},
    {"EC 7: the base deepening across D = B on a c-phi soil", 199.5, 200.5, kProfonditaEC7},
    {"Vesic: a thick soft clay whose top crosses the bottom of the failure wedge of a plinth on gravel", 325.0,
     325.06,
     "the check takes a layer wholly or not at all by whether it lies within the failure zone, whose depth the "
     "calculation fixes (the wedge under the base): a soft layer whose top reaches the wedge's bottom is checked "
     "as a base of its own at the foundation level, with the side resistance of the layers above it"},
    {"Vesic: a plinth 200 x 200 on sand, seismic, kh 0.1, phi across 30.5", 30.4995, 30.5015, kInerzialiGradoIntero},
    {"Vesic: a plinth 200 x 200 on sand, seismic, kh 0.6, phi across tan phi = kh and 31.5", 30.9575, 30.9675,
     kInerzialiLimite},
    {"Vesic: a plinth 200 x 200 on sand, seismic, kh 0.6, phi across tan phi = kh and 31.5", 31.4925, 31.5025,
     kInerzialiGradoIntero},
    {"Vesic: a plinth 200 x 200 on a c-phi soil, seismic, kh 0.58, phi across tan phi = kh and 30.5", 30.1075,
     30.1175, kInerzialiLimite},
    {"Vesic: a plinth 200 x 200 on a c-phi soil, seismic, kh 0.58, phi across tan phi = kh and 30.5", 30.4975,
     30.5075, kInerzialiGradoIntero},
    {"EC 7: a plinth 100 x 300 under shears, eL across its turn", 99.5, 100.5,
     "E.C. 7's inclination factors take one form for a shear parallel to B' and another for a shear parallel "
     "to L' (ENV 1997-1:1994, Annex B): where the effective sides change places the two shears change forms"},
    // Where the deformable layer ends.
    {"a plinth on sand, its eccentricity growing", 24.25, 24.5,
     "the points' pressures are stored by their own rule: the side points E and O stand at the middle of their "
     "sides while the whole base presses, and on the line of zero net pressure once a corner's net pressure reaches "
     "0, which then lies at the light corners: from there on they are other points of the base, with their own "
     "settlements"},
    {"a plinth on sand turned by 30 degrees, eL growing", 18.25, 18.75,
     "the corner S-E lifts: the side points E and S move from the middle of their sides onto the line of zero "
     "pressure, and the loaded triangles between the points change with them"},
    {"a plinth on sand under eL 15, eB growing", 37.817, 37.824, kPuntoSullaLineaNeutra},
    {"a plinth on sand under eL 15, eB growing", 37.874, 37.881, kPuntoSullaLineaNeutra},
    // A change of Poisson ratio below the base.
    {"Westergaard: a plinth 200 x 200 on sand, nu 0.1 to 700 cm over nu 0.49, the load growing", 34133.56, 34133.78,
     kPoissonWestergaard},
    {"Westergaard: a plinth 200 x 200 on sand, nu 0.1 to 700 cm over nu 0.49, the load growing", 48857.32, 48857.54,
     kPoissonWestergaard},
    {"Westergaard: a plinth 200 x 200 on sand, nu 0.3 to 700 cm over nu 0.45, the load growing", 69459.1, 69459.46,
     kPoissonWestergaard},
    {"Westergaard: a plinth 200 x 200 on sand, nu 0.1 to 700 cm over nu 0.49, N 48,000 daN, the base deepening",
     116.199, 116.206, kPoissonWestergaard},
    {"Westergaard: a plinth 200 x 200 on sand, nu 0.1 to 700 cm over nu 0.49, N 60,000 daN, the water table falling",
     418.179, 418.186, kPoissonWestergaard},
    {"Westergaard: a beam 100 wide on sand, nu 0.1 to 700 cm over nu 0.49, its pressure growing", 0.943605, 0.943655,
     kPoissonWestergaard},
    {"Westergaard: a mat 600 x 450 on sand, nu 0.1 to 700 cm over nu 0.49, its pressure growing", 0.6391, 0.63915,
     kPoissonWestergaard},
    {"Mindlin: a plinth 200 x 200 on sand, nu 0.1 to 300 cm over nu 0.49, the load growing", 25325.9, 25326.15,
     kPoissonMindlin},
    {"Boussinesq: a plinth 200 x 200 on sand, nu 0.1 to 450 cm over nu 0.49, N 60,000 daN, the base deepening",
     149.0065, 149.0135, kCampoLontano},
};

// The known step of `caso` whose range holds the move x0 -> x1, or none.
const GradinoNoto* Noto(const std::string& caso, double x0, double x1) {
    for (const GradinoNoto& g : kGradiniNoti)
        if (caso == g.caso && x0 >= g.da && x1 <= g.a) return &g;
    return nullptr;
}

std::string Numero(double v) {
    std::ostringstream s;
    s.precision(7);
    s << v;
    return s.str();
}

// What a sweep found: its steps outside kGradiniNoti, one line each, and
// the entries of kGradiniNoti for the case that it met.
struct Esame {
    std::vector<std::string> righe;
    std::vector<const GradinoNoto*> incontrati;
};

Esame Gradini(const Caso& c) {
    std::vector<Valori> v;
    v.reserve(c.x.size());
    for (const double x : c.x) v.push_back(c.calcola(x));
    std::map<std::string, bool> visti;
    for (const Valori& w : v)
        for (const auto& [k, _] : w) visti[k] = true;
    Esame esame;
    const auto salto = [&](std::size_t i, const std::string& k, double& d) {
        const auto a = v[i].find(k), b = v[i + 1].find(k);
        if (a == v[i].end() || b == v[i + 1].end()) return false;
        d = std::fabs(b->second - a->second);
        return true;
    };
    for (const auto& [k, _] : visti) {
        for (std::size_t i = 0; i + 1 < v.size(); ++i) {
            double d = 0;
            if (!salto(i, k, d)) continue;
            const double y0 = v[i].at(k), y1 = v[i + 1].at(k);
            const double scala = std::max(std::fabs(y0), std::fabs(y1));
            const double tolleranza = c.arrotondamento + 1e-3 * scala;
            double vicini = 0, dv = 0;
            if (i > 0 && salto(i - 1, k, dv)) vicini = std::max(vicini, dv);
            if (i + 2 < v.size() && salto(i + 1, k, dv)) vicini = std::max(vicini, dv);
            const bool oltreVicini = c.vicini && d > 4 * vicini + tolleranza;
            const bool oltreQuota = c.quotaMassima > 0 && d > c.quotaMassima * scala + c.arrotondamento;
            if (!oltreVicini && !oltreQuota) continue;
            if (const GradinoNoto* g = Noto(c.nome, c.x[i], c.x[i + 1])) {
                if (std::find(esame.incontrati.begin(), esame.incontrati.end(), g) == esame.incontrati.end())
                    esame.incontrati.push_back(g);
            } else {
                esame.righe.push_back(c.ingresso + " " + Numero(c.x[i]) + " -> " + Numero(c.x[i + 1]) + ": " + k +
                                      " " + Numero(y0) + " -> " + Numero(y1));
            }
        }
    }
    return esame;
}

std::vector<double> Da(double a, double b, double passo) {
    std::vector<double> x;
    const int n = static_cast<int>(std::lround((b - a) / passo));
    for (int i = 0; i <= n; ++i) x.push_back(a + passo * i);
    return x;
}

// --- Shallow bearing capacity -------------------------------------------------------

Terreno Ghiaia() { return Sabbia(38, 800, 0.3f); }

// One foundation of kind `tipo` (B x L, a beam's run LT), base `d` deep, on
// the given layers and groundwater, under one combination of type 1 (NTC
// 2018, design approach 2) with the given actions; bearing theory `teoria`
// (rock theory `roccia`). Runs the bearing check.
struct Fondazione1 {
    const char* tipo = "PLN 1";
    Single b = 200, l = 200, lt = 0, d = 120;
    std::vector<std::pair<Single, Terreno>> strati;
    Single falda = -1;
    Single n = -40000, eccB = 0, eccL = 0, tb = 0, tl = 0, pressione = -1.0f;
    Long teoria = 2, roccia = 1;
    // A seismic combination with the inertial effects on under this kh
    // (0: a static combination, the effects off).
    Single kh = 0;
};

Valori Portanza(const Fondazione1& f) {
    ModelloPortanza m;
    m.Elementi(1, 1);
    m.Stratigrafia(1, f.falda, f.strati);
    ModelloPortanza::Fondazione(1, f.tipo, f.b, f.l, 50, f.d, 1);
    Mod.Elementi[1].LTravata = f.lt > 0 ? f.lt : f.l;
    CombElemento& a = Mod.CombElementi(1, 1);
    a.N = f.n;
    a.EccB = f.eccB;
    a.EccL = f.eccL;
    a.TB = f.tb;
    a.TL = f.tl;
    a.TTmax = f.pressione;
    if (f.kh > 0) {
        a.Sisma = 1;
        Imp.EffettiInerziali = 1;
        Imp.KhModello = f.kh;
    }
    m.Valide({1});
    Mod.Normativa = 6;
    Imp.ApproccioProgetto = 2;
    Imp.TeoriaPortanza = f.teoria;
    Imp.TeoriaRoccia = f.roccia;
    ElencaElementi();
    CalcolaPortanzaSuperficiali();
    const RisultatoPortanza& r = Ris.RisultatiPortanza(1, 1);
    Valori v;
    if (r.RapportoQ >= 0) {
        v["bearing ratio"] = r.RapportoQ;
        v["B'"] = r.Coefficienti[1];
    }
    if (r.RapportoTB >= 0) v["sliding ratio along B"] = r.RapportoTB;
    if (r.RapportoTL >= 0) v["sliding ratio along L"] = r.RapportoTL;
    return v;
}

// The vertical Winkler constant from the bearing load of the same job.
Valori WinklerSup(const Fondazione1& f) {
    ModelloPortanza m;
    m.Elementi(1, 1);
    m.Stratigrafia(1, f.falda, f.strati);
    ModelloPortanza::Fondazione(1, f.tipo, f.b, f.l, 50, f.d, 1);
    Mod.ElencoElementiSup = {0, 1};
    Mod.NumeroElementiSup = 1;
    Imp.TeoriaPortanza = f.teoria;
    WinklerDaPortanza();
    Valori v;
    const RisultatoWinkler& r = Ris.RisultatiWinkler[1];
    if (WinklerCalcolato(r)) v["vertical Winkler constant"] = r.KVerticale;
    return v;
}

const char* NomeTeoria(Long t) {
    switch (t) {
        case 1: return "Hansen";
        case 2: return "Vesic";
        case 3: return "Brinch-Hansen";
        default: return "EC 7";
    }
}

std::vector<Caso> CasiPortanza() {
    std::vector<Caso> casi;
    for (Long t = 1; t <= 4; ++t) {
        // An element alone turns where L - 2 eL = B: eL = 100.
        casi.push_back({std::string(NomeTeoria(t)) + ": a plinth 100 x 300 on sand, eL across its turn", "eL (cm)",
                        Da(90, 110, 0.5), [t](double e) {
                            Fondazione1 f;
                            f.b = 100;
                            f.l = 300;
                            f.strati = {{2000, Sabbia(32)}};
                            f.eccL = static_cast<Single>(e);
                            f.teoria = t;
                            return Portanza(f);
                        }});
        // The same along B: B - 2 eB = L at eB = 100.
        casi.push_back({std::string(NomeTeoria(t)) + ": a plinth 300 x 100 on gravel, eB across its turn", "eB (cm)",
                        Da(95, 105, 0.25), [t](double e) {
                            Fondazione1 f;
                            f.b = 300;
                            f.l = 100;
                            f.strati = {{2000, Ghiaia()}};
                            f.eccB = static_cast<Single>(e);
                            f.teoria = t;
                            return Portanza(f);
                        }});
        // A beam in a run of 360: the run's effective length 360 - 2 eL
        // reaches B = 100 at eL = 130.
        casi.push_back({std::string(NomeTeoria(t)) + ": a beam 100 x 300 in a run of 360 on sand, eL across the turn",
                        "eL (cm)", Da(120, 140, 0.5), [t](double e) {
                            Fondazione1 f;
                            f.tipo = "TRV";
                            f.b = 100;
                            f.l = 300;
                            f.lt = 360;
                            f.strati = {{2000, Sabbia(32)}};
                            f.eccL = static_cast<Single>(e);
                            f.teoria = t;
                            return Portanza(f);
                        }});
    }
    // Under shears along both sides an element alone turns as above; E.C. 7's
    // inclination takes one rule for a shear along B' and another along L'.
    for (Long t = 1; t <= 4; ++t)
        casi.push_back({std::string(NomeTeoria(t)) + ": a plinth 100 x 300 under shears, eL across its turn",
                        "eL (cm)", Da(90, 110, 0.5), [t](double e) {
                            Fondazione1 f;
                            f.b = 100;
                            f.l = 300;
                            f.strati = {{2000, Sabbia(32)}};
                            f.eccL = static_cast<Single>(e);
                            f.tb = -3000;
                            f.tl = -2000;
                            f.teoria = t;
                            return Portanza(f);
                        }});
    // Rock near the square: a side of 180 crossing the other.
    for (Long r = 1; r <= 2; ++r)
        casi.push_back({std::string(r == 1 ? "Terzaghi" : "Zienkiewicz") + ": a plinth on rock (RQD 80) near the square",
                        "L (cm)", Da(179, 181, 0.05), [r](double l) {
                            Fondazione1 f;
                            f.b = 180;
                            f.l = static_cast<Single>(l);
                            f.strati = {{2000, Suolo(3, 3, 0.0025f, 0.0026f, 35, 2, 0, 50000, 0.25f, 80)}};
                            f.roccia = r;
                            f.teoria = 1;
                            return Portanza(f);
                        }});
    // The water table from the base down past the bottom of the failure
    // wedge of a plinth on gravel.
    casi.push_back({"Vesic: a plinth 200 x 200 on gravel, the water table below the base", "water depth (cm)",
                    Da(120, 700, 0.5), [](double w) {
                        Fondazione1 f;
                        f.strati = {{2000, Ghiaia()}};
                        f.falda = static_cast<Single>(w);
                        f.teoria = 2;
                        return Portanza(f);
                    },
                    0.01});
    // The horizontal load from 0 to refusal.
    casi.push_back({"Vesic: a plinth 200 x 200 on sand, the shear along B from 0", "TB (daN)", Da(0, 30000, 250),
                    [](double t) {
                        Fondazione1 f;
                        f.strati = {{2000, Sabbia(32)}};
                        f.tb = static_cast<Single>(-t);
                        return Portanza(f);
                    }});
    // A c-phi soil whose friction angle tends to 0: the factors tend to
    // those of phi = 0 (Nc to 2 + pi).
    casi.push_back({"Vesic: a plinth 200 x 200 on a c-phi soil, phi tending to 0", "phi (degrees)", Da(0, 4, 0.1),
                    [](double phi) {
                        Fondazione1 f;
                        f.strati = {{2000, Suolo(4, 2, 0.0019f, 0.002f, static_cast<Single>(phi), 0.3f, 0, 200,
                                                 0.3f)}};
                        f.tb = -2000;
                        return Portanza(f);
                    },
                    0.02});
    // A soft clay layer 30 cm below the base of a plinth on gravel, thinning
    // to nothing (0 = no layer): as its thickness tends to 0, every result
    // tends to the one without it.
    const auto stratoMolle = [](Single sopra, Single spessore) {
        std::vector<std::pair<Single, Terreno>> s;
        if (spessore <= 0) return std::vector<std::pair<Single, Terreno>>{{3000, Ghiaia()}};
        s = {{sopra, Ghiaia()}, {spessore, Argilla(0.2f, 30)}, {3000 - sopra - spessore, Ghiaia()}};
        return s;
    };
    const std::vector<double> sottili{0, 0.001, 0.01, 0.1};
    casi.push_back({"Vesic: a soft clay layer 30 cm under a plinth on gravel, thinning to nothing",
                    "layer thickness (cm)", sottili,
                    [stratoMolle](double t) {
                        Fondazione1 f;
                        f.strati = stratoMolle(150, static_cast<Single>(t));
                        f.tb = -3000;
                        Valori v = Portanza(f);
                        const Valori k = WinklerSup(f);
                        v.insert(k.begin(), k.end());
                        return v;
                    },
                    0.005, 1e-4, false});
    casi.push_back({"Vesic: a soft clay layer just above the base of a plinth on gravel, thinning to nothing",
                    "layer thickness (cm)", sottili,
                    [stratoMolle](double t) {
                        Fondazione1 f;
                        f.strati = stratoMolle(120 - static_cast<Single>(t), static_cast<Single>(t));
                        f.tb = -3000;
                        return Portanza(f);
                    },
                    0.005, 1e-4, false});
    return casi;
}

// --- Shallow bearing capacity: the steps the rules keep ------------------------------

// The bearing cases that cross a step of kGradiniNoti, each swept on both
// sides of it so that the result is seen to move continuously elsewhere.
std::vector<Caso> CasiPortanzaGradini() {
    std::vector<Caso> casi;
    // The base of a plinth 200 x 200 deepening across D = B: every theory's
    // depth factors take D/B up to D = B and arctan(D/B) beyond, on a sand
    // (dq), a clay (dc of the undrained soil) and a c-phi soil (dq and the
    // drained dc, which Brinch-Hansen forms from dq).
    struct SuoloProva {
        const char* nome;
        Terreno t;
    };
    const SuoloProva suoli[] = {
        {"sand", Sabbia(32)},
        {"clay", Argilla(0.8f)},
        {"a c-phi soil", Suolo(4, 2, 0.0019f, 0.002f, 24, 0.15f, 0, 200, 0.3f)},
    };
    for (Long t = 1; t <= 4; ++t)
        for (const SuoloProva& s : suoli) {
            casi.push_back({std::string(NomeTeoria(t)) + ": the base deepening across D = B on " + s.nome, "D (cm)", Da(190, 210, 0.5), [t, terreno = s.t](double d) {
                                Fondazione1 f;
                                f.strati = {{3000, terreno}};
                                f.d = static_cast<Single>(d);
                                f.teoria = t;
                                return Portanza(f);
                            }});
        }
    // A thick soft clay under a plinth 200 x 200 on gravel (base 120 deep,
    // the gravel's wedge 100 tan 64 = 205.03 deep: its bottom at 325.03),
    // the clay's top swept from well inside the wedge to well below it, by
    // 0.01 cm across the wedge's bottom. Inside, the clay takes its full
    // check at the foundation level; below, it takes none.
    {
        std::vector<double> x = Da(300, 324.5, 0.5);
        for (const double v : Da(324.6, 325.5, 0.01)) x.push_back(v);
        for (const double v : Da(326, 350, 0.5)) x.push_back(v);
        casi.push_back({"Vesic: a thick soft clay whose top crosses the bottom of the failure wedge of a plinth "
                        "on gravel",
                        "depth of the clay's top (cm)", x, [](double z) {
                            const Single tetto = static_cast<Single>(z);
                            Fondazione1 f;
                            f.strati = {{tetto, Ghiaia()}, {800, Argilla(0.3f, 30)}, {2200 - tetto, Ghiaia()}};
                            return Portanza(f);
                        }});
    }
    // A seismic combination with the inertial effects on, the friction angle
    // of the plinth's soil swept: zq = (1 - kh / tan phi)^0.35 takes the
    // angle in whole degrees, and the factors hold only where kh < tan phi
    // (at kh 0.6 up to phi = atan 0.6 = 30.964, at kh 0.58 up to 30.113).
    // At kh 0.58 the angles from 30.113 to 30.5 pass the theory's limit but
    // round to 30, where tan 30 = 0.5774 < kh: zq has reached its limit 0,
    // and the cohesion term alone (times zc) stands.
    const auto sismica = [](Single kh, Terreno (*suolo)(Single)) {
        return [kh, suolo](double phi) {
            Fondazione1 f;
            f.strati = {{2000, suolo(static_cast<Single>(phi))}};
            f.kh = kh;
            return Portanza(f);
        };
    };
    const auto sabbia = [](Single phi) { return Sabbia(phi); };
    const auto cphi = [](Single phi) { return Suolo(4, 2, 0.0019f, 0.002f, phi, 0.15f, 0, 200, 0.3f); };
    // At kh 0.1 zq moves by 0.5 % from 30 to 31 degrees, the result by 0.35
    // %: swept by 0.001 degrees near 30.5 for the step to stand out.
    {
        std::vector<double> x = Da(30, 30.44, 0.01);
        for (const double v : Da(30.45, 30.55, 0.001)) x.push_back(v);
        for (const double v : Da(30.56, 31, 0.01)) x.push_back(v);
        casi.push_back({"Vesic: a plinth 200 x 200 on sand, seismic, kh 0.1, phi across 30.5", "phi (degrees)", x,
                        sismica(0.1f, sabbia)});
    }
    casi.push_back({"Vesic: a plinth 200 x 200 on sand, seismic, kh 0.6, phi across tan phi = kh and 31.5",
                    "phi (degrees)", Da(30.5, 32, 0.005), sismica(0.6f, sabbia)});
    casi.push_back({"Vesic: a plinth 200 x 200 on a c-phi soil, seismic, kh 0.58, phi across tan phi = kh and 30.5",
                    "phi (degrees)", Da(29.8, 30.8, 0.005), sismica(0.58f, cphi)});
    return casi;
}

// --- Shallow settlements -----------------------------------------------------------

// A plinth 200 x 200 on clay, base `d` deep, water at `falda`, the clay
// split at the depths `tagli` into identical layers; the settlement of its
// centre and of a corner.
Valori Cedimenti(Single d, Single falda, const std::vector<Single>& tagli = {}) {
    ModelloCedimenti m;
    Terreno argilla = SuoloCedimenti(1, 1, 60, 50, 0.45f);
    std::vector<std::pair<Single, Terreno>> strati;
    Single sopra = 0;
    for (const Single t : tagli) {
        strati.push_back({t - sopra, argilla});
        sopra = t;
    }
    strati.push_back({3000 - sopra, argilla});
    m.Stratigrafia(1, falda, strati);
    m.Prepara(1, 1, {1});
    ModelloCedimenti::Plinto(1, 0, 0, 200, 200, d, 1, 12, -60000 / 1.1f, 0, 0);
    ModelloCedimenti::ElencoSup();
    CalcolaCedimentiSuperficiali({true, 1});
    Valori v;
    const PuntoCedimento& c = Ris.PuntiCedimento[1];
    const PuntoCedimento& a = Ris.PuntiCedimento[2];
    if (PuntoCedimentoCalcolato(c)) v["settlement of the centre"] = c.Cedimento[1];
    if (PuntoCedimentoCalcolato(a)) v["settlement of the corner S-E"] = a.Cedimento[1];
    return v;
}

std::vector<Caso> CasiCedimenti() {
    std::vector<Caso> casi;
    casi.push_back({"a plinth on clay, its base deepening", "D (cm)", Da(120, 320, 0.5),
                    [](double d) { return Cedimenti(static_cast<Single>(d), -1); }, 0.01, 1e-4});
    casi.push_back({"a plinth on clay, the water table from the surface down past the compressible depth",
                    "water depth (cm)", Da(0, 600, 1), [](double w) { return Cedimenti(120, static_cast<Single>(w)); },
                    0.01, 1e-4});
    // The same clay split into two layers at a depth below the base (0: not
    // split): the same soil gives the same settlement.
    casi.push_back({"a plinth on clay, the same clay split into two layers", "depth of the split (cm)",
                    {0, 150, 180, 250, 400, 700},
                    [](double s) {
                        return s > 0 ? Cedimenti(120, -1, {static_cast<Single>(s)}) : Cedimenti(120, -1);
                    },
                    0.002, 1e-4});
    return casi;
}

// --- Shallow settlements: where the deformable layer ends --------------------------

// A deep sand (Eed 400, nu 0.3, 0.0018 daN/cm3), no water.
Terreno SabbiaCedimenti() { return SuoloCedimenti(2, 2, 350, 400, 0.3f, 0.0018f); }

// The settlement and the deformable depth of every computed point, by its
// label (a label met twice, a node shared by two mat elements, gives the
// same values).
Valori OgniPunto() {
    Valori v;
    for (Long p = 1; p <= Ris.PuntiCedimento.limite(); ++p) {
        const PuntoCedimento& q = Ris.PuntiCedimento[p];
        if (!PuntoCedimentoCalcolato(q)) continue;
        const std::string nome = q.Etichetta.str();
        v["settlement of " + nome] = q.Cedimento[1];
        v["deformable depth of " + nome] = q.Profondita[1];
    }
    return v;
}

// A mat 600 x 450 of 12 shells 150 x 150, its nodes 1..20 row by row from
// (0, 0), base 100 deep on the sand, every node loaded -(0.6 + g x / 600)
// daN/cm2: the pressure grows across the mat from the light side (x = 0).
void PlateaInclinata(double g) {
    ModelloCedimenti m;
    m.Stratigrafia(1, -1, {{3000, SabbiaCedimenti()}});
    m.Prepara(12, 1, {1});
    const Long primo = ModelloCedimenti::Nodi(4, 3, 150, 0, 0, 1);
    ModelloCedimenti::Platea(1, 4, 3, primo, 1, 150, 100, 1, -1);
    ModelloCedimenti::CaricoAiNodi(12, [g](double x) { return -(0.6 + g * x / 600.0); });
    ModelloCedimenti::ElencoSup();
}

// A plinth 200 x 200 on the sand, base 150 deep (or `base`), N -40,000 daN (or `n`) at eB
// (along its side B, y before the turn) and eL, turned by `gradi` about its centre.
void PlintoSuSabbia(double eB, double gradi = 0, Single base = 150, double eL = 0, double n = -40000) {
    ModelloCedimenti m;
    m.Stratigrafia(1, -1, {{3000, SabbiaCedimenti()}});
    m.Prepara(1, 1, {1});
    ModelloCedimenti::Plinto(1, 0, 0, 200, 200, base, 1, 12, static_cast<Single>(n) / 1.1f, static_cast<Single>(eB),
                             static_cast<Single>(eL));
    Elemento& e = Mod.Elementi[1];
    const double c = std::cos(gradi * M_PI / 180), s = std::sin(gradi * M_PI / 180);
    for (PuntoPiano& v : e.Vertici) {
        const double x = v.x, y = v.y;
        v.x = x * c - y * s;
        v.y = x * s + y * c;
    }
    e.Angolo = static_cast<Single>(gradi);
    ModelloCedimenti::ElencoSup();
}

std::vector<Caso> CasiFineStrato() {
    std::vector<Caso> casi;
    // Under the light side the increment grows with depth to its largest
    // some 300 cm below the base while its ratio to the overburden falls
    // through the percentage above it: the layer ended at the level of the
    // largest compression, one slice or the next as the load moved by a hair.
    casi.push_back({"a mat loaded more on one side, its slope growing", "g (daN/cm2)", Da(0.5, 0.8, 0.005),
                    [](double g) {
                        PlateaInclinata(g);
                        CalcolaCedimentiSuperficiali({true, 1});
                        return OgniPunto();
                    },
                    0.1, 1e-4});
    // The side points E and O keep the mean pressure; the light corners lose
    // theirs where the base lifts (eB > B / 6). Near eB 25.7 the ratio under
    // the light corners S-E and S-O rises to the percentage: the depth
    // where it falls back through it closes on the depth where it is
    // largest as the square root of the ratio's excess, steep but
    // continuous; the sweep is fine enough to tell that from a step.
    casi.push_back({"a plinth on sand, its eccentricity growing", "eB (cm)", Da(0, 58, 0.125),
                    [](double e) {
                        PlintoSuSabbia(e);
                        CalcolaCedimentiSuperficiali({true, 1});
                        return OgniPunto();
                    },
                    0.1, 1e-4});
    // Turned by 30 degrees under a large eccentricity eB, eL growing: the
    // line of zero pressure turns oblique, and under the lifted corners the
    // ratio never reaches the percentage: the layer ends where the ratio is
    // largest, whose depth moves across the levels; under the corner S-E the
    // ratio rises to the percentage near eL 7.
    casi.push_back({"a plinth on sand turned by 30 degrees, eL growing", "eL (cm)", Da(0, 40, 0.25),
                    [](double e) {
                        PlintoSuSabbia(40, 30, 150, e);
                        CalcolaCedimentiSuperficiali({true, 1});
                        return OgniPunto();
                    },
                    0.1, 1e-4});
    // Under eL 15 a growing eB lifts the corner S-E, and the zero line
    // enters the base across the side S near eB 37.82 and across the side
    // E near eB 37.88: each time a side point leaves the middle of its side
    // for the line, and every point's settlement moves with the cells.
    {
        std::vector<double> x = Da(37.4, 37.8, 0.05);
        for (const double v : Da(37.8105, 37.8295, 0.001)) x.push_back(v);
        x.push_back(37.85);
        for (const double v : Da(37.8705, 37.8845, 0.001)) x.push_back(v);
        for (const double v : Da(37.9, 38.3, 0.05)) x.push_back(v);
        casi.push_back({"a plinth on sand under eL 15, eB growing", "eB (cm)", x,
                        [](double e) {
                            PlintoSuSabbia(e, 0, 150, 15);
                            CalcolaCedimentiSuperficiali({true, 1});
                            return OgniPunto();
                        },
                        0.1, 1e-4});
    }
    return casi;
}

// --- Shallow settlements: a change of Poisson ratio below the base ------------------

// The sand of SabbiaCedimenti with Poisson ratio `nuSopra` down to `cambio`
// (cm) and `nuSotto` below it: two soils, the same but for the ratio.
std::vector<std::pair<Single, Terreno>> SabbiaDuePoisson(Single nuSopra, Single nuSotto, Single cambio) {
    return {{cambio, SuoloCedimenti(2, 2, 350, 400, nuSopra, 0.0018f)},
            {3000 - cambio, SuoloCedimenti(3, 2, 350, 400, nuSotto, 0.0018f)}};
}

// The settlement run's stress theory (`MetodoTensioni`).
enum Tensioni : Long { kBoussinesq = 1, kWestergaard = 2, kMindlin = 3 };

// A plinth 200 x 200 on `strati`, water at `falda` (-1: none), base `base`
// deep, under a centred N of `n` daN (compression positive here), by the
// stress theory `tensioni`: every point.
Valori PlintoSu(const std::vector<std::pair<Single, Terreno>>& strati, Single falda, double base, double n,
                Long tensioni) {
    ModelloCedimenti m;
    m.Stratigrafia(1, falda, strati);
    m.Prepara(1, 1, {1});
    Imp.MetodoTensioni = tensioni;
    ModelloCedimenti::Plinto(1, 0, 0, 200, 200, static_cast<Single>(base), 1, 12, static_cast<Single>(-n) / 1.1f, 0,
                             0);
    ModelloCedimenti::ElencoSup();
    CalcolaCedimentiSuperficiali({true, 1});
    return OgniPunto();
}

// The points `x` and those from `da` to `a` by `passo` (a finer sweep
// across a step), in order, each once.
std::vector<double> ConFine(std::vector<double> x, double da, double a, double passo) {
    for (const double v : Da(da, a, passo)) x.push_back(v);
    std::sort(x.begin(), x.end());
    x.erase(std::unique(x.begin(), x.end(), [](double p, double q) { return std::fabs(p - q) < 1e-9; }), x.end());
    return x;
}

std::vector<Caso> CasiPoisson() {
    std::vector<Caso> casi;
    const auto sabbia01 = [] { return SabbiaDuePoisson(0.1f, 0.49f, 700); };
    // Under Westergaard the increment just below 700 is some ten times the
    // one just above it (under the centre, at N 34,134 daN): the ratio of
    // increment to overburden there rises through the percentage under the
    // centre near N 34,134 daN and under the side points near N 48,857 daN.
    {
        std::vector<double> x = ConFine(Da(32000, 51000, 500), 34133.31, 34134.11, 0.02);
        x = ConFine(x, 48857.06, 48857.86, 0.02);
        casi.push_back({"Westergaard: a plinth 200 x 200 on sand, nu 0.1 to 700 cm over nu 0.49, the load growing",
                        "N (daN)", x,
                        [sabbia01](double n) { return PlintoSu(sabbia01(), -1, 150, n, kWestergaard); }, 0.1,
                        1e-4});
    }
    casi.push_back({"Westergaard: a plinth 200 x 200 on sand, nu 0.3 to 700 cm over nu 0.45, the load growing",
                    "N (daN)", ConFine(Da(66000, 73000, 500), 69458.81, 69459.81, 0.05), [](double n) {
                        return PlintoSu(SabbiaDuePoisson(0.3f, 0.45f, 700), -1, 150, n, kWestergaard);
                    },
                    0.1, 1e-4});
    // A deeper base presses less on the soil below it: the ratio under the
    // side points falls back through the percentage just below 700.
    casi.push_back({"Westergaard: a plinth 200 x 200 on sand, nu 0.1 to 700 cm over nu 0.49, N 48,000 daN, the base "
                    "deepening",
                    "D (cm)", ConFine(Da(110, 124, 0.5), 116.1955, 116.2095, 0.001),
                    [sabbia01](double d) { return PlintoSu(sabbia01(), -1, d, 48000, kWestergaard); }, 0.1, 1e-4});
    // A deeper water table, a larger overburden below it: the ratio under
    // the corners falls back through the percentage just below 700.
    casi.push_back({"Westergaard: a plinth 200 x 200 on sand, nu 0.1 to 700 cm over nu 0.49, N 60,000 daN, the water "
                    "table falling",
                    "water depth (cm)", ConFine(Da(400, 440, 2), 418.1771, 418.1871, 0.001),
                    [sabbia01](double w) {
                        return PlintoSu(sabbia01(), static_cast<Single>(w), 150, 60000, kWestergaard);
                    },
                    0.1, 1e-4});
    // A beam 600 long, 100 wide, base 150 deep, on stations 0, 300, 600:
    // its soil pressures are p scaled (on the axis 1.02 p at the middle
    // station, 1.122 p at the ends; the edges 8 % above and below).
    casi.push_back({"Westergaard: a beam 100 wide on sand, nu 0.1 to 700 cm over nu 0.49, its pressure growing",
                    "p (daN/cm2)", ConFine(Da(0.88, 1.0, 0.01), 0.943585, 0.943675, 0.00001),
                    [sabbia01](double p) {
                        ModelloCedimenti m;
                        m.Stratigrafia(1, -1, sabbia01());
                        m.Prepara(1, 1, {1});
                        Imp.MetodoTensioni = kWestergaard;
                        ModelloCedimenti::Trave(1, 0, 0, 600, 0, {0, 300, 600}, 100, 150, 1, static_cast<Single>(-p));
                        ModelloCedimenti::ElencoSup();
                        CalcolaCedimentiSuperficiali({true, 1});
                        return OgniPunto();
                    },
                    0.1, 1e-4});
    // The mat 600 x 450 of 12 shells 150 x 150, base 150 deep, every node
    // loaded p.
    casi.push_back({"Westergaard: a mat 600 x 450 on sand, nu 0.1 to 700 cm over nu 0.49, its pressure growing",
                    "p (daN/cm2)", ConFine(Da(0.63, 0.65, 0.002), 0.63908, 0.63917, 0.00001),
                    [sabbia01](double p) {
                        ModelloCedimenti m;
                        m.Stratigrafia(1, -1, sabbia01());
                        m.Prepara(12, 1, {1});
                        Imp.MetodoTensioni = kWestergaard;
                        const Long primo = ModelloCedimenti::Nodi(4, 3, 150, 0, 0, 1);
                        ModelloCedimenti::Platea(1, 4, 3, primo, 1, 150, 150, 1, -1);
                        ModelloCedimenti::CaricoAiNodi(12, [p](double) { return -p; });
                        ModelloCedimenti::ElencoSup();
                        CalcolaCedimentiSuperficiali({true, 1});
                        return OgniPunto();
                    },
                    0.1, 1e-4});
    // Boussinesq's increment takes no Poisson ratio. Mindlin's takes the
    // slice's too, but moves far less with it (some 1.3 times from nu 0.1 to
    // 0.49, 150 cm below the base): on this soil neither steps as the load
    // grows through every Westergaard step above. (Under Mindlin the
    // corners begin to settle in this range, by more than a tenth of their
    // settlement from one load to the next: there only a move out of line
    // with its neighbours is a step.)
    for (const auto& [tensioni, nome] : {std::pair{kBoussinesq, "Boussinesq"}, std::pair{kMindlin, "Mindlin"}})
        casi.push_back({std::string(nome) +
                            ": a plinth 200 x 200 on sand, nu 0.1 to 700 cm over nu 0.49, the load growing",
                        "N (daN)", Da(30000, 72000, 1000),
                        [sabbia01, t = tensioni](double n) { return PlintoSu(sabbia01(), -1, 150, n, t); },
                        tensioni == kMindlin ? 0.0 : 0.1, 1e-4});
    // The change 150 cm below the base: Mindlin's increment steps up there
    // by that factor, and near N 25,326 daN the ratio just below it reaches
    // the percentage under the centre.
    casi.push_back({"Mindlin: a plinth 200 x 200 on sand, nu 0.1 to 300 cm over nu 0.49, the load growing", "N (daN)",
                    ConFine(Da(22000, 29000, 500), 25325.5, 25326.5, 0.05), [](double n) {
                        return PlintoSu(SabbiaDuePoisson(0.1f, 0.49f, 300), -1, 150, n, kMindlin);
                    }});
    // Within 301 cm of a cell's plane the stress is integrated 10 cm below
    // the level, beyond it at the level itself. The levels between those of
    // the column's grid (a layer boundary, the water table) take the
    // increment linear between the grid's, which move with the base; a
    // level where the Poisson ratio changes keeps its own, here at 450 (its
    // calculation point at 450.01), and a base deepening through 149.01
    // takes it from one rule to the other. With one ratio the level at 450
    // takes its neighbours' increments.
    {
        std::vector<double> x = ConFine(Da(147.5, 150.5, 0.1), 149.0025, 149.0175, 0.001);
        casi.push_back({"Boussinesq: a plinth 200 x 200 on sand, nu 0.1 to 450 cm over nu 0.49, N 60,000 daN, the "
                        "base deepening",
                        "D (cm)", x,
                        [](double d) {
                            return PlintoSu(SabbiaDuePoisson(0.1f, 0.49f, 450), -1, d, 60000, kBoussinesq);
                        },
                        0.1, 1e-4});
        casi.push_back({"Boussinesq: a plinth 200 x 200 on sand, nu 0.1 above and below 450 cm, N 60,000 daN, the "
                        "base deepening",
                        "D (cm)", x,
                        [](double d) {
                            return PlintoSu(SabbiaDuePoisson(0.1f, 0.1f, 450), -1, d, 60000, kBoussinesq);
                        },
                        0.1, 1e-4});
    }
    return casi;
}

// --- Piles ------------------------------------------------------------------------

using prova_pali::ImpostaPali;
using prova_pali::ImpostaStratigrafie;
using prova_pali::PaloProva;

// A single pile 60 cm across (or `diametro`), its head 100 cm deep, `lunghezza` long, in the
// given layers, under one combination of 30,000 daN; the pile Winkler run
// (kind 3) or the capacity and settlement run (kind 4).
Valori Palo(Single lunghezza, const std::vector<prova_pali::StratoProva>& strati, bool winkler,
            Single diametro = 60) {
    prova_pali::Azzera();
    ImpostaStratigrafie({{1, strati}});
    PaloProva p;
    p.lunghezza = lunghezza;
    p.diametro = diametro;
    p.b = diametro;
    ImpostaPali({p}, {prova_pali::Combinazione(1, -30000)});
    Valori v;
    if (winkler) {
        ImpostaThreadWinklerPali(1);
        CalcolaWinklerPali();
        ImpostaThreadWinklerPali(0);
        const WinklerPalo& w = Ris.WinklerPali[1];
        if (w.Stato == 0 && w.NumPunti > 0) {
            v["vertical constant at the tip"] = w.KVerticale;
            if (w.CedimentoPali.limite() >= 1) v["settlement at the load"] = w.CedimentoPali[1];
        }
    } else {
        Mod.ArmatureDefinite = 1;
        SezioniPali.ridimensiona(1);
        SezioniPali[1] = SezionePaloDefault();
        ImpostaThreadCalcoloPali(1);
        CalcolaPortanzaCedimentiPali();
        ImpostaThreadCalcoloPali(0);
        const RisultatoPali& r = Ris.RisultatiPali[1];
        if (r.Stato == 0) {
            v["tip capacity"] = r.PortataPunta;
            v["shaft capacity"] = r.PortataLaterale;
            if (r.Pali.limite() >= 1 && r.Pali[1].Cedimento[1] > CedimentoPaloNonCalcolato)
                v["head settlement"] = r.Pali[1].Cedimento[1];
        }
    }
    prova_pali::Azzera();
    return v;
}

Terreno ArgillaPali() {
    Terreno t = prova_pali::Argilla(0.6f);
    t.E = 50;
    t.Eed = 60;
    return t;
}
Terreno SabbiaPali(Single phi = 33) {
    Terreno t = prova_pali::Sabbia(phi);
    t.E = 350;
    t.Eed = 400;
    return t;
}

std::vector<Caso> CasiPali() {
    std::vector<Caso> casi;
    casi.push_back({"a pile in clay lengthening (Winkler constants)", "length (cm)", Da(330, 410, 1),
                    [](double l) { return Palo(static_cast<Single>(l), {{4000, ArgillaPali()}}, true); }, 0.03});
    // The tip goes deeper into the sand: its resistance rises steeply while
    // the sand fills the zone the tip mobilises, so only a move out of line
    // with its neighbours is a step here.
    casi.push_back({"a pile in clay over sand lengthening, its tip in the sand (settlement)", "length (cm)",
                    Da(420, 470, 1),
                    [](double l) {
                        return Palo(static_cast<Single>(l), {{500, ArgillaPali()}, {3500, SabbiaPali()}}, false);
                    }});
    casi.push_back({"a pile in sand lengthening (Winkler constants)", "length (cm)", Da(330, 410, 1),
                    [](double l) { return Palo(static_cast<Single>(l), {{4000, SabbiaPali()}}, true); }, 0.03});
    casi.push_back({"a pile in sand, its diameter growing (capacity and settlement)", "diameter (cm)", Da(50, 70, 0.5),
                    [](double dm) {
                        return Palo(800, {{4000, SabbiaPali()}}, false, static_cast<Single>(dm));
                    },
                    0.05});
    // A sand layer starting at the tip of a pile in clay over sand, thinning
    // to nothing.
    casi.push_back({"a weak sand layer at the tip of a pile, thinning to nothing", "layer thickness (cm)",
                    {0, 0.001, 0.01, 0.1},
                    [](double t) {
                        std::vector<prova_pali::StratoProva> s{{600, SabbiaPali(36)}};
                        if (t > 0) s.push_back({static_cast<Single>(t), SabbiaPali(20)});
                        s.push_back({3400 - static_cast<Single>(t), SabbiaPali(36)});
                        Valori v = Palo(500, s, false);
                        const Valori k = Palo(500, s, true);
                        v.insert(k.begin(), k.end());
                        return v;
                    },
                    0.005, 1e-4, false});
    return casi;
}

// --- The tests --------------------------------------------------------------------

class Continuita : public ::testing::TestWithParam<Caso> {
protected:
    static void SetUpTestSuite() { CollegaTuttiServizi(); }
};

// No step but the known ones, and each known step of the case still there:
// a listed step the sweep no longer meets is as wrong as an unlisted one.
TEST_P(Continuita, NessunGradino) {
    const Caso& c = GetParam();
    const Esame esame = Gradini(c);
    std::string testo;
    for (const std::string& g : esame.righe) testo += "\n  " + g;
    EXPECT_TRUE(esame.righe.empty()) << c.nome << ":" << testo;
    for (const GradinoNoto& g : kGradiniNoti) {
        if (c.nome != g.caso) continue;
        const bool incontrato =
            std::find(esame.incontrati.begin(), esame.incontrati.end(), &g) != esame.incontrati.end();
        EXPECT_TRUE(incontrato) << c.nome << ": the known step between " << c.ingresso << " " << Numero(g.da)
                                << " and " << Numero(g.a) << " (" << g.fonte << ") is not there any more";
    }
}

// Every known step names a case that sweeps it from outside its range on
// both sides: the list names no step that no sweep looks at.
TEST(GradiniNoti, OgniVoceHaIlSuoCaso) {
    std::vector<Caso> casi;
    for (auto* elenco :
         {&CasiPortanza, &CasiPortanzaGradini, &CasiCedimenti, &CasiFineStrato, &CasiPoisson, &CasiPali}) {
        std::vector<Caso> c = elenco();
        casi.insert(casi.end(), c.begin(), c.end());
    }
    for (const GradinoNoto& g : kGradiniNoti) {
        const auto c = std::find_if(casi.begin(), casi.end(), [&g](const Caso& k) { return k.nome == g.caso; });
        ASSERT_NE(c, casi.end()) << g.caso << ": no case of that name";
        EXPECT_LT(g.da, g.a) << g.caso;
        ASSERT_FALSE(c->x.empty()) << g.caso;
        EXPECT_LT(c->x.front(), g.da) << g.caso << ": the sweep does not start before the known step";
        EXPECT_GT(c->x.back(), g.a) << g.caso << ": the sweep does not end after the known step";
    }
}

// Under a growing load every point of an eccentric plinth settles more: a
// ratio that rises through the percentage moves the end of the layer from
// where the ratio is largest down with its last fall through the
// percentage. (The layer ended at the largest compression, deep, just below
// that, and where the ratio falls back just above it: a heavier load
// settled less.) At eB 10 the light corners' ratio rises through the
// percentage in a thin zone just under the base (N about 27,400 daN), at
// eB 25 some 100 cm below it (N about 40,000 daN). The load from where the
// light corners' ratio peaks at the first stopping level (eB 10; below that
// the net pressure, the load less the overburden, is not proportional to
// the load, and the depth where the ratio under a light corner is largest
// rises with it) or from where the whole base presses well (eB 25), to one
// and a half times the plinth's design load.
TEST_F(Continuita, UnCaricoMaggioreCedeDiPiu) {
    for (const auto& [e, da] : {std::pair{10.0, 23000.0}, std::pair{25.0, 25000.0}}) {
        Valori prima;
        double nPrima = 0;
        for (const double n : Da(da, 60000, 250)) {
            PlintoSuSabbia(e, 0, 150, 0, -n);
            CalcolaCedimentiSuperficiali({true, 1});
            const Valori v = OgniPunto();
            ASSERT_FALSE(v.empty()) << "eB " << e << ", N " << n;
            for (const auto& [k, y] : v) {
                const auto p = prima.find(k);
                if (p == prima.end() || k.rfind("settlement", 0) != 0) continue;
                // Settlements are negative: a larger load, a settlement as
                // large or larger (within the single precision the results
                // are kept in).
                EXPECT_LE(y, p->second + 1e-6 * std::fabs(p->second))
                    << "eB " << e << ", N " << nPrima << " -> " << n << ": " << k << " " << p->second << " -> " << y;
            }
            prima = v;
            nPrima = n;
        }
    }
}

std::string NomeCaso(const ::testing::TestParamInfo<Caso>& info) {
    std::string n = std::to_string(info.index) + "_";
    for (const char ch : info.param.nome) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Portanza, Continuita, ::testing::ValuesIn(CasiPortanza()), NomeCaso);
INSTANTIATE_TEST_SUITE_P(PortanzaGradini, Continuita, ::testing::ValuesIn(CasiPortanzaGradini()), NomeCaso);
INSTANTIATE_TEST_SUITE_P(Cedimenti, Continuita, ::testing::ValuesIn(CasiCedimenti()), NomeCaso);
INSTANTIATE_TEST_SUITE_P(FineStrato, Continuita, ::testing::ValuesIn(CasiFineStrato()), NomeCaso);
INSTANTIATE_TEST_SUITE_P(Poisson, Continuita, ::testing::ValuesIn(CasiPoisson()), NomeCaso);
INSTANTIATE_TEST_SUITE_P(Pali, Continuita, ::testing::ValuesIn(CasiPali()), NomeCaso);



}  // namespace
}  // namespace vantora::test
