/*
 * Paints the program's icons from code instead of loading image files. A table built on first use
 * maps a string key to a drawing function, and the functions combine small helpers for shapes such
 * as sheets, arrows, footings and gears. The helpers set the painter's pen and brush and leave
 * them changed, so a drawing must set its own before painting directly after a helper call. Shapes
 * are laid down from back to front, later ones covering earlier ones. The public functions list
 * the keys, or look one up and run its drawing on a transparent pixmap, once per size for an icon.
 */
#include "ui/widgets/icone.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cmath>
#include <functional>
#include <map>

namespace vantora::widgets {
namespace {

// Every picture is drawn on a 32 x 32 grid and scaled to the size asked.
const QColor kContorno(0x33, 0x3a, 0x44);
// These colours are built during static initialisation, so pictures should be asked for from the
// running application, which QPixmap needs in any case.
const QColor kBlu(0x2b, 0x6c, 0xb0);
const QColor kBluChiaro(0x9c, 0xc3, 0xe8);
const QColor kRosso(0xd0, 0x38, 0x2b);
const QColor kVerde(0x2e, 0x8b, 0x57);
const QColor kGiallo(0xf2, 0xc1, 0x4e);
const QColor kCemento(0xa7, 0xae, 0xb6);
const QColor kTerra(0xb9, 0x7a, 0x45);
const QColor kTerraChiara(0xe3, 0xc0, 0x8d);
const QColor kCarta(0xfc, 0xfc, 0xfc);

// The width is in grid units and shrinks with the picture: 1.6 becomes 0.8 pixel at size 16. Round
// joins keep sharp corners, such as arrow and pointer tips, from growing mitre spikes.
QPen Penna(const QColor& c, double w = 1.6) {
    QPen p(c, w);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// The fold is 30 % of the width. For a rectangle at (5, 2) sized 22 x 28 it is 6.6, so the corner
// is cut from (20.4, 2) to (27, 8.6), and the grey triangle fills the inner side of that cut.
void Foglio(QPainter& p, QRectF r) {
    const double piega = r.width() * 0.3;
    QPolygonF f;
    f << r.topLeft() << QPointF(r.right() - piega, r.top()) << QPointF(r.right(), r.top() + piega) << r.bottomRight()
      << r.bottomLeft();
    p.setPen(Penna(kContorno, 1.4));
    p.setBrush(kCarta);
    p.drawPolygon(f);
    p.setBrush(QColor(0xdd, 0xe1, 0xe6));
    QPolygonF angolo;
    angolo << QPointF(r.right() - piega, r.top()) << QPointF(r.right() - piega, r.top() + piega)
           << QPointF(r.right(), r.top() + piega);
    p.drawPolygon(angolo);
}

void Righe(QPainter& p, double x0, double x1, double y0, int n, double passo) {
    p.setPen(Penna(QColor(0x7b, 0x86, 0x93), 1.4));
    for (int i = 0; i < n; ++i) p.drawLine(QPointF(x0, y0 + i * passo), QPointF(i == n - 1 ? (x0 + x1) / 2 : x1, y0 + i * passo));
}

// The back with its tab is drawn first and the front over it. Open and closed differ in the
// front's outline alone: the open one leans to the right, from 3 at the bottom to 7 at the top.
void Cartella(QPainter& p, bool aperta) {
    p.setPen(Penna(QColor(0x9a, 0x6b, 0x10), 1.4));
    p.setBrush(QColor(0xe8, 0xb0, 0x3c));
    QPolygonF dietro;
    dietro << QPointF(3, 8) << QPointF(12, 8) << QPointF(15, 11) << QPointF(28, 11) << QPointF(28, 26) << QPointF(3, 26);
    p.drawPolygon(dietro);
    p.setBrush(kGiallo);
    QPolygonF davanti;
    if (aperta) {
        davanti << QPointF(7, 15) << QPointF(31, 15) << QPointF(27, 26) << QPointF(3, 26);
    } else {
        davanti << QPointF(3, 14) << QPointF(28, 14) << QPointF(28, 26) << QPointF(3, 26);
    }
    p.drawPolygon(davanti);
}

// The inner parts are fractions of the rectangle, while the cut corner and the top offsets are
// fixed, so the shape suits sizes near those used here (22 and 24). At 24 the label starts halfway
// down and ends just above the lower edge.
void Dischetto(QPainter& p, QRectF r) {
    p.setPen(Penna(QColor(0x1c, 0x3f, 0x6e), 1.4));
    p.setBrush(kBlu);
    QPolygonF corpo;
    corpo << r.topLeft() << QPointF(r.right() - 4, r.top()) << QPointF(r.right(), r.top() + 4) << r.bottomRight()
          << r.bottomLeft();
    p.drawPolygon(corpo);
    // With the pen off, the label, shutter and slot get no outline of their own.
    p.setPen(Qt::NoPen);
    p.setBrush(kCarta);
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.5, r.width() * 0.6, r.height() * 0.42));
    p.setBrush(QColor(0xd8, 0xdd, 0xe3));
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top() + 1.5, r.width() * 0.45, r.height() * 0.3));
    p.setBrush(kContorno);
    p.drawRect(QRectF(r.left() + r.width() * 0.52, r.top() + 3, r.width() * 0.12, r.height() * 0.2));
}

