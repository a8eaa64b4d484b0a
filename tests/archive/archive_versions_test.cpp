// Archives of versions 6 to 20: the version-20 fixture read and written back
// byte for byte, and each row of the reader's version table on archives
// derived from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/text_archive.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "core/settings.h"
#include "piles/capacity/pile_archive.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/curves.h"
#include "tests/archive/archive_versions.h"
#include "tests/archive/text_archive_support.h"
#include "tests/support/temp_dir.h"

namespace vantora {
namespace {

using test::CartellaTemporanea;
using test::Righe;
using test::Unisci;

class VersioniArchivio : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaMessaggi(&registro_);
        Precedente();
    }
    void TearDown() override { ImpostaMessaggi(nullptr); }

    // A project in memory before the load, with a pile archive, curves and
    // counts of unverified elements of its own.
    void Precedente() {
        test::ProgettoVuoto(false);
        Mod.CartellaDisegni = disegni_.str() + "/";
        Mod.SupNonVerificati = 9;
        Mod.PaliNonVerificati = 8;
        Mod.ArmatureDefinite = 1;
        NumPaliArchivio = 3;
        CreaCurveTrasferimento(3);
        NumPuntiCurveA[2] = 5;
    }
    EsitoArchivio Leggi(const std::string& nome, const std::string& contenuto) {
        const std::string p = cartella_.scrivi(nome, contenuto).string();
        EsitoArchivio e;
        LeggiArchivio(p, e);
        return e;
    }

    RegistroMessaggi registro_;
    CartellaTemporanea cartella_;
    CartellaTemporanea disegni_;
};

// The fixture, written before the stirrups had a block of their own, comes
// back byte for byte, followed by that block: its pile sections keep the
// stirrups they were built with (no drawings: the default 0.8 cm).
TEST_F(VersioniArchivio, Version20FixtureIsWrittenBackByteForByte) {
    const std::string fixture = test::LeggiDatiArchivio("v20_completo.vtr");
    ASSERT_FALSE(fixture.empty());
    const EsitoArchivio e = Leggi("v20.vtr", fixture);
    ASSERT_TRUE(e.Completo()) << e.messaggio;
    ASSERT_EQ(Mod.NumeroElementiPali, 2);
    std::string scritto;
    ASSERT_TRUE(ComponiArchivio(scritto).ok);
    const std::string staffe = "STAFFE SEZIONI PALI Inizio\r\n 2 \r\n0.800000\r\n0.800000\r\nSTAFFE SEZIONI PALI Fine\r\n";
    EXPECT_EQ(scritto.size(), fixture.size() + staffe.size());
    const auto a = Righe(scritto), b = Righe(fixture);
    ASSERT_GE(a.size(), b.size());
    for (std::size_t i = 0; i < b.size(); ++i) ASSERT_EQ(a[i], b[i]) << "line " << i + 1;
    EXPECT_EQ(scritto, fixture + staffe);
}

TEST_F(VersioniArchivio, Version9FixtureReadsItsResultsThenCountsThemNotCalculated) {
    const EsitoArchivio e = Leggi("v9.vtr", test::LeggiDatiArchivio("v9_risultati.vtr"));
    ASSERT_TRUE(e.Completo()) << e.messaggio;
    EXPECT_EQ(e.versione, 9);
    EXPECT_EQ(e.stato, "");
    EXPECT_EQ(Mod.NumElementi, 5);
    EXPECT_EQ(Mod.FlagWinklerSup + Mod.FlagPortanzaSup + Mod.FlagCedimentiSup + Mod.FlagWinklerPali +
                  Mod.FlagPortanzaPali + Mod.FlagCedimentiPali,
              0);
    EXPECT_EQ(Ris.RisultatiWinkler.limite(), 5) << "results read";
    EXPECT_EQ(Ris.RisultatiPali.limite(), 2);
    EXPECT_EQ(Ris.PuntiCedimento[1].CodiciErrore[2], 25);
    // What the staged project starts with, not what the previous one held.
    EXPECT_EQ(Mod.SupNonVerificati, 0);
    EXPECT_EQ(Mod.PaliNonVerificati, 0);
    EXPECT_EQ(NumPaliArchivio, 0);
    EXPECT_EQ(NumPuntiCurveA.limite(), -1);
    EXPECT_EQ(Mod.ArmatureDefinite, 0);
    EXPECT_EQ(Mod.Elementi[1].RapportoPortanza, 0) << "no governing results below 10";
}

