/*
 * Checks the numeric patterns (zero padding, percentages, exponents, regional decimals) by
 * comparing whole output strings. The table test feeds a row's value to its formatter under '.'
 * and then under ',', so one row fixes both the digits and the separator. That separator is shared
 * state behind free functions, which is why a scoped guard sets it and puts it back to '.' before
 * the next check. Further tests cover non-finite values, a separator that is refused and a global
 * Italian locale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/numtext.h"
#include "tests/support/locale_italiana.h"

namespace vantora {
namespace {

// The destructor restores '.', not the separator found on entry, so guards must not be nested:
// leaving an inner one would undo the outer one's choice.
class SeparatoreGuardia {
public:
    explicit SeparatoreGuardia(char c) { ImpostaSeparatoreDecimale(c); }
    ~SeparatoreGuardia() { ImpostaSeparatoreDecimale('.'); }
};

struct CasoPattern {
    const char* nome;
    std::string (*funzione)(double);
    double valore;
    const char* punto;
    const char* virgola;
};

// Fixing the digit or decimal count in these wrappers gives them one common signature, as
// CasoPattern holds a plain function pointer.
std::string Zeri2(double v) { return FormattaZeri(v, 2); }
std::string Zeri3(double v) { return FormattaZeri(v, 3); }
std::string Perc1(double v) { return FormattaPercentuale(v, 1); }
std::string Perc2(double v) { return FormattaPercentuale(v, 2); }
std::string Esp(double v) { return FormattaEsponenziale(v); }
std::string Loc2(double v) { return FormattaNumeroLocale(v, 2); }
std::string Loc0(double v) { return FormattaNumeroLocale(v, 0); }

TEST(PatternNumeri, OgniPatternConIDueSeparatori) {
    const CasoPattern casi[] = {
        {"00 pads", Zeri2, 7, "07", "07"},
        {"000 pads", Zeri3, 7, "007", "007"},
        {"000 keeps long numbers", Zeri3, 1234, "1234", "1234"},
        {"000 sign first", Zeri3, -5, "-005", "-005"},
        {"000 rounds half away", Zeri3, 2.5, "003", "003"},
        {"00 of zero", Zeri2, 0, "00", "00"},
        {"0.0 % of 0.2", Perc1, 0.2f, "20.0 %", "20,0 %"},
        {"0.00 % of 0.5", Perc2, 0.5, "50.00 %", "50,00 %"},
        {"E+ small", Esp, 0.0018, "1.800 E-3", "1,800 E-3"},
        {"E+ large", Esp, 1800, "1.800 E+3", "1,800 E+3"},
        {"E+ zero", Esp, 0, "0.000 E+0", "0,000 E+0"},
        {"E+ one", Esp, 1, "1.000 E+0", "1,000 E+0"},
        {"E+ negative", Esp, -0.0025, "-2.500 E-3", "-2,500 E-3"},
        {"E+ rounds into next decade", Esp, 9.9996e-4, "1.000 E-3", "1,000 E-3"},
        {"E+ single precision unit weight", Esp, static_cast<double>(0.0018f), "1.800 E-3", "1,800 E-3"},
        {"0.00 pattern", Loc2, 2.5, "2.50", "2,50"},
        {"0 pattern", Loc0, 7.5, "8", "8"},
    };
    for (const auto& c : casi) {
        {
            SeparatoreGuardia g('.');
            EXPECT_EQ(c.funzione(c.valore), c.punto) << c.nome;
        }
        {
            SeparatoreGuardia g(',');
            EXPECT_EQ(c.funzione(c.valore), c.virgola) << c.nome;
        }
    }
}

TEST(PatternNumeri, ValoriNonFinitiComeFormattaNumero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FormattaEsponenziale(nan), "nan");
    EXPECT_EQ(FormattaZeri(-std::numeric_limits<double>::infinity(), 3), "-inf");
}

TEST(PatternNumeri, SeparatoreSoloPuntoOVirgola) {
    SeparatoreGuardia g(',');
    // An unsupported character is ignored and leaves the guard's ',' in force.
    ImpostaSeparatoreDecimale(';');
    EXPECT_EQ(SeparatoreDecimale(), ',');
    // FormattaNumero never takes the regional separator.
    EXPECT_EQ(FormattaNumero(2.5, 1), "2.5");
}

TEST(PatternNumeri, LaLocaleGlobaleNonConta) {
    test::LocaleItaliana it;
    ASSERT_TRUE(it.esito());
    SeparatoreGuardia g('.');
    EXPECT_EQ(FormattaNumeroLocale(2.5, 2), "2.50");
    EXPECT_EQ(FormattaEsponenziale(0.0018), "1.800 E-3");
}

}  // namespace
}  // namespace vantora
