/*
 * Checks both directions between the global tables Mod and Ris and the text file RISU.GEO:
 * ScriviRisuGeo averages loads and settlements per element and Winkler combination, and
 * LeggiRisuGeo brings those means back. One fixture builds the small model both sides share.
 * Writer tests add results to it and compare the file, while reader tests place a file in the
 * temporary exchange folder and inspect the tables. Because the tables are global, loops over
 * cases call SetUp again before each case. Tests of failed reads photograph the key fields first
 * and compare them afterwards.
 */
#include "exchange/risu_geo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/services.h"
#include "core/settings.h"
#include "tests/support/temp_dir.h"

using namespace vantora;

namespace {

// Problems here are recorded as non-fatal failures, so the calling test goes on with an empty
// text. A file that cannot be opened also ends in the emptiness check, because its stream yields
// nothing.
std::string LeggiFixture(const std::string& nome) {
    const char* dati = std::getenv("VANTORA_TEST_DATA");
    if (dati == nullptr) {
        ADD_FAILURE() << "VANTORA_TEST_DATA not set";
        return {};
    }
    // Binary mode keeps the CR LF pairs as stored, which the byte-for-byte comparisons and Righe
    // depend on.
    std::ifstream f(std::filesystem::path(dati) / "exchange" / "risu" / nome, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    EXPECT_FALSE(s.str().empty()) << nome;
    return s.str();
}

// A closing CR LF gives no extra empty line at the end, so "a\r\nb\r\n" and "a\r\nb" both give two
// lines. Tests index the result from 0, one less than the line number in the file.
std::vector<std::string> Righe(const std::string& contenuto) {
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    while (inizio < contenuto.size()) {
        std::size_t fine = contenuto.find("\r\n", inizio);
        // A last line without its terminator is kept; the new start then lies past the end and the
        // loop stops.
        if (fine == std::string::npos) fine = contenuto.size();
        righe.push_back(contenuto.substr(inizio, fine - inizio));
        inizio = fine + 2;
    }
    return righe;
}

// The fields of a value line: index at column 1, values at columns 15 and 29.
std::string V(const std::string& indice, const std::string& a, const std::string& b) {
    std::string riga = indice;
    // resize fills with blanks but also cuts, so the index and the first value must each fit in 14
    // characters; "-12000.00000" takes 12.
    riga.resize(14, ' ');
    riga += a;
    riga.resize(28, ' ');
    return riga + b;
}

// One settlement point with its values at positions 1..4 of CmbCedimenti.
struct Punto {
    // Index of the element in Mod.Elementi (1 to 4), not its number: the beam numbered 10 is 1
    // here.
    Long elemento;
    std::string etichetta;
    std::string tipo;
    std::vector<Single> pressioni;  // positions 1..4
    std::vector<Single> cedimenti;
    std::vector<Single> cedimentiLiberi;
};

// Model shared by the writer and the reader: a beam (10), a plinth (20), a
// single pile (30) and a cap on two piles (40), five combination columns of
// types 1, 0, 2, 1, 3; the settlement columns are 2 to 5, the Winkler ones
// 2, 3 and 5, and the calculation combination is the rare one (column 3,
// position 2).
class RisuGeo : public ::testing::Test {
protected:
    // Also called by hand inside loops. It resets the globals but leaves the files in the
    // temporary folder, so a case that needs an absent file has to remove it.
    void SetUp() override {
        Mod = Modello{};
        Ris = Risultati{};
        Imp = Impostazioni{};
        Serv() = Servizi{};
        // The closing slash is needed because the file name is appended directly to the folder.
        Mod.CartellaScambio = cartella.str() + "/";
        const std::vector<std::pair<std::string, Long>> elementi = {
            {"TRV", 10}, {"PLN 1", 20}, {"PAL", 30}, {"PLP 5", 40}};
        Mod.NumElementi = 4;
        Mod.Elementi.ridimensiona(4);
        Mod.CombElementi.ridimensiona(4, 5);
        // Column c takes tipi[c - 1]. Among the settlement columns 2 to 5 the types are 0, 2, 1,
        // 3; the type-1 column 4 drops out, which leaves 2, 3 and 5 for Winkler.
        const Integer tipi[] = {1, 0, 2, 1, 3};
        for (Long e = 1; e <= 4; ++e) {
            Mod.Elementi[e].Tipo = elementi[static_cast<std::size_t>(e - 1)].first;
            Mod.Elementi[e].Numero = elementi[static_cast<std::size_t>(e - 1)].second;
            Mod.Elementi[e].NumComb = 5;
            for (Long c = 1; c <= 5; ++c) {
                Mod.CombElementi(e, c).Numero = 100 + c;
                Mod.CombElementi(e, c).Tipo = tipi[c - 1];
            }
        }
        Mod.Elementi[1].Nome = "Trave n. 10";
        // This list is filled from index 0, with a 0 after its four columns. The element lists
        // below keep index 0 unused and start at 1.
        Mod.CmbCedimenti = {2, 3, 4, 5, 0};
        Mod.NumCmbCedimenti = 4;
        Mod.ElencoElementiSup = {0, 1, 2};
        Mod.NumeroElementiSup = 2;
        Mod.ElencoElementiPali = {0, 3, 4};
        Mod.NumeroElementiPali = 2;
    }
    void TearDown() override { Serv() = Servizi{}; }

    std::string Percorso() const { return Mod.CartellaScambio + "RISU.GEO"; }

    static void AggiungiPunto(const Punto& p) {
        // Points are numbered from 1, so the new one takes the current limit plus one, and the
        // resize must keep those already added.
        const Long i = Ris.PuntiCedimento.limite() + 1;
        Ris.PuntiCedimento.ridimensionaConservando(i);
        PuntoCedimento& pc = Ris.PuntiCedimento[i];
        pc.Elemento = p.elemento;
        pc.Etichetta = p.etichetta;
        pc.Tipo = p.tipo;
        // Index 0 exists even at size 0 and holds the code of the point as a whole. Plinth points
        // also get one code per settlement position, 1 to 4, for their contact pressures.
        pc.CodiciErrore.ridimensiona(p.tipo.rfind("PLN", 0) == 0 ? 4 : 0);
        pc.CaricoNetto.ridimensiona(4, 1);
        pc.Cedimento.ridimensiona(4);
        pc.CedimentoLibero.ridimensiona(4);
        for (Long j = 1; j <= 4; ++j) {
            const auto k = static_cast<std::size_t>(j - 1);
            // A list shorter than four, such as an empty one for the free settlements, leaves the
            // remaining cells as the resize made them.
            if (k < p.pressioni.size()) pc.CaricoNetto(j, 1) = p.pressioni[k];
            if (k < p.cedimenti.size()) pc.Cedimento[j] = p.cedimenti[k];
            if (k < p.cedimentiLiberi.size()) pc.CedimentoLibero[j] = p.cedimentiLiberi[k];
        }
    }

    // Pile results: per pile the axial force and the settlement (mm) of
    // columns 1..5.
    static void AggiungiPali(Long elemento, const std::vector<std::vector<std::pair<Single, Single>>>& pali) {
        const Long k = Ris.RisultatiPali.limite() + 1;
        Ris.RisultatiPali.ridimensionaConservando(k);
        RisultatoPali& rp = Ris.RisultatiPali[k];
        rp.Elemento = elemento;
        // The tables must be sized before the loops below fill them: five columns for each pile.
        DimensionaRisultatoPali(rp, 5, static_cast<Long>(pali.size()));
        for (Long m = 1; m <= static_cast<Long>(pali.size()); ++m)
            for (Long c = 1; c <= 5; ++c) {
                // The result tables count from 1 and the nested lists from 0, hence the shift on
                // both indices.
                rp.Pali[m].SforzoAssiale[c] =
                    pali[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(c - 1)].first;
                rp.Pali[m].Cedimento[c] = pali[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(c - 1)].second;
            }
    }

    // The results that give the fixture "shallow_and_piles.geo".
    void RisultatiDelFixture() {
        // The two flags switch on the shallow and the pile section separately; a test can turn one
        // off after this call.
        Mod.FlagCedimentiSup = 1;
        Mod.FlagCedimentiPali = 1;
        Imp.MetodoCedimenti = 2;
        // Emptied so that the points added below get the indices 1 to 5, which several tests use
        // to alter a particular point.
        Ris.PuntiCedimento.ridimensiona(0);
        // Values at positions 1..4; position 3 (column 4) is not a Winkler one.
        AggiungiPunto({1, "100.0 CE", "TRV", {-0.5f, -0.6f, 9, -0.8f}, {-1.0f, -1.2f, 9, -1.6f}, {-7, -7, 9, -7}});
        // The plinth has two points. For column 3, at position 2, the means are (-1.1 - 2.1) / 2 =
        // -1.6 for the pressure and (-3.3 - 4.3) / 2 = -3.8 for the settlement.
        AggiungiPunto({2, " 7 CEN", "PLN 1", {-1.0f, -1.1f, 9, -1.2f}, {-3.0f, -3.3f, 9, -3.6f}, {}});
        // Second counted point of the beam. With the first, column 2 gives (-0.5 - 0.7) / 2 = -0.6
        // and (-1.0 - 1.5) / 2 = -1.25.
        AggiungiPunto({1, "100.0 SX", "TRV", {-0.7f, -0.8f, 9, -1.0f}, {-1.5f, -1.8f, 9, -2.0f}, {-7, -7, 9, -7}});
        // The "DIS" label keeps this point out of the means. Its values of 50 are far from the
        // others, so counting it would be plain: the settlement of column 2 would become (-1.0 -
        // 1.5 + 50) / 3, about 15.83.
        AggiungiPunto({1, "DIS 100.0 DX", "TRV", {50, 50, 50, 50}, {50, 50, 50, 50}, {}});
        AggiungiPunto({2, " 7 S-E", "PLN 1", {-2.0f, -2.1f, 9, -2.2f}, {-4.0f, -4.3f, 9, -4.6f}, {}});
        // Contact pressures of the plinth failed in a combination that is
        // not written: no effect.
        Ris.PuntiCedimento[2].CodiciErrore[3] = 26;
        // Position 3 is column 4, which is no Winkler column. The same kind of code at position 2
        // makes the writer fail in a later test.
        Ris.PuntiCedimento[5].CodiciErrore[3] = 26;
        // Not computed: -10000 mm.
        Ris.RisultatiPali.ridimensiona(0);
        // Settlements are given here in mm and stand in the file divided by ten: 5 becomes 0.5 and
        // 7.25 becomes 0.725.
        AggiungiPali(3, {{{0, 0}, {-12000, 5}, {-15000, -10000}, {0, 0}, {-9000.5f, 7.25f}}});
        // In column 3 one pile is not computed, so the settlement is the mean of the other alone,
        // 4 mm or 0.4, while the load still averages both. In column 2 neither is computed and the
        // mean is unavailable. Column 5 gives (3 + 3.5) / 2 = 3.25 mm, or 0.325.
        AggiungiPali(4, {{{0, 0}, {-8000, -10000}, {-5000, 4}, {0, 0}, {0, 3}},
                         {{0, 0}, {-6000, -10000}, {-5000, -10000}, {0, 0}, {0, 3.5f}}});
    }

    // Key fields that a failed read must leave as they were.
    struct Stato {
        // The shallow means are left out on purpose of comparison: a failed read clears them, so
        // they cannot stay equal. ExpectFallita checks them instead.
        std::vector<Long> cmbWinkOK;
        Long numCmbWinkOK, cmbCalcolo, numSup, numPali;
        std::vector<Long> elencoSup, elencoPali;
        Matrice<Single> caricoPali, cedimentoPali;
        // The defaulted operator compares member by member, so a field added to the struct is
        // compared as well, provided Fotografia fills it.
        bool operator==(const Stato&) const = default;
    };
    static Stato Fotografia() {
        // The values are matched to the members by position. Four neighbouring members are Long,
        // so a swap among them would still compile.
        return {Mod.CmbWinkOK,          Mod.NumCmbWinkOK,       Mod.CmbCalcoloWinkler,
                Mod.NumeroElementiSup,  Mod.NumeroElementiPali, Mod.ElencoElementiSup,
                Mod.ElencoElementiPali, Ris.CaricoRisuPali,     Ris.CedimentoRisuPali};
    }
    // Fills in values that differ from what the fixtures hold: one Winkler column, 4, against
    // three, calculation position 1 against 2, and a pile load of 42. A partial write by a failed
    // read then shows up in the comparison.
    void StatoPrimaDellaLettura() {
        Mod.CmbWinkOK = {4, 0};
        Mod.NumCmbWinkOK = 1;
        Mod.CmbCalcoloWinkler = 1;
        Ris.CaricoRisuPali.ridimensiona(0, 0);
        Ris.CaricoRisuPali(0, 0) = 42;
        Ris.CedimentoRisuPali.ridimensiona(0, 0);
        Ris.CaricoNettoRisu.ridimensiona(3, 3);  // left by an earlier read
        Ris.CedimentoRisu.ridimensiona(3, 3);
    }

    // Common checks for a file that exists but cannot be taken: the message must give the path and
    // a line. A missing file has no line to name, so its test does not use this helper.
    void ExpectFallita(const Esito& esito, const std::string& chi) const {
        EXPECT_FALSE(esito.ok) << chi;
        EXPECT_NE(esito.messaggio.find(Percorso()), std::string::npos) << chi << ": " << esito.messaggio;
        EXPECT_NE(esito.messaggio.find("riga "), std::string::npos) << chi << ": " << esito.messaggio;
        // The shallow means are absent after a failed read.
        EXPECT_EQ(Ris.CaricoNettoRisu.righe(), 0) << chi;
        // A size of 0 tells the cleared table from the 3 by 3 one that StatoPrimaDellaLettura
        // leaves behind.
        EXPECT_EQ(Ris.CaricoNettoRisu.colonne(), 0) << chi;
        EXPECT_EQ(Ris.CedimentoRisu.righe(), 0) << chi;
    }

    test::CartellaTemporanea cartella;
};

}  // namespace

// --- Writer -------------------------------------------------------------------

TEST_F(RisuGeo, WritesTheMeansOfEveryElementAndCombinationByteForByte) {
    RisultatiDelFixture();
    const Esito esito = ScriviRisuGeo();
    ASSERT_TRUE(esito.ok) << esito.messaggio;
    EXPECT_EQ(cartella.leggi("RISU.GEO"), LeggiFixture("shallow_and_piles.geo"));
    // The Winkler list is rebuilt by the writer.
    EXPECT_EQ(Mod.NumCmbWinkOK, 3);
    // This is a position in the Winkler list, not a column: column 3 is the second of 2, 3 and 5.
    EXPECT_EQ(Mod.CmbCalcoloWinkler, 2);
}

// Method 1 averages the free settlements, -7 at both counted beam points; methods 2 and 0 average
// the others, (-1.0 - 1.5) / 2 = -1.25. The pressure mean stays -0.6 in the three cases.
TEST_F(RisuGeo, SettlementMethodChoosesTheSettlementAveraged) {
    struct Caso {
        Long metodo;
        const char* attesa;
    };
    for (const Caso caso : {Caso{1, "-7.00000"}, Caso{2, "-1.25000"}, Caso{0, "-1.25000"}}) {
        SetUp();
        RisultatiDelFixture();
        Imp.MetodoCedimenti = caso.metodo;
        ASSERT_TRUE(ScriviRisuGeo().ok);
        // Index 17 is the first value line of the beam, for column 2.
        EXPECT_EQ(Righe(cartella.leggi("RISU.GEO"))[17], V(" 0 ", "-0.60000", caso.attesa)) << caso.metodo;
    }
}

// Nothing to write is no success: the result says so, apart from a
// failure, naming the file and, when one was there, that it stays.
TEST_F(RisuGeo, NothingIsWrittenWithoutWinklerCombinations) {
    // Crosses the two languages with a file present or absent; the sentence about the file that
    // stays is expected just when there is one.
    struct Caso {
        bool inglese;
        bool presente;
        std::string testo;
    };
    const std::string it = "Il file dei risultati avanzati (" + Percorso() +
                           ") non \xC3\xA8 stato scritto: riporta i cedimenti delle combinazioni valide per le costanti "
                           "di Winkler, e nessuna delle combinazioni dei cedimenti lo \xC3\xA8.";
    const std::string en = "The advanced results file (" + Percorso() +
                           ") was not written: it carries the settlements of the combinations valid for the Winkler "
                           "constants, and none of the settlement combinations is.";
    const std::vector<Caso> casi = {
        {false, true, it + " Il file gi\xC3\xA0 presente \xC3\xA8 rimasto com'era."},
        {false, false, it},
        {true, true, en + " The file already there was left as it was."},
        {true, false, en},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.testo);
        SetUp();
        RisultatiDelFixture();
        Mod.LinguaInglese = k.inglese ? 1 : 0;
        Mod.CmbCedimenti = {4, 0};  // a type-1 column only
        Mod.NumCmbCedimenti = 1;
        if (k.presente) cartella.scrivi("RISU.GEO", "earlier pass\r\n");
        const EsitoRisuGeo esito = ScriviRisuGeo();
        EXPECT_FALSE(esito.ok);
        // The result is not ok here either, so this flag is what tells an empty job from a failed
        // write.
        EXPECT_TRUE(esito.nienteDaScrivere);
        EXPECT_EQ(esito.messaggio, k.testo);
        if (k.presente) {
            // The old content must survive, unlike in the case of a failed settlement point, where
            // the writer deletes the file.
            EXPECT_EQ(cartella.leggi("RISU.GEO"), "earlier pass\r\n");
        }
        EXPECT_EQ(std::filesystem::exists(Percorso()), k.presente);
        EXPECT_EQ(Mod.NumCmbWinkOK, 0);
        // SetUp does not empty the folder, so the file is removed here; otherwise the next case
        // would find one where it expects none. remove does not complain when there is nothing to
        // delete.
        std::filesystem::remove(Percorso());
    }
    // A file that could not be written is a failure, not nothing to write.
    SetUp();
    RisultatiDelFixture();
    // The Winkler combinations are valid again here, so the writer has something to write and
    // fails on the folder that does not exist.
    Mod.CartellaScambio = cartella.str() + "/missing/";
    EXPECT_FALSE(ScriviRisuGeo().nienteDaScrivere);
}

