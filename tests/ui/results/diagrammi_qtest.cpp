// The node selector, the drag read-outs and the cursor line on the main
// window, offscreen: structure of the persistent image and of the labels,
// never pixels for pixels of a whole picture.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/units.h"
#include "ui/main/frm_main.h"
#include "present/window/stato_finestra.h"
#include "ui/planview/riquadro.h"
#include "ui/widgets/rich_text.h"
#include "present/results/charts/stato_grafico.h"
#include "present/results/voci/diagrammi.h"
#include "ui/results/grafici_voci.h"
#include "present/results/voci/winkler_pali.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

// A plinth with its base at 150 cm in one layer of 1000 cm and a node with
// the settlement run's levels (1 the contact pressure, 2.. the profile from
// the base); a pile element with three Winkler points.
void PreparaModello(PuntoCedimento& p) {
    Mod = Modello{};
    Ris = Risultati{};
    Mod.Elementi.ridimensiona(2);
    Mod.NumElementi = 2;
    Elemento& e = Mod.Elementi[1];
    e.Tipo = "PLN";
    e.QuotaBase = 150;
    e.H = 50;
    e.Strat.Id = 1;
    e.Strat.NumStrati = 1;
    Mod.Strati.ridimensiona(1, 1);
    Mod.Strati(1, 1).Spessore = 1000;
    p = PuntoCedimento{};
    p.Elemento = 1;
    p.Etichetta = "N7";
    p.CodiciErrore.ridimensiona(0);
    p.Quote.ridimensiona(5);
    p.CaricoNetto.ridimensiona(1, 5);
    p.Profondita.ridimensiona(1);
    p.Quote[1] = 150;
    p.CaricoNetto(1, 1) = 2.2f;
    for (Long L = 2; L <= 5; ++L) {
        p.Quote[L] = 150 + 100.0f * static_cast<Single>(L - 2);
        p.CaricoNetto(1, L) = 3 - 0.5f * static_cast<Single>(L);
    }
    p.Profondita[1] = 450;

    Elemento& pl = Mod.Elementi[2];
    pl.Tipo = "PAL";
    pl.Numero = 12;
    pl.QuotaBase = 100;
    pl.H = 80;
    pl.DiametroPalo = 60;
    pl.LunghezzaPalo = 600;
    pl.Strat = e.Strat;
    Mod.ElencoElementiPali = {0, 2};
    Mod.NumeroElementiPali = 1;
    Mod.FlagWinklerPali = 1;
    Ris.WinklerPali.ridimensiona(1);
    WinklerPalo& w = Ris.WinklerPali[1];
    w.Elemento = 2;
    w.NumPunti = 3;
    w.Profondita.ridimensiona(3);
    w.KOrizzontale.ridimensiona(3);
    w.KVerticaleFusto.ridimensiona(3);
    for (Long i = 1; i <= 3; ++i) {
        w.Profondita[i] = 300.0f * static_cast<Single>(i - 1);
        w.KOrizzontale[i] = static_cast<Single>(i);
        w.KVerticaleFusto[i] = 0.5f * static_cast<Single>(i);
    }
    w.KVerticale = 3.25f;
    w.CedimentoPali.ridimensiona(1);
    w.ProfiliK.ridimensiona(1);
    w.ProfiliK[1].Quote.ridimensiona(2);
    w.ProfiliK[1].SigmaZ.ridimensiona(2);
    w.ProfiliK[1].Quote[1] = 600;
    w.ProfiliK[1].Quote[2] = 900;
    w.ProfiliK[1].SigmaZ[1] = 4;
    w.ProfiliK[1].SigmaZ[2] = 2;
}

}  // namespace

class DiagrammiTest : public QObject {
    Q_OBJECT

    RegistroMessaggi registro;
    std::unique_ptr<FrmMain> f;
    PuntoCedimento punto, fallito;
    Long voceX = 1, voceY = 0;

