/*
 * Turns a ModelloGeot into the lines of a geot.geo file, and builds synthetic models to feed it.
 * Small helpers format single items, and Scrittore appends line after line in the fixed order of
 * the sections: header, beams, plinths with piles, mats. The format is positional, so each count
 * must match the blocks that follow it, and a line added or dropped shifts all that comes after.
 * Load blocks are either taken as given or derived from reference actions times the factor of the
 * combination. RigheGeot returns the lines, and ContenutoGeot joins them into the file's contents.
 */
#include "tests/support/geot_generator.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

#include "core/platform/line_writer.h"

namespace vantora::test {
namespace {

// A number item: a real in the shortest fixed-point text that reads back as
// the same single-precision value, "." decimals whatever the locale.
std::string Num(double v) {
    char buf[64];
    // The cast to float comes first: 0.1f widened to double would otherwise be written as
    // 0.10000000149011612 instead of 0.1.
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), std::chars_format::fixed);
    // Should the fixed form not fit the buffer, the overload without a format is used, which may
    // choose an exponent.
    if (r.ec != std::errc()) {
        const auto g = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
        return std::string(buf, g.ptr);
    }
    return std::string(buf, r.ptr);
}

// A reference value scaled by a combination's factor, kept to six
// significant digits so that the file shows what a person would write.
double Scala(double fattore, double v) {
    // A factor of 1 returns the value untouched, so blocks given per combination are not rounded.
    if (fattore == 1.0 || v == 0.0) return v;
    char buf[32];
    // Precision 5 in scientific form means one digit before the point and five after. With factor
    // 0.72f and -60000 the product is about -43200.0017, which is written as -4.32000e+04 and read
    // back as -43200.
    const auto r = std::to_chars(buf, buf + sizeof buf, fattore * v, std::chars_format::scientific, 5);
    double out = 0;
    std::from_chars(buf, r.ptr, out, std::chars_format::scientific);
    return out;
}

