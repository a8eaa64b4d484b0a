// The soil panel widget in its two variants: every control event runs the
// panel's rule and the controls show the result (texts, enabling, red).
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTextLayout>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/store.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/riquadro_retino.h"

using namespace vantora;
using namespace vantora::ui;

// The data tables below hold this enum in a QVariant, so it needs a metatype. The macro must stand
// at global scope, outside the namespaces, and before the first addColumn or QFETCH that uses the
// type.
Q_DECLARE_METATYPE(vantora::VariantePannello)

namespace {

// Builds one soil whose numbers stay the same whatever the behaviour (1 undrained, 2 drained), so
// phi 30 and cu 0.5 are both present. That lets a test see what the panel does with a value the
// behaviour does not use, as nonDrenatoFi does with phi.
Terreno Suolo(Long comportamento) {
    Terreno t;
    t.Codice = 3;
    t.Nome = "Limo";
    t.Comportamento = comportamento;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.002f;
    t.Phi = 30;
    t.C = 0.1f;
    t.Cu = 0.5f;
    t.Eed = 100;
    t.Nu = 0.3f;
    t.E = 80;
    t.Dr = 50;
    t.RQD = 60;
    t.Retino = 2;
    return t;
}

// Hosts the panel beside a plain line edit, which gives the focus somewhere to go when a box is
// left. The panel and the line edit are children of w, so w deletes them and the raw pointers last
// as long as the struct.
struct Finestra {
    QWidget w;
    PannelloTerrenoQt* p;
    QLineEdit* altro;
    explicit Finestra(VariantePannello v) {
        auto* l = new QVBoxLayout(&w);
        p = new PannelloTerrenoQt(v, &w);
        altro = new QLineEdit(&w);
        l->addWidget(p);
        l->addWidget(altro);
        w.show();
        w.activateWindow();
    }
    // Marks a soil as selected in the panel's state first, then fills the controls from t. Tests
    // that want another method or hatch must change t before this call or the controls after it.
    void Mostra(const Terreno& t) {
        p->Stato().terrenoSelezionato = 1;
        p->MostraTerreno(t);
    }
    // Types a text in box i and leaves it.
    void Scrivi(int i, const QString& testo) {
        // setText alone is not a commit: the panel reacts when the focus leaves the box. Qt
        // delivers focus events only in the active window, so callers wait for
        // qWaitForWindowActive before they use this method.
        p->Text3(i)->setFocus(Qt::TabFocusReason);
        p->Text3(i)->setText(testo);
        altro->setFocus(Qt::TabFocusReason);
    }
};

}  // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row, with init and cleanup around every run.
class PannelloTest : public QObject {
    Q_OBJECT

private slots:
    // The panel works on the global Mod, so a language or soil left by one test would reach the
    // next. Mod is emptied before InizializzaDati fills it, and the recorder, which lives as long
    // as the test object, is emptied too.
    void init() {
        Mod = Modello{};
        InizializzaDati();
        ImpostaMessaggi(&registro_);
        registro_.messaggi.clear();
    }
    // Runs after a failed test as well, so the global message sink does not keep a pointer to
    // registro_ once the test object is gone.
    void cleanup() { ImpostaMessaggi(nullptr); }

    void nonDrenatoFi() {
        // Undrained with phi 30: the editor shows 0.00 in a disabled box; the
        // database window keeps 30 and lets it be edited.
        for (auto v : {VariantePannello::Editor, VariantePannello::Database}) {
            Finestra f(v);
            f.Mostra(Suolo(1));
            const bool editor = v == VariantePannello::Editor;
            // The option index is the behaviour minus one: behaviour 1 checks Option1(0).
            QCOMPARE(f.p->Option1(0)->isChecked(), true);
            QCOMPARE(f.p->Text3(kCasellaPhi)->text(), editor ? QString("0.00") : QString("30"));
            QCOMPARE(f.p->Text3(kCasellaPhi)->isEnabled(), !editor);
            // The 0.00 shown here is not an error: an angle of 0 is red for a drained soil, as
            // rossoAlTab checks, but not for an undrained one.
            QCOMPARE(f.p->Text3(kCasellaPhi)->Rossa(), false);
            QCOMPARE(f.p->Label8(2)->isEnabled(), false);
            // Check2 derives nu from phi (see automatici). It is off for an undrained soil even in
            // the database window, where phi itself can be edited.
            QCOMPARE(f.p->Check2()->isEnabled(), false);
        }
    }

