// Rules of the shallow-foundation settings dialog without its window: the
// captions, the loading of the controls with its writes to the settings, the
// combination list, the enabling rules, the checks on leaving a box, OK,
// Salva with the registry values read back, and the reloads.
#include <gtest/gtest.h>

#include <functional>

#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/line_writer.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"
#include "core/registry.h"
#include "core/settings.h"
#include "tests/support/temp_dir.h"
#include "exchange/settings_block.h"
#include "present/settings/avviso_registro.h"
#include "present/settings/form2_regole.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

// Each test on its own settings folder with the defaults in force, messages
// recorded (answered Yes unless scripted).
class Form2 : public ::testing::Test {
protected:
    void SetUp() override {
        const char* p = std::getenv("VANTORA_CONFIG_DIR");
        precedente_ = p != nullptr ? p : "";
        setenv("VANTORA_CONFIG_DIR", dir_.str().c_str(), 1);
        AzzeraStatoRegistro();
        ImpostaMessaggi(&messaggi_);
        Mod = Modello{};
        Imp = Impostazioni{};
        LeggiImpostazioni();
        messaggi_.messaggi.clear();
        messaggi_.risposta = Risposta::Si;
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        setenv("VANTORA_CONFIG_DIR", precedente_.c_str(), 1);
        AzzeraStatoRegistro();
        Mod = Modello{};
        Imp = Impostazioni{};
    }
    // The dialog opened on the settings in force.
    ControlliForm2 Apri() {
        ControlliForm2 c;
        ApriForm2(c, cmb_);
        return c;
    }
    std::vector<std::string> Testi() const {
        std::vector<std::string> t;
        for (const auto& m : messaggi_.messaggi) t.push_back(m.testo);
        return t;
    }
    // The fields of a stored settings value.
    static std::vector<std::string> Campi(const char* nome) {
        const ValoreRegistro v = LeggiValoreRegistro(kChiaveImpostazioni, nome);
        std::vector<std::string> campi;
        const auto* testo = std::get_if<std::string>(&v);
        if (testo == nullptr) return campi;
        std::string campo;
        for (char ch : *testo) {
            if (ch == '#') {
                campi.push_back(campo);
                campo.clear();
            } else if (ch != '\0') {
                campo += ch;
            }
        }
        campi.push_back(campo);
        return campi;
    }

    test::CartellaTemporanea dir_;
    RegistroMessaggi messaggi_;
    std::string precedente_;
    Long cmb_ = 0;
};

TEST_F(Form2, CaptionsByLanguageAndApproach) {
    struct Caso {
        Integer lingua;
        Integer approccio;
        const char* titolo;
    } casi[] = {
        {0, 1, "Impostazioni fondazioni superficiali - Approccio prog. tipo 1"},
        {0, 2, "Impostazioni fondazioni superficiali - Approccio prog. tipo 2"},
        {0, 0, "Impostazioni fondazioni superficiali - Approccio prog. tipo 2"},
        {1, 1, "Shallow foundations setting - Design approach: type 1"},
        {1, 2, "Shallow foundations setting - Design approach: type 2"},
        {5, 7, "Shallow foundations setting - Design approach: type 2"},
    };
    for (const Caso& k : casi) {
        Mod.LinguaInglese = k.lingua;
        Imp.ApproccioProgetto = k.approccio;
        EXPECT_EQ(TitoloForm2(), k.titolo) << k.lingua << " " << k.approccio;
    }

    // Captions kept in English, captions translated, runs of blanks and inner
    // quotes as they stand.
    struct Didascalia {
        const char* controllo;
        const char* italiano;
        const char* inglese;
    } didascalie[] = {
        {"Scheda(0)", "Portanza verticale e Scorrimento", "Bearing capacity"},
        {"Scheda(1)", "Cedimenti e Costanti di Winkler", "Settlement and Winkler constant"},
        {"Option12(1)", "Calcolo dei cedimenti con il metodo dell'elasticità", "Elastic method"},
        {"Label10", "* R3 in uso con fatt. corr. per effetti inerziali", "* R3 in uso con fatt. corr. per effetti inerziali"},
        {"Label1(0)", "Ca   ( 6 < Ca < 10 )", "Ca   ( 6 < Ca < 10 )"},
        {"Label1(4)", "Coef. resist. sulle sup. laterali", "Resistance coefficient on lateral surfaces"},
        {"Label4(0)", "Fatt. sic.\"Fc\" Stat.", "Fc - Static"},
        {"Frame9", "Coefficienti parziali di sicurezza \"M2\" per SLU", "ULS partial factor M2"},
        {"Option15(1)", "Spessore strato deformabile come da quota imposta                                 (cm)",
         "Thickness deformable as from a level placed at: (cm)"},
        {"Option16(1)", "Considerare la sovrapposizione ", "Considerare la sovrapposizione "},
        {"Command4(1)", "Impostazione Default", "Load default setting"},
        {"Command3", "Annulla", "Cancel"},
        {"Sconosciuto", "", ""},
    };
    for (const Didascalia& d : didascalie) {
        Mod.LinguaInglese = 0;
        EXPECT_EQ(DidascaliaForm2(d.controllo), d.italiano) << d.controllo;
        Mod.LinguaInglese = 1;
        EXPECT_EQ(DidascaliaForm2(d.controllo), d.inglese) << d.controllo;
    }

    // The note carries the model's Kh with two decimals, whatever KhDaModello.
    Imp.KhModello = 0.15f;
    Imp.KhDaModello = 0;
    Mod.LinguaInglese = 0;
    EXPECT_EQ(NotaInerzialiForm2(),
              "La teoria di Paolucci Pecker è applicabile solo se:\nKh = 0.15 = Ag S / g < tan(Fi)\n"
              "dove Fi è l'angolo di resistenza al taglio del terreno alla base della fondazione.");
    Mod.LinguaInglese = 1;
    EXPECT_EQ(NotaInerzialiForm2(),
              "Paolucci Pecker's theory is applicable only if:\nKh = 0.15 = ag S / g < tan(Fi)\n"
              "where Fi is the angle of resistance to cutting the soil at the base of the foundation.");
}

TEST_F(Form2, LoadingShowsTheSettingsInTheirPatterns) {
    Imp.FrazioneSpintaPassiva = 0.5f;
    Imp.RiduzioneBasePlatea = 0.2f;
    Imp.FcStatico = 2.5f;
    Imp.PercStatoTensionaleWinkler = 0.2f;
    Imp.SpessoreDeformabileImposto = 750;
    Imp.KWinklerMax = 10;
    const ControlliForm2 c = Apri();
    EXPECT_EQ(c.Text1[2], "50");
    EXPECT_EQ(c.Text3[0], "20");
    EXPECT_EQ(c.Text4[0], "2.50");
    EXPECT_EQ(c.Text6[1], "20");
    EXPECT_EQ(c.Text6[3], "10");
    EXPECT_EQ(c.Text1[3], "1.30");
    EXPECT_EQ(c.Text15[1], "750.0");
    EXPECT_EQ(c.Text8, "10.00");
    EXPECT_EQ(c.Scheda, 0);
    EXPECT_TRUE(c.Frame5);
    EXPECT_FALSE(c.Frame10);
    EXPECT_FALSE(c.Text7_0);
    EXPECT_TRUE(c.Text7_0Grigio);
}