    pianta::RiquadroPianta& Grafico() { return *static_cast<pianta::RiquadroPianta*>(f->PictureGraf()); }
    QImage Immagine() {
        Grafico().Superficie_().Termina();
        return Grafico().Superficie_().Immagine().copy();
    }
    // A mouse move over the graph area with the given buttons held.
    void Muovi(int y, Qt::MouseButtons pulsanti) {
        const QPointF pos(40, y);
        QMouseEvent e(QEvent::MouseMove, pos, f->PictureGraf()->mapToGlobal(pos), Qt::NoButton, pulsanti,
                      Qt::NoModifier);
        QApplication::sendEvent(f->PictureGraf(), &e);
    }
    void Nodi() {
        QComboBox* c = f->Combo1();
        c->clear();
        c->addItem(QStringLiteral(" Nodo n. 01   (N7)"), 1);
        c->addItem(QStringLiteral(" Nodo n. 02   (N8)"), 2);
    }
    void Scegli(int indice) {
        f->Combo1()->setCurrentIndex(indice);
        emit f->Combo1()->activated(indice);
    }
    static int Rosse(const QImage& im) {
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if ((im.pixel(x, y) & 0xffffff) == 0xff0000) ++n;
        return n;
    }

private slots:
    void init() {
        ImpostaMessaggi(&registro);
        Imp.IndiceUnitaLunghezza = 1;  // cm, daN
        Imp.IndiceUnitaForza = 6;
        AggiornaFattoriUnita();
        StatoFinestra() = StatoFinestraPrincipale{};
        voci::Diagrammi() = voci::StatoDiagrammi{};
        PreparaModello(punto);
        fallito = punto;
        fallito.CodiciErrore[0] = 8;
        voceX = 1;
        voceY = 0;
        voci::FontiGrafico().VoceComboX = [this] { return voceX; };
        voci::FontiGrafico().VoceComboY = [this] { return voceY; };
        voci::FontiGrafico().PuntoNodo = [this](Long n) -> const PuntoCedimento* {
            return n == 1 ? &punto : n == 2 ? &fallito : nullptr;
        };
        f = std::make_unique<FrmMain>();
        f->Carica();
        f->resize(1200, 800);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        StatoFinestra().TipoVista = 18;
        StatoFinestra().StatoPannello = 9;
        f->Ridisponi();
        QApplication::processEvents();
        QVERIFY(f->PictureGraf()->isVisible());
        QVERIFY(grafici::PictureGraf() == &Grafico().Superficie_());
    }
    void cleanup() {
        f.reset();
        QVERIFY(voci::Etichette() == nullptr);
        voci::FontiGrafico() = voci::FontiGraficoVoci{};
        ImpostaMessaggi(nullptr);
        StatoFinestra() = StatoFinestraPrincipale{};
        Mod = Modello{};
        Ris = Risultati{};
    }

    // The labels as the window made them: thin box, tooltip background,
    // 8.25-point sans, each in its colour.
    void etichetteDelGrafico() {
        for (QLabel* l : {f->PC1_label_ko(), f->PC1_label_kv(), f->PC1_label_kpunta(), f->PC1_label_TEN()}) {
            QCOMPARE(l->parentWidget(), f->PictureGraf());
            QCOMPARE(l->frameShape(), QFrame::Box);
            QCOMPARE(l->font().pointSizeF(), 8.25);
            QCOMPARE(l->palette().color(QPalette::Window),
                     QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase));
        }
        QCOMPARE(f->PC1_label_ko()->palette().color(QPalette::WindowText), QColor(0, 160, 240));
        QCOMPARE(f->PC1_label_TEN()->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    }

    // A choice in the node selector draws the node's column with its red
    // profile and names the node at the top right.
    void sceltaDelNodo() {
        Nodi();
        Scegli(0);
        QCOMPARE(voci::Diagrammi().NodoCorrente, Long{1});
        const QImage im = Immagine();
        QVERIFY(Rosse(im) > 20);
        QLabel* kv = f->PC1_label_kv();
        QVERIFY(kv->isVisible());
        QCOMPARE(kv->text(), QStringLiteral(" Nodo: N7 "));
        QCOMPARE(kv->x() + kv->width(), f->PictureGraf()->width() - 1);
        QCOMPARE(kv->y(), 0);
        QVERIFY(!f->PC1_label_ko()->isVisible());
        // The filler's own run of the handling.
        f->Combo1()->setCurrentIndex(-1);
        Combo1_Click(*f);
        QCOMPARE(voci::Diagrammi().NodoCorrente, Long{1});  // no entry chosen: nothing
    }

    void trascinamento_data() {
        QTest::addColumn<int>("pulsanti");
        QTest::addColumn<int>("tipoVista");
        QTest::addColumn<bool>("lettura");
        QTest::newRow("left button, mode 18") << int(Qt::LeftButton) << 18 << true;
        QTest::newRow("no button") << int(Qt::NoButton) << 18 << false;
        QTest::newRow("right button") << int(Qt::RightButton) << 18 << false;
        QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << 18 << false;
        QTest::newRow("left button, mode 3") << int(Qt::LeftButton) << 3 << false;
    }
    void trascinamento() {
        QFETCH(int, pulsanti);
        QFETCH(int, tipoVista);
        QFETCH(bool, lettura);
        Nodi();
        Scegli(0);
        StatoFinestra().TipoVista = static_cast<Integer>(tipoVista);
        const auto& Q = voci::Diagrammi().QuoteGrafico;
        QVERIFY(Q.size() >= 3);
        const int y = static_cast<int>((Q[1] + Q[2]) / 2);
        const QImage prima = Immagine();
        Muovi(y, Qt::MouseButtons(pulsanti));
        QLabel* ko = f->PC1_label_ko();
        QCOMPARE(ko->isVisible(), lettura);
        QCOMPARE(Immagine() != prima, lettura);
        if (!lettura) return;
        // The carriage return of the caption is a line break.
        QVERIFY(ko->text().startsWith(QStringLiteral(" Z= -")));
        QVERIFY(ko->text().contains(QStringLiteral(" cm \n  Sigm.Z= ")));
        QVERIFY(ko->height() > 2 * ko->fontMetrics().height() - 2);
        QCOMPARE(ko->y() + ko->height(), y);
        QCOMPARE(ko->x(), 3);
        QVERIFY(ko->width() < f->PictureGraf()->width());
    }

