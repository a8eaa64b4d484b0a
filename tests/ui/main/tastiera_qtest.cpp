// The keyboard in every dialog of the desktop program, on the example job,
// with an owner window that has the focus before the dialog opens: shown,
// the dialog is the active window with the focus on one of its controls;
// Enter does what its confirming button does; Escape closes it (or does
// nothing where there is nothing to cancel) and leaves the job and the
// stored settings byte for byte as they were.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_calculation.h"
#include "archive/text_archive.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/registry.h"
#include "core/rtf.h"
#include "present/window/stato_finestra.h"
#include "report/relazione.h"
#include "tests/support/lavoro_esempio.h"
#include "tests/support/qtest_main_interfaccia.h"
#include "ui/editors/frm_strat.h"
#include "ui/editors/vantora_form5.h"
#include "ui/main/calcola.h"
#include "ui/main/info.h"
#include "ui/planview/frm_quota.h"
#include "ui/report/frm_relazione.h"
#include "ui/results/form_velmora.h"
#include "ui/settings/frm_caratt_pali.h"
#include "ui/settings/frm_comb.h"
#include "ui/settings/frm_pref_gen.h"
#include "ui/settings/frm_set_profonde.h"
#include "ui/settings/frm_vecchia_vers.h"
#include "ui/settings/vantora_form2.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/messaggi_qt.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

// The last four values are message boxes: Apri gives them no case of their own and builds them in
// its default branch, with the buttons PulsantiDi chooses. A new dialog therefore needs its own
// case in Apri, or it would open as a message box with OK alone, and a row in tasti_data to be
// tested.
enum class Dialogo {
    Combinazioni,
    Superficiali,
    Profonde,
    CaratteristichePali,
    Preferenze,
    VecchiaVersione,
    OpzioniRelazione,
    Relazione,
    CartellaCsv,
    Calcolo,
    Informazioni,
    Stratigrafie,
    DatabaseTerreni,
    Quota,
    MessaggioOk,
    MessaggioOkAnnulla,
    MessaggioSiNo,
    MessaggioSiNoAnnulla,
};

// What a key does to the dialog.
enum class Effetto {
    Accettata,  // closed as by its confirming button (QDialog::Accepted)
    Respinta,   // closed as by its cancelling button or close box
    // Judged by visibility alone; for the report options tasti also counts the reports made.
    Aperta,     // still open, nothing done
};

// Binary mode keeps line ends untranslated, so a comparison sees the bytes on disk. A file that
// can't be opened reads as an empty string: settings that are missing before and after the key
// compare equal, while a file written in between shows up as a difference.
std::string Leggi(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The job as its archive writes it, and the stored settings.
std::string Istantanea() {
    std::string archivio;
    (void)ComponiArchivio(archivio);
    // Without this variable the snapshot holds the job alone, and the comparison after Escape says
    // nothing about the settings.
    const char* cartella = std::getenv("VANTORA_CONFIG_DIR");
    return archivio + "\n--- registry.ini ---\n" +
           (cartella != nullptr ? Leggi(std::filesystem::path(cartella) / "registry.ini") : std::string());
}

// Used twice for each box, by Apri to build it and by tasti to work out the expected answer, so
// the two can't disagree about the buttons. The default also takes in the dialogs that are no
// message box; tasti asks only after EMessaggio has said yes.
Pulsanti PulsantiDi(Dialogo d) {
    switch (d) {
        case Dialogo::MessaggioOkAnnulla: return Pulsanti::OkAnnulla;
        case Dialogo::MessaggioSiNo: return Pulsanti::SiNo;
        case Dialogo::MessaggioSiNoAnnulla: return Pulsanti::SiNoAnnulla;
        default: return Pulsanti::Ok;
    }
}

// Separates two ways of reading the outcome. An ordinary dialog is judged by result(), but a
// QMessageBox with standard buttons keeps the button's value there, not Accepted or Rejected, so
// tasti looks at its clicked button instead.
bool EMessaggio(Dialogo d) {
    return d == Dialogo::MessaggioOk || d == Dialogo::MessaggioOkAnnulla || d == Dialogo::MessaggioSiNo ||
           d == Dialogo::MessaggioSiNoAnnulla;
}

}  // namespace

