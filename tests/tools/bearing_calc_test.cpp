// The shallow bearing run end to end through vantora-calc: a job written
// into an exchange folder, loaded in launch mode 3, computed with --run 1,
// its log written with --log-dir, its governing results printed with
// --summary and handed back in "veri.geo" with --exit.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/settings.h"
#include "core/store.h"
#include "exchange/stra_geo.h"
#include "tests/shallow/bearing_test_support.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"
#include "tests/support/geot_generator.h"
#include "tests/support/rtf_checker.h"

namespace {

using namespace vantora;
using vantora::test::CartellaTemporanea;
using vantora::test::Campi;
using vantora::test::CartellaEsempio;
using vantora::test::CopiaCartellaEsempio;
using vantora::test::RigheCheIniziano;
using vantora::test::SezioneTra;
using vantora::test::Contiene;
using vantora::test::Esecuzione;
using vantora::test::Esegui;

// Writes "stra.geo" into `cartella`: the example job's settings (NTC 2018
// defaults) with two stratigraphies of one 2000 cm layer each: 1 a dry sand
// (phi 30, c 0, gamma 0.0018, E 300, nu 0.3), 2 a dry clay (undrained, cu
// 0.5, gamma 0.0019, E 80, nu 0.45).
void ScriviStratigrafie(const std::filesystem::path& cartella,
                        const std::array<Terreno, 2>& suoli = {vantora::test::Sabbia(30),
                                                                vantora::test::Argilla(0.5f, 80, 0.45f)}) {
    Mod = Modello{};
    Imp = Impostazioni{};
    InizializzaDati();
    ASSERT_TRUE(LeggiStraGeo((CartellaEsempio() / "stra.geo").string()));
    ASSERT_GE(Mod.NumStratigrafie, 2);
    for (Long p = 0; p < 2; ++p) {
        Stratigrafia& s = Mod.Stratigrafie[p];
        s.NumStrati = 1;
        s.NumTerreni = 1;
        s.QuotaFalda = -1;
        Strato& st = Mod.Strati(s.Id, 1);
        st.Spessore = 2000;
        st.Terreno = suoli[p];
        st.CodiceTerreno = suoli[p].Codice;
        Mod.TerreniArchivio(s.Id, 1) = suoli[p];
    }
    Mod.PercorsoStraGeo = (cartella / "stra.geo").string();
    ASSERT_TRUE(ScriviStraGeo());
}

// Two combinations of type 1 (SLU STR, enabled for bearing under NTC 2018).
// Beam 1 on the clay, 100 wide, 600 long, 80 high, base 100 deep, eccB 10,
// TL 500, N -30000; TTmax -0.8 in combination 1 and -2.0 in combination 2.
// Plinth 11 on the sand, 200 x 200, 40 + 10 high, node at -50 (base 100
// deep), Fy 1000 with Mx 50000 (no moment left at the base), N -40000, TTmax
// -1.0 in both. Plinth 12 as plinth 11 with its base at 2050, below the
// 2000 cm of sand. The file lists each element's two soil pressures, the
// smaller compression (-0.5) first, or, with `scambiate`, the larger first.
std::string Geot(bool scambiate = false) {
    vantora::test::ModelloGeot g;
    g.normativa = 6;
    g.combinazioni = {{1, 1, 0, 1}, {2, 1, 0, 1}};
    vantora::test::TraveGeot t;
    t.numero = 1;
    t.strat = 2;
    t.x2 = 600;
    t.b = 100;
    t.h = 80;
    t.d = 100;
    t.perComb = {{10, 0, 0, 500, -30000, -0.5f, -0.8f, {}}, {10, 0, 0, 500, -30000, -0.5f, -2.0f, {}}};
    if (scambiate)
        for (vantora::test::AzioniTraveGeot& b : t.perComb) std::swap(b.ttMin, b.ttMax);
    g.travi.push_back(t);
    vantora::test::PlintoGeot p;
    p.numero = 11;
    p.strat = 1;
    p.x = 1200;
    p.z = -50;
    p.dx = 200;
    p.dy = 200;
    p.h1 = 40;
    p.h2 = 10;
    p.azioni = {0, 1000, -40000, 50000, 0, 0, -0.5f, -1.0f};
    if (scambiate) std::swap(p.azioni.pMin, p.azioni.pMax);
    g.plinti.push_back(p);
    p.numero = 12;
    p.x = 1800;
    p.z = -2000;
    g.plinti.push_back(p);
    return vantora::test::ContenutoGeot(g);
}

// Hand calculation of the governing ratios (NTC 2018, design approach 2: the
// terms divided by R3 = 2.3, the sliding resistances by 1.1).
//
// Plinth 11 (element 2): as the plinth of bearing_element_test with a shear
// of 1000 daN along B: q = 0.18, Nq = 18.4011, sq = 1.57735, dq = 1.14434,
// Ng = 22.4025, sg = 0.6; Vesic inclination with m = 1.5: iq = (1 - 1000 /
// 40000)^1.5 = 0.962735, ig = 0.975^2.5 = 0.938667. QlimQ = 0.18 x 18.4011 x
// 1.57735 x 1.14434 x 0.962735 = 5.755805, QlimG = 0.0018 x 100 x 22.4025 x
// 0.6 x 0.938667 = 2.271075; Qlim = 8.026880 / 2.3 = 3.489948, ratio
// 1.0 / 3.489948 = 0.2865. Sliding: N tan 21 = 15354.56 plus the passive
// share of the 50 cm beside the footing, 3 x (0.09 + 0.18) / 2 x 50 x 200 x
// 0.5 = 2025: 17379.56 / 1.1 = 15799.60; TB ratio 1000 / 15799.60 = 0.0633.
//
// Beam 1 (element 1): undrained clay, the wedge B/2 = 50 deep; B' = (1 - 2 x
// 10/100) x 100 = 80, L' = 600. Nc = 5.14159, sc = 1 + 0.2 x 100/600 =
// 1.033333, D/B = 1: dc = 1.4; punching 0.32 + 0.02 + 0.6 log10(27.586 /
// 0.5) = 1.385, limited to 1; inclination along L (TL = 500): m = (6 + 2) /
// (6 + 1), ic = 1 - m 500 / (5.14159 x 48000 x 0.4) = 0.994212, smaller
// than the B set. QlimC = 5.14159 x 0.5 x 1.033333 x 1.4 x 0.994212 =
// 3.697558, QlimQ = 0.19; Qlim = 3.887558 / 2.3 = 1.690242: ratio 0.8 /
// 1.690242 = 0.4733 in combination 1 and 2.0 / 1.690242 = 1.1833 in
// combination 2 (not verified, code 90). Sliding: adhesion 0.4 x 80 x 600 =
// 19200; passive thrust of the 80 cm beside the footing (Kp = 1): (0.038 +
// 0.19) / 2 x 80 + 2 x 80 x 0.5 = 89.12 daN/cm; TLlim = (19200 + 89.12 x
// 100 x 0.5) / 1.1 = 21505.45, ratio 500 / 21505.45 = 0.0232; TBlim =
// (19200 + 89.12 x 600 x 0.5) / 1.1 = 41760, ratio 0.
//
// Plinth 12 (element 3): base below the stratigraphy, code 8 in both columns.
//
// The bearing check takes the larger compression whichever of the two
// pressures the file lists first: both orders give the same results.
class BearingCalcOrdine : public ::testing::TestWithParam<bool> {};

TEST_P(BearingCalcOrdine, PlintoSuSabbiaETraveSuArgilla) {
    CartellaTemporanea a;
    const std::filesystem::path geo = a.percorso() / "Prova_data" / "geo";
    std::filesystem::create_directories(geo);
    std::filesystem::create_directories(a.percorso() / "log");
    ScriviStratigrafie(geo);
    a.scrivi("Prova_data/geo/geot.geo", Geot(GetParam()));

    const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--log-dir", a.str() + "/log", "--exit", "--",
                                    "inter_geot" + geo.string() + "/"});
    ASSERT_EQ(r.stato, 0) << r.err << r.out;
    EXPECT_TRUE(Contiene(r.out, "FlagPortanzaSup 1\n")) << r.out;
    const std::vector<std::string> attese = {
        "Portanza 1 TRV numero 1 CmbPortanza 2 RapportoPortanza 1.1833 CmbScorrL 1 RapportoScorrL 0.0232 "
        "CmbScorrT 1 RapportoScorrT 0.0000 QmaxPortanza 2.0000 TLScorrL 500.00 TBScorrT 0.00",
        "Portanza 2 PLN numero 11 CmbPortanza 1 RapportoPortanza 0.2865 CmbScorrL 1 RapportoScorrL 0.0000 "
        "CmbScorrT 1 RapportoScorrT 0.0633 QmaxPortanza 1.0000 TLScorrL 0.00 TBScorrT 1000.00",
        // Checks that could not be made read "N.C.", as the reports print
        // them (the ratios are stored as -1).
        "Portanza 3 PLN numero 12 CmbPortanza 1 RapportoPortanza N.C. CmbScorrL 1 RapportoScorrL N.C. "
        "CmbScorrT 1 RapportoScorrT N.C. QmaxPortanza 1.0000 TLScorrL 0.00 TBScorrT 1000.00",
    };
    EXPECT_EQ(RigheCheIniziano(r.out, "Portanza "), attese) << r.out;

    // The log: unverified elements, the beam's combination 2 and the
    // plinth below the stratigraphy once.
    const std::string log = a.leggi("log/calc-1.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
    EXPECT_TRUE(Contiene(log, "Attenzione, ci sono elementi non verificati!")) << log;
    EXPECT_TRUE(Contiene(log, "Trave n.  1")) << log;
    EXPECT_TRUE(Contiene(log, "Cmb.002 - Verifica a schiacciamento = NV\\par ")) << log;
    EXPECT_FALSE(Contiene(log, "Cmb.001 - Verifica")) << log;
    EXPECT_TRUE(Contiene(log, "Plinto n.  12")) << log;
    EXPECT_EQ(log.find("Quota della fondazione oltre"), log.rfind("Quota della fondazione oltre")) << log;
    EXPECT_FALSE(Contiene(log, "Plinto n.  11")) << log;

    // veri.geo: per element and combination the largest ratio, -1 for the
    // element that cannot be computed.
    const std::string veri = a.leggi("Prova_data/geo/veri.geo");
    using Riga = std::vector<std::string>;
    EXPECT_EQ(SezioneTra(veri, "TRAVI INIZIO", "TRAVI FINE"),
              (std::vector<Riga>{{"1", "1", "0.473"}, {"1", "2", "1.183"}}))
        << veri;
    EXPECT_EQ(
        SezioneTra(veri, "PLINTI INIZIO", "PLINTI FINE"),
        (std::vector<Riga>{{"11", "1", "0.287"}, {"11", "2", "0.287"}, {"12", "1", "-1.000"}, {"12", "2", "-1.000"}}))
        << veri;
}

