// The whole pile capacity run with its real services (load-settlement curves,
// Broms' transverse limit load with the section solver) on a mixed model:
// every cap layout, free and restrained heads, sections assigned and the
// reinforcement defined so that every mechanism runs, a wedge of depth 0, a
// wedge beyond the stratigraphy, a tip exactly at the bottom of the
// stratigraphy and a missing stratigraphy. The second pass
// gives the same results, log, messages and envelope, bit for bit, for any
// number of threads, and no value that is not a number reaches a record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/platform/messages.h"
#include "core/results.h"
#include "piles/capacity/pile_profile.h"
#include "piles/capacity/pile_run.h"
#include "piles/capacity/settlement_check.h"
#include "piles/sections/pile_sections.h"
#include "tests/piles/pile_capacity_test_support.h"

using namespace vantora;
using namespace vantora::prova_pali;

namespace {

struct Esito1 {
    std::string testo;
    Risultati risultati;
    std::vector<std::string> messaggi;
    std::vector<Elemento> elementi;
};

class CalcoloPaliThread : public ::testing::Test {
protected:
    void SetUp() override {
        Azzera();
        ImpostaMessaggi(&registro);
        registro.risposta = Risposta::No;
        CollegaCurvePali();

        Terreno argillaMolle = Argilla(0.35f, 0.0018f, 1);
        Terreno sabbia = Sabbia(31, 0.0019f, 2);
        Terreno argilla = Argilla(0.9f, 0.002f, 3);
        Terreno ghiaia = Sabbia(36, 0.002f, 4);
        ImpostaStratigrafie({{1,
                              {{250, argillaMolle}, {300, sabbia}, {200, argilla}, {400, ghiaia}, {500, sabbia},
                               {1350, argilla}},
                              180},
                             {2, {{1100, sabbia}}}});
        std::vector<PaloProva> pali;
        const char* tipi[] = {"PAL", "PLP 4", "PLP 5", "PLP 6", "PLP 7", "PLP 8", "PLP 9", "PLP 10"};
        for (int i = 0; i < 8; ++i) {
            PaloProva p;
            p.tipo = tipi[i];
            p.lunghezza = 1200.0f + 100.0f * static_cast<Single>(i % 3);
            p.diametro = i % 2 == 0 ? 60.0f : 80.0f;
            p.b = 200;
            p.svettante = i == 3 ? 50.0f : 0.0f;
            pali.push_back(p);
        }
        pali.push_back({.tipo = "PLP 7", .lunghezza = 1300, .b = 0});                     // wedge of depth 0
        pali.push_back({.tipo = "PAL", .strat = 2, .quotaBase = 50, .lunghezza = 1000});  // wedge beyond: 7
        pali.push_back({.tipo = "PLP 5", .strat = 9});                                     // no stratigraphy: 8
        pali.push_back({.tipo = "PLP 6", .strat = 2, .quotaBase = 100, .lunghezza = 1000, .b = 200});  // tip at the bottom
        std::vector<CombElemento> cmb;
        for (Long c = 1; c <= 5; ++c) {
            CombElemento k = Combinazione(c % 2 == 1 ? 1 : 2, -60000.0f - 15000.0f * static_cast<Single>(c), c);
            k.TL = 1500.0f * static_cast<Single>(c);
            k.TB = -800.0f * static_cast<Single>(c);
            k.EccB = 300000.0f * static_cast<Single>(c);
            k.EccL = -150000.0f;
            k.TTmin = 20000.0f * static_cast<Single>(c);
            cmb.push_back(k);
        }
        cmb[3].N = 25000;  // piles in tension
        ImpostaPali(pali, cmb);
        for (Long e = 1; e <= Mod.NumElementi; ++e) Mod.Elementi[e].VincoloTesta = e % 2;
        Mod.Normativa = 6;
        // Sections at their defaults, assigned; the reinforcement defined.
        Mod.ArmatureDefinite = 0;
        ASSERT_TRUE(InizializzaSezioniPali().ok);
        ASSERT_EQ(SezioniPali.limite(), Mod.NumeroElementiPali);
        for (Long k = 1; k <= SezioniPali.limite(); ++k) SezioniPali[k].Stato = kSezioneAssegnata;
        Mod.ArmatureDefinite = 1;
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        CurvePali() = ServiziCurvePali{};
        ServiziPali() = ServiziCalcoloPali{};
        ImpostaThreadCalcoloPali(0);
        SezioniPali = {};
        Azzera();
    }