    void adesione_data() {
        QTest::addColumn<VariantePannello>("variante");
        QTest::addColumn<int>("comportamento");
        QTest::addColumn<QString>("metodo");
        // The box goes through the table as an int, so the rows cast the box constants. QtTest
        // requires the type streamed into a row and the type fetched to match the column exactly.
        QTest::addColumn<int>("casella");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("alfa");
        QTest::addColumn<bool>("rossa");
        const auto E = VariantePannello::Editor, D = VariantePannello::Database;
        QTest::newRow("Caquot c 0.5, editor") << E << 2 << "Caquot" << int(kCasellaC) << "0.5" << "0.45" << false;
        QTest::newRow("Caquot c 0.5, database") << D << 2 << "Caquot" << int(kCasellaC) << "0.5" << "0.45" << false;
        QTest::newRow("Meyerhof cu 0.3") << E << 1 << "Meyerhof" << int(kCasellaCu) << "0.3" << "0.70" << false;
        QTest::newRow("Meyerhof cu 1.5") << D << 1 << "Meyerhof" << int(kCasellaCu) << "1.5" << "0.45" << false;
        QTest::newRow("Meyerhof cu 12.3, floor") << E << 1 << "Meyerhof" << int(kCasellaCu) << "12.3" << "0.03" << false;
        // In the three Whitaker rows x is ten times cu: 0.25 gives 2.5 and alpha 0.90, 0.5 gives 5
        // and 0.80, 0.75 gives 7.5 and 0.60. The drop is steeper in the second half, so one
        // straight line would not fit all three.
        QTest::newRow("Whitaker x 2.5") << E << 1 << "Whitaker" << int(kCasellaCu) << "0.25" << "0.90" << false;
        QTest::newRow("Whitaker x 5") << E << 1 << "Whitaker" << int(kCasellaCu) << "0.5" << "0.80" << false;
        QTest::newRow("Whitaker x 7.5") << D << 1 << "Whitaker" << int(kCasellaCu) << "0.75" << "0.60" << false;
        // A refused cu reaches alpha even in a drained soil whose c is still a valid 0.1: alpha
        // falls to 0.00 and turns red along with its source.
        QTest::newRow("red cu, drained soil") << E << 2 << "Caquot" << int(kCasellaCu) << "-1" << "0.00" << true;
    }
    void adesione() {
        QFETCH(VariantePannello, variante);
        QFETCH(int, comportamento);
        QFETCH(QString, metodo);
        QFETCH(int, casella);
        QFETCH(QString, valore);
        QFETCH(QString, alfa);
        QFETCH(bool, rossa);
        Finestra f(variante);
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.Mostra(Suolo(comportamento));
        // The method is chosen after Mostra, because showing a soil sets the list to the soil's
        // own method.
        f.p->Combo2()->setCurrentText(metodo);  // from code: runs the list's handler
        // With a method that computes alpha the box is for reading only. Choosing "Utente" opens
        // it, as rocciaEDr checks.
        QCOMPARE(f.p->Text3(kCasellaAlfa)->isEnabled(), false);
        f.Scrivi(casella, valore);
        QCOMPARE(f.p->Text3(kCasellaAlfa)->text(), alfa);
        QCOMPARE(f.p->Text3(kCasellaAlfa)->Rossa(), rossa);
    }