INSTANTIATE_TEST_SUITE_P(BearingCalc, BearingCalcOrdine, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("CompressioneMaggiorePrima")
                                            : std::string("CompressioneMaggioreSeconda");
                         });

// The example job: every beam, plinth and mat is computed, nothing is
// reported as an element error, the log is a document and veri.geo carries
// a ratio for every shallow element and combination.
TEST(BearingCalc, LavoroDiEsempio) {
    CartellaTemporanea a;
    const std::string cartella = CopiaCartellaEsempio(a);
    std::filesystem::create_directories(a.percorso() / "log");
    const Esecuzione r =
        Esegui(a, {"--summary", "--run", "1", "--log-dir", a.str() + "/log", "--exit", "--", "inter_geot" + cartella});
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(Contiene(r.out, "FlagPortanzaSup 1\n")) << r.out;
    const std::vector<std::string> righe = RigheCheIniziano(r.out, "Portanza ");
    ASSERT_EQ(righe.size(), 15u) << r.out;  // 4 beams, 2 plinths, 9 mat elements
    int conRapporto = 0;
    for (const std::string& riga : righe) {
        const std::vector<std::string> c = Campi(riga);
        ASSERT_EQ(c.size(), 23u) << riga;
        EXPECT_NE(c[6], "-1") << riga << ": a governing bearing column";
        EXPECT_NE(c[8], "-1.0000") << riga << ": no element error";
        if (c[8] != "0.0000") ++conRapporto;
        for (const std::string& v : c) EXPECT_EQ(v.find("nan"), std::string::npos) << riga;
    }
    EXPECT_EQ(conRapporto, 7) << "beams, plinths and the mat's first element carry ratios";
    // The file lists the larger compression first: beam 1 -1.426 before
    // -0.81 in combination 1, -1.386 before -0.568 in combination 2 (which
    // governs); plinth 12 -1.2 before -0.4, then -1.382 before -0.115.
    EXPECT_TRUE(Contiene(righe[0], "TRV numero 1 CmbPortanza 2 ")) << righe[0];
    EXPECT_TRUE(Contiene(righe[0], " QmaxPortanza 1.3860 ")) << righe[0];
    EXPECT_TRUE(Contiene(righe[5], "PLN numero 12 CmbPortanza 2 ")) << righe[5];
    EXPECT_TRUE(Contiene(righe[5], " QmaxPortanza 1.3820 ")) << righe[5];
    const std::string log = a.leggi("log/calc-1.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
    EXPECT_FALSE(Contiene(log, "Errore:")) << log;
    const std::string veri = a.leggi("Esempio_data/geo/veri.geo");
    const auto travi = SezioneTra(veri, "TRAVI INIZIO", "TRAVI FINE");
    EXPECT_EQ(travi.size(), 4u * 6u) << veri;
    // Beam 1, combination 1: 1.426 over its Qlim of 2.0077 daN/cm2.
    if (!travi.empty()) EXPECT_EQ(travi[0], (std::vector<std::string>{"1", "1", "0.710"})) << veri;
    EXPECT_EQ(SezioneTra(veri, "PLATEE INIZIO", "PLATEE FINE").size(), 9u * 6u) << veri;
    EXPECT_FALSE(Contiene(veri, "nan")) << veri;
}

// The degenerate models of a job, through the whole chain: no mats, a
// plinth of zero width (code 4) and a beam on a drained soil without
// friction angle (code 3), next to a plinth that computes. Nothing stores a
// NaN; every unit that cannot be computed has -1 in every column and its
// message in the log.
TEST(BearingCalc, ModelliDegeneri) {
    CartellaTemporanea a;
    const std::filesystem::path geo = a.percorso() / "Prova_data" / "geo";
    std::filesystem::create_directories(geo);
    std::filesystem::create_directories(a.percorso() / "log");
    ScriviStratigrafie(geo, {vantora::test::Sabbia(30), vantora::test::Sabbia(0)});
    vantora::test::ModelloGeot g;
    g.normativa = 6;
    g.combinazioni = {{1, 1, 0, 1}, {2, 1, 0, 1}};
    vantora::test::TraveGeot t;
    t.numero = 1;
    t.strat = 2;
    t.perComb = {{0, 0, 0, 500, -30000, -0.5f, -0.8f, {}}, {0, 0, 0, 500, -30000, -0.5f, -0.8f, {}}};
    g.travi.push_back(t);
    vantora::test::PlintoGeot p;
    p.numero = 11;
    p.x = 1200;
    p.z = -50;
    p.h1 = 40;
    p.h2 = 10;
    p.azioni = {0, 0, -40000, 0, 0, 0, -0.5f, -1.0f};
    g.plinti.push_back(p);
    p.numero = 12;
    p.x = 1800;
    p.dx = 0;
    g.plinti.push_back(p);
    a.scrivi("Prova_data/geo/geot.geo", vantora::test::ContenutoGeot(g));

    const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--log-dir", a.str() + "/log", "--exit", "--",
                                    "inter_geot" + geo.string() + "/"});
    ASSERT_EQ(r.stato, 0) << r.err << r.out;
    EXPECT_TRUE(Contiene(r.out, "FlagPortanzaSup 1\n")) << r.out;
    const std::vector<std::string> righe = RigheCheIniziano(r.out, "Portanza ");
    ASSERT_EQ(righe.size(), 3u) << r.out;
    for (const std::string& riga : righe) {
        EXPECT_EQ(riga.find("nan"), std::string::npos) << riga;
        EXPECT_EQ(riga.find("inf"), std::string::npos) << riga;
    }
    // Not calculable (ratios stored as -1): "N.C.", as the reports print it.
    EXPECT_TRUE(Contiene(righe[0], "TRV numero 1 CmbPortanza 1 RapportoPortanza N.C.")) << righe[0];
    EXPECT_TRUE(Contiene(righe[1], "PLN numero 11 CmbPortanza 1 RapportoPortanza 0.")) << righe[1];
    EXPECT_TRUE(Contiene(righe[2], "PLN numero 12 CmbPortanza 1 RapportoPortanza N.C.")) << righe[2];

    const std::string log = a.leggi("log/calc-1.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
    EXPECT_TRUE(Contiene(log, "Errore: Il valore dell'angolo di resistenza al taglio \\'e8 nullo all'interfaccia"))
        << log;
    EXPECT_TRUE(Contiene(log, "Errore: Una o pi\\'f9 dimensioni della fondazione sono nulle")) << log;
    EXPECT_FALSE(Contiene(log, "Plinto n.  11")) << log;

    const std::string veri = a.leggi("Prova_data/geo/veri.geo");
    EXPECT_FALSE(Contiene(veri, "nan")) << veri;
    using Riga = std::vector<std::string>;
    EXPECT_EQ(SezioneTra(veri, "TRAVI INIZIO", "TRAVI FINE"),
              (std::vector<Riga>{{"1", "1", "-1.000"}, {"1", "2", "-1.000"}}))
        << veri;
    const auto plinti = SezioneTra(veri, "PLINTI INIZIO", "PLINTI FINE");
    ASSERT_EQ(plinti.size(), 4u) << veri;
    EXPECT_EQ(plinti[2], (Riga{"12", "1", "-1.000"})) << veri;
    EXPECT_EQ(plinti[3], (Riga{"12", "2", "-1.000"})) << veri;
}

