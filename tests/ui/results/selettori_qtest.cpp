// The result selectors on the main window's combo boxes: one integer item
// data per item, fillers that run the handling exactly once with the
// signals blocked, the user's choice through `activated`, the model view's
// click, a large list filled in one step, the popup width, the graph area's
// mouse-down and the node table in the results panel.
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QToolTip>
#include <QHelpEvent>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/results.h"
#include "tests/support/fixture_risultati.h"
#include "present/window/altre_finestre.h"
#include "ui/main/frm_main.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "ui/widgets/rich_text.h"
#include "present/results/charts/stato_grafico.h"
#include "ui/results/collega_risultati_qt.h"
#include "present/results/voci/andamento.h"
#include "ui/results/selettori_qt.h"
#include "present/results/voci/selettori.h"

using namespace vantora;

class SelettoriQtTest : public QObject {
    Q_OBJECT

    std::unique_ptr<prova_risultati::Lavoro> lavoro;
    std::unique_ptr<ui::FrmMain> finestra;
    std::vector<std::string> log;

    void Registra() {
        voci::AgganciVoci& a = voci::Agganci();
        a.DisegnaPianta = [this] { log.push_back("pianta"); };
        a.TabellaCmbElemento = [this](Long e) { log.push_back("tabella " + std::to_string(e)); };
        a.ScriviRisultatiPali = [this](Long k) { log.push_back("pali " + std::to_string(k)); };
        a.ScriviWinklerPali = [this](Long k, Long p) {
            log.push_back("winkler " + std::to_string(k) + "/" + std::to_string(p));
        };
        a.ClickGraficoPali = [this](Single, Single) { log.push_back("click pali"); };
        a.Combo1Click = [this](Long n) { log.push_back("nodo " + std::to_string(n)); };
    }

private slots:
    void init() {
        lavoro = std::make_unique<prova_risultati::Lavoro>();
        ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
        pianta::StatoPianta() = pianta::StatoFinestraVista{};
        grafici::ScalaGrafico() = grafici::StatoScalaGrafico{};
        finestra = std::make_unique<ui::FrmMain>();
        finestra->resize(1200, 800);
        grafici::CollegaGraficiRisultati(finestra->PictureGraf());
        voci::CollegaVoci(finestra.get());
        Registra();
        log.clear();
    }
    void cleanup() {
        finestra.reset();
        grafici::ScollegaGraficiRisultati();
        voci::Agganci() = voci::AgganciVoci{};
        ui::Altre() = ui::AltreFinestre{};
        pianta::AzioniPianta() = pianta::AzioniVista{};
        lavoro.reset();
    }

    // Each filler fills with the signals blocked, selects the first item and
    // runs its handling once; the user's choice runs it once.
    void riempitori_data() {
        QTest::addColumn<int>("tipoVista");
        QTest::addColumn<int>("voci");
        QTest::addColumn<QString>("primo");
        QTest::addColumn<QString>("scelta");
        QTest::addRow("mode 3") << 3 << 3 << "tabella 1" << "tabella 2";
        QTest::addRow("mode 13") << 13 << 2 << "pianta" << "pianta";
        QTest::addRow("mode 18") << 18 << 4 << "pianta" << "pianta";
        QTest::addRow("mode 25") << 25 << 2 << "pali 1" << "pali 2";
        QTest::addRow("mode 35") << 35 << 2 << "winkler 1/1" << "winkler 2/1";
    }
    void riempitori() {
        QFETCH(int, tipoVista);
        QFETCH(int, voci);
        QFETCH(QString, primo);
        QFETCH(QString, scelta);
        ui::StatoFinestra().TipoVista = static_cast<Integer>(tipoVista);
        QComboBox* x = finestra->ComboBoxX();
        QSignalSpy attivati(x, &QComboBox::activated);
        QSignalSpy cambiati(x, &QComboBox::currentIndexChanged);
        voci::RiempitoreComboX(static_cast<Integer>(tipoVista))();
        QCOMPARE(x->count(), voci);
        QCOMPARE(x->currentIndex(), 0);
        QCOMPARE(attivati.count(), 0);
        QCOMPARE(cambiati.count(), 0);
        QCOMPARE(std::count(log.begin(), log.end(), "pianta"), 1);
        QVERIFY(std::find(log.begin(), log.end(), primo.toStdString()) != log.end());
        for (int i = 0; i < x->count(); ++i) QCOMPARE(x->itemData(i, Qt::UserRole).toInt(), tipoVista == 13 ? i : i + 1);

        // The user's choice: one key press, one handling.
        log.clear();
        x->setFocus();
        QTest::keyClick(x, Qt::Key_Down);
        QCOMPARE(x->currentIndex(), 1);
        QCOMPARE(attivati.count(), 1);
        QCOMPARE(std::count(log.begin(), log.end(), "pianta"), 1);
        QVERIFY(std::find(log.begin(), log.end(), scelta.toStdString()) != log.end());
        QCOMPARE(pianta::StatoPianta().VoceComboX, static_cast<Long>(x->itemData(1).toInt()));
    }