TEST_F(RisuGeo, SettlementsOfPilesOnlyGiveThePileSectionOnly) {
    RisultatiDelFixture();
    // Switched off after the results are set, so the shallow points are still in the tables and
    // must be ignored because of the flag alone.
    Mod.FlagCedimentiSup = 0;
    ASSERT_TRUE(ScriviRisuGeo().ok);
    EXPECT_EQ(cartella.leggi("RISU.GEO"), LeggiFixture("piles_only.geo"));
}

TEST_F(RisuGeo, ElementWithNothingToAverageIsMarkedUnavailable) {
    RisultatiDelFixture();
    // Every point of the beam is left out; the single pile has no settlement
    // in any combination.
    for (Long i : {1, 3}) Ris.PuntiCedimento[i].Etichetta = "DIS" + Ris.PuntiCedimento[i].Etichetta.rifilato();
    // The axial forces are kept, so the pile lines below still carry their loads beside an
    // unavailable settlement.
    for (Long c = 1; c <= 5; ++c) Ris.RisultatiPali[1].Pali[1].Cedimento[c] = CedimentoPaloNonCalcolato;
    ASSERT_TRUE(ScriviRisuGeo().ok);
    const auto righe = Righe(cartella.leggi("RISU.GEO"));
    // The beam has one line per Winkler column at indices 17 to 19. With no point left to average,
    // the load is written as 0 and the settlement as the marker -1000.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(righe[static_cast<std::size_t>(17 + k)], V(" " + std::to_string(k) + " ", "0.00000", "-1000.00000"));
    EXPECT_EQ(righe[33], V(" 2 ", "-12000.00000", "-1000.0000000000"));
    EXPECT_EQ(righe[35], V(" 5 ", "-9000.50000", "-1000.0000000000"));
    // The marker the writer puts in the file must be recognised as unavailable once it has been
    // read back.
    EXPECT_FALSE(MediaCedimentoDisponibile(-1000.0f));
    EXPECT_TRUE(MediaCedimentoDisponibile(-499.7f));  // a deep real mean stays available
}

