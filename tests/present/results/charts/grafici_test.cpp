// Graph primitives, chart scales, the verification bar chart and the
// load-settlement chart, on the recording picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "piles/capacity/pile_records.h"
#include "piles/winkler/curves.h"
#include "present/window/stato_finestra.h"
#include "present/planview/etichette.h"
#include "present/planview/stato.h"
#include "present/planview/superficie_registrata.h"
#include "present/results/charts/curve.h"
#include "present/results/charts/primitive.h"
#include "present/results/charts/scale.h"
#include "present/results/charts/stato_grafico.h"
#include "present/results/charts/verifiche.h"

namespace vantora::grafici {
namespace {

using pianta::Primitiva;
using pianta::SuperficieRegistrata;

// The charts read global state: the model, the results, the curves, the scale and the window
// modes. The fixture resets these before a test, and the helpers then build the smallest tables a
// chart needs. Tables are indexed up to and including the size given, and element positions start
// at 1.
class FixtureGrafici : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Ris = Risultati{};
        EliminaCurveTrasferimento();
        ScalaGrafico() = StatoScalaGrafico{};
        ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
        pianta::StatoPianta() = pianta::StatoFinestraVista{};
        ImpostaPictureGraf(&pic);
        ImpostaMessaggi(&messaggi);
        // Fixes the separator so that the expected labels do not depend on the machine's locale.
        ImpostaSeparatoreDecimale('.');
    }
    // Detaches the picture and the message log, which die with the fixture, and leaves empty
    // tables behind.
    void TearDown() override {
        ImpostaPictureGraf(nullptr);
        ImpostaMessaggi(nullptr);
        EliminaCurveTrasferimento();
        Mod = Modello{};
        Ris = Risultati{};
    }

    // Appends an element and returns its position, which is also its number. Resizing with
    // preservation keeps the elements added earlier, so a test can call this several times.
    static Long Aggiungi(const std::string& tipo) {
        const Long n = Mod.NumElementi + 1;
        Mod.Elementi.ridimensionaConservando(n);
        Mod.Elementi[n].Tipo = tipo;
        Mod.Elementi[n].Numero = n;
        Mod.NumElementi = n;
        return n;
    }
    // Combination columns 0..n-1 enabled for bearing and for settlements.
    static void Combinazioni(Long n) {
        // One entry more than the combinations in use. The spare last entry stays 0 and lies
        // outside the counts set below.
        Mod.CmbValidePortanza.assign(static_cast<std::size_t>(n) + 1, 0);
        Mod.CmbCedimenti.assign(static_cast<std::size_t>(n) + 1, 0);
        for (Long i = 0; i < n; ++i) {
            Mod.CmbValidePortanza[static_cast<std::size_t>(i)] = i;
            Mod.CmbCedimenti[static_cast<std::size_t>(i)] = i;
        }
        Mod.NumCmbValidePortanza = n;
        Mod.NumCmbCedimenti = n;
    }
    // One shallow element with the given vertical ratios per column, the
    // combination of column c numbered 11 + c.
    static Long Superficiale(const std::vector<Single>& rapporti) {
        const Long e = Aggiungi("PLN");
        Combinazioni(static_cast<Long>(rapporti.size()));
        // Keeps the rows of earlier elements, since each call adds a new element instead of
        // replacing the last.
        Mod.CombElementi.ridimensionaConservando(e, static_cast<Long>(rapporti.size()));
        for (Long c = 0; c < static_cast<Long>(rapporti.size()); ++c) Mod.CombElementi(e, c).Numero = 11 + c;
        Ris.RisultatiPortanza.ridimensiona(e, static_cast<Long>(rapporti.size()));
        for (std::size_t c = 0; c < rapporti.size(); ++c) Ris.RisultatiPortanza(e, static_cast<Long>(c)).RapportoQ = rapporti[c];
        // The list is replaced, not extended: the newest element is the one at position 1, behind
        // the filler in slot 0.
        Mod.ElencoMacroElementi = {0, e};
        return e;
    }
    // A pile element of `tipo` at position 1 of ElencoElementiPali, its
    // piles sized for `numComb` columns.
    static Long ElementoPali(const std::string& tipo, Long numPali, Long numComb) {
        const Long e = Aggiungi(tipo);
        // Also replaces the list, and the results below are cut to one record. Whatever the
        // element's own number is, the charts must therefore be asked for position 1.
        Mod.ElencoElementiPali = {0, e};
        Ris.RisultatiPali.ridimensiona(1);
        Ris.RisultatiPali[1].Elemento = e;
        DimensionaRisultatoPali(Ris.RisultatiPali[1], numComb, numPali);
        return e;
    }
    // Valid after ElementoPali has sized the record, and no longer once a test empties Pali.
    static RisultatoPalo& Palo(Long p) { return Ris.RisultatiPali[1].Pali[p]; }

    // The primitives of the last drawing (after the last clearing).
    std::vector<Primitiva> Ultimo(Primitiva::Tipo t) const {
        std::vector<Primitiva> v;
        for (const Primitiva& p : pic.registro) {
            // A clearing throws away what was collected so far. A redraw that clears the picture
            // itself therefore needs no Svuota before it is checked.
            if (p.tipo == Primitiva::Tipo::Pulisci) v.clear();
            if (p.tipo == t) v.push_back(p);
        }
        return v;
    }
    std::vector<Primitiva> Testi() const { return Ultimo(Primitiva::Tipo::Testo); }
    // Returns the first text equal to t, or null. The pointer leads into ultimi_, which the next
    // call overwrites, so it must be used before Testo is called again.
    const Primitiva* Testo(const std::string& t) const {
        ultimi_ = Testi();
        for (const Primitiva& p : ultimi_)
            if (p.testo == t) return &p;
        return nullptr;
    }
    std::vector<Primitiva> Barre() const {
        std::vector<Primitiva> v;
        // The key's rectangle is told from the bars by its first corner, which lies 10 pixels
        // above the lower edge (y = 290 on this picture).
        for (const Primitiva& p : Ultimo(Primitiva::Tipo::Rettangolo))
            if (p.punti[0].y != pic.Altezza() - 10) v.push_back(p);  // not the key
        return v;
    }
    // Holds the texts that Testo points into; mutable because Testo is const.
    mutable std::vector<Primitiva> ultimi_;