TEST_F(Form2, LoadingRulesAndItsWritesToTheSettings) {
    struct Caso {
        const char* nome;
        Long teoria, criterio, metodoCedimenti, spessore;
        Integer khDaModello;
        Single khModello, khUtente;
        // Expected.
        int option1;
        bool alfa;
        int option3;
        bool text6_1, text6_2;
        Long metodoDopo;
        int option15;
        Integer khDopo;
        Single khUtenteDopo;
    } casi[] = {
        {"Hansen", 1, 1, 1, 1, 0, 0, 0.05f, 0, true, 1, true, false, 1, 1, 0, 0.05f},
        {"Vesic, width multiple", 2, 2, 2, 2, 0, 0, 0.05f, 1, false, 2, false, true, 2, 2, 0, 0.05f},
        {"zero settlement method becomes 2", 1, 1, 0, 0, 1, 0, 0.05f, 0, true, 1, true, false, 2, 2, 1, 0.05f},
        {"model Kh 3 cut to 1, user Kh from the model", 1, 1, 1, 1, 3, 0.2f, 0.05f, 0, true, 1, true, false, 1, 1, 1,
         0.2f},
        {"model Kh 0 leaves the user Kh", 1, 1, 1, 1, 1, 0, 0.05f, 0, true, 1, true, false, 1, 1, 1, 0.05f},
        // Out of their codings: no option selected, nothing fails.
        {"theory 9 selects none", 9, 7, 5, 4, 0, 0, 0.05f, -1, true, 2, false, true, 5, -1, 0, 0.05f},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Imp.TeoriaPortanza = k.teoria;
        Imp.CriterioProfonditaWinkler = k.criterio;
        Imp.MetodoCedimenti = k.metodoCedimenti;
        Imp.CriterioSpessoreDeformabile = k.spessore;
        Imp.KhDaModello = k.khDaModello;
        Imp.KhModello = k.khModello;
        Imp.KhUtente = k.khUtente;
        const ControlliForm2 c = Apri();
        EXPECT_EQ(c.Option1, k.option1);
        EXPECT_EQ(c.Alfa, k.alfa);
        EXPECT_EQ(c.Option3, k.option3);
        EXPECT_EQ(c.Text6_1, k.text6_1);
        EXPECT_EQ(c.Text6_2, k.text6_2);
        EXPECT_EQ(Imp.MetodoCedimenti, k.metodoDopo);
        EXPECT_EQ(c.Option12, k.metodoDopo <= 2 ? static_cast<int>(k.metodoDopo) : -1);
        EXPECT_EQ(c.Option15, k.option15);
        EXPECT_EQ(Imp.KhDaModello, k.khDopo);
        EXPECT_EQ(c.Check3, k.khDopo != 0);
        EXPECT_FLOAT_EQ(Imp.KhUtente, k.khUtenteDopo);
        EXPECT_EQ(c.Text7[0], FormattaNumero(k.khUtenteDopo, 4));
    }
    // A check box that takes the setting ticks for any non-zero value; the
    // factor boxes tick only on 1 (-1 off).
    Imp.EffettiInerziali = 7;
    Imp.FattoriAttivi = {1, -1, 0, 2, 1, 1};
    const ControlliForm2 c = Apri();
    EXPECT_TRUE(c.Check2);
    EXPECT_TRUE(c.Text7_1);
    EXPECT_EQ(c.Check1, (std::array<bool, 6>{true, false, false, false, true, true}));
}

TEST_F(Form2, RFactorSetByCodeOfPractice) {
    Imp.R1Portanza = 1.1f;
    Imp.R3PortanzaBis = 1.8f;
    Imp.R1PortanzaN2 = 2.2f;
    Imp.R3PortanzaBisN2 = 2.8f;
    struct Caso {
        Integer normativa;
        const char* bis;
        const char* r1;
        bool text17_0;
    } casi[] = {{2, "2.80", "2.20", false}, {4, "1.80", "1.10", false}, {5, "1.80", "1.10", true},
                {6, "1.80", "1.10", true}};
    for (const Caso& k : casi) {
        Mod.Normativa = k.normativa;
        ControlliForm2 c = Apri();
        EXPECT_EQ(c.Text17[0], k.bis) << k.normativa;
        EXPECT_EQ(c.Text17[1], k.r1) << k.normativa;
        EXPECT_EQ(c.Text17_0, k.text17_0) << k.normativa;
        // OK writes the boxes back into the same set, the other set untouched.
        c.Text17[1] = "3";
        ASSERT_TRUE(ConfermaForm2(c, cmb_));
        EXPECT_FLOAT_EQ(k.normativa == 2 ? Imp.R1PortanzaN2 : Imp.R1Portanza, 3.0f);
        EXPECT_FLOAT_EQ(k.normativa == 2 ? Imp.R1Portanza : Imp.R1PortanzaN2, k.normativa == 2 ? 1.1f : 2.2f);
        Imp.R1Portanza = 1.1f;
        Imp.R1PortanzaN2 = 2.2f;
    }
}

TEST_F(Form2, CombinationListInLaunchMode4) {
    Mod.ModoInterazione = 4;
    Mod.CartellaScambio = dir_.str() + "/";
    Mod.CombElementi.ridimensiona(1, 5);
    const Integer tipi[6] = {0, 1, 0, 2, 3, 4};
    // Combinations numbered 11 to 15: the list names them by number.
    for (Long k = 1; k <= 5; ++k) {
        Mod.CombElementi(1, k).Tipo = tipi[k];
        Mod.CombElementi(1, k).Numero = 10 + k;
    }
    Mod.CmbWinkOK = {3, 4, 5};
    Mod.NumCmbWinkOK = 3;

    // Without RISU.GEO the list is not offered and the choice is kept.
    Mod.CmbCalcoloWinkler = 2;
    cmb_ = 7;
    ControlliForm2 c = Apri();
    EXPECT_FALSE(c.Combo1);
    EXPECT_TRUE(c.Voci.empty());
    EXPECT_EQ(cmb_, 7);

    dir_.scrivi("RISU.GEO", "x");
    c = Apri();
    EXPECT_TRUE(c.Combo1);
    ASSERT_EQ(c.Voci, (std::vector<std::string>{"Cmb. n. 013 - SLE rare", "Cmb. n. 014 - SLE freq",
                                                 "Cmb. n. 015 - SLE q.p."}));
    EXPECT_EQ(c.VoceScelta, 1);
    EXPECT_EQ(c.TestoCombo, "Cmb. n. 014 - SLE freq");
    EXPECT_EQ(cmb_, 2);
    ASSERT_TRUE(ConfermaForm2(c, cmb_));
    EXPECT_EQ(Mod.CmbCalcoloWinkler, 2);
    c.VoceScelta = 2;
    RegolaCombinazione(c, cmb_);
    EXPECT_EQ(cmb_, 3);

    // A stored combination that is no position of the list selects nothing
    // and OK stores it unchanged.
    for (Long fuori : {0L, 4L, -3L}) {
        Mod.CmbCalcoloWinkler = fuori;
        c = Apri();
        EXPECT_EQ(c.VoceScelta, -1) << fuori;
        EXPECT_EQ(cmb_, fuori);
        ASSERT_TRUE(ConfermaForm2(c, cmb_));
        EXPECT_EQ(Mod.CmbCalcoloWinkler, fuori);
    }
}

