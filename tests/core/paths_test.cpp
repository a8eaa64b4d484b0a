// Paths: separators, case-blind look-up of exchange files, whole-file
// replacement, and the existence test with its messages.
#include "core/platform/paths.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"
#include "core/platform/rifiuto_scritture.h"
#include "tests/support/cartella_tenuta.h"
#include "tests/support/limite_file.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

TEST(NomeFile, ParteDopoLUltimoSeparatore) {
    struct Caso {
        const char* in;
        const char* out;
    };
    const Caso casi[] = {
        {"", "Anonimo"},         {"C:\\x\\a.vtr", "a.vtr"}, {"/tmp/x/b.vtr", "b.vtr"},
        {"C:\\x/y\\c", "c"},     {"plain", "plain"},        {"C:\\x\\", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(NomeFile(c.in), c.out) << c.in;
}

using test::CartellaTemporanea;
namespace fs = std::filesystem;

std::size_t NumeroFile(const fs::path& cartella) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& voce : fs::directory_iterator(cartella)) ++n;
    return n;
}

TEST(Percorsi, SeparatoriEPercorsoDiSistema) {
    EXPECT_EQ(UltimoSeparatore("C:\\J\\a/b"), 6u);
    EXPECT_EQ(UltimoSeparatore("nome"), std::string::npos);
    EXPECT_EQ(PercorsoDiSistema("C:\\J\\A_data\\geo\\stra.geo"), "C:/J/A_data/geo/stra.geo");
}

// A write's path with its "." and ".." taken as the system takes them: a
// ".." after a folder that is there goes where the system goes (after a
// linked folder, to the folder above the one the link leads to, so it stays
// for the system to take), after a folder still to be made back to the
// folder before it; "." and "//" go, "\\" separates, case is kept. Where
// the system can take the path as given, the folder named is the one the
// system reaches.
TEST(Percorsi, PercorsoRisoltoComeIlSistema) {
    CartellaTemporanea c;
    fs::create_directories(c.percorso() / "A" / "Sotto");
    fs::create_directories(c.percorso() / "Y" / "sub");
    fs::create_directories(c.percorso() / "X");
    fs::create_symlink("../Y/sub", c.percorso() / "X" / "sl");  // X/sl/.. is Y
    fs::create_symlink("A", c.percorso() / "L");                // L/.. is the folder itself
    c.scrivi("file", "x");
    const std::string d = c.str();
    struct Caso {
        std::string scritto;
        std::string risolto;
    };
    const std::vector<Caso> casi = {
        {d + "/A/Sotto/../x.rtf", d + "/A/x.rtf"},
        {d + "/A/manca/../x.rtf", d + "/A/x.rtf"},
        {d + "/A/manca/giu/../../x.rtf", d + "/A/x.rtf"},
        {d + "/A/manca/giu/../x.rtf", d + "/A/manca/x.rtf"},
        {d + "/X/sl/../x.rtf", d + "/X/sl/../x.rtf"},
        {d + "/X/sl/../nuova/../x.rtf", d + "/X/sl/../x.rtf"},
        {d + "/X/sl/../sub/../x.rtf", d + "/X/sl/../x.rtf"},
        {d + "/X/sl/../../x.rtf", d + "/X/sl/../../x.rtf"},
        {d + "/L/../x.rtf", d + "/x.rtf"},
        {d + "/A/.//Sotto//./x.rtf", d + "/A/Sotto/x.rtf"},
        {d + "\\A\\manca\\..\\Sotto\\x.rtf", d + "/A/Sotto/x.rtf"},
        {d + "/A/Manca/", d + "/A/Manca/"},
        {d + "/file/../x.rtf", d + "/file/../x.rtf"},
        {"/../" + d.substr(1) + "/A", d + "/A"},
        {"./a/../../b", "../b"},
        {"", ""},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.scritto);
        EXPECT_EQ(PercorsoRisolto(k.scritto), k.risolto);
        // The folder the system reaches, where it reaches one.
        const fs::path cartella = fs::path(PercorsoDiSistema(k.scritto)).parent_path();
        std::error_code ec;
        if (!k.scritto.empty() && fs::is_directory(cartella, ec))
            EXPECT_TRUE(fs::equivalent(cartella, fs::path(k.risolto).parent_path()));
    }
}

TEST(CercaFileSenzaMaiuscole, TrovaIlNomeCosiComeScritto) {
    CartellaTemporanea d;
    d.scrivi("geo/STRA.GEO", "a");
    d.scrivi("geo/Geot.Geo", "b");
    fs::create_directories(d.percorso() / "geo" / "risu.geo");  // a folder never matches
    const std::string geo = d.str() + "/geo/";

    EXPECT_EQ(CercaFileSenzaMaiuscole(geo, "stra.geo"), "STRA.GEO");
    EXPECT_EQ(CercaFileSenzaMaiuscole(geo, "geot.geo"), "Geot.Geo");
    EXPECT_EQ(CercaFileSenzaMaiuscole(geo, "RISU.GEO"), std::nullopt);
    EXPECT_EQ(CercaFileSenzaMaiuscole(geo, "veri.geo"), std::nullopt);
    EXPECT_EQ(CercaFileSenzaMaiuscole(d.str() + "/manca/", "stra.geo"), std::nullopt);
    // Backslashes separate folders here too.
    EXPECT_EQ(CercaFileSenzaMaiuscole(d.str() + "\\geo\\", "stra.geo"), "STRA.GEO");

    // The exact spelling wins when both are there.
    d.scrivi("geo/stra.geo", "c");
    EXPECT_EQ(CercaFileSenzaMaiuscole(geo, "stra.geo"), "stra.geo");
    EXPECT_EQ(CercaFileSenzaMaiuscole(geo, "STRA.GEO"), "STRA.GEO");
}

TEST(SostituisciFile, ScriveERimpiazzaPerIntero) {
    CartellaTemporanea d;
    const std::string p = d.str() + "/stra.geo";

    ASSERT_TRUE(SostituisciFile(p, std::string("VERSIONE 7\r\n\0x", 15)));
    EXPECT_EQ(d.leggi("stra.geo"), std::string("VERSIONE 7\r\n\0x", 15));

    chmod(p.c_str(), 0640);
    ASSERT_TRUE(SostituisciFile(p, "nuovo"));
    EXPECT_EQ(d.leggi("stra.geo"), "nuovo");
    struct stat st {};
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the replaced file keeps its permissions";
    EXPECT_EQ(NumeroFile(d.percorso()), 1u) << "no temporary file is left";

    // A Windows-style path is written where the file system puts it.
    ASSERT_TRUE(SostituisciFile(d.str() + "\\wink.geo", "w"));
    EXPECT_EQ(d.leggi("wink.geo"), "w");
}

TEST(SostituisciFile, FallimentoLasciaIlVecchioFile) {
    CartellaTemporanea d;
    // Missing folder.
    Esito e = SostituisciFile(d.str() + "/manca/veri.geo", "x");
    EXPECT_FALSE(e);
    EXPECT_NE(e.messaggio.find("veri.geo"), std::string::npos) << e.messaggio;

    // A folder in the way: nothing replaced, nothing left behind.
    fs::create_directories(d.percorso() / "wink.geo");
    e = SostituisciFile(d.str() + "/wink.geo", "x");
    EXPECT_FALSE(e);
    EXPECT_NE(e.messaggio.find("wink.geo"), std::string::npos) << e.messaggio;
    EXPECT_TRUE(fs::is_directory(d.percorso() / "wink.geo"));
    EXPECT_EQ(NumeroFile(d.percorso()), 1u);
}

