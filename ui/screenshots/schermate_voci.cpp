#include "ui/screenshots/schermate_voci.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QWidget>
#include <utility>
#include <vector>

#include "app/run_calculation.h"
#include "core/model.h"
#include "core/settings.h"
#include "core/units.h"
#include "present/results/voci/diagrammi.h"
#include "present/window/esegui.h"
#include "ui/main/frm_main.h"
#include "present/window/stato_finestra.h"

namespace vantora::voci {

namespace {

void Calcola(std::size_t tipo) {
    if (CalcoliProgramma()[tipo]) (void)CalcoliProgramma()[tipo]();
}

// A drag over the graph area with the left button held, from row `da` to
// row `a`.
void Trascina(QWidget* g, int da, int a) {
    const int x = g->width() / 2;
    QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(x, da), g->mapToGlobal(QPointF(x, da)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g, &premuto);
    for (int y = da; y <= a; y += 4) {
        QMouseEvent mosso(QEvent::MouseMove, QPointF(x, y), g->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g, &mosso);
    }
}

}  // namespace

void SchermateVoci(ui::FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva,
                   const std::function<void(int)>& attendi) {
    for (const std::size_t tipo : {1u, 2u, 0u, 5u, 4u, 3u}) Calcola(tipo);
    const Long metodo = Imp.MetodoCedimenti;

    // Each per-item view from its ribbon command, on its first item. The
    // settlement maps 13 and 14 need the elastic method, 12 the oedometric.
    const std::vector<std::pair<Long, Integer>> comandi = {
        {204, 3}, {206, 5}, {205, 7}, {212, 12}, {210, 15}, {213, 13}, {214, 14},
        {225, 18}, {223, 23}, {224, 25}, {233, 33}, {163, 35}};
    for (const auto& [comando, tv] : comandi) {
        const Long voluto = tv == 13 || tv == 14 ? 1 : 2;
        if (Imp.MetodoCedimenti != voluto) {
            Imp.MetodoCedimenti = voluto;
            Calcola(2);
        }
        ui::Esegui(comando);
        attendi(300);
        salva(f, QStringLiteral("voce-%1").arg(tv));
        if (tv == 18) {
            QWidget* g = f->PictureGraf();
            Trascina(g, g->height() / 5, g->height() / 2);
            attendi(200);
            salva(f, QStringLiteral("voce-18-cursore"));
            // The three lists open, to see that their items fit.
            for (QComboBox* c : {f->ComboBoxX(), f->Combo1(), f->ComboBoxY()}) {
                c->showPopup();
                attendi(200);
                salva(c->view()->window(), QStringLiteral("voce-18-elenco-") + c->objectName());
                c->hidePopup();
            }
        }
    }
    if (Imp.MetodoCedimenti != metodo) {
        Imp.MetodoCedimenti = metodo;
        Calcola(2);
    }

    // The pile Winkler view with the toes restrained, then free, a drag over
    // its diagrams each time.
    for (const Long vincolo : {1L, 0L}) {
        for (std::size_t i = 1; i < Mod.ElencoElementiPali.size(); ++i) {
            const Long e = Mod.ElencoElementiPali[i];
            if (e >= 1 && e <= Mod.NumElementi) Mod.Elementi[e].VincoloPiedeVert = vincolo;
        }
        Calcola(3);
        ui::Esegui(163);
        attendi(300);
        QWidget* g = f->PictureGraf();
        Trascina(g, g->height() / 5, g->height() * 3 / 5);
        attendi(200);
        salva(f, QStringLiteral("voce-35-piede-%1").arg(vincolo == 1 ? QStringLiteral("vincolato")
                                                                      : QStringLiteral("libero")));
    }
    // The same view in m and kN: the tip constant is a spring, in kN/m.
    {
        const Long lunghezza = Imp.IndiceUnitaLunghezza, forza = Imp.IndiceUnitaForza;
        Imp.IndiceUnitaLunghezza = 0;
        Imp.IndiceUnitaForza = 1;
        AggiornaFattoriUnita();
        ui::Esegui(163);
        attendi(300);
        salva(f, QStringLiteral("voce-35-piede-libero-m-kN"));
        // The panel in m and ton, then in ft and kips (the display units are
        // a preference); in m and ton also a drag over the diagrams, with
        // its read-outs.
        const struct {
            Long lunghezza, forza;
            const char* nome;
        } unita[] = {{0, 3, "m-ton"}, {4, 5, "ft-kips"}};
        for (const auto& u : unita) {
            Imp.IndiceUnitaLunghezza = u.lunghezza;
            Imp.IndiceUnitaForza = u.forza;
            AggiornaFattoriUnita();
            ui::Esegui(163);
            attendi(300);
            salva(f, QStringLiteral("voce-35-pannello-%1").arg(QLatin1String(u.nome)));
            if (u.lunghezza == 0) {
                QWidget* g = f->PictureGraf();
                Trascina(g, g->height() / 5, g->height() / 2);
                attendi(200);
                salva(f, QStringLiteral("voce-35-cursore-m-ton"));
            }
        }
        Imp.IndiceUnitaLunghezza = lunghezza;
        Imp.IndiceUnitaForza = forza;
        AggiornaFattoriUnita();
    }
    // The pile diagrams in m and ton after the main window is resized,
    // smaller then larger: a drag from inside the pile to below its tip
    // leaves the Winkler constants' line in the pile and the stress line
    // below the tip; the diagrams are drawn again for each size, each line
    // with its read-outs at its depth.
    {
        const Long lunghezza = Imp.IndiceUnitaLunghezza, forza = Imp.IndiceUnitaForza;
        Imp.IndiceUnitaLunghezza = 0;
        Imp.IndiceUnitaForza = 3;
        AggiornaFattoriUnita();
        ui::Esegui(163);
        attendi(300);
        QWidget* g = f->PictureGraf();
        const std::vector<Single>& Q = Diagrammi().QuoteGrafico;
        const std::vector<Single>& A = Diagrammi().QuoteTensioniGrafico;
        if (Q.size() >= 3 && A.size() >= 3 && A.back() > Q.back())
            Trascina(g, int(Q[1] + 0.5f * (Q[2] - Q[1])), int(Q.back() + 0.4f * (A.back() - Q.back())));
        else
            Trascina(g, g->height() / 5, g->height() * 2 / 5);
        attendi(200);
        salva(f, QStringLiteral("voce-35-cursore-sotto-punta"));
        const QSize prima = f->size();
        f->resize(1100, 720);
        attendi(300);
        salva(f, QStringLiteral("voce-35-dopo-ridimensionamento-piccola"));
        f->resize(1500, 960);
        attendi(300);
        salva(f, QStringLiteral("voce-35-dopo-ridimensionamento-grande"));
        f->resize(prima);
        attendi(300);
        Imp.IndiceUnitaLunghezza = lunghezza;
        Imp.IndiceUnitaForza = forza;
        AggiornaFattoriUnita();
    }
    ui::StatoFinestra().TipoVista = 0;
    ui::StatoFinestra().StatoPannello = 0;
    f->Ridisponi();
}

void SchermateNumerate(ui::FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva,
                       const std::function<void(int)>& attendi) {
    for (Long i = 1; i <= Mod.CombElementi.righe(); ++i)
        for (Long c = 0; c <= Mod.CombElementi.colonne(); ++c) Mod.CombElementi(i, c).Numero += 10;
    for (Long p = 1; p <= Mod.CombMacroPlatee.righe(); ++p)
        for (Long c = 0; c <= Mod.CombMacroPlatee.colonne(); ++c) Mod.CombMacroPlatee(p, c).Numero += 10;
    for (Long n = 1; n <= Mod.NodiPlatee.limite(); ++n)
        for (Long c = 0; c <= Mod.NodiPlatee[n].Carichi.limite(); ++c) Mod.NodiPlatee[n].Carichi[c].Numero += 10;
    const Long metodo = Imp.MetodoCedimenti;
    Imp.MetodoCedimenti = 2;
    for (const std::size_t tipo : {1u, 2u, 0u, 4u, 3u}) Calcola(tipo);
    const std::vector<std::pair<Long, Integer>> comandi = {{211, 11}, {231, 32}, {204, 3}, {223, 23},
                                                          {225, 18}, {233, 33}, {212, 12}};
    for (const auto& [comando, tv] : comandi) {
        ui::Esegui(comando);
        attendi(300);
        salva(f, QStringLiteral("cmb-11-16-%1").arg(tv));
    }
    if (Imp.MetodoCedimenti != metodo) {
        Imp.MetodoCedimenti = metodo;
        Calcola(2);
    }
    ui::StatoFinestra().TipoVista = 0;
    ui::StatoFinestra().StatoPannello = 0;
    f->Ridisponi();
}

}  // namespace vantora::voci