// Drawn lying along +x with the tip at the origin, then turned so that it rises to the right from
// `punta`. The total length is l + 7: 4 for the cone, l for the body and 3 for the end piece, so l
// = 12 gives 19.
void Matita(QPainter& p, QPointF punta, double l) {
    // Saving and restoring keeps the move and the rotation from affecting what the caller draws
    // next.
    p.save();
    p.translate(punta);
    p.rotate(-45);
    p.setPen(Penna(QColor(0x6b, 0x4a, 0x12), 1.2));
    p.setBrush(kGiallo);
    p.drawRect(QRectF(4, -2.5, l, 5));
    p.setBrush(kTerraChiara);
    QPolygonF cono;
    cono << QPointF(0, 0) << QPointF(4, -2.5) << QPointF(4, 2.5);
    p.drawPolygon(cono);
    p.setBrush(kRosso);
    p.drawRect(QRectF(4 + l, -2.5, 3, 5));
    p.restore();
}

// The handle goes first so that the rim covers its inner end. That end lies at 0.7 r on both axes,
// about 0.99 r from the centre, which is practically on the circle.
void Lente(QPainter& p, QPointF c, double r) {
    p.setPen(Penna(kContorno, 3.2));
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.7, r * 1.7));
    p.setPen(Penna(kContorno, 1.8));
    p.setBrush(QColor(0xe6, 0xf1, 0xfb));
    p.drawEllipse(c, r, r);
}

// `o` is where the tip lands: the outline has its tip at (0, 0) and is scaled by `s` before it is
// moved. The pen is not scaled by `s`, so larger pointers keep the same line width.
void Puntatore(QPainter& p, QPointF o, double s) {
    QPolygonF f;
    f << QPointF(0, 0) << QPointF(0, 15) << QPointF(4, 11.5) << QPointF(7, 18) << QPointF(9.5, 17) << QPointF(6.5, 10.5)
      << QPointF(11.5, 10.5);
    for (QPointF& q : f) q = o + q * s;
    p.setPen(Penna(kContorno, 1.3));
    p.setBrush(Qt::white);
    p.drawPolygon(f);
}

// A filled arrow from a to b.
void Freccia(QPainter& p, QPointF a, QPointF b, const QColor& c, double spessore = 2.2, double testa = 5) {
    const QLineF l(a, b);
    // QLineF::angle() counts counter-clockwise with y upwards, while the painter's y runs down,
    // hence the minus on the sine. From (16, 0) to (16, 9) the angle is 270 and the direction
    // comes out as (0, 1), downwards.
    const double ang = qDegreesToRadians(l.angle());
    const QPointF dir(std::cos(ang), -std::sin(ang));
    const QPointF nor(-dir.y(), dir.x());
    // The shaft stops at the base of the head, otherwise its thick round end would stick out past
    // the tip. With a head of 5 the base is 5 before `b` and 6 wide.
    const QPointF base = b - dir * testa;
    p.setPen(Penna(c, spessore));
    p.drawLine(a, base);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPolygonF t;
    t << b << base + nor * (testa * 0.6) << base - nor * (testa * 0.6);
    p.drawPolygon(t);
}

