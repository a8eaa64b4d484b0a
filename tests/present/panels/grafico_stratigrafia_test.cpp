// The soil column on the recording picture: boxes, lines, fill styles and
// colours at the pixels of the drawing rules, for each kind of element.
// The picture is 305 x 205 pixels: Wp 300, Hp 200, ground at y0 = 20, 180
// pixels for the 1000 cm of "Argille" (the layer bound at 74), xc 187.5,
// footing half-width 60, stem half-width 22 (22.5 rounded to even), pile
// width 20.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/platform/messages.h"
#include "core/store.h"
#include "exchange/soils_merge.h"
#include "shallow/bearing/wedge.h"
#include "tests/support/fixture_pannelli.h"
#include "present/panels/grafico_stratigrafia.h"
#include "present/panels/pannello_proprieta.h"
#include "present/planview/superficie_registrata.h"

namespace vantora::test {
namespace {

using pianta::Primitiva;
using pianta::PuntoVideo;
using pianta::StileLinea;
using pianta::SuperficieRegistrata;
using namespace vantora::ui;

using T = Primitiva::Tipo;

class TestGrafico : public FixturePannelli {
protected:
    void SetUp() override {
        FixturePannelli::SetUp();
        ColoreTerreniArchivio.ridimensiona(2, 2);
        ColoreTerreniArchivio(1, 1) = 5;
        ColoreTerreniArchivio(1, 2) = 7;
        ColoreTerreniArchivio(2, 1) = 9;
        Imp.CriterioProfonditaWinkler = 0;
        Imp.MoltiplicatoreBaseWinkler = 2;
        Imp.FSCaricoApplicatoWinkler = 3;
        Imp.PercStatoTensionaleWinkler = 0.2f;
        pic.Svuota();
        DimenticaAvvisiGrafico();
        ImpostaMessaggi(&messaggi_);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        ColoreTerreniArchivio = Matrice<Long>{};
        FixturePannelli::TearDown();
    }
    // Reads the element as the acquire tool does and draws it.
    ProfonditaGrafico Disegna(Long el) {
        Mod.ElementoCorrente = el;
        ui::LeggiProp();
        pic.Svuota();
        std::string tipo;
        return GraficoStratigrafia(pic, tipo);
    }
    std::vector<Primitiva> Box() const { return pic.Di(T::Rettangolo); }
    std::vector<Primitiva> Linee() const { return pic.Di(T::Linea); }

