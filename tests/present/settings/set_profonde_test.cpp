// The rules of the pile settings dialog without its window: which cell each
// grid box shows and writes, the boxes' enabling, the controls written from
// the settings and read back by OK (Ks corrections, settings outside their
// codings), the combination list, the delta box, "Salva" and the reloads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"
#include "core/registry.h"
#include "core/settings.h"
#include "tests/support/temp_dir.h"
#include "present/settings/avviso_registro.h"
#include "present/settings/set_profonde.h"

namespace vantora::ui {
namespace {

using G = GrigliaProfonde;

class SetProfonde : public ::testing::Test {
protected:
    void SetUp() override {
        const char* p = std::getenv("VANTORA_CONFIG_DIR");
        precedente_ = p != nullptr ? p : "";
        setenv("VANTORA_CONFIG_DIR", dir_.str().c_str(), 1);
        AzzeraStatoRegistro();
        Imp = Impostazioni{};
        DefaultProfonde();
        Mod.LinguaInglese = 0;
        Mod.Normativa = 4;
        Mod.CmbCalcoloWinkler = 0;
        ImpostaMessaggi(&messaggi_);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        setenv("VANTORA_CONFIG_DIR", precedente_.c_str(), 1);
        AzzeraStatoRegistro();
        Imp = Impostazioni{};
        Mod.Normativa = 0;
        Mod.LinguaInglese = 0;
    }
    // A reload into the window's copy, the copy then put in force as OK puts
    // it.
    static bool RicaricaInVigore(int indice) {
        Impostazioni copia = Imp;
        const bool fatto = RicaricaProfonde(indice, copia);
        Imp = copia;
        return fatto;
    }
    static std::string Campo(const std::string& nome, int campo) {
        const auto d = LeggiDatoStore(kChiaveImpostazioni, nome);
        if (!d) return "<none>";
        std::string t = d->byte;
        while (!t.empty() && t.back() == '\0') t.pop_back();
        std::size_t inizio = 0;
        for (int i = 0; i < campo; ++i) inizio = t.find('#', inizio) + 1;
        return t.substr(inizio, t.find('#', inizio) - inizio);
    }