// Contents produced piece by piece: the file is the pieces in order; a
// producer that fails after some pieces were written, or a piece that cannot
// be written (file-size limit), leaves the old file whole, no temporary file
// and the producer's failure (or the write's) as the result.
TEST(SostituisciFile, PezziInOrdineOFileVecchioIntatto) {
    CartellaTemporanea d;
    const std::string p = d.str() + "/a.vtr";
    ASSERT_TRUE(SostituisciFileCon(p, [](const ScriviPezzo& scrivi) {
        for (const char* pezzo : {"VERSIONE 20\r\n", "", "1 \r\n", "FINE\r\n"})
            if (!scrivi(pezzo)) return Esito::Errore("pezzo non scritto");
        return Esito::Ok();
    }));
    EXPECT_EQ(d.leggi("a.vtr"), "VERSIONE 20\r\n1 \r\nFINE\r\n");

    const Esito e = SostituisciFileCon(p, [](const ScriviPezzo& scrivi) {
        (void)scrivi(std::string(100000, 'x'));
        return Esito::Errore("elementi mancanti");
    });
    EXPECT_FALSE(e);
    EXPECT_EQ(e.messaggio, "elementi mancanti");
    EXPECT_EQ(d.leggi("a.vtr"), "VERSIONE 20\r\n1 \r\nFINE\r\n");
    EXPECT_EQ(NumeroFile(d.percorso()), 1u) << "no temporary file is left";

    // A producer that throws: the exception reaches the caller, the old file
    // stays and the temporary file is removed.
    EXPECT_THROW(SostituisciFileCon(p,
                                    [](const ScriviPezzo& scrivi) -> Esito {
                                        (void)scrivi(std::string(100000, 'z'));
                                        throw std::runtime_error("produttore interrotto");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(d.leggi("a.vtr"), "VERSIONE 20\r\n1 \r\nFINE\r\n");
    EXPECT_EQ(NumeroFile(d.percorso()), 1u) << "no temporary file is left after a throw";

    int scritti = 0;
    Esito pieno;
    {
        const test::LimiteDimensioneFile limite(4096);
        ASSERT_TRUE(limite.attivo());
        pieno = SostituisciFileCon(p, [&](const ScriviPezzo& scrivi) {
            for (int k = 0; k < 10; ++k) {
                if (!scrivi(std::string(1000, 'y'))) return Esito::Errore("interrotto");
                ++scritti;
            }
            return Esito::Ok();
        });
    }
    EXPECT_FALSE(pieno);
    EXPECT_LT(scritti, 10) << "the producer stops at the failed piece";
    EXPECT_NE(pieno.messaggio.find("a.vtr"), std::string::npos) << pieno.messaggio;
    EXPECT_EQ(d.leggi("a.vtr"), "VERSIONE 20\r\n1 \r\nFINE\r\n");
    EXPECT_EQ(NumeroFile(d.percorso()), 1u);
}

// The test hook refuses the n-th file written from now, once, exactly as the
// system would: the same result as a real file-size limit, the old file kept,
// no temporary file, the files before and after written as usual.
TEST(SostituisciFile, ScritturaRifiutataComeDalSistema) {
    CartellaTemporanea d;
    const std::string contenuto(3000, 'n');
    Esito reale;
    {
        const test::LimiteDimensioneFile limite(1024);
        ASSERT_TRUE(limite.attivo());
        reale = SostituisciFile(d.str() + "/c.csv", contenuto);
    }
    ASSERT_FALSE(reale);
    ASSERT_NE(reale.messaggio.find("(file troppo grande)"), std::string::npos) << reale.messaggio;

    struct Caso {
        int n;
        int errore;
        const char* motivo;  // empty: nothing refused
    };
    const Caso casi[] = {{1, EFBIG, "file troppo grande"},
                         {3, ENOSPC, "spazio su disco esaurito"},
                         {0, ENOSPC, ""},
                         {5, ENOSPC, ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.n);
        const std::string nomi[] = {"a.csv", "b.csv", "c.csv", "d.csv"};
        for (const auto& n : nomi) ASSERT_TRUE(SostituisciFile(d.str() + "/" + n, "vecchio " + n));
        const long prima = ScrittureRifiutate();
        RifiutaEnnesimaScrittura(c.n, c.errore);
        for (int i = 0; i < 4; ++i) {
            // The third file has no contents: a refusal still meets it.
            const std::string nuovo = i == 2 ? std::string() : contenuto;
            const Esito e = SostituisciFile(d.str() + "/" + nomi[i], nuovo);
            if (i + 1 == c.n && *c.motivo != '\0') {
                ASSERT_FALSE(e);
                EXPECT_EQ(e.messaggio, d.str() + "/" + nomi[i] + ": scrittura non riuscita (" + c.motivo + ")");
                EXPECT_EQ(d.leggi(nomi[i]), "vecchio " + nomi[i]);
            } else {
                ASSERT_TRUE(e) << e.messaggio;
                EXPECT_EQ(d.leggi(nomi[i]), nuovo);
            }
        }
        EXPECT_EQ(ScrittureRifiutate() - prima, c.n >= 1 && c.n <= 4 ? 1 : 0);
        EXPECT_EQ(NumeroFile(d.percorso()), 4u) << "no temporary file is left";
        RifiutaEnnesimaScrittura(0, 0);
    }
    // The refusal by the hook reads as the one by the system.
    RifiutaEnnesimaScrittura(1, EFBIG);
    const Esito finto = SostituisciFile(d.str() + "/c.csv", contenuto);
    EXPECT_EQ(finto.messaggio, reale.messaggio);
}

// A set of files is replaced whole or not at all: a write refused at any
// file of the set leaves every old file (and the absence of a new one) as it
// was, no temporary file, and a message naming the file not written and
// saying that nothing was replaced; with no refusal every file is new.
TEST(InsiemeDiFile, TuttoNuovoOTuttoVecchio) {
    struct Caso {
        int rifiuta;  // 0: none
        const char* lingua;
    };
    const Caso casi[] = {{0, "it"}, {1, "it"}, {2, "it"}, {3, "it"}, {2, "en"}};
    const std::string nomi[] = {"stra.geo", "veri.geo", "RISU.GEO"};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.rifiuta) + c.lingua);
        CartellaTemporanea d;
        // RISU.GEO is new: it must not appear after a refusal.
        ASSERT_TRUE(SostituisciFile(d.str() + "/stra.geo", "vecchio stra"));
        ASSERT_TRUE(SostituisciFile(d.str() + "/veri.geo", "vecchio veri"));
        const int linguaPrima = Mod.LinguaInglese;
        Mod.LinguaInglese = *c.lingua == 'e' ? 1 : 0;
        RifiutaEnnesimaScrittura(c.rifiuta, ENOSPC);
        std::vector<FileDellInsieme> insieme;
        for (const auto& n : nomi)
            insieme.push_back({d.str() + "/" + n, [n](const ScriviPezzo& scrivi) {
                                   return scrivi("nuovo " + n) ? Esito::Ok() : Esito::Errore("");
                               }});
        const Esito e = SostituisciInsieme(insieme);
        Mod.LinguaInglese = linguaPrima;
        RifiutaEnnesimaScrittura(0, 0);
        if (c.rifiuta == 0) {
            ASSERT_TRUE(e) << e.messaggio;
            for (const auto& n : nomi) EXPECT_EQ(d.leggi(n), "nuovo " + n);
            EXPECT_EQ(NumeroFile(d.percorso()), 3u);
            continue;
        }
        ASSERT_FALSE(e);
        std::string atteso = d.str() + "/" + nomi[c.rifiuta - 1] +
                             (*c.lingua == 'e' ? ": writing failed (no space left on the disk). No file was replaced"
                                               : ": scrittura non riuscita (spazio su disco esaurito). Nessun file "
                                                 "\xC3\xA8 stato sostituito");
        for (int i = 0; i + 1 < c.rifiuta; ++i) atteso += (i == 0 ? ": " : ", ") + d.str() + "/" + nomi[i];
        EXPECT_EQ(e.messaggio, atteso + ".");
        EXPECT_EQ(d.leggi("stra.geo"), "vecchio stra");
        EXPECT_EQ(d.leggi("veri.geo"), "vecchio veri");
        EXPECT_EQ(NumeroFile(d.percorso()), 2u) << "no temporary file, no new RISU.GEO";
    }
}