    // Follows the chain of derived values: phi gives nu when Check2 is on, and Eed with nu gives E
    // when Check1 is on. A change or a refusal at the head of the chain has to show at its end
    // without further clicks.
    void automatici() {
        Finestra f(VariantePannello::Editor);
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.Mostra(Suolo(2));
        f.p->Check2()->click();  // automatic nu from phi 30
        // K0 = 1 - sin 30 = 0.5, so nu = 0.5 / 1.5 = 0.333.
        QCOMPARE(f.p->Text3(kCasellaNu)->text(), QString("0.333"));
        QCOMPARE(f.p->Text3(kCasellaNu)->isEnabled(), false);
        f.p->Check1()->click();  // automatic E from Eed 100 and nu 0.333
        // E = Eed (1 + nu)(1 - 2 nu) / (1 - nu) = 100 * 1.333 * 0.334 / 0.667 = 66.750. The
        // rounded nu of the box enters the formula: an exact third would give 66.667 and fail
        // here.
        QCOMPARE(f.p->Text3(kCasellaE)->text(), QString("66.750"));
        f.Scrivi(kCasellaPhi, "20");  // K0 = 1 - sin 20 = 0.658, nu = K0 / (1 + K0)
        QCOMPARE(f.p->Text3(kCasellaNu)->text(), QString("0.397"));
        // A drained soil's angle of 0 is red at once, and nu, derived from
        // it, is red with 0.000, as "Applica" finds them.
        f.Scrivi(kCasellaPhi, "0");
        QVERIFY(f.p->Text3(kCasellaPhi)->Rossa());
        QCOMPARE(f.p->Text3(kCasellaNu)->text(), QString("0.000"));
        QVERIFY(f.p->Text3(kCasellaNu)->Rossa());
        // Red does not stick: a valid angle brings the derived nu back at once.
        f.Scrivi(kCasellaPhi, "30");
        QCOMPARE(f.p->Text3(kCasellaNu)->text(), QString("0.333"));
        // nu typed as 0.6 with E automatic: nu red, E red and 0.000.
        f.p->Check2()->click();
        QCOMPARE(f.p->Text3(kCasellaNu)->isEnabled(), true);
        // Above 0.5 the factor 1 - 2 nu turns negative. With nu 0.6 the formula would give 100 *
        // 1.6 * (-0.2) / 0.4 = -80, which is no modulus, so E is shown as 0.000 in red.
        f.Scrivi(kCasellaNu, "0.6");
        QVERIFY(f.p->Text3(kCasellaNu)->Rossa());
        QVERIFY(f.p->Text3(kCasellaE)->Rossa());
        QCOMPARE(f.p->Text3(kCasellaE)->text(), QString("0.000"));
    }

    // A value the rules of the behaviour refuse turns red when its box is
    // left, as "Applica" finds it, not only at the next rule; the other
    // boxes keep their colour.
    void rossoAlTab_data() {
        QTest::addColumn<VariantePannello>("variante");
        QTest::addColumn<int>("casella");
        QTest::addColumn<QString>("testo");
        for (auto v : {VariantePannello::Editor, VariantePannello::Database}) {
            const char* nome = v == VariantePannello::Editor ? "editor" : "database";
            // addRow formats the row name, so both variants can share the loop and a failure still
            // tells which window it came from.
            QTest::addRow("%s: gamma 0", nome) << v << int(kCasellaGamma) << "0";
            QTest::addRow("%s: nu 0", nome) << v << int(kCasellaNu) << "0";
            QTest::addRow("%s: E 0", nome) << v << int(kCasellaE) << "0";
            QTest::addRow("%s: drained phi 0", nome) << v << int(kCasellaPhi) << "0";
            QTest::addRow("%s: nu 0.6", nome) << v << int(kCasellaNu) << "0.6";
            QTest::addRow("%s: Dr 120", nome) << v << int(kCasellaDr) << "120";
        }
    }
    void rossoAlTab() {
        QFETCH(VariantePannello, variante);
        QFETCH(int, casella);
        QFETCH(QString, testo);
        Finestra f(variante);
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.Mostra(Suolo(2));
        // The soil must start with no red box, or the check on the other boxes after the edit
        // would prove nothing.
        QVERIFY(!f.p->Stato().QualcheRossa());
        f.Scrivi(casella, testo);
        QCOMPARE(f.p->Text3(casella)->Rossa(), true);
        // The typed box is the only one that may turn red, with one exception: an automatic E is
        // derived from nu and may follow it.
        for (int i = 0; i < kNumeroCaselle; ++i)
            if (i != casella && !(casella == kCasellaNu && i == kCasellaE && f.p->Stato().eAuto))
                QVERIFY2(!f.p->Text3(i)->Rossa(), qPrintable(QString::number(i)));
        // The rule runs on a copy of the state, so the panel is not touched. This ties the colour
        // given on leaving the box to the verdict of the full rule, and the two must not drift
        // apart.
        PannelloTerreno regola = f.p->Stato();  // what "Applica" judges
        RegolaComportamento(regola, regola.comportamento);
        QCOMPARE(regola.rossa[static_cast<std::size_t>(casella)], true);
        // A number out of range is marked by colour alone. A message on leaving the box is kept
        // for text that is no number, as testoNonNumericoRifiutato checks.
        QVERIFY(registro_.messaggi.empty());
    }

