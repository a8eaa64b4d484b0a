#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "core/checked_math.h"
#include "core/results.h"
#include "piles/capacity/pile_profile.h"
#include "piles/lateral/broms.h"
#include "piles/lateral/mechanisms.h"
#include "piles/sections/pile_sections.h"
#include "piles/sections/resisting_moment.h"
#include "tests/piles/broms_test_support.h"
#include "tests/piles/sezione_esatta.h"

using namespace vantora;
using namespace vantora::prova;

namespace {

// --- Choice of the governing candidate ---------------------------------------

TEST(SceltaBroms, OperatoreMinMaxVec) {
    const CandidatoBroms fallback{-1000, 0, -1}, zero{0, 0, 0};
    auto lista = [&](std::vector<CandidatoBroms> m) {
        std::vector<CandidatoBroms> l{fallback};
        l.insert(l.end(), m.begin(), m.end());
        l.push_back(zero);
        return l;
    };
    struct Caso {
        const char* nome;
        std::vector<CandidatoBroms> lista;
        Integer minimo;
        Integer gerarchia;
    };
    const std::vector<Caso> casi = {
        {"tre positivi", lista({{300, 1, 1}, {100, 2, 2}, {200, 3, 3}}), 2, 1},
        {"due minimi uguali: il primo", lista({{300, 1, 1}, {100, 2, 2}, {100, 3, 3}}), 2, 1},
        {"primo negativo", lista({{-1000, 0, 1}, {500, 2, 2}, {400, 3, 3}}), 3, 2},
        {"solo -1000", lista({{-1000, 0, 1}, {-1000, 0, 3}}), 1, 0},
        {"primo nullo", lista({{0, 0, 2}, {0, 0, 3}}), 1, 1},
        {"negativo diverso da -1000", lista({{-5, 7, 1}, {300, 2, 3}}), 2, 2},
        {"nessun meccanismo", lista({}), 1, 1},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(OperatoreMinMaxVec(c.lista, 0), c.minimo) << c.nome;
        EXPECT_EQ(OperatoreMinMaxVec(c.lista, 1), c.gerarchia) << c.nome;
        EXPECT_EQ(OperatoreMinMaxVec(c.lista, 2), 0) << c.nome;
    }
    RegistroProva messaggi;
    EXPECT_EQ(OperatoreMinMaxVec({fallback}, 0), 0);
    ASSERT_EQ(messaggi.registro.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.registro.messaggi[0].testo.rfind(kTagOperatoreMinMaxVec, 0), 0u);
}

// --- The element ----------------------------------------------------------------

class PortanzaBroms : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostazioniBroms(0);
        Mod.Normativa = 5;
    }
    void TearDown() override {
        Mod = Modello{};
        Ris = Risultati{};
        SezioniPali.svuota();
    }

    static Long Calcola(Single efficienza = 1) {
        Long stato = 12345;
        PortanzaTrasversaleBroms(1, 1, stato, efficienza);
        return stato;
    }

    // A mechanism computed directly on the profile the calculation left.
    static CandidatoBroms Diretto(bool vincolata, Integer id, Single e, double momento) {
        const ProfiloPaloLavoro& p = ProfiloPaloCorrente();
        const Elemento& el = Mod.Elementi[1];
        ContestoBroms ctx;
        PreparaContestoBroms(ctx, p, el.DiametroPalo, el.LunghezzaPalo);
        const Single z0 = el.QuotaBase + el.TrattoSvettante;
        const Long q = p.IDTerrenoStratificato(z0, p.NumStratiLavoro);
        const Long r = p.StratoSottoQuota(el.QuotaBase + el.LunghezzaPalo) - 1;
        CandidatoBroms c;
        c.Meccanismo = id;
        if (vincolata && id == 1) DefineMeccABlockedHead(ctx, q, r, e, z0, momento, c.CaricoLimite, c.Profondita);
        if (vincolata && id == 2) DefineMeccBFreeHead(ctx, q, r, e, z0, momento, c.CaricoLimite, c.Profondita);
        if (vincolata && id == 3) DefineMeccBFreeHead2(ctx, q, r, e, z0, momento, c.CaricoLimite, c.Profondita);
        if (!vincolata && id == 1) DefineMeccAFreeHead(ctx, q, r, e, z0, momento, c.CaricoLimite, c.Profondita);
        if (!vincolata && id == 3) DefineMeccBFreeHead3(ctx, q, r, e, z0, momento, c.CaricoLimite, c.Profondita);
        return c;
    }

    RegistroProva messaggi;
};