TEST_F(RisuGeo, PileElementWithFewerCombinationsKeepsOneLinePerWinklerCombination) {
    RisultatiDelFixture();
    Mod.Elementi[3].NumComb = 3;  // column 5 is not a combination of this pile
    ASSERT_TRUE(ScriviRisuGeo().ok);
    const auto righe = Righe(cartella.leggi("RISU.GEO"));
    EXPECT_EQ(righe[33], V(" 2 ", "-12000.00000", "0.5000000000"));
    // Column 5 lies beyond the element's three combinations, yet its line is written with load 0
    // and the marker, so the number of lines per element stays equal to the number of Winkler
    // combinations.
    EXPECT_EQ(righe[35], V(" 5 ", "0.00000", "-1000.0000000000"));
    // The heading of the next element follows at once, which shows that the pile has exactly three
    // value lines.
    EXPECT_EQ(righe[36], "//Elemento 40  -  Plinto su due pali");
}

// A failed point makes the writer give up the whole file. The earlier one is deleted as well, so
// that old means cannot be taken for those of the present results.
TEST_F(RisuGeo, FailedSettlementPointDeletesTheFileAndSaysSo) {
    struct Caso {
        const char* nome;
        Long punto;
        Long indice;  // in CodiciErrore
        Long codice;
    };
    // The first case sets index 0, the code of the whole point, on a beam point. The second sets
    // position 2 of a plinth point, which is column 3 and therefore written.
    const std::vector<Caso> casi = {
        {"point beyond the stratigraphy", 3, 0, 8},
        {"plinth point whose contact pressures failed in a written combination", 5, 2, 27},
    };
    for (const Caso& caso : casi) {
        SetUp();
        RisultatiDelFixture();
        Ris.PuntiCedimento[caso.punto].CodiciErrore[caso.indice] = caso.codice;
        cartella.scrivi("RISU.GEO", "earlier pass\r\n");
        const Esito esito = ScriviRisuGeo();
        EXPECT_FALSE(esito.ok) << caso.nome;
        EXPECT_NE(esito.messaggio.find(Percorso()), std::string::npos) << esito.messaggio;
        // The message has to give the label of the failed point, compared without its outer
        // blanks.
        EXPECT_NE(esito.messaggio.find(Ris.PuntiCedimento[caso.punto].Etichetta.rifilato()), std::string::npos)
            << esito.messaggio;
        EXPECT_FALSE(std::filesystem::exists(Percorso())) << caso.nome;
        // The folder must be empty, so a temporary file left behind would fail the test too.
        EXPECT_TRUE(std::filesystem::is_empty(cartella.percorso())) << caso.nome;
    }
}