    // In mode 18 a choice in ComboBoxY rewrites the table and starts the
    // node list again at its first node.
    void cascataCedimenti() {
        Ris.PuntiCedimento.ridimensiona(2);
        for (Long i : {1, 2}) {
            PuntoCedimento& p = Ris.PuntiCedimento[i];
            p.Elemento = 3;
            p.Etichetta = i == 1 ? "N1" : "N2";
            p.Tipo = "PLT";
            p.CodiciErrore.ridimensiona(2);
            p.CaricoNetto.ridimensiona(2, 2);
            for (Vettore<Single>* v : {&p.Profondita, &p.RapportoTensioni, &p.Cedimento, &p.CedimentoLibero})
                v->ridimensiona(2);
        }
        finestra->PC1_label_ko()->show();
        ui::StatoFinestra().TipoVista = 18;
        voci::prepComboSup2();
        pianta::AzioniPianta().SelezionaVoceRisultati = [](int i) { voci::SelezionaVoceModello(i); };
        log.clear();
        pianta::AzioniPianta().SelezionaVoceRisultati(2);  // the model view's click on mat element 3
        QCOMPARE(finestra->ComboBoxX()->currentIndex(), 2);
        QCOMPARE(finestra->ComboBoxY()->count(), 2);
        QCOMPARE(finestra->Combo1()->count(), 2);
        QCOMPARE(finestra->Combo1()->itemText(1), QStringLiteral(" Nodo n. 02   (N2)"));
        QCOMPARE(log, (std::vector<std::string>{"nodo 1", "pianta"}));
        QVERIFY(finestra->RichTextBox1()->toPlainText().contains(QStringLiteral("Elemento: Platea 3")));
        QVERIFY(finestra->PC1_label_ko()->isHidden());

        finestra->Combo1()->setCurrentIndex(1);
        log.clear();
        finestra->ComboBoxY()->setFocus();
        QTest::keyClick(finestra->ComboBoxY(), Qt::Key_Down);
        QCOMPARE(log, (std::vector<std::string>{"nodo 1"}));
        QCOMPARE(finestra->Combo1()->currentIndex(), 0);
        QCOMPARE(pianta::StatoPianta().VoceComboY, 1);
        QVERIFY(finestra->RichTextBox1()->toPlainText().contains(QStringLiteral("Cmb. n. 008")));  // column 2
    }

    // An empty source list selects nothing and runs nothing; the window's
    // ribbon entries reach the fillers.
    void listaVuota() {
        Mod.ElencoElementiPali = {0};
        Mod.NumeroElementiPali = 0;
        ui::StatoFinestra().TipoVista = 23;
        ui::Altre().prepComboPro();
        QCOMPARE(finestra->ComboBoxX()->count(), 0);
        QCOMPARE(finestra->ComboBoxX()->currentIndex(), -1);
        QVERIFY(log.empty());
    }

