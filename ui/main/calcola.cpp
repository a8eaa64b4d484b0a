/*
 * Runs one calculation in a modal window and shows its log there. Mostra opens the dialog,
 * showEvent queues Esegui, and Esegui calls EseguiCalcolo directly with the window registered as
 * receiver of progress. Avanza and Fase update the bar and process pending events, which is how
 * Escape or the close box reaches ChiediInterruzione in the middle of a run. Closing depends on
 * Command1 being enabled: it stays disabled from construction until the log or the error document
 * is in the box.
 */
#include "ui/main/calcola.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <exception>
#include <functional>
#include <stdexcept>

#include "app/run_calculation.h"
#include "core/model.h"
#include "core/progress.h"
#include "core/rtf.h"
#include "core/services.h"
#include "ui/widgets/giustifica.h"
#include "ui/widgets/rich_text.h"
#include "ui/widgets/tastiera.h"

namespace vantora::ui {

using widgets::CasellaTestoRTF;
using widgets::clsRichTextJustify;

namespace {

// Places in twips, 15 twips a pixel.
QRect Twips(int x, int y, int l, int a) { return QRect(x / 15, y / 15, l / 15, a / 15); }

}  // namespace

std::string TitoloCalcolo(Integer tipo, bool inglese) {
    switch (tipo) {
        case 0:
        case 5:
            return inglese ? "Calculation shallow foundations Winkler constant"
                           : "Elaborazione costanti di Winkler per fondazioni superficiali";
        case 1:
            return inglese ? "Calculation shallow foundations bearing capacity"
                           : "Elaborazione portanza fondazioni superficiali";
        case 2:
            return inglese ? "Calculation shallow foundations settlement" : "Elaborazione cedimenti fondazioni superficiali";
        case 3:
        case 6:
            return inglese ? "Calculation deep foundations Winkler constant"
                           : "Elaborazione costanti di Winkler per fondazioni profonde";
        case 4:
            return inglese ? "Calculation deep foundations bearing capacity and settlement"
                           : "Elaborazione portanza e cedimenti fondazioni profonde";
        default: return {};
    }
}

std::string DocumentoAttesa(bool inglese) {
    // Both texts are already RTF, with \par as the line break between the two sentences, so they
    // do not pass through TestoDatiRTF as an error text does.
    const char* messaggio =
        inglese ? "Calculation in progress.\\par Please wait......" : "Calcolo in corso.\\par Attendere prego......";
    return IntestazioneRTF() + TabDestro(5.5f) + TabDestro(8.0f) + TabDestro(10.5f) + TabCentrato(12.0f) +
           TestoRTF(messaggio, 20, 0, 1) + TestoRTF("\\par ", 16, 0, 0) + ChiusuraRTF();
}

std::string DocumentoErroreCalcolo(const std::string& errore) {
    // The error's own backslashes and braces are text, not RTF.
    return IntestazioneRTF() + TestoRTFRosso(TestoDatiRTF(errore) + "\\par ", 20, 0, 1) + ChiusuraRTF();
}

// Builds a QProgressBar format, not a finished text: phase 2 of 3 named "portanza" gives "Fase 2
// di 3: portanza - %p%", where the bar itself replaces %p with the percent and the last % stays as
// a sign.
std::string TestoFase(int numero, int di, const std::string& nome, bool inglese) {
    return (inglese ? "Phase " : "Fase ") + std::to_string(numero) + (inglese ? " of " : " di ") + std::to_string(di) +
           ": " + nome + " - %p%";
}

// Kinds 0, 3, 5 and 6 share one name here, although TitoloCalcolo tells shallow from deep
// foundations. An unknown kind gives an empty name, and the bar then has nothing between the colon
// and the dash.
std::string NomeFaseUnica(Integer tipo, bool inglese) {
    switch (tipo) {
        case 0:
        case 3:
        case 5:
        case 6: return inglese ? "Winkler constants" : "costanti di Winkler";
        case 1: return inglese ? "bearing capacity" : "portanza";
        case 2: return inglese ? "settlements" : "cedimenti";
        case 4: return inglese ? "bearing capacity and settlements" : "portanza e cedimenti";
        default: return {};
    }
}

std::string DomandaInterruzione(bool inglese) {
    return inglese ? "Stop the calculation? The model and the earlier results will stay as they are."
                   : "Interrompere il calcolo? Il modello e i risultati precedenti resteranno invariati.";
}

std::string RispostaSi(bool inglese) { return inglese ? "Yes" : "Sì"; }
std::string RispostaNo(bool inglese) { return inglese ? "No" : "No"; }

void AssegnaDocumento(CasellaTestoRTF* box, const std::string& rtf) {
    box->clear();
    box->setAlignment(Qt::AlignLeft);
    box->ImpostaRTF(rtf);
}

std::string DocumentoAssegnato(const CasellaTestoRTF* box) { return box->RTF(); }

// CustomizeWindowHint switches off the default window decorations, so the title and the close box
// are asked for by name; the close box must stay, being one of the two ways to stop a run. The
// caption set here lasts until Esegui replaces it.
FrmCalcola::FrmCalcola(Integer tipo, QWidget* proprietario)
    : QDialog(proprietario, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      tipo_(tipo) {
    setWindowTitle(QStringLiteral("Form1"));
    setModal(true);
    setFixedSize(787, 321);  // 11805 x 4815 twips

    ProgressBar1 = new QProgressBar(this);
    // The twips divide exactly by 15: this bar lands at 4, 8 and measures 677 by 29 pixels.
    ProgressBar1->setGeometry(Twips(60, 120, 10155, 435));
    // The text stays hidden until the first report; Avanza reads this visibility to know that no
    // phase text has been set yet.
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    Command1 = new QPushButton(QStringLiteral("Esci"), this);
    Command1->setGeometry(Twips(10320, 120, 1395, 435));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    Command1->setFont(arial);
    // This is the lock that closeEvent and reject test, so it must be off before the window can be
    // shown.
    Command1->setEnabled(false);
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    RichTextBox1 = new CasellaTestoRTF(this);
    RichTextBox1->setGeometry(Twips(60, 720, 11655, 4035));
    RichTextBox1->setReadOnly(true);
    // Enter is "Esci" once the run has ended; Escape asks to stop a run, and
    // closes the window after it.
    widgets::UsaTastiera(this, Command1);
}

FrmCalcola::~FrmCalcola() {
    // Reached with a run still going, the destructor withdraws the registered pointer, which would
    // otherwise refer to a destroyed window. After a normal run Esegui has already done it.
    if (inCorso_) ImpostaAvanzamento(nullptr);
}

void FrmCalcola::Mostra(Integer tipo, QWidget* proprietario) {
    FrmCalcola f(tipo, proprietario);
    if (proprietario != nullptr) {
        const QRect p = proprietario->frameGeometry();
        // Half of the dialog's size is taken from the owner's centre: for an owner of 1200 by 800
        // at the origin the centre is 599, 399, and the dialog goes to 206, 239. Without an owner
        // the placing is left to Qt.
        f.move(p.center() - QPoint(f.width() / 2, f.height() / 2));
    }
    f.exec();
}

void FrmCalcola::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The run starts once per show, after the window has been shown; a
    // message box of the solver activates the window again without
    // starting it twice.
    if (avviato_) return;
    // Never cleared again, so one window object runs its calculation once; another run needs a new
    // FrmCalcola. The zero timer lets showEvent return before the solver takes over the thread.
    avviato_ = true;
    QTimer::singleShot(0, this, &FrmCalcola::Esegui);
}

void FrmCalcola::closeEvent(QCloseEvent* e) {
    // Until the log is shown the window stays: the solver is writing to it.
    // During the run the close box offers to stop it.
    if (!Command1->isEnabled()) {
        // Also covers the short time between the show and Esegui, when nothing runs yet: the close
        // is refused without a question.
        e->ignore();
        if (inCorso_) ChiediInterruzione();
        return;
    }
    QDialog::closeEvent(e);
}

// QDialog sends Escape here without a close event, so the test of closeEvent has to be repeated.
void FrmCalcola::reject() {
    if (!Command1->isEnabled()) {  // Escape during the run
        if (inCorso_) ChiediInterruzione();
        return;
    }
    QDialog::reject();
}

void FrmCalcola::ChiediInterruzione() {
    // One question at a time; none once a stop is on its way.
    if (chiedendo_ || InterruzioneRichiesta()) return;
    chiedendo_ = true;
    bool ferma = false;
    if (ConfermaInterruzione) {
        ferma = ConfermaInterruzione();
    } else {
        const bool inglese = Mod.LinguaInglese != 0;
        QMessageBox domanda(QMessageBox::Question, windowTitle(), QString::fromStdString(DomandaInterruzione(inglese)),
                            QMessageBox::NoButton, this);
        QPushButton* si = domanda.addButton(QString::fromStdString(RispostaSi(inglese)), QMessageBox::YesRole);
        QPushButton* no = domanda.addButton(QString::fromStdString(RispostaNo(inglese)), QMessageBox::NoRole);
        domanda.setDefaultButton(no);
        // Dismissing the box with Escape counts as "No", so a run stops only on an explicit "Yes".
        domanda.setEscapeButton(no);
        domanda.exec();
        ferma = domanda.clickedButton() == si;
    }
    chiedendo_ = false;
    // The run may have ended while the question was open.
    if (ferma && inCorso_) RichiediInterruzione();
}

void FrmCalcola::Avanza(long fatti, long totale) {
    if (QThread::currentThread() != thread()) return;  // never from a worker thread
    // The bar takes int while the solver counts in long: the total is cut to 0..INT_MAX and the
    // count to 0..total, so 120 done of 100 shows as 100. A total of 0 gives the range 0..0, which
    // Qt draws as a busy indicator.
    const int massimo = static_cast<int>(std::clamp<long>(totale, 0, INT_MAX));
    // Entered at the first report of a run without phases. If Fase is called later, it overwrites
    // this text and sets fasi_, which keeps this branch closed from then on.
    if (!fasi_ && !ProgressBar1->isTextVisible()) {
        const bool inglese = Mod.LinguaInglese != 0;
        ProgressBar1->setFormat(QString::fromStdString(TestoFase(1, 1, NomeFaseUnica(tipo_, inglese), inglese)));
        ProgressBar1->setTextVisible(true);
    }
    // The range goes before the value because QProgressBar ignores a value outside its current
    // range.
    if (ProgressBar1->maximum() != massimo) ProgressBar1->setRange(0, massimo);
    ProgressBar1->setValue(static_cast<int>(std::clamp<long>(fatti, 0, massimo)));
    ++segnalazioni_;
    if (OgniSegnalazione) OgniSegnalazione(*this);
    // The solver holds the window's thread, so without this pass the bar would not repaint and a
    // request to stop would wait until the end of the run.
    QCoreApplication::processEvents();
}

void FrmCalcola::Fase(int numero, int di, const std::string& nome) {
    if (QThread::currentThread() != thread()) return;
    // Tells Avanza that the text belongs to the declared phases. The range and value are left
    // alone, so the percent goes on from the last Avanza.
    fasi_ = true;
    ProgressBar1->setFormat(QString::fromStdString(TestoFase(numero, di, nome, Mod.LinguaInglese != 0)));
    ProgressBar1->setTextVisible(true);
    ++segnalazioni_;
    if (OgniSegnalazione) OgniSegnalazione(*this);
    QCoreApplication::processEvents();
}

void FrmCalcola::Esegui() {
    const bool inglese = Mod.LinguaInglese != 0;
    if (inglese) Command1->setText(QStringLiteral("Exit"));
    clsRichTextJustify::JUSTIFY(RichTextBox1, 0, 0);
    AssegnaDocumento(RichTextBox1, DocumentoAttesa(inglese));
    const Integer tipo = tipo_;
    setWindowTitle(QString::fromStdString(TitoloCalcolo(tipo, inglese)));

    std::string documento;
    inCorso_ = true;
    segnalazioni_ = 0;
    // Registered after the counter is reset and inCorso_ is set, so that even the first report
    // finds the window in its running state.
    ImpostaAvanzamento(this);
    try {
        // Memory running out inside the run is turned into its message and
        // the model put back by the shared run; any other failure is shown
        // here.
        EsitoEsecuzioneCalcolo esito = EseguiCalcolo(tipo);
        // Thrown inside the try on purpose: a kind that is not available ends in the same error
        // document as a failing solver, for example "Calcolo 4 non disponibile".
        if (!esito.disponibile)
            throw std::runtime_error((inglese ? "Calculation " : "Calcolo ") + std::to_string(tipo) +
                                     (inglese ? " not available" : " non disponibile"));
        documento = std::move(esito.log);
    } catch (const std::exception& e) {
        documento = DocumentoErroreCalcolo(e.what());
    } catch (...) {
        documento = DocumentoErroreCalcolo(inglese ? "Unknown error" : "Errore sconosciuto");
    }
    // Both catches end here as well, so the window is unregistered whether the run succeeded or
    // failed.
    ImpostaAvanzamento(nullptr);
    inCorso_ = false;

    // The document goes in before the button is enabled, since from then on the window may close.
    // The signal comes last, so its receivers find the log in place and Concluso() true.
    AssegnaDocumento(RichTextBox1, documento);
    Command1->setEnabled(true);
    concluso_ = true;
    emit calcoloConcluso();
}

}  // namespace vantora::ui