    SuperficieRegistrata pic{305, 205};
    RegistroMessaggi messaggi_;
};

void Angoli(const Primitiva& p, double x1, double y1, double x2, double y2) {
    ASSERT_EQ(p.punti.size(), 2u);
    EXPECT_DOUBLE_EQ(p.punti[0].x, x1);
    EXPECT_DOUBLE_EQ(p.punti[0].y, y1);
    EXPECT_DOUBLE_EQ(p.punti[1].x, x2);
    EXPECT_DOUBLE_EQ(p.punti[1].y, y2);
}

TEST_F(TestGrafico, PlintoConFaldaEDueStrati) {
    const Long el = Aggiungi(Plinto());
    const ProfonditaGrafico d = Disegna(el);
    ASSERT_EQ(pic.Di(T::Pulisci).size(), 1u);
    EXPECT_EQ(pic.registro.front().tipo, T::Pulisci);
    const auto b = Box();
    ASSERT_EQ(b.size(), 10u);
    // Sky, ground.
    Angoli(b[0], 0, 0, 300, 20);
    EXPECT_TRUE(b[0].pieno);
    EXPECT_EQ(b[0].colore, kColoreCielo);
    Angoli(b[1], 0, 20, 300, 200);
    EXPECT_EQ(b[1].colore, kColoreTerreno);
    // Groundwater at 150 cm.
    Angoli(b[2], 75, 47, 300, 200);
    EXPECT_EQ(b[2].colore, kBordoFalda);
    EXPECT_EQ(b[2].stato.stileRiempimento, 0);
    EXPECT_EQ(b[2].stato.coloreRiempimento, kColoreFalda);
    // Layer 1: hatch 2 in grey, strip in the soil's colour.
    Angoli(b[3], 75, 20, 300, 74);
    EXPECT_EQ(b[3].stato.stileRiempimento, 2);
    EXPECT_EQ(b[3].stato.coloreRiempimento, kColoreGrigio);
    EXPECT_EQ(b[3].colore, 0);
    Angoli(b[4], 0, 20, 75, 74);
    EXPECT_EQ(b[4].stato.stileRiempimento, 0);
    EXPECT_EQ(b[4].stato.coloreRiempimento, ColoreTavolozza(5));
    // Layer 2.
    Angoli(b[5], 75, 74, 300, 200);
    EXPECT_EQ(b[5].stato.stileRiempimento, 5);
    Angoli(b[6], 0, 74, 75, 200);
    EXPECT_EQ(b[6].stato.coloreRiempimento, ColoreTavolozza(7));
    // Ground line.
    Angoli(b[7], 0, 0.97 * 20, 300, 1.03 * 20);
    EXPECT_TRUE(b[7].pieno);
    EXPECT_EQ(b[7].colore, 0);
    // Footing (base 41.6 -> 42, top 27.2 -> 27) and stem from above the top.
    Angoli(b[8], 127.5, 27, 247.5, 42);
    EXPECT_EQ(b[8].stato.coloreRiempimento, kColoreGrigio);
    EXPECT_EQ(b[8].stato.stileRiempimento, 0);
    Angoli(b[9], 165.5, -180, 209.5, 27);

    // Wedge (red) and Winkler depth (blue), dotted.
    const double D = TensioneAQuota(120, 200, kTagVedoRisultati, 1, "Argille");
    EXPECT_GT(D, 0);
    EXPECT_DOUBLE_EQ(d.cuneo, D);
    EXPECT_NEAR(d.winkler, 400, 1e-3);  // twice the width, the soil being deeper
    const auto l = Linee();
    ASSERT_EQ(l.size(), 4u);
    const double yW = std::nearbyint(42 + 180 * D / 1000), yK = std::nearbyint(42 + 180 * d.winkler / 1000);
    Angoli(l[0], 127.5, 42, 187.5, yW);
    Angoli(l[1], 247.5, 42, 187.5, yW);
    Angoli(l[2], 127.5, 42, 187.5, yK);
    Angoli(l[3], 247.5, 42, 187.5, yK);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l[i].stato.stile, StileLinea::Punteggiato);
        EXPECT_EQ(l[i].colore, i < 2 ? kColoreCuneo : kColoreWinkler);
    }
    EXPECT_EQ(pic.Stato().stile, StileLinea::Continuo);
    EXPECT_TRUE(pic.Testi().empty());
}

TEST_F(TestGrafico, PaliDallaPunta) {
    struct Caso {
        const char* tipo;
        std::vector<std::array<double, 4>> pali;
        double d1;
    };
    const Caso casi[] = {
        {"PAL", {{178, 47, 198, 191}}, 10},                       // (1.25 Wp - pw) / 2 = 177.5 -> 178
        {"PLP 7", {{148, 47, 168, 191}, {208, 47, 228, 191}}, 40},  // 147.5 -> 148, 207.5 -> 208
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        SetUp();
        const Long el = Aggiungi(Palo(c.tipo));
        const ProfonditaGrafico d = Disegna(el);
        const auto b = Box();
        ASSERT_EQ(b.size(), 10u + c.pali.size());
        for (std::size_t k = 0; k < c.pali.size(); ++k)
            Angoli(b[10 + k], c.pali[k][0], c.pali[k][1], c.pali[k][2], c.pali[k][3]);
        // The wedge starts at the tip (150 + 800 cm), no Winkler lines.
        EXPECT_DOUBLE_EQ(d.cuneo, TensioneAQuota(950, 120, kTagVedoRisultati, 1, "Argille"));
        EXPECT_EQ(d.winkler, -1);
        const auto l = Linee();
        ASSERT_EQ(l.size(), 2u);
        const double yW = std::nearbyint(191 + 180 * d.cuneo / 1000);
        Angoli(l[0], 187.5 - c.d1, 191, 187.5, yW);
        Angoli(l[1], 187.5 + c.d1, 191, 187.5, yW);
    }
}

