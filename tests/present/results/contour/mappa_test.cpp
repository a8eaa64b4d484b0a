// The contour map on the recording picture: range and levels, the cells by
// kind, the heading, the legend, and damaged or missing results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/results.h"
#include "core/settings.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/superficie_registrata.h"
#include "present/planview/vista.h"
#include "present/results/contour/mappa.h"
#include "present/results/maps/fasce.h"

namespace vantora::mappa {
namespace {

using pianta::Primitiva;
using pianta::PuntoVideo;

class FixtureMappa : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Ris = Risultati{};
        Imp = Impostazioni{};
        Imp.MetodoCedimenti = 2;
        ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
        ui::StatoFinestra().TipoVista = 12;
        pianta::StatoPianta() = pianta::StatoFinestraVista{};
        pianta::ImpostaPicture1(&pic);
        // One pixel per cm, plan (0, 0) at the bottom-left corner.
        pianta::Vista() = pianta::StatoVista{};
        pianta::Vista().FinestraVista = {0, 400, 0, 300};
        pianta::Vista().ScalaFinestra = 1;
        ImpostaSeparatoreDecimale('.');
        Mod.FlagCedimentiSup = 1;
        Combinazioni(2);
        Ris.PuntiCedimento.ridimensiona(0);
        Ris.NodiMappaCedimenti.ridimensiona(0);
    }
    static void Azzera() {
        Ris = Risultati{};
        Ris.PuntiCedimento.ridimensiona(0);
        Ris.NodiMappaCedimenti.ridimensiona(0);
    }
    void TearDown() override {
        pianta::ImpostaPicture1(nullptr);
        Mod = Modello{};
        Ris = Risultati{};
    }

    static void Combinazioni(Long n) {
        Mod.CmbCedimenti.assign(static_cast<std::size_t>(n) + 1, 0);
        for (Long i = 0; i < n; ++i) Mod.CmbCedimenti[static_cast<std::size_t>(i)] = 10 + i;
        Mod.NumCmbCedimenti = n;
        Mod.CombElementi.ridimensiona(1, 10 + n);
    }
    // A settlement point of `tipo` at (x, y) with the same settlement and
    // pressure in every combination slot 1..2; returns its index.
    static Long Punto(const std::string& tipo, Single x, Single y, Single v, Long stato = 0, Long calcolato = 1,
                      Long slot = 2) {
        const Long n = Ris.PuntiCedimento.limite() + 1;
        Ris.PuntiCedimento.ridimensionaConservando(n);
        PuntoCedimento& p = Ris.PuntiCedimento[n];
        p.Tipo = tipo;
        p.Calcolato = calcolato;
        p.CodiciErrore = Vettore<Long>(slot);
        p.CodiciErrore[0] = stato;
        p.X = Vettore<double>(slot);
        p.Y = Vettore<double>(slot);
        p.Cedimento = Vettore<Single>(slot);
        p.CedimentoLibero = Vettore<Single>(slot);
        p.CaricoNetto.ridimensiona(slot, 1);
        for (Long s = 0; s <= slot; ++s) {
            p.X[s] = x;
            p.Y[s] = y;
            p.Cedimento[s] = v;
            p.CedimentoLibero[s] = v;
            p.CaricoNetto(s, 1) = v;
        }
        return n;
    }
    static void Cella(const std::string& tipo, Long a, Long b, Long c, Long d) {
        const Long n = Ris.NodiMappaCedimenti.limite() + 1;
        Ris.NodiMappaCedimenti.ridimensionaConservando(n);
        Ris.NodiMappaCedimenti[n].Tipo = tipo;
        Ris.NodiMappaCedimenti[n].Punti = {a, b, c, d};
    }
    std::vector<Primitiva> Poligoni() const { return pic.Di(Primitiva::Tipo::Poligono); }
    std::vector<std::string> ValoriLegenda() const {
        std::vector<std::string> v;
        for (const auto& t : pic.Di(Primitiva::Tipo::Testo))
            if (t.punti[0].x == pic.Larghezza() - 52) v.push_back(t.testo);
        return v;
    }
    std::vector<std::string> Intestazione() const {
        std::vector<std::string> v;
        for (const auto& t : pic.Di(Primitiva::Tipo::Testo))
            if (t.punti[0].x == pic.Larghezza() - 125) v.push_back(t.testo);
        return v;
    }

