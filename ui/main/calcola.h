// The calculation window: runs the solver of one calculation kind once, on
// its first activation, driving its progress bar, and shows the log document.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "core/progress.h"
#include "core/types.h"

class QProgressBar;
class QPushButton;

namespace vantora::widgets {
class CasellaTestoRTF;
}  // namespace vantora::widgets

namespace vantora::ui {

// The window's caption for a calculation kind (kinds 5 and 6 take those of
// 0 and 3); empty outside 0..6.
std::string TitoloCalcolo(Integer tipo, bool inglese);

// The document shown while the solver runs.
std::string DocumentoAttesa(bool inglese);

// The document of a solver that failed without reporting it in its log: the
// error as a bold red run.
std::string DocumentoErroreCalcolo(const std::string& errore);

// The progress bar's text during phase `numero` of `di` of a run: the
// phase, its name and the percent of the whole run ("%p%").
std::string TestoFase(int numero, int di, const std::string& nome, bool inglese);
// The name of the one phase of a run of kind `tipo` that declares none: the
// bar reads "Fase 1 di 1: <name> - %p%" from the run's first report.
std::string NomeFaseUnica(Integer tipo, bool inglese);

// The question asked when the user closes the window during a run, and
// the caption of its answers.
std::string DomandaInterruzione(bool inglese);
std::string RispostaSi(bool inglese);
std::string RispostaNo(bool inglese);

// The log box's whole document in one assignment (emptied, left-aligned,
// then the document).
void AssegnaDocumento(widgets::CasellaTestoRTF* box, const std::string& rtf);
// The document last assigned to the box.
std::string DocumentoAssegnato(const widgets::CasellaTestoRTF* box);

class FrmCalcola : public QDialog, public InterfacciaAvanzamento {
    Q_OBJECT

public:
    // The window of calculation kind `tipo` (0 to 6, as EseguiCalcolo).
    explicit FrmCalcola(Integer tipo, QWidget* proprietario = nullptr);
    ~FrmCalcola() override;

    // Shows the window of kind `tipo` modally, centred on the owner;
    // returns when the user closes it with "Esci".
    static void Mostra(Integer tipo, QWidget* proprietario);

    // The solver's progress: the bar's maximum and value, then one pass of
    // the event loop. Only on the window's own thread.
    void Avanza(long fatti, long totale) override;
    // A run of several phases: the bar shows the phase, its number and the
    // percent of the whole run. A run that declares no phases is shown as
    // one phase of one, named by its kind.
    void Fase(int numero, int di, const std::string& nome) override;

    // True while the solver runs.
    bool InCorso() const { return inCorso_; }
    // True once the run has ended (Esci enabled).
    bool Concluso() const { return concluso_; }
    // The reports of the run so far (Avanza and Fase on the window's
    // thread), counted from 1.
    long Segnalazioni() const { return segnalazioni_; }

    // A test's hook: called on the window's thread at each report of a run,
    // once the bar shows it and before the report's pass of the event loop,
    // so that whatever it does is done at that report and the run waits for
    // it. None in the program.
    static inline std::function<void(FrmCalcola&)> OgniSegnalazione;

    // Asked when the close box or Escape is used during a run: true stops
    // the run (at the solver's next progress report; the model and the
    // results are then as before it). By default a question box, "No"
    // preselected.
    std::function<bool()> ConfermaInterruzione;

    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command1 = nullptr;
    widgets::CasellaTestoRTF* RichTextBox1 = nullptr;

signals:
    // The run has ended and the log is shown.
    void calcoloConcluso();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Esegui();
    void ChiediInterruzione();

    const Integer tipo_;
    bool avviato_ = false;
    bool inCorso_ = false;
    bool concluso_ = false;
    bool chiedendo_ = false;
    bool fasi_ = false;  // the run declared its phases
    long segnalazioni_ = 0;
};

}  // namespace vantora::ui