// Fills down to y = 31 without an outline, then draws just the surface line. It goes before the
// structure in a drawing, because it would paint over anything already in that band.
void Terreno(QPainter& p, double y, double x0 = 1, double x1 = 31) {
    p.setPen(Qt::NoPen);
    p.setBrush(kTerraChiara);
    p.drawRect(QRectF(x0, y, x1 - x0, 31 - y));
    p.setPen(Penna(kTerra, 1.4));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

// A footing: column stub and base, its base at y.
void Plinto(QPainter& p, double cx, double y, double largo = 18) {
    // Both parts are built upwards from y, 12 units in total. With cx 16, y 22 and width 22, the
    // base covers x 5 to 27 and y 17 to 22, and the stub covers x 13 to 19 and y 10 to 17.
    p.setPen(Penna(kContorno, 1.3));
    p.setBrush(kCemento);
    p.drawRect(QRectF(cx - largo / 2, y - 5, largo, 5));
    p.drawRect(QRectF(cx - 3, y - 12, 6, 7));
}

// A pile cap on n piles reaching yPunta.
void Pali(QPainter& p, double cx, double yPlinto, double yPunta, int n = 2, double largo = 18) {
    p.setPen(Penna(kContorno, 1.2));
    p.setBrush(QColor(0x8a, 0x92, 0x9b));
    // Outer piles have their centres 3 units inside the cap's edges, and the rest share the span.
    // A cap 18 wide at cx 12 with two piles gives a step of 12 and centres at 6 and 18; a single
    // pile stands in the middle and avoids dividing by zero.
    const double passo = n > 1 ? (largo - 6) / (n - 1) : 0;
    for (int i = 0; i < n; ++i) {
        const double x = n > 1 ? cx - largo / 2 + 3 + i * passo : cx;
        p.drawRect(QRectF(x - 2, yPlinto, 4, yPunta - yPlinto));
    }
    p.setBrush(kCemento);
    p.drawRect(QRectF(cx - largo / 2, yPlinto - 5, largo, 5));
}

void Molla(QPainter& p, double x, double y0, double y1, int spire = 3) {
    p.setPen(Penna(kVerde, 1.5));
    QPolygonF z;
    z << QPointF(x, y0);
    // The height is split so that the zigzag has equal leads of 1.5 steps at both ends. From 17 to
    // 27 with two turns the step is 1.67 and the four bends fall at 19.5, 21.2, 22.8 and 24.5.
    const double h = (y1 - y0) / (spire * 2 + 2);
    for (int i = 0; i < spire * 2; ++i) z << QPointF(x + (i % 2 == 0 ? 3 : -3), y0 + h * (i + 1.5));
    z << QPointF(x, y1);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(z);
}

// Walks round in 16 sectors of 22.5 degrees, full radius on even ones and 74 % on odd ones, which
// makes eight teeth. One sector ends at the angle where the next begins, so the line between them
// is radial and forms a tooth's side. With r = 10 the gaps lie at 7.4 and the hole has radius 3.
void Ingranaggio(QPainter& p, QPointF c, double r, const QColor& colore) {
    QPainterPath path;
    const int denti = 8;
    for (int i = 0; i < denti * 2; ++i) {
        const double a0 = (i - 0.5) * M_PI / denti;
        const double a1 = (i + 0.5) * M_PI / denti;
        const double rr = i % 2 == 0 ? r : r * 0.74;
        const QPointF q0 = c + QPointF(std::cos(a0), std::sin(a0)) * rr;
        const QPointF q1 = c + QPointF(std::cos(a1), std::sin(a1)) * rr;
        if (i == 0) {
            path.moveTo(q0);
        } else {
            path.lineTo(q0);
        }
        path.lineTo(q1);
    }
    path.closeSubpath();
    path.addEllipse(c, r * 0.3, r * 0.3);
    // The odd-even rule leaves the inner circle unfilled, so whatever lies behind the gear shows
    // through the hole.
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(Penna(kContorno, 1.1));
    p.setBrush(colore);
    p.drawPath(path);
}

// The colour scale that marks a result view.
void Scala(QPainter& p) {
    // The gradient's ends match the top and bottom of the bar below; if the bar moves, they must
    // move with it.
    QLinearGradient g(0, 3, 0, 29);
    g.setColorAt(0, kRosso);
    g.setColorAt(0.5, kGiallo);
    g.setColorAt(1, kBlu);
    p.setPen(Penna(kContorno, 1));
    p.setBrush(g);
    p.drawRect(QRectF(25, 3, 5, 26));
}

// A settlement curve (load down, settlement growing).
void Curva(QPainter& p, QRectF r, const QColor& c) {
    p.setPen(Penna(kContorno, 1.2));
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.drawLine(r.topLeft(), r.topRight());
    // The first control point is level with the start, so the curve leaves horizontally and
    // steepens towards the lower right corner. In a 6 x 14 box at (24, 14) the controls are (27,
    // 14) and (29.4, 18.2).
    QPainterPath path(r.topLeft());
    path.cubicTo(r.topLeft() + QPointF(r.width() * 0.5, 0), r.topRight() + QPointF(-r.width() * 0.1, r.height() * 0.3),
                 r.bottomRight());
    p.setPen(Penna(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

using Disegno = std::function<void(QPainter&)>;

// Both signs share the horizontal stroke and the plus adds the vertical one. At 8 units long they
// fit inside the lens of radius 9 they are drawn on.
void PiuMeno(QPainter& p, QPointF c, bool piu) {
    p.setPen(Penna(kBlu, 2.4));
    p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
    if (piu) p.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
}

// The map is built once and then stays constant, so references and iterators into it remain valid.
// Being ordered, it also fixes the order of ChiaviIcone.
const std::map<std::string, Disegno>& Disegni() {
    static const std::map<std::string, Disegno> d = [] {
        std::map<std::string, Disegno> m;
        // Files.
        const Disegno apri = [](QPainter& p) { Cartella(p, true); };
        const Disegno salva = [](QPainter& p) { Dischetto(p, QRectF(4, 4, 24, 24)); };
        const Disegno salvaCome = [](QPainter& p) {
            Dischetto(p, QRectF(2, 2, 22, 22));
            Matita(p, QPointF(17, 30), 12);
        };
        // Two keys can carry the same picture: the function is copied into each entry, so a change
        // to the shared drawing reaches both.
        m["apri"] = apri;
        m["arp16"] = apri;
        m["save"] = salva;
        m["sav16"] = salva;
        m["saveas"] = salvaCome;
        m["savas16"] = salvaCome;
        m["Velmora"] = [](QPainter& p) {
            Foglio(p, QRectF(5, 2, 21, 28));
            p.setPen(Penna(kVerde, 1.2));
            // Five horizontals from y 10 to 26 and two verticals over the same span form a table
            // of four rows and three columns.
            for (int i = 0; i < 5; ++i) p.drawLine(QPointF(8, 10 + i * 4), QPointF(23, 10 + i * 4));
            p.drawLine(QPointF(13, 10), QPointF(13, 26));
            p.drawLine(QPointF(18, 10), QPointF(18, 26));
            Freccia(p, QPointF(18, 18), QPointF(31, 18), kBlu, 2.4, 6);
        };
        m["exit"] = [](QPainter& p) {
            p.setPen(Penna(kContorno, 1.4));
            p.setBrush(QColor(0x8b, 0x5a, 0x2b));
            p.drawRect(QRectF(4, 3, 15, 26));
            p.setBrush(kGiallo);
            p.drawEllipse(QPointF(15.5, 16), 1.5, 1.5);
            Freccia(p, QPointF(14, 16), QPointF(31, 16), kRosso, 3, 7);
        };
        m["Quellix"] = [](QPainter& p) {
            p.setPen(Qt::NoPen);
            // The gradient runs over the full grid height, a little beyond the rounded square on
            // both sides.
            QLinearGradient g(0, 0, 0, 32);
            g.setColorAt(0, QColor(0x3d, 0x83, 0xcc));
            g.setColorAt(1, QColor(0x1e, 0x4f, 0x8a));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
            p.setBrush(kTerraChiara);
            p.drawRect(QRectF(3, 22, 26, 7));
            p.setBrush(Qt::white);
            QPolygonF v;
            v << QPointF(7, 6) << QPointF(12, 6) << QPointF(16, 17) << QPointF(20, 6) << QPointF(25, 6) << QPointF(18, 22)
              << QPointF(14, 22);
            p.drawPolygon(v);
            p.setBrush(QColor(0xdd, 0xe3, 0xea));
            p.drawRect(QRectF(9, 22, 14, 4));
        };
        // Selection and properties.
        m["sel16"] = [](QPainter& p) { Puntatore(p, QPointF(8, 3), 1.45); };
        m["selbox16"] = [](QPainter& p) {
            // Penna makes solid pens, so dashed outlines build a QPen directly.
            QPen tratteggio(kBlu, 1.6, Qt::DashLine);
            p.setPen(tratteggio);
            // The alpha of 90 lets the background show through the selected area.
            p.setBrush(QColor(0x9c, 0xc3, 0xe8, 90));
            p.drawRect(QRectF(2, 2, 22, 18));
            Puntatore(p, QPointF(15, 12), 1.05);
        };
        m["fil16"] = [](QPainter& p) {
            QPolygonF f;
            f << QPointF(3, 4) << QPointF(29, 4) << QPointF(19, 16) << QPointF(19, 28) << QPointF(13, 25) << QPointF(13, 16);
            p.setPen(Penna(kContorno, 1.5));
            p.setBrush(kBluChiaro);
            p.drawPolygon(f);
        };
        m["tt16"] = [](QPainter& p) {
            p.setPen(Penna(kContorno, 1.2));
            p.setBrush(kBlu);
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) p.drawRect(QRectF(3 + i * 14, 3 + j * 14, 11, 11));
        };
        // The same four squares as under tt16, left white and crossed out, so the two icons read
        // as a pair.
        m["nie16"] = [](QPainter& p) {
            p.setPen(Penna(kContorno, 1.2));
            p.setBrush(Qt::white);
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) p.drawRect(QRectF(3 + i * 14, 3 + j * 14, 11, 11));
            p.setPen(Penna(kRosso, 3));
            p.drawLine(QPointF(8, 8), QPointF(24, 24));
            p.drawLine(QPointF(24, 8), QPointF(8, 24));
        };
        m["ass16"] = [](QPainter& p) {
            // A label hung on an element.
            p.setPen(Penna(kContorno, 1.2));
            p.setBrush(kCemento);
            p.drawRect(QRectF(2, 20, 18, 9));
            QPolygonF t;
            t << QPointF(14, 3) << QPointF(27, 3) << QPointF(30, 8.5) << QPointF(27, 14) << QPointF(14, 14);
            p.setBrush(kGiallo);
            p.drawPolygon(t);
            p.drawEllipse(QPointF(26, 8.5), 1.5, 1.5);
            p.setPen(Penna(kContorno, 1.2));
            p.drawLine(QPointF(14, 8.5), QPointF(10, 20));
        };
        m["pro16"] = [](QPainter& p) {
            // A pipette taking the properties.
            p.save();
            p.translate(16, 16);
            // A positive rotation is clockwise on screen, so the tip at local (0, 15) points to
            // the lower left and lands near (5.4, 26.6).
            p.rotate(45);
            p.setPen(Penna(kContorno, 1.3));
            p.setBrush(QColor(0xe6, 0xf1, 0xfb));
            p.drawRect(QRectF(-3, -4, 6, 14));
            p.setBrush(kBlu);
            p.drawRoundedRect(QRectF(-4.5, -13, 9, 9), 2, 2);
            QPolygonF punta;
            punta << QPointF(-3, 10) << QPointF(3, 10) << QPointF(0, 15);
            p.drawPolygon(punta);
            p.restore();
        };
        m["info"] = [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(kBlu);
            p.drawEllipse(QPointF(16, 16), 14, 14);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 9), 2.6, 2.6);
            p.drawRect(QRectF(13.5, 13.5, 5, 12));
        };
        // View.
        m["zoom16"] = [](QPainter& p) {
            Lente(p, QPointF(12, 12), 9);
            p.setPen(QPen(kBlu, 1.3, Qt::DashLine));
            // Needed because the lens leaves its glass colour as the brush, which would otherwise
            // fill the dashed square.
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(8, 8, 8, 8));
        };
        m["meno16"] = [](QPainter& p) {
            Lente(p, QPointF(12, 12), 9);
            PiuMeno(p, QPointF(12, 12), false);
        };
        m["piu16"] = [](QPainter& p) {
            Lente(p, QPointF(12, 12), 9);
            PiuMeno(p, QPointF(12, 12), true);
        };
        // Four arrows start one unit outside the corners of the square and run diagonally to 2
        // units from the picture's edge.
        m["tot16"] = [](QPainter& p) {
            p.setPen(Penna(kContorno, 1.2));
            p.setBrush(QColor(0xe6, 0xf1, 0xfb));
            p.drawRect(QRectF(10, 10, 12, 12));
            Freccia(p, QPointF(9, 9), QPointF(2, 2), kBlu, 2, 5);
            Freccia(p, QPointF(23, 9), QPointF(30, 2), kBlu, 2, 5);
            Freccia(p, QPointF(9, 23), QPointF(2, 30), kBlu, 2, 5);
            Freccia(p, QPointF(23, 23), QPointF(30, 30), kBlu, 2, 5);
        };
        m["prec16"] = [](QPainter& p) {
            Lente(p, QPointF(13, 12), 9);
            QPainterPath arco;
            arco.moveTo(17, 13);
            // Starts at the right of the circle and sweeps 200 degrees counter-clockwise over the
            // top, ending at about (8.3, 14), where the arrowhead drawn next takes over the
            // direction.
            arco.arcTo(QRectF(8, 8, 9, 9), 0, 200);
            p.setPen(Penna(kVerde, 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(arco);
            Freccia(p, QPointF(8.5, 11), QPointF(8.5, 15.5), kVerde, 1.6, 3.5);
        };
        m["pan16"] = [](QPainter& p) {
            const QPointF c(16, 16);
            for (const QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)})
                Freccia(p, c, c + d * 14, kContorno, 2.2, 6);
        };
        // Settings and calculations.
        m["strrr"] = [](QPainter& p) {
            const QColor strati[] = {QColor(0x8c, 0x6a, 0x46), kTerraChiara, QColor(0x9d, 0xa8, 0x8f), QColor(0xc9, 0x8f, 0x5a)};
            // Layer boundaries, one more than the colours: layer i lies between quote[i] and
            // quote[i + 1], giving thicknesses of 7, 6, 7 and 8. Adding a layer means extending
            // both arrays and the loop.
            const double quote[] = {2, 9, 15, 22, 30};
            p.setPen(Penna(kContorno, 1.1));
            for (int i = 0; i < 4; ++i) {
                p.setBrush(strati[i]);
                p.drawRect(QRectF(7, quote[i], 18, quote[i + 1] - quote[i]));
            }
            p.setPen(Penna(kBlu, 1.6));
            p.drawLine(QPointF(3, 12), QPointF(29, 12));  // water table
        };
        m["prcal"] = [](QPainter& p) {
            Ingranaggio(p, QPointF(12, 12), 10, kCemento);
            // The centres are about 15.6 apart and the radii add up to 17, so the teeth overlap
            // slightly and this gear, drawn second, lies on top.
            Ingranaggio(p, QPointF(23, 23), 7, kBluChiaro);
        };
        m["ssup"] = [](QPainter& p) {
            Terreno(p, 22);
            Plinto(p, 12, 22, 18);
            Ingranaggio(p, QPointF(25, 8), 6, kBluChiaro);
        };
        m["opzpal"] = [](QPainter& p) {
            Terreno(p, 14);
            // The cap's underside is level with the ground line at 14, and the piles run from
            // there to 30 inside the soil.
            Pali(p, 12, 14, 30, 2, 18);
            Ingranaggio(p, QPointF(25, 8), 6, kBluChiaro);
        };
        m["opzcmb"] = [](QPainter& p) {
            Foglio(p, QRectF(4, 2, 24, 28));
            for (int i = 0; i < 4; ++i) {
                p.setPen(Penna(kContorno, 1));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(7, 7 + i * 5.5, 4, 4));
                p.setPen(Penna(QColor(0x7b, 0x86, 0x93), 1.4));
                p.drawLine(QPointF(13, 9 + i * 5.5), QPointF(24, 9 + i * 5.5));
                // The third row stays unticked, so the list shows both states.
                if (i != 2) {
                    p.setPen(Penna(kVerde, 1.6));
                    p.drawLine(QPointF(7.5, 9 + i * 5.5), QPointF(9, 10.5 + i * 5.5));
                    p.drawLine(QPointF(9, 10.5 + i * 5.5), QPointF(12, 6.5 + i * 5.5));
                }
            }
        };
        m["prcol"] = [](QPainter& p) {
            // Sliders of the general preferences.
            const double pos[] = {10, 22, 15};
            for (int i = 0; i < 3; ++i) {
                const double y = 7 + i * 9;
                p.setPen(Penna(kContorno, 1.6));
                p.drawLine(QPointF(3, y), QPointF(29, y));
                p.setPen(Penna(kContorno, 1.2));
                p.setBrush(i == 1 ? kRosso : kBlu);
                p.drawRect(QRectF(pos[i] - 2.5, y - 4, 5, 8));
            }
        };
        m["calcc"] = [](QPainter& p) {
            p.setPen(Penna(kContorno, 1.3));
            p.setBrush(QColor(0x4a, 0x55, 0x63));
            p.drawRoundedRect(QRectF(5, 2, 22, 28), 2.5, 2.5);
            p.setBrush(QColor(0xc8, 0xe6, 0xc9));
            p.drawRect(QRectF(8, 5, 16, 6));
            p.setPen(Qt::NoPen);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    p.setBrush(r == 2 && c == 2 ? kRosso : QColor(0xee, 0xee, 0xee));
                    p.drawRect(QRectF(8 + c * 5.7, 14 + r * 5.3, 4.2, 3.8));
                }
        };
        // The ground starts at 27 and the footing's base is at 17; the springs fill that gap of
        // 10. This drawing and the ones after it are named because the result views reuse them.
        const Disegno winklerSup = [](QPainter& p) {
            Terreno(p, 27);
            Plinto(p, 16, 17, 24);
            for (double x : {7.0, 13.0, 19.0, 25.0}) Molla(p, x, 17, 27, 2);
        };
        const Disegno portanzaSup = [](QPainter& p) {
            Terreno(p, 22);
            Plinto(p, 16, 22, 22);
            // The load stops at 9, one unit above the stub, while the reaction arrows rise from 31
            // to 24 and end just below the base at 22.
            Freccia(p, QPointF(16, 0), QPointF(16, 9), kRosso, 2.6, 5);
            for (double x : {8.0, 13.0, 19.0, 24.0}) Freccia(p, QPointF(x, 31), QPointF(x, 24), kVerde, 1.4, 3);
        };
        const Disegno cedimentiSup = [](QPainter& p) {
            Terreno(p, 20);
            p.setPen(QPen(kContorno, 1.2, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            // The dashed box has the size of the footing's base, 22 x 5, and marks where it was:
            // its lower edge is at 15 and the solid base now ends at 26, below the ground line.
            p.drawRect(QRectF(5, 10, 22, 5));
            Plinto(p, 16, 26, 22);
            Freccia(p, QPointF(29, 9), QPointF(29, 20), kRosso, 1.8, 4);
        };
        const Disegno winklerPali = [](QPainter& p) {
            Terreno(p, 8);
            Pali(p, 16, 8, 31, 1, 12);
            for (double y : {12.0, 19.0, 26.0}) {
                p.setPen(Penna(kVerde, 1.5));
                QPolygonF z;
                z << QPointF(18, y) << QPointF(20, y - 2) << QPointF(22, y + 2) << QPointF(24, y - 2) << QPointF(26, y + 2)
                  << QPointF(28, y);
                p.drawPolyline(z);
                QPolygonF w;
                // Mirrors the spring about the pile's axis at x = 16: a point at 18 goes to 14 and
                // one at 28 to 4. The inner ends thus touch both faces of the pile, which is 4
                // wide.
                for (const QPointF& q : z) w << QPointF(32 - q.x(), q.y());
                p.drawPolyline(w);
            }
        };
        const Disegno portanzaPali = [](QPainter& p) {
            Terreno(p, 12);
            Pali(p, 14, 12, 31, 2, 16);
            Freccia(p, QPointF(14, 0), QPointF(14, 6), kRosso, 2.6, 4.5);
            Curva(p, QRectF(24, 14, 6, 14), kBlu);
        };
        m["cwsup"] = winklerSup;
        m["cpsup"] = portanzaSup;
        m["ccsup"] = cedimentiSup;
        m["cwp"] = winklerPali;
        m["cpcp"] = portanzaPali;
        m["armpali"] = [](QPainter& p) {
            // A pile section with its bars.
            p.setPen(Penna(kContorno, 1.4));
            p.setBrush(kCemento);
            p.drawEllipse(QPointF(16, 16), 13, 13);
            p.setPen(Penna(kRosso, 1.1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(16, 16), 9.5, 9.5);
            p.setPen(Qt::NoPen);
            p.setBrush(kRosso);
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                // Bars stand every 45 degrees at 8 from the centre; with their radius of 1.8 they
                // rest against the ring at 9.5.
                p.drawEllipse(QPointF(16 + 8 * std::cos(a), 16 + 8 * std::sin(a)), 1.8, 1.8);
            }
        };
        // Report and pictures.
        m["rel"] = [](QPainter& p) {
            Foglio(p, QRectF(5, 2, 22, 28));
            Righe(p, 8, 23, 8, 3, 3.5);
            p.setPen(Qt::NoPen);
            p.setBrush(kBlu);
            // The three bars have different tops but share a foot at y = 27 (22 + 5, 19 + 8, 21 +
            // 6), so changing a height means moving its top too.
            p.drawRect(QRectF(9, 22, 3, 5));
            p.setBrush(kVerde);
            p.drawRect(QRectF(14, 19, 3, 8));
            p.setBrush(kRosso);
            p.drawRect(QRectF(19, 21, 3, 6));
        };
        m["ibmp"] = [](QPainter& p) {
            p.setPen(Penna(kContorno, 1.4));
            p.setBrush(QColor(0xd6, 0xea, 0xfb));
            p.drawRect(QRectF(2, 4, 24, 20));
            p.setPen(Qt::NoPen);
            p.setBrush(kGiallo);
            p.drawEllipse(QPointF(20, 10), 3, 3);
            p.setBrush(kVerde);
            QPolygonF monte;
            monte << QPointF(3, 23) << QPointF(11, 12) << QPointF(17, 19) << QPointF(20, 16) << QPointF(25, 23);
            p.drawPolygon(monte);
            Freccia(p, QPointF(20, 28), QPointF(31, 28), kBlu, 2.4, 5);
        };
        // Result views: the calculation's picture beside a colour scale.
        const auto risultato = [](Disegno base) {
            // The base drawing is captured by value because the returned function outlives this
            // call; a reference would dangle.
            return [base](QPainter& p) {
                p.save();
                // Squeezes x alone: a drawing that reaches 31 ends at 24.8, just short of the
                // colour scale at 25. The restore that follows puts the scale itself back at its
                // normal width.
                p.scale(0.8, 1.0);
                base(p);
                p.restore();
                Scala(p);
            };
        };
        m["risw"] = risultato(winklerSup);
        m["risp"] = risultato(portanzaSup);
        m["risc"] = risultato(cedimentiSup);
        m["riwp"] = risultato(winklerPali);
        m["rispp"] = risultato(portanzaPali);
        // This result has its own drawing, passed straight to the wrapper, and its x values are
        // squeezed like the others: the arrow at 23 appears at 18.4.
        m["riscp"] = risultato([](QPainter& p) {
            Terreno(p, 10);
            Pali(p, 12, 10, 24, 2, 16);
            p.setPen(QPen(kContorno, 1.2, Qt::DashLine));
            p.drawLine(QPointF(4, 27), QPointF(20, 27));
            Freccia(p, QPointF(23, 14), QPointF(23, 29), kRosso, 1.8, 4);
        });
        return m;
    }();
    return d;
}

}  // namespace