std::string Int(long long v) {
    // The longest value, the lowest 64-bit one, takes 20 characters. to_chars writes no
    // terminator, so the string is cut at r.ptr.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Quotes inside the text are not doubled or escaped, so it must contain none.
std::string Txt(const std::string& t) { return "\"" + t + "\""; }

// Items of one line joined by commas.
std::string Riga(std::initializer_list<std::string> items) {
    std::string r;
    for (const auto& i : items) {
        // The comma depends on the text so far, so the first item must not be empty.
        if (!r.empty()) r += ',';
        r += i;
    }
    return r;
}

// Zeri(3) gives "0,0,0". Used for lines whose items this writer does not take from the model.
std::string Zeri(int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += i == 0 ? "0" : ",0";
    return r;
}

// Keeps a reference to the model, which must outlive it, and serves for one call of Scrivi, since
// that hands the collected lines over.
class Scrittore {
public:
    explicit Scrittore(const ModelloGeot& m) : m_(m) {}

    std::vector<std::string> Scrivi() {
        Intestazione();
        r_.push_back(Int(static_cast<long long>(m_.travi.size())));
        for (const auto& t : m_.travi) Trave(t);
        r_.push_back(Txt("TRAVI FINE"));
        r_.push_back("0");
        // Plinths and piles share one count, so both lists must be written out in full before the
        // closing text.
        r_.push_back(Int(static_cast<long long>(m_.plinti.size() + m_.pali.size())));
        std::size_t ip = 0, ik = 0;
        // An entry of ordine whose list is used up is passed over, and the loops below write
        // whatever is left. With one plinth, two piles and the order pile, plinth, plinth, the
        // third entry writes nothing and the second pile follows at the end.
        if (!m_.ordine.empty()) {
            for (bool plinto : m_.ordine) {
                if (plinto && ip < m_.plinti.size()) Plinto(m_.plinti[ip++]);
                else if (!plinto && ik < m_.pali.size()) Palo(m_.pali[ik++]);
            }
        }
        while (ip < m_.plinti.size()) Plinto(m_.plinti[ip++]);
        while (ik < m_.pali.size()) Palo(m_.pali[ik++]);
        r_.push_back(Txt("PLINTI FINE"));
        Platee();
        r_.push_back("\"FINE FILE, riga non letta\"");
        // r_ is a member, so without the move the whole vector would be copied.
        return std::move(r_);
    }

private:
    std::size_t NC() const { return m_.combinazioni.size(); }

    void Intestazione() {
        r_.push_back(Txt("VERSIONE " + Int(m_.versione)));
        r_.push_back(Int(m_.riservatoGeot));
        r_.push_back(Num(m_.riservatoSuper));
        // The count is written even when conCombinazioni is false and no load blocks follow.
        r_.push_back(Int(static_cast<long long>(NC())));
        r_.push_back(Int(m_.unitaLunghezza));
        r_.push_back(Riga({Int(m_.formatoImmagine), Int(m_.unitaForza)}));
        r_.push_back(Riga({Int(m_.unitaLunghezzaScambio), Int(m_.unitaForzaScambio)}));
        // Seven lines precede this point, so the loop index is the real line number of the filler.
        // Up to version 3 this whole group is absent; version 4 has it without the gammaRD line,
        // which starts with version 5.
        if (m_.versione > 3) {
            for (int i = 8; i <= 12; ++i) r_.push_back("\"riga " + Int(i) + " non letta\", testo, 1.5.7");
            r_.push_back(Riga({Int(m_.normativa), Int(m_.materialeEsistente)}));
            r_.push_back(Int(m_.zonaSismica));
            r_.push_back(
                Riga({Num(m_.qx), Num(m_.qy), Num(m_.qz), Int(m_.classeDuttilita), Int(m_.flagGammaRD)}));
            r_.push_back(
                Riga({Num(m_.khModello), Num(m_.datoSismico1), Num(m_.datoSismico2), Num(m_.datoSismico3)}));
            r_.push_back(Riga({Num(m_.coeff96[0]), Num(m_.coeff96[1]), Num(m_.coeff96[2]), Num(m_.coeff96[3])}));
            if (m_.versione >= 5) r_.push_back(Riga({"0", Num(m_.gammaRD)}));
        }
        r_.push_back("0");
    }

    void Testa(const CombinazioneGeot& c) { r_.push_back(Riga({Int(c.numero), Int(c.tipo), Int(c.sisma)})); }

    // The geometry comes first, then one block per combination. A beam of zero length is accepted:
    // its normal becomes zero, which avoids a division by zero, and its extent shrinks to a point.
    void Trave(const TraveGeot& t) {
        const double dx = t.x2 - t.x1, dy = t.y2 - t.y1;
        const double l = std::sqrt(dx * dx + dy * dy);
        // Plan extent: the beam's rectangle B wide, as its two opposite
        // corners on the bounding box.
        const double ux = l > 0 ? -dy / l : 0, uy = l > 0 ? dx / l : 0;
        const double hb = t.b / 2;
        // Each end is moved by half the width to both sides along the unit normal. From (0, 0) to
        // (600, 0) with b = 100 the normal is (0, 1), and the extent becomes 0, -50, 600, 50. For
        // a skew beam the box is larger than the beam itself.
        const double xs[4] = {t.x1 + ux * hb, t.x1 - ux * hb, t.x2 + ux * hb, t.x2 - ux * hb};
        const double ys[4] = {t.y1 + uy * hb, t.y1 - uy * hb, t.y2 + uy * hb, t.y2 - uy * hb};
        double xmin = xs[0], xmax = xs[0], ymin = ys[0], ymax = ys[0];
        for (int i = 1; i < 4; ++i) {
            xmin = std::min(xmin, xs[i]);
            xmax = std::max(xmax, xs[i]);
            ymin = std::min(ymin, ys[i]);
            ymax = std::max(ymax, ys[i]);
        }
        r_.push_back(Int(t.numero));
        r_.push_back(Int(t.nodo1));
        r_.push_back(Int(t.nodo2));
        r_.push_back(Int(t.strat));
        r_.push_back(Riga({Num(t.x1), Num(t.y1), Num(t.z1), Num(t.x2), Num(t.y2), Num(t.z2)}));
        r_.push_back(Riga({Num(xmin), Num(ymin), Num(xmax), Num(ymax)}));
        // A lTravata of zero or less is replaced by the beam's own length.
        r_.push_back(Riga({Num(t.b), Num(t.h), Num(t.d), Num(l), Num(t.lTravata > 0 ? t.lTravata : l)}));
        if (!m_.conCombinazioni) return;
        for (std::size_t j = 0; j < NC(); ++j) {
            const auto& c = m_.combinazioni[j];
            // Blocks in perComb are written with factor 1. If the list is shorter than the
            // combinations, the remaining ones fall back to the reference actions scaled by their
            // own factor.
            const bool dato = j < t.perComb.size();
            const AzioniTraveGeot& a = dato ? t.perComb[j] : t.azioni;
            const double f = dato ? 1.0 : c.fattore;
            Testa(c);
            // The eccentricities are left unscaled: they are distances, and a common factor on the
            // actions does not move the resultant.
            r_.push_back(Riga({Num(a.eccB), Num(a.eccL), Num(Scala(f, a.tb)), Num(Scala(f, a.tl)), Num(Scala(f, a.n))}));
            r_.push_back(Num(Scala(f, a.ttMin)));
            r_.push_back(Num(Scala(f, a.ttMax)));
            // The two default points lie at 0 and at the beam's length, and ttMax plays no part in
            // them.
            if (a.punti.empty()) {
                r_.push_back("2");
                const std::string p = Num(Scala(f, a.ttMin));
                r_.push_back(Riga({"0", p, p, p}));
                r_.push_back(Riga({Num(l), p, p, p}));
            } else {
                r_.push_back(Int(static_cast<long long>(a.punti.size())));
                // Only the three pressures are scaled; the abscissa is a position along the beam.
                for (const auto& p : a.punti) r_.push_back(Riga({Num(p.s), Num(Scala(f, p.sx)), Num(Scala(f, p.ce)), Num(Scala(f, p.dx))}));
            }
        }
    }

    void BloccoNodo(const CombinazioneGeot& c, const AzioniNodoGeot& a, double f) {
        Testa(c);
        r_.push_back(Riga({Num(Scala(f, a.fx)), Num(Scala(f, a.fy)), Num(Scala(f, a.n))}));
        r_.push_back(Riga({Num(Scala(f, a.mx)), Num(Scala(f, a.my)), Num(Scala(f, a.mz))}));
        r_.push_back(Riga({Num(Scala(f, a.pMin)), Num(Scala(f, a.pMax))}));
    }

    // Same choice as in Trave: a given block goes out with factor 1, and a combination beyond the
    // end of perComb uses the scaled reference.
    void Blocchi(const AzioniNodoGeot& rif, const std::vector<AzioniNodoGeot>& perComb) {
        if (!m_.conCombinazioni) return;
        for (std::size_t j = 0; j < NC(); ++j) {
            if (j < perComb.size()) BloccoNodo(m_.combinazioni[j], perComb[j], 1.0);
            else BloccoNodo(m_.combinazioni[j], rif, m_.combinazioni[j].fattore);
        }
    }

    // Opens the record of a plinth or a pile alike; the kind is the last item, and the lines that
    // follow depend on it.
    void TestaNodo(Long numero, Long strat, Single x, Single y, Single z, Integer tipo) {
        r_.push_back("0");
        r_.push_back(Riga({Int(numero), Int(strat), "0", Num(x), "0", Num(y), "0", Num(z), "0", Int(tipo)}));
    }

    void Plinto(const PlintoGeot& p) {
        TestaNodo(p.numero, p.strat, p.x, p.y, p.z, p.tipo);
        r_.push_back(Riga({"0", Num(p.dx), Num(p.dy), "0", "0", "0", "0", Num(p.h1), Num(p.h2)}));
        // Kind 2 has one line more than kind 1, so the kind and the line must stay in step.
        if (p.tipo == 2) r_.push_back(Zeri(3));
        r_.push_back(Riga({"0", Num(p.ox), Num(p.oy)}));
        r_.push_back(Zeri(3));
        r_.push_back(Riga({"0", Num(p.alfa)}));
        Blocchi(p.azioni, p.perComb);
    }

    // The number of lines depends on the kind. Between the node's head and the load blocks, kind 3
    // has 26 lines, kind 4 has 27 with the cap line, and kinds 5 to 10 have 28 with the spacing
    // line too.
    void Palo(const PaloGeot& p) {
        const int k = p.tipo;
        TestaNodo(p.numero, p.strat, p.x, p.y, p.z, p.tipo);
        r_.push_back(Riga({"0", Num(p.diametro), Num(p.lunghezza)}));
        if (k >= 4 && k <= 10) r_.push_back(Riga({"0", Num(p.hPlinto), Num(p.distanzaBordo)}));
        // Kinds 5, 6 and 9 give one spacing, kinds 7, 8 and 10 give two; kinds 3 and 4 have no
        // such line.
        if (k == 5 || k == 6 || k == 9) r_.push_back(Riga({"0", Num(p.ix)}));
        if (k == 7 || k == 8 || k == 10) r_.push_back(Riga({"0", Num(p.ix), Num(p.iy)}));
        r_.push_back(Zeri(3));
        // The angle is an extra item on this line, not a line of its own, and appears from kind 5
        // on.
        if (k <= 4) r_.push_back(Riga({"0", Num(p.ePalo)}));
        else r_.push_back(Riga({"0", Num(p.ePalo), Num(p.alfa)}));
        r_.push_back(Riga({"0", Num(p.peso)}));
        r_.push_back(Zeri(3));
        r_.push_back(Riga({Int(p.vincoli[0]), Int(p.vincoli[1]), Int(p.vincoli[2]), Int(p.vincoli[3])}));
        r_.push_back(Riga({"0", Num(p.e), "0", "0", "0", "0", "0", "0"}));
        r_.push_back(Zeri(8));
        r_.push_back("0");
        r_.push_back(Int(p.tipoPalo));
        r_.push_back(Int(p.datoPalo1));
        r_.push_back(Riga({Int(p.datoPalo2), Int(p.tipoIniezione), Int(p.tipoTerreno)}));
        r_.push_back(Riga({Num(p.trattoSvettante), Num(p.diametroBulbo), Num(p.lunghezzaBulbo)}));
        r_.push_back(Riga({Num(p.effV), Num(p.effC), Num(p.effT)}));
        for (int g = 0; g < 6; ++g) r_.push_back(Zeri(4));
        r_.push_back(Zeri(7));
        r_.push_back(Zeri(3));
        r_.push_back(Zeri(2));
        for (int g = 0; g < 3; ++g) r_.push_back(Zeri(8));
        Blocchi(p.azioni, p.perComb);
    }

    void Platee() {
        r_.push_back("\"PLATEE, riga non letta\"");
        const Long nn = m_.NumNodiPlatee(), ns = m_.NumGusciPlatee();
        r_.push_back(Riga({Int(nn), Int(ns)}));
        // With no nodes or no shells the section ends after its counts. ModelloGeot::NumElementi
        // applies the same test and must change together with this one.
        if (nn <= 0 || ns <= 0) return;
        for (const auto& p : m_.platee) {
            const double passoX = p.lx / static_cast<double>(p.nx), passoY = p.ly / static_cast<double>(p.ny);
            // Both limits are included, since nx shells in a row have nx + 1 nodes. With primoNodo
            // 1001 and nx = 3, the node at i = 2, j = 1 is 1001 + 4 + 2 = 1007.
            for (Long j = 0; j <= p.ny; ++j) {
                for (Long i = 0; i <= p.nx; ++i) {
                    const Long numero = p.primoNodo + j * (p.nx + 1) + i;
                    r_.push_back(Riga({Int(numero), Num(p.x0 + passoX * i), Num(p.y0 + passoY * j), Num(p.z)}));
                    if (!m_.conCombinazioni) continue;
                    for (const auto& c : m_.combinazioni) {
                        // The heading of the combination and its loads share one line here, so
                        // Testa, which ends the line, cannot be used.
                        r_.push_back(Riga({Int(c.numero), Int(c.tipo), Int(c.sisma), Num(Scala(c.fattore, p.carico.x)),
                                           Num(Scala(c.fattore, p.carico.y)), Num(Scala(c.fattore, p.carico.z))}));
                    }
                }
            }
        }
        // A second pass, because the nodes of all the mats come before the first shell.
        for (const auto& p : m_.platee) {
            for (Long j = 0; j < p.ny; ++j) {
                for (Long i = 0; i < p.nx; ++i) {
                    const Long n1 = p.primoNodo + j * (p.nx + 1) + i;  // lower left, then counter-clockwise
                    // For the first shell of the default mat, with nx = 3, the corners are 1001,
                    // 1002, 1006 and 1005. Moving up one row adds nx + 1.
                    const Long n2 = n1 + 1, n3 = n1 + p.nx + 2, n4 = n1 + p.nx + 1;
                    r_.push_back(Int(p.primoGuscio + j * p.nx + i));
                    r_.push_back(Int(p.numPlatea));
                    r_.push_back(Riga({Int(n1), Int(n2), Int(n3), Int(n4)}));
                    r_.push_back(Num(p.spessore));
                    r_.push_back(Int(p.strat));
                    r_.push_back(Riga({Num(p.coeffVerticale), Num(p.coeffOrizzontale)}));
                }
            }
        }
    }

    const ModelloGeot& m_;
    std::vector<std::string> r_;
};

}  // namespace

