// The shallow-foundation settings dialog on the offscreen platform, under a
// default locale with a decimal comma: captions, the tab rule read from the
// frames' enabling, the hidden controls, the boxes' checks on leaving, the
// combination choice kept by the dialog class, the buttons and the
// questions answered by the test, and captions that fit their controls.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"
#include "core/registry.h"
#include "core/settings.h"
#include "present/window/altre_finestre.h"
#include "ui/settings/collega_impostazioni.h"
#include "ui/settings/vantora_form2.h"
#include "ui/widgets/messaggi_qt.h"
#include "ui/widgets/casella_numerica.h"
#include "tests/support/qtest_main_interfaccia.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;

// Opens the dialog under test, drives it by typing, clicking, moving the focus or setting its
// widgets from code, and then compares three places: the texts in the widgets, the globals Mod and
// Imp, and the messages recorded in messaggi_. Edits stay in the boxes until OK or the save button
// ends the dialog, so box and setting are checked separately, often before and after the same
// click. initTestCase() prepares the locale, the settings folder and the message recorder for the
// whole run, and init() resets the shared globals before each test. The temporary folder is shared
// by the tests and is not emptied by init(), so the tests that put in a damaged store or an
// exchange file remove it themselves.
class VantoraForm2Test : public QObject {
    Q_OBJECT

private:
    // The settings folder and the exchange folder of the tests.
    struct Cartella {
        QTemporaryDir dir;
        std::string str() const { return dir.path().toStdString(); }
        std::filesystem::path percorso() const { return std::filesystem::path(str()); }
        // The stream is a temporary, closed at the end of the statement, so the content is on disk
        // before the next line opens a dialog that looks for the file.
        void scrivi(const std::string& nome, const std::string& contenuto) const {
            std::ofstream(percorso() / nome, std::ios::binary) << contenuto;
        }
        // A file that does not exist reads as an empty string, so comparing two readings also
        // works when nothing has been saved yet.
        std::string leggi(const std::string& nome) const {
            std::ifstream in(percorso() / nome, std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            return s.str();
        }
    } dir_;
    // Stands in for the message boxes: it records each message and gives the prepared answer, so
    // no question blocks the run. Its address is registered once, which is why it has to live as
    // long as the test object.
    RegistroMessaggi messaggi_;

    static QString T(const QLineEdit* t) { return t->text(); }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        setenv("VANTORA_CONFIG_DIR", dir_.str().c_str(), 1);
        ImpostaMessaggi(&messaggi_);
    }
    // The registered pointer is taken away before this object, and messaggi_ with it, is
    // destroyed.
    void cleanupTestCase() { ImpostaMessaggi(nullptr); }

    // Imp is emptied and then filled by LeggiImpostazioni(), so no test starts from values an
    // earlier one left there. The recorder is reset by assignment, which keeps the address
    // registered in initTestCase() valid. CmbSelezionata is static in the dialog class and
    // outlives every dialog object, so it has to be put back by hand.
    void init() {
        AzzeraStatoRegistro();
        Mod = Modello{};
        Imp = Impostazioni{};
        LeggiImpostazioni();
        messaggi_ = RegistroMessaggi{};
        messaggi_.risposta = Risposta::Si;
        VantoraForm2::CmbSelezionata = 0;
    }