    // Two moves: the second pass over the first row restores it exactly;
    // the new row carries the XOR of QBColor(10) on white where dotted.
    void lineaXorRipristinata() {
        Nodi();
        Scegli(0);
        const auto& Q = voci::Diagrammi().QuoteGrafico;
        const int a = static_cast<int>(Q[1]) + 3, b = static_cast<int>(Q[2]) - 3;
        const QImage prima = Immagine();
        Muovi(a, Qt::LeftButton);
        const QImage dopoA = Immagine();
        QVERIFY(dopoA != prima);
        Muovi(b, Qt::LeftButton);
        const QImage dopoB = Immagine();
        for (int x = 0; x < prima.width(); ++x) QCOMPARE(dopoB.pixel(x, a), prima.pixel(x, a));
        int cambiati = 0, magenta = 0;
        for (int x = 0; x < prima.width(); ++x) {
            if (dopoB.pixel(x, b) != prima.pixel(x, b)) ++cambiati;
            if (prima.pixel(x, b) == qRgb(255, 255, 255) && dopoB.pixel(x, b) == qRgb(255, 0, 255)) ++magenta;
        }
        QVERIFY(cambiati > 0);
        QVERIFY2(cambiati < prima.width(), "dotted");
        QVERIFY(magenta > 0);
        // Every other row is as before.
        for (int y = 0; y < prima.height(); ++y) {
            if (y == b) continue;
            for (int x = 0; x < prima.width(); x += 5) QCOMPARE(dopoB.pixel(x, y), prima.pixel(x, y));
        }
    }

    // A failed node: the column without its profile, the mouse ignored
    // until the next node is drawn.
    void nodoFallito() {
        Nodi();
        Scegli(1);
        QCOMPARE(Rosse(Immagine()), 0);
        QVERIFY(!voci::GraficoInAscolto());
        const QImage prima = Immagine();
        Muovi(200, Qt::LeftButton);
        QCOMPARE(Immagine(), prima);
        QVERIFY(!f->PC1_label_ko()->isVisible());
        Scegli(0);
        QVERIFY(voci::GraficoInAscolto());
        const auto& Q = voci::Diagrammi().QuoteGrafico;
        Muovi(static_cast<int>(Q[2]), Qt::LeftButton);
        QVERIFY(f->PC1_label_ko()->isVisible());
    }

    // The pile Winkler view: the panel in one assignment, the tip label
    // centred, and the three read-outs while dragging.
    void winklerPali() {
        StatoFinestra().TipoVista = 35;
        StatoFinestra().StatoPannello = 6;
        voceY = 1;  // the pile
        f->Ridisponi();
        QApplication::processEvents();
        f->PC1_label_TEN()->show();
        ScriviWinklerPaliFinestra(*f, 1, 1);
        QCOMPARE(f->RichTextBox1()->RTF(), voci::ScriviWinklerPali(1, 1));
        QVERIFY(!f->PC1_label_TEN()->isVisible());
        QLabel* punta = f->PC1_label_kpunta();
        QVERIFY(punta->isVisible());
        QCOMPARE(punta->text(), QStringLiteral(" Kv punta = ") + QString::fromStdString(FormattaNumeroLocale(3.25, 5)) +
                                        QStringLiteral(" daN/cm"));
        QVERIFY(std::abs(punta->x() - (f->PictureGraf()->width() - punta->width()) / 2) <= 1);
        const auto& Q = voci::Diagrammi().QuoteGrafico;
        const auto& A = voci::Diagrammi().QuoteTensioniGrafico;
        QVERIFY(Q.size() == 4 && A.size() == 3);
        const int y = static_cast<int>(A[1]) + 1;
        QVERIFY(y <= Q[3]);
        Muovi(y, Qt::LeftButton);
        for (QLabel* l : {f->PC1_label_ko(), f->PC1_label_kv(), f->PC1_label_TEN()}) {
            QVERIFY2(l->isVisible(), qPrintable(l->objectName()));
            QVERIFY(l->x() >= 0 && l->x() + l->width() <= f->PictureGraf()->width());
        }
        QVERIFY(f->PC1_label_ko()->text().startsWith(QStringLiteral(" Ko = ")));
        QVERIFY(f->PC1_label_TEN()->text().contains(QStringLiteral(" cm \n Sigm.Z = ")));
        QCOMPARE(f->PC1_label_kv()->x(), f->PictureGraf()->width() - f->PC1_label_kv()->width() - 2);
    }
};

QTEST_MAIN(DiagrammiTest)
#include "diagrammi_qtest.moc"
