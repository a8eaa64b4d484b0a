/*
 * Finds the head settlement of a pile under an axial load by one of two routes, chosen in
 * CedimentoPalo from the toe restraint. A restrained toe scales the elastic shortening taken from
 * the Winkler constants; any other pile is read off the load-settlement curve that the services in
 * CurvePali supply. Both routes use the magnitude of the force and answer
 * CedimentoPaloNonCalcolato when no value can be formed.
 */
#include "piles/capacity/settlement_check.h"

#include <cmath>
#include <limits>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/numeric.h"
#include "core/results.h"
#include "piles/capacity/pile_records.h"
#include "piles/winkler/single_pile_constants.h"
#include "piles/winkler/winkler_context.h"

namespace vantora {

ServiziCurvePali& CurvePali() {
    // One instance shared by all callers, returned by reference so that services connected once
    // stay connected.
    static ServiziCurvePali servizi;
    return servizi;
}

Integer SetCurvaCombinazione(Integer tipo) { return (tipo == 1 || tipo == 9) ? 0 : 1; }

Single CedimentoDaCurva(Single sforzo, Integer numPunti, const std::function<PuntoCurvaPalo(Long)>& punto) {
    // From daN to kN: a force of -50000 gives 500.
    const Single nk = ASingolo(std::fabs(static_cast<double>(sforzo)) / 100.0);
    for (Long k = 1; k <= numPunti; ++k) {
        const PuntoCurvaPalo pk = punto(k);
        if (pk.Carico > nk) {
            if (k == 1) return CedimentoPaloNonCalcolato;
            const PuntoCurvaPalo pp = punto(k - 1);
            // With points (400 kN, 2 mm) and (600 kN, 4 mm), a load of 500 kN gives 3 mm.
            return Interpola(pp.Carico, pp.Cedimento, pk.Carico, pk.Cedimento, nk);
        }
    }
    return CedimentoPaloNonCalcolato;
}

AccorciamentoPalo AccorciamentoPiedeVincolato(Long e) {
    AccorciamentoPalo a;
    ContestoWinklerPalo ctx;
    const CostantiWinklerPaloRisultato r = CostantiWinklerPalo(ctx, e);
    if (r.Stato != kStatoPaloCalcolato) return a;
    const Single portata = r.Profilo.PortataMax;
    const Single accorciamento = r.Profilo.Accorciamento;
    // Portata divides in CedimentoPiedeVincolato, so zero and non-finite values must stop here,
    // with Calcolato still false.
    if (!(std::isfinite(portata) && portata > 0 && std::isfinite(accorciamento) && accorciamento > 0)) return a;
    a.Calcolato = true;
    a.Accorciamento = accorciamento;
    a.Portata = portata;
    return a;
}

Single CedimentoPiedeVincolato(const AccorciamentoPalo& a, Single sforzo) {
    if (!a.Calcolato) return CedimentoPaloNonCalcolato;
    // The factor 10 turns cm into mm: 0.3 cm at 200000 daN gives 1.5 mm under 100000 daN.
    const double mm = 10.0 * static_cast<double>(a.Accorciamento) * std::fabs(static_cast<double>(sforzo)) /
                      static_cast<double>(a.Portata);
    // Tested while still a double, because narrowing a value beyond the Single range is undefined.
    if (!std::isfinite(mm) || mm > std::numeric_limits<Single>::max()) return CedimentoPaloNonCalcolato;
    return static_cast<Single>(mm);
}

Single CedimentoPalo(Long e, Integer tipoCombinazione, Single sforzo) {
    const Elemento& el = Mod.Elementi[e];
    // Decided before the curve services are looked at, so a restrained toe gets its settlement
    // even when none are connected.
    if (el.VincoloPiedeVert == 1) return CedimentoPiedeVincolato(AccorciamentoPiedeVincolato(e), sforzo);
    const ServiziCurvePali& curve = CurvePali();
    if (!curve.Collegati()) return CedimentoPaloNonCalcolato;
    const Integer set = SetCurvaCombinazione(tipoCombinazione);
    const Long riga = el.IndiceArchivioPali;
    const Integer n = curve.NumPunti(set, riga);
    return CedimentoDaCurva(sforzo, n, [&](Long k) { return curve.Punto(set, riga, k); });
}

}  // namespace vantora
