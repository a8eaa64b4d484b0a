/*
 * Tests the soils database file, a run of 204-byte records without a header, by writing lists of
 * Terreno to disk, reading them back and comparing fields, raw bytes and messages. Most tests
 * share a fixture that diverts user messages into a registry and supplies a temporary folder, so a
 * check can count the warnings a call raised. Lists count from 1, with position 0 left blank, and
 * the record count travels beside the list. Fixture files on disk give input that the writer under
 * test did not produce in the same run. Failed reads must leave the caller's list alone, and
 * failed saves must leave the old file alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/model.h"
#include "core/platform/folders.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/stored_forms.h"
#include "soils/trn_file.h"
#include "tests/support/limite_file.h"
#include "tests/support/temp_dir.h"

using namespace vantora;
using vantora::test::CartellaTemporanea;

namespace {

// Without VANTORA_TEST_DATA the path is relative, so the tests then have to run from the folder
// that contains tests/data.
std::string Fixture(const std::string& nome) {
    const char* d = std::getenv("VANTORA_TEST_DATA");
    return std::string(d != nullptr ? d : "tests/data") + "/soils/" + nome;
}

// A file that cannot be read gives the same empty string as an empty file, so a comparison of
// contents does not by itself prove that the file exists.
std::string Byte(const std::string& percorso) { return LeggiFileBinario(percorso).value_or(std::string()); }

// Copies the four bytes in the machine's own byte order; memcpy is used because the offset need
// not be aligned for an integer. Nothing checks the range: the caller must make sure that offset +
// 4 does not pass the end of b.
std::int32_t LongA(const std::string& b, std::size_t offset) {
    std::int32_t v;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}

// The fields not set here keep the defaults of Terreno, so two soils built this way differ only in
// code, name and behaviour.
Terreno Suolo(Long codice, const std::string& nome, Long comportamento) {
    Terreno t;
    t.Codice = codice;
    t.Nome = nome;
    t.Comportamento = comportamento;
    t.Gamma = 0.0018f;
    t.Retino = 2;
    return t;
}

// Fills from position 1, so the first soil given is v[1] and the last is v[size]; position 0 keeps
// its default value. Callers pass the number of soils separately when they save the list.
Vettore<Terreno> Lista(std::initializer_list<Terreno> terreni) {
    Vettore<Terreno> v(static_cast<Long>(terreni.size()));
    Long k = 1;
    for (const Terreno& t : terreni) v[k++] = t;
    return v;
}

class FileTerreni : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts in these tests are Italian unless a test sets the flag to 1 itself.
        Mod.LinguaInglese = 0;
        ImpostaMessaggi(&registro_);
    }
    // registro_ dies with the fixture object, after TearDown, so the pointer to it must be
    // withdrawn here or it would outlast its target.
    void TearDown() override { ImpostaMessaggi(nullptr); }
    RegistroMessaggi registro_;
    CartellaTemporanea cartella_;
};

TEST_F(FileTerreni, ZeroSoilsWriteAnEmptyFileThatReadsBackEmpty) {
    const std::string p = cartella_.str() + "/vuoto.trn";
    ASSERT_TRUE(ScriviFileTerreni(p, Vettore<Terreno>(0), 0));
    EXPECT_EQ(std::filesystem::file_size(p), 0u);
    TerreniLetti letti;
    // A value the read has to replace: if the count were left untouched for an empty file, the
    // check for 0 below would fail.
    letti.numero = 9;
    ASSERT_TRUE(LeggiFileTerreni(p, letti));
    EXPECT_EQ(letti.numero, 0);
    EXPECT_EQ(letti.terreni.limite(), 0);
    EXPECT_TRUE(registro_.messaggi.empty());
}

// Three records of 204 bytes make 612. Record 2 starts at 204 with its code in 4 bytes, then the
// name in 40 bytes from 208 to 247, then the behaviour at 248.
TEST_F(FileTerreni, ThreeSoilsAre612BytesWithRecordTwoAtItsOffsets) {
    const std::string p = cartella_.str() + "/tre.trn";
    const auto lista = Lista({Suolo(1, "Limo", 2), Suolo(5, "Argilla", 1), Suolo(9, "Roccia", 3)});
    ASSERT_TRUE(ScriviFileTerreni(p, lista, 3));
    const std::string b = Byte(p);
    // Has to stop the test on failure, because the offsets read below are valid only in a file of
    // this length.
    ASSERT_EQ(b.size(), 612u);
    EXPECT_EQ(LongA(b, 204), 5);                           // code of record 2
    EXPECT_EQ(b.substr(208, 40), std::string("Argilla") + std::string(33, ' '));  // padded name
    EXPECT_EQ(LongA(b, 248), 1);                           // its behaviour
    TerreniLetti letti;
    ASSERT_TRUE(LeggiFileTerreni(p, letti));
    ASSERT_EQ(letti.numero, 3);
    // The name comes back with its padding, which is why comparisons with the plain text go
    // through rifilato().
    EXPECT_EQ(letti.terreni[2].Nome.str().size(), 40u);
    EXPECT_EQ(letti.terreni[2].Nome.rifilato(), "Argilla");
    EXPECT_EQ(letti.terreni[0], Terreno{});  // position 0 is a blank record
    for (Long k = 1; k <= 3; ++k) EXPECT_TRUE(ConfrontaTerreni(letti.terreni[k], lista[k])) << k;
}

// A file built byte by byte outside the program, read field by field.
TEST_F(FileTerreni, HandBuiltFileReadsFieldByField) {
    TerreniLetti letti;
    ASSERT_TRUE(LeggiFileTerreni(Fixture("tre_terreni.trn"), letti));
    ASSERT_EQ(letti.numero, 3);
    const Terreno& a = letti.terreni[1];
    EXPECT_EQ(a.Codice, 1);
    EXPECT_EQ(a.Nome.rifilato(), "Argilla molle");
    EXPECT_EQ(a.Comportamento, 1);
    // The floats are compared exactly, without a tolerance: the file stores single precision
    // values, and the literal with the f suffix rounds to the same bits.
    EXPECT_EQ(a.Gamma, 0.0017f);
    EXPECT_EQ(a.GammaSat, 0.0018f);
    EXPECT_EQ(a.Cu, 0.25f);
    EXPECT_EQ(a.E, 40.0f);
    EXPECT_EQ(a.Nu, 0.45f);
    EXPECT_EQ(a.Eed, 25.0f);
    EXPECT_EQ(a.Retino, 5);
    EXPECT_EQ(a.Dr, 50.0f);
    EXPECT_EQ(a.Alfa, 0.8f);
    EXPECT_EQ(a.AttritoNegativo, 1);
    EXPECT_EQ(a.MetodoAdesione, 2);

    const Terreno& b = letti.terreni[2];
    EXPECT_EQ(b.Nome.str().substr(0, 7), "Sabbia ");
    // Five name bytes without a character in Windows-1252 (81, 8D, 8F, 90, 9D) become the code
    // points of the same number. Each takes two bytes in UTF-8, hence a length of 10 here, after
    // the six letters and one blank of the line above.
    EXPECT_EQ(b.Nome.str().substr(7, 10), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");  // undefined bytes as C1
    EXPECT_EQ(b.EAuto, 1);
    EXPECT_EQ(b.NuAuto, 1);
    EXPECT_EQ(b.E, 250.5f);
    EXPECT_EQ(b.Riserva1, -7);
    EXPECT_EQ(b.Riserva2, 123456);
    EXPECT_EQ(b.Riserva4, -2.25f);
    // A negative zero compares equal to zero, so only the sign bit shows that it survived the
    // read.
    EXPECT_TRUE(std::signbit(b.Riserva6));
    EXPECT_EQ(b.RiservaBlocco1[0], 0x7FC00001u);  // a NaN pattern, kept as bits
    EXPECT_EQ(b.RiservaBlocco1[8], 0xFFFFFFFFu);
    EXPECT_EQ(b.RiservaBlocco2[7], 0x80000000u);
    EXPECT_EQ(b.MetodoAdesione, 1);

    const Terreno& c = letti.terreni[3];
    EXPECT_EQ(c.Comportamento, 3);
    EXPECT_EQ(c.RQD, 75.0f);
    EXPECT_EQ(c.Retino, 7);
    EXPECT_TRUE(registro_.messaggi.empty());
}

// Every fixture read and written again is the same file, byte for byte
// (reserved bytes, NaN patterns, a negative zero and undefined name bytes).
TEST_F(FileTerreni, ReadAndWrittenAgainIsTheSameFile) {
    for (const char* nome : {"tre_terreni.trn", "vuoto.trn"}) {
        TerreniLetti letti;
        ASSERT_TRUE(LeggiFileTerreni(Fixture(nome), letti)) << nome;
        const std::string p = cartella_.str() + "/" + nome;
        ASSERT_TRUE(ScriviFileTerreni(p, letti.terreni, letti.numero)) << nome;
        EXPECT_EQ(Byte(p), Byte(Fixture(nome))) << nome;
    }
}

// The count rule on lengths that are not multiples of 204: rounded to the
// nearest count, halves to even; the tail dropped or the last record
// completed with zeros, and a warning naming the file and its length.
TEST_F(FileTerreni, MalformedLengthsFollowTheCountRule) {
    struct Caso {
        const char* fixture;
        Long numero;
        const char* esito;  // part of the warning
    };
    // In records, 203 bytes is just under 1 and lacks 1 byte; 205 is 1 with 1 byte over. 306 is
    // 1.5 and goes up to 2, so 102 bytes are added; 510 is 2.5 and goes down to 2, so 102 are
    // dropped. 102 is 0.5 and goes to 0, which leaves an empty list with a warning, yet still a
    // successful read.
    const Caso casi[] = {
        {"record_tronco_203_byte.trn", 1, "completato con 1 byte a zero"},
        {"coda_spuria_205_byte.trn", 1, "gli ultimi 1 byte sono stati scartati"},
        {"mezzo_record_306_byte.trn", 2, "completato con 102 byte a zero"},
        {"mezzo_record_510_byte.trn", 2, "gli ultimi 102 byte sono stati scartati"},
        {"solo_mezzo_record_102_byte.trn", 0, "gli ultimi 102 byte sono stati scartati"},
    };
    const std::string intero = Byte(Fixture("tre_terreni.trn"));
    for (const Caso& c : casi) {
        // The registry is shared by the whole loop; without this the count of exactly one warning
        // would fail from the second case on.
        registro_.messaggi.clear();
        TerreniLetti letti;
        const std::string p = Fixture(c.fixture);
        ASSERT_TRUE(LeggiFileTerreni(p, letti)) << c.fixture;
        EXPECT_EQ(letti.numero, c.numero) << c.fixture;
        ASSERT_EQ(registro_.messaggi.size(), 1u) << c.fixture;
        const std::string& avviso = registro_.messaggi[0].testo;
        EXPECT_NE(avviso.find(p), std::string::npos) << avviso;
        EXPECT_NE(avviso.find(std::to_string(std::filesystem::file_size(p)) + " byte"), std::string::npos) << avviso;
        EXPECT_NE(avviso.find(c.esito), std::string::npos) << avviso;
        // The warning is both shown and handed back in the result, with the same text.
        EXPECT_EQ(letti.avviso, avviso);
        // What was read is the file's bytes, completed with zeros.
        const std::string scritto = ByteFileTerreni(letti.terreni, letti.numero);
        const std::string file = Byte(p);
        // The shorter of the two lengths: the file's when the last record was completed (203
        // against 204), the written one when a tail was dropped (204 against 205).
        const std::size_t comuni = std::min(scritto.size(), file.size());
        EXPECT_EQ(scritto.substr(0, comuni), file.substr(0, comuni)) << c.fixture;
        // Past the shared part, the rewritten bytes may only be the zeros that completed the
        // record. When a tail was dropped nothing remains to search, and the check holds by
        // itself.
        EXPECT_EQ(scritto.find_first_not_of('\0', comuni), std::string::npos) << c.fixture;
        // The malformed fixtures are beginnings of the three-soil file as far as they are
        // compared, so this also catches a fixture that has changed.
        EXPECT_EQ(scritto.substr(0, comuni), intero.substr(0, comuni)) << c.fixture;
    }
}

TEST(ConteggioRecord, HalvesGoToTheEvenCount) {
    // The pairs are length and expected count. Around the first half, 101 gives 0, 102 exactly 0.5
    // gives 0, and 103 gives 1; 714 is 3.5 and gives 4. The large case is 32767.5, and since 32767
    // is odd it goes up to 32768.
    const std::pair<std::uint64_t, std::uint64_t> casi[] = {
        {0, 0}, {101, 0}, {102, 0}, {103, 1}, {203, 1}, {204, 1}, {205, 1}, {306, 2},
        {408, 2}, {510, 2}, {511, 3}, {714, 4}, {32767ull * 204 + 102, 32768}, {32767ull * 204 + 101, 32767}};
    for (const auto& [l, n] : casi) EXPECT_EQ(NumeroRecordTerreni(l), n) << l;
}

TEST_F(FileTerreni, MoreThan32767RecordsAreRefusedNamingTheLimit) {
    struct Caso {
        std::uint64_t lunghezza;
        bool accettato;
    };
    // The limit applies to the rounded count: the third length holds only 32767 whole records, but
    // its extra half rounds to 32768 and it is refused.
    const Caso casi[] = {{32767ull * 204, true}, {32768ull * 204, false}, {32767ull * 204 + 102, false}};
    for (const Caso& c : casi) {
        registro_.messaggi.clear();
        const std::string p = cartella_.str() + "/lungo.trn";
        // The file is created empty and then stretched to the wanted length, which fills it with
        // zero bytes; that is why the last record is compared with zeros below.
        std::filesystem::resize_file(cartella_.scrivi("lungo.trn", ""), c.lunghezza);
        TerreniLetti letti;
        letti.numero = 4;  // what the caller had
        const Esito e = LeggiFileTerreni(p, letti);
        EXPECT_EQ(bool(e), c.accettato) << c.lunghezza;
        if (c.accettato) {
            EXPECT_EQ(letti.numero, 32767);
            const ByteTerreno zeri{};
            EXPECT_EQ(FormaMemorizzata(letti.terreni[32767]), zeri);
            EXPECT_TRUE(registro_.messaggi.empty());
        } else {
            // A refused file must not disturb what the caller already held.
            EXPECT_EQ(letti.numero, 4);
            ASSERT_EQ(registro_.messaggi.size(), 1u);
            EXPECT_NE(registro_.messaggi[0].testo.find("32767"), std::string::npos);
            EXPECT_NE(registro_.messaggi[0].testo.find(p), std::string::npos);
            EXPECT_TRUE(e.mostrato);
        }
    }
}

// The decoding entry point takes any bytes, never throws and never shows.
TEST_F(FileTerreni, BytesAreDecodedWithoutMessages) {
    TerreniLetti letti;
    // 300 bytes are about 1.47 records, so one is kept and 96 bytes are dropped. Decoding still
    // succeeds, and the warning is only returned in avviso.
    ASSERT_TRUE(TerreniDaByte(std::string(300, '\xFF'), "x.trn", letti));
    EXPECT_EQ(letti.numero, 1);
    EXPECT_FALSE(letti.avviso.empty());
    TerreniLetti troppi;
    troppi.numero = 7;
    const Esito e = TerreniDaByte(std::string(32768u * 204u, '\0'), "grande.trn", troppi);
    EXPECT_FALSE(e);
    // The flag stays false because no message went out; a refusal through LeggiFileTerreni sets
    // it, so a caller can tell whether the user has been told.
    EXPECT_FALSE(e.mostrato);
    EXPECT_EQ(troppi.numero, 7);
    EXPECT_TRUE(registro_.messaggi.empty());
}

TEST_F(FileTerreni, AMissingOrVanishedFileIsNamedAndTheListKept) {
    Mod.LinguaInglese = 1;
    TerreniLetti letti;
    letti.numero = 2;
    letti.terreni.ridimensiona(2);
    letti.terreni[1] = Suolo(1, "Kept", 2);
    const std::string p = cartella_.str() + "\\sparito.trn";
    const Esito e = LeggiFileTerreni(p, letti);
    EXPECT_FALSE(e);
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    // The path is quoted as the caller gave it, with its backslash, not in the form used to open
    // the file.
    EXPECT_EQ(registro_.messaggi[0].testo, "The soils database " + p + " cannot be read (no such file or folder).");
    EXPECT_EQ(registro_.messaggi[0].titolo, "Warning!");
    EXPECT_EQ(letti.numero, 2);
    EXPECT_EQ(letti.terreni[1].Nome.rifilato(), "Kept");
    // Mod outlives this test, so the language is put back for tests that do not go through this
    // fixture's SetUp.
    Mod.LinguaInglese = 0;
}

TEST_F(FileTerreni, PathsTakeEitherSeparator) {
    const std::string p = cartella_.str() + "\\misto.trn";
    ASSERT_TRUE(ScriviFileTerreni(p, Lista({Suolo(1, "A", 2)}), 1));
    // Looks for the file by its native path: on Linux a backslash is an ordinary name character,
    // so an untranslated path would have created a differently named file outside this folder.
    EXPECT_EQ(std::filesystem::file_size(cartella_.percorso() / "misto.trn"), 204u);
    TerreniLetti letti;
    ASSERT_TRUE(LeggiFileTerreni(cartella_.str() + "/misto.trn", letti));
    EXPECT_EQ(letti.numero, 1);
}

// A failed save leaves the old file whole, no temporary file, one message
// naming the file.
class SalvataggioFallito : public FileTerreni {
protected:
    // Run after the failed save. The target must be the only entry of its parent folder, since the
    // leftovers are found by counting entries; the tests therefore save into a subfolder of their
    // own. An empty vecchio skips the content check, as when the target is a folder and has no
    // bytes to compare.
    void Verifica(const std::string& percorso, const std::string& vecchio, const Esito& e) {
        EXPECT_FALSE(e);
        EXPECT_TRUE(e.mostrato);
        // A failure here leaves only this helper, and the calling test goes on with its own
        // checks.
        ASSERT_EQ(registro_.messaggi.size(), 1u);
        EXPECT_NE(registro_.messaggi[0].testo.find("Impossibile salvare il database dei terreni " + percorso),
                  std::string::npos)
            << registro_.messaggi[0].testo;
        if (!vecchio.empty()) {
            EXPECT_EQ(Byte(percorso), vecchio);
        }
        std::size_t file = 0;
        for (const auto& voce : std::filesystem::directory_iterator(std::filesystem::path(percorso).parent_path())) {
            (void)voce;
            ++file;
        }
        EXPECT_EQ(file, 1u) << "a temporary file was left";
    }
};

TEST_F(SalvataggioFallito, TargetIsAFolder) {
    const std::string p = cartella_.str() + "/db.trn";
    std::filesystem::create_directory(p);
    std::filesystem::create_directory(cartella_.percorso() / "sotto");
    const std::string q = (cartella_.percorso() / "sotto").string() + "/db.trn";
    std::filesystem::create_directory(q);
    Verifica(q, "", ScriviFileTerreni(q, Lista({Suolo(1, "A", 2)}), 1));
    EXPECT_TRUE(std::filesystem::is_directory(q));
}

TEST_F(SalvataggioFallito, DiskFullKeepsTheOldFile) {
    std::filesystem::create_directory(cartella_.percorso() / "pieno");
    const std::string p = (cartella_.percorso() / "pieno").string() + "/db.trn";
    const std::string vecchio = Byte(Fixture("tre_terreni.trn"));
    std::filesystem::copy_file(Fixture("tre_terreni.trn"), p);
    Vettore<Terreno> molti(100);
    for (Long k = 1; k <= 100; ++k) molti[k] = Suolo(k, "S", 2);
    Esito e;
    {
        // 100 records need 20400 bytes, well past the 1000 allowed here, while the old file has
        // only 612. The inner block ends the limit before Verifica runs.
        test::LimiteDimensioneFile limite(1000);
        ASSERT_TRUE(limite.attivo());
        e = ScriviFileTerreni(p, molti, 100);
    }
    Verifica(p, vecchio, e);
}

// A folder nobody may write (the super-user is refused it too).
TEST_F(SalvataggioFallito, UnwritableFolderKeepsTheOldFile) {
    std::filesystem::create_directory(cartella_.percorso() / "chiusa");
    const std::string d = (cartella_.percorso() / "chiusa").string();
    const std::string p = d + "/db.trn";
    std::filesystem::copy_file(Fixture("tre_terreni.trn"), p);
    ASSERT_EQ(chmod(d.c_str(), 0555), 0);
    const Esito e = ScriviFileTerreni(p, Lista({Suolo(1, "A", 2)}), 1);
    // Restored before the checks, because removing db.trn later needs write permission on the
    // folder that holds it.
    chmod(d.c_str(), 0755);
    Verifica(p, Byte(Fixture("tre_terreni.trn")), e);
}

TEST(PrototipoTerreni, PathUnderTheProgramFolderByLanguage) {
    ImpostaCartellaProgramma("/opt/vantora");
    // The path is joined with backslashes even after a folder written with slashes, and the flag
    // picks the file name for the language.
    EXPECT_EQ(PercorsoPrototipo(false), "/opt/vantora\\Data\\prototipo.trn");
    EXPECT_EQ(PercorsoPrototipo(true), "/opt/vantora\\Data\\prototype.trn");
    ImpostaCartellaProgramma("");
    const std::string propria = CartellaProgramma();
    EXPECT_FALSE(propria.empty());
    // On Linux /proc/self/exe links to the running program, so the folder found must contain a
    // file with that program's name.
    EXPECT_TRUE(std::filesystem::exists(propria + "/" +
                                        std::filesystem::read_symlink("/proc/self/exe").filename().string()));
}

}  // namespace
