/*
 * Draws the coloured result maps on a picture that records every primitive, then checks the
 * recorded colours, positions and texts. The fixture points the drawing code at that picture and
 * sets the view and the legend range. Each test changes the global model or results, calls a map
 * function and reads the record back filtered by primitive type. The record grows with each
 * drawing, so a test that draws more than once clears it in between. The expected colours come
 * from the same band functions the maps are meant to use, so they depend on the legend range set
 * when the check runs.
 */
#include "present/results/maps/mappe.h"

#include <functional>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/numeric.h"
#include "piles/capacity/cap_layout.h"
#include "tests/support/fixture_risultati.h"
#include "present/window/stato_finestra.h"
#include "present/planview/pianta.h"
#include "present/planview/stato.h"
#include "present/planview/superficie_registrata.h"
#include "present/planview/vista.h"
#include "present/results/maps/fasce.h"
#include "report/results_text/scala_colori.h"

namespace vantora {
namespace {

using pianta::Primitiva;
using pianta::Rgb;
using pianta::SuperficieRegistrata;
using T = Primitiva::Tipo;

// Colour of a unit without a computed value, and of the extra legend box beside " N.C.".
constexpr Long kGrigio = Rgb(128, 128, 128);

// GoogleTest builds a new fixture object for each test, so `lavoro` and `pic` start afresh. The
// tests count on shallow elements 1 to 4, pile elements 5 and 6 and pile results 1 and 2 being
// there already.
class Mappe : public ::testing::Test {
protected:
    prova_risultati::Lavoro lavoro;
    SuperficieRegistrata pic{400, 300};
    void SetUp() override {
        pianta::Vista() = pianta::StatoVista{};
        // At scale 0.05 this window is 8000 x 0.05 = 400 by 6000 x 0.05 = 300 pixels, the size of
        // `pic`. It must follow the reset above, which would wipe it.
        pianta::Vista().FinestraVista = {0, 8000, 0, 6000};
        pianta::Vista().ScalaFinestra = 0.05f;
        pianta::ImpostaPicture1(&pic);
        // With the range 0 to 1 a ratio r falls in band round(10 r) - 1: 0.5 gives band 4 and 1
        // gives band 9.
        MinScalaColori = 0;
        MaxScalaColori = 1;
    }
    // The drawing code holds a plain pointer to a fixture member, so it is cleared before the
    // fixture is destroyed.
    void TearDown() override { pianta::ImpostaPicture1(nullptr); }