// Restrained short pile against the closed forms: clay 9 cu D (L - 1.5 D),
// sand 1.5 gamma L^2 D Kp (head and ground at 0, no water, no free length).
TEST_F(PortanzaBroms, FormeChiuseCortoVincolato) {
    struct Caso {
        const char* nome;
        Terreno suolo;
        Integer controllo;
        double atteso;
        double tolleranzaRelativa;
    };
    const double D = 60, L = 1000;
    const std::vector<Caso> casi = {
        {"argilla", Argilla(0.5f), 0, 9 * 0.5 * D * (L - 1.5 * D), 1e-6},
        {"argilla, controllo plastico con momento manuale grande", Argilla(0.5f), 1, 9 * 0.5 * D * (L - 1.5 * D),
         1e-6},
        {"sabbia", Sabbia(30), 0, 1.5 * 0.0018 * L * L * D * Kp(30), 1e-5},
        {"sabbia, controllo plastico con momento manuale grande", Sabbia(30), 1, 1.5 * 0.0018 * L * L * D * Kp(30),
         1e-5},
    };
    for (const Caso& c : casi) {
        ModelloPalo m({{1500, c.suolo}});
        Imp.ControlloPlastico = c.controllo;
        Imp.IpotesiPaloIntermedio = 0;
        Imp.IpotesiPaloLungo = 0;
        ASSERT_EQ(Calcola(), 0) << c.nome;
        for (Long comb = 1; comb <= 2; ++comb) {
            EXPECT_NEAR(m.Palo().PortataTrasversale[comb], c.atteso, c.tolleranzaRelativa * c.atteso) << c.nome;
            EXPECT_EQ(m.Palo().ProfonditaMeccanismo[comb], 1100.0f) << c.nome;
            EXPECT_EQ(m.Palo().MeccanismoRottura[comb], 1) << c.nome;
            EXPECT_EQ(m.Palo().MomentoResistente[comb], 1e12f) << c.nome;
            EXPECT_EQ(m.Palo().MomentoUltimo[comb], 1e12f) << c.nome;
        }
    }
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// Which mechanisms run for each head restraint, section state, reinforcement
// flag and switch, and which one governs. Clay cu 0.5, D 60, L 1000,
// manual moment 2e7 daN cm: restrained short 245700, intermediate about
// 116300, long about 124700; free short about 89100, long about 82400.
TEST_F(PortanzaBroms, SceltaDelMeccanismo) {
    struct Caso {
        const char* nome;
        bool vincolata;
        Integer stato;
        Long armature;
        Integer corto, intermedio, lungo;
        Integer gerarchia;
        Integer meccanismo;  // expected governing id (0: nothing evaluated)
        double momentoAtteso;
    };
    const double My = 2e7;
    const std::vector<Caso> casi = {
        {"vincolata, tutti, minimo", true, 1, 1, 1, 1, 1, 0, 2, My},
        {"vincolata, tutti, gerarchia", true, 1, 1, 1, 1, 1, 1, 1, My},
        {"vincolata, sezione non assegnata: solo corto", true, 0, 1, 1, 1, 1, 0, 1, 0},
        {"vincolata, armature non definite: solo corto", true, 1, 0, 1, 1, 1, 0, 1, My},
        {"vincolata, senza corto", true, 1, 1, 0, 1, 1, 0, 2, My},
        {"vincolata, solo lungo", true, 1, 1, 0, 0, 1, 0, 3, My},
        {"vincolata, nessuno", true, 1, 1, 0, 0, 0, 0, 0, My},
        {"vincolata, nessuno, gerarchia", true, 1, 1, 0, 0, 0, 1, 0, My},
        {"libera, tutti, minimo", false, 1, 1, 1, 1, 1, 0, 3, My},
        {"libera, tutti, gerarchia", false, 1, 1, 1, 1, 1, 1, 1, My},
        {"libera, sezione non assegnata", false, 0, 1, 1, 1, 1, 0, 0, 0},
        {"libera, armature non definite", false, 1, 0, 1, 1, 1, 1, 0, My},
        {"libera, solo corto", false, 1, 1, 1, 1, 0, 0, 1, My},
    };
    for (const Caso& c : casi) {
        ModelloPalo m({{1500, Argilla(0.5f)}});
        m.El().VincoloTesta = c.vincolata ? 1 : 0;
        SezioniPali[1].Stato = c.stato;
        SezioniPali[1].MomentoManuale = static_cast<Single>(My);
        Mod.ArmatureDefinite = c.armature;
        Imp.IpotesiPaloCorto = c.corto;
        Imp.IpotesiPaloIntermedio = c.intermedio;
        Imp.IpotesiPaloLungo = c.lungo;
        Imp.GerarchiaIpotesi = c.gerarchia;
        ASSERT_EQ(Calcola(), 0) << c.nome;
        CandidatoBroms atteso{0, 0, 0};
        if (c.meccanismo != 0)
            atteso = Diretto(c.vincolata, c.meccanismo, 0,
                             c.vincolata && c.meccanismo == 3 ? 2 * c.momentoAtteso : c.momentoAtteso);
        for (Long comb = 1; comb <= 2; ++comb) {
            EXPECT_EQ(m.Palo().MeccanismoRottura[comb], atteso.Meccanismo) << c.nome;
            EXPECT_EQ(m.Palo().PortataTrasversale[comb], atteso.CaricoLimite) << c.nome;
            EXPECT_EQ(m.Palo().ProfonditaMeccanismo[comb], atteso.Profondita) << c.nome;
            EXPECT_EQ(m.Palo().MomentoResistente[comb], static_cast<Single>(c.momentoAtteso)) << c.nome;
        }
        if (c.meccanismo != 0) {
            EXPECT_GT(atteso.CaricoLimite, 0) << c.nome;
        }
    }
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// A section check that fails (head moment far beyond the section): the
// restrained short pile is still computed, the other restrained mechanisms
// enter 0, the free ones -1000. Efficiency scales the sentinels too.
TEST_F(PortanzaBroms, VerificaSezioneFallita) {
    struct Caso {
        const char* nome;
        bool vincolata;
        Integer corto;
        Integer gerarchia;
        Single efficienza;
        Single carico;  // NaN: the short restrained mechanism
        Single profondita;
        Integer meccanismo;
    };
    const Single nan = std::nanf("");
    const std::vector<Caso> casi = {
        {"vincolata, corto calcolato", true, 1, 0, 1, nan, 1100, 1},
        {"vincolata senza corto, minimo", true, 0, 0, 1, 0, 0, 2},
        {"vincolata senza corto, gerarchia", true, 0, 1, 1, 0, 0, 2},
        {"libera, minimo", false, 1, 0, 1, -1000, 0, 1},
        {"libera, gerarchia", false, 1, 1, 1, -1000, 0, -1},
        {"libera, efficienza 0.8", false, 1, 0, 0.8f, -800, 0, 1},
    };
    for (const Caso& c : casi) {
        ModelloPalo m({{1500, Argilla(0.5f)}});
        m.El().VincoloTesta = c.vincolata ? 1 : 0;
        SezioniPali[1].MomentoManuale = 0;
        for (Long comb = 1; comb <= 2; ++comb) {
            m.Palo().MomentoTesta[comb] = 1e12f;
            m.Palo().SforzoTrasversale[comb] = 0;
        }
        Imp.IpotesiPaloCorto = c.corto;
        Imp.GerarchiaIpotesi = c.gerarchia;
        ASSERT_EQ(Calcola(c.efficienza), 0) << c.nome;
        for (Long comb = 1; comb <= 2; ++comb) {
            if (std::isnan(c.carico))
                EXPECT_NEAR(m.Palo().PortataTrasversale[comb], 245700, 1) << c.nome;
            else
                EXPECT_EQ(m.Palo().PortataTrasversale[comb], c.carico) << c.nome;
            EXPECT_EQ(m.Palo().ProfonditaMeccanismo[comb], c.profondita) << c.nome;
            EXPECT_EQ(m.Palo().MeccanismoRottura[comb], c.meccanismo) << c.nome;
            EXPECT_GT(m.Palo().MomentoResistente[comb], 1e5f) << c.nome;
        }
    }
}

// Efficiency of the group: the chosen load times the efficiency.
TEST_F(PortanzaBroms, EfficienzaDiGruppo) {
    ModelloPalo m({{1500, Argilla(0.5f)}});
    Imp.IpotesiPaloIntermedio = 0;
    Imp.IpotesiPaloLungo = 0;
    ASSERT_EQ(Calcola(0.8f), 0);
    EXPECT_EQ(m.Palo().PortataTrasversale[1], static_cast<Single>(0.8 * Diretto(true, 1, 0, 1e12).CaricoLimite));
}

// Free head: eccentricity |M / T| of the pile in the combination, 0 without
// transverse force or with EscludiEccentricita.
TEST_F(PortanzaBroms, Eccentricita) {
    for (const Integer escludi : {0, 1}) {
        ModelloPalo m({{1500, Argilla(0.5f)}});
        m.El().VincoloTesta = 0;
        m.El().NumComb = 3;
        m.Dimensiona();
        Imp.IpotesiPaloLungo = 0;
        Imp.EscludiEccentricita = escludi;
        SezioniPali[1].MomentoManuale = 1e12f;
        m.Palo().SforzoTrasversale[1] = 1000;
        m.Palo().MomentoTesta[1] = -150000;  // e = 150
        m.Palo().SforzoTrasversale[2] = 0;
        m.Palo().MomentoTesta[2] = 500000;  // no transverse force: e = 0
        m.Palo().SforzoTrasversale[3] = -2000;
        m.Palo().MomentoTesta[3] = 600000;  // e = 300
        ASSERT_EQ(Calcola(), 0);
        const Single e1 = escludi == 1 ? 0.0f : 150.0f;
        const Single e3 = escludi == 1 ? 0.0f : 300.0f;
        EXPECT_EQ(m.Palo().PortataTrasversale[1], Diretto(false, 1, e1, 1e12).CaricoLimite) << escludi;
        EXPECT_EQ(m.Palo().PortataTrasversale[2], Diretto(false, 1, 0, 1e12).CaricoLimite) << escludi;
        EXPECT_EQ(m.Palo().PortataTrasversale[3], Diretto(false, 1, e3, 1e12).CaricoLimite) << escludi;
        if (escludi == 0) {
            EXPECT_LT(m.Palo().PortataTrasversale[1], m.Palo().PortataTrasversale[2]);
        }
    }
    // A restrained head ignores the forces: e = 0.
    ModelloPalo m({{1500, Argilla(0.5f)}});
    Imp.EscludiEccentricita = 0;
    Imp.IpotesiPaloCorto = 0;
    Imp.IpotesiPaloLungo = 0;
    SezioniPali[1].MomentoManuale = 2e7f;
    m.Palo().SforzoTrasversale[1] = 1000;
    m.Palo().MomentoTesta[1] = -150000;
    ASSERT_EQ(Calcola(), 0);
    EXPECT_EQ(m.Palo().PortataTrasversale[1], Diretto(true, 2, 0, 2e7).CaricoLimite);
}

// The resisting moment: per combination under the pile's axial force and
// head moment; in simple bending once for all with MomentoUltimoFlessione;
// a positive manual moment replaces both. The long restrained pile gets
// twice the moment.
TEST_F(PortanzaBroms, MomentoResistente) {
    auto sezione = [] {
        ContestoSezionePalo s;
        EXPECT_TRUE(SetGeometriaPalo(s, SezioniPali[1]));
        return s;
    };
    {
        ModelloPalo m({{1500, Argilla(0.5f)}});
        SezioniPali[1].MomentoManuale = 0;
        Imp.IpotesiPaloCorto = 0;
        Imp.IpotesiPaloIntermedio = 0;
        m.Palo().SforzoAssiale[1] = -50000;
        m.Palo().MomentoTesta[1] = 100000;
        m.Palo().SforzoAssiale[2] = -150000;
        m.Palo().MomentoTesta[2] = 200000;
        ASSERT_EQ(Calcola(), 0);
        for (Long comb = 1; comb <= 2; ++comb) {
            ContestoSezionePalo s = sezione();
            double my = 0;
            ASSERT_EQ(MomentoResistentePalo(s, m.Palo().SforzoAssiale[comb], 0, m.Palo().MomentoTesta[comb], 0, my),
                      0);
            EXPECT_EQ(m.Palo().MomentoResistente[comb], static_cast<Single>(my));
            EXPECT_EQ(m.Palo().PortataTrasversale[comb],
                      Diretto(true, 3, 0, 2.0 * static_cast<Single>(my)).CaricoLimite);
            EXPECT_EQ(m.Palo().MeccanismoRottura[comb], 3);
        }
        EXPECT_NE(m.Palo().MomentoResistente[1], m.Palo().MomentoResistente[2]);
    }
    {
        ModelloPalo m({{1500, Argilla(0.5f)}});
        SezioniPali[1].MomentoManuale = 0;
        Imp.MomentoUltimoFlessione = 1;
        m.Palo().SforzoAssiale[1] = -50000;
        m.Palo().SforzoAssiale[2] = -150000;
        ASSERT_EQ(Calcola(), 0);
        ContestoSezionePalo s = sezione();
        double my = 0;
        MomentoResistentePalo(s, 0, 0, 10000, 0, my);
        EXPECT_EQ(m.Palo().MomentoResistente[1], static_cast<Single>(my));
        EXPECT_EQ(m.Palo().MomentoResistente[2], static_cast<Single>(my));

        SezioniPali[1].MomentoManuale = 3e7f;
        ASSERT_EQ(Calcola(), 0);
        EXPECT_EQ(m.Palo().MomentoResistente[1], 3e7f);
        EXPECT_EQ(m.Palo().MomentoUltimo[2], 3e7f);
    }
}

// The whole check of a long restrained pile in clay from its section: the
// resisting moment at each combination's axial force from the independent
// strain-compatibility computation (default section: D 60, 8 bars of 16 mm,
// stirrups 8 mm, cover 3.5 cm, C20/25 with fck 208 daN/cm², B450C; the
// concrete's law reaching 0.85·fck/1.5), and the limit load of the two
// hinges in closed form: no reaction down to 1.5 D, then 9 cu D over the
// length f above the lower hinge, 9 cu D f (1.5 D + f/2) = 2 My.
TEST_F(PortanzaBroms, LungoVincolatoDalMomentoDellaSezione) {
    ModelloPalo m({{1500, Argilla(0.5f)}});
    SezioniPali[1].MomentoManuale = 0;
    Imp.IpotesiPaloCorto = 0;
    Imp.IpotesiPaloIntermedio = 0;
    const Single sforzi[] = {0, -50000, -150000};  // daN, per combination
    for (Long comb = 1; comb <= 2; ++comb) {
        m.Palo().SforzoAssiale[comb] = sforzi[comb];
        m.Palo().MomentoTesta[comb] = 100000;
    }
    ASSERT_EQ(Calcola(), 0);

    prova::SezioneEsatta sezione;
    sezione.R = 30;
    sezione.barre = prova::BarreSulCerchio(8, 60, 16, 3.5, 8);
    sezione.fcdPrimo = 20.8 / 1.5;
    sezione.fyd = 450 / 1.15;
    const double D = 60, resistenza = 9 * 0.5 * D;  // daN/cm
    for (Long comb = 1; comb <= 2; ++comb) {
        const double my = 10000 * prova::MomentoUltimoEsatto(sezione, -static_cast<double>(sforzi[comb]) / 100);
        const double f = -1.5 * D + std::sqrt(2.25 * D * D + 4 * my / resistenza);
        const double H = resistenza * f;
        EXPECT_NEAR(m.Palo().MomentoResistente[comb], my, 1e-5 * my) << comb;
        EXPECT_NEAR(m.Palo().PortataTrasversale[comb], H, 1e-5 * H) << comb;
        EXPECT_NEAR(m.Palo().ProfonditaMeccanismo[comb], 1.5 * D + f, 1e-4) << comb;
        EXPECT_EQ(m.Palo().MeccanismoRottura[comb], 3) << comb;
    }
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// Stratigraphy too thin: status and no result. A wedge of no depth (B = 0,
// or a tip exactly at the bottom of the stratigraphy) still computes.
TEST_F(PortanzaBroms, StratigrafiaEPunta) {
    struct Caso {
        const char* nome;
        Single spessore;
        Single B;
        Long stato;
    };
    const double atteso = 9 * 0.5 * 60 * (1000 - 90);
    const std::vector<Caso> casi = {
        {"punta oltre la stratigrafia", 999, 100, 8},
        {"cuneo oltre la stratigrafia", 1020, 100, 7},
        {"B nulla", 1500, 0, 0},
        {"punta sul fondo della stratigrafia", 1000, 100, 0},
        {"cuneo sul fondo della stratigrafia", 1050, 100, 0},
    };
    for (const Caso& c : casi) {
        ModelloPalo m({{c.spessore, Argilla(0.5f)}});
        m.El().B = c.B;
        Imp.IpotesiPaloIntermedio = 0;
        Imp.IpotesiPaloLungo = 0;
        for (Long comb = 0; comb <= 2; ++comb) m.Palo().PortataTrasversale[comb] = 777;
        EXPECT_EQ(Calcola(), c.stato) << c.nome;
        EXPECT_EQ(m.Palo().PortataTrasversale[0], 777.0f) << c.nome;
        for (Long comb = 1; comb <= 2; ++comb) {
            if (c.stato != 0) {
                EXPECT_EQ(m.Palo().PortataTrasversale[comb], 777.0f) << c.nome;
                EXPECT_EQ(m.Palo().MeccanismoRottura[comb], 0) << c.nome;
            } else {
                EXPECT_NEAR(m.Palo().PortataTrasversale[comb], atteso, 1e-6 * atteso) << c.nome;
                EXPECT_EQ(m.Palo().MeccanismoRottura[comb], 1) << c.nome;
            }
        }
    }
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// An element whose stratigraphy id matches none gets no soil and no result
// (the run reports it when it builds the profiles); it never borrows another
// stratigraphy's layers.
TEST_F(PortanzaBroms, StratigrafiaInesistente) {
    ModelloPalo m({{1500, Argilla(0.5f)}});
    m.El().Strat.Id = 99;
    EXPECT_EQ(Calcola(), 8);
    EXPECT_EQ(m.Palo().PortataTrasversale[1], 0.0f);
    EXPECT_EQ(m.Palo().MeccanismoRottura[1], 0);
    EXPECT_EQ(ProfiloPaloCorrente().NumStratiLavoro, 0);
}

// A pile too narrow for the cover, stirrups and bars of its section (10 cm
// against 2 x (3.5 + 0.8) + 1.6 = 10.2 cm of the default section). A section
// in use is reported once for the element, however many combinations,
// naming the element by its own number (101, not the section's -1), and the
// run notes a trapped error; a section not in use (state 0) says nothing.
// The results are the same either way: no resisting moment. A section not
// in use that fits still gives the restrained short pile its moment.
TEST_F(PortanzaBroms, SezioneCheNonEntraSegnalataSoloSeInUso) {
    struct Caso {
        const char* nome;
        Integer stato;
        Single diametro;
        bool segnalata;
    };
    const Caso casi[] = {
        {"non assegnata", kSezioneNonAssegnata, 10, false},
        {"assegnata", kSezioneAssegnata, 10, true},
        {"da progettazione", kSezioneDaProgettazione, 10, true},
        {"non assegnata, entra", kSezioneNonAssegnata, 60, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ModelloPalo m({{1500, Argilla(0.5f)}});
        Mod.ArmatureDefinite = 0;
        SezioniPali[1].Stato = c.stato;
        SezioniPali[1].Diametro = c.diametro;
        SezioniPali[1].MomentoManuale = 0;
        for (Long comb = 1; comb <= 2; ++comb) m.Palo().MomentoTesta[comb] = 1e5f;
        messaggi.registro.messaggi.clear();
        AzzeraErroreTrappato();
        ASSERT_EQ(Calcola(), 0);
        EXPECT_EQ(ErroreTrappato(), c.segnalata);
        if (c.segnalata) {
            ASSERT_EQ(messaggi.registro.messaggi.size(), 1u);
            EXPECT_EQ(messaggi.registro.messaggi[0].testo,
                      "Error Set Geometria Palo - 5\r\nArgomento non valido\r\nPalo n. 101: diametro del palo "
                      "insufficiente per copriferro, staffe e barre (diametro 10 cm; copriferro, staffe e barre "
                      "occupano 2 × (3.5 + 0.8) + 1.6 = 10.2 cm)");
        } else {
            EXPECT_TRUE(messaggi.registro.messaggi.empty());
        }
        for (Long comb = 1; comb <= 2; ++comb) {
            if (c.diametro < 11)
                EXPECT_EQ(m.Palo().MomentoResistente[comb], 0.0f);
            else
                EXPECT_GT(m.Palo().MomentoResistente[comb], 1e5f);
        }
    }
}

// A missing result record is a trapped error: "Error BROMS - ", status -1.
TEST_F(PortanzaBroms, ErroreIntrappolato) {
    ModelloPalo m({{1500, Argilla(0.5f)}});
    Ris.RisultatiPali.ridimensiona(1);  // no pile array
    EXPECT_EQ(Calcola(), -1);
    ASSERT_EQ(messaggi.registro.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.registro.messaggi[0].testo.rfind(kTagBroms, 0), 0u);
}

// A free length above the ground down to the tip leaves no embedded pile:
// every mechanism is impossible.
TEST_F(PortanzaBroms, NessunTrattoInfisso) {
    ModelloPalo m({{1500, Argilla(0.5f)}});
    m.El().TrattoSvettante = 1000;
    Imp.IpotesiPaloIntermedio = 0;
    Imp.IpotesiPaloLungo = 0;
    ASSERT_EQ(Calcola(), 0);
    EXPECT_EQ(m.Palo().PortataTrasversale[1], -1000.0f);
    EXPECT_EQ(m.Palo().MeccanismoRottura[1], 1);
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// Layered soil, several piles and combinations, plastic check on: the same
// results whether the elements run one after the other or on two threads.
TEST_F(PortanzaBroms, StessiRisultatiConPiuThread) {
    ModelloPalo m({{300, Argilla(0.3f)}, {400, Sabbia(32)}, {600, Argilla(0.9f, 3)}, {700, Sabbia(36, 0.0019f, 4)}},
                  500);
    Imp.ControlloPlastico = 1;
    Mod.Elementi.ridimensionaConservando(2);
    Mod.Elementi[1].Tipo = "PLP 6";
    Mod.Elementi[1].NumComb = 4;
    Mod.Elementi[1].TrattoSvettante = 50;
    Mod.Elementi[2] = Mod.Elementi[1];
    Mod.Elementi[2].VincoloTesta = 0;
    Mod.Elementi[2].QuotaBase = 120;
    Mod.NumElementi = 2;
    Mod.ElencoElementiPali = {0, 1, 2};
    Mod.NumeroElementiPali = 2;
    SezioniPali.ridimensionaConservando(2);
    SezioniPali[1].MomentoManuale = 0;
    SezioniPali[2] = SezioniPali[1];
    Ris.RisultatiPali.ridimensiona(2);
    for (Long k = 1; k <= 2; ++k) {
        DimensionaRisultatoPali(Ris.RisultatiPali[k], 4, 3);
        for (Long p = 1; p <= 3; ++p)
            for (Long c = 1; c <= 4; ++c) {
                RisultatoPalo& palo = Ris.RisultatiPali[k].Pali[p];
                palo.SforzoAssiale[c] = -30000.0f * static_cast<Single>(c) - 1000.0f * static_cast<Single>(p);
                palo.SforzoTrasversale[c] = 1500.0f * static_cast<Single>(p);
                palo.MomentoTesta[c] = 40000.0f * static_cast<Single>(c);
            }
    }
    const Vettore<RisultatoPali> iniziali = Ris.RisultatiPali;
    for (Long k = 1; k <= 2; ++k) {
        Long stato = 0;
        PortanzaTrasversaleBroms(k, k, stato, 0.9f);
        ASSERT_EQ(stato, 0);
    }
    const Vettore<RisultatoPali> sequenziali = Ris.RisultatiPali;

    Ris.RisultatiPali = iniziali;
    Long stati[3] = {0, 0, 0};
    std::thread t1([&] { PortanzaTrasversaleBroms(1, 1, stati[1], 0.9f); });
    std::thread t2([&] { PortanzaTrasversaleBroms(2, 2, stati[2], 0.9f); });
    t1.join();
    t2.join();
    EXPECT_EQ(stati[1], 0);
    EXPECT_EQ(stati[2], 0);
    EXPECT_TRUE(Ris.RisultatiPali == sequenziali);
    // Something was computed: mechanisms on every pile and combination.
    for (Long k = 1; k <= 2; ++k)
        for (Long p = 1; p <= 3; ++p)
            for (Long c = 1; c <= 4; ++c) EXPECT_NE(sequenziali[k].Pali[p].MeccanismoRottura[c], 0);
}

}  // namespace