// Mats are counted separately: nodes at the same place in two mats count twice, just as Platee
// writes them.
Long ModelloGeot::NumNodiPlatee() const {
    Long n = 0;
    for (const auto& p : platee) n += p.NumNodi();
    return n;
}

Long ModelloGeot::NumGusciPlatee() const {
    Long n = 0;
    for (const auto& p : platee) n += p.NumGusci();
    return n;
}

Long ModelloGeot::NumElementi() const {
    const Long nn = NumNodiPlatee(), ns = NumGusciPlatee();
    // Shells count only when nodes exist as well, matching the early return in Platee.
    return static_cast<Long>(travi.size() + plinti.size() + pali.size()) + (nn > 0 && ns > 0 ? ns : 0);
}

std::vector<CombinazioneGeot> CombinazioniGeot(int n, Integer tipo) {
    std::vector<CombinazioneGeot> c;
    for (int i = 1; i <= n; ++i) c.push_back({i, tipo, 0, 1});
    return c;
}

ModelloGeot ModelloGeotSintetico(int nb, int np, int gusci, int nc) {
    ModelloGeot m;
    // Types cycle over SLU STR, SLV A1 (seismic), SLE rare, frequent and
    // quasi-permanent, with factors of the usual load partial factors.
    static const CombinazioneGeot ciclo[] = {
        {0, 1, 0, 1.0f}, {0, 1, 1, 0.75f}, {0, 2, 0, 0.72f}, {0, 3, 0, 0.65f}, {0, 4, 0, 0.6f}};
    for (int j = 0; j < nc; ++j) {
        CombinazioneGeot c = ciclo[j % 5];
        c.numero = j + 1;
        // Each full round of the five kinds lowers the factor by 0.01 of its value, so repeated
        // kinds still differ. For j = 7 the kind is the third and the factor 0.72 * 0.99 = 0.7128.
        c.fattore = c.fattore * (1.0f - 0.01f * static_cast<float>(j / 5));
        m.combinazioni.push_back(c);
    }
    // Beams in rows of ten, 600 cm each, on nodes 1, 2, ...
    for (int i = 0; i < nb; ++i) {
        TraveGeot t;
        t.numero = i + 1;
        const int riga = i / 10, col = i % 10;
        // A row of ten beams has eleven nodes, so rows share none. Beam index 10 opens the second
        // row with nodes 12 and 13, after the first row has ended at node 11.
        t.nodo1 = riga * 11 + col + 1;
        t.nodo2 = t.nodo1 + 1;
        t.x1 = static_cast<Single>(600 * col);
        t.x2 = t.x1 + 600;
        t.y1 = t.y2 = static_cast<Single>(800 * riga);
        t.azioni = {0.5f, 2.0f, 800, 300, -60000, -1.2f, -0.8f, {}};
        // The last abscissa, 600, equals the beam length set above; change the two together.
        t.azioni.punti = {{0, -1.2f, -1.0f, -0.9f}, {300, -1.0f, -1.0f, -1.0f}, {600, -0.9f, -1.0f, -1.2f}};
        m.travi.push_back(std::move(t));
    }
    // Plinths number from 100000, apart from the low node numbers of the beams and from the mat
    // nodes, which start at 200001.
    const Long baseNodiPlinti = 100000;
    for (int i = 0; i < np; ++i) {
        PlintoGeot p;
        p.numero = baseNodiPlinti + i;
        p.tipo = static_cast<Integer>(1 + i % 2);
        p.x = static_cast<Single>(500 * (i % 20));
        // Plinths stand in rows of twenty at negative y, clear of the beams, whose axes start at y
        // = 0. Index 25 falls at x = 2500, y = -1500.
        p.y = -1000.0f - static_cast<Single>(500 * (i / 20));
        p.z = -50;
        p.dx = 200;
        p.dy = 180;
        p.h1 = 40;
        p.h2 = 30;
        p.azioni = {500, 300, -30000, 200000, 300000, 1000, -1.4f, -0.6f};
        m.plinti.push_back(std::move(p));
    }
    if (gusci > 0) {
        PlateaGeot pl;
        // The side is the rounded square root and the rows are rounded up, so there are never
        // fewer shells than asked. For 10 shells nx is 3 and ny is (10 + 2) / 3 = 4, which makes
        // 12.
        Long nx = static_cast<Long>(std::lround(std::sqrt(static_cast<double>(gusci))));
        if (nx < 1) nx = 1;
        const Long ny = (gusci + nx - 1) / nx;
        pl.nx = nx;
        pl.ny = ny;
        pl.lx = 150.0f * static_cast<Single>(nx);
        pl.ly = 150.0f * static_cast<Single>(ny);
        // The right edge of the mat stays at x = -1000 whatever its size, so it cannot grow into
        // the beams.
        pl.x0 = -pl.lx - 1000;
        pl.y0 = 0;
        pl.z = -25;
        pl.primoNodo = 200001;
        pl.primoGuscio = 300001;
        m.platee.push_back(pl);
    }
    return m;
}

std::vector<std::string> RigheGeot(const ModelloGeot& m) { return Scrittore(m).Scrivi(); }

std::string ContenutoGeot(const ModelloGeot& m) {
    FileTesto f;
    // The vector returned by RigheGeot lives until the loop ends, so its strings can be moved out
    // one by one.
    for (auto& r : RigheGeot(m)) f.Riga(std::move(r));
    return f.Contenuto();
}

}  // namespace vantora::test