    pianta::SuperficieRegistrata pic{400, 300};
};

TEST_F(FixtureMappa, SenzaPuntiIdoneiUndiciZeri) {
    // Points of another kind or outside the run count in no range; their
    // cells are filled all the same.
    const Long a = Punto("DIS", 0, 0, 1), b = Punto("PLT", 100, 0, 2, 0, 0), c = Punto("PLT", 0, 100, 3, 0, 0);
    Cella("PLT", a, b, c, a);
    MappaRisultati(1);
    EXPECT_EQ(ValoriLegenda(), std::vector<std::string>(11, "0.0000"));
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(LivelliMappa()[i], 0);
    const auto poligoni = Poligoni();
    ASSERT_EQ(poligoni.size(), 1u) << "every value above the equal levels: the last band";
    EXPECT_EQ(poligoni[0].colore, ColoreFascia(9));
    EXPECT_EQ(poligoni[0].stato.stileRiempimento, pianta::kRiempimentoPieno);
    EXPECT_EQ(poligoni[0].stato.coloreRiempimento, ColoreFascia(9));
}

TEST_F(FixtureMappa, IntervalloLivelliETitoli) {
    const Long a = Punto("PLT", 0, 0, 0.5f), b = Punto("TRV", 100, 0, 2.5f), c = Punto("PLN", 0, 100, 1.5f);
    Punto("PLT", 50, 50, 9, 1);    // in error
    Punto("PLT", 50, 50, -9, -1);  // zero-pressure warning: eligible
    Cella("PLT", a, b, c, a);
    MappaRisultati(1);
    EXPECT_DOUBLE_EQ(LivelliMappa()[0], static_cast<double>(-9.0f) * 100);
    EXPECT_DOUBLE_EQ(LivelliMappa()[10], 250);
    EXPECT_DOUBLE_EQ(LivelliMappa()[3], static_cast<double>(static_cast<Single>(-9 + 11.5 * 3 / 10.0)) * 100);
    // A settlement map's legend gives each level by its size, as its texts
    // do; the range and the levels keep their signs.
    EXPECT_EQ(ValoriLegenda().front(), "2.5000");
    EXPECT_EQ(ValoriLegenda().back(), "9.0000");

    struct Caso {
        Integer tipoVista;
        Long metodo;
        Integer impedita;
        const char* titolo;
        const char* minimo;  // the legend's lowest value
    };
    const Caso casi[] = {
        {15, 1, 1, "Tensioni (daN/cmq)", "-9.0000"},
        {13, 1, 1, "Ced. elastico imp.(cm)", "9.0000"},
        {14, 1, 0, "Ced. elastico lib.(cm)", "9.0000"},
        {13, 2, 1, "Ced. edometrico (cm)", "9.0000"},
        {12, 2, 0, "Ced. edometrico (cm)", "9.0000"},
    };
    for (const Caso& c : casi) {
        pic.Svuota();
        ui::StatoFinestra().TipoVista = c.tipoVista;
        Imp.MetodoCedimenti = c.metodo;
        ui::StatoFinestra().MappaEspansioneImpedita = c.impedita;
        MappaRisultati(1);
        ASSERT_EQ(Intestazione().size(), 2u);
        EXPECT_EQ(Intestazione()[0], c.titolo);
        if (c.tipoVista == 15 || c.metodo == 2) EXPECT_EQ(ValoriLegenda().back(), c.minimo) << c.titolo;
    }
}

TEST_F(FixtureMappa, SottotitoloDellaCombinazione) {
    const Long a = Punto("PLT", 0, 0, 1), b = Punto("PLT", 100, 0, 2), c = Punto("PLT", 0, 100, 3);
    Cella("PLT", a, b, c, a);
    struct Caso {
        Integer tipo, sisma;
        const char* atteso;
    };
    // Column 11 holds the combination numbered 14: named by its number.
    const Caso casi[] = {{6, 101, "Cmb.014 - SLO sism."}, {6, 100, "Cmb.014 - SLD sism."}, {2, 0, "Cmb.014 - SLE rare"}};
    Mod.CombElementi(1, 11).Numero = 14;
    for (const Caso& c : casi) {
        pic.Svuota();
        Mod.CombElementi(1, 11).Tipo = c.tipo;
        Mod.CombElementi(1, 11).Sisma = c.sisma;
        MappaRisultati(2);
        ASSERT_EQ(Intestazione().size(), 2u);
        EXPECT_EQ(Intestazione()[1], c.atteso);
    }
}