TEST_F(RisuGeo, FailedPointOutsideTheCountedOnesChangesNothing) {
    RisultatiDelFixture();
    // Size 0 still leaves index 0 to hold the code set on the next line.
    Ris.PuntiCedimento[4].CodiciErrore.ridimensiona(0);
    Ris.PuntiCedimento[4].CodiciErrore[0] = 8;   // labelled "DIS"
    Ris.PuntiCedimento[1].CodiciErrore[0] = -1;  // zero-pressure warning: counted
    ASSERT_TRUE(ScriviRisuGeo().ok);
    EXPECT_EQ(cartella.leggi("RISU.GEO"), LeggiFixture("shallow_and_piles.geo"));
}

TEST_F(RisuGeo, FailureToCreateTheFileIsReportedNamingIt) {
    RisultatiDelFixture();
    Mod.CartellaScambio = cartella.str() + "/missing/";
    const Esito esito = ScriviRisuGeo();
    EXPECT_FALSE(esito.ok);
    EXPECT_NE(esito.messaggio.find(Percorso()), std::string::npos) << esito.messaggio;
}

// --- Reader -------------------------------------------------------------------

TEST_F(RisuGeo, ReadsTheMeansIntoTheTablesOfLaunchMode4) {
    cartella.scrivi("RISU.GEO", LeggiFixture("shallow_and_piles.geo"));
    // Called before the read so that the expectations below can be met by the file's content
    // alone, not by values already in the model.
    StatoPrimaDellaLettura();
    Mod.ElencoElementiSup = {0, 2, 1};  // replaced by the file's list
    const Esito esito = LeggiRisuGeo();
    ASSERT_TRUE(esito.ok) << esito.messaggio;

    EXPECT_EQ(Mod.NumCmbWinkOK, 3);
    // The list ends with a 0 after its three columns, in the same form as CmbCedimenti.
    EXPECT_EQ(Mod.CmbWinkOK, (std::vector<Long>{2, 3, 5, 0}));
    EXPECT_EQ(Mod.CmbCalcoloWinkler, 2);
    EXPECT_EQ(Mod.NumeroElementiSup, 2);
    EXPECT_EQ(Mod.ElencoElementiSup, (std::vector<Long>{0, 1, 2}));
    EXPECT_EQ(Mod.NumeroElementiPali, 2);
    EXPECT_EQ(Mod.ElencoElementiPali, (std::vector<Long>{0, 3, 4}));

    // righe() and colonne() give the highest index, not a count: 1 and 2 stand for two elements by
    // three combinations, both counted from 0.
    ASSERT_EQ(Ris.CaricoNettoRisu.righe(), 1);
    ASSERT_EQ(Ris.CaricoNettoRisu.colonne(), 2);
    struct Cella {
        Long a, k;
        Single carico, cedimento;
    };
    // The first index is the element's place in its list and the second the place of the
    // combination, both from 0. Cell (1, 1) is the plinth in column 3: -1.6 and -3.8.
    for (const Cella c : {Cella{0, 0, -0.6f, -1.25f}, Cella{0, 2, -0.9f, -1.8f}, Cella{1, 1, -1.6f, -3.8f}}) {
        EXPECT_FLOAT_EQ(Ris.CaricoNettoRisu(c.a, c.k), c.carico);
        EXPECT_FLOAT_EQ(Ris.CedimentoRisu(c.a, c.k), c.cedimento);
    }
    ASSERT_EQ(Ris.CaricoRisuPali.righe(), 1);
    ASSERT_EQ(Ris.CaricoRisuPali.colonne(), 2);
    // The same layout for the piles: cell (0, 2) is the single pile in column 5, with 7.25 mm read
    // as 0.725.
    for (const Cella c : {Cella{0, 0, -12000, 0.5f}, Cella{0, 2, -9000.5f, 0.725f}, Cella{1, 1, -5000, 0.4f}}) {
        EXPECT_FLOAT_EQ(Ris.CaricoRisuPali(c.a, c.k), c.carico);
        EXPECT_FLOAT_EQ(Ris.CedimentoRisuPali(c.a, c.k), c.cedimento);
    }
    // The single pile was not computed in column 3, nor either pile of the cap in column 2, so
    // both cells must come back as unavailable.
    EXPECT_FALSE(MediaCedimentoDisponibile(Ris.CedimentoRisuPali(0, 1)));
    EXPECT_FALSE(MediaCedimentoDisponibile(Ris.CedimentoRisuPali(1, 0)));
}

