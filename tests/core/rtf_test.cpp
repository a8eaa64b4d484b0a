#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/rtf.h"
#include "core/settings.h"
#include "core/units.h"
#include "tests/support/locale_italiana.h"
#include "tests/support/rtf_checker.h"

using namespace vantora;
using test::DocumentoRTFValido;
using test::ErroreRTF;
using test::FrammentoRTFValido;

namespace {

void ImpostaUnita(Long lunghezza, Long forza) {
    Imp.IndiceUnitaLunghezza = lunghezza;
    Imp.IndiceUnitaForza = forza;
    AggiornaFattoriUnita();
}

constexpr Long kM = 0, kCm = 1, kMm = 2, kInch = 3, kFt = 4;
constexpr Long kN = 0, kKN = 1, kKgf = 2, kTon = 3, kLb = 4, kKips = 5, kDaN = 6;

std::string Corsa(const std::string& testo, int dimensione) { return TestoRTF(testo, dimensione, 0, 0); }

}  // namespace

TEST(DocumentoRTF, HeaderAndEnd) {
    const std::string intestazione = IntestazioneRTF();
    EXPECT_EQ(intestazione,
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
              "{\\f1\\froman\\fcharset2 Symbol;}}{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
              "\\red0\\green0\\blue255;}");
    EXPECT_EQ(ChiusuraRTF(), "\\par }");
    const std::string vuoto = intestazione + ChiusuraRTF();
    EXPECT_EQ(vuoto.size(), 188u);
    EXPECT_TRUE(DocumentoRTFValido(vuoto));
}

TEST(TestoRTF, ColourBoldAndUnderline) {
    const struct {
        std::string (*funzione)(std::string_view, int, int, int);
        int sottolineato, grassetto;
        const char* atteso;
    } casi[] = {
        {TestoRTF, 0, 1, "\\plain\\f0\\fs20\\cf0\\b T"},
        {TestoRTF, 1, 1, "\\plain\\f0\\fs20\\cf0\\b\\ul T"},
        {TestoRTF, 0, 0, "\\plain\\f0\\fs20\\cf0\\b0 T"},
        {TestoRTF, 1, 0, "\\plain\\f0\\fs20\\cf0\\b0\\ul T"},
        {TestoRTF, -1, 2, "\\plain\\f0\\fs20\\cf0\\b\\ul T"},  // any non-zero flag is on
        {TestoRTFBlu, 0, 1, "\\plain\\f0\\fs20\\cf2\\b T"},
        {TestoRTFBlu, 1, 0, "\\plain\\f0\\fs20\\cf2\\b0\\ul T"},
    };
    for (const auto& c : casi) {
        const std::string r = c.funzione("T", 20, c.sottolineato, c.grassetto);
        EXPECT_EQ(r, c.atteso);
        EXPECT_TRUE(FrammentoRTFValido(r));
    }
    // Raw RTF in the text is kept as it is.
    EXPECT_EQ(TestoRTF("a\\tab {b}\\par ", 14, 0, 0), "\\plain\\f0\\fs14\\cf0\\b0 a\\tab {b}\\par ");
}

TEST(TestoRTF, RedRunIsFollowedByEmptyBlackRun) {
    EXPECT_EQ(TestoRTFRosso("N.C.", 18, 1, 1),
              "\\plain\\f0\\fs18\\cf1\\b\\ul N.C."
              "\\plain\\f0\\fs18\\cf0\\b0 ");
}