TEST_F(VersioniArchivio, EachVersionGateOfTheReader) {
    test::ProgettoCompleto();
    std::string v20;
    ASSERT_TRUE(ComponiArchivio(v20).ok);
    const auto righe20 = Righe(v20);
    for (int v = 6; v <= 20; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        Precedente();
        const EsitoArchivio e = Leggi("v.vtr", Unisci(test::DerivaVersione(righe20, v).Esegui()));
        ASSERT_TRUE(e.Completo()) << e.messaggio;
        EXPECT_EQ(e.versione, v);
        EXPECT_EQ(Mod.NumElementi, 5);
        EXPECT_EQ(Mod.Elementi[2].Nome.rifilato(), "Plinto, \"centrale\"");
        EXPECT_EQ(Mod.CombElementi(4, 2).Numero, 142);
        EXPECT_EQ(Mod.NumNodiPlatee, 4);
        EXPECT_EQ(Mod.ElementoCorrente, 5);
        // 10: unverified counts, governing results, pile archive, results as calculated.
        EXPECT_EQ(Mod.SupNonVerificati, v >= 10 ? 2 : 0);
        EXPECT_EQ(Mod.PaliNonVerificati, v >= 10 ? 1 : 0);
        EXPECT_EQ(Mod.Elementi[1].RapportoPortanza, v >= 10 ? 0.75f : 0.0f);
        EXPECT_EQ(Mod.Elementi[5].CmbPaloV, v >= 10 ? -1 : 0);
        EXPECT_EQ(Mod.Elementi[5].RiservaFinale5, v >= 10 ? -18 : 0);
        EXPECT_EQ(NumPaliArchivio, v >= 10 ? 2 : 0);
        EXPECT_EQ(Mod.FlagWinklerSup, v >= 10 ? 1 : 0);
        EXPECT_EQ(Mod.FlagPortanzaPali, v >= 10 ? 1 : 0);
        EXPECT_EQ(Ris.RisultatiPali.limite(), 2) << "read in every version";
        // 12: FlagCedimentiPali.
        EXPECT_EQ(Mod.FlagCedimentiPali, v >= 12 ? 1 : 0);
        // 14: error codes from index 0.
        const PuntoCedimento& p = Ris.PuntiCedimento[1];
        EXPECT_EQ(p.CodiciErrore[0], v >= 14 ? 8 : 0);
        EXPECT_EQ(p.CodiciErrore[2], 25);
        // 15: transfer curves B.
        if (v >= 10) {
            EXPECT_EQ(NumPuntiCurveA[1], 4);
            EXPECT_EQ(NumPuntiCurveB[0], v >= 15 ? 2 : 0);
            EXPECT_EQ(CurveTrasferimentoB(0, 1).Cedimento, v >= 15 ? test::Q(2) : 0.0f);
        }
        // 20: head restraint, horizontal envelope, horizontal pile checks, pile sections.
        EXPECT_EQ(Mod.Elementi[4].VincoloTesta, v >= 20 ? 1 : 0);
        EXPECT_EQ(Mod.Elementi[4].VincoloPiedeOriz, 1);
        EXPECT_EQ(Mod.Elementi[4].RapportoPaloO, v >= 20 ? 2.0f : 0.0f);
        EXPECT_EQ(Mod.Elementi[4].MarcaPaloO, v >= 20 ? 3 : 0);
        const RisultatoPalo& palo = Ris.RisultatiPali[1].Pali[2];
        EXPECT_EQ(palo.Cedimento[1], test::Q(121 + 4));
        EXPECT_EQ(palo.StatoOrizzontale[1], v >= 20 ? 30 : 0);
        EXPECT_EQ(palo.MeccanismoRottura[2], v >= 20 ? 2 : 0);
        EXPECT_EQ(palo.PortataTrasversale[2], test::Q(122 + 2));
        EXPECT_EQ(Mod.ArmatureDefinite, v >= 20 ? 1 : 0);
        ASSERT_EQ(SezioniPali.limite(), 2);
        EXPECT_EQ(SezioniPali[1].Nome.rifilato(), v >= 20 ? "PALO A" : "Plinto su pali n. 4");
        EXPECT_EQ(SezioniPali[1].Stato, v >= 20 ? kSezioneAssegnata : kSezioneNonAssegnata);
        EXPECT_EQ(Ris.WinklerPali[1].Profondita.limite(), v >= 20 ? 6 : 4);
        EXPECT_TRUE(registro_.messaggi.empty());
    }
}