// A set of new files only whose rename fails says that none was written,
// never that one was replaced, in the program's language.
TEST(InsiemeDiFile, SoloFileNuoviNessunoScritto) {
    for (const int inglese : {0, 1}) {
        Mod.LinguaInglese = inglese;
        CartellaTemporanea d;
        Esito e;
        {
            InsiemeDiFile insieme;
            ASSERT_TRUE(SostituisciFile(d.str() + "/b.csv", "nuovo b"));
            ASSERT_TRUE(SostituisciFile(d.str() + "/c.csv", "nuovo c"));
            fs::create_directories(d.percorso() / "c.csv" / "dentro");
            e = insieme.Conferma();
        }
        Mod.LinguaInglese = 0;
        ASSERT_FALSE(e);
        const std::string atteso = (inglese ? std::string("No file was written: ")
                                            : std::string("Nessun file \xC3\xA8 stato scritto: ")) +
                                   d.str() + "/b.csv, " + d.str() + "/c.csv.";
        EXPECT_NE(e.messaggio.find(atteso), std::string::npos) << e.messaggio;
        EXPECT_EQ(e.messaggio.find(inglese ? "replaced" : "sostituito:"), std::string::npos) << e.messaggio;
        EXPECT_FALSE(fs::exists(d.percorso() / "b.csv"));
    }
}

// A rename that fails half-way through a set puts back every file already
// renamed (a file that was not there is removed again) and keeps no copy.
TEST(InsiemeDiFile, RinominaFallitaRimetteIVecchi) {
    CartellaTemporanea d;
    ASSERT_TRUE(SostituisciFile(d.str() + "/a.csv", "vecchio a"));
    Esito e;
    {
        InsiemeDiFile insieme;
        ASSERT_TRUE(SostituisciFile(d.str() + "/a.csv", "nuovo a"));
        ASSERT_TRUE(SostituisciFile(d.str() + "/b.csv", "nuovo b"));
        ASSERT_TRUE(SostituisciFile(d.str() + "/c.csv", "nuovo c"));
        EXPECT_EQ(insieme.Numero(), 3u);
        EXPECT_EQ(d.leggi("a.csv"), "vecchio a") << "nothing replaced before the set is confirmed";
        // c.csv becomes a folder that is not empty: its rename fails.
        fs::create_directories(d.percorso() / "c.csv" / "dentro");
        e = insieme.Conferma();
    }
    ASSERT_FALSE(e);
    EXPECT_EQ(e.messaggio.rfind(d.str() + "/c.csv: sostituzione non riuscita (", 0), 0u) << e.messaggio;
    // a.csv was there and stays; b.csv and c.csv never were: they are
    // not said to be replaced.
    EXPECT_NE(e.messaggio.find("Nessun file \xC3\xA8 stato sostituito: " + d.str() + "/a.csv; nessun file \xC3\xA8 "
                               "stato scritto: " + d.str() + "/b.csv, " + d.str() + "/c.csv."),
              std::string::npos)
        << e.messaggio;
    EXPECT_EQ(d.leggi("a.csv"), "vecchio a");
    EXPECT_FALSE(fs::exists(d.percorso() / "b.csv"));
    EXPECT_EQ(NumeroFile(d.percorso()), 2u) << "a.csv and the folder c.csv only";

    // An abandoned set (no Conferma) leaves the old files and no temporary.
    {
        InsiemeDiFile insieme;
        ASSERT_TRUE(SostituisciFile(d.str() + "/a.csv", "abbandonato"));
    }
    EXPECT_EQ(d.leggi("a.csv"), "vecchio a");
    EXPECT_EQ(NumeroFile(d.percorso()), 2u);
    // After the set, files are replaced one by one again.
    ASSERT_TRUE(SostituisciFile(d.str() + "/a.csv", "nuovo a"));
    EXPECT_EQ(d.leggi("a.csv"), "nuovo a");
}

