// The pile Winkler run end to end through vantora-calc, on a written job on
// the example's stratigraphies (stratigraphy 1: clay over sand with water):
// - launch mode 2: --run 3 computes a single pile and a 4-pile cap, --summary
//   prints them, --exit hands the constants back in "wink.geo", whose pile
//   blocks are compared byte for byte with blocks composed here from the
//   values of the same run made in-process;
// - launch mode 4: --run 6 takes the tip spring from "RISU.GEO" (written by
//   the program's own writer), or keeps the ordinary one and names the
//   elements when the file has no pile section;
// - a job with failing elements: the log paragraphs with the status texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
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
#include "piles/winkler/winkler_run.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"
#include "tests/support/geot_generator.h"
#include "tests/support/rtf_checker.h"

namespace {

using namespace vantora;
using vantora::test::CartellaTemporanea;
using vantora::test::Campi;
using vantora::test::PreparaLavoro;
using vantora::test::RigheCheIniziano;
using vantora::test::ValoreDopo;
using vantora::test::Contiene;
using vantora::test::Esecuzione;
using vantora::test::Esegui;

// The job: a single pile (21) and a 4-pile cap "PLP 7" (22) on stratigraphy
// 1, both 1000 cm long, and any further piles given.
std::string Geot(bool conCombinazioni, std::vector<vantora::test::PaloGeot> altri = {}) {
    vantora::test::ModelloGeot g;
    g.conCombinazioni = conCombinazioni;
    g.normativa = 6;
    if (conCombinazioni) g.combinazioni = {{1, 1, 0, 1}, {2, 2, 0, 1}};
    vantora::test::PaloGeot singolo;
    singolo.numero = 21;
    singolo.strat = 1;
    singolo.tipo = 3;
    singolo.z = -50;
    singolo.diametro = 60;
    singolo.lunghezza = 1000;
    singolo.azioni = {500, 0, -40000, 0, 0, 0, 0, 0};
    vantora::test::PaloGeot plinto = singolo;
    plinto.numero = 22;
    plinto.tipo = 7;
    plinto.x = 400;
    plinto.hPlinto = 100;
    plinto.diametro = 50;
    plinto.ix = 180;
    plinto.iy = 180;
    plinto.azioni = {1000, 500, -120000, 400000, 0, 0, 0, 0};
    g.pali = {singolo, plinto};
    for (const auto& p : altri) g.pali.push_back(p);
    return vantora::test::ContenutoGeot(g);
}

// Loads the job in-process as the launch mode does (2: geometry only).
void Carica(const std::filesystem::path& geo, Integer modo) {
    Mod = Modello{};
    Ris = Risultati{};
    Imp = Impostazioni{};
    InizializzaDati();
    LeggiImpostazioni();
    Mod.NomeLavoro = "Prova";
    Mod.ModoInterazione = modo;
    Mod.PercorsoStraGeo = (geo / "stra.geo").string();
    CollegaServiziGeot();
    ASSERT_TRUE(LeggiStraGeo(Mod.PercorsoStraGeo).ok);
    const Esito g = modo == 2 ? LeggiGeotGeometria((geo / "geot.geo").string()) : LeggiGeot((geo / "geot.geo").string());
    ASSERT_TRUE(g.ok) << g.messaggio;
    ElencaCombinazioni();
    ElencaElementi();
    Mod.CartellaScambio = geo.string() + "/";
}

// --- The pile block of "wink.geo", composed independently of the writer -------

std::string Fisso(double v, int decimali) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimali, v);
    return buf;
}

// A line of fields in print zones of 14 columns.
std::string Zone(const std::vector<std::string>& campi) { return vantora::test::ZoneStampa(campi) + "\r\n"; }

