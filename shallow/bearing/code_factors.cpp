#include "shallow/bearing/code_factors.h"

#include <cmath>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/numeric.h"

namespace vantora {

namespace {

// Conditions of a row of the R-factor table.
enum class Tipo { A2, NonA2 };
enum class Approccio { Qualsiasi, Primo, Secondo };
enum class Norma { N2, Altre, Oltre4SismicaInerziale };

struct RegolaR {
    int numero;
    Tipo tipo;
    Approccio approccio;
    Norma norma;
    Single Impostazioni::*scorrimento;
    const char* nomeScorrimento;
    Single Impostazioni::*portanza;
    const char* nomePortanza;
};

// The partial resistance factors of shallow foundations, first match wins.
// NTC: R2 with the A2 combinations (approach 1, combination 2), R1 with the
// other combinations of approach 1, R3 with approach 2; the N2 twins serve
// the first NTC 2008 setting (Normativa 2); R3PortanzaBis is the bearing
// factor of seismic checks that carry the inertial-effect factors (NTC 2018).
constexpr RegolaR kRegoleR[] = {
    {1, Tipo::A2, Approccio::Qualsiasi, Norma::N2, &Impostazioni::R2ScorrimentoN2, "R2ScorrimentoN2",
     &Impostazioni::R2PortanzaN2, "R2PortanzaN2"},
    {2, Tipo::A2, Approccio::Qualsiasi, Norma::Altre, &Impostazioni::R2Scorrimento, "R2Scorrimento",
     &Impostazioni::R2Portanza, "R2Portanza"},
    {3, Tipo::NonA2, Approccio::Primo, Norma::N2, &Impostazioni::R1ScorrimentoN2, "R1ScorrimentoN2",
     &Impostazioni::R1PortanzaN2, "R1PortanzaN2"},
    {4, Tipo::NonA2, Approccio::Primo, Norma::Altre, &Impostazioni::R1Scorrimento, "R1Scorrimento",
     &Impostazioni::R1Portanza, "R1Portanza"},
    {5, Tipo::NonA2, Approccio::Secondo, Norma::N2, &Impostazioni::R3ScorrimentoN2, "R3ScorrimentoN2",
     &Impostazioni::R3PortanzaN2, "R3PortanzaN2"},
    {6, Tipo::NonA2, Approccio::Secondo, Norma::Oltre4SismicaInerziale, &Impostazioni::R3Scorrimento,
     "R3Scorrimento", &Impostazioni::R3PortanzaBis, "R3PortanzaBis"},
    {7, Tipo::NonA2, Approccio::Secondo, Norma::Altre, &Impostazioni::R3Scorrimento, "R3Scorrimento",
     &Impostazioni::R3Portanza, "R3Portanza"},
};

constexpr Integer kTipoA2 = 9;

}  // namespace

FattoriParziali ScegliFattoriParziali(Integer tipo, Integer sisma, Integer normativa, Integer approccio,
                                      Integer effettiInerziali, const Impostazioni& imp) {
    FattoriParziali f;
    f.Sismica = sisma != 0 ? 1 : 0;
    const Tipo t = tipo == kTipoA2 ? Tipo::A2 : Tipo::NonA2;
    const Approccio a = approccio == 1 ? Approccio::Primo : Approccio::Secondo;
    for (const RegolaR& r : kRegoleR) {
        if (r.tipo != t) continue;
        if (r.approccio != Approccio::Qualsiasi && r.approccio != a) continue;
        bool vale = false;
        switch (r.norma) {
            case Norma::N2: vale = normativa == 2; break;
            case Norma::Oltre4SismicaInerziale: vale = normativa > 4 && sisma != 0 && effettiInerziali != 0; break;
            case Norma::Altre: vale = true; break;
        }
        if (!vale) continue;
        f.Scorrimento = imp.*(r.scorrimento);
        f.Portanza = imp.*(r.portanza);
        f.NomeScorrimento = r.nomeScorrimento;
        f.NomePortanza = r.nomePortanza;
        f.Regola = r.numero;
        break;
    }
    return f;
}

void FattoriParzialiCmb(Integer tipo, Integer sisma, Single& fattoreScorrimento, Single& fattorePortanza,
                        Long& sismica) {
    const FattoriParziali f =
        ScegliFattoriParziali(tipo, sisma, Mod.Normativa, Imp.ApproccioProgetto, Imp.EffettiInerziali, Imp);
    fattoreScorrimento = f.Scorrimento;
    fattorePortanza = f.Portanza;
    sismica = f.Sismica;
}

DivisoriPortanza DivisoriTerminiPortanza(Integer tipo, Long sismica, Integer normativa, Single fattorePortanza,
                                         const Impostazioni& imp) {
    DivisoriPortanza d;
    const bool tensioniAmmissibili = tipo == 0 || tipo == 2 || tipo == 3 || tipo == 4;
    if (tensioniAmmissibili) {
        if (sismica == 1) {
            d = {imp.FcSismico, imp.FqSismico, imp.FgSismico, imp.FqSismico};
        } else {
            d = {imp.FcStatico, imp.FqStatico, imp.FgStatico, imp.FqStatico};
        }
    } else if (normativa == 2 || normativa >= 4) {
        d = {fattorePortanza, fattorePortanza, fattorePortanza, fattorePortanza};
    }
    return d;
}

bool ScorrimentoDivisoPerR(Integer normativa) { return normativa == 2 || normativa >= 4; }

FattoriM2 ScegliFattoriM2(Long sismico, Single tanFiStatico, Single cStatico, Single cuStatico, Single tanFiSismico,
                          Single cSismico, Single cuSismico) {
    if (sismico == 1) return {tanFiSismico, cSismico, cuSismico};
    return {tanFiStatico, cStatico, cuStatico};
}

Single DivisoreSpintaPassiva(Integer normativa, Long sismico, Single coeffResistenzaLaterale) {
    return normativa > 4 && sismico != 0 ? coeffResistenzaLaterale : 1.0f;
}

bool PaolucciPeckerApplicabile(Single kh, Single phiGradi) {
    return !(kh >= static_cast<Single>(Tangente(static_cast<double>(phiGradi) * kRadianteGrado)));
}

FattoriInerziali FattoriPaolucciPecker(Single kh, Single phiGradi) {
    FattoriInerziali f;
    f.Kh = kh;
    if (!std::isfinite(kh) || !std::isfinite(phiGradi)) return f;
    // Whole degrees, halves to even.
    f.Fi = static_cast<Long>(std::nearbyint(static_cast<double>(phiGradi)));
    if (!PaolucciPeckerApplicabile(kh, phiGradi)) return f;
    const Single fiRad = static_cast<Single>(static_cast<double>(f.Fi) * kRadianteGrado);
    const double tanFi = Tangente(static_cast<double>(fiRad));
    f.Zc = static_cast<Single>(1.0 - 0.32 * static_cast<double>(kh));
    if (kh > 0 && kh >= static_cast<Single>(tanFi))
        f.Zq = 0.0f;  // kh at or past tan of the rounded angle: zq at its limit
    else if (tanFi > 0)
        f.Zq = static_cast<Single>(std::pow(1.0 - static_cast<double>(kh) / tanFi, 0.35));
    // else: the angle rounds to 0 and no kh acts: Zq stays 1.
    f.Applicati = true;
    return f;
}

}  // namespace vantora
