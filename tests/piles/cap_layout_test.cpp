#include "piles/capacity/cap_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "piles/capacity/pile_records.h"

using namespace vantora;

namespace {

struct Punto {
    double x, y;
};

CombElemento Azioni(Single n, Single fx, Single fy, Single m1, Single m2, Single mz) {
    CombElemento c;
    c.N = n;
    c.TL = fx;
    c.TB = fy;
    c.EccB = m1;
    c.EccL = m2;
    c.TTmin = mz;
    return c;
}

// One pile element (index 1, position 1) of the given layout with its
// combination columns.
class Plinto : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Ris = Risultati{};
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        Mod = Modello{};
        Ris = Risultati{};
    }

    Long Prepara(const std::string& codice, Single ix, Single iy, const std::vector<CombElemento>& combinazioni,
                 Long pali) {
        Mod.Elementi.ridimensiona(1);
        Mod.NumElementi = 1;
        Elemento& e = Mod.Elementi[1];
        e.Tipo = Testo10(codice);
        e.InterasseX = ix;
        e.InterasseY = iy;
        e.NumComb = static_cast<Long>(combinazioni.size());
        Mod.CombElementi.ridimensiona(1, e.NumComb);
        for (Long c = 1; c <= e.NumComb; ++c) Mod.CombElementi(1, c) = combinazioni[static_cast<std::size_t>(c - 1)];
        RicreaRisultatiPali(1);
        DimensionaRisultatoElemento(Ris.RisultatiPali[1], e.NumComb, pali);
        PosizioniPaliPlinto(codice, 1, 1);
        Ris.RisultatiPali[1].Elemento = 1;
        RipartizioneCarichiPali(1, pali, 1);
        return pali;
    }

    const RisultatoPalo& Palo(Long p) { return Ris.RisultatiPali[1].Pali[p]; }

    RegistroMessaggi registro;
};

}  // namespace

TEST(PosizioniPali, LayoutsAsTabled) {
    struct Caso {
        const char* codice;
        Single ix, iy;
        std::vector<Punto> attese;
    } casi[] = {
        {"PAL", 100, 200, {{0, 0}}},
        {"PLP 4", 100, 200, {{0, 0}}},
        {"PLP 5", 200, 300, {{-100, 0}, {100, 0}}},
        {"PLP 6", 100, 300, {{50, -28.8675}, {0, 57.735}, {-50, -28.8675}}},
        {"PLP 7", 200, 100, {{100, 50}, {-100, 50}, {-100, -50}, {100, -50}}},
        {"PLP 7 with IY 0", 200, 0, {{100, 0}, {-100, 0}, {-100, 0}, {100, 0}}},
        {"PLP 8", 10, 20, {{0, 0}, {-10, 10}, {10, 10}, {10, -10}, {-10, -10}}},
        {"PLP 9", 100, 300, {{-50, -68.8191}, {-80.9017, 26.2866}, {0, 85.0651}, {80.9017, 26.2866}, {50, -68.8191}}},
        {"PLP 10", 150, 100, {{-150, 50}, {0, 50}, {150, 50}, {150, -50}, {0, -50}, {-150, -50}}},
        {"PLP 5 with IX 0", 0, 300, {{0, 0}, {0, 0}}},
        // Exact comparison: no layout for other spellings.
        {"PLP 5 ", 200, 300, {}},
        {"plp 5", 200, 300, {}},
        {"PLP 11", 200, 300, {}},
        {"", 200, 300, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        std::string codice = c.codice;
        if (codice.find(" with ") != std::string::npos) codice = codice.substr(0, codice.find(" with "));
        const std::vector<PosizionePalo> p = PosizioniDisposizione(codice, c.ix, c.iy);
        ASSERT_EQ(p.size(), c.attese.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].X, c.attese[i].x, 1e-4) << "pile " << i + 1;
            EXPECT_NEAR(p[i].Y, c.attese[i].y, 1e-4) << "pile " << i + 1;
        }
    }
}