std::string BloccoAtteso(const Elemento& el, const WinklerPalo& w) {
    const auto I = [](long long v) { return std::to_string(v); };
    const std::string id = (el.Strat.Id >= 0 ? " " : "") + std::to_string(el.Strat.Id) + " ";
    std::string b;
    b += Zone({I(el.Numero), id, "0.000", "0.000"});
    b += Zone({"0", "0", I(el.SvincoloTesta), I(el.VincoloPiedeVert), I(el.VincoloPiedeOriz), I(el.VincoloPiedeRot)});
    b += Zone({Fisso(el.DiametroPalo, 2), Fisso(el.LunghezzaPalo, 2), Fisso(el.DistanzaBordo, 2), Fisso(el.InterasseX, 2),
               Fisso(el.InterasseY, 2), Fisso(el.Angolo, 6), Fisso(el.EPalo, 6), Fisso(el.PesoPalo, 6)});
    b += Zone({I(el.Gruppo), I(el.TipoPalo), I(el.DatoPalo1), I(el.DatoPalo2), I(el.TipoIniezione), I(el.TipoTerreno),
               Fisso(el.TrattoSvettante, 2), Fisso(el.DiametroBulbo, 2)});
    b += Zone({Fisso(el.LunghezzaBulbo, 2), Fisso(el.EffGruppoV, 2), Fisso(el.EffGruppoC, 2), Fisso(el.EffGruppoT, 2), "0",
               "0.0", "0", "0"});
    b += Zone({"0", "0.0", "0", "0", "0", "0.0", "0", "0"});
    b += Zone({"0", "0.0", "0", "0.0", "0", "0.0", "0", "0.0"});
    b += Zone({"0", "0.0", "0", "0.0", "0.0", "0", "0", "0"});
    b += Zone({"0.0", "0.0", "0", "1", Fisso(-static_cast<double>(el.QuotaBase), 1), Fisso(el.H, 2), "0", "0"});
    for (int i = 0; i < 3; ++i) b += Zone({"0", "0", "0", "0", "0", "0", "0", "0"});
    b += std::to_string(w.NumPunti) + "\r\n";
    for (Long k = 1; k <= w.NumPunti; ++k)
        b += Zone({Fisso(w.Profondita[k], 5), Fisso(w.KOrizzontale[k], 5), Fisso(w.KVerticaleFusto[k], 5)});
    b += Fisso(w.KVerticale, 3) + "\r\n";
    return b;
}

std::string Tra(const std::string& testo, const std::string& da, const std::string& a) {
    const std::size_t i = testo.find(da);
    const std::size_t j = testo.find(a, i == std::string::npos ? 0 : i);
    if (i == std::string::npos || j == std::string::npos) return "?";
    return testo.substr(i + da.size(), j - i - da.size());
}

