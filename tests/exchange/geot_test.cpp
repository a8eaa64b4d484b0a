/*
 * Tests the reading of "geot.geo" with and without load combinations. A test takes a fixture file
 * or composes the text from record helpers, runs LeggiGeot or LeggiGeotGeometria on it, then
 * inspects what the reading left in the global model Mod, the global settings Imp and the recorded
 * messages. A reading either replaces the model or fails with a message naming the file and leaves
 * the model as it was, and many cases check both sides of that. Because the state is global, tests
 * that run several cases call SetUp again before each new model. The last tests carry the result
 * on to start-up, outlines and settlement points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/lists.h"
#include "core/outlines.h"
#include "core/results.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/settings.h"
#include "app/startup.h"
#include "exchange/geot.h"
#include "shallow/settlement/settlement_points.h"
#include "tests/exchange/geot_text.h"
#include "tests/support/temp_dir.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Without VANTORA_TEST_DATA the path is relative to the working directory, so the tests then have
// to run from the folder that holds "tests/data".
std::string Dati(const std::string& nome) {
    const char* d = std::getenv("VANTORA_TEST_DATA");
    return std::string(d ? d : "tests/data") + "/exchange/geot/" + nome;
}

// Binary mode keeps the CR LF pairs, which CutAtEveryLine searches for to place its cuts. A file
// that can't be opened gives an empty string instead of an error, so that test asserts the text
// isn't empty before using it.
std::string LeggiTutto(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Only what the reading is checked on is filled in: elements find their stratigraphy by the id,
// and the name turns up in the warning about unknown ids. No layers are set.
Stratigrafia Strat(Long id, const std::string& nome) {
    Stratigrafia s;
    s.Id = id;
    s.Nome = nome;
    s.QuotaFalda = -1;
    return s;
}

// The parts of the store a reading replaces.
bool StessoModello(const Modello& a, const Modello& b) {
    // Settings are not compared here, so a test that expects a failed reading to change nothing
    // must check the fields of Imp itself, as MalformedFilesFailAndLeaveTheModelAsItWas does. A
    // further field of Mod that the reader starts to replace has to be added to this list, or a
    // change to it after a failed reading goes unnoticed.
    return a.NumElementi == b.NumElementi && a.ElementoCorrente == b.ElementoCorrente && a.Elementi == b.Elementi &&
           a.CombElementi == b.CombElementi && a.NodiPlatee == b.NodiPlatee && a.NumNodiPlatee == b.NumNodiPlatee &&
           a.NumGusciPlatee == b.NumGusciPlatee && a.NumPlatee == b.NumPlatee && a.GusciPerPlatea == b.GusciPerPlatea &&
           a.Normativa == b.Normativa && a.FlagCombPortanza == b.FlagCombPortanza &&
           a.FlagCombCedimenti == b.FlagCombCedimenti && a.IntestazioneFile == b.IntestazioneFile &&
           a.FlagCombinazioneA2 == b.FlagCombinazioneA2;
}

// Gives the tests a known global state and a place to write their files. The two Leggi overloads
// turn a text, or a composed TestoGeot, into a file and read it; the outcome is then looked up in
// Mod, Imp and registro.
class Geot : public ::testing::Test {
protected:
    // Runs before each test through the framework and is also called by hand inside case loops, so
    // it must bring back the full starting state however the previous case ended: a model with two
    // stratigraphies, default settings, no linked services and an empty message list.
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        Serv() = Servizi{};
        // The tables start at one row, so a larger size after a reading can only come from that
        // reading.
        Mod.Elementi.ridimensiona(1);
        Mod.CombElementi.ridimensiona(1, 1);
        Mod.Stratigrafie.ridimensiona(2);
        // Two known ids, 1 and 2. Id 1 comes first and is therefore the one given to elements that
        // name an unknown stratigraphy; a test that needs an unknown id uses a value such as 5, 7
        // or 9.
        Mod.Stratigrafie[0] = Strat(1, "Argilla");
        Mod.Stratigrafie[1] = Strat(2, "Sabbia");
        Mod.NumStratigrafie = 2;
        registro.messaggi.clear();
        // From here on messages are recorded instead of shown, so a test can count them and check
        // their icon, title and text.
        ImpostaMessaggi(&registro);
    }
    // The registry is a member of the fixture and is destroyed with it, so the global pointer to
    // it has to be cleared here, before a later test could send a message through it. The services
    // go too, since LaunchModeTwoWithAMatOnly leaves in them a lambda that refers to its own local
    // variable.
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Serv() = Servizi{};
    }

    // Writes the text as "geot.geo" in a temporary folder and reads it.
    Esito Leggi(const std::string& testo, bool combinazioni = true) {
        // The same file name is used for each reading, so a later text replaces the earlier one in
        // the folder. The name matters to the tests on errors, which look for "geot.geo, riga " in
        // the message.
        const std::string p = cartella.scrivi("geot.geo", testo).string();
        return combinazioni ? LeggiGeot(p) : LeggiGeotGeometria(p);
    }
    Esito Leggi(const TestoGeot& t, bool combinazioni = true) { return Leggi(t.Testo(), combinazioni); }

    // Lives as long as the fixture: SetUp does not renew it, and a file written by one case is
    // still there for the next.
    CartellaTemporanea cartella;
    RegistroMessaggi registro;
};

// A minimal model: one beam from (0,0) to (600,0), B 100, one combination.
TestoGeot UnaTrave() {
    // Number 1, nodes 11 and 12, stratigraphy 1. Its two load points are the least the reader
    // accepts for a combination, and with the same -1 at both ends the pressure is -1 along the
    // whole beam. Tests on the header or the closing line use it where the beam itself doesn't
    // matter.
    TestoGeot t;
    t.travi.push_back(Trave("1,11,12,1", "0,0,0,600,0,0", "100,80,0,600,600",
                            {BloccoTrave(1, 1, {"0,-1,-1,-1", "600,-1,-1,-1"})}));
    return t;
}

// A square mat shell of side `lato` on nodes a, b, c, d (anticlockwise from
// (x0, y0)), with one load line per node for `nc` combinations.
void ShellQuadrata(TestoGeot& t, int numero, int platea, int primoNodo, double x0, double y0, double lato,
                   int nc = 1, const std::string& z = "-50", const std::string& tipo = "1") {
    // The corners take the numbers primoNodo to primoNodo + 3, and neighbouring shells do not
    // share nodes. Callers therefore step primoNodo by at least 4 to keep the numbers distinct;
    // the tests here step by 10.
    const double xs[4] = {x0, x0 + lato, x0 + lato, x0};
    const double ys[4] = {y0, y0, y0 + lato, y0 + lato};
    for (int m = 0; m < 4; ++m) {
        // With nc = 0 the node gets no load line, as the geometry-only reading needs, or a file
        // whose combination count is 0. Otherwise nc has to agree with the count the text
        // declares.
        Righe carichi;
        for (int k = 1; k <= nc; ++k) carichi.push_back(std::to_string(k) + "," + tipo + ",0,0,0,-0.5");
        t.nodi.push_back(Nodo(std::to_string(primoNodo + m) + "," + std::to_string(xs[m]) + "," +
                                  std::to_string(ys[m]) + "," + z,
                              carichi));
    }
    // After the four nodes come the thickness 40, the stratigraphy id 1 and the two shell
    // coefficients 2 and 0.01. Some tests patch this row by searching for ",40,1,", so a change of
    // its layout must be carried over to them.
    t.gusci.push_back({std::to_string(numero) + "," + std::to_string(platea) + "," + std::to_string(primoNodo) + "," +
                       std::to_string(primoNodo + 1) + "," + std::to_string(primoNodo + 2) + "," +
                       std::to_string(primoNodo + 3) + ",40,1,2,0.01"});
}

}  // namespace

// --- The complete fixture ----------------------------------------------------

TEST_F(Geot, CompleteModelHeaderAndCounts) {
    const Esito e = LeggiGeot(Dati("modello_completo.geo"));
    ASSERT_TRUE(e) << e.messaggio;

    // The heading is kept at a fixed width of 15 characters: "VERSIONE 5" is 10 long and five
    // blanks follow.
    EXPECT_EQ(Mod.IntestazioneFile.str(), "VERSIONE 5     ");
    EXPECT_EQ(Imp.RiservatoGeot, 7);
    EXPECT_FLOAT_EQ(Imp.RiservatoSuper, 0.25f);
    EXPECT_EQ(Imp.IndiceUnitaLunghezza, 1);
    EXPECT_EQ(Imp.FormatoImmagine, 1) << "5 in the file becomes 1";
    EXPECT_EQ(Imp.IndiceUnitaForza, 6);
    EXPECT_EQ(Imp.IndiceUnitaLunghezzaScambio, 1);
    EXPECT_EQ(Imp.IndiceUnitaForzaScambio, 6);
    EXPECT_EQ(Mod.Normativa, 6);
    EXPECT_EQ(Imp.ZonaSismica, 2);
    EXPECT_FLOAT_EQ(Imp.FattoreQz, 1.5f);
    EXPECT_FLOAT_EQ(Imp.KhModello, 0.15f);
    EXPECT_FLOAT_EQ(Imp.DatoSismico3, 0.3f);
    EXPECT_FLOAT_EQ(Imp.CoeffIntensitaSismica, 1.4f);
    // The file gives the overstrength factor twice over: the rule derives it from the behaviour
    // factors, then row 18 is read and wins. GammaRDRule checks the rule alone on version 4 files,
    // which have no such row.
    EXPECT_FLOAT_EQ(Imp.GammaRD, 1.25f) << "row 18 replaces the 1.3 of the rule";
    // Defaults of the 2018 code.
    const std::array<Integer, 16> portanza{0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0};
    EXPECT_EQ(Mod.FlagCombPortanza, portanza);

    // Two beams, two plinths, one single pile and three caps make 8 elements, and the nine mat
    // shells follow as elements 9 to 17.
    EXPECT_EQ(Mod.NumElementi, 17);
    // After a reading the current element is the last one.
    EXPECT_EQ(Mod.ElementoCorrente, 17);
    // The table of actions has one row per element and one column per combination, here 17 by 3.
    EXPECT_EQ(Mod.CombElementi.righe(), 17);
    EXPECT_EQ(Mod.CombElementi.colonne(), 3);
    EXPECT_EQ(Mod.NumNodiPlatee, 16);
    EXPECT_EQ(Mod.NumGusciPlatee, 9);
    EXPECT_EQ(Mod.NumPlatee, 1);
    EXPECT_TRUE(Mod.GusciPlatee.vuoto()) << "the shells are erased once the elements exist";
    EXPECT_EQ(Mod.NodiPlatee[1].Carichi[3].Tipo, 9);

    // Type 9 on the elements and the 2018 code: approach 1 and its warning,
    // after the one message on the unknown stratigraphy of beam 11.
    EXPECT_EQ(Imp.ApproccioProgetto, 1);
    // The order is part of the check: the warning on stratigraphies is shown first and the one on
    // the design approach last.
    ASSERT_EQ(registro.messaggi.size(), 2u);
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
    EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
    EXPECT_NE(registro.messaggi[0].testo.find("Trave n.  11 (stratigrafia 7)"), std::string::npos)
        << registro.messaggi[0].testo;
    EXPECT_EQ(registro.messaggi[1].icona, Icona::Critico);
    EXPECT_EQ(registro.messaggi[1].titolo, "Attenzione!");
    EXPECT_EQ(registro.messaggi[1].testo,
              "Le verifiche geotecniche ai sensi del DM 2018 richiedono l'utilizzo dell'approccio progettuale di "
              "TIPO 2.");
}

TEST_F(Geot, CompleteModelElements) {
    ASSERT_TRUE(LeggiGeot(Dati("modello_completo.geo")));
    struct Atteso {
        Long i;
        const char* tipo;
        const char* nome;
        Single b, l, h, lTravata, quota, angolo;
        Long vincoloTesta, strat;
    };
    // The expected angle shows how each kind treats the value it reads: the beam keeps its
    // direction as 270, the plinth of kind 2 turns 450 into 90, and the cap keeps -30. The mat
    // rows expect 300 x 300, the equivalent rectangle of the whole mat of nine 100 x 100 shells,
    // although one shell has an area of 10000.
    const Atteso casi[] = {
        {1, "TRV", "Trave n.  10", 100, 600, 80, 1200, 80, 0, 0, 1},
        {2, "TRV", "Trave n.  11", 100, 450, 60, 450, 65, 270, 0, 1},  // unknown id 7: the first
        {3, "PLN 1", "Plinto n.  20", 150, 200, 60, 200, 90, 30, 1, 1},
        {4, "PLN 2", "Plinto n.  21", 150, 200, 50, 200, 50, 90, 1, 2},  // 450 degrees
        {5, "PAL", "Palo n.  102", 120, 120, 60, 120, 80, 0, 0, 1},     // under the two beams
        {6, "PLP 5", "Plinto n.  40", 60, 240, 100, 240, 120, 90, 1, 1},  // Z - H - e, e = 20
        {7, "PLP 7", "Plinto n.  41", 180, 240, 90, 240, 110, -30, 1, 1},
        {8, "PLP 4", "Plinto n.  42", 120, 120, 80, 120, 100, 0, 0, 1},
        {9, "PLT", "Platea n.  501", 300, 300, 40, 300, 70, 0, 0, 2},
        {17, "PLT", "Platea n.  509", 300, 300, 40, 300, 70, 0, 0, 2},
    };
    for (const Atteso& a : casi) {
        SCOPED_TRACE(a.nome);
        const Elemento& el = Mod.Elementi[a.i];
        EXPECT_EQ(el.Tipo.rifilato(), a.tipo);
        EXPECT_EQ(el.Nome.rifilato(), a.nome);
        EXPECT_NEAR(el.B, a.b, 0.01);
        EXPECT_NEAR(el.L, a.l, 0.01);
        EXPECT_NEAR(el.H, a.h, 1e-4);
        EXPECT_NEAR(el.LTravata, a.lTravata, 0.01);
        EXPECT_NEAR(el.QuotaBase, a.quota, 1e-3);
        EXPECT_NEAR(el.Angolo, a.angolo, 1e-4);
        EXPECT_EQ(el.VincoloTesta, a.vincoloTesta);
        EXPECT_EQ(el.Strat.Id, a.strat);
        EXPECT_EQ(el.NumComb, 3);
    }
    EXPECT_EQ(Mod.Elementi[2].Strat.Nome.rifilato(), "Argilla");

    // A single pile has one node and stands at one point, so X1 and X2 are equal and its group
    // number is the node's number. Zeros in some rows of its record are replaced by defaults, as
    // the notes on the checks below tell.
    const Elemento& pal = Mod.Elementi[5];
    EXPECT_EQ(pal.Nodi[0], 102);
    EXPECT_EQ(pal.Gruppo, 102);
    EXPECT_FLOAT_EQ(pal.X1, 600);
    EXPECT_FLOAT_EQ(pal.X2, 600);
    EXPECT_FLOAT_EQ(pal.DiametroPalo, 60);
    EXPECT_FLOAT_EQ(pal.LunghezzaPalo, 1500);
    EXPECT_FLOAT_EQ(pal.EPalo, 300000);
    EXPECT_FLOAT_EQ(pal.PesoPalo, 0.0025f);
    EXPECT_EQ(pal.SvincoloTesta, 1);
    EXPECT_EQ(pal.VincoloPiedeVert, 1);
    EXPECT_EQ(pal.VincoloPiedeOriz, 0);
    EXPECT_EQ(pal.TipoPalo, 2) << "0 gives bored";
    EXPECT_EQ(pal.DatoPalo1, 1) << "0 gives 1";
    EXPECT_EQ(pal.DatoPalo2, 5);
    EXPECT_EQ(pal.TipoIniezione, 1);
    EXPECT_EQ(pal.TipoTerreno, 1);
    EXPECT_FLOAT_EQ(pal.EffGruppoV, 1.0f);
    EXPECT_FLOAT_EQ(pal.EffGruppoC, 0.9f);
    EXPECT_FLOAT_EQ(pal.EffGruppoT, 1.0f);
    EXPECT_FLOAT_EQ(Mod.Elementi[6].DistanzaBordo, 30);
    EXPECT_FLOAT_EQ(Mod.Elementi[6].InterasseX, 180);
    EXPECT_FLOAT_EQ(Mod.Elementi[7].InterasseY, 120);

    // Beam geometry.
    const Elemento& t = Mod.Elementi[1];
    EXPECT_EQ(t.Nodi[0], 101);
    EXPECT_EQ(t.Nodi[1], 102);
    // Its extent "0,-50,600,50" gives two corners of its 100 wide rectangle:
    // the axis runs along the nodes.
    EXPECT_EQ(t.Ingombro, (std::array<double, 4>{0, 0, 600, 0}));

    // Plinth of kind 1 at (100, 200), 200 x 150, offset (10, -5), turned 30 degrees.
    const Elemento& p = Mod.Elementi[3];
    EXPECT_EQ(p.BLungoX, 0);
    EXPECT_FLOAT_EQ(p.OffsetX, 10);
    EXPECT_FLOAT_EQ(p.OffsetY, -5);
    // Turns an offset from the node by 30 degrees anticlockwise and adds the node (100, 200). The
    // centre at (10, -5) becomes x = 100 + 8.66 + 2.5 = 111.16 and y = 200 + 5 - 4.33 = 200.67.
    const double c = std::cos(30 * M_PI / 180), s = std::sin(30 * M_PI / 180);
    auto ruota = [&](double dx, double dy) { return std::pair{100 + dx * c - dy * s, 200 + dx * s + dy * c}; };
    EXPECT_NEAR(p.XC, ruota(10, -5).first, 1e-3);
    EXPECT_NEAR(p.YC, ruota(10, -5).second, 1e-3);
    // Before turning, the corners are the offset plus or minus half the sizes: 10 + 100 = 110, 10
    // - 100 = -90, -5 + 75 = 70 and -5 - 75 = -80. The order is part of the check: it starts at
    // the corner of greatest x and least y and goes round anticlockwise.
    const std::pair<double, double> angoli[4] = {ruota(110, -80), ruota(110, 70), ruota(-90, 70), ruota(-90, -80)};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(p.Vertici[static_cast<std::size_t>(k)].x, angoli[k].first, 2e-3) << k;
        EXPECT_NEAR(p.Vertici[static_cast<std::size_t>(k)].y, angoli[k].second, 2e-3) << k;
    }
    // Plinth of kind 2 turned by 450 = 90 degrees about (400, 0).
    const PuntoPiano v2[4] = {{500, 75}, {300, 75}, {300, -75}, {500, -75}};
    // The plinth measures 150 along its own x and 200 along y. Its first corner (75, -100), turned
    // by 90 degrees, becomes (100, 75), hence (500, 75) about the node at (400, 0); the others
    // follow in the same order.
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(Mod.Elementi[4].Vertici[k].x, v2[k].x, 2e-3) << k;
        EXPECT_NEAR(Mod.Elementi[4].Vertici[k].y, v2[k].y, 2e-3) << k;
    }

    // First mat element: nodes 1, 2, 6, 5 of the 4 x 4 grid.
    const Elemento& m = Mod.Elementi[9];
    EXPECT_EQ(m.Nodi, (std::array<Long, 4>{1, 2, 6, 5}));
    EXPECT_FLOAT_EQ(m.XC, 50);
    EXPECT_FLOAT_EQ(m.YC, 50);
    EXPECT_FLOAT_EQ(m.Area, 10000);
    EXPECT_FLOAT_EQ(m.AreaGuscio, 10000);
    EXPECT_EQ(m.NumMacroPlatea, 1);
    // The outline of a mat element lies 5 cm inside the edges of its 100 x 100 shell, with the
    // corners in the same order as a plinth's: greatest x and least y first, then anticlockwise.
    const PuntoPiano vm[4] = {{95, 5}, {95, 95}, {5, 95}, {5, 5}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(m.Vertici[k].x, vm[k].x, 1e-4) << k;
        EXPECT_NEAR(m.Vertici[k].y, vm[k].y, 1e-4) << k;
    }
}

TEST_F(Geot, CompleteModelActions) {
    ASSERT_TRUE(LeggiGeot(Dati("modello_completo.geo")));
    // A Single has 24 significant bits, so near 100 million it can hold only multiples of 8. The
    // reader's 99999999, put in place of an eccentricity when the axial force is next to nothing,
    // is therefore stored as 100000000, and the comparison has to use that value.
    constexpr Single kSenzaN = 100000000.0f;
    struct Caso {
        Long e, c;
        CombElemento atteso;
        double tol;
    };
    // The columns of the expected row are Numero, Tipo, Sisma, EccB, EccL, TB, TL, N, TTmin,
    // TTmax. Mat elements use the same fields for other quantities: EccB holds the shear (10 in
    // the first combination) and EccL, TB, TL and N hold the pressures at the four nodes. For
    // piles and caps EccB and EccL hold moments and TTmin holds the torsional one.
    const Caso casi[] = {
        // Beam: as read; a positive soil pressure is stored as 0.
        {1, 1, {1, 1, 0, 0.5f, 1, 100, 200, -5000, -0.8f, 0}, 1e-6},
        {1, 3, {3, 9, 0, 0, 0, 0, 0, -4000, 0, 0}, 1e-6},
        // Plinth 200 x 150 (B along y): EccB = Mx'/N, EccL = -My'/N, TB = Fy, TL = Fx.
        {3, 1, {1, 1, 0, 6.1f, -9.2f, 20, 10, -1000, -0.5f, 0}, 1e-5},
        {3, 2, {2, 2, 0, kSenzaN, kSenzaN, 0, 0, 0, 0, 0}, 0},
        {3, 3, {3, 9, 0, 5, -10, 0, 0, -500, 0, 0}, 1e-5},
        // Plinth 150 x 200 (B along x): EccB = My'/N, EccL = Mx'/N, TB = Fx, TL = Fy.
        {4, 1, {1, 1, 0, -0.7f, 0.9f, 10, 20, -1000, 0, 0}, 1e-5},
        // Single pile: H is 0 when the actions are read.
        {5, 1, {1, 1, 0, 2000, 1000, 20, 10, -3000, 5, 0}, 1e-3},
        // Cap with H = 100.
        {6, 1, {1, 1, 0, 3000, -1000, 20, 10, -3000, 5, 0}, 1e-3},
        // Mat element: pressures 2 x -0.5 at the four nodes, shear 4 x 2500 x 0.01 x 0.1.
        {9, 1, {1, 1, 0, 10, -1, -1, -1, -1, 0, 0}, 1e-4},
        {9, 3, {3, 9, 0, 0, -2, -2, -2, -2, 0, 0}, 1e-4},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(testing::Message() << "element " << k.e << " column " << k.c);
        const CombElemento& c = Mod.CombElementi(k.e, k.c);
        EXPECT_EQ(c.Numero, k.atteso.Numero);
        EXPECT_EQ(c.Tipo, k.atteso.Tipo);
        EXPECT_EQ(c.Sisma, k.atteso.Sisma);
        EXPECT_NEAR(c.EccB, k.atteso.EccB, k.tol);
        EXPECT_NEAR(c.EccL, k.atteso.EccL, k.tol);
        EXPECT_NEAR(c.TB, k.atteso.TB, k.tol);
        EXPECT_NEAR(c.TL, k.atteso.TL, k.tol);
        EXPECT_NEAR(c.N, k.atteso.N, k.tol);
        EXPECT_NEAR(c.TTmin, k.atteso.TTmin, k.tol);
        EXPECT_NEAR(c.TTmax, k.atteso.TTmax, k.tol);
    }
    EXPECT_EQ(Mod.CombElementi(3, 2).EccB, kSenzaN) << "99999999 held as a Single";

    // Beam stations: L 600, B 100 -> 5 stations; L 450 -> 4, made odd: 5.
    const Elemento& t = Mod.Elementi[1];
    // The stations divide the beam evenly and include both ends: 600 over 4 intervals gives one
    // every 150. The arrays are indexed from 1, which is why the expected list is read at k - 1.
    ASSERT_EQ(t.NumStazioni, 5);
    const Single stazioni[] = {0, 150, 300, 450, 600};
    for (Long k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(t.Stazioni[static_cast<std::size_t>(k)], stazioni[k - 1]);
    EXPECT_EQ(t.PressioniSX.righe(), 5);
    EXPECT_EQ(t.PressioniSX.colonne(), 3);
    struct Pressione {
        Long k, j;
        Single sx, ce, dx;
    };
    // Station values are interpolated between the points of the file. On the left edge column 1
    // goes from -1 to -3 over 600, so station 2 at x 150 gives -1 - 2 x 150 / 600 = -1.5. Column 2
    // reaches -2 at the middle and returns to -1, which shows that interpolation works interval by
    // interval and not between the ends.
    const Pressione pressioni[] = {
        {1, 1, -1, -2, -3},       {2, 1, -1.5f, -2.5f, -3.5f}, {3, 1, -2, -3, -4},
        {5, 1, -3, -4, -5},       {2, 2, -1.5f, -1.5f, -1.5f}, {3, 2, -2, -2, -2},
        {4, 2, -1.5f, -1.5f, -1.5f}, {5, 2, -1, -1, -1},
    };
    for (const Pressione& p : pressioni) {
        SCOPED_TRACE(testing::Message() << "station " << p.k << " column " << p.j);
        EXPECT_NEAR(t.PressioniSX(p.k, p.j), p.sx, 1e-5);
        EXPECT_NEAR(t.PressioniCE(p.k, p.j), p.ce, 1e-5);
        EXPECT_NEAR(t.PressioniDX(p.k, p.j), p.dx, 1e-5);
    }
    const Elemento& t2 = Mod.Elementi[2];
    ASSERT_EQ(t2.NumStazioni, 5);
    // 450 over the 4 intervals of 5 stations gives 112.5.
    EXPECT_FLOAT_EQ(t2.Stazioni[2], 112.5f);
    EXPECT_NEAR(t2.PressioniDX(3, 3), -4.5f, 1e-5);  // (-3 + -6) / 2 at the middle
}

// --- Header --------------------------------------------------------------------

TEST_F(Geot, HeaderVersionsGateTheSeismicRows) {
    // The heading decides which rows the reader expects. Up to version 3 there are no rows on the
    // code of practice, so the settings stay as they were; from 4 on they are read and the
    // combination slots are set by the code; from 5 on row 18 is read as well.
    struct Caso {
        int versione;
        const char* intestazione;
        Integer normativa;
        Single gammaRD;
        bool predefinite;  // slots set by the code of the file
    };
    // Before the reading: code 2, GammaRD 1.7, one custom slot.
    const Caso casi[] = {
        {3, "VERSIONE 3", 2, 1.7f, false},
        {4, "VERSIONE 4", 4, 1.1f, true},     // rule: q 3.9, class 1
        {4, "VERSIONE 4.5", 4, 1.1f, true},   // a version between 4 and 5 is read as a real
        {5, "VERSIONE 5", 4, 1.25f, true},    // row 18 replaces the rule
        {5, "REVISION 5", 4, 1.25f, true},    // the word is ignored: characters 9 to 15 give 5
        {3, "VER 5", 2, 1.7f, false},         // no number in characters 9 to 15: version 0
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.intestazione);
        SetUp();
        // These are markers, unlike what the file would give: a value still present after the
        // reading shows that the header left it alone, and a changed one that it was replaced.
        Mod.Normativa = 2;
        Imp.GammaRD = 1.7f;
        Imp.ZonaSismica = 9;
        Mod.FlagCombPortanza[0] = 1;
        TestoGeot t = UnaTrave();
        // The version sets which rows are written, while the heading put in below is what the
        // reader interprets. In "VER 5" the two differ on purpose: the text has the rows of
        // version 3, and the reading succeeds only if the heading counts as an older version.
        t.versione = c.versione;
        t.riga13 = "4,0";
        t.riga15 = "3.9,3.9,1,1,0";
        std::string testo = t.Testo();
        // Only the first line is exchanged, up to but not including its CR, so the line ending
        // stays in place.
        testo.replace(0, testo.find('\r'), c.intestazione);
        const Esito esito = Leggi(testo);
        ASSERT_TRUE(esito) << esito.messaggio;
        EXPECT_EQ(Mod.Normativa, c.normativa);
        EXPECT_FLOAT_EQ(Imp.GammaRD, c.gammaRD);
        EXPECT_EQ(Imp.ZonaSismica, c.predefinite ? 2 : 9);
        // The code's defaults replace the whole set of slots: the custom slot 0 is switched off
        // again, not merely joined by the slots of the code.
        EXPECT_EQ(Mod.FlagCombPortanza[0], c.predefinite ? 0 : 1);
        EXPECT_EQ(Mod.FlagCombPortanza[4], c.predefinite ? 1 : 0) << "code 4 switches slot 4 on";
        EXPECT_EQ(Mod.NumElementi, 1);
    }
}

TEST_F(Geot, GammaRDRule) {
    struct Caso {
        const char* riga15;  // qx, qy, qz, class, unit flag
        const char* riga13;  // code, existing material
        Single atteso;
    };
    const Caso casi[] = {
        {"1,1,1,0,0", "6,0", 1.0f},   {"3.9,1,1,0,0", "6,0", 1.3f}, {"3.9,1,1,1,0", "6,0", 1.1f},
        {"3.9,1,1,2,0", "6,0", 1.0f}, {"1,2.5,1,0,0", "6,0", 1.3f}, {"3.9,3.9,1,0,0", "6,1", 1.0f},
        {"3.9,3.9,1,0,1", "6,0", 1.0f},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga15);
        SetUp();
        TestoGeot t = UnaTrave();
        // Version 4 is needed here: a version 5 file also has row 18, whose value would replace
        // the result of the rule.
        t.versione = 4;
        t.riga15 = c.riga15;
        t.riga13 = c.riga13;
        ASSERT_TRUE(Leggi(t));
        EXPECT_FLOAT_EQ(Imp.GammaRD, c.atteso);
    }
}

// --- Beams -------------------------------------------------------------------------

TEST_F(Geot, BeamDirection) {
    // The angle is that of the direction from node 1 to node 2, anticlockwise from x and kept from
    // 0 up to 360. It differs from what BordoElemento leaves later, which is reduced to -90..90:
    // the 270 of the first case would become -90 there.
    struct Caso {
        const char* estremi;
        Single angolo;
    };
    const Caso casi[] = {
        {"0,0,0,0,-300,0", 270}, {"0,0,0,-300,0,0", 180}, {"0,0,0,300,300,0", 45},  {"0,0,0,0,300,0", 90},
        {"0,0,0,300,0,0", 0},    {"0,0,0,-300,300,0", 135}, {"0,0,0,-300,-300,0", 225}, {"0,0,0,300,-300,0", 315},
    };
    TestoGeot t;
    // The same length, 424.26, is written for all eight beams, although those along an axis are
    // 300 long. The angle must therefore depend on the end coordinates alone.
    for (const Caso& c : casi) t.travi.push_back(Trave("1,1,2,1", c.estremi, "100,80,0,424.26,424.26"));
    t.nc = "0";
    ASSERT_TRUE(Leggi(t));
    for (std::size_t i = 0; i < std::size(casi); ++i)
        EXPECT_NEAR(Mod.Elementi[static_cast<Long>(i) + 1].Angolo, casi[i].angolo, 1e-4) << casi[i].estremi;
}

TEST_F(Geot, BeamStationCounts) {
    // The count is L / (1.5 B), rounded with halves going to the even neighbour, plus 1; it is
    // then raised to at least 3 and to an odd number, so one station falls at the middle. For L
    // 1050 and B 100 that is 7 + 1 = 8, made 9, and the spacing is 1050 / 8 = 131.25.
    struct Caso {
        const char* l;
        const char* b;
        Long stazioni;
        Single seconda;  // abscissa of station 2
    };
    const Caso casi[] = {
        {"600", "100", 5, 150},  // R(4) + 1
        {"450", "100", 5, 112.5f},  // R(3) + 1 = 4, made odd
        {"375", "100", 3, 187.5f},  // R(2.5) = 2: the half goes to the even neighbour
        {"100", "200", 3, 50},      // at least 3
        {"1050", "100", 9, 131.25f},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "L " << c.l << " B " << c.b);
        SetUp();
        TestoGeot t;
        // The load points stand at 0 and L, so the beam is loaded over its whole length whatever
        // the case, and nothing but the count and the spacing varies.
        t.travi.push_back(Trave("1,1,2,1", std::string("0,0,0,") + c.l + ",0,0",
                                std::string(c.b) + ",80,0," + c.l + "," + c.l,
                                {BloccoTrave(1, 1, {"0,-1,-1,-1", std::string(c.l) + ",-1,-1,-1"})}));
        ASSERT_TRUE(Leggi(t));
        const Elemento& el = Mod.Elementi[1];
        EXPECT_EQ(el.NumStazioni, c.stazioni);
        EXPECT_FLOAT_EQ(el.Stazioni[1], 0);
        EXPECT_FLOAT_EQ(el.Stazioni[2], c.seconda);
        EXPECT_FLOAT_EQ(el.Stazioni[static_cast<std::size_t>(c.stazioni)], std::stof(c.l));
    }
}

TEST_F(Geot, BeamPressuresOutsideTheirPointsAndAtSharedAbscissae) {
    struct Caso {
        const char* nome;
        Righe punti;
        Single attese[5];  // axis pressure at the stations 0, 150, 300, 450, 600
    };
    const Caso casi[] = {
        // The first point lies after station 1: extrapolated from the first interval, not 0.
        {"first point at 10", {"10,-1,-1,-1", "600,-3,-3,-3"}, {}},
        // Points stopping at 300: later stations extrapolate the last interval, the last takes the last point.
        {"points up to 300", {"0,-1,-1,-1", "150,-2,-2,-2", "300,-2.5,-2.5,-2.5"}, {-1, -2, -2.5f, -3, -2.5f}},
        // A jump at 300: the station takes the interval that starts there.
        {"jump at 300", {"0,-1,-1,-1", "300,-2,-2,-2", "300,-5,-5,-5", "600,-5,-5,-5"}, {-1, -1.5f, -5, -5, -5}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        TestoGeot t;
        t.travi.push_back(Trave("1,1,2,1", "0,0,0,600,0,0", "100,80,0,600,600", {BloccoTrave(1, 1, c.punti)}));
        ASSERT_TRUE(Leggi(t));
        const Elemento& el = Mod.Elementi[1];
        ASSERT_EQ(el.NumStazioni, 5);
        // This case leaves its expected list empty, since the values are not round, and compares
        // with the line itself: station 1 at x 0 gives -1 + 20 / 590, about -0.966. The continue
        // below keeps the empty list, which reads as zeros, out of the general comparison.
        if (std::string(c.nome) == "first point at 10") {
            // Linear through (10, -1) and (600, -3) at every station but the last.
            for (Long k = 1; k <= 4; ++k) {
                const double x = 150.0 * (k - 1);
                EXPECT_NEAR(el.PressioniCE(k, 1), -1 - 2 * (x - 10) / 590, 1e-5) << k;
            }
            // The last station is not interpolated: it takes the value of the last point. The case
            // "points up to 300" shows the difference, as extrapolating would give -3.5 at x 600
            // and the check expects -2.5.
            EXPECT_FLOAT_EQ(el.PressioniCE(5, 1), -3);
            continue;
        }
        for (Long k = 1; k <= 5; ++k) EXPECT_NEAR(el.PressioniCE(k, 1), c.attese[k - 1], 1e-5) << k;
    }
}

TEST_F(Geot, BeamDataThatCannotBeUsedIsAReadError) {
    struct Caso {
        const char* nome;
        const char* sezione;
        Righe punti;
        const char* attesa;
    };
    // Two equal abscissae in a row are allowed as a jump (see the test above), but a decrease is
    // refused, and so are points that all share one abscissa, since they leave no interval to
    // interpolate in. A width of 0.001 is positive, yet 600 / (1.5 x 0.001) would ask for some
    // 400000 stations, so it is refused by the station count instead.
    const Caso casi[] = {
        {"zero width", "0,80,0,600,600", {"0,-1,-1,-1", "600,-1,-1,-1"}, "Trave n.  1: larghezza B non positiva"},
        {"zero length", "100,80,0,0,0", {"0,-1,-1,-1", "600,-1,-1,-1"}, "Trave n.  1: lunghezza L non positiva"},
        {"one point", "100,80,0,600,600", {"0,-1,-1,-1"}, "Trave n.  1, combinazione 1: servono almeno due punti"},
        {"no point", "100,80,0,600,600", {}, "servono almeno due punti"},
        {"decreasing", "100,80,0,600,600", {"0,-1,-1,-1", "400,-1,-1,-1", "300,-1,-1,-1"}, "non sono crescenti"},
        {"one abscissa", "100,80,0,600,600", {"0,-1,-1,-1", "0,-2,-2,-2"}, "stessa ascissa"},
        {"width too small", "0.001,80,0,600,600", {"0,-1,-1,-1", "600,-1,-1,-1"}, "troppe stazioni"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        TestoGeot t;
        t.travi.push_back(Trave("1,1,2,1", "0,0,0,600,0,0", c.sezione, {BloccoTrave(1, 1, c.punti)}));
        const Esito e = Leggi(t);
        ASSERT_FALSE(e);
        EXPECT_NE(e.messaggio.find(c.attesa), std::string::npos) << e.messaggio;
        // The file and line are part of the message even for faults found while the beam's data
        // are being worked out, so the user can find the record.
        EXPECT_NE(e.messaggio.find("geot.geo, riga "), std::string::npos) << e.messaggio;
        EXPECT_EQ(Mod.NumElementi, 0);
    }
}

// --- Plinths, piles and caps --------------------------------------------------------

TEST_F(Geot, PlinthSizesAndEccentricities) {
    struct Caso {
        const char* dx;
        const char* dy;
        const char* n;
        Single b, l;
        Long bLungoX;
        Single eccB, eccL, tb, tl;
    };
    // Fx 10, Fy 20, Mx 100, My 200, H 60, no offset:
    // Mx' = 100 - 60 * 20 = -1100, My' = 200 + 60 * 10 = 800.
    const Caso casi[] = {
        {"200", "150", "-1000", 150, 200, 0, 1.1f, 0.8f, 20, 10},
        {"150", "200", "-1000", 150, 200, 1, -0.8f, 1.1f, 10, 20},
        {"200", "200", "-1000", 200, 200, 0, 1.1f, 0.8f, 20, 10},
        {"200", "150", "0", 150, 200, 0, 1e8f, 1e8f, 20, 10},
        {"200", "150", "0.0001", 150, 200, 0, 1e8f, 1e8f, 20, 10},  // |N| not above 0.0001
        {"200", "150", "-0.0002", 150, 200, 0, -1100 / -0.0002f, -800 / -0.0002f, 20, 10},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.dx << " x " << c.dy << " N " << c.n);
        SetUp();
        TestoGeot t;
        // The height H of 60 used for the moments is the sum of the two heights given here, 40 and
        // 20.
        t.plinti.push_back(Plinto("5,1,0,0,0,0,0,0,0,1", 1, c.dx, c.dy, "40", "20", "0,0", "0",
                                  {BloccoNodo(1, 1, std::string("10,20,") + c.n, "100,200,7", "0.5,-0.25")}));
        ASSERT_TRUE(Leggi(t));
        const Elemento& el = Mod.Elementi[1];
        EXPECT_FLOAT_EQ(el.B, c.b);
        EXPECT_FLOAT_EQ(el.L, c.l);
        EXPECT_EQ(el.BLungoX, c.bLungoX);
        const CombElemento& k = Mod.CombElementi(1, 1);
        // The tolerance is relative because the expected values run from 0.8 up to 1e8; with N =
        // -0.0002, just past the limit, EccB is already 5.5 million.
        EXPECT_NEAR(k.EccB, c.eccB, std::fabs(c.eccB) * 1e-5);
        EXPECT_NEAR(k.EccL, c.eccL, std::fabs(c.eccL) * 1e-5);
        EXPECT_FLOAT_EQ(k.TB, c.tb);
        EXPECT_FLOAT_EQ(k.TL, c.tl);
        EXPECT_FLOAT_EQ(k.TTmin, 0) << "0.5 is stored as 0";
        EXPECT_FLOAT_EQ(k.TTmax, -0.25f);
    }
}

TEST_F(Geot, PlinthOutlineWithoutRotation) {
    TestoGeot t;
    t.nc = "0";
    // The node's level is -20 and the two heights 30 and 10 add up to 40, which puts the base at
    // -60. The offset and the angle are 0, so the corners are simply half the sizes either side of
    // the node.
    t.plinti.push_back(Plinto("5,1,0,0,0,0,0,-20,0,2", 2, "200", "100", "30", "10", "0,0", "0"));
    ASSERT_TRUE(Leggi(t));
    const Elemento& el = Mod.Elementi[1];
    const PuntoPiano attesi[4] = {{100, -50}, {100, 50}, {-100, 50}, {-100, -50}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(el.Vertici[k].x, attesi[k].x, 1e-3) << k;
        EXPECT_NEAR(el.Vertici[k].y, attesi[k].y, 1e-3) << k;
    }
    EXPECT_FLOAT_EQ(el.XC, 0);
    EXPECT_FLOAT_EQ(el.YC, 0);
    EXPECT_FLOAT_EQ(el.QuotaBase, 60) << "Z - H = -60, as a depth";
    EXPECT_EQ(el.Tipo.rifilato(), "PLN 2");
}

// The centre lies at its offset from the node and the corners at the
// plinth's half sizes from the centre, turned with the plinth about the
// node; an offset of a centimetre or less across (the centre 1 cm beside its
// node, a corner 0.5 cm beside it) keeps its direction.
TEST_F(Geot, PlinthCentreAndCornersAtTheirOffsetsAtAnyRotation) {
    const struct {
        // Here ox and oy are the offset of the centre from the node and alfa the rotation in
        // degrees. The third case puts a corner at x = 49.5 - 50 = -0.5 from the node, the fourth
        // one at y = -29.25 + 30 = 0.75 before turning.
        double dx, dy, ox, oy, alfa;
    } casi[] = {
        {100, 60, 1, 0, 0},    {100, 60, -1, 0.5, 30},  {100, 60, 49.5, 0, 0},   {100, 60, 0, -29.25, -45},
        {160, 220, 25, -1, -45}, {200, 100, 0.75, -30, 90}, {190, 190, 0, 0, 210},
    };
    // The node's coordinates are written a second time as text in the record below; the two have
    // to be changed together.
    const double x = 300, y = -120, g = 3.14159265358979323846 / 180;
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.dx << " x " << c.dy << " offset " << c.ox << ", " << c.oy << " at "
                                        << c.alfa);
        SetUp();
        TestoGeot t;
        t.nc = "0";
        t.plinti.push_back(Plinto("5,1,0,300,0,-120,0,0,0,1", 1, std::to_string(c.dx), std::to_string(c.dy), "40",
                                  "20", std::to_string(c.ox) + "," + std::to_string(c.oy), std::to_string(c.alfa)));
        ASSERT_TRUE(Leggi(t));
        const Elemento& el = Mod.Elementi[1];
        const double a = c.alfa * g;
        // Works out in double, independently of the reader, where a point given in the plinth's
        // own axes from the node ends up in plan: turned by the angle, then moved to the node.
        auto inPianta = [&](double u, double v) {
            return PuntoPiano{static_cast<Single>(x + u * std::cos(a) - v * std::sin(a)),
                              static_cast<Single>(y + u * std::sin(a) + v * std::cos(a))};
        };
        const PuntoPiano centro = inPianta(c.ox, c.oy);
        EXPECT_NEAR(el.XC, centro.x, 1e-3);
        EXPECT_NEAR(el.YC, centro.y, 1e-3);
        const double hx = c.dx / 2, hy = c.dy / 2;
        const PuntoPiano angoli[4] = {inPianta(c.ox + hx, c.oy - hy), inPianta(c.ox + hx, c.oy + hy),
                                      inPianta(c.ox - hx, c.oy + hy), inPianta(c.ox - hx, c.oy - hy)};
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(el.Vertici[k].x, angoli[k].x, 1e-3) << k;
            EXPECT_NEAR(el.Vertici[k].y, angoli[k].y, 1e-3) << k;
            const PuntoPiano& p = el.Vertici[k];
            const PuntoPiano& q = el.Vertici[(k + 1) % 4];
            // The lengths of the sides depend neither on the node nor on the angle, so this
            // catches a distorted outline even if its corners pass one by one. Sides 0 and 2 join
            // corners that differ in y, hence dy; sides 1 and 3 have the length dx.
            EXPECT_NEAR(std::hypot(q.x - p.x, q.y - p.y), k % 2 == 0 ? c.dy : c.dx, 1e-3) << "side " << k;
        }
    }
}

TEST_F(Geot, PileAndCapEquivalentSizesByKind) {
    // Caps are replaced by a rectangle, or by a square of equal area where the cap is a triangle
    // or a pentagon. With d 60 and a spacing of 180, the triangle's side is 180 + 103.92 = 283.92
    // and its square about 186.8 wide; the pentagon has an apothem of 30 + 123.88 = 153.88 and a
    // square of about 293.3.
    const double d = 60, ix = 180;
    const double lato6 = ix + d * std::sin(M_PI / 3) / std::sin(M_PI / 6);
    const double triangolo = std::sqrt(3.0) / 4 * lato6 * lato6;  // equilateral triangle of side s
    const double a9 = d / 2 + ix / (2 * std::tan(M_PI / 5));
    const double pentagono = 5 * a9 * (2 * a9 * std::tan(M_PI / 5)) / 2;  // regular pentagon, apothem a
    struct Caso {
        int tipo;
        double b, l, h;
        const char* tipoCodice;
        Long vincolo;
    };
    // The rectangular sizes follow from the diameter 60 and the spacings 180 and 120: kind 5 is 60
    // by 180 + 60, kind 7 is 120 + 60 by 180 + 60, and kinds 8 and 10 are 180 by 2 x 180 + 60 =
    // 420. Kinds 3 and 4 take twice the diameter. A single pile keeps H at 0 although its record
    // is given 100.
    const Caso casi[] = {
        {3, 120, 120, 0, "PAL", 0},
        {4, 120, 120, 100, "PLP 4", 0},
        {5, 60, 240, 100, "PLP 5", 1},
        {6, std::sqrt(triangolo), std::sqrt(triangolo), 100, "PLP 6", 1},
        {7, 180, 240, 100, "PLP 7", 1},
        {8, 180, 420, 100, "PLP 8", 1},
        {9, std::sqrt(pentagono), std::sqrt(pentagono), 100, "PLP 9", 1},
        {10, 180, 420, 100, "PLP 10", 1},
    };
    TestoGeot t;
    t.nc = "0";
    for (const Caso& c : casi)
        t.plinti.push_back(Palo(std::to_string(60 + c.tipo) + ",1,0,0,0,0,0,0,0," + std::to_string(c.tipo), c.tipo,
                                "60", "100", "180", "120", "0", "15"));
    ASSERT_TRUE(Leggi(t));
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        const Caso& c = casi[i];
        SCOPED_TRACE(c.tipoCodice);
        const Elemento& el = Mod.Elementi[static_cast<Long>(i) + 1];
        EXPECT_EQ(el.Tipo.rifilato(), c.tipoCodice);
        EXPECT_EQ(el.Nome.rifilato(), (c.tipo == 3 ? "Palo n.  " : "Plinto n.  ") + std::to_string(60 + c.tipo));
        EXPECT_NEAR(el.B, c.b, 1e-3);
        EXPECT_NEAR(el.L, c.l, 1e-3);
        EXPECT_FLOAT_EQ(el.LTravata, el.L);
        EXPECT_FLOAT_EQ(el.H, c.h);
        EXPECT_FLOAT_EQ(el.QuotaBase, c.h + 15) << "Z - H - e, as a depth";
        EXPECT_EQ(el.VincoloTesta, c.vincolo);
    }
}

// A pile's diameter or length outside its physical range is refused by the
// line it stands on and the model stays as it was; 0 (a diameter not given),
// the thinnest real pile and the longest length are read.
TEST_F(Geot, PileDiameterAndLengthOutsideTheirRangesAreRefusedByTheirLine) {
    struct Caso {
        const char* riga;
        const char* attesa;  // nullptr: read
        Single diametro;
    } casi[] = {
        {"0,0.5,1200", "diametro del palo fuori dai limiti fisici (0.50; ammesso 0 o da 5 a 100000 cm)", 0},
        {"0,-60,1200", "diametro del palo fuori dai limiti fisici (-60;", 0},
        {"0,100001,1200", "diametro del palo fuori dai limiti fisici (100001;", 0},
        {"0,60,1500000000", "lunghezza del palo fuori dai limiti fisici (1500000000;", 0},
        {"0,0,1200", nullptr, 0},
        {"0,5,1200", nullptr, 5},
        {"0,60,100000", nullptr, 60},
    };
    for (const Caso& c : casi) {
        // The model is loaded first, so that the comparison after a refusal has 17 elements to
        // protect and not an empty store.
        SCOPED_TRACE(c.riga);
        SetUp();
        ASSERT_TRUE(LeggiGeot(Dati("modello_completo.geo")));
        const Modello prima = Mod;
        TestoGeot t;
        t.nc = "0";
        t.plinti.push_back(Palo("7,1,0,0,0,0,0,0,0,3", 3, "60", "100", "180", "120", "0", "15"));
        std::string testo = t.Testo();
        // p points at the CR before the row, so the row itself starts at p + 2 and is 9 characters
        // long. Searching with the line ends on both sides avoids a match inside a longer row.
        const std::size_t p = testo.find("\r\n0,60,1200\r\n");
        ASSERT_NE(p, std::string::npos);
        testo.replace(p + 2, 9, c.riga);
        // The count covers the line feeds before the row that precedes the replaced one ends;
        // adding 1 gives the number of that preceding row, counted from 1, and adding 2 the number
        // of the replaced row.
        const long riga = static_cast<long>(std::count(testo.begin(), testo.begin() + static_cast<long>(p), '\n')) + 2;
        const Esito e = Leggi(testo);
        if (c.attesa == nullptr) {
            ASSERT_TRUE(e) << e.messaggio;
            EXPECT_EQ(Mod.Elementi[1].DiametroPalo, c.diametro);
            continue;
        }
        ASSERT_FALSE(e);
        EXPECT_NE(e.messaggio.find("geot.geo, riga " + std::to_string(riga) + ": Palo n.  7: " + c.attesa), std::string::npos)
            << e.messaggio;
        EXPECT_TRUE(StessoModello(Mod, prima)) << "the model must be unchanged";
    }
}

TEST_F(Geot, CapActionsAndAngles) {
    struct Caso {
        int tipo;
        const char* alfa;
        Single angolo;
    };
    // An angle above 360 is reduced by whole turns: 450 gives 90, 720 gives 0, and 1000.5 - 720
    // gives 280.5. Exactly 360 is not above the limit and stays, and a negative angle is kept as
    // it is. The cap on one pile, kind 4, has no direction and gets 0 whatever the file holds.
    const Caso casi[] = {{5, "450", 90}, {7, "-30", -30}, {8, "720", 0}, {9, "360", 360}, {10, "1000.5", 280.5f},
                         {4, "450", 0}};
    TestoGeot t;
    for (const Caso& c : casi)
        t.plinti.push_back(Palo("7,1,0,0,0,0,0,0,0," + std::to_string(c.tipo), c.tipo, "60", "100", "180", "120",
                                c.alfa, "0", {BloccoNodo(4, 2, "10,20,-500", "1000,2000,5", "-3,-4")}));
    ASSERT_TRUE(Leggi(t));
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        SCOPED_TRACE(casi[i].alfa);
        const Long e = static_cast<Long>(i) + 1;
        EXPECT_NEAR(Mod.Elementi[e].Angolo, casi[i].angolo, 1e-3);
        // The block carries combination number 4 but is the first of its element, so it is found
        // in column 1: columns follow the order of the blocks and not their numbers.
        const CombElemento& k = Mod.CombElementi(e, 1);
        // With H 100, My + H Fx = 2000 + 100 x 10 = 3000, and on the next line Mx - H Fy = 1000 -
        // 100 x 20 = -1000. The pressures -3 and -4 of the block do not reach the table: for a cap
        // TTmin holds the torsional moment 5.
        EXPECT_FLOAT_EQ(k.EccB, 3000);   // My + H Fx
        EXPECT_FLOAT_EQ(k.EccL, -1000);  // Mx - H Fy
        EXPECT_FLOAT_EQ(k.TB, 20);
        EXPECT_FLOAT_EQ(k.TL, 10);
        EXPECT_FLOAT_EQ(k.N, -500);
        EXPECT_FLOAT_EQ(k.TTmin, 5);
        EXPECT_FLOAT_EQ(k.TTmax, 0);
    }
}

TEST_F(Geot, KindsOutsideOneToTenAreReadErrors) {
    for (const char* tipo : {"0", "-1", "11"}) {
        SCOPED_TRACE(tipo);
        SetUp();
        TestoGeot t;
        t.nc = "0";
        // The body of the record is that of a valid kind 1 plinth, so the kind number is the one
        // thing left to refuse.
        t.plinti.push_back(Plinto(std::string("5,1,0,0,0,0,0,0,0,") + tipo, 1, "100", "100", "50", "0", "0,0", "0"));
        const Esito e = Leggi(t);
        ASSERT_FALSE(e);
        EXPECT_NE(e.messaggio.find(std::string("elemento n.  5: tipo ") + tipo + " non previsto"), std::string::npos)
            << e.messaggio;
    }
}

// --- Stratigraphies ----------------------------------------------------------------------

TEST_F(Geot, UnknownStratigraphyTakesTheFirstWithOneWarning) {
    TestoGeot t;
    t.nc = "0";
    t.travi.push_back(Trave("1,1,2,9", "0,0,0,600,0,0", "100,80,0,600,600"));
    t.travi.push_back(Trave("2,2,3,0", "0,0,0,600,0,0", "100,80,0,600,600"));  // 0: the first, silently
    t.travi.push_back(Trave("3,2,3,2", "0,0,0,600,0,0", "100,80,0,600,600"));
    ShellQuadrata(t, 8, 1, 100, 0, 0, 100, 0);
    // Changes the shell's stratigraphy from 1 to 8 by patching its row, since ShellQuadrata has no
    // parameter for it. The thickness 40 before it makes the match unique.
    t.gusci[0][0].replace(t.gusci[0][0].find(",40,1,"), 6, ",40,8,");
    ASSERT_TRUE(Leggi(t, false));
    EXPECT_EQ(Mod.Elementi[1].Strat.Id, 1);
    EXPECT_EQ(Mod.Elementi[2].Strat.Id, 1);
    EXPECT_EQ(Mod.Elementi[3].Strat.Id, 2);
    EXPECT_EQ(Mod.Elementi[4].Strat.Id, 1);
    // Beam 1 and the mat element share one message, which lists them in element order. Beam 2 is
    // missing from it because id 0 counts as "not given" and not as unknown.
    ASSERT_EQ(registro.messaggi.size(), 1u);
    const Messaggio& m = registro.messaggi[0];
    EXPECT_EQ(m.icona, Icona::Avviso);
    EXPECT_EQ(m.titolo, "Attenzione!");
    EXPECT_EQ(m.testo,
              "I seguenti elementi indicano una stratigrafia inesistente; è stata loro assegnata la prima "
              "stratigrafia (\"Argilla\"):\rTrave n.  1 (stratigrafia 9)\rPlatea n.  8 (stratigrafia 8)");

    // In English, and a long list cut after twenty names.
    SetUp();
    // The language is set after SetUp, which replaces the whole of Mod and with it the language.
    Mod.LinguaInglese = 1;
    TestoGeot molti;
    molti.nc = "0";
    // All 25 beams name the unknown id 5: twenty are listed and the other five are given as a
    // number.
    for (int i = 1; i <= 25; ++i) molti.travi.push_back(Trave(std::to_string(i) + ",1,2,5", "0,0,0,600,0,0", "100,80,0,600,600"));
    ASSERT_TRUE(Leggi(molti, false));
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].titolo, "Warning!");
    EXPECT_NE(registro.messaggi[0].testo.find("Trave n.  20 (stratigraphy 5)\r... and 5 more elements."),
              std::string::npos)
        << registro.messaggi[0].testo;
}

TEST_F(Geot, NoStratigraphyAtAllGivesNoWarning) {
    // The table and its count are kept separately and both have to be emptied. With no first
    // stratigraphy to fall back on, the element gets id 0 and there is nothing to warn about.
    Mod.Stratigrafie.ridimensiona(0);
    Mod.NumStratigrafie = 0;
    TestoGeot t = UnaTrave();
    ASSERT_TRUE(Leggi(t));
    EXPECT_EQ(Mod.Elementi[1].Strat.Id, 0);
    EXPECT_TRUE(registro.messaggi.empty());
}

// --- Mats, levels, piles, design approach --------------------------------------------------

TEST_F(Geot, ShellsAreGroupedByMat) {
    // Mats 7, 3, 7, 3, 5 in file order: the list is 7, 3, 5 and the shells
    // come out as 1, 3, 2, 4, 5.
    TestoGeot t;
    t.nc = "0";
    const int platee[] = {7, 3, 7, 3, 5};
    for (int i = 0; i < 5; ++i) ShellQuadrata(t, i + 1, platee[i], 10 * (i + 1), 200.0 * i, 0, 100, 0);
    ASSERT_TRUE(Leggi(t, false));
    EXPECT_EQ(Mod.NumPlatee, 3);
    // The shells per mat are stored from index 0, in the order in which the mats first appear, and
    // not by mat number: 7, 3, 5 gives 2, 2, 1.
    EXPECT_EQ(Mod.GusciPerPlatea[0], 2);
    EXPECT_EQ(Mod.GusciPerPlatea[1], 2);
    EXPECT_EQ(Mod.GusciPerPlatea[2], 1);
    const Long numeri[] = {1, 3, 2, 4, 5};
    const Long mat[] = {7, 7, 3, 3, 5};
    for (Long e = 1; e <= 5; ++e) {
        EXPECT_EQ(Mod.Elementi[e].Numero, numeri[e - 1]) << e;
        EXPECT_EQ(Mod.Elementi[e].NumMacroPlatea, mat[e - 1]) << e;
        // Each mat of one shell of 100 x 100, or two of them side by side at 200 cm.
        EXPECT_NEAR(Mod.Elementi[e].B * Mod.Elementi[e].L, mat[e - 1] == 5 ? 10000 : 20000, 0.5) << e;
    }

    // Two shells of two mats: nothing moves.
    SetUp();
    TestoGeot due;
    due.nc = "0";
    // Mat 4 comes before mat 2 because it is met first in the file; the numbers themselves are not
    // sorted.
    ShellQuadrata(due, 1, 4, 10, 0, 0, 100, 0);
    ShellQuadrata(due, 2, 2, 20, 200, 0, 100, 0);
    ASSERT_TRUE(Leggi(due, false));
    EXPECT_EQ(Mod.Elementi[1].Numero, 1);
    EXPECT_EQ(Mod.GusciPerPlatea[0], 1);
    EXPECT_EQ(Mod.GusciPerPlatea[1], 1);
}

// The grouping exchanges shells as the mats are taken in turn; the reader
// must give the same order as that scan on any sequence of mat numbers.
TEST_F(Geot, ShellGroupingMatchesTheScanOnRandomMeshes) {
    // The seed is fixed and the numbers are taken as plain remainders of the generator's output,
    // which the C++ standard defines, so the same meshes are tried on each platform and a failing
    // attempt can be repeated. A mesh has 3 to 42 shells in at most 6 mats.
    std::mt19937 caso(12345);
    for (int prova = 0; prova < 20; ++prova) {
        SCOPED_TRACE(prova);
        SetUp();
        const int ns = 3 + static_cast<int>(caso() % 40);
        const int numeroPlatee = 1 + static_cast<int>(caso() % 6);
        std::vector<int> platea(static_cast<std::size_t>(ns) + 1);
        TestoGeot t;
        t.nc = "0";
        for (int v = 1; v <= ns; ++v) {
            platea[static_cast<std::size_t>(v)] = 1 + static_cast<int>(caso() % static_cast<unsigned>(numeroPlatee));
            ShellQuadrata(t, v, platea[static_cast<std::size_t>(v)], 10 * v, 200.0 * v, 0, 100, 0);
        }
        // The scan, as written: for each mat of the list, shells 2..NS.
        std::vector<int> lista;
        for (int v = 1; v <= ns; ++v)
            if (std::find(lista.begin(), lista.end(), platea[static_cast<std::size_t>(v)]) == lista.end())
                lista.push_back(platea[static_cast<std::size_t>(v)]);
        std::vector<int> guscio(static_cast<std::size_t>(ns) + 1);
        for (int v = 1; v <= ns; ++v) guscio[static_cast<std::size_t>(v)] = v;
        // q is the next position to fill. It starts at 2 because shell 1 belongs to the first mat
        // of the list and stays where it is. Positions before q hold mats already taken, so a
        // match is found at q or later and a swap never disturbs them.
        int q = 2;
        for (const int p : lista)
            for (int w = 2; w <= ns; ++w)
                if (platea[static_cast<std::size_t>(guscio[static_cast<std::size_t>(w)])] == p) {
                    // Swapping, unlike a stable sort, can turn round the shells of a later mat.
                    // With mats 7, 3, 3, 7 shell 4 changes places with shell 2, giving 1, 4, 3, 2:
                    // the shells of mat 3 now come as 3, 2. The reader has to reproduce this order
                    // too.
                    std::swap(guscio[static_cast<std::size_t>(w)], guscio[static_cast<std::size_t>(q)]);
                    ++q;
                }
        ASSERT_TRUE(Leggi(t, false));
        for (int v = 1; v <= ns; ++v)
            ASSERT_EQ(Mod.Elementi[v].Numero, guscio[static_cast<std::size_t>(v)]) << "position " << v;
    }
}

TEST_F(Geot, ShellLevelsAndMissingNodes) {
    // Level -50 at the four nodes, thickness 40: base level -70, depth 70.
    TestoGeot t;
    t.nc = "0";
    ShellQuadrata(t, 1, 1, 10, 0, 0, 100, 0);
    ASSERT_TRUE(Leggi(t, false));
    EXPECT_FLOAT_EQ(Mod.Elementi[1].QuotaBase, 70);
    EXPECT_FLOAT_EQ(Mod.Elementi[1].H, 40);

    // A shell naming node 99, which is not in the list: a read error naming both.
    SetUp();
    // The first row of the shell's record is replaced; its third node is now 99, while the node
    // list still holds 10 to 13.
    t.gusci[0][0] = "1,1,10,11,99,13,40,1,2,0.01";
    const Esito e = Leggi(t, false);
    ASSERT_FALSE(e);
    EXPECT_NE(e.messaggio.find("Platea n.  1: il nodo 99 non è nell'elenco dei nodi"), std::string::npos)
        << e.messaggio;
    // The shell is read near the end of the file, and still nothing of it is left in the model
    // after the error.
    EXPECT_EQ(Mod.NumElementi, 0);
}

TEST_F(Geot, ZeroAreaShellIsAReadErrorAtItsLine) {
    TestoGeot t;
    t.nc = "0";
    ShellQuadrata(t, 1, 1, 10, 0, 0, 100, 0);
    ShellQuadrata(t, 2, 1, 20, 100, 0, 100, 0);
    // Shell 2 on three aligned nodes and a repeated one.
    t.gusci[1][0] = "2,1,20,21,20,20,40,1,2,0.01";
    const std::string testo = t.Testo();
    const Esito e = Leggi(testo, false);
    ASSERT_FALSE(e);
    EXPECT_NE(e.messaggio.find("Platea n.  2: area nulla"), std::string::npos) << e.messaggio;
    // The line of shell 2 is the next to last.
    const long righe = static_cast<long>(std::count(testo.begin(), testo.end(), '\n'));
    EXPECT_NE(e.messaggio.find("riga " + std::to_string(righe - 1) + ":"), std::string::npos) << e.messaggio;
}

TEST_F(Geot, LevelsBecomeDepths) {
    struct Caso {
        std::vector<const char*> z;  // plinth node levels, height 0
        std::vector<Single> profondita;
    };
    // Depths are measured downwards from the highest level of the model, or from 0 if no level is
    // above it. With a highest level of 20, -100 becomes 120 and -150 becomes 170; without it they
    // become 100 and 150.
    const Caso casi[] = {
        {{"-100", "-150", "20"}, {120, 170, 0}},
        {{"-100", "-150"}, {100, 150}},
        {{"0", "-40"}, {0, 40}},
    };
    for (const Caso& c : casi) {
        SetUp();
        TestoGeot t;
        t.nc = "0";
        for (const char* z : c.z)
            t.plinti.push_back(Plinto(std::string("5,1,0,0,0,0,0,") + z + ",0,1", 1, "100", "100", "0", "0", "0,0", "0"));
        ASSERT_TRUE(Leggi(t, false));
        // The plinths of a case share the number 5, which the reader accepts, so they are looked
        // up by their position.
        for (std::size_t i = 0; i < c.profondita.size(); ++i)
            EXPECT_FLOAT_EQ(Mod.Elementi[static_cast<Long>(i) + 1].QuotaBase, c.profondita[i]) << i;
    }
}

TEST_F(Geot, SinglePilesTakeHeightAndDepthOfWhatStandsOnThem) {
    TestoGeot t;
    t.nc = "0";
    // Beam with end node 12, H 80, base level -120.
    t.travi.push_back(Trave("1,11,12,1", "0,0,-100,600,0,-100", "100,80,20,600,600"));
    // Mat shell on a node numbered 12: thickness 50, level -65, base -90.
    ShellQuadrata(t, 3, 1, 10, 600, 0, 100, 0, "-65");
    // Changes the thickness from 40 to 50, so the base lies at -65 - 25 = -90. Node 12 of this
    // shell is at (700, 100) and the pile below at (600, 0): what stands on a pile is found by the
    // node's number and not by its position.
    t.gusci[0][0] = "3,1,10,11,12,13,50,1,2,0.01";
    // Single pile at node 12, a cap of one pile at node 12, a pile elsewhere.
    t.plinti.push_back(Palo("12,1,0,600,0,0,0,-10,0,3", 3, "60", "0", "0", "0", "0", "0"));
    t.plinti.push_back(Palo("12,1,0,600,0,0,0,-10,0,4", 4, "60", "70", "0", "0", "0", "0"));
    t.plinti.push_back(Palo("14,1,0,900,0,0,0,-10,0,3", 3, "60", "0", "0", "0", "0", "0"));
    ASSERT_TRUE(Leggi(t, false));
    ASSERT_EQ(Mod.NumElementi, 5);
    // The elements are the beam, the pile, the cap, the second pile and the shell. The pile takes
    // the height 50 of the shell but the depth 120 of the beam, so the two values need not come
    // from the same element.
    EXPECT_FLOAT_EQ(Mod.Elementi[2].H, 50);
    EXPECT_FLOAT_EQ(Mod.Elementi[2].QuotaBase, 120);
    EXPECT_FLOAT_EQ(Mod.Elementi[3].H, 70) << "a cap is not changed";
    // Its own level and height still count: 10 + 70 = 80.
    EXPECT_FLOAT_EQ(Mod.Elementi[3].QuotaBase, 80);
    EXPECT_FLOAT_EQ(Mod.Elementi[4].H, 0);
    EXPECT_FLOAT_EQ(Mod.Elementi[4].QuotaBase, 10);
}

TEST_F(Geot, DesignApproachFromATypeNineCombination) {
    struct Caso {
        const char* nome;
        const char* codice;
        bool tipo9Nodo, tipo9Elemento;
        Integer approccio;
        bool messaggio;
    };
    // The type can stand on a mat node or on an element and is noticed in both places. Design
    // approach 1 follows in each of the three cases that have it, but the warning belongs to codes
    // 5 and 6: with code 4 the approach changes silently.
    const Caso casi[] = {
        {"code 6, type 9 on a mat node", "6,0", true, false, 1, true},
        {"code 5, type 9 on a beam", "5,0", false, true, 1, true},
        {"code 4, type 9", "4,0", false, true, 1, false},
        {"code 6, no type 9", "6,0", false, false, 2, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        TestoGeot t;
        t.riga13 = c.codice;
        t.travi.push_back(Trave("1,1,2,1", "0,0,0,600,0,0", "100,80,0,600,600",
                                {BloccoTrave(1, c.tipo9Elemento ? 9 : 1, {"0,-1,-1,-1", "600,-1,-1,-1"})}));
        // The shell is written in each case, so the text has the same shape throughout and only
        // the combination type moves between the node and the beam.
        ShellQuadrata(t, 3, 1, 10, 0, 0, 100, 1, "-50", c.tipo9Nodo ? "9" : "1");
        ASSERT_TRUE(Leggi(t));
        EXPECT_EQ(Imp.ApproccioProgetto, c.approccio);
        ASSERT_EQ(registro.messaggi.size(), c.messaggio ? 1u : 0u) << registro.messaggi.back().testo;
        if (c.messaggio) {
            EXPECT_EQ(registro.messaggi[0].icona, Icona::Critico);
            EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
        }
    }
    // Even in English the warning is the Italian one.
    SetUp();
    Mod.LinguaInglese = 1;
    TestoGeot t;
    t.travi.push_back(Trave("1,1,2,1", "0,0,0,600,0,0", "100,80,0,600,600",
                            {BloccoTrave(1, 9, {"0,-1,-1,-1", "600,-1,-1,-1"})}));
    ASSERT_TRUE(Leggi(t));
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
    EXPECT_EQ(registro.messaggi[0].testo.substr(0, 28), "Le verifiche geotecniche ai ");
}

TEST_F(Geot, NoMatStillNeedsTheClosingLine) {
    TestoGeot t = UnaTrave();
    ASSERT_TRUE(Leggi(t));
    EXPECT_EQ(Mod.NumGusciPlatee, 0);
    EXPECT_EQ(Mod.NumPlatee, 0);
    EXPECT_EQ(Mod.NumElementi, 1);

    // Nodes without shells: no mat, and no count left that points at nothing.
    SetUp();
    // Four nodes are declared with no shell to use them, and the reading succeeds with both counts
    // at 0.
    t.contePlatee = "4,0";
    ASSERT_TRUE(Leggi(t));
    EXPECT_EQ(Mod.NumNodiPlatee, 0);
    EXPECT_EQ(Mod.NumGusciPlatee, 0);

    SetUp();
    std::string testo = UnaTrave().Testo();
    // The search goes backwards to hit the line that closes the file; earlier sections end with a
    // "FINE" of their own, such as "PLINTI FINE", and must stay.
    testo.erase(testo.rfind("FINE\r\n"));
    const Esito e = Leggi(testo);
    ASSERT_FALSE(e);
    EXPECT_NE(e.messaggio.find("fine del file"), std::string::npos) << e.messaggio;
}

// --- Read errors ---------------------------------------------------------------------------

TEST_F(Geot, MalformedFilesFailAndLeaveTheModelAsItWas) {
    // A refused value names its own line; a record beyond the declared
    // count names where the reader stands after its first item.
    struct Caso {
        const char* file;
        const char* attesa;
    };
    // The expected text begins with ", riga " and the number because the file name comes just
    // before it in the message. The name is checked on its own further down.
    const Caso casi[] = {
        {"beam_zero_width.geo", ", riga 24: Trave n.  1: larghezza B non positiva"},
        {"beam_count_too_small.geo", ", riga 31: le travi sono più delle 1 dichiarate"},
        {"plinth_count_too_small.geo", ", riga 44: i plinti e i pali sono più dei 1 dichiarati"},
        {"plinth_kind_11.geo", ", riga 34: elemento n.  5: tipo 11 non previsto"},
        {"text_in_numeric_item.geo", ", riga 24: Trave n.  1: \"abc\" non è un valore numerico"},
        {"shell_node_missing.geo", ", riga 59: Platea n.  2: il nodo 77 non è nell'elenco dei nodi"},
        {"ends_after_plinti_fine.geo", ", riga 43: fine del file"},
        {"negative_combination_count.geo", ", riga 4: numero di combinazioni di carico negativo"},
        {"beam_count_negative.geo", ", riga 20: numero di travi -1 fuori dai limiti"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        SetUp();
        // A model already loaded.
        ASSERT_TRUE(LeggiGeot(Dati("modello_completo.geo")));
        // The complete model leaves two messages of its own, which have to go before the check
        // that the failed reading shows none.
        registro.messaggi.clear();
        const Modello prima = Mod;
        // The settings are copied as well: the header with its code and seismic rows comes before
        // the faulty lines, so its values must not have reached Imp when the error is met.
        const Impostazioni primaImp = Imp;
        const Esito e = LeggiGeot(Dati(c.file));
        ASSERT_FALSE(e);
        EXPECT_NE(e.messaggio.find(c.attesa), std::string::npos) << e.messaggio;
        EXPECT_NE(e.messaggio.find(c.file), std::string::npos) << e.messaggio;
        EXPECT_NE(e.messaggio.find(", riga "), std::string::npos) << e.messaggio;
        EXPECT_TRUE(StessoModello(Mod, prima)) << "the model must be unchanged";
        EXPECT_EQ(Imp.GammaRD, primaImp.GammaRD);
        EXPECT_EQ(Imp.ApproccioProgetto, primaImp.ApproccioProgetto);
        EXPECT_TRUE(registro.messaggi.empty()) << "a failed reading shows nothing itself";
    }
    const Esito e = LeggiGeot(Dati("non_esiste.geo"));
    ASSERT_FALSE(e);
    EXPECT_NE(e.messaggio.find("non_esiste.geo"), std::string::npos);
}

// Every small valid fixture cut after each of its lines, and once in the
// middle of a line, must fail naming the file and a line and change nothing.
TEST_F(Geot, CutAtEveryLine) {
    struct Caso {
        const char* file;
        bool combinazioni;
    };
    // Each file is paired with the reading it was written for; the other reading could refuse it
    // uncut, and the cuts would then prove nothing.
    for (const Caso& c : {Caso{"modello_completo.geo", true}, Caso{"modello_geometria.geo", false},
                          Caso{"solo_platea.geo", false}, Caso{"modello_piccolo.geo", true}}) {
        SCOPED_TRACE(c.file);
        const std::string testo = LeggiTutto(Dati(c.file));
        ASSERT_FALSE(testo.empty());
        std::vector<std::size_t> tagli;
        // A cut falls just after each line end. The one at the very end of the file is left out,
        // as it would give the complete text, which has to succeed.
        for (std::size_t p = testo.find("\r\n"); p != std::string::npos; p = testo.find("\r\n", p + 2))
            if (p + 2 < testo.size()) tagli.push_back(p + 2);
        const std::size_t aMeta = testo.find("PLINTI FINE") + 8;  // "PLINTI F"
        tagli.push_back(aMeta);
        SetUp();
        // The uncut text must read first: only then can a failure below be put down to the cut.
        ASSERT_TRUE(Leggi(testo, c.combinazioni));
        const Long elementi = Mod.NumElementi;
        for (const std::size_t taglio : tagli) {
            SCOPED_TRACE(taglio);
            // These values are put back before each cut, because the store isn't reset inside the
            // loop. NumElementi is set to 1 while the table keeps the rows of the full model, so
            // that a change to either the count or the table shows up by itself.
            Mod.Normativa = 3;
            Imp.GammaRD = 1.7f;
            Imp.ApproccioProgetto = 2;
            Mod.NumElementi = 1;
            const Long righeElementi = Mod.Elementi.limite();
            registro.messaggi.clear();
            const Esito e = Leggi(testo.substr(0, taglio), c.combinazioni);
            ASSERT_FALSE(e) << "cut at byte " << taglio;
            EXPECT_NE(e.messaggio.find("geot.geo, riga "), std::string::npos) << e.messaggio;
            EXPECT_EQ(Mod.Normativa, 3);
            EXPECT_EQ(Imp.GammaRD, 1.7f);
            EXPECT_EQ(Imp.ApproccioProgetto, 2);
            EXPECT_EQ(Mod.NumElementi, 1);
            EXPECT_EQ(Mod.Elementi.limite(), righeElementi);
            EXPECT_TRUE(registro.messaggi.empty());
        }
        EXPECT_GT(elementi, 0);
    }
}

// --- Geometry-only reading ----------------------------------------------------------------

TEST_F(Geot, GeometryOnlyReading) {
    Mod.CombElementi.ridimensiona(3, 4);
    // A marker in the table of actions. The fixture has a mat, whose step resizes the table; the
    // case without mats further down expects the same marker to survive.
    Mod.CombElementi(1, 1).Numero = 55;
    Imp.ApproccioProgetto = 2;
    Imp.RiservatoGeot = 41;
    ASSERT_TRUE(LeggiGeotGeometria(Dati("modello_geometria.geo")));
    EXPECT_EQ(Imp.RiservatoGeot, 41) << "row 2 is read and dropped";
    EXPECT_EQ(Imp.ApproccioProgetto, 2) << "no design approach without combinations, even with code 6";
    EXPECT_EQ(Mod.NumElementi, 17);
    for (Long e = 1; e <= 17; ++e) {
        EXPECT_EQ(Mod.Elementi[e].NumComb, 0) << e;
        EXPECT_EQ(Mod.Elementi[e].NumStazioni, 0) << e;
        EXPECT_TRUE(Mod.Elementi[e].Stazioni.empty()) << e;
        EXPECT_TRUE(Mod.Elementi[e].PressioniSX.vuota()) << e;
    }
    // The same geometry as the reading with combinations.
    const Modello geometria = Mod;
    SetUp();
    ASSERT_TRUE(LeggiGeot(Dati("modello_completo.geo")));
    for (Long e = 1; e <= 17; ++e) {
        SCOPED_TRACE(e);
        const Elemento& a = geometria.Elementi[e];
        const Elemento& b = Mod.Elementi[e];
        EXPECT_EQ(a.Nome, b.Nome);
        // The sizes are compared for equality, without a tolerance: both readings have to derive
        // them by the same arithmetic, not merely come close.
        EXPECT_EQ(a.B, b.B);
        EXPECT_EQ(a.L, b.L);
        EXPECT_EQ(a.H, b.H);
        EXPECT_EQ(a.QuotaBase, b.QuotaBase);
        EXPECT_EQ(a.Vertici, b.Vertici);
        EXPECT_EQ(a.Ingombro, b.Ingombro);
        EXPECT_EQ(a.Strat, b.Strat);
        EXPECT_EQ(a.VincoloTesta, b.VincoloTesta) << "set as the reading with combinations sets it";
    }
    // The mat step resized the table to the new count and no combination.
    EXPECT_EQ(geometria.CombElementi.righe(), 17);
    EXPECT_EQ(geometria.CombElementi.colonne(), 0);
    EXPECT_TRUE(geometria.NodiPlatee[1].Carichi.vuoto());

    // Without mats CombElementi keeps what it held.
    SetUp();
    Mod.CombElementi.ridimensiona(3, 4);
    Mod.CombElementi(1, 1).Numero = 55;
    TestoGeot t;
    // The count of 7 is declared but no block follows the beam, which is just what this reading
    // expects: the count leads to no columns.
    t.nc = "7";
    t.travi.push_back(Trave("1,1,2,1", "0,0,0,600,0,0", "100,80,0,600,600"));
    ASSERT_TRUE(Leggi(t, false));
    EXPECT_EQ(Mod.CombElementi.righe(), 3);
    EXPECT_EQ(Mod.CombElementi(1, 1).Numero, 55);
    EXPECT_EQ(Mod.NumElementi, 1);

    // Row 4 above 32767 is a read error here, accepted with combinations.
    SetUp();
    t.nc = "40000";
    EXPECT_FALSE(Leggi(t, false));
    SetUp();
    TestoGeot vuoto;
    vuoto.nc = "40000";
    EXPECT_TRUE(Leggi(vuoto, true)) << "no element asks for a column";
}

// A file with load combinations read without them (launch mode 2 on a
// mode 3 exchange folder) fails on its records; the error says that the
// file reads whole with its combinations, in the program's language. A file
// that fails either way, though its header gives a count, gets no such
// sentence, and neither reading leaves anything in the model.
TEST_F(Geot, GeometryOnlyReadingOfAFileWithCombinationsSaysSo) {
    struct Caso {
        const char* nome;
        bool conCombinazioni;  // the file's beam carries its combination block
        Integer inglese;
        const char* attesa;  // "" for none
    };
    const Caso casi[] = {
        {"with combinations, Italian", true, 0,
         "\rIl file si legge per intero con la sua combinazione di carico, come lo legge il modo di avvio 3 "
         "(inter_geot): il modo di avvio 2 (inter_wink) legge \"geot.geo\" senza combinazioni."},
        {"with combinations, English", true, 1,
         "\rThe file reads whole with its load combination, as launch mode 3 (inter_geot) reads it: launch mode "
         "2 (inter_wink) reads \"geot.geo\" without combinations."},
        {"a zero width either way", false, 1, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Mod.LinguaInglese = c.inglese;
        TestoGeot t = UnaTrave();
        // Exchanges the beam for one with neither combination block nor width, so it fails in both
        // readings and the error must not suggest that the other one would work.
        if (!c.conCombinazioni) t.travi[0] = Trave("1,11,12,1", "0,0,0,600,0,0", "0,80,0,600,600");
        const Esito e = Leggi(t, false);
        ASSERT_FALSE(e);
        const std::string testo = e.messaggio;
        EXPECT_EQ(Mod.NumElementi, 0);
        EXPECT_TRUE(registro.messaggi.empty());
        Mod.LinguaInglese = 0;
        if (*c.attesa == '\0') {
            EXPECT_EQ(testo.find("inter_geot"), std::string::npos) << testo;
            continue;
        }
        // The sentence has to end the message. The size is checked first because the subtraction
        // below is unsigned: with a shorter message it would wrap round and substr would throw.
        ASSERT_GE(testo.size(), std::string(c.attesa).size()) << testo;
        EXPECT_EQ(testo.substr(testo.size() - std::string(c.attesa).size()), c.attesa) << testo;
        // The first and the last place where the word is found must be the same, so the sentence
        // was added once.
        EXPECT_EQ(testo.find("inter_geot"), testo.rfind("inter_geot")) << "said once: " << testo;
    }
    // The file reads whole as it is, in the reading it was written for.
    SetUp();
    EXPECT_TRUE(Leggi(UnaTrave(), true));
}

TEST_F(Geot, GeometryOnlyDropsShellCoefficients) {
    TestoGeot t;
    t.nc = "0";
    ShellQuadrata(t, 1, 1, 10, 0, 0, 100, 0);
    // The coefficients 0.5 and 2.0 have nowhere to go: they scale the node loads into pressures
    // and shear of a combination, and here no column exists for them.
    t.gusci[0][0] = "1,1,10,11,12,13,40,1,0.5,2.0";
    ASSERT_TRUE(Leggi(t, false));
    ASSERT_EQ(Mod.NumElementi, 1);
    EXPECT_EQ(Mod.Elementi[1].NumComb, 0);
    EXPECT_EQ(Mod.CombElementi.colonne(), 0);
}

// Launch mode 2: only the element lists are rebuilt, the two combination
// counts are 0, and a model made of a mat alone opens the main window.
TEST_F(Geot, LaunchModeTwoWithAMatOnly) {
    CartellaTemporanea scambio;
    scambio.scrivi("geot.geo", LeggiTutto(Dati("solo_platea.geo")));
    // SetUp has emptied the services, so the ones for reading "geot.geo" must be linked again
    // before Main is called.
    CollegaServiziGeot();
    bool finestra = false;
    // Stands in for the main window and records that it was asked for; the lambda refers to a
    // local variable, and TearDown clears it from the services.
    Serv().MostraFinestraPrincipale = [&] { finestra = true; };
    // Starting from 5 shows that the zeros expected below are written by the start-up and not left
    // over from a fresh model.
    Mod.NumCmbValidePortanza = 5;
    Mod.NumCmbCedimenti = 5;
    // The launch word and the exchange folder are joined without a blank, and the folder ends with
    // a slash.
    const StatoAvvio stato = Main("inter_wink" + scambio.str() + "/");
    EXPECT_TRUE(stato.errori.empty()) << (stato.errori.empty() ? "" : stato.errori[0]);
    EXPECT_TRUE(finestra);
    EXPECT_EQ(stato.finestra, FinestraIniziale::Principale);
    EXPECT_EQ(Mod.ModoInterazione, 2);
    EXPECT_EQ(Mod.NumCmbValidePortanza, 0);
    EXPECT_EQ(Mod.NumCmbCedimenti, 0);
    EXPECT_EQ(Mod.NumElementi, 4);
    EXPECT_EQ(Mod.NumGusciPlatee, 4);
    // The four shells count as four shallow elements but as one unit to check, since they belong
    // to one mat.
    EXPECT_EQ(Mod.NumeroMacroElementi, 1);
    EXPECT_EQ(Mod.NumeroElementiSup, 4);
    EXPECT_EQ(Mod.MacroPlatee.limite(), 1) << "ElencaElementi built the macro-mat";
    EXPECT_EQ(Mod.MacroPlatee[1].PrimoElemento, 1);
    EXPECT_EQ(Mod.CombMacroPlatee.colonne(), 0);
}

// --- The extent of a beam ---------------------------------------------------------

namespace {

// A beam record whose extent (row 6) holds `ingombro`.
Righe TraveConIngombro(const std::string& testa, const std::string& estremi, const std::string& ingombro,
                       const std::string& sezione, int nc) {
    // The three pressures of a point are those of the left edge, the axis and the right edge. They
    // are the same at 0 and 600, so it makes no difference that for the beams of 500 the second
    // point lies beyond the end.
    std::vector<Righe> blocchi;
    for (int k = 1; k <= nc; ++k) blocchi.push_back(BloccoTrave(k, 1, {"0,-1.2,-1,-0.8", "600,-1.2,-1,-0.8"}));
    Righe r = Trave(testa, estremi, sezione, blocchi);
    // The third line of the record is the extent; the one written by Trave is replaced.
    r[2] = ingombro;
    return r;
}

// The frame of the example job, written as the structural program writes
// it: each extent two opposite corners, least coordinates first.
// `nc` combinations (0: a file for the reading of the geometry alone).
TestoGeot Telaio(int nc = 1) {
    // Beams 1 to 4 close a rectangle of 600 by 500, running through nodes 1, 2, 3, 4 and back to
    // 1. Beams 3 and 4 run towards decreasing coordinates while their extents still begin with the
    // least ones, so the direction can be taken only from the nodes.
    TestoGeot t;
    t.nc = std::to_string(nc);
    t.travi.push_back(TraveConIngombro("1,1,2,1", "0,0,0,600,0,0", "0,-50,600,50", "100,80,0,600,600", nc));
    t.travi.push_back(TraveConIngombro("2,2,3,1", "600,0,0,600,500,0", "550,0,650,500", "100,80,0,500,500", nc));
    t.travi.push_back(TraveConIngombro("3,3,4,1", "600,500,0,0,500,0", "0,450,600,550", "100,80,0,600,600", nc));
    t.travi.push_back(TraveConIngombro("4,4,1,1", "0,500,0,0,0,0", "-50,0,50,500", "100,80,0,500,500", nc));
    // An axis given by its ends, set 20 cm off its nodes by rigid links.
    t.travi.push_back(TraveConIngombro("5,5,6,1", "0,800,0,600,800,0", "0,820,600,820", "100,80,0,600,600", nc));
    return t;
}

}  // namespace

// Every beam of a frame written with the corners of its rectangle lies along
// its nodes, in both readings: its axis runs from node 1 to node 2, the
// outline turns it by the node direction and the settlement points sit on
// the axis and 50 cm to either side of it, station 0 at node 1.
TEST_F(Geot, BeamExtentGivenByCornersLiesAlongTheNodes) {
    // For beams 1 to 4 the corners are replaced by the node coordinates, in the order node 1, node
    // 2. Beam 5 keeps its extent: the two points lie on a line along the beam, with nothing across
    // it, so they are already axis ends, 20 cm away from the nodes at y 800.
    const std::array<std::array<double, 4>, 5> assi = {{{0, 0, 600, 0},
                                                         {600, 0, 600, 500},
                                                         {600, 500, 0, 500},
                                                         {0, 500, 0, 0},
                                                         {0, 820, 600, 820}}};
    // Beam 3 has the direction 180 and beam 4 the direction 270; reduced to -90..90 they become 0
    // and -90.
    const Single angoli[5] = {0, 90, 0, -90, 0};
    for (const bool combinazioni : {true, false}) {
        SCOPED_TRACE(combinazioni ? "with combinations" : "geometry only");
        SetUp();
        const Esito e = Leggi(Telaio(combinazioni ? 1 : 0), combinazioni);
        ASSERT_TRUE(e) << e.messaggio;
        EXPECT_TRUE(registro.messaggi.empty()) << "no extent is in doubt";
        ASSERT_EQ(Mod.NumElementi, 5);
        for (Long i = 1; i <= 5; ++i) {
            Elemento& el = Mod.Elementi[i];
            EXPECT_EQ(el.Ingombro, assi[static_cast<std::size_t>(i - 1)]) << el.Nome.rifilato();
            // Works on the element in place and leaves the reduced angle in it, so the angle is
            // checked after this call.
            ASSERT_TRUE(BordoElemento(el));
            EXPECT_NEAR(el.Angolo, angoli[i - 1], 1e-4) << el.Nome.rifilato();
        }
    }

    // The loop ended with the geometry-only reading, which gives the beams no stations; the points
    // below need them, so the frame is read again with its combinations.
    const Esito e = Leggi(Telaio());
    ASSERT_TRUE(e) << e.messaggio;
    Vettore<PuntoCedimento> punti;
    Vettore<CellaMappaCedimenti> celle;
    punti.ridimensiona(0);
    celle.ridimensiona(0);
    // Beam 3 runs from node 3 at (600, 500) towards -x: its stations go from
    // x 600 down to 0, its left (SX) edge is the side of y 450.
    const Long n = AccodaPuntiElemento(3, 1, 1, punti, celle);
    const Long w = Mod.Elementi[3].NumStazioni;
    // Three points per station, appended one line after another: first the axis, then the left
    // edge, then the right one, which is why the edges are found at w + s and 2 w + s.
    ASSERT_EQ(n, 3 * w);
    for (Long s = 1; s <= w; ++s) {
        const double x = 600 - Mod.Elementi[3].Stazioni[static_cast<std::size_t>(s)];
        const PuntoCedimento& ce = punti[s];
        const PuntoCedimento& sx = punti[w + s];
        const PuntoCedimento& dx = punti[2 * w + s];
        EXPECT_NEAR(ce.X[1], x, 1e-3) << s;
        EXPECT_NEAR(ce.Y[1], 500, 1e-3) << s;
        EXPECT_NEAR(sx.X[1], x, 1e-3) << s;
        EXPECT_NEAR(sx.Y[1], 450, 1e-3) << s;
        EXPECT_NEAR(dx.X[1], x, 1e-3) << s;
        EXPECT_NEAR(dx.Y[1], 550, 1e-3) << s;
    }
}

// An extent whose two points are neither the axis ends nor two opposite
// corners (37.5 cm across a 100 wide beam) is taken as the axis ends, as
// read; the reading succeeds and one warning names the beam, the file and
// the line of the extent. A reading that fails afterwards warns of nothing.
TEST_F(Geot, BeamExtentInDoubtIsKeptWithAWarning) {
    // The extent of beam 2 spans 617.5 - 580 = 37.5 across the beam: too much for an axis along
    // the nodes and too little for the corners of a rectangle 100 wide.
    auto conDubbio = [](int nc) {
        TestoGeot t = Telaio(nc);
        t.travi[1] = TraveConIngombro("2,2,3,1", "600,0,0,600,500,0", "580,0,617.5,500", "100,80,0,500,500", nc);
        return t.Testo();
    };
    for (const bool combinazioni : {true, false}) {
        SCOPED_TRACE(combinazioni ? "with combinations" : "geometry only");
        const std::string testo = conDubbio(combinazioni ? 1 : 0);
        const std::size_t pos = testo.find("580,0,617.5,500");
        ASSERT_NE(pos, std::string::npos);
        // The line is worked out from the text itself, because the blocks of the beam before it
        // move the extent when combinations are present.
        const long riga =
            1 + static_cast<long>(std::count(testo.begin(), testo.begin() + static_cast<long>(pos), '\n'));
        SetUp();
        const Esito e = Leggi(testo, combinazioni);
        ASSERT_TRUE(e) << e.messaggio;
        EXPECT_EQ(Mod.Elementi[2].Ingombro, (std::array<double, 4>{580, 0, 617.5, 500}));
        EXPECT_EQ(Mod.Elementi[1].Ingombro, (std::array<double, 4>{0, 0, 600, 0})) << "the others are mended";
        ASSERT_EQ(registro.messaggi.size(), 1u);
        const Messaggio& m = registro.messaggi[0];
        EXPECT_EQ(m.icona, Icona::Avviso);
        EXPECT_EQ(m.titolo, "Attenzione!");
        const std::string atteso = "File " + (cartella.percorso() / "geot.geo").string() + ", riga " +
                                   std::to_string(riga) + ": Trave n.  2 (580.00; 0.00) - (617.50; 500.00), " +
                                   "trasversale 37.50 cm, B 100.00 cm";
        EXPECT_NE(m.testo.find(atteso), std::string::npos) << m.testo;
        EXPECT_EQ(m.testo.find("Trave n.  1"), std::string::npos) << m.testo;
    }

    SetUp();
    std::string rotto = conDubbio(1);
    // Spoiling the marker that closes the plinths makes the reading fail after the beams have been
    // read and the doubt noted. The warning must then be dropped, so it can be shown only once the
    // reading has succeeded.
    rotto.replace(rotto.find("PLINTI FINE"), 11, "PLINTI");
    EXPECT_FALSE(Leggi(rotto));
    EXPECT_TRUE(registro.messaggi.empty());
}