// "STRA.GEO" and "stra.geo" are one file where the structural program runs:
// writing one into the exchange folder replaces the other, whatever the case
// of either. Anywhere else they are two files: a replacement leaves the
// other byte for byte.
TEST(SostituisciFile, SostituisceLoStessoNomeInOgniMaiuscola) {
    CartellaTemporanea d;
    d.scrivi("geo/STRA.GEO", "vecchio");
    d.scrivi("geo/Stra.Geo", "vecchio");
    d.scrivi("geo/geot.geo", "modello");
    fs::create_directories(d.percorso() / "geo" / "VERI.GEO");  // a folder is left alone
    chmod((d.percorso() / "geo" / "STRA.GEO").c_str(), 0640);

    ASSERT_TRUE(SostituisciFileDiScambio(d.str() + "/geo/stra.geo", "nuovo"));
    EXPECT_EQ(d.leggi("geo/stra.geo"), "nuovo");
    EXPECT_FALSE(fs::exists(d.percorso() / "geo" / "STRA.GEO"));
    EXPECT_FALSE(fs::exists(d.percorso() / "geo" / "Stra.Geo"));
    EXPECT_EQ(d.leggi("geo/geot.geo"), "modello");
    EXPECT_EQ(NumeroFile(d.percorso() / "geo"), 3u);
    struct stat st {};
    ASSERT_EQ(stat((d.percorso() / "geo" / "stra.geo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the new file keeps the permissions of the one it replaces";

    // The other way round too, and with the exact name already there.
    d.scrivi("geo/RISU.GEO", "a");
    d.scrivi("geo/risu.geo", "b");
    ASSERT_TRUE(SostituisciFileDiScambio(d.str() + "\\geo\\RISU.GEO", "c"));
    EXPECT_EQ(d.leggi("geo/RISU.GEO"), "c");
    EXPECT_FALSE(fs::exists(d.percorso() / "geo" / "risu.geo"));

    // A write that fails removes nothing.
    d.scrivi("geo/WINK.GEO", "w");
    fs::create_directories(d.percorso() / "geo" / "wink.geo");
    EXPECT_FALSE(SostituisciFileDiScambio(d.str() + "/geo/wink.geo", "x"));
    EXPECT_EQ(d.leggi("geo/WINK.GEO"), "w");
    EXPECT_TRUE(fs::is_directory(d.percorso() / "geo" / "VERI.GEO"));

    // In a set of the exchange folder as well.
    d.scrivi("geo/VERI.geo", "v");
    {
        InsiemeDiFile insieme;
        ASSERT_TRUE(SostituisciFileDiScambio(d.str() + "/geo/veri.geo", "nuovo v"));
        EXPECT_EQ(d.leggi("geo/VERI.geo"), "v") << "nothing goes before the set is confirmed";
        ASSERT_TRUE(insieme.Conferma());
    }
    EXPECT_EQ(d.leggi("geo/veri.geo"), "nuovo v");
    EXPECT_FALSE(fs::exists(d.percorso() / "geo" / "VERI.geo"));

    // Any other writer: the file named, and no other.
    for (const bool insieme : {false, true}) {
        SCOPED_TRACE(insieme ? "in a set" : "alone");
        CartellaTemporanea l;
        l.scrivi("JOB.VTR", "un altro lavoro");
        l.scrivi("Report.Rtf", "un'altra relazione");
        const std::string job = l.str() + "/job.vtr";
        const std::string report = l.str() + "/report.rtf";
        if (insieme) {
            ASSERT_TRUE(SostituisciInsieme(
                {{job, [](const ScriviPezzo& s) { return s("lavoro") ? Esito::Ok() : Esito::Errore(""); }},
                 {report, [](const ScriviPezzo& s) { return s("relazione") ? Esito::Ok() : Esito::Errore(""); }}}));
        } else {
            ASSERT_TRUE(SostituisciFile(job, "lavoro"));
            ASSERT_TRUE(SostituisciFile(report, "relazione"));
        }
        EXPECT_EQ(l.leggi("job.vtr"), "lavoro");
        EXPECT_EQ(l.leggi("report.rtf"), "relazione");
        EXPECT_EQ(l.leggi("JOB.VTR"), "un altro lavoro");
        EXPECT_EQ(l.leggi("Report.Rtf"), "un'altra relazione");
        EXPECT_EQ(NumeroFile(l.percorso()), 4u);
    }
}

TEST(SostituisciFile, NomeTemporaneoNellaStessaCartellaMaiGeo) {
    const std::string a = NomeFileTemporaneo("/x/J_data/geo/stra.geo");
    const std::string b = NomeFileTemporaneo("/x/J_data/geo/stra.geo");
    EXPECT_NE(a, b);
    for (const std::string& t : {a, b}) {
        EXPECT_EQ(t.rfind("/x/J_data/geo/", 0), 0u) << t;
        EXPECT_EQ(t.find('/', 14), std::string::npos) << t;
        EXPECT_FALSE(t.size() >= 4 && t.compare(t.size() - 4, 4, ".geo") == 0) << t;
        EXPECT_FALSE(t.size() >= 4 && t.compare(t.size() - 4, 4, ".GEO") == 0) << t;
    }
}

class EsistePercorsoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        ImpostaMessaggi(&registro);
    }
    void TearDown() override { ImpostaMessaggi(nullptr); }
    RegistroMessaggi registro;
    CartellaTemporanea d;
};

TEST_F(EsistePercorsoTest, FileCartelleEPercorsiMancanti) {
    d.scrivi("J_data/geo/stra.geo", "x");
    const std::string geo = d.str() + "/J_data/geo/";
    struct Caso {
        std::string percorso;
        bool esiste;
        Integer annulla;
        const char* messaggio;  // nullptr: none
    };
    const Caso casi[] = {
        {geo + "stra.geo", true, 0, nullptr},
        {d.str() + "\\J_data\\geo\\stra.geo", true, 0, nullptr},
        {geo, false, 0, nullptr},                       // a folder alone is not found
        {geo + "wink.geo", false, 0, nullptr},          // missing file, existing folder
        {"", false, 0, nullptr},
        {geo + "manca/wink.geo", false, -1, "Drive o percorso non trovato."},     // error 52
        {geo + "stra.geo/wink.geo", false, -1, "Drive o percorso non trovato."},  // through a file
        {"Z:\\lavori\\Ponte_data\\geo\\stra.geo", false, -1, "Drive o percorso non trovato."},  // drive letter
        {geo + "collegamento.geo", true, 0, nullptr},    // a link to a file is followed
        {geo + "collegamento_cartella", false, 0, nullptr},  // a link to a folder is a folder
        {geo + std::string(300, 'x'), false, -1, nullptr},  // any other error: no message
    };
    std::filesystem::create_symlink(geo + "stra.geo", geo + "collegamento.geo");
    std::filesystem::create_directory_symlink(d.str() + "/J_data", geo + "collegamento_cartella");
    for (const auto& c : casi) {
        registro.messaggi.clear();
        Mod.AnnullaOperazione = 5;
        EXPECT_EQ(EsistePercorso(c.percorso), c.esiste) << c.percorso;
        EXPECT_EQ(Mod.AnnullaOperazione, c.annulla) << c.percorso;
        if (c.messaggio == nullptr) {
            EXPECT_TRUE(registro.messaggi.empty()) << c.percorso;
        } else {
            ASSERT_EQ(registro.messaggi.size(), 1u) << c.percorso;
            EXPECT_EQ(registro.messaggi[0].testo, c.messaggio);
            EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
            EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
        }
    }

    Mod.LinguaInglese = 2;  // any value but 0 is English
    registro.messaggi.clear();
    EXPECT_FALSE(EsistePercorso(geo + "manca/wink.geo"));
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, "Drive or path not found.");
    EXPECT_EQ(registro.messaggi[0].titolo, "Warning!");
}

TEST_F(EsistePercorsoTest, CartellaSenzaPermesso) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not apply to the super-user";
    d.scrivi("chiusa/stra.geo", "x");
    const std::string chiusa = d.str() + "/chiusa";
    ASSERT_EQ(chmod(chiusa.c_str(), 0), 0);
    const std::string p = chiusa + "/stra.geo";
    EXPECT_FALSE(EsistePercorso(p));
    Mod.LinguaInglese = 1;
    EXPECT_FALSE(EsistePercorso(p));
    chmod(chiusa.c_str(), 0755);
    EXPECT_EQ(Mod.AnnullaOperazione, -1);
    ASSERT_EQ(registro.messaggi.size(), 2u);
    // Lines joined by line feeds; the English text does not name the path.
    EXPECT_EQ(registro.messaggi[0].testo,
              "Il programma sta cercando di operare su una cartella per la quale l'utente non dispone di "
              "autorizzazione.\n" +
                  p + "\nOperazione annullata!\nContattare l'amministratore di rete.");
    EXPECT_EQ(registro.messaggi[1].testo,
              "The program is trying to operate on the folder for which the user does not have permission.");
}