TEST_F(TestGrafico, PlateaTraveECriteriWinkler) {
    for (const Long criterio : {0, 1}) {
        for (const char* genere : {"PLT", "TRV"}) {
            SCOPED_TRACE(std::string(genere) + " criterio " + std::to_string(criterio));
            SetUp();
            Imp.CriterioProfonditaWinkler = criterio;
            const Long el = Aggiungi(std::string(genere) == "PLT" ? Platea() : Trave());
            const ProfonditaGrafico d = Disegna(el);
            const Elemento& e = Mod.Elementi[el];
            const Single b = std::string(genere) == "PLT" ? (1.0f - 0.2f) * e.B : e.B;
            EXPECT_DOUBLE_EQ(d.cuneo, TensioneAQuota(e.QuotaBase, b, kTagVedoRisultati, 1, "Argille"));
            EXPECT_GE(d.winkler, 0);
            EXPECT_LE(d.winkler, 1000 - e.QuotaBase + 1e-3);
            if (criterio == 0) {
                EXPECT_NEAR(d.winkler, 2 * e.B, 1e-3);
            }
            ASSERT_EQ(Linee().size(), 4u);
        }
    }
}

TEST_F(TestGrafico, FondazioneCompensataWinkler) {
    // A footing on "Sabbie" whose applied pressure (limit pressure over a
    // large safety factor) stays below the lithostatic stress: the net
    // pressure is the compensated share of the applied one, as in the shallow
    // Winkler run, so the depth follows PercCaricoNettoCompensata (a
    // percentage); PercStatoTensionaleWinkler stays the stress threshold.
    Elemento e = Plinto();
    e.B = 150;
    e.L = 200;
    e.LTravata = 200;
    const Long el = Aggiungi(e, 2);
    DefaultSuperficiali();
    Imp.CriterioProfonditaWinkler = 1;
    Imp.FSCaricoApplicatoWinkler = 100;
    Imp.PercStatoTensionaleWinkler = 0.2f;
    Imp.PercCaricoNettoCompensata = 10;
    const double dieci = Disegna(el).winkler;
    Imp.PercCaricoNettoCompensata = 100;
    const double cento = Disegna(el).winkler;
    EXPECT_GT(dieci, 0);
    EXPECT_LT(dieci, cento);
    // Not compensated (safety factor 3): the share plays no part.
    Imp.FSCaricoApplicatoWinkler = 3;
    const double pieno = Disegna(el).winkler;
    Imp.PercCaricoNettoCompensata = 10;
    EXPECT_EQ(Disegna(el).winkler, pieno);
}

// An element read with the acquire tool and drawn, the inertial effects on
// with a kh no base satisfies: the drawing shows no warning, leaves the
// setting on and draws the depth it draws with the effects off.
TEST_F(TestGrafico, EffettiInerzialiIntatti) {
    Elemento e = Plinto();
    e.B = 150;
    e.L = 200;
    e.LTravata = 200;
    const Long el = Aggiungi(e, 2);
    DefaultSuperficiali();
    Imp.CriterioProfonditaWinkler = 1;
    const double spenti = Disegna(el).winkler;
    Imp.EffettiInerziali = 1;
    Imp.KhModello = 5;
    EXPECT_EQ(Disegna(el).winkler, spenti);
    EXPECT_EQ(Imp.EffettiInerziali, 1);
    EXPECT_TRUE(messaggi_.messaggi.empty());
}

