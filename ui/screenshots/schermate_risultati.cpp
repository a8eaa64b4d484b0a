/*
 * Runs the calculations first, so that the views have results to show, then sends one ribbon
 * command at a time and saves the main window after each. The views share the window state, so a
 * closed panel is opened before the picture. View and panel go back to 0 before the export dialog
 * is shown and saved.
 */
#include "ui/screenshots/schermate_risultati.h"

#include <utility>

#include "app/run_calculation.h"
#include "core/model.h"
#include "present/window/altre_finestre.h"
#include "present/window/esegui.h"
#include "ui/main/frm_main.h"
#include "present/window/stato_finestra.h"
#include "ui/results/form_velmora.h"

namespace vantora::ui {

void SchermateRisultati(FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva,
                        const std::function<void(int)>& attendi) {
    // An empty slot is skipped and the outcome discarded, so one calculation that can't run
    // doesn't stop the pictures.
    for (Integer tipo : {1, 2, 0, 4, 3})
        if (CalcoliProgramma()[tipo]) (void)CalcoliProgramma()[tipo]();
    // Display mode and the ribbon command that shows it.
    const std::pair<int, Long> viste[] = {{1, 200},  {2, 201},  {4, 203},  {6, 202},  {8, 158},
                                          {9, 159},  {11, 211}, {16, 216}, {17, 215}, {21, 220},
                                          {22, 221}, {24, 222}, {32, 231}};
    for (const auto& [modo, comando] : viste) {
        Esegui(comando);
        // The state views show their panel only with failed checks; the
        // picture shows the text all the same.
        if (StatoFinestra().StatoPannello == 0) {
            StatoFinestra().StatoPannello = 1;
            Altre().TestoRisultati();
            f->Ridisponi();
            Altre().VistaEstesaRisultati();
        }
        attendi(300);
        // The mode only names the picture: the pair {6, 202} runs command 202 and saves
        // "risultati-modo-6".
        salva(f, QStringLiteral("risultati-modo-%1").arg(modo));
    }
    StatoFinestra().TipoVista = 0;
    StatoFinestra().StatoPannello = 0;
    f->Ridisponi();
    Altre().VistaEstesa();

    StatoFinestra().CartellaEsportaCSV = Mod.CartellaLavoro;
    FormVelmora dialogo(f);
    dialogo.show();
    attendi(400);
    salva(&dialogo, QStringLiteral("form-velmora"));
    dialogo.reject();
}

}  // namespace vantora::ui