    // The pixel values expected in the tests follow from this size: middle height 150, right edge
    // 500.
    SuperficieRegistrata pic{500, 300};
    RegistroMessaggi messaggi;
};

// --- Primitives ----------------------------------------------------------------

TEST_F(FixtureGrafici, TrasformazioniEFattoriDiScala) {
    // 500 x 300: (W - 65) / 43.5 = 10 and (H - 65) / 23.5 = 10.
    FattoriScalaGrafico(0, 43.5f, 0, 23.5f);
    EXPECT_FLOAT_EQ(ScalaGrafico().ScalaXGrafico, 10);
    EXPECT_FLOAT_EQ(ScalaGrafico().ScalaYGrafico, 10);
    // With a factor of 10 the origin lies at pixel 45 from the left: x = 2 gives 45 + 20 = 65, and
    // x = -4.5 reaches the edge at 0.
    const std::pair<Single, Single> righeX[] = {{0, 45}, {2, 65}, {-4.5f, 0}};
    for (const auto& [x, px] : righeX) EXPECT_FLOAT_EQ(XGrafico(x), px) << x;
    // Y runs upwards from 45 pixels above the lower edge: y = 1 gives 300 - 45 - 10 = 245, and y =
    // 25.5 gives 0.
    const std::pair<Single, Single> righeY[] = {{0, 255}, {1, 245}, {25.5f, 0}};
    for (const auto& [y, py] : righeY) EXPECT_FLOAT_EQ(YGrafico(y), py) << y;
    // Zero ranges give exactly 1; the minimum enters only the factor.
    FattoriScalaGrafico(7, 7, -3, -3);
    EXPECT_EQ(ScalaGrafico().ScalaXGrafico, 1.0f);
    EXPECT_EQ(ScalaGrafico().ScalaYGrafico, 1.0f);
    FattoriScalaGrafico(10, 53.5f, 0, 23.5f);
    // The range 10 to 53.5 is again 43.5 wide, so the factor is 10 as before. Zero stays at pixel
    // 45 although the range starts at 10.
    EXPECT_FLOAT_EQ(XGrafico(0), 45);
    // Compared exactly: pi has eleven decimals and the result is narrowed to Single at the end.
    EXPECT_EQ(GradiInRadianti(180), static_cast<Single>(3.14159265359));
    EXPECT_EQ(GradiInRadianti(-90), static_cast<Single>(-90.0 / 180 * 3.14159265359));
}

TEST_F(FixtureGrafici, TestoGraficoScostamentiPerAngolo) {
    FattoriScalaGrafico(0, 43.5f, 0, 23.5f);
    // Size 3 gives characters 14 high and 6 wide, size 2 gives 10 by 4. Alignment 0 keeps x, and 1
    // centres the text: four characters of width 6 move it left by 24 / 2 = 12. Alignment 2 moves
    // "AB" left by 15, a little more than its width of 12. Unrotated text is raised by its full
    // height.
    struct Caso {
        Single angolo;
        Integer dimensione, allineamento;
        const char* testo;
        Long x, y, h, w, escapement;
    };
    // Graph (2, 1) is pixel (65, 245).
    const Caso casi[] = {
        {0, 3, 1, "ABCD", 65 - 12, 245 - 14, 14, 6, 0},
        {0, 3, 2, "AB", 65 - 15, 245 - 14, 14, 6, 0},
        {0, 3, 0, "AB", 65, 245 - 14, 14, 6, 0},
        {0, 2, 1, "ABCD", 65 - 8, 245 - 10, 10, 4, 0},
        // 90 degrees: dx = -m cos a = 0, dy = -m sin a = -12, then the
        // height across: (X - 14, Y - 12).
        {90, 3, 1, "ABCD", 65 - 14, 245 - 12, 14, 6, 90},
        // -90: below -1.04, shifted by pi, so the offsets of 90; the text
        // keeps its own angle.
        {-90, 3, 1, "ABCD", 65 - 14, 245 - 12, 14, 6, -90},
    };
    for (const Caso& c : casi) {
        pic.Svuota();
        TestoGrafico(2, 1, c.testo, 12, c.angolo, c.dimensione, c.allineamento);
        const auto t = Testi();
        ASSERT_EQ(t.size(), 1u) << c.angolo;
        EXPECT_EQ(t[0].punti[0].x, c.x) << c.angolo << " " << c.allineamento;
        EXPECT_EQ(t[0].punti[0].y, c.y) << c.angolo << " " << c.allineamento;
        EXPECT_EQ(t[0].altezza, c.h);
        EXPECT_EQ(t[0].larghezza, c.w);
        // The recorded angle is the one passed in, also for -90, where the offsets are computed
        // from a shifted angle.
        EXPECT_EQ(t[0].angolo, c.escapement);
        EXPECT_EQ(t[0].colore, QBColor(12));
    }
}