// Returns the keys in the map's sorted order, copied once. Keys that share a picture appear
// separately.
const std::vector<std::string>& ChiaviIcone() {
    static const std::vector<std::string> chiavi = [] {
        std::vector<std::string> v;
        for (const auto& [k, d] : Disegni()) v.push_back(k);
        return v;
    }();
    return chiavi;
}

// Unknown keys and sizes below 1 give a null pixmap, which callers can test with isNull().
QPixmap ImmagineIcona(const std::string& chiave, int lato) {
    const auto it = Disegni().find(chiave);
    if (it == Disegni().end() || lato <= 0) return {};
    QPixmap pm(lato, lato);
    // A new pixmap's contents are undefined, so it must be cleared before the antialiased shapes
    // are blended onto it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 32-unit grid to the pixmap: at 16 the factor is 0.5 and a point at 31 lands at
    // 15.5.
    p.scale(lato / 32.0, lato / 32.0);
    it->second(p);
    // Ends painting before the pixmap is returned, since the painter would otherwise still be
    // active on it at that moment.
    p.end();
    return pm;
}

// Draws the two sizes separately instead of shrinking the larger one, so lines are antialiased for
// their real size. An unknown key gives a null icon.
QIcon IconaRibbon(const std::string& chiave) {
    if (Disegni().count(chiave) == 0) return {};
    QIcon icona;
    icona.addPixmap(ImmagineIcona(chiave, 16));
    icona.addPixmap(ImmagineIcona(chiave, 32));
    return icona;
}

}  // namespace vantora::widgets
