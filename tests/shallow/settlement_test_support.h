// Small models for the settlement tests and benchmark: mats on a grid of
// nodes, beams with stations and soil pressures, plinths with their
// outline, the settlement combination list and the element list, built
// directly in the model store.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "tests/shallow/bearing_test_support.h"

namespace vantora::test {

// Soil with its oedometric modulus (daN/cm2) and behaviour (1 undrained, 2
// drained, 3 rock).
inline Terreno SuoloCedimenti(Long codice, Long comportamento, Single e, Single eed, Single nu,
                              Single gamma = 0.0019f) {
    Terreno t = Suolo(codice, comportamento, gamma, gamma + 0.0002f, 30, 0, 0.5f, e, nu);
    t.Eed = eed;
    return t;
}

struct ModelloCedimenti : ModelloPortanza {
    // n elements with `colonne` combination columns of type 1; the
    // settlement list is `cedimenti` (columns).
    void Prepara(Long n, Long colonne, const std::vector<Long>& cedimenti) {
        Elementi(n, colonne);
        Mod.CmbCedimenti = cedimenti;
        Mod.CmbCedimenti.push_back(0);
        Mod.NumCmbCedimenti = static_cast<Long>(cedimenti.size());
    }

    // Every TRV, PLN, PLT element in the shallow list, in element order.
    static void ElencoSup() {
        Mod.ElencoElementiSup.assign(1, 0);
        Mod.NumeroElementiSup = 0;
        for (Long i = 1; i <= Mod.NumElementi; ++i) {
            const std::string g = Mod.Elementi[i].Genere();
            if (g == "TRV" || g == "PLN" || g == "PLT") {
                Mod.ElencoElementiSup.push_back(i);
                ++Mod.NumeroElementiSup;
            }
        }
    }

    // Mat nodes on an (nx + 1) x (ny + 1) grid of spacing `passo` from (x0,
    // y0), numbered from `primoNumero` row by row; returns the index of the
    // first node added.
    static Long Nodi(Long nx, Long ny, Single passo, Single x0, Single y0, Long primoNumero) {
        const Long primo = Mod.NumNodiPlatee + 1;
        Mod.NumNodiPlatee += (nx + 1) * (ny + 1);
        Mod.NodiPlatee.ridimensionaConservando(Mod.NumNodiPlatee);
        for (Long r = 0; r <= ny; ++r)
            for (Long c = 0; c <= nx; ++c) {
                NodoPlatea& n = Mod.NodiPlatee[primo + r * (nx + 1) + c];
                n.Numero = primoNumero + r * (nx + 1) + c;
                n.X = x0 + passo * static_cast<Single>(c);
                n.Y = y0 + passo * static_cast<Single>(r);
            }
        return primo;
    }

    // Elements da..da + nx*ny - 1 made the quadrilateral shells of the grid
    // of nodes starting at `primoNodo` (counter-clockwise), mat `platea`,
    // base depth `quota`, on stratigraphy `strat`; node pressure
    // p(column) = pressione * (1 + 0.05 column) * (1 + 0.1 (node % 3)).
    static void Platea(Long da, Long nx, Long ny, Long primoNodo, Long platea, Single passo, Single quota, Long strat,
                       Single pressione) {
        for (Long r = 0; r < ny; ++r)
            for (Long c = 0; c < nx; ++c) {
                const Long i = da + r * nx + c;
                Fondazione(i, "PLT", passo, passo, 50, quota, strat);
                Elemento& e = Mod.Elementi[i];
                e.NumMacroPlatea = platea;
                const Long n1 = primoNodo + r * (nx + 1) + c;
                e.Nodi = {n1, n1 + 1, n1 + nx + 2, n1 + nx + 1};
                for (Long k = 1; k <= e.NumComb; ++k) {
                    CombElemento& a = Mod.CombElementi(i, k);
                    const Single f = pressione * (1.0f + 0.05f * static_cast<Single>(k));
                    a.N = f * (1.0f + 0.1f * static_cast<Single>(e.Nodi[0] % 3));
                    a.TL = f * (1.0f + 0.1f * static_cast<Single>(e.Nodi[1] % 3));
                    a.TB = f * (1.0f + 0.1f * static_cast<Single>(e.Nodi[2] % 3));
                    a.EccL = f * (1.0f + 0.1f * static_cast<Single>(e.Nodi[3] % 3));
                }
            }
    }

