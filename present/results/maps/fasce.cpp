#include "present/results/maps/fasce.h"

#include "core/numeric.h"
#include "report/results_text/scala_colori.h"

namespace vantora {

namespace {
constexpr Long Colore(int r, int g, int b) { return r + 256 * g + 65536 * b; }
}  // namespace

Long ColoreFascia(Integer fascia) {
    switch (fascia) {
        case -1:
        case 0: return Colore(0, 0, 200);
        case 1: return Colore(0, 40, 255);
        case 2: return Colore(0, 160, 255);
        case 3: return Colore(0, 255, 170);
        case 4: return Colore(0, 255, 0);
        case 5: return Colore(255, 255, 0);
        case 6: return Colore(255, 210, 0);
        case 7: return Colore(255, 120, 0);
        case 8: return Colore(255, 0, 0);
        case 9:
        case 10: return Colore(200, 0, 0);
        default: return 0;
    }
}

Long ColoreDaValore(Single v, Single minimo, Single massimo) {
    const Single r = massimo - minimo;
    Long f = 5;
    if (r > 0.0001f) {
        // Single precision as the scale has always computed it: 0.35 on 0..1
        // is 3.5 here (band 3) but 3.4999999 in double (band 2).
        const Single q = (v - minimo) * 10.0f / r;
        const auto arrotondato = ArrotondaIntero(q, -32768, 32767);
        if (!arrotondato) return 0;
        f = *arrotondato;
        // A band clamped at the ends of the 16-bit range is outside the
        // scale: black, never an overflow.
        if (f == -32768 || f == 32767) return 0;
    }
    return ColoreFascia(static_cast<Integer>(f - 1));
}

Long ColoreDaValore(Single v) { return ColoreDaValore(v, MinScalaColori, MaxScalaColori); }

}  // namespace vantora
