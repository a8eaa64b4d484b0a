// The Qt-free part of the contour map (range, levels, splitting, cutting,
// pixels onto a picture that draws nothing) allocates as often for 1,000
// cells as for 10: its buffers are made once per drawing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/superficie.h"
#include "present/planview/vista.h"
#include "present/results/contour/mappa.h"

// The replaced operators pair malloc with free; GCC cannot see that.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> allocazioni{0};
}  // namespace

void* operator new(std::size_t n) {
    ++allocazioni;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vantora::mappa {
namespace {

// A picture that draws nothing.
class SuperficieNulla : public pianta::Superficie {
public:
    int Larghezza() const override { return 1600; }
    int Altezza() const override { return 1000; }
    long poligoni = 0;

protected:
    void EseguiPulisci() override {}
    void EseguiLinea(pianta::PuntoVideo, pianta::PuntoVideo, Long) override {}
    void EseguiRettangolo(pianta::PuntoVideo, pianta::PuntoVideo, Long, bool) override {}
    void EseguiCerchio(pianta::PuntoVideo, double, Long) override {}
    void EseguiPoligono(const std::vector<pianta::PuntoVideo>&, Long) override { ++poligoni; }
    void EseguiSpezzata(const std::vector<pianta::PuntoVideo>&, Long, bool) override {}
    void EseguiTesto(pianta::PuntoVideo, int, int, int, const std::string&, Long) override {}
    void EseguiRettangoloFocus(int, int, int, int) override {}
};

// A mat of n x 1 quadrilateral beam cells, 100 cm each, values across the
// ten bands.
void Stuoia(Long n) {
    Ris = Risultati{};
    Ris.PuntiCedimento.ridimensiona(2 * (n + 1));
    Ris.NodiMappaCedimenti.ridimensiona(n);
    for (Long i = 0; i <= n; ++i)
        for (Long j = 0; j < 2; ++j) {
            PuntoCedimento& p = Ris.PuntiCedimento[1 + 2 * i + j];
            p.Tipo = "TRV";
            p.Calcolato = 1;
            p.CodiciErrore = Vettore<Long>(1);
            p.X = Vettore<double>(1);
            p.Y = Vettore<double>(1);
            p.Cedimento = Vettore<Single>(1);
            p.CedimentoLibero = Vettore<Single>(1);
            p.X[1] = static_cast<Single>(i * 100 % 1500);
            p.Y[1] = static_cast<Single>(j * 100 + i / 15 * 100);
            p.CedimentoLibero[1] = p.Cedimento[1] = static_cast<Single>((i * 7 + j * 3) % 11);
        }
    for (Long r = 1; r <= n; ++r) {
        CellaMappaCedimenti& c = Ris.NodiMappaCedimenti[r];
        c.Tipo = "TRV";
        const Long a = 1 + 2 * (r - 1);
        c.Punti = {a, a + 2, a + 3, a + 1};
    }
}

long Conta(Long celle) {
    Stuoia(celle);
    const long prima = allocazioni.load();
    MappaRisultati(1);
    return allocazioni.load() - prima;
}

TEST(MappaRisultati, AllocazioniNonCresconoConLeCelle) {
    Mod = Modello{};
    Imp = Impostazioni{};
    Imp.MetodoCedimenti = 2;
    Mod.FlagCedimentiSup = 1;
    Mod.CmbCedimenti = {0, 0};
    Mod.NumCmbCedimenti = 1;
    ui::StatoFinestra().TipoVista = 12;
    SuperficieNulla s;
    pianta::ImpostaPicture1(&s);
    pianta::Vista().FinestraVista = {0, 1600, 0, 1000};
    pianta::Vista().ScalaFinestra = 1;
    Conta(10);  // the picture's own buffers grow once
    const long dieci = Conta(10);
    s.poligoni = 0;
    const long mille = Conta(1000);
    EXPECT_GT(s.poligoni, 4000) << "the cells were painted";
    EXPECT_EQ(mille, dieci);
    pianta::ImpostaPicture1(nullptr);
    Mod = Modello{};
    Ris = Risultati{};
}

}  // namespace
}  // namespace vantora::mappa
