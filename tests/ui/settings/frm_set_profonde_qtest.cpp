// The pile settings dialog on the offscreen platform, under a locale whose
// decimal separator is the comma: captions by language, the state after
// opening, the option rules, the boxes' leaving rules, the grids, OK, "Salva",
// "Annulla", the reloads, the delta box and the calculation combination.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"
#include "core/registry.h"
#include "core/settings.h"
#include "present/window/altre_finestre.h"
#include "ui/settings/collega_impostazioni.h"
#include "ui/settings/frm_set_profonde.h"
#include "present/settings/avviso_registro.h"
#include "ui/widgets/casella_numerica.h"
#include "tests/support/lavoro_esempio.h"
#include "tests/support/qtest_main_interfaccia.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;

namespace {

// Leaves a box as the focus moving to the next control does.
void Lascia(QWidget* w) {
    // The event is sent straight to the widget, so the leaving rule runs without an active window
    // or real focus. sendEvent returns only after the handlers have run, which lets the next line
    // of a test read the result, and it takes no ownership, so the event may live on the stack.
    QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &uscita);
}

// Goes through entering, changing and leaving in the order a user would, so a box that remembers
// something on entry sees it before the text changes. Calling setText alone skips both focus
// events; tests do that on purpose to hand OK a text whose leaving rule has not run.
void Scrivi(QLineEdit* box, const QString& testo) {
    QFocusEvent entrata(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(box, &entrata);
    box->setText(testo);
    Lascia(box);
}

// Returns an empty string for any other kind of widget, so a caption entry that names such a
// control fails the comparison unless its expected text is empty too.
QString TestoDi(QWidget* w) {
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

// Read from the environment at each call. The tests create, overwrite and delete registry.ini and
// RISU.GEO in this directory, so the variable has to name a scratch directory and not one holding
// real settings.
std::filesystem::path Config() { return std::filesystem::path(qEnvironmentVariable("VANTORA_CONFIG_DIR").toStdString()); }

}  // namespace

// Each test fills the globals Imp (settings) and Mod (job data), opens a dialog that reads them
// while it is built, drives its controls and then checks the globals and the recorded messages.
// The order matters: a global changed after the dialog is built is not what its controls were
// filled from.
class FrmSetProfondeTest : public QObject {
    Q_OBJECT

    RegistroMessaggi messaggi_;

private slots:
    void initTestCase() {
        // Set before a dialog exists, so number formatting that follows the default locale would
        // write "2,50" and fail the checks that expect "2.50".
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        std::filesystem::create_directories(Config());
        // The registered address stays the same for the whole run: init assigns a fresh value into
        // this object and does not replace it. Messages land in messaggi and questions take their
        // answers from risposte.
        ImpostaMessaggi(&messaggi_);
    }
    // Unregisters the recorder before the test object that owns it is destroyed.
    void cleanupTestCase() { ImpostaMessaggi(nullptr); }

    // Qt Test runs this before each test function and again before each data row, so a row starts
    // from the default settings and not from what the previous row stored.
    void init() {
        std::filesystem::remove(Config() / "registry.ini");
        AzzeraStatoRegistro();
        Imp = Impostazioni{};
        // Runs after the blank Impostazioni, otherwise the assignment would wipe it. The tests
        // count on the resulting state, for example tip method 5, axial correlation factor 1.70
        // and an imposed delta of -1.
        DefaultProfonde();
        // Only these fields of Mod are put back. A test that touches others, such as the result
        // flags or the combination list, has to restore them itself, which is what Pulisci and the
        // closing lines of risultati are for.
        Mod.LinguaInglese = 0;
        Mod.Normativa = 4;
        Mod.ModoInterazione = 3;
        Mod.CartellaScambio.clear();
        Mod.CmbCalcoloWinkler = 0;
        // A static member that outlives the dialogs, so without this line the choice made in one
        // test would reach the next one.
        FrmSetProfonde::CmbSelezionata = 0;
        messaggi_ = RegistroMessaggi{};
    }

    void finestraProgettata() {
        FrmSetProfonde f;
        // The designed 7200 x 9645 twips, grown to what the captions need.
        QVERIFY(f.width() >= 480 && f.height() >= 643);
        // Equal minimum and maximum sizes keep the user from resizing the window. The lower bounds
        // above are the twips divided by 15: 7200 / 15 = 480 and 9645 / 15 = 643.
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QCOMPARE(f.windowTitle(), QStringLiteral("Impostazioni calcolo fondazioni su pali"));
        QCOMPARE(f.SSTab1->count(), 3);
        QCOMPARE(f.SSTab1->currentIndex(), 0);
        QCOMPARE(f.SSTab2->currentIndex(), 0);
        // The dialog is never shown here, so isVisible would be false for all its children.
        // isVisibleTo asks whether the frame would appear if the dialog did, which tells a
        // deliberately hidden frame from one that is merely not on screen yet.
        QVERIFY(!f.Frame19->isVisibleTo(&f));
        QVERIFY(f.Frame19->isEnabled());
        QVERIFY(!f.Text21[1]->isEnabled() && !f.Option21[2]->isEnabled());
        QCOMPARE(f.Text21[1]->text(), QStringLiteral("20"));
        QVERIFY(!f.Check[6]->isEnabled() && !f.Check[8]->isEnabled());
        // Boxes with the common behaviour, the others plain.
        QVERIFY(qobject_cast<CasellaNumerica*>(f.Text17[3]) != nullptr);
        QCOMPARE(f.Text7[0]->ModoInvio(), CasellaNumerica::Invio::Tab);
        QCOMPARE(f.Text6[0]->ModoInvio(), CasellaNumerica::Invio::Niente);
        // Text8 and Text3 are plain line edits, yet other tests expect them to be reformatted on
        // leaving ("1,234" becomes 1.23, "25" becomes 25.00). Their leaving rule therefore can't
        // rest on the CasellaNumerica class alone.
        QVERIFY(qobject_cast<CasellaNumerica*>(f.Text8[0]) == nullptr);
        QVERIFY(qobject_cast<CasellaNumerica*>(f.Text3) == nullptr);
    }

    void didascalie_data() {
        QTest::addColumn<int>("lingua");
        QTest::newRow("italiano") << 0;
        QTest::newRow("inglese") << 1;
    }
    void didascalie() {
        QFETCH(int, lingua);
        // Has to precede the dialog, whose captions are compared right after it is built.
        Mod.LinguaInglese = static_cast<Integer>(lingua);
        FrmSetProfonde f;
        const bool inglese = lingua != 0;
        for (const DidascaliaProfonde& d : DidascalieProfonde()) {
            const QString nome = QLatin1String(d.controllo);
            // An entry with a null English text has no translation, and its Italian caption is
            // then expected in both languages.
            const QString atteso = QString::fromStdString(inglese && d.inglese ? d.inglese : d.italiano);
            if (nome == QLatin1String("Frm_SetProfonde")) {
                QCOMPARE(f.windowTitle(), atteso);
            } else if (nome.startsWith(QLatin1String("SSTab"))) {
                QTabWidget* t = nome.startsWith(QLatin1String("SSTab1")) ? f.SSTab1 : f.SSTab2;
                // The name "SSTab1" fills positions 0 to 5, position 6 holds one separator and
                // position 7 the page number, so only pages 0 to 9 can be named this way.
                QCOMPARE(t->tabText(nome.mid(7, 1).toInt()), atteso);
            } else {
                // The lookup goes by object name, so the names in the caption table and the object
                // names set by the dialog have to stay identical. Renaming a control on one side
                // alone fails here, with the name in the output.
                auto* w = f.findChild<QWidget*>(nome);
                QVERIFY2(w != nullptr, qPrintable(nome));
                QCOMPARE(TestoDi(w), atteso);
            }
        }
        // Tab 2 and the tip theories stay Italian.
        QCOMPARE(f.SSTab1->tabText(2), QStringLiteral("Portanza Orizzontale"));
        QCOMPARE(f.Check[11]->text(), QStringLiteral("Esegui controllo di ammissibilit\u00E0 plastica (Med<Mrd)"));
        QCOMPARE(f.Option4[6]->text(), QStringLiteral("Janbu"));
        QCOMPARE(f.Command1[0]->text(), QStringLiteral("OK"));
        QCOMPARE(f.Command1[2]->text(), inglese ? QStringLiteral("Cancel") : QStringLiteral("Annulla"));
    }

    // Every box shows a point under the comma locale.
    void ognCasellaMostraIlPunto() {
        // The values are chosen so that a comma would show: 2.5, 12.5 and 0.8 all have decimals.
        // The first safety factor sits at column 1 of the settings row but in box 0 of the grid,
        // so box i shows column i + 1 of that row.
        Imp.SicurezzaPaliTA[0][1] = 2.5f;
        Imp.CoeffResistenzaPali[1][1][1] = 5;
        Imp.DeltaPaliImposto = 12.5f;
        Imp.CoeffAKsTrivellati = 0.8f;
        FrmSetProfonde f;
        QCOMPARE(f.Text6[0]->text(), QStringLiteral("2.50"));
        QCOMPARE(f.Text7[0]->text(), QStringLiteral("5.00"));
        QCOMPARE(f.Text3->text(), QStringLiteral("12.50"));
        QCOMPARE(f.Text17[3]->text(), QStringLiteral("2000.0"));
        int caselle = 0;
        for (QLineEdit* box : f.findChildren<QLineEdit*>()) {
            // An editable combo box owns a line edit of its own, which findChildren also returns.
            // It holds a list entry and not a number, so it is left out of the count.
            if (box->parent() == f.Combo1) continue;
            ++caselle;
            QVERIFY2(!box->text().contains(QLatin1Char(',')), qPrintable(box->objectName() + QLatin1Char(' ') + box->text()));
            // Text17 and Text21 may show whole numbers without a decimal part, such as "20", so
            // only the absence of a comma is asked of them.
            QVERIFY2(box->text().contains(QLatin1Char('.')) || box->objectName().startsWith(QLatin1String("Text17")) ||
                         box->objectName().startsWith(QLatin1String("Text21")),
                     qPrintable(box->objectName() + QLatin1Char(' ') + box->text()));
        }
        // The total is 97; the 12 is the Text6 grid and the two 36s are Text7 and Text8. The sum
        // guards the loop: a box added to the dialog fails here until it is counted, and a search
        // that found nothing could not pass unnoticed.
        QCOMPARE(caselle, 12 + 36 + 36 + 4 + 2 + 2 + 5);
        // Leaving a box under the comma locale.
        Scrivi(f.Text17[2], QStringLiteral("20,6"));
        // The comma is accepted as a decimal separator and the value is then rounded to a whole
        // number: 20,6 becomes 21. The factor boxes keep two decimals instead, as the next check
        // shows.
        QCOMPARE(f.Text17[2]->text(), QStringLiteral("21"));
        Scrivi(f.Text7[3], QStringLiteral("1,2"));
        QCOMPARE(f.Text7[3]->text(), QStringLiteral("1.20"));
        // A word in a factor box is refused on leaving, quoting what was
        // typed; the box shows its setting again.
        const QString sicurezza = f.Text6[4]->text();
        Scrivi(f.Text6[4], QStringLiteral("abc"));
        QCOMPARE(f.Text6[4]->text(), sicurezza);
        QCOMPARE(messaggi_.messaggi.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(messaggi_.messaggi[0].testo),
                 QStringLiteral("Valore non valido per \"Cond. statiche, Sic. Trasv.\": \"abc\" (ammesso oltre 0 "
                                "fino a 100)."));
        // Emptied after each refusal so that a count of one and index 0 refer to the latest
        // message.
        messaggi_.messaggi.clear();
        // The bored-pile grid and the correlation factors refuse in the
        // same way: what was typed is quoted, the setting shown again.
        const QString trivellati = f.Text8[0]->text();
        Scrivi(f.Text8[0], QStringLiteral("0"));
        QCOMPARE(f.Text8[0]->text(), trivellati);
        QCOMPARE(messaggi_.messaggi.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(messaggi_.messaggi[0].testo).contains(QStringLiteral("\": \"0\" (ammesso")),
                 messaggi_.messaggi[0].testo.c_str());
        messaggi_.messaggi.clear();
        Scrivi(f.Text1, QStringLiteral("1"));
        // The typed 1 lies below the lower limit of 1.21, and the box falls back to the setting,
        // 1.70, not to the nearest limit.
        QCOMPARE(f.Text1->text(), QStringLiteral("1.70"));
        QCOMPARE(messaggi_.messaggi.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(messaggi_.messaggi[0].testo),
                 QStringLiteral("Valore non valido per \"fattore di correlazione xi assiale\": \"1\" (ammesso da "
                                "1.21 a 1.70)."));
        messaggi_.messaggi.clear();
        // A text never left (set from code) is refused by OK, quoting it.
        f.Text8[0]->setText(QStringLiteral("0"));
        // Calls the OK handler directly, with no focus change before it, so the invalid 0 is still
        // in the box when OK reads it.
        f.PremiCommand1(0);
        QCOMPARE(messaggi_.messaggi.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(messaggi_.messaggi[0].testo).contains(QStringLiteral("\": \"0\" (ammesso")),
                 messaggi_.messaggi[0].testo.c_str());
        // OK stores nothing when one box is refused: Text17[2] already shows a valid 21, yet the
        // setting still holds 20. The checks have to come before the first write to Imp, or a
        // refused OK would leave the settings half changed.
        QCOMPARE(Imp.PercStatoTensionaleWinklerPali, 20.0f);
        Scrivi(f.Text8[0], QStringLiteral("1,234"));
        QCOMPARE(f.Text8[0]->text(), QStringLiteral("1.23"));
        Scrivi(f.Text6[4], QStringLiteral("2,5"));
        f.PremiCommand1(0);
        QCOMPARE(Imp.PercStatoTensionaleWinklerPali, 21.0f);
        // The stored factor is the rounded one on display, 1.23, and not the 1.234 that was typed,
        // because leaving the box had already rewritten its text.
        QCOMPARE(Imp.CoeffResistenzaPali[2][1][1], 1.23f);
        QCOMPARE(Imp.SicurezzaPaliTA[0][5], 2.5f);
    }

    void statoAllApertura_data() {
        QTest::addColumn<int>("metodo");
        QTest::addColumn<int>("vesic");
        QTest::addColumn<int>("gerarchia");
        QTest::addColumn<int>("plastico");
        QTest::addColumn<int>("metodoKs");
        QTest::addColumn<int>("criterio");
        QTest::newRow("Hansen con riduzione Vesic") << 2 << 1 << 0 << 0 << 0 << 1;
        QTest::newRow("Vesic con riduzione") << 5 << 1 << 0 << 1 << 1 << 2;
        QTest::newRow("gerarchia senza controllo plastico") << 5 << 0 << 1 << 0 << 0 << 1;
        // Values no control stands for. They show which groups preserve an unknown number on OK
        // and which turn it into a known one.
        QTest::newRow("fuori codifica") << 9 << 1 << 7 << 0 << 3 << 0;
    }
    void statoAllApertura() {
        QFETCH(int, metodo);
        QFETCH(int, vesic);
        QFETCH(int, gerarchia);
        QFETCH(int, plastico);
        QFETCH(int, metodoKs);
        QFETCH(int, criterio);
        Imp.MetodoPuntaPali = metodo;
        Imp.RiduzioneVesic = vesic;
        Imp.GerarchiaIpotesi = static_cast<Integer>(gerarchia);
        Imp.ControlloPlastico = static_cast<Integer>(plastico);
        Imp.MetodoKs = static_cast<Integer>(metodoKs);
        Imp.CriterioProfonditaWinklerPali = criterio;
        FrmSetProfonde f;
        // The reduction box belongs to tip method 5. With method 2 and the reduction set to 1, the
        // first row expects it disabled and clear, and OK then stores 0 in place of the 1.
        const bool eVesic = metodo == 5;
        QCOMPARE(f.Check1[1]->isEnabled(), eVesic);
        QCOMPARE(f.Check1[1]->isChecked(), eVesic && vesic != 0);
        // Hierarchy 1 forces the plastic check on and locks it: the third row has the check set to
        // 0 and still expects a ticked, disabled box.
        QCOMPARE(f.Check[11]->isChecked(), gerarchia == 1 || plastico != 0);
        QCOMPARE(f.Check[11]->isEnabled(), gerarchia != 1);
        // A hierarchy other than 1 counts as 0, so the value 7 in the last row selects Option6[0]
        // and is stored as 0 on OK.
        QCOMPARE(f.Option6[0]->isChecked(), gerarchia != 1);
        // Outside the coding no button runs its rule: the boxes stay enabled as designed.
        QCOMPARE(f.Text2[0]->isEnabled(), metodoKs != 0);
        QCOMPARE(f.Text2[0]->text(), QStringLiteral("1.00"));
        // With criterion 0 neither button applies, and the enabled state of the two boxes is left
        // unchecked.
        if (criterio == 1 || criterio == 2) {
            QCOMPARE(f.Text17[2]->isEnabled(), criterio == 1);
            QCOMPARE(f.Text17[3]->isEnabled(), criterio == 2);
        }
        for (int i = 1; i <= 6; ++i) QCOMPARE(f.Option4[i]->isChecked(), i == metodo);
        for (int i : {3, 4, 5}) QVERIFY(f.Check[i]->isEnabled());
        // init sets interaction mode 3, and the combination list is offered only in mode 4.
        QVERIFY(!f.Label8->isEnabled() && !f.Combo1->isEnabled() && f.Combo1->count() == 0);
        // OK applies each group's own rule to a setting outside its coding.
        f.PremiCommand1(0);
        // With method 9 no button is checked, so OK has no choice to store and the 9 survives. A
        // plain read of the checked button without a case for "none" would overwrite it.
        QCOMPARE(Imp.MetodoPuntaPali, static_cast<Long>(metodo));
        QCOMPARE(Imp.MetodoKs, static_cast<Integer>(metodoKs));
        QCOMPARE(Imp.GerarchiaIpotesi, static_cast<Integer>(gerarchia == 1 ? 1 : 0));
        QCOMPARE(Imp.RiduzioneVesic, static_cast<Long>(eVesic && vesic != 0 ? 1 : 0));
    }

    void regoleOpzioni() {
        FrmSetProfonde f;
        QVERIFY(f.Option4[5]->isChecked() && f.Check1[1]->isEnabled());
        // Ticked first so that the change to method 2 has something to clear. Returning to method
        // 5 enables the box again but does not bring the tick back.
        f.Check1[1]->setChecked(true);
        f.Option4[2]->click();
        QVERIFY(!f.Check1[1]->isEnabled() && !f.Check1[1]->isChecked());
        f.Option4[5]->click();
        QVERIFY(f.Check1[1]->isEnabled() && !f.Check1[1]->isChecked());
        f.Option4[2]->click();
        // Cleared beforehand so that the tick found after Option6[1] can only come from the
        // hierarchy rule.
        f.Check[11]->setChecked(false);
        f.Option6[1]->click();
        QVERIFY(f.Check[11]->isChecked() && !f.Check[11]->isEnabled());
        f.Option3[1]->click();
        QVERIFY(f.Text2[0]->isEnabled() && f.Text2[1]->isEnabled());
        f.Option17[2]->click();
        QVERIFY(!f.Text17[2]->isEnabled() && f.Text17[3]->isEnabled());
        f.PremiCommand1(0);
        QCOMPARE(Imp.RiduzioneVesic, 0L);
        QCOMPARE(Imp.MetodoPuntaPali, 2L);
        QCOMPARE(Imp.ControlloPlastico, static_cast<Integer>(1));
        QCOMPARE(Imp.GerarchiaIpotesi, static_cast<Integer>(1));
        QCOMPARE(Imp.MetodoKs, static_cast<Integer>(1));
        QCOMPARE(Imp.CriterioProfonditaWinklerPali, 2L);
        // The next opening: Option6(0) enables Check11 again only by a click.
        Imp.GerarchiaIpotesi = 0;
        // The box is ticked here although the hierarchy is 0 again, because the forced tick was
        // stored by OK as ControlloPlastico = 1.
        FrmSetProfonde g;
        QVERIFY(g.Check[11]->isEnabled() && g.Check[11]->isChecked());
    }

    void griglie_data() {
        QTest::addColumn<int>("normativa");
        QTest::newRow("normativa 2") << 2;
        QTest::newRow("normativa 4") << 4;
        QTest::newRow("normativa 0") << 0;
    }
    void griglie() {
        QFETCH(int, normativa);
        Mod.Normativa = static_cast<Integer>(normativa);
        // Each cell gets a value that spells its own indexes, such as 3.45 for table 3, row 4,
        // column 5. All cells differ at two decimals, so a box wired to the wrong cell can't pass
        // by chance. It has to be done before the dialog is built.
        for (int t = 1; t <= 4; ++t)
            for (int r = 1; r <= 6; ++r)
                for (int c = 1; c <= 6; ++c)
                    Imp.CoeffResistenzaPali[t][r][c] = static_cast<Single>(t * 100 + r * 10 + c) / 100;
        FrmSetProfonde f;
        for (GrigliaProfonde g : {GrigliaProfonde::Text6, GrigliaProfonde::Text7, GrigliaProfonde::Text8}) {
            const int n = g == GrigliaProfonde::Text6 ? 12 : 36;
            for (int i = 0; i < n; ++i) {
                QLineEdit* box = g == GrigliaProfonde::Text6 ? static_cast<QLineEdit*>(f.Text6[static_cast<std::size_t>(i)])
                                 : g == GrigliaProfonde::Text7 ? static_cast<QLineEdit*>(f.Text7[static_cast<std::size_t>(i)])
                                                               : f.Text8[static_cast<std::size_t>(i)];
                // The position of a box alone does not tell its cell; the mapping also takes the
                // code of practice. The test uses the same helper functions as its source of
                // truth, and the fixed cells after the loop check that mapping independently.
                const CellaProfonde cella = CellaGrigliaProfonde(g, i, Mod.Normativa);
                QCOMPARE(box->text(), QString::fromStdString(FormattaNumero(ValoreCellaProfonde(cella, g), 2)));
                const StatoCasellaProfonde s = StatoGrigliaProfonde(g, i, Mod.Normativa);
                QVERIFY2(box->isEnabled() == s.abilitata, qPrintable(box->objectName()));
                QVERIFY(box->alignment() & Qt::AlignRight);
                const QColor sfondo = box->palette().color(QPalette::Base);
                // Only the grey and white backgrounds are compared. Another value of the
                // enumeration passes without a check on the colour.
                if (s.sfondo == SfondoCasella::Grigio) QCOMPARE(sfondo, FrmSetProfonde::ColoreGrigio());
                if (s.sfondo == SfondoCasella::Bianco) QCOMPARE(sfondo, QColor(255, 255, 255));
            }
        }
        QCOMPARE(f.Text7[10]->isEnabled(), normativa != 2);
        // Box 4 shows table 1, row 1, column 5 under all three codes, hence 1.15.
        QCOMPARE(f.Text7[4]->text(), QStringLiteral("1.15"));
        // Typed into the two boxes the table names, OK puts each in its cell.
        Scrivi(f.Text7[7], QStringLiteral("9,1"));
        f.Text8[14]->setText(QStringLiteral("8.2"));
        f.PremiCommand1(0);
        // These two boxes break the plain row-by-row order. Box 7 would be row 2, column 2 in a
        // six-column grid but belongs to row 4, column 3, while box 14 of Text8 belongs to row 2,
        // column 2. Under code 2 the tables are 3 and 4 instead of 1 and 2.
        QCOMPARE(Imp.CoeffResistenzaPali[normativa == 2 ? 3 : 1][4][3], 9.1f);
        QCOMPARE(Imp.CoeffResistenzaPali[normativa == 2 ? 4 : 2][2][2], 8.2f);
    }

    void ks() {
        FrmSetProfonde f;
        QVERIFY(f.Option3[0]->isChecked() && !f.Text2[0]->isEnabled());
        // The coefficients are checked on OK even while their boxes are disabled. They are brought
        // to the nearest limit, not refused: 0,5 rises to 0.66 and 2.5 drops to 2, with one
        // message each, and the dialog still closes as accepted.
        f.Text2[0]->setText(QStringLiteral("0,5"));
        f.Text2[1]->setText(QStringLiteral("2.5"));
        f.PremiCommand1(0);
        QCOMPARE(messaggi_.messaggi.size(), std::size_t{2});
        QCOMPARE(messaggi_.messaggi[0].testo,
                 std::string("Valore minimo del coefficiente per il calcolo di Ks per pali trivellati = 0.66"));
        QCOMPARE(messaggi_.messaggi[1].testo,
                 std::string("Valore massimo del coefficiente per il calcolo di Ks per pali infissi = 2"));
        QCOMPARE(f.Text2[0]->text(), QStringLiteral("0.66"));
        QCOMPARE(f.Text2[1]->text(), QStringLiteral("2.00"));
        QCOMPARE(Imp.CoeffAKsTrivellati, 0.66f);
        QCOMPARE(Imp.CoeffAKsInfissi, 2.0f);
        QCOMPARE(f.result(), static_cast<int>(QDialog::Accepted));
    }

    // Changes in every control but the delta ones, then "Annulla": no setting
    // changes.
    void annullaNonCambiaNulla() {
        Mod.ModoInterazione = 4;
        // Needed before the dialog is built, along with mode 4, or Combo1 would be empty and the
        // selection further down could not happen.
        ListaCombinazioni();
        Mod.CmbCalcoloWinkler = 1;
        // Taken from the settings and not from the dialog, so the comparison after the cancel
        // covers what is stored, whatever the controls showed.
        const ControlliProfonde prima = ControlliDaImpostazioni();
        FrmSetProfonde f;
        f.Option1[2]->click();
        f.Option4[1]->click();
        f.Option6[1]->click();
        f.Check[7]->setChecked(true);
        Scrivi(f.Text6[0], QStringLiteral("9"));
        Scrivi(f.Text7[0], QStringLiteral("9"));
        f.Text8[0]->setText(QStringLiteral("9"));
        f.Text1->setText(QStringLiteral("1.5"));
        f.Text9->setText(QStringLiteral("1.3"));
        f.Combo1->setCurrentIndex(2);
        // The selection is written to the class at once, as a position counted from 1 (index 2
        // gives 3). Mod.CmbCalcoloWinkler takes it only on OK, which is why it is still 1 after
        // the cancel.
        QCOMPARE(FrmSetProfonde::CmbSelezionata, 3L);
        f.Command1[2]->click();
        QCOMPARE(f.result(), static_cast<int>(QDialog::Rejected));
        QVERIFY(ControlliDaImpostazioni() == prima);
        QCOMPARE(Mod.CmbCalcoloWinkler, 1L);
        QCOMPARE(Imp.DeltaPaliImposto, -1.0f);
        Pulisci();
    }

    void delta() {
        // Ticked alone and OK: -1 stays.
        {
            FrmSetProfonde f;
            QVERIFY(!f.Check2->isChecked() && !f.Text3->isEnabled());
            // While no delta is imposed (-1) the box shows 20.00 as a proposal. Ticking the box
            // without entering a value does not turn that proposal into a setting.
            QCOMPARE(f.Text3->text(), QStringLiteral("20.00"));
            f.Check2->setChecked(true);
            QVERIFY(f.Text3->isEnabled());
            f.PremiCommand1(0);
            QCOMPARE(Imp.DeltaPaliImposto, -1.0f);
        }
        // Typed and left, then Annulla: nothing stored, the next opening
        // shows the box as it was.
        {
            FrmSetProfonde f;
            f.show();
            f.Check2->setChecked(true);
            Scrivi(f.Text3, QStringLiteral("25"));
            QCOMPARE(f.Text3->text(), QStringLiteral("25.00"));
            // Leaving the box reformats the text and nothing more; the setting changes on OK.
            QCOMPARE(Imp.DeltaPaliImposto, -1.0f);
            f.Command1[2]->click();
            QCOMPARE(Imp.DeltaPaliImposto, -1.0f);
        }
        {
            FrmSetProfonde f;
            QVERIFY(!f.Check2->isChecked() && !f.Text3->isEnabled());
            QCOMPARE(f.Text3->text(), QStringLiteral("20.00"));
        }
        // Typed, left and OK: stored.
        {
            FrmSetProfonde f;
            f.show();
            f.Check2->setChecked(true);
            Scrivi(f.Text3, QStringLiteral("8,5"));
            QCOMPARE(f.Text3->text(), QStringLiteral("8.50"));
            f.Command1[0]->click();
            QCOMPARE(Imp.DeltaPaliImposto, 8.5f);
        }
        // Reopened: ticked, enabled, the value; cleared then Annulla: kept.
        {
            FrmSetProfonde f;
            QVERIFY(f.Check2->isChecked() && f.Text3->isEnabled());
            QCOMPARE(f.Text3->text(), QStringLiteral("8.50"));
            f.Check2->setChecked(false);
            QVERIFY(!f.Text3->isEnabled());
            f.Command1[2]->click();
            QCOMPARE(Imp.DeltaPaliImposto, 8.5f);
        }
        // Cleared then OK: -1.
        {
            FrmSetProfonde f;
            f.Check2->setChecked(false);
            f.Command1[0]->click();
            QCOMPARE(Imp.DeltaPaliImposto, -1.0f);
        }
        // Zero: clear.
        Imp.DeltaPaliImposto = 0;
        // Zero is treated like -1 when the dialog opens: no tick, and the proposed 20.00 in the
        // box.
        FrmSetProfonde f;
        QVERIFY(!f.Check2->isChecked());
        QCOMPARE(f.Text3->text(), QStringLiteral("20.00"));
    }

    // A text that is not a delta is refused on leaving the box, naming it
    // and its range; the box shows the window's delta again and OK stores
    // that one. Typed and OK pressed without leaving: refused, the window
    // stays open.
    void deltaRifiutato_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("lasciata");  // left with Tab before OK
        QTest::newRow("a word, left") << "abc" << true;
        QTest::newRow("empty, left") << "" << true;
        QTest::newRow("zero, left") << "0" << true;
        QTest::newRow("beyond a right angle, left") << "120" << true;
        QTest::newRow("a word, OK at once") << "abc" << false;
    }
    void deltaRifiutato() {
        QFETCH(QString, testo);
        QFETCH(bool, lasciata);
        // Differs from both the proposed 20.00 and the unset -1, so finding 12.50 again proves the
        // refused box went back to this window's delta and not to a default.
        Imp.DeltaPaliImposto = 12.5f;
        FrmSetProfonde f;
        f.show();
        if (lasciata) {
            Scrivi(f.Text3, testo);
            QCOMPARE(f.Text3->text(), QStringLiteral("12.50"));
            f.PremiCommand1(0);
            QCOMPARE(f.result(), static_cast<int>(QDialog::Accepted));
        } else {
            f.Text3->setText(testo);
            f.PremiCommand1(0);
            // The refused OK also puts 12.50 back in the box, so a second press would find a valid
            // text.
            QVERIFY(f.isVisible());
            QCOMPARE(f.Text3->text(), QStringLiteral("12.50"));
        }
        QCOMPARE(Imp.DeltaPaliImposto, 12.5f);
        int rifiuti = 0;
        for (const Messaggio& m : messaggi_.messaggi)
            if (m.testo.find("Usa coefficiente delta non da terreno") != std::string::npos &&
                m.testo.find("90") != std::string::npos)
                ++rifiuti;
        // Exactly one refusal in both cases: once leaving has refused the text and restored the
        // box, the OK that follows has nothing left to complain about.
        QCOMPARE(rifiuti, 1);
        Pulisci();
    }

    void combinazioni_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("file");
        QTest::addColumn<int>("calcolo");
        QTest::addColumn<int>("voce");
        QTest::addColumn<int>("memorizzata");
        // calcolo is a position counted from 1 and voce a combo index counted from 0, so 2 selects
        // index 1. A position outside the list of three selects nothing (-1) but is still kept and
        // stored again by OK.
        QTest::newRow("modo 4, seconda") << 4 << true << 2 << 1 << 2;
        QTest::newRow("modo 4, fuori elenco") << 4 << true << 5 << -1 << 5;
        QTest::newRow("modo 4, zero") << 4 << true << 0 << -1 << 0;
        QTest::newRow("modo 4 senza RISU.GEO") << 4 << false << 2 << -1 << 7;
        QTest::newRow("modo 3") << 3 << true << 2 << -1 << 7;
    }
    void combinazioni() {
        QFETCH(int, modo);
        QFETCH(bool, file);
        QFETCH(int, calcolo);
        QFETCH(int, voce);
        QFETCH(int, memorizzata);
        Mod.ModoInterazione = static_cast<Integer>(modo);
        ListaCombinazioni();
        // ListaCombinazioni has just created the file. Removing it leaves mode 4 and a filled list
        // in place, so the missing file is the only reason the list is not offered.
        if (!file) std::filesystem::remove(Config() / "RISU.GEO");
        Mod.CmbCalcoloWinkler = calcolo;
        // When the list is not offered the dialog leaves this value alone, and OK then writes it
        // over Mod.CmbCalcoloWinkler: the last two rows start with 2 and end with 7.
        FrmSetProfonde::CmbSelezionata = 7;  // from an earlier opening
        FrmSetProfonde f;
        const bool offerta = modo == 4 && file;
        QCOMPARE(f.Combo1->isEnabled(), offerta);
        QCOMPARE(f.Label8->isEnabled(), offerta);
        QCOMPARE(f.Combo1->count(), offerta ? 3 : 0);
        if (offerta) {
            // The entries follow CmbWinkOK, here combinations 2, 5 and 7. The suffix comes from
            // the Tipo given to each in ListaCombinazioni: 2 for rare, 3 for freq and 4 for q.p.
            QCOMPARE(f.Combo1->itemText(0), QStringLiteral("Cmb. n. 002 - SLE rare"));
            QCOMPARE(f.Combo1->itemText(1), QStringLiteral("Cmb. n. 005 - SLE freq"));
            QCOMPARE(f.Combo1->itemText(2), QStringLiteral("Cmb. n. 007 - SLE q.p."));
            QCOMPARE(f.Combo1->itemData(2).toInt(), 2);
        }
        QCOMPARE(f.Combo1->currentIndex(), voce);
        QCOMPARE(FrmSetProfonde::CmbSelezionata, static_cast<Long>(memorizzata));
        f.PremiCommand1(0);
        QCOMPARE(Mod.CmbCalcoloWinkler, static_cast<Long>(memorizzata));
        // Held by the class: the next opening outside mode 4 keeps it.
        Mod.ModoInterazione = 3;
        FrmSetProfonde g;
        QCOMPARE(FrmSetProfonde::CmbSelezionata, static_cast<Long>(memorizzata));
        Pulisci();
    }

    void ricariche() {
        FrmSetProfonde f;
        // No: the edits remain.
        f.Option4[1]->click();
        f.Text1->setText(QStringLiteral("1.3"));
        // The answer has to be in place before the click, because the question is asked and
        // answered inside it.
        messaggi_.risposte = {Risposta::No};
        f.Command2[1]->click();
        QVERIFY(f.Option4[1]->isChecked());
        QCOMPARE(f.Text1->text(), QStringLiteral("1.3"));
        QCOMPARE(messaggi_.messaggi.back().testo,
                 std::string("Sostituzione delle attuali impostazioni con quelle di default. Vuoi procedere?"));
        // Save, change with OK, "Impostazioni Utente": only the registry's
        // settings come back.
        f.PremiCommand1(1);
        // "Salva" also puts the controls into Imp, besides writing the registry. The next two
        // lines then change Imp alone, so that the registry and the settings in force disagree.
        QCOMPARE(Imp.MetodoPuntaPali, 1L);
        Imp.MetodoPuntaPali = 3;
        Imp.FattoreCorrelazioneAssiale = 1.5f;
        {
            FrmSetProfonde g;
            messaggi_.risposte = {Risposta::Si};
            g.Command2[0]->click();
            QVERIFY(g.Option4[1]->isChecked());
            QCOMPARE(Imp.MetodoPuntaPali, 3L);  // in force at OK only
            g.Command1[0]->click();
            QCOMPARE(Imp.MetodoPuntaPali, 1L);
            // The correlation factor was 1.3 in the box when "Salva" was pressed, yet after the
            // reload and OK it is still the 1.5 set since. This reload does not bring that factor
            // back.
            QCOMPARE(Imp.FattoreCorrelazioneAssiale, 1.5f);
        }
        // Defaults answered Yes, then Annulla: the settings stay as they were.
        Imp.MetodoPuntaPali = 2;
        // A full copy taken before the reload, because the defaults touch factors that a
        // comparison of a few fields would miss. The coefficient table is compared byte by byte
        // further down.
        const Impostazioni prima = Imp;
        FrmSetProfonde g;
        messaggi_.risposte = {Risposta::Si};
        g.Command2[1]->click();
        QVERIFY(g.Option4[5]->isChecked());
        QCOMPARE(g.Text1->text(), QStringLiteral("1.70"));
        g.Command1[2]->click();
        QCOMPARE(Imp.MetodoPuntaPali, 2L);
        QCOMPARE(Imp.FattoreCorrelazioneAssiale, 1.5f);
        QVERIFY(std::memcmp(&Imp.CoeffResistenzaPali, &prima.CoeffResistenzaPali, sizeof prima.CoeffResistenzaPali) ==
                0);
        // Defaults answered Yes, then OK: the defaults, those without a
        // control too.
        FrmSetProfonde h;
        messaggi_.risposte = {Risposta::Si};
        h.Command2[1]->click();
        h.Command1[0]->click();
        QCOMPARE(Imp.MetodoPuntaPali, 5L);
        QCOMPARE(Imp.FattoreCorrelazioneAssiale, 1.7f);
    }

    // Every pile setting outside its coding and a damaged registry.ini:
    // opening and cancelling changes nothing; "Salva" warns once.
    void ingressiDifettosi() {
        {
            std::ofstream s(Config() / "registry.ini", std::ios::binary);
            s << "[Software\\Quellix\\Vantora\\Settings]\r\nriga danneggiata\r\n";
        }
        Imp.OpzioneAssialePali = 99;
        Imp.OpzioneAssialeMicropali = -1;
        Imp.MetodoPuntaPali = 0;
        Imp.TeoriaRocciaPali = 3;
        Imp.CriterioProfonditaWinklerPali = 3;
        Imp.MetodoKoPali = -5;
        Imp.CriterioSpessoreDeformabilePali = 0;
        Imp.SovrapposizioneBulbiPali = 4;
        Imp.MetodoKs = -1;
        Imp.GerarchiaIpotesi = 2;
        Imp.IpotesiPaloLungo = 3;
        Imp.RiduzioneKishida = 2;
        Mod.Normativa = -7;
        Mod.ModoInterazione = 4;
        ListaCombinazioni();
        Mod.CmbCalcoloWinkler = 40000;
        // Copied after all the odd values are in place; the checks after the cancel compare
        // against these and not against the defaults.
        const Impostazioni prima = Imp;
        {
            FrmSetProfonde f;
            for (int i = 1; i <= 3; ++i) QVERIFY(!f.Option1[i]->isChecked() && !f.Option2[i]->isChecked());
            for (int i = 1; i <= 6; ++i) QVERIFY(!f.Option4[i]->isChecked());
            QVERIFY(!f.Option3[0]->isChecked() && !f.Option3[1]->isChecked());
            // Two values do reach a control: hierarchy 2 counts as not 1 and selects Option6[0],
            // and the long pile assumption 3 counts as ticked.
            QVERIFY(f.Option6[0]->isChecked() && f.Check[5]->isChecked());
            QCOMPARE(f.Combo1->currentIndex(), -1);
            f.Command1[2]->click();
        }
        QCOMPARE(Imp.OpzioneAssialePali, prima.OpzioneAssialePali);
        QCOMPARE(Imp.MetodoKs, prima.MetodoKs);
        QCOMPARE(Imp.GerarchiaIpotesi, prima.GerarchiaIpotesi);
        QCOMPARE(Imp.IpotesiPaloLungo, prima.IpotesiPaloLungo);
        QCOMPARE(Mod.CmbCalcoloWinkler, 40000L);
        FrmSetProfonde f;
        f.PremiCommand1(1);
        // A group without a checked button keeps its odd number, here 99 and -5. The hierarchy and
        // the tick boxes have no "none" state, so 2 becomes 0 and 3 becomes 1.
        QCOMPARE(Imp.OpzioneAssialePali, 99L);
        QCOMPARE(Imp.MetodoKoPali, -5L);
        QCOMPARE(Imp.GerarchiaIpotesi, static_cast<Integer>(0));
        QCOMPARE(Imp.IpotesiPaloLungo, static_cast<Integer>(1));
        QCOMPARE(Mod.CmbCalcoloWinkler, 40000L);
        int avvisi = 0;
        for (const Messaggio& m : messaggi_.messaggi)
            if (m.testo == TestoAvvisoRegistroNonScritto()) ++avvisi;
        // The damaged file must not produce one warning for each value that could not be written.
        QCOMPARE(avvisi, 1);
        Pulisci();
    }

    // "Impostazioni Utente" from a store whose values lie outside their
    // codings: the controls show no button for them and OK keeps them.
    void ricaricaFuoriCodifica() {
        {
            std::ofstream s(Config() / "registry.ini", std::ios::binary);
            s << "[Software\\Quellix\\Vantora\\Settings]\r\n"
                 "Par_Prof_1=sz:99#7#-4#0#5#3#2.5#2.5#2.5#2.5#2.5#5#1#1#1#1#1#5\r\n";
        }
        // Opening the dialog does not load the stored line; the controls take it from the click on
        // Command2[0], and Imp gets it on OK.
        FrmSetProfonde f;
        messaggi_.risposte = {Risposta::Si};
        f.Command2[0]->click();
        for (int i = 1; i <= 6; ++i) QVERIFY(!f.Option4[i]->isChecked());
        for (int i = 1; i <= 3; ++i) QVERIFY(!f.Option1[i]->isChecked());
        QVERIFY(!f.Check1[1]->isEnabled() && !f.Check1[1]->isChecked());
        QVERIFY(f.Check1[0]->isChecked());
        f.PremiCommand1(0);
        // The first three fields of the line, 99, 7 and -4, come back unchanged through OK because
        // no button stands for them. The two reductions are tick boxes and end as 0 or 1; the
        // Vesic one is cleared because method 99 is not 5.
        QCOMPARE(Imp.MetodoPuntaPali, 99L);
        QCOMPARE(Imp.TeoriaRocciaPali, 7L);
        QCOMPARE(Imp.OpzioneAssialePali, -4L);
        QCOMPARE(Imp.RiduzioneVesic, 0L);
        QCOMPARE(Imp.RiduzioneKishida, 1L);
    }

    // OK, "Salva" and "Annulla" against the results computed before: a
    // change that a pile run reads clears that run's results with the
    // warning, also when a reload made it; the dialog closed without a
    // change, or cancelled (after a reload too), clears nothing, under each
    // code of practice.
    void risultati_data() {
        QTest::addColumn<int>("normativa");
        QTest::addColumn<int>("pulsante");  // Command1: 0 OK, 1 "Salva", 2 "Annulla"
        QTest::addColumn<QString>("modifica");
        QTest::addColumn<bool>("pali");
        QTest::addColumn<bool>("winkler");
        for (int n : {0, 2, 4, 6}) {
            const QByteArray c = " code " + QByteArray::number(n);
            QTest::newRow("nothing, OK" + c) << n << 0 << "" << false << false;
            QTest::newRow("nothing, Salva" + c) << n << 1 << "" << false << false;
            QTest::newRow("Hansen, OK" + c) << n << 0 << "hansen" << true << true;
        }
        QTest::newRow("Hansen, Annulla") << 6 << 2 << "hansen" << false << false;
        // What counts is the difference between the settings before and after, not the clicks: a
        // choice undone before OK clears nothing.
        QTest::newRow("Hansen and back to Vesic, OK") << 6 << 0 << "hansen-vesic" << false << false;
        // The rows separate the two groups of results. The depth criterion affects only the
        // Winkler run, a resistance factor only bearing capacity and settlement, the tip method
        // both, and the Ks method neither.
        QTest::newRow("Winkler depth criterion, OK") << 6 << 0 << "profondita" << false << true;
        QTest::newRow("R3 factor, Salva") << 6 << 1 << "fattore" << true << false;
        QTest::newRow("Ks method, OK") << 6 << 0 << "ks" << false << false;
        QTest::newRow("defaults over Hansen, Annulla") << 6 << 2 << "default" << false << false;
        QTest::newRow("defaults over Hansen, OK") << 6 << 0 << "default" << true << true;
    }
    void risultati() {
        QFETCH(int, normativa);
        QFETCH(int, pulsante);
        QFETCH(QString, modifica);
        QFETCH(bool, pali);
        QFETCH(bool, winkler);
        Mod.Normativa = static_cast<Integer>(normativa);
        // The settings already hold the defaults after init, so loading them would change nothing.
        // Starting from method 2 makes the reload a real change to method 5.
        if (modifica == QStringLiteral("default")) Imp.MetodoPuntaPali = 2;
        // A flag of 1 marks results as present and 0 as cleared. The three Sup flags are raised as
        // well to show that pile settings leave those results alone.
        Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = Mod.FlagWinklerPali = 1;
        Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
        {
            FrmSetProfonde f;
            if (modifica == QStringLiteral("hansen")) f.Option4[2]->click();
            if (modifica == QStringLiteral("hansen-vesic")) {
                f.Option4[2]->click();
                f.Option4[5]->click();
            }
            if (modifica == QStringLiteral("profondita")) f.Option17[2]->click();
            if (modifica == QStringLiteral("fattore")) Scrivi(f.Text7[24], QStringLiteral("1,30"));
            if (modifica == QStringLiteral("ks")) f.Option3[1]->click();
            if (modifica == QStringLiteral("default")) {
                messaggi_.risposte = {Risposta::Si};
                f.PremiCommand2(1);
            }
            f.Command1[static_cast<std::size_t>(pulsante)]->click();
        }
        QCOMPARE(Mod.FlagPortanzaPali, pali ? 0L : 1L);
        QCOMPARE(Mod.FlagCedimentiPali, pali ? 0L : 1L);
        QCOMPARE(Mod.FlagWinklerPali, winkler ? 0L : 1L);
        QCOMPARE(Mod.FlagWinklerSup + Mod.FlagPortanzaSup + Mod.FlagCedimentiSup, 3L);
        int avvisi = 0;
        for (const Messaggio& m : messaggi_.messaggi)
            if (m.testo.find("comporta l'annullamento") != std::string::npos) ++avvisi;
        // One warning at most, also when both groups of results are cleared by the same OK.
        QCOMPARE(avvisi, pali || winkler ? 1 : 0);
        // init does not reset these flags, so they would otherwise still be raised for the tests
        // that follow.
        Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = Mod.FlagWinklerPali = 0;
        Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 0;
    }

    // The example job's own settings (its "stra.geo"), shown and committed
    // back unchanged: nothing is cleared.
    void esempioSenzaModifiche() {
        // The loader returns a text that is empty on success; comparing it with an empty string
        // prints the reason when loading fails.
        QCOMPARE(QString::fromStdString(pianta::test::CaricaEsempio()), QString());
        Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = Mod.FlagWinklerPali = 1;
        // Drops anything recorded while the job was loading, so that the check at the end looks
        // only at what the dialog said.
        messaggi_.messaggi.clear();
        const IstantaneaProfonde prima = IstantaneaImpostazioniProfonde();
        {
            FrmSetProfonde f;
            f.Command1[0]->click();
        }
        // Guards against a round trip that alters a value, for instance by rounding a setting to
        // the decimals its box shows. Such a change would clear a user's results after a mere look
        // at the dialog.
        QVERIFY(CalcoliCambiatiProfonde(prima).nessuno());
        QCOMPARE(Mod.FlagPortanzaPali + Mod.FlagCedimentiPali + Mod.FlagWinklerPali, 3L);
        for (const Messaggio& m : messaggi_.messaggi)
            QVERIFY2(m.testo.find("annullamento") == std::string::npos, m.testo.c_str());
        // The example fills far more of the model than init puts back, so both globals are
        // replaced whole.
        Mod = Modello{};
        Ris = Risultati{};
    }

    // The pile settings command opens this dialog once wired.
    void comando() {
        // Starts from an empty command table, so the call further down can only reach what
        // CollegaImpostazioni has connected.
        Altre() = AltreFinestre{};
        QWidget proprietario;
        CollegaImpostazioni([&proprietario] { return &proprietario; });
        bool aperto = false;
        // Queued before the command because the dialog is modal and the call does not return until
        // it closes. The timer fires inside the dialog's own event loop, finds it as the active
        // modal widget and cancels it; queued afterwards it would never get its turn.
        QTimer::singleShot(0, [&aperto] {
            if (auto* d = qobject_cast<FrmSetProfonde*>(QApplication::activeModalWidget())) {
                aperto = true;
                d->Command1[2]->click();
            }
        });
        Altre().MostraFrmSetProfonde();
        QVERIFY(aperto);
        // The connected commands hold a reference to the local proprietario, so they are dropped
        // before it goes out of scope.
        Altre() = AltreFinestre{};
    }