    // A mat of 40,000 elements: one model reset, every item data at full
    // width, uniform item sizes, a popup as wide as the longest item.
    void listaGrande() {
        const Long n = 40000;
        Mod.Elementi.ridimensiona(n);
        Mod.NumElementi = n;
        Mod.ElencoElementiSup.assign(static_cast<std::size_t>(n) + 1, 0);
        for (Long i = 1; i <= n; ++i) {
            Mod.Elementi[i].Tipo = "PLT";
            Mod.Elementi[i].Nome = std::to_string(i);
            Mod.ElencoElementiSup[static_cast<std::size_t>(i)] = i;
        }
        Mod.NumeroElementiSup = n;
        ui::StatoFinestra().TipoVista = 18;
        QComboBox* x = finestra->ComboBoxX();
        QSignalSpy inseriti(x->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy azzerati(x->model(), &QAbstractItemModel::modelReset);
        voci::prepComboSup2();
        QCOMPARE(x->count(), static_cast<int>(n));
        QCOMPARE(inseriti.count(), 0);
        QCOMPARE(azzerati.count(), 1);
        QCOMPARE(x->itemData(static_cast<int>(n) - 1).toInt(), static_cast<int>(n));
        QCOMPARE(x->itemText(39999), QStringLiteral("Elem. platea n. 40000"));
        auto* vista = qobject_cast<QListView*>(x->view());
        QVERIFY(vista != nullptr && vista->uniformItemSizes());
        QVERIFY(x->view()->minimumWidth() >=
                QFontMetrics(x->view()->font()).horizontalAdvance(QStringLiteral("Elem. platea n. 40000")));
        // The choice of the last element keeps its 32-bit data.
        x->setCurrentIndex(static_cast<int>(n) - 1);
        voci::ComboBoxX_Click();
        QCOMPARE(pianta::StatoPianta().VoceComboX, n);
    }

    // A mat element's caption longer than the box: cut in the middle, so
    // that its number stays in sight, the whole caption as the tooltip; a
    // caption that fits is drawn whole, without tooltip. Other captions are
    // cut at the end.
    void captionTagliata_data() {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<bool>("tagliata");
        QTest::newRow("narrow box") << 150 << true;
        QTest::newRow("wide box") << 500 << false;
    }
    void captionTagliata() {
        QFETCH(int, larghezza);
        QFETCH(bool, tagliata);
        Mod.Elementi.ridimensiona(1);
        Mod.NumElementi = 1;
        Mod.Elementi[1].Tipo = "PLT";
        Mod.Elementi[1].Nome = "Platea n.  300001";
        Mod.ElencoElementiSup = {0, 1};
        Mod.NumeroElementiSup = 1;
        ui::StatoFinestra().TipoVista = 18;
        voci::prepComboSup2();
        QComboBox* x = finestra->ComboBoxX();
        x->setCurrentIndex(0);
        x->setFixedWidth(larghezza);
        finestra->show();
        x->show();
        QVERIFY(QTest::qWaitForWindowExposed(finestra.get()));
        const QString intero = QStringLiteral("Elem. platea n. Platea n.  300001");
        QCOMPARE(x->currentText(), intero);
        QCOMPARE(voci::CaptionSelettoreTagliata(x), tagliata);
        QStyleOptionComboBox opzione;
        opzione.initFrom(x);
        opzione.currentText = x->currentText();
        const QString mostrato = voci::TestoMostrato(x, opzione);
        QVERIFY(mostrato.endsWith(QStringLiteral("300001")));
        QVERIFY(mostrato.startsWith(QStringLiteral("Elem.")));
        QCOMPARE(mostrato == intero, !tagliata);
        // A caption that does not end with a number keeps its beginning.
        opzione.currentText = QStringLiteral("Cmb n.  4 - Combinazione SLE rara di esercizio (SLE rare)");
        const QString cmb = voci::TestoMostrato(x, opzione);
        QVERIFY(cmb.startsWith(QStringLiteral("Cmb n.  4")));
        QCOMPARE(cmb.endsWith(QChar(0x2026)), tagliata);
        // The box is drawn (through its own painting) without fault.
        QVERIFY(!x->grab().isNull());

        QToolTip::hideText();
        QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
        const QPoint centro = x->rect().center();
        QHelpEvent evento(QEvent::ToolTip, centro, x->mapToGlobal(centro));
        QApplication::sendEvent(x, &evento);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tagliata ? intero : QString());
        QToolTip::hideText();
    }

    // The graph area's mouse-down: the scale switch above mode 29.
    void mouseDown_data() {
        QTest::addColumn<int>("tipoVista");
        QTest::addColumn<bool>("clickPali");
        QTest::addRow("mode 33") << 33 << true;
        QTest::addRow("mode 23") << 23 << false;
        QTest::addRow("mode 35") << 35 << false;
    }
    void mouseDown() {
        QFETCH(int, tipoVista);
        QFETCH(bool, clickPali);
        ui::StatoFinestra().TipoVista = static_cast<Integer>(tipoVista);
        QWidget* g = finestra->PictureGraf();
        g->resize(400, 300);
        QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(390, 150), g->mapToGlobal(QPointF(390, 150)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g, &premuto);
        QCOMPARE(std::count(log.begin(), log.end(), "click pali"), clickPali ? 1 : 0);
    }
};

QTEST_MAIN(SelettoriQtTest)
#include "selettori_qtest.moc"
