/*
 * Turns a layout code and two spacings into pile coordinates, stores them in the result records,
 * and divides the cap actions of each combination among those piles. PosizioniPaliPlinto has to
 * fill X and Y before RipartizioneCarichiPali runs, because the share reads the coordinates back
 * from the records and not from the layout table. RipartisciAzioni works only on its arguments,
 * while the functions around it read the elements in Mod and write the pile records in Ris.
 */
#include "piles/capacity/cap_layout.h"

#include <array>
#include <cmath>
#include <exception>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/store.h"
#include "piles/capacity/pile_errors.h"

namespace vantora {

namespace {

// One pile of a layout: x = X_IX IX + X_IY IY, y = Y_IX IX + Y_IY IY. The
// factors are used as written (six decimals).
struct Coefficienti {
    double xIX, xIY, yIX, yIY;
};

struct Disposizione {
    const char* codice;
    std::vector<Coefficienti> pali;
};

// Built on the first call and returned by reference afterwards. The order of the entries in a row
// is the pile numbering, so moving an entry renumbers the piles in every result.
const std::array<Disposizione, 8>& Disposizioni() {
    static const std::array<Disposizione, 8> tabella{{
        {"PAL", {{0, 0, 0, 0}}},
        {"PLP 4", {{0, 0, 0, 0}}},
        {"PLP 5", {{-0.5, 0, 0, 0}, {0.5, 0, 0, 0}}},
        {"PLP 6", {{0.5, 0, -0.288675, 0}, {0, 0, 0.57735, 0}, {-0.5, 0, -0.288675, 0}}},
        {"PLP 7", {{0.5, 0, 0, 0.5}, {-0.5, 0, 0, 0.5}, {-0.5, 0, 0, -0.5}, {0.5, 0, 0, -0.5}}},
        {"PLP 8", {{0, 0, 0, 0}, {-1, 0, 0, 0.5}, {1, 0, 0, 0.5}, {1, 0, 0, -0.5}, {-1, 0, 0, -0.5}}},
        {"PLP 9",
         {{-0.5, 0, -0.688191, 0},
          {-0.809017, 0, 0.262866, 0},
          {0, 0, 0.850651, 0},
          {0.809017, 0, 0.262866, 0},
          {0.5, 0, -0.688191, 0}}},
        {"PLP 10",
         {{-1, 0, 0, 0.5}, {0, 0, 0, 0.5}, {1, 0, 0, 0.5}, {1, 0, 0, -0.5}, {0, 0, 0, -0.5}, {-1, 0, 0, -0.5}}},
    }};
    return tabella;
}

// Needed for piles standing on one axis: "PLP 5" has every y at 0, so its sum of y squares is 0
// and the M2 term must be skipped, not divided.
constexpr Single kSogliaSommaQuadrati = 0.0001f;  // cm2
const char* const kTagRipartizione = "Error portanza pali V - ";

// All arrays of a pile take the same upper bound because they are indexed by the same combination
// column. A per-combination field added to RisultatoPalo needs its own line here, or writing its
// column would run past its old size.
void RidimensionaConservando(RisultatoPalo& p, Long c) {
    p.NumeroCombinazione.ridimensionaConservando(c);
    p.StatoVerticale.ridimensionaConservando(c);
    p.StatoOrizzontale.ridimensionaConservando(c);
    p.TipoCombinazione.ridimensionaConservando(c);
    p.SforzoAssiale.ridimensionaConservando(c);
    p.SforzoTrasversale.ridimensionaConservando(c);
    p.MomentoTesta.ridimensionaConservando(c);
    p.PortataTrasversale.ridimensionaConservando(c);
    p.ResistenzaTrasversale.ridimensionaConservando(c);
    p.RapportoCompressione.ridimensionaConservando(c);
    p.RapportoTrazione.ridimensionaConservando(c);
    p.RapportoOrizzontale.ridimensionaConservando(c);
    p.Cedimento.ridimensionaConservando(c);
    p.Riservato.ridimensionaConservando(c);
    p.MomentoResistente.ridimensionaConservando(c);
    p.MomentoUltimo.ridimensionaConservando(c);
    p.ProfonditaMeccanismo.ridimensionaConservando(c);
    p.MeccanismoRottura.ridimensionaConservando(c);
}

}  // namespace

std::vector<PosizionePalo> PosizioniDisposizione(const std::string& codice, Single interasseX, Single interasseY) {
    std::vector<PosizionePalo> posizioni;
    // Widened so that the products are formed in double and rounded to single once, at the end.
    // With "PLP 6" and a spacing of 300 cm, pile 1 lands at x = 150, y = -86.6025.
    const double ix = interasseX, iy = interasseY;
    for (const Disposizione& d : Disposizioni()) {
        if (codice != d.codice) continue;
        for (const Coefficienti& k : d.pali)
            posizioni.push_back({static_cast<Single>(k.xIX * ix + k.xIY * iy),
                                 static_cast<Single>(k.yIX * ix + k.yIY * iy)});
        break;
    }
    return posizioni;
}

void PosizioniPaliPlinto(const std::string& codice, Long k, Long e) {
    // Both limits are inclusive upper indices, hence the strict comparisons. The test comes before
    // the references below are taken, so a bad index leaves the records untouched.
    if (k < 0 || k > Ris.RisultatiPali.limite() || e < 0 || e > Mod.Elementi.limite()) return;
    const Elemento& el = Mod.Elementi[e];
    RisultatoPali& r = Ris.RisultatiPali[k];
    const std::vector<PosizionePalo> posizioni = PosizioniDisposizione(codice, el.InterasseX, el.InterasseY);
    for (std::size_t i = 0; i < posizioni.size(); ++i) {
        const Long p = static_cast<Long>(i) + 1;
        // The record may have room for fewer piles than the layout; the surplus positions are
        // dropped instead of raising an index error.
        if (p > r.Pali.limite()) break;
        r.Pali[p].X = posizioni[i].X;
        r.Pali[p].Y = posizioni[i].Y;
    }
}

void DimensionaRisultatiPali(Long k, Long n, Long e) {
    const Long numComb = Mod.Elementi[e].NumComb;
    RisultatoPali& r = Ris.RisultatiPali[k];
    for (Long p = 1; p <= n; ++p) RidimensionaConservando(r.Pali[p], numComb);
}

// Example for "PLP 5" with IX = 200: x is -100 and 100, the sum of x squares is 20000. With N =
// -100000 and M1 = 2000000 the moment term is -10000 for pile 1 and 10000 for pile 2, so the axial
// forces are -60000 and -40000.
AzioniPalo RipartisciAzioni(const CombElemento& a, const std::vector<PosizionePalo>& posizioni, Long palo) {
    const Long n = static_cast<Long>(posizioni.size());
    Single sx2 = 0, sy2 = 0;
    for (const PosizionePalo& q : posizioni) {
        sx2 = sx2 + q.X * q.X;
        sy2 = sy2 + q.Y * q.Y;
    }
    // A pile number outside 1..n raises std::out_of_range here, 0 included, since -1 becomes a
    // huge unsigned index. An empty position list therefore stops before any division by n.
    const PosizionePalo& q = posizioni.at(static_cast<std::size_t>(palo - 1));
    const double x = q.X, y = q.Y;
    const double m1 = a.EccB, m2 = a.EccL, fy = a.TB, fx = a.TL, nn = a.N, mz = a.TTmin;

    AzioniPalo r;
    r.QuotaMomentoX = std::fabs(sx2) > kSogliaSommaQuadrati ? Dividi(m1 * x, sx2) : 0.0;
    r.QuotaMomentoY = std::fabs(sy2) > kSogliaSommaQuadrati ? Dividi(m2 * y, sy2) : 0.0;
    r.SforzoAssiale = Finito(Dividi(nn, n) + r.QuotaMomentoX + r.QuotaMomentoY);

    // Two piles on the x axis resist M1 by a pair of axial forces but have no lever arm for M2,
    // which is left to bend the two heads, half each. A single pile takes both: M1 = 3 and M2 = 4
    // give 5.
    if (n == 2)
        r.MomentoTesta = m2 / 2.0;
    else if (n == 1)
        r.MomentoTesta = Radice(Finito(m1 * m1 + m2 * m2));
    else
        r.MomentoTesta = 0;

    const double rk = Radice(Finito(x * x + y * y));
    double seno = 0, coseno = 0;
    // A pile at the centre, such as pile 1 of "PLP 8", has no radius to divide by; its torque
    // force and both direction factors stay 0.
    if (rk > 0) {
        r.ForzaTorsione = Dividi(mz, rk);
        seno = y / rk;
        coseno = x / rk;
    }
    // Turns the radius direction by 90 degrees. For a pile at (100, 0) and a torque of 50000 the
    // force is 500, all of it along y.
    const double tx = -seno * r.ForzaTorsione;
    const double ty = coseno * r.ForzaTorsione;
    const double hx = Dividi(fx, n) + tx, hy = Dividi(fy, n) + ty;
    r.SforzoTrasversale = Radice(Finito(hx * hx + hy * hy));
    return r;
}

void RipartizioneCarichiPali(Long k, Long n, Long e) {
    try {
        // Must precede the loops, which write column c directly. Being inside the try, an index
        // outside its table is reported below and does not reach the caller.
        DimensionaRisultatiPali(k, n, e);
        RisultatoPali& r = Ris.RisultatiPali[k];
        const Elemento& el = Mod.Elementi[e];
        std::vector<PosizionePalo> posizioni;
        for (Long p = 1; p <= n; ++p) posizioni.push_back({r.Pali[p].X, r.Pali[p].Y});
        for (Long c = 1; c <= el.NumComb; ++c) {
            CombElemento azioni;
            CopiaCombinazione(Mod.CombElementi(e, c), azioni);
            for (Long p = 1; p <= n; ++p) {
                RisultatoPalo& palo = r.Pali[p];
                palo.NumeroCombinazione[c] = azioni.Numero;
                palo.TipoCombinazione[c] = std::to_string(azioni.Tipo);
                const AzioniPalo s = RipartisciAzioni(azioni, posizioni, p);
                palo.SforzoAssiale[c] = ASingolo(s.SforzoAssiale);
                palo.MomentoTesta[c] = ASingolo(s.MomentoTesta);
                palo.SforzoTrasversale[c] = ASingolo(s.SforzoTrasversale);
            }
        }
    } catch (const std::exception& ex) {
        MostraErrorePalo(kTagRipartizione, ex);
    }
}

}  // namespace vantora
