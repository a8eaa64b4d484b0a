/*
 * Keeps one process-wide record of how a run ended; its setters only switch flags on, so a flag
 * stays up through later runs until AzzeraArrestoCalcolo replaces the whole record.
 */
#include "core/run_stop.h"

#include "core/rtf.h"

namespace vantora {
namespace {

struct Arresto {
    bool arrestato = false;
    bool nessunElemento = false;
    std::string testo;
};

Arresto& Stato() {
    static Arresto a;
    return a;
}

}  // namespace

void SegnalaArrestoCalcolo(const std::string& testo) {
    Stato().arrestato = true;
    Stato().testo = testo;
}

bool CalcoloArrestato() { return Stato().arrestato; }

const std::string& TestoArrestoCalcolo() { return Stato().testo; }

void AzzeraArrestoCalcolo() { Stato() = Arresto{}; }

// Fetching the line also raises the flag, so asking for the text alone marks the run as empty.
std::string ChiusuraNessunElementoCalcolato() {
    Stato().nessunElemento = true;
    return TestoNessunElementoCalcolato();
}

bool NessunElementoCalcolato() { return Stato().nessunElemento; }

}  // namespace vantora
