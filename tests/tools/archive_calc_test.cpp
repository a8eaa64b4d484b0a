// The project archive through vantora-calc: the example job computed and
// saved with --save-archive, loaded back as the program's argument and saved
// again; loads whose results are dropped or that are refused; saves that
// fail and must leave the target as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/platform/item_reader.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/limite_file.h"
#include "tests/support/testo_calc.h"

namespace {

namespace fs = std::filesystem;
using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::CopiaCartellaEsempio;
using vantora::test::Esecuzione;
using vantora::test::Esegui;
using vantora::test::RigheDelTesto;

fs::path DatiTest() {
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    EXPECT_NE(dati, nullptr);
    return fs::path(dati ? dati : "tests/data");
}

std::string Unisci(const std::vector<std::string>& righe) {
    std::string s;
    for (const auto& r : righe) s += r + "\r\n";
    return s;
}

std::size_t Indice(const std::vector<std::string>& righe, const std::string& marca) {
    for (std::size_t i = 0; i < righe.size(); ++i)
        if (righe[i] == marca) return i;
    ADD_FAILURE() << "marker missing: " << marca;
    return righe.size();
}

// The summary without the facts that tell how the job was started (launch
// mode, exchange folder, names, caption) and the archive facts.
std::vector<std::string> Modello(const std::string& riepilogo) {
    std::vector<std::string> out;
    for (const std::string& r : RigheDelTesto(riepilogo)) {
        bool avvio = false;
        for (const char* f : {"ArchivioVersione ", "ArchivioEsito ", "ModoInterazione ", "CartellaScambio ",
                              "TitoloLavoro ", "TitoloFinestra ", "Finestra "})
            avvio = avvio || r.rfind(f, 0) == 0;
        if (avvio) continue;
        // Stratigraphies come back renumbered 1..n in file order: their
        // order, names and layers are what is compared.
        if (r.rfind("Stratigrafia ", 0) == 0) {
            out.push_back("Stratigrafia" + r.substr(r.find(' ', 13)));
            continue;
        }
        out.push_back(r);
    }
    return out;
}

std::vector<std::string> FileDi(const fs::path& cartella) {
    std::vector<std::string> out;
    for (const auto& f : fs::directory_iterator(cartella)) out.push_back(f.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class ArchivioCalc : public ::testing::Test {
protected:
    // The example job computed with every calculation kind built so far and
    // saved as a.vtr; its summary kept.
    void SetUp() override {
        cartella_ = CopiaCartellaEsempio(a_);
        archivioA_ = a_.str() + "/a.vtr";
        const Esecuzione r = Esegui(a_, {"--summary", "--run", "1", "--run", "2", "--run", "0", "--run", "4",
                                         "--run", "3", "--save-archive", archivioA_, "--", "inter_geot" + cartella_});
        ASSERT_EQ(r.stato, 0) << r.err;
        riepilogoA_ = r.out;
        testoA_ = a_.leggi("a.vtr");
        ASSERT_EQ(testoA_.rfind("VERSIONE 20\r\n", 0), 0u);
    }

    CartellaTemporanea a_;
    std::string cartella_;
    std::string archivioA_;
    std::string riepilogoA_;
    std::string testoA_;
};

TEST_F(ArchivioCalc, ComputedJobSavedLoadedAndSavedAgain) {
    for (const char* flag : {"FlagWinklerSup 1\n", "FlagPortanzaSup 1\n", "FlagCedimentiSup 1\n", "FlagWinklerPali 1\n",
                             "FlagPortanzaPali 1\n", "FlagCedimentiPali 1\n"})
        EXPECT_TRUE(Contiene(riepilogoA_, flag)) << flag << riepilogoA_;

    const std::string archivioB = a_.str() + "/b.vtr";
    const Esecuzione r = Esegui(a_, {"--summary", "--save-archive", archivioB, "--", archivioA_});
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(Contiene(r.out, "ArchivioVersione 20\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "ArchivioEsito complete\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "TitoloLavoro a.vtr\n")) << r.out;
    // The model, the flags and every result summary as computed; a value
    // the archive keeps with 6 decimals may differ by one unit in the last
    // decimal that the summary prints (a Ko of 7.9854946 is stored as
    // 7.985495, read back as 7.9854951 and printed 7.98550 instead of
    // 7.98549).
    const auto dopo = Modello(r.out), prima = Modello(riepilogoA_);
    ASSERT_EQ(dopo.size(), prima.size());
    for (std::size_t i = 0; i < dopo.size(); ++i) {
        if (dopo[i] == prima[i]) continue;
        std::istringstream x(dopo[i]), y(prima[i]);
        for (std::string a, b; x >> a && y >> b;) {
            if (a == b) continue;
            // One unit in the last decimal printed (4 for settlements, 5 for
            // the rest).
            const std::size_t punto = a.find('.');
            const int decimali = punto == std::string::npos ? 0 : static_cast<int>(a.size() - punto - 1);
            EXPECT_NEAR(std::stod(a), std::stod(b), 1.5 * std::pow(10.0, -decimali)) << dopo[i] << "\n" << prima[i];
        }
    }

    // Loaded and saved again: the same archive, byte for byte (the
    // macro-mat actions the load rebuilds and the settlement-point arrays it
    // sizes 0..1 included), and so on from then on.
    const std::string testoB = a_.leggi("b.vtr");
    EXPECT_EQ(testoB.size(), testoA_.size());
    EXPECT_TRUE(testoB == testoA_) << "a.vtr and b.vtr differ";
    const std::string archivioC = a_.str() + "/c.vtr";
    const Esecuzione r2 = Esegui(a_, {"--save-archive", archivioC, "--", archivioB});
    ASSERT_EQ(r2.stato, 0) << r2.err;
    EXPECT_TRUE(a_.leggi("c.vtr") == testoB) << "b.vtr and c.vtr differ";
}

// An archive not read whole ends the tool before any run, whatever the
// damage: a damage after the model keeps the model and drops the results,
// saying so in words that name the damage (never as an older archive); a
// cut in the model, or a later version, is refused and nothing is loaded.
// Nothing is saved over the archive.
TEST_F(ArchivioCalc, DroppedResultsWarnAndRefusedArchivesFail) {
    const auto righe = RigheDelTesto(testoA_);
    struct Caso {
        const char* nome;
        std::vector<std::string> righe;
        bool modelloPreso;
        const char* esito;       // start of the ArchivioEsito fact
        const char* messaggio;   // on standard error
    };
    auto guasta = [&](const char* marca, std::size_t passo, const char* testo) {
        auto r = righe;
        r.at(Indice(r, marca) + passo) = testo;
        return r;
    };
    auto tronca = [&](const char* marca, std::size_t passo) {
        auto r = righe;
        r.resize(Indice(r, marca) + passo);
        return r;
    };
    const std::vector<Caso> casi = {
        {"malformed number in the results", guasta("RISULTATI WINKLER SUP Inizio", 2, "x.y"), true,
         "results dropped, archive damaged", "Archivio danneggiato: "},
        {"cut inside the pile archive", tronca("Archivio pali", 3), true, "results dropped, archive damaged",
         "Archivio danneggiato: "},
        {"later version", guasta("VERSIONE 20", 0, "VERSIONE 21"), false, "", "file non compatibile con elaborazioni"},
        {"cut inside the elements", tronca("SALVATAGGIO DATI ELEMENTI Inizio", 40), false, "",
         "Non è possibile caricare i dati del modello perchè risultano essere corrotti!"},
        {"malformed mat node", guasta("Nodi platee inizio", 6, " xx "), false, "",
         "Parte dell'archivio non leggibile: nodi delle platee."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string contenuto = Unisci(c.righe);
        const std::string p = a_.scrivi("guasto.vtr", contenuto).string();
        const Esecuzione r = Esegui(a_, {"--summary", "--run", "1", "--save-archive", p, "--", p});
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, c.messaggio)) << r.err;
        EXPECT_TRUE(Contiene(r.err, p)) << "the file is named\n" << r.err;
        EXPECT_FALSE(Contiene(r.err, "VERSIONE PRECEDENTE")) << r.err;
        EXPECT_TRUE(Contiene(r.out, std::string("ArchivioEsito ") + c.esito)) << r.out;
        EXPECT_TRUE(a_.leggi("guasto.vtr") == contenuto) << "saved over the archive";
        if (c.modelloPreso) {
            EXPECT_TRUE(Contiene(r.err, ", riga ")) << r.err;
            EXPECT_TRUE(Contiene(r.out, "DatiCaricati 1\n")) << r.out;
            for (const char* flag : {"FlagWinklerSup 0\n", "FlagPortanzaSup 0\n", "FlagCedimentiSup 0\n",
                                     "FlagWinklerPali 0\n", "FlagPortanzaPali 0\n", "FlagCedimentiPali 0\n"})
                EXPECT_TRUE(Contiene(r.out, flag)) << flag << r.out;
            EXPECT_TRUE(Contiene(r.out, "NumElementi ")) << r.out;
        } else {
            EXPECT_TRUE(Contiene(r.out, "DatiCaricati 0\n")) << r.out;
        }
    }
}

// The example's archive as an earlier version saved it after its soils were
// renamed with three blanks before the name: each layer's copy of its soil
// written whole ("   Ghiaia sabbiosa" and its padding to 40 characters), the
// soils of the list trimmed. Opened, every layer stands on its soil: the
// bearing and pile runs find every soil, say nothing of one missing, and give
// what they give on the archive as saved.
TEST_F(ArchivioCalc, LayerSoilNamedWithLeadingBlanksIsFoundByTheRuns) {
    auto righe = RigheDelTesto(testoA_);
    std::size_t i = Indice(righe, "// STRATIGRAFIA //") + 1;
    const long stratigrafie = std::stol(righe.at(i));
    i += 2;
    std::size_t rientrati = 0;
    for (long s = 0; s < stratigrafie; ++s) {
        const long strati = std::stol(righe.at(i + 3));
        const long terreni = std::stol(righe.at(i + 4));
        i += 5;
        for (long k = 0; k < strati; ++k, i += 28) {
            std::string& nome = righe.at(i + 4);
            const std::size_t primo = nome.find_first_not_of(' ');
            ASSERT_NE(primo, std::string::npos);
            nome = ("   " + nome.substr(primo)).substr(0, 40);
            nome.resize(40, ' ');
            ++rientrati;
        }
        i += static_cast<std::size_t>(terreni) * 26;
    }
    ASSERT_GE(rientrati, 3u);
    const std::string rientrato = a_.scrivi("rientrato.vtr", Unisci(righe)).string();

    const Esecuzione salvato = Esegui(a_, {"--summary", "--run", "1", "--run", "4", "--", archivioA_});
    ASSERT_EQ(salvato.stato, 0) << salvato.err;
    const Esecuzione r = Esegui(a_, {"--summary", "--run", "1", "--run", "4", "--", rientrato});
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_FALSE(Contiene(r.err, "non è tra i terreni")) << r.err;
    EXPECT_TRUE(Contiene(r.out, "FlagPortanzaSup 1\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "FlagPortanzaPali 1\n")) << r.out;
    EXPECT_EQ(Modello(r.out), Modello(salvato.out));
}

// The example's archive cut 300 bytes after the line "Nodi platee inizio",
// run and saved over itself: refused before any run, naming the file, the
// line and the mat nodes; exit 1; the file byte for byte as it was and
// nothing else written beside it.
TEST_F(ArchivioCalc, CutArchiveIsRefusedAndNeverSavedOver) {
    const std::string marca = "Nodi platee inizio\r\n";
    const std::size_t dopo = testoA_.find(marca);
    ASSERT_NE(dopo, std::string::npos);
    const std::string taglio = testoA_.substr(0, dopo + marca.size() + 300);
    fs::create_directories(a_.percorso() / "taglio");
    const std::string p = a_.scrivi("taglio/cut.vtr", taglio).string();
    const Esecuzione r = Esegui(a_, {"--summary", "--run", "1", "--save-archive", p, "--", p});
    EXPECT_EQ(r.stato, 1) << r.err;
    EXPECT_TRUE(Contiene(r.err, "Non è possibile caricare i dati del modello perchè risultano essere corrotti!")) << r.err;
    EXPECT_TRUE(Contiene(r.err, p + ", riga ")) << r.err;
    EXPECT_TRUE(Contiene(r.err, "nodi delle platee")) << r.err;
    EXPECT_FALSE(Contiene(r.err, "VERSIONE PRECEDENTE")) << r.err;
    EXPECT_FALSE(Contiene(r.err, "Mancano i nodi")) << "no run\n" << r.err;
    EXPECT_TRUE(Contiene(r.out, "DatiCaricati 0\n")) << r.out;
    EXPECT_TRUE(a_.leggi("taglio/cut.vtr") == taglio) << "the archive changed";
    EXPECT_EQ(FileDi(a_.percorso() / "taglio"), (std::vector<std::string>{"cut.vtr"}));
}

// Cuts spread over the whole of the example's archive: each either refused
// (a cut before the end of the mat nodes always is) or read with its model
// whole and its results dropped as a damage, exit 1 and nothing saved; a
// load that exits 0 reads the archive whole, as the uncut one reads.
TEST_F(ArchivioCalc, EveryCutOfTheArchiveIsRefusedOrReadWhole) {
    const Esecuzione intero = Esegui(a_, {"--summary", "--", archivioA_});
    ASSERT_EQ(intero.stato, 0) << intero.err;
    const std::size_t fineNodi = testoA_.find("Nodi platee fine\r\n");
    ASSERT_NE(fineNodi, std::string::npos);
    std::vector<std::size_t> tagli;
    constexpr std::size_t kTagli = 24;
    for (std::size_t k = 0; k < kTagli; ++k) tagli.push_back(testoA_.size() * k / kTagli + k);
    for (const std::size_t t : {fineNodi - 1, fineNodi, fineNodi + 1, testoA_.find("FINE CARATTERISTICHE PALI"),
                                testoA_.find("STAFFE SEZIONI PALI Fine"), testoA_.size() - 1})
        tagli.push_back(t);
    const std::string salvato = a_.str() + "/salvato.vtr";
    for (const std::size_t t : tagli) {
        SCOPED_TRACE("cut at byte " + std::to_string(t));
        const std::string contenuto = testoA_.substr(0, t);
        const std::string p = a_.scrivi("taglio.vtr", contenuto).string();
        const Esecuzione r = Esegui(a_, {"--summary", "--save-archive", salvato, "--", p});
        EXPECT_TRUE(a_.leggi("taglio.vtr") == contenuto);
        if (r.stato == 0) {
            EXPECT_TRUE(Contiene(r.out, "ArchivioEsito complete\n")) << r.out;
            EXPECT_EQ(Modello(r.out), Modello(intero.out));
            EXPECT_TRUE(fs::exists(salvato));
            fs::remove(salvato);
            continue;
        }
        ASSERT_EQ(r.stato, 1) << r.err;
        EXPECT_FALSE(fs::exists(salvato)) << "saved after a cut";
        EXPECT_TRUE(Contiene(r.err, p)) << r.err;
        EXPECT_FALSE(Contiene(r.err, "VERSIONE PRECEDENTE")) << r.err;
        if (t <= fineNodi) {
            EXPECT_TRUE(Contiene(r.out, "DatiCaricati 0\n")) << r.out;
        } else if (Contiene(r.out, "DatiCaricati 1\n")) {
            EXPECT_TRUE(Contiene(r.out, "ArchivioEsito results dropped, archive damaged\n")) << r.out;
            EXPECT_TRUE(Contiene(r.err, "Archivio danneggiato: ")) << r.err;
        }
    }
}

TEST_F(ArchivioCalc, OldBinaryArchiveAsksNothingAndSaysHowTheCodeWindowClosed) {
    const std::string p = (DatiTest() / "archive" / "binary" / "v3_s3.vtr").string();
    const std::string nuovo = a_.str() + "/convertito.vtr";
    const Esecuzione r = Esegui(a_, {"--summary", "--save-archive", nuovo, "--", p});
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(Contiene(r.err, "Dati normativa")) << r.err;
    EXPECT_TRUE(Contiene(r.out, "ArchivioVersione 3\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "ArchivioEsito complete\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "Normativa 4\n")) << r.out;
    // Converted and saved as a version-20 archive, which loads complete.
    EXPECT_EQ(a_.leggi("convertito.vtr").rfind("VERSIONE 20\r\n", 0), 0u);
    const Esecuzione r2 = Esegui(a_, {"--summary", "--", nuovo});
    EXPECT_EQ(r2.stato, 0) << r2.err;
    EXPECT_TRUE(Contiene(r2.out, "ArchivioEsito complete\n")) << r2.out;
    EXPECT_EQ(Modello(r2.out), Modello(r.out)) << "results and stratigraphy links kept through the conversion";
}

// A mat element naming a node the archive does not hold: refused as
// corrupt with the file and the line, no model loaded.
TEST(ArchivioCalcGuasto, MatElementBeyondTheMatNodesIsRefused) {
    CartellaTemporanea a;
    const std::string p = (DatiTest() / "archive" / "v20_nodo_platea_oltre_i_nodi.vtr").string();
    const Esecuzione r = Esegui(a, {"--summary", "--", p});
    EXPECT_EQ(r.stato, 1) << r.err;
    EXPECT_TRUE(Contiene(r.err, "Non è possibile caricare i dati del modello perchè risultano essere corrotti!")) << r.err;
    EXPECT_TRUE(Contiene(r.err, p + ", riga 619")) << r.err;
    EXPECT_TRUE(Contiene(r.out, "DatiCaricati 0\n")) << r.out;
}

// An archive whose plinth names a stratigraphy the archive does not hold
// (the only one left is the first): the plinth stands on the first
// stratigraphy with the message that names it, the results stored with the
// archive are not shown as done, the bearing run computes the plinth on the
// first stratigraphy, and the saved project reopens without the message.
TEST(ArchivioCalcGuasto, ElementOnAMissingStratigraphyTakesTheFirstAndDropsTheStoredResults) {
    CartellaTemporanea a;
    const std::string p = (DatiTest() / "tools" / "archivio_elemento_su_stratigrafia_mancante.vtr").string();
    const std::string salvato = (a.percorso() / "salvato.vtr").string();
    const std::string avviso =
        "I seguenti elementi indicano una stratigrafia inesistente; è stata loro assegnata la prima stratigrafia "
        "(\"Argilla su sabbia con falda\"):\nPlinto n.  11 (stratigrafia 2)";

    // Loaded only: the stored ratios are not shown as done.
    const Esecuzione letto = Esegui(a, {"--summary", "--", p});
    ASSERT_EQ(letto.stato, 0) << letto.err;
    EXPECT_TRUE(Contiene(letto.err, avviso)) << letto.err;
    EXPECT_TRUE(Contiene(letto.out, "\nArchivioEsito complete\n")) << letto.out;
    EXPECT_TRUE(Contiene(letto.out, "\nFlagPortanzaSup 0\n")) << letto.out;
    EXPECT_FALSE(Contiene(letto.out, "\nPortanza 5 ")) << letto.out;

    // The bearing run: the plinth on the clay over sand, as when the example
    // job is computed (1.44 / 1.669 daN/cm2; 0.162 on the deleted gravel).
    const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--save-archive", salvato, "--", p});
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_TRUE(Contiene(r.err, avviso)) << r.err;
    EXPECT_TRUE(Contiene(r.out, "\nFlagPortanzaSup 1\n")) << r.out;
    EXPECT_TRUE(Contiene(r.out, "\nPortanza 5 PLN numero 11 CmbPortanza 2 RapportoPortanza 0.8630 ")) << r.out;

    // Saved, it names the first stratigraphy and reopens without a message.
    const Esecuzione riaperto = Esegui(a, {"--summary", "--", salvato});
    ASSERT_EQ(riaperto.stato, 0) << riaperto.err;
    EXPECT_FALSE(Contiene(riaperto.err, "inesistente")) << riaperto.err;
    EXPECT_TRUE(Contiene(riaperto.out, "\nFlagPortanzaSup 1\n")) << riaperto.out;
    EXPECT_TRUE(Contiene(riaperto.out, "RapportoPortanza 0.8630 ")) << riaperto.out;
}

// An archive that an earlier version saved after its mat-node section was
// lost (no node, no result) keeps its model without the mesh: the element
// lists are built, the calculations that need the mesh refuse with their
// reason and leave their flags at 0, the pile capacity run stops on a pile
// tip below its stratigraphy (its text on standard error, exit 1), and the
// project saved in that state (with piles whose calculation failed) reopens
// complete and saves back byte for byte.
TEST(ArchivioCalcGuasto, ArchiveWithoutMatNodesKeepsTheModelAndRefusesMatCalculations) {
    CartellaTemporanea a;
    const auto fixture = vantora::LeggiFileBinario((DatiTest() / "archive" / "v20_completo.vtr").string());
    ASSERT_TRUE(fixture);
    const auto righe = RigheDelTesto(*fixture);
    std::vector<std::string> senzaNodi(righe.begin(),
                                       righe.begin() + static_cast<std::ptrdiff_t>(Indice(righe, "Nodi platee inizio")));
    for (const char* r : {"Nodi platee inizio", " 0 ", "Nodi platee fine", "FLAG RISULTATI ELABORAZIONE Inizio", " 0 ",
                          " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "FLAG RISULTATI ELABORAZIONE Fine",
                          "RISULTATI WINKLER SUP Inizio", "RISULTATI WINKLER SUP Fine", "RISULTATI PORTANZA SUP Inizio",
                          "RISULTATI PORTANZA SUP Fine", "RISULTATI CEDIMENTI SUP Inizio", "RISULTATI CEDIMENTI SUP Fine",
                          "RISULTATI WINKLER PRO Inizio", "RISULTATI WINKLER PRO Fine",
                          "RISULTATI PORTANZA E CEDIM. PRO Inizio", "RISULTATI PORTANZA E CEDIM. PRO Fine", "Archivio pali",
                          " 0 ", "Fine Archivio pali"})
        senzaNodi.push_back(r);
    senzaNodi.insert(senzaNodi.end(), righe.begin() + static_cast<std::ptrdiff_t>(Indice(righe, "INIZIO CARATTERISTICHE PALI")),
                     righe.begin() + static_cast<std::ptrdiff_t>(Indice(righe, "FINE CARATTERISTICHE PALI") + 1));
    const std::string guasto = a.scrivi("nodi_persi.vtr", Unisci(senzaNodi)).string();
    const std::string salvato = a.str() + "/salvato.vtr";
    const std::string log = a.str() + "/log";
    fs::create_directories(log);

    const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--run", "2", "--run", "3", "--run", "4", "--log-dir", log,
                                    "--save-archive", salvato, "--", guasto});
    ASSERT_EQ(r.stato, 1) << r.err;
    EXPECT_TRUE(Contiene(r.err, "Errore! Calcolo interrotto.\nPalo n. 14, la profondità della punta")) << r.err;
    EXPECT_FALSE(Contiene(r.err, "VERSIONE PRECEDENTE")) << r.err;
    EXPECT_FALSE(Contiene(r.err, "ElencaElementi")) << r.err;
    for (const char* fatto : {"ArchivioEsito complete\n", "NumeroMacroElementi 3\n", "NumeroElementiSup 3\n",
                              "NumeroElementiPali 2\n", "FlagPortanzaSup 0\n", "FlagCedimentiSup 0\n",
                              "FlagPortanzaPali 0\n"})
        EXPECT_TRUE(Contiene(r.out, fatto)) << fatto << r.out;
    for (const char* calcolo : {"calc-1.rtf", "calc-2.rtf"})
        EXPECT_TRUE(Contiene(a.leggi(std::string("log/") + calcolo),
                             "Mancano i nodi della mesh delle platee (elemento 13)"))
            << calcolo;

    const std::string risalvato = a.str() + "/risalvato.vtr";
    const Esecuzione r2 = Esegui(a, {"--summary", "--save-archive", risalvato, "--", salvato});
    ASSERT_EQ(r2.stato, 0) << r2.err;
    EXPECT_EQ(r2.err, "");
    EXPECT_TRUE(Contiene(r2.out, "ArchivioEsito complete\n")) << r2.out;
    EXPECT_EQ(Modello(r2.out), Modello(r.out));
    EXPECT_TRUE(a.leggi("risalvato.vtr") == a.leggi("salvato.vtr")) << "salvato.vtr and risalvato.vtr differ";
}

// The stirrup diameter survives the archive. The example with the drawing
// program's pile file of its cap 22 in the drawings folder, stirrups made
// Ø20: the pile run's deep report gives the short-pile moment of that
// section ("P. Corto 1423117", daN cm); the archive saved from that run and
// reopened in a folder without the drawings gives the same moment (0.8 cm
// stirrups gave 1459740). A diameter edited in the archive's block comes
// back through a further save.
TEST(ArchivioCalcStaffe, StirrupDiameterSurvivesWithoutTheDrawingsFolder) {
    CartellaTemporanea a;
    const std::string cartella = CopiaCartellaEsempio(a);
    auto pln = RigheDelTesto(vantora::LeggiFileBinario((DatiTest() / "piles" / "pln" / "pali_v6.pln").string()).value_or(""));
    ASSERT_GT(pln.size(), 29u);
    ASSERT_EQ(pln[28], "1,0,8,20");
    pln[28] = "1,0,20,20";  // stirrups Ø20
    fs::create_directories(a.percorso() / "Esempio_data" / "disegni");
    a.scrivi("Esempio_data/disegni/pali_v6.pln", Unisci(pln));
    fs::create_directories(a.percorso() / "altrove");
    const std::string archivio = a.str() + "/altrove/a.vtr";

    const Esecuzione r1 = Esegui(a, {"--run", "4", "--report", "deep", "--report-out", a.str() + "/r1.rtf",
                                     "--save-archive", archivio, "--", "inter_geot" + cartella});
    ASSERT_EQ(r1.stato, 0) << r1.err;
    EXPECT_TRUE(Contiene(a.leggi("r1.rtf"), "P. Corto\\tab \\plain\\f0\\fs18\\cf0\\b0 1423117\\tab"));

    const Esecuzione r2 =
        Esegui(a, {"--run", "4", "--report", "deep", "--report-out", a.str() + "/r2.rtf", "--", archivio});
    ASSERT_EQ(r2.stato, 0) << r2.err;
    const std::string relazione = a.leggi("r2.rtf");
    EXPECT_TRUE(Contiene(relazione, "P. Corto\\tab \\plain\\f0\\fs18\\cf0\\b0 1423117\\tab")) << "stirrups Ø20 kept";
    EXPECT_FALSE(Contiene(relazione, "1459740")) << "stirrups of 0.8 cm";

    // The first section's stirrups edited to 1.2 cm in the archive: saved
    // again from it, the block keeps them.
    auto righe = RigheDelTesto(a.leggi("altrove/a.vtr"));
    const std::size_t blocco = Indice(righe, "STAFFE SEZIONI PALI Inizio");
    ASSERT_EQ(std::vector<std::string>(righe.begin() + static_cast<std::ptrdiff_t>(blocco), righe.end()),
              (std::vector<std::string>{"STAFFE SEZIONI PALI Inizio", " 2 ", "0.800000", "2.000000",
                                        "STAFFE SEZIONI PALI Fine"}));
    righe[blocco + 2] = "1.200000";
    const std::string modificato = a.scrivi("altrove/modificato.vtr", Unisci(righe)).string();
    const std::string risalvato = a.str() + "/altrove/risalvato.vtr";
    const Esecuzione r3 = Esegui(a, {"--save-archive", risalvato, "--", modificato});
    ASSERT_EQ(r3.stato, 0) << r3.err;
    const auto nuove = RigheDelTesto(a.leggi("altrove/risalvato.vtr"));
    EXPECT_EQ(std::vector<std::string>(nuove.end() - 5, nuove.end()),
              (std::vector<std::string>{"STAFFE SEZIONI PALI Inizio", " 2 ", "1.200000", "2.000000",
                                        "STAFFE SEZIONI PALI Fine"}));
}

// A save that fails exits 1 with "Dati non salvati." and leaves the target
// as it was, with no temporary file beside it.
TEST_F(ArchivioCalc, FailedSaveLeavesTheTargetAsItWas) {
    const std::string vecchio = "VERSIONE 20\r\narchivio precedente\r\n";
    fs::create_directories(a_.percorso() / "uscita");
    a_.scrivi("uscita/ponte.vtr", vecchio);
    fs::create_directories(a_.percorso() / "uscita" / "cartella.vtr");

    struct Caso {
        const char* nome;
        std::string destinazione;
        bool discoPieno;
    };
    const std::vector<Caso> casi = {
        {"target is a folder", a_.str() + "/uscita/cartella.vtr", false},
        {"folder that does not exist", a_.str() + "/manca/ponte.vtr", false},
        {"disk full while writing", a_.str() + "/uscita/ponte.vtr", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::optional<vantora::test::LimiteDimensioneFile> limite;
        if (c.discoPieno) {
            // The child inherits a file-size limit below the archive's size
            // (and the ignored signal): its write fails as on a full disk.
            limite.emplace(64 * 1024);
            ASSERT_TRUE(limite->attivo());
        }
        const Esecuzione r = Esegui(a_, {"--save-archive", c.destinazione, "--", archivioA_});
        limite.reset();
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, "Dati non salvati.")) << r.err;
        EXPECT_EQ(a_.leggi("uscita/ponte.vtr"), vecchio);
        EXPECT_EQ(FileDi(a_.percorso() / "uscita"), (std::vector<std::string>{"cartella.vtr", "ponte.vtr"}));
    }
}

// A file-size limit below the archive's size, with SIGXFSZ at its default
// as a shell's "ulimit -f" leaves it: the program is not ended by the signal
// but refuses the save as any refused write, naming the file with the
// system's reason; the old file stays and no temporary file is left.
TEST_F(ArchivioCalc, FileSizeLimitRefusesTheSaveByName) {
    ASSERT_GT(testoA_.size(), 100u * 1024) << "the archive must exceed the limit";
    fs::create_directories(a_.percorso() / "uscita");
    const std::string vecchio = "VERSIONE 20\r\narchivio precedente\r\n";
    a_.scrivi("uscita/out.vtr", vecchio);
    for (const char* lingua : {"it", "en"}) {
        SCOPED_TRACE(lingua);
        Esecuzione r;
        {
            const vantora::test::LimiteDimensioneFile limite(100 * 1024, false);
            ASSERT_TRUE(limite.attivo());
            r = Esegui(a_, {"--lang", lingua, "--save-archive", a_.str() + "/uscita/out.vtr", "--", archivioA_});
        }
        EXPECT_EQ(r.stato, 1) << r.err;
        const std::string motivo = std::string(a_.str() + "/uscita/out.vtr: ") +
                                   (*lingua == 'i' ? "scrittura non riuscita (file troppo grande)"
                                                   : "writing failed (file too large)");
        EXPECT_TRUE(Contiene(r.err, motivo)) << r.err;
        EXPECT_EQ(a_.leggi("uscita/out.vtr"), vecchio);
        EXPECT_EQ(FileDi(a_.percorso() / "uscita"), (std::vector<std::string>{"out.vtr"}));
    }
}

}  // namespace