// The text fixtures of every version: the hand-written archives of versions
// 20 and 9, and versions 6, 10 to 19 derived from the version-20 one.
std::vector<std::pair<int, std::string>> FixtureTesto() {
    const std::string v20 = test::LeggiDatiArchivio("v20_completo.vtr");
    std::vector<std::pair<int, std::string>> out;
    for (int v : {6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        out.emplace_back(v, Unisci(test::DerivaVersione(Righe(v20), v).Esegui()));
    out.emplace_back(9, test::LeggiDatiArchivio("v9_risultati.vtr"));
    out.emplace_back(20, v20);
    return out;
}

std::size_t Indice(const std::vector<std::string>& righe, const std::string& marca) {
    for (std::size_t i = 0; i < righe.size(); ++i)
        if (righe[i] == marca) return i;
    return righe.size();
}

TEST_F(VersioniArchivio, GeneratorAtVersion20GivesBackTheHandWrittenArchive) {
    const std::string v20 = test::LeggiDatiArchivio("v20_completo.vtr");
    EXPECT_EQ(Unisci(test::DerivaVersione(Righe(v20), 20).Esegui()), v20);
}

// Every fixture cut after its lines: a cut before the model is whole (up to
// the close of the mat nodes) refuses the archive as corrupt and leaves the
// project in memory as it was; a later cut keeps the model, drops the
// results and says the archive is damaged; only the whole file (or a
// version-20 file without its closing profile section, as earlier writers
// left it) loads complete.
TEST_F(VersioniArchivio, EveryFixtureCutAfterEveryLine) {
    std::string prima;
    ASSERT_TRUE(ComponiArchivio(prima).ok);
    long tagli = 0;
    bool ripristina = false;
    for (const auto& [v, testo] : FixtureTesto()) {
        const auto righe = Righe(testo);
        const std::size_t nodi = Indice(righe, "Nodi platee inizio");
        const std::size_t fineNodi = Indice(righe, "Nodi platee fine");
        const std::size_t profili = Indice(righe, "PROFILI WINKLER PALI Inizio");
        ASSERT_LT(nodi, righe.size()) << "version " << v;
        Long elementi = 0;
        // The hand-written fixtures at every line; the derived ones (which
        // share their lines) at every 13th line, around the end of the
        // elements and at their last lines.
        const bool scritto = v == 9 || v == 20;
        for (std::size_t k = 0; k <= righe.size(); ++k) {
            if (!scritto && k % 13 != 0 && (k + 2 < nodi || k > nodi + 2) && k + 3 < righe.size()) continue;
            const std::string caso = "version " + std::to_string(v) + " cut after " + std::to_string(k) + " lines";
            if (ripristina) {
                Precedente();
                ripristina = false;
            }
            const std::vector<std::string> parte(righe.begin(), righe.begin() + static_cast<std::ptrdiff_t>(k));
            const EsitoArchivio e = Leggi("taglio.vtr", Unisci(parte));
            ++tagli;
            const bool completo = k == righe.size() || (v >= 20 && k == profili);
            if (k <= fineNodi) {
                ASSERT_EQ(e.esito, EsitoLetturaArchivio::Rifiutato) << caso;
                EXPECT_EQ(e.stato, "") << caso;
                EXPECT_EQ(e.messaggio.rfind(TestoDatiCorrotti(), 0), 0u) << caso << ": " << e.messaggio;
                EXPECT_NE(e.messaggio.find("taglio.vtr"), std::string::npos) << caso << ": " << e.messaggio;
                std::string dopo;
                ASSERT_TRUE(ComponiArchivio(dopo).ok) << caso;
                ASSERT_EQ(dopo, prima) << caso << ": the project in memory changed";
                continue;
            }
            ripristina = true;
            if (completo) {
                ASSERT_EQ(e.esito, EsitoLetturaArchivio::Completo) << caso << ": " << e.messaggio;
                elementi = Mod.NumElementi;
                continue;
            }
            ASSERT_EQ(e.esito, EsitoLetturaArchivio::RisultatiScartati) << caso << ": " << e.messaggio;
            EXPECT_EQ(e.stato, kStatoDatiSuperati) << caso;
            EXPECT_TRUE(e.Danneggiato()) << caso;
            EXPECT_NE(e.messaggio.find("riga " + std::to_string(e.riga)), std::string::npos) << caso << ": " << e.messaggio;
            EXPECT_GT(Mod.NumElementi, 0) << caso;
            EXPECT_EQ(Mod.FlagWinklerSup + Mod.FlagPortanzaSup + Mod.FlagCedimentiSup + Mod.FlagWinklerPali +
                          Mod.FlagPortanzaPali + Mod.FlagCedimentiPali,
                      0)
                << caso;
            EXPECT_TRUE(Ris == Risultati{}) << caso;
            EXPECT_EQ(NumPaliArchivio, 0) << caso;
            EXPECT_EQ(SezioniPali.limite(), Mod.NumeroElementiPali) << caso;
            EXPECT_GT(Mod.NumNodiPlatee, 0) << caso << ": the mat nodes are part of the model";
        }
        EXPECT_GT(elementi, 0) << "version " << v;
    }
    RecordProperty("tagli", static_cast<int>(tagli));
}

// A malformed number, a count larger than the data and a later version, in
// every fixture: inside the model the archive is refused and nothing
// changes; inside the results only the results are lost.
TEST_F(VersioniArchivio, CorruptNumbersCountsAndVersionsInEveryFixture) {
    std::string prima;
    ASSERT_TRUE(ComponiArchivio(prima).ok);
    struct Guasto {
        const char* nome;
        const char* marca;
        std::size_t passo;
        const char* testo;
        EsitoLetturaArchivio esito;
    };
    using E = EsitoLetturaArchivio;
    const Guasto guasti[] = {
        {"malformed depth of the first element", "SALVATAGGIO DATI ELEMENTI Inizio", 5, "1.2.3", E::Rifiutato},
        {"element count beyond the data", "SALVATAGGIO DATI ELEMENTI Inizio", 1, " 99999          1 ", E::Rifiutato},
        {"text where the first flag stands", "FLAG RISULTATI ELABORAZIONE Inizio", 1, "uno", E::RisultatiScartati},
        {"mat node count beyond the data", "Nodi platee inizio", 1, " 5000000 ", E::Rifiutato},
        {"settlement combination list beyond the data", "RISULTATI CEDIMENTI SUP Inizio", 1, " 900000000 ",
         E::RisultatiScartati},
    };
    for (const auto& [v, testo] : FixtureTesto()) {
        const auto righe = Righe(testo);
        for (const Guasto& g : guasti) {
            const std::string caso = "version " + std::to_string(v) + ": " + g.nome;
            auto guasto = righe;
            const std::size_t i = Indice(guasto, g.marca);
            ASSERT_LT(i + g.passo, guasto.size()) << caso;
            guasto[i + g.passo] = g.testo;
            Precedente();
            const EsitoArchivio e = Leggi("guasto.vtr", Unisci(guasto));
            ASSERT_EQ(e.esito, g.esito) << caso << ": " << e.messaggio;
            EXPECT_NE(e.messaggio.find("guasto.vtr"), std::string::npos) << caso;
            EXPECT_NE(e.messaggio.find("riga " + std::to_string(i + g.passo + 1)), std::string::npos)
                << caso << ": " << e.messaggio;
            if (g.esito == E::Rifiutato) {
                std::string dopo;
                ASSERT_TRUE(ComponiArchivio(dopo).ok);
                EXPECT_EQ(dopo, prima) << caso;
            } else {
                EXPECT_GT(Mod.NumElementi, 0) << caso;
                EXPECT_TRUE(Ris == Risultati{}) << caso;
            }
        }
        // A later version: refused before anything is read.
        auto successiva = righe;
        successiva[0] = "VERSIONE 21";
        Precedente();
        const EsitoArchivio e = Leggi("v21.vtr", Unisci(successiva));
        EXPECT_EQ(e.esito, EsitoLetturaArchivio::Rifiutato) << v;
        EXPECT_EQ(e.stato, kStatoNonCompatibile) << v;
        std::string dopo;
        ASSERT_TRUE(ComponiArchivio(dopo).ok);
        EXPECT_EQ(dopo, prima) << "version 21 from " << v;
    }
}

}  // namespace
}  // namespace vantora