TEST(CreaCartella, CreatesOnlyTheLastLevel) {
    CartellaTemporanea d;
    const std::string base = d.str();
    EXPECT_FALSE(CreaCartella(base + "\\Nuova"));  // "\\" separates too
    EXPECT_TRUE(EsisteCartella(base + "/Nuova"));
    EXPECT_FALSE(EsisteCartella(base + "/nuova")) << "case kept";
    EXPECT_FALSE(CreaCartella(base + "/Nuova")) << "an existing folder is no error";
    const std::error_code manca = CreaCartella(base + "/manca/sotto");
    EXPECT_EQ(manca, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(EsisteCartella(base + "/manca"));
    d.scrivi("file", "x");
    EXPECT_TRUE(CreaCartella(base + "/file")) << "a file of that name";
    EXPECT_FALSE(EsisteCartella(base + "/file"));
    EXPECT_FALSE(EsisteCartella(""));
}


// Every writer that replaces a file through a temporary file, met with a
// link, a link to a link, a link to a file not there yet, a link into a
// folder that is not there, a file that nobody may write and (as another
// user, where the test runs as root) a file of another user, and a path
// through a linked folder's ".." or the ".." of a folder still to be made:
// a link stays a link and the file it points to is written beside it, a
// path with ".." is written where the system takes it (the settings read
// from there too, so that they keep what they held), no folder made for it;
// a file the user may not write, or a link into nowhere, fails and leaves
// every file as it was.
namespace scrittori {

constexpr uid_t kNessuno = 65534;  // the unprivileged user of the system
constexpr const char* kVecchio = "[Vecchio]\r\n";

struct Scrittore {
    const char* nome;
    std::function<bool(const std::string& percorso, std::string& messaggio)> scrivi;
};

const std::vector<Scrittore>& Scrittori() {
    static const std::vector<Scrittore> s = {
        {"SostituisciFile",
         [](const std::string& p, std::string& m) {
             const Esito e = SostituisciFile(p, "[Nuovo]\r\n");
             m = e.messaggio;
             return e.ok;
         }},
        {"SostituisciInsieme",
         [](const std::string& p, std::string& m) {
             const Esito e = SostituisciInsieme(
                 {{p, [](const ScriviPezzo& scrivi) { return scrivi("[Nuovo]\r\n") ? Esito::Ok() : Esito::Errore(""); }}});
             m = e.messaggio;
             return e.ok;
         }},
        {"registry.ini",
         [](const std::string& p, std::string& m) {
             m.clear();
             setenv("VANTORA_CONFIG_DIR", fs::path(p).parent_path().c_str(), 1);
             return ScriviDatoStore("Nuovo", "Valore", DatoRegistro{kRegTesto, "x"});
         }},
    };
    return s;
}

// Runs `f` in a process of the unprivileged user; its exit status, or -1.
int ComeAltroUtente(const std::function<int()>& f) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(kNessuno) != 0 || setuid(kNessuno) != 0) _exit(99);
        _exit(f());
    }
    int stato = 0;
    waitpid(pid, &stato, 0);
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

}  // namespace scrittori

