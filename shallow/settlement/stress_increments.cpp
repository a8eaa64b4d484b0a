#include "shallow/settlement/stress_increments.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/platform/memory.h"
#include "core/settings.h"
#include "core/threshold_crossing.h"
#include "shallow/settlement/deformable_layer.h"
#include "shallow/settlement/influence_cache.h"
#include "shallow/settlement/layers_below.h"
#include "shallow/settlement/settlement_points.h"

namespace vantora {
namespace {

constexpr Single kScartoLivello = 0.01f;      // a level lies 0.01 cm above its calculation point
constexpr double kTolleranzaTriangolo = 1e-4;  // cm: corner 4 on corner 1
constexpr Long kLivelloMinimoArresto = 3;
// Cell data (positions, corner pressures of every combination) one block of
// the fast evaluation keeps in a core's cache across the levels of a point.
constexpr std::size_t kByteBloccoCelle = 256 * 1024;

bool Plinto(const Testo10& tipo) { return tipo.str().compare(0, 3, "PLN") == 0; }
bool Platea(const Testo10& tipo) { return tipo.str().compare(0, 3, "PLT") == 0; }

// Bulb group of an element: 0 every cell acts ("Tutto"); otherwise 1 and
// the mat number ("Macro") or 2 and the element index ("Elem").
struct Chiave {
    int genere = 0;
    Long numero = 0;
    bool operator==(const Chiave&) const = default;
};

Chiave ChiaveBulbo(const ImpostazioniCedimenti& imp, const Testo10& tipo, Long elemento) {
    if (imp.SovrapposizioneBulbi != 2) return {};
    if (Platea(tipo)) {
        const Long mat = (elemento >= 0 && elemento <= Mod.Elementi.limite()) ? Mod.Elementi[elemento].NumMacroPlatea : 0;
        return {1, mat};
    }
    return {2, elemento};
}

const Vettore<SottoStrato>* Lista(const TabelleCedimenti& t, Long posizione) {
    if (posizione < 1 || posizione > t.Liste->limite()) return nullptr;
    return &(*t.Liste)[posizione].Strati;
}

// Soil rule between the point's first record and the cell's.
bool RegolaTerreno(const SottoStrato& punto, const SottoStrato& cella) {
    const bool rocciaPunto = punto.Comportamento == 3, rocciaCella = cella.Comportamento == 3;
    if (!rocciaPunto) return !rocciaCella;
    return !rocciaCella || (punto.CodiceTerreno == cella.CodiceTerreno && punto.NomeTerreno == cella.NomeTerreno);
}

// Whether a cell acts on a point, whatever the level and combination: its
// bulb group, its slice list (a cell of an element with no layer below its
// base acts on nothing) and the soil rule.
bool CellaAgisce(const ImpostazioniCedimenti& imp, const TabelleCedimenti& t, const Chiave& chiavePunto,
                 const SottoStrato& primoPunto, const CellaMappaCedimenti& cella) {
    if (chiavePunto.genere != 0 && !(ChiaveBulbo(imp, cella.Tipo, cella.Elemento) == chiavePunto)) return false;
    const Vettore<SottoStrato>* lc = Lista(t, cella.PosizioneElenco);
    if (lc == nullptr || lc->limite() < 1) return false;
    return RegolaTerreno(primoPunto, (*lc)[1]);
}

void ScriviStato(PuntoCedimento& p, Long valore) {
    if (!p.CodiciErrore.vuoto() && p.CodiciErrore[0] < 1) p.CodiciErrore[0] = valore;
}

// Ratio of a profile column: |increment / overburden| x 100.
Single RapportoProfilo(double incremento, double sigma) {
    if (sigma == 0.0) return kRapportoSenzaLitostatica;
    const double r = std::fabs(incremento / sigma) * 100.0;
    return r > static_cast<double>(kRapportoSenzaLitostatica) ? kRapportoSenzaLitostatica : static_cast<Single>(r);
}

Single RapportoPercento(double incremento, double sigma) {
    if (sigma == 0.0) return kRapportoSenzaLitostatica;
    const double r = std::fabs(incremento * 100.0 / sigma);
    return r > static_cast<double>(kRapportoSenzaLitostatica) ? kRapportoSenzaLitostatica : static_cast<Single>(r);
}

// One column of the stress profile (percentage criterion).
struct ColonnaProfilo {
    Single Z = 0, Incremento = 0, Rapporto = 0;
};

// Depth of level L from the running depth Z.
// A cell whose fourth corner lies on its first (within 1e-4 cm) is a
// triangle: a difference of two plan positions, formed in double.
bool Triangolo(const double* x, const double* y) {
    return std::fabs(x[0] - x[3]) < kTolleranzaTriangolo && std::fabs(y[0] - y[3]) < kTolleranzaTriangolo;
}

Single QuotaLivello(Single Z, Single base) {
    if (static_cast<Single>(Z - base) > kScartoLivello) return static_cast<Single>(Z - 0.01);
    return base;
}

// Zero increments, depth, ratio and settlements of combination c.
void AnnullaCombinazione(PuntoCedimento& P, Long c) {
    for (Long L = 2; L <= P.CaricoNetto.colonne(); ++L) P.CaricoNetto(c, L) = 0;
    P.Profondita[c] = 0;
    P.RapportoTensioni[c] = 0;
    P.Cedimento[c] = 0;
    P.CedimentoLibero[c] = 0;
}

// The factor that turns the elastic settlement of a slice free to expand
// laterally, sigma / E dz, into the one with its lateral strain prevented,
// sigma / E_oed dz: E / E_oed = (1 + nu)(1 - 2 nu) / (1 - nu) = 1 - 2 nu^2 / (1 - nu),
// 1 at nu = 0, 0 at nu = 0.5 (no volume change). A ratio above 0.5 (a
// negative factor; 1 divides by zero) is refused.
double FattoreImpedito(Single nu) {
    if (nu > 0.5f) throw ErroreCalcolo(kErroreArgomento);
    const double v = static_cast<double>(nu);
    return 1.0 - 2.0 * v * v / (1.0 - v);
}

// Deformable depth, ratio and settlements of combination c, once the level
// loop has written CaricoNetto(c, 2..) (profilo: columns 2.. by level, only
// when the criterion is not the imposed depth). s: the slice where the loop
// ended (m + 1 when it ran to its end), Sum and Z those of its last level.
//
// Percentage criterion (UltimoAttraversamento): the deformable layer ends
// where the ratio falls through the percentage for the last time down the
// column, found between the last level above it (J) and the next (a level's
// ratio is a sample of a ratio that moves continuously with depth, so the
// depth, the ratio there and the settlement move continuously with the base
// depth, the water table and the load, instead of jumping by a slice when a
// sample passes the percentage), wherever the largest compression lies. The
// slice above J + 1 counts down to the crossing, with the increment there.
// A ratio above the percentage at the last level takes the whole list; a
// ratio above it nowhere ends the layer where the ratio is largest, at its
// own depth between the levels (ProfonditaDelMassimo), where the two
// crossings close as the ratio rises to the percentage. Never above
// the bottom of the first slice (level 3), nor above the grid's first node
// below the base when a thinner first layer ends that slice early: that
// depth always counts whole.
void ConcludiCombinazione(const ImpostazioniCedimenti& imp, PuntoCedimento& P, Long c, const Vettore<SottoStrato>& lista,
                          Long m, Long s, double Sum, Single Z, const std::vector<ColonnaProfilo>& profilo) {
    // Levels 2..ultimo and the increment the deformable layer and the
    // settlement take at each. A level off the grid of the column (a layer
    // boundary, the water table) takes the increment linear between the
    // levels around it that keep their own, so that a boundary adds no
    // sample of its own: the same soil split into layers gives the same
    // settlement and depth, and a boundary that moves moves nothing. A level
    // keeps its own on the grid, where the Poisson ratio changes, and with no
    // such level below it (the end of the list, the imposed depth).
    const Long ultimo = imp.CriterioSpessoreDeformabile == 2
                            ? std::min<Long>(std::max<Long>(2, static_cast<Long>(profilo.size()) - 1), m + 1)
                            : std::min(s, m) + 1;
    std::vector<double> inc(static_cast<std::size_t>(std::max<Long>(m, 1)) + 2, 0.0);
    std::vector<double> prof(inc.size(), 0.0);
    std::vector<char> nodo(inc.size(), 1);
    {
        double d = 0;
        for (Long L = 2; L <= m + 1; ++L) {
            if (L >= 3) d += lista[L - 1].Spessore;
            const std::size_t l = static_cast<std::size_t>(L);
            prof[l] = d;
            inc[l] = L <= P.CaricoNetto.colonne() ? static_cast<double>(P.CaricoNetto(c, L)) : 0.0;
            // The kernels of Westergaard and Mindlin take the slice's
            // Poisson ratio: where it changes, the increment steps, and the
            // levels on either side keep their own.
            const Single nu = static_cast<Single>(lista[L - 1].Nu);
            const bool cambiaNu = (L - 2 >= 1 && static_cast<Single>(lista[L - 2].Nu) != nu) ||
                                  (L <= m && static_cast<Single>(lista[L].Nu) != nu);
            nodo[l] = L == 2 || L > ultimo || cambiaNu || NodoSottoStrati(d);
        }
        Long sopra = 2;
        for (Long L = 3; L <= ultimo; ++L) {
            const std::size_t l = static_cast<std::size_t>(L);
            if (nodo[l]) {
                for (Long k = sopra + 1; k < L; ++k) {
                    const std::size_t i = static_cast<std::size_t>(k), a = static_cast<std::size_t>(sopra);
                    const double t = prof[l] > prof[a] ? (prof[i] - prof[a]) / (prof[l] - prof[a]) : 0.0;
                    inc[i] = inc[a] + t * (inc[l] - inc[a]);
                }
                sopra = L;
            }
        }
        for (Long L = sopra + 1; L <= ultimo; ++L) nodo[static_cast<std::size_t>(L)] = 1;  // kept as computed
    }

    double frazione = 1.0;  // part of the last slice (s) inside the deformable layer
    double sigmaFine = -1.0;  // overburden at the end of the layer when interpolated
    double Zfine = Z;
    if (imp.CriterioSpessoreDeformabile == 2) {
        const Long ultima = std::max<Long>(2, static_cast<Long>(profilo.size()) - 1);
        auto col = [&](Long L) {
            ColonnaProfilo k =
                L < static_cast<Long>(profilo.size()) ? profilo[static_cast<std::size_t>(L)] : ColonnaProfilo{};
            if (L <= ultimo && !nodo[static_cast<std::size_t>(L)]) {
                k.Incremento = static_cast<Single>(inc[static_cast<std::size_t>(L)]);
                k.Rapporto = RapportoProfilo(k.Incremento, lista[L - 1].SigmaLitostatica);
            }
            return k;
        };
        // The first level that may end the layer: the first slice's bottom,
        // or, when the first layer under the base is thinner than that slice,
        // the level where the slice would have ended (the grid's first node),
        // so that a sliver of soil left under the base does not let the
        // layer end at its bottom.
        Long primoArresto = kLivelloMinimoArresto;
        while (primoArresto < ultimo && prof[static_cast<std::size_t>(primoArresto)] < FondoSottoStrato(0) - 1e-3) ++primoArresto;
        const double perc = static_cast<double>(imp.PercSpessoreDeformabile);
        // The layer ends inside the slice above level K, `frazione` of the
        // way down it (K one past the last level: the whole list).
        Long K = ultima + 1;
        const auto finisce = [&](Long k, double f) {
            K = k;
            frazione = f;
            const double a0 = col(K - 1).Incremento, a1 = col(K).Incremento;
            const double s0 = lista[K - 2].SigmaLitostatica, s1 = lista[K - 1].SigmaLitostatica;
            Sum = a0 + frazione * (a1 - a0);
            sigmaFine = s0 + frazione * (s1 - s0);
            Zfine = static_cast<double>(col(K - 1).Z) +
                    frazione * (static_cast<double>(col(K).Z) - static_cast<double>(col(K - 1).Z));
        };
        // The ratio at each level and its peak between the levels: the
        // ratio is taken linear between the levels (FrazioneSoglia) but
        // around its largest, where the parabola of the peak takes it.
        std::vector<double> zz, rr;
        for (Long L = 2; L <= ultima; ++L) {
            const ColonnaProfilo k = col(L);
            const double sigma = lista[L - 1].SigmaLitostatica;
            zz.push_back(static_cast<double>(k.Z));
            rr.push_back(sigma != 0.0 ? 100.0 * std::fabs(static_cast<double>(k.Incremento) / sigma)
                                      : static_cast<double>(kRapportoSenzaLitostatica));
        }
        const PiccoColonna picco = PiccoDelMassimo(zz, rr);
        const Long livelloPicco = static_cast<Long>(picco.campione) + 2;
        // The layer ends at the depth zf: inside the slice above the first
        // level at or below it, never above the first stopping level.
        const auto finisceA = [&](double zf) {
            Long k = std::min(primoArresto, ultima);
            while (k < ultima && static_cast<double>(col(k).Z) < zf) ++k;
            const double z0 = col(k - 1).Z, z1 = col(k).Z;
            finisce(k, k > primoArresto && z1 > z0 ? std::clamp((zf - z0) / (z1 - z0), 0.0, 1.0) : 1.0);
        };
        const FineStratoDeformabile fine = UltimoAttraversamento(
            static_cast<std::size_t>(ultima - 1),
            [&](std::size_t i) { return col(static_cast<Long>(i) + 2).Rapporto > imp.PercSpessoreDeformabile; });
        if (fine.genere == FineStratoDeformabile::Genere::Attraversa) {
            // The ratio falls through the percentage for the last time between
            // level J and J + 1; never above the first stopping level, which
            // then counts whole.
            const Long J = static_cast<Long>(fine.sopra) + 2;
            if (J >= primoArresto && J <= m && J == livelloPicco && picco.curvatura < 0.0) {
                // From the peak: where its parabola falls back through the
                // percentage, which closes on the peak's depth as the largest
                // ratio falls to the percentage.
                finisceA(std::max(DiscesaDalPicco(picco, perc), static_cast<double>(col(J).Z)));
            } else if (J >= primoArresto && J <= m) {
                const double a0 = col(J).Incremento, a1 = col(J + 1).Incremento;
                const double s0 = lista[J - 1].SigmaLitostatica, s1 = lista[J].SigmaLitostatica;
                finisce(J + 1, FrazioneSoglia(a0, s0, a1, s1, perc));
            } else {
                finisce(std::max(J + 1, primoArresto), 1.0);
            }
        } else if (fine.genere == FineStratoDeformabile::Genere::MaiSopra && primoArresto <= ultima) {
            // The ratio is above the percentage at no level: the layer ends
            // where the ratio is largest, at its own depth between the levels,
            // or, where the parabola of the peak rises above the percentage
            // between them, where it falls back through it.
            finisceA(DiscesaDalPicco(picco, perc));
        }
        for (Long L = K + 1; L <= P.CaricoNetto.colonne(); ++L) P.CaricoNetto(c, L) = 0;
        s = K - 1;
    }
    P.Profondita[c] = static_cast<Single>(Zfine - 0.01);
    if (s > m) s = m;
    P.RapportoTensioni[c] = RapportoPercento(Sum, sigmaFine >= 0.0 ? sigmaFine : lista[s].SigmaLitostatica);

    double w1 = 0, w2 = 0;
    for (Long L = 3; L <= s + 1; ++L) {
        const SottoStrato& r = lista[L - 1];
        // The last slice, when the layer ends inside it, down to the end,
        // with the increment there.
        const bool parziale = L == s + 1 && frazione < 1.0;
        const double sotto = parziale ? Sum : inc[static_cast<std::size_t>(L)];
        const double sm = (sotto + inc[static_cast<std::size_t>(L - 1)]) / 2.0;
        const double dz = (static_cast<double>(P.Quote[L]) - static_cast<double>(P.Quote[L - 1])) * (parziale ? frazione : 1.0);
        // w1: lateral strain prevented (the oedometric settlement, and on
        // rock E with the factor); w2: free lateral expansion.
        if (imp.MetodoCedimenti == 1) {
            const double M = r.E;
            if (M != 0.0) {
                const double f = FattoreImpedito(static_cast<Single>(r.Nu));
                const double d = ASingolo(dz * sm / M);
                w1 += d * f;
                w2 += d;
            }
        } else {
            const bool roccia = r.Comportamento == 3;
            const double M = roccia ? r.E : r.Eed;
            if (M != 0.0) {
                const double f = roccia ? FattoreImpedito(static_cast<Single>(r.Nu)) : 1.0;
                const double d = ASingolo(dz * sm / M);
                w1 += d * f;
                w2 += d * f;
            }
        }
    }
    P.Cedimento[c] = ASingolo(w1);
    P.CedimentoLibero[c] = ASingolo(w2);
}

ColonnaProfilo RigaProfilo(Single Z, Single incremento, double sigma) {
    return {Z, incremento, RapportoProfilo(incremento, sigma)};
}

void CresciLivelli(PuntoCedimento& P, Long numCmb, Long L) {
    if (L > P.CaricoNetto.colonne()) {
        P.CaricoNetto.ridimensionaConservando(numCmb, L);
        P.Quote.ridimensionaConservando(L);
    }
}

}  // namespace

ImpostazioniCedimenti ImpostazioniCedimenti::Correnti() {
    ImpostazioniCedimenti i;
    i.SovrapposizioneBulbi = Imp.SovrapposizioneBulbi;
    i.CriterioSpessoreDeformabile = Imp.CriterioSpessoreDeformabile;
    i.SpessoreDeformabileImposto = Imp.SpessoreDeformabileImposto;
    i.PercSpessoreDeformabile = Imp.PercSpessoreDeformabile;
    i.MetodoCedimenti = Imp.MetodoCedimenti;
    return i;
}

TabelleCedimenti TabelleCedimenti::Correnti() {
    TabelleCedimenti t;
    t.Punti = &Ris.PuntiCedimento;
    t.Celle = &Ris.NodiMappaCedimenti;
    t.Liste = &Ris.StratiSottoElementi;
    t.NumCmb = std::max<Long>(0, std::min<Long>(Mod.NumCmbCedimenti, static_cast<Long>(Mod.CmbCedimenti.size())));
    return t;
}

// --- The reference evaluation --------------------------------------------

void IncrementiTensioneSuperficiali(Long punto, const ContestoTensioni& tensioni, const ImpostazioniCedimenti& imp,
                                    const TabelleCedimenti& t) {
    Vettore<PuntoCedimento>& punti = *t.Punti;
    const Vettore<CellaMappaCedimenti>& celle = *t.Celle;
    const Long metodo = tensioni.Impostazioni().MetodoTensioni;
    bool errore = false;
    for (Long c = 1; c <= t.NumCmb; ++c) {
        PuntoCedimento& P = punti[punto];
        const Vettore<SottoStrato>* lp = Lista(t, P.PosizioneElenco);
        if (lp == nullptr) return;
        const Vettore<SottoStrato>& lista = *lp;
        const Long k = Plinto(P.Tipo) ? c : 1;
        const double X = P.X[k], Y = P.Y[k];
        Long L = 1;
        Single Z = P.Quote[1];
        const Chiave chiave = ChiaveBulbo(imp, P.Tipo, P.Elemento);
        std::vector<ColonnaProfilo> profilo(3);
        const Long m = lista.limite();
        Long s = 1;
        double Sum = 0;
        bool arrestato = false;
        try {
            for (s = 1; s <= m; ++s) {
                Z = static_cast<Single>(Z + lista[s].Spessore);
                const Single nu = static_cast<Single>(lista[s].Nu);
                Sum = 0;
                if (const int n = ErroreNuTensioni(metodo, nu); n != 0) throw ErroreCalcolo(n);
                for (Long j = 1; j <= celle.limite(); ++j) {
                    const CellaMappaCedimenti& cella = celle[j];
                    if (!CellaAgisce(imp, t, chiave, lista[1], cella)) continue;
                    if (!(cella.QuotaBase < Z)) continue;
                    const Long kc = Plinto(cella.Tipo) ? c : 1;
                    double x[4], y[4];
                    Single p[4];
                    for (int n = 0; n < 4; ++n) {
                        const PuntoCedimento& A = punti[cella.Punti[static_cast<std::size_t>(n)]];
                        x[n] = A.X[kc];
                        y[n] = A.Y[kc];
                        p[n] = A.CaricoNetto(c, 1);
                    }
                    const bool triangolo = Triangolo(x, y);
                    PuntoCedimento& primo = punti[cella.Punti[0]];
                    const bool nulle = p[0] == 0 && p[1] == 0 && p[2] == 0 && (triangolo || p[3] == 0);
                    if (nulle) {
                        ScriviStato(primo, kStatoPressioniNulle);
                        continue;
                    }
                    const double inc =
                        triangolo ? TensioneTriangoloCaricato(tensioni, x[0], y[0], x[1], y[1], x[2], y[2],
                                                              cella.QuotaBase, nu, p[0], p[1], p[2], X, Y, Z)
                                  : TensioneElementoCaricato(tensioni, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3],
                                                             cella.QuotaBase, nu, p[0], p[1], p[2], p[3], X, Y, Z);
                    Sum += inc;
                    ScriviStato(primo, kStatoPuntoCalcolato);
                }
                PuntoCedimento& Q = punti[punto];
                ++L;
                CresciLivelli(Q, t.NumCmb, L);
                Q.CaricoNetto(c, L) = static_cast<Single>(Sum);
                Q.Quote[L] = QuotaLivello(Z, Q.Quote[1]);
                if (imp.CriterioSpessoreDeformabile == 1) {
                    if (imp.SpessoreDeformabileImposto <= Q.Quote[L] && L >= kLivelloMinimoArresto) {
                        arrestato = true;
                        break;
                    }
                } else {
                    profilo.resize(static_cast<std::size_t>(L) + 1);
                    profilo[static_cast<std::size_t>(L)] = RigaProfilo(Z, Q.CaricoNetto(c, L), lista[s].SigmaLitostatica);
                }
            }
            if (!arrestato) s = m + 1;
            ConcludiCombinazione(imp, punti[punto], c, lista, m, s, Sum, Z, profilo);
        } catch (const ErroreCalcolo&) {
            AnnullaCombinazione(punti[punto], c);
            errore = true;
        }
    }
    if (errore) punti[punto].CodiciErrore[0] = kStatoErroreCalcolo;
}