    // The red box reads: dark text on a light red, the contrast of ordinary
    // text (at least 4.5 to 1), enabled or not.
    void rossoLeggibile() {
        Finestra f(VariantePannello::Editor);
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.Mostra(Suolo(2));
        f.Scrivi(kCasellaGamma, "0");
        widgets::CasellaNumerica* c = f.p->Text3(kCasellaGamma);
        QVERIFY(c->Rossa());
        // Relative luminance: 0 for black and 1 for white, since the three weights add up to 1.
        // The channels are made linear first, because the weights apply to light and not to the
        // stored sRGB values.
        const auto luminanza = [](const QColor& k) {
            const auto lineare = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * lineare(k.redF()) + 0.7152 * lineare(k.greenF()) + 0.0722 * lineare(k.blueF());
        };
        // Taking the larger luminance on top makes the order of the arguments irrelevant. Black on
        // white gives 1.05 / 0.05 = 21, and two equal colours give 1.
        const auto contrasto = [&](const QColor& a, const QColor& b) {
            const double la = luminanza(a), lb = luminanza(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        // A palette holds separate colours for the three groups, so a red set for the active one
        // alone would vanish when the window loses focus or the box is disabled.
        for (auto gruppo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor fondo = c->palette().color(gruppo, QPalette::Base);
            const QColor testo = c->palette().color(gruppo, QPalette::Text);
            QVERIFY2(fondo.red() > fondo.green() && fondo.red() > fondo.blue(), qPrintable(fondo.name()));  // reddish
            QVERIFY2(contrasto(fondo, testo) >= 4.5, qPrintable(fondo.name() + " " + testo.name()));
        }
        // And what the box paints: the text's pixels stand out of the red.
        const QImage immagine = c->grab().toImage();
        const QColor fondo = c->palette().color(QPalette::Base);
        // 1 is the lowest contrast there can be, so the loop keeps the strongest pixel found.
        double massimo = 1;
        for (int y = 0; y < immagine.height(); ++y)
            for (int x = 0; x < immagine.width(); ++x) massimo = std::max(massimo, contrasto(fondo, immagine.pixelColor(x, y)));
        QVERIFY2(massimo >= 4.5, qPrintable(QString::number(massimo)));
    }

    // A text that is no number, typed and left (Tab or Enter), is refused
    // with a message naming the box; the box shows its value again, not red,
    // in both windows.
    void testoNonNumericoRifiutato_data() {
        QTest::addColumn<VariantePannello>("variante");
        QTest::addColumn<int>("casella");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<bool>("invio");
        QTest::addColumn<QString>("mostrato");
        QTest::addColumn<QString>("messaggio");
        // Both windows name the box and its range in the same words, so one expected message
        // serves two rows. Only the value that comes back differs: 30.0 in the editor, 30 in the
        // database window.
        const QString phi = "Valore non valido per \"Angolo di resistenza al taglio (\u00B0)\": \"abc\" (ammesso oltre 0).";
        QTest::newRow("phi, editor, Tab") << VariantePannello::Editor << int(kCasellaPhi) << "abc" << false << "30.0" << phi;
        QTest::newRow("phi, database, Enter") << VariantePannello::Database << int(kCasellaPhi) << "abc" << true << "30" << phi;
        // An emptied box is not read as 0. Since 0 is admitted for c, such a reading would pass
        // silently and change the soil.
        QTest::newRow("c emptied") << VariantePannello::Editor << int(kCasellaC) << "" << false << "0.100"
                                   << "Valore non valido per \"Coesione (daN/cmq)\": \"\" (ammesso da 0).";
        // It is the notation that is refused here, not the size: 1e3 would be 1000, well inside
        // the range the message states.
        QTest::newRow("Eed 1e3") << VariantePannello::Database << int(kCasellaEed) << "1e3" << false << "100.000"
                                 << "Valore non valido per \"Modulo edometrico (daN/cmq)\": \"1e3\" (ammesso oltre 0 "
                                    "fino a 1000000 daN/cm2).";
        // A comma is taken as the decimal point and the box rewrites it as 2500.500. The empty
        // last column means that no message is expected.
        QTest::newRow("2500,5 taken") << VariantePannello::Editor << int(kCasellaEed) << "2500,5" << false << "2500.500"
                                      << QString();
    }
    void testoNonNumericoRifiutato() {
        QFETCH(VariantePannello, variante);
        QFETCH(int, casella);
        QFETCH(QString, digitato);
        QFETCH(bool, invio);
        Finestra f(variante);
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.Mostra(Suolo(2));
        registro_.messaggi.clear();
        // Real key events are used here, unlike Finestra::Scrivi, so that the keyboard path of the
        // box is tested, with Tab and Enter as the two ways of committing.
        auto* box = f.p->Text3(casella);
        box->setFocus(Qt::TabFocusReason);
        // The selection makes the typed text replace the old value. An empty text has no keys to
        // send, so Delete removes the selection instead.
        box->selectAll();
        if (digitato.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, digitato);
        if (invio)
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        QTEST(box->text(), "mostrato");
        QVERIFY(!box->Rossa());
        QFETCH(QString, messaggio);
        if (messaggio.isEmpty()) {
            QVERIFY(registro_.messaggi.empty());
        } else {
            // Exactly one message is expected. In the database window Enter also moves the focus
            // on, so the commit by key and the commit on leaving must not both report the same
            // text.
            QCOMPARE(registro_.messaggi.size(), std::size_t{1});
            QCOMPARE(QString::fromStdString(registro_.messaggi[0].testo), messaggio);
        }
    }

    void rocciaEDr() {
        Finestra f(VariantePannello::Editor);
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        Terreno t = Suolo(2);
        t.MetodoAdesione = 2;
        f.Mostra(t);
        // 100.5 is just over the limit for Dr. It stays in the box while the soil is rock and is
        // judged again when the soil returns to drained.
        f.Scrivi(kCasellaDr, "100.5");
        f.p->Option1(1)->setChecked(true);  // no change: no handler
        f.p->Option1(2)->setChecked(true);  // rock from code runs the rule
        // Rock overrides the soil's own method 2: the list is set to "Utente" and locked, and
        // alpha becomes a value to type.
        QCOMPARE(f.p->Combo2()->currentText(), QString("Utente"));
        QCOMPARE(f.p->Combo2()->isEnabled(), false);
        QCOMPARE(f.p->Text3(kCasellaAlfa)->isEnabled(), true);
        QCOMPARE(f.p->Check1()->isEnabled(), false);
        f.p->Option1(1)->click();
        QCOMPARE(f.p->Text3(kCasellaDr)->Rossa(), true);
        // 100 itself is admitted. The option is already checked, but click() still emits the
        // clicked signal, where setChecked(true) would do nothing.
        f.Scrivi(kCasellaDr, "100");
        f.p->Option1(1)->click();
        QCOMPARE(f.p->Text3(kCasellaDr)->Rossa(), false);
    }

    void invioPerVariante() {
        for (auto v : {VariantePannello::Editor, VariantePannello::Database}) {
            Finestra f(v);
            QVERIFY(QTest::qWaitForWindowActive(&f.w));
            f.Mostra(Suolo(2));
            f.p->Text3(kCasellaGamma)->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(f.p->Text3(kCasellaGamma), Qt::Key_Return);
            // In a numeric box Enter keeps the focus in the editor and moves on in the database
            // window.
            QCOMPARE(f.p->Text3(kCasellaGamma)->hasFocus(), v == VariantePannello::Editor);
            // The name box moves on in both windows.
            f.p->Text4()->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(f.p->Text4(), Qt::Key_Return);
            QVERIFY(!f.p->Text4()->hasFocus());
        }
    }

    void nome() {
        Finestra f(VariantePannello::Editor);
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.Mostra(Suolo(2));
        QCOMPARE(f.p->Text4()->maxLength(), 40);
        f.p->Text4()->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(f.p->Text4()->selectedText(), QString("Limo"));  // whole name however entered
        // Drops the selection and puts the cursor at the end. Otherwise the first accepted
        // character would replace "Limo" instead of following it.
        f.p->Text4()->end(false);
        for (const QString& c : {QString::fromUtf8("ł"), QString::fromUtf8("€"), QString::fromUtf8("é")}) {
            // The characters travel in the event's text, as they have no key code of their own
            // here. The box must drop the first and keep the other two, which Windows-1252 can
            // hold.
            QKeyEvent tasto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);  // ł has no Windows-1252 form
            QApplication::sendEvent(f.p->Text4(), &tasto);
        }
        QCOMPARE(f.p->Text4()->text(), QString::fromUtf8("Limo€é"));
    }

    // A caption that wraps keeps its unit whole on one line: the lines the
    // label lays out at its width hold "(" and ")" together.
    void unitaSuUnaRiga_data() {
        QTest::addColumn<VariantePannello>("variante");
        QTest::addColumn<bool>("inglese");
        QTest::newRow("editor, italiano") << VariantePannello::Editor << false;
        QTest::newRow("editor, english") << VariantePannello::Editor << true;
        QTest::newRow("database, italiano") << VariantePannello::Database << false;
    }
    void unitaSuUnaRiga() {
        QFETCH(VariantePannello, variante);
        QFETCH(bool, inglese);
        // The language is set before the panel is built, since the captions checked below are
        // those of the newly built panel.
        Mod.LinguaInglese = inglese ? 1 : 0;
        PannelloTerrenoQt p(variante);
        p.resize(291, 600);
        p.show();
        // The labels have their final width only once the window has been laid out and shown, and
        // the test depends on that width.
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        int avvolte = 0;
        for (int i = 0; i < kNumeroCaselle; ++i) {
            const QLabel* l = p.Label8(i);
            const QString testo = l->text();
            // kGiuntura is put into the caption to hold the unit together. With it removed the
            // text must equal the plain caption, so tests that compare captions strip it first.
            QCOMPARE(QString(testo).remove(kGiuntura),
                     TestiPannello(variante, inglese).etichette[static_cast<std::size_t>(i)]);
            const int aperta = testo.indexOf(QLatin1Char('('));
            if (aperta < 0) continue;
            // QLabel does not tell where it breaks its lines, so the same text, font, width and
            // wrap mode are laid out again here.
            QTextLayout layout(testo, l->font());
            QTextOption opzione;
            opzione.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(opzione);
            layout.beginLayout();
            for (QTextLine riga = layout.createLine(); riga.isValid(); riga = layout.createLine())
                riga.setLineWidth(l->contentsRect().width());
            layout.endLayout();
            avvolte += layout.lineCount() > 1 ? 1 : 0;
            // Finds the line holding "(" and requires ")" to fall within that line's span of
            // characters. A caption with no ")" gives -1 and fails as well.
            const QTextLine dove = layout.lineForTextPosition(aperta);
            const int chiusa = testo.indexOf(QLatin1Char(')'), aperta);
            QVERIFY2(dove.isValid() && chiusa >= dove.textStart() && chiusa < dove.textStart() + dove.textLength(),
                     qPrintable(testo));
        }
        Mod.LinguaInglese = 0;
        // The check means something: some captions do wrap at this width.
        if (!inglese) QVERIFY(avvolte > 0);
    }

    void inglese() {
        Mod.LinguaInglese = 1;
        PannelloTerrenoQt p(VariantePannello::Editor);
        QCOMPARE(p.Label6()->text(), QString("Soil ID:"));
        QCOMPARE(p.Option1(0)->text(), QString("Undrained condition"));
        QCOMPARE(p.Frame2()->title(), QString("Soil behavior"));
        QCOMPARE(QString(p.Label8(5)->text()).remove(kGiuntura), QString("Young's modulus (daN/cmq)"));
        QCOMPARE(QString(p.Label8(7)->text()).remove(kGiuntura), QString("Oedometric modulus (daN/cmq)"));
        QCOMPARE(p.Command1()->text(), QString("Apply the changes to the soil"));
        PannelloTerrenoQt d(VariantePannello::Database);
        QCOMPARE(d.Attrito()->objectName(), QString("Check3"));
        Mod.LinguaInglese = 0;
        PannelloTerrenoQt i(VariantePannello::Database);
        QCOMPARE(i.Option1(0)->text(), QString("Cond. no dren."));
        // Method 5 is not among the five entries of the database list; metodoCheLaListaNonHa
        // covers a soil that has it.
        QCOMPARE(i.Combo2()->count(), 5);
    }

    void anteprimaRetino() {
        // Hatch 1 leaves the inside of the box blank; hatch 7 draws grey
        // lines inside it; the slider follows the soil's hatch.
        Finestra f(VariantePannello::Editor);
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        Terreno t = Suolo(2);
        // Counts pixels of the exact hatch grey, leaving out a margin of 3 so that the frame of
        // the box is not counted. The image is fetched anew on every call because the slider
        // changes it.
        const auto grigiInterni = [&] {
            const QImage img = f.p->Picture2()->Immagine();
            int n = 0;
            for (int y = 3; y < img.height() - 3; ++y)
                for (int x = 3; x < img.width() - 3; ++x)
                    if (QColor(img.pixel(x, y)) == QColor(128, 128, 128)) ++n;
            return n;
        };
        t.Retino = 1;
        f.Mostra(t);
        QCOMPARE(f.p->Slider1()->value(), 0);
        QCOMPARE(grigiInterni(), 0);
        // The slider counts from 0 and the hatches from 1, so position 6 is hatch 7.
        f.p->Slider1()->setValue(6);
        QCOMPARE(f.p->RetinoAnteprima(), 7);
        QVERIFY(grigiInterni() > 20);
        QCOMPARE(f.p->Stato().cursoreRetino, 6);
        // Hatch 4 rises to the right, hatch 5 falls: count the grey pixels
        // whose upper-right or lower-right neighbour is grey too.
        const auto direzioni = [&](int retino) {
            f.p->Slider1()->setValue(retino - 1);
            const QImage img = f.p->Picture2()->Immagine();
            const QColor grigio(128, 128, 128);
            int sale = 0, scende = 0;
            for (int y = 4; y < img.height() - 4; ++y)
                for (int x = 4; x < img.width() - 4; ++x) {
                    if (QColor(img.pixel(x, y)) != grigio) continue;
                    if (QColor(img.pixel(x + 1, y - 1)) == grigio) ++sale;
                    if (QColor(img.pixel(x + 1, y + 1)) == grigio) ++scende;
                }
            return std::pair{sale, scende};
        };
        const auto [sale4, scende4] = direzioni(4);
        QVERIFY(sale4 > 20 && scende4 == 0);
        const auto [sale5, scende5] = direzioni(5);
        QVERIFY(scende5 > 20 && sale5 == 0);
    }

    void metodoCheLaListaNonHa() {
        // A soil of method 5 in the database window: the list shows no entry,
        // alpha keeps its value and the apply keeps method 5.
        Finestra f(VariantePannello::Database);
        Terreno t = Suolo(2);
        t.MetodoAdesione = 5;
        t.Alfa = 0.7f;
        f.Mostra(t);
        QCOMPARE(f.p->Combo2()->currentText(), QString());
        QCOMPARE(f.p->Text3(kCasellaAlfa)->text(), QString("0.70"));
        QCOMPARE(f.p->Text3(kCasellaAlfa)->isEnabled(), false);
        Terreno scritto = t;
        // This is the panel's own Scrivi, which writes the controls into the soil it is given, not
        // the helper of Finestra that types in a box. A method missing from the list must not be
        // turned into the first entry or into none.
        QVERIFY(f.p->Scrivi(scritto));
        QCOMPARE(scritto.MetodoAdesione, 5);
        QCOMPARE(scritto.Alfa, 0.7f);
    }

    void svuotaEDisabilita() {
        Finestra f(VariantePannello::Editor);
        f.Mostra(Suolo(2));
        f.p->SvuotaEDisabilita();
        QCOMPARE(f.p->Text4()->text(), QString());
        QCOMPARE(f.p->Text4()->isEnabled(), false);
        QCOMPARE(f.p->Command1()->isEnabled(), false);
        for (int i = 0; i < kNumeroCaselle; ++i) {
            QCOMPARE(f.p->Text3(i)->text(), QString());
            QCOMPARE(f.p->Text3(i)->isEnabled(), false);
        }
        // A checked radio button of an exclusive group cannot simply be unchecked, so reaching a
        // state with none checked takes special care in the panel.
        QCOMPARE(f.p->Option1(0)->isChecked() || f.p->Option1(1)->isChecked() || f.p->Option1(2)->isChecked(), false);
    }

private:
    RegistroMessaggi registro_;
};

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header.
QTEST_MAIN(PannelloTest)
#include "pannello_qtest.moc"
