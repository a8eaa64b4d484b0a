#include "ui/results/charts/curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/results.h"
#include "piles/capacity/pile_records.h"
#include "piles/winkler/curves.h"
#include "ui/results/charts/primitive.h"
#include "ui/results/charts/stato_grafico.h"

namespace vantora::grafici {

std::vector<Single> TacchePerAsse(Single massimo) {
    int k = 0;
    double r = 0;
    for (int e = 1; e <= 10; ++e) {
        if (static_cast<double>(massimo) / std::pow(10.0, e) < 1) {
            k = e;
            break;
        }
    }
    r = static_cast<double>(massimo) / std::pow(10.0, k == 0 ? 10 : k);
    const double dieciK = std::pow(10.0, k);
    double passo = r >= 0.5 ? dieciK * 0.1 : dieciK * 0.05;
    passo = std::max(passo, 0.05);
    std::vector<Single> tacche;
    const auto p = static_cast<Single>(passo);
    for (Single t = p; t <= dieciK; t += p) tacche.push_back(t);
    return tacche;
}

void DisegnaCurveTrasferimento(Long posizione) {
    pianta::Superficie* s = PictureGraf();
    if (!s) return;
    const StatoScalaGrafico& g = ScalaGrafico();
    const int W = s->Larghezza(), H = s->Altezza();
    s->ImpostaPersistente(true);
    s->Pulisci();
    s->ImpostaColorePrimoPiano(QBColor(0));

    const std::vector<Long>& elenco = Mod.ElencoElementiPali;
    const Long elemento =
        posizione >= 0 && static_cast<std::size_t>(posizione) < elenco.size() ? elenco[static_cast<std::size_t>(posizione)] : 0;
    if (elemento < 1 || elemento > Mod.NumElementi || elemento > Mod.Elementi.limite()) {
        s->ImpostaPersistente(false);
        return;
    }
    const Elemento& el = Mod.Elementi[elemento];
    if (el.VincoloPiedeVert != 0) {
        ScriviTestoFont(10, H - 75, 17, 7, 0, "Palo con vincolo alla traslazione verticale al piede");
        ScriviTestoFont(10, H - 48, 17, 7, 0, "Curve trasferimento non disponibili");
        s->ImpostaPersistente(false);
        return;
    }

    LineaGrafico(0, 0, 0, 1.2f * g.MaxYGrafico, 0, 0);
    LineaGrafico(0, 0, 1.2f * g.MaxXGrafico, 0, 0, 0);

    ScriviTestoFont(10, H - 24, 17, 7, 0, "Curve trasferimento");
    ScriviTestoFont(2, 130, 14, 6, 90, "Cedimento ( mm )");
    ScriviTestoFont(W - 90, H - 24, 16, 6, 0, "Carico (kN)");

    // The curve of the element's pile definition: points 1 .. count - 1.
    const Long a = el.IndiceArchivioPali;
    const Matrice<PuntoCurva>& curve = CurveTrasferimentoB;
    if (a >= 0 && a <= curve.righe() && a <= NumPuntiCurveB.limite()) {
        const Long ultimo = std::min<Long>(NumPuntiCurveB[a] - 1, curve.colonne());
        for (Long k = 2; k <= ultimo; ++k) {
            const PuntoCurva& p0 = curve(a, k - 1);
            const PuntoCurva& p1 = curve(a, k);
            s->Linea(XGrafico(p0.Carico), YGrafico(p0.Cedimento), XGrafico(p1.Carico), YGrafico(p1.Cedimento),
                     QBColor(0));
        }
    }

    for (const Single t : TacchePerAsse(g.MaxYGrafico)) {
        LineaGrafico(0, t, 1.2f * g.MaxXGrafico, t, 8, 1);
        TestoGrafico(0, t - 8.0f / g.ScalaYGrafico, FormattaNumeroLocale(t, 1), 0, 0, 3, 2);
    }
    for (const Single t : TacchePerAsse(g.MaxXGrafico)) {
        LineaGrafico(t, 0, t, 1.2f * g.MaxYGrafico, 8, 1);
        TestoGrafico(t, -14.0f / g.ScalaYGrafico, FormattaNumeroLocale(t, 0), 0, 0, 3, 1);
    }

    const Integer numPali = NumeroPaliElemento(elemento);
    for (Long i = 0; i < Mod.NumCmbCedimenti; ++i) {
        if (static_cast<std::size_t>(i) >= Mod.CmbCedimenti.size()) break;
        const Long c = Mod.CmbCedimenti[static_cast<std::size_t>(i)];
        for (Long j = 1; j <= numPali; ++j) {
            const RisultatoPalo* p = PaloRisultato(posizione, j);
            if (!p || !SlotPresente(p->Cedimento, c) || !SlotPresente(p->SforzoAssiale, c)) continue;
            if (!(p->Cedimento[c] > -1)) continue;
            const Single sc = p->Cedimento[c];
            const Single n = std::fabs(p->SforzoAssiale[c]) / 100.0f;
            LineaGrafico(n, 0, n, sc, 8, 0);
            LineaGrafico(0, sc, n, sc, 8, 0);
        }
    }

    if (g.MaxNPalo > 0) {
        TestoGrafico(g.MaxNPalo, -26.0f / g.ScalaYGrafico, FormattaNumeroLocale(g.MaxNPalo, 1), 12, 0, 3, 1);
        TestoGrafico(0, g.MaxCedimentoPalo - 8.0f / g.ScalaYGrafico, FormattaNumeroLocale(g.MaxCedimentoPalo, 1), 12, 0,
                     3, 2);
        LineaGrafico(g.MaxNPalo, 0, g.MaxNPalo, g.MaxCedimentoPalo, 12, 0);
        LineaGrafico(0, g.MaxCedimentoPalo, g.MaxNPalo, g.MaxCedimentoPalo, 12, 0);
        TestoGrafico(g.MaxNPalo, g.MaxCedimentoPalo, "Cmb." + std::to_string(g.CmbMaxCedimentoPalo), 12, 0, 3, 1);
    }

    if (g.ScalaSoloCurve == 0)
        FrecciaAvanti();
    else
        FrecciaIndietroDestra();
    s->ImpostaPersistente(false);
}

}  // namespace vantora::grafici