    test::CartellaTemporanea dir_;
    std::string precedente_;
    RegistroMessaggi messaggi_;
};

// Every box of Text7 and Text8 against the table written out by hand: grid
// rows R1 static, R1 seismic, R2 static, R2 seismic, R3 static, R3 seismic
// hold table rows 0, 3, 1, 4, 2, 5; grid columns 1 and 2 hold the bulb (2)
// and the shaft in compression (1); code 2 sends columns 0..3 to the code-2
// tables. Indices of Imp are 1-based.
TEST_F(SetProfonde, EveryGridBoxShowsItsCell) {
    const int righe[6] = {1, 4, 2, 5, 3, 6};
    const int colonne[6] = {1, 3, 2, 4, 5, 6};
    for (Integer normativa : {0, 2, 4, 5, 6})
        for (G g : {G::Text7, G::Text8})
            for (int i = 0; i < 36; ++i) {
                const int c = i % 6;
                int tabella = g == G::Text7 ? 1 : 2;
                if (normativa == 2 && c <= 3) tabella += 2;
                EXPECT_EQ(CellaGrigliaProfonde(g, i, normativa), (CellaProfonde{tabella, righe[i / 6], colonne[c]}))
                    << "box " << i << " code " << normativa;
            }
    // The two boxes named by the table: R1 seismic bulb, R2 static shaft.
    EXPECT_EQ(CellaGrigliaProfonde(G::Text7, 7, 4), (CellaProfonde{1, 4, 3}));
    EXPECT_EQ(CellaGrigliaProfonde(G::Text8, 14, 4), (CellaProfonde{2, 2, 2}));
    // Text6 keeps the table order.
    EXPECT_EQ(CellaGrigliaProfonde(G::Text6, 1, 2), (CellaProfonde{0, 0, 2}));
    EXPECT_EQ(CellaGrigliaProfonde(G::Text6, 8, 2), (CellaProfonde{0, 1, 3}));
    EXPECT_THROW(CellaGrigliaProfonde(G::Text7, 36, 4), std::out_of_range);
}

TEST_F(SetProfonde, GridEnablingByCode) {
    const StatoCasellaProfonde aperta{}, bianca{true, SfondoCasella::Bianco}, grigia{false, SfondoCasella::Grigio},
        chiusa{false, SfondoCasella::Normale};
    struct Caso {
        G griglia;
        int indice;
        Integer normativa;
        StatoCasellaProfonde atteso;
    } casi[] = {
        {G::Text6, 0, 4, aperta},  {G::Text6, 5, 4, grigia},  {G::Text6, 11, 2, grigia},
        {G::Text7, 0, 4, bianca},  {G::Text7, 10, 4, bianca}, {G::Text7, 11, 4, grigia},
        {G::Text8, 34, 4, bianca}, {G::Text8, 35, 6, grigia}, {G::Text7, 0, 2, aperta},
        {G::Text7, 4, 2, aperta},  {G::Text7, 10, 2, grigia}, {G::Text8, 10, 2, chiusa},
        {G::Text8, 5, 2, grigia},  {G::Text7, 33, 2, aperta},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(StatoGrigliaProfonde(c.griglia, c.indice, c.normativa), c.atteso)
            << static_cast<int>(c.griglia) << " " << c.indice << " code " << c.normativa;
}

// Distinct values in every cell: what the boxes show is what OK writes back,
// and the columns of the code-2 tables that the dialog never shows stay.
TEST_F(SetProfonde, GridsRoundTripThroughOk) {
    for (Integer normativa : {2, 4}) {
        Mod.Normativa = normativa;
        for (int t = 1; t <= 4; ++t)
            for (int r = 1; r <= 6; ++r)
                for (int c = 1; c <= 6; ++c) Imp.CoeffResistenzaPali[t][r][c] = static_cast<Single>(t * 100 + r * 10 + c) / 100;
        ControlliProfonde c = ControlliDaImpostazioni();
        EXPECT_EQ(c.Text7[7], normativa == 2 ? "3.43" : "1.43");  // driven, R1 seismic, bulb
        EXPECT_EQ(c.Text8[14], normativa == 2 ? "4.22" : "2.22");  // bored, R2 static, shaft
        EXPECT_EQ(c.Text7[4], "1.15");   // column 4 always from the driven table
        EXPECT_EQ(c.Text8[35], "2.66");
        for (int t = 1; t <= 4; ++t)
            for (int r = 1; r <= 6; ++r)
                for (int k = 1; k <= 6; ++k) Imp.CoeffResistenzaPali[t][r][k] = -1;
        ConfermaProfonde(c, 0);
        for (int t = 1; t <= 4; ++t)
            for (int r = 1; r <= 6; ++r)
                for (int k = 1; k <= 6; ++k) {
                    const bool mostrata = k >= 5 ? t <= 2 : (normativa == 2) == (t >= 3);
                    const Single atteso = mostrata ? static_cast<Single>(t * 100 + r * 10 + k) / 100 : -1.0f;
                    EXPECT_FLOAT_EQ(Imp.CoeffResistenzaPali[t][r][k], atteso)
                        << "table " << t << " row " << r << " column " << k << " code " << normativa;
                }
    }
}

TEST_F(SetProfonde, KsCorrections) {
    struct Caso {
        const char* trivellati;
        const char* infissi;
        Single attesoT, attesoI;
        std::vector<std::string> messaggi;
    } casi[] = {
        {"0,5", "1", 0.66f, 1, {"Valore minimo del coefficiente per il calcolo di Ks per pali trivellati = 0.66"}},
        {"1", "2.5", 1, 2, {"Valore massimo del coefficiente per il calcolo di Ks per pali infissi = 2"}},
        {"0.66", "0.75", 0.66f, 0.75f, {}},
        {"1", "2", 1, 2, {}},
        {"abc", "1", 0.66f, 1, {"Valore minimo del coefficiente per il calcolo di Ks per pali trivellati = 0.66"}},
        {"", "1", 0.66f, 1, {"Valore minimo del coefficiente per il calcolo di Ks per pali trivellati = 0.66"}},
        {"1.5", "0.1",
         1,
         0.75f,
         {"Valore massimo del coefficiente per il calcolo di Ks per pali trivellati = 1",
          "Valore minimo del coefficiente per il calcolo di Ks per pali infissi = 0.75"}},
    };
    for (const Caso& caso : casi) {
        // The boxes are read whatever MetodoKs is (disabled boxes too).
        Imp.MetodoKs = 0;
        ControlliProfonde c = ControlliDaImpostazioni();
        c.Text2 = {caso.trivellati, caso.infissi};
        messaggi_.messaggi.clear();
        ConfermaProfonde(c, 0);
        EXPECT_FLOAT_EQ(Imp.CoeffAKsTrivellati, caso.attesoT) << caso.trivellati;
        EXPECT_FLOAT_EQ(Imp.CoeffAKsInfissi, caso.attesoI) << caso.infissi;
        EXPECT_EQ(c.Text2[0], FormattaNumero(caso.attesoT, 2));
        EXPECT_EQ(c.Text2[1], FormattaNumero(caso.attesoI, 2));
        ASSERT_EQ(messaggi_.messaggi.size(), caso.messaggi.size()) << caso.trivellati << " " << caso.infissi;
        for (std::size_t i = 0; i < caso.messaggi.size(); ++i) {
            EXPECT_EQ(messaggi_.messaggi[i].testo, caso.messaggi[i]);
            EXPECT_EQ(messaggi_.messaggi[i].titolo, "Attenzione!");
            EXPECT_EQ(messaggi_.messaggi[i].icona, Icona::Avviso);
            EXPECT_EQ(messaggi_.messaggi[i].pulsanti, Pulsanti::Ok);
        }
    }
    Mod.LinguaInglese = 1;
    Single v = 0;
    EXPECT_EQ(CorrezioneKs(2.5f, true, v), "Maximum coefficient value for calculating Ks for driven piles = 2");
    EXPECT_EQ(CorrezioneKs(0, false, v), "Minimum coefficient value for calculating Ks for bored piles = 0.66");
    EXPECT_EQ(CorrezioneKs(0, true, v), "Minimum coefficient value for calculating Ks for driven piles = 0.75");
    EXPECT_EQ(CorrezioneKs(3, false, v), "Maximum coefficient value for calculating Ks for bored piles = 1");
}

// OK stores numbers as typed (comma or point, 0 for letters in a box that
// is no factor) and CmbSelezionata into CmbCalcoloWinkler; it clears no
// flag.
TEST_F(SetProfonde, OkStoresTheBoxesAsTyped) {
    ControlliProfonde c = ControlliDaImpostazioni();
    c.Text8[0] = "1,234";
    c.Text1 = "1.5";
    c.Text9 = "1,25";
    c.Text17[2] = "21";
    c.Text4 = "zz";
    c.Text6[11] = "7,5";
    ConfermaProfonde(c, 3);
    EXPECT_FLOAT_EQ(Imp.CoeffResistenzaPali[2][1][1], 1.234f);
    EXPECT_FLOAT_EQ(Imp.FattoreCorrelazioneAssiale, 1.5f);
    EXPECT_FLOAT_EQ(Imp.FattoreCorrelazioneTrasversale, 1.25f);
    EXPECT_FLOAT_EQ(Imp.PercStatoTensionaleWinklerPali, 21);
    EXPECT_FLOAT_EQ(Imp.CoeffCuBroms, 0);
    EXPECT_FLOAT_EQ(Imp.SicurezzaPaliTA[1][6], 7.5f);
    EXPECT_EQ(Mod.CmbCalcoloWinkler, 3);
    EXPECT_TRUE(messaggi_.messaggi.empty());
}

// Settings held with more decimals than their boxes show (read from a job
// or the registry): an OK that did not touch their boxes keeps them whole,
// beside a box that was changed; a box typed again otherwise is read.
TEST_F(SetProfonde, AnOkKeepsWholeTheSettingsOfBoxesNotTouched) {
    Imp.PercStatoTensionaleWinklerPali = 3.5f;        // shown "4"
    Imp.ProfonditaImpostaWinklerPali = 250.04f;       // "250.0"
    Imp.PercSpessoreDeformabilePali = 12.5f;          // "13"
    Imp.SpessoreDeformabileImpostoPali = 300.06f;     // "300.1"
    Imp.FattoreCorrelazioneAssiale = 1.555f;          // "1.56"
    Imp.CoeffResistenzaPali[2][1][1] = 1.2345f;       // a grid box, "1.23"
    const Impostazioni prima = Imp;
    ControlliProfonde c = ControlliDaImpostazioni();
    EXPECT_EQ(c.Text17[2], "4");
    c.Text4 = "0.5";
    ASSERT_TRUE(ConfermaProfonde(c, 0));
    EXPECT_FLOAT_EQ(Imp.CoeffCuBroms, 0.5f);
    EXPECT_EQ(Imp.PercStatoTensionaleWinklerPali, prima.PercStatoTensionaleWinklerPali);
    EXPECT_EQ(Imp.ProfonditaImpostaWinklerPali, prima.ProfonditaImpostaWinklerPali);
    EXPECT_EQ(Imp.PercSpessoreDeformabilePali, prima.PercSpessoreDeformabilePali);
    EXPECT_EQ(Imp.SpessoreDeformabileImpostoPali, prima.SpessoreDeformabileImpostoPali);
    EXPECT_EQ(Imp.FattoreCorrelazioneAssiale, prima.FattoreCorrelazioneAssiale);
    EXPECT_EQ(Imp.CoeffResistenzaPali[2][1][1], prima.CoeffResistenzaPali[2][1][1]);

    c = ControlliDaImpostazioni();
    c.Text17[2] = "5";
    c.Text17[3] = "250";
    ASSERT_TRUE(ConfermaProfonde(c, 0));
    EXPECT_FLOAT_EQ(Imp.PercStatoTensionaleWinklerPali, 5);
    EXPECT_FLOAT_EQ(Imp.ProfonditaImpostaWinklerPali, 250);
    EXPECT_EQ(Imp.PercSpessoreDeformabilePali, prima.PercSpessoreDeformabilePali);
}

// What an OK or a reload leaves of the results computed before it: the
// flags of the runs that read a changed setting are cleared, with one
// warning naming those calculations; a setting no run reads, a value typed
// again as it stood, or nothing changed clears nothing.
TEST_F(SetProfonde, ChangedSettingsClearTheResultsOfTheRunsThatReadThem) {
    const std::string avvisoPali = "La variazione delle impostazioni delle fondazioni profonde comporta "
                                   "l'annullamento dei calcoli di portanza e cedimenti dei pali eseguiti";
    const std::string avvisoEntrambi = "La variazione delle impostazioni delle fondazioni profonde comporta "
                                       "l'annullamento dei calcoli di portanza e cedimenti dei pali e delle "
                                       "costanti di Winkler dei pali eseguiti";
    const std::string avvisoWinkler = "La variazione delle impostazioni delle fondazioni profonde comporta "
                                      "l'annullamento dei calcoli delle costanti di Winkler dei pali eseguiti";
    enum Runs { Nessuno, Pali, Winkler, Entrambi };
    struct Caso {
        const char* nome;
        std::function<void(ControlliProfonde&)> cambia;
        Runs annullati;
    };
    const auto inverti = [](bool& b) { b = !b; };
    const Caso casi[] = {
        // Read by both pile runs: the axial capacity and the tip.
        {"tip theory Vesic -> Hansen", [](ControlliProfonde& c) { c.Option4 = 2; }, Entrambi},
        {"rock theory", [](ControlliProfonde& c) { c.Option5 = 2; }, Entrambi},
        {"axial option of piles", [](ControlliProfonde& c) { c.Option1 = 2; }, Entrambi},
        {"axial option of micropiles", [](ControlliProfonde& c) { c.Option2 = 3; }, Entrambi},
        {"Kishida reduction", [&](ControlliProfonde& c) { inverti(c.Check1[0]); }, Entrambi},
        {"Vesic reduction under Vesic", [&](ControlliProfonde& c) { inverti(c.Check1[1]); }, Entrambi},
        // The maximum working load and Ko: Winkler constants, and the
        // settlement of a pile restrained at the toe.
        {"tip factor of the working load", [](ControlliProfonde& c) { c.Text17[0] = "2.50"; }, Entrambi},
        {"shaft factor of the working load", [](ControlliProfonde& c) { c.Text17[1] = "2.00"; }, Entrambi},
        {"Ko by Vesic", [](ControlliProfonde& c) { c.Option18 = 2; }, Entrambi},
        // The pile run only: factors and transverse capacity.
        {"allowable-stress factor", [](ControlliProfonde& c) { c.Text6[0] = "2.00"; }, Pali},
        {"driven-pile factor R1 seismic bulb", [](ControlliProfonde& c) { c.Text7[7] = "1.10"; }, Pali},
        {"bored-pile factor R2 static shaft", [](ControlliProfonde& c) { c.Text8[14] = "1.50"; }, Pali},
        {"axial correlation factor", [](ControlliProfonde& c) { c.Text1 = "1.50"; }, Pali},
        {"transverse correlation factor", [](ControlliProfonde& c) { c.Text9 = "1.40"; }, Pali},
        {"short-pile mechanism", [&](ControlliProfonde& c) { inverti(c.Check[3]); }, Pali},
        {"intermediate-pile mechanism", [&](ControlliProfonde& c) { inverti(c.Check[4]); }, Pali},
        {"long-pile mechanism", [&](ControlliProfonde& c) { inverti(c.Check[5]); }, Pali},
        {"drained cohesion in the passive stress", [&](ControlliProfonde& c) { inverti(c.Check[7]); }, Pali},
        {"no eccentricity", [&](ControlliProfonde& c) { inverti(c.Check[9]); }, Pali},
        {"ultimate moment of simple bending", [&](ControlliProfonde& c) { inverti(c.Check[10]); }, Pali},
        {"plastic check", [&](ControlliProfonde& c) { inverti(c.Check[11]); }, Pali},
        {"hierarchy of the hypotheses", [](ControlliProfonde& c) { c.Option6 = 1; }, Pali},
        {"cohesion coefficient", [](ControlliProfonde& c) { c.Text4 = "8"; }, Pali},
        {"passive coefficient", [](ControlliProfonde& c) { c.Text5 = "2,5"; }, Pali},
        // The pile Winkler run only: the stresses of the group.
        {"depth criterion", [](ControlliProfonde& c) { c.Option17 = 2; }, Winkler},
        {"percentage of the stress state", [](ControlliProfonde& c) { c.Text17[2] = "15"; }, Winkler},
        {"imposed depth", [](ControlliProfonde& c) { c.Text17[3] = "1500.0"; }, Winkler},
        {"interference of the bulbs", [](ControlliProfonde& c) { c.Option22 = 2; }, Winkler},
        // Read by no run.
        {"Ks method", [](ControlliProfonde& c) { c.Option3 = 1; }, Nessuno},
        {"a of Ks, bored piles", [](ControlliProfonde& c) { c.Text2[0] = "0.80"; }, Nessuno},
        {"a of Ks, driven piles", [](ControlliProfonde& c) { c.Text2[1] = "1.50"; }, Nessuno},
        {"rigid restraints at the toe", [&](ControlliProfonde& c) { inverti(c.Check[6]); }, Nessuno},
        {"rigid global rotation", [&](ControlliProfonde& c) { inverti(c.Check[8]); }, Nessuno},
        // The same values typed again, in other forms.
        {"nothing changed", [](ControlliProfonde&) {}, Nessuno},
        {"same values retyped",
         [](ControlliProfonde& c) {
             c.Text17[0] = "3";
             c.Text1 = "1,7";
             c.Text7[7] = "1.0";
             c.Text4 = "9,00";
         },
         Nessuno},
        {"changed and changed back",
         [](ControlliProfonde& c) {
             c.Option4 = 2;
             c.Option4 = 5;
         },
         Nessuno},
    };
    for (Integer normativa : {0, 2, 6})
        for (const Caso& caso : casi) {
            Imp = Impostazioni{};
            DefaultProfonde();
            Mod.Normativa = normativa;
            Mod.ModoInterazione = 3;
            Mod.CmbCalcoloWinkler = 1;
            for (Long* f : {&Mod.FlagWinklerSup, &Mod.FlagPortanzaSup, &Mod.FlagCedimentiSup, &Mod.FlagWinklerPali,
                            &Mod.FlagPortanzaPali, &Mod.FlagCedimentiPali})
                *f = 1;
            messaggi_.messaggi.clear();
            ControlliProfonde c = ControlliDaImpostazioni();
            caso.cambia(c);
            ASSERT_TRUE(ConfermaProfonde(c, Mod.CmbCalcoloWinkler)) << caso.nome;
            const bool pali = caso.annullati == Pali || caso.annullati == Entrambi;
            const bool winkler = caso.annullati == Winkler || caso.annullati == Entrambi;
            EXPECT_EQ(Mod.FlagPortanzaPali, pali ? 0 : 1) << caso.nome << " code " << normativa;
            EXPECT_EQ(Mod.FlagCedimentiPali, pali ? 0 : 1) << caso.nome << " code " << normativa;
            EXPECT_EQ(Mod.FlagWinklerPali, winkler ? 0 : 1) << caso.nome << " code " << normativa;
            EXPECT_EQ(Mod.FlagWinklerSup + Mod.FlagPortanzaSup + Mod.FlagCedimentiSup, 3) << caso.nome;
            std::vector<std::string> avvisi;
            for (const Messaggio& m : messaggi_.messaggi)
                if (m.testo.find("annullamento") != std::string::npos) {
                    avvisi.push_back(m.testo);
                    EXPECT_EQ(m.titolo, "Attenzione!");
                    EXPECT_EQ(m.icona, Icona::Avviso);
                }
            const std::vector<std::string> attesi[] = {{}, {avvisoPali}, {avvisoWinkler}, {avvisoEntrambi}};
            EXPECT_EQ(avvisi, attesi[caso.annullati]) << caso.nome << " code " << normativa;
        }
    Mod.Normativa = 4;

    // A change without results: nothing to clear, no warning.
    Imp = Impostazioni{};
    DefaultProfonde();
    Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = Mod.FlagWinklerPali = Mod.FlagWinklerSup = 0;
    messaggi_.messaggi.clear();
    ControlliProfonde c = ControlliDaImpostazioni();
    c.Option4 = 2;
    ConfermaProfonde(c, Mod.CmbCalcoloWinkler);
    EXPECT_TRUE(messaggi_.messaggi.empty());
    EXPECT_EQ(Imp.MetodoPuntaPali, 2);

    // Only pile capacity results: the capacity pair goes, nothing else.
    Mod.FlagPortanzaPali = 1;
    c = ControlliDaImpostazioni();
    c.Option18 = 2;
    ConfermaProfonde(c, Mod.CmbCalcoloWinkler);
    EXPECT_EQ(Mod.FlagPortanzaPali + Mod.FlagCedimentiPali + Mod.FlagWinklerPali, 0);
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    EXPECT_EQ(messaggi_.messaggi[0].testo, avvisoPali);

    // The Vesic reduction counts under the Vesic tip theory only: read by
    // no run under Hansen, its box cleared there changes nothing.
    Imp.RiduzioneVesic = 1;
    Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = Mod.FlagWinklerPali = 1;
    messaggi_.messaggi.clear();
    c = ControlliDaImpostazioni();
    c.Check1[1] = false;
    ConfermaProfonde(c, Mod.CmbCalcoloWinkler);
    EXPECT_EQ(Imp.RiduzioneVesic, 0);
    EXPECT_EQ(Mod.FlagPortanzaPali + Mod.FlagCedimentiPali + Mod.FlagWinklerPali, 3);
    EXPECT_TRUE(messaggi_.messaggi.empty());

    // The calculation combination: read by the Winkler runs of launch mode
    // 4 (the shallow one too), by no run in another mode.
    DefaultProfonde();
    for (Integer modo : {3, 4}) {
        Mod.ModoInterazione = modo;
        Mod.CmbCalcoloWinkler = 1;
        Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = Mod.FlagWinklerPali = Mod.FlagWinklerSup = 1;
        messaggi_.messaggi.clear();
        c = ControlliDaImpostazioni();
        ConfermaProfonde(c, 2);
        EXPECT_EQ(Mod.CmbCalcoloWinkler, 2);
        EXPECT_EQ(Mod.FlagPortanzaPali + Mod.FlagCedimentiPali, 2) << modo;
        EXPECT_EQ(Mod.FlagWinklerPali, modo == 4 ? 0 : 1) << modo;
        EXPECT_EQ(Mod.FlagWinklerSup, modo == 4 ? 0 : 1) << modo;
        EXPECT_EQ(messaggi_.messaggi.size(), modo == 4 ? 1u : 0u) << modo;
    }
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    EXPECT_EQ(messaggi_.messaggi[0].testo,
              "La variazione delle impostazioni delle fondazioni profonde comporta l'annullamento dei calcoli delle "
              "costanti di Winkler dei pali e delle costanti di Winkler delle fondazioni superficiali eseguiti");
    Mod.LinguaInglese = 1;
    EXPECT_EQ(TestoAvvisoProfonde({true, true, false}),
              "The variation of the deep foundations settings results in the cancellation of pile capacity and "
              "settlement calculations and pile Winkler constant calculations.");
    EXPECT_EQ(TestoAvvisoProfonde({true, true, true}),
              "The variation of the deep foundations settings results in the cancellation of pile capacity and "
              "settlement calculations, pile Winkler constant calculations and shallow foundations Winkler constant "
              "calculations.");
    Mod.LinguaInglese = 0;
    Mod.ModoInterazione = 0;
    Mod.CmbCalcoloWinkler = 0;
    Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = Mod.FlagWinklerPali = Mod.FlagWinklerSup = 0;
    Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 0;
}

// A reload fills the window's copy: the settings in force and the results
// stay as they are until OK, which brings the copy into force and clears
// what it makes stale, with its warning; a reload followed by Annulla (the
// copy dropped) changes nothing. Answered No, the copy stays as it was.
TEST_F(SetProfonde, ReloadsActOnTheCopyUntilOk) {
    const auto conFlag = [] { Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = Mod.FlagWinklerPali = 1; };
    const auto somma = [] { return Mod.FlagPortanzaPali + Mod.FlagCedimentiPali + Mod.FlagWinklerPali; };
    // Defaults over Hansen: both pile runs read the tip theory.
    Imp.MetodoPuntaPali = 2;
    conFlag();
    Impostazioni copia = Imp;
    messaggi_.risposte = {Risposta::No};
    EXPECT_FALSE(RicaricaProfonde(1, copia));
    EXPECT_EQ(copia.MetodoPuntaPali, 2);
    messaggi_.risposte = {Risposta::Si};
    EXPECT_TRUE(RicaricaProfonde(1, copia));
    EXPECT_EQ(copia.MetodoPuntaPali, 5);
    EXPECT_EQ(Imp.MetodoPuntaPali, 2);
    EXPECT_EQ(somma(), 3);
    ASSERT_EQ(messaggi_.messaggi.size(), 2u);  // the two questions, no warning
    // The controls show the copy.
    ControlliProfonde c = ControlliDaCopia(copia);
    EXPECT_EQ(c.Option4, 5);
    EXPECT_EQ(ControlliDaImpostazioni().Option4, 2);
    EXPECT_EQ(Imp.MetodoPuntaPali, 2);
    // OK: the copy in force, both pile runs cleared with one warning.
    messaggi_.messaggi.clear();
    EXPECT_TRUE(ConfermaProfonde(c, Mod.CmbCalcoloWinkler, &copia));
    EXPECT_EQ(Imp.MetodoPuntaPali, 5);
    EXPECT_EQ(somma(), 0);
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    EXPECT_EQ(messaggi_.messaggi[0].testo,
              "La variazione delle impostazioni delle fondazioni profonde comporta l'annullamento dei calcoli di "
              "portanza e cedimenti dei pali e delle costanti di Winkler dei pali eseguiti");
    // The user's values, saved as the settings stand, over the same: OK
    // clears nothing and says nothing.
    ASSERT_TRUE(SalvaRegistroProfonde());
    conFlag();
    copia = Imp;
    messaggi_.messaggi.clear();
    messaggi_.risposte = {Risposta::Si};
    EXPECT_TRUE(RicaricaProfonde(0, copia));
    c = ControlliDaCopia(copia);
    EXPECT_TRUE(ConfermaProfonde(c, Mod.CmbCalcoloWinkler, &copia));
    EXPECT_EQ(somma(), 3);
    EXPECT_EQ(messaggi_.messaggi.size(), 1u);  // the question only
    // The user's values over a changed Winkler depth criterion: the pile
    // Winkler run only.
    copia = Imp;
    copia.CriterioProfonditaWinklerPali = 2;
    messaggi_.risposte = {Risposta::Si};
    EXPECT_TRUE(RicaricaProfonde(0, copia));
    EXPECT_EQ(copia.CriterioProfonditaWinklerPali, 1);
    EXPECT_EQ(somma(), 3);
    Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = Mod.FlagWinklerPali = 0;
}

TEST_F(SetProfonde, SettingsOutsideTheirCodings) {
    Imp.OpzioneAssialePali = 7;
    Imp.MetodoPuntaPali = -3;
    Imp.TeoriaRocciaPali = 0;
    Imp.CriterioProfonditaWinklerPali = 9;
    Imp.MetodoKoPali = 3;
    Imp.SovrapposizioneBulbiPali = 0;
    Imp.MetodoKs = 2;
    Imp.GerarchiaIpotesi = 5;
    Imp.IpotesiPaloCorto = -1;
    Imp.RiduzioneKishida = 4;
    ControlliProfonde c = ControlliDaImpostazioni();
    EXPECT_EQ(c.Option1, -1);
    EXPECT_EQ(c.Option4, -1);
    EXPECT_EQ(c.Option5, -1);
    EXPECT_EQ(c.Option17, -1);
    EXPECT_EQ(c.Option18, -1);
    EXPECT_EQ(c.Option22, -1);
    EXPECT_EQ(c.Option3, -1);
    EXPECT_EQ(c.Option6, 0);
    EXPECT_TRUE(c.Check[3]);
    EXPECT_TRUE(c.Check1[0]);
    ConfermaProfonde(c, 0);
    EXPECT_EQ(Imp.OpzioneAssialePali, 7);
    EXPECT_EQ(Imp.MetodoPuntaPali, -3);
    EXPECT_EQ(Imp.TeoriaRocciaPali, 0);
    EXPECT_EQ(Imp.CriterioProfonditaWinklerPali, 9);
    EXPECT_EQ(Imp.MetodoKoPali, 3);
    EXPECT_EQ(Imp.SovrapposizioneBulbiPali, 0);
    EXPECT_EQ(Imp.MetodoKs, 2);
    EXPECT_EQ(Imp.GerarchiaIpotesi, 0);
    EXPECT_EQ(Imp.IpotesiPaloCorto, 1);
    EXPECT_EQ(Imp.RiduzioneKishida, 1);
}

TEST_F(SetProfonde, ControlsShowTheirPatterns) {
    Imp.PercStatoTensionaleWinklerPali = 20;
    Imp.ProfonditaImpostaWinklerPali = 2000;
    Imp.FSPuntaWinklerPali = 3;
    Imp.SicurezzaPaliTA[0][1] = 2.5f;
    Imp.SicurezzaPaliTA[0][3] = 5;
    const ControlliProfonde c = ControlliDaImpostazioni();
    EXPECT_EQ(c.Text17[2], "20");
    EXPECT_EQ(c.Text17[3], "2000.0");
    EXPECT_EQ(c.Text17[0], "3.00");
    EXPECT_EQ(c.Text6[0], "2.50");
    EXPECT_EQ(c.Text6[2], "5.00");
    EXPECT_EQ(c.Text2[0], "1.00");
    EXPECT_EQ(c.Text21[1], "20");
    EXPECT_EQ(c.Text21[2], "2000.0");
}

TEST_F(SetProfonde, DeltaBox) {
    for (auto [delta, attivo, testo] : {std::tuple{-1.0f, false, "20.00"}, std::tuple{0.0f, false, "20.00"},
                                        std::tuple{12.5f, true, "12.50"}}) {
        Imp.DeltaPaliImposto = delta;
        EXPECT_EQ(DeltaUtenteAttivo(), attivo) << delta;
        EXPECT_EQ(TestoDeltaUtente(), testo) << delta;
    }
    // Leaving the box: the window's delta changes, the setting in force
    // does not; a text that is not a delta is refused by name and range.
    Imp.DeltaPaliImposto = -1;
    const struct {
        const char* testo;
        Single prima;
        Single dopo;
        const char* mostrato;
        bool rifiutato;
    } casi[] = {
        {"7,25", -1, 7.25f, "7.25", false},
        {"25", 12.5f, 25, "25.00", false},
        {"abc", 12.5f, 12.5f, "12.50", true},
        {"abc", -1, -1, "20.00", true},
        {"", 12.5f, 12.5f, "12.50", true},
        {"0", 12.5f, 12.5f, "12.50", true},
        {"-5", 12.5f, 12.5f, "12.50", true},
        {"90.5", 12.5f, 12.5f, "12.50", true},
    };
    for (const auto& caso : casi) {
        messaggi_.messaggi.clear();
        Single delta = caso.prima;
        const CasellaLasciata esito = LasciaTestoDelta(caso.testo, delta);
        EXPECT_FLOAT_EQ(delta, caso.dopo) << caso.testo;
        EXPECT_EQ(esito.testo, caso.mostrato) << caso.testo;
        EXPECT_EQ(!esito.rifiuto.empty(), caso.rifiutato) << caso.testo;
        ASSERT_EQ(messaggi_.messaggi.size(), caso.rifiutato ? 1u : 0u) << caso.testo;
        if (caso.rifiutato) {
            EXPECT_NE(messaggi_.messaggi[0].testo.find("Usa coefficiente delta non da terreno"), std::string::npos)
                << messaggi_.messaggi[0].testo;
            EXPECT_NE(messaggi_.messaggi[0].testo.find("90"), std::string::npos) << messaggi_.messaggi[0].testo;
        }
        EXPECT_FLOAT_EQ(Imp.DeltaPaliImposto, -1) << caso.testo;
    }
    Single delta = 12.5f;
    DeltaDaTerreno(delta);
    EXPECT_FLOAT_EQ(delta, -1);
    // OK stores the window's delta; no run reads it, no result is cleared.
    Mod.FlagPortanzaPali = Mod.FlagWinklerPali = 1;
    ControlliProfonde c = ControlliDaImpostazioni();
    c.DeltaUtente = 25;
    messaggi_.messaggi.clear();
    EXPECT_TRUE(ConfermaProfonde(c, Mod.CmbCalcoloWinkler));
    EXPECT_FLOAT_EQ(Imp.DeltaPaliImposto, 25);
    EXPECT_EQ(Mod.FlagPortanzaPali + Mod.FlagWinklerPali, 2);
    EXPECT_TRUE(messaggi_.messaggi.empty());
    Mod.FlagPortanzaPali = Mod.FlagWinklerPali = 0;
}

TEST_F(SetProfonde, CombinationList) {
    Mod.CombElementi.ridimensiona(1, 8);
    Mod.CombElementi(1, 2).Tipo = 2;
    Mod.CombElementi(1, 5).Tipo = 3;
    Mod.CombElementi(1, 7).Tipo = 4;
    for (Long k = 1; k <= 8; ++k) Mod.CombElementi(1, k).Numero = 10 + k;  // named by number
    Mod.CmbWinkOK = {2, 5, 7, 9};
    Mod.NumCmbWinkOK = 4;  // 9 lies beyond the first element's combinations
    EXPECT_EQ(VociCombinazioniProfonde(), (std::vector<std::string>{"Cmb. n. 012 - SLE rare", "Cmb. n. 015 - SLE freq",
                                                                     "Cmb. n. 017 - SLE q.p.", "Cmb. n. N.C. - "}));
    EXPECT_EQ(VoceInizialeProfonde(2, 3), 1);
    EXPECT_EQ(VoceInizialeProfonde(3, 3), 2);
    for (Long fuori : {0L, 4L, -1L}) EXPECT_EQ(VoceInizialeProfonde(fuori, 3), -1) << fuori;
    EXPECT_EQ(VoceInizialeProfonde(1, 0), -1);
    // Offered in launch mode 4 with "RISU.GEO" in the exchange folder only.
    Mod.CartellaScambio = dir_.str() + "/";
    Mod.ModoInterazione = 4;
    EXPECT_FALSE(CombinazioniOfferte());
    dir_.scrivi("RISU.GEO", "x");
    EXPECT_TRUE(CombinazioniOfferte());
    Mod.ModoInterazione = 3;
    EXPECT_FALSE(CombinazioniOfferte());
    Mod.ModoInterazione = 0;
    Mod.CartellaScambio.clear();
    Mod.CmbWinkOK = {0};
    Mod.NumCmbWinkOK = 0;
    Mod.CombElementi = {};
}

// "Salva" writes the three values; read back field by field they hold the
// committed settings (the layout of the registry routines).
TEST_F(SetProfonde, SaveWritesTheThreeValues) {
    ControlliProfonde c = ControlliDaImpostazioni();
    c.Option4 = 2;
    c.Text6[0] = "2.2";
    c.Text7[6] = "1.7";  // R1 seismic tip
    c.Text17[3] = "1500";
    c.Option3 = 1;
    c.Text2 = {"0.8", "1.9"};
    ConfermaProfonde(c, 0);
    EXPECT_TRUE(SalvaRegistroProfonde());
    EXPECT_EQ(Campo("Par_Prof_1", 0), "2");
    EXPECT_EQ(Campo("Par_Prof_1", 6), "2.2");
    EXPECT_EQ(Campo("Par_Prof_2", 6), "1.7");
    EXPECT_EQ(Campo("Par_Prof_2", 16), "1500");
    EXPECT_EQ(Campo("Par_Prof_3", 7), "1");
    EXPECT_EQ(Campo("Par_Prof_3", 8), ".8");  // numbers are written without a leading zero
    EXPECT_EQ(Campo("Par_Prof_3", 9), "1.9");
    EXPECT_TRUE(messaggi_.messaggi.empty());

    // The user's values come back with "Impostazioni Utente" answered Yes.
    DefaultProfonde();
    messaggi_.risposte = {Risposta::Si};
    EXPECT_TRUE(RicaricaInVigore(0));
    EXPECT_EQ(Imp.MetodoPuntaPali, 2);
    EXPECT_FLOAT_EQ(Imp.SicurezzaPaliTA[0][1], 2.2f);
    EXPECT_FLOAT_EQ(Imp.CoeffAKsInfissi, 1.9f);
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    EXPECT_EQ(messaggi_.messaggi[0].testo,
              "Sostituzione delle attuali impostazioni con quelle definite dall'utente. Vuoi procedere?");
    EXPECT_EQ(messaggi_.messaggi[0].pulsanti, Pulsanti::SiNo);
}

TEST_F(SetProfonde, Reloads) {
    // No: nothing changes.
    Imp.MetodoPuntaPali = 3;
    messaggi_.risposte = {Risposta::No, Risposta::No};
    EXPECT_FALSE(RicaricaInVigore(1));
    EXPECT_FALSE(RicaricaInVigore(0));
    EXPECT_EQ(Imp.MetodoPuntaPali, 3);
    // "Impostazioni Utente" with nothing saved keeps the settings.
    messaggi_.risposte = {Risposta::Si};
    EXPECT_TRUE(RicaricaInVigore(0));
    EXPECT_EQ(Imp.MetodoPuntaPali, 3);
    // Defaults.
    Imp.DeltaPaliImposto = 4;
    messaggi_.risposte = {Risposta::Si};
    EXPECT_TRUE(RicaricaInVigore(1));
    EXPECT_EQ(Imp.MetodoPuntaPali, 5);
    EXPECT_FLOAT_EQ(Imp.DeltaPaliImposto, -1);
    Mod.LinguaInglese = 1;
    EXPECT_EQ(DomandaRicaricaProfonde(1),
              "Replacing the current settings with the default setting. Do you want to proceed?");
    EXPECT_EQ(DomandaRicaricaProfonde(0),
              "Replacing the current settings with a setting defined by user. Do you want to proceed?");
    EXPECT_EQ(messaggi_.messaggi.back().titolo, "Attenzione!");
}

// A damaged registry.ini: "Salva" keeps the committed settings and warns once;
// a reload from it reads around the damage.
TEST_F(SetProfonde, DamagedStore) {
    dir_.scrivi("registry.ini", "[Software\\Quellix\\Vantora\\Settings]\r\nthis line is damaged\r\n");
    ControlliProfonde c = ControlliDaImpostazioni();
    c.Text9 = "1.3";
    ConfermaProfonde(c, 0);
    EXPECT_FALSE(SalvaRegistroProfonde());
    EXPECT_FLOAT_EQ(Imp.FattoreCorrelazioneTrasversale, 1.3f);
    std::size_t avvisi = 0;
    for (const Messaggio& m : messaggi_.messaggi)
        if (m.testo == TestoAvvisoRegistroNonScritto()) ++avvisi;
    EXPECT_EQ(avvisi, 1u);
    messaggi_.risposte = {Risposta::Si};
    EXPECT_TRUE(RicaricaInVigore(0));
    EXPECT_FLOAT_EQ(Imp.FattoreCorrelazioneTrasversale, 1.3f);
}

TEST_F(SetProfonde, Captions) {
    EXPECT_EQ(DidascaliaProfondeDi("Option3(1)", false), " Ks = a Ko   con  a = ");
    EXPECT_EQ(DidascaliaProfondeDi("Option3(1)", true), "Ks = A Ko      with A =");
    EXPECT_EQ(DidascaliaProfondeDi("Option21(2)", false),
              "Spessore strato deformabile come da quota imposta" + std::string(34, ' ') + "(cm)");
    EXPECT_EQ(DidascaliaProfondeDi("Frame17", false), "Parametri per costante elastica di Winkler Verticale \"Kv\"");
    // No English caption: the Italian one stays.
    EXPECT_EQ(DidascaliaProfondeDi("SSTab1(2)", true), "Portanza Orizzontale");
    EXPECT_EQ(DidascaliaProfondeDi("Check2", true), "Usa coefficiente delta non da terreno");
    EXPECT_EQ(DidascaliaProfondeDi("Option4(5)", true), "Vesic");
    EXPECT_EQ(DidascaliaProfondeDi("Label6(27)", true), "Bulbe");
    EXPECT_EQ(DidascaliaProfondeDi("nessuno", false), "");
}


// The factor boxes at OK: a word, an empty box, 0, a negative or a value
// beyond any code in a box that divides a resistance is refused naming the
// box (its grid, row and column) and the range, and nothing is committed;
// the carried critical-load column is not held to the range.
TEST_F(SetProfonde, OkRefusesAFactorOutsideItsRangeByName) {
    struct Caso {
        const char* nome;
        std::string ControlliProfonde::*singola;  // or nullptr for a grid box
        std::array<std::string, 36> ControlliProfonde::*griglia;
        int indice;
        const char* testo;
        const char* messaggio;  // empty: OK commits
    } casi[] = {
        {"driven tip word", nullptr, &ControlliProfonde::Text7, 0, "abc",
         "Valore non valido per \"Coeff. resistenza SLU per pali infissi: Cond. stat. R1, Base (punta)\": \"abc\" "
         "(ammesso oltre 0 fino a 100)."},
        {"bored R3 seismic shaft zero", nullptr, &ControlliProfonde::Text8, 32, "0,00",
         "Valore non valido per \"Coeff. resistenza SLU per pali trivellati: Cond. sism. R3, Laterale compr.\": "
         "\"0,00\" (ammesso oltre 0 fino a 100)."},
        {"driven transverse empty", nullptr, &ControlliProfonde::Text7, 4, "",
         "\"Coeff. resistenza SLU per pali infissi: Cond. stat. R1, Carichi trasversali\": \"\""},
        {"driven critical load 0 is carried", nullptr, &ControlliProfonde::Text7, 5, "0", ""},
        {"xi transverse 0", &ControlliProfonde::Text9, nullptr, 0, "0",
         "Valore non valido per \"fattore di correlazione xi trasversale\": \"0\" (ammesso da 1.21 a 1.70)."},
        {"xi axial negative", &ControlliProfonde::Text1, nullptr, 0, "-1.7", "\": \"-1.7\""},
        {"xi axial 1, below the codes", &ControlliProfonde::Text1, nullptr, 0, "1",
         "Valore non valido per \"fattore di correlazione xi assiale\": \"1\" (ammesso da 1.21 a 1.70)."},
        {"xi axial above the codes", &ControlliProfonde::Text1, nullptr, 0, "1.75", "\": \"1.75\""},
        {"xi axial regional comma", &ControlliProfonde::Text1, nullptr, 0, "1,35", ""},
        {"xi bounds", &ControlliProfonde::Text9, nullptr, 0, "1.21", ""},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        messaggi_.messaggi.clear();
        Imp.FattoreCorrelazioneAssiale = 1.7f;
        Imp.CoeffResistenzaPali[1][1][1] = 1.0f;
        const Impostazioni prima = Imp;
        ControlliProfonde c = ControlliDaImpostazioni();
        if (k.singola != nullptr)
            c.*(k.singola) = k.testo;
        else
            (c.*(k.griglia))[static_cast<std::size_t>(k.indice)] = k.testo;
        c.Text17[2] = "33";
        const bool fatto = ConfermaProfonde(c, 0);
        if (*k.messaggio == '\0') {
            EXPECT_TRUE(fatto);
            EXPECT_TRUE(messaggi_.messaggi.empty());
            EXPECT_FLOAT_EQ(Imp.PercStatoTensionaleWinklerPali, 33.0f);
            continue;
        }
        EXPECT_FALSE(fatto);
        ASSERT_EQ(messaggi_.messaggi.size(), 1u);
        EXPECT_NE(messaggi_.messaggi[0].testo.find(k.messaggio), std::string::npos) << messaggi_.messaggi[0].testo;
        EXPECT_FLOAT_EQ(Imp.PercStatoTensionaleWinklerPali, prima.PercStatoTensionaleWinklerPali);
        EXPECT_EQ(Imp.CoeffResistenzaPali, prima.CoeffResistenzaPali);
    }
}

// Leaving a factor box: what was typed is quoted in the refusal with the
// range, and the box shows its setting again (never "0.00", which OK would
// refuse in turn quoting a number nobody typed); a good value and a box that
// is no factor take the box's pattern.
TEST_F(SetProfonde, LeavingAFactorBoxQuotesWhatWasTyped) {
    struct Caso {
        const char* nome;
        G griglia;  // Text8 stands for Text17 here
        int indice;
        const char* testo;
        const char* mostrato;
        const char* messaggio;  // empty: no refusal
    } casi[] = {
        {"word in a safety factor", G::Text6, 4, "abc", "2.50",
         "Valore non valido per \"Cond. statiche, Sic. Trasv.\": \"abc\" (ammesso oltre 0 fino a 100)."},
        {"empty driven tip", G::Text7, 0, "", "1.35", "Cond. stat. R1, Base (punta)\": \"\" (ammesso"},
        {"beyond any code", G::Text7, 0, "1e30", "1.35", "\": \"1e30\" (ammesso oltre 0 fino a 100)."},
        {"negative", G::Text7, 0, "-5", "1.35", "\": \"-5\""},
        {"comma accepted", G::Text7, 0, "1,2", "1.20", ""},
        {"critical load carried", G::Text7, 5, "abc", "0.00", ""},
        {"tip safety factor for Winkler", G::Text8, 0, "abc", "3.00", "\": \"abc\" (ammesso oltre 0 fino a 100)."},
        {"percentage is no factor", G::Text8, 2, "20,6", "21", ""},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        messaggi_.messaggi.clear();
        Imp.SicurezzaPaliTA[0][5] = 2.5f;
        Imp.CoeffResistenzaPali[1][1][1] = 1.35f;
        Imp.FSPuntaWinklerPali = 3.0f;
        const std::string mostrato = k.griglia == G::Text8 ? LasciaText17(k.indice, k.testo)
                                                          : LasciaGrigliaProfonde(k.griglia, k.indice, k.testo);
        EXPECT_EQ(mostrato, k.mostrato);
        if (*k.messaggio == '\0') {
            EXPECT_TRUE(messaggi_.messaggi.empty());
            continue;
        }
        ASSERT_EQ(messaggi_.messaggi.size(), 1u);
        EXPECT_NE(messaggi_.messaggi[0].testo.find(k.messaggio), std::string::npos) << messaggi_.messaggi[0].testo;
    }
}

// Every numeric box of the dialog, left with a word, an empty box, a
// negative number or 1e30: the refusal quotes what was typed and the box's
// range, and the box shows its setting again as the opening wrote it; a
// number in the range is taken in the box's pattern without a refusal.
TEST_F(SetProfonde, EveryBoxLeftOutsideItsRangeIsRefusedQuotingWhatWasTyped) {
    using Regola = std::function<std::string(const std::string&)>;
    struct Casella {
        const char* nome;
        Regola lascia;
        std::string ControlliProfonde::*singola;  // the box at opening, or
        std::string (*griglia)(const ControlliProfonde&);
        const char* intervallo;
        const char* buono;
        const char* mostrato;
    };
    const auto griglia = [](G g, int i) -> Regola {
        return [g, i](const std::string& t) { return LasciaGrigliaProfonde(g, i, t); };
    };
    const auto text17 = [](int i) -> Regola { return [i](const std::string& t) { return LasciaText17(i, t); }; };
    const auto casella = [](const char* nome) -> Regola {
        return [nome](const std::string& t) { return LasciaCasellaProfonde(nome, t); };
    };
    const char* const kFattore = "ammesso oltre 0 fino a 100";
    const Casella caselle[] = {
        {"Text6(4)", griglia(G::Text6, 4), nullptr, [](const ControlliProfonde& c) { return c.Text6[4]; }, kFattore,
         "2,5", "2.50"},
        {"Text7(0)", griglia(G::Text7, 0), nullptr, [](const ControlliProfonde& c) { return c.Text7[0]; }, kFattore,
         "1.1", "1.10"},
        {"Text8(14)", griglia(G::Text8, 14), nullptr, [](const ControlliProfonde& c) { return c.Text8[14]; },
         kFattore, "100", "100.00"},
        {"Text17(0)", text17(0), nullptr, [](const ControlliProfonde& c) { return c.Text17[0]; }, kFattore, "3",
         "3.00"},
        {"Text17(1)", text17(1), nullptr, [](const ControlliProfonde& c) { return c.Text17[1]; }, kFattore, "3",
         "3.00"},
        {"Text17(2)", text17(2), nullptr, [](const ControlliProfonde& c) { return c.Text17[2]; },
         "ammesso da 0 a 100 %", "20,6", "21"},
        {"Text17(3)", text17(3), nullptr, [](const ControlliProfonde& c) { return c.Text17[3]; },
         "ammesso da 0 a 100000 cm", "1500", "1500.0"},
        {"Text1", casella("Text1"), &ControlliProfonde::Text1, nullptr, "ammesso da 1.21 a 1.70", "1.21", "1.21"},
        {"Text9", casella("Text9"), &ControlliProfonde::Text9, nullptr, "ammesso da 1.21 a 1.70", "1,7", "1.70"},
        {"Text2(0)", casella("Text2(0)"), nullptr, [](const ControlliProfonde& c) { return c.Text2[0]; },
         "ammesso da 0.66 a 1", "0.66", "0.66"},
        {"Text2(1)", casella("Text2(1)"), nullptr, [](const ControlliProfonde& c) { return c.Text2[1]; },
         "ammesso da 0.75 a 2", "2", "2.00"},
        {"Text4", casella("Text4"), &ControlliProfonde::Text4, nullptr, kFattore, "9", "9.00"},
        {"Text5", casella("Text5"), &ControlliProfonde::Text5, nullptr, kFattore, "3,5", "3.50"},
    };
    Imp.FattoreCorrelazioneAssiale = 1.5f;
    Imp.FattoreCorrelazioneTrasversale = 1.3f;
    const ControlliProfonde aperta = ControlliDaImpostazioni();
    for (const Casella& k : caselle) {
        const std::string impostazione = k.singola != nullptr ? aperta.*(k.singola) : k.griglia(aperta);
        for (const char* scritto : {"abc", "", "-5", "1e30"}) {
            SCOPED_TRACE(std::string(k.nome) + " \"" + scritto + "\"");
            messaggi_.messaggi.clear();
            EXPECT_EQ(k.lascia(scritto), impostazione);
            ASSERT_EQ(messaggi_.messaggi.size(), 1u);
            const std::string& rifiuto = messaggi_.messaggi[0].testo;
            EXPECT_EQ(rifiuto.rfind("Valore non valido per \"", 0), 0u) << rifiuto;
            const std::string coda = "\": \"" + std::string(scritto) + "\" (" + k.intervallo + ").";
            EXPECT_EQ(rifiuto.size() > coda.size() ? rifiuto.substr(rifiuto.size() - coda.size()) : rifiuto, coda);
            EXPECT_EQ(messaggi_.messaggi[0].icona, Icona::Avviso);
        }
        SCOPED_TRACE(std::string(k.nome) + " " + k.buono);
        messaggi_.messaggi.clear();
        EXPECT_EQ(k.lascia(k.buono), k.mostrato);
        EXPECT_TRUE(messaggi_.messaggi.empty());
    }
    EXPECT_FLOAT_EQ(Imp.FattoreCorrelazioneAssiale, 1.5f);  // settings change only at OK
    // The correlation factor a user met: 1.0, below the codes, named by its
    // factor (the two boxes share their label).
    messaggi_.messaggi.clear();
    EXPECT_EQ(LasciaCasellaProfonde("Text9", "1.0"), "1.30");
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    EXPECT_EQ(messaggi_.messaggi[0].testo,
              "Valore non valido per \"fattore di correlazione xi trasversale\": \"1.0\" (ammesso da 1.21 a 1.70).");
}

TEST_F(SetProfonde, StoredFactorsOutsideTheirRangeAreNamedAtOpening) {
    // Read so from a file: one warning names each box, with the refusal OK
    // gives; factors in their range say nothing.
    AvvisaFattoriMemorizzatiProfonde(ControlliDaImpostazioni());
    EXPECT_TRUE(messaggi_.messaggi.empty());

    Imp.CoeffResistenzaPali[1][1][1] = 0;
    Imp.FattoreCorrelazioneAssiale = -1.7f;
    const ControlliProfonde c = ControlliDaImpostazioni();
    AvvisaFattoriMemorizzatiProfonde(c);
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    const Messaggio& m = messaggi_.messaggi.front();
    EXPECT_EQ(m.icona, Icona::Avviso);
    const std::vector<std::string> rifiuti = FattoriNonValidiProfonde(c);
    ASSERT_EQ(rifiuti.size(), 2u);
    EXPECT_EQ(rifiuti.front(), FattoreNonValidoProfonde(c));
    EXPECT_EQ(m.testo, "Alcuni fattori sono fuori dai limiti fisici, come sono stati letti: correggerli prima di "
                       "confermare.\n" +
                           rifiuti[0] + "\n" + rifiuti[1]);
    EXPECT_NE(rifiuti[0].find("Cond. stat. R1, Base (punta)\": \"0.00\""), std::string::npos) << rifiuti[0];
    EXPECT_NE(rifiuti[1].find("\"-1.70\""), std::string::npos) << rifiuti[1];

    // A factor above 0 that its box shows as "0.00" is no factor the
    // dialog can confirm.
    const auto nomina = [](const ControlliProfonde& k, const std::string& testo) {
        const std::vector<std::string> r = FattoriNonValidiProfonde(k);
        return std::any_of(r.begin(), r.end(), [&](const std::string& s) { return s.find(testo) != std::string::npos; });
    };
    ControlliProfonde piccolo = ControlliDaImpostazioni();
    piccolo.Text17[0] = "0.0001";
    EXPECT_TRUE(nomina(piccolo, "\"0.0001\""));
    piccolo.Text17[0] = "0.01";
    EXPECT_FALSE(nomina(piccolo, "\"0.01\""));
    // Taken by the check with blanks around it, and read the same way.
    EXPECT_FLOAT_EQ(ValoreCasella("   7  "), 7.0f);
    EXPECT_FLOAT_EQ(ValoreNumerico("   7  "), 0.0f);
}

}  // namespace
}  // namespace vantora::ui