    void didascalie_data() {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<int>("approccio");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("scheda1");
        QTest::addColumn<QString>("option12");
        QTest::addColumn<QString>("nota");
        QTest::newRow("inglese, tipo 2")
            << 1 << 2 << "Shallow foundations setting - Design approach: type 2" << "Settlement and Winkler constant"
            << "Elastic method" << "Paolucci Pecker's theory is applicable only if:\nKh = 0.15 = ag S / g < tan(Fi)\n"
                                   "where Fi is the angle of resistance to cutting the soil at the base of the foundation.";
        QTest::newRow("italiano, tipo 1")
            << 0 << 1 << "Impostazioni fondazioni superficiali - Approccio prog. tipo 1"
            << "Cedimenti e Costanti di Winkler" << QString::fromUtf8("Calcolo dei cedimenti con il metodo dell'elasticità")
            << QString::fromUtf8("La teoria di Paolucci Pecker è applicabile solo se:\nKh = 0.15 = Ag S / g < tan(Fi)\n"
                                 "dove Fi è l'angolo di resistenza al taglio del terreno alla base della fondazione.");
    }
    void didascalie() {
        QFETCH(int, lingua);
        QFETCH(int, approccio);
        // Language, approach and Kh are set before the dialog is built, because the captions are
        // read below without ever showing it: they must be complete when the constructor returns.
        // The 0.15 given here is the one quoted in the expected note.
        Mod.LinguaInglese = static_cast<Integer>(lingua);
        Imp.ApproccioProgetto = static_cast<Integer>(approccio);
        Imp.KhModello = 0.15f;
        VantoraForm2 f;
        QFETCH(QString, titolo);
        QFETCH(QString, scheda1);
        QFETCH(QString, option12);
        QFETCH(QString, nota);
        QCOMPARE(f.windowTitle(), titolo);
        QCOMPARE(f.SSTab1->tabText(1), scheda1);
        QCOMPARE(f.Option12[1]->text(), option12);
        QCOMPARE(f.Label11->text(), nota);
        QCOMPARE(f.Label10->text(), QStringLiteral("* R3 in uso con fatt. corr. per effetti inerziali"));
        // The designed size, wider when the desktop's title bar needs it to
        // show the whole title; the contents centred in it.
        QCOMPARE(f.height(), 668);
        // Together the three width checks allow the designed 475 pixels when the title fits in
        // them, and otherwise a width just above what the title needs. For a title needing 500
        // pixels the dialog must be 501 to 540 wide; for one needing 450 it may stay at 475.
        QVERIFY(f.width() >= 475);
        QVERIFY(f.width() > widgets::MessaggiQt::LarghezzaPerTitolo(titolo));
        QVERIFY(f.width() == 475 || f.width() <= widgets::MessaggiQt::LarghezzaPerTitolo(titolo) + 40);
        const int sinistra = f.SSTab1->x();
        // Left and right margins may differ by one pixel, since an odd remainder cannot be halved:
        // 25 spare pixels give 12 and 13.
        QVERIFY(std::abs(sinistra - (f.width() - f.SSTab1->x() - f.SSTab1->width())) <= 1);
    }

    // Every box shows a point under a decimal-comma locale.
    void puntoDecimale() {
        Imp.FcStatico = 2.5f;
        Imp.KhModello = 0.25f;
        Imp.KhDaModello = 1;
        VantoraForm2 f;
        // Guards the test itself: if the default locale did not use a comma, the checks below
        // would pass without proving anything.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        QCOMPARE(T(f.Text4[0]), QStringLiteral("2.50"));
        QCOMPARE(T(f.Text7[0]), QStringLiteral("0.2500"));
        const auto caselle = f.findChildren<QLineEdit*>();
        // The minimum count keeps the loop from passing on an empty or much shortened list. The
        // search goes through all levels of children, so boxes nested in frames are included.
        QVERIFY(caselle.size() >= 36);
        for (const QLineEdit* t : caselle) {
            QVERIFY2(!t->text().contains(QLatin1Char(',')), qPrintable(t->text()));
        }
        // These two boxes must not be of the numeric box class; the cast gives null for a widget
        // of any other class.
        for (QWidget* w : {static_cast<QWidget*>(f.Text1[0]), static_cast<QWidget*>(f.Text17[1])}) {
            QVERIFY(qobject_cast<CasellaNumerica*>(w) == nullptr);
        }
    }

