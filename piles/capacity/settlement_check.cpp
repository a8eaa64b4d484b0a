#include "piles/capacity/settlement_check.h"

#include <cmath>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/numeric.h"
#include "core/results.h"

namespace vantora {

ServiziCurvePali& CurvePali() {
    static ServiziCurvePali servizi;
    return servizi;
}

Integer SetCurvaCombinazione(Integer tipo) { return (tipo == 1 || tipo == 9) ? 0 : 1; }

Single CedimentoDaCurva(Single sforzo, Integer numPunti, const std::function<PuntoCurvaPalo(Long)>& punto) {
    const Single nk = ASingolo(std::fabs(static_cast<double>(sforzo)) / 100.0);
    for (Long k = 1; k <= numPunti; ++k) {
        const PuntoCurvaPalo pk = punto(k);
        if (pk.Carico > nk) {
            if (k == 1) return CedimentoPaloNonCalcolato;
            const PuntoCurvaPalo pp = punto(k - 1);
            return Interpola(pp.Carico, pp.Cedimento, pk.Carico, pk.Cedimento, nk);
        }
    }
    return CedimentoPaloNonCalcolato;
}

Single CedimentoPalo(Long e, Integer tipoCombinazione, Single sforzo) {
    const Elemento& el = Mod.Elementi[e];
    if (el.VincoloPiedeVert == 1) return 0.0f;
    const ServiziCurvePali& curve = CurvePali();
    if (!curve.Collegati()) return CedimentoPaloNonCalcolato;
    const Integer set = SetCurvaCombinazione(tipoCombinazione);
    const Long riga = el.IndiceArchivioPali;
    const Integer n = curve.NumPunti(set, riga);
    return CedimentoDaCurva(sforzo, n, [&](Long k) { return curve.Punto(set, riga, k); });
}

}  // namespace vantora
