// The result charts and diagrams of the example job keep their drawing when
// the main window is resized, when a window covers them and goes, and when
// the window changes screen: each view picked from its ribbon command, then
// what the widget paints measured structurally (how much is drawn, how far
// it reaches), never compared with a stored picture.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <algorithm>
#include <map>
#include <vector>

#include "app/run_calculation.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/units.h"
#include "present/results/voci/diagrammi.h"
#include "present/window/esegui.h"
#include "present/window/stato_finestra.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/planview/riquadro.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

// What a widget paints itself (its picture, not the labels laid over it),
// at its device pixel ratio.
QImage Dipinto(QWidget* w) {
    const qreal r = w->devicePixelRatioF();
    QImage im(w->size() * r, QImage::Format_RGB32);
    im.setDevicePixelRatio(r);
    im.fill(Qt::magenta);
    w->render(&im, QPoint(), QRegion(), QWidget::RenderFlags());
    return im;
}

// The drawing in a painted picture: the pixels of any colour but the
// background's (the commonest), and the rows and columns they span.
struct Tratto {
    qint64 pixel = 0;
    int alto = 0, basso = -1, sinistra = 0, destra = -1;
    int Altezza() const { return basso - alto + 1; }
    int Larghezza() const { return destra - sinistra + 1; }
};

Tratto Disegno(const QImage& im) {
    std::map<QRgb, qint64> conta;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) ++conta[im.pixel(x, y)];
    QRgb sfondo = 0;
    qint64 piu = -1;
    for (const auto& [c, n] : conta)
        if (n > piu) {
            piu = n;
            sfondo = c;
        }
    Tratto t;
    t.alto = im.height();
    t.sinistra = im.width();
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            if (im.pixel(x, y) == sfondo) continue;
            ++t.pixel;
            t.alto = std::min(t.alto, y);
            t.basso = std::max(t.basso, y);
            t.sinistra = std::min(t.sinistra, x);
            t.destra = std::max(t.destra, x);
        }
    return t;
}

// The rows of a painted picture that hold a dotted line across it: many
// changes of colour from one pixel to the next along the row, where the
// drawing's own rows (layer outlines, diagram steps) have a few.
std::vector<int> RighePunteggiate(const QImage& im) {
    std::vector<int> righe;
    const qreal r = im.devicePixelRatio();
    for (int y = 0; y < im.height(); ++y) {
        int cambi = 0;
        for (int x = 1; x < im.width(); ++x) cambi += im.pixel(x, y) != im.pixel(x - 1, y) ? 1 : 0;
        if (cambi > im.width() / 4) righe.push_back(int(y / r));
    }
    righe.erase(std::unique(righe.begin(), righe.end()), righe.end());
    return righe;
}

QByteArray Descrivi(const char* fase, const Tratto& t, const QImage& im) {
    return QByteArray(fase) + ": " + QByteArray::number(t.pixel) + " drawn pixels spanning " +
           QByteArray::number(t.Larghezza()) + " x " + QByteArray::number(t.Altezza()) + " of " +
           QByteArray::number(im.width()) + " x " + QByteArray::number(im.height());
}

}  // namespace

class RidisegnoTest : public QObject {
    Q_OBJECT

    QTemporaryDir cartella_;
    RegistroMessaggi registro_;
    std::unique_ptr<FinestreDesktop> finestre_;
    FrmMain* f_ = nullptr;

    void Calcola(std::size_t tipo) {
        QVERIFY(CalcoliProgramma()[tipo]);
        (void)CalcoliProgramma()[tipo]();
    }

    QWidget* Vista(bool grafico) const { return grafico ? f_->PictureGraf() : f_->Picture1(); }

    // The window at a size, its layout settled.
    void Dimensiona(int w, int h) {
        f_->resize(w, h);
        QApplication::processEvents();
        QCOMPARE(f_->size(), QSize(w, h));
    }