// In launch mode 4 the pile springs are computed on the calculation
// combination: another one chosen clears them, the same one keeps them; in
// the other modes the combination is not theirs.
TEST_F(Form2, AnotherCalculationCombinationClearsThePileSpringsInLaunchMode4) {
    struct Caso {
        Integer modo;
        Long prima, scelta;
        Long flagAtteso;
    } casi[] = {{4, 2, 3, 0}, {4, 2, 2, 1}, {3, 2, 0, 1}, {2, 1, 0, 1}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(::testing::Message() << "modo " << k.modo << ", " << k.prima << " -> " << k.scelta);
        Mod.ModoInterazione = k.modo;
        Mod.CmbCalcoloWinkler = k.prima;
        Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
        ControlliForm2 c = Apri();
        ASSERT_TRUE(ConfermaForm2(c, k.scelta));
        EXPECT_EQ(Mod.CmbCalcoloWinkler, k.scelta);
        EXPECT_EQ(Mod.FlagWinklerPali, k.flagAtteso);
        EXPECT_EQ(Mod.FlagPortanzaPali + Mod.FlagCedimentiPali, 2);
    }
}

TEST_F(Form2, ListNotOfferedStoresZero) {
    Mod.ModoInterazione = 3;
    Mod.CmbCalcoloWinkler = 2;
    ControlliForm2 c = Apri();
    EXPECT_FALSE(c.Combo1);
    ASSERT_TRUE(ConfermaForm2(c, cmb_));
    EXPECT_EQ(Mod.CmbCalcoloWinkler, 0);
}

TEST_F(Form2, TabAndOptionRules) {
    ControlliForm2 c = Apri();
    RegolaScheda(c, 1);
    for (bool f : {c.Frame2, c.Frame3, c.Frame4, c.Frame5, c.Frame7, c.Frame8, c.Frame9}) EXPECT_FALSE(f);
    for (bool f : {c.Frame10, c.Frame11, c.Frame12}) EXPECT_TRUE(f);
    RegolaScheda(c, 0);
    for (bool f : {c.Frame2, c.Frame3, c.Frame4, c.Frame5, c.Frame7, c.Frame8, c.Frame9}) EXPECT_TRUE(f);
    for (bool f : {c.Frame10, c.Frame11, c.Frame12}) EXPECT_FALSE(f);

    RegolaSpessore(c, 1);
    EXPECT_TRUE(c.Text15_1);
    EXPECT_FALSE(c.Text15_2);
    RegolaSpessore(c, 2);
    EXPECT_FALSE(c.Text15_1);
    EXPECT_TRUE(c.Text15_2);

    ImpostaCheck2(c, true);
    EXPECT_TRUE(c.Text7_0 && c.Text7_1 && c.Check3Abilitato);
    EXPECT_FALSE(c.Text7_0Grigio);
    ImpostaCheck3(c, false);
    EXPECT_TRUE(c.Text7_0);
    EXPECT_FALSE(c.Text7_0Grigio);
    ImpostaCheck3(c, true);
    EXPECT_FALSE(c.Text7_0);
    EXPECT_TRUE(c.Text7_0Grigio);
    ImpostaCheck2(c, false);
    EXPECT_FALSE(c.Text7_0 || c.Text7_1 || c.Check3Abilitato);
}

TEST_F(Form2, FieldChecksOnLeavingABox) {
    Imp.Alfa1Hansen = 3;
    Imp.RiduzioneBasePlatea = 0.2f;
    Imp.FcStatico = 2.5f;
    Imp.M2CStatico = 1.25f;
    Imp.FSCaricoApplicatoWinkler = 3;
    Imp.PercStatoTensionaleWinkler = 0.2f;
    Imp.MoltiplicatoreBaseWinkler = 5;
    Imp.PercCaricoNettoCompensata = 10;
    Imp.SpessoreDeformabileImposto = 500;
    Imp.PercSpessoreDeformabile = 10;
    struct Caso {
        GruppoCaselle gruppo;
        int indice;
        const char* scritto;
        const char* mostrato;
    } casi[] = {
        {GruppoCaselle::Text2, 0, "2,4", "2"},      {GruppoCaselle::Text2, 0, "2.4", "2"},
        {GruppoCaselle::Text2, 0, "5.2", "3"},      {GruppoCaselle::Text2, 0, "abc", "3"},
        {GruppoCaselle::Text3, 0, "100", "100"},    {GruppoCaselle::Text3, 0, "-1", "20"},
        {GruppoCaselle::Text4, 0, "0", "2.50"},     {GruppoCaselle::Text4, 0, "1,5", "1.50"},
        {GruppoCaselle::Text5, 1, "0", "1.25"},     {GruppoCaselle::Text6, 0, "0", "3.00"},
        {GruppoCaselle::Text6, 1, "0", "0"},        {GruppoCaselle::Text6, 1, "100", "100"},
        {GruppoCaselle::Text6, 1, "101", "20"},     {GruppoCaselle::Text6, 2, "0", "0.00"},
        {GruppoCaselle::Text6, 2, "-1", "5.00"},    {GruppoCaselle::Text6, 3, "0", "10"},
        {GruppoCaselle::Text6, 3, "100", "100"},    {GruppoCaselle::Text15, 1, "750", "750.0"},
        {GruppoCaselle::Text15, 1, "-5", "500.0"},  {GruppoCaselle::Text15, 2, "101", "10"},
        {GruppoCaselle::Text15, 2, "0", "0"},
    };
    for (const Caso& k : casi) {
        ControlliForm2 c = Apri();
        std::string* testo = nullptr;
        const auto i = static_cast<std::size_t>(k.indice);
        switch (k.gruppo) {
            case GruppoCaselle::Text2: testo = &c.Text2[i]; break;
            case GruppoCaselle::Text3: testo = &c.Text3[i]; break;
            case GruppoCaselle::Text4: testo = &c.Text4[i]; break;
            case GruppoCaselle::Text5: testo = &c.Text5[i]; break;
            case GruppoCaselle::Text6: testo = &c.Text6[i]; break;
            case GruppoCaselle::Text15: testo = &c.Text15[i]; break;
            case GruppoCaselle::Text1: testo = &c.Text1[i]; break;
            case GruppoCaselle::Text17: testo = &c.Text17[i]; break;
        }
        *testo = k.scritto;
        LasciaCasella(c, k.gruppo, k.indice);
        EXPECT_EQ(*testo, k.mostrato) << static_cast<int>(k.gruppo) << "(" << k.indice << ") " << k.scritto;
    }
    EXPECT_TRUE(messaggi_.messaggi.empty());
    // A failed check shows the committed setting, not the text before the edit.
    ControlliForm2 c = Apri();
    c.Text4[0] = "4";
    LasciaCasella(c, GruppoCaselle::Text4, 0);
    c.Text4[0] = "-4";
    LasciaCasella(c, GruppoCaselle::Text4, 0);
    EXPECT_EQ(c.Text4[0], "2.50");
    EXPECT_FLOAT_EQ(Imp.FcStatico, 2.5f);
}