void IncrementiTensioneSuperficiali(Long punto) {
    const ContestoTensioni tensioni;
    IncrementiTensioneSuperficiali(punto, tensioni, ImpostazioniCedimenti::Correnti(), TabelleCedimenti::Correnti());
}

// --- The fast evaluation ---------------------------------------------------

namespace {

// Read-only copy of what the cells read of their corner points: plan
// position and base pressure per combination (beam and mat points repeat
// their one position).
struct Istantanea {
    Long nc = 0;
    std::vector<double> x, y;  // plan positions
    std::vector<Single> p;
    std::vector<Long> stato;
    std::size_t at(Long punto, Long c) const {
        return static_cast<std::size_t>(punto) * static_cast<std::size_t>(nc + 1) + static_cast<std::size_t>(c);
    }
};

struct CellaLavoro {
    std::array<Long, 4> punti{};
    Single quota = 0;
    bool mobile = false;  // plinth cell: its corners move with the combination
    Chiave chiave;
    bool valida = false;                 // its element has a layer below the base
    const SottoStrato* primo = nullptr;  // first record of its list
    // Fixed cells: corner positions and shape.
    std::array<double, 4> x{}, y{};
    bool triangolo = false;
};

// Corner pressures of every cell, cell by cell, combination by combination
// (4 corners each), so that a cell's pressures are read in one sweep.
struct PressioniCelle {
    Long nc = 0;
    std::vector<Single> p;
    const Single* di(Long cella) const {
        return &p[static_cast<std::size_t>(cella) * static_cast<std::size_t>(nc + 1) * 4];
    }
    // The same by corner: corner k of a cell for combinations 0..nc in a
    // row, so that one influence is applied to every combination in a sweep.
    std::vector<Single> perAngolo;
    const Single* angolo(Long cella, std::size_t k) const {
        return &perAngolo[(static_cast<std::size_t>(cella) * 4 + k) * static_cast<std::size_t>(nc + 1)];
    }
    // Per cell: no combination whose corner pressures are all 0.
    std::vector<char> senzaNulle;
};

// Working state of one thread.
struct Lavoro {
    std::vector<Long> agenti;                       // cells acting on the point, in order
    std::vector<double> somme;                      // (level, combination)
    std::vector<char> vive;                         // combination still running
    std::vector<Long> completati;                   // levels completed per combination
    std::vector<Long> migliorC, migliorL, migliorV;  // last state write of each cell in the point
    std::vector<Long> toccate;                      // cells written in the point
    std::vector<Long> angoloC, angoloL, angoloJ, angoloV, angoloPunto;  // per corner, in the point
    // Across points: the last point that wrote each corner and its value.
    std::vector<Long> ultimoPunto, ultimoValore;
    std::vector<Long> errori;  // points left in state 9
    std::vector<ColonnaProfilo> profilo;
    std::vector<Single> Zs, Qs, nus;
    // Influences repeated across points (fixed points and cells only).
    std::unique_ptr<CacheInfluenze> cache;
    std::vector<int> slot;  // per acting cell of the point, -1 when not shared
};

// Adds to the sum of each combination 1..nc the corner pressures of a cell
// weighted by its influence coefficients, corner by corner in order, as
// InfluenzaCella::Applica forms them (p3 and k3 unused for a triangle).
inline void SommaAngoli(double* somme, Long nc, bool triangolo, const Single* p0, const Single* p1, const Single* p2,
                        const Single* p3, double k0, double k1, double k2, double k3) {
    if (triangolo) {
        for (Long c = 1; c <= nc; ++c) {
            double a = 0.0;
            a += static_cast<double>(p0[c]) * k0;
            a += static_cast<double>(p1[c]) * k1;
            a += static_cast<double>(p2[c]) * k2;
            somme[c] += a;
        }
        return;
    }
    for (Long c = 1; c <= nc; ++c) {
        double a = 0.0;
        a += static_cast<double>(p0[c]) * k0;
        a += static_cast<double>(p1[c]) * k1;
        a += static_cast<double>(p2[c]) * k2;
        a += static_cast<double>(p3[c]) * k3;
        somme[c] += a;
    }
}

void Registra(Lavoro& w, Long j, Long c, Long L, Long valore) {
    const std::size_t jj = static_cast<std::size_t>(j);
    if (w.migliorC[jj] == 0) w.toccate.push_back(j);
    if (c >= w.migliorC[jj]) {
        w.migliorC[jj] = c;
        w.migliorL[jj] = L;
        w.migliorV[jj] = valore;
    }
}

// `ordine`: the index under which the point's state writes count across
// points (the last point of its group of coincident points, see Gruppi).
void PuntoVeloce(Long punto, Long ordine, const ContestoTensioni& tensioni, const ImpostazioniCedimenti& imp,
                 const TabelleCedimenti& t, const Istantanea& ist, const std::vector<CellaLavoro>& celle,
                 const PressioniCelle& pc, const ClassiInfluenza& classi, Lavoro& w) {
    PuntoCedimento& P = (*t.Punti)[punto];
    const Vettore<SottoStrato>* lp = Lista(t, P.PosizioneElenco);
    const Long nc = t.NumCmb;
    if (lp == nullptr || nc < 1) return;
    const Vettore<SottoStrato>& lista = *lp;
    const Long m = lista.limite();
    const Long metodo = tensioni.Impostazioni().MetodoTensioni;
    const bool puntoMobile = Plinto(P.Tipo);

    // Levels: depth, calculation depth and nu, the same for every combination.
    w.Zs.assign(static_cast<std::size_t>(m) + 2, 0);
    w.Qs.assign(static_cast<std::size_t>(m) + 2, 0);
    w.nus.assign(static_cast<std::size_t>(m) + 2, 0);
    Long Lfine = 1, sFine = m + 1;
    {
        Single Z = P.Quote[1];
        for (Long s = 1; s <= m; ++s) {
            Z = static_cast<Single>(Z + lista[s].Spessore);
            const Long L = s + 1;
            w.Zs[static_cast<std::size_t>(L)] = Z;
            w.nus[static_cast<std::size_t>(L)] = static_cast<Single>(lista[s].Nu);
            w.Qs[static_cast<std::size_t>(L)] = QuotaLivello(Z, P.Quote[1]);
            Lfine = L;
            if (imp.CriterioSpessoreDeformabile == 1 && imp.SpessoreDeformabileImposto <= w.Qs[static_cast<std::size_t>(L)] &&
                L >= kLivelloMinimoArresto) {
                sFine = s;
                break;
            }
        }
    }

    // Cells acting on the point at some level.
    const Chiave chiave = ChiaveBulbo(imp, P.Tipo, P.Elemento);
    w.agenti.clear();
    if (m >= 1) {
        for (Long j = 1; j < static_cast<Long>(celle.size()); ++j) {
            const CellaLavoro& cl = celle[static_cast<std::size_t>(j)];
            if (!cl.valida) continue;
            if (chiave.genere != 0 && !(cl.chiave == chiave)) continue;
            if (!RegolaTerreno(lista[1], *cl.primo)) continue;
            w.agenti.push_back(j);
        }
    }

    // The shared influence of each acting cell, where one may be shared.
    w.slot.assign(w.agenti.size(), -1);
    if (!puntoMobile && w.cache) {
        const int profilo = w.cache->Profilo(w.Zs, w.nus, 2, static_cast<std::size_t>(Lfine));
        const double X = ist.x[ist.at(punto, 1)], Y = ist.y[ist.at(punto, 1)];
        w.cache->NuovoPunto(w.agenti.size(), X, Y);
        for (std::size_t i = 0; i < w.agenti.size(); ++i) {
            const std::size_t j = static_cast<std::size_t>(w.agenti[i]);
            const CellaLavoro& cl = celle[j];
            // A triangle whose third corner lies above the point is integrated
            // with its corners relabelled: never shared.
            const int classe = cl.mobile || (cl.triangolo && cl.x[2] == X && cl.y[2] == Y) ? -1 : classi.classe[j];
            if (w.cache->Lega(i, profilo, classe, classi.a0[j], classi.b0[j], X, Y)) w.slot[i] = static_cast<int>(i);
        }
    }

    const std::size_t larghezza = static_cast<std::size_t>(nc) + 1;
    w.somme.assign((static_cast<std::size_t>(Lfine) + 1) * larghezza, 0.0);
    w.vive.assign(larghezza, 1);
    w.completati.assign(larghezza, Lfine);
    w.toccate.clear();
    Long vive = nc;

    // Level L over the cells at positions da..a-1 of the list: their
    // contributions to every combination still running, and for each cell
    // the state write that stands for it (that of the last combination
    // evaluated). False when an influence could not be computed: the
    // combinations it reached end at the level before.
    auto livello = [&, nc, punto, puntoMobile, larghezza](Long L, std::size_t da, std::size_t a) -> bool {
        const Single Z = w.Zs[static_cast<std::size_t>(L)];
        const Single nu = w.nus[static_cast<std::size_t>(L)];
        double* somme = &w.somme[static_cast<std::size_t>(L) * larghezza];
        bool guasto = false;
        char* const vivi = w.vive.data();
        for (std::size_t i = da; i < a; ++i) {
            const Long j = w.agenti[i];
            const CellaLavoro& cl = celle[static_cast<std::size_t>(j)];
            if (!(cl.quota < Z)) continue;
            // The state write that stands for this cell at this level is the
            // one of the last combination evaluated.
            Long ultimaC = 0, ultimoStato = 0;
            if (!cl.mobile && !puntoMobile) {
                // Point and corners fixed: one influence for every combination.
                const double* x = cl.x.data();
                const double* y = cl.y.data();
                const double X = ist.x[ist.at(punto, 1)], Y = ist.y[ist.at(punto, 1)];
                const bool triangolo = cl.triangolo;
                const Single* pp = pc.di(j);
                // The cell's influence at this level, shared or integrated;
                // false when it cannot be computed.
                auto influenza = [&](InfluenzaCella& infl) {
                    const int sl = w.slot[i];
                    std::uint8_t* stato = sl >= 0 ? &w.cache->Stato(sl, L) : nullptr;
                    if (stato != nullptr && *stato == CacheInfluenze::kCalcolata) {
                        infl = w.cache->Valore(sl, L);
                        return true;
                    }
                    if (stato != nullptr && *stato == CacheInfluenze::kFallita) return false;
                    try {
                        infl = triangolo ? tensioni.InfluenzaTriangolo(x[0], y[0], x[1], y[1], x[2], y[2], cl.quota, nu,
                                                                       X, Y, Z)
                                         : tensioni.InfluenzaElemento(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3],
                                                                      cl.quota, nu, X, Y, Z);
                    } catch (const ErroreCalcolo&) {
                        if (stato != nullptr) *stato = CacheInfluenze::kFallita;
                        return false;
                    }
                    if (stato != nullptr) {
                        w.cache->Valore(sl, L) = infl;
                        *stato = CacheInfluenze::kCalcolata;
                    }
                    return true;
                };
                InfluenzaCella infl;
                bool fatta = false;
                if (w.cache && vive == nc && pc.senzaNulle[j] && influenza(infl)) {
                    // Every combination running, none with null pressures:
                    // each sum as InfluenzaCella::Applica forms it (a corner
                    // with a zero pressure adds a zero, which leaves a sum
                    // that is never -0 as it is), in one sweep.
                    const double k0 = infl.Coefficienti[0], k1 = infl.Coefficienti[1], k2 = infl.Coefficienti[2],
                                 k3 = infl.Coefficienti[3];
                    SommaAngoli(somme, nc, triangolo, pc.angolo(j, 0), pc.angolo(j, 1), pc.angolo(j, 2),
                                triangolo ? nullptr : pc.angolo(j, 3), k0, k1, k2, k3);
                    ultimaC = nc;
                    ultimoStato = kStatoPuntoCalcolato;
                    fatta = true;
                }
                bool calcolata = false, fallita = false;
                for (Long c = 1; c <= nc && !fatta; ++c) {
                    if (!vivi[c]) continue;
                    const Single* q = pp + 4 * c;
                    if (q[0] == 0 && q[1] == 0 && q[2] == 0 && (triangolo || q[3] == 0)) {
                        ultimaC = c;
                        ultimoStato = kStatoPressioniNulle;
                        continue;
                    }
                    if (!calcolata) {
                        calcolata = true;
                        fallita = !influenza(infl);
                    }
                    if (fallita) {
                        vivi[c] = 0;
                        w.completati[static_cast<std::size_t>(c)] = L - 1;
                        --vive;
                        guasto = true;
                        continue;
                    }
                    somme[c] += triangolo ? infl.Applica(q[0], q[1], q[2]) : infl.Applica(q[0], q[1], q[2], q[3]);
                    ultimaC = c;
                    ultimoStato = kStatoPuntoCalcolato;
                }
            } else {
                // A plinth point or cell: positions per combination; the
                // influence is reused while they stay the same.
                bool calcolata = false, fallita = false;
                InfluenzaCella infl;
                double ux[4] = {}, uy[4] = {}, uX = 0, uY = 0;
                bool utriangolo = false;
                for (Long c = 1; c <= nc; ++c) {
                    if (!vivi[c]) continue;
                    const Long kc = cl.mobile ? c : 1;
                    double x[4], y[4];
                    Single p[4];
                    for (int n = 0; n < 4; ++n) {
                        const Long a = cl.punti[static_cast<std::size_t>(n)];
                        x[n] = ist.x[ist.at(a, kc)];
                        y[n] = ist.y[ist.at(a, kc)];
                        p[n] = ist.p[ist.at(a, c)];
                    }
                    const double X = ist.x[ist.at(punto, puntoMobile ? c : 1)];
                    const double Y = ist.y[ist.at(punto, puntoMobile ? c : 1)];
                    const bool triangolo = Triangolo(x, y);
                    if (p[0] == 0 && p[1] == 0 && p[2] == 0 && (triangolo || p[3] == 0)) {
                        ultimaC = c;
                        ultimoStato = kStatoPressioniNulle;
                        continue;
                    }
                    if (calcolata) {
                        bool uguale = X == uX && Y == uY && triangolo == utriangolo;
                        for (int n = 0; n < 4 && uguale; ++n) uguale = x[n] == ux[n] && y[n] == uy[n];
                        if (!uguale) calcolata = false;
                    }
                    if (!calcolata) {
                        try {
                            infl = triangolo ? tensioni.InfluenzaTriangolo(x[0], y[0], x[1], y[1], x[2], y[2], cl.quota,
                                                                           nu, X, Y, Z)
                                             : tensioni.InfluenzaElemento(x[0], y[0], x[1], y[1], x[2], y[2], x[3],
                                                                          y[3], cl.quota, nu, X, Y, Z);
                            fallita = false;
                        } catch (const ErroreCalcolo&) {
                            fallita = true;
                        }
                        calcolata = true;
                        std::copy(x, x + 4, ux);
                        std::copy(y, y + 4, uy);
                        uX = X;
                        uY = Y;
                        utriangolo = triangolo;
                    }
                    if (fallita) {
                        vivi[c] = 0;
                        w.completati[static_cast<std::size_t>(c)] = L - 1;
                        --vive;
                        guasto = true;
                        continue;
                    }
                    somme[c] += triangolo ? infl.Applica(p[0], p[1], p[2]) : infl.Applica(p[0], p[1], p[2], p[3]);
                    ultimaC = c;
                    ultimoStato = kStatoPuntoCalcolato;
                }
            }
            if (ultimaC > 0) Registra(w, j, ultimaC, L, ultimoStato);
        }
        return !guasto;
    };

