#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/model.h"
#include "core/numtext.h"
#include "tests/support/locale_italiana.h"

using namespace vantora;

namespace {

struct CasoValore {
    std::string testo;
    Single atteso;
};

const std::string k30Cifre(30, '1');
const Single kValore30Cifre = static_cast<Single>(1.11111111111111111111111111111e29);

// User entries: only plain decimal numbers with "," or "." are accepted.
const CasoValore kNumerici[] = {
    {"12,5", 12.5f},
    {"12.5", 12.5f},
    {",5", 0.5f},
    {".5", 0.5f},
    {"-0.75", -0.75f},
    {"+3", 3.0f},
    {"7", 7.0f},
    {"3.", 3.0f},
    {"-,25", -0.25f},
    {"1,5.3", 1.5f},  // comma and point: the point ends the number
    {"1.5,3", 1.5f},
    {"", 0.0f},
    {"-", 0.0f},
    {"+", 0.0f},
    {".", 0.0f},
    {",", 0.0f},
    {"-.", 0.0f},
    {"a", 0.0f},
    {"1,2,3", 0.0f},
    {"1.2.3", 0.0f},
    {"1e5", 0.0f},
    {" 5", 0.0f},
    {"5 ", 0.0f},
    {"5-", 0.0f},
    {"--5", 0.0f},
    {"12a", 0.0f},
    {"1\xC2\xB0", 0.0f},  // "1°"
    {k30Cifre, kValore30Cifre},
    {k30Cifre + ".5", kValore30Cifre},
    {"1" + k30Cifre, 0.0f},               // 31 digits
    {"-" + k30Cifre, 0.0f},               // 31 characters before the point
    {"-" + k30Cifre.substr(1), -static_cast<Single>(1.1111111111111111111111111111e28)},
};

// The plain number reader: the leading number of any text.
const CasoValore kTesti[] = {
    {"12,5 cm", 12.5f},
    {"  -3.25xyz", -3.25f},
    {"\t+.5", 0.5f},
    {"1,5,6", 1.5f},
    {"1.", 1.0f},
    {"2e3", 2000.0f},
    {"2.5E-1", 0.25f},
    {"2e", 2.0f},
    {"2e+", 2.0f},
    {"1 5", 1.0f},
    {"0x10", 0.0f},
    {"abc", 0.0f},
    {"", 0.0f},
    {".", 0.0f},
    {"-", 0.0f},
    {"- 5", 0.0f},
    {"inf", 0.0f},
    {"nan", 0.0f},
    {"1e39", 0.0f},  // beyond single precision
    {"1e400", 0.0f},
    {"3.4e38", 3.4e38f},
    {"0.1", 0.1f},
};

struct CasoFormato {
    double valore;
    int decimali;
    const char* atteso;
};

const CasoFormato kFormati[] = {
    {2.0, 3, "2.000"},
    {2.0, 0, "2"},
    {2.0, -1, "2"},
    {0.0, 2, "0.00"},
    {-1234.5678, 2, "-1234.57"},
    {1234567.0, 2, "1234567.00"},  // no thousands separators
    {1e20, 0, "100000000000000000000"},
    {0.25, 1, "0.3"},  // exactly half-way: away from zero
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    {0.0625, 3, "0.063"},
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {0.5, 0, "1"},
    {9.5, 0, "10"},
    {-99.5, 0, "-100"},
    {9.995, 2, "9.99"},   // stored as 9.99499999...: below the half
    {1.005, 2, "1.00"},   // stored as 1.00499999...
    {0.15, 1, "0.1"},     // stored as 0.14999999...
    {0.05, 1, "0.1"},     // stored as 0.05000000000000000277
    {0.1f, 8, "0.10000000"},
    {0.1f, 9, "0.100000001"},  // the single-precision value, promoted exactly
    {12.3456f, 3, "12.346"},
    {0.004, 2, "0.00"},
    {-0.004, 2, "0.00"},  // rounds to zero: no sign
    {-0.4, 0, "0"},
    {-0.0, 2, "0.00"},
    {-0.005, 2, "-0.01"},  // stored as -0.00500000000000000010
    {std::numeric_limits<double>::quiet_NaN(), 2, "nan"},
    {-std::numeric_limits<double>::quiet_NaN(), 2, "nan"},
    {std::numeric_limits<double>::infinity(), 2, "inf"},
    {-std::numeric_limits<double>::infinity(), 2, "-inf"},
};

void ControllaValori(Single (*funzione)(std::string_view), const CasoValore* casi, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const Single v = funzione(casi[i].testo);
        EXPECT_EQ(v, casi[i].atteso) << "\"" << casi[i].testo << "\"";
        EXPECT_FALSE(std::signbit(v) && v == 0.0f) << "negative zero from \"" << casi[i].testo << "\"";
    }
}

