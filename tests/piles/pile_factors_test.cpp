#include "piles/capacity/pile_factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/model.h"
#include "core/settings.h"

using namespace vantora;

namespace {

constexpr Long kInfisso = 1, kTrivellato = 2, kMicropalo = 3;

struct Cinque {
    Single p, l, b, t, tr;
};

void AttesiUguali(const CoefficientiPalo& c, const Cinque& a) {
    EXPECT_FLOAT_EQ(c.Punta, a.p);
    EXPECT_FLOAT_EQ(c.Laterale, a.l);
    EXPECT_FLOAT_EQ(c.Bulbo, a.b);
    EXPECT_FLOAT_EQ(c.Trazione, a.t);
    EXPECT_FLOAT_EQ(c.Trasversale, a.tr);
}

Impostazioni Predefinite() {
    Imp = Impostazioni{};
    DefaultProfonde();
    Impostazioni i = Imp;
    Imp = Impostazioni{};
    return i;
}

}  // namespace

// The edge cases of the decrees' tables with the default settings.
TEST(CoefficientiPali, DefaultSettings) {
    const Impostazioni imp = Predefinite();
    struct Caso {
        const char* nome;
        Integer tipo, sisma;
        Long tipoPalo;
        Integer normativa;
        Long approccio;
        Cinque attesi;
    } casi[] = {
        {"allowable static", 0, 0, kTrivellato, 6, 1, {2.5f, 2.5f, 2.5f, 2.5f, 2.5f}},
        {"allowable seismic", 0, 5, kInfisso, 2, 2, {3, 3, 3, 3, 3}},
        {"rare serviceability", 2, 0, kTrivellato, 6, 1, {1.7f, 1.7f, 1.7f, 1.7f, 1.7f}},
        {"SLU ter. g", 10, 0, kInfisso, 2, 2, {1.7f, 1.7f, 1.7f, 1.7f, 1.7f}},
        {"type 8", 8, 0, kInfisso, 6, 1, {1.7f, 1.7f, 1.7f, 1.7f, 1.7f}},
        {"type 11", 11, 0, kInfisso, 6, 1, {1.7f, 1.7f, 1.7f, 1.7f, 1.7f}},
        {"type -1", -1, 0, kInfisso, 6, 1, {1.7f, 1.7f, 1.7f, 1.7f, 1.7f}},
        {"A1 bored approach 1", 1, 0, kTrivellato, 6, 1, {1.7f, 1.7f, 1.7f, 1.7f, 1.7f}},
        {"A1 bored approach 2", 1, 0, kTrivellato, 6, 2, {2.295f, 1.955f, 2.295f, 2.125f, 2.21f}},
        {"A1 driven approach 2", 1, 0, kInfisso, 6, 0, {1.955f, 1.955f, 1.955f, 2.125f, 2.21f}},
        {"SLD like A1", 6, 40, kTrivellato, 6, 2, {2.295f, 1.955f, 2.295f, 2.125f, 2.21f}},
        {"A2 driven approach 2: R2", 9, 0, kInfisso, 6, 2, {2.465f, 2.465f, 2.465f, 2.72f, 2.465f}},
        {"A2 bored approach 1: R2", 9, 0, kTrivellato, 6, 1, {2.89f, 2.465f, 2.89f, 2.72f, 2.465f}},
        {"code 2 A1 driven approach 1", 1, 0, kInfisso, 2, 1, {1.7f, 1.7f, 1.7f, 2.125f, 1.7f}},
        {"code 2 A1 micropile approach 1", 1, 0, kMicropalo, 2, 1, {2.125f, 1.7f, 1.955f, 2.125f, 1.7f}},
        {"code 2 A2 bored", 9, 0, kTrivellato, 2, 1, {1.87f, 1.87f, 1.87f, 1.955f, 2.465f}},
        {"code 2 A1 bored approach 2", 1, 150, kTrivellato, 2, 2, {1.7f, 1.7f, 1.7f, 1.87f, 2.21f}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const CoefficientiPalo r = ScegliCoefficientiPalo(c.tipo, c.sisma, c.tipoPalo, c.normativa, c.approccio, imp);
        AttesiUguali(r, c.attesi);
        EXPECT_TRUE(VerificaCoefficientiPalo(r, "").ok);
    }
}

// Which cell each rule reads, on settings whose every cell is distinct:
// table t, row r, column k holds t r k (e.g. 253), the allowable-stress
// row s column k holds 9 s k; correlation factors 2 (axial) and 10
// (transverse).
TEST(CoefficientiPali, RulesPickTheirTableRowAndCorrelation) {
    Impostazioni imp;
    for (int t = 1; t <= 4; ++t)
        for (int r = 1; r <= 6; ++r)
            for (int k = 1; k <= 6; ++k)
                imp.CoeffResistenzaPali[static_cast<std::size_t>(t)][static_cast<std::size_t>(r)]
                                       [static_cast<std::size_t>(k)] = static_cast<Single>(t * 100 + r * 10 + k);
    for (int s = 0; s <= 1; ++s)
        for (int k = 1; k <= 6; ++k)
            imp.SicurezzaPaliTA[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] =
                static_cast<Single>(900 + (s + 1) * 10 + k);
    imp.FattoreCorrelazioneAssiale = 2;
    imp.FattoreCorrelazioneTrasversale = 10;

    struct Caso {
        const char* nome;
        Integer tipo, sisma;
        Long tipoPalo;
        Integer normativa;
        Long approccio;
        int tabella, riga;  // tabella 0: allowable stress row `riga` (1, 2); -1: unit factors
    } casi[] = {
        {"TA static", 0, 0, kInfisso, 2, 1, 0, 1},
        {"TA seismic", 0, -3, kInfisso, 2, 1, 0, 2},
        {"A1 driven appr 1 static", 1, 0, kInfisso, 6, 1, 1, 1},
        {"A1 driven appr 2 static", 1, 0, kInfisso, 6, 2, 1, 3},
        {"A1 bored appr 1 seismic", 1, 50, kTrivellato, 6, 1, 2, 4},
        {"A1 micropile appr 2 seismic 150", 1, 150, kMicropalo, 6, 3, 2, 6},
        {"SLO appr 1", 6, 150, kTrivellato, 0, 1, 2, 4},
        {"A2 driven static (approach ignored)", 9, 0, kInfisso, 6, 1, 1, 2},
        {"A2 bored seismic", 9, 40, kTrivellato, 6, 2, 2, 5},
        {"code 2 A1 driven appr 1", 1, 0, kInfisso, 2, 1, 3, 1},
        {"code 2 A1 bored appr 2 seismic", 1, 150, kTrivellato, 2, 2, 4, 6},
        {"code 2 A2 micropile", 9, 0, kMicropalo, 2, 1, 4, 2},
        {"code 2 A2 driven seismic", 9, 7, kInfisso, 2, 2, 3, 5},
        {"code 4 is not code 2", 1, 0, kInfisso, 4, 1, 1, 1},
        {"pile type 0 is not driven", 1, 0, 0, 6, 1, 2, 1},
        {"accidental", 5, 0, kInfisso, 6, 1, -1, 0},
        {"pushover", 7, 0, kInfisso, 2, 1, -1, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const CoefficientiPalo r = ScegliCoefficientiPalo(c.tipo, c.sisma, c.tipoPalo, c.normativa, c.approccio, imp);
        if (c.tabella == 0) {
            const Single b = static_cast<Single>(900 + c.riga * 10);
            AttesiUguali(r, {b + 1, b + 2, b + 3, b + 4, b + 5});
            EXPECT_EQ(r.Origine, OrigineCoefficientiPalo::TensioniAmmissibili);
            EXPECT_EQ(r.Riga, c.riga);
        } else if (c.tabella < 0) {
            AttesiUguali(r, {2, 2, 2, 2, 10});
            EXPECT_EQ(r.Origine, OrigineCoefficientiPalo::Unitari);
        } else {
            const Single b = static_cast<Single>(c.tabella * 100 + c.riga * 10);
            AttesiUguali(r, {(b + 1) * 2, (b + 2) * 2, (b + 3) * 2, (b + 4) * 2, (b + 5) * 10});
            EXPECT_EQ(r.Tabella, c.tabella);
            EXPECT_EQ(r.Riga, c.riga);
        }
        EXPECT_EQ(r.Sismica, c.sisma != 0);
    }
}

TEST(CoefficientiPali, TheFourLimitStateRoutinesOnTheSettingsInUse) {
    Imp = Predefinite();
    Single p, l, b, t, tr;
    Imp.ApproccioProgetto = 2;
    CoefficientiPaloA1(0, kTrivellato, p, l, b, t, tr);
    EXPECT_EQ(p, 1.35f);
    EXPECT_EQ(l, 1.15f);
    EXPECT_EQ(tr, 1.3f);  // never multiplied by the correlation factors here
    CoefficientiPaloA1N2(0, kMicropalo, p, l, b, t, tr);
    EXPECT_EQ(p, 1.0f);
    EXPECT_EQ(t, 1.1f);
    CoefficientiPaloA2(3, kInfisso, p, l, b, t, tr);
    EXPECT_EQ(t, 1.6f);
    EXPECT_EQ(tr, 1.45f);
    CoefficientiPaloA2N2(0, kInfisso, p, l, b, t, tr);
    EXPECT_EQ(p, 1.1f);
    EXPECT_EQ(tr, 1.45f);
    Imp.ApproccioProgetto = 1;
    CoefficientiPaloA1N2(0, kTrivellato, p, l, b, t, tr);
    EXPECT_EQ(p, 1.25f);
    EXPECT_EQ(b, 1.15f);
    Imp = Impostazioni{};
}

// A factor that is not positive never becomes a resistance of 0 or a ratio
// of 0: it is an error that names where it comes from.
TEST(CoefficientiPali, FactorsThatAreNotPositiveAreErrors) {
    Impostazioni imp = Predefinite();
    // Code 2 settings of an older block without the transverse column.
    for (int r = 1; r <= 6; ++r) imp.CoeffResistenzaPali[4][static_cast<std::size_t>(r)][5] = 0;
    CoefficientiPalo c = ScegliCoefficientiPalo(1, 0, kTrivellato, 2, 2, imp);
    EXPECT_EQ(c.Trasversale, 0.0f);
    Esito e = VerificaCoefficientiPalo(c, "elemento n. 12, combinazione n. 7");
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.messaggio,
              "Coefficiente parziale dei pali (trasversale) non valido: 0.000 (coefficienti di resistenza, tabella "
              "4, riga R3 statica), elemento n. 12, combinazione n. 7. I coefficienti devono essere positivi: "
              "correggere i coefficienti di resistenza dei pali nelle impostazioni; la verifica non viene eseguita.");

    struct Caso {
        const char* nome;
        void (*guasta)(Impostazioni&);
        Integer tipo, sisma;
        const char* cerca;
    } casi[] = {
        {"axial correlation 0", [](Impostazioni& i) { i.FattoreCorrelazioneAssiale = 0; }, 1, 0,
         "(punta) non valido: 0.000 (fattore di correlazione xi assiale = 0.000)"},
        {"transverse correlation negative", [](Impostazioni& i) { i.FattoreCorrelazioneTrasversale = -1.7f; }, 9, 0,
         "(trasversale) non valido: -2.465 (fattore di correlazione xi trasversale = -1.700)"},
        {"allowable seismic bulb 0", [](Impostazioni& i) { i.SicurezzaPaliTA[1][3] = 0; }, 0, 20,
         "(bulbo) non valido: 0.000 (coefficienti di sicurezza T.A. sismici)"},
        {"tension NaN",
         [](Impostazioni& i) { i.CoeffResistenzaPali[2][5][4] = std::numeric_limits<Single>::quiet_NaN(); }, 9, 40,
         "(trazione) non valido: nan (coefficienti di resistenza, tabella 2, riga R2 sismica)"},
        {"product beyond single precision", [](Impostazioni& i) { i.CoeffResistenzaPali[2][1][2] = 3.0e38f; }, 1, 0,
         "(laterale) non valido: inf"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Impostazioni guaste = Predefinite();
        k.guasta(guaste);
        c = ScegliCoefficientiPalo(k.tipo, k.sisma, kTrivellato, 6, 1, guaste);
        e = VerificaCoefficientiPalo(c, "");
        EXPECT_FALSE(e.ok);
        EXPECT_NE(e.messaggio.find(k.cerca), std::string::npos) << e.messaggio;
    }

    Mod.LinguaInglese = 1;
    e = VerificaCoefficientiPalo(ScegliCoefficientiPalo(1, 0, kTrivellato, 2, 2, imp), "");
    EXPECT_EQ(e.messaggio,
              "Pile partial factor (transverse) not valid: 0.000 (resistance factors, table 4, row R3 static). "
              "Factors must be positive: correct the pile resistance factors in the settings; the check is not "
              "made.");
    Mod.LinguaInglese = 0;
}

TEST(CoefficientiPali, ElementAndCombinationOfTheModel) {
    Mod = Modello{};
    Imp = Predefinite();
    Mod.Normativa = 2;
    Imp.ApproccioProgetto = 2;
    Mod.Elementi.ridimensiona(2);
    Mod.Elementi[2].TipoPalo = kMicropalo;
    Mod.Elementi[2].Numero = 12;
    Mod.CombElementi.ridimensiona(2, 3);
    Mod.CombElementi(2, 3).Tipo = 1;
    Mod.CombElementi(2, 3).Sisma = 150;
    Mod.CombElementi(2, 3).Numero = 7;
    Single p = 0, l = 0, b = 0, t = 0, tr = 0;
    EXPECT_TRUE(CoefficientiParzialiPalo(2, 3, p, l, b, t, tr).ok);
    EXPECT_FLOAT_EQ(p, 1.7f);  // table 4, R3 seismic, times 1.7
    EXPECT_FLOAT_EQ(t, 1.87f);
    EXPECT_FLOAT_EQ(tr, 2.21f);

    // The zero transverse factor of an old settings block: an error naming
    // the element and the combination.
    Imp.CoeffResistenzaPali[4][6][5] = 0;
    const Esito e = CoefficientiParzialiPalo(2, 3, p, l, b, t, tr);
    EXPECT_FALSE(e.ok);
    EXPECT_NE(e.messaggio.find("tabella 4, riga R3 sismica), elemento n. 12, combinazione n. 7."), std::string::npos);
    EXPECT_EQ(tr, 0.0f);

    // Indices outside the tables: an error, the outputs 1.
    for (auto [el, cmb] : {std::pair<Long, Long>{3, 1}, {2, 4}, {-1, 1}, {2, -1}}) {
        p = l = b = t = tr = 0;
        EXPECT_FALSE(CoefficientiParzialiPalo(el, cmb, p, l, b, t, tr).ok) << el << " " << cmb;
        EXPECT_EQ(p + l + b + t + tr, 5.0f);
    }
    Mod = Modello{};
    Imp = Impostazioni{};
}