// QTest columns and QFETCH need both enums as meta types. The macro specializes a Qt template, so
// it has to stand outside the unnamed namespace and before the first use in the class.
Q_DECLARE_METATYPE(Dialogo)
Q_DECLARE_METATYPE(Effetto)

class TastieraTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> principale_;
    // Installed by address in init and taken out in cleanup; init resets it by assignment, which
    // leaves that address unchanged.
    RegistroMessaggi messaggi_;
    // Owns the dialog of the current row, except the combinations dialog, which is reached through
    // FrmComb::Aperta, and the message boxes, which box_ owns. Since the owner here outlives
    // closing, tasti can still read result() afterwards.
    std::unique_ptr<QDialog> dialogo_;
    std::unique_ptr<QMessageBox> box_;
    // Entry 1 of the calculation table as it was before init put the stub there; cleanup restores
    // it after each row.
    CalcoloProgramma calcoloOriginale_;
    // Reports asked for since init: index 0 counts those made with TipoRelazione at zero, index 1
    // those made with another value.
    int relazioni_[2] = {0, 0};

    // The dialog of row `d`, open over the owner window.
    QDialog* Apri(Dialogo d) {
        // The pointer returned is not the caller's to delete. It is null when the calculation
        // doesn't finish in time, so callers that may open that dialog must check it.
        QWidget* p = principale_.get();
        switch (d) {
            // This dialog shows itself and is found again through a static pointer, so it returns
            // early and never enters dialogo_.
            case Dialogo::Combinazioni:
                FrmComb::Mostra(p);
                return FrmComb::Aperta();
            case Dialogo::Superficiali: dialogo_ = std::make_unique<VantoraForm2>(p); break;
            case Dialogo::Profonde: dialogo_ = std::make_unique<FrmSetProfonde>(p); break;
            case Dialogo::CaratteristichePali: dialogo_ = std::make_unique<FrmCarattPali>(p); break;
            case Dialogo::Preferenze: dialogo_ = std::make_unique<FrmPrefGen>(p); break;
            case Dialogo::VecchiaVersione: dialogo_ = std::make_unique<FrmVecchiaVers>(p); break;
            case Dialogo::OpzioniRelazione: {
                auto f = std::make_unique<FrmOpzRel>(p);
                // Replaces the showing of the report with a count. TipoRelazione is read when the
                // callback runs, so it reflects the choice in force when Enter was pressed.
                f->MostraReport = [this](QWidget*) { ++relazioni_[TipoRelazione != 0 ? 1 : 0]; };
                dialogo_ = std::move(f);
                break;
            }
            case Dialogo::Relazione: dialogo_ = std::make_unique<FrmRTF>(p); break;
            case Dialogo::CartellaCsv: dialogo_ = std::make_unique<FormVelmora>(p); break;
            case Dialogo::Calcolo: {
                auto f = std::make_unique<FrmCalcola>(1, p);
                FrmCalcola* c = f.get();
                // Ownership moves before the wait, so a calculation that times out is still
                // destroyed by cleanup; c stays valid because the move doesn't relocate the
                // dialog.
                dialogo_ = std::move(f);
                c->show();
                // The keys are tested on the finished state, so the wait comes before the dialog
                // is handed back. The stub set in init keeps the run short.
                if (!QTest::qWaitFor([c] { return c->Concluso(); })) return nullptr;
                return c;
            }
            case Dialogo::Informazioni: dialogo_ = std::make_unique<InfoFrm>(p); break;
            case Dialogo::Stratigrafie: {
                auto f = std::make_unique<FrmStrat>(p);
                f->Form_Load();
                dialogo_ = std::move(f);
                break;
            }
            case Dialogo::DatabaseTerreni: dialogo_ = std::make_unique<VantoraForm5>(p); break;
            case Dialogo::Quota: dialogo_ = std::make_unique<pianta::FrmQuota>(p); break;
            default: {
                Messaggio m;
                m.testo = "Vuoi salvare prima di uscire?";
                m.titolo = "Uscita";
                m.icona = Icona::Domanda;
                m.pulsanti = PulsantiDi(d);
                box_ = widgets::MessaggiQt::CreaFinestra(m, p);
                // Shown with show(), not exec(), which would block in its own event loop and never
                // let the test send the key.
                box_->show();
                return box_.get();
            }
        }
        dialogo_->show();
        return dialogo_.get();
    }

