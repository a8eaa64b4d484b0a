#include "core/numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/checked_math.h"
#include "core/platform/messages.h"

namespace vantora {

double Log10(Single x) { return std::log(static_cast<double>(x)) / std::log(10.0); }

double ArcoSeno(double x) {
    if (std::isnan(x)) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, x);
        SegnalaErroreTrappato();
        MostraMessaggio("Error Angolo - " + std::string(buf, r.ptr), "Vantora", Icona::Nessuna, Pulsanti::Ok);
        return 0.0;
    }
    if (x > 0.999) return kMezzoPiGreco;
    if (x < -0.999) return -kMezzoPiGreco;
    return std::atan(x / std::sqrt(1.0 - x * x));
}

void RuotaPunto(double xc, double yc, Single dx, Single dy, Single angolo, double& outX, double& outY) {
    const double rx = dx;
    const double ry = dy;
    const double r = std::sqrt(rx * rx + ry * ry);

    // Direction of the offset, in degrees. Only an offset with no part
    // across is taken as straight up or down: a small one (a plinth centre
    // 1 cm off its node, a corner 0.5 cm beside it) keeps its direction, so
    // the point lands where the offset puts it.
    double teta;
    if (dx == 0.0f) {
        teta = dy >= 0.0f ? 90.0 : 270.0;
    } else if (dy == 0.0f) {
        teta = dx >= 0.0f ? 0.0 : 180.0;
    } else {
        const double t = std::atan(std::fabs(static_cast<double>(dy) / static_cast<double>(dx))) / kRadianteGrado;
        if (dx > 0.0f && dy > 0.0f) teta = t;
        else if (dx < 0.0f && dy > 0.0f) teta = 180.0 - t;
        else if (dx < 0.0f) teta = 180.0 + t;
        else teta = 360.0 - t;
    }

    const double a = (static_cast<double>(angolo) + teta) * kRadianteGrado;
    outX = xc + r * std::cos(a);
    outY = yc + r * std::sin(a);
}

double PosizioneArchiviabile(double v) {
    if (!std::isfinite(v) || !(std::fabs(v) < 9e9)) return v;
    // v 1e6 < 9e15 < 2^53: the integer is exact, and the division gives the
    // nearest double to its decimal text, as the readers do.
    return std::nearbyint(v * 1e6) / 1e6;
}

Single Distanza(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return static_cast<Single>(std::sqrt(dx * dx + dy * dy));
}

Single Interpola(double x1, double y1, double x2, double y2, double x) {
    if (std::fabs(x2 - x1) > 0.001) return static_cast<Single>(y1 + (x - x1) * (y2 - y1) / (x2 - x1));
    return static_cast<Single>((y1 + y2) / 2.0);
}

std::optional<Long> ArrotondaIntero(double v, Long minimo, Long massimo) {
    if (!std::isfinite(v)) return std::nullopt;
    if (minimo > massimo) std::swap(minimo, massimo);
    if (v <= static_cast<double>(minimo)) return minimo;
    if (v >= static_cast<double>(massimo)) return massimo;
    // Within the bounds, so within the range of long long: round half to
    // even without depending on the floating-point rounding mode.
    const double basso = std::floor(v);
    const double diff = v - basso;
    double r = basso;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(basso, 2.0) != 0.0)) r = basso + 1.0;
    return static_cast<Long>(std::clamp(r, static_cast<double>(minimo), static_cast<double>(massimo)));
}

}  // namespace vantora
