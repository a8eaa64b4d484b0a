// The Winkler constants of the shallow elements end to end through
// vantora-calc, on the example job (data/examples/Esempio_data/geo):
// - launch mode 2 ("inter_wink", the model read without combinations):
//   --run 0 computes the constants from the bearing load, --summary prints
//   them, --exit hands them back in "wink.geo";
// - launch mode 4 ("inter_winkiter"): --run 5 computes them from the mean
//   values of "RISU.GEO" read at start-up (written here by the program's own
//   writer from hand-made settlement points), or reports that they are
//   missing;
// - the whole iteration: mode 3 with --run 2 --exit writes "RISU.GEO", mode 4
//   with --run 5 --exit writes "wink.geo".
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/lists.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/registry.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/store.h"
#include "exchange/geot.h"
#include "exchange/risu_geo.h"
#include "exchange/stra_geo.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"
#include "tests/support/geot_generator.h"
#include "tests/support/rtf_checker.h"

namespace {

using namespace vantora;
using vantora::test::CartellaTemporanea;
using vantora::test::Campi;
using vantora::test::CartellaEsempio;
using vantora::test::Contiene;
using vantora::test::Esecuzione;
using vantora::test::Esegui;
using vantora::test::RigheCheIniziano;
using vantora::test::SezioneTra;

// The example job copied into <a>/Esempio_data/geo; returns that folder.
std::filesystem::path CopiaEsempio(const CartellaTemporanea& a) {
    const std::filesystem::path geo = a.percorso() / "Esempio_data" / "geo";
    std::filesystem::create_directories(geo);
    for (const char* nome : {"stra.geo", "geot.geo"})
        std::filesystem::copy_file(CartellaEsempio() / nome, geo / nome, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(a.percorso() / "log");
    return geo;
}

double Numero(const std::string& testo) {
    double v = 0;
    const auto r = std::from_chars(testo.data(), testo.data() + testo.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == testo.data() + testo.size()) << testo;
    return v;
}

// The summary lines "Winkler i KIND numero N Codice c KVerticale kv
// KOrizzontale ko", by element number; constants the run did not compute
// read "N.C." (both of them), taken as the zeros wink.geo hands back.
struct Costanti {
    std::string genere;
    long codice = 0;
    double kv = 0, ko = 0;
};
std::map<long, Costanti> RigheWinkler(const std::string& out) {
    std::map<long, Costanti> r;
    for (const std::string& riga : RigheCheIniziano(out, "Winkler ")) {
        const auto c = Campi(riga);
        EXPECT_EQ(c.size(), 11u) << riga;
        if (c.size() != 11u) continue;
        EXPECT_EQ(c[3], "numero");
        EXPECT_EQ(c[5], "Codice");
        EXPECT_EQ(c[7], "KVerticale");
        EXPECT_EQ(c[9], "KOrizzontale");
        const bool nc = c[8] == "N.C.";
        EXPECT_EQ(c[10] == "N.C.", nc) << riga;
        r[static_cast<long>(Numero(c[4]))] = {c[2], static_cast<long>(Numero(c[6])), nc ? 0.0 : Numero(c[8]),
                                              nc ? 0.0 : Numero(c[10])};
    }
    return r;
}

// The element lines of "wink.geo" between two markers: number, constants.
std::map<long, std::pair<double, double>> SezioneWink(const std::string& wink, const std::string& da,
                                                      const std::string& a) {
    std::map<long, std::pair<double, double>> r;
    for (const auto& c : SezioneTra(wink, da, a))
        if (c.size() == 4) r[static_cast<long>(Numero(c[0]))] = {Numero(c[2]), Numero(c[3])};
    return r;
}

// Checks that "wink.geo" hands back the constants of the summary (3
// decimals for beams and plinths, 5 for mat elements) and returns the
// count of shallow lines.
std::size_t VerificaWink(const std::string& wink, const std::map<long, Costanti>& righe) {
    const auto travi = SezioneWink(wink, "TRAVI INIZIO", "TRAVI FINE");
    const auto plinti = SezioneWink(wink, "PLINTI INIZIO", "PLINTI FINE");
    const auto platee = SezioneWink(wink, "PLATEE INIZIO", "PLATEE FINE");
    std::size_t n = 0;
    for (const auto& [numero, k] : righe) {
        const auto& sezione = k.genere == "TRV" ? travi : k.genere == "PLN" ? plinti : platee;
        const double tol = k.genere == "PLT" ? 0.6e-5 : 0.6e-3;
        const auto it = sezione.find(numero);
        if (it == sezione.end()) {
            ADD_FAILURE() << "element " << numero << " missing from wink.geo";
            continue;
        }
        EXPECT_NEAR(it->second.first, k.kv, tol) << numero;
        EXPECT_NEAR(it->second.second, k.ko, tol) << numero;
        ++n;
    }
    return n;
}

// The example job without its load combinations, as the structural program
// hands it over in launch mode 2 (see data/examples/README.md): the frame of
// four beams, plinths 11 and 12, the single pile 21, the pile cap 22 (in the
// file order 11, 21, 12, 22) and the 3 x 3 mat.
std::string GeotSenzaCombinazioni(bool plintoSottoIlTerreno = false) {
    vantora::test::ModelloGeot g;
    g.conCombinazioni = false;
    g.normativa = 6;
    g.khModello = 0.06f;
    g.qx = 3;
    g.qy = 3;
    g.qz = 1.5f;
    const Single nodi[4][2] = {{0, 0}, {600, 0}, {600, 500}, {0, 500}};
    for (Long i = 0; i < 4; ++i) {
        vantora::test::TraveGeot t;
        t.numero = i + 1;
        t.nodo1 = i + 1;
        t.nodo2 = (i + 1) % 4 + 1;
        t.x1 = nodi[i][0];
        t.y1 = nodi[i][1];
        t.x2 = nodi[(i + 1) % 4][0];
        t.y2 = nodi[(i + 1) % 4][1];
        t.b = 100;
        t.h = 80;
        t.d = 100;
        g.travi.push_back(t);
    }
    vantora::test::PlintoGeot p11;
    p11.numero = 11;
    p11.x = 1200;
    p11.z = -50;
    p11.dx = 200;
    p11.dy = 180;
    p11.h1 = 40;
    p11.h2 = 30;
    vantora::test::PlintoGeot p12 = p11;
    p12.numero = 12;
    p12.tipo = 2;
    p12.y = 500;
    p12.dx = 220;
    p12.dy = 260;
    p12.h1 = 50;
    p12.ox = 10;
    p12.oy = -15;
    p12.alfa = 15;
    g.plinti = {p11, p12};
    if (plintoSottoIlTerreno) {
        vantora::test::PlintoGeot p20 = p11;
        p20.numero = 20;
        p20.x = 3600;
        p20.z = -5000;
        g.plinti.push_back(p20);
    }
    vantora::test::PaloGeot palo;
    palo.numero = 21;
    palo.strat = 2;
    palo.x = 2700;
    palo.z = -50;
    vantora::test::PaloGeot plp = palo;
    plp.numero = 22;
    plp.tipo = 7;
    plp.y = 500;
    plp.diametro = 50;
    plp.lunghezza = 1000;
    plp.ix = 180;
    plp.iy = 150;
    plp.hPlinto = 100;
    g.pali = {palo, plp};
    g.ordine = {true, false, true, false};
    vantora::test::PlateaGeot m;
    m.primoNodo = 101;
    m.primoGuscio = 201;
    m.x0 = 1800;
    m.z = -25;
    m.lx = 450;
    m.ly = 450;
    m.coeffVerticale = 3;
    m.coeffOrizzontale = 1;
    g.platee = {m};
    return vantora::test::ContenutoGeot(g);
}

// The model above with plinth 20 on the first stratigraphy, its base 5000
// cm deep.
std::string GeotConPlintoSottoIlTerreno() {
    return GeotSenzaCombinazioni(true);
}

TEST(WinklerCalc, DaPortanzaInModo2) {
    CartellaTemporanea a;
    const std::filesystem::path geo = CopiaEsempio(a);
    a.scrivi("Esempio_data/geo/geot.geo", GeotSenzaCombinazioni());

    const Esecuzione r = Esegui(a, {"--summary", "--run", "0", "--run", "3", "--log-dir", a.str() + "/log", "--exit",
                                    "--", "inter_wink" + geo.string() + "/"});
    ASSERT_EQ(r.stato, 0) << r.err << r.out;
    EXPECT_TRUE(Contiene(r.out, "ModoInterazione 2\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "Combinazioni 0\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "FlagWinklerSup 1\n")) << r.out;

    // Beams and plinths on the stiff clay (undrained, so the horizontal
    // constant is the vertical one times 1 - (1 - 2 nu) / (1 - nu)), the 9
    // mat elements too; every one computed, none above KWinklerMax.
    const auto righe = RigheWinkler(r.out);
    ASSERT_EQ(righe.size(), 15u) << r.out;
    for (const auto& [numero, k] : righe) {
        EXPECT_EQ(k.codice, 0) << numero;
        EXPECT_GT(k.kv, 0.1) << numero;
        EXPECT_LE(k.kv, 10.0) << numero;
        EXPECT_GT(k.ko, 0.0) << numero;
        EXPECT_LT(k.ko, k.kv) << numero;
        // The same soil under every base: the same ratio of the constants.
        EXPECT_NEAR(k.ko / k.kv, righe.begin()->second.ko / righe.begin()->second.kv, 1e-3) << numero;
    }
    // Opposite beams of the frame are alike (600 and 500 cm long).
    EXPECT_EQ(righe.at(3).kv, righe.at(1).kv);
    EXPECT_EQ(righe.at(4).kv, righe.at(2).kv);

    const std::string wink = a.leggi("Esempio_data/geo/wink.geo");
    EXPECT_EQ(VerificaWink(wink, righe), 15u) << wink;

    const std::string log = a.leggi("log/calc-0.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
    EXPECT_TRUE(Contiene(log, "Tutti gli elementi risultano correttamente calcolati.")) << log;
}

// Loads the example job in-process as launch mode 3 does.
void CaricaEsempio(const std::filesystem::path& geo, RegistroMessaggi& registro) {
    ImpostaMessaggi(&registro);
    Mod = Modello{};
    Ris = Risultati{};
    Imp = Impostazioni{};
    InizializzaDati();
    LeggiImpostazioni();
    Mod.NomeLavoro = "Esempio";
    Mod.ModoInterazione = 3;
    Mod.PercorsoStraGeo = (geo / "stra.geo").string();
    CollegaServiziGeot();
    ASSERT_TRUE(LeggiStraGeo(Mod.PercorsoStraGeo).ok);
    const Esito g = LeggiGeot((geo / "geot.geo").string());
    ASSERT_TRUE(g.ok) << g.messaggio;
    ElencaCombinazioni();
    ElencaElementi();
    Mod.CartellaScambio = geo.string() + "/";
}

// Mean values handed to the next pass, by element number: the net pressure
// and the settlement of its one settlement point (the same in every
// combination); an element whose point is labelled "DIS" has none.
struct Punto {
    Single carico = 0, cedimento = 0;
    bool escluso = false;
};

// Writes "RISU.GEO" with the program's own writer, one settlement point per
// shallow element.
void ScriviRisu(const std::filesystem::path& geo, const std::map<long, Punto>& perNumero, const Punto& altrimenti) {
    RegistroMessaggi registro;
    CaricaEsempio(geo, registro);
    ASSERT_GT(Mod.NumCmbCedimenti, 0);
    const Long nc = Mod.NumCmbCedimenti;
    Ris.PuntiCedimento = Vettore<PuntoCedimento>(Mod.NumeroElementiSup);
    for (Long a = 1; a <= Mod.NumeroElementiSup; ++a) {
        const Long e = Mod.ElencoElementiSup[static_cast<std::size_t>(a)];
        const Elemento& el = Mod.Elementi[e];
        const auto it = perNumero.find(el.Numero);
        const Punto v = it != perNumero.end() ? it->second : altrimenti;
        PuntoCedimento& p = Ris.PuntiCedimento[a];
        p.Elemento = e;
        p.Etichetta = v.escluso ? "DIS 1" : "P1";
        p.Tipo = el.Tipo;
        p.CodiciErrore = Vettore<Long>(nc);
        p.CaricoNetto.ridimensiona(nc, 1);
        p.Cedimento = Vettore<Single>(nc);
        p.CedimentoLibero = Vettore<Single>(nc);
        for (Long j = 1; j <= nc; ++j) {
            p.CaricoNetto(j, 1) = v.carico;
            p.Cedimento[j] = v.cedimento;
        }
    }
    Mod.FlagCedimentiSup = 1;
    const Esito e = ScriviRisuGeo();
    ASSERT_TRUE(e.ok) << e.messaggio;
    ImpostaMessaggi(nullptr);
    ASSERT_TRUE(std::filesystem::exists(geo / "RISU.GEO"));
}

// 1 - sin(phi) of the undrained clay of stratigraphy 1: sin phi = (1 - 2 nu)
// / (1 - nu).
double FattoreOrizzontaleArgilla(const std::filesystem::path& geo) {
    RegistroMessaggi registro;
    CaricaEsempio(geo, registro);
    ImpostaMessaggi(nullptr);
    const double nu = Mod.Strati(Mod.Stratigrafie[0].Id, 1).Terreno.Nu;
    return 1.0 - (1.0 - 2.0 * nu) / (1.0 - nu);
}

// Overburden at the bases in the dry clay (0.0019 daN/cm3): beams 100 deep
// 0.19, plinth 11 120 deep 0.228, plinth 12 130 deep 0.247, the mat 50 deep
// 0.095 daN/cm2. K = |overburden - mean net pressure| / |mean settlement|.
TEST(WinklerCalc, DaCedimentiInModo4) {
    CartellaTemporanea a;
    const std::filesystem::path geo = CopiaEsempio(a);
    const std::map<long, Punto> punti = {
        {1, {1.19f, 0.5f}},          // K = 1.0 / 0.5 = 2
        {2, {0.69f, 0}},             // no settlement under 0.5: code 19, K = 1
        {3, {0, 0, true}},           // no counted point: code 18
        {4, {0.69f, -0.25f}},        // a heave: K = 0.5 / 0.25 = 2
        {11, {3.228f, 0.1f}},        // 30, bounded to 10
        {12, {0.847f, 0.2f}},        // 3
    };
    ScriviRisu(geo, punti, {0.695f, 0.2f});  // mat elements: 3
    const double f = FattoreOrizzontaleArgilla(geo);

    const Esecuzione r = Esegui(a, {"--summary", "--run", "5", "--run", "6", "--log-dir", a.str() + "/log", "--exit",
                                    "--", "inter_winkiter" + geo.string() + "/"});
    // Beam 3 goes back with zeros: named, and no success.
    ASSERT_EQ(r.stato, 1) << r.err << r.out;
    EXPECT_TRUE(Contiene(r.err, "non sono state calcolate per 1 elemento (Trave n.  3).\n")) << r.err;
    EXPECT_TRUE(Contiene(r.out, "ModoInterazione 4\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "FlagWinklerSup 1\n")) << r.out;
    const auto righe = RigheWinkler(r.out);
    ASSERT_EQ(righe.size(), 15u) << r.out;
    struct Atteso {
        long numero, codice;
        double kv;
    };
    std::vector<Atteso> attesi = {{1, 0, 2}, {2, 19, 1}, {3, 18, 0}, {4, 0, 2}, {11, 0, 10}, {12, 0, 3}};
    for (long g = 201; g <= 209; ++g) attesi.push_back({g, 0, 3});
    for (const Atteso& e : attesi) {
        const Costanti& k = righe.at(e.numero);
        EXPECT_EQ(k.codice, e.codice) << e.numero;
        EXPECT_NEAR(k.kv, e.kv, 2e-4) << e.numero;
        EXPECT_NEAR(k.ko, e.kv * f, 2e-4) << e.numero;
    }
    const std::string wink = a.leggi("Esempio_data/geo/wink.geo");
    EXPECT_EQ(VerificaWink(wink, righe), 15u) << wink;
    EXPECT_EQ(vantora::test::ElementiConMolleNulle(wink), std::set<long>{3}) << wink;

    const std::string log = a.leggi("log/calc-5.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
    EXPECT_TRUE(Contiene(log, "Attenzione, ci sono elementi con problemi di calcolo!")) << log;
    EXPECT_TRUE(Contiene(log, "Carico e cedimento non definito\\par ")) << log;
    EXPECT_TRUE(Contiene(log, "Impossibile definire coefficiente di Winkler")) << log;
}

// A job with plinth 11 alone (200 x 180 cm, base 120 cm deep in the clay)
// and one SLE rare combination.
vantora::test::ModelloGeot LavoroPlinto11() {
    vantora::test::ModelloGeot g;
    g.normativa = 6;
    g.combinazioni = {{1, 2, 0, 1}};  // SLE rare
    vantora::test::PlintoGeot p;
    p.numero = 11;
    p.x = 1200;
    p.z = -50;
    p.dx = 200;
    p.dy = 180;
    p.h1 = 40;
    p.h2 = 30;
    p.azioni = {0, 0, -30000, 0, 0, 0, -0.8f, -0.8f};
    g.plinti = {p};
    return g;
}

// One shallow element and one Winkler combination: the tables read from
// "RISU.GEO" are a single cell, and still the mean values of the file.
TEST(WinklerCalc, UnElementoEUnaCombinazione) {
    CartellaTemporanea a;
    const std::filesystem::path geo = CopiaEsempio(a);
    a.scrivi("Esempio_data/geo/geot.geo", vantora::test::ContenutoGeot(LavoroPlinto11()));
    // Overburden at the base, 120 cm deep in the clay: 0.228; K = 1 / 0.25.
    ScriviRisu(geo, {}, {1.228f, 0.25f});
    const std::string risu = a.leggi("Esempio_data/geo/RISU.GEO");
    ASSERT_TRUE(Contiene(risu, "//Numero di elementi sup.\r\n 1 \r\n")) << risu;

    const Esecuzione r =
        Esegui(a, {"--summary", "--run", "5", "--exit", "--", "inter_winkiter" + geo.string() + "/"});
    ASSERT_EQ(r.stato, 0) << r.err << r.out;
    EXPECT_FALSE(Contiene(r.err, "Assenti")) << r.err;
    const auto righe = RigheWinkler(r.out);
    ASSERT_EQ(righe.size(), 1u) << r.out;
    EXPECT_EQ(righe.at(11).codice, 0);
    EXPECT_NEAR(righe.at(11).kv, 4.0, 2e-4);
    const std::string wink = a.leggi("Esempio_data/geo/wink.geo");
    EXPECT_EQ(VerificaWink(wink, righe), 1u) << wink;
}

// Without "RISU.GEO" the start-up reports the missing file and the run the
// missing mean values; a run that computed nothing does not count as done,
// so the exit hands back no "wink.geo" (zero springs), says why, and the
// tool exits 1. In both languages.
TEST(WinklerCalc, DaCedimentiSenzaRisuGeo) {
    struct Caso {
        bool inglese;
        const char* motivo;
    } casi[] = {
        {false,
         "wink.geo: file non scritto, nessuna costante di Winkler è stata restituita a Strutix. Il calcolo delle "
         "costanti di Winkler delle fondazioni superficiali dall'analisi dei cedimenti non ha trovato i carichi netti "
         "e i cedimenti medi del passo precedente ("},
        {true,
         "wink.geo: not written, no Winkler constants were handed back to Strutix. The calculation of the shallow "
         "foundation Winkler constants from the settlement analysis found no mean net pressures and settlements of "
         "the previous pass ("},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.inglese ? "English" : "Italian");
        CartellaTemporanea a;
        const std::filesystem::path geo = CopiaEsempio(a);
        if (c.inglese)
            a.scrivi("config/registry.ini", "[Software\\Quellix\\Strutix\\Settings]\r\nLanguage=dword:00000002\r\n");
        const Esecuzione r = Esegui(a, {"--summary", "--run", "5", "--log-dir", a.str() + "/log", "--exit", "--",
                                        "inter_winkiter" + geo.string() + "/"});
        EXPECT_EQ(r.stato, 1) << r.err << r.out;
        EXPECT_TRUE(Contiene(r.err, c.inglese ? "holds no RISU.GEO file" : "manca il file RISU.GEO")) << r.err;
        EXPECT_FALSE(Contiene(r.err, "impossibile aprire")) << r.err;
        EXPECT_TRUE(Contiene(r.err, c.inglese ? "Information for the Winkler constant calculation missing"
                                              : "Informazioni per Calcolo della Costante di Winkler Assenti"))
            << r.err;
        EXPECT_TRUE(Contiene(r.err, geo.string() + "/" + c.motivo + geo.string() + "/RISU.GEO)")) << r.err;
        EXPECT_TRUE(Contiene(r.out, "FlagWinklerSup 0\n")) << r.out;
        EXPECT_TRUE(RigheWinkler(r.out).empty()) << r.out;
        EXPECT_FALSE(std::filesystem::exists(geo / "wink.geo"));
        const std::string log = a.leggi("log/calc-5.rtf");
        EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
        EXPECT_TRUE(Contiene(log, "Attenzione, ci sono elementi con problemi di calcolo!")) << log;
    }
}

// The whole Winkler iteration headless: the settlement run (kind 2) hands
// its mean values back in "RISU.GEO", the Winkler run (kind 5) reads them.
TEST(WinklerCalc, IterazioneCompleta) {
    CartellaTemporanea a;
    const std::filesystem::path geo = CopiaEsempio(a);
    const Esecuzione r3 = Esegui(a, {"--run", "2", "--exit", "--", "inter_geot" + geo.string() + "/"});
    ASSERT_EQ(r3.stato, 0) << r3.err;
    ASSERT_TRUE(std::filesystem::exists(geo / "RISU.GEO")) << r3.err;

    const Esecuzione r4 = Esegui(a, {"--summary", "--run", "5", "--run", "6", "--log-dir", a.str() + "/log", "--exit",
                                     "--", "inter_winkiter" + geo.string() + "/"});
    ASSERT_EQ(r4.stato, 0) << r4.err << r4.out;
    const auto righe = RigheWinkler(r4.out);
    ASSERT_EQ(righe.size(), 15u) << r4.out;
    for (const auto& [numero, k] : righe) {
        EXPECT_EQ(k.codice, 0) << numero;
        EXPECT_GT(k.kv, 0) << numero;
        EXPECT_LE(k.kv, 10.0) << numero;
    }
    const std::string wink = a.leggi("Esempio_data/geo/wink.geo");
    EXPECT_EQ(VerificaWink(wink, righe), 15u) << wink;
}

// The iteration stops where a settlement point could not be computed: plinth
// 12 sits below the bottom of the stratigraphy, so its nine points are left
// in state 8. Mode 3 with --run 2 --exit then writes no "RISU.GEO" (and
// removes the one of an earlier pass, whose means would be stale), says so,
// and fails; mode 4 on the same folder finds no mean values.
TEST(WinklerCalc, IterazioneFermataDaUnPuntoNonCalcolato) {
    CartellaTemporanea a;
    const std::filesystem::path geo = CopiaEsempio(a);
    vantora::test::ModelloGeot g = LavoroPlinto11();
    vantora::test::PlintoGeot p12 = g.plinti.at(0);
    p12.numero = 12;
    p12.y = 500;
    p12.z = -100000;  // base 1 km deep
    g.plinti.push_back(p12);
    a.scrivi("Esempio_data/geo/geot.geo", vantora::test::ContenutoGeot(g));
    a.scrivi("Esempio_data/geo/RISU.GEO", "//Versione\r\n 1 \r\n");  // left by an earlier pass

    const Esecuzione r3 = Esegui(a, {"--summary", "--run", "2", "--log-dir", a.str() + "/log", "--exit", "--",
                                     "inter_geot" + geo.string() + "/"});
    EXPECT_EQ(r3.stato, 1) << r3.err << r3.out;
    EXPECT_TRUE(Contiene(r3.err, "RISU.GEO")) << r3.err;
    EXPECT_FALSE(std::filesystem::exists(geo / "RISU.GEO"));
    EXPECT_TRUE(Contiene(r3.out, "FlagCedimentiSup 1\n")) << r3.out;
    // Nine points each; plinth 11 computed, plinth 12 in state 8 with no
    // settlement.
    int calcolati = 0, inStato8 = 0;
    for (const std::string& riga : RigheCheIniziano(r3.out, "Cedimento ")) {
        EXPECT_FALSE(Contiene(riga, "nan") || Contiene(riga, "inf")) << riga;
        if (Contiene(riga, " stato 0 ") && Contiene(riga, " Cedimento -")) ++calcolati;
        if (Contiene(riga, " stato 8 ") && Contiene(riga, " Cedimento N.C.")) ++inStato8;
    }
    EXPECT_EQ(calcolati, 9) << r3.out;
    EXPECT_EQ(inStato8, 9) << r3.out;
    const std::string log = a.leggi("log/calc-2.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
    EXPECT_TRUE(Contiene(log, "Attenzione, ci sono elementi con errori di calcolo!")) << log;
    EXPECT_TRUE(
        Contiene(log, "Quota della fondazione oltre lo spessore della stratigrafia di terreno nell'elemento "))
        << log;

    const Esecuzione r4 = Esegui(a, {"--summary", "--run", "5", "--exit", "--", "inter_winkiter" + geo.string() + "/"});
    EXPECT_EQ(r4.stato, 1) << r4.err << r4.out;
    EXPECT_TRUE(Contiene(r4.err, "manca il file RISU.GEO")) << r4.err;
    EXPECT_TRUE(Contiene(r4.err, "Informazioni per Calcolo della Costante di Winkler Assenti")) << r4.err;
    EXPECT_TRUE(RigheWinkler(r4.out).empty()) << r4.out;
    EXPECT_FALSE(std::filesystem::exists(geo / "wink.geo"));
}

}  // namespace

// Launch mode 2 with plinth 20 standing below its soil: the run reaches it
// and computes no constant ("N.C."), and "wink.geo" hands it back with
// zeros. The exit question names it, and so does --exit, which ends with
// status 1 as for springs that no run reached; the others are handed back as
// computed.
TEST(WinklerCalc, ElementoSottoIlTerrenoNominatoAllUscita) {
    CartellaTemporanea a;
    const std::filesystem::path geo = CopiaEsempio(a);
    a.scrivi("Esempio_data/geo/geot.geo", GeotConPlintoSottoIlTerreno());
    const Esecuzione r =
        Esegui(a, {"--summary", "--run", "0", "--run", "3", "--exit", "--", "inter_wink" + geo.string() + "/"});
    EXPECT_EQ(r.stato, 1) << r.err << r.out;
    const auto righe = RigheWinkler(r.out);
    ASSERT_EQ(righe.size(), 16u) << r.out;
    for (const auto& [numero, k] : righe) EXPECT_EQ(k.codice != 0, numero == 20) << numero;
    EXPECT_TRUE(Contiene(r.err, "Per 1 elemento delle fondazioni superficiali le Costanti Elastiche di Winkler non "
                                "sono state calcolate (Plinto n.  20). Sar\xC3\xA0 restituito con costanti nulle (0)."))
        << r.err;
    EXPECT_TRUE(Contiene(r.err, "wink.geo: restituito con costanti di Winkler nulle: le Costanti Elastiche di "
                                "Winkler delle fondazioni superficiali non sono state calcolate per 1 elemento "
                                "(Plinto n.  20).\n"))
        << r.err;
    // The file: plinth 20 with zeros, the others as computed.
    const std::string wink = a.leggi("Esempio_data/geo/wink.geo");
    EXPECT_EQ(VerificaWink(wink, righe), 16u) << wink;
    const auto plinti = SezioneWink(wink, "PLINTI INIZIO", "PLINTI FINE");
    ASSERT_TRUE(plinti.count(20)) << wink;
    EXPECT_EQ(plinti.at(20), std::make_pair(0.0, 0.0));
    EXPECT_EQ(vantora::test::ElementiConMolleNulle(wink), std::set<long>{20}) << wink;
}