TEST_F(RisuGeo, VersionIsIgnoredAndTheNameIsFoundInAnyCase) {
    // The name is written in lower case while the reader looks for RISU.GEO, so on a
    // case-sensitive file system it must search the folder for a matching name.
    cartella.scrivi("risu.geo", LeggiFixture("version_word.geo"));
    const Esito esito = LeggiRisuGeo();
    ASSERT_TRUE(esito.ok) << esito.messaggio;
    EXPECT_EQ(Mod.NumCmbWinkOK, 3);
    EXPECT_FLOAT_EQ(Ris.CedimentoRisuPali(1, 2), 0.325f);
}

TEST_F(RisuGeo, FileWithoutShallowDataLeavesTheShallowMeansAbsent) {
    cartella.scrivi("RISU.GEO", LeggiFixture("piles_only.geo"));
    StatoPrimaDellaLettura();
    const Esito esito = LeggiRisuGeo();
    ASSERT_TRUE(esito.ok) << esito.messaggio;
    // Even a successful read clears the 3 by 3 tables left by an earlier one when the file has no
    // shallow section, so old means cannot be mistaken for new ones.
    EXPECT_EQ(Ris.CaricoNettoRisu.righe(), 0);
    EXPECT_EQ(Ris.CaricoNettoRisu.colonne(), 0);
    EXPECT_EQ(Ris.CedimentoRisu.righe(), 0);
    EXPECT_EQ(Mod.NumeroElementiSup, 2);  // the model's list stays
    EXPECT_EQ(Ris.CaricoRisuPali.righe(), 1);
    // Cap on two piles in column 2: (-8000 - 6000) / 2 = -7000.
    EXPECT_FLOAT_EQ(Ris.CaricoRisuPali(1, 0), -7000);
}