    // The first level whose Poisson ratio the kernel refuses ends every
    // combination still running at the level before.
    Long Lnu = Lfine + 1;
    for (Long L = 2; L <= Lfine; ++L)
        if (ErroreNuTensioni(metodo, w.nus[static_cast<std::size_t>(L)]) != 0) {
            Lnu = L;
            break;
        }

    // Cells in blocks that stay in the core's own cache while every level
    // runs over them. A sweep of every cell per level would read the cells'
    // positions and corner pressures again for each level of each point
    // (about 4 MB per level on a 10,000-element mat with 20 combinations,
    // some 30 GB/s with 8 threads), from the shared cache at best and from
    // memory on a machine whose shared cache is smaller or busy. Each
    // (combination, level) sum still takes the cells in list order and each
    // cell's state write is still the last in (level, combination) order, so
    // the blocks change only which data stay in cache.
    // With shared influences, whose levels lie side by side, one cell at a
    // time: its levels are read in one sweep.
    const std::size_t blocco =
        w.cache ? 1
                : std::max<std::size_t>(
                      64, kByteBloccoCelle / (sizeof(CellaLavoro) + 4 * sizeof(Single) * static_cast<std::size_t>(nc + 1)));
    // With shared influences, a fixed cell under a fixed point with no
    // combination of null pressures, while every combination runs (the
    // usual mat cell): every level in one go, each sum formed as the level
    // sweep forms it. Its state write is the one the last level would leave
    // (the last combination at the deepest level it acts on). 1 done, 0 an
    // influence could not be computed, -1 the cell takes the level sweep.
    const double Xp = ist.x[ist.at(punto, 1)], Yp = ist.y[ist.at(punto, 1)];
    auto cellaIntera = [&](std::size_t i) -> int {
        const Long j = w.agenti[i];
        const CellaLavoro& cl = celle[static_cast<std::size_t>(j)];
        if (cl.mobile || puntoMobile || vive != nc || !pc.senzaNulle[static_cast<std::size_t>(j)]) return -1;
        const int sl = w.slot[i];
        const Single* p0 = pc.angolo(j, 0);
        const Single* p1 = pc.angolo(j, 1);
        const Single* p2 = pc.angolo(j, 2);
        const Single* p3 = pc.angolo(j, 3);
        Long ultimo = 0;
        for (Long L = 2; L < Lnu; ++L) {
            const Single Z = w.Zs[static_cast<std::size_t>(L)];
            if (!(cl.quota < Z)) continue;
            InfluenzaCella propria;
            const InfluenzaCella* infl = &propria;
            std::uint8_t* stato = sl >= 0 ? &w.cache->Stato(sl, L) : nullptr;
            if (stato != nullptr && *stato == CacheInfluenze::kCalcolata) {
                infl = &w.cache->Valore(sl, L);
            } else {
                if (stato != nullptr && *stato == CacheInfluenze::kFallita) return 0;
                const Single nu = w.nus[static_cast<std::size_t>(L)];
                try {
                    propria = cl.triangolo ? tensioni.InfluenzaTriangolo(cl.x[0], cl.y[0], cl.x[1], cl.y[1], cl.x[2],
                                                                         cl.y[2], cl.quota, nu, Xp, Yp, Z)
                                           : tensioni.InfluenzaElemento(cl.x[0], cl.y[0], cl.x[1], cl.y[1], cl.x[2],
                                                                        cl.y[2], cl.x[3], cl.y[3], cl.quota, nu, Xp,
                                                                        Yp, Z);
                } catch (const ErroreCalcolo&) {
                    if (stato != nullptr) *stato = CacheInfluenze::kFallita;
                    return 0;
                }
                if (stato != nullptr) {
                    w.cache->Valore(sl, L) = propria;
                    *stato = CacheInfluenze::kCalcolata;
                }
            }
            const double k0 = infl->Coefficienti[0], k1 = infl->Coefficienti[1], k2 = infl->Coefficienti[2],
                         k3 = infl->Coefficienti[3];
            double* somme = &w.somme[static_cast<std::size_t>(L) * larghezza];
            SommaAngoli(somme, nc, cl.triangolo, p0, p1, p2, p3, k0, k1, k2, k3);
            ultimo = L;
        }
        if (ultimo > 0) Registra(w, j, nc, ultimo, kStatoPuntoCalcolato);
        return 1;
    };
    bool riuscito = true;
    for (std::size_t da = 0; da < w.agenti.size() && riuscito; da += blocco) {
        const std::size_t a = std::min(w.agenti.size(), da + blocco);
        if (w.cache && a == da + 1) {
            const int r = cellaIntera(da);
            if (r >= 0) {
                riuscito = r == 1;
                continue;
            }
        }
        for (Long L = 2; L < Lnu && riuscito; ++L) riuscito = livello(L, da, a);
    }
    if (riuscito) {
        if (Lnu <= Lfine)
            for (Long c = 1; c <= nc; ++c) {
                w.vive[static_cast<std::size_t>(c)] = 0;
                w.completati[static_cast<std::size_t>(c)] = Lnu - 1;
            }
    } else {
        // An influence failed: its combinations end at the level before, so
        // the deeper levels of earlier blocks must not have counted them.
        // Start again level by level over every cell, where a combination
        // that ends is skipped by every cell and level after it.
        std::fill(w.somme.begin(), w.somme.end(), 0.0);
        w.vive.assign(larghezza, 1);
        w.completati.assign(larghezza, Lfine);
        for (const Long j : w.toccate) w.migliorC[static_cast<std::size_t>(j)] = 0;
        w.toccate.clear();
        vive = nc;
        for (Long L = 2; L <= Lfine && vive > 0; ++L) {
            if (L == Lnu) {
                for (Long c = 1; c <= nc; ++c)
                    if (w.vive[static_cast<std::size_t>(c)]) {
                        w.vive[static_cast<std::size_t>(c)] = 0;
                        w.completati[static_cast<std::size_t>(c)] = L - 1;
                    }
                break;
            }
            (void)livello(L, 0, w.agenti.size());
        }
    }