    // Checks that the painted picture holds a drawing that fills it: as
    // much as `prima` drew in proportion to the size, over most of its
    // height and width.
    void Verifica(const char* fase, QWidget* w, const Tratto& prima, const QSize& dimensionePrima) {
        const QImage im = Dipinto(w);
        const Tratto t = Disegno(im);
        const QByteArray d = Descrivi(fase, t, im);
        const double scala = double(w->width() * w->height()) / double(dimensionePrima.width() * dimensionePrima.height());
        QVERIFY2(t.pixel > 0.3 * double(prima.pixel) * std::min(1.0, scala), d.constData());
        QVERIFY2(t.Altezza() > im.height() / 2 && t.Larghezza() > im.width() / 2, d.constData());
    }

private slots:
    void initTestCase() {
        QVERIFY(cartella_.isValid());
        std::error_code e;
        std::filesystem::copy(VANTORA_SORGENTI "/data/examples/Esempio_data",
                              (cartella_.path() + "/Esempio_data").toStdString(),
                              std::filesystem::copy_options::recursive, e);
        QVERIFY2(!e, e.message().c_str());
        registro_.risposta = Risposta::No;
        ImpostaMessaggi(&registro_);
        CollegaTuttiServizi();
        finestre_ = std::make_unique<FinestreDesktop>();
        finestre_->Collega();
        const StatoAvvio s = Main(("inter_geot" + cartella_.path() + "/Esempio_data/geo/").toStdString());
        QVERIFY(s.ok());
        f_ = finestre_->Principale();
        f_->resize(1100, 720);
        f_->show();
        QVERIFY(QTest::qWaitForWindowExposed(f_));
        // Bearing, settlements (oedometric: the single-element view and
        // the maps 12 and 15), piles, pile Winkler constants.
        Imp.MetodoCedimenti = 2;
        for (const std::size_t tipo : {1u, 2u, 4u, 3u}) Calcola(tipo);
    }

    void cleanupTestCase() {
        StatoFinestra().TipoVista = 0;
        StatoFinestra().StatoPannello = 0;
        finestre_.reset();
        Serv() = Servizi{};
        ImpostaMessaggi(nullptr);
    }