// Every numeric box of the dialog, left with a word, an empty box, a
// negative number or 1e30: the refusal quotes what was typed and the box's
// range, and the box shows its setting again (as the opening wrote it, not
// the text before the edit); a number in the range is taken in the box's
// pattern without a refusal. No setting changes before OK.
TEST_F(Form2, EveryBoxLeftOutsideItsRangeIsRefusedQuotingWhatWasTyped) {
    struct Casella {
        GruppoCaselle gruppo;
        int indice;
        const char* intervallo;  // the range as the refusal writes it
        const char* buono;       // a number in the range
        const char* mostrato;    // as the box shows it
    };
    const char* const kFattore = "ammesso oltre 0 fino a 100";
    std::vector<Casella> caselle = {
        {GruppoCaselle::Text1, 0, "ammesso da 6 a 10", "6", "6"},
        {GruppoCaselle::Text1, 1, "ammesso da 5 a 10", "10", "10"},
        {GruppoCaselle::Text1, 2, "ammesso da 0 a 50 %", "50", "50"},
        {GruppoCaselle::Text1, 3, kFattore, "1,3", "1.30"},
        {GruppoCaselle::Text2, 0, "ammesso da 2 a 5", "2,4", "2"},
        {GruppoCaselle::Text2, 1, "ammesso da 2 a 5", "5", "5"},
        {GruppoCaselle::Text3, 0, "ammesso da 0 a 100 %", "100", "100"},
        {GruppoCaselle::Text3, 1, "ammesso da 0 a 100 %", "0", "0"},
        {GruppoCaselle::Text6, 0, kFattore, "2.5", "2.50"},
        {GruppoCaselle::Text6, 1, "ammesso da 0 a 100 %", "0", "0"},
        {GruppoCaselle::Text6, 2, "ammesso da 0 a 100", "0", "0.00"},
        {GruppoCaselle::Text6, 3, "ammesso oltre 0 fino a 100 %", "100", "100"},
        {GruppoCaselle::Text8, 0, "ammesso oltre 0 fino a 100000", "12,5", "12.50"},
        {GruppoCaselle::Text15, 1, "ammesso da 0 a 100000 cm", "750", "750.0"},
        {GruppoCaselle::Text15, 2, "ammesso da 0 a 100 %", "100", "100"},
    };
    for (int i = 0; i < 6; ++i) {
        caselle.push_back({GruppoCaselle::Text4, i, kFattore, "1,5", "1.50"});
        caselle.push_back({GruppoCaselle::Text5, i, kFattore, "100", "100.00"});
    }
    for (int i = 0; i < 7; ++i) caselle.push_back({GruppoCaselle::Text17, i, kFattore, "1,45", "1.45"});
    const auto testoDi = [](ControlliForm2& c, GruppoCaselle g, int indice) -> std::string& {
        const auto i = static_cast<std::size_t>(indice);
        switch (g) {
            case GruppoCaselle::Text1: return c.Text1[i];
            case GruppoCaselle::Text2: return c.Text2[i];
            case GruppoCaselle::Text3: return c.Text3[i];
            case GruppoCaselle::Text4: return c.Text4[i];
            case GruppoCaselle::Text5: return c.Text5[i];
            case GruppoCaselle::Text6: return c.Text6[i];
            case GruppoCaselle::Text8: return c.Text8;
            case GruppoCaselle::Text15: return c.Text15[i];
            case GruppoCaselle::Text17: return c.Text17[i];
        }
        return c.Text8;
    };
    Imp.FcStatico = 2.75f;
    Imp.M2CuStatico = 1.4f;
    const Impostazioni prima = Imp;
    for (const Casella& k : caselle) {
        for (const char* scritto : {"abc", "", "-5", "1e30"}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(k.gruppo)) + "(" + std::to_string(k.indice) + ") \"" +
                         scritto + "\"");
            ControlliForm2 c = Apri();
            std::string& testo = testoDi(c, k.gruppo, k.indice);
            const std::string impostazione = testo;
            testo = "4";  // an edit left before: the setting is shown, not this
            testo = scritto;
            const std::string rifiuto = LasciaCasella(c, k.gruppo, k.indice);
            EXPECT_EQ(testo, impostazione);
            EXPECT_EQ(rifiuto.rfind("Valore non valido per \"", 0), 0u) << rifiuto;
            const std::string coda = "\": \"" + std::string(scritto) + "\" (" + k.intervallo + ").";
            EXPECT_EQ(rifiuto.size() > coda.size() ? rifiuto.substr(rifiuto.size() - coda.size()) : rifiuto, coda);
        }
        SCOPED_TRACE(std::to_string(static_cast<int>(k.gruppo)) + "(" + std::to_string(k.indice) + ") " + k.buono);
        ControlliForm2 c = Apri();
        std::string& testo = testoDi(c, k.gruppo, k.indice);
        testo = k.buono;
        EXPECT_EQ(LasciaCasella(c, k.gruppo, k.indice), "");
        EXPECT_EQ(testo, k.mostrato);
    }
    for (const auto campo : {&Impostazioni::FcStatico, &Impostazioni::M2CuStatico, &Impostazioni::CoeffCa,
                             &Impostazioni::FrazioneSpintaPassiva, &Impostazioni::KWinklerMax,
                             &Impostazioni::SpessoreDeformabileImposto, &Impostazioni::R3Portanza})
        EXPECT_EQ(Imp.*campo, prima.*campo);
    EXPECT_TRUE(messaggi_.messaggi.empty());  // the window shows the refusal
    // The two boxes a user met, with their captions; in English the English
    // caption and range.
    ControlliForm2 c = Apri();
    c.Text4[0] = "abc";
    EXPECT_EQ(LasciaCasella(c, GruppoCaselle::Text4, 0),
              "Valore non valido per \"Fatt. sic.\"Fc\" Stat.\": \"abc\" (ammesso oltre 0 fino a 100).");
    EXPECT_EQ(c.Text4[0], "2.75");
    c.Text5[2] = "1e30";
    EXPECT_EQ(LasciaCasella(c, GruppoCaselle::Text5, 2),
              "Valore non valido per \"Fatt. \"Cu\" Stat.\": \"1e30\" (ammesso oltre 0 fino a 100).");
    EXPECT_EQ(c.Text5[2], "1.40");
    Mod.LinguaInglese = 1;
    c.Text15[1] = "-5";
    EXPECT_EQ(LasciaCasella(c, GruppoCaselle::Text15, 1),
              "Value not valid for \"Thickness deformable as from a level placed at: (cm)\": \"-5\" (allowed from 0 "
              "to 100000 cm).");
    Mod.LinguaInglese = 0;
}

TEST_F(Form2, WholeNumbersRoundHalfToEven) {
    const std::pair<double, Long> casi[] = {{2.5, 2}, {3.5, 4}, {2.4, 2}, {4.6, 5}, {-2.5, -2}, {0.5, 0}, {1e12, 2147483647}};
    for (const auto& [v, atteso] : casi) EXPECT_EQ(InteroPari(v), atteso) << v;
}