void ControllaFormati() {
    for (const auto& c : kFormati)
        EXPECT_EQ(FormattaNumero(c.valore, c.decimali), c.atteso) << c.valore << " with " << c.decimali;
}

}  // namespace

TEST(ValoreNumerico, EntriesOfDialogs) { ControllaValori(ValoreNumerico, kNumerici, std::size(kNumerici)); }

TEST(ValoreTesto, LeadingNumberOfAText) { ControllaValori(ValoreTesto, kTesti, std::size(kTesti)); }

TEST(VirgolaInPunto, OnlyTheFirstComma) {
    const struct {
        const char* testo;
        const char* atteso;
    } casi[] = {{"1,5,6", "1.5,6"}, {"12.5", "12.5"}, {"", ""}, {",", "."}, {"a,b", "a.b"}};
    for (const auto& c : casi) EXPECT_EQ(VirgolaInPunto(c.testo), c.atteso) << c.testo;
}

TEST(FormattaNumero, FixedDecimalsAndRounding) { ControllaFormati(); }

// The desktop toolkit sets the user's locale: an Italian one writes and reads
// "," decimals in printf/strtod and in the C++ streams. The number text must
// not change.
TEST(NumberText, UnchangedUnderItalianLocale) {
    test::LocaleItaliana locale;
    ASSERT_TRUE(locale.esito());
    ControllaFormati();
    ControllaValori(ValoreNumerico, kNumerici, std::size(kNumerici));
    ControllaValori(ValoreTesto, kTesti, std::size(kTesti));
}

TEST(TitoloAvviso, ByLanguage) {
    Mod.LinguaInglese = 0;
    EXPECT_EQ(TitoloAvviso(), "Attenzione!");
    Mod.LinguaInglese = 1;
    EXPECT_EQ(TitoloAvviso(), "Warning!");
    Mod.LinguaInglese = 0;
}

TEST(FormattaNumero, LongDecimalCountsStayBounded) {
    const std::string s = FormattaNumero(1.5, 1100);
    EXPECT_EQ(s.size(), 1102u);
    EXPECT_EQ(s.substr(0, 6), "1.5000");
    EXPECT_EQ(s.find_first_not_of('0', 3), std::string::npos);
    // Counts beyond the 16-bit range are cut to it, not allocated.
    EXPECT_EQ(FormattaNumero(0.5, 1 << 30).size(), 2u + 32767u);
}

// A stored value shown in a display unit: the digits of the value, not those
// of its single-precision neighbour.
TEST(FormattaConvertito, TheStoredValueWithoutFloatDigits) {
    const struct {
        Single valore;
        double fattore;
        int decimali;
        const char* atteso;
    } casi[] = {
        {2.1f, 0.1, 8, "0.2100000"},          // daN/cm2 to N/mm2
        {-1.44f, 0.1, 8, "-0.1440000"},
        {0.864f, 0.1, 8, "0.08640000"},
        {0.86399996f, 0.1, 8, "0.08640000"},  // a computed value: 0.086399996, cut to 8 decimals
        {-0.775f, 0.0064516, 8, "-0.00499999"},  // ton/inch2: those digits are the value's
        {1.62f, 1.0, 4, "1.6200"},
        {250.0f, 1.0, 1, "250.0"},
        {0.0f, 0.1, 8, "0.00000000"},
        {-0.0f, 0.1, 3, "0.000"},
        {-0.0001f, 1.0, 3, "0.000"},          // no "-0.000"
        {123.0f, 0.01, 0, "1"},               // no decimals: FormattaNumero's rounding
        {2.5f, 1.0, 0, "3"},
        {1e-12f, 0.1, 8, "0.00000000"},       // nothing short reads back: all the decimals
    };
    for (const auto& c : casi)
        EXPECT_EQ(FormattaConvertito(c.valore, c.fattore, c.decimali), c.atteso) << c.valore << " x " << c.fattore;
    EXPECT_EQ(FormattaConvertito(std::numeric_limits<Single>::infinity(), 0.1, 4), "inf");
    EXPECT_EQ(FormattaConvertito(-std::numeric_limits<Single>::infinity(), 0.1, 4), "-inf");
    EXPECT_EQ(FormattaConvertito(std::nanf(""), 0.1, 4), "nan");
    EXPECT_EQ(FormattaConvertito(1.5f, 0.0, 2), "0.00");  // no unit: no factor
}