TEST_F(FixtureMappa, CelleTriangoliQuadrilateriEPlinti) {
    // Mat triangle: one triangle, one band.
    const Long a = Punto("PLT", 0, 0, 1), b = Punto("PLT", 100, 0, 1), c = Punto("PLT", 0, 100, 1);
    Punto("PLT", 300, 300, 0);  // sets the range 0..1
    Cella("PLT", a, b, c, a);
    MappaRisultati(1);
    ASSERT_EQ(Poligoni().size(), 1u);
    EXPECT_EQ(Poligoni()[0].punti.size(), 3u);
    EXPECT_EQ(Poligoni()[0].colore, ColoreFascia(9));

    // Quadrilateral 0, 0, 0, 8 on levels 0..10: the centre takes the plain
    // mean 2 (an area-weighted mean would not), so its first triangle
    // (0, 0, 2) spans the bands 1 and 2 only (2 lies on the second level),
    // and the triangles meet at the centroid.
    Azzera();
    const Long q0 = Punto("TRV", 0, 0, 0), q1 = Punto("TRV", 200, 0, 0), q2 = Punto("TRV", 200, 100, 0),
               q3 = Punto("TRV", 0, 100, 8);
    Punto("TRV", 300, 300, 10);
    Cella("TRV", q0, q1, q2, q3);
    pic.Svuota();
    MappaRisultati(1);
    const auto poligoni = Poligoni();
    ASSERT_GE(poligoni.size(), 4u);
    EXPECT_EQ(poligoni[0].colore, ColoreFascia(0));
    EXPECT_EQ(poligoni[1].colore, ColoreFascia(1));
    EXPECT_NE(poligoni[2].colore, ColoreFascia(2)) << "the first triangle stops at band 2";
    const PuntoVideo centro{100, 300 - 50};
    EXPECT_NE(std::find(poligoni[1].punti.begin(), poligoni[1].punti.end(), centro), poligoni[1].punti.end());
    EXPECT_EQ(poligoni.size(), 2u + 2u + 8u + 8u);

    // Zero signed area (a bow tie): the first corner is the centre.
    Azzera();
    const Long z0 = Punto("PLT", 0, 0, 0), z1 = Punto("PLT", 100, 100, 4), z2 = Punto("PLT", 100, 0, 8),
               z3 = Punto("PLT", 0, 100, 2);
    Cella("PLT", z0, z1, z2, z3);
    pic.Svuota();
    MappaRisultati(1);
    const auto farfalla = Poligoni();
    ASSERT_FALSE(farfalla.empty());
    for (const auto& p : farfalla)
        for (const auto& v : p.punti) EXPECT_TRUE(v.x >= 0 && v.x <= 100 && v.y >= 200 && v.y <= 300);
    bool toccaAngolo = false;
    for (const auto& p : farfalla)
        toccaAngolo |= std::find(p.punti.begin(), p.punti.end(), PuntoVideo{0, 300}) != p.punti.end();
    EXPECT_TRUE(toccaAngolo);

    // Plinth cells stand where the chosen combination put them.
    Azzera();
    const Long p0 = Punto("PLN", 0, 0, 1), p1 = Punto("PLN", 100, 0, 1), p2 = Punto("PLN", 0, 100, 1);
    Ris.PuntiCedimento[p0].X[2] = 200;
    Ris.PuntiCedimento[p1].X[2] = 300;
    Ris.PuntiCedimento[p2].X[2] = 200;
    Cella("PLN", p0, p1, p2, 0);
    for (const Long cmb : {1, 2}) {
        pic.Svuota();
        MappaRisultati(cmb);
        const auto poligoni = Poligoni();
        ASSERT_EQ(poligoni.size(), 1u);
        double minX = 1e9;
        for (const auto& v : poligoni[0].punti) minX = std::min(minX, v.x);
        EXPECT_EQ(minX, cmb == 1 ? 0 : 200);
    }
}

