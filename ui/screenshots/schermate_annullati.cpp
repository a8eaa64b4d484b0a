/*
 * Makes three input changes through the ribbon, one after another, and after each prints the
 * result flags and pictures the ribbon and the last warning raised. The runs are made before each
 * change, so that it acts on fresh results. The job's inputs, the window hooks and the message
 * interface are global: they are kept on entry and put back at the end, where the runs are
 * repeated on the restored inputs.
 */
#include "ui/screenshots/schermate_annullati.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/run_calculation.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "piles/capacity/pile_run.h"
#include "piles/sections/pile_sections.h"
#include "present/settings/combinazioni_calcolo.h"
#include "present/window/altre_finestre.h"
#include "present/window/comandi.h"
#include "ui/main/frm_main.h"
#include "ui/settings/collega_impostazioni.h"
#include "ui/settings/frm_caratt_pali.h"
#include "ui/settings/frm_comb.h"
#include "ui/settings/frm_set_profonde.h"
#include "ui/widgets/attendi.h"
#include "ui/widgets/messaggi_qt.h"
#include "ui/widgets/ribbon.h"

namespace vantora::ui {

using widgets::Attendi;
using widgets::MessaggiQt;
using widgets::Ribbon;

namespace {

// The pile and shallow runs the three changes act on, made again.
void Calcola() {
    // The caller checks only kind 4, so kind 1 or 2 may be unset and is then skipped.
    for (Integer tipo : {1, 2, 4})
        if (CalcoliProgramma()[tipo]) (void)CalcoliProgramma()[tipo]();
}

void Flag(const char* quando) {
    std::fprintf(stderr, "%s: FlagPortanzaSup %ld FlagCedimentiSup %ld FlagWinklerPali %ld FlagPortanzaPali %ld "
                         "FlagCedimentiPali %ld\n",
                 quando, static_cast<long>(Mod.FlagPortanzaSup), static_cast<long>(Mod.FlagCedimentiSup),
                 static_cast<long>(Mod.FlagWinklerPali), static_cast<long>(Mod.FlagPortanzaPali),
                 static_cast<long>(Mod.FlagCedimentiPali));
}

// Acts on the modal dialog of class D once it shows.
template <class D>
void NelDialogo(std::function<void(D&)> azione) {
    // Callers arm this before the ribbon command, because a modal dialog holds that command in its
    // own event loop, where the timer fires. If the active modal widget is of another class, or
    // there is none, nothing is clicked and stderr gets a line.
    QTimer::singleShot(300, [azione] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget()))
            azione(*d);
        else
            std::fprintf(stderr, "no dialog: %s\n",
                         QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "none");
    });
}

}  // namespace