private:
    // Builds what the dialog needs to offer combinations, apart from mode 4, which the caller
    // sets. It has to run before the dialog is built.
    void ListaCombinazioni() {
        Mod.CartellaScambio = Config().string() + "/";
        // The content is a dummy. The tests only make the file exist or not, and that decides
        // whether the list is offered.
        std::ofstream(Config() / "RISU.GEO") << "x";
        Mod.CombElementi.ridimensiona(1, 7);
        Mod.CombElementi(1, 2).Tipo = 2;
        Mod.CombElementi(1, 5).Tipo = 3;
        Mod.CombElementi(1, 7).Tipo = 4;
        for (Long k = 1; k <= 7; ++k) Mod.CombElementi(1, k).Numero = k;  // the list names the numbers
        Mod.CmbWinkOK = {2, 5, 7};
        // Has to match the number of entries in CmbWinkOK, three here.
        Mod.NumCmbWinkOK = 3;
    }
    // Undoes ListaCombinazioni and also resets the interaction mode. The mode left here is 0, not
    // the 3 of init, so a dialog opened later in the same test would see 0.
    void Pulisci() {
        std::filesystem::remove(Config() / "RISU.GEO");
        Mod.CombElementi = {};
        Mod.CmbWinkOK = {0};
        Mod.NumCmbWinkOK = 0;
        Mod.ModoInterazione = 0;
        Mod.CartellaScambio.clear();
    }
};

VANTORA_QTEST_MAIN_INTERFACCIA(FrmSetProfondeTest)
#include "frm_set_profonde_qtest.moc"