TEST_F(RisuGeo, PileSectionIsSkippedWhenTheModelHasNoPiles) {
    cartella.scrivi("RISU.GEO", LeggiFixture("shallow_and_piles.geo"));
    StatoPrimaDellaLettura();
    Mod.ElencoElementiPali = {0};
    Mod.NumeroElementiPali = 0;
    const Esito esito = LeggiRisuGeo();
    ASSERT_TRUE(esito.ok) << esito.messaggio;
    EXPECT_EQ(Mod.NumeroElementiPali, 0);
    // The 42 set beforehand shows that the pile tables are not even resized when the section is
    // skipped.
    EXPECT_FLOAT_EQ(Ris.CaricoRisuPali(0, 0), 42);  // untouched
    EXPECT_EQ(Ris.CaricoNettoRisu.righe(), 1);
}

TEST_F(RisuGeo, MalformedFilesFailNamingTheLineAndChangeNothing) {
    struct Caso {
        const char* fixture;
        long riga;
    };
    // A line of 0 means that the number is not compared; ExpectFallita still requires the message
    // to name some line.
    const std::vector<Caso> casi = {
        {"shallow_count_above_model.geo", 14},
        {"element_index_not_in_model.geo", 22},
        {"calculation_combination_out_of_range.geo", 6},
        {"combination_column_not_in_model.geo", 10},
        {"combination_count_not_a_number.geo", 0},  // line of the item not checked here
        {"combination_count_above_columns.geo", 4},
        {"negative_pile_count.geo", 30},
        {"pressure_not_a_number.geo", 0},
    };
    for (const Caso& caso : casi) {
        SetUp();
        cartella.scrivi("RISU.GEO", LeggiFixture(caso.fixture));
        StatoPrimaDellaLettura();
        // Must follow StatoPrimaDellaLettura, which changes the fields being photographed.
        const Stato prima = Fotografia();
        const Esito esito = LeggiRisuGeo();
        ExpectFallita(esito, caso.fixture);
        if (caso.riga > 0) {
            EXPECT_NE(esito.messaggio.find("riga " + std::to_string(caso.riga) + ":"), std::string::npos)
                << caso.fixture << ": " << esito.messaggio;
        }
        EXPECT_TRUE(Fotografia() == prima) << caso.fixture;
    }
}