    void schedeENascosti() {
        VantoraForm2 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.SSTab1->currentIndex(), 0);
        const QList<QGroupBox*> scheda0 = {f.Frame2, f.Frame3, f.Frame4, f.Frame5, f.Frame7, f.Frame8, f.Frame9};
        const QList<QGroupBox*> scheda1 = {f.Frame10, f.Frame11, f.Frame12};
        for (auto* r : scheda0) QVERIFY(r->isEnabled());
        for (auto* r : scheda1) QVERIFY(!r->isEnabled());
        f.SSTab1->setCurrentIndex(1);
        // The frames of the tab in front are enabled and those of the other tab disabled. Going to
        // tab 1 and back checks that the change works in both directions, not just that the
        // opening state is right.
        for (auto* r : scheda0) QVERIFY(!r->isEnabled());
        for (auto* r : scheda1) QVERIFY(r->isEnabled());
        QVERIFY(f.Frame17->isEnabled());
        QVERIFY(f.Frame18->isEnabled());
        f.SSTab1->setCurrentIndex(0);
        for (auto* r : scheda0) QVERIFY(r->isEnabled());
        for (auto* r : scheda1) QVERIFY(!r->isEnabled());
        // Never shown, values carried.
        for (QWidget* w : {static_cast<QWidget*>(f.Check3), static_cast<QWidget*>(f.Text7[0]),
                           static_cast<QWidget*>(f.Text7[1]), static_cast<QWidget*>(f.Frame16),
                           static_cast<QWidget*>(f.Label2[3])}) {
            // isVisibleTo() asks whether the control would show along with the dialog, so it finds
            // a control hidden on its own account. Being hidden does not empty it: Text7[1] must
            // still hold the friction angle, as the next check reads.
            QVERIFY(!w->isVisibleTo(&f));
        }
        QCOMPARE(T(f.Text7[1]), QString::number(Imp.FiPianoFondazione));
        // The theory rule through a click.
        f.Option1[1]->click();
        QVERIFY(!f.Text2[0]->isEnabled());
        QVERIFY(!f.Label2[2]->isEnabled());
        f.Option1[0]->click();
        QVERIFY(f.Text2[1]->isEnabled());
        f.reject();
    }

    // The captions fit their controls in both languages (no clipped text).
    void didascalieIntere_data() {
        QTest::addColumn<int>("lingua");
        QTest::newRow("italiano") << 0;
        QTest::newRow("inglese") << 1;
    }
    void didascalieIntere() {
        QFETCH(int, lingua);
        Mod.LinguaInglese = static_cast<Integer>(lingua);
        VantoraForm2 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Controls on the tab behind are not visible and would be skipped by the loop below, so
        // each tab is brought to the front in turn. Pending events are handled before measuring,
        // so that the sizes are those of the page now shown.
        for (int scheda : {0, 1}) {
            f.SSTab1->setCurrentIndex(scheda);
            QApplication::processEvents();
            for (QWidget* w : f.findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                const auto* l = qobject_cast<QLabel*>(w);
                // A label that wraps can break its text over more lines, so its preferred width is
                // not a minimum and says nothing about clipping.
                if (l != nullptr && l->wordWrap()) continue;
                if (const auto* p = qobject_cast<QPushButton*>(w)) {
                    // Push buttons are measured by their text plus 8 pixels for the edges, not by
                    // their size hint, which may ask for more than the text needs. A caption 60
                    // pixels wide needs a button of at least 68.
                    QVERIFY2(p->width() >= p->fontMetrics().horizontalAdvance(p->text()) + 8, qPrintable(p->text()));
                    continue;
                }
                // What is left to measure are single-line labels, check boxes and radio buttons,
                // whose size hint covers the mark as well as the text. Line edits, frames and the
                // rest have no caption checked here.
                if (l == nullptr && qobject_cast<QAbstractButton*>(w) == nullptr) continue;
                QVERIFY2(w->width() >= w->sizeHint().width(),
                         qPrintable((l != nullptr ? l->text() : qobject_cast<QAbstractButton*>(w)->text()) +
                                    QStringLiteral(" %1 < %2").arg(w->width()).arg(w->sizeHint().width())));
            }
            // The frames lie inside the tab page.
            QWidget* pagina = f.SSTab1->widget(scheda);
            // Only direct children are taken, because a frame's geometry is relative to its own
            // parent: a frame nested in another could not be compared with the page's rectangle.
            for (QGroupBox* g : pagina->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
                if (!g->isVisible()) continue;
                QVERIFY2(pagina->rect().contains(g->geometry()), qPrintable(g->title()));
            }
        }
        f.reject();
    }

    void casellaLasciata() {
        Imp.TeoriaPortanza = 1;  // Hansen: the Alfa boxes enabled
        Imp.Alfa1Hansen = 3;
        VantoraForm2 f;
        f.show();
        f.activateWindow();
        // Focus changes reach the boxes only while their window is the active one, so the test
        // activates the dialog and waits for it before moving the focus. The same steps open the
        // other tests that leave a box.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Text2[0]->setFocus();
        QTRY_VERIFY(f.Text2[0]->hasFocus());
        // These boxes hold whole numbers: 2,4 is read with the regional comma and becomes 2 on
        // leaving. The 5.2 typed into the next box is not kept either, and that box goes back to
        // its committed setting. The waiting comparisons allow the box to be rewritten after the
        // focus event.
        f.Text2[0]->setText(QStringLiteral("2,4"));
        f.Text2[1]->setFocus();
        QTRY_COMPARE(T(f.Text2[0]), QStringLiteral("2"));
        f.Text2[1]->setText(QStringLiteral("5.2"));
        f.Text3[0]->setFocus();
        QTRY_COMPARE(T(f.Text2[1]), QString::number(Imp.Alfa2Hansen));
        QCOMPARE(Imp.Alfa1Hansen, 3);  // settings change only on OK
        f.Command1->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(Imp.Alfa1Hansen, 2);
    }

    // The R factors and the lateral-resistance divisor: typed, then left. A
    // number above 0 (regional comma included) is taken in the box's
    // pattern; a word, an empty box, 0, a negative or a value beyond any
    // code is refused naming the field and its range, and the box shows the
    // committed setting again. OK then stores the box.
    void fattoreLasciato_data() {
        QTest::addColumn<int>("casella");  // 0..6 Text17, 7 Text1(3)
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("mostrato");  // empty: the setting shown again
        QTest::addColumn<QString>("didascalia");
        const QString r3 = QStringLiteral("R3 Portanza");
        QTest::newRow("R3 regional comma") << 3 << "2,5" << "2.50" << r3;
        QTest::newRow("R3 word") << 3 << "abc" << "" << r3;
        QTest::newRow("R3 empty") << 3 << "" << "" << r3;
        QTest::newRow("R3 zero") << 3 << "0" << "" << r3;
        QTest::newRow("R3 negative") << 3 << "-2,3" << "" << r3;
        QTest::newRow("R3 huge") << 3 << "99999999" << "" << r3;
        QTest::newRow("R2 sliding zero") << 5 << "0,00" << "" << "R2 Scorrimento";
        QTest::newRow("R3 starred zero") << 0 << "0" << "" << "R3 * Portanza";
        QTest::newRow("lateral resistance zero") << 7 << "0" << "" << "Coef. resist. sulle sup. laterali";
        QTest::newRow("lateral resistance 1,5") << 7 << "1,5" << "1.50" << "";
    }
    void fattoreLasciato() {
        QFETCH(int, casella);
        QFETCH(QString, scritto);
        QFETCH(QString, mostrato);
        QFETCH(QString, didascalia);
        // The order is that of the column "casella": entries 0 to 6 match Text17 and entry 7
        // matches Text1[3]. Pointers are kept, not copies, so that the same entry gives the
        // setting before the dialog opens and the stored one after OK.
        const std::array<Single*, 8> impostazioni{&Imp.R3PortanzaBis, &Imp.R1Portanza,    &Imp.R2Portanza,
                                                   &Imp.R3Portanza,    &Imp.R1Scorrimento, &Imp.R2Scorrimento,
                                                   &Imp.R3Scorrimento, &Imp.CoeffResistenzaLaterale};
        // Set before the dialog is built, since a disabled box could not take the focus that the
        // row for it needs.
        Mod.Normativa = 6;  // the starred R3 box enabled
        const Single prima = *impostazioni[static_cast<std::size_t>(casella)];
        VantoraForm2 f;
        f.show();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QLineEdit* t = casella < 7 ? f.Text17[static_cast<std::size_t>(casella)] : f.Text1[3];
        t->setFocus();
        QTRY_VERIFY(t->hasFocus());
        // The old text is removed and the new one typed with key events, as a user would do it.
        // For the row with an empty text no further key is sent, so the box is left empty.
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClicks(t, scritto);
        f.Text4[0]->setFocus();
        // A refused entry must bring back the setting with two decimals, so a setting of 2.3 shows
        // as 2.30. It is formatted from the value read before the dialog opened.
        const QString atteso = mostrato.isEmpty() ? QString::fromStdString(FormattaNumero(prima, 2)) : mostrato;
        QTRY_COMPARE(T(t), atteso);
        // An accepted number must raise no message. The first row carries a caption too, but its
        // 2,5 is valid and shown as 2.50, so the caption is not looked for.
        if (didascalia.isEmpty() || !mostrato.isEmpty()) {
            QVERIFY(messaggi_.messaggi.empty());
        } else {
            QCOMPARE(messaggi_.messaggi.size(), std::size_t{1});
            const QString m = QString::fromStdString(messaggi_.messaggi[0].testo);
            // The caption is searched with its quotes, so that "R3 Portanza" cannot be mistaken
            // for "R3 * Portanza" or for part of a longer name.
            QVERIFY2(m.contains(QStringLiteral("\"") + didascalia + QStringLiteral("\"")), qPrintable(m));
            QVERIFY2(m.contains(QStringLiteral("ammesso oltre 0 fino a 100")), qPrintable(m));
        }
        QCOMPARE(*impostazioni[static_cast<std::size_t>(casella)], prima);  // settings change only on OK
        f.Command1->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // OK stores what the box shows: 2.5 for the typed 2,5, and for a refused entry the old
        // setting as read back from its two decimals.
        QCOMPARE(*impostazioni[static_cast<std::size_t>(casella)], ValoreNumerico(atteso.toStdString()));
    }

    // The refusal's message box takes the focus, which ends the editing of
    // the box the user went to: the box left shows its setting all the same,
    // and the refusal quotes what was typed and the range, once.
    void rifiutoMentreIlFuocoPassa_data() {
        QTest::addColumn<int>("casella");  // 0 Fc stat., 1 Cu stat., 2 R3, 3 Ca
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("coda");
        const QString fattore = QStringLiteral(" (ammesso oltre 0 fino a 100).");
        // The end of each message quotes the entry exactly as typed, an empty one as two quotes in
        // a row. The factors exclude 0 and allow up to 100, while Ca has both limits included, 6
        // and 10.
        QTest::newRow("Fc stat. word") << 0 << "abc" << "\"abc\"" + fattore;
        QTest::newRow("Fc stat. empty") << 0 << "" << "\"\"" + fattore;
        QTest::newRow("Fc stat. negative") << 0 << "-5" << "\"-5\"" + fattore;
        QTest::newRow("Cu stat. huge") << 1 << "1e30" << "\"1e30\"" + fattore;
        QTest::newRow("R3 word") << 2 << "abc" << "\"abc\"" + fattore;
        QTest::newRow("Ca word") << 3 << "abc" << QStringLiteral("\"abc\" (ammesso da 6 a 10).");
    }
    void rifiutoMentreIlFuocoPassa() {
        QFETCH(int, casella);
        QFETCH(QString, scritto);
        QFETCH(QString, coda);
        // Showing a message takes the focus from the box that has it.
        struct MessaggiCheTolgonoIlFuoco : RegistroMessaggi {
            // The recorder opens no window, so the loss of focus that a real message box causes is
            // sent by hand, to the box that has just received the focus. That box's editing thus
            // ends while the first box is still being refused, which is the nested case this test
            // is about.
            Risposta Mostra(const Messaggio& m) override {
                if (QWidget* w = QApplication::focusWidget()) {
                    QFocusEvent uscita(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                    QApplication::sendEvent(w, &uscita);
                }
                return RegistroMessaggi::Mostra(m);
            }
        } messaggi;
        ImpostaMessaggi(&messaggi);
        // Puts the shared recorder back on every way out, also when a failed check returns early;
        // otherwise the registered pointer would outlive the local recorder. It is declared after
        // that recorder and so is destroyed before it.
        struct Ripristina {
            RegistroMessaggi* registro;
            ~Ripristina() { ImpostaMessaggi(registro); }
        } ripristina{&messaggi_};
        Imp.FcStatico = 2.75f;
        Imp.M2CuStatico = 1.4f;
        Imp.R3Portanza = 2.3f;
        Imp.CoeffCa = 8;
        VantoraForm2 f;
        f.show();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Box and expected text share the index "casella". The settings given above make the texts
        // known beforehand: 1.4 shows as 1.40 with the factors' two decimals, while 8 shows as a
        // whole number.
        const std::array<QLineEdit*, 4> caselle{f.Text4[0], f.Text5[2], f.Text17[3], f.Text1[0]};
        const std::array<QString, 4> impostazioni{"2.75", "1.40", "2.30", "8"};
        QLineEdit* t = caselle[static_cast<std::size_t>(casella)];
        t->setFocus();
        QTRY_VERIFY(t->hasFocus());
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClicks(t, scritto);
        QLineEdit* altra = casella == 1 ? f.Text4[1] : f.Text5[0];
        altra->setFocus();
        QTRY_COMPARE(T(t), impostazioni[static_cast<std::size_t>(casella)]);
        // The text is compared again once the pending events have run, so that a check queued by
        // the second loss of focus can neither overwrite the restored setting nor add a second
        // message.
        QApplication::processEvents();
        QCOMPARE(T(t), impostazioni[static_cast<std::size_t>(casella)]);
        QCOMPARE(messaggi.messaggi.size(), std::size_t{1});
        const QString m = QString::fromStdString(messaggi.messaggi[0].testo);
        QVERIFY2(m.startsWith(QStringLiteral("Valore non valido per \"")) && m.endsWith(coda), qPrintable(m));
        f.Command1->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(Imp.FcStatico, 2.75f);
        QCOMPARE(Imp.M2CuStatico, 1.4f);
        QCOMPARE(Imp.R3Portanza, 2.3f);
    }

    // A refused factor that never left its box (set from code, OK pressed
    // through the keyboard): OK refuses it by name, stores nothing and the
    // dialog stays open; the English text names the English caption.
    void okRifiutaFattoreNonLasciato_data() {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QString>("testo");
        QTest::newRow("it") << 0 << "Valore non valido per \"R2 Portanza\": \"0\" (ammesso oltre 0 fino a 100).";
        QTest::newRow("en") << 1
                            << "Value not valid for \"R2 Bearing capacity\": \"0\" (allowed above 0 up to 100).";
    }
    void okRifiutaFattoreNonLasciato() {
        QFETCH(int, lingua);
        QFETCH(QString, testo);
        Mod.LinguaInglese = lingua;
        Imp.CoeffCa = 7;
        VantoraForm2 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // A valid change is placed next to the refused one: if OK stored box by box until it met
        // the error, CoeffCa would already be 8. The flag set below shows in the same way that no
        // result is cleared by a refused OK.
        f.Text1[0]->setText(QStringLiteral("8"));
        f.Text17[2]->setText(QStringLiteral("0"));
        Mod.FlagPortanzaSup = 1;
        f.Command1->click();
        QVERIFY(f.isVisible());
        QCOMPARE(messaggi_.messaggi.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(messaggi_.messaggi[0].testo), testo);
        QCOMPARE(Imp.R2Portanza, 1.8f);
        QCOMPARE(Imp.CoeffCa, 7.0f);      // nothing of the OK committed
        QCOMPARE(Mod.FlagPortanzaSup, 1);
        // The same dialog accepts the corrected entry, comma included, so a refusal leaves it
        // fully usable.
        f.Text17[2]->setText(QStringLiteral("1,9"));
        f.Command1->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(Imp.R2Portanza, 1.9f);
        Mod.LinguaInglese = 0;
    }

    void combinazioneTenutaDallaClasse() {
        Mod.ModoInterazione = 4;
        Mod.CartellaScambio = dir_.str() + "/";
        dir_.scrivi("RISU.GEO", "x");
        Mod.CombElementi.ridimensiona(1, 5);
        // The combinations get the numbers 11 to 15 and the types 0 to 4. The list in CmbWinkOK
        // names the third to the fifth, so the first entry of the combo is combination 3, with
        // number 13 and type 2: "Cmb. n. 013 - SLE rare".
        for (Long k = 1; k <= 5; ++k) {
            Mod.CombElementi(1, k).Tipo = static_cast<Integer>(k - 1);
            Mod.CombElementi(1, k).Numero = 10 + k;
        }
        Mod.CmbWinkOK = {3, 4, 5};
        Mod.NumCmbWinkOK = 3;
        Mod.CmbCalcoloWinkler = 2;
        {
            VantoraForm2 f;
            // Frame10 belongs to the tab behind and is disabled at opening, so isEnabled() would
            // be false in any case. isEnabledTo() leaves the frame's own state out and shows
            // whether the combo itself is enabled.
            QVERIFY(f.Combo1->isEnabledTo(f.Frame10));
            QCOMPARE(f.Combo1->count(), 3);
            // The stored choice counts from 1 and the combo from 0: the 2 in CmbCalcoloWinkler
            // selects entry 1, and choosing entry 2 below makes the class hold 3.
            QCOMPARE(f.Combo1->currentIndex(), 1);
            QCOMPARE(f.Combo1->itemText(0), QStringLiteral("Cmb. n. 013 - SLE rare"));
            QCOMPARE(VantoraForm2::CmbSelezionata, 2);
            f.Combo1->setCurrentIndex(2);
            // Changing the index from code does not emit activated(), which Qt reserves for a
            // choice by the user, so the signal is emitted by hand.
            emit f.Combo1->activated(2);
            QCOMPARE(VantoraForm2::CmbSelezionata, 3);
            // Typing into the text field does not choose.
            f.Combo1->setEditText(QStringLiteral("Cmb. n. 013 - SLE rare"));
            QCOMPARE(VantoraForm2::CmbSelezionata, 3);
            f.Command3->click();
        }
        QCOMPARE(Mod.CmbCalcoloWinkler, 2);
        // The next opening without the list keeps the class's choice: an OK
        // with nothing touched leaves the job as it was, an OK with a change
        // stores it.
        std::filesystem::remove(dir_.percorso() / "RISU.GEO");
        {
            VantoraForm2 g;
            QVERIFY(!g.Combo1->isEnabledTo(g.Frame10));
            QVERIFY(!g.Label8->isEnabledTo(g.Frame10));
            QCOMPARE(g.Combo1->count(), 0);
            g.Command1->click();
            QCOMPARE(Mod.CmbCalcoloWinkler, 2);
        }
        VantoraForm2 g;
        // The 9 lies within the 6 to 10 allowed for this box, so OK is not stopped and goes on to
        // store the choice kept by the class.
        g.Text1[0]->setText(QStringLiteral("9"));
        g.Command1->click();
        QCOMPARE(Mod.CmbCalcoloWinkler, 3);
    }

    // Launch mode 4 with both sets of springs computed: another "Cmb di
    // calcolo" and OK clear both with the warning that names them, the other
    // results stay; the same combination, or OK untouched, clears nothing
    // and says nothing.
    void combinazioneDiCalcoloModo4_data() {
        QTest::addColumn<int>("voce");  // the entry chosen, -1 none
        QTest::addColumn<bool>("annullate");
        // The job starts with CmbCalcoloWinkler at 2, which is entry 1 of the combo: entry 2 is
        // therefore another combination, and entry 1 is the same one chosen again.
        QTest::newRow("another combination") << 2 << true;
        QTest::newRow("the same combination") << 1 << false;
        QTest::newRow("untouched") << -1 << false;
    }
    void combinazioneDiCalcoloModo4() {
        QFETCH(int, voce);
        QFETCH(bool, annullate);
        Mod.ModoInterazione = 4;
        Mod.CartellaScambio = dir_.str() + "/";
        dir_.scrivi("RISU.GEO", "x");
        Mod.CombElementi.ridimensiona(1, 5);
        for (Long k = 1; k <= 5; ++k) {
            Mod.CombElementi(1, k).Tipo = static_cast<Integer>(k - 1);
            Mod.CombElementi(1, k).Numero = 10 + k;
        }
        Mod.CmbWinkOK = {3, 4, 5};
        Mod.NumCmbWinkOK = 3;
        Mod.CmbCalcoloWinkler = 2;
        // Every family is flagged done, so that clearing too much shows as well as clearing too
        // little.
        Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
        Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
        messaggi_.messaggi.clear();
        {
            VantoraForm2 f;
            if (voce >= 0) {
                f.Combo1->setCurrentIndex(voce);
                emit f.Combo1->activated(voce);
            }
            f.Command1->click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        QCOMPARE(Mod.CmbCalcoloWinkler, voce == 2 ? 3L : 2L);
        QCOMPARE(Mod.FlagWinklerSup, annullate ? 0L : 1L);
        QCOMPARE(Mod.FlagWinklerPali, annullate ? 0L : 1L);
        // With flags of 0 or 1, a sum of 4 means that all four other families are still done.
        QCOMPARE(Mod.FlagPortanzaSup + Mod.FlagCedimentiSup + Mod.FlagPortanzaPali + Mod.FlagCedimentiPali, 4L);
        if (annullate) {
            QCOMPARE(messaggi_.messaggi.size(), std::size_t{1});
            QCOMPARE(QString::fromStdString(messaggi_.messaggi[0].testo),
                     QStringLiteral("La variazione delle impostazioni delle fondazioni superficiali comporta "
                                    "l'annullamento dei calcoli delle costanti di Winkler dei pali e delle costanti "
                                    "di Winkler delle fondazioni superficiali eseguiti"));
        } else {
            QVERIFY(messaggi_.messaggi.empty());
        }
        std::filesystem::remove(dir_.percorso() / "RISU.GEO");
        Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 0;
        Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 0;
    }

    void okSalvaEFermata() {
        // Passive thrust above 50 %: the message, 0.5 stored, the dialog closes.
        {
            VantoraForm2 f;
            // The box holds a percentage and the setting a fraction: 50,5 is brought down to 50
            // and stored as 0.5.
            f.Text1[2]->setText(QStringLiteral("50,5"));
            f.Command1->click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QCOMPARE(T(f.Text1[2]), QStringLiteral("50"));
            QCOMPARE(Imp.FrazioneSpintaPassiva, 0.5f);
            QCOMPARE(messaggi_.messaggi.size(), std::size_t{1});
        }
        // The friction-angle stop keeps the dialog open on OK and on Salva.
        Imp.EffettiInerziali = 1;
        Imp.FiPianoFondazione = 0;
        Mod.FlagWinklerSup = 1;
        messaggi_.messaggi.clear();
        VantoraForm2 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The store is read before the stopped clicks and compared after them, which shows that
        // the save button writes nothing when the check fails.
        const std::string registro = dir_.leggi("registry.ini");
        f.Command2->click();
        QVERIFY(f.isVisible());
        f.Command1->click();
        QVERIFY(f.isVisible());
        // One message for each of the two stopped clicks.
        QCOMPARE(messaggi_.messaggi.size(), std::size_t{2});
        QCOMPARE(dir_.leggi("registry.ini"), registro);
        QCOMPARE(Mod.FlagWinklerSup, 1);  // left to the OK that ends
        f.Check2->click();  // cleared: no friction-angle check
        f.Command2->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(dir_.leggi("registry.ini").find("Par_Super_CED") != std::string::npos);
        QCOMPARE(Mod.FlagWinklerSup, 0);
        Mod.FlagWinklerSup = 0;
    }

    void ricaricaPoiAnnulla() {
        // The values are chosen to differ from those the reload brings, 10.00, 1.30 and the
        // inertial effects off, so that each box shows whether the reload took place.
        Imp.KWinklerMax = 30;
        Imp.CoeffResistenzaLaterale = 2;
        Imp.EffettiInerziali = 1;
        Imp.FiPianoFondazione = 30;
        VantoraForm2 f;
        QVERIFY(f.Check2->isChecked());
        // The queued No answers the first question and is then used up; the second click gets the
        // Yes set in init(). So 30.00 stays after the first click and becomes 10.00 after the
        // second.
        messaggi_.risposte = {Risposta::No};
        f.Command4[1]->click();
        QCOMPARE(T(f.Text8), QStringLiteral("30.00"));
        f.Command4[1]->click();
        QCOMPARE(T(f.Text8), QStringLiteral("10.00"));
        QCOMPARE(T(f.Text1[3]), QStringLiteral("1.30"));
        QVERIFY(!f.Check2->isChecked());
        f.Command3->click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(Imp.KWinklerMax, 30.0f);  // Annulla drops the reload
        QCOMPARE(Imp.CoeffResistenzaLaterale, 2.0f);
        QCOMPARE(Imp.EffettiInerziali, Integer{1});
        QCOMPARE(messaggi_.messaggi.size(), std::size_t{2});
        QCOMPARE(messaggi_.messaggi[0].pulsanti, Pulsanti::SiNo);
    }

    // Opening and cancelling changes nothing, not even the loading's own
    // writes, on settings out of their codings and on a damaged store.
    void apriEAnnullaSuDatiGuasti() {
        dir_.scrivi("registry.ini", "[Software\\Quellix\\Vantora\\Settings]\r\nriga rotta\r\n");
        // Repeated here because init() ran before the damaged file was written, and the store must
        // not go on with what it held then.
        AzzeraStatoRegistro();
        Imp.TeoriaPortanza = 17;
        Imp.TeoriaRoccia = -1;
        Imp.MetodoTensioni = 9;
        Imp.SovrapposizioneBulbi = 5;
        Imp.CriterioProfonditaWinkler = -3;
        Imp.MetodoCedimenti = 0;
        Mod.CmbCalcoloWinkler = 99;
        // The copy is taken after the out-of-range values are set and before the dialog is built,
        // because loading the dialog may itself write to Imp.
        const Impostazioni prima = Imp;
        {
            VantoraForm2 f;
            // Theory 17 matches neither button, so the group stays without a choice instead of the
            // dialog picking one.
            QCOMPARE(f.Option1[0]->isChecked() || f.Option1[1]->isChecked(), false);
            QVERIFY(f.Option3[2]->isChecked());
            f.Command4[0]->click();  // the user reload on the damaged store
            f.Command3->click();
        }
        QCOMPARE(Imp.TeoriaPortanza, prima.TeoriaPortanza);
        QCOMPARE(Imp.MetodoTensioni, prima.MetodoTensioni);
        QCOMPARE(Imp.SovrapposizioneBulbi, prima.SovrapposizioneBulbi);
        QCOMPARE(Imp.MetodoCedimenti, Long{0});  // the loading's default dropped
        QCOMPARE(Mod.CmbCalcoloWinkler, Long{99});
        // init() of the next test reads the settings again from this same folder, so the damaged
        // store must not be left behind.
        AzzeraStatoRegistro();
        std::filesystem::remove(dir_.percorso() / "registry.ini");
    }

    void collegamento() {
        Altre() = AltreFinestre{};
        // The table of windows is emptied first, so the opening below can only come from the hook
        // this call installs. The function passed gives no parent window.
        CollegaImpostazioni([] { return static_cast<QWidget*>(nullptr); });
        bool aperta = false;
        // Queued before the opening call, because that call returns only when the dialog is
        // closed: the timer fires while the dialog is open, finds it among the top-level windows
        // and presses its cancel button. The flag tells this apart from a call that opened
        // nothing.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* f = qobject_cast<VantoraForm2*>(w)) {
                    aperta = true;
                    f->Command3->click();
                }
            }
        });
        Altre().MostraVantoraForm2();
        QVERIFY(aperta);
        // The hooks are global, so the table is emptied again once the test is done.
        Altre() = AltreFinestre{};
    }
};

VANTORA_QTEST_MAIN_INTERFACCIA(VantoraForm2Test)
#include "vantora_form2_qtest.moc"