TEST_F(TestGrafico, SegueLaCopiaELaStratigrafiaScelta) {
    const Long el = Aggiungi(Plinto());
    Disegna(el);
    const auto prima = Box();
    // The edit copy at 300 cm on "Sabbie" (500 cm): the footing moves, the
    // wedge is that of the copy; the stored element is unchanged.
    std::string t = "300";
    ConvalidaVoce(2, t);
    CambiaVoce(1, 1);
    pic.Svuota();
    std::string tipo;
    const ProfonditaGrafico d = GraficoStratigrafia(pic, tipo);
    EXPECT_EQ(tipo, "PLN       ");
    EXPECT_DOUBLE_EQ(d.spessore, 500);
    EXPECT_DOUBLE_EQ(d.cuneo, TensioneAQuota(300, 200, kTagVedoRisultati, 2, "Sabbie"));
    const auto b = Box();
    // No water, one layer: sky, ground, hatch, strip, ground line, footing, stem.
    ASSERT_EQ(b.size(), 7u);
    Angoli(b[5], 127.5, std::nearbyint(20 + 180 * 300 / 500.0 - 180 * 80 / 500.0), 247.5,
           std::nearbyint(20 + 180 * 300 / 500.0));
    EXPECT_EQ(b[3].stato.coloreRiempimento, ColoreTavolozza(9));
    EXPECT_EQ(Mod.Elementi[el].QuotaBase, 120.0f);
    EXPECT_NE(prima.size(), b.size());
}

// The information tool's column of a plinth on "Argille": wedge, Winkler
// depth and lines are those the acquire tool draws for the plinth as
// stored, whatever the property panel edits (the plinth itself at another
// depth or on another stratigraphy, another plinth on "Sabbie", a beam,
// nothing), under both depth criteria and with the inertial effects on.
// The drawing leaves the edit copy, the element in edit, the panel's
// stratigraphy, the elements and the settings as they were.
TEST_F(TestGrafico, InformazioniDallElementoMostrato) {
    struct Caso {
        const char* nome;
        std::function<void(Long p, Long q, Long trave)> modifica;
    };
    const std::vector<Caso> casi{
        {"stesso plinto a 300 cm",
         [](Long p, Long, Long) {
             Mod.ElementoCorrente = p;
             ui::LeggiProp();
             std::string t = "300";
             ConvalidaVoce(2, t);
         }},
        {"stesso plinto su Sabbie",
         [](Long p, Long, Long) {
             Mod.ElementoCorrente = p;
             ui::LeggiProp();
             CambiaVoce(1, 1);
         }},
        {"altro plinto su Sabbie",
         [](Long, Long q, Long) {
             Mod.ElementoCorrente = q;
             ui::LeggiProp();
         }},
        {"trave",
         [](Long, Long, Long trave) {
             Mod.ElementoCorrente = trave;
             ui::LeggiProp();
         }},
        {"nessuno",
         [](Long, Long, Long) {
             Mod.ElementoCorrente = 0;
             Mod.CopiaElemento = Elemento{};
             Mod.StratigrafiaCorrente = 1;
         }},
    };
    for (const Long criterio : {0, 1}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + ", criterio " + std::to_string(criterio));
            SetUp();
            DefaultSuperficiali();
            Imp.CriterioProfonditaWinkler = criterio;
            Imp.EffettiInerziali = 1;
            Imp.KhModello = 0.2f;
            Elemento altro = Plinto("Plinto 2");
            altro.B = 120;
            altro.L = 120;
            altro.LTravata = 120;
            altro.QuotaBase = 60;
            const Long q = Aggiungi(altro, 2);
            const Long trave = Aggiungi(Trave());
            const Long p = Aggiungi(Plinto());
            const ProfonditaGrafico atteso = Disegna(p);
            const std::vector<Primitiva> lineeAttese = Linee();
            ASSERT_EQ(lineeAttese.size(), 4u);
            ASSERT_GT(atteso.cuneo, 0);

            c.modifica(p, q, trave);
            const Elemento copia = Mod.CopiaElemento;
            const Long corrente = Mod.ElementoCorrente, stratigrafia = Mod.StratigrafiaCorrente;
            const auto elementi = Mod.Elementi;
            const Impostazioni impostazioni = Imp;
            pic.Svuota();
            std::string tipo;
            const ProfonditaGrafico d = GraficoStratigrafia(pic, tipo, ColonnaInformazioni(p));
            EXPECT_EQ(d.spessore, atteso.spessore);
            EXPECT_EQ(d.cuneo, atteso.cuneo);
            EXPECT_EQ(d.winkler, atteso.winkler);
            const std::vector<Primitiva> linee = Linee();
            ASSERT_EQ(linee.size(), lineeAttese.size());
            for (std::size_t i = 0; i < linee.size(); ++i) {
                Angoli(linee[i], lineeAttese[i].punti[0].x, lineeAttese[i].punti[0].y, lineeAttese[i].punti[1].x,
                       lineeAttese[i].punti[1].y);
                EXPECT_EQ(linee[i].colore, lineeAttese[i].colore);
            }
            EXPECT_TRUE(Mod.CopiaElemento == copia);
            EXPECT_EQ(Mod.ElementoCorrente, corrente);
            EXPECT_EQ(Mod.StratigrafiaCorrente, stratigrafia);
            EXPECT_TRUE(Mod.Elementi == elementi);
            EXPECT_TRUE(Imp == impostazioni);
        }
    }
}