TEST_F(Form2, OkStepsAndTheirMessages) {
    struct Caso {
        const char* ca;
        const char* delta;
        const char* passiva;
        Single caAtteso, deltaAtteso, passivaAttesa;
        const char* passivaMostrata;
        std::vector<std::string> messaggi;
    } casi[] = {
        {"6", "5", "50", 6, 5, 0.5f, "50", {}},
        {"10", "10", "0", 10, 10, 0, "0", {}},
        {"5.99", "7", "30", 8, 7, 0.3f, "30", {kAvvisoCa}},
        {"10.01", "", "50,5", 8, 7, 0.5f, "50", {kAvvisoCa, kAvvisoDelta, kAvvisoSpintaPassiva}},
        {"8", "7", "-10", 8, 7, 0, "-10", {}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.ca);
        Imp.CoeffCa = 8;
        Imp.CoeffDelta = 7;
        messaggi_.messaggi.clear();
        Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
        Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
        ControlliForm2 c = Apri();
        c.Text1[0] = k.ca;
        c.Text1[1] = k.delta;
        c.Text1[2] = k.passiva;
        c.Text2[0] = "2,4";
        LasciaCasella(c, GruppoCaselle::Text2, 0);
        c.Text2[1] = "4.5";
        EXPECT_TRUE(ConfermaForm2(c, cmb_));
        // The step messages, then the one warning of the results cleared.
        std::vector<std::string> attesi = k.messaggi;
        attesi.push_back("La variazione delle impostazioni delle fondazioni superficiali comporta l'annullamento dei "
                         "calcoli di portanza delle fondazioni superficiali e delle costanti di Winkler delle "
                         "fondazioni superficiali eseguiti");
        EXPECT_EQ(Testi(), attesi);
        for (const auto& m : messaggi_.messaggi) {
            EXPECT_EQ(m.titolo, "Attenzione!");
            EXPECT_EQ(m.icona, Icona::Avviso);
        }
        EXPECT_FLOAT_EQ(Imp.CoeffCa, k.caAtteso);
        EXPECT_FLOAT_EQ(Imp.CoeffDelta, k.deltaAtteso);
        EXPECT_FLOAT_EQ(Imp.FrazioneSpintaPassiva, k.passivaAttesa);
        EXPECT_EQ(c.Text1[2], k.passivaMostrata);
        EXPECT_EQ(Imp.Alfa1Hansen, 2);
        EXPECT_EQ(Imp.Alfa2Hansen, 4);
        // Alfa changed: the bearing and the springs computed from it are
        // cleared; the settlements, which read no bearing setting, and the
        // pile flags are not touched.
        EXPECT_EQ(Mod.FlagWinklerSup + Mod.FlagPortanzaSup, 0);
        EXPECT_EQ(Mod.FlagCedimentiSup, 1);
        EXPECT_EQ(Mod.FlagPortanzaPali + Mod.FlagCedimentiPali, 2);
    }

    // The box values go to their settings; percentages held as fractions.
    ControlliForm2 c = Apri();
    c.Text3[0] = "25";
    c.Text6[1] = "30";
    c.Text6[3] = "15";
    c.Check1 = {false, true, true, true, true, false};
    c.Option1 = 2;
    c.Option16 = -1;
    c.Option12 = -1;
    Imp.MetodoCedimenti = 1;
    c.Text8 = "12,5";
    ASSERT_TRUE(ConfermaForm2(c, cmb_));
    EXPECT_FLOAT_EQ(Imp.RiduzioneBasePlatea, 0.25f);
    EXPECT_FLOAT_EQ(Imp.PercStatoTensionaleWinkler, 0.3f);
    EXPECT_FLOAT_EQ(Imp.PercCaricoNettoCompensata, 15);
    EXPECT_EQ(Imp.FattoriAttivi, (std::array<Long, 6>{-1, 1, 1, 1, 1, -1}));
    EXPECT_EQ(Imp.TeoriaPortanza, 3);
    EXPECT_EQ(Imp.SovrapposizioneBulbi, 2);  // none selected: 2
    EXPECT_EQ(Imp.MetodoCedimenti, 1);       // none selected: kept
    EXPECT_EQ(Imp.KhDaModello, 1);
    EXPECT_FLOAT_EQ(Imp.KWinklerMax, 12.5f);
}

TEST_F(Form2, FrictionAngleStopsOkAndSave) {
    Imp.EffettiInerziali = 1;
    Imp.FiPianoFondazione = 0;
    Imp.KWinklerMax = 10;
    for (Integer lingua : {0, 1}) {
        Mod.LinguaInglese = lingua;
        messaggi_.messaggi.clear();
        Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
        ControlliForm2 c = Apri();
        c.Text8 = "20";
        c.Text4[0] = "4";
        EXPECT_FALSE(ConfermaForm2(c, cmb_));
        ASSERT_EQ(messaggi_.messaggi.size(), 1u);
        EXPECT_EQ(messaggi_.messaggi[0].testo,
                  lingua == 0 ? "L'angolo d'attrito dello strato alla quota del piano di fondazione deve essere > 0"
                              : "The layer friction angle to the foundation plan dimension must be > 0");
        // Steps 1 to 25 in force until Annulla, the flags left to the OK
        // that ends; KWinklerMax kept.
        EXPECT_FLOAT_EQ(Imp.FcStatico, 4);
        EXPECT_EQ(Mod.FlagWinklerSup + Mod.FlagPortanzaSup + Mod.FlagCedimentiSup, 3);
        EXPECT_FLOAT_EQ(Imp.KWinklerMax, 10);
        EXPECT_EQ(Imp.FiPianoFondazione, 0);
    }
    // Salva stops the same way and writes no registry value.
    Mod.LinguaInglese = 0;
    const std::string prima = dir_.leggi("registry.ini");
    Imp.CoeffCa = 9;
    ControlliForm2 c = Apri();
    EXPECT_FALSE(SalvaForm2(c, cmb_));
    EXPECT_EQ(dir_.leggi("registry.ini"), prima);
    // A positive angle passes, rounded half to even.
    c.Text7[1] = "28.5";
    EXPECT_TRUE(ConfermaForm2(c, cmb_));
    EXPECT_EQ(Imp.FiPianoFondazione, 28);
    EXPECT_FLOAT_EQ(Imp.KWinklerMax, 10);
}

TEST_F(Form2, SaveWritesTheFourValues) {
    ControlliForm2 c = Apri();
    c.Option1 = 1;
    c.Text1[0] = "9";
    c.Text1[1] = "6";
    c.Text1[2] = "40";
    c.Text2[0] = "4";
    c.Check1[0] = false;
    c.Text3[1] = "30";
    c.Text4[2] = "2,75";
    c.Text5[0] = "1.4";
    c.Option3 = 2;
    c.Text6[1] = "35";
    c.Text6[0] = "2.5";
    c.Text5[3] = "1.3";
    c.Text6[2] = "4";
    c.Text6[3] = "12";
    c.Option13 = 3;
    c.Option15 = 1;
    c.Text15[1] = "640";
    c.Text15[2] = "15";
    c.Option12 = 1;
    c.Option16 = 2;
    Imp.RiservatoSuper = 1.5f;
    ASSERT_TRUE(SalvaForm2(c, cmb_));
    EXPECT_TRUE(messaggi_.messaggi.empty());

    struct Campo {
        const char* valore;
        std::size_t indice;
        double atteso;
    } campi[] = {
        {"Par_Super_1", 0, 2},    {"Par_Super_1", 2, -1},  {"Par_Super_1", 3, 1},     {"Par_Super_1", 8, 9},
        {"Par_Super_1", 9, 6},    {"Par_Super_1", 10, 0.4}, {"Par_Super_1", 11, 4},   {"Par_Super_2", 1, 1.5},
        {"Par_Super_2", 3, 0.3},  {"Par_Super_2", 6, 2.75}, {"Par_Super_2", 7, 1.4},  {"Par_Super_2", 10, 2.5},
        {"Par_Super_2", 11, 2},   {"Par_Super_2", 12, 0.35}, {"Par_Super_3", 3, 1.3}, {"Par_Super_3", 6, 4},
        {"Par_Super_3", 7, 12},   {"Par_Super_CED", 0, 3}, {"Par_Super_CED", 2, 1},   {"Par_Super_CED", 3, 640},
        {"Par_Super_CED", 4, 15}, {"Par_Super_CED", 5, 1}, {"Par_Super_CED", 6, 2},
    };
    for (const Campo& k : campi) {
        const auto v = Campi(k.valore);
        ASSERT_GT(v.size(), k.indice) << k.valore;
        EXPECT_NEAR(ValoreTesto(v[k.indice]), k.atteso, 1e-6) << k.valore << " field " << k.indice + 1;
    }
    EXPECT_EQ(Campi("Par_Super_1").size(), 13u);
    EXPECT_EQ(Campi("Par_Super_2").size(), 13u);
    EXPECT_EQ(Campi("Par_Super_3").size(), 10u);
    EXPECT_EQ(Campi("Par_Super_CED").size(), 8u);
}

