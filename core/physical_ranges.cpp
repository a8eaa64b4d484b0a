#include "core/physical_ranges.h"

#include <charconv>
#include <cmath>

#include "core/model.h"
#include "core/numtext.h"

namespace vantora {

bool NelIntervallo(const IntervalloFisico& intervallo, double valore) {
    if (intervallo.zeroAmmesso && valore == 0) return true;
    return std::isfinite(valore) && valore >= intervallo.minimo && valore <= intervallo.massimo;
}

bool ElementoConPali(const Elemento& el) {
    const std::string genere = el.Genere();
    return genere == "PAL" || genere == "PLP";
}

std::string FuoriIntervallo(const IntervalloFisico& intervallo, double valore) {
    const bool inglese = Mod.LinguaInglese != 0;
    const auto numero = [](double v) {
        // A value that two decimals would show as 0 is written in full, so
        // that it is never read as the 0 a range may allow.
        if (std::isfinite(v) && v != 0 && std::fabs(v) < 0.005) {
            char buf[64];
            const float f = static_cast<float>(v);
            const auto r = static_cast<double>(f) == v ? std::to_chars(buf, buf + sizeof buf, f)
                                                        : std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, r.ptr);
        }
        return FormattaNumero(v, std::isfinite(v) && v != std::trunc(v) ? 2 : 0);
    };
    std::string ammesso;
    if (intervallo.minimo == std::numeric_limits<double>::lowest())
        ammesso = (inglese ? "allowed up to " : "ammesso fino a ") + numero(intervallo.massimo);
    else
        ammesso = (inglese ? "allowed " : "ammesso ") +
                  std::string(intervallo.zeroAmmesso ? (inglese ? "0 or " : "0 o ") : "") +
                  (inglese ? "from " : "da ") + numero(intervallo.minimo) + (inglese ? " to " : " a ") +
                  numero(intervallo.massimo);
    return std::string(inglese ? intervallo.nomeInglese : intervallo.nome) +
           (inglese ? " outside its physical range (" : " fuori dai limiti fisici (") + numero(valore) + "; " +
           ammesso + " " + intervallo.unita + ")";
}

}  // namespace vantora