TEST_F(TestGrafico, ColoriDeiSuoli) {
    // Layer 2's soil not in the archive: palette entry 0. Soil 1 twice in
    // the archive: the later colour (7) wins.
    // Layer 1 with Retino 0.
    Mod.Strati(1, 2).Terreno.Phi = 33;
    argilla.Retino = 0;
    Mod.Strati(1, 1).Terreno = argilla;
    Mod.TerreniArchivio(1, 1) = argilla;
    Mod.TerreniArchivio(1, 2) = argilla;
    const Long el = Aggiungi(Plinto());
    Disegna(el);
    const auto b = Box();
    EXPECT_EQ(b[4].stato.coloreRiempimento, ColoreTavolozza(7));
    EXPECT_EQ(b[6].stato.coloreRiempimento, ColoreTavolozza(0));
    // Retino 0: solid grey over the column.
    EXPECT_EQ(b[3].stato.stileRiempimento, 0);
    EXPECT_EQ(b[3].stato.coloreRiempimento, kColoreGrigio);
    // A colour index outside the table.
    ColoreTerreniArchivio(1, 2) = 5000;
    Mod.Strati(1, 2).Terreno = ghiaia;
    Mod.TerreniArchivio(1, 2) = ghiaia;
    Disegna(el);
    EXPECT_EQ(Box()[6].stato.coloreRiempimento, ColoreTavolozza(0));
}

TEST_F(TestGrafico, CasiLimite) {
    const Long el = Aggiungi(Plinto());
    // Untitled archive: the picture is left as it was.
    Mod.NomeArchivioStratigrafie = "Anonimo";
    Disegna(el);
    EXPECT_TRUE(pic.registro.empty());
    Mod.NomeArchivioStratigrafie = "prova";

    // Depth beyond the bottom: wedge 0, no message.
    Mod.Elementi[el].QuotaBase = 1200;
    ProfonditaGrafico d = Disegna(el);
    EXPECT_EQ(d.cuneo, 0);
    EXPECT_TRUE(messaggi_.messaggi.empty());

    // No thickness: sky and ground only.
    Mod.Strati(1, 1).Spessore = 0;
    Mod.Strati(1, 2).Spessore = 0;
    d = Disegna(el);
    EXPECT_EQ(Box().size(), 2u);
    EXPECT_TRUE(Linee().empty());
    EXPECT_EQ(d.cuneo, -1);

    // No stratigraphy in the list; an element outside the list.
    Mod.NumStratigrafie = 0;
    Disegna(el);
    EXPECT_EQ(Box().size(), 2u);
    Mod.ElementoCorrente = 7;
    pic.Svuota();
    std::string tipo;
    GraficoStratigrafia(pic, tipo);
    EXPECT_TRUE(pic.registro.empty());
}