TEST_F(FixtureGrafici, LineaGraficoStiliEFrecce) {
    FattoriScalaGrafico(0, 43.5f, 0, 23.5f);
    // Styles 1 and 3 are dotted, 0 and 2 solid. The pen must be solid again afterwards, or the
    // next line drawn would inherit the dots.
    for (const Integer stile : {0, 1, 2, 3}) {
        pic.Svuota();
        LineaGrafico(0, 0, 1, 1, 8, stile);
        const auto l = pic.Di(Primitiva::Tipo::Linea);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].stato.stile, stile == 1 || stile == 3 ? pianta::StileLinea::Punteggiato
                                                              : pianta::StileLinea::Continuo);
        EXPECT_EQ(l[0].colore, QBColor(8));
        EXPECT_EQ(pic.Stato().stile, pianta::StileLinea::Continuo) << "style " << stile << " leaves a solid pen";
    }
    // Both values are x pixels: the tip, where the two strokes meet, and their far ends.
    struct Freccia {
        void (*disegna)();
        double punta, coda;
    };
    // On a width of 500 the forward arrow has its tip at 500 - 8 and its ends at 500 - 15. The
    // back arrow mirrors this at the left edge, and the third one stays on the right but points
    // left, with tip and ends swapped.
    const Freccia frecce[] = {{FrecciaAvanti, 492, 485}, {FrecciaIndietro, 8, 15}, {FrecciaIndietroDestra, 485, 492}};
    for (const Freccia& f : frecce) {
        pic.Svuota();
        f.disegna();
        const auto l = pic.Di(Primitiva::Tipo::Linea);
        ASSERT_EQ(l.size(), 2u);
        // The tip sits at half the height, 300 / 2 = 150, and the strokes end 12 pixels below and
        // above it.
        const pianta::PuntoVideo punta{f.punta, 150};
        EXPECT_EQ(l[0].punti, (std::vector<pianta::PuntoVideo>{punta, {f.coda, 162}})) << "lower stroke first";
        EXPECT_EQ(l[1].punti, (std::vector<pianta::PuntoVideo>{punta, {f.coda, 138}}));
        for (const auto& p : l) {
            EXPECT_EQ(p.stato.spessore, 4);
            EXPECT_EQ(p.colore, QBColor(8));
        }
        // The width must return to 1. Other tests recognise arrows by their width of 4, and a pen
        // left thick would spoil the lines drawn after them.
        EXPECT_EQ(pic.Stato().spessore, 1);
    }
}

TEST_F(FixtureGrafici, ScriviTestoVistaLimitiDiTremila) {
    SuperficieRegistrata vista{400, 300};
    pianta::ImpostaPicture1(&vista);
    // The limits are 3000 pixels beyond each edge: -3000 on the low side, 400 + 3000 and 300 +
    // 3000 on the high side. A text exactly on a limit is dropped.
    const std::pair<Single, Single> fuori[] = {{-3000, 10}, {3400, 10}, {10, -3000}, {10, 3300}};
    for (const auto& [x, y] : fuori) pianta::ScriviTestoVista(x, y, 14, 6, 0, "x", 0);
    EXPECT_TRUE(vista.registro.empty());
    // Half a pixel inside both limits, so this one is recorded although it lies far outside the
    // picture.
    pianta::ScriviTestoVista(-2999.5f, 3299.5f, 14, 6, 0, "x", 0);
    pianta::ScriviTestoVista(2.5f, 3.5f, 14, 6, 0, "y", 0);
    ASSERT_EQ(vista.Testi().size(), 2u);
    EXPECT_EQ(vista.registro[1].punti[0], (pianta::PuntoVideo{2, 4}));  // halves to even
    // This picture is local to the test and TearDown detaches the chart picture alone, so it is
    // released here.
    pianta::ImpostaPicture1(nullptr);
}

// --- Scales ------------------------------------------------------------------------

TEST_F(FixtureGrafici, ScalaDelGraficoDeiRapporti) {
    ui::StatoFinestra().TipoVista = 3;
    // The -1 marks a ratio that cannot be calculated and does not count towards the maximum.
    const Long e = Superficiale({0.42f, -1, 0.1f});
    MaxRapportoElemento(e);
    // The largest ratio with a margin of 5 percent: 0.42 * 1.05 = 0.441.
    EXPECT_FLOAT_EQ(ScalaGrafico().MaxRapportoGrafico, 0.441f);
    EXPECT_EQ(ScalaGrafico().MaxXRapportoGrafico, 17.0f);
    ScalaGraficoRisultati();
    // The extent is a rounded step above the maximum, here 0.5 for 0.441.
    EXPECT_EQ(ScalaGrafico().MaxYGrafico, 0.5f);
    EXPECT_EQ(ScalaGrafico().MaxXGrafico, 17.0f);
    EXPECT_FLOAT_EQ(ScalaGrafico().ScalaYGrafico, (300 - 65) / 0.5f);

    // Maximum and the extent it gives. A maximum that equals a step moves on to the next one: 0.25
    // gives 0.5 and 0.1 gives 0.25, while 0.0999 still fits in 0.1. At 1.3 the extent is the
    // maximum itself.
    const std::pair<Single, Single> scala[] = {{0.5f, 1.1f}, {0.95f, 1.1f}, {1.3f, 1.3f}, {0.25f, 0.5f},
                                               {0.1f, 0.25f}, {0.0999f, 0.1f}, {0, 0.1f}};
    for (const auto& [m, y] : scala) {
        ScalaGrafico().MaxRapportoGrafico = m;
        ScalaGraficoRisultati();
        EXPECT_EQ(ScalaGrafico().MaxYGrafico, y) << m;
    }
    // All not calculable, or a mode without ratios: 0 and the extent 0.1.
    Superficiale({-1, -1});
    MaxRapportoElemento(e);
    EXPECT_EQ(ScalaGrafico().MaxRapportoGrafico, 0);
    ui::StatoFinestra().TipoVista = 9;
    Superficiale({0.7f});
    MaxRapportoElemento(e);
    EXPECT_EQ(ScalaGrafico().MaxRapportoGrafico, 0);
    ScalaGraficoRisultati();
    EXPECT_EQ(ScalaGrafico().MaxYGrafico, 0.1f);
    EXPECT_TRUE(messaggi.messaggi.empty());
}

