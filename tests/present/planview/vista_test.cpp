// View window and zoom: the mapping both ways, the fit of the extents with
// its edge cases, the zoom steps, the previous view and the zoom rectangle.
#include <cmath>

#include "tests/present/planview/fixture_pianta.h"
#include "present/planview/mouse.h"
#include "present/planview/pianta.h"

namespace vantora::pianta::test {
namespace {

class Vista_ : public FixturePianta {
protected:
    // One element whose four corners span the rectangle.
    static void Rettangolo(Single x0, Single y0, Single x1, Single y1) {
        Elemento e;
        e.Tipo = "PLN";
        e.Vertici = {{{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}};
        Aggiungi(e);
    }
};

TEST_F(Vista_, ModelToPictureAndBackWithinSinglePrecision) {
    Vista().FinestraVista = {-123.4f, 876.6f, -50.25f, 700};
    Vista().ScalaFinestra = 0.4f;
    for (Single x : {-123.4f, 0.0f, 17.3f, 500.125f, 876.6f, 12345.67f}) {
        const Single ritorno = XModello(XVideo(x), Vista().ScalaFinestra);
        EXPECT_NEAR(ritorno, x, std::max(1000.0f, std::fabs(x)) * 1e-6f) << x;
    }
    for (Single y : {-50.25f, 0.0f, 333.3f, 700.0f}) {
        const Single ritorno = YModello(YVideo(y), Vista().ScalaFinestra);
        EXPECT_NEAR(ritorno, y, std::max(1000.0f, std::fabs(y)) * 1e-6f) << y;
    }
    EXPECT_FLOAT_EQ(YVideo(-50.25f), 300);
    EXPECT_FLOAT_EQ(XVideo(-123.4f), 0);
}

TEST_F(Vista_, ModelOnOneHorizontalLineUsesTheWidthAndIsCentredVertically) {
    Rettangolo(0, 0, 100, 0);
    VistaEstesa();
    EXPECT_NEAR(Vista().ScalaFinestra, 400 / (100 + 2 * 100 / 8.8), 1e-4);
    EXPECT_NEAR(YVideo(0), 150, 1e-3);
    EXPECT_NEAR(Vista().FinestraVista.YMax - Vista().FinestraVista.YMin, 300 / Vista().ScalaFinestra, 1e-3);
    EXPECT_NEAR(XVideo(50), 200, 1e-3);
}

TEST_F(Vista_, CoincidentCornersGiveScaleOneAtThePictureCentre) {
    Rettangolo(50, 70, 50, 70);
    VistaEstesa();
    EXPECT_FLOAT_EQ(Vista().ScalaFinestra, 1);
    EXPECT_FLOAT_EQ(XVideo(50), 200);
    EXPECT_FLOAT_EQ(YVideo(70), 150);
}

TEST_F(Vista_, EmptyModelIsCentredOnTheOriginAtOnePixelPerCm) {
    Mod.Elementi.ridimensiona(1);
    VistaEstesa();
    EXPECT_FLOAT_EQ(Vista().ScalaFinestra, 1);
    EXPECT_FLOAT_EQ(XVideo(0), 200);
    EXPECT_FLOAT_EQ(YVideo(0), 150);
    ASSERT_EQ(pic.Di(Primitiva::Tipo::Pulisci).size(), 1u);
    EXPECT_EQ(pic.registro.size(), 1u);
}

TEST_F(Vista_, TinyModelStopsAtScale1000) {
    struct Caso {
        Single dx, dy;
        bool centratoInVerticale;
    } casi[] = {{0.1f, 0.01f, true}, {0.01f, 0.1f, false}};
    for (const Caso& c : casi) {
        Mod = Modello{};
        Rettangolo(0, 0, c.dx, c.dy);
        VistaEstesa();
        EXPECT_FLOAT_EQ(Vista().ScalaFinestra, 1000);
        EXPECT_NEAR(XVideo(c.dx / 2), 200, 1e-2);
        if (c.centratoInVerticale)
            EXPECT_NEAR(YVideo(c.dy / 2), 150, 1e-2);
        else
            EXPECT_NEAR(YVideo(0), 300 - 1000 * c.dy / 8.8, 1e-2);  // row H shows YMin
    }
}

TEST_F(Vista_, ZoomStepsAndPreviousView) {
    VistaUnitaria();
    const Finestra iniziale = Vista().FinestraVista;
    ASSERT_TRUE(ZoomOut());
    EXPECT_EQ(Vista().FinestraPrecedente, iniziale);
    EXPECT_NEAR(Vista().FinestraVista.XMax - Vista().FinestraVista.XMin, 440, 1e-3);
    ASSERT_TRUE(ZoomIn());
    EXPECT_NEAR(Vista().FinestraVista.XMax - Vista().FinestraVista.XMin, 396, 1e-3);  // 400 x 1.1 x 0.9
    EXPECT_NE(Vista().FinestraVista, iniziale);
    const Finestra a = Vista().FinestraVista, b = Vista().FinestraPrecedente;
    VistaPrecedente();
    EXPECT_EQ(Vista().FinestraVista, b);
    VistaPrecedente();
    EXPECT_EQ(Vista().FinestraVista, a);
    EXPECT_NEAR(Vista().ScalaFinestra, ScalaVista(a), 1e-6);
}

TEST_F(Vista_, ZoomInRefusedAtThreeMillimetresStillSavesThePreviousWindow) {
    Vista().FinestraVista = {0, 0.3, 0, 0.2};
    Vista().FinestraPrecedente = {0, 1, 0, 1};
    Vista().ScalaFinestra = 1000;
    EXPECT_FALSE(ZoomIn());
    EXPECT_EQ(Vista().FinestraVista, (Finestra{0, 0.3, 0, 0.2}));
    EXPECT_EQ(Vista().FinestraPrecedente, Vista().FinestraVista);
    VistaPrecedente();
    EXPECT_EQ(Vista().FinestraVista, (Finestra{0, 0.3, 0, 0.2}));
}

TEST_F(Vista_, ZoomThatWouldLeaveANonFiniteWindowIsRefused) {
    Vista().FinestraVista = {-1.7e308, 1.7e308, 0, 1};
    Vista().ScalaFinestra = 1;
    EXPECT_FALSE(ZoomOut());
    EXPECT_EQ(Vista().FinestraVista, (Finestra{-1.7e308, 1.7e308, 0, 1}));
}

TEST_F(Vista_, PictureOfZeroSizeKeepsTheScale) {
    VistaUnitaria(2);
    pic.Ridimensiona(0, 300);
    EXPECT_FLOAT_EQ(ScalaVista(0, 0, 100, 100), 2);
    Rettangolo(0, 0, 100, 100);
    VistaEstesa();
    EXPECT_TRUE(std::isfinite(Vista().FinestraVista.XMin));
    EXPECT_FLOAT_EQ(Vista().ScalaFinestra, 2);
}

TEST_F(Vista_, FitKeepsThePanelToolsAndTheResultFitDisarmsEveryTool) {
    Rettangolo(0, 0, 100, 100);
    struct Caso {
        Integer prima, dopoEstesa;
    } casi[] = {{124, 124}, {125, 125}, {120, 0}, {121, 0}, {3, 0}, {0, 0}};
    for (const Caso& c : casi) {
        ui::StatoFinestra().ModoMouse = c.prima;
        VistaEstesa();
        EXPECT_EQ(ui::StatoFinestra().ModoMouse, c.dopoEstesa) << c.prima;
        ui::StatoFinestra().ModoMouse = c.prima;
        VistaEstesaRisultati();
        EXPECT_EQ(ui::StatoFinestra().ModoMouse, 0) << c.prima;
    }
    // Room for the legend: the extents grow by 10 % on the right, and more
    // where the model as fitted would still reach under the legend in the
    // top right corner (132 pixels wide, 254 deep).
    EXPECT_GT(Vista().EstensioneModello.XMax, 110);
    EXPECT_TRUE(XVideo(100) <= LarghezzaVista() - 132 || YVideo(100) >= 254)
        << XVideo(100) << " " << YVideo(100) << " of " << LarghezzaVista();
    EXPECT_GE(XVideo(0), 0);
    // On a wide picture the 10 % leave the corner clear already.
    pic.Ridimensiona(1600, 300);
    VistaEstesaRisultati();
    EXPECT_NEAR(Vista().EstensioneModello.XMax, 110, 1e-4);
    EXPECT_LE(XVideo(100), 1600 - 132);
    // A picture too narrow for a legend beside anything: the 10 % alone.
    pic.Ridimensiona(200, 300);
    VistaEstesaRisultati();
    EXPECT_NEAR(Vista().EstensioneModello.XMax, 110, 1e-4);
}

TEST_F(Vista_, ZoomRectangleTakesThePictureProportions) {
    struct Caso {
        int w, h;
        Banda_ prima, dopo;
    } casi[] = {
        {400, 400, {0, 200, 100, 150}, {0, 200, 25, 225}},   // 200 x 50: 200 high about the same centre
        {300, 300, {0, 300, 0, 30}, {0, 300, -135, 165}},     // 300 x 30 on a square
        {400, 200, {10, 30, 10, 110}, {-80, 120, 10, 110}},  // tall: widened about the centre
        {400, 200, {0, 200, 0, 100}, {0, 200, 0, 100}},       // already in proportion
    };
    for (const Caso& c : casi) {
        pic.Ridimensiona(c.w, c.h);
        Mouse().Banda = c.prima;
        AdattaRettangoloZoom();
        EXPECT_EQ(Mouse().Banda, c.dopo) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace vantora::pianta::test