TEST_F(TestGrafico, PiuDiCentoStrati) {
    const Long n = 101;
    Mod.Strati.ridimensionaConservando(2, n);
    Mod.Stratigrafie[0].NumStrati = n;
    for (Long i = 1; i <= n; ++i) Strato(1, i, i % 2 ? argilla : ghiaia, 10);
    const Long el = Aggiungi(Plinto());
    const ProfonditaGrafico d = Disegna(el);
    EXPECT_DOUBLE_EQ(d.spessore, 1010);
    // sky, ground, water, two boxes a layer, ground line, footing, stem
    EXPECT_EQ(Box().size(), 3u + 2 * n + 3);
    EXPECT_DOUBLE_EQ(Box()[3 + 2 * (n - 1)].punti[1].y, 200);
}

}  // namespace
}  // namespace vantora::test

namespace vantora::test {
namespace {

// A plinth on a 100 m layer of soil at 88 degrees (the wedge fits in the
// layer): the bearing factor Nq (about 1e47) overflows single precision, the
// layer's bearing capacity traps it and says so in a box. The graph is drawn
// again at every click and resize: the box is said once per element and
// state of the job.
class TestGraficoAvvisi : public TestGrafico {
protected:
    void SetUp() override {
        TestGrafico::SetUp();
        Elemento e = Plinto();
        e.B = 150;
        e.L = 200;
        e.LTravata = 200;
        e.QuotaBase = 0;
        el = Aggiungi(e, 2);
        altro = Aggiungi(e, 2);
        DefaultSuperficiali();
        Imp.CriterioProfonditaWinkler = 1;
        Mod.Strati(2, 1).Spessore = 10000;
        Mod.Strati(2, 1).Terreno.Phi = 88;
        Mod.TerreniArchivio(2, 1) = Mod.Strati(2, 1).Terreno;
    }
    std::vector<std::string> Testi() {
        std::vector<std::string> t;
        for (const Messaggio& m : messaggi_.messaggi) t.push_back(m.testo);
        messaggi_.messaggi.clear();
        return t;
    }
    Long el = 0, altro = 0;
};

TEST_F(TestGraficoAvvisi, UnaVoltaPerElementoEStatoDelLavoro) {
    const std::vector<std::string> errore{"Error Portanza I-esima - 6\r\nOverflow"};
    EXPECT_EQ(Disegna(el).winkler, 0);
    EXPECT_EQ(Testi(), errore);
    // Drawn again (a resize, a second click): nothing new to say.
    Disegna(el);
    pic.Svuota();
    std::string tipo;
    GraficoStratigrafia(pic, tipo);
    EXPECT_TRUE(Testi().empty());
    // Another element says its own once; back to the first, nothing.
    Disegna(altro);
    EXPECT_EQ(Testi(), errore);
    Disegna(el);
    Disegna(altro);
    EXPECT_TRUE(Testi().empty());
    // A change of what the graph reads says it again, for each element:
    // a setting, a layer, the element, the edit copy.
    const std::vector<std::pair<const char*, std::function<void()>>> cambi{
        {"setting", [] { Imp.FSCaricoApplicatoWinkler = 2.5f; }},
        {"layer", [] { Mod.Strati(2, 1).Spessore = 9000; }},
        {"soil", [] {
             Mod.Strati(2, 1).Terreno.Gamma *= 1.1f;
             Mod.TerreniArchivio(2, 1) = Mod.Strati(2, 1).Terreno;
         }},
        {"element", [this] { Mod.Elementi[el].H = 90; }},
    };
    for (const auto& [nome, cambia] : cambi) {
        SCOPED_TRACE(nome);
        cambia();
        Disegna(el);
        EXPECT_EQ(Testi(), errore);
        Disegna(el);
        EXPECT_TRUE(Testi().empty());
    }
    // The edit copy, as the panel changes it (not read again from the element).
    Mod.CopiaElemento.B = 140;
    pic.Svuota();
    GraficoStratigrafia(pic, tipo);
    EXPECT_EQ(Testi(), errore);
}

}  // namespace
}  // namespace vantora::test