// A section the model or the combinations cannot take is named by the line
// of its flag (line 11 of the fixture; line 8 once the three Winkler
// combination lines are gone).
TEST_F(RisuGeo, SectionThatCannotBeTakenIsNamedByTheLineOfItsFlag) {
    const std::string intero = LeggiFixture("shallow_and_piles.geo");
    std::vector<std::string> senzaCombinazioni = Righe(intero);
    senzaCombinazioni.at(3) = " 0 ";
    senzaCombinazioni.erase(senzaCombinazioni.begin() + 7, senzaCombinazioni.begin() + 10);
    std::string testo;
    for (const std::string& r : senzaCombinazioni) testo += r + "\r\n";
    struct Caso {
        const char* nome;
        std::string contenuto;
        bool superficiali;  // the model has shallow elements
        std::string attesa;
    };
    const Caso casi[] = {
        {"model without shallow elements", intero, false,
         "riga 11: il file contiene elementi superficiali, il modello nessuno"},
        {"no Winkler combination", testo, true, "riga 8: nessuna combinazione di Winkler per i valori degli elementi"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        cartella.scrivi("RISU.GEO", c.contenuto);
        // Emptying the model's list makes the untouched fixture unacceptable at its shallow flag.
        if (!c.superficiali) {
            Mod.ElencoElementiSup = {0};
            Mod.NumeroElementiSup = 0;
        }
        const Stato prima = Fotografia();
        const Esito esito = LeggiRisuGeo();
        ExpectFallita(esito, c.nome);
        EXPECT_NE(esito.messaggio.find(Percorso() + ", " + c.attesa), std::string::npos) << esito.messaggio;
        EXPECT_TRUE(Fotografia() == prima);
    }
}

TEST_F(RisuGeo, MissingFileFailsAndLeavesTheShallowMeansAbsent) {
    // Gives the tables a size first; without that, finding them empty after the read would prove
    // nothing.
    StatoPrimaDellaLettura();
    const Stato prima = Fotografia();
    const Esito esito = LeggiRisuGeo();
    EXPECT_FALSE(esito.ok);
    EXPECT_NE(esito.messaggio.find(Percorso()), std::string::npos) << esito.messaggio;
    EXPECT_EQ(Ris.CaricoNettoRisu.righe(), 0);
    EXPECT_EQ(Ris.CedimentoRisu.colonne(), 0);
    EXPECT_TRUE(Fotografia() == prima);
}

TEST_F(RisuGeo, FileCutAtEveryLineFailsAndChangesNothing) {
    const std::string intero = LeggiFixture("shallow_and_piles.geo");
    // Cuts fall right after a line end. The condition p + 2 < size leaves out the last one, which
    // would be the whole file and would load.
    std::vector<std::size_t> tagli;  // lengths of the cut files
    for (std::size_t p = intero.find("\r\n"); p != std::string::npos && p + 2 < intero.size();
         p = intero.find("\r\n", p + 2))
        tagli.push_back(p + 2);
    // Length 0 adds the empty file.
    tagli.insert(tagli.begin(), 0);
    // Once in the middle of a value line, inside its first value.
    const std::size_t riga = intero.find("-7000.00000");
    ASSERT_NE(riga, std::string::npos);
    // Three characters further the line ends in "-70", which still reads as a number, so the fault
    // must be found from the second value that is now missing.
    tagli.push_back(riga + 3);
    // Guards against a fixture that yields few cuts, with which the loop would pass while testing
    // little.
    ASSERT_GT(tagli.size(), 40u);

    for (std::size_t taglio : tagli) {
        // Each cut starts from a fresh model, so a change made by one failed read cannot hide in
        // the photograph taken for the next.
        SetUp();
        cartella.scrivi("RISU.GEO", intero.substr(0, taglio));
        StatoPrimaDellaLettura();
        const Stato prima = Fotografia();
        const std::string chi = "cut at byte " + std::to_string(taglio);
        ExpectFallita(LeggiRisuGeo(), chi);
        EXPECT_TRUE(Fotografia() == prima) << chi;
    }
}

TEST_F(RisuGeo, ReadFromTheExchangeFolder) {
    cartella.scrivi("RISU.GEO", LeggiFixture("shallow_and_piles.geo"));
    EXPECT_TRUE(LeggiRisuGeo().ok);
    EXPECT_EQ(Mod.CmbCalcoloWinkler, 2);
}
