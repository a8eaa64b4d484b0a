/*
 * Decides whether a value lies in a physical range and words the refusal shown to the user when it
 * does not. One test, NelIntervallo, serves typed fields and pile materials alike, so the
 * tolerance at a range's bounds is the same for both. Typed text is first turned into a number and
 * then tested. The messages are put together from the same range that was tested, with bounds and
 * values written by one formatter, in the language that Mod.LinguaInglese holds at the time of the
 * call. The checks on pile elements return their message as the result, and an empty string means
 * that nothing was refused.
 */
#include "core/physical_ranges.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "core/model.h"
#include "core/numtext.h"

namespace vantora {

namespace {

// A value in a message. A value that two decimals would show as 0 is
// written in full, so that it is never read as the 0 a range may allow.
std::string Numero(double v) {
    if (std::isfinite(v) && v != 0 && std::fabs(v) < 0.005) {
        char buf[64];
        // A value that came from single precision is written with the shortest digits that give
        // that float back: 0.001f reads "0.001", not the long tail its double would show.
        const float f = static_cast<float>(v);
        const auto r = static_cast<double>(f) == v ? std::to_chars(buf, buf + sizeof buf, f)
                                                    : std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }
    return FormattaNumero(v, std::isfinite(v) && v != std::trunc(v) ? 2 : 0);
}

// A value that meets a bound single precision cannot hold exactly (1.7):
// the setting typed or read as that bound is held as the float nearest to
// it, on either side. A bound a float holds exactly is compared as it is.
bool StessoSingolo(double valore, double limite) {
    constexpr double kMassimoSingolo = std::numeric_limits<float>::max();
    // Converting a double beyond the float range is undefined, so such values leave before the
    // casts. This also covers a range with no lower bound, whose minimum is the lowest double.
    if (std::fabs(valore) > kMassimoSingolo || std::fabs(limite) > kMassimoSingolo) return false;
    const auto f = static_cast<float>(limite);
    return static_cast<double>(f) != limite && static_cast<float>(valore) == f;
}

}  // namespace

bool NelIntervallo(const IntervalloFisico& intervallo, double valore) {
    // Tested before the bounds: a pile diameter of 0 passes although the minimum is 5, while 3 is
    // refused.
    if (intervallo.zeroAmmesso && valore == 0) return true;
    if (!std::isfinite(valore)) return false;
    // 1.7 held as a float is about 1.70000005, just above the maximum; StessoSingolo lets it
    // through.
    if (valore > intervallo.massimo && !StessoSingolo(valore, intervallo.massimo)) return false;
    if (!intervallo.minimoEscluso) return valore >= intervallo.minimo || StessoSingolo(valore, intervallo.minimo);
    // Above 0: a value the files' six decimals would write as 0 ("0.000000")
    // is no more above 0 than 0 itself, and the file would be refused when
    // read back.
    if (intervallo.minimo == 0) return valore >= kMinimoSopraZero;
    // An excluded minimum other than 0 is compared strictly, without the single precision
    // allowance.
    return valore > intervallo.minimo;
}

// With a diameter of 60, a cover of 29.9 passes and 30 does not. A negative or non-finite diameter
// is treated like 0, as not given.
bool CopriferroNelIntervallo(double copriferro, double diametro) {
    if (!std::isfinite(copriferro) || copriferro < 0) return false;
    if (!std::isfinite(diametro) || diametro <= 0) return true;
    return copriferro < diametro / 2;
}

bool ElementoConPali(const Elemento& el) {
    const std::string genere = el.Genere();
    return genere == "PAL" || genere == "PLP";
}

// Only the first failure is told: with both values wrong, the weight is named once the modulus has
// been corrected.
std::string MaterialePaloFuoriIntervallo(const Elemento& el) {
    if (!ElementoConPali(el)) return {};
    const bool inglese = Mod.LinguaInglese != 0;
    const std::string nome = (inglese ? "Element n. " : "Elemento n. ") + std::to_string(el.Numero) + ": ";
    if (!NelIntervallo(kIntervalloModuloPalo, el.EPalo)) return nome + FuoriIntervallo(kIntervalloModuloPalo, el.EPalo);
    if (!NelIntervallo(kIntervalloPesoPalo, el.PesoPalo)) return nome + FuoriIntervallo(kIntervalloPesoPalo, el.PesoPalo);
    return {};
}

std::string MaterialePaliFuoriIntervallo(long numero) {
    // The list is used from index 1, so its last valid index is size - 1. The cast comes before
    // the subtraction: an empty list gives -1 and no pass of the loop, where an unsigned size
    // would wrap round.
    const long ultimo = std::min<long>(numero, static_cast<long>(Mod.ElencoElementiPali.size()) - 1);
    for (long k = 1; k <= ultimo; ++k) {
        const Long e = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
        // An entry that is not the number of an element in the model is passed over, not reported.
        if (e < 1 || e > Mod.Elementi.limite()) continue;
        if (std::string causa = MaterialePaloFuoriIntervallo(Mod.Elementi[e]); !causa.empty()) return causa;
    }
    return {};
}

std::string TestoCalcoloNonEseguitoMateriale(const std::string& causa) {
    // `causa` must come without a final full stop, since the text added here begins with one.
    return causa + (Mod.LinguaInglese != 0
                        ? ". Correct the value in the element's properties: the calculation was not made."
                        : ". Correggere il valore nelle propriet\xc3\xa0 dell'elemento: il calcolo non \xc3\xa8 "
                          "stato eseguito.");
}

std::string FuoriIntervallo(const IntervalloFisico& intervallo, double valore) {
    return FuoriIntervallo(intervallo, valore, Mod.LinguaInglese != 0 ? intervallo.nomeInglese : intervallo.nome);
}

std::string FuoriIntervallo(const IntervalloFisico& intervallo, double valore, const std::string& nome) {
    const bool inglese = Mod.LinguaInglese != 0;
    const std::string ammesso = IntervalloAmmesso(intervallo);
    return nome + (inglese ? " outside its physical range (" : " fuori dai limiti fisici (") + Numero(valore) + "; " +
           ammesso + ")";
}

std::string ValoreFuoriIntervallo(const IntervalloFisico& intervallo, double valore, const std::string& nome) {
    const bool inglese = Mod.LinguaInglese != 0;
    return nome + " = " + Numero(valore) + (inglese ? " outside its physical range (" : " fuori dai limiti fisici (") +
           IntervalloAmmesso(intervallo) + ")";
}

std::string IntervalloAmmesso(const IntervalloFisico& intervallo) {
    const bool inglese = Mod.LinguaInglese != 0;
    std::string ammesso;
    // The lowest double stands for "no lower bound"; only the upper one is written.
    if (intervallo.minimo == std::numeric_limits<double>::lowest())
        ammesso = (inglese ? "allowed up to " : "ammesso fino a ") + Numero(intervallo.massimo);
    else if (intervallo.minimoEscluso)
        ammesso = (inglese ? "allowed " : "ammesso ") +
                  std::string(intervallo.zeroAmmesso ? (inglese ? "0 or " : "0 o ") : "") +
                  (inglese ? "above " : "oltre ") + Numero(intervallo.minimo) + (inglese ? " up to " : " fino a ") +
                  Numero(intervallo.massimo);
    else
        ammesso = (inglese ? "allowed " : "ammesso ") +
                  std::string(intervallo.zeroAmmesso ? (inglese ? "0 or " : "0 o ") : "") +
                  (inglese ? "from " : "da ") + Numero(intervallo.minimo) + (inglese ? " to " : " a ") +
                  Numero(intervallo.massimo);
    // The unit may be empty, as for the factors, but not null: its first character is read here.
    const std::string unita = *intervallo.unita != '\0' ? std::string(" ") + intervallo.unita : std::string();
    return ammesso + unita;
}

std::string CampoNonValido(const std::string& didascalia, const std::string& testo, const std::string& ammesso) {
    if (Mod.LinguaInglese != 0) return "Value not valid for \"" + didascalia + "\": \"" + testo + "\" (" + ammesso + ").";
    return "Valore non valido per \"" + didascalia + "\": \"" + testo + "\" (" + ammesso + ").";
}

std::string CampoNonValido(const std::string& didascalia, const std::string& testo,
                           const IntervalloFisico& intervallo) {
    return CampoNonValido(didascalia, testo, IntervalloAmmesso(intervallo));
}

bool TestoNelIntervallo(const std::string& testo, const IntervalloFisico& intervallo, double& valore) {
    const std::optional<double> v = NumeroDigitato(testo);
    if (!v) return false;
    // Set before the range test, so the caller gets the number even when it is refused; text that
    // is not a number leaves `valore` untouched.
    valore = *v;
    return NelIntervallo(intervallo, valore);
}

bool TestoNelIntervalloMostrato(const std::string& testo, const IntervalloFisico& intervallo, int decimali,
                                double& valore) {
    // Receives the rounded number only for the second test; `valore` keeps the number as typed.
    // With two decimals, 0.0001 passes the first test of a factor and fails the second as 0.
    double mostrato = 0;
    return TestoNelIntervallo(testo, intervallo, valore) &&
           TestoNelIntervallo(FormattaNumero(valore, decimali), intervallo, mostrato);
}

}  // namespace vantora