    void drawingKept_data() {
        QTest::addColumn<int>("comando");
        QTest::addColumn<int>("tipoVista");
        QTest::addColumn<bool>("grafico");  // the graph area, else the plan view
        QTest::newRow("pile Winkler diagrams") << 163 << 35 << true;
        QTest::newRow("node soil column") << 225 << 18 << true;
        QTest::newRow("load-settlement chart") << 233 << 33 << true;
        QTest::newRow("bearing bar chart") << 204 << 3 << true;
        QTest::newRow("pile check bar chart") << 223 << 23 << true;
        QTest::newRow("settlement map") << 212 << 12 << false;
        QTest::newRow("stress map") << 210 << 15 << false;
    }
    void drawingKept() {
        QFETCH(int, comando);
        QFETCH(int, tipoVista);
        QFETCH(bool, grafico);
        Dimensiona(1100, 720);
        Esegui(comando);
        QApplication::processEvents();
        QCOMPARE(StatoFinestra().TipoVista, Integer(tipoVista));
        QWidget* w = Vista(grafico);
        QVERIFY(w->isVisible());
        const QSize dimensione = w->size();
        const Tratto prima = Disegno(Dipinto(w));
        QVERIFY2(prima.pixel > 500, Descrivi("picked", prima, Dipinto(w)).constData());

        // Larger, then smaller than at first.
        Dimensiona(1500, 980);
        QVERIFY(w->height() > dimensione.height());
        Verifica("larger", w, prima, dimensione);
        Dimensiona(1000, 660);
        Verifica("smaller", w, prima, dimensione);

        // A window over it, then gone.
        {
            QDialog copertura(f_);
            copertura.setGeometry(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
            copertura.show();
            QApplication::processEvents();
            copertura.hide();
        }
        QApplication::processEvents();
        Verifica("uncovered", w, prima, dimensione);

        // Another screen: the picture is made again (its image is emptied
        // first, as a ratio it no longer fits would spoil it).
        auto* riquadro = static_cast<pianta::RiquadroPianta*>(w);
        riquadro->Superficie_().Ridimensiona(w->size());
        QCOMPARE(Disegno(Dipinto(w)).pixel, qint64(0));
        QEvent schermo(QEvent::ScreenChangeInternal);
        QApplication::sendEvent(w, &schermo);
        QApplication::processEvents();
        Verifica("another screen", w, prima, dimensione);
    }

    // The read-outs over the depth diagrams follow the new drawing: the
    // cursor line drawn again at the same depth (the same fraction of the
    // way between the same two points), its read-out beside it, the pile's
    // tip label centred; and a drag over the new drawing reads it.
    void readOutsFollow_data() {
        QTest::addColumn<int>("comando");
        QTest::newRow("pile Winkler diagrams") << 163;
        QTest::newRow("node soil column") << 225;
    }
    void readOutsFollow() {
        QFETCH(int, comando);
        Dimensiona(1100, 720);
        Esegui(comando);
        QApplication::processEvents();
        QWidget* g = f_->PictureGraf();
        const voci::StatoDiagrammi& d = voci::Diagrammi();
        const auto& Q = d.QuoteGrafico;
        QVERIFY(Q.size() >= 3);
        const auto trascina = [g](double y) {
            const QPointF p(g->width() / 2, y);
            QMouseEvent e(QEvent::MouseMove, p, g->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(g, &e);
        };
        // A quarter of the way from point 1 to point 2.
        trascina(Q[1] + 0.25 * (Q[2] - Q[1]));
        QLabel* ko = f_->PC1_label_ko();
        QVERIFY(ko->isVisible());
        const auto frazione = [&d, &Q] { return (d.PuntoGraficoCorrente - Q[1]) / (Q[2] - Q[1]); };
        const double primaFrazione = frazione();
        const Single ultimaPrima = Q.back();

        for (const QSize finestra : {QSize(1500, 980), QSize(1000, 660)}) {
            Dimensiona(finestra.width(), finestra.height());
            QVERIFY(Q.back() != ultimaPrima);
            QVERIFY(Q.back() < g->height());
            QVERIFY(d.PuntoGraficoCorrente != 0);
            // Rows are whole pixels: a pixel's worth of the span.
            QVERIFY2(std::abs(frazione() - primaFrazione) <= 1.5 / (Q[2] - Q[1]),
                     qPrintable(QStringLiteral("%1 then %2").arg(primaFrazione).arg(frazione())));
            QVERIFY(ko->isVisible());
            QVERIFY(std::abs(ko->y() + ko->height() - d.PuntoGraficoCorrente) <= 3);
            if (comando == 163) {
                QLabel* punta = f_->PC1_label_kpunta();
                QVERIFY(punta->isVisible());
                QVERIFY(std::abs(punta->x() - (g->width() - punta->width()) / 2) <= 1);
            } else {
                QVERIFY(f_->PC1_label_kv()->isVisible());  // the node's name
            }
        }
        // The line itself is on the new picture: a drag further down takes
        // it off its row (XOR) and draws it on the new one, nothing else.
        const Long riga = d.PuntoGraficoCorrente;
        const int sotto = int((riga + Q.back()) / 2);
        QVERIFY(sotto > riga + 8);
        const QImage con = Dipinto(g);
        trascina(sotto);
        const QImage senza = Dipinto(g);
        const qreal r = g->devicePixelRatioF();
        const auto riga_ = [&](const QImage& im, double y) {
            const int yy = int(y * r);
            return QByteArray(reinterpret_cast<const char*>(im.constScanLine(yy)), int(im.bytesPerLine()));
        };
        QVERIFY(riga_(con, riga) != riga_(senza, riga));
        QVERIFY(riga_(con, sotto) != riga_(senza, sotto));
        QCOMPARE(riga_(con, riga + 4), riga_(senza, riga + 4));
        QCOMPARE(riga_(con, riga - 4), riga_(senza, riga - 4));
    }

    // A drag from inside the pile to below its tip leaves two cursor lines:
    // the Winkler constants' at the last row inside the pile, the stress
    // diagram's below the tip. Each stays at its depth, with the read-outs
    // it had, through a resize, a window over it and a change of screen.
    void pileReadOutsKeepTheirDepth() {
        const Long lunghezza = Imp.IndiceUnitaLunghezza, forza = Imp.IndiceUnitaForza;
        Imp.IndiceUnitaLunghezza = 0;  // m
        Imp.IndiceUnitaForza = 3;      // ton
        AggiornaFattoriUnita();
        struct Ripristina {
            Long l, f;
            ~Ripristina() {
                Imp.IndiceUnitaLunghezza = l;
                Imp.IndiceUnitaForza = f;
                AggiornaFattoriUnita();
            }
        } ripristina{lunghezza, forza};

        Dimensiona(1100, 720);
        Esegui(163);
        QApplication::processEvents();
        auto* g = static_cast<pianta::RiquadroPianta*>(f_->PictureGraf());
        const voci::StatoDiagrammi& d = voci::Diagrammi();
        const auto& Q = d.QuoteGrafico;
        const auto& A = d.QuoteTensioniGrafico;
        QVERIFY(Q.size() >= 3);
        QVERIFY2(A.size() >= 3 && A.back() > Q.back() + 20, "no stress diagram below the tip");

        // Pressed inside the pile, dragged down past its tip.
        const int x = g->width() / 2;
        const int da = int(Q[1] + 0.5 * (Q[2] - Q[1]));
        const int a = int(Q.back() + 0.4 * (A.back() - Q.back()));
        QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(x, da), g->mapToGlobal(QPointF(x, da)), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g, &premuto);
        for (int y = da;; y = std::min(y + 3, a)) {
            QMouseEvent mosso(QEvent::MouseMove, QPointF(x, y), g->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(g, &mosso);
            if (y == a) break;
        }
        QMouseEvent rilasciato(QEvent::MouseButtonRelease, QPointF(x, a), g->mapToGlobal(QPointF(x, a)),
                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g, &rilasciato);

        QLabel* ko = f_->PC1_label_ko();
        QLabel* kv = f_->PC1_label_kv();
        QLabel* ten = f_->PC1_label_TEN();
        QVERIFY(d.PuntoGraficoCorrente != 0 && d.PuntoGraficoCorrente <= Q.back());
        QCOMPARE(d.PuntoTensioniCorrente, Long(a));
        QVERIFY(ko->isVisible() && kv->isVisible() && ten->isVisible());
        const QString testoKo = ko->text(), testoKv = kv->text(), testoTen = ten->text();
        QVERIFY2(testoTen.contains(QStringLiteral(" m")) && testoTen.contains(QStringLiteral("ton/m")),
                 qPrintable(testoTen));
        qInfo("after the drag: %s | %s | %s", qPrintable(testoKo), qPrintable(testoKv),
              qPrintable(QString(testoTen).replace(QLatin1Char('\n'), QLatin1Char('/'))));

        // The depth of a row as the fraction of the column below the ground
        // line, on a picture h pixels high.
        const auto frazione = [](double riga, int h) {
            const double terreno = std::nearbyint(0.1 * (h - 1));
            return (riga - terreno) / (h - 1 - terreno);
        };
        const double fK = frazione(d.PuntoGraficoCorrente, g->height());
        const double fT = frazione(d.PuntoTensioniCorrente, g->height());
        {
            const std::vector<int> righe = RighePunteggiate(Dipinto(g));
            QCOMPARE(righe, (std::vector<int>{int(d.PuntoGraficoCorrente), int(d.PuntoTensioniCorrente)}));
        }

        // What must hold after each change: the two lines on the picture at
        // the rows of their depths (within the half pixel of rounding),
        // nothing else dotted; the read-outs as they were, beside them.
        const auto verifica = [&](const char* fase) {
            const QByteArray nome(fase);
            const int h = g->height();
            const std::vector<int> righe = RighePunteggiate(Dipinto(g));
            QVERIFY2(righe.size() == 2, (nome + ": dotted rows " + QByteArray::number(qsizetype(righe.size()))).constData());
            QCOMPARE(Long(righe[0]), d.PuntoGraficoCorrente);
            QCOMPARE(Long(righe[1]), d.PuntoTensioniCorrente);
            const double pixel = 1.0 / (h - 1 - std::nearbyint(0.1 * (h - 1)));
            QVERIFY2(std::abs(frazione(righe[0], h) - fK) <= 0.5 * pixel + 1e-9, nome.constData());
            QVERIFY2(std::abs(frazione(righe[1], h) - fT) <= 0.5 * pixel + 1e-9, nome.constData());
            // The tip still below the first line and above the second.
            QVERIFY2(righe[0] <= Q.back() + 0.5 && righe[1] > Q.back(), nome.constData());
            QVERIFY2(ko->isVisible() && kv->isVisible() && ten->isVisible(), nome.constData());
            QCOMPARE(ko->text(), testoKo);
            QCOMPARE(kv->text(), testoKv);
            QCOMPARE(ten->text(), testoTen);
            QCOMPARE(ko->x(), 2);
            QCOMPARE(ko->y() + ko->height() + 2, righe[0]);
            QCOMPARE(kv->x() + kv->width() + 2, g->width());
            QCOMPARE(ten->x(), 2);
            // Above its line, or below it near the top of the diagram.
            QCOMPARE(ten->y(), ten->height() + 4 > righe[1] - A[1] ? righe[1] + 2 : righe[1] - (ten->height() + 2));
        };

        for (const QSize finestra : {QSize(1500, 980), QSize(1000, 660), QSize(1100, 720)}) {
            Dimensiona(finestra.width(), finestra.height());
            verifica(qPrintable(QStringLiteral("%1 x %2").arg(finestra.width()).arg(finestra.height())));
            if (QTest::currentTestFailed()) return;
        }
        {
            QDialog copertura(f_);
            copertura.setGeometry(QRect(g->mapToGlobal(QPoint(0, 0)), g->size()));
            copertura.show();
            QApplication::processEvents();
            copertura.hide();
        }
        QApplication::processEvents();
        verifica("uncovered");
        if (QTest::currentTestFailed()) return;
        QEvent schermo(QEvent::ScreenChangeInternal);
        QApplication::sendEvent(g, &schermo);
        QApplication::processEvents();
        verifica("another screen");
        if (QTest::currentTestFailed()) return;

        // The next drag reads the new drawing: its lines move from the rows
        // the redraw put them on, nothing is left behind.
        QMouseEvent ancora(QEvent::MouseMove, QPointF(x, Q[1] + 1), g->mapToGlobal(QPointF(x, Q[1] + 1)), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g, &ancora);
        QCOMPARE(RighePunteggiate(Dipinto(g)), (std::vector<int>{int(Q[1] + 1), int(d.PuntoTensioniCorrente)}));
    }
};

QTEST_MAIN(RidisegnoTest)
#include "ridisegno_qtest.moc"
