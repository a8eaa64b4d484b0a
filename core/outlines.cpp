/*
 * Computes the four plan corners of foundation elements from their type, position and dimensions,
 * and works out whether a beam's extents describe its axis or two opposite corners. Bordi walks
 * the shared Mod.Elementi and hands each element to BordoElemento, which picks a beam, pile or
 * plinth construction and writes el.Vertici. The beam construction takes el.Ingombro as the axis,
 * so extents given as corners must first pass through AsseTrave, which rewrites them in place.
 * DimensioniPianta is separate: it gives the unturned plan sides and reads no corners.
 */
#include "core/outlines.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/model.h"
#include "core/numeric.h"
#include "core/platform/messages.h"
#include "core/platform/text.h"

namespace vantora {

namespace {

Single S(double v) { return static_cast<Single>(v); }

// Needs lunghezza above zero, since it divides by it. The angle is the inclination of the line,
// not its heading: dx = -3, dy = 4 gives arcsine 53.13, negated to -53.13 degrees. Because of
// ArcoSeno's 0.999 limit, a beam within about 2.5 degrees of the y axis is given exactly 90 or
// -90.
void BordoTrave(Elemento& el, double lunghezza, double dx, double dy) {
    const double x1 = el.Ingombro[0], y1 = el.Ingombro[1];
    const double x2 = el.Ingombro[2], y2 = el.Ingombro[3];
    const double s = dy / lunghezza;
    double alfa = ArcoSeno(s) / kRadianteGrado;
    if (dx < 0) alfa = -alfa;
    el.Angolo = S(alfa);
    // The angle is read back after narrowing, so the corners agree with the stored el.Angolo.
    const double t = el.Angolo;
    const double mezza = static_cast<double>(el.B) / 2;
    // The offsets of the sides, in single precision as the width is held;
    // each corner is then its end moved by them.
    const double o1x = S(mezza * std::cos((t + 90) * kRadianteGrado));
    const double o1y = S(mezza * std::sin((t + 90) * kRadianteGrado));
    const double o2x = S(mezza * std::cos((t + 270) * kRadianteGrado));
    const double o2y = S(mezza * std::sin((t + 270) * kRadianteGrado));
    // Corners 0 and 3 belong to the first end, 1 and 2 to the second. With dx >= 0 they run
    // clockwise (y up); with dx < 0 the same order runs counter-clockwise.
    el.Vertici[0] = {x1 + o1x, y1 + o1y};
    el.Vertici[1] = {x2 + o1x, y2 + o1y};
    el.Vertici[2] = {x2 + o2x, y2 + o2y};
    el.Vertici[3] = {x1 + o2x, y1 + o2y};
}

// a and b are half sides. The corners are listed from upper left, clockwise, as they stand before
// the turn.
void Rettangolo(Elemento& el, double a, double b, Single angolo) {
    const double off[4][2] = {{-a, b}, {a, b}, {a, -b}, {-a, -b}};
    for (int i = 0; i < 4; ++i)
        RuotaPunto(el.X1, el.Y1, S(off[i][0]), S(off[i][1]), angolo, el.Vertici[i].x, el.Vertici[i].y);
}

// Turns the outline's points first and then takes their extremes, so the box stays parallel to the
// plan axes whatever el.Angolo is.
template <std::size_t N>
void Scatola(Elemento& el, const std::array<OffsetPianta, N>& punti) {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (std::size_t i = 0; i < N; ++i) {
        double x = 0, y = 0;
        RuotaPunto(el.X1, el.Y1, punti[i].dx, punti[i].dy, el.Angolo, x, y);
        // The first point seeds the extremes; starting from 0 would stretch the box to the origin
        // for an element far from it.
        if (i == 0) {
            xmin = xmax = x;
            ymin = ymax = y;
            continue;
        }
        if (x <= xmin) xmin = x;
        if (x >= xmax) xmax = x;
        if (y <= ymin) ymin = y;
        if (y >= ymax) ymax = y;
    }
    el.Vertici[0] = {xmin, ymax};
    el.Vertici[1] = {xmax, ymax};
    el.Vertici[2] = {xmax, ymin};
    el.Vertici[3] = {xmin, ymin};
}

}  // namespace

// Starts from an equilateral triangle of side sx about its centroid and replaces each corner with
// two points, each sqrt(2) * e away from it. With sx = 300 and e = 50 the top pair is (-50, 223.2)
// and (50, 223.2).
std::array<OffsetPianta, 6> EsagonoPlp6(Single sx, Single e) {
    const double s = sx, d = e;
    return {{{S(-(0.5 * s + 0.366025 * d)), S(-(0.288675 * s + 1.366025 * d))},
             {S(-(0.5 * s + 1.366025 * d)), S(0.366025 * d - 0.288675 * s)},
             {S(-d), S(0.57735 * s + d)},
             {S(d), S(0.57735 * s + d)},
             {S(0.5 * s + 1.366025 * d), S(0.366025 * d - 0.288675 * s)},
             {S(0.5 * s + 0.366025 * d), S(-(0.288675 * s + 1.366025 * d))}}};
}

// A regular pentagon of side sx about its centre, with its sides moved outwards by e. With sx =
// 200 and e = 50 the base lies at -(137.6 + 50) = -187.6 and the apex at 170.1 + 61.8 = 231.9.
std::array<OffsetPianta, 5> PentagonoPlp9(Single sx, Single e) {
    const double s = sx, d = e;
    return {{{S(-(0.5 * s + 0.726543 * d)), S(-(0.688191 * s + d))},
             {S(-(0.809017 * s + 1.175571 * d)), S(0.262866 * s + 0.381966 * d)},
             {0, S(0.850651 * s + 1.236068 * d)},
             {S(0.809017 * s + 1.175571 * d), S(0.262866 * s + 0.381966 * d)},
             {S(0.5 * s + 0.726543 * d), S(-(0.688191 * s + d))}}};
}

// False only for a beam whose two extent points coincide; its angle and corners then keep their
// previous values.
bool BordoElemento(Elemento& el) {
    const std::string genere = el.Genere();
    if (genere == "TRV") {
        const double dx = el.Ingombro[2] - el.Ingombro[0];
        const double dy = el.Ingombro[3] - el.Ingombro[1];
        const double l = std::sqrt(dx * dx + dy * dy);
        if (l == 0) return false;
        BordoTrave(el, l, dx, dy);
        return true;
    }
    if (genere == "PAL") {
        const double r = el.DiametroPalo / 2;
        el.Vertici[0] = {el.X1 - r, el.Y1 + r};
        el.Vertici[1] = {el.X1 + r, el.Y1 + r};
        el.Vertici[2] = {el.X1 + r, el.Y1 - r};
        el.Vertici[3] = {el.X1 - r, el.Y1 - r};
        return true;
    }
    // Other kinds, and plinth codes matched by no branch below, also return true with their
    // corners untouched.
    if (genere != "PLP") return true;
    const std::string codice = el.Tipo.rifilato();
    const double e = el.DistanzaBordo, sx = el.InterasseX, sy = el.InterasseY;
    if (codice == "PLP 4")
        Rettangolo(el, e, e, 0);
    else if (codice == "PLP 5")
        Rettangolo(el, sx / 2 + e, e, el.Angolo);
    else if (codice == "PLP 7")
        Rettangolo(el, sx / 2 + e, sx / 2 + e, el.Angolo);
    else if (codice == "PLP 8" || codice == "PLP 10")
        Rettangolo(el, sx + e, sy / 2 + e, el.Angolo);
    else if (codice == "PLP 6")
        Scatola(el, EsagonoPlp6(el.InterasseX, el.DistanzaBordo));
    else if (codice == "PLP 9")
        Scatola(el, PentagonoPlp9(el.InterasseX, el.DistanzaBordo));
    return true;
}

// Up to a width of 50 the tolerance is 1; beyond that it is 2 percent, so 100 gives 2.
double TolleranzaIngombro(double b) { return std::max(1.0, 0.02 * std::fabs(b)); }

// Measures the extent points along and across the direction from node 1 to node 2. Coincident or
// non-finite nodes give SenzaVerso and leave el.Ingombro alone; otherwise it is rewritten, at
// least in node order. After a corner case has been moved onto the axis, a second call finds
// almost no offset and answers Asse.
AsseLetto AsseTrave(Elemento& el) {
    AsseLetto esito;
    const double ux0 = el.X2 - el.X1, uy0 = el.Y2 - el.Y1;
    const double lunghezza = std::hypot(ux0, uy0);
    if (!(lunghezza > 0) || !std::isfinite(lunghezza)) {
        esito.forma = FormaIngombro::SenzaVerso;
        return esito;
    }
    const double ux = ux0 / lunghezza, uy = uy0 / lunghezza;
    const double nx = -uy, ny = ux;
    double x1 = el.Ingombro[0], y1 = el.Ingombro[1], x2 = el.Ingombro[2], y2 = el.Ingombro[3];
    // Extents written as least and greatest coordinates list the points from
    // node 2 when the beam runs towards negative x or y.
    if ((x2 - x1) * ux + (y2 - y1) * uy < 0) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Signed offset across the beam from the first point to the second, positive to the left of
    // the direction; lungo is the distance along it.
    const double d = (x2 - x1) * nx + (y2 - y1) * ny;
    const double lungo = (x2 - x1) * ux + (y2 - y1) * uy;
    const double b = el.B, tolleranza = TolleranzaIngombro(b);
    esito.scarto = d;
    // This test must come first: for widths of 2 or less an offset can satisfy both this one and
    // the corner test.
    if (std::fabs(d) <= tolleranza) {
        esito.forma = FormaIngombro::Asse;
    } else if (std::fabs(std::fabs(d) - b) <= tolleranza && lungo > tolleranza) {
        esito.forma = FormaIngombro::Angoli;
        // Each point moves half the offset towards the other. A beam along x with width 30 and
        // extents (0, -15) to (400, 15) has d = 30 and becomes (0, 0) to (400, 0).
        const double mx = d / 2 * nx, my = d / 2 * ny;
        x1 += mx;
        y1 += my;
        x2 -= mx;
        y2 -= my;
    } else {
        esito.forma = FormaIngombro::Incerta;
    }
    // Moved off the corners, the axis is a derived position: held as the
    // archive gives it back.
    if (esito.forma == FormaIngombro::Angoli)
        el.Ingombro = {PosizioneArchiviabile(x1), PosizioneArchiviabile(y1), PosizioneArchiviabile(x2),
                       PosizioneArchiviabile(y2)};
    else
        el.Ingombro = {x1, y1, x2, y2};
    return esito;
}

std::string MessaggioErroriBordi(const std::vector<Long>& travi) {
    std::string elenco;
    for (std::size_t i = 0; i < travi.size(); ++i) elenco += (i ? ", " : "") + std::to_string(travi[i]);
    if (Mod.LinguaInglese != 0)
        return "Errori Metodo Bordi" + std::string("Invalid division: the two ends of the beam coincide (beams ") +
               elenco + ").";
    return "Errori Metodo Bordi" + std::string("Divisione non valida: le due estremità della trave coincidono (travi ") +
           elenco + ").";
}

// A failed beam does not stop the loop; failures are gathered and shown in one message at the end.
// The list returned holds element numbers (el.Numero), not indices.
std::vector<Long> Bordi() {
    std::vector<Long> falliti;
    const Long n = Mod.NumElementi;
    for (Long i = 1; i <= n && i <= Mod.Elementi.limite(); ++i) {
        Elemento& el = Mod.Elementi[i];
        if (!BordoElemento(el)) falliti.push_back(el.Numero);
    }
    if (!falliti.empty()) MostraMessaggio(MessaggioErroriBordi(falliti), "Vantora", Icona::Nessuna, Pulsanti::Ok);
    return falliti;
}

// Gives full sides, not the half sides used for the corners. For a kind or plinth code not handled
// here L and B keep the caller's values, so they must be set beforehand.
void DimensioniPianta(const Elemento& el, Single& L, Single& B) {
    const std::string genere = el.Genere();
    if (genere == "TRV" || genere == "PLN") {
        L = el.L;
        B = el.B;
        return;
    }
    if (genere == "PAL") {
        L = 0;
        B = 0;
        return;
    }
    if (genere != "PLP") return;
    const std::string codice = el.Tipo.rifilato();
    const Single e = el.DistanzaBordo, sx = el.InterasseX, sy = el.InterasseY;
    if (codice == "PLP 4") {
        L = 2 * e;
        B = 2 * e;
    } else if (codice == "PLP 5") {
        L = 2 * e + sx;
        B = 2 * e;
    } else if (codice == "PLP 6" || codice == "PLP 7" || codice == "PLP 9") {
        L = 2 * e + sx;
        B = 2 * e + sy;
    } else if (codice == "PLP 8" || codice == "PLP 10") {
        L = 2 * e + 2 * sx;
        B = 2 * e + sy;
    }
}

// Indices start at 1; one out of range leaves L and B as they were.
void DimensioniPianta(Long indice, Single& L, Single& B) {
    if (indice < 1 || indice > Mod.NumElementi || indice > Mod.Elementi.limite()) return;
    DimensioniPianta(Mod.Elementi[indice], L, B);
}

}  // namespace vantora
