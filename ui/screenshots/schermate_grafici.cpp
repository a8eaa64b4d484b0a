/*
 * Drives the main window and the chart code through a series of display modes and saves what they
 * draw as PNG files. The maps are grabbed from the window's own picture box, after the settlement
 * calculation has been run again for each method. The charts are drawn on an off-screen surface
 * that replaces the program's graph surface for a while. View mode, panel state and chart scale
 * are shared global state, so they are set before the layout and drawing calls that follow them.
 */
#include "ui/screenshots/schermate_grafici.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "app/run_calculation.h"
#include "core/model.h"
#include "core/settings.h"
#include "present/window/altre_finestre.h"
#include "ui/widgets/attendi.h"
#include "ui/main/frm_main.h"
#include "present/window/stato_finestra.h"
#include "present/planview/pianta.h"
#include "present/planview/stato.h"
#include "ui/planview/superficie_qt.h"
#include "present/planview/vista.h"
#include "present/results/charts/curve.h"
#include "present/results/charts/scale.h"
#include "present/results/charts/stato_grafico.h"
#include "present/results/charts/verifiche.h"

namespace vantora::grafici {

namespace {

using widgets::Attendi;
// Runs one entry of the calculation table and drops its result; an empty entry is passed over. The
// index is not checked here.
void Calcola(Integer tipo) {
    if (CalcoliProgramma()[static_cast<std::size_t>(tipo)]) (void)CalcoliProgramma()[static_cast<std::size_t>(tipo)]();
}

}  // namespace

void SchermateMappeEGrafici(ui::FrmMain* f, const QString& cartella) {
    const auto salva = [&cartella](const QImage& img, const QString& nome) {
        const QString percorso = cartella + QLatin1Char('/') + nome + QStringLiteral(".png");
        if (!img.save(percorso)) std::fprintf(stderr, "not saved: %s\n", qPrintable(percorso));
    };
    ui::StatoFinestraPrincipale& stato = ui::StatoFinestra();
    const Long metodo = Imp.MetodoCedimenti;

    // Contour maps: the oedometric method gives modes 12 and 15, the elastic
    // one 13 and 14.
    for (const Long m : {2L, 1L}) {
        // The method has to be set before Calcola(2), whose results the two maps of this pass
        // show: 2 gives mappa-12 and mappa-15, then 1 gives mappa-13 and mappa-14.
        Imp.MetodoCedimenti = m;
        Calcola(2);
        const std::vector<Integer> modi = m == 1 ? std::vector<Integer>{13, 14} : std::vector<Integer>{12, 15};
        for (const Integer tv : modi) {
            stato.TipoVista = tv;
            stato.StatoPannello = 4;
            stato.MappaEspansioneImpedita = tv == 13 ? 1 : 0;
            pianta::StatoPianta().VoceComboX = 0;
            f->Ridisponi();
            Attendi(200);
            pianta::VistaEstesaRisultati();
            pianta::DisegnaPianta();
            Attendi(200);
            salva(f->Picture1()->grab().toImage(), QStringLiteral("mappa-%1").arg(tv));
        }
    }
    Imp.MetodoCedimenti = metodo;

    // The charts on a picture of the graph area's size in panel state 3.
    Calcola(1);
    Calcola(4);
    stato.StatoPannello = 3;
    f->Ridisponi();
    Attendi(200);
    // A graph area under 100 pixels either way is replaced as a whole: 640 by 80 becomes 520 by
    // 300, not 640 by 300.
    QSize dimensione = f->PictureGraf()->size();
    if (dimensione.width() < 100 || dimensione.height() < 100) dimensione = QSize(520, 300);
    pianta::SuperficieQt grafico(dimensione);
    grafico.ImpostaColoreSfondo(pianta::Rgb(255, 255, 255));
    grafico.Pulisci();
    pianta::Superficie* prima = PictureGraf();
    // From here the chart code holds the address of a local surface, so the previous one must be
    // back before this function returns.
    ImpostaPictureGraf(&grafico);

    // Slot 0 of both lists is passed over, and 0 here means that there is nothing to draw. The
    // shallow value is the entry read from the list, while the pile value is the position 1
    // itself.
    const Long superficiale = Mod.ElencoMacroElementi.size() > 1 ? Mod.ElencoMacroElementi[1] : 0;
    const Long pali = Mod.ElencoElementiPali.size() > 1 ? 1 : 0;
    for (const Integer tv : {3, 23}) {
        const Long voce = tv == 3 ? superficiale : pali;
        if (voce == 0) continue;
        stato.TipoVista = tv;
        pianta::StatoPianta().VoceComboX = 1;
        // Back to the first page, as the mode 3 pass may have left the chart on its second.
        ScalaGrafico().PaginaGrafico = 0;
        if (tv == 3)
            MaxRapportoElemento(voce);
        else
            ScalaGraficiPali(voce);
        ScalaGraficoRisultati();
        GraficoVerifiche(voce);
        salva(grafico.Immagine(), QStringLiteral("barre-%1-pagina-1").arg(tv));
        // The point passed lies 10 pixels inside the right edge at half height, (510, 150) on a
        // 520 by 300 surface. No drawing call follows, so the second picture relies on this call
        // having redrawn the chart.
        if (PaginaAvantiGrafico(static_cast<Single>(grafico.Larghezza() - 10), static_cast<Single>(grafico.Altezza() / 2.0)))
            salva(grafico.Immagine(), QStringLiteral("barre-%1-pagina-2").arg(tv));
        else
            std::fprintf(stderr, "mode %d: %ld combinations, no second page\n", tv, static_cast<long>(Mod.NumCmbValidePortanza));
    }

    // VoceComboX is still 1 here, since the mode 23 pass above ran for the same nonzero pile
    // value.
    if (pali != 0) {
        stato.TipoVista = 33;
        ScalaGrafico().ScalaSoloCurve = 0;
        ScalaGraficiPali(pali);
        for (const Integer solo : {0, -1}) {
            ScalaGrafico().ScalaSoloCurve = solo;
            ScalaGraficoRisultati();
            // The scaling step can raise the cancel flag; that scale then gets no picture and the
            // other is still tried.
            if (Mod.AnnullaOperazione != 0) continue;
            DisegnaCurveTrasferimento(pali);
            salva(grafico.Immagine(), QStringLiteral("curve-33-%1").arg(solo == 0 ? QStringLiteral("inviluppo")
                                                                                 : QStringLiteral("solo-curve")));
        }
    }
    ImpostaPictureGraf(prima);
    stato.TipoVista = 0;
    stato.StatoPannello = 0;
    f->Ridisponi();
}

}  // namespace vantora::grafici
