// The shallow bearing run: which combinations are computed, the record of
// each, the divisors of the combination types and codes of practice, the
// progress, the log and its heading, the per-element summary, and the
// mended faults (missing columns, stale coefficients), and the inertial
// effects decided element by element.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/run_calculation.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/progress.h"
#include "core/results.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "exchange/settings_block.h"
#include "shallow/bearing/bearing_element.h"
#include "shallow/bearing/bearing_run.h"
#include "tests/shallow/bearing_test_support.h"
#include "tests/support/rtf_checker.h"

namespace {

using namespace vantora;
using vantora::test::ModelloPortanza;
using vantora::test::Sabbia;
using vantora::test::Suolo;

constexpr double kRel = 2e-5;
#define EXPECT_REL(a, b) EXPECT_NEAR(static_cast<double>(a), (b), kRel* std::fabs(b) + 1e-6)

// Unfactored values of the square plinth on sand of bearing_element_test
// (N = 40000 daN, no eccentricity, no shear): limit pressure 5.978595 +
// 2.419469 = 8.398063 daN/cm2, sliding resistances 17379.56 daN.
constexpr double kQlim = 8.398063;
constexpr double kTlim = 17379.56;

struct Avanzamenti : InterfacciaAvanzamento {
    std::vector<std::pair<long, long>> passi;
    void Avanza(long fatti, long totale) override { passi.emplace_back(fatti, totale); }
};

// n plinths 200 x 200 x 50, base at 100 on one sand layer (phi 30), with
// `colonne` combination columns of type 1, N = -40000, TTmax = -1, all
// enabled for bearing; NTC 2018, design approach 2.
struct ModelloRun : ModelloPortanza {
    Avanzamenti avanzamenti;

    ModelloRun(Long n, Long colonne) {
        Elementi(n, colonne);
        Stratigrafia(1, -1, {{2000, Sabbia(30)}});
        for (Long i = 1; i <= n; ++i) {
            Fondazione(i, "PLN 1", 200, 200, 50, 100, 1);
            for (Long c = 1; c <= colonne; ++c) {
                Mod.CombElementi(i, c).N = -40000;
                Mod.CombElementi(i, c).TTmax = -1;
            }
        }
        std::vector<Long> tutte;
        for (Long c = 1; c <= colonne; ++c) tutte.push_back(c);
        Valide(tutte);
        Mod.Normativa = 6;
        Imp.ApproccioProgetto = 2;
        ImpostaAvanzamento(&avanzamenti);
    }
    ~ModelloRun() { ImpostaAvanzamento(nullptr); }

