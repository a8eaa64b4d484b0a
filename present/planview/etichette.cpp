/*
 * Sizes and places the labels of the plan in pixels. TestoInPunto and TestoSuSegmento turn a text
 * and a height into a cell size, a start corner and an angle, and both end in ScriviTestoVista,
 * which drops what lies far off the picture. The two Cella functions repeat the same sizing
 * without drawing, so the two sets must change together.
 */
#include "present/planview/etichette.h"

#include <cmath>

#include "core/numeric.h"
#include "core/settings.h"
#include "present/planview/stato.h"
#include "present/planview/vista.h"

namespace vantora::pianta {

namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Impostazioni& impostazioni = Imp;

constexpr double kAltezzaMassima = 19.14544;

}  // namespace

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "Giù" has four bytes and
// gives 3.
int NumeroCaratteri(const std::string& testo) {
    int n = 0;
    for (unsigned char c : testo)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

CellaEtichetta CellaInPunto(const std::string& testo, double altezza) {
    if (altezza > 20) altezza = kAltezzaMassima;
    // The width comes from the unrounded height, unlike in CellaSuSegmento: 6.3 gives 2.52, so 3,
    // where the rounded 6 would give 2.
    const Long w = Arrotonda(altezza * 0.4);
    const Long h = Arrotonda(altezza);
    return {static_cast<double>(NumeroCaratteri(testo)) * static_cast<double>(w), static_cast<double>(h)};
}

CellaEtichetta CellaSuSegmento(const std::string& testo, double altezza) {
    if (altezza > 20) altezza = kAltezzaMassima;
    const Long h = Arrotonda(altezza);
    const Long w = Arrotonda(h * 0.3);
    return {static_cast<double>(NumeroCaratteri(testo)) * static_cast<double>(w), static_cast<double>(h)};
}

bool EtichettaEntra(const CellaEtichetta& cella, double larghezza, double altezza) {
    return std::isfinite(larghezza) && std::isfinite(altezza) && cella.larghezza <= larghezza &&
           cella.altezza <= altezza;
}

void ScriviTestoVista(Single x, Single y, Long altezza, Long larghezza, Long angolo, const std::string& testo,
                      Long colore) {
    Superficie* s = Picture1();
    if (!s) return;
    // Written as a negated range so that a NaN coordinate, which fails every comparison, is
    // dropped as well.
    if (!(x > -3000 && x < s->Larghezza() + 3000 && y > -3000 && y < s->Altezza() + 3000)) return;
    s->Testo(static_cast<double>(Arrotonda(x)), static_cast<double>(Arrotonda(y)), altezza, larghezza, angolo, testo,
             colore);
}

void TestoInPunto(Single x, Single y, double altezza, Long angolo, const std::string& testo, Long colore) {
    if (testo.empty()) return;
    // The limits apply to the height asked for, before the cap: 25 is drawn at 19.14544, 1000 is
    // not drawn.
    if (!(altezza > 5 && altezza < 1000)) return;
    if (altezza > 20) altezza = kAltezzaMassima;
    const Long w = Arrotonda(altezza * 0.4);
    const Long h = Arrotonda(altezza);
    const int n = NumeroCaratteri(testo);
    const double X = static_cast<double>(x) - n * static_cast<double>(w) / 2;
    const double Y = static_cast<double>(y) + static_cast<double>(h) / 2;
    ScriviTestoVista(static_cast<Single>(X), static_cast<Single>(Y), h, w, angolo, testo, colore);
}

void TestoSuSegmento(const std::string& testo, double x1, double y1, double x2, double y2, Single altezza) {
    TestoSuSegmento(testo, x1, y1, x2, y2, altezza, impostazioni.ColoreTesti);
}

void TestoSuSegmento(const std::string& testo, double x1, double y1, double x2, double y2, Single altezza,
                     Long colore) {
    if (!(Distanza(x1, y1, x2, y2) >= 0.001f)) return;
    if (testo.empty()) return;
    double a0 = altezza;
    if (!(a0 > 5 && a0 < 1000)) return;
    if (a0 > 20) a0 = kAltezzaMassima;
    double p1x = XVideo(x1), p1y = YVideo(y1), p2x = XVideo(x2), p2y = YVideo(y2);
    // With the ends ordered left to right the angle stays within 90 degrees either way, so the
    // text is not upside down.
    if (p1x > p2x) {
        std::swap(p1x, p2x);
        std::swap(p1y, p2y);
    }
    // A nearly vertical segment would divide by about zero; it takes -90 degrees, which becomes an
    // escapement of 90.
    const double a = std::fabs(p2x - p1x) <= 0.001 ? -1.570796326795 : std::atan((p2y - p1y) / (p2x - p1x));
    const Long e = -Arrotonda(a * 57.2957795);
    const Long h = Arrotonda(a0);
    const Long w = Arrotonda(h * 0.3);
    const double L = static_cast<double>(NumeroCaratteri(testo)) * w;
    // From the midpoint, goes back half the text length along the segment and one height along its
    // upper normal. With midpoint (100, 100), length 30, height 19 and angle 0, the corner is (85,
    // 81).
    const double X = (p1x + p2x) / 2 - (L / 2) * std::cos(a) + h * std::sin(a);
    const double Y = (p1y + p2y) / 2 - (L / 2) * std::sin(a) - h * std::cos(a);
    ScriviTestoVista(static_cast<Single>(X), static_cast<Single>(Y), h, w, e, testo, colore);
}

}  // namespace vantora::pianta