private slots:
    void initTestCase() {
        qRegisterMetaType<Dialogo>();
        qRegisterMetaType<Effetto>();
        const std::string errore = pianta::test::CaricaEsempio();
        QVERIFY2(errore.empty(), errore.c_str());
        // Has to be saved here, since initTestCase runs before the first init, which overwrites
        // the entry.
        calcoloOriginale_ = CalcoliProgramma()[1];
    }

    void init() {
        // The job is loaded afresh for each row, so what an accepted dialog wrote into it can't
        // reach the next one.
        QVERIFY(pianta::test::CaricaEsempio().empty());
        messaggi_ = RegistroMessaggi{};
        // Set after the reset above, which would otherwise wipe it.
        messaggi_.risposta = Risposta::No;
        ImpostaMessaggi(&messaggi_);
        StatoFinestra() = StatoFinestraPrincipale{};
        StatoFinestra().CartellaEsportaCSV = QDir::tempPath().toStdString();
        relazioni_[0] = relazioni_[1] = 0;
        // A calculation that only writes its log.
        CalcoliProgramma()[1] = [] { return IntestazioneRTF() + TestoRTF("log\\par ", 20, 0, 0) + ChiusuraRTF(); };
        // The main window has the focus, as when a ribbon command is used.
        principale_ = std::make_unique<QMainWindow>();
        // The line edit gives the owner a widget that can really hold the focus; the focus check
        // in tasti then proves that the dialog took it away.
        principale_->setCentralWidget(new QLineEdit);
        principale_->resize(800, 600);
        principale_->show();
        principale_->activateWindow();
        principale_->centralWidget()->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(principale_.get()));
    }

    void cleanup() {
        // Dialogs go before their owner window: a Qt parent deletes its children, and a smart
        // pointer still holding one would delete it a second time.
        box_.reset();
        dialogo_.reset();
        // Still open only if the key or a failed check left it so; no member owns it, so it is
        // deleted by hand.
        if (FrmComb* f = FrmComb::Aperta()) delete f;
        principale_.reset();
        ImpostaMessaggi(nullptr);
        CalcoliProgramma()[1] = calcoloOriginale_;
    }

    void tasti_data() {
        QTest::addColumn<Dialogo>("dialogo");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<Effetto>("effetto");
        const struct {
            const char* nome;
            Dialogo d;
            Effetto invio;
            // Accettata here means that Escape presses the only button, as in the information
            // dialog and the OK box. The Yes/No question has no cancelling button, so Escape
            // leaves it open.
            Effetto esc;
        } righe[] = {
            {"Combinazioni di calcolo", Dialogo::Combinazioni, Effetto::Accettata, Effetto::Respinta},
            {"Fondazioni superficiali", Dialogo::Superficiali, Effetto::Accettata, Effetto::Respinta},
            {"Fondazioni profonde", Dialogo::Profonde, Effetto::Accettata, Effetto::Respinta},
            {"Caratteristiche pali", Dialogo::CaratteristichePali, Effetto::Accettata, Effetto::Respinta},
            {"Preferenze", Dialogo::Preferenze, Effetto::Accettata, Effetto::Respinta},
            {"Dati normativa", Dialogo::VecchiaVersione, Effetto::Accettata, Effetto::Respinta},
            // Enter makes the report and leaves the options open for another.
            {"Impostazione della relazione", Dialogo::OpzioniRelazione, Effetto::Aperta, Effetto::Respinta},
            {"Relazione", Dialogo::Relazione, Effetto::Aperta, Effetto::Respinta},
            {"Percorso salvataggio", Dialogo::CartellaCsv, Effetto::Accettata, Effetto::Respinta},
            {"Calcolo concluso", Dialogo::Calcolo, Effetto::Accettata, Effetto::Respinta},
            {"Informazioni", Dialogo::Informazioni, Effetto::Accettata, Effetto::Accettata},
            {"Stratigrafia terreno", Dialogo::Stratigrafie, Effetto::Aperta, Effetto::Respinta},
            {"Database terreni", Dialogo::DatabaseTerreni, Effetto::Aperta, Effetto::Respinta},
            {"Seleziona la quota", Dialogo::Quota, Effetto::Accettata, Effetto::Respinta},
            {"messaggio OK", Dialogo::MessaggioOk, Effetto::Accettata, Effetto::Accettata},
            {"messaggio OK Annulla", Dialogo::MessaggioOkAnnulla, Effetto::Accettata, Effetto::Respinta},
            {"domanda Sì No", Dialogo::MessaggioSiNo, Effetto::Accettata, Effetto::Aperta},
            {"domanda Sì No Annulla", Dialogo::MessaggioSiNoAnnulla, Effetto::Accettata, Effetto::Respinta},
        };
        // Each entry gives two rows: "Preferenze" becomes "Preferenze, Enter" expecting Accettata
        // and "Preferenze, Escape" expecting Respinta. The 18 entries make 36 rows.
        for (const auto& r : righe) {
            QTest::addRow("%s, Enter", r.nome) << r.d << int(Qt::Key_Return) << r.invio;
            QTest::addRow("%s, Escape", r.nome) << r.d << int(Qt::Key_Escape) << r.esc;
        }
    }
    void tasti() {
        QFETCH(Dialogo, dialogo);
        QFETCH(int, tasto);
        QFETCH(Effetto, effetto);
        // The job as it stood before the dialog opened: Escape leaves it so,
        // whatever the opening filled in.
        const std::string prima = Istantanea();
        QDialog* d = Apri(dialogo);
        QVERIFY(d != nullptr);
        // Turns null if the dialog is destroyed while closing, which makes it possible to tell a
        // closed dialog from a deleted one without touching d.
        QPointer<QDialog> guardia(d);

        // The dialog has the keyboard, not its owner.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(d));
        QWidget* fuoco = QApplication::focusWidget();
        QVERIFY2(fuoco != nullptr && d->isAncestorOf(fuoco),
                 qPrintable(fuoco ? fuoco->metaObject()->className() : QStringLiteral("none")));

        // Sent to the focused control, as a real key press would be, so a control that handles
        // Enter or Escape itself gets its turn before the dialog.
        QTest::keyClick(fuoco, static_cast<Qt::Key>(tasto));
        QCoreApplication::processEvents();
        // Only the combinations dialog may be gone by now; the others are held by dialogo_ or
        // box_.
        QVERIFY(!guardia.isNull() || dialogo == Dialogo::Combinazioni);
        // The order matters: d may be read only once the guard is known not to be null.
        const bool aperta = !guardia.isNull() && d->isVisible();
        switch (effetto) {
            case Effetto::Aperta: QVERIFY(aperta); break;
            case Effetto::Accettata:
                QVERIFY(!aperta);
                if (!guardia.isNull() && !EMessaggio(dialogo)) QCOMPARE(d->result(), int(QDialog::Accepted));
                break;
            case Effetto::Respinta:
                QVERIFY(!aperta);
                if (!guardia.isNull() && !EMessaggio(dialogo)) QCOMPARE(d->result(), int(QDialog::Rejected));
                break;
        }
        if (EMessaggio(dialogo) && !aperta) {
            // The answer the program reads from the box.
            const Risposta r = widgets::RispostaDa(box_->standardButton(box_->clickedButton()), PulsantiDi(dialogo));
            const Pulsanti p = PulsantiDi(dialogo);
            // With Yes/No/Cancel, Enter must give Si and Escape Annulla; with OK alone both give
            // Ok. Yes/No with Escape doesn't get here, since that box is still open.
            const Risposta attesa = tasto == Qt::Key_Escape
                                        ? (p == Pulsanti::Ok ? Risposta::Ok : Risposta::Annulla)
                                        : (p == Pulsanti::SiNo || p == Pulsanti::SiNoAnnulla ? Risposta::Si : Risposta::Ok);
            QCOMPARE(int(r), int(attesa));
        }
        // Only the total counts here; which of the two reports is made is checked by
        // relazioneDiInvio.
        if (dialogo == Dialogo::OpzioniRelazione)
            QCOMPARE(relazioni_[0] + relazioni_[1], tasto == Qt::Key_Return ? 1 : 0);
        // Escape changes nothing.
        if (tasto == Qt::Key_Escape) QCOMPARE(Istantanea(), prima);
        if (aperta) d->hide();
    }

    // The report that Enter makes is the one whose results exist.
    void relazioneDiInvio_data() {
        QTest::addColumn<int>("superficiali");
        QTest::addColumn<int>("pali");
        // An index into relazioni_, not a count.
        QTest::addColumn<int>("attesa");
        QTest::newRow("shallow results") << 1 << 0 << 0;
        QTest::newRow("pile results only") << 0 << 1 << 1;
        QTest::newRow("both") << 1 << 1 << 0;
        QTest::newRow("none") << 0 << 0 << 0;
    }
    void relazioneDiInvio() {
        QFETCH(int, superficiali);
        QFETCH(int, pali);
        QFETCH(int, attesa);
        // The flags are set after init has reloaded the job and before the dialog is built, so it
        // finds them already in place.
        Mod.FlagPortanzaSup = superficiali;
        Mod.FlagPortanzaPali = pali;
        Mod.FlagCedimentiPali = 0;
        QDialog* d = Apri(Dialogo::OpzioniRelazione);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(d));
        // The keypad's Enter has a key code of its own, different from the Key_Return that tasti
        // sends, so this covers the second key as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(relazioni_[attesa], 1);
        // For "pile results only" attesa is 1: relazioni_[1] must be 1 and relazioni_[0] must be
        // 0, so a report of the wrong kind fails even if one was made.
        QCOMPARE(relazioni_[1 - attesa], 0);
    }

    // Enter in a numeric box of the shallow settings moves on as Tab does;
    // Enter in a factor box confirms the dialog.
    void invioNelleCaselle() {
        auto* f = static_cast<VantoraForm2*>(Apri(Dialogo::Superficiali));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f));
        // A control on a hidden tab page can't take the focus, so the page is brought forward
        // first; the same holds for the switch back to page 0 below.
        f->SSTab1->setCurrentIndex(1);
        f->Text6[0]->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f->Text6[0]->hasFocus());
        QTest::keyClick(f->Text6[0], Qt::Key_Return);
        QVERIFY(f->isVisible());
        QVERIFY(!f->Text6[0]->hasFocus());
        // The focus must have moved to another control of the dialog, not out of it.
        QVERIFY(f->isAncestorOf(QApplication::focusWidget()));
        f->SSTab1->setCurrentIndex(0);
        f->Text17[1]->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f->Text17[1]->hasFocus());
        QTest::keyClick(f->Text17[1], Qt::Key_Return);
        QVERIFY(!f->isVisible());
        // Readable after closing because dialogo_ still owns the dialog.
        QCOMPARE(f->result(), int(QDialog::Accepted));
    }

    // Tab walks the R-factor table as it reads: the bearing row, the "*" box
    // under its R3, the sliding row; then on to the inertial-effect box
    // beside the table.
    void ordineTabulazione() {
        auto* f = static_cast<VantoraForm2*>(Apri(Dialogo::Superficiali));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f));
        std::vector<QWidget*> attesi{f->Text17[1], f->Text17[2], f->Text17[3]};
        // Tab skips a disabled control, so the "*" box is expected only when it is enabled. The
        // full order is then 1, 2, 3, 0, 4, 5, 6 and Check2: indices don't follow reading order.
        if (f->Text17[0]->isEnabled()) attesi.push_back(f->Text17[0]);
        for (int i : {4, 5, 6}) attesi.push_back(f->Text17[static_cast<std::size_t>(i)]);
        attesi.push_back(f->Check2);
        f->Text17[1]->setFocus(Qt::TabFocusReason);
        // The walk starts with the control already focused, so eight expected controls take seven
        // presses of Tab.
        std::vector<QWidget*> visti{QApplication::focusWidget()};
        for (std::size_t i = 1; i < attesi.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visti.push_back(QApplication::focusWidget());
        }
        QCOMPARE(visti, attesi);
        // Every box of the table comes after the one above it.
        for (std::size_t i = 1; i + 1 < attesi.size(); ++i) {
            // A box must lie lower than the one before it, or level with it and further right. The
            // loop stops short of the last entry, Check2, which stands beside the table and
            // needn't follow that rule.
            const QRect a = attesi[i - 1]->geometry(), b = attesi[i]->geometry();
            QVERIFY2(b.top() > a.top() || (b.top() == a.top() && b.left() > a.left()), qPrintable(QString::number(i)));
        }
    }
};

VANTORA_QTEST_MAIN_INTERFACCIA(TastieraTest)

#include "tastiera_qtest.moc"
