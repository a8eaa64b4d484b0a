// The oedometric settlement map of a mat of 2 x 3 elements computed by the
// settlement run. The four elements that share an inner node hold one
// settlement there, and every triangle of the map's split is cut into
// pieces that cover it exactly, each lying in its own band: a thin piece of
// a band along a grid line is where the surface of the split truly is in
// that band, not a fault of the cutter.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "shallow/settlement/settlement_run.h"
#include "tests/shallow/settlement_test_support.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/superficie_registrata.h"
#include "present/planview/vista.h"
#include "present/results/contour/fasce.h"
#include "present/results/contour/mappa.h"

namespace vantora::mappa {
namespace {

using test::ModelloCedimenti;

// Loads on the mat: the same everywhere, growing element by element, or by
// node as the settlement tests load their mats.
enum class Carichi { Uniformi, PerElemento, PerNodo };

class MappaPlatea : public ::testing::TestWithParam<Carichi> {
protected:
    void SetUp() override {
        ModelloCedimenti m;
        m.Stratigrafia(1, -1, {{2000, test::SuoloCedimenti(1, 2, 100, 120, 0.3f)}});
        m.Prepara(6, 1, {1});
        const Long n = ModelloCedimenti::Nodi(3, 2, 150, 0, 0, 1);
        ModelloCedimenti::Platea(1, 3, 2, n, 1, 150, 50, 1, -1.0f);
        for (Long i = 1; i <= 6 && GetParam() != Carichi::PerNodo; ++i) {
            CombElemento& a = Mod.CombElementi(i, 1);
            a.N = a.TL = a.TB = a.EccL = GetParam() == Carichi::Uniformi ? -1.0f : -1.0f - 0.2f * static_cast<Single>(i);
        }
        ModelloCedimenti::ElencoSup();
        CalcolaCedimentiSuperficiali();
        Mod.FlagCedimentiSup = 1;
        Imp.MetodoCedimenti = 2;
        ui::StatoFinestra().TipoVista = 12;
    }
    void TearDown() override {
        Mod = Modello{};
        Ris = Risultati{};
    }
};

TEST_P(MappaPlatea, ANodeSharedByFourElementsHasOneSettlement) {
    std::map<std::pair<Single, Single>, std::vector<Single>> perNodo;
    for (Long p = 1; p <= Ris.PuntiCedimento.limite(); ++p) {
        const PuntoCedimento& q = Ris.PuntiCedimento[p];
        perNodo[{q.X[1], q.Y[1]}].push_back(q.CedimentoLibero[1]);
        EXPECT_EQ(q.Cedimento[1], q.CedimentoLibero[1]) << p;
    }
    ASSERT_EQ(perNodo.size(), 12u);
    int interni = 0;
    for (const auto& [nodo, valori] : perNodo) {
        if (valori.size() == 4) ++interni;
        for (const Single v : valori) EXPECT_EQ(v, valori[0]) << nodo.first << ", " << nodo.second;
    }
    EXPECT_EQ(interni, 2);
}

TEST_P(MappaPlatea, EveryTriangleIsCutIntoPiecesOfItsOwnBands) {
    pianta::SuperficieRegistrata pic(600, 400);
    pianta::ImpostaPicture1(&pic);
    pianta::Vista() = pianta::StatoVista{};
    pianta::Vista().FinestraVista = {-50, 550, -50, 350};
    pianta::Vista().ScalaFinestra = 1;
    Mod.CombElementi.ridimensionaConservando(Mod.NumElementi, 2);
    MappaRisultati(1);
    pianta::ImpostaPicture1(nullptr);
    const Livelli livelli = LivelliMappa();
    ASSERT_LT(livelli[0], livelli[10]);
    const double tolleranza = 1e-9 * (livelli[10] - livelli[0]);

    ASSERT_EQ(Ris.NodiMappaCedimenti.limite(), 6);
    int triangoli = 0;
    for (Long r = 1; r <= 6; ++r) {
        const auto& punti = Ris.NodiMappaCedimenti[r].Punti;
        double qx[4], qy[4], qv[4];
        for (int k = 0; k < 4; ++k) {
            const PuntoCedimento& p = Ris.PuntiCedimento[punti[static_cast<std::size_t>(k)]];
            qx[k] = p.X[1];
            qy[k] = p.Y[1];
            qv[k] = static_cast<double>(p.CedimentoLibero[1]) * 100;
        }
        // The split of the map: four triangles at the centre of the square
        // cell, whose value is the plain mean.
        const double cx = (qx[0] + qx[2]) / 2, cy = (qy[0] + qy[2]) / 2;
        const double cv = static_cast<double>(static_cast<Single>((qv[0] + qv[1] + qv[2] + qv[3]) / 100) / 4) * 100;
        for (int k = 0; k < 4; ++k) {
            const int j = (k + 1) % 4;
            const TreValori x{qx[k], qx[j], cx}, y{qy[k], qy[j], cy}, v{qv[k], qv[j], cv};
            Long pezzi = 0;
            InteriPezzi fascia{}, vertici{};
            CoordinatePezzi xp{}, yp{};
            TagliaTriangoloInFasce(livelli, 11, x, y, v, pezzi, fascia, vertici, xp, yp);
            ASSERT_GT(pezzi, 0);
            ++triangoli;
            // The value of the triangle's plane at a point.
            const double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
            const auto valore = [&](double px, double py) {
                const double a = ((x[1] - px) * (y[2] - py) - (x[2] - px) * (y[1] - py)) / det;
                const double b = ((x[2] - px) * (y[0] - py) - (x[0] - px) * (y[2] - py)) / det;
                return a * v[0] + b * v[1] + (1 - a - b) * v[2];
            };
            double area = 0;
            for (Long p = 0; p < pezzi; ++p) {
                const auto b = static_cast<std::size_t>(fascia[static_cast<std::size_t>(p)]);
                const double basso = b > 1 ? livelli[b - 1] : -INFINITY, alto = b < 10 ? livelli[b] : INFINITY;
                double doppia = 0;
                const Long m = vertici[static_cast<std::size_t>(p)];
                for (Long q = 0; q < m; ++q) {
                    const auto i = static_cast<std::size_t>(p) + kMaxPezzi * static_cast<std::size_t>(q);
                    const auto i2 = static_cast<std::size_t>(p) + kMaxPezzi * static_cast<std::size_t>((q + 1) % m);
                    doppia += xp[i] * yp[i2] - xp[i2] * yp[i];
                    const double w = valore(xp[i], yp[i]);
                    EXPECT_GE(w, basso - tolleranza) << "cell " << r << " triangle " << k << " band " << b;
                    EXPECT_LE(w, alto + tolleranza) << "cell " << r << " triangle " << k << " band " << b;
                }
                EXPECT_GT(doppia, 0);
                area += doppia / 2;
            }
            EXPECT_NEAR(area, std::fabs(det) / 2, 1e-9 * std::fabs(det));
        }
    }
    EXPECT_EQ(triangoli, 24);
}

INSTANTIATE_TEST_SUITE_P(Carichi, MappaPlatea,
                         ::testing::Values(Carichi::Uniformi, Carichi::PerElemento, Carichi::PerNodo));

}  // namespace
}  // namespace vantora::mappa