void SchermateAnnullati(FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva) {
    // This exit comes before any global is changed, so it has nothing to put back.
    Ribbon* r = f->CommandBars();
    // The pile capacity run and the section dialog are offered in launch
    // modes 0 and 3 only.
    if (r == nullptr || !CalcoliProgramma()[4] || Mod.NumeroElementiPali < 1 || Mod.ModoInterazione == 2 ||
        Mod.ModoInterazione == 4)
        return;
    const Impostazioni impostazioni = Imp;
    const Vettore<SezionePalo> sezioni = SezioniPali;
    const Long armature = Mod.ArmatureDefinite;
    const auto portanza = Mod.FlagCombPortanza;
    const auto cedimenti = Mod.FlagCombCedimenti;

    // The settings dialogs as the program wires them (this driver does not).
    const AltreFinestre altre = Altre();
    // Taken, like the hooks above, before CollegaImpostazioni rewires the dialogs, so that the
    // driver's own wiring can return at the end.
    const ServiziCalcoloPali servizi = ServiziPali();
    CollegaImpostazioni([f] { return static_cast<QWidget*>(f); });

    InterfacciaMessaggi& precedenti = Messaggi();
    RegistroMessaggi registro;
    registro.risposta = Risposta::No;  // the reinforcement question of the last runs
    ImpostaMessaggi(&registro);
    const auto ribbon = [&](const QString& nome) {
        Attendi(400);  // the ribbon's idle refresh (the combination window is not modal)
        salva(r, nome);
    };
    // Only the newest message is pictured, then the record is emptied; with none recorded no
    // picture is written. The runs can add messages too, so the record is also cleared after each
    // Calcola, or a run's message could pass for the warning of a change.
    const auto avviso = [&](const QString& nome) {
        if (registro.messaggi.empty()) return;
        std::unique_ptr<QMessageBox> box = MessaggiQt::CreaFinestra(registro.messaggi.back(), f);
        box->show();
        Attendi(200);
        salva(box.get(), nome);
        box->hide();
        registro.messaggi.clear();
    };

    // Settlements on "SLE comb. rare" and "SLE comb. quasi permanenti".
    std::array<bool, kNumeroSlot> p{};
    std::array<bool, kNumeroSlot> c{};
    for (std::size_t i = 0; i < kNumeroSlot; ++i) {
        p[i] = Mod.FlagCombPortanza[i] != 0;
        // Settlement slots 10 and 12 start ticked, and the third change turns them into 11 and 12.
        // The count stays two, so the swap shows only in which slots are set.
        c[i] = i == 10 || i == 12;
    }
    ConfermaCombinazioni(p, c);
    Mod.ArmatureDefinite = 1;
    Calcola();
    registro.messaggi.clear();
    Flag("after the runs");
    ribbon(QStringLiteral("annullati-0-dopo-i-calcoli"));

    // 1. The first pile: 8 -> 12 bars, Assegna, Ok.
    NelDialogo<FrmCarattPali>([](FrmCarattPali& d) {
        d.ClickGriglia(1);
        d.Text[3]->setText(QStringLiteral("12"));
        // Command1[2] assigns the typed 12 to the section, so it has to come before Command1[0],
        // which confirms the dialog.
        d.Command1[2]->click();
        d.Command1[0]->click();
    });
    if (!r->Scegli(static_cast<Long>(Comando::ArmatureMaterialePali))) std::fprintf(stderr, "ArmatureMaterialePali not chosen\n");
    Flag("after the pile section");
    ribbon(QStringLiteral("annullati-1-armature-pali"));
    avviso(QStringLiteral("annullati-1-avviso"));

    // 2. The tip theory: Vesic -> Hansen, OK.
    Calcola();
    registro.messaggi.clear();
    NelDialogo<FrmSetProfonde>([](FrmSetProfonde& d) {
        d.Option4[2]->click();
        d.Command1[0]->click();
    });
    if (!r->Scegli(static_cast<Long>(Comando::FondazioniProfonde))) std::fprintf(stderr, "FondazioniProfonde not chosen\n");
    Flag("after the pile settings");
    ribbon(QStringLiteral("annullati-2-impostazioni-pali"));
    avviso(QStringLiteral("annullati-2-avviso"));

    // 3. Settlements: "rare" unticked, "frequenti" ticked, still two.
    Calcola();
    registro.messaggi.clear();
    if (!r->Scegli(static_cast<Long>(Comando::SelezioneCombinazioni))) std::fprintf(stderr, "SelezioneCombinazioni not chosen\n");
    Attendi(300);
    // This window is not modal, so Scegli returns while it is open and it is driven directly,
    // without a timer.
    if (FrmComb* d = FrmComb::Aperta()) {
        d->Check2[10]->setChecked(false);
        d->Check2[11]->setChecked(true);
        Attendi(200);
        salva(d, QStringLiteral("annullati-3-combinazioni"));
        d->Command3->click();
    }
    Flag("after the combination swap");
    ribbon(QStringLiteral("annullati-3-combinazioni-scambiate"));
    avviso(QStringLiteral("annullati-3-avviso"));

    // The job as it was, its results made again.
    ImpostaMessaggi(&precedenti);
    Imp = impostazioni;
    SezioniPali = sezioni;
    Mod.ArmatureDefinite = armature;
    Mod.FlagCombPortanza = portanza;
    Mod.FlagCombCedimenti = cedimenti;
    ElencaCombinazioni();
    registro.messaggi.clear();
    // The restoring runs report to registro as well, which keeps their messages from the caller's
    // interface and answers No to their question.
    ImpostaMessaggi(&registro);
    Calcola();
    // registro is local to this function, so the earlier interface must be in use again before it
    // goes out of scope.
    ImpostaMessaggi(&precedenti);
    Altre() = altre;
    ServiziPali() = servizi;
    r->Aggiorna();
}

}  // namespace vantora::ui
