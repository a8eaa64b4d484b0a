/*
 * Checks the registry store against a real registry.ini in a temporary folder, comparing both the
 * values the store returns and the exact bytes of the file. The fixture points VANTORA_CONFIG_DIR
 * at that folder and resets the store's process-wide state before and after each test, so damage
 * found by one test does not block writes in the next. Tests either write through the store and
 * inspect the file, or plant file text and read it through the store. Together they fix the line
 * format, the folder lookup, what a write must preserve, and the refusal to write over a damaged
 * file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/platform/registry_store.h"
#include "tests/support/temp_dir.h"

using namespace vantora;
using namespace std::string_literals;

namespace {

// Every test works on its own store file.
class Store : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer from getenv may stop being valid once setenv changes the variable, so the
        // value is copied into a string first.
        const char* p = std::getenv("VANTORA_CONFIG_DIR");
        precedente_ = p != nullptr ? p : "";
        setenv("VANTORA_CONFIG_DIR", dir_.str().c_str(), 1);
        // Damage, once found, holds until this reset; without it a test could inherit a state in
        // which writes are refused.
        AzzeraStatoRegistro();
    }
    void TearDown() override {
        // A variable that was not set comes back as empty text, which the folder lookup passes
        // over in the same way, as FolderFromTheEnvironment checks.
        setenv("VANTORA_CONFIG_DIR", precedente_.c_str(), 1);
        AzzeraStatoRegistro();
    }
    // Reads the file without going through the store, so expected text is compared with what is
    // really on disk, line ends included.
    std::string File() const { return dir_.leggi("registry.ini"); }
    // Replaces the file behind the store's back, as a user's editor would.
    void Metti(const std::string& contenuto) const { dir_.scrivi("registry.ini", contenuto); }

    // GoogleTest builds a new fixture object for each test, so each gets its own folder, which
    // outlives TearDown.
    test::CartellaTemporanea dir_;
    std::string precedente_;
};

const std::string kChiave = "Software\\Quellix\\Vantora\\Settings";

// Restores an environment variable when the test ends.
class Ambiente {
public:
    // Only records the current value; the test itself changes the variable afterwards. The name is
    // kept as a pointer, so it must outlive the object, as a string literal does.
    explicit Ambiente(const char* nome) : nome_(nome) {
        const char* v = std::getenv(nome);
        if (v != nullptr) {
            valore_ = v;
            presente_ = true;
        }
    }
    ~Ambiente() {
        // Set but empty and not set are different states, so a variable that was absent is removed
        // again rather than set to empty text.
        if (presente_)
            setenv(nome_, valore_.c_str(), 1);
        else
            unsetenv(nome_);
    }

private:
    const char* nome_;
    std::string valore_;
    bool presente_ = false;
};

}  // namespace

TEST_F(Store, FolderFromTheEnvironment) {
    Ambiente xdg("XDG_CONFIG_HOME");
    Ambiente home("HOME");
    EXPECT_EQ(PercorsoRegistro(), dir_.percorso() / "registry.ini");

    // Empty counts as not set, so the lookup moves on to XDG_CONFIG_HOME.
    setenv("VANTORA_CONFIG_DIR", "", 1);
    setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
    setenv("HOME", "/home/ing", 1);
    EXPECT_EQ(CartellaConfigurazione(), std::filesystem::path("/xdg/config/vantora"));
    unsetenv("VANTORA_CONFIG_DIR");
    EXPECT_EQ(PercorsoRegistro(), std::filesystem::path("/xdg/config/vantora/registry.ini"));
    // A relative XDG_CONFIG_HOME is not valid: the home folder's default.
    setenv("XDG_CONFIG_HOME", "relativa", 1);
    EXPECT_EQ(CartellaConfigurazione(), std::filesystem::path("/home/ing/.config/vantora"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(CartellaConfigurazione(), std::filesystem::path("/home/ing/.config/vantora"));
}

TEST_F(Store, EveryKindIsWrittenReadablyAndReadBackExactly) {
    std::string tuttiIByte;
    // Zero is left out because it ends a text value; the case below adds it once at the end.
    for (int b = 1; b < 256; ++b) tuttiIByte += static_cast<char>(b);
    // Text is written plainly only when its bytes end in NUL, which the file omits and reading
    // restores. Data that does not fit its type's plain form falls back to hex with the type
    // number in hexadecimal: "abc" without NUL becomes hex(1):61,62,63, and type 11 becomes
    // hex(b). In names, an equals sign, a leading bracket or a leading semicolon is escaped, since
    // it would otherwise read as separator, header or comment. An escape takes exactly two digits,
    // so a\x3db means a=b.
    struct Caso {
        std::string nome;
        DatoRegistro dato;
        std::string riga;  // Windows-1252, as in the file; empty: not checked
    } casi[] = {
        {"000_Versione", {kRegTesto, "Versione 5\0"s}, "000_Versione=sz:Versione 5"},
        {"Language", {kRegNumero, "\x02\0\0\0"s}, "Language=dword:00000002"},
        {"Negativo", {kRegNumero, "\xff\xff\xff\xff"s}, "Negativo=dword:ffffffff"},
        {"Percorso", {kRegTestoEspandibile, "%USERPROFILE%\\Doc\0"s}, "Percorso=expand_sz:%USERPROFILE%\\\\Doc"},
        {"Lista", {kRegListaTesti, "uno\0due\0\0"s}, "Lista=multi_sz:uno\\0due"},
        {"Byte", {kRegBinario, "\x01\x02\xff"s}, "Byte=hex:01,02,ff"},
        {"NessunByte", {kRegBinario, ""}, "NessunByte=hex:"},
        {"TestoSenzaNul", {kRegTesto, "abc"}, "TestoSenzaNul=hex(1):61,62,63"},
        {"TestoSenzaDati", {kRegTesto, ""}, "TestoSenzaDati=hex(1):"},
        {"ListaCorta", {kRegListaTesti, "\0"s}, "ListaCorta=hex(7):00"},
        {"NumeroCorto", {kRegNumero, "\x01\x02"}, "NumeroCorto=hex(4):01,02"},
        {"Qword", {11, "\x01\0\0\0\0\0\0\0"s}, "Qword=hex(b):01,00,00,00,00,00,00,00"},
        {"Righe", {kRegTesto, "a\r\nb\tc \0"s}, "Righe=sz:a\\r\\nb\\tc\\x20"},
        {"Accento", {kRegTesto, "Profondit\xe0\0"s}, "Accento=sz:Profondit\xe0"},
        {"a=b", {kRegTesto, "x\0"s}, "a\\x3db=sz:x"},
        {"[sezione?", {kRegTesto, "x\0"s}, "\\x5bsezione?=sz:x"},
        {";nota", {kRegTesto, "x\0"s}, "\\x3bnota=sz:x"},
        {"", {kRegTesto, "predefinito\0"s}, "=sz:predefinito"},
        {"TuttiIByte", {kRegTesto, tuttiIByte + '\0'}, ""},
    };
    for (const auto& c : casi) ASSERT_TRUE(ScriviDatoStore(kChiave, c.nome, c.dato)) << c.nome;
    const std::string file = File();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(file.rfind("[Software\\Quellix\\Vantora\\Settings]\r\n", 0), 0u) << file;
    for (const auto& c : casi) {
        if (!c.riga.empty()) {
            // The line ends on both sides force a whole-line match; a longer line that merely
            // contains the text does not count.
            EXPECT_NE(file.find("\r\n" + c.riga + "\r\n"), std::string::npos) << c.riga;
        }
        const auto letto = LeggiDatoStore(kChiave, c.nome);
        ASSERT_TRUE(letto.has_value()) << c.nome;
        EXPECT_EQ(letto->tipo, c.dato.tipo) << c.nome;
        EXPECT_EQ(letto->byte, c.dato.byte) << c.nome;
    }
    // Every line ends with CR LF and no line holds a bare control character.
    for (std::size_t i = 0; i < file.size(); ++i) {
        // Where char is signed, a byte such as 0xe0 would be negative and fail the comparison with
        // 0x20.
        const auto c = static_cast<unsigned char>(file[i]);
        if (c == '\r') {
            // For a CR as the last byte, file[i + 1] is the string's terminating NUL, so the check
            // fails cleanly.
            ASSERT_EQ(file[i + 1], '\n');
            ++i;
        } else {
            EXPECT_GE(c, 0x20) << "byte " << i;
        }
    }
}

TEST_F(Store, ReadsLineFeedFilesAndWritesCrLf) {
    Metti("[Software\\Quellix\\Strutix\\Settings]\nLanguage=dword:2\n\n[" + kChiave +
          "]\nNome=sz:Profondit\xe0\n");
    const auto lingua = LeggiDatoStore("Software\\Quellix\\Strutix\\Settings", "Language");
    ASSERT_TRUE(lingua.has_value());
    // The single digit in dword:2 is accepted and gives four bytes, lowest first.
    EXPECT_EQ(lingua->byte, "\x02\0\0\0"s);
    EXPECT_EQ(LeggiDatoStore(kChiave, "Nome")->byte, "Profondit\xe0\0"s);

    ASSERT_TRUE(ScriviDatoStore(kChiave, "Altro", {kRegTesto, "1\0"s}));
    // A write turns all line ends into CR LF but keeps the text of untouched lines: dword:2 is not
    // rewritten as dword:00000002.
    EXPECT_EQ(File(), "[Software\\Quellix\\Strutix\\Settings]\r\nLanguage=dword:2\r\n\r\n[" + kChiave +
                          "]\r\nNome=sz:Profondit\xe0\r\nAltro=sz:1\r\n");
}

TEST_F(Store, WritingKeepsOtherKeysValuesAndComments) {
    Metti(
        "; impostazioni dell'utente\r\n"
        "[Software\\Quellix\\Vantora\\Settings]\r\n"
        "000_Versione=sz:Versione 5\r\n"
        "Par_Super_1=sz:vecchio\r\n"
        "\r\n"
        "[Software\\Quellix\\Strutix\\Settings]\r\n"
        "Language=dword:00000002\r\n");
    const auto file = dir_.percorso() / "registry.ini";
    // Narrow rights are set on purpose, so that a replacement created with default rights would
    // usually show up in the check below.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(ScriviDatoStore(kChiave, "par_super_1", {kRegTesto, "nuovo\0"s}));  // names ignore case
    // The key path ignores case too, so the value joins the existing section instead of opening a
    // second one.
    ASSERT_TRUE(ScriviDatoStore("software\\quellix\\vantora\\settings", "Col_Picture", {kRegTesto, "0\0"s}));
    ASSERT_TRUE(ScriviDatoStore("Software\\Altro", "X", {kRegNumero, "\x05\0\0\0"s}));
    // The replaced value keeps its place and the name's first spelling. A new value goes after the
    // section's last one, before the blank line, and a new section is added at the end after a
    // blank line.
    EXPECT_EQ(File(),
              "; impostazioni dell'utente\r\n"
              "[Software\\Quellix\\Vantora\\Settings]\r\n"
              "000_Versione=sz:Versione 5\r\n"
              "Par_Super_1=sz:nuovo\r\n"
              "Col_Picture=sz:0\r\n"
              "\r\n"
              "[Software\\Quellix\\Strutix\\Settings]\r\n"
              "Language=dword:00000002\r\n"
              "\r\n"
              "[Software\\Altro]\r\n"
              "X=dword:00000005\r\n");
    EXPECT_EQ(LeggiDatoStore(kChiave, "PAR_SUPER_1")->byte, "nuovo\0"s);
    // The replaced file keeps its access rights; no temporary file is left.
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    int numero = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.percorso())) {
        (void)e;
        ++numero;
    }
    EXPECT_EQ(numero, 1);
}

TEST_F(Store, KeysExistWithTheirSubkeysAndAreCreatedEmpty) {
    EXPECT_FALSE(EsisteChiaveStore(kChiave));
    EXPECT_FALSE(LeggiDatoStore(kChiave, "000_Versione").has_value());
    EXPECT_TRUE(File().empty());  // reading creates nothing

    ASSERT_TRUE(CreaChiaveStore(kChiave));
    EXPECT_EQ(File(), "[" + kChiave + "]\r\n");
    EXPECT_TRUE(EsisteChiaveStore(kChiave));
    // A parent exists through its subkeys, without a section of its own. The match stops at whole
    // path parts, which is why Software\Quell below does not exist.
    EXPECT_TRUE(EsisteChiaveStore("Software\\Quellix"));  // a parent key
    EXPECT_FALSE(EsisteChiaveStore("Software\\Quell"));
    EXPECT_FALSE(EsisteChiaveStore("Software\\Quellix\\Strutix\\Settings"));
    ASSERT_TRUE(CreaChiaveStore("SOFTWARE\\QUELLIX\\VANTORA\\SETTINGS"));
    EXPECT_EQ(File(), "[" + kChiave + "]\r\n");  // exists already: unchanged

    // A key path that the file cannot hold is refused.
    EXPECT_FALSE(CreaChiaveStore("Software\\A]B"));
    // The line feed would split the section header over two lines.
    EXPECT_FALSE(ScriviDatoStore("Software\\A\nB", "X", {kRegTesto, "1\0"s}));
    // An empty path would give the header [], which the reader treats as damage.
    EXPECT_FALSE(ScriviDatoStore("", "X", {kRegTesto, "1\0"s}));
    EXPECT_EQ(File(), "[" + kChiave + "]\r\n");
}

TEST_F(Store, WritesCreateTheMissingFolder) {
    // Two levels are missing, so creating only the last folder would not be enough.
    const auto cartella = dir_.percorso() / "nuova" / "vantora";
    setenv("VANTORA_CONFIG_DIR", cartella.c_str(), 1);
    ASSERT_TRUE(ScriviDatoStore(kChiave, "A", {kRegTesto, "1\0"s}));
    EXPECT_TRUE(std::filesystem::is_regular_file(cartella / "registry.ini"));
}

// A line that cannot be read: the well-formed lines are still read, the
// damage names the line, and no write touches the file.
TEST_F(Store, DamagedFileIsReadAroundAndNeverWritten) {
    struct Caso {
        const char* riga;
        // After a bad header the reader cannot tell which key the values belong to, so B is not
        // credited to the previous section.
        bool valoreDopoLeggibile;  // a bad section header hides the values after it
    } casi[] = {
        {"senza uguale", true},
        {"X=ignoto:1", true},
        {"X=SZ:maiuscole", true},
        {"X=sz:a\\q", true},
        {"X=sz:fine\\", true},
        {"X=sz:\\x4", true},
        {"X=sz:\\xg0", true},
        {"X=dword:", true},
        {"X=dword:123456789", true},
        {"X=dword:zz", true},
        {"X=hex:1", true},
        {"X=hex:01,", true},
        {"X=hex:01;02", true},
        {"X=hex():00", true},
        {"X=hex(123456789):00", true},
        {"A=sz:doppio", true},  // a second value of the same name
        {"[senza chiusura", false},
        {"[]", false},
    };
    for (const auto& c : casi) {
        // SetUp runs once per test, not per case, so the damage from the previous case must be
        // cleared here.
        AzzeraStatoRegistro();
        const std::string contenuto = "[" + kChiave + "]\r\nA=sz:1\r\n" + c.riga + "\r\nB=sz:2\r\n";
        Metti(contenuto);
        // For the duplicate case this also shows that the first value wins: A stays 1, not doppio.
        EXPECT_EQ(LeggiDatoStore(kChiave, "A")->byte, "1\0"s) << c.riga;
        EXPECT_EQ(LeggiDatoStore(kChiave, "B").has_value(), c.valoreDopoLeggibile) << c.riga;
        const auto difetto = DifettoStore();
        ASSERT_TRUE(difetto.has_value()) << c.riga;
        EXPECT_EQ(difetto->file, PercorsoRegistro());
        EXPECT_EQ(difetto->riga, 3) << c.riga;
        EXPECT_EQ(difetto->testo, c.riga);
        EXPECT_FALSE(ScriviDatoStore(kChiave, "A", {kRegTesto, "9\0"s})) << c.riga;
        EXPECT_FALSE(CreaChiaveStore("Software\\Nuova")) << c.riga;
        // Compares the whole file, so a refused write may not even normalise it.
        EXPECT_EQ(File(), contenuto) << c.riga;
    }

    // A value before any section belongs to no key.
    AzzeraStatoRegistro();
    Metti("X=sz:1\r\n[" + kChiave + "]\r\nA=sz:1\r\n");
    EXPECT_EQ(LeggiDatoStore(kChiave, "A")->byte, "1\0"s);
    ASSERT_TRUE(DifettoStore().has_value());
    EXPECT_EQ(DifettoStore()->riga, 1);
}

TEST_F(Store, DamageHoldsForTheRunAndIsReportedOnce) {
    Metti("[" + kChiave + "]\r\nrotta\r\n");
    EXPECT_FALSE(DifettoStore().has_value());  // nothing read yet
    EXPECT_FALSE(LeggiDatoStore(kChiave, "A").has_value());
    // The first call hands over the damage and the second returns nothing, so a caller can ask
    // repeatedly and still warn the user once.
    ASSERT_TRUE(DifettoStoreDaSegnalare().has_value());
    EXPECT_FALSE(DifettoStoreDaSegnalare().has_value());

    // Mended by hand during the run: still not written until the next run.
    Metti("[" + kChiave + "]\r\n");
    EXPECT_FALSE(ScriviDatoStore(kChiave, "A", {kRegTesto, "1\0"s}));
    EXPECT_EQ(File(), "[" + kChiave + "]\r\n");
    // Stands in for the start of a new run: the mended file is read afresh and can be written
    // again.
    AzzeraStatoRegistro();
    EXPECT_TRUE(ScriviDatoStore(kChiave, "A", {kRegTesto, "1\0"s}));
}

TEST_F(Store, UnreadableFileIsDamage) {
    // A folder in the file's place makes the path exist but impossible to read as a file.
    std::filesystem::create_directory(dir_.percorso() / "registry.ini");
    EXPECT_FALSE(LeggiDatoStore(kChiave, "A").has_value());
    ASSERT_TRUE(DifettoStore().has_value());
    EXPECT_EQ(DifettoStore()->riga, 0);
    EXPECT_FALSE(ScriviDatoStore(kChiave, "A", {kRegTesto, "1\0"s}));
    EXPECT_TRUE(std::filesystem::is_directory(dir_.percorso() / "registry.ini"));
}