TEST_F(FixtureGrafici, ScalaDelGraficoCaricoCedimento) {
    ui::StatoFinestra().TipoVista = 33;
    StatoScalaGrafico& g = ScalaGrafico();
    g.MaxCaricoTrasferimento = 100;
    g.MaxCedimentoTrasferimento = 10;
    // The working loads reach 200 against curves up to 100, so the curves fill only part of the
    // chart unless it is widened.
    g.MaxNPalo = 200;  // g = 2
    g.MaxCedimentoPalo = 10;  // h = 1
    // A cancellation left by an earlier chart; a successful scale must clear it.
    Mod.AnnullaOperazione = 5;
    ScalaGraficoRisultati();
    // Both extents are the curve maximum times 2 and a 5 percent margin: 100 * 2 * 1.05 = 210
    // here, and 10 * 2 * 1.05 = 21 for the settlements.
    EXPECT_FLOAT_EQ(g.MaxXGrafico, 210);
    EXPECT_FLOAT_EQ(g.MaxYGrafico, 21);
    EXPECT_EQ(Mod.AnnullaOperazione, 0);
    // With the curves-only option the working points have no say, and the extents are the curve
    // maxima with no margin.
    g.ScalaSoloCurve = -1;
    ScalaGraficoRisultati();
    EXPECT_EQ(g.MaxXGrafico, 100);
    EXPECT_EQ(g.MaxYGrafico, 10);
    EXPECT_TRUE(messaggi.messaggi.empty());

    // Without curves: the warning once per call, and a cancelled chart.
    const std::pair<Single, Single> mancanti[] = {
        {0, 10}, {1e-7f, 10}, {100, 1e-6f}, {std::numeric_limits<Single>::quiet_NaN(), 10}};
    for (const auto& [carico, cedimento] : mancanti) {
        messaggi.messaggi.clear();
        g.MaxCaricoTrasferimento = carico;
        g.MaxCedimentoTrasferimento = cedimento;
        // Reset so that the -1 checked below must come from this call.
        Mod.AnnullaOperazione = 0;
        ScalaGraficoRisultati();
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo,
                  "Cedimenti nulli o non calcolati. Grafico della curva Carico/Cedimento non disponibile");
        EXPECT_EQ(messaggi.messaggi[0].titolo, TitoloAvviso());
        EXPECT_EQ(messaggi.messaggi[0].icona, Icona::Avviso);
        EXPECT_EQ(Mod.AnnullaOperazione, -1);
    }
}

TEST_F(FixtureGrafici, ScalaDeiPaliRapporti) {
    ElementoPali("PLP 5", 2, 2);
    Combinazioni(2);
    // The maximum is taken over both piles and over compression and tension together: 1.2 * 1.1 =
    // 1.32. The margin is 10 percent here, against 5 for shallow elements.
    Palo(1).RapportoCompressione[0] = 0.8f;
    Palo(2).RapportoTrazione[1] = 1.2f;
    Palo(1).RapportoOrizzontale[1] = 0.3f;
    Palo(2).RapportoOrizzontale[0] = -1;
    ui::StatoFinestra().TipoVista = 23;
    // An arbitrary value, put here to show that it survives the call.
    ScalaGrafico().MaxNPalo = 7;
    ScalaGraficiPali(1);
    EXPECT_FLOAT_EQ(ScalaGrafico().MaxRapportoGrafico, 1.32f);
    EXPECT_EQ(ScalaGrafico().MaxXRapportoGrafico, 17.0f);
    EXPECT_EQ(ScalaGrafico().MaxNPalo, 7) << "mode 23 leaves the curve values alone";
    ui::StatoFinestra().TipoVista = 25;
    ScalaGraficiPali(1);
    // Mode 25 reads the horizontal ratios instead: 0.3 * 1.1 = 0.33, with the -1 of pile 2
    // ignored.
    EXPECT_FLOAT_EQ(ScalaGrafico().MaxRapportoGrafico, 0.33f);
    // A record the pile run did not reach counts for nothing.
    Ris.RisultatiPali[1].Pali.svuota();
    ScalaGraficiPali(1);
    EXPECT_EQ(ScalaGrafico().MaxRapportoGrafico, 0);
}