    // The fill colours used for the element polygons, in order.
    std::vector<Long> ColoriPoligoni() const {
        // Drawing order is kept, so the tests can compare the list with the elements from 1
        // upwards.
        std::vector<Long> v;
        for (const Primitiva& p : pic.Di(T::Poligono)) v.push_back(p.colore);
        return v;
    }
    std::vector<Long> ColoriCerchi() const {
        std::vector<Long> v;
        for (const Primitiva& p : pic.Di(T::Cerchio)) v.push_back(p.colore);
        return v;
    }
    // Compares whole texts, so the leading blank of " N.C." matters and a partial title does not
    // match.
    bool HaTesto(const std::string& t) const {
        for (const std::string& s : pic.Testi())
            if (s == t) return true;
        return false;
    }
};

TEST_F(Mappe, LegendValuesBoxesAndColours) {
    struct Caso {
        Integer nc, sfondoChiaro;
        int larghezza;
        char separatore;
    } casi[] = {{0, 0, 400, '.'}, {1, 1, 400, '.'}, {1, 0, 300, ','}};
    for (const Caso& c : casi) {
        pic.Svuota();
        // Two widths show that the legend hangs from the right edge: each expected x is the width
        // minus a constant.
        pic.Ridimensiona(c.larghezza, 300);
        Imp.SfondoChiaro = c.sfondoChiaro;
        ImpostaSeparatoreDecimale(c.separatore);
        LegendaColori(0, 1, "Titolo", "      (Ok < 1)", c.nc);
        const double w = c.larghezza;
        const auto testi = pic.Di(T::Testo);
        auto box = pic.Di(T::Rettangolo);
        // Title, second heading line and eleven values make 13 texts; the " N.C." label is the
        // fourteenth. The boxes are the ground and ten bands, plus the grey one.
        ASSERT_EQ(testi.size(), c.nc ? 14u : 13u);
        ASSERT_EQ(box.size(), c.nc ? 12u : 11u);
        const Long colore = c.sfondoChiaro ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
        // First a solid ground of the opposite colour under every text and box.
        const auto& fondo = box.front();
        EXPECT_TRUE(fondo.pieno);
        EXPECT_EQ(fondo.colore, c.sfondoChiaro ? Rgb(255, 255, 255) : Rgb(0, 0, 0));
        // The minimum and maximum of the two corners are taken so that the check does not depend
        // on which corner was recorded first.
        EXPECT_EQ(std::min(fondo.punti[0].x, fondo.punti[1].x), w - 107);
        EXPECT_EQ(std::max(fondo.punti[0].x, fondo.punti[1].x), w);
        EXPECT_EQ(std::min(fondo.punti[0].y, fondo.punti[1].y), 0);
        // The ground has to reach 13 pixels below the start of the last text: 214 + 13 = 227, or
        // 238 + 13 = 251 with the " N.C." row.
        EXPECT_GE(std::max(fondo.punti[0].y, fondo.punti[1].y), c.nc ? 251 : 227);
        // Dropping the ground makes `box[0]` the top band. `fondo` refers to the erased element
        // and must not be used from here on.
        box.erase(box.begin());
        for (const auto& t : testi) EXPECT_EQ(t.colore, colore);
        EXPECT_EQ(testi[0].testo, "Titolo");
        EXPECT_EQ(testi[0].punti[0], (pianta::PuntoVideo{w - 105, 2}));
        EXPECT_EQ(testi[1].punti[0], (pianta::PuntoVideo{w - 105, 20}));
        const char* valori[] = {"1.0000", "0.9000", "0.8000", "0.7000", "0.6000", "0.5000",
                                "0.4000", "0.3000", "0.2000", "0.1000", "0.0000"};
        for (int i = 0; i <= 10; ++i) {
            std::string atteso = valori[i];
            atteso[1] = c.separatore;
            EXPECT_EQ(testi[2 + i].testo, atteso) << i;
            EXPECT_EQ(testi[2 + i].punti[0].x, w - 52);
            // The eleven values are 18 pixels apart, from 34 down to 214. Each starts 6 pixels
            // above an edge of the ten boxes, whose edges run from 40 to 220.
            EXPECT_EQ(testi[2 + i].punti[0].y, i < 10 ? 34 + 18 * i : 214);
        }
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(box[i].pieno);
            // The bands run downwards from 9 to 0, so the highest values are at the top.
            EXPECT_EQ(box[i].colore, ColoreFascia(static_cast<Integer>(9 - i)));
            const auto& p = box[i].punti;
            EXPECT_EQ(std::min(p[0].x, p[1].x), w - 80);
            EXPECT_EQ(std::max(p[0].x, p[1].x), w - 55);
            EXPECT_EQ(std::min(p[0].y, p[1].y), 40 + 18 * i);
            EXPECT_EQ(std::max(p[0].y, p[1].y), 58 + 18 * i);
        }
        if (c.nc) {
            EXPECT_EQ(box[10].colore, kGrigio);
            EXPECT_EQ(testi[13].testo, " N.C.");
            EXPECT_EQ(testi[13].punti[0], (pianta::PuntoVideo{w - 52, 238}));
        }
    }
    // The separator is global state; later tests search for texts written with a point.
    ImpostaSeparatoreDecimale('.');
}

TEST_F(Mappe, ShallowValueMapsPaintMatsWholeAndNotComputedGrey) {
    Mod.Elementi[3].RapportoPortanza = -1.0f;  // the mat: grey in both its elements
    // Setting element 3 alone must turn element 4 grey too, as both belong to one mat. The 1.25 of
    // element 2 gives 12.5, rounded to the even 12: band 11, which is black and not grey.
    ColoraPortanzaVerticale();
    EXPECT_EQ(ColoriPoligoni(), (std::vector<Long>{ColoreDaValore(0.5f), ColoreDaValore(1.25f), kGrigio, kGrigio}));
    EXPECT_TRUE(HaTesto(" N.C."));
    EXPECT_TRUE(HaTesto("Portanza verticale"));

    // Mode 1: the not-calculable mat fails; -0.05 passes.
    pic.Svuota();
    Mod.Elementi[1].RapportoPortanza = -0.05f;
    Mod.Elementi[2].RapportoPortanza = 0.9f;
    ColoraStatoVerifiche();
    // Cyan passes and red fails. The mat is still at -1 from above, so a missing value counts as a
    // failure here instead of being grey.
    EXPECT_EQ(ColoriPoligoni(), (std::vector<Long>{Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(255, 0, 0), Rgb(255, 0, 0)}));
    EXPECT_TRUE(pic.Testi().empty());

    // Settlement maps read their element fields; no N.C. box when all are computed.
    pic.Svuota();
    for (Long i = 1; i <= 4; ++i) Mod.Elementi[i].CedElasticoMaxImpedito = 0.5f;
    // Element 3 still has a bearing ratio of -1. A map that read that field would paint the mat
    // grey; 0.5 in the settlement field gives band 4, green, for all four.
    ColoraCedimentoElasticoImpedito();
    EXPECT_EQ(ColoriPoligoni(), std::vector<Long>(4, Rgb(0, 255, 0)));
    EXPECT_FALSE(HaTesto(" N.C."));
    EXPECT_TRUE(HaTesto("impedito(cm)"));
}

TEST_F(Mappe, WinklerMapColoursEveryElementByItsOwnConstant) {
    MinScalaColori = 0.5f;
    MaxScalaColori = 2.0f;
    ColoraKWinkler(9);
    // On the range 0.5 to 2 the four constants fall in bands -1, 2, 6 and 9, four different
    // colours, so a swapped element would show. Unlike the bearing map, the two elements of the
    // mat differ.
    EXPECT_EQ(ColoriPoligoni(), (std::vector<Long>{ColoreDaValore(0.5f), ColoreDaValore(1.0f), ColoreDaValore(1.5f),
                                                   ColoreDaValore(2.0f)}));
    EXPECT_TRUE(HaTesto("K orizzontale"));
    EXPECT_FALSE(HaTesto(" N.C."));
}

// Entries no run filled (the settlement-based run without the previous
// pass's mean values) hold no constant: grey with " N.C." in the legend,
// and with none computed at all the legend lists no values.
TEST_F(Mappe, WinklerEntriesNoRunFilledAreGreyAndNotInTheLegend) {
    MinScalaColori = 0.5f;
    MaxScalaColori = 2.0f;
    // A default-constructed entry stands for an element no run filled.
    Ris.RisultatiWinkler[2] = RisultatoWinkler{};
    ColoraKWinkler(8);
    EXPECT_EQ(ColoriPoligoni(), (std::vector<Long>{ColoreDaValore(1.5f), kGrigio, ColoreDaValore(4.5f),
                                                   ColoreDaValore(6.0f)}));
    EXPECT_TRUE(HaTesto(" N.C."));
    EXPECT_TRUE(HaTesto(FormattaNumeroLocale(2.0f, 4)));

    pic.Svuota();
    for (Long i = 1; i <= 4; ++i) Ris.RisultatiWinkler[i] = RisultatoWinkler{};
    MinScalaColori = 0;
    MaxScalaColori = 0;
    ColoraKWinkler(8);
    EXPECT_EQ(ColoriPoligoni(), std::vector<Long>(4, kGrigio));
    EXPECT_TRUE(HaTesto("K verticale"));
    EXPECT_TRUE(HaTesto(" N.C."));
    // With both ends of the range at 0, a scale drawn by mistake would print 0.0000.
    for (const std::string& t : pic.Testi()) EXPECT_EQ(t.find("0.0000"), std::string::npos) << t;
    // An element the run reached but stopped before its constants (base
    // below the stratigraphy) has none: grey, as one no run filled; the
    // warnings that carry a constant (compensated foundation, unit
    // constant) keep its colour.
    const struct {
        Long codice;
        Long colore;
    } casi[] = {{8, kGrigio}, {16, ColoreDaValore(1.0f)}, {19, ColoreDaValore(1.0f)}};
    // The range is still 0 to 0, so any computed constant takes band 4, green, and differs clearly
    // from grey.
    for (const auto& c : casi) {
        pic.Svuota();
        // The loop above reset this entry, so its element number has to be set again along with
        // the code and the constant.
        Ris.RisultatiWinkler[1].Elemento = 1;
        Ris.RisultatiWinkler[1].CodiceErrore = c.codice;
        Ris.RisultatiWinkler[1].KVerticale = c.codice == 8 ? 0.0f : 1.0f;
        ColoraKWinkler(8);
        EXPECT_EQ(ColoriPoligoni().front(), c.colore) << c.codice;
    }
}

// A pile fails when either ratio exceeds 1 in magnitude: exactly 1 passes and -1.0001 fails. A
// ratio of -1 passes here, whereas the same value fails a mat in the shallow map.
TEST_F(Mappe, PileElementsPassFailAndSettlements) {
    struct Caso {
        Single v, o;
        Long atteso;
    } casi[] = {{1.0f, 0.3f, Rgb(0, 255, 255)}, {1.0001f, 0, Rgb(255, 0, 0)}, {0, -1.0001f, Rgb(255, 0, 0)},
                {0, 0, Rgb(0, 255, 255)}, {-1.0f, 0, Rgb(0, 255, 255)}};
    for (const Caso& c : casi) {
        pic.Svuota();
        Mod.Elementi[5].RapportoPaloV = c.v;
        Mod.Elementi[5].RapportoPaloO = c.o;
        ColoraElementiPali();
        ASSERT_FALSE(pic.Di(T::Cerchio).empty());
        EXPECT_EQ(pic.Di(T::Cerchio)[0].colore, c.atteso) << c.v << " " << c.o;
        EXPECT_TRUE(ColoriPoligoni().empty());  // shallow elements untouched
    }
    pic.Svuota();
    Mod.Elementi[5].CedimentoPalo = 0;
    Mod.Elementi[6].CedimentoPalo = -1;
    ColoraCedimentiPali();
    const auto cerchi = ColoriCerchi();
    ASSERT_EQ(cerchi.size(), 3u);  // the single pile, the cap's two piles
    // A settlement of 0 is a computed value. It falls in band -1, which has the same colour as
    // band 0; -1 is the mark for no value.
    EXPECT_EQ(cerchi[0], ColoreFascia(0));
    EXPECT_EQ(cerchi[1], kGrigio);
    EXPECT_TRUE(HaTesto(" N.C."));
    EXPECT_TRUE(HaTesto("Cedimento verticale"));
}

// Each pile is drawn where the pile run placed it (the layout of the run,
// turned by the cap's angle), coloured by its own ratio.
TEST_F(Mappe, PilePlansFollowTheRunsLayout) {
    // The offsets are those expected on the drawing, after the cap's rotation: at 90 degrees the
    // piles of "PLP 5" lie along y, at -90 and 90.
    struct Caso {
        const char* tipo;
        Single ix, iy, angolo;
        Integer pile;
        Single dx, dy;  // expected offset of that pile from the node
    } casi[] = {
        {"PLP 5", 180, 180, 90, 1, 0, -90},
        {"PLP 5", 180, 180, 90, 2, 0, 90},
        {"PLP 7", 200, 100, 0, 1, 100, 50},
        {"PLP 9", 100, 100, 0, 3, 0, 85.0651f},
    };
    for (const Caso& c : casi) {
        Elemento& el = Mod.Elementi[6];
        el.Tipo = c.tipo;
        el.InterasseX = c.ix;
        el.InterasseY = c.iy;
        el.Angolo = c.angolo;
        // The pile count is read after the type has been changed, because the result arrays below
        // are sized from it.
        const Integer n = NumeroPaliElemento(6);
        RisultatoPali& r = Ris.RisultatiPali[2];
        DimensionaRisultatoElemento(r, 2, n);
        for (Integer p = 1; p <= n; ++p) {
            DimensionaRisultatoPalo(r.Pali[p], 2);
            r.Pali[p].SforzoAssiale[1] = -1000;
            // The axial force is negative, so the map reads the compression ratio. Ratio 1 gives
            // band 9 and ratio 0 gives band -1, so exactly one circle of the cap stands out.
            r.Pali[p].RapportoCompressione[1] = p == c.pile ? 1.0f : 0.0f;
        }
        PosizioniPaliPlinto(el.Tipo.rifilato(), 2, 6);
        // The stored offsets are compared for unrotated caps, where they equal the drawn ones.
        if (c.angolo == 0) {
            EXPECT_NEAR(r.Pali[c.pile].X, c.dx, 0.01) << c.tipo;
            EXPECT_NEAR(r.Pali[c.pile].Y, c.dy, 0.01) << c.tipo;
        }
        pic.Svuota();
        DisegnaPianoPali(0);
        const auto cerchi = pic.Di(T::Cerchio);
        // The first circle is the single pile of element 5, so the cap's piles start at index 1.
        ASSERT_EQ(cerchi.size(), 1u + static_cast<std::size_t>(n)) << c.tipo;
        // The circle in the colour of ratio 1 (band 9) is the pile's.
        std::vector<pianta::PuntoVideo> rossi;
        std::set<std::pair<double, double>> centri;
        for (std::size_t k = 1; k < cerchi.size(); ++k) {
            centri.insert({cerchi[k].punti[0].x, cerchi[k].punti[0].y});
            if (cerchi[k].colore == ColoreFascia(9)) rossi.push_back(cerchi[k].punti[0]);
        }
        EXPECT_EQ(centri.size(), static_cast<std::size_t>(n)) << c.tipo;  // no two piles on one point
        ASSERT_EQ(rossi.size(), 1u) << c.tipo;
        EXPECT_NEAR(rossi[0].x, pianta::XVideo(el.X1 + c.dx), 0.01) << c.tipo;
        EXPECT_NEAR(rossi[0].y, pianta::YVideo(el.Y1 + c.dy), 0.01) << c.tipo;
    }
}

// The sign of the axial force picks the ratio in mode 0: negative reads compression, zero or
// positive reads tension. The other ratio is set to a valid 0.5 in the grey rows, so reading the
// wrong one would give a colour. A ratio of 0 is coloured in mode 0 but grey in mode 1.
TEST_F(Mappe, PilePlanGreyRules) {
    RisultatoPalo& singolo = Ris.RisultatiPali[1].Pali[1];
    struct Caso {
        Integer modo;
        Single n, compressione, trazione, orizzontale;
        Long atteso;
    } casi[] = {
        {0, -1000, -1.0f, 0.5f, 0.5f, kGrigio},
        {0, 0, -1.0f, 0.0f, 0.5f, ColoreFascia(-1)},  // axial 0: the tension ratio, 0 on the scale
        {0, 500, 0.5f, -1.0f, 0.5f, kGrigio},
        {1, -1000, 0.5f, 0.5f, 0.0f, kGrigio},         // horizontal 0: grey
        {1, -1000, 0.5f, 0.5f, 0.5f, ColoreDaValore(0.5f)},
    };
    for (const Caso& c : casi) {
        // The vertical check reads combination 1 and the horizontal one combination 2.
        singolo.SforzoAssiale[c.modo == 0 ? 1 : 2] = c.n;
        singolo.RapportoCompressione[1] = c.compressione;
        singolo.RapportoTrazione[1] = c.trazione;
        singolo.RapportoOrizzontale[2] = c.orizzontale;
        pic.Svuota();
        DisegnaPianoPali(c.modo);
        EXPECT_EQ(ColoriCerchi()[0], c.atteso) << c.modo << " " << c.n;
        // The label must vanish when this pile has a value, so the cap's piles need values in both
        // modes too.
        EXPECT_EQ(HaTesto(" N.C."), c.atteso == kGrigio) << c.modo << " " << c.n;
    }
    // No governing combination: grey and counted as not computed.
    Mod.Elementi[5].CmbPaloV = -1;
    singolo.RapportoCompressione[1] = 0.5f;
    singolo.SforzoAssiale[1] = -1000;
    pic.Svuota();
    DisegnaPianoPali(0);
    EXPECT_EQ(ColoriCerchi()[0], kGrigio);
    EXPECT_TRUE(HaTesto(" N.C."));
    EXPECT_TRUE(HaTesto("Portanza verticale"));
}

// A map in which no unit has a value (every pile's transverse check not
// calculable, every pile settlement not read off its curve) draws the
// " N.C." box alone: no scale of values nobody computed.
TEST_F(Mappe, MapsWithoutAnyValueShowNoScale) {
    // Both ends are 0.0001, so a scale drawn by mistake would print that number, which the loop
    // below searches for.
    MinScalaColori = 0.0001f;
    MaxScalaColori = 0.0001f;
    for (Long e = 1; e <= 2; ++e)
        for (Long p = 1; p <= Ris.RisultatiPali[e].Pali.limite(); ++p)
            Ris.RisultatiPali[e].Pali[p].RapportoOrizzontale[2] = -1.0f;
    Mod.Elementi[5].CedimentoPalo = -1;
    Mod.Elementi[6].CedimentoPalo = -1;
    const std::function<void()> mappe[] = {[] { DisegnaPianoPali(1); }, [] { ColoraCedimentiPali(); }};
    for (const auto& disegna : mappe) {
        pic.Svuota();
        disegna();
        for (Long c : ColoriCerchi()) EXPECT_EQ(c, kGrigio);
        EXPECT_TRUE(HaTesto(" N.C."));
        for (const std::string& t : pic.Testi()) EXPECT_EQ(t.find("0.0001"), std::string::npos) << t;
    }
}

TEST_F(Mappe, LegendIsDrawnLastOverASolidGroundAfterEveryLabel) {
    // Elements of 80 x 40 pixels, numbered, under the bearing map.
    pic.Ridimensiona(2400, 300);
    // 6000 x 0.4 = 2400 and 750 x 0.4 = 300, so the window fills the resized picture.
    pianta::Vista().FinestraVista = {0, 6000, 0, 750};
    pianta::Vista().ScalaFinestra = 0.4f;
    Imp.FlagNumerazione = {0, 1, 0, 0, 0, 0};
    Imp.SfondoChiaro = 1;
    ui::StatoFinestra().TipoVista = 2;
    // The plan drawing calls this hook with the current view mode, 2 here, so the map is drawn
    // within the full sequence and its order against the labels can be checked.
    pianta::AzioniPianta().DisegnaSovrapposizione = [](Integer tv) { DisegnaMappaRisultati(tv); };
    pianta::DisegnaPianta();
    // The hooks are global; resetting them keeps the map out of later plan drawings.
    pianta::AzioniPianta() = pianta::AzioniVista{};

    const auto& r = pic.registro;
    // The background is light, so the legend's ground is the first filled white rectangle in the
    // record.
    const auto fondo = std::find_if(r.begin(), r.end(), [](const Primitiva& p) {
        return p.tipo == T::Rettangolo && p.pieno && p.colore == Rgb(255, 255, 255);
    });
    ASSERT_NE(fondo, r.end());
    // The colours and the element numbers come first ...
    std::size_t etichette = 0;
    for (auto it = r.begin(); it != fondo; ++it) {
        if (it->tipo == T::Testo) ++etichette;
        EXPECT_NE(it->testo, "Portanza verticale");
    }
    // Without labels and polygons before the ground, the order check would pass without proving
    // anything.
    EXPECT_GT(etichette, 0u);
    EXPECT_GT(std::count_if(r.begin(), fondo, [](const Primitiva& p) { return p.tipo == T::Poligono; }), 0);
    // ... then the ground, and on it only the legend's boxes and texts.
    for (auto it = fondo; it != r.end(); ++it) {
        ASSERT_FALSE(it->punti.empty());
        // 2400 - 107 is the left edge of the legend's ground, so an element label drawn later
        // would be caught by its position or its type.
        EXPECT_GE(it->punti[0].x, 2400 - 107) << it->testo;
        EXPECT_TRUE(it->tipo == T::Rettangolo || it->tipo == T::Testo);
    }
    EXPECT_EQ(std::find_if(fondo, r.end(), [](const Primitiva& p) { return p.tipo == T::Testo; })->testo,
              "Portanza verticale");
}

// The return value tells whether the mode is a result map, not whether something was drawn: mode 2
// still returns true with no picture set.
TEST_F(Mappe, DispatchByDisplayMode) {
    for (Integer m : {1, 2, 4, 6, 8, 9, 11, 16, 17, 21, 22, 24, 32}) EXPECT_TRUE(DisegnaMappaRisultati(m)) << m;
    for (Integer m : {0, 3, 5, 7, 12, 13, 14, 15, 18, 23, 25, 33, 35}) EXPECT_FALSE(DisegnaMappaRisultati(m)) << m;
    pianta::ImpostaPicture1(nullptr);
    EXPECT_TRUE(DisegnaMappaRisultati(2));  // no picture: nothing drawn, no failure
}

}  // namespace
}  // namespace vantora