    if (!puntoMobile && w.cache) w.cache->ChiudiPunto();

    // Writes into the point, in the order of the reference evaluation.
    Long Lmax = 1;
    for (Long c = 1; c <= nc; ++c) Lmax = std::max(Lmax, w.completati[static_cast<std::size_t>(c)]);
    CresciLivelli(P, nc, Lmax);
    for (Long L = 2; L <= Lmax; ++L) P.Quote[L] = w.Qs[static_cast<std::size_t>(L)];
    bool errore = false;
    for (Long c = 1; c <= nc; ++c) {
        if (!w.vive[static_cast<std::size_t>(c)]) {
            AnnullaCombinazione(P, c);
            errore = true;
            continue;
        }
        w.profilo.assign(3, ColonnaProfilo{});
        for (Long L = 2; L <= Lfine; ++L) {
            P.CaricoNetto(c, L) = static_cast<Single>(w.somme[static_cast<std::size_t>(L) * larghezza + static_cast<std::size_t>(c)]);
            if (imp.CriterioSpessoreDeformabile != 1) {
                w.profilo.resize(static_cast<std::size_t>(L) + 1);
                w.profilo[static_cast<std::size_t>(L)] =
                    RigaProfilo(w.Zs[static_cast<std::size_t>(L)], P.CaricoNetto(c, L), lista[L - 1].SigmaLitostatica);
            }
        }
        const double Sum = Lfine >= 2 ? w.somme[static_cast<std::size_t>(Lfine) * larghezza + static_cast<std::size_t>(c)] : 0.0;
        const Single Z = Lfine >= 2 ? w.Zs[static_cast<std::size_t>(Lfine)] : P.Quote[1];
        try {
            ConcludiCombinazione(imp, P, c, lista, m, sFine, Sum, Z, w.profilo);
        } catch (const ErroreCalcolo&) {
            AnnullaCombinazione(P, c);
            errore = true;
        }
    }
    if (errore) w.errori.push_back(punto);