TEST_F(FixtureGrafici, ScalaDeiPaliCurveEInviluppo) {
    const Long e = ElementoPali("PLP 5", 2, 3);
    Combinazioni(3);
    Mod.Elementi[e].IndiceArchivioPali = 1;
    CreaCurveTrasferimento(1);
    NumPuntiCurveA[1] = 3;
    NumPuntiCurveB[1] = 3;
    // A point holds the settlement first and the load second. Curve A has the larger values of
    // both, so it sets both maxima: 400 * 1.05 = 420 for the load and a plain 30 for the
    // settlement.
    CurveTrasferimentoA(1, 2) = {30, 400, 0, 0};
    CurveTrasferimentoB(1, 3) = {12, 100, 0, 0};
    // The sign is dropped and the force divided by 100 to match the curves' loads: 300 gives 3,
    // which beats 2.5 from the -250.
    Palo(1).SforzoAssiale[0] = -250;
    Palo(2).SforzoAssiale[2] = 300;
    Palo(1).Cedimento = Vettore<Single>(3);
    for (Long c = 0; c <= 3; ++c) {
        // Pile 1 carries the marker for a settlement never calculated. It must not enter the
        // maximum, which therefore stays 0.
        Palo(1).Cedimento[c] = CedimentoPaloNonCalcolato;
        Palo(2).Cedimento[c] = 0;
    }
    ui::StatoFinestra().TipoVista = 33;
    ScalaGraficiPali(1);
    const StatoScalaGrafico& g = ScalaGrafico();
    EXPECT_FLOAT_EQ(g.MaxCaricoTrasferimento, 420);
    EXPECT_EQ(g.MaxCedimentoTrasferimento, 30);
    EXPECT_FLOAT_EQ(g.MaxNPalo, 3);
    EXPECT_EQ(g.MaxCedimentoPalo, 0);
    EXPECT_EQ(g.CmbMaxCedimentoPalo, 0) << "the first settlement combination";

    // Settlements against curves up to 30 mm.
    const std::pair<Single, Single> tagli[] = {{2, 30}, {4, 40}, {8, 30}};
    for (const auto& [cedimento, atteso] : tagli) {
        Palo(2).Cedimento[1] = cedimento;
        ScalaGraficiPali(1);
        EXPECT_EQ(g.MaxCedimentoTrasferimento, atteso) << cedimento;
        EXPECT_EQ(g.CmbMaxCedimentoPalo, 1);
    }
    // Equal largest settlements: the first met stays.
    Palo(1).Cedimento[2] = 8;
    ScalaGraficiPali(1);
    EXPECT_EQ(g.CmbMaxCedimentoPalo, 1);

    // Damaged curves: a row outside the table or a count beyond its row.
    for (const Integer riga : {-1, 2}) {
        Mod.Elementi[e].IndiceArchivioPali = riga;
        ScalaGraficiPali(1);
        EXPECT_EQ(g.MaxCaricoTrasferimento, 0) << riga;
        EXPECT_EQ(g.MaxCedimentoTrasferimento, 0) << riga;
    }
    // The valid row is put back so that the count below is the one thing wrong.
    Mod.Elementi[e].IndiceArchivioPali = 1;
    // A count too large for the row in curve B alone also discards the maxima that curve A would
    // give.
    NumPuntiCurveB[1] = 250;
    ScalaGraficiPali(1);
    EXPECT_EQ(g.MaxCaricoTrasferimento, 0);
    // No settlement combination.
    Mod.NumCmbCedimenti = 0;
    ScalaGraficiPali(1);
    EXPECT_EQ(g.CmbMaxCedimentoPalo, -1);
    EXPECT_EQ(g.MaxNPalo, 0);
}

// --- Bar chart ----------------------------------------------------------------------

TEST_F(FixtureGrafici, GraficoVerifichePagineEFrecce) {
    // A page is named by its first column (0, 16, 32), not by a running number, and shows up to 16
    // columns. So 40 combinations give pages of 16, 16 and 8 bars.
    struct Caso {
        Long combinazioni;
        std::vector<std::pair<Integer, std::pair<Long, Long>>> pagine;  // page -> first, last column
        std::vector<std::pair<bool, bool>> frecce;                       // back, forward
    };
    const Caso casi[] = {
        {16, {{0, {0, 15}}}, {{false, false}}},
        {17, {{0, {0, 15}}, {16, {16, 16}}}, {{false, true}, {true, false}}},
        {40, {{0, {0, 15}}, {16, {16, 31}}, {32, {32, 39}}}, {{false, true}, {true, true}, {true, false}}},
    };
    ui::StatoFinestra().TipoVista = 3;
    for (const Caso& c : casi) {
        const Long e = Superficiale(std::vector<Single>(static_cast<std::size_t>(c.combinazioni), 0.5f));
        pianta::StatoPianta().VoceComboX = 1;
        // The scale must be prepared before drawing. It does not depend on the page, so once for
        // all the pages is enough.
        MaxRapportoElemento(e);
        ScalaGraficoRisultati();
        for (std::size_t i = 0; i < c.pagine.size(); ++i) {
            ScalaGrafico().PaginaGrafico = c.pagine[i].first;
            pic.Svuota();
            GraficoVerifiche(e);
            SCOPED_TRACE(std::to_string(c.combinazioni) + " page " + std::to_string(c.pagine[i].first));
            const auto [primo, ultimo] = c.pagine[i].second;
            EXPECT_EQ(static_cast<Long>(Barre().size()), ultimo - primo + 1);
            // The combination of column c is numbered 11 + c, so the first and last labels prove
            // which columns the page holds.
            EXPECT_NE(Testo(TestoNumeroCombinazione(11 + primo)), nullptr);
            EXPECT_NE(Testo(TestoNumeroCombinazione(11 + ultimo)), nullptr);
            // Drawing sets these flags, and the click functions tested below rely on them.
            EXPECT_EQ(ScalaGrafico().FrecciaIndietroAttiva == 1, c.frecce[i].first);
            EXPECT_EQ(ScalaGrafico().FrecciaAvantiAttiva == 1, c.frecce[i].second);
            // Arrow strokes are the only lines of width 4.
            int spesse = 0;
            for (const auto& l : pic.Di(Primitiva::Tipo::Linea)) spesse += l.stato.spessore == 4;
            // An arrow is two strokes, and the two booleans add up to the number of arrows shown.
            EXPECT_EQ(spesse, 2 * (c.frecce[i].first + c.frecce[i].second));
        }
    }
    // 17 combinations: clicks at the exact limits are refused, inside accepted.
    const Long e = Superficiale(std::vector<Single>(17, 0.5f));
    // The last case left the page at 32, which 17 combinations do not have.
    ScalaGrafico().PaginaGrafico = 0;
    // Drawn before the clicks because this sets the arrow flags for page 0: forward active, back
    // inactive.
    GraficoVerifiche(e);
    // The forward area begins to the right of 500 - 20 = 480 and reaches less than 15 pixels above
    // and below the middle height of 150. The limits themselves do not count.
    EXPECT_FALSE(PaginaAvantiGrafico(480, 150 + 15));
    EXPECT_FALSE(PaginaAvantiGrafico(480, 150 - 15));
    EXPECT_FALSE(PaginaAvantiGrafico(500 - 20, 150));
    EXPECT_FALSE(PaginaIndietroGrafico(5, 150)) << "no back arrow on the first page";
    EXPECT_EQ(ScalaGrafico().PaginaGrafico, 0);
    // Just inside both limits. The click moves the page on by 16 and redraws the chart itself, so
    // the bars can be counted without another call.
    EXPECT_TRUE(PaginaAvantiGrafico(481, 164.9f));
    EXPECT_EQ(ScalaGrafico().PaginaGrafico, 16);
    EXPECT_EQ(Barre().size(), 1u) << "redrawn: combination 17 alone";
    EXPECT_FALSE(PaginaAvantiGrafico(481, 150)) << "no forward arrow on the last page";
    // The back area lies to the left of 20, with the limit again excluded; 19 is accepted below
    // and leads back to page 0.
    EXPECT_FALSE(PaginaIndietroGrafico(20, 150));
    EXPECT_TRUE(PaginaIndietroGrafico(19, 150));
    EXPECT_EQ(ScalaGrafico().PaginaGrafico, 0);
}

