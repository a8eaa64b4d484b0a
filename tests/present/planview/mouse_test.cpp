// Mouse tools, wheel, hover highlight, selection by level and the picture
// export, on the recording picture.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/cartella_lavoro.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "present/planview/esporta.h"
#include "present/planview/evidenzia.h"
#include "present/planview/pianta.h"
#include "present/planview/quote.h"
#include "tests/present/planview/fixture_pianta.h"
#include "tests/support/temp_dir.h"

namespace vantora::pianta::test {
namespace {

// The helpers call the picture's mouse handlers directly with pixel coordinates, so a test plays a
// gesture as a plain sequence of presses, moves and releases. A press does not move the mouse
// first: a test that needs a highlighted element has to call Muovi before Premi.
class Mouse_ : public FixturePianta {
protected:
    void SetUp() override {
        FixturePianta::SetUp();
        VistaUnitaria();  // model (x, y) at pixel (x, 300 - y)
    }
    static void Premi(int p, Single x, Single y) { Picture1MouseDown(p, 0, x, y); }
    static void Muovi(int p, Single x, Single y) { Picture1MouseMove(p, 0, x, y); }
    static void Rilascia(int p, Single x, Single y) { Picture1MouseUp(p, 0, x, y); }
    // Redraws are counted by the clearing of the picture that each one records.
    std::size_t Ridisegni() const { return pic.Di(Primitiva::Tipo::Pulisci).size(); }
};

TEST_F(Mouse_, ZoomWindowDrawnEitherWayGivesTheSameView) {
    const Finestra iniziale = Vista().FinestraVista;
    Finestra viste[2];
    // The same two corners in both orders; the second pass drags from bottom right to top left.
    const Single angoli[2][4] = {{100, 50, 300, 200}, {300, 200, 100, 50}};
    for (int k = 0; k < 2; ++k) {
        Vista().FinestraVista = iniziale;
        Vista().ScalaFinestra = 1;
        // The tool in use before the zoom. It has to come back by itself after the second corner,
        // which the check on ModoMouse at the end of the pass proves.
        ui::StatoFinestra().ModoMouse = kSelezionaElemento;
        AttivaZoomFinestra();
        Premi(kSinistro, angoli[k][0], angoli[k][1]);
        EXPECT_EQ(ui::StatoFinestra().ModoMouse, kZoomSecondoAngolo);
        Muovi(kSinistro, angoli[k][2], angoli[k][3]);
        Premi(kSinistro, angoli[k][2], angoli[k][3]);
        EXPECT_EQ(ui::StatoFinestra().ModoMouse, kSelezionaElemento);
        EXPECT_EQ(Vista().FinestraPrecedente, iniziale);
        viste[k] = Vista().FinestraVista;
    }
    EXPECT_EQ(viste[0], viste[1]);
    // 200 x 150 in a 400 x 300 picture: twice the scale about the same centre.
    EXPECT_FLOAT_EQ(Vista().ScalaFinestra, 2);
    // The band's centre, pixel (200, 125), is model (200, 175). At scale 2 the picture shows 200 x
    // 150 cm around it, so x runs from 100 to 300 and y from 100 to 250.
    EXPECT_FLOAT_EQ(viste[0].XMin, 100);
    EXPECT_FLOAT_EQ(viste[0].YMax, 250);
}

TEST_F(Mouse_, BandOfTenPixelsOrLessKeepsTheFirstCorner) {
    AttivaZoomFinestra();
    Premi(kSinistro, 100, 100);
    // The band is 200 pixels wide but only 8 high. One short side is enough to refuse it, and the
    // tool goes on waiting for a second corner from the same first one.
    Premi(kSinistro, 300, 108);
    EXPECT_EQ(ui::StatoFinestra().ModoMouse, kZoomSecondoAngolo);
    EXPECT_EQ(Mouse().Banda.X1, 100);
    EXPECT_EQ(Mouse().Banda.Y1, 100);
    Premi(kDestro, 300, 250);  // a right press places no second corner
    EXPECT_EQ(ui::StatoFinestra().ModoMouse, kZoomSecondoAngolo);
    Premi(kSinistro, 300, 250);
    // The mode returns to 0 because that was the value when the zoom tool was started on the fresh
    // state.
    EXPECT_EQ(ui::StatoFinestra().ModoMouse, 0);
}

TEST_F(Mouse_, RubberBandDrawnTwiceRemovesIt) {
    AttivaZoomFinestra();
    Premi(kSinistro, 10, 20);
    Muovi(0, 50, 60);
    Muovi(0, 5, 70);
    const auto f = pic.Di(Primitiva::Tipo::Focus);
    // The first move draws one rectangle. The second repeats that rectangle to wipe it and then
    // draws the new one, which makes three records for two moves.
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(std::vector<int>(f[0].rettangolo, f[0].rettangolo + 4), (std::vector<int>{10, 20, 50, 60}));
    EXPECT_EQ(std::vector<int>(f[1].rettangolo, f[1].rettangolo + 4), (std::vector<int>{10, 20, 50, 60}));
    // The mouse has crossed to the left of the first corner at x = 10, so the sides are swapped to
    // keep left before right: 5 to 10, not 10 to 5.
    EXPECT_EQ(std::vector<int>(f[2].rettangolo, f[2].rettangolo + 4), (std::vector<int>{5, 20, 10, 70}));
    EXPECT_FALSE(f[0].stato.persistente);
}

TEST_F(Mouse_, BoxSelectionByReferencePointStrictlyInside) {
    Elemento trave = Trave(100, 100, 200, 100);   // midpoint (150, 100)
    // A midpoint taken from X1 and X2 would now be at x = -150, outside the box. The beam is still
    // expected to be selected, so its reference point must not come from these two fields.
    trave.X1 = -500;                                // nodes outside the box
    const Long iTrave = Aggiungi(trave);
    const Long iPlinto = Aggiungi(Quadro("PLN", 120, 150, 400));  // centre in, corners out
    Elemento cap = Plinto("PLP 5", 180, 160, 1000, 0, 40);
    // Already selected and inside the box, so the expected 0 shows that the box toggles the
    // elements it catches instead of just selecting them.
    cap.Selezionato = 1;
    const Long iCap = Aggiungi(cap);
    // Its centre has x = 250, exactly the box's right side; a point on the edge does not count as
    // inside.
    const Long iBordo = Aggiungi(Quadro("PLT", 250, 150, 10));    // on the right edge
    const Long iFuori = Aggiungi(Plinto("PAL", 260, 150, 0, 0, 40));
    struct Caso {
        Integer escludiTravi;
        Long attesi[5];
    } casi[] = {{0, {1, 1, 0, 0, 0}}, {-1, {0, 1, 0, 0, 0}}};
    for (const Caso& c : casi) {
        // The box toggles, so the second pass needs the starting selection again: only the cap
        // selected.
        for (Long i = 1; i <= Mod.NumElementi; ++i) Mod.Elementi[i].Selezionato = i == iCap ? 1 : 0;
        Mod.EscludiTravi = c.escludiTravi;
        ui::StatoFinestra().ModoMouse = kBoxPrimoAngolo;
        // Box from model (50, 50) to (250, 250): pixels (50, 250) to (250, 50).
        Premi(kSinistro, 50, 250);
        Premi(kSinistro, 250, 50);
        // The tool goes back to its first corner, so another box can be drawn without choosing the
        // tool again.
        EXPECT_EQ(ui::StatoFinestra().ModoMouse, kBoxPrimoAngolo);
        const Long indici[5] = {iTrave, iPlinto, iCap, iBordo, iFuori};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(Mod.Elementi[indici[k]].Selezionato, c.attesi[k]) << k;
    }
}

TEST_F(Mouse_, MiddleButtonPanReturnsToTheSelectTool) {
    ui::StatoFinestra().ModoMouse = kSelezionaElemento;
    std::vector<int> puntatori;
    // Collects each pointer change in order; the final check allows exactly two, one at the press
    // and one at the release.
    AzioniPianta().CambiaPuntatore = [&](int c) { puntatori.push_back(c); };
    const Finestra prima = Vista().FinestraVista;
    Premi(kCentrale, 100, 100);
    EXPECT_EQ(ui::StatoFinestra().ModoMouse, kPanTrascina);
    Muovi(kDestro, 150, 120);  // a right drag does not pan
    EXPECT_EQ(Vista().FinestraVista, prima);
    Muovi(kCentrale, 130, 90);
    EXPECT_FLOAT_EQ(Vista().FinestraVista.XMin, prima.XMin - 30);
    // The mouse went from (100, 100) to (130, 90). The model follows it, so the window shifts 30
    // to the left and, as pixel y grows downwards, 10 down in model y.
    EXPECT_FLOAT_EQ(Vista().FinestraVista.YMin, prima.YMin - 10);
    // Panning does not store a previous view: the field is still as SetUp left it.
    EXPECT_EQ(Vista().FinestraPrecedente, Finestra{});
    Rilascia(kCentrale, 130, 90);
    EXPECT_EQ(ui::StatoFinestra().ModoMouse, kSelezionaElemento);
    EXPECT_EQ(puntatori, (std::vector<int>{kPuntatorePan, kPuntatoreCroce}));
}

TEST_F(Mouse_, WheelStepsAndTheStopNotice) {
    const Finestra prima = Vista().FinestraVista;
    MouseWheel(0, "Giù", 0, 0);
    EXPECT_EQ(Ridisegni(), 1u);
    // One step down widens the view by a tenth, from 400 to 440 cm, and stores the view from
    // before the step.
    EXPECT_NEAR(Vista().FinestraVista.XMax - Vista().FinestraVista.XMin, 440, 1e-3);
    EXPECT_EQ(Vista().FinestraPrecedente, prima);
    MouseWheel(0, "Sono Fermo", 0, 0);
    EXPECT_EQ(Ridisegni(), 1u);
    // The stop notice makes the current view the previous one, without a redraw.
    EXPECT_EQ(Vista().FinestraPrecedente, Vista().FinestraVista);

    // A step up multiplies the width by 0.9, so 5.5 becomes 4.95. From there the next step up must
    // change nothing: zooming in has a lower limit.
    Vista().FinestraVista = {0, 5.5f, 0, 4};
    MouseWheel(0, "Su", 0, 0);
    EXPECT_NEAR(Vista().FinestraVista.XMax - Vista().FinestraVista.XMin, 4.95, 1e-5);
    const Finestra ferma = Vista().FinestraVista;
    MouseWheel(0, "Su", 0, 0);
    EXPECT_EQ(Vista().FinestraVista, ferma);
}

TEST_F(Mouse_, ClickActionsOnTheHighlightedElement) {
    Elemento plt = Quadro("PLT", 100, 100, 40);
    plt.NumMacroPlatea = 4;
    const Long iPlt = Aggiungi(plt);
    Elemento plt2 = Quadro("PLT", 200, 100, 40);
    plt2.NumMacroPlatea = 4;
    const Long iPlt2 = Aggiungi(plt2);
    // Slot 0 is unused. Only the first mat is listed, but both carry macro number 4, so a click on
    // the second one must still find this entry.
    Mod.ElencoMacroElementi = {0, iPlt};
    Mod.NumeroMacroElementi = 1;
    std::vector<int> scelte;
    std::vector<std::string> pannelli;
    AzioniPianta().SelezionaVoceRisultati = [&](int i) { scelte.push_back(i); };
    ui::Altre().LeggiProp = [&] { pannelli.push_back("LeggiProp"); };
    ui::Altre().StampaINFO = [&] { pannelli.push_back("StampaINFO"); };
    ui::StatoFinestra().TipoVista = 3;

    // Select tool: toggles, no pick in the list.
    ui::StatoFinestra().ModoMouse = kSelezionaElemento;
    // The move comes first because the press acts on the highlighted element. Pixel (200, 200) is
    // model (200, 100), the centre of the second mat.
    Muovi(0, 200, 200);
    EXPECT_EQ(StatoPianta().ElementoEvidenziato, iPlt2);
    Premi(kSinistro, 200, 200);
    EXPECT_EQ(Mod.Elementi[iPlt2].Selezionato, 1);
    EXPECT_TRUE(scelte.empty());
    // No tool: picks the mat's entry.
    ui::StatoFinestra().ModoMouse = 0;
    Premi(kSinistro, 200, 200);
    EXPECT_EQ(Mod.Elementi[iPlt2].Selezionato, 1);
    // The lists count from 1 but the action receives a position counted from 0, so slot 1 arrives
    // as 0.
    EXPECT_EQ(scelte, (std::vector<int>{0}));
    // Panel tools load the element.
    ui::StatoFinestra().ModoMouse = kAcquisisciProprieta;
    // Set to the other mat, so that the change made by the click can be seen.
    Mod.ElementoCorrente = 1;
    Premi(kSinistro, 200, 200);
    EXPECT_EQ(Mod.ElementoCorrente, iPlt2);
    // The information tool shows the element: the one the panel edits
    // stays.
    ui::StatoFinestra().ModoMouse = kInformazioni;
    Mod.ElementoCorrente = iPlt;
    Premi(kSinistro, 200, 200);
    EXPECT_EQ(pannelli, (std::vector<std::string>{"LeggiProp", "StampaINFO"}));
    EXPECT_EQ(ui::StatoFinestra().ElementoInformazioni, iPlt2);
    EXPECT_EQ(Mod.ElementoCorrente, iPlt);
    // A highlighted index past the model is not used.
    StatoPianta().ElementoEvidenziato = 99;
    ui::StatoFinestra().ModoMouse = kSelezionaElemento;
    Premi(kSinistro, 5, 5);
}

TEST_F(Mouse_, ResultListPickPerMode) {
    const Long iTrv = Aggiungi(Trave(50, 100, 150, 100));
    const Long iPal = Aggiungi(Plinto("PAL", 300, 100, 0, 0, 40));
    Mod.ElencoMacroElementi = {0, iTrv};
    Mod.NumeroMacroElementi = 1;
    // The two elements stand in a different order in this list and the next, so the position
    // handed over shows which list was searched: for the beam, slot 2 here gives 1.
    Mod.ElencoElementiSup = {0, iPal, iTrv};
    Mod.NumeroElementiSup = 2;
    Mod.ElencoElementiPali = {0, iTrv, iPal};
    Mod.NumeroElementiPali = 2;
    struct Caso {
        Integer tv;
        Single x, y;
        // Positions expected from the click, empty for no pick. In view 18 the pile gives none
        // although the list above holds it, while in view 23 it is found in slot 2 of the pile
        // list, so 1.
        std::vector<int> attese;
    } casi[] = {{3, 100, 200, {0}}, {18, 100, 200, {1}}, {18, 300, 200, {}}, {23, 300, 200, {1}},
                {33, 100, 200, {0}}, {1, 100, 200, {}},  {35, 300, 200, {}}};
    for (const Caso& c : casi) {
        std::vector<int> scelte;
        AzioniPianta().SelezionaVoceRisultati = [&](int i) { scelte.push_back(i); };
        ui::StatoFinestra().TipoVista = c.tv;
        // A tool has to be active, since without one the model display highlights nothing and the
        // press would have no element to work on.
        ui::StatoFinestra().ModoMouse = kInformazioni;
        Muovi(0, c.x, c.y);
        Premi(kSinistro, c.x, c.y);
        EXPECT_EQ(scelte, c.attese) << c.tv;
    }
}

// --- Hover ----------------------------------------------------------------

TEST_F(Mouse_, HoverHitTests) {
    struct Caso {
        const char* nome;
        Elemento el;
        Single x, y;
        // 1 is a hit and 0 a miss. For beams the table also has -1, for a point too far to the
        // side, while 0 stands for one close enough sideways but too near the end.
        int esito;
    };
    // Horizontal beam from pixel (100, 200) to (200, 200).
    const Elemento orizzontale = Trave(100, 100, 200, 100);
    const Elemento diagonale = Trave(100, 100, 200, 200);
    // Moving d, about 2.83, in both x and y goes 4 pixels square to the diagonal, which rises to
    // the right on the screen through pixel (150, 150).
    const Single d = 4 / std::sqrt(2.0f);
    const std::vector<Caso> casi = {
        {"plinth 4 px", Quadro("PLN", 100, 100, 50), 104, 200, 1},
        {"plinth 5 px", Quadro("PLN", 100, 100, 50), 105, 200, 0},
        {"mat 5 px", Quadro("PLT", 100, 100, 50), 105, 200, 1},
        {"mat 6 px", Quadro("PLT", 100, 100, 50), 100, 206, 0},
        {"cap 4 px", Plinto("PLP 5", 100, 100, 50, 0, 20), 104, 204, 1},
        {"pile 5 px", Plinto("PAL", 100, 100, 0, 0, 20), 100, 205, 0},
        {"beam 4 above, 6 from end", orizzontale, 106, 196, 1},
        {"beam 4 above, 4 from end", orizzontale, 104, 196, 0},
        {"beam 5 above", orizzontale, 150, 195, -1},
        {"beam 45 degrees 4 px square", diagonale, 150 + d, 150 + d, 1},
        {"beam 45 degrees 6 px square", diagonale, 150 + 6 / std::sqrt(2.0f), 150 + 6 / std::sqrt(2.0f), -1},
        {"vertical beam", Trave(100, 100, 100, 200), 104, 150, 1},
    };
    // The elements are passed straight to the hit test and never enter the model, so neither order
    // nor filters play a part.
    for (const Caso& c : casi) EXPECT_EQ(ColpitoElemento(c.el, c.x, c.y), c.esito) << c.nome;
}

TEST_F(Mouse_, HoverLowerIndexWinsAndFiltersApply) {
    // Plinth and pile share one centre, so both are hit and only the order in the model decides;
    // excluding plinths then lets the pile through.
    const Long a = Aggiungi(Quadro("PLN", 100, 100, 50));
    const Long b = Aggiungi(Plinto("PAL", 100, 100, 0, 0, 20));
    ui::StatoFinestra().ModoMouse = kSelezionaElemento;
    Muovi(0, 100, 200);
    EXPECT_EQ(StatoPianta().ElementoEvidenziato, a);
    const auto evid = pic.Di(Primitiva::Tipo::Rettangolo);
    ASSERT_EQ(evid.size(), 1u);
    EXPECT_EQ(evid[0].colore, kEvidenziati);
    EXPECT_FALSE(evid[0].stato.persistente);
    Mod.EscludiPlinti = -1;
    // Emptied so that the first rectangle and circle read below belong to the next move alone.
    pic.Svuota();
    Muovi(0, 100, 200);
    EXPECT_EQ(StatoPianta().ElementoEvidenziato, b);
    // The plinth drawn again in its normal colour first.
    EXPECT_EQ(pic.Di(Primitiva::Tipo::Rettangolo).at(0).colore, kElementi);
    EXPECT_EQ(pic.Di(Primitiva::Tipo::Cerchio).at(0).colore, kEvidenziati);
    // Every kind excluded: the index stays and the element is drawn again.
    Mod.EscludiPali = -1;
    pic.Svuota();
    Muovi(0, 300, 50);
    EXPECT_EQ(StatoPianta().ElementoEvidenziato, b);
    EXPECT_EQ(pic.Di(Primitiva::Tipo::Cerchio).at(0).colore, kElementi);
    // No hover in the zoom window or without a tool in the model display.
    Mod.EscludiPlinti = Mod.EscludiPali = 0;
    for (Integer modo : {kZoomPrimoAngolo, kZoomSecondoAngolo, kNessunStrumento, kBoxPrimoAngolo}) {
        ui::StatoFinestra().ModoMouse = modo;
        // The steps above left the pile highlighted; from 0, a hover that did take place would
        // show.
        StatoPianta().ElementoEvidenziato = 0;
        Muovi(0, 100, 200);
        EXPECT_EQ(StatoPianta().ElementoEvidenziato, 0) << modo;
    }
}

TEST_F(Mouse_, HoverOverFortyThousandElementsFindsTheLastOne) {
    // More than 32767, the largest signed 16-bit number, so an index or counter of that size would
    // fail here.
    const Long n = 40000;
    // Sized once for all elements, where Aggiungi would enlarge the array 40000 times.
    Mod.Elementi.ridimensiona(n);
    Mod.NumElementi = n;
    for (Long i = 1; i <= n; ++i) {
        Mod.Elementi[i] = Quadro("PLT", static_cast<Single>(1000 + i), 1000, 1);
        Mod.Elementi[i].Numero = i;
    }
    // The others start at x = 1001, outside the 400 cm wide view; only this last one lies under
    // the mouse, so the search has to run through the whole model.
    Mod.Elementi[n] = Quadro("PLT", 100, 100, 1);
    Mod.ElementoCorrente = 1;
    ui::StatoFinestra().ModoMouse = kSelezionaElemento;
    Muovi(0, 100, 200);
    EXPECT_EQ(StatoPianta().ElementoEvidenziato, n);
    Premi(kSinistro, 100, 200);
    EXPECT_EQ(Mod.Elementi[n].Selezionato, 1);
}

// --- Selection by level ----------------------------------------------------

TEST_F(Mouse_, SelectionByLevel) {
    EXPECT_TRUE(QuoteDistinte().empty());
    // Near 150 neighbouring Single values are about 0.000015 apart, so 150.000004f is stored as
    // 150 and must not appear as a level of its own.
    for (Single q : {150.0f, 150.000004f, 150.5f, 150.0f, -80.25f}) {
        Elemento e = Quadro(q == 150.5f ? "TRV" : "PLN", 0, 0, 10);
        e.QuotaBase = q;
        Aggiungi(e);
    }
    Mod.Elementi[5].Selezionato = 1;
    Mod.EscludiPlinti = -1;
    const auto quote = QuoteDistinte();
    // Levels come in the order of first appearance, not sorted, and the filter on plinths set
    // above does not remove any.
    ASSERT_EQ(quote, (std::vector<Single>{150, 150.5f, -80.25f}));
    EXPECT_EQ(TestoQuota(150, ','), "base fondazione = 150");
    EXPECT_EQ(TestoQuota(150.5f, ','), "base fondazione = 150,5");
    EXPECT_EQ(TestoQuota(-80.25f, '.'), "base fondazione = -80.25");
    SelezionaQuota(quote, 0);
    std::vector<Long> sel;
    for (Long i = 1; i <= 5; ++i) sel.push_back(Mod.Elementi[i].Selezionato);
    // Elements 1, 2 and 4 lie at 150 and are selected although plinths are excluded. Element 5 was
    // selected before and stays so: choosing a level adds to the selection.
    EXPECT_EQ(sel, (std::vector<Long>{1, 1, 0, 1, 1}));
    EXPECT_EQ(Ridisegni(), 1u);
    SelezionaQuota(quote, 7);  // outside the list: the first entry
    EXPECT_EQ(Mod.Elementi[3].Selezionato, 0);
}

// --- Picture export ----------------------------------------------------------

class Esporta : public FixturePianta {
protected:
    void SetUp() override {
        FixturePianta::SetUp();
        // The counter is global too; from 0 the first picture is offered as number 001.
        ContaImmagini() = 0;
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        FixturePianta::TearDown();
    }
    // Stands in for the real encoder: it notes the format and quality asked for, hands back the
    // given bytes and reports success. It holds a pointer to the fixture, so it must not outlive
    // it.
    CodificaImmagine Codifica(std::string byte = "IMMAGINE") {
        return [this, byte](bool jpeg, int qualita, std::string& out) {
            chiesteJpeg.push_back(jpeg);
            chiesteQualita.push_back(qualita);
            out = byte;
            return Esito::Ok();
        };
    }
    RegistroMessaggi registro;
    std::vector<bool> chiesteJpeg;
    std::vector<int> chiesteQualita;
    vantora::test::CartellaTemporanea cartella;
};

TEST_F(Esporta, NamesFiltersAndTheCounter) {
    std::vector<RichiestaSalvataggio> richieste;
    std::string risposta;
    // The reply is captured by reference, so changing risposta between calls changes what the
    // dialog answers; an empty string means cancelled.
    const DialogoSalvataggio dialogo = [&](const RichiestaSalvataggio& r) {
        richieste.push_back(r);
        return risposta;
    };
    Imp.FormatoImmagine = 1;
    risposta = (cartella.percorso() / "a.jpg").string();
    ASSERT_TRUE(EsportaImmagine(dialogo, Codifica()));
    risposta.clear();
    ASSERT_TRUE(EsportaImmagine(dialogo, Codifica()));  // cancelled
    Imp.FormatoImmagine = 0;
    risposta = (cartella.percorso() / "senza_estensione").string();
    ASSERT_TRUE(EsportaImmagine(dialogo, Codifica()));
    ASSERT_EQ(richieste.size(), 3u);
    EXPECT_EQ(richieste[0].nome, "Imm_001.jpg");
    EXPECT_EQ(richieste[0].filtro, "File JPG (*.jpg)|*.jpg");
    EXPECT_EQ(richieste[1].nome, "Imm_002.jpg");
    // Again 002: the cancelled request before it used up no number and, as the two recorded
    // encodings show, never reached the encoder.
    EXPECT_EQ(richieste[2].nome, "Imm_002.bmp");
    EXPECT_EQ(richieste[2].filtro, "File BMP (*.bmp)|*.bmp");
    EXPECT_EQ(richieste[2].estensione, "bmp");
    EXPECT_EQ(richieste[0].cartella, CartellaDelLavoro());
    EXPECT_TRUE(std::filesystem::exists(cartella.percorso() / "senza_estensione.bmp"));
    EXPECT_EQ(chiesteJpeg, (std::vector<bool>{true, false}));
    EXPECT_EQ(chiesteQualita.at(0), 94);
    EXPECT_EQ(ContaImmagini(), 3);
    // Three digits are a minimum, so 1000 is written in full.
    ContaImmagini() = 1000;
    EXPECT_EQ(RichiestaImmagine(1).nome, "Imm_1000.jpg");
    // The largest signed 16-bit value: the export still succeeds and the counter stays there
    // instead of overflowing.
    ContaImmagini() = 32767;
    ASSERT_TRUE(EsportaImmagine(dialogo, Codifica()));
    EXPECT_EQ(ContaImmagini(), 32767);
    EXPECT_TRUE(registro.messaggi.empty());
}

// The shared dialog opens in the job's folder, whatever folder another
// command left it in; without a job folder it keeps its own.
TEST_F(Esporta, TheDialogOpensInTheJobsFolder) {
    SceltaFileScritta scelta;
    ImpostaSceltaFile(&scelta);
    DialogoComune().CartellaIniziale = "/altrove/";
    CartellaDelLavoro() = "C:\\Lavori\\Esempio\\";
    EXPECT_TRUE(EsportaImmagine(DialogoSalvataggioComune(), Codifica()));  // cancelled
    // With no job folder the dialog is left as it was, so the second request still carries the
    // folder set by the first.
    CartellaDelLavoro().clear();
    EXPECT_TRUE(EsportaImmagine(DialogoSalvataggioComune(), Codifica()));
    ImpostaSceltaFile(nullptr);
    ASSERT_EQ(scelta.richieste.size(), 2u);
    EXPECT_TRUE(scelta.richieste[0].salva);
    EXPECT_EQ(scelta.richieste[0].cartellaIniziale, "C:\\Lavori\\Esempio\\");
    EXPECT_EQ(scelta.richieste[1].cartellaIniziale, "C:\\Lavori\\Esempio\\");
    // The shared dialog is not reset by the fixture, so the test clears it for those that follow.
    DialogoComune() = DialogoFile{};
}

TEST_F(Esporta, FailedSaveSaysSoAndLeavesTheOldFile) {
    const auto vecchio = cartella.percorso() / "vecchio.jpg";
    std::ofstream(vecchio) << "VECCHIO";
    const auto bloccata = cartella.percorso() / "bloccata.jpg";
    // A folder already has the target's name, so the picture cannot be put there.
    std::filesystem::create_directory(bloccata);
    struct Caso {
        const char* nome;
        std::filesystem::path destinazione;
        bool codificaFallita;
    } casi[] = {
        {"target is a folder", bloccata, false},
        {"missing folder", cartella.percorso() / "manca" / "x.jpg", false},
        {"encoder failure", vecchio, true},
    };
    for (const Caso& c : casi) {
        registro.messaggi.clear();
        // A counter still at 0 is taken as 1 by the first export, so the first case expects 2. The
        // number moves on after a failed save as well.
        const Integer prima = ContaImmagini() == 0 ? 1 : ContaImmagini();
        const DialogoSalvataggio dialogo = [&](const RichiestaSalvataggio&) { return c.destinazione.string(); };
        const CodificaImmagine codifica = c.codificaFallita
                                              ? CodificaImmagine([](bool, int, std::string&) { return Esito::Errore("disco pieno"); })
                                              : Codifica();
        EXPECT_FALSE(EsportaImmagine(dialogo, codifica)) << c.nome << " " << c.destinazione;
        ASSERT_EQ(registro.messaggi.size(), 1u) << c.nome;
        const Messaggio& m = registro.messaggi[0];
        EXPECT_EQ(m.testo.rfind("Impossibile salvare l'immagine.", 0), 0u) << c.nome;
        EXPECT_NE(m.testo.find(c.destinazione.string()), std::string::npos) << c.nome;
        // The first and last places where the path is found coincide, so it occurs exactly once.
        EXPECT_EQ(m.testo.find(c.destinazione.string()), m.testo.rfind(c.destinazione.string()))
            << c.nome << ": the file named once\n" << m.testo;
        EXPECT_EQ(m.icona, Icona::Avviso);
        EXPECT_EQ(m.titolo, "Attenzione!");
        EXPECT_EQ(ContaImmagini(), prima + 1) << c.nome;
    }
    std::ifstream in(vecchio);
    std::string contenuto;
    std::getline(in, contenuto);
    // The encoder failed for this path, and the picture already there must keep its contents.
    EXPECT_EQ(contenuto, "VECCHIO");
    std::size_t file = 0;
    for (const auto& voce : std::filesystem::directory_iterator(cartella.percorso())) {
        (void)voce;
        ++file;
    }
    EXPECT_EQ(file, 2u);  // the old picture and the folder: no temporary file left
}

}  // namespace
}  // namespace vantora::pianta::test
