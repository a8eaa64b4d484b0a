#include "core/physical_ranges.h"

#include <cmath>

#include "core/model.h"
#include "core/numtext.h"

namespace vantora {

bool NelIntervallo(const IntervalloFisico& intervallo, double valore) {
    return std::isfinite(valore) && valore >= intervallo.minimo && valore <= intervallo.massimo;
}

std::string FuoriIntervallo(const IntervalloFisico& intervallo, double valore) {
    const bool inglese = Mod.LinguaInglese != 0;
    const auto numero = [](double v) { return FormattaNumero(v, std::isfinite(v) && v != std::trunc(v) ? 2 : 0); };
    std::string ammesso;
    if (intervallo.minimo == std::numeric_limits<double>::lowest())
        ammesso = (inglese ? "allowed up to " : "ammesso fino a ") + numero(intervallo.massimo);
    else
        ammesso = (inglese ? "allowed from " : "ammesso da ") + numero(intervallo.minimo) + (inglese ? " to " : " a ") +
                  numero(intervallo.massimo);
    return std::string(inglese ? intervallo.nomeInglese : intervallo.nome) +
           (inglese ? " outside its physical range (" : " fuori dai limiti fisici (") + numero(valore) + "; " +
           ammesso + " " + intervallo.unita + ")";
}

}  // namespace vantora