TEST_F(FixtureGrafici, GraficoVerificheColoriENonCalcolabile) {
    ui::StatoFinestra().TipoVista = 3;
    // One column for each case: at the limit of 1, just below it, zero, marked as not calculable,
    // and not a number.
    const Long e = Superficiale({1.0f, 0.999f, 0, -1, std::numeric_limits<Single>::quiet_NaN()});
    MaxRapportoElemento(e);
    ScalaGraficoRisultati();
    GraficoVerifiche(e);
    const auto barre = Barre();
    // The last two columns get a text instead of a bar.
    ASSERT_EQ(barre.size(), 3u);
    // A ratio of exactly 1 already fails and is red. The key says the same with its strict "< 1".
    EXPECT_EQ(barre[0].colore, QBColor(12));
    EXPECT_EQ(barre[1].colore, QBColor(10));
    EXPECT_EQ(barre[2].colore, QBColor(10));
    EXPECT_EQ(barre[2].punti[0].y, barre[2].punti[1].y) << "a bar of no height";
    int nc = 0;
    for (const auto& t : Testi())
        if (t.testo == "non calcolabile") {
            ++nc;
            EXPECT_EQ(t.angolo, 90);
        }
    EXPECT_EQ(nc, 2);
    ASSERT_NE(Testo("Portanza verticale"), nullptr);
    EXPECT_NE(Testo("Verif. Ok < 1"), nullptr);

    // Piles: one not-calculable pile makes the combination not calculable;
    // a pile in tension gives its tension ratio.
    ElementoPali("PLP 5", 2, 2);
    Combinazioni(2);
    // A negative axial force is compression, so column 0 reads the compression ratios. Pile 1 has
    // a valid 0.4, but the -1 of pile 2 prevails and the column gets no bar.
    Palo(1).SforzoAssiale[0] = -10;
    Palo(1).RapportoCompressione[0] = 0.4f;
    Palo(2).SforzoAssiale[0] = -10;
    Palo(2).RapportoCompressione[0] = -1;
    // A force of zero counts as tension. Pile 1 then gives 0.7 and its compression ratio of 5 is
    // ignored. With 0.2 from pile 2 the bar of column 1 is 0.7 high.
    Palo(1).SforzoAssiale[1] = 0;
    Palo(1).RapportoTrazione[1] = 0.7f;
    Palo(1).RapportoCompressione[1] = 5;
    Palo(2).SforzoAssiale[1] = 10;
    Palo(2).RapportoTrazione[1] = 0.2f;
    ui::StatoFinestra().TipoVista = 23;
    ScalaGraficiPali(1);
    ScalaGraficoRisultati();
    pic.Svuota();
    GraficoVerifiche(1);
    ASSERT_EQ(Barre().size(), 1u);
    EXPECT_FLOAT_EQ(Barre()[0].punti[1].y, YGrafico(0.7f));
    EXPECT_NE(Testo("non calcolabile"), nullptr);
    // A record the pile run did not reach: both not calculable.
    Ris.RisultatiPali[1].Pali.svuota();
    pic.Svuota();
    GraficoVerifiche(1);
    EXPECT_TRUE(Barre().empty());
    const auto testi = pic.Testi();
    EXPECT_EQ(std::count(testi.begin(), testi.end(), "non calcolabile"), 2);
}

// Each bar is labelled with its combination's number, read where the table
// above the chart reads it: the element's actions, a mat's resultant
// actions, the number pile 1 carries; a column no table holds is "N.C.".
TEST_F(FixtureGrafici, GraficoVerificheEtichetteSonoINumeri) {
    const auto etichette = [this] {
        std::vector<std::string> v;
        // Combination labels are three digits long, while axis values such as "0.50" have at least
        // four characters. The length is enough to tell them apart.
        for (const auto& t : Testi())
            if (t.testo.size() == 3 || t.testo == "N.C.") v.push_back(t.testo);
        return v;
    };
    ui::StatoFinestra().TipoVista = 3;
    const Long e = Superficiale({0.5f, 0.6f, 0.7f});
    MaxRapportoElemento(e);
    ScalaGraficoRisultati();
    GraficoVerifiche(e);
    EXPECT_EQ(etichette(), (std::vector<std::string>{"011", "012", "013"}));

    // Turns the same element into a mat. Its own actions stay in place under the numbers 11 to 13,
    // so the labels show which table was read.
    Mod.Elementi[e].Tipo = "PLT";
    Mod.Elementi[e].NumMacroPlatea = 7;
    Mod.MacroPlatee.ridimensiona(1);
    // The resultant is found by the mat number: the 7 here matches NumMacroPlatea of the element,
    // and its position 1 is the row read in CombMacroPlatee.
    Mod.MacroPlatee[1] = MacroPlatea{7, e};
    Mod.CombMacroPlatee.ridimensiona(1, 2);
    for (Long c = 0; c <= 2; ++c) Mod.CombMacroPlatee(1, c).Numero = 21 + c;
    pic.Svuota();
    GraficoVerifiche(e);
    EXPECT_EQ(etichette(), (std::vector<std::string>{"021", "022", "023"}));
    // The mat number 7 now has no match, so the labels return to 011, 012 and 013.
    Mod.MacroPlatee[1].NumPlatea = 8;  // no resultant: the mat element's own actions
    pic.Svuota();
    GraficoVerifiche(e);
    EXPECT_EQ(etichette(), (std::vector<std::string>{"011", "012", "013"}));

    // The piles are sized with a last column index of 2, which is enough for the three
    // combinations set next.
    const Long p = ElementoPali("PLP 5", 2, 2);
    Combinazioni(3);
    for (Long c = 0; c <= 2; ++c) {
        Palo(1).NumeroCombinazione[c] = 31 + c;
        Palo(2).NumeroCombinazione[c] = 99;  // never read
    }
    ui::StatoFinestra().TipoVista = 23;
    ScalaGraficiPali(1);
    ScalaGraficoRisultati();
    pic.Svuota();
    GraficoVerifiche(1);
    EXPECT_EQ(etichette(), (std::vector<std::string>{"031", "032", "033"}));
    // A record the pile run did not reach: the element's own actions, and
    // "N.C." for a column they do not hold.
    Ris.RisultatiPali[1].Pali.svuota();
    // Shrinks the actions to columns 0 and 1 while three combinations stay enabled, so column 2
    // has no number anywhere.
    Mod.CombElementi.ridimensionaConservando(p, 1);
    Mod.CombElementi(p, 0).Numero = 41;
    Mod.CombElementi(p, 1).Numero = 42;
    pic.Svuota();
    GraficoVerifiche(1);
    EXPECT_EQ(etichette(), (std::vector<std::string>{"041", "042", "N.C."}));
}

