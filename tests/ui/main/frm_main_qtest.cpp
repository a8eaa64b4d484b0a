// The main window's widgets bound to the rules: ribbon, layout per panel
// state, chart labels, load captions and the close.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/settings.h"
#include "present/window/altre_finestre.h"
#include "present/window/disposizione.h"
#include "ui/main/frm_main.h"
#include "present/window/stato_finestra.h"
#include "ui/widgets/griglia_proprieta.h"
#include "ui/widgets/ribbon.h"
#include "ui/widgets/rich_text.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;

// Drives real FrmMain windows through the program's global state and reads the widgets back. A
// test fills Mod, StatoFinestra() and Altre(), calls Carica, then changes the state and calls
// Ridisponi, resizes the window or picks a ribbon command. Language and interaction mode go into
// Mod before Carica, because the captions are taken from them there. Hooks that the load itself
// sets or uses are replaced after it, so that the recorders see just the calls under test. The
// globals outlive each window, so init and cleanup reset them around every test.
class FrmMainTest : public QObject {
    Q_OBJECT

    RegistroMessaggi registro;
    // Log of the hooks reached, in call order. The lambdas in the tests append to it through the
    // captured this, so one comparison checks which hooks ran, how often and in what order.
    std::vector<std::string> chiamate;

    // Puts a freshly built value over each global, which also undoes fields a test set without
    // knowing their defaults. The title has to be assigned after Mod is replaced, or it would be
    // wiped with the rest.
    void Azzera() {
        Mod = Modello{};
        Imp = Impostazioni{};
        StatoFinestra() = StatoFinestraPrincipale{};
        Altre() = AltreFinestre{};
        Serv() = Servizi{};
        chiamate.clear();
        registro.messaggi.clear();
        Mod.TitoloLavoro = "Anonimo";
    }

private slots:
    void init() {
        ImpostaMessaggi(&registro);
        Azzera();
    }
    void cleanup() {
        ImpostaMessaggi(nullptr);
        // The hooks may hold lambdas that refer to locals of the finished test, such as esci in
        // laChiusuraChiedeEResta. Emptying them here keeps a later call from reaching a variable
        // that is gone.
        Altre() = AltreFinestre{};
        Serv() = Servizi{};
    }