TEST(TestoRTF, NonAsciiCharactersAsCodePageOrUnicodeEscapes) {
    const struct {
        const char* utf8;
        const char* atteso;
    } casi[] = {
        {"Profondit\xC3\xA0 20\xC2\xB0", "Profondit\\'e0 20\\'b0"},  // à, °
        {"\xE2\x82\xAC", "\\'80"},                                   // euro sign
        {"\xC3\xA8\xC3\x88", "\\'e8\\'c8"},                          // è È
        // Without a Windows-1252 form: Unicode with a "?" fallback.
        {"\xCE\xB1", "\\u945?"},                                   // alpha
        {"tan \xCF\x86 \xE2\x89\xA4 1", "tan \\u966? \\u8804? 1"},      // phi, less-or-equal
        {"\xEF\xAC\x81", "\\u-1279?"},                              // above U+7FFF: negative
        {"\xF0\x9D\x9C\x8E", "\\u-10187?\\u-8434?"},              // above U+FFFF: surrogates
        // Not UTF-8: one "?" a byte, the text around kept.
        {"a\xFF" "b", "a?b"},
        {"a\xCE", "a?"},
        {"\xC0\xAFx", "??x"},                                        // overlong "/"
        {"\xED\xA0\x80", "???"},                                    // a surrogate
        {"\\par {x}", "\\par {x}"},                                  // raw RTF passes unchanged
        {"plain", "plain"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(TestoPerRTF(c.utf8), c.atteso);
        EXPECT_EQ(TestoRTF(c.utf8, 20, 0, 0), std::string("\\plain\\f0\\fs20\\cf0\\b0 ") + c.atteso);
    }
    EXPECT_EQ(Pedice(" \xC3\xA8 "), "\\sub \\'e8\\nosupersub");
    EXPECT_TRUE(FrammentoRTFValido(TestoRTFBlu("Propriet\xC3\xA0 \xE2\x80\x9C" "A\xE2\x80\x9D", 20, 0, 0)));
}

TEST(TabulazioniRTF, PositionsInTwips) {
    const struct {
        std::string (*funzione)(Single);
        Single posizione;
        const char* atteso;
    } casi[] = {
        {TabSinistro, 1.0f, "\\tql\\tx568"},
        {TabDestro, 4.0f, "\\tqr\\tx2272"},
        {TabCentrato, 0.25f, "\\tqc\\tx142"},
        {TabSinistro, 0.75f, "\\tql\\tx426"},
        {TabDestro, 17.5f, "\\tqr\\tx9940"},
        {TabSinistro, 0.0f, "\\tql\\tx0"},
        // Not a multiple of 0.25 cm: whole twips, never a fraction.
        {TabSinistro, 0.3f, "\\tql\\tx170"},
        {TabCentrato, 0.31f, "\\tqc\\tx176"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(c.funzione(c.posizione), c.atteso) << c.posizione;
        EXPECT_TRUE(FrammentoRTFValido(c.funzione(c.posizione) + "x"));
    }
}

// Greek letters and symbols are Unicode in the run's own font: a reader
// whose stand-in for the Symbol font lacks them would leave them blank.
TEST(SimboliRTF, SymbolKeysAsUnicodeInTheTextFont) {
    const struct {
        const char* chiavi;
        const char* atteso;
    } casi[] = {
        {"f", "\\u966?"},                          // phi
        {"s", "\\u963?"},                          // sigma
        {"gDW", "\\u947?\\u916?\\u937?"},            // gamma, Delta, Omega
        {"j", "\\u981?"},                          // the open phi
        {"\xB3\xA3", "\\u8805?\\u8804?"},            // greater-, less-or-equal
        {"\xB0\xB1\xB4", "\\'b0\\'b1\\'d7"},         // Windows-1252 has these
        {"1+2=(3)", "1+2=(3)"},                    // the keys that are themselves
        {"{|}", "\\{|\\}"},                         // braces print as themselves
        {"\x80\x10", "??"},                          // empty places of the font
        {"", ""},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(SimboloRTF(c.chiavi), c.atteso) << c.chiavi;
        EXPECT_TRUE(FrammentoRTFValido(TestoRTF(SimboloRTF(c.chiavi), 20, 0, 0) + "x")) << c.chiavi;
    }
    EXPECT_EQ(SimboloGrande("f"), "\\plain\\f0\\fs28\\cf0\\b0 \\u966?\\plain\\f0\\fs20\\cf0\\b0 ");
    EXPECT_EQ(SimboloPiccolo("s"), "\\plain\\f0\\fs22\\cf0\\b0 \\u963?\\plain\\f0\\fs18\\cf0\\b0 ");
}

TEST(SimboliRTF, Scripts) {
    EXPECT_EQ(Apice(2), "\\super 2\\nosupersub ");
    EXPECT_EQ(Apice(-3), "\\super -3\\nosupersub ");
    EXPECT_EQ(Pedice("  punta \t"), "\\sub punta\\nosupersub");
    EXPECT_EQ(Pedice(""), "\\sub \\nosupersub");
}

TEST(UnitaRTF, LabelsAndPowers) {
    const char* lunghezze[] = {"m", "cm", "mm", "inch", "ft"};
    const char* forze[] = {"N", "kN", "kgf", "ton", "lb", "kips", "daN"};
    for (Long i = 0; i < 5; ++i) {
        ImpostaUnita(i, kDaN);
        EXPECT_EQ(UnitaLunghezza(20, 1), Corsa(lunghezze[i], 20));
    }
    for (Long i = 0; i < 7; ++i) {
        ImpostaUnita(kCm, i);
        EXPECT_EQ(UnitaForza(16, 0), Corsa(forze[i], 16));
    }

    ImpostaUnita(kCm, kDaN);
    const struct {
        int potenza;
        std::string atteso;
    } potenze[] = {
        {0, Corsa("cm", 20)},
        {1, Corsa("cm", 20)},
        {2, Corsa("cm", 20) + "\\super 2\\nosupersub "},
        {3, Corsa("cm", 20) + "\\super 3\\nosupersub "},
    };
    for (const auto& p : potenze) EXPECT_EQ(UnitaLunghezza(20, p.potenza), p.atteso) << p.potenza;

    // Outside the tables: no run, no power.
    ImpostaUnita(5, 7);
    EXPECT_EQ(UnitaLunghezza(20, 2), "");
    EXPECT_EQ(UnitaForza(20, 2), "");
    ImpostaUnita(-1, -1);
    EXPECT_EQ(UnitaLunghezza(20, 1), "");
    EXPECT_EQ(UnitaForza(20, 1), "");
}

TEST(UnitaRTF, CompoundLabels) {
    ImpostaUnita(kM, kKN);
    // The slash stands in the force run, after its text.
    EXPECT_EQ(UnitaPressione(20), Corsa("kN", 20) + "/" + Corsa("m", 20) + "\\super 2\\nosupersub ");
    ImpostaUnita(kCm, kDaN);
    EXPECT_EQ(UnitaPressione(20), Corsa("daN", 20) + "/" + Corsa("cm", 20) + "\\super 2\\nosupersub ");
    EXPECT_EQ(UnitaPesoSpecifico(20), Corsa("daN", 20) + "/" + Corsa("cm", 20) + "\\super 3\\nosupersub ");
    EXPECT_EQ(UnitaMomento(18), Corsa("daN", 18) + " " + Corsa("cm", 18));
    EXPECT_TRUE(FrammentoRTFValido(UnitaPressione(20) + UnitaPesoSpecifico(20) + UnitaMomento(20)));
}

namespace {

struct CasoValoreRTF {
    std::string (*funzione)(Single, int);
    Long lunghezza, forza;
    Single valore;
    const char* numero;  // nullptr: empty text
};

// Values in internal units, displayed in the chosen units with their
// decimals.
const CasoValoreRTF kValori[] = {
    {ValoreForza, kCm, kKN, 250, "2.500"},
    {ValoreForza, kCm, kDaN, 250, "250.0"},
    {ValoreForza, kCm, kN, 250, "2500.0"},
    // 1 daN = 10 N, 1 kgf = 9.80665 N, 1 lbf = 4.4482216152605 N.
    {ValoreForza, kCm, kKgf, 250, "254.9"},
    {ValoreForza, kCm, kTon, 250, "0.2549"},
    {ValoreForza, kCm, kLb, 250, "562.0"},
    {ValoreForza, kCm, kKips, 250, "0.562"},  // 3 decimals: 0.001 kips is 0.44 daN
    {ValoreForza, kCm, kKips, 444.82216f, "1.000"},
    {ValoreForza, kCm, kKips, -66000, "-148.374"},
    {ValoreForza, kCm, kLb, 444.82216f, "1000.0"},
    {ValoreForza, kCm, kKgf, 0.980665f, "1.0"},
    {ValoreForza, kCm, kKgf, 98066.5f, "100000.0"},
    {ValoreForza, kCm, kTon, 980.665f, "1.0000"},
    {ValoreForza, kCm, 7, 250, nullptr},
    {ValoreForza, kCm, -1, 250, nullptr},
    // Lengths to 0.001 cm or finer, as in cm.
    {ValoreLunghezza, kM, kDaN, 25, "0.25000"},
    {ValoreLunghezza, kM, kDaN, 0.0559f, "0.00056"},  // a pile settlement of 0.559 mm
    {ValoreLunghezza, kCm, kDaN, 25, "25.000"},
    {ValoreLunghezza, kMm, kDaN, 25, "250.00"},
    {ValoreLunghezza, kInch, kDaN, 25, "9.8425"},  // 0.0001 inch is 0.00025 cm
    {ValoreLunghezza, kFt, kDaN, 25, "0.82021"},
    {ValoreLunghezza, kCm, kDaN, -0.0001f, "0.000"},
    {ValoreLunghezza, 5, kDaN, 25, nullptr},
    {ValoreArea, kM, kDaN, 12345, "1.23450"},
    {ValoreArea, kMm, kDaN, 2.5f, "250.00"},
    {ValoreArea, 5, kDaN, 2.5f, nullptr},
    // Stresses: decimals from the power of ten of f = F / L^2.
    {ValorePressione, kCm, kDaN, 1.23456f, "1.2346"},      // f 1: 4
    {ValorePressione, kCm, kN, 1.5f, "15.000"},            // f 10: 3
    {ValorePressione, kM, kKN, 1.5f, "150.00"},            // f 100: 2
    {ValorePressione, kM, kTon, 1.5f, "15.296"},           // f 10.197: 3
    {ValorePressione, kM, kDaN, 1.5f, "15000"},            // f 10000: 0
    {ValorePressione, kM, kN, 1.5f, "150000"},             // f 100000: 0
    {ValorePressione, kFt, kKgf, 1.5f, "1421.02"},         // f 947.35: 100, 2
    {ValorePressione, kCm, kKN, 1.5f, "0.01500000"},       // f below 1: 8
    {ValorePressione, kInch, kLb, 1.5f, "21.756"},         // f 14.50: 10, 3
    {ValorePressione, 5, kDaN, 1.5f, nullptr},
    {ValorePressione, kCm, 7, 1.5f, nullptr},
    // Unit weights and Winkler constants: f = F / L^3, same decimals.
    {ValorePesoSpecifico, kCm, kDaN, 0.0018f, "0.0018"},   // f 1: 4
    {ValorePesoSpecifico, kM, kKN, 0.0018f, "18"},         // f 10000: 0
    {ValorePesoSpecifico, kM, kTon, 2.5f, "2549.3"},       // f 1019.7: 1000, 1
    {ValorePesoSpecifico, kM, kTon, 0.00214f, "2.2"},      // a shaft modulus, 2.18 t/m3
    {ValorePesoSpecifico, kMm, kDaN, 2.5f, "0.00250000"},  // f below 1: 8
    {ValorePesoSpecifico, 5, kDaN, 1, nullptr},
    // Moments: f = L x F.
    {ValoreMomento, kCm, kDaN, 1234.56f, "1234.6"},        // f 1: 1
    {ValoreMomento, kCm, kN, 1234.56f, "12346"},           // f 10: 0
    {ValoreMomento, kMm, kN, 1.5f, "150"},                 // f 100: 0
    {ValoreMomento, kM, kKN, 123456, "12.3456"},           // f below 1: 4
    {ValoreMomento, kInch, kLb, 1000, "885.0746"},         // f 0.885: 4 (885.07458)
    {ValoreMomento, kMm, kLb, 10, "225"},                  // f 22.48: 10, 0
    {ValoreMomento, kCm, kLb, 10, "22.5"},                 // f 2.248: 1, 1
    {ValoreMomento, kFt, kKips, 1000000, "73.75622"},     // 1 kip ft = 135581.795 daN cm: 73.756215
    {ValoreMomento, kCm, 7, 1, nullptr},
};

void ControllaValoriRTF() {
    for (const auto& c : kValori) {
        ImpostaUnita(c.lunghezza, c.forza);
        const std::string atteso = c.numero != nullptr ? Corsa(c.numero, 20) : "";
        EXPECT_EQ(c.funzione(c.valore, 20), atteso)
            << "value " << c.valore << ", length unit " << c.lunghezza << ", force unit " << c.forza;
    }
    ImpostaUnita(kCm, kDaN);
}

}  // namespace

TEST(ValoriRTF, ConvertedToDisplayUnits) { ControllaValoriRTF(); }

// Tab stops and values are written with "." under an Italian locale too.
TEST(ValoriRTF, UnchangedUnderItalianLocale) {
    test::LocaleItaliana locale;
    ASSERT_TRUE(locale.esito());
    ControllaValoriRTF();
    EXPECT_EQ(TabDestro(4.0f), "\\tqr\\tx2272");
    EXPECT_EQ(TabCentrato(0.25f), "\\tqc\\tx142");
    EXPECT_EQ(TabSinistro(0.3f), "\\tql\\tx170");
    EXPECT_EQ(Apice(12), "\\super 12\\nosupersub ");
}

// The decimals of every quantity in the unit systems a user picks: never
// fewer than keep the precision of the default units (cm 3, daN 1, daN/cm2
// and daN/cm3 4, daN cm 1) within one order of magnitude, lengths within
// the default's own step, and more where the unit tables give more. Read
// back in the default units, the last decimal shown stands for at most ten
// of the default's last decimal, and a length's for at most one.
TEST(ValoriRTF, DecimalsKeepTheDefaultPrecisionInEveryUnitSystem) {
    struct Sistema {
        const char* nome;
        Long lunghezza, forza;
        int lunghezze, aree, forze, pressioni, pesi, momenti;
    };
    const Sistema sistemi[] = {
        {"cm/daN", kCm, kDaN, 3, 3, 1, 4, 4, 1},  {"m/kN", kM, kKN, 5, 5, 3, 2, 0, 4},
        {"mm/N", kMm, kN, 2, 2, 1, 8, 8, 0},      {"inch/ton", kInch, kTon, 4, 4, 4, 8, 8, 4},
        {"ft/kips", kFt, kKips, 5, 5, 3, 4, 3, 5}, {"m/kgf", kM, kKgf, 5, 5, 1, 0, 0, 4},
        {"cm/lb", kCm, kLb, 3, 3, 1, 4, 4, 1},     {"m/ton", kM, kTon, 5, 5, 4, 3, 1, 5},
    };
    const auto decimali = [](const std::string& corsa) {
        const std::string numero = corsa.substr(corsa.rfind(' ') + 1);
        const auto punto = numero.find('.');
        return punto == std::string::npos ? 0 : static_cast<int>(numero.size() - punto - 1);
    };
    // The default's step of each quantity, in internal units, and the factor
    // of the quantity from the internal unit to the display one.
    const auto controlla = [](const std::string& nome, int d, double passoPredefinito, double fattore,
                              double volte = 10.0) {
        const double passo = std::pow(10.0, -d) / fattore;  // the last decimal, in internal units
        EXPECT_LE(passo, volte * passoPredefinito * (1 + 1e-9)) << nome;
    };
    for (const Sistema& u : sistemi) {
        ImpostaUnita(u.lunghezza, u.forza);
        const std::string n = u.nome;
        // A zero shows a column's decimals in full (a value of many digits
        // stops at its seventh significant one).
        EXPECT_EQ(decimali(ValoreLunghezza(0, 20)), u.lunghezze) << n;
        EXPECT_EQ(decimali(ValoreArea(0, 20)), u.aree) << n;
        EXPECT_EQ(decimali(ValoreForza(0, 20)), u.forze) << n;
        EXPECT_EQ(decimali(ValorePressione(0, 20)), u.pressioni) << n;
        EXPECT_EQ(decimali(ValorePesoSpecifico(0, 20)), u.pesi) << n;
        EXPECT_EQ(decimali(ValoreMomento(0, 20)), u.momenti) << n;
        const double l = FattoreLunghezza(u.lunghezza), f = FattoreForza(u.forza);
        controlla(n + " length", u.lunghezze, 0.001, l, 1.0);
        controlla(n + " force", u.forze, 0.1, f);
        controlla(n + " stress", u.pressioni, 0.0001, f / (l * l));
        controlla(n + " unit weight", u.pesi, 0.0001, f / (l * l * l));
        controlla(n + " moment", u.momenti, 0.1, f * l);
    }
    ImpostaUnita(kCm, kDaN);
}

// The compound values take their decimals from the power of ten of their
// factor, so that forces converted exactly (1 kgf = 9.80665 N) print no
// fewer decimals than they did when 1 daN counted as 1 kgf: a factor of
// 1019.7 (ton/m3) counts as 1000, as 1000 did. The table holds the decimals
// the program printed then, for every length and force unit.
TEST(ValoriRTF, CompoundDecimalsNoFewerThanWhenOneDaNWasOneKgf) {
    struct Prima {
        Long lunghezza, forza;
        int pressioni, pesi, momenti;
    };
    // Length m, cm, mm, inch, ft within each force unit.
    const Prima prima[] = {
        {kM, kN, 0, 0, 4},    {kCm, kN, 3, 3, 0},    {kMm, kN, 8, 8, 0},    {kInch, kN, 2, 1, 0},
        {kFt, kN, 0, 0, 4},   {kM, kKN, 2, 0, 4},    {kCm, kKN, 8, 8, 4},   {kMm, kKN, 8, 8, 4},
        {kInch, kKN, 8, 8, 4}, {kFt, kKN, 3, 1, 4},  {kM, kKgf, 0, 0, 4},   {kCm, kKgf, 4, 4, 1},
        {kMm, kKgf, 8, 8, 0}, {kInch, kKgf, 3, 2, 4}, {kFt, kKgf, 1, 0, 4}, {kM, kTon, 3, 1, 5},
        {kCm, kTon, 8, 8, 4}, {kMm, kTon, 8, 9, 4},  {kInch, kTon, 8, 8, 4}, {kFt, kTon, 8, 2, 5},
        {kM, kLb, 0, 0, 4},   {kCm, kLb, 3, 3, 0},   {kMm, kLb, 8, 8, 0},   {kInch, kLb, 2, 2, 4},
        {kFt, kLb, 0, 0, 4},  {kM, kKips, 2, 0, 5},  {kCm, kKips, 8, 8, 4}, {kMm, kKips, 8, 9, 4},
        {kInch, kKips, 8, 8, 4}, {kFt, kKips, 3, 2, 5}, {kM, kDaN, 0, 0, 4}, {kCm, kDaN, 4, 4, 1},
        {kMm, kDaN, 8, 8, 0}, {kInch, kDaN, 3, 2, 4}, {kFt, kDaN, 1, 0, 4},
    };
    const auto decimali = [](const std::string& corsa) {
        const std::string numero = corsa.substr(corsa.rfind(' ') + 1);
        const auto punto = numero.find('.');
        return punto == std::string::npos ? 0 : static_cast<int>(numero.size() - punto - 1);
    };
    for (const Prima& p : prima) {
        ImpostaUnita(p.lunghezza, p.forza);
        const std::string n = "length unit " + std::to_string(p.lunghezza) + ", force unit " + std::to_string(p.forza);
        EXPECT_GE(decimali(ValorePressione(0, 20)), p.pressioni) << n;
        EXPECT_GE(decimali(ValorePesoSpecifico(0, 20)), p.pesi) << n;
        EXPECT_GE(decimali(ValoreMomento(0, 20)), p.momenti) << n;
    }
    // The shaft modulus of a soil, 0.00214 daN/cm3, is 2.18 t/m3: "2.2", not "2".
    ImpostaUnita(kM, kTon);
    EXPECT_EQ(ValorePesoSpecifico(0.00214f, 20), Corsa("2.2", 20));
    ImpostaUnita(kCm, kDaN);
}

// A spring (force over length, a pile's tip constant) converts by the force
// factor over the length factor: 1 daN/cm is 1000 N/m, 1 kN/m, 1 N/mm; 1 kip/ft
// is 4448.2216 N / 0.3048 m, 1 lb/inch 4.4482216 N / 0.0254 m, 1 ton/m
// 9806.65 N / m. Seven significant digits, whatever the unit's decimals.
TEST(ValoriRTF, SpringsAreAForceOverALength) {
    struct Caso {
        Long lunghezza, forza;
        const char* numero;
        const char* unita;
    };
    const Caso casi[] = {
        {kCm, kDaN, "44690.36", "daN/cm"},      {kM, kKN, "44690.36", "kN/m"},
        {kMm, kN, "44690.36", "N/mm"},          {kFt, kKips, "3062.262", "kips/ft"},
        {kInch, kLb, "255188.5", "lb/inch"},    {kM, kTon, "4557.148", "ton/m"},
    };
    for (const Caso& c : casi) {
        ImpostaUnita(c.lunghezza, c.forza);
        EXPECT_EQ(TestoRigidezza(44690.36f), c.numero) << c.unita;
        EXPECT_EQ(ValoreRigidezza(44690.36f, 20), Corsa(c.numero, 20)) << c.unita;
        EXPECT_EQ(EtichettaRigidezza(), c.unita);
        EXPECT_EQ(UnitaRigidezza(20), Corsa(std::string(c.unita).substr(0, std::string(c.unita).find('/')), 20) + "/" +
                                          Corsa(std::string(c.unita).substr(std::string(c.unita).find('/') + 1), 20));
    }
    ImpostaUnita(kCm, 7);
    EXPECT_EQ(ValoreRigidezza(1, 20), "");
    EXPECT_EQ(EtichettaRigidezza(), "");
    ImpostaUnita(kCm, kDaN);
}

// No value in any unit system prints a digit past its seventh significant
// one, nor zeros that fill its column past it (a spring of thousands in a
// unit of 8 decimals, a moment of millions), while a small value keeps all
// the decimals of its column: a stress of 0.0207 ksi (0.0207 x 4448.2216 N
// over 6.4516 cm2, 1.4272148 daN/cm2) prints "0.02070000". Integer digits
// beyond the seventh all stay.
TEST(ValoriRTF, NoValuePrintsMoreThanSevenSignificantDigits) {
    struct Grandezza {
        const char* nome;
        std::string (*funzione)(Single, int);
        std::vector<Single> valori;  // internal units
    };
    const Grandezza grandezze[] = {
        {"length", ValoreLunghezza, {0.0559f, 123.4f, 12345.6f, 2.5e6f}},
        {"area", ValoreArea, {2.5f, 31415.93f, 1.2e7f}},
        {"force", ValoreForza, {0.98f, 1234.5f, 2.5e6f, 123456792.0f}},
        {"stress", ValorePressione, {0.0123f, 1.62f, 44.5f, 2345.6f}},
        {"unit weight", ValorePesoSpecifico, {0.0019f, 0.02396f, 16.82192f, 44690.36f}},
        {"spring", ValoreRigidezza, {3.25f, 44690.36f, 2.5e6f}},
        {"moment", ValoreMomento, {12.3f, 123456.7f, 2.5e7f}},
    };
    const auto numero = [](const std::string& corsa) { return corsa.substr(corsa.rfind(' ') + 1); };
    const auto decimali = [](const std::string& t) {
        const auto punto = t.find('.');
        return punto == std::string::npos ? 0 : static_cast<int>(t.size() - punto - 1);
    };
    // Significant digits: every digit from the first nonzero one; integer digits.
    const auto cifre = [](const std::string& t) {
        std::string c;
        for (const char ch : t)
            if (ch >= '0' && ch <= '9' && (!c.empty() || ch != '0')) c += ch;
        return static_cast<int>(c.size());
    };
    const auto intere = [](const std::string& t) {
        const auto fine = t.find('.');
        const std::string parte = t.substr(t[0] == '-' ? 1 : 0, fine == std::string::npos ? t.size() : fine - (t[0] == '-'));
        return parte == "0" ? 0 : static_cast<int>(parte.size());
    };
    for (Long l = kM; l <= kFt; ++l)
        for (Long f = kN; f <= kDaN; ++f) {
            ImpostaUnita(l, f);
            for (const Grandezza& g : grandezze) {
                const int colonna = decimali(numero(g.funzione(0, 20)));
                for (const Single v : g.valori) {
                    const std::string t = numero(g.funzione(v, 20));
                    SCOPED_TRACE(std::string(g.nome) + " " + std::to_string(v) + " in units " + std::to_string(l) +
                                 "/" + std::to_string(f) + ": " + t);
                    EXPECT_LE(cifre(t), std::max(7, intere(t)));
                    EXPECT_LE(decimali(t), colonna);
                    // Fewer decimals than the column only at the seventh digit.
                    if (decimali(t) < colonna) EXPECT_TRUE(cifre(t) == 7 || intere(t) >= 7);
                }
            }
        }
    ImpostaUnita(kInch, kKips);
    const Single ksi = static_cast<Single>(0.0207 * 4448.2216152605 / 6.4516 / 10.0);
    EXPECT_EQ(ValorePressione(ksi, 20), Corsa("0.02070000", 20));
    // 44690.36 daN/cm = 44690360 N/m: / 9806.65 N = 4557.148 ton/m; x 0.3048 m
    // / 4448.2216 N = 3062.262 kips/ft.
    ImpostaUnita(kM, kTon);
    EXPECT_EQ(ValoreRigidezza(44690.36f, 20), Corsa("4557.148", 20));
    ImpostaUnita(kFt, kKips);
    EXPECT_EQ(ValoreRigidezza(44690.36f, 20), Corsa("3062.262", 20));
    // 2.5e7 daN cm = 2.5e6 N m = 2500 kN m = 254.929053 ton m (/ 9.80665 kN).
    ImpostaUnita(kM, kTon);
    EXPECT_EQ(ValoreMomento(2.5e7f, 20), Corsa("254.9291", 20));
    ImpostaUnita(kM, kKN);
    EXPECT_EQ(ValoreMomento(2.5e7f, 20), Corsa("2500.000", 20));
    ImpostaUnita(kCm, kDaN);
}

// A length column written to 0.1 cm in cm (the settlement table's depth)
// keeps that step or a finer one in every length unit, and in cm writes as
// before.
TEST(ValoriRTF, LengthTextKeepsItsColumnPrecision) {
    const struct {
        Long lunghezza;
        Single valore;
        const char* testo;
    } casi[] = {
        {kCm, 450, "450.0"},    {kM, 450, "4.500"},     {kFt, 450, "14.764"},  // 450 / 30.48 = 14.7638
        {kMm, 450, "4500"},     {kInch, 450, "177.17"}, {kCm, -0.04f, "0.0"},
        {kM, 452.25f, "4.523"}, {5, 450, ""},
    };
    for (const auto& c : casi) {
        ImpostaUnita(c.lunghezza, kDaN);
        EXPECT_EQ(TestoLunghezza(c.valore, 1), c.testo) << c.valore << " cm in unit " << c.lunghezza;
    }
    ImpostaUnita(kCm, kDaN);
}

// The stresses an engineer reads in ft/kips and cm/lb keep their value: 1.62
// and 2.0077 daN/cm2 are 3.3834 and 4.1932 kips/ft2 (1 daN/cm2 = 2.0885434
// kips/ft2), 0.19 daN/cm2 is 0.4271 lb/cm2 (1 daN = 2.2480894 lbf); and the
// unit conversions of mm/N print the value, not the single-precision digits
// beside it (2.1 and -1.44 daN/cm2 are 0.21 and -0.144 N/mm2), while a value
// whose digits are its own keeps them: -0.775 daN/cm2 is -0.0050985707
// ton/inch2 (1 ton/inch2 = 152.0034 daN/cm2).
TEST(ValoriRTF, StressesKeepTheirValueAndShowNoFloatDigits) {
    const struct {
        Long lunghezza, forza;
        Single valore;
        const char* numero;
    } casi[] = {
        {kFt, kKips, 1.62f, "3.3834"},  {kFt, kKips, 2.0077f, "4.1932"},    {kFt, kKips, 0.19f, "0.3968"},
        {kCm, kLb, 0.19f, "0.4271"},    {kCm, kLb, 1.62f, "3.6419"},        {kMm, kN, 2.1f, "0.2100000"},
        {kMm, kN, 0.19f, "0.01900000"}, {kMm, kN, -1.44f, "-0.1440000"},   {kMm, kN, 0.864f, "0.08640000"},
        {kInch, kTon, -0.775f, "-0.00509857"}, {kCm, kDaN, 1.62f, "1.6200"},
        {kM, kKN, 0.81f, "81.00"},
    };
    for (const auto& c : casi) {
        ImpostaUnita(c.lunghezza, c.forza);
        EXPECT_EQ(ValorePressione(c.valore, 20), Corsa(c.numero, 20))
            << c.valore << " daN/cm2 in units " << c.lunghezza << "/" << c.forza;
    }
    ImpostaUnita(kCm, kDaN);
}

TEST(DocumentoRTF, JoinedPrimitivesMakeAWellFormedDocument) {
    ImpostaUnita(kM, kKN);
    std::string doc = IntestazioneRTF();
    doc += "\\pard" + TabSinistro(0.75f) + TabCentrato(4.0f) + TabDestro(8.25f);
    doc += TestoRTF("Profondit\xC3\xA0", 20, 1, 1) + "\\tab " + UnitaLunghezza(20, 1) + "\\tab " +
           UnitaPressione(20) + "\\par ";
    doc += TestoRTF("c", 20, 0, 0) + Pedice("punta") + "\\tab " + SimboloGrande("f") + TestoRTF(" = 30\xC2\xB0", 20, 0, 0);
    doc += "\\tab " + ValorePressione(1.5f, 20) + TestoRTFRosso("N.C.", 20, 0, 1) + "\\par ";
    doc += TestoRTFBlu("x", 14, 0, 0) + Apice(3) + SimboloPiccolo("s") + Pedice("v") + TestoRTF("", 20, 0, 0);
    doc += UnitaPesoSpecifico(20) + UnitaMomento(20) + ValoreMomento(1000, 20);
    doc += ChiusuraRTF();
    EXPECT_TRUE(DocumentoRTFValido(doc));
    ImpostaUnita(kCm, kDaN);
}

// The checker itself: every fault it exists to catch.
TEST(ControlloRTF, GoodAndBadFixtures) {
    const std::string testa = IntestazioneRTF();
    const struct {
        std::string rtf;
        bool documento;
        const char* errore;  // nullptr: well formed; else a part of the message
    } casi[] = {
        {testa + ChiusuraRTF(), true, nullptr},
        {testa + "\\pard\\tql\\tx568\\tqr\\tx-20 x\\tab y\\par }", true, nullptr},
        {testa + "\\sub a\\nosupersub\\tab b\\par }\r\n", true, nullptr},
        {"\\plain\\f0\\fs20\\cf0\\b0 \\'e0\\\\\\{\\}\\~", false, nullptr},
        {"\\sub a\\nosupersub", false, nullptr},
        {"\\b0\\ul ", false, nullptr},
        {"\\u966?\\u-8434?x\\u945 ?", false, nullptr},
        {testa + "\\par ", true, "not closed"},
        {"{\\b x", false, "not closed"},
        {"x}{", false, "without a matching"},
        {"{\\rtf1 x}y", true, "after the end"},
        {"{\\rtf12 x}", true, "must start with"},
        {"\\plain x}", true, "must start with"},
        {"\\foo x", false, "unknown control word \\foo"},
        {"\\Par x", false, "unknown control word \\Par"},
        {"\\sub a\\nosupersubabc", false, "unknown control word \\nosupersubabc"},
        {"\\tx170.4 x", false, "not a whole number"},
        {"\\tx170,4 x", false, "not a whole number"},
        {"\\tx99999999999 x", false, "out of range"},
        {"\\tx- x", false, "without digits"},
        {"\\u966\\par ", false, "fallback character"},
        {"{\\u966}", false, "fallback character"},
        {"\\u966", false, "fallback character"},
        {"\\u x", false, "without its number"},
        {"\\u70000?", false, "out of range"},
        {"\\'4", false, "two hexadecimal"},
        {"\\'zz", false, "two hexadecimal"},
        {"\\^", false, "unknown control symbol"},
        {"x\\", false, "backslash at the end"},
        {"Profondit\xC3\xA0", false, "above 0x7F"},
        {std::string("a\0b", 3), false, "control character"},
    };
    for (const auto& c : casi) {
        const std::string e = ErroreRTF(c.rtf, c.documento);
        if (c.errore == nullptr) {
            EXPECT_EQ(e, "") << c.rtf;
        } else {
            EXPECT_NE(e.find(c.errore), std::string::npos) << "for " << c.rtf << " got: " << e;
        }
    }
}