TEST_F(FixtureGrafici, GraficoVerificheGriglia) {
    ui::StatoFinestra().TipoVista = 3;
    const Long e = Superficiale({0.2f});
    // The extent decides the grid step: 1.00 for 12, 0.05 for 0.25 and 0.50 for 1.3. The lines
    // stop at the last full step, so 1.3 ends with 1.00. Labels from 1.00 upwards are red, because
    // a ratio of 1 fails.
    struct Caso {
        Single maxRapporto;  // 0.2 gives an extent of 0.25
        std::vector<std::string> etichette;
        std::vector<Integer> colori;
    };
    const Caso casi[] = {
        {12.0f, {"0.00", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "9.00", "10.00", "11.00",
                 "12.00"},
         {0, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}},
        {0.2f, {"0.00", "0.05", "0.10", "0.15", "0.20", "0.25"}, {0, 0, 0, 0, 0, 0}},
        {1.3f, {"0.00", "0.50", "1.00"}, {0, 0, 12}},
    };
    for (const Caso& c : casi) {
        ScalaGrafico().MaxRapportoGrafico = c.maxRapporto;
        ScalaGraficoRisultati();
        pic.Svuota();
        GraficoVerifiche(e);
        std::vector<std::string> etichette;
        std::vector<Integer> colori;
        // Axis labels are recognised by their decimal point. The text starting with V is left out
        // because "Verif. Ok < 1" contains a point too.
        for (const auto& t : Testi())
            if (t.testo.find('.') != std::string::npos && t.testo[0] != 'V') {
                etichette.push_back(t.testo);
                colori.push_back(t.colore == QBColor(12) ? 12 : 0);
            }
        EXPECT_EQ(etichette, c.etichette) << c.maxRapporto;
        EXPECT_EQ(colori, c.colori) << c.maxRapporto;
    }
    // The locale's separator.
    ImpostaSeparatoreDecimale(',');
    pic.Svuota();
    GraficoVerifiche(e);
    EXPECT_NE(Testo("0,50"), nullptr);
    // A huge extent: the loop ends.
    ScalaGrafico().MaxYGrafico = 1e30f;
    pic.Svuota();
    GraficoVerifiche(e);
    EXPECT_LE(pic.Di(Primitiva::Tipo::Linea).size(), 10010u);
}

// --- Load-settlement chart ----------------------------------------------------------

TEST(TacchePerAsse, PassiETaccheLimitate) {
    // The ticks are even steps and may go well past the value: 12 gives steps of 5 up to 100, 700
    // gives steps of 100 up to 1000, and 0.3 gives steps of 0.5 up to 10.
    const auto t12 = TacchePerAsse(12);
    ASSERT_EQ(t12.size(), 20u);
    EXPECT_EQ(t12.front(), 5);
    EXPECT_EQ(t12.back(), 100);
    const auto t700 = TacchePerAsse(700);
    ASSERT_EQ(t700.size(), 10u);
    EXPECT_EQ(t700.front(), 100);
    EXPECT_EQ(t700.back(), 1000);
    const auto t03 = TacchePerAsse(0.3f);
    ASSERT_EQ(t03.size(), 20u);
    EXPECT_EQ(t03.front(), 0.5f);
    EXPECT_FLOAT_EQ(t03.back(), 10);
    // Zero, negative, tiny, huge, infinite and NaN values must still give between 1 and 20 ticks,
    // so a caller can always draw an axis.
    const Single strani[] = {0, -5, 1e-30f, 9.99e9f, 1e10f, 3e38f, std::numeric_limits<Single>::infinity(),
                             std::numeric_limits<Single>::quiet_NaN()};
    for (const Single m : strani) {
        const auto t = TacchePerAsse(m);
        EXPECT_GE(t.size(), 1u) << m;
        EXPECT_LE(t.size(), 20u) << m;
    }
}