    // The state write that stands for each corner written by this point: the
    // last in the order (combination, level, cell).
    for (const Long j : w.toccate) {
        const std::size_t jj = static_cast<std::size_t>(j);
        const Long a = celle[jj].punti[0];
        const std::size_t aa = static_cast<std::size_t>(a);
        const Long c = w.migliorC[jj], L = w.migliorL[jj];
        if (w.angoloPunto[aa] != punto || c > w.angoloC[aa] || (c == w.angoloC[aa] && L > w.angoloL[aa]) ||
            (c == w.angoloC[aa] && L == w.angoloL[aa] && j > w.angoloJ[aa])) {
            w.angoloPunto[aa] = punto;
            w.angoloC[aa] = c;
            w.angoloL[aa] = L;
            w.angoloJ[aa] = j;
            w.angoloV[aa] = w.migliorV[jj];
        }
        w.migliorC[jj] = 0;
    }
    for (const Long j : w.toccate) {
        const std::size_t aa = static_cast<std::size_t>(celle[static_cast<std::size_t>(j)].punti[0]);
        if (ordine > w.ultimoPunto[aa]) {
            w.ultimoPunto[aa] = ordine;
            w.ultimoValore[aa] = w.angoloV[aa];
        }
    }
}

// Coincident points. The outcome of a fixed point (not a plinth's) depends
// only on its plan position, its base depth, its bulb group and its slice
// list, never on its own pressure or element: the points of neighbouring mat
// elements on one node, or of beams meeting at a node, come out the same.
// Each group is computed once, by its first point; the others take its
// values, and its state writes count in the place of the group's last point,
// where the point order leaves them.
struct Gruppi {
    std::vector<Long> rappresentante;  // per point: the first point of its group (itself when alone)
    std::vector<Long> ultimo;          // per first point: the last point of its group
    std::vector<Long> calcolati;       // the first points, in point order
};