TEST_F(FixtureMappa, CelleSaltate) {
    // Corner 1 in error (state 9 from a calculation error, state 8): its cell
    // is left out, whatever the other corners.
    for (const Long stato : {9, 8, 1}) {
        Azzera();
        const Long a = Punto("PLT", 0, 0, 1, stato), b = Punto("PLT", 100, 0, 2), c = Punto("PLT", 0, 100, 3),
                   d = Punto("PLT", 100, 100, 3);
        Cella("PLT", a, b, c, a);
        Cella("PLT", b, d, c, b);
        pic.Svuota();
        MappaRisultati(1);
        // Only the second cell (corner 1 = b, above the diagonal) paints.
        const auto poligoni = Poligoni();
        EXPECT_FALSE(poligoni.empty()) << stato;
        for (const auto& p : poligoni)
            for (const auto& v : p.punti) EXPECT_GE(v.x + (300 - v.y), 100) << stato;
    }
    // Corners outside the points, points without the combination's slot, a
    // value that is not finite, an unknown cell kind: nothing painted, no
    // exception, the tables unchanged.
    Azzera();
    const Long a = Punto("PLT", 0, 0, 1), b = Punto("PLT", 100, 0, 2), c = Punto("PLT", 0, 100, 3);
    const Long corto = Punto("PLT", 50, 50, 2, 0, 1, 1);  // slots for one combination only
    const Long nan = Punto("PLT", 60, 60, 2);
    for (const Long slot : {1, 2}) Ris.PuntiCedimento[nan].CedimentoLibero[slot] = std::numeric_limits<Single>::infinity();
    Cella("PLT", a, b, 99, a);
    Cella("PLT", -3, b, c, -3);
    Cella("PLT", a, corto, c, a);
    Cella("PLT", a, nan, c, a);
    Cella("XYZ", a, b, c, a);
    const Risultati prima = Ris;
    pic.Svuota();
    EXPECT_NO_THROW(MappaRisultati(2));
    EXPECT_TRUE(Poligoni().empty());
    EXPECT_EQ(Ris, prima);
    // With the first combination every slot is there (the cell with the
    // infinite value still paints nothing).
    pic.Svuota();
    MappaRisultati(1);
    const auto poligoni = Poligoni();
    EXPECT_FALSE(poligoni.empty());
    for (const auto& p : poligoni)
        for (const auto& v : p.punti) EXPECT_LE(v.x + (300 - v.y), 100.5) << "only the cell with the short point";
}

TEST_F(FixtureMappa, SenzaCalcoloOCombinazioneNonDisegnaNulla) {
    const Long a = Punto("PLT", 0, 0, 1), b = Punto("PLT", 100, 0, 2), c = Punto("PLT", 0, 100, 3);
    Cella("PLT", a, b, c, a);
    struct Caso {
        const char* nome;
        Long combinazione;
        Long flag;
        bool svuota;
    };
    const Caso casi[] = {{"no run", 1, 0, false}, {"position 0", 0, 1, false}, {"position 3 of 2", 3, 1, false},
                         {"mats without mesh", 1, 1, true}};
    for (const Caso& c : casi) {
        pic.Svuota();
        Mod.FlagCedimentiSup = c.flag;
        if (c.svuota) Ris.NodiMappaCedimenti.svuota();
        EXPECT_NO_THROW(MappaRisultati(c.combinazione)) << c.nome;
        EXPECT_TRUE(pic.registro.empty()) << c.nome;
    }
    // The plan's overlay: modes 12..15 only, with the list's choice + 1.
    EXPECT_FALSE(MappaDellaVista(11));
    EXPECT_TRUE(MappaDellaVista(15));
}