// A single-precision value holds seven significant digits: a converted value
// prints no digit beyond them, nor a zero that fills the column past them,
// whatever the column's decimals, and a column that shows seven digits or
// fewer is cut once, on the value's own text.
TEST(FormattaConvertito, SevenSignificantDigits) {
    const struct {
        Single valore;
        double fattore;
        int decimali;
        const char* atteso;
    } casi[] = {
        {1.3399999f, 0.1, 8, "0.1340000"},     // daN/cm2 to N/mm2: 0.13399999
        {2.4509006f, 0.1, 8, "0.2450901"},     // 0.24509006
        {1080.9681f, 0.1, 5, "108.0968"},      // 108.09681
        {-1080.9681f, 0.1, 5, "-108.0968"},
        {1080.9681f, 0.1, 3, "108.097"},       // seven digits or fewer: as before
        {12.344999f, 0.1, 3, "1.234"},         // one rounding, not 1.2345 then 1.235
        {12.344999f, 0.1, 8, "1.234500"},
        {33.333332f, 0.03, 8, "1.000000"},     // 0.99999996: the carry runs through
        {123456792.0f, 10.0, 0, "1234568000"},  // beyond seven digits: zeros
        {123456792.0f, 10.0, 2, "1234568000"},
        {-0.00004f, 0.01, 8, "-0.00000040"},  // small: all its decimals
        {0.0f, 0.1, 8, "0.00000000"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(FormattaConvertito(c.valore, c.fattore, c.decimali), c.atteso) << c.valore << " x " << c.fattore;
}

// In the stored unit (factor 1) the text is FormattaNumero's, as the files
// write it, with no digit past the seventh significant one, while a converted
// value breaks a tie on its decimal text.
TEST(FormattaConvertito, StoredUnitWritesAsFormattaNumero) {
    for (const Single v : {1.00005f, 0.864f, -27.875f, 1e-12f, 0.0f})
        for (const int decimali : {0, 1, 3, 4}) EXPECT_EQ(FormattaConvertito(v, 1.0, decimali), FormattaNumero(v, decimali)) << v;
    EXPECT_EQ(FormattaConvertito(1.00005f, 1.0, 4), "1.0000");  // 1.0000499 stored
    // Beyond seven digits, fewer decimals, FormattaNumero's rounding; the
    // integer digits all stay.
    const struct {
        Single valore;
        int decimali;
        const char* atteso;
    } lunghi[] = {
        {23456.789f, 1, "23456.8"},   {23456.789f, 3, "23456.79"},  {23456.789f, 8, "23456.79"},
        {44690.36f, 4, "44690.36"},   // not 44690.3594, the binary value's digits
        {-20000.0f, 4, "-20000.00"},  {2500000.0f, 1, "2500000"},   {123456792.0f, 3, "123456792"},
        {1.00005f, 8, "1.000050"},    {0.864f, 8, "0.8640000"},     {-27.875f, 8, "-27.87500"},
        {1e-12f, 8, "0.00000000"},    {0.0f, 8, "0.00000000"},
    };
    for (const auto& c : lunghi) EXPECT_EQ(FormattaConvertito(c.valore, 1.0, c.decimali), c.atteso) << c.valore;
    EXPECT_EQ(FormattaConvertito(27.875f, 0.01, 4), "0.2788");   // 0.27875 m: half away from zero
    EXPECT_EQ(FormattaConvertito(-27.875f, 0.01, 4), "-0.2788");
    EXPECT_EQ(FormattaConvertito(27.8749f, 0.01, 4), "0.2787");
    EXPECT_EQ(FormattaConvertito(-0.00004f, 0.01, 4), "0.0000");  // no "-0.0000"
    EXPECT_EQ(FormattaConvertito(99.995f, 0.01, 2), "1.00");       // the carry runs through
}
