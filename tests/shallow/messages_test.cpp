// Result codes of the bearing checks and their messages: the code that the
// three checks give a record, and the lines that the code (with its record)
// prints, in Italian and English.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/rtf.h"
#include "shallow/bearing/bearing_record.h"
#include "shallow/bearing/messages.h"
#include "tests/shallow/bearing_test_support.h"
#include "tests/support/rtf_checker.h"

namespace {

using namespace vantora;
using vantora::test::BloccoMessaggi;
using vantora::test::ModelloPortanza;

// Italian pieces.
const std::string A = " - Impossibile determinare i coeff. d'Inclinazione del carico\\par ";
const std::string B = " - Il valore di verifica a schiacciamento è nullo\\par ";
const std::string C = " - Il valore di verifica a scorrimento parallelamente alla base è nullo\\par ";
const std::string D = " - Il valore di verifica a scorrimento parallelamente alla lunghezza è nullo\\par ";
const std::string E = " - Verifica a scorrimento parallelamente alla base = NV\\par ";
const std::string F = " - Verifica a scorrimento parallelamente alla lunghezza = NV\\par ";
const std::string G = " - Verifica a schiacciamento = NV\\par ";
const std::string H = " - Eccentricità eccessiva! (0 < eccenticità/dimensione < 0.3)\\par ";
const std::string I = " - Il valore dello sforzo normale è positivo\\par ";
const std::string J = " - Errore non previsto!\\par ";

// One record through the checks: base code, bearing check made or not,
// limit pressure and contact pressure, the two resistances and shears.
struct CasoCodice {
    const char* nome;
    Long base;
    bool conPortanza;
    Single qlim, qmax;
    Single tblim, tb;
    Single tllim, tl;
    Long codice;                     // expected code
    std::vector<std::string> pezzi;  // expected pieces of the line(s), Italian
};

const CasoCodice kCasi[] = {
    {"all verified", 0, true, 2, 1, 100, 50, 100, 50, 0, {}},
    {"ratios exactly 1 pass", 0, true, 2, 2, 100, 100, 100, 100, 0, {}},
    {"bearing NV", 0, true, 2, 3, 100, 50, 100, 50, 90, {G}},
    {"zero limit pressure", 0, true, 0, 1, 100, 50, 100, 50, 9, {B}},
    {"transverse NV", 0, true, 2, 1, 100, 150, 100, 50, 31, {E}},
    {"zero transverse", 0, true, 2, 1, 0, 50, 100, 50, 10, {C}},
    {"zero longitudinal", 0, true, 2, 1, 100, 50, 0, 50, 11, {D}},
    {"longitudinal NV alone", 0, true, 2, 1, 100, 50, 100, 150, -30, {F}},
    {"zero transverse, longitudinal NV", 0, true, 2, 1, 0, 50, 100, 150, -40, {C, F}},
    {"both sliding NV", 0, true, 2, 1, 100, 150, 100, 150, 61, {E, F}},
    {"all three NV", 0, true, 2, 3, 100, 150, 100, 150, 151, {G, E, F}},
    {"all three zero", 0, true, 0, 1, 0, 50, 0, 50, 30, {B, C, D}},
    {"transverse NV, zero longitudinal (42 computed)", 0, true, 2, 1, 100, 150, 0, 50, 42, {D, E}},
    {"bearing NV, transverse NV, zero longitudinal", 0, true, 2, 3, 100, 150, 0, 50, 132, {G, E, D}},
    {"zero bearing, zero transverse, longitudinal NV", 0, true, 0, 1, 0, 50, 100, 150, 49, {B, C, F}},
    {"negative resistance counts as zero", 0, true, 2, 1, -5, 50, 100, 50, 10, {C}},
    // Records without bearing check: inclination factors.
    {"inclination", 6, false, 0, 1, 100, 50, 100, 50, 6, {A}},
    {"inclination, longitudinal NV", 6, false, 0, 1, 100, 50, 100, 150, 36, {A, F}},
    {"inclination, transverse NV, zero longitudinal", 6, false, 0, 1, 100, 150, 0, 50, 48, {A, D, E}},
    // Eccentricity family: the eccentricity text with its sliding parts.
    {"eccentricity alone", 2, false, 0, 1, 100, 50, 100, 50, 2, {H}},
    {"eccentricity, zero transverse", 2, false, 0, 1, 0, 50, 100, 50, 12, {H, C}},
    {"eccentricity, zero longitudinal", 2, false, 0, 1, 100, 50, 0, 50, 13, {H, D}},
    {"eccentricity, both zero", 2, false, 0, 1, 0, 50, 0, 50, 23, {H, C, D}},
    {"eccentricity, longitudinal NV", 2, false, 0, 1, 100, 50, 100, 150, 32, {H, F}},
    {"eccentricity, transverse NV", 2, false, 0, 1, 100, 150, 100, 50, 33, {H, E}},
    {"eccentricity, zero transverse, longitudinal NV (42)", 2, false, 0, 1, 0, 50, 100, 150, 42, {H, C, F}},
    {"eccentricity, transverse NV, zero longitudinal", 2, false, 0, 1, 100, 150, 0, 50, 44, {H, E, D}},
    {"eccentricity, both NV", 2, false, 0, 1, 100, 150, 100, 150, 63, {H, E, F}},
    // A trapped run-time failure keeps -1: -1 + 9 would read as the element
    // error 8, -1 + 10 as 9, -1 + 31 as 30.
    {"failure, zero limit pressure", -1, true, 0, 1, 100, 50, 100, 50, -1, {J, B}},
    {"failure, zero transverse", -1, true, 2, 1, 0, 50, 100, 50, -1, {J, C}},
    {"failure, transverse NV", -1, true, 2, 1, 100, 150, 100, 50, -1, {J, E}},
    {"failure, longitudinal NV", -1, true, 2, 1, 100, 50, 100, 150, -1, {J, F}},
    {"failure, all verified", -1, true, 2, 1, 100, 50, 100, 50, -1, {J}},
};

TEST(CodiciPortanza, ControlliEMessaggi) {
    for (const CasoCodice& c : kCasi) {
        ModelloPortanza m;
        m.Elementi(1, 1);
        m.Tabella();
        RisultatoPortanza& r = Ris.RisultatiPortanza(1, 1);
        r.Elemento = 1;
        r.CodiceErrore = c.base;
        r.Qlim = c.qlim;
        r.TBlim = c.tblim;
        r.TLlim = c.tllim;
        if (!c.conPortanza) r.RapportoQ = kRapportoNonCalcolabile;
        VerificaRisultato(r, c.conPortanza, -c.qmax, c.tb, c.tl);
        EXPECT_EQ(r.CodiceErrore, c.codice) << c.nome;

        std::vector<std::string> righe;
        for (const auto& p : c.pezzi) righe.push_back("Cmb.001" + p);
        const std::string atteso = righe.empty() ? "" : BloccoMessaggi("E1", righe);
        const std::string testo = MessaggiVerificaSup(1);
        EXPECT_EQ(testo, atteso) << c.nome;
        EXPECT_TRUE(vantora::test::FrammentoRTFValido(testo)) << c.nome;
    }
}

TEST(CodiciPortanza, RapportiDelleVerifiche) {
    ModelloPortanza m;
    m.Elementi(1, 1);
    m.Tabella();
    RisultatoPortanza& r = Ris.RisultatiPortanza(1, 1);
    r.Qlim = 4;
    r.TBlim = 200;
    r.TLlim = 0;
    VerificaRisultato(r, true, -3, 50, 10);
    EXPECT_FLOAT_EQ(r.RapportoQ, 0.75f);  // |TTmax| / Qlim
    EXPECT_FLOAT_EQ(r.RapportoTB, 0.25f);
    EXPECT_EQ(r.RapportoTL, -1.0f);
    EXPECT_EQ(r.CodiceErrore, 11);

    // A record without bearing check keeps RapportoQ as it is.
    RisultatoPortanza s;
    s.CodiceErrore = 2;
    s.RapportoQ = -1;
    s.TBlim = 1e-39f;  // a ratio beyond single precision: not calculable
    s.TLlim = 100;
    VerificaRisultato(s, false, -3, 50, 10);
    EXPECT_EQ(s.RapportoQ, -1.0f);
    EXPECT_EQ(s.RapportoTB, -1.0f);
    EXPECT_EQ(s.CodiceErrore, 12);
}

TEST(CodiciPortanza, InizializzaRisultatoSupTieneICoefficienti) {
    ModelloPortanza m;
    m.Elementi(2, 3);
    m.Tabella();
    RisultatoPortanza& r = Ris.RisultatiPortanza(2, 3);
    r.Nota = " 1 di 2";
    r.Qlim = 5;
    r.RapportoQ = 0.4f;
    r.Coefficienti[1] = 150;
    r.Coefficienti[22] = 0.9f;
    InizializzaRisultatoSup(2, 3, -999);
    EXPECT_EQ(r.Elemento, 2);
    EXPECT_EQ(r.Nota, "");
    EXPECT_EQ(r.CodiceErrore, -999);
    EXPECT_EQ(r.Qlim, 0.0f);
    EXPECT_EQ(r.RapportoQ, -1.0f);
    EXPECT_EQ(r.RapportoTB, -1.0f);
    EXPECT_EQ(r.RapportoTL, -1.0f);
    EXPECT_EQ(r.Coefficienti[1], 150.0f);
    EXPECT_EQ(r.Coefficienti[22], 0.9f);
    EXPECT_THROW(InizializzaRisultatoSup(3, 1, 68), std::out_of_range);
}

TEST(MessaggiVerificaSup, RigheProprieECodiciDiElemento) {
    struct Caso {
        const char* nome;
        Integer inglese;
        std::vector<Long> codici;  // columns 1..3
        std::vector<std::string> righe;
    };
    const Caso casi[] = {
        {"every column 0", 0, {0, 0, 0}, {}},
        {"tensile", 0, {-999, 0, 0}, {"Cmb.001" + I}},
        {"68 Italian: combination line, scan goes on", 0, {68, 90, 0},
         {"Cmb.001 -  Eccentricità eccessiva\\par ", "Cmb.002" + G}},
        {"68 English: own line in Italian", 1, {68, 0, 0}, {"Errore: eccentricità eccessiva\\par "}},
        {"element error once", 0, {7, 7, 7},
         {"Errore: Cuneo di rottura oltre lo spessore della stratigrafia di terreno\\par "}},
        {"element error ends the scan", 0, {90, 8, 8},
         {"Cmb.001" + G, "Errore: Quota della fondazione oltre lo spessore della stratigrafia di terreno\\par "}},
        {"-3 English", 1, {-3, -3, -3}, {"Error: The value of undrained cohesion is null at the ground-based\\par "}},
        {"160 own line", 0, {160, 161, 162},
         {"Verifica portanza verticale non calcolabile\\par ",
          "Verifica scorrimento lungo la dir. L non calcolabile\\par ",
          "Verifica scorrimento lungo la dir. B non calcolabile\\par "}},
        {"unlisted code", 0, {77, 0, 0}, {"Cmb.001" + J}},
        {"English 132 in column 3", 1, {0, 0, 132},
         {"Cmb.003 - compression check = NV\\par ",
          "Cmb.003 - Sliding resistance in direction trasversal check = NV\\par ",
          "Cmb.003 - Sliding resistance in direction longitudinal is null\\par "}},
    };
    for (const Caso& c : casi) {
        ModelloPortanza m;
        m.Elementi(1, 3);
        m.Tabella();
        Mod.LinguaInglese = c.inglese;
        for (Long j = 1; j <= 3; ++j) {
            RisultatoPortanza& r = Ris.RisultatiPortanza(1, j);
            r.CodiceErrore = c.codici[static_cast<std::size_t>(j - 1)];
            r.RapportoQ = 0.5f;  // a computed bearing check
            r.Qlim = 3;
        }
        const std::string atteso = c.righe.empty() ? "" : BloccoMessaggi("E1", c.righe);
        EXPECT_EQ(MessaggiVerificaSup(1), atteso) << c.nome;
    }
}

TEST(MessaggiVerificaSup, PlateaEEtichette) {
    ModelloPortanza m;
    m.Elementi(3, 2);
    Mod.Elementi[1].Nome = "  Trave 7  ";
    Mod.CombElementi(1, 2).Numero = 1234;
    // Elements 2 and 3: mat 3, first element 2.
    for (Long i = 2; i <= 3; ++i) {
        Mod.Elementi[i].Tipo = "PLT";
        Mod.Elementi[i].NumMacroPlatea = 3;
    }
    Mod.MacroPlatee.ridimensiona(1);
    Mod.MacroPlatee[1] = {3, 2};
    Mod.CombMacroPlatee.ridimensiona(1, 2);
    Mod.CombMacroPlatee(1, 1).Numero = 41;
    Mod.CombMacroPlatee(1, 2).Numero = 42;
    m.Tabella();
    Ris.RisultatiPortanza(1, 2).CodiceErrore = 31;
    Ris.RisultatiPortanza(2, 2).CodiceErrore = 9;
    Ris.RisultatiPortanza(2, 2).RapportoQ = -1;

    EXPECT_EQ(MessaggiVerificaSup(1), BloccoMessaggi("Trave 7", {"Cmb.1234" + E}));
    EXPECT_EQ(MessaggiVerificaSup(2), BloccoMessaggi("Macro platea n.  3", {"Cmb.042" + B}));
    EXPECT_EQ(MessaggiVerificaSup(3), "") << "the other mat elements hold no results";
    EXPECT_EQ(MessaggiVerificaSup(0), "");
    EXPECT_EQ(MessaggiVerificaSup(4), "");
}

}  // namespace