// No combination enabled for bearing (only serviceability combinations): the
// run, which would compute nothing, is refused before it starts, naming what
// the job lacks; no result, no log.
TEST(BearingCalc, NessunaCombinazioneAbilitata) {
    CartellaTemporanea a;
    const std::filesystem::path geo = a.percorso() / "Prova_data" / "geo";
    std::filesystem::create_directories(geo);
    std::filesystem::create_directories(a.percorso() / "log");
    ScriviStratigrafie(geo);
    vantora::test::ModelloGeot g;
    g.normativa = 6;
    g.combinazioni = vantora::test::CombinazioniGeot(2, 3);  // SLE frequent
    vantora::test::PlintoGeot p;
    p.numero = 11;
    p.z = -50;
    p.azioni = {0, 0, -40000, 0, 0, 0, -0.5f, -1.0f};
    g.plinti.push_back(p);
    a.scrivi("Prova_data/geo/geot.geo", vantora::test::ContenutoGeot(g));
    const Esecuzione r =
        Esegui(a, {"--summary", "--run", "1", "--log-dir", a.str() + "/log", "--", "inter_geot" + geo.string() + "/"});
    ASSERT_EQ(r.stato, 1) << r.err;
    EXPECT_TRUE(Contiene(r.err, "(tipo 1) non si esegue nel modo di avvio 3 (inter_geot) su questo lavoro, che non ha "
                                "combinazioni di carico valide per il calcolo della portanza: nessun calcolo"))
        << r.err;
    EXPECT_EQ(r.out, "") << "a refused run prints no summary";
    EXPECT_FALSE(std::filesystem::exists(a.percorso() / "log" / "calc-1.rtf"));
}

}  // namespace
