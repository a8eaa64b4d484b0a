// The combination table of a mat with 100 bearing combinations, as a case
// that a benchmark of the result views can time on its model sizes: the
// generator builds one mat of n elements (its resultant record and the
// bearing results stored under its first element), the case writes the
// table of display mode 3 and draws its bar chart on a picture box that
// drops what it draws (the chart's own work without a rasteriser).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/units.h"
#include "present/window/stato_finestra.h"
#include "present/planview/superficie.h"
#include "present/results/charts/scale.h"
#include "present/results/charts/stato_grafico.h"
#include "present/results/voci/tabella_cmb.h"

namespace vantora::bench_voci {

inline constexpr Long kCombinazioniPlatea = 100;

// A picture box of 520 x 300 pixels that draws nothing.
class SuperficieMuta : public pianta::Superficie {
public:
    int Larghezza() const override { return 520; }
    int Altezza() const override { return 300; }

protected:
    void EseguiPulisci() override {}
    void EseguiLinea(pianta::PuntoVideo, pianta::PuntoVideo, Long) override {}
    void EseguiRettangolo(pianta::PuntoVideo, pianta::PuntoVideo, Long, bool) override {}
    void EseguiCerchio(pianta::PuntoVideo, double, Long) override {}
    void EseguiPoligono(const std::vector<pianta::PuntoVideo>&, Long) override {}
    void EseguiSpezzata(const std::vector<pianta::PuntoVideo>&, Long, bool) override {}
    void EseguiTesto(pianta::PuntoVideo, int, int, int, const std::string&, Long) override {}
    void EseguiRettangoloFocus(int, int, int, int) override {}
};

// One mat (number 1) of n elements "PLT", element 1 first; 100 bearing
// combinations of mixed kinds, a tenth of them not verified and one not
// calculable. Units kN and cm.
inline void GeneraPlateaCmb(Long n) {
    Mod = Modello{};
    Ris = Risultati{};
    Imp.IndiceUnitaForza = 1;
    Imp.IndiceUnitaLunghezza = 1;
    AggiornaFattoriUnita();
    Mod.SiglaNonVerificato = "N.V.";
    Mod.Elementi.ridimensiona(n);
    Mod.NumElementi = n;
    for (Long i = 1; i <= n; ++i) {
        Elemento& el = Mod.Elementi[i];
        el.Tipo = "PLT";
        el.Numero = i;
        el.NumMacroPlatea = 1;
    }
    Mod.MacroPlatee.ridimensiona(1);
    Mod.MacroPlatee[1] = {1, 1};
    Mod.ElencoMacroElementi = {0, 1};
    Mod.NumeroMacroElementi = 1;
    const Long m = kCombinazioniPlatea;
    Mod.CmbValidePortanza.assign(static_cast<std::size_t>(m) + 1, 0);
    for (Long c = 0; c < m; ++c) Mod.CmbValidePortanza[static_cast<std::size_t>(c)] = c;
    Mod.NumCmbValidePortanza = m;
    Mod.CombMacroPlatee.ridimensiona(1, m - 1);
    Ris.RisultatiPortanza.ridimensiona(1, m - 1);
    for (Long c = 0; c < m; ++c) {
        CombElemento& ce = Mod.CombMacroPlatee(1, c);
        ce.Numero = c + 1;
        ce.Tipo = static_cast<Integer>(c % 4);
        ce.Sisma = c % 5 == 0 ? 3 : 0;
        ce.TTmax = -1.0f - static_cast<Single>(c % 7) / 10.0f;
        RisultatoPortanza& r = Ris.RisultatiPortanza(1, c);
        r.QlimC = 0.5f;
        r.QlimQ = 1.5f;
        r.QlimG = 0.25f;
        r.Qlim = c % 10 == 0 ? 1.0f : 3.0f;
        r.RapportoQ = c == 7 ? -1.0f : std::abs(ce.TTmax) / r.Qlim;
    }
    ui::StatoFinestra().TipoVista = 3;
    grafici::ScalaGrafico() = grafici::StatoScalaGrafico{};
    grafici::MaxRapportoElemento(1);
    grafici::ScalaGraficoRisultati();
}

// Twenty tables of the mat (the chart drawn on a picture box that drops
// what it draws); the bytes written, so the work is not optimised away.
inline std::size_t CasoTabellaCmbElemento() {
    static SuperficieMuta muta;
    pianta::Superficie* prima = grafici::PictureGraf();
    grafici::ImpostaPictureGraf(&muta);
    std::size_t byte = 0;
    for (int i = 0; i < 20; ++i) byte += voci::TabellaCmbElemento(1).size();
    grafici::ImpostaPictureGraf(prima);
    return byte;
}

}  // namespace vantora::bench_voci