TEST_F(Plinto, PositionsAndSizingOfThePileRecords) {
    Prepara("PLP 8", 10, 20, {Azioni(0, 0, 0, 0, 0, 0), Azioni(0, 0, 0, 0, 0, 0), Azioni(0, 0, 0, 0, 0, 0)}, 5);
    const RisultatoPali& r = Ris.RisultatiPali[1];
    ASSERT_EQ(r.Pali.limite(), 5);
    EXPECT_EQ(r.Pali[0], RisultatoPalo{});  // entry 0: no position, no arrays
    EXPECT_EQ(r.Pali[2].X, -10.0f);
    EXPECT_EQ(r.Pali[2].Y, 10.0f);
    for (Long p = 1; p <= 5; ++p) {
        const RisultatoPalo& q = r.Pali[p];
        const Long limiti[] = {q.NumeroCombinazione.limite(),   q.StatoVerticale.limite(),
                               q.StatoOrizzontale.limite(),     q.TipoCombinazione.limite(),
                               q.SforzoAssiale.limite(),        q.SforzoTrasversale.limite(),
                               q.MomentoTesta.limite(),         q.PortataTrasversale.limite(),
                               q.ResistenzaTrasversale.limite(), q.RapportoCompressione.limite(),
                               q.RapportoTrazione.limite(),     q.RapportoOrizzontale.limite(),
                               q.Cedimento.limite(),            q.Riservato.limite(),
                               q.MomentoResistente.limite(),    q.MomentoUltimo.limite(),
                               q.ProfonditaMeccanismo.limite(), q.MeccanismoRottura.limite()};
        for (Long l : limiti) EXPECT_EQ(l, 3) << "pile " << p;
        EXPECT_EQ(q.TipoCombinazione[0], "");
        EXPECT_EQ(q.TipoCombinazione[1], "0");
    }

    // Re-dimensioning keeps what the arrays hold.
    Ris.RisultatiPali[1].Pali[3].Cedimento[2] = 4.5f;
    Mod.Elementi[1].NumComb = 4;
    DimensionaRisultatiPali(1, 5, 1);
    EXPECT_EQ(Palo(3).Cedimento.limite(), 4);
    EXPECT_EQ(Palo(3).Cedimento[2], 4.5f);
    EXPECT_EQ(Palo(3).X, 10.0f);

    // No combinations: arrays with the single index 0.
    Prepara("PAL", 0, 0, {}, 1);
    EXPECT_EQ(Palo(1).SforzoAssiale.limite(), 0);
    EXPECT_EQ(Palo(1).MeccanismoRottura.limite(), 0);
    EXPECT_TRUE(registro.messaggi.empty());
}

TEST_F(Plinto, PositionsWriteOnlyThePilesTheRecordHas) {
    Mod.Elementi.ridimensiona(1);
    Mod.Elementi[1].InterasseX = 100;
    RicreaRisultatiPali(1);
    DimensionaRisultatoElemento(Ris.RisultatiPali[1], 0, 1);
    PosizioniPaliPlinto("PLP 5", 1, 1);  // two piles on a record of one
    EXPECT_EQ(Palo(1).X, -50.0f);
    PosizioniPaliPlinto("PLP 5", 2, 1);  // positions and elements outside
    PosizioniPaliPlinto("PLP 5", 1, 7);
    PosizioniPaliPlinto("PLP 5", -1, -1);
    RicreaRisultatiPali(1);
    PosizioniPaliPlinto("PLP 5", 1, 1);  // a record without pile array
    EXPECT_TRUE(Ris.RisultatiPali[1].Pali.vuoto());
}