    Esito1 Calcola(unsigned thread) {
        ImpostaThreadCalcoloPali(thread);
        registro.messaggi.clear();
        Esito1 r;
        r.testo = CalcolaPortanzaCedimentiPali();
        r.risultati = Ris;
        for (const Messaggio& m : registro.messaggi) r.messaggi.push_back(m.testo);
        for (Long e = 1; e <= Mod.NumElementi; ++e) r.elementi.push_back(Mod.Elementi[e]);
        return r;
    }

    RegistroMessaggi registro;
};

TEST_F(CalcoloPaliThread, SameResultsForAnyNumberOfThreads) {
    const Esito1 uno = Calcola(1);

    // What the run computed: the element statuses, the mechanisms of every
    // kind, and only numbers in every record.
    const Long stati[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 0};
    for (Long k = 1; k <= 12; ++k) EXPECT_EQ(uno.risultati.RisultatiPali[k].Stato, stati[k - 1]) << k;
    bool meccanismi[4] = {false, false, false, false};
    for (Long k = 1; k <= 12; ++k) {
        const RisultatoPali& r = uno.risultati.RisultatiPali[k];
        ASSERT_FALSE(r.Pali.vuoto()) << k;
        for (Single v : {r.PortataPunta, r.PortataLaterale, r.PortataBulbo, r.AttritoNegativo, r.PesoPalo})
            EXPECT_TRUE(std::isfinite(v)) << k;
        for (Long p = 1; p <= r.Pali.limite(); ++p)
            for (Long c = 1; c <= 5; ++c) {
                const RisultatoPalo& palo = r.Pali[p];
                for (Single v : {palo.SforzoAssiale[c], palo.SforzoTrasversale[c], palo.MomentoTesta[c],
                                 palo.PortataTrasversale[c], palo.ResistenzaTrasversale[c],
                                 palo.RapportoCompressione[c], palo.RapportoTrazione[c], palo.RapportoOrizzontale[c],
                                 palo.Cedimento[c], palo.MomentoResistente[c], palo.ProfonditaMeccanismo[c]})
                    EXPECT_TRUE(std::isfinite(v)) << k << " " << p << " " << c;
                const Integer m = palo.MeccanismoRottura[c];
                if (m >= 1 && m <= 3) meccanismi[m] = true;
            }
    }
    EXPECT_TRUE(meccanismi[1]);  // short pile governs somewhere
    EXPECT_TRUE(meccanismi[3]);  // and long pile elsewhere
    EXPECT_GT(uno.risultati.RisultatiPali[1].PortataPunta, 0);
    EXPECT_GT(uno.risultati.RisultatiPali[9].PortataPunta, 0) << "a wedge of depth 0 still has its tip";
    EXPECT_GT(uno.risultati.RisultatiPali[12].PortataPunta, 0) << "a tip at the bottom of the stratigraphy runs";
    EXPECT_GT(uno.risultati.RisultatiPali[12].PortataLaterale, 0);
    // The missing stratigraphy was reported by name, once.
    int mancante = 0;
    for (const std::string& m : uno.messaggi) mancante += m == TestoStratigrafiaPaloMancante(11) ? 1 : 0;
    EXPECT_EQ(mancante, 1);

    for (const unsigned thread : {2u, 5u, 0u}) {
        SCOPED_TRACE(thread);
        const Esito1 altro = Calcola(thread);
        EXPECT_EQ(altro.testo, uno.testo);
        EXPECT_TRUE(altro.risultati == uno.risultati);
        EXPECT_EQ(altro.messaggi, uno.messaggi);
        ASSERT_EQ(altro.elementi.size(), uno.elementi.size());
        for (std::size_t e = 0; e < uno.elementi.size(); ++e) {
            EXPECT_EQ(altro.elementi[e].RapportoPaloV, uno.elementi[e].RapportoPaloV) << e;
            EXPECT_EQ(altro.elementi[e].RapportoPaloO, uno.elementi[e].RapportoPaloO) << e;
            EXPECT_EQ(altro.elementi[e].CedimentoPalo, uno.elementi[e].CedimentoPalo) << e;
            EXPECT_EQ(altro.elementi[e].CmbPaloV, uno.elementi[e].CmbPaloV) << e;
            EXPECT_EQ(altro.elementi[e].CmbPaloO, uno.elementi[e].CmbPaloO) << e;
        }
    }
}

}  // namespace