TEST(PileWinklerCalc, PaloEPlintoInModo2FinoAWinkGeo) {
    CartellaTemporanea a;
    const std::filesystem::path geo = PreparaLavoro(a, Geot(false));
    const Esecuzione r = Esegui(a, {"--summary", "--run", "3", "--log-dir", a.str() + "/log", "--exit", "--",
                                    "inter_wink" + geo.string() + "/"});
    ASSERT_EQ(r.stato, 0) << r.err << r.out;
    EXPECT_TRUE(Contiene(r.out, "FlagWinklerPali 1\n")) << r.out;
    const std::vector<std::string> righe = RigheCheIniziano(r.out, "WinklerPali ");
    ASSERT_EQ(righe.size(), 2u) << r.out;
    for (const std::string& riga : righe) {
        EXPECT_EQ(ValoreDopo(riga, "Stato"), "0") << riga;
        EXPECT_GT(std::stod(ValoreDopo(riga, "KVerticale")), 0.0) << riga;
        EXPECT_GT(std::stod(ValoreDopo(riga, "PortataMax")), 0.0) << riga;
        EXPECT_EQ(riga.find("nan"), std::string::npos) << riga;
        EXPECT_EQ(riga.find("inf"), std::string::npos) << riga;
    }
    EXPECT_EQ(Campi(righe[1]).size(), Campi(righe[0]).size() + 3) << "four settlements for the cap";
    const std::string log = a.leggi("log/calc-3.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
    EXPECT_TRUE(Contiene(log, "\\b Elaborazione completata.\\par \\par }")) << log;

    // The same run in-process gives the values the blocks must carry.
    RegistroMessaggi registro;
    ImpostaMessaggi(&registro);
    Carica(geo, 2);
    CalcolaWinklerPali();
    ImpostaMessaggi(nullptr);
    std::string atteso;
    for (Long i = 1; i <= Ris.WinklerPali.limite(); ++i)
        atteso += BloccoAtteso(Mod.Elementi[Ris.WinklerPali[i].Elemento], Ris.WinklerPali[i]);
    ASSERT_EQ(Ris.WinklerPali.limite(), 2);
    EXPECT_GT(Ris.WinklerPali[1].NumPunti, 10);
    EXPECT_GT(Ris.WinklerPali[2].NumPunti, 10);
    const std::string wink = a.leggi("Prova_data/geo/wink.geo");
    EXPECT_EQ(Tra(wink, "PLINTI INIZIO\r\n", "PLINTI FINE\r\n"), atteso);
    EXPECT_EQ(wink.find("nan"), std::string::npos);
}

TEST(PileWinklerCalc, Modo4ConESenzaSezionePali) {
    for (const bool conPali : {true, false}) {
        SCOPED_TRACE(conPali ? "RISU.GEO with a pile section" : "RISU.GEO without a pile section");
        CartellaTemporanea a;
        const std::filesystem::path geo = PreparaLavoro(a, Geot(true));
        // The previous pass: mean axial load -50000 daN per pile and a mean
        // head settlement of 5 mm in every combination.
        RegistroMessaggi registro;
        ImpostaMessaggi(&registro);
        Carica(geo, 3);
        ASSERT_EQ(Mod.NumeroElementiPali, 2);
        Ris.RisultatiPali = Vettore<RisultatoPali>(2);
        for (Long k = 1; k <= 2; ++k) {
            const Long e = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
            const Long np = k == 1 ? 1 : 4;
            DimensionaRisultatoPali(Ris.RisultatiPali[k], Mod.Elementi[e].NumComb, np);
            Ris.RisultatiPali[k].Elemento = e;
            for (Long p = 1; p <= np; ++p)
                for (Long c = 1; c <= Mod.Elementi[e].NumComb; ++c) {
                    Ris.RisultatiPali[k].Pali[p].SforzoAssiale[c] = -50000;
                    Ris.RisultatiPali[k].Pali[p].Cedimento[c] = 5;
                }
        }
        Mod.FlagCedimentiPali = conPali ? 1 : 0;
        Mod.FlagCedimentiSup = 0;
        const Esito scritto = ScriviRisuGeo();
        ImpostaMessaggi(nullptr);
        ASSERT_TRUE(scritto.ok) << scritto.messaggio;

        const Esecuzione r = Esegui(a, {"--summary", "--run", "6", "--log-dir", a.str() + "/log", "--exit", "--",
                                        "inter_winkiter" + geo.string() + "/"});
        ASSERT_EQ(r.stato, 0) << r.err << r.out;
        const std::vector<std::string> righe = RigheCheIniziano(r.out, "WinklerPali ");
        ASSERT_EQ(righe.size(), 2u) << r.out;
        const std::string log = a.leggi("log/calc-6.rtf");
        EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
        for (const std::string& riga : righe) {
            EXPECT_EQ(ValoreDopo(riga, "Stato"), "0") << riga;
            const double kv = std::stod(ValoreDopo(riga, "KVerticale"));
            if (conPali)
                EXPECT_NEAR(kv, 100000.0, 0.01) << riga;  // 50000 daN over 0.5 cm
            else
                EXPECT_GT(kv, 0.0) << riga;
        }
        // "wink.geo" hands the tip springs back as the last line of each pile block.
        const std::string wink = a.leggi("Prova_data/geo/wink.geo");
        std::size_t molle = 0;
        for (std::size_t p = wink.find("\r\n100000.000\r\n"); p != std::string::npos;
             p = wink.find("\r\n100000.000\r\n", p + 1))
            ++molle;
        EXPECT_EQ(molle, conPali ? 2u : 0u) << wink;
        if (conPali) {
            EXPECT_FALSE(Contiene(log, "RISU.GEO")) << log;
        } else {
            EXPECT_TRUE(Contiene(log, "Elemento n. 21  -  ")) << log;
            EXPECT_TRUE(Contiene(log, "Elemento n. 22  -  ")) << log;
            EXPECT_TRUE(Contiene(log, "Dati del passo precedente (RISU.GEO) assenti per l'elemento")) << log;
        }
    }
}

TEST(PileWinklerCalc, ElementiCheNonSiPossonoCalcolare) {
    // Beyond the stratigraphy (2000 cm): status 8; free length equal to the
    // length: 40; a pile heavier than its capacity: 23.
    vantora::test::PaloGeot oltre;
    oltre.numero = 31;
    oltre.strat = 1;
    oltre.z = -50;
    oltre.lunghezza = 2500;
    vantora::test::PaloGeot svettante = oltre;
    svettante.numero = 32;
    svettante.lunghezza = 800;
    svettante.trattoSvettante = 800;
    vantora::test::PaloGeot pesante = oltre;
    pesante.numero = 33;
    pesante.lunghezza = 800;
    pesante.peso = 0.1f;  // the heaviest the range admits
    CartellaTemporanea a;
    const std::filesystem::path geo = PreparaLavoro(a, Geot(false, {oltre, svettante, pesante}));
    const Esecuzione r = Esegui(a, {"--summary", "--run", "3", "--log-dir", a.str() + "/log", "--exit", "--",
                                    "inter_wink" + geo.string() + "/"});
    // Handed back with zero springs: the three named, and no success.
    ASSERT_EQ(r.stato, 1) << r.err << r.out;
    EXPECT_TRUE(Contiene(r.err, "Per 3 elementi delle fondazioni profonde le Costanti Elastiche di Winkler non sono "
                                "state calcolate (Palo n.  31, Palo n.  32, Palo n.  33). Saranno restituiti con "
                                "costanti nulle (0)."))
        << r.err;
    EXPECT_TRUE(Contiene(r.err, "wink.geo: restituito con costanti di Winkler nulle: le Costanti Elastiche di "
                                "Winkler delle fondazioni profonde non sono state calcolate per 3 elementi (Palo n.  "
                                "31, Palo n.  32, Palo n.  33).\n"))
        << r.err;
    const std::vector<std::string> righe = RigheCheIniziano(r.out, "WinklerPali ");
    ASSERT_EQ(righe.size(), 5u) << r.out;
    EXPECT_EQ(ValoreDopo(righe[2], "Stato"), "8") << righe[2];
    EXPECT_EQ(ValoreDopo(righe[3], "Stato"), "40") << righe[3];
    EXPECT_EQ(ValoreDopo(righe[4], "Stato"), "23") << righe[4];
    const std::string log = a.leggi("log/calc-3.rtf");
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(log));
    EXPECT_TRUE(Contiene(log, "\\b Attenzione, si sono problemi nel calcolo di alcuni elementi!\\plain\\f0\\fs20\\cf0\\b0 \\par "))
        << log;
    const std::string capo = "\\plain\\f0\\fs18\\cf0\\b Elemento n. ";
    const std::string dopo = "  -  Palo singolo\\plain\\f0\\fs18\\cf0\\b0 \\par ";
    EXPECT_TRUE(Contiene(log, capo + "31" + dopo +
                                  "Quota della fondazione oltre lo spessore della stratigrafia assegnata "
                                  "all'elemento\\par "))
        << log;
    EXPECT_TRUE(Contiene(log, capo + "32" + dopo + "Geometria del palo non valida")) << log;
    EXPECT_TRUE(Contiene(log, capo + "33" + dopo +
                                  "Portata del palo \\'e8 insufficiente. Valore inferiore al peso proprio.\\par "))
        << log;
    EXPECT_FALSE(Contiene(log, "Elemento n. 21")) << log;
    // The failed elements hand back no constant: zeros, for them alone.
    const std::string wink = a.leggi("Prova_data/geo/wink.geo");
    EXPECT_EQ(wink.find("nan"), std::string::npos);
    EXPECT_EQ(wink.find("inf"), std::string::npos);
    EXPECT_EQ(vantora::test::ElementiConMolleNulle(wink), (std::set<long>{31, 32, 33})) << wink;

    // Launch mode 4, the same piles with the tip springs of the previous
    // pass: the same three named, handed back with zeros, and no success.
    CartellaTemporanea b;
    const std::filesystem::path geo4 = PreparaLavoro(b, Geot(true, {oltre, svettante, pesante}));
    const Esecuzione r4 = Esegui(b, {"--run", "6", "--exit", "--", "inter_winkiter" + geo4.string() + "/"});
    EXPECT_EQ(r4.stato, 1) << r4.err;
    EXPECT_TRUE(Contiene(r4.err, "Per 3 elementi delle fondazioni profonde le Costanti Elastiche di Winkler non sono "
                                 "state calcolate (Palo n.  31, Palo n.  32, Palo n.  33). Saranno restituiti con "
                                 "costanti nulle (0)."))
        << r4.err;
    EXPECT_TRUE(Contiene(r4.err, "delle fondazioni profonde non sono state calcolate per 3 elementi (Palo n.  31, "
                                 "Palo n.  32, Palo n.  33).\n"))
        << r4.err;
    const std::string wink4 = b.leggi("Prova_data/geo/wink.geo");
    EXPECT_EQ(vantora::test::ElementiConMolleNulle(wink4), (std::set<long>{31, 32, 33})) << wink4;
}

}  // namespace
