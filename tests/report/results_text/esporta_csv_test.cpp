/*
 * Runs the CSV export of a job into temporary folders and compares the written bytes, the returned
 * flags and the messages with what is expected. The fixture fills the global Mod, Imp and Ris, a
 * test changes some of their values, EsportaCSVVelmora takes only the folder and works from those
 * globals, and the files are read back whole. Shallow rows are compared with stored fixture files,
 * pile rows with a line rebuilt from the capacity calculation. An expected pile row must therefore
 * be built while the job still holds the exported values. The last test covers how the destination
 * folder is proposed and found.
 */
#include "report/results_text/esporta_csv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/numtext.h"
#include "piles/capacity/pile_profile.h"
#include "piles/capacity/vertical_limit_load.h"
#include "shallow/bearing/code_factors.h"
#include "tests/support/fixture_risultati.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;
using test::CartellaTemporanea;

// Binary mode keeps the \r\n line ends that the comparisons depend on. A file that cannot be
// opened gives an empty string, so a missing export shows up as a text mismatch and not as an
// exception.
std::string Leggi(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Fixture(const char* nome) { return Leggi(fs::path(VANTORA_CSV_FIXTURES) / nome); }

// directory_iterator gives the entries in no fixed order, so the names are sorted before a test
// compares them with a literal list.
std::vector<std::string> NomiIn(const fs::path& cartella) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(cartella)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// Names and then units, fourteen fields on each line. A new column needs a field in both lines and
// in the row that RigaPali builds.
const std::string kTestaPali =
    "LIVELLO;Z;TP;TS;NS;CUB;CUS;QB;QSC;QST;QTR;CSI_MID;CSI_MIN;KW\r\n"
    ";[m];;;;[kPa];[kPa];[kPa];[kPa];[kPa];[kPa];;;[daN/cm3]\r\n";

// The job of the fixture with the settings the tables of the export name:
// the shallow unit 1 (the beam, base 80 cm in layer 1), seismic column 2
// with the bearing factor of the code, two seismic limits 1.0 and 2.0.
class EsportaCsv : public ::testing::Test {
protected:
    // Built before SetUp runs, so SetUp adjusts a job that is already filled. Its messaggi list
    // collects the messages the tests read.
    prova_risultati::Lavoro lavoro;
    CartellaTemporanea cartella;
    void SetUp() override {
        Mod.Normativa = 6;
        Imp.ApproccioProgetto = 2;
        Imp.CoeffDelta = 7;
        Imp.FattoreCorrelazioneAssiale = 1.7f;
        // Three columns: 1 not seismic (Qlim 2.0), 2 and 3 seismic (1.0, 2.0).
        Mod.CombElementi.ridimensionaConservando(Mod.NumElementi, 3);
        // The resize has to keep the old columns, because the loop copies column 2 of CombElementi
        // into the new column 3.
        Ris.RisultatiPortanza.ridimensionaConservando(Mod.NumElementi, 3);
        for (Long i = 1; i <= Mod.NumElementi; ++i) {
            Mod.CombElementi(i, 3) = Mod.CombElementi(i, 2);
            Ris.RisultatiPortanza(i, 1).Qlim = 2.0f;
            Ris.RisultatiPortanza(i, 2).Qlim = 1.0f;
            Ris.RisultatiPortanza(i, 3).Qlim = 2.0f;
        }
        // The list and its count are stored separately and have to agree.
        Mod.CmbValidePortanza = {1, 2, 3};
        Mod.NumCmbValidePortanza = 3;
    }
    std::string Pali() const { return Leggi(cartella.percorso() / kFileCsvPali); }
    std::string Sup() const { return Leggi(cartella.percorso() / kFileCsvSuperficiali); }
    // The data row of the pile file for the single pile as the capacity
    // calculation gives QB, Qs and Qn (the only values not in the job).
    static std::string RigaPali(const char* inizio, const char* kw) {
        // The caller's text supplies the first seven fields, LIVELLO to CUS. QSC and QST are Qs +
        // Qn and Qs, times 100 and spread over the shaft surface pi * diameter * length; the
        // closing pair of 1.70 matches the correlation factor set in SetUp. The pile is read at
        // the time of the call, so a test that changes it calls this afterwards.
        const Elemento& el = Mod.Elementi[5];
        ProfiloPaloLavoro profilo;
        const PortanzaVerticale pv = CalcolaPortanzaVerticale(profilo, 5, el.DiametroPalo, el.DiametroBulbo);
        const double s = 3.14159265358979 * el.DiametroPalo * el.LunghezzaPalo;
        const Single qsc = 100.0f * (pv.Qs + pv.Qn), qst = 100.0f * pv.Qs;
        return std::string(inizio) + FormattaNumero(100.0f * pv.PortataUnitaria, 2) + ";" + FormattaNumero(qsc / s, 2) +
               ";" + FormattaNumero(qst / s, 2) + ";1.00;1.70;1.70;" + kw + "\r\n";
    }
};

TEST_F(EsportaCsv, BothFilesPileFirstAndTheClosingMessage) {
    Single fs = 0, fp = 0;
    Long sismica = 0;
    // Checks the setup before any file is compared: if the job no longer gave fp 2.3 and sismica
    // 1, the test would stop here and not at a puzzling difference between two rows.
    FattoriParzialiCmb(1, 50, fs, fp, sismica);
    ASSERT_EQ(fp, 2.3f);
    ASSERT_EQ(sismica, 1);
    const EsitoEsportaCSV e = EsportaCSVVelmora(cartella.str());
    EXPECT_TRUE(e.paliScritto && e.superficialiScritto && !e.errore);
    EXPECT_EQ(Pali(), kTestaPali + RigaPali("0;-13.50;2;1;1;0.00;5.00;", "0.01"));
    std::string sup = Fixture("superficiali_solo.csv");
    // Adding 2 steps over the \r\n to the first character of the data row. When nothing is found,
    // npos + 2 wraps round to 1, so the check below compares with the same wrapped sum.
    const std::size_t riga3 = sup.find("\r\n0;-0.80") + 2;
    ASSERT_NE(riga3, std::string::npos + 2);
    sup[riga3] = '1';  // LIVELLO 1 after the pile file
    EXPECT_EQ(Sup(), sup);
    ASSERT_EQ(lavoro.messaggi.messaggi.size(), 1u);
    const auto& m = lavoro.messaggi.messaggi[0];
    EXPECT_EQ(m.titolo, "Salvataggio file CSV");
    EXPECT_EQ(m.icona, Icona::Informazione);
    // A bare \n parts the two paths, while the warning follows a \r\n. The pile-only export in the
    // next test expects neither the warning nor a line end after its path.
    EXPECT_EQ(m.testo, "File csv salvato nella cartella :\n" + cartella.str() + "/F1_GEO_PRO.csv\n" + cartella.str() +
                           "/F1_GEO_SUP.csv\r\n"
                       "Attenzione! Inserire manualmente Costante di winkler");
    EXPECT_EQ(NomiIn(cartella.percorso()), (std::vector<std::string>{"F1_GEO_PRO.csv", "F1_GEO_SUP.csv"}));
}

TEST_F(EsportaCsv, ShallowOnlyAndPileOnly) {
    Mod.NumeroElementiPali = 0;
    cartella.scrivi("F1_GEO_SUP.csv", "an older and much longer file, replaced whole by the export\r\n");
    EsportaCSVVelmora(cartella.str() + "/");  // a trailing separator: no doubled one
    EXPECT_EQ(Sup(), Fixture("superficiali_solo.csv"));
    EXPECT_FALSE(fs::exists(cartella.percorso() / kFileCsvPali));
    // The heading and its line end take 34 characters, so position 34 means the shallow path
    // follows at once, with no pile path before it and a single slash.
    EXPECT_EQ(lavoro.messaggi.messaggi.back().testo.find(cartella.str() + "/F1_GEO_SUP.csv"), 34u);

    // The file of the first export would otherwise still be listed by NomiIn below.
    fs::remove(cartella.percorso() / kFileCsvSuperficiali);
    lavoro.messaggi.messaggi.clear();
    Mod.NumeroElementiPali = 2;
    Mod.NumeroMacroElementi = 0;
    EsportaCSVVelmora(cartella.str());
    EXPECT_EQ(NomiIn(cartella.percorso()), (std::vector<std::string>{"F1_GEO_PRO.csv"}));
    ASSERT_EQ(lavoro.messaggi.messaggi.size(), 1u);
    EXPECT_EQ(lavoro.messaggi.messaggi[0].testo, "File csv salvato nella cartella :\n" + cartella.str() + "/F1_GEO_PRO.csv");
    EXPECT_EQ(lavoro.messaggi.messaggi[0].titolo, "Salvataggio file CSV");
}

TEST_F(EsportaCsv, BaseOnALayerBoundaryTakesTheLayerBelow) {
    Mod.Elementi[1].QuotaBase = 100;
    Mod.FlagPortanzaSup = 0;
    Mod.FlagWinklerSup = 0;
    EsportaCSVVelmora(cartella.str());
    EXPECT_EQ(Sup(), Fixture("superficiali_su_confine.csv"));
}

// Depths are centimetres in the job and metres below zero in the file: a head at 150 on a pile
// 1200 long gives Z -13.50, a head at 50 gives -12.50. The third field follows the pile type: 1
// gives 1, 2 and 3 give 2, 4 gives 0.
TEST_F(EsportaCsv, PileTypesDepthsAndKw) {
    // punti is the number of points the job declares, conservato tells whether the array really
    // holds that many values, and messaggi is the number of messages expected.
    struct Caso {
        Long tipoPalo;
        Single quotaBase;
        Long winkler, punti;
        bool conservato;
        const char* inizio;
        const char* kw;
        std::size_t messaggi;
    } casi[] = {
        {1, 150, 0, 0, true, "0;-13.50;1;1;1;0.00;5.00;", "0.01", 1},
        {3, 150, 1, 2, true, "0;-13.50;2;1;1;0.00;5.00;", "2.50", 1},
        {4, 150, 1, 0, true, "0;-13.50;0;1;1;0.00;5.00;", "0.01", 1},
        {2, 150, 1, 3, false, "0;-13.50;2;1;1;0.00;5.00;", "0.01", 2},  // profile not kept: named
        {2, 50, 0, 0, true, "0;-12.50;2;1;1;80.00;0.00;", "0.01", 1},   // head in layer 1
    };
    // The job is not rebuilt between cases, so the body sets again every field that a case varies.
    for (const Caso& c : casi) {
        lavoro.messaggi.messaggi.clear();
        Mod.NumeroMacroElementi = 0;
        Mod.Elementi[5].TipoPalo = c.tipoPalo;
        Mod.Elementi[5].QuotaBase = c.quotaBase;
        Mod.FlagWinklerPali = c.winkler;
        Ris.WinklerPali.ridimensiona(2);
        // Taken after WinklerPali is resized, since a resize may move the records.
        WinklerPalo& w = Ris.WinklerPali[1];
        w.NumPunti = c.punti;
        // A profile that was not kept has one value against three declared points. The export has
        // to notice this, write the default 0.01 and name the pile.
        w.KOrizzontale.ridimensiona(c.conservato ? c.punti : 1);
        w.Profondita.ridimensiona(c.punti);
        w.KVerticaleFusto.ridimensiona(c.punti);
        // Runs to the real limit of the array, not to NumPunti. Two points get 2.0 and 3.0, and
        // the expected KW of 2.50 lies midway between them.
        for (Long j = 1; j <= w.KOrizzontale.limite(); ++j) w.KOrizzontale[j] = 1.0f + static_cast<Single>(j);
        EsportaCSVVelmora(cartella.str());
        EXPECT_EQ(Pali(), kTestaPali + RigaPali(c.inizio, c.kw)) << c.tipoPalo << " " << c.punti;
        EXPECT_EQ(lavoro.messaggi.messaggi.size(), c.messaggi) << c.tipoPalo;
        if (c.messaggi == 2) {
            EXPECT_NE(lavoro.messaggi.messaggi[0].testo.find("Palo 5"), std::string::npos);
        }
    }
}

TEST_F(EsportaCsv, RockZeroDepthAndNoWinklerDefaults) {
    Mod.NumeroElementiPali = 0;
    Mod.Elementi[1].QuotaBase = 0;
    Mod.Strati(1, 1).Terreno.Comportamento = 3;
    Mod.FlagWinklerSup = 0;
    EsportaCSVVelmora(cartella.str());
    const std::string s = Sup();
    // Depth zero has to print as 0.00 with no minus sign. The 460.00 equals 200.00 times the
    // factor 2.3 asserted in the first test.
    EXPECT_NE(s.find("\r\n0;0.00;0;20.00;80.00;0.00;0.00;0.00;200.00;460.00;0.00\r\n"), std::string::npos) << s;
}

// Files that cannot be composed are not written, each with a message naming
// the element; a missing file is never reported as saved.
TEST_F(EsportaCsv, FilesThatCannotBeComposed) {
    // guasta can be a plain function pointer because the lambdas capture nothing and change just
    // the global job. The last layer ends at 2250 and the pile is 1200 long, so a head at 1050
    // puts the tip exactly on that bottom, while a length of 2200 from a head at 150 reaches 2350.
    struct Caso {
        const char* nome;
        void (*guasta)();
        bool pali, sup;
        const char* nomina;
    } casi[] = {
        {"pile below the last layer", [] { Mod.Elementi[5].QuotaBase = 2300; }, false, true, "Palo 5"},
        // The program's rule tests the tip against the layer bottoms: a tip on
        // the bottom of the last layer asks for the layer below it.
        {"pile tip on the bottom of the last layer", [] { Mod.Elementi[5].QuotaBase = 1050; }, false, true, "Palo 5"},
        {"pile call failed: tip below the stratigraphy", [] { Mod.Elementi[5].LunghezzaPalo = 2200; }, false, true,
         "Palo 5"},
        {"zero diameter", [] { Mod.Elementi[5].DiametroPalo = 0; }, false, true, "Palo 5"},
        {"zero length", [] { Mod.Elementi[5].LunghezzaPalo = 0; }, false, true, "Palo 5"},
        {"no layers", [] { Mod.Elementi[1].Strat.NumStrati = 0; }, true, false, "Trave 1"},
        {"stratigraphy id outside the table", [] { Mod.Elementi[1].Strat.Id = 9; }, true, false, "Trave 1"},
        {"base on the bottom of the last layer", [] { Mod.Elementi[1].QuotaBase = 2250; }, true, false, "Trave 1"},
        {"mat not in the list", [] {
             // Index 0 of the list is not used, so element 3 becomes the first entry.
             Mod.ElencoMacroElementi = {0, 3};
             Mod.Elementi[3].NumMacroPlatea = 8;
         }, true, false, "Platea 3"},
    };
    for (const Caso& c : casi) {
        // Every case damages the global job, so a new one is built, given the SetUp values and
        // then damaged, in this order. The messages are read from nuovo, not from the fixture's
        // lavoro.
        prova_risultati::Lavoro nuovo;
        SetUp();
        c.guasta();
        CartellaTemporanea qui;
        const EsitoEsportaCSV e = EsportaCSVVelmora(qui.str());
        EXPECT_EQ(fs::exists(qui.percorso() / kFileCsvPali), c.pali) << c.nome;
        EXPECT_EQ(fs::exists(qui.percorso() / kFileCsvSuperficiali), c.sup) << c.nome;
        // The two files are composed independently: one that fails sets errore, and the other is
        // still written.
        EXPECT_EQ(e.errore, !(c.pali && c.sup)) << c.nome;
        if (c.nomina) {
            ASSERT_GE(nuovo.messaggi.messaggi.size(), 1u) << c.nome;
            EXPECT_NE(nuovo.messaggi.messaggi[0].testo.find(c.nomina), std::string::npos)
                << c.nome << ": " << nuovo.messaggi.messaggi[0].testo;
        }
        if (!c.pali && c.sup) {
            // The shallow file follows: LIVELLO 0, as no pile file was written.
            EXPECT_EQ(Leggi(qui.percorso() / kFileCsvSuperficiali), Fixture("superficiali_solo.csv")) << c.nome;
        }
    }
}

// A folder that is missing or is a file: one message naming it, nothing
// written; a file that cannot be created stops the export and leaves what
// was there byte for byte, with no temporary file.
TEST_F(EsportaCsv, FolderAndFileFailures) {
    const std::string mancante = cartella.str() + "/manca";
    cartella.scrivi("un_file", "x");
    for (const std::string& c : std::vector<std::string>{mancante, cartella.str() + "/un_file", ""}) {
        lavoro.messaggi.messaggi.clear();
        const EsitoEsportaCSV e = EsportaCSVVelmora(c);
        EXPECT_TRUE(e.errore && !e.paliScritto && !e.superficialiScritto) << c;
        ASSERT_EQ(lavoro.messaggi.messaggi.size(), 1u) << c;
        // rfind from position 0 is a starts-with test, so the message has to open with the folder.
        // For the empty path it holds for any text.
        EXPECT_EQ(lavoro.messaggi.messaggi[0].testo.rfind(c, 0), 0u) << lavoro.messaggi.messaggi[0].testo;
    }
    EXPECT_FALSE(fs::exists(mancante));

    // The pile file's name is taken by a folder: it cannot be created.
    fs::create_directory(cartella.percorso() / kFileCsvPali);
    // An older shallow file is the witness that the export stops at the pile file: its text has to
    // survive.
    cartella.scrivi(kFileCsvSuperficiali, "previous export\r\n");
    lavoro.messaggi.messaggi.clear();
    const EsitoEsportaCSV e = EsportaCSVVelmora(cartella.str());
    EXPECT_TRUE(e.errore);
    EXPECT_FALSE(e.superficialiScritto);
    EXPECT_EQ(Sup(), "previous export\r\n");
    ASSERT_EQ(lavoro.messaggi.messaggi.size(), 1u);
    EXPECT_NE(lavoro.messaggi.messaggi[0].testo.find(kFileCsvPali), std::string::npos);
    EXPECT_EQ(NomiIn(cartella.percorso()), (std::vector<std::string>{"F1_GEO_PRO.csv", "F1_GEO_SUP.csv", "un_file"}));

    // A folder that cannot be written (a read-only file system).
    lavoro.messaggi.messaggi.clear();
    EXPECT_TRUE(EsportaCSVVelmora("/proc").errore);
    EXPECT_FALSE(fs::exists("/proc/F1_GEO_SUP.csv"));
    ASSERT_EQ(lavoro.messaggi.messaggi.size(), 1u);
}

// A folder nobody may write (the super-user is refused it too).
TEST_F(EsportaCsv, ReadOnlyFolderReportsFailure) {
    fs::permissions(cartella.percorso(), fs::perms::owner_read | fs::perms::owner_exec);
    const EsitoEsportaCSV e = EsportaCSVVelmora(cartella.str());
    // Write permission comes back before the checks, so the folder can be removed whatever they
    // report.
    fs::permissions(cartella.percorso(), fs::perms::owner_all);
    EXPECT_TRUE(e.errore);
    EXPECT_TRUE(NomiIn(cartella.percorso()).empty());
}

// The proposal cuts the path after the folder ending in "_data", whatever its case, and adds GEO.
// A path written with backslashes gets a backslash before GEO too.
TEST(PropostaCartellaCSV, KeepsCaseAndFindsAnExistingGeoFolder) {
    CartellaTemporanea t;
    fs::create_directories(t.percorso() / "Casa_DATA" / "x");
    fs::create_directories(t.percorso() / "Altro_data" / "geo");
    const std::string b = t.str();
    struct Caso {
        std::string lavoro, proposta;
    } casi[] = {
        {b + "/Casa_DATA/x", b + "/Casa_DATA/GEO"},
        {b + "/Altro_data/geo/", b + "/Altro_data/geo"},  // the folder that exists, as it is spelt
        {b + "/Altro_data", b + "/Altro_data"},           // "_data" at the end
        {"C:\\Lavori\\Casa_Data\\Geo\\", "C:\\Lavori\\Casa_Data\\GEO"},
        {"relativa_data/x", "relativa_data/GEO"},
        {"", ""},
    };
    for (const Caso& c : casi) EXPECT_EQ(PropostaCartellaCSV(c.lavoro), c.proposta) << c.lavoro;

    // Climbs to the nearest folder on disk: GEO was not created, so its parent is returned, and
    // three missing levels lead back to b without the trailing separator.
    EXPECT_EQ(CartellaEsistente(b + "/Casa_DATA/GEO"), b + "/Casa_DATA");
    EXPECT_EQ(CartellaEsistente(b + "/Casa_DATA/x"), b + "/Casa_DATA/x");
    EXPECT_EQ(CartellaEsistente(b + "/a/b/c/"), b);
    EXPECT_EQ(CartellaEsistente(""), "");
}

}  // namespace
}  // namespace vantora