TEST_F(Plinto, SharesOfTheCapActions) {
    struct Atteso {
        Long palo;
        double n, t, m;
    };
    struct Caso {
        const char* nome;
        const char* codice;
        Single ix, iy;
        CombElemento azioni;
        Long pali;
        std::vector<Atteso> attesi;
    } casi[] = {
        // A single pile takes N, the resultant of Fx, Fy and of M1, M2; no torque.
        {"PAL", "PAL", 0, 0, Azioni(-900, 30, 40, 300, 400, 50), 1, {{1, -900, 50, 500}}},
        {"PLP 4", "PLP 4", 100, 100, Azioni(-900, 30, 40, 300, 400, 50), 1, {{1, -900, 50, 500}}},
        // Two piles: M1 by axial forces, M2 as head moments.
        {"PLP 5", "PLP 5", 200, 0, Azioni(-800, 0, 0, 600, 80, 0), 2, {{1, -403, 0, 40}, {2, -397, 0, 40}}},
        // Zero spacing: the moment term is dropped, each pile takes N / 2.
        {"PLP 5 IX 0", "PLP 5", 0, 0, Azioni(-800, 10, 0, 600, 80, 30), 2, {{1, -400, 5, 40}, {2, -400, 5, 40}}},
        // Torque only: each pile at r = 141.421 takes Mz / r.
        {"PLP 7 torque",
         "PLP 7",
         200,
         200,
         Azioni(0, 0, 0, 0, 0, 500),
         4,
         {{1, 0, 3.5355339, 0}, {2, 0, 3.5355339, 0}, {3, 0, 3.5355339, 0}, {4, 0, 3.5355339, 0}}},
        // Moments on a rectangle: N / 4 + M1 x / sum x2 + M2 y / sum y2.
        {"PLP 7 moments",
         "PLP 7",
         200,
         100,
         Azioni(-1000, 0, 0, 4000, -2000, 0),
         4,
         {{1, -250 + 10 - 10, 0, 0}, {2, -250 - 10 - 10, 0, 0}, {3, -250 - 10 + 10, 0, 0}, {4, -250 + 10 + 10, 0, 0}}},
        // The centre pile: N / 5 and no torque force; a corner pile at
        // (IX, IY/2) = (100, 50) takes Fx / 5 plus the torque force.
        {"PLP 8",
         "PLP 8",
         100,
         100,
         Azioni(-1000, 50, 0, 0, 0, 1000),
         5,
         {{1, -200, 10, 0}, {3, -200, std::hypot(10 - 50.0 / 111.80339887 * 1000 / 111.80339887,
                                                      100.0 / 111.80339887 * 1000 / 111.80339887),
                                0}}},
        // Horizontal forces shared equally on a row of six.
        {"PLP 10", "PLP 10", 100, 100, Azioni(-600, 60, -120, 0, 0, 0), 6, {{2, -100, std::hypot(10.0, 20.0), 0}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Prepara(c.codice, c.ix, c.iy, {c.azioni}, c.pali);
        for (const Atteso& a : c.attesi) {
            SCOPED_TRACE(a.palo);
            EXPECT_NEAR(Palo(a.palo).SforzoAssiale[1], a.n, 1e-3);
            EXPECT_NEAR(Palo(a.palo).SforzoTrasversale[1], a.t, 1e-4);
            EXPECT_NEAR(Palo(a.palo).MomentoTesta[1], a.m, 1e-4);
        }
    }
    EXPECT_TRUE(registro.messaggi.empty());
}

// Each pile takes the whole torque over its own distance: the couple the
// four forces of a square cap balance is four times Mz, the safe side of the
// rigid-cap share Mz r / sum r^2.
TEST_F(Plinto, TorqueShareIsOnTheSafeSide) {
    Prepara("PLP 7", 200, 200, {Azioni(0, 0, 0, 0, 0, 500)}, 4);
    double coppia = 0;
    for (Long p = 1; p <= 4; ++p) {
        const double r = std::hypot(Palo(p).X, Palo(p).Y);
        coppia += Palo(p).SforzoTrasversale[1] * r;
    }
    EXPECT_NEAR(coppia, 4 * 500.0, 1e-2);
}

TEST_F(Plinto, EveryColumnRecordsItsNumberAndType) {
    CombElemento a = Azioni(0, 0, 0, 0, 0, 0);
    a.Numero = 17;
    a.Tipo = 9;
    CombElemento b = Azioni(-300, 0, 0, 0, 0, 0);
    b.Numero = 3;
    b.Tipo = 10;
    b.Sisma = 150;
    Prepara("PLP 6", 120, 0, {a, b}, 3);
    for (Long p = 1; p <= 3; ++p) {
        EXPECT_EQ(Palo(p).NumeroCombinazione[1], 17);
        EXPECT_EQ(Palo(p).TipoCombinazione[1], "9");
        EXPECT_EQ(Palo(p).SforzoAssiale[1], 0.0f);
        EXPECT_EQ(Palo(p).SforzoTrasversale[1], 0.0f);
        EXPECT_EQ(Palo(p).NumeroCombinazione[2], 3);
        EXPECT_EQ(Palo(p).TipoCombinazione[2], "10");
        EXPECT_NEAR(Palo(p).SforzoAssiale[2], -100.0f, 1e-4);
        EXPECT_EQ(Palo(p).NumeroCombinazione[0], 0);
        EXPECT_EQ(Palo(p).TipoCombinazione[0], "");
    }
}

TEST_F(Plinto, ErrorsAreTrappedAndStopTheElement) {
    // An overflow in the second column (a moment share beyond single
    // precision): the first column stays, pile 1 has the number of the
    // second written before the failure, the rest stays 0.
    CombElemento grande = Azioni(-800, 0, 0, 3.0e38f, 0, 0);
    grande.Numero = 5;
    CombElemento terza = Azioni(-800, 0, 0, 0, 0, 0);
    terza.Numero = 6;
    Prepara("PLP 5", 0.02f, 0, {Azioni(-800, 0, 0, 0, 0, 0), grande, terza}, 2);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, TestoErroreCalcolo("Error portanza pali V - ", 6));
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
    EXPECT_EQ(registro.messaggi[0].titolo, "Vantora");
    EXPECT_EQ(Palo(1).SforzoAssiale[1], -400.0f);
    EXPECT_EQ(Palo(2).SforzoAssiale[1], -400.0f);
    EXPECT_EQ(Palo(1).SforzoAssiale[3], 0.0f);
    EXPECT_EQ(Palo(1).NumeroCombinazione[2], 5);
    EXPECT_EQ(Palo(2).NumeroCombinazione[2], 0);
    EXPECT_EQ(Palo(1).NumeroCombinazione[3], 0);
    for (Long c = 1; c <= 3; ++c)
        for (Long p = 1; p <= 2; ++p) EXPECT_TRUE(std::isfinite(Palo(p).SforzoAssiale[c]));

    // More piles than the record holds: an index error, trapped.
    registro.messaggi.clear();
    Mod.Elementi.ridimensiona(1);
    Mod.Elementi[1].NumComb = 0;
    RicreaRisultatiPali(1);
    DimensionaRisultatoElemento(Ris.RisultatiPali[1], 0, 1);
    RipartizioneCarichiPali(1, 2, 1);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, TestoErroreCalcolo("Error portanza pali V - ", 9));
    registro.messaggi.clear();
    RipartizioneCarichiPali(4, 1, 1);  // a position outside the results
    RipartizioneCarichiPali(1, 1, 9);  // an element outside the model
    EXPECT_EQ(registro.messaggi.size(), 2u);
}