TEST_F(Form2, RefusedSaveIsToldOnceAndTheSettingsStay) {
    ControlliForm2 c = Apri();
    c.Text1[0] = "9";
    dir_.scrivi("registry.ini", "[Software\\Quellix\\Vantora\\Settings]\r\nriga rotta\r\n");
    AzzeraStatoRegistro();
    ASSERT_TRUE(SalvaForm2(c, cmb_));
    std::size_t avvisi = 0;
    for (const auto& m : messaggi_.messaggi) avvisi += m.testo == TestoAvvisoRegistroNonScritto();
    EXPECT_EQ(avvisi, 1u);
    EXPECT_FLOAT_EQ(Imp.CoeffCa, 9);
}

TEST_F(Form2, ReloadsAskFirstAndActAtOnce) {
    // Answered No: nothing changes.
    Imp.CoeffResistenzaLaterale = 2;
    Imp.KWinklerMax = 30;
    Imp.EffettiInerziali = 1;
    Imp.FiPianoFondazione = 30;
    Imp.SovrapposizioneBulbi = 2;
    Imp.RiservatoSuper = 4.5f;
    Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
    ControlliForm2 c = Apri();
    messaggi_.risposte = {Risposta::No};
    EXPECT_FALSE(RicaricaForm2(c, 1));
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    EXPECT_EQ(messaggi_.messaggi[0].testo,
              "Sostituzione delle attuali impostazioni con quelle di default. Vuoi procedere?");
    EXPECT_EQ(messaggi_.messaggi[0].pulsanti, Pulsanti::SiNo);
    EXPECT_FLOAT_EQ(Imp.KWinklerMax, 30);
    EXPECT_EQ(Mod.FlagWinklerSup, 1);

    // The defaults, answered Yes: every box shows them, Check2 cleared, the
    // overlap and the second field of "Par_Super_2" kept; the flags are left
    // to OK.
    c.Text8 = "99";
    EXPECT_TRUE(RicaricaForm2(c, 1));
    EXPECT_EQ(c.Text1[3], "1.30");
    EXPECT_EQ(c.Text8, "10.00");
    EXPECT_FALSE(c.Check2);
    EXPECT_EQ(Imp.SovrapposizioneBulbi, 2);
    EXPECT_EQ(c.Option16, 2);
    EXPECT_FLOAT_EQ(Imp.RiservatoSuper, 4.5f);
    EXPECT_EQ(Mod.FlagWinklerSup + Mod.FlagPortanzaSup + Mod.FlagCedimentiSup, 3);

    // The user's settings: only the four registry values change; the R
    // factors, the lateral coefficient and KWinklerMax stay, the boxes are
    // rewritten from the settings.
    Imp.CoeffCa = 9;
    ASSERT_TRUE(Registro_Par_Super_1("Scrittura"));
    Imp.CoeffCa = 7;
    Imp.CoeffResistenzaLaterale = 2;
    Imp.KWinklerMax = 30;
    Imp.R1Portanza = 1.7f;
    Imp.RiservatoSuper = 6.5f;
    Mod.LinguaInglese = 1;
    c.Text1[3] = "5";
    EXPECT_TRUE(RicaricaForm2(c, 0));
    EXPECT_EQ(messaggi_.messaggi.back().testo,
              "Replacing the current settings with a setting defined by user. Do you want to proceed?");
    EXPECT_EQ(messaggi_.messaggi.back().titolo, "Warning!");
    EXPECT_FLOAT_EQ(Imp.CoeffCa, 9);
    EXPECT_EQ(c.Text1[0], "9");
    EXPECT_FLOAT_EQ(Imp.CoeffResistenzaLaterale, 2);
    EXPECT_EQ(c.Text1[3], "2.00");
    EXPECT_FLOAT_EQ(Imp.KWinklerMax, 30);
    EXPECT_FLOAT_EQ(Imp.R1Portanza, 1.7f);
    EXPECT_FLOAT_EQ(Imp.RiservatoSuper, 6.5f);
}

TEST_F(Form2, StoredFactorsOutsideTheirRangeAreNamedAtOpeningAndRefusedAtOk) {
    // Read so from a file: the dialog opens on them with one warning that
    // names each box, and OK refuses them until they are mended.
    Mod.Normativa = 6;
    Imp.FcStatico = 0;
    Imp.R3Portanza = 150;
    ControlliForm2 c = Apri();
    ASSERT_EQ(messaggi_.messaggi.size(), 1u);
    const Messaggio m = messaggi_.messaggi.front();
    EXPECT_EQ(m.titolo, "Attenzione!");
    EXPECT_EQ(m.icona, Icona::Avviso);
    std::vector<std::string> righe(1);
    for (const char ch : m.testo) {
        if (ch == '\n')
            righe.emplace_back();
        else
            righe.back() += ch;
    }
    ASSERT_EQ(righe.size(), 3u) << m.testo;
    EXPECT_EQ(righe[0], "Alcuni fattori sono fuori dai limiti fisici, come sono stati letti: correggerli prima di "
                        "confermare.");
    EXPECT_EQ(righe[1], FattoreNonValidoForm2(c));
    EXPECT_NE(righe[1].find("\"0.00\" (ammesso oltre 0 fino a 100)"), std::string::npos) << righe[1];
    EXPECT_NE(righe[2].find("\"150.00\" (ammesso oltre 0 fino a 100)"), std::string::npos) << righe[2];

    messaggi_.messaggi.clear();
    EXPECT_FALSE(ConfermaForm2(c, cmb_));
    EXPECT_EQ(Testi(), std::vector<std::string>{righe[1]});
    EXPECT_FLOAT_EQ(Imp.R3Portanza, 150);
    c.Text4[0] = "2.5";
    c.Text17[3] = "2.3";
    messaggi_.messaggi.clear();
    EXPECT_TRUE(ConfermaForm2(c, cmb_));
    EXPECT_TRUE(Testi().empty());
    EXPECT_FLOAT_EQ(Imp.FcStatico, 2.5f);
    EXPECT_FLOAT_EQ(Imp.R3Portanza, 2.3f);

    // Factors in their range: nothing said at opening.
    messaggi_.messaggi.clear();
    (void)Apri();
    EXPECT_TRUE(Testi().empty());
}