TEST_F(FixtureGrafici, CurveTrasferimento) {
    const Long e = ElementoPali("PLP 5", 2, 2);
    Combinazioni(2);
    // Row 0 is a valid curve row, not a marker for a missing one.
    Mod.Elementi[e].IndiceArchivioPali = 0;
    CreaCurveTrasferimento(0);
    NumPuntiCurveA[0] = 6;
    NumPuntiCurveB[0] = 6;
    // Points start at index 1. The five filled here run straight from (0, 0) to (4, 400), and five
    // points make the four segments counted below.
    for (Long p = 1; p <= 5; ++p) CurveTrasferimentoB(0, p) = {static_cast<Single>(p - 1), 100.0f * (p - 1), 0, 0};
    // Forces are divided by 100 before they are drawn against the curve: 25000 becomes 250 and
    // lies on the curve at 2 mm, where the load is 200 to 300.
    Palo(1).SforzoAssiale[0] = -25000;
    Palo(1).Cedimento[0] = 2;
    Palo(2).SforzoAssiale[1] = -30000;
    Palo(2).Cedimento[1] = 3;
    // No settlement was calculated here, so this pile and column give no working point. The other
    // three pairs do.
    Palo(1).Cedimento[1] = CedimentoPaloNonCalcolato;
    Palo(2).Cedimento[0] = 0;  // a working point on the load axis
    Palo(2).SforzoAssiale[0] = -10000;
    ui::StatoFinestra().TipoVista = 33;
    ScalaGraficiPali(1);
    // The envelope's combination is named by the number pile 1 carries.
    ScalaGrafico().CmbMaxCedimentoPalo = 1;
    Palo(1).NumeroCombinazione[1] = 12;
    Palo(2).NumeroCombinazione[1] = 99;
    ScalaGraficoRisultati();
    // The scale may cancel the chart, and nothing checked below would then make sense.
    ASSERT_EQ(Mod.AnnullaOperazione, 0);
    DisegnaCurveTrasferimento(1);

    const auto linee = pic.Di(Primitiva::Tipo::Linea);
    int nere = 0, grigiePiene = 0, rosse = 0;
    for (const auto& l : linee) {
        // The width keeps other strokes out of the count. The grey count below also needs a solid
        // pen, which leaves out dotted lines and the thick grey arrows.
        if (l.colore == QBColor(0) && l.stato.spessore == 1) ++nere;
        if (l.colore == QBColor(8) && l.stato.stile == pianta::StileLinea::Continuo && l.stato.spessore == 1) ++grigiePiene;
        if (l.colore == QBColor(12)) ++rosse;
    }
    EXPECT_EQ(nere, 2 + 4) << "two axes and n - 2 curve segments";
    // Two grey lines lead to each working point, and a point on the load axis gets its pair as
    // well.
    EXPECT_EQ(grigiePiene, 2 * 3) << "three working points";
    EXPECT_EQ(rosse, 2);
    ASSERT_NE(Testo("Cmb.012"), nullptr);
    EXPECT_EQ(Testo("Cmb.012")->colore, QBColor(12));
    // The largest load, 30000 / 100 = 300, is written as a label of its own.
    EXPECT_NE(Testo(FormattaNumeroLocale(300, 1)), nullptr);
    EXPECT_NE(Testo("Curve trasferimento"), nullptr);
    EXPECT_NE(Testo("Carico (kN)"), nullptr);
    EXPECT_EQ(Testo("Cedimento ( mm )")->angolo, 90);
    // The arrow by the scale option.
    int spesse = 0;
    for (const auto& l : linee)
        if (l.stato.spessore == 4) {
            ++spesse;
            // The tip at 492 belongs to the arrow pointing right, shown while the chart covers the
            // working points.
            EXPECT_EQ(l.punti[0].x, 500 - 8);
        }
    EXPECT_EQ(spesse, 2);
    // With the curves-only option the arrow points left instead, so its tip moves to 485.
    ScalaGrafico().ScalaSoloCurve = -1;
    ScalaGraficoRisultati();
    pic.Svuota();
    DisegnaCurveTrasferimento(1);
    for (const auto& l : pic.Di(Primitiva::Tipo::Linea))
        if (l.stato.spessore == 4) {
            EXPECT_EQ(l.punti[0].x, 500 - 15);
        }
    // Counts beyond the row and a damaged row draw what they can.
    NumPuntiCurveB[0] = 400;
    pic.Svuota();
    DisegnaCurveTrasferimento(1);
    // Row 9 does not exist in the table. The curves are missing from the chart, but the axes and
    // their captions still appear.
    Mod.Elementi[e].IndiceArchivioPali = 9;
    pic.Svuota();
    DisegnaCurveTrasferimento(1);
    EXPECT_NE(Testo("Carico (kN)"), nullptr);
}

TEST_F(FixtureGrafici, CurveTrasferimentoPiedeVincolato) {
    const Long e = ElementoPali("PAL", 1, 1);
    // A pile held vertically at its foot gets two lines of text instead of a chart. No curves or
    // scale are prepared here, since this case must not need them.
    Mod.Elementi[e].VincoloPiedeVert = 1;
    DisegnaCurveTrasferimento(1);
    const auto t = Testi();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].testo, "Palo con vincolo alla traslazione verticale al piede");
    // The texts are placed from the lower edge: 75 pixels above it for the first and 48 for the
    // second, both 10 pixels from the left.
    EXPECT_EQ(t[0].punti[0], (pianta::PuntoVideo{10, 300 - 75}));
    EXPECT_EQ(t[1].testo, "Curve trasferimento non disponibili");
    EXPECT_EQ(t[1].punti[0], (pianta::PuntoVideo{10, 300 - 48}));
    EXPECT_EQ(t[0].altezza, 17);
    EXPECT_EQ(t[0].larghezza, 7);
    EXPECT_TRUE(pic.Di(Primitiva::Tipo::Linea).empty()) << "no axes, no arrow";
    // A position outside the list: the picture is cleared, nothing else.
    pic.Svuota();
    DisegnaCurveTrasferimento(7);
    // The single entry is the clearing itself, so an old chart does not stay on screen for a
    // position that has no element.
    EXPECT_EQ(pic.registro.size(), 1u);
}

}  // namespace
}  // namespace vantora::grafici
