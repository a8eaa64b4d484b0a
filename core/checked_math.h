// Checked arithmetic for the solvers. The calculation routines trap their own
// run-time errors (a division by zero, an overflow, the logarithm or square
// root of a value out of its domain, a negative base to a fractional power)
// and turn them into a result code and a message; C++ raises nothing for
// these, so the solvers go through these helpers, which throw ErroreCalcolo
// with the error's number and description. NaN and infinity never reach a
// stored record silently.
#pragma once

#include <stdexcept>
#include <string>

namespace vantora {

// Run-time error numbers of the calculation traps.
inline constexpr int kErroreArgomento = 5;     // invalid argument (domain)
inline constexpr int kErroreOverflow = 6;      // overflow, not a finite number
inline constexpr int kErroreIndice = 9;        // subscript out of range
inline constexpr int kErroreDivisione = 11;    // division by zero

class ErroreCalcolo : public std::runtime_error {
public:
    explicit ErroreCalcolo(int numero);
    int numero() const { return numero_; }
    // The description in the current language.
    std::string descrizione() const;

private:
    int numero_;
};

// The run-time error number of an error caught by a trapping routine: the
// number of an ErroreCalcolo, 9 for an index out of range, 5 otherwise.
int NumeroErroreTrappato(const std::exception& e);

// Description of an error number in the current language (Mod.LinguaInglese).
std::string DescrizioneErroreCalcolo(int numero);

// The message of a trapped error: tag (e.g. "Error Spinta Passiva - "),
// number, a line break and the description. Building it notes the trapped
// error (SegnalaErroreTrappato).
std::string TestoErroreCalcolo(const std::string& tag, int numero);

// A run that trapped an internal error (its message built by
// TestoErroreCalcolo, or the like) says so here, so that a batch caller can
// tell it from a run that went through; the run itself goes on as before.
// An element the run finds not calculable is no such error. EseguiCalcolo
// clears it before each run; any thread of the run may set it.
void SegnalaErroreTrappato();
bool ErroreTrappato();
void AzzeraErroreTrappato();

// a / b; a zero divisor is a division by zero, a non-finite result an overflow.
double Dividi(double a, double b);
// √x; x < 0 is an invalid argument.
double Radice(double x);
// Natural logarithm; x ≤ 0 is an invalid argument.
double Logaritmo(double x);
// Decimal logarithm; x ≤ 0 is an invalid argument.
double Logaritmo10(double x);
// base^esponente; a negative base with a fractional exponent is an invalid
// argument, 0 to a negative power a division by zero, a non-finite result an
// overflow.
double Potenza(double base, double esponente);
// e^x; overflow when not finite.
double Esponenziale(double x);
// tan x; overflow when not finite.
double Tangente(double x);
// Checks that a value is finite (overflow otherwise) and returns it.
double Finito(double x);
// A value narrowed to single precision; outside its range is an overflow.
float ASingolo(double x);

}  // namespace vantora
