/*
 * Checks how the settings survive between runs in registry.ini, where a value is a text of fields
 * separated by "#" that the Registro_ routines carry to and from the global Imp. The fixture
 * points VANTORA_CONFIG_DIR at a temporary folder and resets the shared globals, so a test begins
 * with no store file. Tests put a file or single values in place, run LeggiImpostazioni or one
 * routine, then compare Imp, the stored text and the collected messages. A routine called with
 * "Lettura" needs the settings key open, since with the key closed it writes instead. A second
 * fixture runs the number tests with a comma as decimal separator.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"
#include "core/registry.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "tests/support/temp_dir.h"

using namespace vantora;
using namespace std::string_literals;

namespace {

const std::string kChiave = kChiaveImpostazioni;

// The ten values as a first start writes them.
const std::vector<std::pair<std::string, std::string>> kPrimoAvvio = {
    {"Col_Picture", "0#8421504#65535#52479#8421376#16776960#204#26367#65280"},
    {"Vis_Numera", "1#1#1#1#1#2#2#2#2"},
    {"Uni_Misura", "101#1#6#1#6"},
    {"Par_Super_1", "2#1#1#1#1#1#1#1#8#7#.5#3#4"},
    {"Par_Super_2", "10#0#.2#.2#2.5#2.5#2.5#1.25#1.25#1.4#3#1#.2"},
    {"Par_Super_3", "3#3#3#1.25#1.25#1.4#5#10#0#0"},
    {"Par_Super_CED", "1#1#2#500.0#20#2#0#0"},
    {"Par_Prof_1", "5#1#1#1#0#1#2.5#2.5#2.5#2.5#2.5#5#1#1#1#1#1#5"},
    {"Par_Prof_2", "3#3#3#3#3#5#1#1#1#1#1#5#3#3#1#20#2000#1"},
    {"Par_Prof_3", "1#1#20#2000#1#2#-1#0#1#1#0#0#0#0#0"},
};

// Binary mode keeps "\r\n" and single bytes as stored, which the exact comparisons need. A file
// that cannot be opened gives an empty string, not an error.
std::string LeggiFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Each test starts a fresh run on its own store file.
class Registro : public ::testing::Test {
protected:
    void SetUp() override {
        const char* p = std::getenv("VANTORA_CONFIG_DIR");
        // Copied into a string before setenv runs, because setenv may invalidate the pointer that
        // getenv returned. An unset variable is kept as an empty text, as a std::string cannot be
        // built from null.
        precedente_ = p != nullptr ? p : "";
        setenv("VANTORA_CONFIG_DIR", dir_.str().c_str(), 1);
        // Stands in for a restart of the program: what one run remembers about the store, such as
        // damage already reported, must not reach the next test.
        AzzeraStatoRegistro();
        ChiudiChiaveImpostazioni();
        Imp = Impostazioni{};
        Mod.LinguaInglese = 0;
        // Messages are collected in a member of the fixture, so the pointer is valid only while
        // the fixture lives. TearDown sets it back to null for that reason.
        ImpostaMessaggi(&messaggi_);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        ChiudiChiaveImpostazioni();
        setenv("VANTORA_CONFIG_DIR", precedente_.c_str(), 1);
        AzzeraStatoRegistro();
        Imp = Impostazioni{};
        Mod.LinguaInglese = 0;
    }

    std::string File() const { return dir_.leggi("registry.ini"); }
    void Metti(const std::string& contenuto) const { dir_.scrivi("registry.ini", contenuto); }
    // Returns void because the ASSERT macros leave the function with a plain return. A failure
    // here ends only this helper, and the calling test goes on.
    void MettiFixture(const char* nome) const {
        const char* dati = std::getenv("VANTORA_TEST_DATA");
        ASSERT_NE(dati, nullptr);
        Metti(LeggiFile(std::filesystem::path(dati) / "registry" / nome));
        // LeggiFile gives an empty text for a missing fixture file, and an empty store would look
        // like a first start. The check makes the wrong path visible here and not in later
        // comparisons.
        ASSERT_FALSE(File().empty()) << nome;
    }
    // The stored text of a settings value; "<none>" when missing.
    static std::string Valore(const std::string& nome) {
        // Goes to the raw stored data and not through the settings routines, so a test can look at
        // the text without changing Imp and without the settings key being open.
        const auto d = LeggiDatoStore(kChiave, nome);
        if (!d) return "<none>";
        EXPECT_EQ(d->tipo, kRegTesto) << nome;
        EXPECT_TRUE(!d->byte.empty() && d->byte.back() == '\0') << nome;
        // Drops the closing zero byte, so the stored bytes "2#1" plus zero give "2#1". Data with
        // no bytes at all has already failed the check above and comes back as an empty text.
        return d->byte.substr(0, d->byte.empty() ? 0 : d->byte.size() - 1);
    }
    // Removes the line of one value from the store file.
    void TogliRiga(const std::string& nome) const {
        std::string f = File();
        // The line break before the name and the "=" after it make the match a whole name at the
        // start of a line. A value on the first line of the file would not be found, but that line
        // holds a key in the files used here.
        auto inizio = f.find("\n" + nome + "=");
        ASSERT_NE(inizio, std::string::npos) << nome;
        // Steps over the line break that was part of the search, which belongs to the line before
        // and has to stay.
        ++inizio;
        const auto fine = f.find('\n', inizio);
        ASSERT_NE(fine, std::string::npos) << nome;
        // The count takes in the closing line break. With a line from position 10 to a line break
        // at 29 it is 29 + 1 - 10 = 20 characters, so no blank line is left behind.
        f.erase(inizio, fine + 1 - inizio);
        Metti(f);
    }
    // Identity of the store file: a write replaces it with a new file.
    ino_t Inode() const {
        struct stat s {};
        EXPECT_EQ(stat((dir_.percorso() / "registry.ini").c_str(), &s), 0);
        return s.st_ino;
    }
    // Reads one value as the dialogs' reload does.
    static void Ricarica(bool (*routine)(const std::string&)) {
        // The key is closed on both ways out. If it stayed open after an error, a later routine
        // call would find an open key where the test counts on a closed one. The exception is
        // passed on so that EXPECT_THROW can see it.
        ApriChiaveImpostazioni();
        try {
            routine("Lettura");
        } catch (...) {
            ChiudiChiaveImpostazioni();
            throw;
        }
        ChiudiChiaveImpostazioni();
    }
    // Field n (from 1) of a stored value.
    static std::string Campo(const std::string& nome, int n) {
        // Each turn cuts one field from the front: for field 2 of "8#7#.5" one turn leaves "7#.5",
        // and the text up to the next "#" is "7". A number past the last field gives the last
        // field again, because npos + 1 is 0 and the text stays whole.
        std::string t = Valore(nome);
        for (int i = 1; i < n; ++i) t = t.substr(t.find('#') + 1);
        return t.substr(0, t.find('#'));
    }

    test::CartellaTemporanea dir_;
    RegistroMessaggi messaggi_;
    std::string precedente_;
};

// The same runs with "," as the decimal separator of the C and C++ locales.
class RegistroVirgola : public Registro {
protected:
    // The base class goes first, so the store and the globals are reset before the locale changes.
    // Both old locales are saved before the first assertion, because GoogleTest calls TearDown
    // even when SetUp has failed.
    void SetUp() override {
        Registro::SetUp();
        // A null name only asks for the current locale. The answer is copied because a later
        // setlocale call may overwrite the buffer it points to.
        precedenteC_ = std::setlocale(LC_ALL, nullptr);
        precedenteCpp_ = std::locale();
        ASSERT_NE(std::setlocale(LC_ALL, "it_IT.UTF-8"), nullptr)
            << "the it_IT.UTF-8 locale is missing: run scripts/test, which generates it";
        ASSERT_NE(std::setlocale(LC_NUMERIC, "it_IT.UTF-8"), nullptr);
        try {
            // The constructor throws when the system lacks the locale. The handler turns that into
            // a failure that tells what to run.
            std::locale::global(std::locale("it_IT.UTF-8"));
        } catch (const std::exception& e) {
            FAIL() << "the it_IT.UTF-8 locale is missing (" << e.what() << "): run scripts/test, which generates it";
        }
        // The locale is in force: the C library writes a comma.
        ASSERT_EQ(std::to_string(0.5), "0,500000");
    }
    void TearDown() override {
        // The C++ locale is put back first, because setting a named global locale also changes the
        // C locale. The saved C name is then applied last and wins.
        std::locale::global(precedenteCpp_);
        std::setlocale(LC_ALL, precedenteC_.c_str());
        Registro::TearDown();
    }
    std::string precedenteC_;
    std::locale precedenteCpp_;
};

// A setting as read and the value expected (single-precision values are
// compared as read, integers exactly).
struct Letto {
    // Takes two types because a setting and its literal often differ, such as Long and int. Both
    // are widened to double, so a decimal expected from a single-precision setting needs the f
    // suffix: 0.3f widened equals the stored 0.3f, while 0.3 does not.
    template <typename A, typename B>
    Letto(const char* n, A l, B a) : nome(n), letto(static_cast<double>(l)), atteso(static_cast<double>(a)) {}
    const char* nome;
    double letto, atteso;
};

// Compares the whole file, so the order of the values, the "sz:" mark and the "\r\n" endings are
// fixed too. The list kPrimoAvvio must therefore stay in the order of writing; its third entry
// becomes "Uni_Misura=sz:101#1#6#1#6".
void ControllaPrimoAvvio(const std::string& file) {
    std::string atteso = "[" + kChiave + "]\r\n000_Versione=sz:Versione 5\r\n";
    for (const auto& [nome, testo] : kPrimoAvvio) atteso += nome + "=sz:" + testo + "\r\n";
    EXPECT_EQ(file, atteso);
}

// Reading of numbers with decimals: rounded as the text reads, "." only.
void ControllaDecimaliLetti() {
    // The case "1.255" tells the two ways of rounding apart. The nearest double lies slightly
    // below 1.255 and would round to 1.25, while rounding the digits of the text gives the
    // expected 1.26.
    struct Caso {
        const char* superiore3;  // field 4 of "Par_Super_3"
        const char* cedimenti;   // field 4 of "Par_Super_CED"
        float m2, spessore;
    } casi[] = {
        {"1.256", "500.46", 1.26f, 500.5f},
        {"1.255", "500.45", 1.26f, 500.5f},
        {"1.254", "500.44", 1.25f, 500.4f},
        // A factor outside its range is taken as stored, rounded like any
        // other (with its warning); the negative depth still rounds away
        // from zero.
        {"-1.255", "-0.05", -1.26f, -0.1f},
        {"0.004", "500.46", 0.0f, 500.5f},  // rounds to 0
        {"1,256", "500,46", 1.0f, 500.0f},  // "," ends the number
        {"9.995", "99.95", 10.0f, 100.0f},
    };
    // Without a version in the store, the next reading would count as a first start and replace
    // the values under test with the defaults.
    LeggiImpostazioni();  // a store of this version
    for (const auto& c : casi) {
        ScriviValoreRegistro(kChiave, "Par_Super_3", "3#3#3#"s + c.superiore3 + "#1.25#1.4#5#10#0#0");
        ScriviValoreRegistro(kChiave, "Par_Super_CED", "1#1#2#"s + c.cedimenti + "#20#2#0#0");
        LeggiImpostazioni();
        EXPECT_FLOAT_EQ(Imp.M2TanFiSismico, c.m2) << c.superiore3;
        EXPECT_FLOAT_EQ(Imp.SpessoreDeformabileImposto, c.spessore) << c.cedimenti;
        // The field after the tested one still has to arrive, which shows that a comma ends the
        // number "1,256" but not the reading of the value.
        EXPECT_FLOAT_EQ(Imp.M2CSismico, 1.25f);
    }
}

}  // namespace

TEST_F(Registro, FirstRunWritesTheVersionAndTheTenDefaults) {
    LeggiImpostazioni();
    ControllaPrimoAvvio(File());
    EXPECT_TRUE(messaggi_.messaggi.empty());
    // The settings are the defaults.
    EXPECT_EQ(Imp.ColoreSfondo, 0);
    // The stored "101" is 100 x unit + decimals, so it gives unit 1 here and 1 decimal on the next
    // line.
    EXPECT_EQ(Imp.IndiceUnitaLunghezza, 1);
    EXPECT_EQ(Imp.DecimaliLunghezza, 1);
    EXPECT_EQ(Imp.IndiceUnitaForza, 6);
    EXPECT_EQ(Imp.FormatoImmagine, 1);
    EXPECT_EQ(Imp.DecimaliEsponenziale, 3);
    EXPECT_EQ(Imp.FlagNumerazione[5], 1);
    EXPECT_EQ(Imp.ParametriNumerazione[4], 2);
    EXPECT_EQ(Imp.TeoriaPortanza, 2);
    EXPECT_FLOAT_EQ(Imp.PercStatoTensionaleWinkler, 0.2f);
    EXPECT_FLOAT_EQ(Imp.PercCaricoNettoCompensata, 10.0f);
    EXPECT_EQ(Imp.MetodoPuntaPali, 5);
    EXPECT_EQ(VersioneImpostazioni, "Versione 5");
    // A key left open would change what the routines do next, since "Lettura" reads with an open
    // key and writes with a closed one.
    EXPECT_FALSE(ChiaveImpostazioni.aperta);
}

// The defaults contain ".5" and "500.0", so number output that followed the locale would put
// commas in the file and break the comparison.
TEST_F(RegistroVirgola, FirstRunWritesPointsUnderACommaLocale) {
    LeggiImpostazioni();
    ControllaPrimoAvvio(File());
}

TEST_F(Registro, SecondRunReadsEveryFieldAndWritesNothing) {
    MettiFixture("user_settings.ini");
    const std::string prima = File();
    // Taken before the reading because equal text proves little: a rewrite of the same settings
    // would give the same content, but in a new file with another inode.
    const ino_t inode = Inode();
    LeggiImpostazioni();
    EXPECT_EQ(File(), prima);
    EXPECT_EQ(Inode(), inode);
    EXPECT_TRUE(messaggi_.messaggi.empty());

    // The expected values repeat what user_settings.ini holds, so the two have to be changed
    // together. Where a value differs from the first-start one, a field that was skipped or
    // shifted shows up as a wrong number, and the name in the first column tells which.
    const Letto casi[] = {
        {"ColoreSfondo", Imp.ColoreSfondo, 16777215},
        {"ColoreTrattiRigidi", Imp.ColoreTrattiRigidi, 8388736},
        {"FlagNumerazione 2", Imp.FlagNumerazione[2], 0},
        {"FlagNumerazione 4", Imp.FlagNumerazione[4], 0},
        {"ParametriNumerazione 1", Imp.ParametriNumerazione[1], 3},
        {"ParametriNumerazione 4", Imp.ParametriNumerazione[4], 6},
        {"IndiceUnitaLunghezza", Imp.IndiceUnitaLunghezza, 3},
        {"DecimaliLunghezza", Imp.DecimaliLunghezza, 2},
        {"FormatoImmagine", Imp.FormatoImmagine, 0},
        {"IndiceUnitaForza", Imp.IndiceUnitaForza, 1},
        {"IndiceUnitaLunghezzaScambio", Imp.IndiceUnitaLunghezzaScambio, 0},
        {"IndiceUnitaForzaScambio", Imp.IndiceUnitaForzaScambio, 6},
        {"TeoriaPortanza", Imp.TeoriaPortanza, 1},
        {"TeoriaRoccia", Imp.TeoriaRoccia, 2},
        {"FattoriAttivi 1", Imp.FattoriAttivi[1], -1},
        {"FattoriAttivi 5", Imp.FattoriAttivi[5], -1},
        {"CoeffCa", Imp.CoeffCa, 9},
        {"CoeffDelta", Imp.CoeffDelta, 6},
        {"FrazioneSpintaPassiva", Imp.FrazioneSpintaPassiva, 0.3f},
        {"Alfa1Hansen", Imp.Alfa1Hansen, 4},
        {"Alfa2Hansen", Imp.Alfa2Hansen, 5},
        {"RiservatoSuper", Imp.RiservatoSuper, 1.5f},
        {"RiduzioneBasePlatea", Imp.RiduzioneBasePlatea, 0.15f},
        {"RiduzioneLunghezzaPlatea", Imp.RiduzioneLunghezzaPlatea, 0.25f},
        {"FcStatico", Imp.FcStatico, 2.6f},
        {"FgStatico", Imp.FgStatico, 2.8f},
        {"M2TanFiStatico", Imp.M2TanFiStatico, 1.3f},
        {"M2CuStatico", Imp.M2CuStatico, 1.45f},
        {"FSCaricoApplicatoWinkler", Imp.FSCaricoApplicatoWinkler, 3.5f},
        {"CriterioProfonditaWinkler", Imp.CriterioProfonditaWinkler, 2},
        {"PercStatoTensionaleWinkler", Imp.PercStatoTensionaleWinkler, 0.35f},  // "Par_Super_2" 13
        {"FcSismico", Imp.FcSismico, 3.1f},
        {"FgSismico", Imp.FgSismico, 3.3f},
        {"M2TanFiSismico", Imp.M2TanFiSismico, 1.26f},
        {"M2CuSismico", Imp.M2CuSismico, 1.5f},
        {"MoltiplicatoreBaseWinkler", Imp.MoltiplicatoreBaseWinkler, 6},
        {"PercCaricoNettoCompensata", Imp.PercCaricoNettoCompensata, 15},  // "Par_Super_3" 8
        {"MetodoTensioni", Imp.MetodoTensioni, 2},
        {"PrecisioneIntegrazione", Imp.PrecisioneIntegrazione, 3},
        {"CriterioSpessoreDeformabile", Imp.CriterioSpessoreDeformabile, 1},
        {"SpessoreDeformabileImposto", Imp.SpessoreDeformabileImposto, 750.5f},
        {"PercSpessoreDeformabile", Imp.PercSpessoreDeformabile, 25},
        {"MetodoCedimenti", Imp.MetodoCedimenti, 1},
        {"SovrapposizioneBulbi", Imp.SovrapposizioneBulbi, 2},
        {"RiservatoCedimenti", Imp.RiservatoCedimenti, 7},
        {"MetodoPuntaPali", Imp.MetodoPuntaPali, 4},
        {"TeoriaRocciaPali", Imp.TeoriaRocciaPali, 2},
        {"OpzioneAssialePali", Imp.OpzioneAssialePali, 2},
        {"OpzioneAssialeMicropali", Imp.OpzioneAssialeMicropali, 3},
        {"RiduzioneVesic", Imp.RiduzioneVesic, 1},
        {"RiduzioneKishida", Imp.RiduzioneKishida, 0},
        {"SicurezzaPaliTA static 1", Imp.SicurezzaPaliTA[0][1], 2.1f},
        {"SicurezzaPaliTA static 6", Imp.SicurezzaPaliTA[0][6], 4.5f},
        {"CoeffResistenzaPali R1 static 1", Imp.CoeffResistenzaPali[1][1][1], 1.01f},
        {"CoeffResistenzaPali R1 static 6", Imp.CoeffResistenzaPali[1][1][6], 5.5f},
        {"SicurezzaPaliTA seismic 1", Imp.SicurezzaPaliTA[1][1], 3.1f},
        {"SicurezzaPaliTA seismic 6", Imp.SicurezzaPaliTA[1][6], 5.1f},
        {"CoeffResistenzaPali R1 seismic 1", Imp.CoeffResistenzaPali[1][4][1], 1.11f},
        {"CoeffResistenzaPali R1 seismic 6", Imp.CoeffResistenzaPali[1][4][6], 5.2f},
        {"FSPuntaWinklerPali", Imp.FSPuntaWinklerPali, 2.5f},
        {"FSLateraleWinklerPali", Imp.FSLateraleWinklerPali, 2.75f},
        {"CriterioProfonditaWinklerPali", Imp.CriterioProfonditaWinklerPali, 2},
        {"PercStatoTensionaleWinklerPali", Imp.PercStatoTensionaleWinklerPali, 25},
        {"ProfonditaImpostaWinklerPali", Imp.ProfonditaImpostaWinklerPali, 1500},
        {"MetodoKoPali", Imp.MetodoKoPali, 2},
        {"RiservatoPali1", Imp.RiservatoPali1, 1},
        {"CriterioSpessoreDeformabilePali", Imp.CriterioSpessoreDeformabilePali, 2},
        {"PercSpessoreDeformabilePali", Imp.PercSpessoreDeformabilePali, 30},
        {"SpessoreDeformabileImpostoPali", Imp.SpessoreDeformabileImpostoPali, 2500},
        {"SovrapposizioneBulbiPali", Imp.SovrapposizioneBulbiPali, 2},
        {"RiservatoPali2", Imp.RiservatoPali2, 2},
        {"RiservatoPali3", Imp.RiservatoPali3, -1},
        {"MetodoKs", Imp.MetodoKs, 1},
        {"CoeffAKsTrivellati", Imp.CoeffAKsTrivellati, 0.9f},
        {"CoeffAKsInfissi", Imp.CoeffAKsInfissi, 1.5f},
    };
    for (const auto& c : casi) EXPECT_DOUBLE_EQ(c.letto, c.atteso) << c.nome;
    // Rows of the resistance tables that no value carries keep the defaults.
    EXPECT_FLOAT_EQ(Imp.CoeffResistenzaPali[2][2][1], 1.7f);

    // Written back, the settings give the same texts.
    std::vector<std::string> testi;
    // The texts are taken before the routines write, so the comparison is with the fixture's own
    // spelling. It holds only while the fixture uses the form the routines write, for example
    // ".35" and not "0.35".
    for (const auto& v : kPrimoAvvio) testi.push_back(Valore(v.first));
    for (auto* routine : {Registro_Col_Picture, Registro_Vis_Numera, Registro_Uni_Misura, Registro_Par_Super_1,
                          Registro_Par_Super_2, Registro_Par_Super_3, Registro_Par_Super_CED, Registro_Par_Prof_1,
                          Registro_Par_Prof_2, Registro_Par_Prof_3})
        routine("Scrittura");
    for (std::size_t i = 0; i < kPrimoAvvio.size(); ++i) EXPECT_EQ(Valore(kPrimoAvvio[i].first), testi[i]);
    // The structural program's key is kept.
    EXPECT_EQ(std::get<std::int32_t>(LeggiValoreRegistro(kChiaveStrutix, "Language")), 1);
}

TEST_F(Registro, AnotherVersionIsReplacedWithTheDefaults) {
    MettiFixture("user_settings.ini");
    // Near misses of "Versione 5": another number, another case, a blank at the end and an empty
    // text. The version has to match exactly, otherwise the user's values are replaced.
    for (const char* versione : {"Versione 4", "versione 5", "Versione 5 ", ""}) {
        // Makes each pass a new run on the file that the previous pass put back.
        AzzeraStatoRegistro();
        ScriviValoreRegistro(kChiave, "000_Versione", versione);
        LeggiImpostazioni();
        EXPECT_EQ(Valore("000_Versione"), "Versione 5") << versione;
        for (const auto& [nome, testo] : kPrimoAvvio) EXPECT_EQ(Valore(nome), testo) << versione << " " << nome;
        EXPECT_EQ(Imp.TeoriaPortanza, 2);
        EXPECT_EQ(Imp.ColoreSfondo, 0);
        // The structural program's key is kept.
        EXPECT_EQ(std::get<std::int32_t>(LeggiValoreRegistro(kChiaveStrutix, "Language")), 1);
        // The pass has just overwritten the user's values with defaults. Without the fixture the
        // next version would be tested on a store that already holds what is expected.
        MettiFixture("user_settings.ini");
    }
    // A version stored as a number is another version too.
    ImpostaValoreRegistroTipizzato(kChiave, "000_Versione", kRegNumero, std::int32_t{5});
    LeggiImpostazioni();
    EXPECT_EQ(Valore("000_Versione"), "Versione 5");
    EXPECT_EQ(Valore("Par_Super_1"), "2#1#1#1#1#1#1#1#8#7#.5#3#4");
}

TEST_F(Registro, AMissingOrOverlongValueIsRewrittenAndTheOthersRead) {
    MettiFixture("user_settings.ini");
    // Kept for the comparison after the reading: this value stands before the missing one and must
    // come through unchanged, while "Par_Super_3" shows that the reading goes on after it.
    const std::string superiore1 = Valore("Par_Super_1");
    TogliRiga("Par_Super_2");  // deleted by hand
    LeggiImpostazioni();
    EXPECT_EQ(Valore("Par_Super_2"), kPrimoAvvio[4].second);
    EXPECT_EQ(Valore("Par_Super_1"), superiore1);
    EXPECT_EQ(Imp.TeoriaPortanza, 1);    // read
    EXPECT_FLOAT_EQ(Imp.FcSismico, 3.1f);  // read after the missing one
    EXPECT_FLOAT_EQ(Imp.FcStatico, 2.5f);  // default

    // 1023 characters are read; 1024 cannot be, and the value is rewritten.
    const std::string base = "1#2#1#1#1#1#1#1#9#6#.3#4#5";
    // The base has 26 characters, so 997 letters are added to its last field. That field then
    // reads "5xxx..." and still gives 5, so only the length of the text is under test.
    const std::string lunga1023 = base + std::string(1023 - base.size(), 'x');
    ScriviValoreRegistro(kChiave, "Par_Super_1", lunga1023);
    LeggiImpostazioni();
    EXPECT_EQ(Imp.Alfa2Hansen, 5);
    EXPECT_EQ(Valore("Par_Super_1"), lunga1023);
    ScriviValoreRegistro(kChiave, "Par_Super_1", lunga1023 + "x");
    LeggiImpostazioni();
    // Imp still held 5 from the reading before. Getting 4 shows that a reading starts from the
    // defaults and not from what is in memory, and those defaults are what the rewritten value
    // contains.
    EXPECT_EQ(Imp.Alfa2Hansen, 4);
    EXPECT_EQ(Valore("Par_Super_1"), kPrimoAvvio[3].second);
}

// On reading, the first field divided by 100 gives the unit and the remainder the decimals, so
// "302" is unit 3 with 2 decimals and "150" is unit 1 with 50. A remainder of 0 selects the unit's
// own default, which is why "300" gives 2 decimals and "400" gives 3. A unit outside 0 to 4 leaves
// both at their defaults.
TEST_F(Registro, LengthUnitCode) {
    LeggiImpostazioni();
    struct Caso {
        const char* testo;
        Long unita, decimali, formato, forza, lunghezzaScambio, forzaScambio;
    } casi[] = {
        {"302#0#1#0#6", 3, 2, 0, 1, 0, 6},  // inch, 2 decimals, BMP, kN
        {"300#1#6#1#6", 3, 2, 1, 6, 1, 6},  // inch, its default decimals
        {"0#1#6#1#6", 0, 3, 1, 6, 1, 6},    // m
        {"200#1#6#1#6", 2, 0, 1, 6, 1, 6},  // mm
        {"400#1#6#1#6", 4, 3, 1, 6, 1, 6},  // ft
        {"150#1#6#1#6", 1, 50, 1, 6, 1, 6},
        {"499#1#6#1#6", 4, 99, 1, 6, 1, 6},
        {"650#1#6#1#6", 1, 1, 1, 6, 1, 6},  // outside: unit and decimals as they were
        {"-1#1#6#1#6", 1, 1, 1, 6, 1, 6},
        {"101#7#6#1#6", 1, 1, 1, 6, 1, 6},  // a format above 1 is JPG
        {"101#0#6#1#6", 1, 1, 0, 6, 1, 6},
    };
    for (const auto& c : casi) {
        ScriviValoreRegistro(kChiave, "Uni_Misura", c.testo);
        LeggiImpostazioni();
        EXPECT_EQ(Imp.IndiceUnitaLunghezza, c.unita) << c.testo;
        EXPECT_EQ(Imp.DecimaliLunghezza, c.decimali) << c.testo;
        EXPECT_EQ(Imp.FormatoImmagine, c.formato) << c.testo;
        EXPECT_EQ(Imp.IndiceUnitaForza, c.forza) << c.testo;
        EXPECT_EQ(Imp.IndiceUnitaLunghezzaScambio, c.lunghezzaScambio) << c.testo;
        EXPECT_EQ(Imp.IndiceUnitaForzaScambio, c.forzaScambio) << c.testo;
        EXPECT_EQ(Valore("Uni_Misura"), c.testo);  // reading writes nothing
    }

    // Writing: 100 x unit + decimals, 0 for a unit outside 0 to 4.
    Imp.IndiceUnitaLunghezza = 2;
    Imp.DecimaliLunghezza = 1;
    Imp.FormatoImmagine = 0;
    // Unit 2 and 1 decimal give 100 x 2 + 1 = 201. The key is closed here, which writing does not
    // mind.
    Registro_Uni_Misura("Scrittura");
    EXPECT_EQ(Valore("Uni_Misura"), "201#0#6#1#6");
    LeggiImpostazioni();  // BMP saved, BMP after a restart
    // The default format is 1 and a reading starts from the defaults, so this 0 can only come from
    // the file.
    EXPECT_EQ(Imp.FormatoImmagine, 0);
    Imp.IndiceUnitaLunghezza = 5;
    Registro_Uni_Misura("Scrittura");
    // Without the limit the field would be "501". The "0" that is written reads back as unit 0
    // with that unit's default decimals, as in the table above.
    EXPECT_EQ(Campo("Uni_Misura", 1), "0");
}

TEST_F(Registro, AShortValueStopsTheReadingAndNothingIsWritten) {
    MettiFixture("user_settings.ini");
    // Five fields with four "#" between them, where the value needs thirteen. Fields 1 and 2 are
    // the theories and FattoriAttivi starts at field 3, so the third -1 is the one without "#"
    // after it and is not taken.
    ScriviValoreRegistro(kChiave, "Par_Super_1", "3#2#-1#-1#-1");
    // A missing value is normally written back with the defaults. Its absence after the reading
    // proves that the reading stopped before it.
    TogliRiga("Par_Super_3");
    const std::string prima = File();
    // The short value raises an error inside, but this call does not let it out: the program keeps
    // what it has read so far. The single routines do pass the error on, as the last check shows.
    LeggiImpostazioni();
    EXPECT_EQ(File(), prima);  // Par_Super_3 is not rewritten
    EXPECT_EQ(Imp.ColoreSfondo, 16777215);  // read before
    EXPECT_EQ(Imp.IndiceUnitaLunghezza, 3);
    EXPECT_EQ(Imp.TeoriaPortanza, 3);  // the fields before the missing "#"
    EXPECT_EQ(Imp.TeoriaRoccia, 2);
    EXPECT_EQ(Imp.FattoriAttivi[0], -1);
    EXPECT_EQ(Imp.FattoriAttivi[1], -1);
    EXPECT_EQ(Imp.FattoriAttivi[2], 1);  // the field without "#" after it
    EXPECT_FLOAT_EQ(Imp.CoeffCa, 8.0f);
    EXPECT_FLOAT_EQ(Imp.FcStatico, 2.5f);  // later values keep their defaults
    EXPECT_EQ(Imp.MetodoPuntaPali, 5);
    // The key has to be closed on the error path too.
    EXPECT_FALSE(ChiaveImpostazioni.aperta);

    // The dialogs' reload raises the same error to its caller.
    EXPECT_THROW(Ricarica(Registro_Par_Super_1), ErroreLetturaImpostazioni);
}

TEST_F(Registro, EmptyDataStopsTheReading) {
    MettiFixture("user_settings.ini");
    // Data with no bytes at all, not even the closing zero that a stored text has. The value
    // exists, so it does not count as missing and is not rewritten.
    ImpostaValoreRegistroTipizzato(kChiave, "Par_Super_2", kRegTesto, std::vector<std::uint8_t>{});
    std::string prima = File();
    LeggiImpostazioni();
    EXPECT_EQ(File(), prima);
    EXPECT_EQ(Imp.TeoriaPortanza, 1);      // Par_Super_1 read
    EXPECT_FLOAT_EQ(Imp.FcStatico, 2.5f);  // defaults from Par_Super_2 on
    EXPECT_FLOAT_EQ(Imp.FcSismico, 3.0f);

    // An empty text as version counts as another version and brings the defaults into the file. A
    // version without any bytes stops the reading at its first step instead, so the file stays as
    // it is and Imp holds the defaults.
    ImpostaValoreRegistroTipizzato(kChiave, "000_Versione", kRegTesto, std::vector<std::uint8_t>{});
    prima = File();
    LeggiImpostazioni();
    EXPECT_EQ(File(), prima);
    EXPECT_EQ(Imp.TeoriaPortanza, 2);
    EXPECT_EQ(Imp.ColoreSfondo, 0);
}

// Fields: the leading number, "." only; integers rounded half to even;
// numbers that do not fit their setting stop the reading.
TEST_F(Registro, NumberFieldsAreReadLikeTheirSettings) {
    LeggiImpostazioni();
    struct Caso {
        const char* testo;
        bool overflow;
        // A double holds every 32-bit integer exactly, so one table type serves integers and
        // decimals.
        double atteso;
    };
    // The range is checked after rounding. "2147483647.5" rounds to the even 2147483648, which no
    // longer fits, while "-2147483648.5" rounds to -2147483648, which does. An exponent without
    // digits is left out of the number, so "1e" is 1, and "1e-400" is simply 0 and no error.
    const Caso interi[] = {  // Alfa1Hansen, a 32-bit integer
        {"2.5", false, 2},          {"3.5", false, 4},      {"-2.5", false, -2},     {"-3.5", false, -4},
        {"2.5000001", false, 3},    {".5", false, 0},       {"1.5", false, 2},       {" 7", false, 7},
        {"7abc", false, 7},         {"abc", false, 0},      {"", false, 0},          {"+4", false, 4},
        {"1e3", false, 1000},       {"1E+3", false, 1000},  {"25e-1", false, 2},     {"1e", false, 1},
        {"1,9", false, 1},          {"0x10", false, 0},     {"- 3", false, 0},       {".", false, 0},
        {"2147483647", false, 2147483647.0},                {"2147483647.5", true, 0},
        {"-2147483648.5", false, -2147483648.0},            {"-2147483649", true, 0},
        {"1e400", true, 0},         {"1e-400", false, 0},
    };
    for (const auto& c : interi) {
        ScriviValoreRegistro(kChiave, "Par_Super_1", "2#1#1#1#1#1#1#1#8#7#.5#"s + c.testo + "#5");
        // The 99 marks a setting that was not touched. Alfa2Hansen is the field right after the
        // tested one, so it tells whether the reading went on.
        Imp.Alfa1Hansen = Imp.Alfa2Hansen = 99;
        if (c.overflow) {
            EXPECT_THROW(Ricarica(Registro_Par_Super_1), ErroreLetturaImpostazioni) << c.testo;
            EXPECT_EQ(Imp.Alfa2Hansen, 99) << c.testo;  // not reached
        } else {
            Ricarica(Registro_Par_Super_1);
            EXPECT_EQ(Imp.Alfa1Hansen, c.atteso) << c.testo;
            EXPECT_EQ(Imp.Alfa2Hansen, 5) << c.testo;
        }
    }
    // The same rule at 16 bits: "32767.5" rounds to 32768 and is refused, "-32768.5" rounds to
    // -32768 and is accepted.
    const Caso corti[] = {  // MetodoKs, a 16-bit integer
        {"32767", false, 32767}, {"32767.5", true, 0}, {"-32768.5", false, -32768},
        {"-32769", true, 0},     {"1.5", false, 2},
    };
    for (const auto& c : corti) {
        // The tested text is field 8, and ".75" in field 9 shows whether the reading went past it.
        ScriviValoreRegistro(kChiave, "Par_Prof_3", "1#1#20#2000#1#2#-1#"s + c.testo + "#.75#1#0#0#0#0#0");
        Imp.CoeffAKsTrivellati = 99;
        if (c.overflow) {
            EXPECT_THROW(Ricarica(Registro_Par_Prof_3), ErroreLetturaImpostazioni) << c.testo;
            EXPECT_FLOAT_EQ(Imp.CoeffAKsTrivellati, 99.0f) << c.testo;
        } else {
            Ricarica(Registro_Par_Prof_3);
            EXPECT_EQ(Imp.MetodoKs, c.atteso) << c.testo;
            EXPECT_FLOAT_EQ(Imp.CoeffAKsTrivellati, 0.75f) << c.testo;
        }
    }
    // The limit is that of single precision: "3.5e38" would fit a double but is refused. A number
    // that is too small becomes 0 without an error. In the last case the digits alone are too
    // small for a float, so the exponent has to be applied before the value is narrowed.
    const Caso reali[] = {  // CoeffCa, single precision
        {"8.5", false, 8.5f},  {"8,5", false, 8.0f}, {"-.25", false, -0.25f}, {"1e-50", false, 0.0f},
        {"3.4028234e38", false, 3.4028234e38f}, {"3.5e38", true, 0}, {"1e400", true, 0},
        {"0.000000000000000000000000000000000000000000000000001e60", false, 1e9f},
    };
    for (const auto& c : reali) {
        ScriviValoreRegistro(kChiave, "Par_Super_1", "2#1#1#1#1#1#1#1#"s + c.testo + "#7#.5#3#5");
        Imp.CoeffDelta = 99;
        if (c.overflow) {
            EXPECT_THROW(Ricarica(Registro_Par_Super_1), ErroreLetturaImpostazioni) << c.testo;
            EXPECT_FLOAT_EQ(Imp.CoeffDelta, 99.0f) << c.testo;
        } else {
            Ricarica(Registro_Par_Super_1);
            EXPECT_FLOAT_EQ(Imp.CoeffCa, static_cast<float>(c.atteso)) << c.testo;
            EXPECT_FLOAT_EQ(Imp.CoeffDelta, 7.0f) << c.testo;
        }
    }
    // Extra fields after the last one are ignored.
    ScriviValoreRegistro(kChiave, "Par_Super_1", "2#1#1#1#1#1#1#1#8#7#.5#3#6#99#100");
    Ricarica(Registro_Par_Super_1);
    EXPECT_EQ(Imp.Alfa2Hansen, 6);
}

TEST_F(Registro, FactorFieldOutsideItsRangeIsTakenAsStoredWithAWarning) {
    // Field 5 of "Par_Super_2" is Fc statico: a number is taken as stored,
    // one outside the range with a warning naming the value, the field and
    // the factor; a text that is no number keeps the setting.
    LeggiImpostazioni();
    struct Caso {
        const char* testo;
        float atteso;
        const char* avviso;  // empty: none
    } casi[] = {
        {"2.7", 2.7f, ""},
        {"0", 0.0f, "Registro, Par_Super_2, campo 5: Fc statico = 0 fuori dai limiti fisici (ammesso oltre 0 fino a 100)"},
        {"-3", -3.0f, "Registro, Par_Super_2, campo 5: Fc statico = -3 fuori dai limiti fisici (ammesso oltre 0 fino a 100)"},
        {"250", 250.0f, "Registro, Par_Super_2, campo 5: Fc statico = 250 fuori dai limiti fisici (ammesso oltre 0 fino a 100)"},
        {"abc", 9.0f, ""},
        {"", 9.0f, ""},
    };
    // Factor fields treat a text without a number differently from the other fields: "abc" reads
    // as 0 for Alfa1Hansen above, but here the setting stays as it was and no warning is given.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        ScriviValoreRegistro(kChiave, "Par_Super_2", "10#0#.2#.2#"s + c.testo + "#2.5#2.5#1.25#1.25#1.4#3#1#.2");
        // Neither the default 2.5 nor one of the tested numbers, so a result of 9 can only mean
        // that the setting was kept.
        Imp.FcStatico = 9.0f;
        // Warnings of earlier readings would otherwise be in the list that is compared with
        // exactly one expected text.
        AzzeraAvvisiLettura();
        Ricarica(Registro_Par_Super_2);
        EXPECT_FLOAT_EQ(Imp.FcStatico, c.atteso);
        if (*c.avviso == '\0')
            EXPECT_TRUE(AvvisiLettura().empty());
        else
            EXPECT_EQ(AvvisiLettura(), std::vector<std::string>{c.avviso});
    }
    // Written back as read.
    ScriviValoreRegistro(kChiave, "Par_Super_2", "10#0#.2#.2#0#2.5#2.5#1.25#1.25#1.4#3#1#.2");
    Ricarica(Registro_Par_Super_2);
    // A factor outside its range must survive a save. Replacing it with a default here would
    // change the user's file without a word.
    ASSERT_TRUE(Registro_Par_Super_2("Scrittura"));
    EXPECT_EQ(Campo("Par_Super_2", 5), "0");
    AzzeraAvvisiLettura();
}

TEST_F(Registro, DecimalsOfTheRoundedFields) { ControllaDecimaliLetti(); }
// The same table must give the same results under both locales. Reading by the locale would take
// "1,256" as a decimal number and give 1.26 where 1 is expected.
TEST_F(RegistroVirgola, DecimalsOfTheRoundedFieldsUnderACommaLocale) { ControllaDecimaliLetti(); }

TEST_F(RegistroVirgola, NumberTextOfTheWrittenFields) {
    LeggiImpostazioni();
    // Single-precision values are written with at most seven significant digits and no zero before
    // the point. Beyond seven whole digits the text changes to an exponent: 9999999 stays plain,
    // while 16777216 becomes "1.677722E+07". Small values stay plain, as ".00000015" shows, and
    // negative zero loses its sign.
    struct Caso {
        float valore;
        const char* testo;
    } reali[] = {
        {8, "8"},
        {0.5f, ".5"},
        {0.01f, ".01"},
        {2.5f, "2.5"},
        {2000, "2000"},
        {-0.5f, "-.5"},
        {-2.25f, "-2.25"},
        {1.0f / 3.0f, ".3333333"},
        {2.0f / 3.0f, ".6666667"},
        {0.1f + 0.2f, ".3"},
        {123456.7f, "123456.7"},
        {1234567.1f, "1234567"},
        {9999999, "9999999"},
        {16777216, "1.677722E+07"},
        {1e7f, "1E+07"},
        {1e20f, "1E+20"},
        {1e-5f, ".00001"},
        {1.5e-7f, ".00000015"},
        {-0.0f, "0"},
    };
    for (const auto& c : reali) {
        Imp.CoeffCa = c.valore;
        Registro_Par_Super_1("Scrittura");
        EXPECT_EQ(Campo("Par_Super_1", 9), c.testo) << c.valore;
        // It reads back as the same single-precision value, to 7 digits.
        Ricarica(Registro_Par_Super_1);
        // EXPECT_FLOAT_EQ allows four steps of single precision, which covers the digits lost in
        // the text. 16777216 comes back as 16777220, two steps away, because a step is 2 at that
        // size.
        EXPECT_FLOAT_EQ(Imp.CoeffCa, c.valore) << c.testo;
    }
    // Whole numbers and one decimal, rounded as the value reads.
    struct Fisso {
        float valore;
        const char* intero;
        const char* unDecimale;
    } fissi[] = {
        {10, "10", "10.0"},   {12.5f, "13", "12.5"}, {12.45f, "12", "12.5"}, {-12.5f, "-13", "-12.5"},
        {0.04f, "0", "0.0"},  {-0.04f, "0", "0.0"},  {500.46f, "500", "500.5"}, {99.95f, "100", "100.0"},
    };
    // Halves go away from zero here, so 12.5 gives "13" and -12.5 gives "-13", unlike integer
    // fields on reading, where halves go to the even number. The float nearest to 12.45 lies just
    // below it, yet the expected text is "12.5", because its decimal digits are rounded and not
    // its binary value. A result of zero carries no minus sign.
    for (const auto& c : fissi) {
        // One value goes through three settings: two are written as whole numbers and the third
        // with one decimal.
        Imp.PercCaricoNettoCompensata = c.valore;
        Imp.PercSpessoreDeformabile = c.valore;
        Imp.SpessoreDeformabileImposto = c.valore;
        Registro_Par_Super_3("Scrittura");
        Registro_Par_Super_CED("Scrittura");
        EXPECT_EQ(Campo("Par_Super_3", 8), c.intero) << c.valore;
        EXPECT_EQ(Campo("Par_Super_CED", 5), c.intero) << c.valore;
        EXPECT_EQ(Campo("Par_Super_CED", 4), c.unDecimale) << c.valore;
    }
    // Integers and spare fields.
    Imp.RiservatoPali3 = -2147483647 - 1;
    Imp.MetodoKs = -32768;
    // The lowest 32-bit and 16-bit integers keep all their digits, as the limit of seven applies
    // only to decimals.
    Registro_Par_Prof_3("Scrittura");
    EXPECT_EQ(Valore("Par_Prof_3"), "1#1#20#2000#1#2#-2147483648#-32768#1#1#0#0#0#0#0");
}

TEST_F(Registro, DialogsReloadAndSaveThroughTheSameValues) {
    MettiFixture("user_settings.ini");
    LeggiImpostazioni();
    // "Impostazione Default", then "Impostazioni Utente" brings the user's back.
    DefaultSuperficiali();
    EXPECT_EQ(Imp.TeoriaPortanza, 2);
    // The order matters: open, read, close. The routines find their values through the open key,
    // and LeggiImpostazioni has closed its own.
    ApriChiaveImpostazioni();
    ASSERT_TRUE(ChiaveImpostazioni.aperta);
    Registro_Par_Super_1("Lettura");
    Registro_Par_Super_2("Lettura");
    Registro_Par_Super_3("Lettura");
    Registro_Par_Super_CED("Lettura");
    ChiudiChiaveImpostazioni();
    EXPECT_EQ(Imp.TeoriaPortanza, 1);
    EXPECT_FLOAT_EQ(Imp.PercStatoTensionaleWinkler, 0.35f);
    // A value missing at reload is written from the dialog's current settings.
    TogliRiga("Par_Prof_2");
    // Differs from the 2.5 in the fixture and from the default 3, so the "4.5" found in the file
    // can only have come from the settings in memory.
    Imp.FSPuntaWinklerPali = 4.5f;
    ApriChiaveImpostazioni();
    Registro_Par_Prof_2("Lettura");
    ChiudiChiaveImpostazioni();
    EXPECT_EQ(Campo("Par_Prof_2", 13), "4.5");
    // Reading without an open key fails and writes instead.
    Imp.FcSismico = 4;
    // The file held 3.1 and ends up with the 4 from memory. Code that forgets
    // ApriChiaveImpostazioni before "Lettura" therefore overwrites the user's value instead of
    // loading it.
    Registro_Par_Super_3("Lettura");
    EXPECT_EQ(Campo("Par_Super_3", 1), "4");
}

TEST_F(Registro, LeggiValoreRegistroByKind) {
    const std::string chiave = kChiaveStrutix;
    // A missing key gives the default, or nothing.
    EXPECT_EQ(std::get<std::int32_t>(LeggiValoreRegistro(chiave, "Language", std::int32_t{5})), 5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(LeggiValoreRegistro(chiave, "Language")));
    EXPECT_TRUE(File().empty());

    // From here on the key exists, and the default passed below no longer helps: it stands in for
    // a missing key, while a missing value in an existing key raises an error.
    CreaChiaveRegistro(chiave);
    try {
        LeggiValoreRegistro(chiave, "Language", std::int32_t{5});
        ADD_FAILURE() << "a missing value must raise";
    } catch (const ErroreRegistro& e) {
        EXPECT_EQ(e.numero, 1001);
        EXPECT_EQ(e.descrizione, "Unsupported value type");
    }

    ImpostaValoreRegistroTipizzato(chiave, "Language", kRegNumero, std::int32_t{2});
    EXPECT_EQ(std::get<std::int32_t>(LeggiValoreRegistro(chiave, "Language")), 2);
    // Writing a text over a number changes the kind of the value as well, so the reading now gives
    // a string.
    ScriviValoreRegistro(chiave, "Language", "2");
    EXPECT_EQ(std::get<std::string>(LeggiValoreRegistro(chiave, "Language")), "2");

    ImpostaValoreRegistroTipizzato(chiave, "Cartella", kRegTestoEspandibile, "%USERPROFILE%\\Strutix"s);
    EXPECT_EQ(std::get<std::string>(LeggiValoreRegistro(chiave, "Cartella")), "%USERPROFILE%\\Strutix");
    // The s suffix keeps the zero byte between the two texts. A plain literal turned into a string
    // would end at "uno".
    ImpostaValoreRegistroTipizzato(chiave, "Nomi", kRegListaTesti, "uno\0due"s);
    EXPECT_EQ(std::get<std::string>(LeggiValoreRegistro(chiave, "Nomi")), "uno\0due"s);
    // Longer than the 1023 characters allowed for a settings text, so that limit must not apply to
    // this reader.
    ImpostaValoreRegistroTipizzato(chiave, "Byte", kRegBinario, std::vector<std::uint8_t>(2000, 0xAB));
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(LeggiValoreRegistro(chiave, "Byte")),
              std::vector<std::uint8_t>(2000, 0xAB));
    ScriviValoreRegistro(chiave, "Testo", "Profondit\xC3\xA0");  // UTF-8 in, UTF-8 out
    EXPECT_EQ(std::get<std::string>(LeggiValoreRegistro(chiave, "Testo")), "Profondit\xC3\xA0");
    // The letter takes two bytes in memory but one byte, E0, in the file, so text is converted on
    // the way in and again on the way out.
    EXPECT_NE(File().find("Testo=sz:Profondit\xE0\r\n"), std::string::npos);
    ImpostaValoreRegistroTipizzato(chiave, "Negativo", kRegNumero, std::int32_t{-7});
    EXPECT_EQ(std::get<std::int32_t>(LeggiValoreRegistro(chiave, "Negativo")), -7);

    // The store accepts this kind of data, but the reader has no form for it and raises an error
    // instead of returning the raw bytes.
    ImpostaValoreRegistroTipizzato(chiave, "Qword", 11, std::vector<std::uint8_t>(8, 1));
    EXPECT_THROW(LeggiValoreRegistro(chiave, "Qword"), ErroreRegistro);
}

TEST_F(Registro, DamagedStoreIsReportedOnceReadAroundAndNeverWritten) {
    MettiFixture("damaged_settings.ini");
    const std::string prima = File();
    LeggiImpostazioni();
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    const Messaggio& m = messaggi_.messaggi[0];
    EXPECT_EQ(m.icona, Icona::Avviso);
    EXPECT_EQ(m.titolo, "Attenzione!");
    EXPECT_NE(m.testo.find(PercorsoRegistro().string()), std::string::npos) << m.testo;
    // The number is the place of the spoilt line in damaged_settings.ini, so adding or removing
    // lines above it in the fixture changes this text.
    EXPECT_NE(m.testo.find("riga 9"), std::string::npos) << m.testo;
    EXPECT_NE(m.testo.find("Par_Super_2 = sz:"), std::string::npos) << m.testo;
    EXPECT_EQ(File(), prima);

    // The well-formed lines are read; the spoilt one keeps the defaults.
    EXPECT_EQ(Imp.ColoreSfondo, 16777215);
    EXPECT_EQ(Imp.TeoriaPortanza, 1);
    EXPECT_FLOAT_EQ(Imp.FcStatico, 2.5f);
    // This value stands after the spoilt line, so the damage costs one value and not the rest of
    // the file. A value that is too short, by contrast, stops the reading.
    EXPECT_FLOAT_EQ(Imp.FcSismico, 3.5f);
    EXPECT_EQ(Imp.IndiceUnitaLunghezza, 1);  // missing: default, and not written

    // Saves of the dialogs are dropped for the rest of the run, silently.
    Imp.TeoriaPortanza = 4;
    Registro_Par_Super_1("Scrittura");
    // A direct write and the making of a new key are refused like the save of a routine, so the
    // block covers the whole store and not just the damaged value.
    ScriviValoreRegistro(kChiave, "Par_Super_2", "1");
    CreaChiaveRegistro("Software\\Quellix\\Nuova");
    // This reading meets the same damaged line again, yet the count of messages below stays at 1.
    LeggiImpostazioni();
    EXPECT_EQ(File(), prima);
    EXPECT_EQ(messaggi_.messaggi.size(), 1u);
    // The language value of the structural program is still readable.
    EXPECT_EQ(std::get<std::int32_t>(LeggiValoreRegistro(kChiaveStrutix, "Language")), 2);
}

// The per-value routines tell whether what they had to write was stored:
// a damaged store file and a folder that cannot be made refuse every write.
TEST_F(Registro, RoutinesReportWhetherTheirValueWasStored) {
    using Routine = bool (*)(const std::string&);
    const Routine routine[] = {Registro_Col_Picture, Registro_Vis_Numera,   Registro_Uni_Misura,
                               Registro_Par_Super_1, Registro_Par_Super_2,  Registro_Par_Super_3,
                               Registro_Par_Super_CED, Registro_Par_Prof_1, Registro_Par_Prof_2,
                               Registro_Par_Prof_3};
    LeggiImpostazioni();
    std::string modo;
    ApriChiaveImpostazioni();
    // With the key open and the version matching, the result in modo tells the caller to read.
    // With the key closed, further down, the same call answers "Scrittura" and tries to store the
    // version.
    EXPECT_TRUE(ControllaVersioneImpostazioni(modo));
    EXPECT_EQ(modo, "Lettura");
    for (auto* r : routine) EXPECT_TRUE(r("Lettura"));
    ChiudiChiaveImpostazioni();
    for (auto* r : routine) EXPECT_TRUE(r("Scrittura"));

    // Damaged: every write is refused, the file stays, the settings in
    // memory are untouched; reading what is well formed still succeeds.
    MettiFixture("damaged_settings.ini");
    // The damaged file was put in place behind the store's back. The reset makes it a new run,
    // which meets the file as a fresh start would.
    AzzeraStatoRegistro();
    const std::string prima = File();
    Imp.TeoriaPortanza = 4;
    for (auto* r : routine) EXPECT_FALSE(r("Scrittura"));
    EXPECT_FALSE(ScriviValoreRegistro(kChiave, "Par_Super_1", "1"));
    modo.clear();
    EXPECT_FALSE(ControllaVersioneImpostazioni(modo));  // key closed: the version is written
    EXPECT_EQ(modo, "Scrittura");
    ApriChiaveImpostazioni();
    EXPECT_TRUE(Registro_Col_Picture("Lettura"));  // readable line
    // A "Lettura" can fail as well, because a missing value turns it into a write and the result
    // reports that write.
    EXPECT_FALSE(Registro_Uni_Misura("Lettura"));  // missing: written back, refused
    ChiudiChiaveImpostazioni();
    EXPECT_EQ(File(), prima);
    EXPECT_EQ(Imp.TeoriaPortanza, 4);

    // A configuration folder that cannot be created (a file stands in its way).
    AzzeraStatoRegistro();
    // No folder can be made below a regular file, whatever rights the user running the tests has.
    dir_.scrivi("un_file", "x");
    // The variable need not be put back here, as TearDown does it.
    setenv("VANTORA_CONFIG_DIR", (dir_.percorso() / "un_file" / "cartella").c_str(), 1);
    for (auto* r : routine) EXPECT_FALSE(r("Scrittura"));
}

TEST_F(Registro, DamagedStoreMessageFollowsTheLanguage) {
    Mod.LinguaInglese = 1;
    Metti("[" + kChiave + "]\r\n000_Versione=sz:Versione 5\r\nrotta\r\n");
    LeggiImpostazioni();
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    EXPECT_EQ(messaggi_.messaggi[0].titolo, "Warning!");
    EXPECT_NE(messaggi_.messaggi[0].testo.find("line 3"), std::string::npos) << messaggi_.messaggi[0].testo;
    // All ten settings values are missing from this store, and on a sound file they would be
    // written. The damage prevents that, and the settings simply hold the defaults.
    EXPECT_EQ(File(), "[" + kChiave + "]\r\n000_Versione=sz:Versione 5\r\nrotta\r\n");
    EXPECT_EQ(Imp.TeoriaPortanza, 2);
}