TEST_F(FixtureMappa, TriangoloSenzaPezziLasciaIColori) {
    for (int i = 0; i <= 10; ++i) LivelliMappa()[i] = i * 100.0;
    pic.ImpostaColoreRiempimento(pianta::Rgb(1, 2, 3));
    pic.ImpostaColorePrimoPiano(pianta::Rgb(4, 5, 6));
    ContestoMappa c;
    c.x = {0, 10, 20};
    c.y = {0, 10, 20};  // zero area
    c.valori = {0, 500, 1000};
    RiempiTriangolo(c);
    EXPECT_EQ(c.numeroPezzi, 0);
    EXPECT_TRUE(pic.registro.empty());
    EXPECT_EQ(pic.Stato().coloreRiempimento, pianta::Rgb(1, 2, 3));
    EXPECT_EQ(pic.ColorePrimoPiano(), pianta::Rgb(4, 5, 6));
    // Three colours for a triangle across two level lines, fill then
    // foreground set to the band colour, the last piece's colour kept.
    c.x = {0, 100, 0};
    c.y = {0, 0, 100};
    c.valori = {50, 150, 250};
    RiempiTriangolo(c);
    const auto poligoni = Poligoni();
    ASSERT_EQ(poligoni.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(poligoni[k].colore, ColoreFascia(k));
        EXPECT_EQ(poligoni[k].stato.coloreRiempimento, ColoreFascia(k));
    }
    EXPECT_EQ(pic.ColorePrimoPiano(), ColoreFascia(2));
}

TEST_F(FixtureMappa, Legenda) {
    Imp.SfondoChiaro = 1;
    LegendaMappa(0, -1.25f, "T", "S");
    auto box = pic.Di(Primitiva::Tipo::Rettangolo);
    ASSERT_EQ(box.size(), 11u);
    // First a solid white ground under the black texts, past the last value.
    EXPECT_TRUE(box.front().pieno);
    EXPECT_EQ(box.front().colore, pianta::Rgb(255, 255, 255));
    EXPECT_EQ(std::min(box.front().punti[0].x, box.front().punti[1].x), 400 - 127);
    EXPECT_GE(std::max(box.front().punti[0].y, box.front().punti[1].y), 214 + 13);
    box.erase(box.begin());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(box[i].colore, ColoreFascia(9 - i));
        EXPECT_TRUE(box[i].pieno);
        EXPECT_EQ(std::min(box[i].punti[0].y, box[i].punti[1].y), 40 + 18 * i);
        EXPECT_EQ(std::fabs(box[i].punti[1].y - box[i].punti[0].y), 20) << "20 high on an 18 pitch";
        EXPECT_EQ(std::min(box[i].punti[0].x, box[i].punti[1].x), 400 - 80);
    }
    const auto valori = ValoriLegenda();
    ASSERT_EQ(valori.size(), 11u);
    EXPECT_EQ(valori[0], "0.0000");
    EXPECT_EQ(valori[1], "-0.1250");
    EXPECT_EQ(valori[10], "-1.2500");
    const auto testi = pic.Di(Primitiva::Tipo::Testo);
    EXPECT_EQ(testi.back().punti[0].y, 214);
    for (const auto& t : testi) EXPECT_EQ(t.colore, pianta::Rgb(0, 0, 0));
    // The separator of the locale; white on the dark background; a narrow
    // view is not clamped.
    ImpostaSeparatoreDecimale(',');
    Imp.SfondoChiaro = 0;
    pic.Svuota();
    pic.Ridimensiona(100, 300);
    LegendaMappa(3, 3, "Titolo", "S");
    EXPECT_EQ(pic.Di(Primitiva::Tipo::Testo)[0].punti[0].x, -25);
    EXPECT_EQ(pic.Di(Primitiva::Tipo::Testo)[0].colore, pianta::Rgb(255, 255, 255));
    EXPECT_EQ(ValoriLegenda(), std::vector<std::string>(11, "3,0000"));
}

// Sizes: every value without its sign, four decimals, in the same places.
TEST_F(FixtureMappa, LegendaPerGrandezze) {
    LegendaMappa(-0.5f, -2.7291f, "Ced. edometrico (cm)", "S", true);
    const auto valori = ValoriLegenda();
    ASSERT_EQ(valori.size(), 11u);
    EXPECT_EQ(valori.front(), "0.5000");
    EXPECT_EQ(valori.back(), "2.7291");
    for (const auto& v : valori) EXPECT_EQ(v.find('-'), std::string::npos) << v;
    pic.Svuota();
    LegendaMappa(1.0f, -1.0f, "T", "S", true);
    EXPECT_EQ(ValoriLegenda()[5], "0.0000");
    EXPECT_EQ(ValoriLegenda()[9], "0.8000");
}

}  // namespace
}  // namespace vantora::mappa
