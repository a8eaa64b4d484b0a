/*
 * Runs checked arithmetic on ordinary and faulty operands, expecting either a value or an
 * ErroreCalcolo carrying the fault's number, then checks how such a number becomes a message in
 * the language set in the global Mod.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/checked_math.h"
#include "core/model.h"

using namespace vantora;

// The kind of fault depends on the operands, not just the function: 0/0 and 0^-1 count as
// divisions, (-8)^(1/3) as a bad argument, and a NaN handed to Finito as an overflow.
TEST(CalcoloControllato, TrapsEveryFaultWithItsNumber) {
    struct Caso {
        const char* nome;
        std::function<double()> f;
        int numero;  // 0: no error
        double atteso;
    } casi[] = {
        {"1/0", [] { return Dividi(1, 0); }, kErroreDivisione, 0},
        {"0/0", [] { return Dividi(0, 0); }, kErroreDivisione, 0},
        {"huge/tiny", [] { return Dividi(1e300, 1e-300); }, kErroreOverflow, 0},
        {"6/3", [] { return Dividi(6, 3); }, 0, 2},
        {"sqrt(-1)", [] { return Radice(-1); }, kErroreArgomento, 0},
        {"sqrt(0)", [] { return Radice(0); }, 0, 0},
        {"log(0)", [] { return Logaritmo(0); }, kErroreArgomento, 0},
        {"log10(-2)", [] { return Logaritmo10(-2); }, kErroreArgomento, 0},
        {"log10(100)", [] { return Logaritmo10(100); }, 0, 2},
        {"(-8)^(1/3)", [] { return Potenza(-8, 1.0 / 3); }, kErroreArgomento, 0},
        {"(-2)^3", [] { return Potenza(-2, 3); }, 0, -8},
        {"0^-1", [] { return Potenza(0, -1); }, kErroreDivisione, 0},
        {"10^400", [] { return Potenza(10, 400); }, kErroreOverflow, 0},
        {"exp(1000)", [] { return Esponenziale(1000); }, kErroreOverflow, 0},
        {"single(1e39)", [] { return static_cast<double>(ASingolo(1e39)); }, kErroreOverflow, 0},
        {"nan", [] { return Finito(std::nan("")); }, kErroreOverflow, 0},
    };
    for (const auto& c : casi) {
        try {
            const double v = c.f();
            // Reached only when nothing was thrown, so a row expecting a fault fails here and
            // shows the value it got instead.
            EXPECT_EQ(c.numero, 0) << c.nome << " gave " << v;
            EXPECT_DOUBLE_EQ(v, c.atteso) << c.nome;
        } catch (const ErroreCalcolo& e) {
            EXPECT_EQ(e.numero(), c.numero) << c.nome;
        }
    }
}

// No fixture resets Mod in these tests, so the language is put back at the end for whichever test
// runs next.
TEST(CalcoloControllato, MessageIsTagNumberLineBreakDescription) {
    Mod = Modello{};
    EXPECT_EQ(TestoErroreCalcolo("Error Spinta Passiva - ", 11), "Error Spinta Passiva - 11\r\nDivisione per zero");
    Mod.LinguaInglese = 1;
    EXPECT_EQ(TestoErroreCalcolo("Error Spinta Passiva - ", 11), "Error Spinta Passiva - 11\r\nDivision by zero");
    Mod.LinguaInglese = 0;
}