struct ChiavePosizione {
    std::uint64_t x = 0, y = 0;
    std::uint32_t quota = 0;
    int genere = 0;
    Long numero = 0;
    bool operator==(const ChiavePosizione&) const = default;
};

struct HashPosizione {
    std::size_t operator()(const ChiavePosizione& k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (const std::uint64_t v : {std::uint64_t{k.x}, std::uint64_t{k.y}, std::uint64_t{k.quota},
                                      static_cast<std::uint64_t>(k.genere), static_cast<std::uint64_t>(k.numero)})
            h = (h ^ v) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

std::uint32_t Bit(Single v) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

std::uint64_t Bit(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

Gruppi RaggruppaPunti(const ImpostazioniCedimenti& imp, const TabelleCedimenti& t, const Istantanea& ist,
                      bool condividi) {
    const Vettore<PuntoCedimento>& punti = *t.Punti;
    const Long n = punti.limite();
    Gruppi g;
    g.rappresentante.assign(static_cast<std::size_t>(n) + 1, 0);
    g.ultimo.assign(static_cast<std::size_t>(n) + 1, 0);
    std::unordered_map<ChiavePosizione, std::vector<Long>, HashPosizione> visti;
    for (Long p = 1; p <= n; ++p) {
        if (ist.stato[static_cast<std::size_t>(p)] >= 1) continue;
        const PuntoCedimento& P = punti[p];
        Long r = p;
        const Vettore<SottoStrato>* lista = Lista(t, P.PosizioneElenco);
        if (condividi && !Plinto(P.Tipo) && lista != nullptr && !P.Quote.vuoto() && P.Quote.limite() >= 1) {
            const Chiave ch = ChiaveBulbo(imp, P.Tipo, P.Elemento);
            const ChiavePosizione k{Bit(ist.x[ist.at(p, 1)]), Bit(ist.y[ist.at(p, 1)]), Bit(P.Quote[1]), ch.genere,
                                    ch.numero};
            std::vector<Long>& candidati = visti[k];
            for (const Long q : candidati) {
                const PuntoCedimento& Q = punti[q];
                const Vettore<SottoStrato>* lq = Lista(t, Q.PosizioneElenco);
                if (lq == lista || *lq == *lista) {
                    r = q;
                    break;
                }
            }
            if (r == p) candidati.push_back(p);
        }
        g.rappresentante[static_cast<std::size_t>(p)] = r;
        g.ultimo[static_cast<std::size_t>(r)] = p;
        if (r == p) g.calcolati.push_back(p);
    }
    return g;
}

// The values a point's evaluation writes into the point itself, from the
// first point of its group to another.
void CopiaRisultati(const PuntoCedimento& R, PuntoCedimento& D, Long nc) {
    const Long livelli = R.CaricoNetto.colonne();
    if (livelli >= 2) {
        CresciLivelli(D, nc, livelli);
        for (Long c = 1; c <= nc; ++c)
            for (Long L = 2; L <= livelli; ++L) D.CaricoNetto(c, L) = R.CaricoNetto(c, L);
        for (Long L = 2; L <= livelli; ++L) D.Quote[L] = R.Quote[L];
    }
    for (Long c = 1; c <= nc; ++c) {
        D.Profondita[c] = R.Profondita[c];
        D.RapportoTensioni[c] = R.RapportoTensioni[c];
        D.Cedimento[c] = R.Cedimento[c];
        D.CedimentoLibero[c] = R.CedimentoLibero[c];
    }
}

}  // namespace

void IncrementiTensioneTuttiPunti(const ContestoTensioni& tensioni, const ImpostazioniCedimenti& imp,
                                  const TabelleCedimenti& t, int thread,
                                  const std::function<void(long, long)>& avanzamento, bool condividi,
                                  std::size_t memoria) {
    Vettore<PuntoCedimento>& punti = *t.Punti;
    const Long n = punti.limite();
    if (n < 1) return;
    const Long nc = t.NumCmb;

    // Snapshot of the corner data and of the states before the pass.
    Istantanea ist;
    ist.nc = std::max<Long>(nc, 1);  // column 1 holds the fixed positions even without combinations
    const std::size_t dim = (static_cast<std::size_t>(n) + 1) * (static_cast<std::size_t>(ist.nc) + 1);
    ist.x.assign(dim, 0);
    ist.y.assign(dim, 0);
    ist.p.assign(dim, 0);
    ist.stato.assign(static_cast<std::size_t>(n) + 1, 0);
    for (Long i = 1; i <= n; ++i) {
        const PuntoCedimento& P = punti[i];
        const bool plinto = Plinto(P.Tipo);
        for (Long c = 0; c <= ist.nc; ++c) {
            const Long k = plinto ? std::min(c, P.X.limite()) : std::min<Long>(1, P.X.limite());
            if (k >= 0) {
                ist.x[ist.at(i, c)] = P.X[k];
                ist.y[ist.at(i, c)] = P.Y[k];
            }
            if (c >= 1 && c <= P.CaricoNetto.righe() && P.CaricoNetto.colonne() >= 1)
                ist.p[ist.at(i, c)] = P.CaricoNetto(c, 1);
        }
        ist.stato[static_cast<std::size_t>(i)] = P.CodiciErrore.vuoto() ? 0 : P.CodiciErrore[0];
    }
    const Vettore<CellaMappaCedimenti>& tab = *t.Celle;
    std::vector<CellaLavoro> celle(static_cast<std::size_t>(std::max<Long>(tab.limite(), 0)) + 1);
    for (Long j = 1; j <= tab.limite(); ++j) {
        const CellaMappaCedimenti& cm = tab[j];
        CellaLavoro& cl = celle[static_cast<std::size_t>(j)];
        cl.punti = cm.Punti;
        for (const Long a : cl.punti) (void)punti[a];  // a corner outside the table is an error of the caller
        cl.quota = cm.QuotaBase;
        cl.mobile = Plinto(cm.Tipo);
        cl.chiave = ChiaveBulbo(imp, cm.Tipo, cm.Elemento);
        const Vettore<SottoStrato>* lc = Lista(t, cm.PosizioneElenco);
        cl.valida = lc != nullptr && lc->limite() >= 1;
        if (cl.valida) cl.primo = &(*lc)[1];
        for (int k = 0; k < 4; ++k) {
            cl.x[static_cast<std::size_t>(k)] = ist.x[ist.at(cl.punti[static_cast<std::size_t>(k)], 1)];
            cl.y[static_cast<std::size_t>(k)] = ist.y[ist.at(cl.punti[static_cast<std::size_t>(k)], 1)];
        }
        cl.triangolo = Triangolo(cl.x.data(), cl.y.data());
    }
    PressioniCelle pc;
    pc.nc = nc;
    pc.p.assign(celle.size() * (static_cast<std::size_t>(nc) + 1) * 4, 0.0f);
    for (std::size_t j = 1; j < celle.size(); ++j)
        for (Long c = 1; c <= nc; ++c)
            for (std::size_t k = 0; k < 4; ++k)
                pc.p[(j * (static_cast<std::size_t>(nc) + 1) + static_cast<std::size_t>(c)) * 4 + k] =
                    ist.p[ist.at(celle[j].punti[k], c)];
    pc.perAngolo.assign(celle.size() * 4 * (static_cast<std::size_t>(nc) + 1), 0.0f);
    pc.senzaNulle.assign(celle.size(), 1);
    for (std::size_t j = 1; j < celle.size(); ++j)
        for (Long c = 1; c <= nc; ++c) {
            Single q[4];
            for (std::size_t k = 0; k < 4; ++k) {
                q[k] = ist.p[ist.at(celle[j].punti[k], c)];
                pc.perAngolo[(j * 4 + k) * (static_cast<std::size_t>(nc) + 1) + static_cast<std::size_t>(c)] = q[k];
            }
            if (q[0] == 0 && q[1] == 0 && q[2] == 0 && (celle[j].triangolo || q[3] == 0)) pc.senzaNulle[j] = 0;
        }

    std::vector<FormaCella> forme(celle.size());
    for (std::size_t j = 1; j < celle.size(); ++j) {
        forme[j].x = celle[j].x;
        forme[j].y = celle[j].y;
        forme[j].quota = celle[j].quota;
        forme[j].triangolo = celle[j].triangolo;
        forme[j].fissa = !celle[j].mobile;
    }
    const ClassiInfluenza classi = condividi ? ClassificaCelle(tensioni, forme) : ClassiInfluenza{};
    Long livelli = 2;
    for (Long k = 1; k <= t.Liste->limite(); ++k) livelli = std::max(livelli, (*t.Liste)[k].Strati.limite() + 2);

    Gruppi gruppi = RaggruppaPunti(imp, t, ist, condividi);
    const Long daCalcolare = static_cast<Long>(gruppi.calcolati.size());
    // Points counted for the progress: each computed point stands for its group.
    std::vector<Long> peso(static_cast<std::size_t>(n) + 1, 0);
    for (Long p = 1; p <= n; ++p)
        if (const Long r = gruppi.rappresentante[static_cast<std::size_t>(p)]; r > 0) ++peso[static_cast<std::size_t>(r)];

    unsigned nt = thread > 0 ? static_cast<unsigned>(thread) : std::max(1u, std::thread::hardware_concurrency());
    nt = std::max(1u, std::min<unsigned>(nt, static_cast<unsigned>(std::max<Long>(daCalcolare, 1))));

    // The pieces of work a thread takes whole: [pezzi[k], pezzi[k + 1]) of
    // the computed points. Without sharing, each point. With sharing, blocks
    // of the mat, each taken along its rows from the lowest, one row from the
    // left and the next from the right: a point then repeats most of the
    // influences of the one before and the rest of those of the one below.
    // A block spans some 12 columns of points where the mat has them, and
    // the strips are cut into bands when that leaves fewer than three blocks
    // per thread (the first point of a block has nothing before it).
    std::vector<Long> pezzi;
    if (condividi) {
        // A total order on the bits (a NaN position sorts to an end).
        auto ordine = [](double v) {
            const std::uint64_t b = Bit(v);
            constexpr std::uint64_t segno = std::uint64_t{1} << 63;
            return (b & segno) != 0 ? -static_cast<std::int64_t>(b & ~segno) : static_cast<std::int64_t>(b);
        };
        auto xo = [&](Long p) { return ordine(ist.x[ist.at(p, 1)]); };
        auto yo = [&](Long p) { return ordine(ist.y[ist.at(p, 1)]); };
        auto distinti = [&](auto&& valore) {
            std::vector<std::int64_t> v;
            v.reserve(gruppi.calcolati.size());
            for (const Long p : gruppi.calcolati) v.push_back(valore(p));
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
            return v;
        };
        const std::vector<std::int64_t> xs = distinti(xo), ys = distinti(yo);
        const std::size_t voluti = std::size_t{nt} * 3;
        const std::size_t strisce = std::clamp<std::size_t>(xs.size() / 12, 1, voluti);
        const std::size_t bande = std::clamp<std::size_t>((voluti + strisce - 1) / strisce, 1, std::max<std::size_t>(1, ys.size() / 4));
        auto rango = [](const std::vector<std::int64_t>& v, std::int64_t x) {
            return static_cast<std::size_t>(std::lower_bound(v.begin(), v.end(), x) - v.begin());
        };
        auto striscia = [&](Long p) {
            return (rango(xs, xo(p)) * strisce / xs.size()) * bande + rango(ys, yo(p)) * bande / ys.size();
        };
        std::vector<std::size_t> di(static_cast<std::size_t>(n) + 1, 0);
        for (const Long p : gruppi.calcolati) di[static_cast<std::size_t>(p)] = striscia(p);
        std::stable_sort(gruppi.calcolati.begin(), gruppi.calcolati.end(), [&](Long a, Long b) {
            const std::size_t sa = di[static_cast<std::size_t>(a)], sb = di[static_cast<std::size_t>(b)];
            if (sa != sb) return sa < sb;
            const auto ya = yo(a), yb = yo(b);
            if (ya != yb) return ya < yb;
            // Rows alternately from the left and from the right: the first
            // point of a row lies straight above the last of the row before,
            // and finds most of its pairs there, shifted by one row.
            return rango(ys, ya) % 2 == 0 ? xo(a) < xo(b) : xo(b) < xo(a);
        });
        for (Long i = 0; i < daCalcolare; ++i)
            if (i == 0 || di[static_cast<std::size_t>(gruppi.calcolati[static_cast<std::size_t>(i)])] !=
                              di[static_cast<std::size_t>(gruppi.calcolati[static_cast<std::size_t>(i - 1)])])
                pezzi.push_back(i);
    } else {
        for (Long i = 0; i < daCalcolare; ++i) pezzi.push_back(i);
    }
    pezzi.push_back(daCalcolare);
    const Long numPezzi = static_cast<Long>(pezzi.size()) - 1;

    // A thread's cache of influences holds two points of pairs of every
    // level; on a deep soil (many levels) under a large mesh that would pass
    // the thread's share of what the caches may hold, and its points are
    // then computed without it (the same bits, more slowly).
    const std::size_t quota = CacheInfluenze::QuotaThread(memoria > 0 ? memoria : MemoriaUtilizzabile(), nt,
                                                          static_cast<std::size_t>(daCalcolare),
                                                          static_cast<std::size_t>(numPezzi));
    const std::size_t bytePunti = CacheInfluenze::BytePunti(celle.size(), static_cast<std::size_t>(livelli));
    const bool conCache = condividi && bytePunti <= quota / 2;
    std::vector<Lavoro> lavori(nt);
    for (Lavoro& w : lavori) {
        const std::size_t nCelle = celle.size(), nPunti = static_cast<std::size_t>(n) + 1;
        w.migliorC.assign(nCelle, 0);
        w.migliorL.assign(nCelle, 0);
        w.migliorV.assign(nCelle, 0);
        w.angoloC.assign(nPunti, 0);
        w.angoloL.assign(nPunti, 0);
        w.angoloJ.assign(nPunti, 0);
        w.angoloV.assign(nPunti, 0);
        w.angoloPunto.assign(nPunti, 0);
        w.ultimoPunto.assign(nPunti, 0);
        w.ultimoValore.assign(nPunti, 0);
        if (conCache) w.cache = std::make_unique<CacheInfluenze>(static_cast<std::size_t>(livelli), quota - bytePunti);
    }

    // The progress is reported on the calling thread once per computed
    // point, in the order the points are handed out, each time with the
    // points counted up to it: the same reports, in the same order, whatever
    // the threads and however long each one takes. The calling thread
    // reports the points finished so far after each of its own, and waits
    // for the rest once it has no more to take.
    std::atomic<Long> prossimo{0};
    std::atomic<bool> fermo{false};
    std::exception_ptr guasto;
    std::mutex mGuasto;
    const std::unique_ptr<std::atomic<unsigned char>[]> finito(new std::atomic<unsigned char>[static_cast<std::size_t>(
        std::max<Long>(daCalcolare, 1))]());
    std::atomic<Long> finiti{0};  // bumped, and waited on, as points finish or the pass stops
    Long riportati = 0;           // points reported (calling thread only)
    Long contati = 0;             // the count reported with them
    Long riportato = -1;          // the last count reported
    const auto riporta = [&] {
        while (riportati < daCalcolare && finito[static_cast<std::size_t>(riportati)].load(std::memory_order_acquire) != 0) {
            contati += peso[static_cast<std::size_t>(gruppi.calcolati[static_cast<std::size_t>(riportati)])];
            ++riportati;
            riportato = contati;
            avanzamento(contati, n);
        }
    };
    const auto ferma = [&](std::exception_ptr e) {
        {
            std::lock_guard<std::mutex> l(mGuasto);
            if (!guasto) guasto = e;
        }
        fermo = true;
        finiti.fetch_add(1);
        finiti.notify_all();
    };
    auto lavora = [&](Lavoro& w, bool principale) {
        for (;;) {
            const Long k = prossimo.fetch_add(1);
            if (k >= numPezzi) return;
            for (Long i = pezzi[static_cast<std::size_t>(k)]; i < pezzi[static_cast<std::size_t>(k) + 1]; ++i) {
                if (fermo.load()) return;
                const Long p = gruppi.calcolati[static_cast<std::size_t>(i)];
                try {
                    PuntoVeloce(p, gruppi.ultimo[static_cast<std::size_t>(p)], tensioni, imp, t, ist, celle, pc, classi,
                                w);
                    if (avanzamento) {
                        finito[static_cast<std::size_t>(i)].store(1, std::memory_order_release);
                        finiti.fetch_add(1);
                        finiti.notify_all();
                        if (principale) riporta();
                    }
                } catch (...) {
                    ferma(std::current_exception());
                    return;
                }
            }
        }
    };
    std::vector<std::thread> altri;
    for (unsigned i = 1; i < nt; ++i) altri.emplace_back(lavora, std::ref(lavori[i]), false);
    lavora(lavori[0], true);
    if (avanzamento) {
        try {
            for (;;) {
                const Long visti = finiti.load();
                if (fermo.load()) break;
                riporta();
                if (riportati == daCalcolare) break;
                finiti.wait(visti);
            }
        } catch (...) {
            ferma(std::current_exception());
        }
    }
    for (auto& th : altri) th.join();
    if (guasto) std::rethrow_exception(guasto);
    if (avanzamento && riportato != n) avanzamento(n, n);

    // The other points of each group take the values of its first point.
    std::vector<char> inErrore(static_cast<std::size_t>(n) + 1, 0);
    for (const Lavoro& w : lavori)
        for (const Long p : w.errori) inErrore[static_cast<std::size_t>(p)] = 1;
    for (Long p = 1; p <= n; ++p) {
        const Long r = gruppi.rappresentante[static_cast<std::size_t>(p)];
        if (r <= 0 || r == p) continue;
        CopiaRisultati(punti[r], punti[p], nc);
        if (inErrore[static_cast<std::size_t>(r)]) inErrore[static_cast<std::size_t>(p)] = 1;
    }

    // The state writes across points, as the point order leaves them.
    for (Long a = 1; a <= n; ++a) {
        const std::size_t aa = static_cast<std::size_t>(a);
        Long ultimo = 0, valore = 0;
        for (const Lavoro& w : lavori)
            if (w.ultimoPunto[aa] > ultimo) {
                ultimo = w.ultimoPunto[aa];
                valore = w.ultimoValore[aa];
            }
        if (ultimo > 0) ScriviStato(punti[a], valore);
    }
    for (Long p = 1; p <= n; ++p)
        if (inErrore[static_cast<std::size_t>(p)]) punti[p].CodiciErrore[0] = kStatoErroreCalcolo;
}

}  // namespace vantora