// A factor typed above 0 but shown by its box as "0.00": OK refuses it as it
// refuses "0.00", and so does leaving the box; a factor the check takes is
// stored as the check read it (blanks around it), never as 0. The dialog
// never stores a factor it would then refuse to confirm unchanged.
TEST_F(Form2, AFactorTheBoxWouldShowAsZeroIsRefused) {
    Mod.Normativa = 6;
    const struct {
        const char* testo;
        bool preso;
        float valore;
    } casi[] = {{"0.0001", false, 0}, {"0.004", false, 0}, {"1e-300", false, 0},
                {"0.005", true, 0.005f}, {"0.01", true, 0.01f}, {"2.5", true, 2.5f},
                {"   7  ", true, 7}, {" 3,5", true, 3.5f}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.testo);
        const Impostazioni prima = Imp;
        ControlliForm2 c = Apri();
        messaggi_.messaggi.clear();
        c.Text5[3] = k.testo;
        EXPECT_EQ(ConfermaForm2(c, cmb_), k.preso);
        if (!k.preso) {
            EXPECT_NE(Testi().front().find(std::string("\"") + k.testo + "\" (ammesso oltre 0 fino a 100)"),
                      std::string::npos);
            EXPECT_FLOAT_EQ(Imp.M2TanFiSismico, prima.M2TanFiSismico);
        } else {
            EXPECT_FLOAT_EQ(Imp.M2TanFiSismico, k.valore);
        }
        c.Text5[3] = k.testo;
        EXPECT_EQ(LasciaCasella(c, GruppoCaselle::Text5, 3).empty(), k.preso);
        Imp = prima;
    }
}

// Settings held with more decimals than their boxes show (read from a job
// or the registry): an OK that did not touch their boxes keeps them whole,
// beside a box that was changed; a box typed again otherwise is read.
TEST_F(Form2, AnOkKeepsWholeTheSettingsOfBoxesNotTouched) {
    Imp.CoeffCa = 7.5f;                      // shown "8"
    Imp.FrazioneSpintaPassiva = 0.333333f;   // "33" (a percentage)
    Imp.RiduzioneBasePlatea = 0.125f;        // "13"
    Imp.PercStatoTensionaleWinkler = 0.105f; // "11"
    Imp.PercCaricoNettoCompensata = 12.5f;   // "13"
    Imp.SpessoreDeformabileImposto = 500.04f;
    Imp.PercSpessoreDeformabile = 20.4f;
    Imp.CoeffResistenzaLaterale = 0.505f;
    ControlliForm2 c = Apri();
    const Impostazioni prima = Imp;
    EXPECT_EQ(c.Text1[0], "8");
    c.Text8 = "9";
    ASSERT_TRUE(ConfermaForm2(c, cmb_));
    EXPECT_FLOAT_EQ(Imp.KWinklerMax, 9);
    EXPECT_EQ(Imp.CoeffCa, prima.CoeffCa);
    EXPECT_EQ(Imp.FrazioneSpintaPassiva, prima.FrazioneSpintaPassiva);
    EXPECT_EQ(Imp.RiduzioneBasePlatea, prima.RiduzioneBasePlatea);
    EXPECT_EQ(Imp.PercStatoTensionaleWinkler, prima.PercStatoTensionaleWinkler);
    EXPECT_EQ(Imp.PercCaricoNettoCompensata, prima.PercCaricoNettoCompensata);
    EXPECT_EQ(Imp.SpessoreDeformabileImposto, prima.SpessoreDeformabileImposto);
    EXPECT_EQ(Imp.PercSpessoreDeformabile, prima.PercSpessoreDeformabile);
    EXPECT_EQ(Imp.CoeffResistenzaLaterale, prima.CoeffResistenzaLaterale);

    c = Apri();
    c.Text1[0] = "9";
    c.Text3[0] = "20";
    ASSERT_TRUE(ConfermaForm2(c, cmb_));
    EXPECT_FLOAT_EQ(Imp.CoeffCa, 9);
    EXPECT_FLOAT_EQ(Imp.RiduzioneBasePlatea, 0.2f);
    EXPECT_EQ(Imp.FrazioneSpintaPassiva, prima.FrazioneSpintaPassiva);
}

TEST_F(Form2, DamagedStoreOrOutOfRangeSettingsDoNotFailTheDialog) {
    // Every coded setting out of range.
    Imp.TeoriaPortanza = -4;
    Imp.TeoriaRoccia = 99;
    Imp.MetodoTensioni = 8;
    Imp.CriterioSpessoreDeformabile = -1;
    Imp.MetodoCedimenti = 3;
    Imp.SovrapposizioneBulbi = 7;
    Imp.CriterioProfonditaWinkler = 12;
    Imp.KhDaModello = -2;
    const Impostazioni prima = Imp;
    ControlliForm2 c = Apri();
    EXPECT_EQ(c.Option1, -1);
    EXPECT_EQ(c.Option2, -1);
    EXPECT_EQ(c.Option13, -1);
    EXPECT_EQ(c.Option15, -1);
    EXPECT_EQ(c.Option12, -1);
    EXPECT_EQ(c.Option16, -1);
    EXPECT_TRUE(c.Check3);
    // Opening writes only the loading's own adjustments (none apply here).
    EXPECT_EQ(Imp.TeoriaPortanza, prima.TeoriaPortanza);
    EXPECT_EQ(Imp.MetodoCedimenti, prima.MetodoCedimenti);
    EXPECT_EQ(Imp.KhDaModello, prima.KhDaModello);
    // OK keeps the groups' settings, stores 2 for the overlap.
    ASSERT_TRUE(ConfermaForm2(c, cmb_));
    EXPECT_EQ(Imp.TeoriaPortanza, -4);
    EXPECT_EQ(Imp.TeoriaRoccia, 99);
    EXPECT_EQ(Imp.MetodoTensioni, 8);
    EXPECT_EQ(Imp.MetodoCedimenti, 3);
    EXPECT_EQ(Imp.SovrapposizioneBulbi, 2);
    EXPECT_EQ(Imp.CriterioProfonditaWinkler, 2);

    // A damaged store: the user reload reads around it without failing.
    dir_.scrivi("registry.ini", "[Software\\Quellix\\Vantora\\Settings]\r\nriga rotta\r\n");
    AzzeraStatoRegistro();
    Imp = Impostazioni{};
    DefaultSuperficiali();
    const Impostazioni predefinite = Imp;
    c = Apri();
    Imp.CoeffCa = 9;
    EXPECT_TRUE(RicaricaForm2(c, 0));
    EXPECT_EQ(Imp.TeoriaPortanza, predefinite.TeoriaPortanza);
    EXPECT_FLOAT_EQ(Imp.CoeffCa, 9);
    EXPECT_EQ(c.Text1[0], "9");
}

