#include "piles/capacity/pile_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/messages.h"
#include "core/results.h"
#include "piles/capacity/cap_layout.h"
#include "piles/capacity/pile_records.h"
#include "piles/capacity/settlement_check.h"
#include "tests/piles/pile_capacity_test_support.h"

using namespace vantora;
using namespace vantora::prova_pali;

namespace {

constexpr Single kQp = 100000, kQs = 50000, kQb = 20000, kQn = 5000, kW = 3000;

class VerifichePaliTest : public ::testing::Test {
protected:
    void SetUp() override {
        Azzera();
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        CurvePali() = ServiziCurvePali{};
        Azzera();
    }

    // One pile element with `pali` piles and the given combinations; limit
    // loads as the constants above; every pile gets N and the transverse
    // force / limit load given per combination.
    void Prepara(const std::string& tipo, Long pali, const std::vector<CombElemento>& cmb) {
        ImpostaStratigrafie({{1, {{3000, Sabbia(30)}}}});
        ImpostaPali({{.tipo = tipo}}, cmb);
        RicreaRisultatiPali(1);
        RisultatoPali& r = Ris.RisultatiPali[1];
        DimensionaRisultatoElemento(r, Mod.Elementi[1].NumComb, pali);
        DimensionaRisultatiPali(1, pali, 1);
        r.Elemento = 1;
        r.PortataPunta = kQp;
        r.PortataLaterale = kQs;
        r.PortataBulbo = kQb;
        r.AttritoNegativo = kQn;
        r.PesoPalo = kW;
    }
    RisultatoPalo& Palo(Long p) { return Ris.RisultatiPali[1].Pali[p]; }

