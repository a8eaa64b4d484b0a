#include "ui/results/ridisegno_grafico.h"

#include <QPointer>
#include <cmath>
#include <string>
#include <utility>

#include "present/planview/stato.h"
#include "present/results/charts/curve.h"
#include "present/results/charts/primitive.h"
#include "present/results/charts/stato_grafico.h"
#include "present/results/charts/verifiche.h"
#include "present/results/voci/diagrammi.h"
#include "present/results/voci/selettori.h"
#include "present/window/altre_finestre.h"
#include "present/window/stato_finestra.h"
#include "ui/planview/riquadro.h"
#include "ui/results/finestra_risultati.h"

namespace vantora::ui {

namespace {

// A cursor line of a depth diagram and its exact depth, kept as the fraction
// of the column from the ground line to the last row: both columns put the
// ground line at a tenth of the height (rounded) and the bottom of the
// stratigraphy at the last row, depths in proportion between them. The line
// sits on a whole row; the fraction, not the row, is carried from one size
// to the next, so that a line keeps its depth through any number of them.
struct CursoreRicordato {
    Long riga = 0;  // row on the picture last drawn, 0 none
    double frazione = 0;
};

// The graph area and the drawing it shows: the routine, the display mode it
// was made in and the picture's clear count right after it.
struct DisegnoRicordato {
    QPointer<pianta::RiquadroPianta> grafico;
    std::function<void()> rifai;
    Integer vista = 0;
    quint64 pulizie = 0;
    // A depth diagram with cursor read-outs, the picture's height it was
    // drawn at, and its two cursor lines: over the diagram of QuoteGrafico
    // (the Winkler constants, the node's stress profile) and over the pile's
    // stress diagram.
    bool cursore = false;
    int altezza = 0;
    CursoreRicordato cursoreGrafico, cursoreTensioni;
    // True while the routine runs again (its own clear is expected).
    bool inCorso = false;
};

DisegnoRicordato& Ricordo() {
    static DisegnoRicordato r;
    return r;
}

quint64 Pulizie() {
    const DisegnoRicordato& r = Ricordo();
    return r.grafico ? r.grafico->Superficie_().Pulizie() : 0;
}

int Altezza() {
    const DisegnoRicordato& r = Ricordo();
    return r.grafico ? r.grafico->Superficie_().Altezza() : 0;
}

double Terreno(int altezza) { return std::nearbyint(0.1 * (altezza - 1)); }

// The fraction of row `riga` on a picture `altezza` high; false when the
// picture has no depth scale.
bool FrazioneDi(Long riga, int altezza, double& frazione) {
    const double h1 = altezza - 1, terreno = Terreno(altezza);
    if (altezza < 2 || !(h1 > terreno)) return false;
    frazione = (static_cast<double>(riga) - terreno) / (h1 - terreno);
    return true;
}

// The whole row of a fraction on a picture `altezza` high, 0 when none.
Long RigaDi(double frazione, int altezza) {
    const double h1 = altezza - 1, terreno = Terreno(altezza);
    if (altezza < 2 || !(h1 > terreno)) return 0;
    const double y = std::nearbyint(terreno + frazione * (h1 - terreno));
    return y >= 1 && y <= h1 ? static_cast<Long>(y) : 0;
}

// The chart scale factors for the picture's present size, from the extents
// the chart was drawn with (ScalaGraficoRisultati sets the factors from
// these same extents).
void Riscala() {
    const grafici::StatoScalaGrafico& g = grafici::ScalaGrafico();
    grafici::FattoriScalaGrafico(0, g.MaxXGrafico, 0, g.MaxYGrafico);
}

// The chart of the pile element at position k: the bar chart in modes 23
// and 25, the load-settlement chart in mode 33 when it has a scale (the
// extents ScalaGraficoRisultati accepts).
void GraficoPali(Long k) {
    const Integer tv = StatoFinestra().TipoVista;
    if (tv == 23 || tv == 25) {
        Riscala();
        grafici::GraficoVerifiche(k);
        return;
    }
    if (tv != 33) return;
    const grafici::StatoScalaGrafico& g = grafici::ScalaGrafico();
    if (!(g.MaxCaricoTrasferimento > 1e-7f) || !(g.MaxCedimentoTrasferimento > 1e-6f)) return;
    Riscala();
    grafici::DisegnaCurveTrasferimento(k);
}

}  // namespace

void DiagrammiPalo(Long posizione, Long palo) {
    voci::DisegnaPaloStratigrafia(posizione);
    voci::DisegnaDiagrammiK(posizione, palo);
    if (voci::EtichetteGrafico* e = voci::Etichette())
        for (const voci::Etichetta l : {voci::Etichetta::Ko, voci::Etichetta::Kv, voci::Etichetta::Ten})
            e->Mostra(l, false);
}

void ColonnaNodo(Long nodo, Long voceY) {
    const voci::FontiGraficoVoci& fonti = voci::FontiGrafico();
    voci::DisegnaColonnaNodo(nodo, fonti.PuntoNodo ? fonti.PuntoNodo(nodo) : nullptr, voceY);
}

void DisegnaRicordando(const std::function<void()>& disegna, std::function<void()> rifai, bool cursore) {
    DisegnoRicordato& r = Ricordo();
    const quint64 prima = Pulizie();
    const bool valido = r.rifai && r.pulizie == prima;
    if (disegna) disegna();
    if (!r.grafico || r.inCorso) return;
    const quint64 dopo = Pulizie();
    if (dopo == prima) return;  // nothing new on the picture
    if (!rifai) {
        // The same drawing made again (another page, another scale).
        if (valido) r.pulizie = dopo;
        return;
    }
    r.rifai = std::move(rifai);
    r.vista = StatoFinestra().TipoVista;
    r.pulizie = dopo;
    r.cursore = cursore;
    r.altezza = Altezza();
    r.cursoreGrafico = r.cursoreTensioni = CursoreRicordato{};
}

bool RidisegnaGrafico() {
    DisegnoRicordato& r = Ricordo();
    if (!r.grafico || !r.rifai || r.inCorso) return false;
    if (r.pulizie != Pulizie() || r.vista != StatoFinestra().TipoVista) {
        // Something else is on the picture now.
        r.rifai = nullptr;
        return false;
    }
    struct InCorso {
        bool& b;
        explicit InCorso(bool& v) : b(v) { b = true; }
        ~InCorso() { b = false; }
    };
    {
        const InCorso inCorso(r.inCorso);
        const voci::StatoDiagrammi& d = voci::Diagrammi();
        // The lines as the drawing shows them now: one a drag has moved
        // since takes its depth from its new row.
        const auto aggiorna = [&r](CursoreRicordato& c, Long riga) {
            if (riga == 0) {
                c = CursoreRicordato{};
            } else if (riga != c.riga) {
                c.riga = FrazioneDi(riga, r.altezza, c.frazione) ? riga : 0;
            }
        };
        aggiorna(r.cursoreGrafico, d.PuntoGraficoCorrente);
        aggiorna(r.cursoreTensioni, d.PuntoTensioniCorrente);
        const voci::EtichetteGrafico* e = voci::Etichette();
        const auto mostrata = [e](voci::Etichetta l) { return e != nullptr && e->Visibile(l); };
        const bool letturaGrafico = mostrata(voci::Etichetta::Ko);
        const bool letturaTensioni = mostrata(voci::Etichetta::Ten);
        const std::function<void()> rifai = r.rifai;
        rifai();
        if (r.cursore) {
            const int altezza = Altezza();
            voci::CursoreRiportato g, t;
            if (r.cursoreGrafico.riga != 0) g = {RigaDi(r.cursoreGrafico.frazione, altezza), letturaGrafico};
            if (r.cursoreTensioni.riga != 0) t = {RigaDi(r.cursoreTensioni.frazione, altezza), letturaTensioni};
            voci::RiportaCursori(StatoFinestra().TipoVista, g, t);
            r.cursoreGrafico.riga = d.PuntoGraficoCorrente;
            r.cursoreTensioni.riga = d.PuntoTensioniCorrente;
        }
    }
    r.pulizie = Pulizie();
    r.altezza = Altezza();
    r.grafico->Superficie_().Termina();
    r.grafico->update();
    return true;
}

void DimenticaDisegnoGrafico() {
    DisegnoRicordato& r = Ricordo();
    r.rifai = nullptr;
    r.cursoreGrafico = r.cursoreTensioni = CursoreRicordato{};
    r.pulizie = 0;
    r.vista = 0;
}

void CollegaRidisegnoGrafico(FinestraRisultati* finestra) {
    if (finestra == nullptr) return;
    auto* grafico = qobject_cast<pianta::RiquadroPianta*>(finestra->PictureGraf());
    if (grafico == nullptr) return;
    DisegnoRicordato& r = Ricordo();
    r.grafico = grafico;
    DimenticaDisegnoGrafico();
    QObject::connect(grafico, &QObject::destroyed, [] { DimenticaDisegnoGrafico(); });

    // A new size empties the image; another screen may paint it at another
    // ratio: the drawing is made again at once, before the next paint.
    grafico->Ridimensionato = [](QSize) { RidisegnaGrafico(); };
    grafico->SchermoCambiato = [] { RidisegnaGrafico(); };

    // The writers that draw on the graph area, each remembering its drawing
    // without the panel text it writes.
    voci::AgganciVoci& a = voci::Agganci();
    if (auto tabella = a.TabellaCmbElemento)
        a.TabellaCmbElemento = [tabella](Long e) {
            DisegnaRicordando([&] { tabella(e); },
                              [e] {
                                  Riscala();
                                  grafici::GraficoVerifiche(e);
                              });
        };
    if (auto pali = a.ScriviRisultatiPali)
        a.ScriviRisultatiPali = [pali](Long k) { DisegnaRicordando([&] { pali(k); }, [k] { GraficoPali(k); }); };
    if (auto click = a.ClickGraficoPali)
        a.ClickGraficoPali = [click](Single x, Single y) {
            DisegnaRicordando([&] { click(x, y); }, [k = pianta::StatoPianta().VoceComboX] { GraficoPali(k); });
        };
    if (auto winkler = a.ScriviWinklerPali)
        a.ScriviWinklerPali = [winkler](Long k, Long palo) {
            DisegnaRicordando([&] { winkler(k, palo); }, [k, palo] { DiagrammiPalo(k, palo); }, true);
        };
    // The node list's click runs Combo1_Click, which remembers its column.

    // The page arrows of the bar chart redraw the chart remembered.
    auto premuto = grafico->Premuto;
    grafico->Premuto = [premuto](int pulsante, int maiuscole, Single x, Single y) {
        DisegnaRicordando(
            [&] {
                if (premuto) premuto(pulsante, maiuscole, x, y);
            },
            {});
    };

    // The element's stratigraphy chart of the element panels.
    AltreFinestre& altre = Altre();
    if (auto stratigrafia = altre.GraficoStratigrafia)
        altre.GraficoStratigrafia = [stratigrafia](const std::string& tipo) {
            DisegnaRicordando([&] { stratigrafia(tipo); }, [stratigrafia, tipo] { stratigrafia(tipo); });
        };
    // The information tool's, for the element it shows.
    if (auto informazioni = altre.GraficoInformazioni)
        altre.GraficoInformazioni = [informazioni] {
            DisegnaRicordando([&] { informazioni(); }, [informazioni] { informazioni(); });
        };
}

}  // namespace vantora::ui