TEST(SostituisciFile, OgniScrittoreConCollegamentiEFileDiSolaLettura) {
    using namespace scrittori;
    enum class Prepara {
        Collegamento,
        Catena,
        CollegamentoANuovo,
        CollegamentoANiente,
        SolaLettura,
        AltroUtente,
        SuDaCartellaDaFare,
        SuDaCartellaCollegata
    };
    struct Caso {
        const char* nome;
        Prepara prepara;
        bool scritto;
    };
    const std::vector<Caso> casi = {
        {"a link", Prepara::Collegamento, true},
        {"a link to a link", Prepara::Catena, true},
        {"a link to a file not there yet", Prepara::CollegamentoANuovo, true},
        {"a link into a folder not there", Prepara::CollegamentoANiente, false},
        {"a file nobody may write", Prepara::SolaLettura, false},
        {"another user's file", Prepara::AltroUtente, false},
        {"a path through a folder still to be made and its '..'", Prepara::SuDaCartellaDaFare, true},
        {"a path through a linked folder's '..'", Prepara::SuDaCartellaCollegata, true},
    };
    const char* configurazione = std::getenv("VANTORA_CONFIG_DIR");
    const std::string configurazionePrima = configurazione ? configurazione : "";
    for (const Scrittore& w : Scrittori()) {
        for (const Caso& k : casi) {
            if (k.prepara == Prepara::AltroUtente && geteuid() != 0) continue;
            SCOPED_TRACE(std::string(w.nome) + ": " + k.nome);
            CartellaTemporanea c;
            fs::create_directories(c.percorso() / "real");
            fs::create_directories(c.percorso() / "jobs");
            fs::permissions(c.percorso(), fs::perms::all, fs::perm_options::add);
            const fs::path reale = c.percorso() / "real" / "registry.ini";
            const fs::path collegamento = c.percorso() / "jobs" / "registry.ini";
            fs::path nominato = collegamento;
            c.scrivi("real/registry.ini", kVecchio);
            switch (k.prepara) {
                case Prepara::Collegamento: fs::create_symlink("../real/registry.ini", collegamento); break;
                case Prepara::Catena:
                    fs::create_symlink("../real/registry.ini", c.percorso() / "jobs" / "tappa.ini");
                    fs::create_symlink("tappa.ini", collegamento);
                    break;
                case Prepara::CollegamentoANuovo:
                    fs::remove(reale);
                    fs::create_symlink(reale, collegamento);
                    break;
                case Prepara::CollegamentoANiente:
                    fs::create_symlink("../manca/registry.ini", collegamento);
                    break;
                case Prepara::SolaLettura:
                    nominato = reale;
                    fs::permissions(reale, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                    break;
                case Prepara::AltroUtente:
                    nominato = reale;
                    fs::permissions(c.percorso() / "real", fs::perms::all);
                    break;
                case Prepara::SuDaCartellaDaFare:
                    // Written in real, with no folder made for "manca".
                    nominato = c.percorso() / "jobs" / "manca" / ".." / ".." / "real" / "registry.ini";
                    break;
                case Prepara::SuDaCartellaCollegata:
                    // jobs/sl/.. is real, the folder above real/sotto; as
                    // written it would be jobs.
                    fs::create_directories(c.percorso() / "real" / "sotto");
                    fs::create_symlink("../real/sotto", c.percorso() / "jobs" / "sl");
                    nominato = c.percorso() / "jobs" / "sl" / ".." / "registry.ini";
                    break;
            }
            const auto stato = [&](const fs::path& cartella) {
                std::vector<std::pair<std::string, std::string>> v;
                for (const auto& e : fs::directory_iterator(cartella)) {
                    const std::string n = e.path().filename().string();
                    v.emplace_back(n, fs::is_symlink(e.symlink_status()) ? "-> " + fs::read_symlink(e.path()).string()
                                                                           : c.leggi(cartella.filename().string() + "/" + n));
                }
                std::sort(v.begin(), v.end());
                return v;
            };
            const auto realePrima = stato(c.percorso() / "real");
            const auto jobsPrima = stato(c.percorso() / "jobs");
            const auto modoPrima = fs::exists(reale) ? fs::status(reale).permissions() : fs::perms::none;

            std::string messaggio;
            bool ok = false;
            if (k.prepara == Prepara::AltroUtente) {
                ok = ComeAltroUtente([&] { return w.scrivi(nominato.string(), messaggio) ? 0 : 1; }) == 0;
            } else {
                ok = w.scrivi(nominato.string(), messaggio);
            }
            EXPECT_EQ(ok, k.scritto) << messaggio;
            EXPECT_EQ(stato(c.percorso() / "jobs"), jobsPrima) << "links and names as they were";
            if (k.scritto) {
                const std::string dopo = c.leggi("real/registry.ini");
                EXPECT_NE(dopo, kVecchio);
                EXPECT_TRUE(dopo.find("Nuovo") != std::string::npos) << dopo;
                if (std::string(w.nome) == "registry.ini" && k.prepara != Prepara::CollegamentoANuovo)
                    EXPECT_TRUE(dopo.find("[Vecchio]") != std::string::npos) << "the settings kept: " << dopo;
                for (const auto& [n, contenuto] : stato(c.percorso() / "real"))
                    EXPECT_EQ(n.find(".~"), std::string::npos) << "no temporary file left: " << n;
                EXPECT_FALSE(fs::exists(c.percorso() / "jobs" / "manca")) << "no folder made where it leads nowhere";
            } else {
                EXPECT_EQ(stato(c.percorso() / "real"), realePrima) << "every file as it was";
                EXPECT_FALSE(fs::exists(c.percorso() / "manca"));
                if (fs::exists(reale)) {
                    EXPECT_EQ(fs::status(reale).permissions(), modoPrima);
                }
                if (k.prepara == Prepara::SolaLettura && std::string(w.nome) != "registry.ini") {
                    EXPECT_NE(messaggio.find(nominato.string() +
                                             ": il file \xC3\xA8 di sola lettura e non \xC3\xA8 stato sostituito"),
                              std::string::npos)
                        << messaggio;
                }
                if (k.prepara == Prepara::CollegamentoANiente && std::string(w.nome) != "registry.ini") {
                    EXPECT_NE(messaggio.find(nominato.string() + ": il collegamento punta a "), std::string::npos)
                        << messaggio;
                }
            }
        }
    }
    setenv("VANTORA_CONFIG_DIR", configurazionePrima.c_str(), 1);
}

// A write killed before its rename leaves its temporary file: the next
// write of the same file, by any writer, removes those of this machine's
// processes that are gone, this user's regular files named exactly as a
// temporary file of that file is; every other file stays.
TEST(SostituisciFile, OgniScrittoreTogliIlTemporaneoDiUnProcessoFinito) {
    using namespace scrittori;
    // This machine's form, from a name made here: "<file>.~<process>@<machine>-<n>".
    const std::string esempio = NomeFileTemporaneo("registry.ini");
    const std::size_t chiocciola = esempio.find('@');
    const std::size_t trattino = esempio.rfind('-');
    ASSERT_EQ(esempio.rfind("registry.ini.~" + std::to_string(getpid()) + "@", 0), 0u) << esempio;
    ASSERT_TRUE(trattino != std::string::npos && trattino > chiocciola) << esempio;
    const std::string macchina = esempio.substr(chiocciola + 1, trattino - chiocciola - 1);
    const pid_t morto = [] {
        const pid_t figlio = fork();
        if (figlio == 0) _exit(0);
        waitpid(figlio, nullptr, 0);
        return figlio;
    }();
    const auto nome = [&](const std::string& file, long long processo, const std::string& dove, const char* n) {
        return file + ".~" + std::to_string(processo) + "@" + dove + "-" + n;
    };
    const std::vector<std::string> tolti = {nome("registry.ini", morto, macchina, "1"),
                                            nome("registry.ini", morto, macchina, "12")};
    const std::vector<std::string> restano = {
        nome("registry.ini", getpid(), macchina, "1"),  // a live process's
        nome("registry.ini", 1, macchina, "1"),         // another live process's
        nome("registry.ini", morto, "altra", "1"),      // another machine's
        "registry.ini.~" + std::to_string(morto) + "-1",  // without the machine
        nome("Registry.ini", morto, macchina, "1"),     // another file's
        nome("registry.ini", morto, macchina, "1x"),
        nome("registry.ini", morto, macchina, ""),
        "registry.ini.~0" + std::to_string(morto) + "@" + macchina + "-1",
        nome("registry.ini", morto, macchina, "2"),     // a folder
        nome("registry.ini", morto, macchina, "3"),     // a link
        nome("registry.ini", morto, macchina, "4"),     // another user's
    };
    const char* configurazione = std::getenv("VANTORA_CONFIG_DIR");
    const std::string configurazionePrima = configurazione ? configurazione : "";
    for (const Scrittore& w : Scrittori()) {
        SCOPED_TRACE(w.nome);
        CartellaTemporanea c;
        c.scrivi("registry.ini", kVecchio);
        c.scrivi("fuori", "fuori");
        for (const std::string& f : tolti) c.scrivi(f, "[lasciato]");
        for (std::size_t i = 0; i < 8; ++i) c.scrivi(restano[i], "[lasciato]");
        fs::create_directory(c.percorso() / restano[8]);
        fs::create_symlink("fuori", c.percorso() / restano[9]);
        if (geteuid() == 0) {
            c.scrivi(restano[10], "[lasciato]");
            ASSERT_EQ(chown((c.percorso() / restano[10]).c_str(), kNessuno, kNessuno), 0);
        }
        std::string messaggio;
        EXPECT_TRUE(w.scrivi((c.percorso() / "registry.ini").string(), messaggio)) << messaggio;
        for (const std::string& f : tolti) EXPECT_FALSE(fs::exists(c.percorso() / f)) << f;
        for (std::size_t i = 0; i < restano.size(); ++i) {
            if (i == 10 && geteuid() != 0) continue;
            EXPECT_TRUE(fs::exists(fs::symlink_status(c.percorso() / restano[i]))) << restano[i];
            if (i < 8 || i == 10) EXPECT_EQ(c.leggi(restano[i]), "[lasciato]") << restano[i];
        }
        EXPECT_EQ(c.leggi("fuori"), "fuori");
    }
    setenv("VANTORA_CONFIG_DIR", configurazionePrima.c_str(), 1);
}

// One file by any path: the same file there (another spelling, a linked
// folder, a link to it, a hard link), a file not there yet named through
// another path of its folder (a link, "..", "\\", a folder still to be made
// named with ".", a linked folder's "..", which leads above the folder the
// link leads to, the ".." of a folder still to be made, which leads back to
// the folder before it), and, where this process may bind a folder at a second
// path, through that path too. Names that differ only in case are one file
// to the hand-back alone; other names, and the same name in another folder,
// are other files.
TEST(StessaUscita, UnFilePerOgniPercorso) {
    CartellaTemporanea c;
    fs::create_directories(c.percorso() / "A" / "sotto");
    fs::create_directories(c.percorso() / "altra");
    c.scrivi("A/c.txt", "c");
    c.scrivi("A/C.TXT", "C");
    fs::create_symlink("A", c.percorso() / "L");
    fs::create_symlink("A/c.txt", c.percorso() / "link.txt");
    fs::create_symlink("A/nuovo.txt", c.percorso() / "link_nuovo.txt");
    fs::create_hard_link(c.percorso() / "A" / "c.txt", c.percorso() / "altra" / "rigido.txt");
    // altra/LS/.. is A (the folder above A/sotto), not altra.
    fs::create_symlink("../A/sotto", c.percorso() / "altra" / "LS");
    const std::string d = c.str();
    // A second path of A, where a folder can be bound here.
    fs::create_directories(c.percorso() / "B");
    const bool legata = mount((d + "/A").c_str(), (d + "/B").c_str(), nullptr, MS_BIND, nullptr) == 0;
    const std::string nonLegata = legata ? std::string() : std::strerror(errno);
    struct Slega {
        bool legata;
        std::string b;
        ~Slega() {
            if (legata) umount2(b.c_str(), MNT_DETACH);
        }
    } slega{legata, d + "/B"};
    struct Caso {
        std::string a;
        std::string b;
        bool senzaMaiuscole;
        bool stessa;
        bool servePercorsoLegato = false;
    };
    const std::vector<Caso> casi = {
        {d + "/A/c.txt", d + "/A/./c.txt", false, true},
        {d + "/A/c.txt", d + "\\A\\c.txt", false, true},
        {d + "/A/c.txt", d + "/L/c.txt", false, true},
        {d + "/A/c.txt", d + "/link.txt", false, true},
        {d + "/A/c.txt", d + "/altra/rigido.txt", false, true},
        {d + "/A/nuovo.txt", d + "/L/nuovo.txt", false, true},
        {d + "/A/nuovo.txt", d + "/A/sotto/../nuovo.txt", false, true},
        {d + "/A/nuovo.txt", d + "/link_nuovo.txt", false, true},
        {d + "/A/manca/nuovo.txt", d + "/L/manca/./nuovo.txt", false, true},
        {d + "/A/nuovo.txt", d + "/A/manca/../nuovo.txt", false, true},
        {d + "/A/manca/nuovo.txt", d + "/A/manca/giu/../nuovo.txt", false, true},
        {d + "/A/nuovo.txt", d + "/A/manca/giu/../../nuovo.txt", false, true},
        {d + "/A/nuovo.txt", d + "/altra/LS/../nuovo.txt", false, true},
        {d + "/A/c.txt", d + "/altra/LS/../c.txt", false, true},
        {d + "/A/manca/nuovo.txt", d + "/altra/LS/../x/../manca//nuovo.txt", false, true},
        {d + "/altra/nuovo.txt", d + "/altra/LS/../nuovo.txt", false, false},
        {d + "/A/manca/nuovo.txt", d + "/A/manca/../nuovo.txt", false, false},
        {d + "/A/nuovo.txt", d + "/B/nuovo.txt", false, true, true},
        {d + "/A/c.txt", d + "/B/c.txt", false, true, true},
        {d + "/A/manca/nuovo.txt", d + "/B/manca/nuovo.txt", false, true, true},
        {d + "/A/c.txt", d + "/A/C.TXT", false, false},
        {d + "/A/c.txt", d + "/A/C.TXT", true, true},
        {d + "/A/nuovo.txt", d + "/L/NUOVO.TXT", false, false},
        {d + "/A/nuovo.txt", d + "/L/NUOVO.TXT", true, true},
        {d + "/A/nuovo.txt", d + "/B/NUOVO.TXT", true, true, true},
        {d + "/A/nuovo.txt", d + "/A/nuovo.txt.bak", true, false},
        {d + "/A/nuovo.txt", d + "/altra/nuovo.txt", true, false},
        {d + "/A/manca/nuovo.txt", d + "/A/nuovo.txt", true, false},
        {d + "/A/c.txt", d + "/altra/c.txt", false, false},
    };
    for (const Caso& k : casi) {
        if (k.servePercorsoLegato && !legata) continue;
        SCOPED_TRACE(k.a + " / " + k.b + (k.senzaMaiuscole ? ", a hand-back file" : ""));
        EXPECT_EQ(StessaUscita(UscitaDi(k.a), UscitaDi(k.b), k.senzaMaiuscole), k.stessa);
        EXPECT_EQ(StessaUscita(UscitaDi(k.b), UscitaDi(k.a), k.senzaMaiuscole), k.stessa);
    }
    if (!legata) GTEST_SKIP() << "a folder could not be bound at a second path here (" << nonLegata
                              << "): the other paths were checked";
}

// A project archive that a program holds, this one or another, and the
// archive of the job in memory (by any name: here through a link, and not
// held at all) are replaced by no writer but the archive's save: refused,
// naming the file, which stays byte for byte as it was with nothing beside
// it. Another program's lock is named as what it is: another Vantora
// program's hold (an exclusive flock on an archive), any other lock on an
// archive (lockf, a shared flock), a lock of any kind on a file that is no
// archive. The save itself goes through.
TEST(SostituisciFile, OgniScrittoreLasciaLArchivioTenuto) {
    using namespace scrittori;
    enum class Tiene { Nessuno, Questo, Altro, AltroLockf, AltroCondiviso, Lavoro, SalvataggioDellArchivio };
    constexpr const char* kArchivio = "VERSIONE 20\r\n[Vecchio]\r\n";
    struct Caso {
        const char* nome;
        const char* contenuto;
        Tiene tiene;
        bool scritto;
        const char* motivo;
    };
    const char* archivioDiVantora =
        ": il file \xC3\xA8 un archivio di progetto in uso da un altro programma Vantora e non \xC3\xA8 stato "
        "sostituito";
    const char* archivioBloccato =
        ": il file \xC3\xA8 un archivio di progetto bloccato da un altro programma e non \xC3\xA8 stato sostituito";
    const char* fileBloccato = ": il file \xC3\xA8 bloccato da un altro programma e non \xC3\xA8 stato sostituito";
    const std::vector<Caso> casi = {
        {"an archive nobody holds", kArchivio, Tiene::Nessuno, true, nullptr},
        {"a text file nobody holds", kVecchio, Tiene::Nessuno, true, nullptr},
        {"an archive this program holds", kArchivio, Tiene::Questo, false,
         ": il file \xC3\xA8 un archivio di progetto in uso da questo programma e non \xC3\xA8 stato sostituito"},
        {"an archive another program holds", kArchivio, Tiene::Altro, false, archivioDiVantora},
        {"an archive another program holds with lockf", kArchivio, Tiene::AltroLockf, false, archivioBloccato},
        {"an archive under another program's shared flock", kArchivio, Tiene::AltroCondiviso, false,
         archivioBloccato},
        {"a text file another program holds a flock on", kVecchio, Tiene::Altro, false, fileBloccato},
        {"a text file another program holds with lockf", kVecchio, Tiene::AltroLockf, false, fileBloccato},
        {"the job's archive, on a disk without locks", kArchivio, Tiene::Lavoro, false,
         ": il file \xC3\xA8 l'archivio del lavoro aperto in questo programma e non \xC3\xA8 stato sostituito"},
        {"the archive's own save, held by this program", kVecchio, Tiene::SalvataggioDellArchivio, true, nullptr},
    };
    const char* configurazione = std::getenv("VANTORA_CONFIG_DIR");
    const std::string configurazionePrima = configurazione ? configurazione : "";
    const std::string lavoroPrima = Mod.NomeLavoro;
    for (const Scrittore& w : Scrittori()) {
        for (const Caso& k : casi) {
            // The settings are not written over a file they cannot be read
            // from, an archive among them: another matter.
            if (std::string(w.nome) == "registry.ini" && k.scritto && k.contenuto == kArchivio) continue;
            SCOPED_TRACE(std::string(w.nome) + ": " + k.nome);
            CartellaTemporanea c;
            fs::create_directories(c.percorso() / "real");
            fs::create_directories(c.percorso() / "jobs");
            const fs::path archivio = c.percorso() / "real" / "Ponte.vtr";
            c.scrivi("real/Ponte.vtr", k.contenuto);
            // The writer is given a link to the archive (the settings file's name).
            const fs::path nominato = c.percorso() / "jobs" / "registry.ini";
            fs::create_symlink("../real/Ponte.vtr", nominato);
            std::unique_ptr<test::ProcessoCheTiene> altro;
            std::unique_ptr<ScritturaDellArchivio> salvataggio;
            const auto altroTiene = [&](int accesso, const std::function<bool(int)>& blocca) {
                altro = std::make_unique<test::ProcessoCheTiene>([archivio, accesso, blocca] {
                    const int fd = open(archivio.c_str(), accesso | O_CLOEXEC);
                    return fd >= 0 && blocca(fd);
                });
            };
            switch (k.tiene) {
                case Tiene::Nessuno: break;
                case Tiene::Questo: ASSERT_EQ(PrendiArchivio(archivio.string()), PresaArchivio::Presa); break;
                case Tiene::SalvataggioDellArchivio:
                    ASSERT_EQ(PrendiArchivio(archivio.string()), PresaArchivio::Presa);
                    salvataggio = std::make_unique<ScritturaDellArchivio>();
                    break;
                case Tiene::Altro:
                    altroTiene(O_RDONLY, [](int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0; });
                    ASSERT_TRUE(altro->Preso());
                    break;
                case Tiene::AltroLockf:
                    altroTiene(O_RDWR, [](int fd) { return lockf(fd, F_TLOCK, 0) == 0; });
                    ASSERT_TRUE(altro->Preso());
                    break;
                case Tiene::AltroCondiviso:
                    altroTiene(O_RDONLY, [](int fd) { return flock(fd, LOCK_SH | LOCK_NB) == 0; });
                    ASSERT_TRUE(altro->Preso());
                    break;
                case Tiene::Lavoro:
                    // Named otherwise than the writer names it.
                    Mod.NomeLavoro = (c.percorso() / "jobs" / ".." / "real" / "Ponte.vtr").string();
                    interno::SenzaBlocchi(true);
                    break;
            }
            std::string messaggio;
            const bool ok = w.scrivi(nominato.string(), messaggio);
            interno::SenzaBlocchi(false);
            Mod.NomeLavoro = lavoroPrima;
            salvataggio.reset();
            TieniSoloArchivio(std::string());
            EXPECT_EQ(ok, k.scritto) << messaggio;
            EXPECT_TRUE(fs::is_symlink(nominato));
            EXPECT_EQ(NumeroFile(c.percorso() / "real"), 1u) << "no temporary file left";
            if (k.scritto) {
                EXPECT_NE(c.leggi("real/Ponte.vtr"), k.contenuto);
                continue;
            }
            EXPECT_EQ(c.leggi("real/Ponte.vtr"), k.contenuto);
            if (std::string(w.nome) != "registry.ini") {
                EXPECT_NE(messaggio.find(nominato.string() + k.motivo), std::string::npos) << messaggio;
            }
        }
    }
    setenv("VANTORA_CONFIG_DIR", configurazionePrima.c_str(), 1);
}

// The file being written is readable by its owner alone until its contents
// are complete, whatever the umask: then it takes its final permissions
// (those of the file it replaces, or, for a new one, those the umask gives).
// Seen from inside the write, by the producer of its contents, in a single
// replacement and in a set.
TEST(SostituisciFile, IlTemporaneoELeggibileSoloDalProprietario) {
    struct Caso {
        const char* nome;
        int vecchio;  // -1: no file there
        mode_t umask;
        int finale;
    };
    const std::vector<Caso> casi = {
        {"a 0600 file, umask 022", 0600, 022, 0600},
        {"a 0640 file, umask 022", 0640, 022, 0640},
        {"a 0644 file, umask 077", 0644, 077, 0644},
        {"a new file, umask 022", -1, 022, 0644},
        {"a new file, umask 002", -1, 002, 0664},
        {"a new file, umask 077", -1, 077, 0600},
    };
    for (const bool insieme : {false, true}) {
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::string(k.nome) + (insieme ? ", in a set" : ""));
            CartellaTemporanea c;
            const fs::path file = c.percorso() / "Ponte.vtr";
            if (k.vecchio >= 0) {
                c.scrivi("Ponte.vtr", "vecchio");
                ASSERT_EQ(chmod(file.c_str(), static_cast<mode_t>(k.vecchio)), 0);
            }
            const mode_t prima = umask(k.umask);
            std::vector<int> visti;
            const auto produci = [&](const ScriviPezzo& scrivi) {
                if (!scrivi("prima met\xC3\xA0 ")) return Esito::Errore("");
                for (const auto& e : fs::directory_iterator(c.percorso())) {
                    if (e.path().filename().string().rfind("Ponte.vtr.~", 0) != 0) continue;
                    struct stat st {};
                    if (stat(e.path().c_str(), &st) == 0) visti.push_back(static_cast<int>(st.st_mode & 07777));
                }
                return scrivi("seconda met\xC3\xA0") ? Esito::Ok() : Esito::Errore("");
            };
            Esito e;
            if (insieme)
                e = SostituisciInsieme({{file.string(), produci}});
            else
                e = SostituisciFileCon(file.string(), produci);
            umask(prima);
            ASSERT_TRUE(e) << e.messaggio;
            EXPECT_EQ(visti, std::vector<int>{0600}) << "one temporary file, its owner's alone";
            struct stat st {};
            ASSERT_EQ(stat(file.c_str(), &st), 0);
            EXPECT_EQ(static_cast<int>(st.st_mode & 07777), k.finale);
            EXPECT_EQ(NumeroFile(c.percorso()), 1u);
        }
    }
}

