/*
 * Turns invalid arithmetic into exceptions and keeps the note that an error was trapped. The
 * functions test their arguments first, so that the error number names the cause, and most pass
 * their result through Finito, which catches what overflowed. A caller that traps the exception
 * gets its number from NumeroErroreTrappato and the message from TestoErroreCalcolo, which also
 * raises the flag; the flag stays up until AzzeraErroreTrappato.
 */
#include "core/checked_math.h"

#include <atomic>
#include <cmath>
#include <limits>

#include "core/model.h"

namespace vantora {

// The text of what() is fixed in the language current at the throw; descrizione() looks it up
// again at each call.
ErroreCalcolo::ErroreCalcolo(int numero)
    : std::runtime_error(std::to_string(numero) + " " + DescrizioneErroreCalcolo(numero)), numero_(numero) {}

std::string ErroreCalcolo::descrizione() const { return DescrizioneErroreCalcolo(numero_); }

std::string DescrizioneErroreCalcolo(int numero) {
    const bool inglese = Mod.LinguaInglese != 0;
    switch (numero) {
        case kErroreArgomento: return inglese ? "Invalid procedure call or argument" : "Argomento non valido";
        case kErroreOverflow: return "Overflow";
        case kErroreIndice: return inglese ? "Subscript out of range" : "Indice non compreso nell'intervallo";
        case kErroreDivisione: return inglese ? "Division by zero" : "Divisione per zero";
        default: break;
    }
    return inglese ? "Application-defined or object-defined error" : "Errore definito dall'applicazione";
}

int NumeroErroreTrappato(const std::exception& e) {
    if (const auto* calcolo = dynamic_cast<const ErroreCalcolo*>(&e)) return calcolo->numero();
    if (dynamic_cast<const std::out_of_range*>(&e) != nullptr) return kErroreIndice;
    return kErroreArgomento;
}

namespace {
// Relaxed order is enough: the flag carries no other data between threads.
std::atomic<bool> erroreTrappato{false};
}  // namespace

void SegnalaErroreTrappato() { erroreTrappato.store(true, std::memory_order_relaxed); }
bool ErroreTrappato() { return erroreTrappato.load(std::memory_order_relaxed); }
void AzzeraErroreTrappato() { erroreTrappato.store(false, std::memory_order_relaxed); }

std::string TestoErroreCalcolo(const std::string& tag, int numero) {
    SegnalaErroreTrappato();
    return tag + std::to_string(numero) + "\r\n" + DescrizioneErroreCalcolo(numero);
}

double Finito(double x) {
    if (!std::isfinite(x)) throw ErroreCalcolo(kErroreOverflow);
    return x;
}

double Dividi(double a, double b) {
    // Tested before dividing, so that 0/0 gives error 11 and not the overflow Finito would report
    // for its NaN.
    if (b == 0) throw ErroreCalcolo(kErroreDivisione);
    return Finito(a / b);
}

double Radice(double x) {
    // NaN compares false with 0, so it needs its own test.
    if (std::isnan(x) || x < 0) throw ErroreCalcolo(kErroreArgomento);
    return std::sqrt(x);
}

double Logaritmo(double x) {
    if (std::isnan(x) || x <= 0) throw ErroreCalcolo(kErroreArgomento);
    return Finito(std::log(x));
}

double Logaritmo10(double x) {
    if (std::isnan(x) || x <= 0) throw ErroreCalcolo(kErroreArgomento);
    return Finito(std::log10(x));
}

double Potenza(double base, double esponente) {
    if (std::isnan(base) || std::isnan(esponente)) throw ErroreCalcolo(kErroreArgomento);
    // -8 to the power 0.5 is refused here, while -2 to the power 3 goes on and gives -8.
    if (base < 0 && esponente != std::trunc(esponente)) throw ErroreCalcolo(kErroreArgomento);
    if (base == 0 && esponente < 0) throw ErroreCalcolo(kErroreDivisione);
    return Finito(std::pow(base, esponente));
}

double Esponenziale(double x) { return Finito(std::exp(x)); }

double Tangente(double x) { return Finito(std::tan(x)); }

float ASingolo(double x) {
    // The range is tested before the cast, since converting a double beyond the float range is
    // undefined behaviour.
    if (!std::isfinite(x) || std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max()))
        throw ErroreCalcolo(kErroreOverflow);
    return static_cast<float>(x);
}

}  // namespace vantora
