#include "present/results/charts/curve.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/results.h"
#include "piles/capacity/pile_records.h"
#include "piles/winkler/curves.h"
#include "present/planview/superficie.h"
#include "present/results/charts/primitive.h"
#include "present/results/charts/stato_grafico.h"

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

namespace {

// The view only reads the job: it takes it through these, so that a
// write into it does not compile here.
const Modello& lavoro = Mod;

struct Riquadro {
    double sinistra = 0, alto = 0, destra = 0, basso = 0;
    bool Tocca(const Riquadro& o) const {
        return sinistra < o.destra && o.sinistra < destra && alto < o.basso && o.alto < basso;
    }
    Riquadro Spostato(double dx, double dy) const { return {sinistra + dx, alto + dy, destra + dx, basso + dy}; }
};

// The labels of the chart as they are written: a label keeps its place
// unless it would cover one written before it; then it moves by whole
// pixels along its directions, the nearest free place inside the picture
// first. A label that finds no free place within reach is left out.
class Etichette {
public:
    explicit Etichette(pianta::Superficie& s) : s_(s) {}

    // A caption at a fixed pixel place, written as it is.
    void Fissa(Long x, Long y, Long altezza, Long larghezza, Long angolo, const std::string& testo) {
        occupati_.push_back(Box(x, y, altezza, larghezza, angolo, testo));
        ScriviTestoFont(x, y, altezza, larghezza, angolo, testo);
    }

    // A horizontal label at a graph point, as TestoGrafico places it.
    void AlPunto(Single x, Single y, const std::string& testo, Integer colore, Integer dimensione,
                 Integer allineamento, std::initializer_list<std::pair<int, int>> direzioni) {
        s_.ImpostaColorePrimoPiano(QBColor(colore));
        const auto p = PostoTestoGrafico(x, y, testo, 0, dimensione, allineamento);
        if (!p) return;
        const Riquadro r = Box(p->x, p->y, p->altezza, p->larghezza, 0, testo);
        const Riquadro foglio{0, 0, static_cast<double>(s_.Larghezza()), static_cast<double>(s_.Altezza())};
        const auto dentro = [&foglio](const Riquadro& q) {
            return q.sinistra >= foglio.sinistra && q.destra <= foglio.destra && q.alto >= foglio.alto &&
                   q.basso <= foglio.basso;
        };
        int dx = 0, dy = 0;
        // Out of sight, a label is written where its rule puts it.
        if (r.Tocca(foglio) && Copre(r)) {
            bool trovato = false;
            for (int d = 1; d <= kSpostamentoMassimo && !trovato; ++d)
                for (const auto& [ux, uy] : direzioni) {
                    const Riquadro q = r.Spostato(d * ux, d * uy);
                    if ((!dentro(r) || dentro(q)) && !Copre(q)) {
                        dx = d * ux;
                        dy = d * uy;
                        trovato = true;
                        break;
                    }
                }
            if (!trovato) return;
        }
        occupati_.push_back(r.Spostato(dx, dy));
        ScriviTestoFont(p->x + dx, p->y + dy, p->altezza, p->larghezza, p->angolo, testo);
    }

private:
    static constexpr int kSpostamentoMassimo = 60;

    // The box of a text from its top-left corner: horizontal, or reading
    // upwards (90 degrees) about that corner.
    Riquadro Box(Long x, Long y, Long altezza, Long larghezza, Long angolo, const std::string& testo) {
        const double w = s_.LarghezzaTesto(static_cast<int>(altezza), static_cast<int>(larghezza), testo);
        const double X = static_cast<double>(x), Y = static_cast<double>(y), H = static_cast<double>(altezza);
        if (angolo % 360 == 90) return {X, Y - w, X + H, Y};
        return {X, Y, X + w, Y + H};
    }
    bool Copre(const Riquadro& r) const {
        for (const Riquadro& o : occupati_)
            if (r.Tocca(o)) return true;
        return false;
    }

    pianta::Superficie& s_;
    std::vector<Riquadro> occupati_;
};

constexpr std::initializer_list<std::pair<int, int>> kGiu{{0, 1}};
constexpr std::initializer_list<std::pair<int, int>> kSinistra{{-1, 0}};

}  // namespace