// A job with the inertial effects on and a zero Kh, after a stratigraphy
// column was drawn (the bearing calculation's working values left in
// memory): the dialog opened and closed with OK or Annulla, nothing touched,
// leaves every setting as it was, the whole settings block of the archive
// and those working values alike.
TEST_F(Form2, ClosedUntouchedAfterAColumnDrawingTheJobStaysByteForByte) {
    const auto blocco = [] {
        FileTesto f;
        ScriviDatiGenerali(f, DestinazioneBlocco::Archivio);
        return f.Contenuto();
    };
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Annulla");
        Imp.EffettiInerziali = 1;
        Imp.KhDaModello = 1;
        Imp.KhModello = 0.3f;
        Imp.KhUtente = 0;
        Imp.FiPianoFondazione = 20;
        Imp.KhEffettiInerziali = 0.3f;
        Imp.FiEffettiInerziali = 38;
        Imp.FattoreZc = 0.904f;
        Imp.FattoreZq = 0.844f;
        Mod.FlagPortanzaSup = 1;
        const std::string prima = blocco();
        ControlliForm2 c;
        AperturaForm2 apertura;
        ApriForm2(c, cmb_, &apertura);
        if (ok)
            EXPECT_TRUE(ConfermaForm2(c, cmb_, &apertura));
        else
            AnnullaForm2(apertura);
        EXPECT_EQ(blocco(), prima);
        EXPECT_EQ(Imp.KhUtente, 0);
        EXPECT_EQ(Imp.FiPianoFondazione, 20);
        EXPECT_EQ(Imp.KhEffettiInerziali, 0.3f);
        EXPECT_EQ(Imp.FiEffettiInerziali, 38);
        EXPECT_EQ(Imp.FattoreZc, 0.904f);
        EXPECT_EQ(Imp.FattoreZq, 0.844f);
        EXPECT_EQ(Mod.FlagPortanzaSup, 1);
    }
}

// The window's session: Annulla (and the close box) put back what the
// opening, a reload or an OK stopped half-way wrote; OK with nothing
// touched changes nothing, even the settings the opening adjusts; a real
// change clears what reads it, with one warning naming it.
TEST_F(Form2, TheSessionLeavesTheJobAsItWasUntilARealChange) {
    // Settings that the opening adjusts: a zero overlap, the model Kh in use
    // over another user Kh.
    const auto preparaLavoro = [] {
        Imp.SovrapposizioneBulbi = 0;
        Imp.KhDaModello = 1;
        Imp.KhModello = 0.06f;
        Imp.KhUtente = 0.01f;
        Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
    };
    const auto somma = [] { return Mod.FlagWinklerSup + Mod.FlagPortanzaSup + Mod.FlagCedimentiSup; };
    enum class Passo { Annulla, OkSenzaModifiche, DefaultPoiAnnulla, UtentePoiAnnulla, FermatoPoiAnnulla };
    for (Passo passo : {Passo::Annulla, Passo::OkSenzaModifiche, Passo::DefaultPoiAnnulla, Passo::UtentePoiAnnulla,
                        Passo::FermatoPoiAnnulla}) {
        SCOPED_TRACE(static_cast<int>(passo));
        preparaLavoro();
        const IstantaneaSuperficiali prima;
        messaggi_.messaggi.clear();
        ControlliForm2 c;
        AperturaForm2 apertura;
        ApriForm2(c, cmb_, &apertura);
        EXPECT_FLOAT_EQ(Imp.KhUtente, 0.06f);  // the opening's adjustment
        switch (passo) {
            case Passo::Annulla: AnnullaForm2(apertura); break;
            case Passo::OkSenzaModifiche: EXPECT_TRUE(ConfermaForm2(c, cmb_, &apertura)); break;
            case Passo::DefaultPoiAnnulla:
            case Passo::UtentePoiAnnulla:
                EXPECT_TRUE(RicaricaForm2(c, passo == Passo::DefaultPoiAnnulla ? 1 : 0));
                apertura.ricaricata = true;
                AnnullaForm2(apertura);
                break;
            case Passo::FermatoPoiAnnulla:
                ImpostaCheck2(c, true);
                c.Text7[1] = "0";
                c.Text4[0] = "4";
                EXPECT_FALSE(ConfermaForm2(c, cmb_, &apertura));
                AnnullaForm2(apertura);
                break;
        }
        EXPECT_EQ(Imp.SovrapposizioneBulbi, 0);
        EXPECT_FLOAT_EQ(Imp.KhUtente, 0.01f);
        EXPECT_TRUE(FamiglieCambiateSuperficiali(prima).nessuna());
        EXPECT_FLOAT_EQ(Imp.FcStatico, prima.imp.FcStatico);
        EXPECT_EQ(somma(), 3);
        for (const auto& m : messaggi_.messaggi) EXPECT_EQ(m.testo.find("annullamento"), std::string::npos) << m.testo;
    }

    // A real change: the opening's adjustments come with it, and the
    // results that read a changed setting are cleared with one warning.
    const struct {
        const char* nome;
        std::function<void(ControlliForm2&)> modifica;
        std::array<Long, 3> flag;  // Winkler, bearing, settlements after OK
    } casi[] = {
        {"Ca", [](ControlliForm2& c) { c.Text1[0] = "9"; }, {0, 0, 1}},
        {"R factor", [](ControlliForm2& c) { c.Text17[3] = "2.5"; }, {0, 0, 1}},
        {"settlement method", [](ControlliForm2& c) { c.Option12 = c.Option12 == 1 ? 2 : 1; }, {0, 1, 0}},
        {"Winkler largest K", [](ControlliForm2& c) { c.Text8 = "12"; }, {0, 1, 1}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        preparaLavoro();
        Imp.SovrapposizioneBulbi = 1;
        messaggi_.messaggi.clear();
        ControlliForm2 c;
        AperturaForm2 apertura;
        ApriForm2(c, cmb_, &apertura);
        caso.modifica(c);
        EXPECT_TRUE(ConfermaForm2(c, cmb_, &apertura));
        EXPECT_EQ((std::array<Long, 3>{Mod.FlagWinklerSup, Mod.FlagPortanzaSup, Mod.FlagCedimentiSup}), caso.flag);
        ASSERT_EQ(messaggi_.messaggi.size(), 1u);
        EXPECT_EQ(messaggi_.messaggi[0].testo.rfind("La variazione delle impostazioni delle fondazioni superficiali "
                                                    "comporta l'annullamento dei calcoli ",
                                                    0),
                  0u);
    }
}

// Launch mode 4: another calculation combination clears both sets of
// springs with the warning the pile settings give; the same one clears
// nothing and says nothing.
TEST_F(Form2, TheCalculationCombinationOfLaunchMode4IsNamedInTheWarning) {
    Mod.ModoInterazione = 4;
    for (Long scelta : {2L, 3L}) {
        SCOPED_TRACE(scelta);
        Mod.CmbCalcoloWinkler = 2;
        Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
        Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
        messaggi_.messaggi.clear();
        ControlliForm2 c;
        AperturaForm2 apertura;
        ApriForm2(c, cmb_, &apertura);
        EXPECT_TRUE(ConfermaForm2(c, scelta, &apertura));
        const Long resta = scelta == 2 ? 1 : 0;
        EXPECT_EQ(Mod.FlagWinklerSup, resta);
        EXPECT_EQ(Mod.FlagWinklerPali, resta);
        EXPECT_EQ(Mod.FlagPortanzaSup + Mod.FlagCedimentiSup + Mod.FlagPortanzaPali + Mod.FlagCedimentiPali, 4);
        if (scelta == 2) {
            EXPECT_TRUE(messaggi_.messaggi.empty());
        } else {
            ASSERT_EQ(messaggi_.messaggi.size(), 1u);
            EXPECT_EQ(messaggi_.messaggi[0].testo,
                      "La variazione delle impostazioni delle fondazioni superficiali comporta l'annullamento dei "
                      "calcoli delle costanti di Winkler dei pali e delle costanti di Winkler delle fondazioni "
                      "superficiali eseguiti");
        }
    }
}

}  // namespace