    void disposizionePerStato_data() {
        QTest::addColumn<int>("stato");
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<int>("altezza");
        QTest::addColumn<QString>("visibili");  // side controls shown, in kNumeroLaterali order from 1
        // Each state with the object names expected in the side column. State 0 expects none, so
        // its string is empty.
        const std::vector<std::pair<int, QString>> stati = {
            {0, ""},
            {1, "RichTextBox1"},
            {3, "RichTextBox1 PictureGraf ComboBoxX"},
            {4, "RichTextBox1 ComboBoxX"},
            {5, "RichTextBox1"},
            {6, "RichTextBox1 PictureGraf ComboBoxX ComboBoxY"},
            {7, "RichTextBox1 RichTextBox2 PictureGraf Command1 Command3"},
            {8, "RichTextBox1 PictureGraf Command1 Command2 Command3 PropertyGrid1"},
            {9, "RichTextBox1 PictureGraf ComboBoxX ComboBoxY Combo1"},
        };
        // Every state runs at two sizes, giving 18 rows. The second is odd in both directions, so
        // that the layout is not tried on round numbers alone.
        for (const auto& [stato, visibili] : stati) {
            QTest::addRow("state %d, 1200x800", stato) << stato << 1200 << 800 << visibili;
            QTest::addRow("state %d, 1001x777", stato) << stato << 1001 << 777 << visibili;
        }
    }
    void disposizionePerStato() {
        QFETCH(int, stato);
        QFETCH(int, larghezza);
        QFETCH(int, altezza);
        QFETCH(QString, visibili);
        FrmMain f;
        f.Carica();
        f.resize(larghezza, altezza);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The state is set once the window is exposed. isVisible() is true only when the ancestors
        // are shown too, so checks made on a hidden window would find no side control at all.
        StatoFinestra().StatoPannello = static_cast<Integer>(stato);
        f.Ridisponi();

        const QRect cliente = f.CommandBars()->RettangoloCliente();
        QVERIFY(cliente.height() > 300);
        // The plan view takes the left of the area, the column the rest.
        const double colonna = LarghezzaColonna(static_cast<Integer>(stato));
        // The column's width is a double and is cut, not rounded, before the subtraction: a column
        // of 350.6 in an area 1200 wide leaves 1200 - 350 = 850 for the plan view.
        QCOMPARE(f.Picture1()->geometry(),
                 QRect(cliente.left(), cliente.top(), cliente.width() - static_cast<int>(colonna), cliente.height()));
        QVERIFY(f.Picture1()->isVisible());

        QStringList mostrati;
        std::vector<QRect> rettangoli;
        // Walks the enumerators by number from 1 up to PropertyGrid1. A control numbered after it
        // would not be visited, so the bound has to move if one is added.
        for (std::size_t k = 1; k <= static_cast<std::size_t>(Laterale::PropertyGrid1); ++k) {
            QWidget* w = f.Controllo(static_cast<Laterale>(k));
            if (!w->isVisible()) continue;
            mostrati << w->objectName();
            // QRect's right() and bottom() are the last pixel inside, not the first beyond. A plan
            // view at x 0 and 850 wide has right() 849, so the column may start at 849 + 1 = 850.
            const QRect g = w->geometry();
            // Inside the column, below the ribbon, never over another control.
            QVERIFY2(g.left() >= f.Picture1()->geometry().right() + 1 && g.right() <= cliente.right() &&
                         g.top() >= cliente.top() && g.bottom() <= cliente.bottom(),
                     qPrintable(w->objectName()));
            // Compares with the controls already collected, and the control joins the list
            // afterwards, so it is not tested against itself. The six controls of state 8 make 15
            // pairs, each looked at once.
            for (const QRect& altro : rettangoli) QVERIFY2(!g.intersects(altro), qPrintable(w->objectName()));
            rettangoli.push_back(g);
        }
        // SkipEmptyParts turns state 0's empty string into an empty list; a plain split would give
        // one empty name and the comparison would fail. Both lists are then sorted, so the order
        // of the names in the table does not matter.
        QStringList attesi = visibili.split(' ', Qt::SkipEmptyParts);
        std::sort(attesi.begin(), attesi.end());
        std::sort(mostrati.begin(), mostrati.end());
        QCOMPARE(mostrati, attesi);
        if (stato == 3 || stato == 6 || stato == 9) {
            // The text ends at mid-height, the chart takes the lower half.
            const double meta = cliente.top() + cliente.height() / 2.0;
            // nearbyint rounds a half to the even number in the default rounding mode. With the
            // area's top at 151 and a height of 627, the middle is 464.5 and the text's first free
            // row is 464; with the top at 150 it is 463.5 and also gives 464.
            QCOMPARE(f.RichTextBox1()->geometry().bottom() + 1, static_cast<int>(std::nearbyint(meta)));
            QCOMPARE(f.PictureGraf()->geometry().bottom(), cliente.bottom());
        }
        // The grid takes what is left under a fixed 435 pixels and one button: an area 650 high
        // with a button of 25 leaves 190.
        if (stato == 8)
            QCOMPARE(f.PropertyGrid1()->height(), cliente.height() - 435 - f.Command1()->height());
        if (stato == 9) QCOMPARE(f.Combo1()->x() - f.ComboBoxX()->x(), 172);
    }

    void etichetteDelGrafico() {
        FrmMain f;
        f.Carica();
        f.show();
        const QLabel* etichette[] = {f.PC1_label_ko(), f.PC1_label_kv(), f.PC1_label_kpunta(), f.PC1_label_TEN()};
        for (int k = 0; k < 4; ++k) {
            const QLabel* l = etichette[k];
            QCOMPARE(l->parentWidget(), f.PictureGraf());
            // The labels are stacked at the chart's left edge, 16 pixels apart: y is 0, 16, 32 and
            // 48.
            QCOMPARE(l->pos(), QPoint(0, 16 * k));
            QCOMPARE(l->frameShape(), QFrame::Box);
            QCOMPARE(l->font().family(), QStringLiteral("Arial"));
            QCOMPARE(l->font().pointSizeF(), 8.25);
        }
        QCOMPARE(f.PC1_label_ko()->palette().color(QPalette::WindowText), QColor(0, 160, 240));
        QCOMPARE(f.PC1_label_kv()->palette().color(QPalette::WindowText), QColor(0, 192, 0));
        QCOMPARE(f.PC1_label_TEN()->palette().color(QPalette::WindowText), QColor(192, 0, 0));
        // isVisibleTo asks whether the label would show if PictureGraf did. The window is still in
        // state 0, where the chart is hidden, so isVisible() would be false for all four labels
        // and prove nothing.
        QVERIFY(!f.PC1_label_ko()->isVisibleTo(f.PictureGraf()));
        QVERIFY(!f.PC1_label_kv()->isVisibleTo(f.PictureGraf()));
        QVERIFY(f.PC1_label_kpunta()->isVisibleTo(f.PictureGraf()));
        QVERIFY(f.PC1_label_TEN()->isVisibleTo(f.PictureGraf()));

        StatoFinestra().StatoPannello = 9;
        f.Ridisponi();
        QVERIFY(f.PC1_label_ko()->isVisibleTo(f.PictureGraf()));
        QVERIFY(!f.PC1_label_TEN()->isVisibleTo(f.PictureGraf()));
        // State 9 has just hidden this label. It is shown by hand so that Ridisponi in state 3 has
        // something to hide, and the loop below cannot pass on leftovers.
        f.PC1_label_TEN()->show();
        StatoFinestra().StatoPannello = 3;
        f.Ridisponi();
        for (const QLabel* l : etichette) QVERIFY(!l->isVisibleTo(f.PictureGraf()));
    }