    // The element lists, as after a load.
    static std::string Esegui() {
        ElencaElementi();
        return CalcolaPortanzaSuperficiali();
    }
};

// Every value of every record is a finite number.
void TuttoFinito() {
    const auto& t = Ris.RisultatiPortanza;
    for (Long i = 0; i <= t.righe(); ++i)
        for (Long j = 0; j <= t.colonne(); ++j) {
            const RisultatoPortanza& r = t(i, j);
            for (const Single v : {r.QlimC, r.QlimQ, r.QlimG, r.QresP, r.SigmaLitostatica, r.Qlim, r.TLlim, r.TBlim,
                                   r.RapportoTB, r.RapportoTL, r.RapportoQ})
                EXPECT_TRUE(std::isfinite(v)) << "record " << i << ", " << j;
            for (const Single v : r.Coefficienti) EXPECT_TRUE(std::isfinite(v)) << "record " << i << ", " << j;
        }
}

TEST(CalcolaPortanzaSuperficiali, NessunaCombinazioneValida) {
    ModelloRun m(1, 2);
    m.Valide({});
    Mod.FlagPortanzaSup = Mod.FlagWinklerSup = Mod.FlagCedimentiPali = 1;
    Ris.RisultatiPortanza.ridimensiona(3, 3);
    Ris.RisultatiPortanza(2, 2).CodiceErrore = 77;
    const std::string log = ModelloRun::Esegui();
    EXPECT_EQ(log, TestoRTF("Non esistono combinazioni valide per il calcolo della portanza!", 20, 0, 1));
    EXPECT_EQ(Mod.FlagPortanzaSup, 0);
    // The other runs' results stay as valid as they were.
    EXPECT_EQ(Mod.FlagWinklerSup, 1);
    EXPECT_EQ(Mod.FlagCedimentiPali, 1);
    EXPECT_EQ(Ris.RisultatiPortanza.righe(), 3);
    EXPECT_EQ(Ris.RisultatiPortanza(2, 2).CodiceErrore, 77);
}

// A completed run writes its own flag and results only: the other runs'
// flags, the capacity run's unverified-piles flag and the property panel's
// edit copy stay as they were.
TEST(CalcolaPortanzaSuperficiali, NonToccaGliAltriCalcoli) {
    ModelloRun m(1, 1);
    Mod.FlagWinklerSup = Mod.FlagCedimentiSup = Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
    Mod.PaliNonVerificati = 1;
    Mod.RiferimentoProprieta = 1;
    Mod.CopiaElemento.QuotaBase = 321;  // edited in the panel, not yet assigned
    ModelloRun::Esegui();
    EXPECT_EQ(Mod.FlagPortanzaSup, 1);
    for (const Integer flag :
         {Mod.FlagWinklerSup, Mod.FlagCedimentiSup, Mod.FlagWinklerPali, Mod.FlagPortanzaPali, Mod.FlagCedimentiPali})
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(Mod.PaliNonVerificati, 1);
    EXPECT_EQ(Mod.CopiaElemento.QuotaBase, 321.0f);
}

// The hand case through the run: SLU under NTC 2018, approach 2: terms /
// R3 = 2.3, sliding / 1.1; Qmax 1.0 and TB 1000 daN. The shear along B
// brings the Vesic inclination factors (m = 1.5 for B = L): iq = (1 -
// 1000/40000)^1.5 = 0.962735, ig = 0.975^2.5 = 0.938667, so QlimQ = 5.978595
// x 0.962735 = 5.755805, QlimG = 2.419469 x 0.938667 = 2.271075, sum
// 8.026880 / 2.3 = 3.489948 and RapportoQ = 0.286537.
TEST(CalcolaPortanzaSuperficiali, RecordCompleto) {
    ModelloRun m(1, 1);
    Mod.CombElementi(1, 1).TB = -1000;
    const std::string log = ModelloRun::Esegui();
    const RisultatoPortanza& r = Ris.RisultatiPortanza(1, 1);
    EXPECT_EQ(r.Elemento, 1);
    EXPECT_EQ(r.Nota, " 1 di 2");
    EXPECT_EQ(r.CodiceErrore, 0);
    EXPECT_REL(r.Qlim, 8.026880 / 2.3);
    EXPECT_REL(r.QlimQ, 5.755805 / 2.3);
    EXPECT_REL(r.QlimG, 2.271075 / 2.3);
    EXPECT_REL(r.SigmaLitostatica, 0.18);
    EXPECT_REL(r.RapportoQ, 2.3 / 8.026880);
    EXPECT_REL(r.Coefficienti[15], 0.962735);  // iq along B
    EXPECT_REL(r.Coefficienti[18], 1.0);       // iq along L
    EXPECT_REL(r.TBlim, kTlim / 1.1);
    EXPECT_REL(r.RapportoTB, 1000 * 1.1 / kTlim);
    EXPECT_EQ(r.RapportoTL, 0.0f);
    EXPECT_REL(r.Coefficienti[3], 18.401122);
    EXPECT_EQ(Mod.FlagPortanzaSup, 1);
    EXPECT_EQ(Mod.SupNonVerificati, 0);
    EXPECT_EQ(log, TestoRTF("Tutti gli elementi risultano verificati.", 20, 0, 1) + TestoRTF("\\par ", 16, 0, 0));
    // Summary of the element.
    const Elemento& e = Mod.Elementi[1];
    EXPECT_EQ(e.CmbPortanza, 1);
    EXPECT_EQ(e.RapportoPortanza, r.RapportoQ);
    EXPECT_EQ(e.SigmaMaxPortanza, 1.0f);
    EXPECT_EQ(e.CmbScorrT, 1);
    EXPECT_EQ(e.TBGovernante, 1000.0f);
    // Progress: 0 of 1, then 1 of 1.
    EXPECT_EQ(m.avanzamenti.passi, (std::vector<std::pair<long, long>>{{0, 1}, {1, 1}}));
}

// Which combinations are computed: N = 0 is, N > 0 is not (-999); a plinth
// loaded exactly at its edge is, beyond it not (68, also when tensile); a
// beam with the same eccentricity is computed.
TEST(CalcolaPortanzaSuperficiali, CombinazioniCalcolateONo) {
    struct Caso {
        const char* nome;
        const char* tipo;
        Single n, eccB;
        Long codice;
        bool rapportiNonCalcolabili;
    };
    const Caso casi[] = {
        {"N = 0 is computed", "PLN 1", 0, 0, 0, false},
        {"N = 0.001 is tensile", "PLN 1", 0.001f, 0, -999, true},
        {"eB = B/2 is computed", "PLN 1", -40000, -100, 0, false},
        {"eB just above B/2", "PLN 1", -40000, 100.01f, 68, true},
        {"eB above B/2 and tensile", "PLN 1", 10, 100.01f, 68, true},
        {"beam with the same eccentricity", "TRV", -40000, 100.01f, 0, false},
    };
    for (const Caso& c : casi) {
        ModelloRun m(1, 1);
        ModelloPortanza::Fondazione(1, c.tipo, 200, 200, 50, 100, 1);
        Mod.CombElementi(1, 1).N = c.n;
        Mod.CombElementi(1, 1).EccB = c.eccB;
        ModelloRun::Esegui();
        const RisultatoPortanza& r = Ris.RisultatiPortanza(1, 1);
        EXPECT_EQ(r.CodiceErrore, c.codice) << c.nome;
        EXPECT_EQ(r.RapportoQ == -1.0f && r.RapportoTB == -1.0f && r.RapportoTL == -1.0f, c.rapportiNonCalcolabili)
            << c.nome;
        EXPECT_EQ(r.Elemento, 1) << c.nome;
    }
}

// The element error of the third enabled combination (the first two are
// tensile, so the element is reached only there) marks every column of the
// element, also the one outside the list; column 0 stays empty.
TEST(CalcolaPortanzaSuperficiali, ErroreDiElementoInOgniColonna) {
    ModelloRun m(1, 4);
    Mod.Strati(1, 1).Spessore = 150;  // the wedge goes below the stratigraphy: 7
    m.Valide({1, 2, 3});
    Mod.CombElementi(1, 1).N = 100;
    Mod.CombElementi(1, 2).N = 100;
    const std::string log = ModelloRun::Esegui();
    for (Long j = 1; j <= 4; ++j) {
        EXPECT_EQ(Ris.RisultatiPortanza(1, j).CodiceErrore, 7) << j;
        EXPECT_EQ(Ris.RisultatiPortanza(1, j).RapportoQ, -1.0f) << j;
    }
    EXPECT_EQ(Ris.RisultatiPortanza(1, 0).CodiceErrore, 0);
    EXPECT_EQ(Mod.SupNonVerificati, 1);
    EXPECT_NE(log.find("Cuneo di rottura oltre lo spessore della stratigrafia di terreno"), std::string::npos);
    EXPECT_EQ(log.rfind(TestoRTF("Attenzione, ci sono elementi non verificati!", 20, 0, 1), 0), 0u);
}

// Divisors of the terms and of the sliding resistances by combination type,
// seismic code, code of practice and design approach.
TEST(CalcolaPortanzaSuperficiali, DivisoriPerTipoENormativa) {
    struct Caso {
        const char* nome;
        Integer normativa;
        Integer approccio;
        Integer tipo, sisma;
        Integer inerziali;
        double divisoreTermini;
        double divisoreScorrimento;
    };
    // Settings chosen so that every factor differs.
    const auto imposta = [] {
        Imp.R1Portanza = 1.5f;
        Imp.R1Scorrimento = 1.2f;
        Imp.R3PortanzaN2 = 1.7f;
        Imp.R3ScorrimentoN2 = 1.3f;
        Imp.FcSismico = 3.1f;
        Imp.FqSismico = 3.2f;
        Imp.FgSismico = 3.3f;
        Imp.KhModello = 0.05f;
    };
    const Caso casi[] = {
        {"SLU under D.M. 88: as computed", 0, 2, 1, 0, 0, 1, 1},
        {"SLU, NTC 2018, approach 1: R1", 6, 1, 1, 0, 0, 1.5, 1.2},
        {"SLU, NTC 2018, approach 2: R3", 6, 2, 1, 0, 0, 2.3, 1.1},
        {"SLU seismic, NTC 2018, approach 2, inertial effects: R3 bis", 6, 2, 1, 1, 1, 1.8, 1.1},
        {"SLU seismic, NTC 2008, approach 2, inertial effects: R3", 4, 2, 1, 1, 1, 2.3, 1.1},
        {"approach 2 under code 2: N2 factors", 2, 2, 1, 0, 0, 1.7, 1.3},
        {"SLE rare, not seismic, D.M. 88: Fc, Fq, Fg static", 0, 2, 2, 0, 0, 2.5, 1},
        {"SLE rare seismic, NTC 2018: Fc, Fq, Fg seismic", 6, 2, 2, 1, 0, 3.2, 1.1},
    };
    for (const Caso& c : casi) {
        ModelloRun m(1, 1);
        imposta();
        Mod.Strati(1, 1).Terreno.C = 0.05f;  // a cohesion term too
        Mod.TerreniArchivio(1, 1).C = 0.05f;
        Mod.Normativa = c.normativa;
        Imp.ApproccioProgetto = c.approccio;
        Imp.EffettiInerziali = c.inerziali;
        Mod.CombElementi(1, 1).Tipo = c.tipo;
        Mod.CombElementi(1, 1).Sisma = c.sisma;
        // The unfactored values the run works from (same flags).
        const EsitoPortanzaElemento es = PortanzaElemento(1, c.sisma != 0 ? 1 : 0, 0, {0, 0, 40000, 0, 0}, c.tipo);
        ModelloRun::Esegui();
        const RisultatoPortanza& r = Ris.RisultatiPortanza(1, 1);
        ASSERT_EQ(r.CodiceErrore, 0) << c.nome;
        const bool ammissibili = c.tipo == 2;
        const double dc = ammissibili ? (c.sisma != 0 ? 3.1 : 2.5) : c.divisoreTermini;
        const double dg = ammissibili ? (c.sisma != 0 ? 3.3 : 2.5) : c.divisoreTermini;
        EXPECT_REL(r.QlimC, es.QlimC / dc) << c.nome;
        EXPECT_REL(r.QlimQ, es.QlimQ / c.divisoreTermini) << c.nome;
        EXPECT_REL(r.QlimG, es.QlimG / dg) << c.nome;
        EXPECT_REL(r.TBlim, es.TBlim / c.divisoreScorrimento) << c.nome;
        EXPECT_REL(r.TLlim, es.TLlim / c.divisoreScorrimento) << c.nome;
    }
}

// A record whose inclination factors cannot be determined (shear above the
// vertical load): no bearing check, the sliding resistances as returned
// (not divided under NTC 2018): TB 50000 / 17379.56 > 1 gives 6 + 31.
TEST(CalcolaPortanzaSuperficiali, RecordSenzaVerificaPortanza) {
    ModelloRun m(1, 2);
    Mod.CombElementi(1, 1).TB = 50000;
    Mod.CombElementi(1, 2).Tipo = 0;  // allowable stresses, eB/B = 0.31
    Mod.CombElementi(1, 2).EccB = 62;
    ModelloRun::Esegui();
    const RisultatoPortanza& r = Ris.RisultatiPortanza(1, 1);
    EXPECT_EQ(r.CodiceErrore, 37);
    EXPECT_EQ(r.Qlim, 0.0f);
    EXPECT_EQ(r.RapportoQ, -1.0f);
    EXPECT_REL(r.TBlim, kTlim);
    EXPECT_REL(r.RapportoTB, 50000 / kTlim);
    EXPECT_EQ(r.Nota, "");
    // Eccentricity of an allowable-stress combination: the element stops
    // before its sliding resistances, so both are 0: 2 + 10 + 11.
    EXPECT_EQ(Ris.RisultatiPortanza(1, 2).CodiceErrore, 23);
    EXPECT_EQ(Ris.RisultatiPortanza(1, 2).RapportoTL, -1.0f);
}

TEST(CalcolaPortanzaSuperficiali, IntestazioneInInglese) {
    ModelloRun m(2, 1);
    Mod.LinguaInglese = 1;
    Mod.CombElementi(2, 1).TTmax = -5;  // bearing ratio above 1
    const std::string log = ModelloRun::Esegui();
    EXPECT_EQ(log.rfind(TestoRTF("Warning! There are unverified items!", 20, 0, 1) + TestoRTF("\\par ", 16, 0, 0), 0),
              0u);
    EXPECT_EQ(Ris.RisultatiPortanza(2, 1).CodiceErrore, 90);
    EXPECT_EQ(Mod.SupNonVerificati, 1);
    EXPECT_NE(log.find("compression check = NV"), std::string::npos);
    EXPECT_TRUE(vantora::test::FrammentoRTFValido(log));
}

// Two plinths on phi 30 with kh 0.6 (above tan 30): no factor corrects their
// seismic terms, so they take the bearing factor of the uncorrected case
// (R3 = 2.3, not R3 bis), static and seismic alike. One warning names both;
// the setting stays on. The warning is in the program's language.
TEST(CalcolaPortanzaSuperficiali, EffettiInerzialiNonApplicabili) {
    const struct {
        Integer inglese;
        const char* titolo;
        std::string testo;
    } lingue[] = {
        {0, "Attenzione!", std::string(kTestoPaolucciPecker) + "\nElementi: E1, E2"},
        {1, "Warning!",
         "Paolucci Pecker's theory is applicable only if:\nKh = ag S / g < tan(Fi)\nAs this condition is not met, the "
         "corrective factors for inertial effects will not be calculated and the partial factor R3 of the calculation "
         "without corrective factors for inertial effects will be used.\nElements: E1, E2"},
    };
    for (const auto& l : lingue) {
        SCOPED_TRACE(l.titolo);
        ModelloRun m(2, 2);
        Mod.LinguaInglese = l.inglese;
        Imp.EffettiInerziali = 1;
        Imp.KhModello = 0.6f;  // above tan 30
        for (Long i = 1; i <= 2; ++i)
            for (Long c = 1; c <= 2; ++c) Mod.CombElementi(i, c).Sisma = 1;
        ModelloRun::Esegui();
        EXPECT_EQ(Imp.EffettiInerziali, 1);
        ASSERT_EQ(m.messaggi.messaggi.size(), 1u);
        EXPECT_EQ(m.messaggi.messaggi[0].titolo, l.titolo);
        EXPECT_EQ(m.messaggi.messaggi[0].icona, Icona::Avviso);
        EXPECT_EQ(m.messaggi.messaggi[0].testo, l.testo);
        for (Long i = 1; i <= 2; ++i)
            for (Long c = 1; c <= 2; ++c) EXPECT_REL(Ris.RisultatiPortanza(i, c).Qlim, kQlim / 2.3) << i << ", " << c;
    }
}

// A job with the inertial effects on (kh 0.3) and a static and a seismic
// column: plinths "S.." on phi 34 (tan 0.675: the theory applies) and "C.."
// on soft clay (nu 0.45, equivalent angle 10.5 degrees, tan 0.185: it does
// not), each with its own largest pressure.
struct Unita {
    std::string nome;
    Long stratigrafia;  // 2 sand, 3 clay
    Single ttmax;
};

// What a unit's checks give: its records (row number cleared) and its
// governing bearing combination.
struct EsitoUnita {
    std::vector<RisultatoPortanza> record;
    Integer cmb = 0;
    Single rapporto = 0;
    bool operator==(const EsitoUnita&) const = default;
    friend void PrintTo(const EsitoUnita& e, std::ostream* os) {
        for (const RisultatoPortanza& r : e.record) *os << "Qlim " << r.Qlim << " ratio " << r.RapportoQ << "; ";
        *os << "governing " << e.cmb << " ratio " << e.rapporto;
    }
};

struct EsitoLavoro {
    std::map<std::string, EsitoUnita> unita;
    std::vector<Messaggio> messaggi;
};

EsitoLavoro EseguiLavoro(const std::vector<Unita>& lavoro, Integer inerziali) {
    const Long n = static_cast<Long>(lavoro.size());
    ModelloRun m(n, 2);
    m.Stratigrafia(2, -1, {{2000, Suolo(8, 2, 0.0018f, 0.002f, 34, 0, 0, 300, 0.3f)}});
    m.Stratigrafia(3, -1, {{2000, vantora::test::Argilla(0.5f)}});
    for (Long i = 1; i <= n; ++i) {
        const Unita& u = lavoro[static_cast<std::size_t>(i - 1)];
        ModelloPortanza::Fondazione(i, "PLN 1", 200, 200, 50, 100, u.stratigrafia);
        Mod.Elementi[i].Nome = u.nome;
        for (Long c = 1; c <= 2; ++c) Mod.CombElementi(i, c).TTmax = u.ttmax;
        Mod.CombElementi(i, 2).Sisma = 1;
    }
    Imp.EffettiInerziali = inerziali;
    Imp.KhModello = 0.3f;
    ModelloRun::Esegui();
    EXPECT_EQ(Imp.EffettiInerziali, inerziali) << "the run leaves the setting as it was";
    EsitoLavoro esito;
    for (Long i = 1; i <= n; ++i) {
        EsitoUnita e;
        for (Long c = 1; c <= 2; ++c) {
            RisultatoPortanza r = Ris.RisultatiPortanza(i, c);
            EXPECT_EQ(r.CodiceErrore, 0) << Mod.Elementi[i].Nome.rifilato() << ", " << c;
            r.Elemento = 0;
            e.record.push_back(r);
        }
        e.cmb = Mod.Elementi[i].CmbPortanza;
        e.rapporto = Mod.Elementi[i].RapportoPortanza;
        esito.unita[Mod.Elementi[i].Nome.rifilato()] = e;
    }
    esito.messaggi = m.messaggi.messaggi;
    return esito;
}

// Whether the inertial-effect factors apply is decided for each element from
// its own base: every unit gets the same result whatever the order of the
// list; a clay plinth gets exactly its result with the effects off (no z
// factor, R3 of the uncorrected case), a sand plinth exactly its result in
// a job without the clay plinths; one warning names the clay plinths.
TEST(CalcolaPortanzaSuperficiali, EffettiInerzialiDecisiPerElemento) {
    const Unita s1{"S1", 2, -1.0f}, s2{"S2", 2, -1.5f}, c1{"C1", 3, -0.5f}, c2{"C2", 3, -0.7f};
    const EsitoLavoro misto = EseguiLavoro({s1, c1, s2, c2}, 1);
    const EsitoLavoro spenti = EseguiLavoro({s1, c1, s2, c2}, 0);
    const EsitoLavoro soloSabbia = EseguiLavoro({s1, s2}, 1);
    EXPECT_TRUE(spenti.messaggi.empty());
    EXPECT_TRUE(soloSabbia.messaggi.empty());
    for (const char* c : {"C1", "C2"}) EXPECT_EQ(misto.unita.at(c), spenti.unita.at(c)) << c;
    for (const char* s : {"S1", "S2"}) {
        EXPECT_EQ(misto.unita.at(s), soloSabbia.unita.at(s)) << s;
        // The sand's seismic column is corrected: not its result with the effects off.
        EXPECT_NE(misto.unita.at(s).record[1].Qlim, spenti.unita.at(s).record[1].Qlim) << s;
    }

    const struct {
        std::vector<Unita> ordine;
        const char* nomi;
    } ordini[] = {
        {{s1, c1, s2, c2}, "C1, C2"},
        {{c1, c2, s1, s2}, "C1, C2"},
        {{s2, s1, c2, c1}, "C2, C1"},
    };
    for (const auto& o : ordini) {
        const EsitoLavoro e = EseguiLavoro(o.ordine, 1);
        SCOPED_TRACE(o.ordine.front().nome + " first");
        for (const char* u : {"S1", "S2", "C1", "C2"}) EXPECT_EQ(e.unita.at(u), misto.unita.at(u)) << u;
        ASSERT_EQ(e.messaggi.size(), 1u);
        EXPECT_EQ(e.messaggi[0].titolo, "Attenzione!");
        EXPECT_EQ(e.messaggi[0].testo, std::string(kTestoPaolucciPecker) + "\nElementi: " + o.nomi);
    }
}

// The results a run leaves flagged done are those a second run gives.
TEST(CalcolaPortanzaSuperficiali, SecondaCorsaUguale) {
    ModelloRun m(2, 2);
    m.Stratigrafia(3, -1, {{2000, vantora::test::Argilla(0.5f)}});
    ModelloPortanza::Fondazione(1, "PLN 1", 200, 200, 50, 100, 3);
    for (Long i = 1; i <= 2; ++i) Mod.CombElementi(i, 2).Sisma = 1;
    Imp.EffettiInerziali = 1;
    Imp.KhModello = 0.3f;
    ModelloRun::Esegui();
    ASSERT_EQ(Mod.FlagPortanzaSup, 1);
    const auto prima = Ris.RisultatiPortanza;
    const Elemento secondo = Mod.Elementi[2];
    ModelloRun::Esegui();
    EXPECT_TRUE(Ris.RisultatiPortanza == prima);
    EXPECT_EQ(Mod.Elementi[2].RapportoPortanza, secondo.RapportoPortanza);
    EXPECT_EQ(Imp.EffettiInerziali, 1);
    EXPECT_EQ(m.messaggi.messaggi.size(), 2u) << "one warning per run";
}

// The values of the inertial-effect factors left after the run are those of
// the last seismic call: the second plinth stands on phi 34.
TEST(CalcolaPortanzaSuperficiali, FattoriInerzialiDellUltimaChiamata) {
    ModelloRun m(2, 2);
    m.Stratigrafia(2, -1, {{2000, Suolo(8, 2, 0.0018f, 0.002f, 34, 0, 0, 300, 0.3f)}});
    ModelloPortanza::Fondazione(2, "PLN 1", 200, 200, 50, 100, 2);
    Imp.EffettiInerziali = 1;
    Imp.KhModello = 0.1f;
    Mod.CombElementi(1, 2).Sisma = 1;
    Mod.CombElementi(2, 1).Sisma = 1;
    Mod.CombElementi(2, 2).Sisma = 0;
    ModelloRun::Esegui();
    EXPECT_EQ(Imp.FiEffettiInerziali, 34);
    EXPECT_EQ(Imp.KhEffettiInerziali, 0.1f);
    EXPECT_REL(Imp.FattoreZq, std::pow(1 - 0.1 / std::tan(34 * 0.017453292519943278), 0.35));
}

// A seismic combination with the inertial effects on takes R3 bis (1.8)
// when zc and zq correct its terms. With kh 0.1 on phi 26.4 zq = (1 - 0.1 /
// tan 26)^0.35 corrects them (no cohesion, so zc plays no part) and R3 bis
// applies. With kh 0.49 the check kh < tan 26.4 = 0.4963 passes, but at the
// rounded 26 degrees kh has passed tan 26 = 0.4877: zq has reached its limit
// 0 (it is not left out, which would give the sand its whole uncorrected
// capacity beside a neighbour whose zq tends to 0), the sand keeps no term
// and the record says so.
TEST(CalcolaPortanzaSuperficiali, R3BisSoloConIFattoriInerziali) {
    const struct {
        Single kh;
        bool nulla;
    } casi[] = {{0.49f, true}, {0.1f, false}};
    for (const auto& c : casi) {
        ModelloRun m(1, 2);
        m.Stratigrafia(2, -1, {{2000, Sabbia(26.4f)}});
        ModelloPortanza::Fondazione(1, "PLN 1", 200, 200, 50, 100, 2);
        Imp.EffettiInerziali = 1;
        Imp.KhModello = c.kh;
        Mod.CombElementi(1, 2).Sisma = 1;
        ModelloRun::Esegui();
        EXPECT_EQ(Imp.EffettiInerziali, 1) << c.kh;
        EXPECT_EQ(Imp.FiEffettiInerziali, 26) << c.kh;
        EXPECT_TRUE(m.messaggi.messaggi.empty()) << c.kh << ": the theory holds at phi 26.4";
        const Single statica = Ris.RisultatiPortanza(1, 1).Qlim;
        const RisultatoPortanza& sismica = Ris.RisultatiPortanza(1, 2);
        ASSERT_GT(statica, 0.0f);
        if (c.nulla) {
            EXPECT_EQ(Imp.FattoreZq, 0.0f);
            EXPECT_EQ(sismica.Qlim, 0.0f);
            EXPECT_EQ(sismica.RapportoQ, -1.0f);
            EXPECT_EQ(sismica.CodiceErrore, 9) << "a null limit pressure";
        } else {
            const double zq = std::pow(1 - 0.1 / std::tan(static_cast<Single>(26 * 0.017453292519943278)), 0.35);
            EXPECT_REL(sismica.Qlim, statica * 2.3 / 1.8 * zq) << c.kh;
        }
    }
}

// Where the theory holds (kh < tan phi), a stronger soil never has the
// smaller limit pressure: as phi falls towards atan kh, zq falls towards 0,
// also where phi rounds to a whole degree whose tangent kh has already
// passed (kh 0.58: tan 30 = 0.5774 < kh < tan 30.5 = 0.5890; phi from 30.11
// to 30.5 passes the theory's limit and rounds to 30). The friction angle of
// a c-phi soil swept from 29.5 to 32.5 by 0.01 degrees, a seismic column
// beside a static one: in the rounded gap the cohesion term stands, times
// zc, and takes R3 bis as every corrected column does. Below atan kh the
// theory does not hold: the warning names the element and its full
// capacity is not compared.
TEST(CalcolaPortanzaSuperficiali, PaolucciPeckerQlimNonCalaColPhi) {
    for (const Single kh : {0.1f, 0.58f, 0.6f}) {
        Single precedente = -1, phiPrecedente = 0;
        int nellaTeoria = 0, nelVuoto = 0;
        for (int i = 0; i <= 300; ++i) {
            const Single phi = 29.5f + 0.01f * static_cast<Single>(i);
            ModelloRun m(1, 2);
            m.Stratigrafia(2, -1, {{2000, Suolo(4, 2, 0.0019f, 0.002f, phi, 0.15f, 0, 200, 0.3f)}});
            ModelloPortanza::Fondazione(1, "PLN 1", 200, 200, 50, 100, 2);
            Imp.EffettiInerziali = 1;
            Imp.KhModello = kh;
            Mod.CombElementi(1, 2).Sisma = 1;
            ModelloRun::Esegui();
            if (!m.messaggi.messaggi.empty()) {
                EXPECT_EQ(precedente, -1.0f) << kh << ": the theory fails at phi " << phi << " above a phi it held at";
                continue;
            }
            ++nellaTeoria;
            const RisultatoPortanza& statica = Ris.RisultatiPortanza(1, 1);
            const RisultatoPortanza& r = Ris.RisultatiPortanza(1, 2);
            ASSERT_GT(r.Qlim, 0.0f) << kh << " / " << phi;
            EXPECT_GE(r.Qlim, precedente) << "kh " << kh << ": phi " << phiPrecedente << " -> " << phi;
            EXPECT_LT(r.Qlim, statica.Qlim * 2.3f / 1.8f) << kh << " / " << phi << ": corrected, under R3 bis";
            if (r.QlimQ == 0.0f) {
                ++nelVuoto;
                EXPECT_EQ(r.QlimG, 0.0f) << kh << " / " << phi;
                EXPECT_REL(r.QlimC, statica.QlimC * 2.3 / 1.8 * (1 - 0.32 * kh)) << kh << " / " << phi;
            }
            precedente = r.Qlim;
            phiPrecedente = phi;
        }
        EXPECT_GT(nellaTeoria, 100) << kh;
        EXPECT_EQ(nelVuoto > 0, kh == 0.58f) << kh << ": " << nelVuoto << " angles in the rounded gap";
    }
}

// An element with fewer columns than the enabled list: the missing columns
// stay unwritten (a -1 there would govern every check); the coefficients of
// a combination that does not reach the element calculation are zero, not
// those of the previous combination.
TEST(CalcolaPortanzaSuperficiali, ColonneMancantiECoefficienti) {
    ModelloRun m(2, 3);
    Mod.Elementi[2].NumComb = 1;
    Mod.CombElementi(1, 2).N = 500;  // tensile
    ModelloRun::Esegui();
    EXPECT_EQ(Ris.RisultatiPortanza(2, 2), RisultatoPortanza{});
    EXPECT_EQ(Ris.RisultatiPortanza(2, 3), RisultatoPortanza{});
    EXPECT_EQ(Ris.RisultatiPortanza(2, 1).CodiceErrore, 0);
    EXPECT_EQ(Mod.Elementi[2].CmbPortanza, 1);
    EXPECT_GT(Ris.RisultatiPortanza(1, 1).Coefficienti[2], 0.0f);
    EXPECT_EQ(Ris.RisultatiPortanza(1, 2).CodiceErrore, -999);
    for (int i = 1; i <= 22; ++i)
        EXPECT_EQ(Ris.RisultatiPortanza(1, 2).Coefficienti[static_cast<std::size_t>(i)], 0.0f);
    EXPECT_EQ(Ris.RisultatiPortanza(1, 3).Coefficienti, Ris.RisultatiPortanza(1, 1).Coefficienti);
}

// A mat checked as a whole under its first element, with the mat's own
// actions; a pile is passed over; the progress counts the mat first.
TEST(CalcolaPortanzaSuperficiali, PlateaEPali) {
    ModelloRun m(4, 1);
    ModelloPortanza::Fondazione(2, "PAL", 60, 60, 0, 100, 1);
    ModelloPortanza::Fondazione(3, "PLT", 250, 250, 50, 100, 1);
    ModelloPortanza::Fondazione(4, "PLT", 250, 250, 50, 100, 1);
    Mod.Elementi[3].NumMacroPlatea = 1;
    Mod.Elementi[4].NumMacroPlatea = 1;
    Mod.NodiPlatee.ridimensiona(4);  // the mesh the mat elements name
    Mod.NumNodiPlatee = 4;
    Mod.Elementi[3].Nodi = {1, 2, 3, 4};
    Mod.Elementi[4].Nodi = {1, 2, 3, 4};
    Mod.MacroPlatee.ridimensiona(1);
    Mod.MacroPlatee[1] = {1, 3};
    Mod.CombMacroPlatee.ridimensiona(1, 1);
    CombElemento& a = Mod.CombMacroPlatee(1, 1);
    a.Numero = 1;
    a.Tipo = 1;
    a.N = -40000;
    a.TTmax = -2;
    Mod.CombElementi(3, 1).N = 999;  // the element's own actions are not the mat's
    ModelloRun::Esegui();
    EXPECT_EQ(Mod.NumeroMacroElementi, 2);
    EXPECT_EQ(m.avanzamenti.passi, (std::vector<std::pair<long, long>>{{0, 2}, {1, 2}, {2, 2}}));
    const RisultatoPortanza& r = Ris.RisultatiPortanza(3, 1);
    EXPECT_EQ(r.Elemento, 3);
    EXPECT_REL(r.Qlim, kQlim / 2.3);  // 250 reduced to 200: the plinth's values
    EXPECT_REL(r.RapportoQ, 2 * 2.3 / kQlim);
    EXPECT_EQ(Ris.RisultatiPortanza(4, 1), RisultatoPortanza{});
    EXPECT_EQ(Ris.RisultatiPortanza(2, 1), RisultatoPortanza{});
    EXPECT_EQ(Mod.Elementi[3].RapportoPortanza, r.RapportoQ);
    EXPECT_EQ(Mod.Elementi[4].CmbPortanza, 1);
}

// A mat whose elements name nodes that are not in memory (a project whose
// node section was lost) cannot be checked: the run refuses with the reason
// and leaves the results and the flag as they were.
TEST(CalcolaPortanzaSuperficiali, PlateaSenzaNodiRifiutata) {
    ModelloRun m(2, 1);
    ModelloPortanza::Fondazione(2, "PLT", 250, 250, 50, 100, 1);
    Mod.Elementi[2].Nodi = {1, 2, 3, 4};
    Mod.FlagPortanzaSup = 0;
    const Risultati prima = Ris;
    const std::string log = CalcolaPortanzaSuperficiali();
    EXPECT_NE(log.find("Mancano i nodi della mesh delle platee (elemento " + std::to_string(Mod.Elementi[2].Numero) + ")"),
              std::string::npos)
        << log;
    EXPECT_EQ(Mod.FlagPortanzaSup, 0);
    EXPECT_TRUE(Ris == prima);
}

// Nothing crashes or stores a NaN: a zero width, a layer without friction,
// a Poisson ratio of 1, no mats, no enabled column of an element.
TEST(CalcolaPortanzaSuperficiali, DatiDegeneri) {
    ModelloRun m(5, 2);
    m.Stratigrafia(2, -1, {{120, Sabbia(30)}, {2000, Suolo(3, 2, 0.0018f, 0.002f, 0, 0, 0, 300, 0.3f)}});
    m.Stratigrafia(3, -1, {{2000, Sabbia(30, 300, 1.0f)}});
    ModelloPortanza::Fondazione(1, "PLN 1", 0, 200, 50, 100, 1);
    ModelloPortanza::Fondazione(2, "TRV", 100, 600, 80, 100, 2);
    ModelloPortanza::Fondazione(3, "PLN 1", 200, 200, 50, 100, 3);
    ModelloPortanza::Fondazione(4, "TRV", 100, 0, 80, 100, 1);
    Mod.Elementi[5].NumComb = 0;
    const std::string log = ModelloRun::Esegui();
    TuttoFinito();
    EXPECT_EQ(Ris.RisultatiPortanza(1, 1).CodiceErrore, 4);
    EXPECT_EQ(Ris.RisultatiPortanza(1, 2).CodiceErrore, 4);
    EXPECT_EQ(Ris.RisultatiPortanza(2, 2).CodiceErrore, 5);
    EXPECT_EQ(Ris.RisultatiPortanza(3, 1).CodiceErrore, -1);
    EXPECT_EQ(Ris.RisultatiPortanza(3, 1).RapportoQ, -1.0f);
    EXPECT_EQ(Ris.RisultatiPortanza(3, 1).Nota, "");
    EXPECT_EQ(Ris.RisultatiPortanza(4, 1).CodiceErrore, 4);
    EXPECT_EQ(Ris.RisultatiPortanza(5, 1), RisultatoPortanza{});
    EXPECT_EQ(Mod.Elementi[5].CmbPortanza, -1);
    EXPECT_TRUE(vantora::test::FrammentoRTFValido(log));
    EXPECT_NE(log.find("Errore non previsto!"), std::string::npos) << "the trapped failure of element 3";
}

// A factor the run would divide by and cannot stops the run before it
// starts: one message naming the factor and its range, the same text in
// the log, no "Divisione per zero", the results and flags as they were. A
// bad factor that no combination of the job uses stops nothing.
TEST(CalcolaPortanzaSuperficiali, FattoreNonValidoFermaIlCalcoloUnaVolta) {
    struct Caso {
        const char* nome;
        Single Impostazioni::*fattore;
        Single valore;
        Integer tipo, sisma;
        const char* messaggio;  // empty: the run goes on
    } casi[] = {
        {"R3 of bearing 0, approach 2", &Impostazioni::R3Portanza, 0, 1, 0,
         "R3 portanza fuori dai limiti fisici (0; ammesso oltre 0 fino a 100)"},
        {"R3 of sliding negative", &Impostazioni::R3Scorrimento, -1.1f, 1, 0,
         "R3 scorrimento fuori dai limiti fisici (-1.10; ammesso oltre 0 fino a 100)"},
        {"R2 of an A2 combination", &Impostazioni::R2Portanza, 0, 9, 0, "R2 portanza fuori dai limiti fisici (0;"},
        {"M2 of an A2 combination", &Impostazioni::M2CStatico, 0, 9, 0, "M2 C statico fuori dai limiti fisici (0;"},
        {"Fq of an allowable-stress combination", &Impostazioni::FqStatico, 0, 2, 0,
         "Fq statico fuori dai limiti fisici (0;"},
        {"the passive-share divisor, seismic", &Impostazioni::CoeffResistenzaLaterale, 0, 1, 1,
         "coefficiente di resistenza sulle superfici laterali fuori dai limiti fisici (0;"},
        {"R1 unused under approach 2", &Impostazioni::R1Portanza, 0, 1, 0, ""},
        {"M2 unused outside A2", &Impostazioni::M2CStatico, 0, 1, 0, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ModelloRun m(3, 2);
        RegistroMessaggi registro;
        ImpostaMessaggi(&registro);
        for (Long i = 1; i <= 3; ++i)
            for (Long k = 1; k <= 2; ++k) {
                Mod.CombElementi(i, k).Tipo = c.tipo;
                Mod.CombElementi(i, k).Sisma = c.sisma;
            }
        Imp.*(c.fattore) = c.valore;
        Ris.RisultatiPortanza.ridimensiona(2, 2);
        const Risultati prima = Ris;
        const std::string log = ModelloRun::Esegui();
        ImpostaMessaggi(nullptr);
        EXPECT_EQ(log.find("Divisione per zero"), std::string::npos) << log;
        if (*c.messaggio == '\0') {
            EXPECT_EQ(Mod.FlagPortanzaSup, 1);
            continue;
        }
        ASSERT_EQ(registro.messaggi.size(), 1u);
        EXPECT_EQ(registro.messaggi[0].testo.rfind(c.messaggio, 0), 0u) << registro.messaggi[0].testo;
        EXPECT_NE(registro.messaggi[0].testo.find("il calcolo non \u00e8 stato eseguito"), std::string::npos);
        EXPECT_NE(log.find(c.messaggio), std::string::npos) << log;
        EXPECT_TRUE(vantora::test::FrammentoRTFValido(log));
        EXPECT_EQ(Mod.FlagPortanzaSup, 0);
        EXPECT_TRUE(Ris == prima);
    }
}

// The program's calculation kind 1 runs this module.
TEST(CalcolaPortanzaSuperficiali, CalcoloDelProgramma) {
    ModelloRun m(1, 1);
    ASSERT_TRUE(CalcoliProgramma()[1]);
    ElencaElementi();
    const std::string documento = CalcoliProgramma()[1]();
    EXPECT_TRUE(vantora::test::DocumentoRTFValido(documento));
    EXPECT_EQ(Mod.FlagPortanzaSup, 1);
}

}  // namespace