    // Element i a beam along (x0, y0) -> (x1, y1) with the given station
    // abscissae, width b, base depth `quota`; pressures at every station and
    // column: axis `ce`, edges ce * 1.08 and ce * 0.92.
    static void Trave(Long i, Single x0, Single y0, Single x1, Single y1, const std::vector<Single>& stazioni, Single b,
                      Single quota, Long strat, Single ce) {
        Fondazione(i, "TRV", b, std::hypot(x1 - x0, y1 - y0), 80, quota, strat);
        Elemento& e = Mod.Elementi[i];
        e.Ingombro = {x0, y0, x1, y1};
        e.NumStazioni = static_cast<Long>(stazioni.size());
        e.Stazioni.assign(1, 0);
        e.Stazioni.insert(e.Stazioni.end(), stazioni.begin(), stazioni.end());
        e.PressioniCE.ridimensiona(e.NumStazioni, e.NumComb);
        e.PressioniSX.ridimensiona(e.NumStazioni, e.NumComb);
        e.PressioniDX.ridimensiona(e.NumStazioni, e.NumComb);
        for (Long s = 1; s <= e.NumStazioni; ++s)
            for (Long c = 1; c <= e.NumComb; ++c) {
                const Single v = ce * (1.0f + 0.1f * static_cast<Single>(s % 2)) * (1.0f + 0.02f * static_cast<Single>(c));
                e.PressioniCE(s, c) = v;
                e.PressioniSX(s, c) = v * 1.08f;
                e.PressioniDX(s, c) = v * 0.92f;
            }
    }

    // Element i a plinth b (along y) x l (along x) centred at (xc, yc), not
    // rotated, on node `nodo`; actions N and eccentricities per column.
    static void Plinto(Long i, Single xc, Single yc, Single b, Single l, Single quota, Long strat, Long nodo, Single n,
                       Single eccB, Single eccL) {
        Fondazione(i, "PLN 1", b, l, 60, quota, strat);
        Elemento& e = Mod.Elementi[i];
        e.XC = xc;
        e.YC = yc;
        e.Nodi = {nodo, 0, 0, 0};
        // S-E, N-E, N-O, S-O.
        e.Vertici = {PuntoPiano{xc + l / 2, yc - b / 2}, PuntoPiano{xc + l / 2, yc + b / 2},
                     PuntoPiano{xc - l / 2, yc + b / 2}, PuntoPiano{xc - l / 2, yc - b / 2}};
        for (Long c = 1; c <= e.NumComb; ++c) {
            CombElemento& a = Mod.CombElementi(i, c);
            a.N = n * (1.0f + 0.1f * static_cast<Single>(c));
            a.EccB = eccB * static_cast<Single>(c);
            a.EccL = eccL * static_cast<Single>(c);
        }
    }

    // Mat shells 1..n loaded in combination 1 node by node: each corner
    // takes pressione(x of its node), daN/cm2 (the four corner pressures
    // are kept in N, TL, TB and EccL).
    template <class F>
    static void CaricoAiNodi(Long n, F pressione) {
        for (Long i = 1; i <= n; ++i) {
            const Elemento& e = Mod.Elementi[i];
            Single p[4];
            for (int k = 0; k < 4; ++k)
                p[k] = static_cast<Single>(pressione(Mod.NodiPlatee[e.Nodi[static_cast<std::size_t>(k)]].X));
            CombElemento& a = Mod.CombElementi(i, 1);
            a.N = p[0];
            a.TL = p[1];
            a.TB = p[2];
            a.EccL = p[3];
        }
    }
};

}  // namespace vantora::test