    void ribbonComandiEStati() {
        Mod.ModoInterazione = 3;
        Mod.TitoloLavoro = "geo";
        FrmMain f;
        f.Carica();
        // The window wires its calculation window; a recorder stands in.
        Altre().MostraFrmCalcola = [this](Integer tipo) { chiamate.push_back("FrmCalcola " + std::to_string(tipo)); };
        Ribbon* r = f.CommandBars();
        QVERIFY(r != nullptr);
        for (Long id : {100, 101, 102, 170, 1004, 103, 98, 1198, 400, 326, 410, 418, 325, 139, 155, 156, 165, 233})
            QVERIFY2(r->Esiste(id), qPrintable(QString::number(id)));

        // Empty model in mode 3: Open, calculations and views disabled.
        r->Aggiorna();
        QVERIFY(!r->Stato(100).abilitato);
        QVERIFY(!r->Stato(151).abilitato);
        // Choosing a disabled command is refused and returns false, so callers can tell that
        // nothing ran.
        QVERIFY(!r->Scegli(151));
        QVERIFY(r->Stato(1198).abilitato);

        // The same command 151 that was refused above becomes enabled and checked once these three
        // values are in the model and the ribbon is refreshed.
        Mod.NumeroMacroElementi = 2;
        Mod.NumCmbValidePortanza = 1;
        Mod.FlagPortanzaSup = 1;
        r->Aggiorna();
        QVERIFY(r->Stato(151).abilitato);
        QVERIFY(r->Stato(151).spuntato);
        QVERIFY(r->Stato(161).abilitato);
        // A drop-down's button part and a separator fire nothing.
        for (Long id : {105, 155, 160, 161, 162, 164, 165, 325, 326, 0}) QVERIFY(!r->Scegli(id));
        QVERIFY(chiamate.empty());
        // A sub-command fires its id.
        QVERIFY(r->Scegli(151));
        QCOMPARE(chiamate, (std::vector<std::string>{"FrmCalcola 1"}));
        QVERIFY(r->Scegli(410));
        // The toggle stores -1, not 1, so code that compares the field with 1 would miss it. The
        // check mark is read without another Aggiorna here: the choice itself has to bring it up
        // to date.
        QCOMPARE(Mod.EscludiTravi, Integer(-1));
        QVERIFY(r->Stato(410).spuntato);
    }

    // However narrow the window is made, every caption of the ribbon reads
    // whole: the window keeps the ribbon's width as its least.
    void ilRibbonNonSiTaglia() {
        Mod.ModoInterazione = 3;
        Mod.TitoloLavoro = "geo";
        FrmMain f;
        f.Carica();
        f.show();
        // Asks for less than the ribbon needs. Qt holds a resize to the window's minimum size, and
        // the pending layout events have to run before the widths are read.
        f.resize(600, 500);
        QApplication::processEvents();
        Ribbon* r = f.CommandBars();
        QVERIFY(r != nullptr);
        QVERIFY(r->width() >= r->minimumSizeHint().width());
        const auto etichette = r->findChildren<QLabel*>();
        // With no labels found the loop below would pass without checking anything.
        QVERIFY(!etichette.isEmpty());
        for (const QLabel* l : etichette)
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
        for (const QToolButton* b : r->findChildren<QToolButton*>())
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    }