    RegistroMessaggi registro;
};

// Allowable stresses (2.5 everywhere): Rc = 20000 + 40000 + 8000 - 5000 -
// 3000 = 60000, Rt = 8000 + 20000 + 3000 = 31000.
TEST_F(VerifichePaliTest, VerticalCheckByAxialForce) {
    constexpr Single rc = 60000, rt = 31000;
    struct Caso {
        const char* nome;
        Single n;
        Single compressione, trazione;
        Long stato;
    } casi[] = {
        {"N = -0.8 Rc", -0.8f * rc, 0.8f, 0, 0},
        {"N = -1.2 Rc", -1.2f * rc, 1.2f, 0, 21},
        {"N = -Rc: ratio exactly 1 satisfies", -rc, 1.0f, 0, 0},
        {"N = 0: the tension branch", 0, 0, 0, 0},
        {"N = 1.25 Rt", 1.25f * rt, 0, 1.25f, 22},
        {"N = Rt", rt, 0, 1.0f, 0},
    };
    std::vector<CombElemento> cmb;
    for (const Caso& c : casi) cmb.push_back(Combinazione(0, c.n));
    Prepara("PAL", 1, cmb);
    for (Long c = 1; c <= static_cast<Long>(cmb.size()); ++c) Palo(1).SforzoAssiale[c] = cmb[c - 1].N;
    VerificaPaliElemento(1, 1, 1);
    for (Long c = 1; c <= static_cast<Long>(cmb.size()); ++c) {
        const Caso& k = casi[c - 1];
        SCOPED_TRACE(k.nome);
        EXPECT_FLOAT_EQ(Ris.RisultatiPali[1].ResistenzaCompressione[c], rc);
        EXPECT_FLOAT_EQ(Ris.RisultatiPali[1].ResistenzaTrazione[c], rt);
        EXPECT_NEAR(Palo(1).RapportoCompressione[c], k.compressione, 1e-6);
        EXPECT_NEAR(Palo(1).RapportoTrazione[c], k.trazione, 1e-6);
        EXPECT_EQ(Palo(1).StatoVerticale[c], k.stato);
        // No transverse limit load: not calculable.
        EXPECT_EQ(Palo(1).StatoOrizzontale[c], 30);
        EXPECT_FLOAT_EQ(Palo(1).RapportoOrizzontale[c], -1);
        EXPECT_FLOAT_EQ(Palo(1).ResistenzaTrasversale[c], -1);
    }
    EXPECT_TRUE(registro.messaggi.empty());

    // Negative friction and self-weight above the factored capacities: 20.
    Ris.RisultatiPali[1].AttritoNegativo = 70000;
    VerificaPaliElemento(1, 1, 1);
    EXPECT_EQ(Palo(1).StatoVerticale[1], 20);
    EXPECT_FLOAT_EQ(Palo(1).RapportoCompressione[1], -1);
    EXPECT_FLOAT_EQ(Palo(1).RapportoTrazione[1], 0);
    EXPECT_EQ(Palo(1).StatoVerticale[5], 22);  // a pile in tension never gets 20
}

// The design resistances per code of practice, design approach and
// combination type: the factor set of each row divides the limit loads.
TEST_F(VerifichePaliTest, DesignResistancesPerCodeAndApproach) {
    struct Caso {
        const char* nome;
        Integer normativa;
        Integer approccio;
        Integer tipo, sisma;
        Long tipoPalo;
        int tabella, riga;  // 0, 0: allowable stresses
        bool sismica;
    } casi[] = {
        {"allowable stresses, static", 6, 2, 0, 0, 2, 0, 0, false},
        {"allowable stresses, seismic", 6, 2, 0, 1, 2, 0, 0, true},
        {"A1 approach 1, bored: table 2 R1", 6, 1, 1, 0, 2, 2, 1, false},
        {"A1 approach 2, bored: table 2 R3", 6, 2, 1, 0, 2, 2, 3, false},
        {"A1 approach 2 seismic: table 2 R3 seismic", 6, 2, 1, 1, 2, 2, 6, false},
        {"A2, driven: table 1 R2", 6, 1, 9, 0, 1, 1, 2, false},
        {"code 2, A1 approach 1, driven: table 3 R1", 2, 1, 1, 0, 1, 3, 1, false},
        {"code 2, A2, bored: table 4 R2", 2, 2, 9, 0, 2, 4, 2, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Prepara("PAL", 1, {Combinazione(c.tipo, -10000, 1, c.sisma)});
        Mod.Normativa = c.normativa;
        Imp.ApproccioProgetto = c.approccio;
        Mod.Elementi[1].TipoPalo = c.tipoPalo;
        // Distinct factors in every table, row and column.
        for (int t = 1; t <= 4; ++t)
            for (int r = 1; r <= 6; ++r)
                for (int k = 1; k <= 6; ++k)
                    Imp.CoeffResistenzaPali[t][r][k] = 1.0f + 0.1f * static_cast<Single>(t) + 0.01f * static_cast<Single>(r) +
                                                       0.001f * static_cast<Single>(k);
        Imp.SicurezzaPaliTA[1] = {0, 3.1f, 3.2f, 3.3f, 3.4f, 3.5f, 5};
        Single f[6];
        for (int k = 1; k <= 5; ++k) {
            if (c.tabella == 0)
                f[k] = Imp.SicurezzaPaliTA[c.sismica ? 1 : 0][k];
            else
                f[k] = Imp.CoeffResistenzaPali[c.tabella][c.riga][k] *
                       (k == 5 ? Imp.FattoreCorrelazioneTrasversale : Imp.FattoreCorrelazioneAssiale);
        }
        Palo(1).SforzoAssiale[1] = -10000;
        Palo(1).PortataTrasversale[1] = 8000;
        Palo(1).SforzoTrasversale[1] = 1000;
        VerificaPaliElemento(1, 1, 1);
        const Single rc = kQs / f[2] + kQp / f[1] + kQb / f[3] - kQn - kW;
        const Single rt = kQb / f[4] + kQs / f[4] + kW;
        EXPECT_NEAR(Ris.RisultatiPali[1].ResistenzaCompressione[1], rc, 0.01);
        EXPECT_NEAR(Ris.RisultatiPali[1].ResistenzaTrazione[1], rt, 0.01);
        EXPECT_NEAR(Palo(1).RapportoCompressione[1], 10000 / rc, 1e-6);
        EXPECT_NEAR(Palo(1).ResistenzaTrasversale[1], 8000 / f[5], 1e-3);
        EXPECT_NEAR(Palo(1).RapportoOrizzontale[1], 1000 / (8000 / f[5]), 1e-6);
        EXPECT_TRUE(registro.messaggi.empty());
    }
}

TEST_F(VerifichePaliTest, TransverseCheck) {
    // A1 approach 2, static, bored pile: transverse factor 1.3 x 1.7 = 2.21.
    Prepara("PAL", 1, {Combinazione(1, -1000), Combinazione(1, -1000), Combinazione(1, -1000), Combinazione(1, -1000)});
    Imp.ApproccioProgetto = 2;
    Mod.Normativa = 6;
    const Single h = 10000;
    const Single portate[] = {h, h, 0, -1000};
    const Single forze[] = {h / 2, h / 4, 100, 100};
    for (Long c = 1; c <= 4; ++c) {
        Palo(1).PortataTrasversale[c] = portate[c - 1];
        Palo(1).SforzoTrasversale[c] = forze[c - 1];
    }
    VerificaPaliElemento(1, 1, 1);
    EXPECT_NEAR(Palo(1).ResistenzaTrasversale[1], h / 2.21, 0.01);
    EXPECT_NEAR(Palo(1).RapportoOrizzontale[1], 1.105, 1e-5);
    EXPECT_EQ(Palo(1).StatoOrizzontale[1], 31);
    EXPECT_NEAR(Palo(1).RapportoOrizzontale[2], 0.5525, 1e-5);
    EXPECT_EQ(Palo(1).StatoOrizzontale[2], 0);
    for (Long c : {3, 4}) {
        EXPECT_EQ(Palo(1).StatoOrizzontale[c], 30);
        EXPECT_FLOAT_EQ(Palo(1).ResistenzaTrasversale[c], -1);
        EXPECT_FLOAT_EQ(Palo(1).RapportoOrizzontale[c], -1);
    }
}

// A cap of 3 piles and 4 combinations: the resistances stored once per
// combination with equal values, one entry per pile and enabled combination;
// a combination not enabled for bearing keeps its zeros but still gets its
// settlement.
TEST_F(VerifichePaliTest, CapAndEnabledCombinations) {
    Prepara("PLP 6", 3,
            {Combinazione(0, -30000), Combinazione(2, -30000, 2), Combinazione(0, -90000, 3), Combinazione(0, 6000, 4)});
    Mod.FlagCombPortanza.fill(0);
    Mod.FlagCombPortanza[0] = 1;  // allowable stresses, static
    Mod.FlagCombCedimenti.fill(0);
    Mod.FlagCombCedimenti[10] = 1;  // rare combinations
    ServiziCurvePali& s = CurvePali();
    s.Calcola = [](Integer, Integer) { return std::string(); };
    s.NumPunti = [](Integer, Long) { return Integer{3}; };
    s.Punto = [](Integer, Long, Long k) { return PuntoCurvaPalo{static_cast<Single>(k - 1), 200.0f * (k - 1)}; };
    for (Long p = 1; p <= 3; ++p)
        for (Long c = 1; c <= 4; ++c) Palo(p).SforzoAssiale[c] = Mod.CombElementi(1, c).N / 3;
    VerificaPaliElemento(1, 3, 1);
    const RisultatoPali& r = Ris.RisultatiPali[1];
    for (Long c : {1, 3, 4}) {
        EXPECT_FLOAT_EQ(r.ResistenzaCompressione[c], 60000) << c;
        EXPECT_FLOAT_EQ(r.ResistenzaTrazione[c], 31000) << c;
    }
    EXPECT_FLOAT_EQ(r.ResistenzaCompressione[2], 0);
    for (Long p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(Palo(p).RapportoCompressione[1], 10000.0 / 60000, 1e-6);
        EXPECT_NEAR(Palo(p).RapportoCompressione[3], 0.5, 1e-6);
        EXPECT_NEAR(Palo(p).RapportoTrazione[4], 2000.0 / 31000, 1e-6);
        // Not enabled for bearing: nothing written but the settlement.
        EXPECT_FLOAT_EQ(Palo(p).RapportoCompressione[2], 0);
        EXPECT_EQ(Palo(p).StatoOrizzontale[2], 0);
        EXPECT_NEAR(Palo(p).Cedimento[2], 0.5, 1e-6);  // 100 kN on (0,0)-(1,200)
        EXPECT_FLOAT_EQ(Palo(p).Cedimento[1], 0);      // enabled for bearing only
        EXPECT_FLOAT_EQ(Palo(p).RapportoCompressione[0], 0);  // slot 0 untouched
    }
    // No bearing combination at all: only the settlements.
    Prepara("PAL", 1, {Combinazione(2, -30000)});
    Mod.NumCmbValidePortanza = 0;
    Palo(1).SforzoAssiale[1] = -30000;
    VerificaPaliElemento(1, 1, 1);
    EXPECT_EQ(Palo(1).StatoOrizzontale[1], 0);
    EXPECT_FLOAT_EQ(Ris.RisultatiPali[1].ResistenzaCompressione[1], 0);
    EXPECT_NEAR(Palo(1).Cedimento[1], 1.5, 1e-6);
}

// A factor that is not positive: reported once for the element; the checks
// that divide by it are marked not calculable (never left at 0, which reads
// as satisfied), the other checks of the combination are made, the next
// combination is checked and the settlements are still read.
TEST_F(VerifichePaliTest, UnusableFactorsMarkTheirChecksNotCalculable) {
    struct Caso {
        const char* nome;
        int colonna;   // column of the zeroed factor: 1 tip, 4 tension, 5 transverse
        Single n;      // axial force of both piles, both combinations
        Long verticale;       // vertical code in combination 1
        Single compressione;  // compression ratio in combination 1
        Long orizzontale;     // horizontal code in combination 1
        Single orizzontaleRapporto;
    };
    // Allowable stresses, static: Rc = 60000, Rt = 31000 (above); transverse
    // limit load 10000 / 2.5 = 4000 against a force of 1000: ratio 0.25.
    const Caso casi[] = {
        {"tip factor 0, compressed pile", 1, -12000, 20, -1.0f, 0, 0.25f},
        {"transverse factor 0", 5, -12000, 0, 0.2f, 30, -1.0f},
        {"tension factor 0, compressed pile", 4, -12000, 0, 0.2f, 0, 0.25f},
        {"tension factor 0, pile in tension", 4, 6200, 0, 0.0f, 0, 0.25f},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        registro.messaggi.clear();
        Prepara("PLP 5", 2, {Combinazione(0, 0), Combinazione(0, 0, 2), Combinazione(0, 0, 3, 1)});
        Imp.SicurezzaPaliTA[0][static_cast<std::size_t>(k.colonna)] = 0;
        for (Long p = 1; p <= 2; ++p)
            for (Long c = 1; c <= 3; ++c) {
                Palo(p).SforzoAssiale[c] = k.n;
                Palo(p).PortataTrasversale[c] = 10000;
                Palo(p).SforzoTrasversale[c] = 1000;
            }
        VerificaPaliElemento(1, 2, 1);
        ASSERT_EQ(registro.messaggi.size(), 1u) << "one message for the element";
        EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
        EXPECT_NE(registro.messaggi[0].testo.find("combinazione n. 1"), std::string::npos)
            << registro.messaggi[0].testo;
        for (Long p = 1; p <= 2; ++p)
            for (Long c = 1; c <= 2; ++c) {
                SCOPED_TRACE(c);
                EXPECT_EQ(Palo(p).StatoVerticale[c], k.verticale);
                EXPECT_NEAR(Palo(p).RapportoCompressione[c], k.compressione, 1e-6);
                EXPECT_FLOAT_EQ(Palo(p).RapportoTrazione[c], 0);
                EXPECT_EQ(Palo(p).StatoOrizzontale[c], k.orizzontale);
                EXPECT_NEAR(Palo(p).RapportoOrizzontale[c], k.orizzontaleRapporto, 1e-6);
                EXPECT_FLOAT_EQ(Palo(p).Cedimento[c], CedimentoPaloNonCalcolato);
            }
        // The seismic combination takes the other factor set, all usable:
        // every check made.
        EXPECT_EQ(Palo(1).StatoOrizzontale[3], 0);
        EXPECT_GT(Palo(1).RapportoOrizzontale[3], 0);
        EXPECT_GT(Palo(1).RapportoCompressione[3] + Palo(1).RapportoTrazione[3], 0);
    }
}

// What the checks of an element report as made: a check that divides by an
// unusable factor, a transverse check without limit load, an element
// without limit loads and a combination not enabled for bearing make none.
TEST_F(VerifichePaliTest, ReportsTheChecksItMade) {
    struct Caso {
        const char* nome;
        int colonna;         // column of the zeroed factor (0 none): 1 tip, 4 tension, 5 transverse
        Single trasversale;  // transverse limit load
        Long stato;          // element status
        bool portanza;       // combination enabled for bearing
        VerifichePaliEseguite atteso;
    } casi[] = {
        {"every check", 0, 10000, 0, true, {true, true, true}},
        {"tip factor 0", 1, 10000, 0, true, {false, true, true}},
        {"tension factor 0", 4, 10000, 0, true, {true, false, true}},
        {"transverse factor 0", 5, 10000, 0, true, {true, true, false}},
        {"no transverse limit load", 0, 0, 0, true, {true, true, false}},
        {"no Broms mechanism", 0, -1000, 0, true, {true, true, false}},
        {"failure wedge beyond the stratigraphy", 0, 10000, kStatoCuneoOltreStratigrafia, true, {false, false, true}},
        {"settlements only", 0, 10000, 0, false, {}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Prepara("PLP 5", 2, {Combinazione(0, -12000), Combinazione(0, 6000, 2)});
        if (k.colonna != 0) Imp.SicurezzaPaliTA[0][static_cast<std::size_t>(k.colonna)] = 0;
        if (!k.portanza) Mod.NumCmbValidePortanza = 0;
        Ris.RisultatiPali[1].Stato = k.stato;
        for (Long p = 1; p <= 2; ++p)
            for (Long c = 1; c <= 2; ++c) {
                Palo(p).PortataTrasversale[c] = k.trasversale;
                Palo(p).SforzoTrasversale[c] = 1000;
            }
        EXPECT_EQ(VerificaPaliElemento(1, 2, 1), k.atteso);
    }
}

// Trapped errors: reported with the element, pile and combination; nothing
// that is not a number reaches a record.
TEST_F(VerifichePaliTest, FaultsAreReportedNeverStored) {
    // A zero Rt (no shaft, bulb or self-weight) on a pile with N = 0: the
    // trapped division by zero names the element, pile and combination, and
    // the rest of the element keeps its zeros.
    registro.messaggi.clear();
    Prepara("PLP 5", 2, {Combinazione(0, 0), Combinazione(0, -1000, 2)});
    RisultatoPali& r = Ris.RisultatiPali[1];
    r.PortataLaterale = r.PortataBulbo = r.PesoPalo = 0;
    VerificaPaliElemento(1, 2, 1);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo.rfind("Error portanza pali V - 11\r\n", 0), 0u);
    EXPECT_NE(registro.messaggi[0].testo.find("\r\nControllare Fond 1, palo 1, cmb 1"), std::string::npos);
    EXPECT_FLOAT_EQ(Palo(1).RapportoTrazione[1], 0);
    EXPECT_FLOAT_EQ(Palo(2).RapportoCompressione[2], 0);
    EXPECT_EQ(Palo(2).StatoOrizzontale[2], 0);

    // A record without its pile array: reported, nothing written.
    registro.messaggi.clear();
    RicreaRisultatiPali(1);
    VerificaPaliElemento(1, 2, 1);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo.rfind("Error portanza pali V - 9\r\n", 0), 0u);
    EXPECT_TRUE(Ris.RisultatiPali[1].Pali.vuoto());
}

}  // namespace