// A folder on a disk mounted read-only: the refusal says that the disk is
// read-only (not that this user may not write the folder, nor that the file
// is read-only), for a new file and for one there, in the program's
// language. The folder is bound read-only onto itself, as the super-user.
TEST(SostituisciFile, DiscoDiSolaLetturaDettoComeTale) {
    if (geteuid() != 0) GTEST_SKIP() << "binding a folder read-only needs the super-user";
    CartellaTemporanea c;
    const fs::path cartella = c.percorso() / "ro";
    fs::create_directories(cartella);
    c.scrivi("ro/c.rtf", "vecchio");
    if (mount(cartella.c_str(), cartella.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "a folder cannot be bound here: " << std::strerror(errno);
    struct Smonta {
        fs::path p;
        ~Smonta() { umount2(p.c_str(), MNT_DETACH); }
    } smonta{cartella};
    if (mount(nullptr, cartella.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "a bound folder cannot be made read-only here: " << std::strerror(errno);
    const int linguaPrima = Mod.LinguaInglese;
    for (const int inglese : {0, 1}) {
        Mod.LinguaInglese = inglese;
        for (const char* nome : {"c.rtf", "nuovo.rtf"}) {
            const bool presente = std::string(nome) == "c.rtf";
            const std::string file = (cartella / nome).string();
            SCOPED_TRACE(file + (inglese ? " (English)" : ""));
            const std::string atteso =
                file + (inglese ? ": the disk of the folder " + cartella.string() + " is read-only: the file was " +
                                      (presente ? "not replaced" : "not written")
                                : ": il disco della cartella " + cartella.string() +
                                      " \xC3\xA8 di sola lettura: il file non \xC3\xA8 stato " +
                                      (presente ? "sostituito" : "scritto"));
            EXPECT_EQ(SostituzionePossibile(file).messaggio, atteso);
            EXPECT_EQ(SostituisciFile(file, "nuovo").messaggio, atteso);
            EXPECT_EQ(CartellaSuDiscoDiSolaLettura(file), cartella.string());
        }
    }
    Mod.LinguaInglese = linguaPrima;
    EXPECT_EQ(c.leggi("ro/c.rtf"), "vecchio");
    EXPECT_EQ(CartellaSuDiscoDiSolaLettura(c.str() + "/altro.rtf"), "");
}

}  // namespace
}  // namespace vantora