    // On a 1024-pixel screen the window fits: at its least width every
    // control of the tab and of the quick-access area lies inside it, whole,
    // and every sub-command sits in the list of one of them. Wider, the
    // groups take their large buttons back.
    void laFinestraStaIn1024_data() {
        QTest::addColumn<int>("inglese");
        QTest::newRow("Italian") << 0;
        QTest::newRow("English") << 1;
    }
    void laFinestraStaIn1024() {
        QFETCH(int, inglese);
        Mod.LinguaInglese = inglese;
        Mod.ModoInterazione = 3;
        Mod.TitoloLavoro = "geo";
        FrmMain f;
        f.Carica();
        f.show();
        // One pixel is a request for the least width the window allows; the limit below then
        // measures that minimum, at most 1024 - 16 = 1008.
        f.resize(1, 600);
        QApplication::processEvents();
        Ribbon* r = f.CommandBars();
        QVERIFY(r != nullptr);
        QVERIFY2(f.width() <= 1024 - 16, qPrintable(QString::number(f.width())));
        QCOMPARE(r->width(), f.width());
        const QRect finestra = f.rect();
        int compatti = 0;
        for (const ControlloRibbon* c : ControlliDellaTabella(r->Tabella())) {
            if (c->tipo == TipoControllo::Voce) continue;  // in a list or the application menu
            QAbstractButton* b = r->Pulsante(c->id);
            QVERIFY2(b != nullptr, qPrintable(QString::number(c->id)));
            QVERIFY2(b->isVisible(), qPrintable(QString::number(c->id)));
            // A button's own position is relative to its parent, which may be a group inside the
            // ribbon. mapTo brings it into the window's coordinates, the ones finestra is in.
            const QRect g(b->mapTo(&f, QPoint(0, 0)), b->size());
            QVERIFY2(finestra.contains(g), qPrintable(QString::number(c->id)));
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(QString::number(c->id)));
            if (r->Compatto(c->id)) ++compatti;
        }
        // At least one group must have given up its large form at this width; otherwise the check
        // after widening, that none is compact, would show no change.
        QVERIFY(compatti > 0);
        // Every sub-command is in the list of a control shown.
        for (const GruppoRibbon& g : r->Tabella().scheda.gruppi)
            for (const ControlloRibbon& c : g.controlli)
                for (const ControlloRibbon& v : c.voci)
                    if (v.tipo != TipoControllo::Separatore)
                        QVERIFY(r->Elenco(c.id) != nullptr && r->Elenco(c.id)->actions().contains(r->Azione(v.id)));
        // Group captions whole.
        for (const QLabel* l : r->findChildren<QLabel*>())
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));

        // A wide window draws every group as built.
        f.resize(1600, 900);
        QApplication::processEvents();
        for (const ControlloRibbon* c : ControlliDellaTabella(r->Tabella())) QVERIFY(!r->Compatto(c->id));
        // A failed check returns before this line; the next init then resets the language together
        // with the rest of Mod.
        Mod.LinguaInglese = 0;
    }

    void didascalieInInglese() {
        Mod.LinguaInglese = 1;
        FrmMain f;
        f.Carica();
        QCOMPARE(f.Command1()->text(), QStringLiteral("Set reference"));
        QCOMPARE(f.Command2()->text(), QStringLiteral("Apply"));
        QVERIFY(f.CommandBars()->Azione(400) != nullptr);
        QCOMPARE(f.CommandBars()->Azione(400)->text(), QStringLiteral("&Open"));
        // This caption is expected in Italian even in the English ribbon, so translating it means
        // changing this line too.
        QCOMPARE(f.CommandBars()->Azione(225)->text(), QStringLiteral("Cedimenti e tensioni dei singoli elementi"));
        // Built while the language is still English and loaded after the switch, so its Italian
        // caption shows that the language is read in Carica and not in the constructor.
        FrmMain italiano;
        Mod.LinguaInglese = 0;
        italiano.Carica();
        QCOMPARE(italiano.Command1()->text(), QStringLiteral("Setta riferimento"));
        // The language is read when the ribbon is built.
        QCOMPARE(f.CommandBars()->Azione(400)->text(), QStringLiteral("&Open"));
    }

    void laChiusuraChiedeEResta() {
        // Captured by reference, so that setting it to true later changes the answer of the hook
        // already installed. It is declared before the window and so outlives it.
        bool esci = false;
        Altre().Uscita = [&esci, this] {
            chiamate.push_back("Uscita");
            return esci;
        };
        FrmMain f;
        f.Carica();
        // The load binds the plan view, wheel hook included: record from here.
        Altre().SganciaRotellina = [this] { chiamate.push_back("SganciaRotellina"); };
        f.show();
        // close() returns false when the close event is refused, and the window then stays up.
        QVERIFY(!f.close());
        QVERIFY(f.isVisible());
        esci = true;
        QVERIFY(f.CommandBars()->Scegli(103));
        QVERIFY(!f.isVisible());
        // Each attempt asks once, through close() or through command 103. The wheel is released a
        // single time, after the answer that lets the window go.
        QCOMPARE(chiamate, (std::vector<std::string>{"Uscita", "Uscita", "SganciaRotellina"}));
    }

    void ilPannelloSiSvuotaAllAzzeramento() {
        FrmMain f;
        f.Carica();
        f.RichTextBox1()->ImpostaRTF("{\\rtf1\\ansi testo\\par}");
        StatoFinestra().StatoPannello = 1;
        f.Ridisponi();
        f.show();
        QVERIFY(f.RichTextBox1()->isVisible());
        // The test does not call Ridisponi after the command, so the command has to hide the panel
        // by itself as well as empty its text.
        QVERIFY(f.CommandBars()->Scegli(320));
        QVERIFY(!f.RichTextBox1()->isVisible());
        QVERIFY(f.RichTextBox1()->toPlainText().isEmpty());
    }
};

QTEST_MAIN(FrmMainTest)
#include "frm_main_qtest.moc"
