#include <gtest/gtest.h>

#include <string>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/stored_forms.h"
#include "soils/soil_panel.h"

using namespace vantora;

namespace {

constexpr auto kEditor = VariantePannello::Editor;
constexpr auto kDatabase = VariantePannello::Database;

Terreno Drenato() {
    Terreno t;
    t.Codice = 3;
    t.Nome = "Sabbia";
    t.Comportamento = 2;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.002f;
    t.Phi = 30;
    t.C = 0.05f;
    t.Eed = 100;
    t.Nu = 0.3f;
    t.E = 80;
    t.Dr = 60;
    t.Retino = 3;
    return t;
}

PannelloTerreno Pannello(VariantePannello v, const Terreno& t) {
    PannelloTerreno p;
    p.variante = v;
    p.terrenoSelezionato = 1;
    MostraTerreno(p, t);
    return p;
}

// Leaving a box marks it red when "Applica" would refuse its value under
// the soil's behaviour, not only when it is negative; what the behaviour
// admits stays white, and the other boxes keep their colour.
TEST(CaselleTerreno, LeavingMarksWhatTheBehaviourRefuses) {
    struct Caso {
        const char* descrizione;
        VariantePannello variante;
        Long comportamento;  // 1 undrained, 2 drained, 3 rock
        int casella;
        const char* testo;
        bool rossa;
    };
    const Caso casi[] = {
        {"drained: friction angle 0", kEditor, 2, kCasellaPhi, "0", true},
        {"drained: friction angle 35", kEditor, 2, kCasellaPhi, "35", false},
        {"drained, database: friction angle 0", kDatabase, 2, kCasellaPhi, "0", true},
        {"undrained, database: friction angle 0", kDatabase, 1, kCasellaPhi, "0", false},
        {"rock: friction angle 0", kEditor, 3, kCasellaPhi, "0", true},
        {"drained: weight 0", kEditor, 2, kCasellaGamma, "0", true},
        {"drained: saturated weight 0", kDatabase, 2, kCasellaGammaSat, "0", true},
        {"drained: Poisson 0.6", kEditor, 2, kCasellaNu, "0.6", true},
        {"drained: Poisson 0.5", kEditor, 2, kCasellaNu, "0.5", false},
        {"drained: relative density 0", kEditor, 2, kCasellaDr, "0", true},
        {"drained: relative density 100", kEditor, 2, kCasellaDr, "100", false},
        {"undrained: relative density 0", kEditor, 1, kCasellaDr, "0", false},
        {"undrained: undrained cohesion 0", kEditor, 1, kCasellaCu, "0", true},
        {"drained: undrained cohesion 0", kEditor, 2, kCasellaCu, "0", false},
        {"drained: cohesion 0", kEditor, 2, kCasellaC, "0", false},
        {"rock: RQD 0", kEditor, 3, kCasellaRQD, "0", true},
        {"drained: oedometric modulus 0", kEditor, 2, kCasellaEed, "0", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        Terreno t = Drenato();
        t.Comportamento = c.comportamento;
        t.Cu = 0.5f;
        t.RQD = 60;
        PannelloTerreno p = Pannello(c.variante, t);
        ASSERT_FALSE(p.QualcheRossa());
        ASSERT_TRUE(p.abilitata[static_cast<std::size_t>(c.casella)]);
        const PannelloTerreno prima = p;
        p.testo[static_cast<std::size_t>(c.casella)] = c.testo;
        EXPECT_EQ(LasciaCasella(p, c.casella), "");
        EXPECT_EQ(p.rossa[static_cast<std::size_t>(c.casella)], c.rossa);
        // What "Applica" finds agrees.
        PannelloTerreno regola = p;
        RegolaComportamento(regola, regola.comportamento);
        EXPECT_EQ(regola.rossa[static_cast<std::size_t>(c.casella)], c.rossa);
        for (int i = 0; i < kNumeroCaselle; ++i) {
            const bool derivata = (c.casella == kCasellaNu && i == kCasellaE) ||
                                  ((c.casella == kCasellaC || c.casella == kCasellaCu) && i == kCasellaAlfa);
            if (i != c.casella && !derivata) EXPECT_EQ(p.rossa[static_cast<std::size_t>(i)], false) << i;
        }
        EXPECT_EQ(p.comportamento, prima.comportamento);
        EXPECT_EQ(p.abilitata, prima.abilitata);
    }
}

// Alpha by method at the edges of the bands, x single precision.
TEST(AlfaAdesione, MethodsAtTheBandEdges) {
    struct Caso {
        VariantePannello v;
        int comportamento;   // 0 undrained (x from cu), 1 drained (x from c)
        const char* metodo;
        const char* coesione;
        const char* alfa;
    };
    const Caso casi[] = {
        {kEditor, 1, "Whitaker", "0.25", "0.90"},   // x 2.5
        {kEditor, 1, "Whitaker", "0.5", "0.80"},    // x 5
        {kEditor, 1, "Whitaker", "0.75", "0.60"},   // x 7.5
        {kEditor, 1, "Whitaker", "0.76", "0.40"},
        {kEditor, 0, "Woodward", "0.4", "0.90"},    // x exactly 4 in single precision
        {kEditor, 0, "Woodward", "0.8", "0.60"},    // 8
        {kEditor, 0, "Woodward", "1.2", "0.50"},    // 12
        {kEditor, 0, "Woodward", "2.1", "0.30"},
        {kDatabase, 1, "Caquot", "0.5", "0.45"},    // 125 / 275
        {kEditor, 0, "Meyerhof", "0.3", "0.70"},
        {kEditor, 0, "Meyerhof", "1.5", "0.45"},
        {kEditor, 0, "Meyerhof", "12.3", "0.03"},   // 0.025 above x 100
        {kDatabase, 0, "Meyerhof", "0.3", "0.70"},
        {kDatabase, 0, "Meyerhof", "1.5", "0.45"},
        {kDatabase, 0, "Meyerhof", "12.3", "0.03"},  // never negative in either window
        {kEditor, 1, "Viggiani e altri", "0.5", "1.00"},
        {kEditor, 1, "Viggiani e altri", "1.0", "0.70"},
    };
    for (const Caso& c : casi) {
        Terreno t = Drenato();
        t.Comportamento = c.comportamento + 1;
        t.Cu = 1;
        PannelloTerreno p = Pannello(c.v, t);
        p.testo[c.comportamento == 0 ? kCasellaCu : kCasellaC] = c.coesione;
        p.metodo = c.metodo;
        RegolaAdesione(p);
        EXPECT_EQ(p.testo[kCasellaAlfa], c.alfa) << c.metodo << " " << c.coesione;
        EXPECT_FALSE(p.rossa[kCasellaAlfa]);
        EXPECT_FALSE(p.abilitata[kCasellaAlfa]);
    }
}

TEST(AlfaAdesione, UserMethodUnlistedMethodAndRedCohesion) {
    PannelloTerreno p = Pannello(kDatabase, Drenato());
    p.testo[kCasellaAlfa] = "0.77";
    p.metodo = "Utente";
    RegolaAdesione(p);
    EXPECT_TRUE(p.abilitata[kCasellaAlfa]);
    EXPECT_EQ(p.testo[kCasellaAlfa], "0.77");
    // The database window lists no "Viggiani e altri": no value, the box keeps its text.
    p.metodo = "Viggiani e altri";
    RegolaAdesione(p);
    EXPECT_EQ(p.testo[kCasellaAlfa], "0.77");
    EXPECT_FALSE(p.abilitata[kCasellaAlfa]);
    EXPECT_FALSE(AlfaMetodo(kDatabase, 5, 3).has_value());
    EXPECT_TRUE(AlfaMetodo(kEditor, 5, 3).has_value());
    // A red cu box makes alpha red with a drained soil too.
    p.metodo = "Caquot";
    p.rossa[kCasellaCu] = true;
    RegolaAdesione(p);
    EXPECT_TRUE(p.rossa[kCasellaAlfa]);
    EXPECT_EQ(p.testo[kCasellaAlfa], "0.00");
}

TEST(ModuliAutomatici, NuFromPhiAndEFromTheShownTexts) {
    EXPECT_EQ(FormattaNumero(NuDaPhi(30), 3), "0.333");
    EXPECT_EQ(FormattaNumero(NuDaPhi(0), 3), "0.500");
    PannelloTerreno p = Pannello(kEditor, Drenato());
    p.testo[kCasellaEed] = "100.000";
    p.testo[kCasellaPhi] = "30.0";
    ImpostaEAutomatico(p, true);
    ImpostaNuAutomatico(p, true);
    EXPECT_EQ(p.testo[kCasellaNu], "0.333");
    EXPECT_EQ(p.testo[kCasellaE], "66.750");  // from nu as shown (0.333)
    EXPECT_FALSE(p.abilitata[kCasellaNu]);
    EXPECT_FALSE(p.abilitata[kCasellaE]);
    // nu typed as 0.6: red, and E red with "0.000".
    ImpostaNuAutomatico(p, false);
    p.testo[kCasellaNu] = "0.6";
    LasciaCasella(p, kCasellaNu);
    EXPECT_TRUE(p.rossa[kCasellaNu]);
    EXPECT_TRUE(p.rossa[kCasellaE]);
    EXPECT_EQ(p.testo[kCasellaE], "0.000");
}

TEST(ModuliAutomatici, EditorWithoutASoilClearsTheFlag) {
    PannelloTerreno p = Pannello(kEditor, Drenato());
    p.terrenoSelezionato = -1;
    ImpostaNuAutomatico(p, true);
    EXPECT_FALSE(p.nuAuto);
}

// Validity of each behaviour: the boxes that turn red.
TEST(ValiditaTerreno, RulesOfEachBehaviour) {
    struct Caso {
        int comportamento;
        int casella;
        const char* testo;
        bool rossa;
    };
    const Caso casi[] = {
        {1, kCasellaDr, "100", false}, {1, kCasellaDr, "100.5", true}, {1, kCasellaDr, "0", true},
        {0, kCasellaDr, "100", false}, {0, kCasellaDr, "100.5", true}, {0, kCasellaDr, "0", false},
        {0, kCasellaDr, "-1", true},  // undrained: Dr 0 is a value not given (no run reads it)
        {2, kCasellaRQD, "100", false}, {2, kCasellaRQD, "100.5", true}, {2, kCasellaRQD, "0", true},
        {2, kCasellaDr, "0", false},  // rock: Dr free
        {1, kCasellaPhi, "0", true},   {2, kCasellaPhi, "0", true},   {0, kCasellaCu, "0", true},
        {1, kCasellaEed, "0", true},   {2, kCasellaEed, "0", false},  {1, kCasellaNu, "0.5", false},
        {1, kCasellaNu, "0.51", true}, {1, kCasellaNu, "0", true},    {1, kCasellaGamma, "0", true},
        {1, kCasellaE, "0", true},     {1, kCasellaC, "-1", true},    {1, kCasellaC, "0", false},
    };
    for (VariantePannello v : {kEditor, kDatabase}) {
        for (const Caso& c : casi) {
            Terreno t = Drenato();
            t.Cu = 1;
            t.RQD = 50;
            PannelloTerreno p = Pannello(v, t);
            p.testo[c.casella] = c.testo;
            RegolaComportamento(p, c.comportamento);
            EXPECT_EQ(p.rossa[c.casella], c.rossa) << "behaviour " << c.comportamento << " box " << c.casella
                                                    << " text " << c.testo;
        }
    }
}

TEST(ValiditaTerreno, UndrainedPhiInEachWindow) {
    Terreno t = Drenato();
    t.Comportamento = 1;
    t.Cu = 0.5f;
    PannelloTerreno editor = Pannello(kEditor, t);
    EXPECT_EQ(editor.testo[kCasellaPhi], "0.00");
    EXPECT_FALSE(editor.abilitata[kCasellaPhi]);
    EXPECT_FALSE(editor.rossa[kCasellaPhi]);
    PannelloTerreno database = Pannello(kDatabase, t);
    EXPECT_EQ(database.testo[kCasellaPhi], "30");
    EXPECT_TRUE(database.abilitata[kCasellaPhi]);
}

TEST(ValiditaTerreno, RockResetsTheMethodAndTheFlags) {
    Terreno t = Drenato();
    t.MetodoAdesione = 3;
    t.EAuto = 1;
    t.NuAuto = 1;
    for (VariantePannello v : {kEditor, kDatabase}) {
        PannelloTerreno p = Pannello(v, t);
        RegolaComportamento(p, 2);
        EXPECT_EQ(p.metodo, "Utente");
        EXPECT_FALSE(p.metodoAbilitato);
        EXPECT_TRUE(p.abilitata[kCasellaAlfa]);
        EXPECT_FALSE(p.eAuto);
        EXPECT_FALSE(p.nuAuto);
        EXPECT_FALSE(p.attritoAbilitato);
        // The editor enables the boxes again; the database window leaves them
        // disabled with the last derived value.
        EXPECT_EQ(p.abilitata[kCasellaE], v == kEditor);
        EXPECT_EQ(p.abilitata[kCasellaNu], v == kEditor);
    }
}

TEST(CaselleTerreno, PatternsOfBothWindows) {
    const Single valori[kNumeroCaselle] = {0.0018f, 0.002f, 32.46f, 0.0504f, 1.2f, 100, 0.3f, 66.75f, 75, 60, 0.456f};
    const char* editor[] = {"0.001800", "0.002000", "32.5", "0.050", "1.200", "100.000",
                            "0.300",    "66.750",   "75",   "60",    "0.46"};
    const char* database[] = {"0.001800", "0.002000", "32", "0.050", "1.200", "100.000",
                              "0.300",    "66.750",   "75", "60",    "0.46"};
    for (int i = 0; i < kNumeroCaselle; ++i) {
        EXPECT_EQ(TestoCasella(kEditor, i, valori[i]), editor[i]) << i;
        EXPECT_EQ(TestoCasella(kDatabase, i, valori[i]), database[i]) << i;
    }
    PannelloTerreno p = Pannello(kEditor, Drenato());
    p.testo[kCasellaC] = "abc";
    EXPECT_NE(LasciaCasella(p, kCasellaC), "");
    EXPECT_EQ(p.testo[kCasellaC], "0.050");  // refused: the value shown before
    p.testo[kCasellaGamma] = "0,0019";
    LasciaCasella(p, kCasellaGamma);
    EXPECT_EQ(p.testo[kCasellaGamma], "0.001900");
}

// A text that is no number, typed in any of the eleven boxes of either
// window, is refused on leaving the box: the box shows its value again, is
// not marked, and the refusal quotes the text, the box's caption and what it
// admits under the soil's behaviour. A number is taken as before.
TEST(CaselleTerreno, TextsThatAreNoNumberAreRefusedNamingTheBox) {
    Mod.LinguaInglese = 0;
    for (VariantePannello v : {kEditor, kDatabase}) {
        for (int i = 0; i < kNumeroCaselle; ++i) {
            for (const char* digitato : {"abc", "", "1e3", "-", "1,5.3", "2 5"}) {
                PannelloTerreno p = Pannello(v, Drenato());
                ASSERT_TRUE(p.abilitata[i]) << i;  // a drained soil, alpha by the user
                const std::string prima = p.testo[i];
                p.testo[i] = digitato;
                const std::string rifiuto = LasciaCasella(p, i);
                EXPECT_EQ(rifiuto.rfind("Valore non valido per \"" + DidascaliaCasella(i) + "\": \"" + digitato + "\" (ammesso ", 0),
                          0u)
                    << rifiuto;
                EXPECT_EQ(p.testo[i], prima) << i << " " << digitato;
                EXPECT_FALSE(p.rossa[i]) << i << " " << digitato;
            }
        }
    }
    struct Caso {
        int comportamento;
        int casella;
        const char* digitato;
        const char* rifiuto;  // empty: taken
        const char* mostrato;
    };
    const Caso casi[] = {
        {1, kCasellaPhi, "abc", "Valore non valido per \"Angolo di resistenza al taglio (°)\": \"abc\" (ammesso oltre 0).",
         "30.0"},
        {0, kCasellaDr, "", "Valore non valido per \"Densità relativa Dr (%)\": \"\" (ammesso da 0 a 100).", "60"},
        {1, kCasellaDr, "1e3", "Valore non valido per \"Densità relativa Dr (%)\": \"1e3\" (ammesso oltre 0 fino a 100).",
         "60"},
        {1, kCasellaEed, "abc",
         "Valore non valido per \"Modulo edometrico (daN/cmq)\": \"abc\" (ammesso oltre 0 fino a 1000000 daN/cm2).",
         "100.000"},
        {1, kCasellaNu, "x", "Valore non valido per \"Coefficiente di Poisson\": \"x\" (ammesso oltre 0 fino a 0.5).",
         "0.300"},
        {2, kCasellaRQD, "abc", "Valore non valido per \"RQD (%)\": \"abc\" (ammesso oltre 0 fino a 100).", "50"},
        {1, kCasellaC, "0", "", "0.000"},  // a number is taken; the rules judge it
        {1, kCasellaEed, "2500,5", "", "2500.500"},
        {1, kCasellaGamma, " 0.0019 ", "", "0.001900"},
    };
    for (const Caso& c : casi) {
        Terreno t = Drenato();
        t.RQD = 50;
        t.Cu = 1;
        PannelloTerreno p = Pannello(kEditor, t);
        RegolaComportamento(p, c.comportamento);
        p.testo[c.casella] = c.digitato;
        EXPECT_EQ(LasciaCasella(p, c.casella), c.rifiuto) << c.digitato;
        EXPECT_EQ(p.testo[c.casella], c.mostrato) << c.digitato;
    }
    // Nothing typed in a box left empty (the database window's root): no
    // refusal.
    PannelloTerreno vuoto;
    vuoto.variante = kDatabase;
    for (int i = 0; i < kNumeroCaselle; ++i) vuoto.abilitata[i] = true;
    EXPECT_EQ(LasciaCasella(vuoto, kCasellaPhi), "");
    // In English.
    Mod.LinguaInglese = 1;
    PannelloTerreno p = Pannello(kEditor, Drenato());
    p.testo[kCasellaPhi] = "abc";
    EXPECT_EQ(LasciaCasella(p, kCasellaPhi), "Value not valid for \"Angle of friction (°)\": \"abc\" (allowed above 0).");
    Mod.LinguaInglese = 0;
}

class ScritturaPannello : public ::testing::Test {
protected:
    void SetUp() override { ImpostaMessaggi(&registro_); }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Mod.LinguaInglese = 0;
    }
    RegistroMessaggi registro_;
};

TEST_F(ScritturaPannello, ASoilShownAndWrittenBackIsUnchanged) {
    Terreno t = Drenato();
    t.RiservaBlocco1[2] = 0x7FC00001u;
    t.Riserva3 = -0.0f;
    t.Alfa = 0.5f;
    t.MetodoAdesione = 0;
    PannelloTerreno p = Pannello(kDatabase, t);
    Terreno scritto = t;
    ASSERT_TRUE(ScriviPannelloInTerreno(p, scritto));
    EXPECT_EQ(FormaMemorizzata(scritto), FormaMemorizzata(t));
}

// A soil held with more decimals than its boxes show (a soils file, a job):
// written back with its boxes as shown it keeps every value whole, in both
// windows; a box typed is read. The soils-table check still names such a
// value: the panel does not reproduce it.
TEST_F(ScritturaPannello, BoxesAsShownKeepAValueWithMoreDecimals) {
    Terreno t = Drenato();
    t.Phi = 32.45f;        // shown "32.5" (editor), "32" (database)
    t.C = 0.12345f;        // "0.123"
    t.Gamma = 0.00187654f; // "0.001877"
    for (VariantePannello v : {kEditor, kDatabase}) {
        PannelloTerreno p = Pannello(v, t);
        Terreno scritto = t;
        ASSERT_TRUE(ScriviPannelloInTerreno(p, scritto));
        EXPECT_EQ(FormaMemorizzata(scritto), FormaMemorizzata(t));
        p.testo[kCasellaPhi] = "30";
        ASSERT_TRUE(ScriviPannelloInTerreno(p, scritto));
        EXPECT_EQ(scritto.Phi, 30.0f);
        EXPECT_EQ(scritto.C, t.C);
    }
    EXPECT_EQ(CampoNonRiprodotto(t, kDatabase), "Gamma");
}

TEST_F(ScritturaPannello, FieldsMethodAndNameFromThePanel) {
    Terreno t = Drenato();
    PannelloTerreno p = Pannello(kEditor, t);
    p.nome = std::string(45, 'x');
    p.cursoreRetino = 6;
    p.attritoNegativo = true;
    p.metodo = "Viggiani e altri";
    p.testo[kCasellaC] = "0,5";
    Terreno scritto = t;
    ASSERT_TRUE(ScriviPannelloInTerreno(p, scritto));
    EXPECT_EQ(scritto.Nome.str(), std::string(40, 'x'));
    EXPECT_EQ(scritto.Retino, 7);
    EXPECT_EQ(scritto.AttritoNegativo, 1);
    EXPECT_EQ(scritto.MetodoAdesione, 5);
    EXPECT_EQ(scritto.Alfa, 1.0f);  // Viggiani, x = 5
    EXPECT_EQ(scritto.Codice, 3);
    // The database window keeps the stored method for a text not in its list.
    PannelloTerreno d = Pannello(kDatabase, t);
    d.metodo = "Viggiani e altri";
    scritto = t;
    ASSERT_TRUE(ScriviPannelloInTerreno(d, scritto));
    EXPECT_EQ(scritto.MetodoAdesione, 0);
}

TEST_F(ScritturaPannello, ARedBoxRefusesWithTheMessage) {
    Mod.LinguaInglese = 1;
    Terreno t = Drenato();
    PannelloTerreno p = Pannello(kEditor, t);
    p.testo[kCasellaPhi] = "0";
    Terreno scritto = t;
    EXPECT_FALSE(ScriviPannelloInTerreno(p, scritto));
    EXPECT_EQ(FormaMemorizzata(scritto), FormaMemorizzata(t));
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(registro_.messaggi[0].testo,
              "Values of the soil incorrectly defined.\nAngle of friction (°): \"0\" (allowed above 0)");
    EXPECT_EQ(registro_.messaggi[0].titolo, "Warning!");
    p.testo[kCasellaPhi] = "28";
    EXPECT_TRUE(ScriviPannelloInTerreno(p, scritto));
    EXPECT_EQ(scritto.Phi, 28.0f);
}

// The apply names every red box: its caption, its text and why, a derived
// value by what it is derived from.
TEST_F(ScritturaPannello, TheMessageNamesTheRedBoxesAndWhy) {
    Terreno t = Drenato();
    t.MetodoAdesione = 1;  // Caquot: alpha from c
    PannelloTerreno p = Pannello(kEditor, t);
    p.testo[kCasellaGamma] = "0";
    p.testo[kCasellaDr] = "0";
    p.testo[kCasellaC] = "-0.1";
    EXPECT_EQ(LasciaCasella(p, kCasellaC), "");  // a number: taken, and red
    Terreno scritto = t;
    EXPECT_FALSE(ScriviPannelloInTerreno(p, scritto));
    EXPECT_EQ(FormaMemorizzata(scritto), FormaMemorizzata(t));
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(registro_.messaggi[0].testo,
              "Valori del terreno non correttamente definiti.\n"
              "Peso specifico (daN/cmc): \"0\" (ammesso oltre 0)\n"
              "Coesione (daN/cmq): \"-0.100\" (ammesso da 0)\n"
              "Densità relativa Dr (%): \"0\" (ammesso oltre 0 fino a 100)\n"
              "Coeff. Adesione Pali: \"0.00\" (calcolato dalla coesione, che non è valida)");
}

// The moduli beyond their physical range (1e6 daN/cm2): red on leaving the
// box and at the behaviour rule, the automatic E too; the panel is not
// written, and the message names the modulus and its range.
TEST_F(ScritturaPannello, AModulusBeyondItsRangeIsRefusedByName) {
    struct Caso {
        int casella;
        const char* testo;
        bool eAuto;
        const char* messaggio;  // empty: written
    } casi[] = {
        {kCasellaEed, "1e12", false, ""},  // not a plain number: refused on leaving, the box as it was
        {kCasellaEed, "1000000000000", false, "Eed fuori dai limiti fisici (999999995904; ammesso da 0 a 1000000 daN/cm2)"},
        {kCasellaE, "2000000", false, "E fuori dai limiti fisici (2000000; ammesso da 0 a 1000000 daN/cm2)"},
        {kCasellaEed, "1500000", true, "Eed fuori dai limiti fisici (1500000;"},
        {kCasellaEed, "1000000", false, ""},
        {kCasellaE, "999999", false, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        registro_.messaggi.clear();
        Terreno t = Drenato();
        t.EAuto = c.eAuto ? 1 : 0;
        PannelloTerreno p = Pannello(kEditor, t);
        p.testo[c.casella] = c.testo;
        const std::string rifiuto = LasciaCasella(p, c.casella);
        Terreno scritto = t;
        const bool fatto = ScriviPannelloInTerreno(p, scritto);
        if (std::string(c.testo) == "1e12") {
            EXPECT_EQ(rifiuto.rfind("Valore non valido per \"Modulo edometrico (daN/cmq)\": \"1e12\"", 0), 0u) << rifiuto;
            EXPECT_TRUE(fatto);
            EXPECT_EQ(FormaMemorizzata(scritto), FormaMemorizzata(t));
            continue;
        }
        EXPECT_EQ(rifiuto, "");
        if (*c.messaggio == '\0') {
            EXPECT_TRUE(fatto);
            EXPECT_TRUE(registro_.messaggi.empty());
            continue;
        }
        EXPECT_TRUE(p.rossa[c.casella]);
        if (c.eAuto) EXPECT_TRUE(p.rossa[kCasellaE]);
        EXPECT_FALSE(fatto);
        EXPECT_EQ(FormaMemorizzata(scritto), FormaMemorizzata(t));
        ASSERT_EQ(registro_.messaggi.size(), 1u);
        EXPECT_EQ(registro_.messaggi[0].testo.rfind(c.messaggio, 0), 0u) << registro_.messaggi[0].testo;
    }
}

TEST(TestiNodo, CodePatternAndOrigin) {
    Terreno t;
    t.Codice = 7;
    t.Nome = "  Argilla";
    EXPECT_EQ(TestoNodoTerreno(t), "007  Argilla");
    EXPECT_EQ(TestoNodoTerreno(t, Testo40("prototipo.trn")), "007  Argilla (prototipo.trn)");
    EXPECT_EQ(Codice000(1234), "1234");
    EXPECT_EQ(Codice000(-1), "-001");
}

}  // namespace