void DisegnaCurveTrasferimento(Long posizione) {
    pianta::Superficie* s = PictureGraf();
    if (!s) return;
    const StatoScalaGrafico& g = ScalaGrafico();
    const int W = s->Larghezza(), H = s->Altezza();
    s->ImpostaPersistente(true);
    s->Pulisci();
    s->ImpostaColorePrimoPiano(QBColor(0));

    const std::vector<Long>& elenco = lavoro.ElencoElementiPali;
    const Long elemento =
        posizione >= 0 && static_cast<std::size_t>(posizione) < elenco.size() ? elenco[static_cast<std::size_t>(posizione)] : 0;
    if (elemento < 1 || elemento > lavoro.NumElementi || elemento > lavoro.Elementi.limite()) {
        s->ImpostaPersistente(false);
        return;
    }
    const Elemento& el = lavoro.Elementi[elemento];
    if (el.VincoloPiedeVert != 0) {
        ScriviTestoFont(10, H - 75, 17, 7, 0, "Palo con vincolo alla traslazione verticale al piede");
        ScriviTestoFont(10, H - 48, 17, 7, 0, "Curve trasferimento non disponibili");
        s->ImpostaPersistente(false);
        return;
    }

    LineaGrafico(0, 0, 0, 1.2f * g.MaxYGrafico, 0, 0);
    LineaGrafico(0, 0, 1.2f * g.MaxXGrafico, 0, 0, 0);

    Etichette etichette(*s);
    etichette.Fissa(10, H - 24, 17, 7, 0, "Curve trasferimento");
    etichette.Fissa(2, 130, 14, 6, 90, "Cedimento ( mm )");
    etichette.Fissa(W - 90, H - 24, 16, 6, 0, "Carico (kN)");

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

    // Tick labels that would cover an earlier label step aside: the
    // settlements to the left, the loads down a row.
    for (const Single t : TacchePerAsse(g.MaxYGrafico)) {
        LineaGrafico(0, t, 1.2f * g.MaxXGrafico, t, 8, 1);
        etichette.AlPunto(0, t - 8.0f / g.ScalaYGrafico, FormattaNumeroLocale(t, 1), 0, 3, 2, kSinistra);
    }
    for (const Single t : TacchePerAsse(g.MaxXGrafico)) {
        LineaGrafico(t, 0, t, 1.2f * g.MaxYGrafico, 8, 1);
        etichette.AlPunto(t, -14.0f / g.ScalaYGrafico, FormattaNumeroLocale(t, 0), 0, 3, 1, kGiu);
    }

    const Integer numPali = NumeroPaliElemento(elemento);
    for (Long i = 0; i < lavoro.NumCmbCedimenti; ++i) {
        if (static_cast<std::size_t>(i) >= lavoro.CmbCedimenti.size()) break;
        const Long c = lavoro.CmbCedimenti[static_cast<std::size_t>(i)];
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

    // The envelope's labels, written after the ticks, move off the tick
    // labels they would cover: the load down (then sideways), the
    // settlement up or down, the combination up or sideways.
    if (g.MaxNPalo > 0) {
        etichette.AlPunto(g.MaxNPalo, -26.0f / g.ScalaYGrafico, FormattaNumeroLocale(g.MaxNPalo, 1), 12, 3, 1,
                          {{0, 1}, {1, 0}, {-1, 0}, {0, -1}});
        etichette.AlPunto(0, g.MaxCedimentoPalo - 8.0f / g.ScalaYGrafico, FormattaNumeroLocale(g.MaxCedimentoPalo, 1),
                          12, 3, 2, {{0, -1}, {0, 1}, {-1, 0}});
        LineaGrafico(g.MaxNPalo, 0, g.MaxNPalo, g.MaxCedimentoPalo, 12, 0);
        LineaGrafico(0, g.MaxCedimentoPalo, g.MaxNPalo, g.MaxCedimentoPalo, 12, 0);
        // The combination by its number, as the report names it.
        std::string cmb = "Cmb.N.C.";
        if (const RisultatoPalo* primo = PaloRisultato(posizione, 1);
            primo && SlotPresente(primo->NumeroCombinazione, g.CmbMaxCedimentoPalo))
            cmb = "Cmb." + TestoNumeroCombinazione(primo->NumeroCombinazione[g.CmbMaxCedimentoPalo]);
        else if (const CombElemento* ce = AzioneA(lavoro.CombElementi, elemento, g.CmbMaxCedimentoPalo))
            cmb = "Cmb." + TestoNumeroCombinazione(ce->Numero);
        etichette.AlPunto(g.MaxNPalo, g.MaxCedimentoPalo, cmb, 12, 3, 1,
                          {{0, -1}, {1, 0}, {-1, 0}});
    }

    if (g.ScalaSoloCurve == 0)
        FrecciaAvanti();
    else
        FrecciaIndietroDestra();
    s->ImpostaPersistente(false);
}

}  // namespace vantora::grafici
