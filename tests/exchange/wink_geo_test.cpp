/*
 * Checks the writer of the wink.geo exchange file by filling the global model and results by hand,
 * writing the file into a temporary folder and comparing its lines or bytes with the expected
 * text. The fixture clears Mod and Ris before each test; a test then adds elements, sets the
 * Winkler flags where it needs them, stores constants under the element's index and usually writes
 * through Scrivi. Flags and stored constants are set separately, so a test can leave one without
 * the other. The expected line counts and indexes build on the seven marker lines that even an
 * empty model gives.
 */
#include "exchange/wink_geo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "tests/support/temp_dir.h"

using namespace vantora;

namespace {

// Fields at the print-zone starts 1, 15, 29, ... (every field of these
// tests is shorter than a zone).
std::string Z(const std::vector<std::string>& campi) {
    std::string riga;
    for (std::size_t i = 0; i < campi.size(); ++i) {
        // Pads with blanks up to the start of zone i: {"3", " 1 "} gives "3", 13 blanks, then " 1
        // " in columns 15 to 17. A longer field would be cut here, hence the length check below.
        if (i > 0) riga.resize(14 * i, ' ');
        EXPECT_LT(campi[i].size(), 14u) << campi[i];
        riga += campi[i];
    }
    return riga;
}

// Splits at CR LF and drops the terminators; empty content gives no lines. A tail without CR LF
// fails the test but is still returned, so the caller's comparisons can show it.
std::vector<std::string> Righe(const std::string& contenuto) {
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    while (inizio < contenuto.size()) {
        const std::size_t fine = contenuto.find("\r\n", inizio);
        if (fine == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            righe.push_back(contenuto.substr(inizio));
            break;
        }
        righe.push_back(contenuto.substr(inizio, fine - inizio));
        inizio = fine + 2;
    }
    return righe;
}

class WinkGeo : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, but Mod and Ris are globals that
    // outlive it: without this reset a test would see the elements and flags of the one before.
    void SetUp() override {
        Mod = Modello{};
        Ris = Risultati{};
        Mod.Elementi.ridimensiona(0);
    }

    // Appends an element and returns its index, which counts from 1 and is unrelated to `numero`,
    // the number written in the file. The index is what Winkler and the pile records take.
    Long Aggiungi(const std::string& tipo, Long numero, Long strat = 1) {
        const Long i = ++Mod.NumElementi;
        Mod.Elementi.ridimensionaConservando(i);
        Mod.Elementi[i].Tipo = tipo;
        Mod.Elementi[i].Numero = numero;
        Mod.Elementi[i].Strat.Id = strat;
        return i;
    }

    static void Winkler(Long elemento, Single kv, Single ko) {
        // Grows the table only when it is too short, so calls may come in any element order: 3, 2,
        // 6, 4 resizes for 3 and 6 only, and the entries already stored are kept.
        if (Ris.RisultatiWinkler.limite() < elemento) Ris.RisultatiWinkler.ridimensionaConservando(elemento);
        Ris.RisultatiWinkler[elemento].Elemento = elemento;
        Ris.RisultatiWinkler[elemento].KVerticale = kv;
        Ris.RisultatiWinkler[elemento].KOrizzontale = ko;
    }

    std::string Scrivi() {
        const std::string percorso = (cartella.percorso() / "wink.geo").string();
        const Esito esito = ScriviWinkGeo(percorso);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(esito.ok) << esito.messaggio;
        return cartella.leggi("wink.geo");
    }

    test::CartellaTemporanea cartella;
};

}  // namespace

TEST_F(WinkGeo, ModelWithoutElementsGivesTheSevenMarkers) {
    EXPECT_EQ(Scrivi(),
              "VERSIONE 1\r\nTRAVI INIZIO\r\nTRAVI FINE\r\nPLINTI INIZIO\r\nPLINTI FINE\r\nPLATEE INIZIO\r\nPLATEE "
              "FINE\r\n");
}

TEST_F(WinkGeo, BeamLineHasItsFieldsInPrintZones) {
    Mod.FlagWinklerSup = 1;
    Winkler(Aggiungi("TRV", 12, 3), 1.25f, 0.8f);
    const auto righe = Righe(Scrivi());
    // The seven markers plus one beam, which lands at index 2, after "VERSIONE 1" and "TRAVI
    // INIZIO".
    ASSERT_EQ(righe.size(), 8u);
    // 12 in columns 1-2, " 3 " in 15-17, 1.250 in 29-33, 0.800 in 43-47.
    EXPECT_EQ(righe[2], "12             3            1.250         0.800");
}

// Every kind names its stratigraphy by the id the structural program knows
// it by ("stra.geo" stored stratigraphy 1 as 9 here, 3 as 4), not by the Id
// it was renumbered to; one without such an id by its Id.
TEST_F(WinkGeo, ElementsNameTheirStratigraphyByItsExchangeId) {
    Mod.FlagWinklerSup = 1;
    // Pairs of model Id and exchange id. Stratigraphy 2 has no pair, so the slab that uses it is
    // expected with its own 2.
    Mod.IdScambioStratigrafie = {{1, 9}, {3, 4}};
    Winkler(Aggiungi("TRV", 12, 1), 1.25f, 0.8f);
    Winkler(Aggiungi("PLN 1", 13, 3), 1.25f, 0.8f);
    Winkler(Aggiungi("PLT", 14, 2), 1.25f, 0.8f);
    Winkler(Aggiungi("PAL", 15, 3), 1.25f, 0.8f);
    // The first line of each element: its number, then its stratigraphy
    // (columns 15 to 17).
    std::vector<std::string> elementi;
    for (const std::string& riga : Righe(Scrivi()))
        for (const char* numero : {"12 ", "13 ", "14 ", "15 "})
            if (riga.rfind(numero, 0) == 0) elementi.push_back(riga.substr(0, 2) + ":" + riga.substr(14, 3));
    // 15 comes before 14 although it was added later: piles are written in the PLINTI section,
    // which precedes PLATEE.
    EXPECT_EQ(elementi, (std::vector<std::string>{"12: 9 ", "13: 4 ", "15: 4 ", "14: 2 "}));
}

TEST_F(WinkGeo, KindsAreWrittenInTheirSectionsWhateverTheModelOrder) {
    Mod.FlagWinklerSup = 1;
    Mod.FlagWinklerPali = 1;
    const Long pal = Aggiungi("PAL", 1, 2);
    const Long pln = Aggiungi("PLN 1", 2, 2);
    const Long trv = Aggiungi("TRV", 3, 1);
    const Long plt = Aggiungi("PLT", 4, 4);
    const Long plp = Aggiungi("PLP 7", 5, 2);
    const Long pln2 = Aggiungi("PLN 2", -6, 2);
    Aggiungi("XYZ", 7);  // unknown kind: not written
    Aggiungi("trv", 8);  // kinds are compared with their case
    Winkler(trv, 1.5f, 0.75f);
    Winkler(pln, 2.0f, 1.0f);
    Winkler(pln2, 2.25f, 1.125f);
    Winkler(plt, 0.123456f, 0.5f);
    Ris.WinklerPali.ridimensiona(2);  // records found by element, not by position
    Ris.WinklerPali[2].Elemento = pal;
    Ris.WinklerPali[1].Elemento = plp;

    const auto righe = Righe(Scrivi());
    const std::vector<std::string> attese_inizio = {
        "VERSIONE 1",
        "TRAVI INIZIO",
        Z({"3", " 1 ", "1.500", "0.750"}),
        "TRAVI FINE",
        "PLINTI INIZIO",
        Z({"2", " 2 ", "2.000", "1.000"}),
        Z({"-6", " 2 ", "2.250", "1.125"}),
    };
    // Fatal, since the next check takes an iterator seven lines in and must not run past the end.
    ASSERT_GT(righe.size(), attese_inizio.size());
    EXPECT_EQ(std::vector<std::string>(righe.begin(), righe.begin() + 7), attese_inizio);
    // Two pile blocks of 14 lines each (no points), the single pile first.
    ASSERT_EQ(righe.size(), 7u + 28u + 4u);
    // No shallow constants were stored for the two piles, so their first line shows zeros. The
    // blocks start at indexes 7 and 21.
    EXPECT_EQ(righe[7], Z({"1", " 2 ", "0.000", "0.000"}));
    EXPECT_EQ(righe[7 + 14], Z({"5", " 2 ", "0.000", "0.000"}));
    // Slab constants carry five decimals where beams and plinths carry three: 0.123456 becomes
    // 0.12346.
    const std::vector<std::string> attese_fine = {"PLINTI FINE", "PLATEE INIZIO", Z({"4", " 4 ", "0.12346", "0.50000"}),
                                                  "PLATEE FINE"};
    EXPECT_EQ(std::vector<std::string>(righe.end() - 4, righe.end()), attese_fine);
}

TEST_F(WinkGeo, PileBlockCarriesThePileDataAndTheConstantsAlongThePile) {
    Mod.FlagWinklerSup = 1;
    Mod.FlagWinklerPali = 1;
    const Long e = Aggiungi("PLP 7", 21, 3);
    Elemento& el = Mod.Elementi[e];
    el.SvincoloTesta = 1;
    el.VincoloPiedeVert = 1;
    el.VincoloPiedeOriz = 0;
    el.VincoloPiedeRot = 2;
    el.DiametroPalo = 60;
    el.LunghezzaPalo = 1200;
    el.DistanzaBordo = 40;
    el.InterasseX = 180;
    el.InterasseY = 0;
    el.Angolo = 30;
    el.EPalo = 300000;
    el.PesoPalo = 0.0025f;
    el.Gruppo = 2;
    el.TipoPalo = 2;
    el.DatoPalo1 = 7;
    el.DatoPalo2 = -3;
    el.TipoIniezione = 1;
    el.TipoTerreno = 0;
    el.TrattoSvettante = 50;
    el.DiametroBulbo = 0;
    el.LunghezzaBulbo = 0;
    el.EffGruppoV = 0.85f;
    el.EffGruppoC = 1;
    el.EffGruppoT = 0.7f;
    el.QuotaBase = 250;
    el.H = 80;
    // Sized up to the pile's own index, so the writer finds an entry for it and the block's first
    // line reads 0.000 twice.
    Ris.RisultatiWinkler.ridimensiona(e);  // the shallow run leaves pile records zero
    Ris.WinklerPali.ridimensiona(1);
    WinklerPalo& w = Ris.WinklerPali[1];
    w.Elemento = e;
    w.NumPunti = 2;
    w.Profondita.ridimensiona(2);
    w.KOrizzontale.ridimensiona(2);
    w.KVerticaleFusto.ridimensiona(2);
    w.Profondita[1] = 0;
    w.Profondita[2] = 150.5f;
    w.KOrizzontale[1] = 1.5f;
    w.KOrizzontale[2] = 2.25f;
    w.KVerticaleFusto[1] = 0.125f;
    w.KVerticaleFusto[2] = 0.0625f;
    w.KVerticale = 12.3456f;

    const auto righe = Righe(Scrivi());
    // Twelve fixed lines, the number of points, one line per point (depth, horizontal constant,
    // shaft constant), then the tip constant: 12 + 1 + 2 + 1 = 16 lines here. The ninth line shows
    // QuotaBase with its sign turned, 250 as -250.0, followed by H. Distinct input values make two
    // swapped fields show up.
    const std::vector<std::string> blocco = {
        Z({"21", " 3 ", "0.000", "0.000"}),
        Z({"0", "0", "1", "1", "0", "2"}),
        Z({"60.00", "1200.00", "40.00", "180.00", "0.00", "30.000000", "300000.000000", "0.002500"}),
        Z({"2", "2", "7", "-3", "1", "0", "50.00", "0.00"}),
        Z({"0.00", "0.85", "1.00", "0.70", "0", "0.0", "0", "0"}),
        Z({"0", "0.0", "0", "0", "0", "0.0", "0", "0"}),
        Z({"0", "0.0", "0", "0.0", "0", "0.0", "0", "0.0"}),
        Z({"0", "0.0", "0", "0.0", "0.0", "0", "0", "0"}),
        Z({"0.0", "0.0", "0", "1", "-250.0", "80.00", "0", "0"}),
        Z({"0", "0", "0", "0", "0", "0", "0", "0"}),
        Z({"0", "0", "0", "0", "0", "0", "0", "0"}),
        Z({"0", "0", "0", "0", "0", "0", "0", "0"}),
        "2",
        Z({"0.00000", "1.50000", "0.12500"}),
        Z({"150.50000", "2.25000", "0.06250"}),
        "12.346",
    };
    ASSERT_EQ(righe.size(), 7u + blocco.size());
    // The block starts at index 4, after "VERSIONE 1", the two TRAVI markers and "PLINTI INIZIO".
    EXPECT_EQ(std::vector<std::string>(righe.begin() + 4, righe.begin() + 4 + static_cast<long>(blocco.size())),
              blocco);
}

TEST_F(WinkGeo, ConstantsOfARunNotDoneAreWrittenAsZerosAndTheTablesLeftAlone) {
    const Long trv = Aggiungi("TRV", 1);
    const Long pal = Aggiungi("PAL", 2);
    const Long plt = Aggiungi("PLT", 3);
    // Values left in memory by an earlier run whose flags were cleared.
    Winkler(trv, 4, 2);
    Winkler(plt, 4, 2);
    Ris.WinklerPali.ridimensiona(1);
    Ris.WinklerPali[1].Elemento = pal;
    Ris.WinklerPali[1].NumPunti = 1;
    Ris.WinklerPali[1].Profondita.ridimensiona(1);
    Ris.WinklerPali[1].KOrizzontale.ridimensiona(1);
    Ris.WinklerPali[1].KVerticaleFusto.ridimensiona(1);
    Ris.WinklerPali[1].KVerticale = 9;
    Mod.FlagWinklerSup = 0;
    Mod.FlagWinklerPali = 0;

    const std::string scritto = Scrivi();
    const auto righe = Righe(scritto);
    // Markers, beam, pile block and slab. The pile block has 14 lines, not 15, because the one
    // point in the stale record must not be written while its flag is 0.
    ASSERT_EQ(righe.size(), 7u + 1u + 14u + 1u);
    EXPECT_EQ(righe[2], Z({"1", " 1 ", "0.000", "0.000"}));
    EXPECT_EQ(righe[5 + 12], "0");      // line 13 of the pile block: no points
    EXPECT_EQ(righe[5 + 13], "0.000");  // tip constant
    // The pile block fills indexes 5 to 18, "PLINTI FINE" and "PLATEE INIZIO" follow, so the slab
    // is at 21.
    EXPECT_EQ(righe[5 + 16], Z({"3", " 1 ", "0.00000", "0.00000"}));

    // The writer only reads: the stale tables stay in memory as they were
    // (the flags say they are not valid).
    EXPECT_EQ(Ris.RisultatiWinkler.limite(), 3);
    EXPECT_EQ(Ris.RisultatiWinkler[trv].KVerticale, 4);
    EXPECT_EQ(Ris.RisultatiWinkler[plt].KOrizzontale, 2);
    ASSERT_EQ(Ris.WinklerPali.limite(), 1);
    EXPECT_EQ(Ris.WinklerPali[1].Elemento, pal);
    EXPECT_EQ(Ris.WinklerPali[1].KVerticale, 9);
    EXPECT_EQ(Scrivi(), scritto);  // written again, the same file
}

// A pile record whose depth profile was not kept (more points than its
// arrays hold, as an archive of an earlier writer gives it back) is never
// handed over truncated or padded with zeros: the file is not written, the
// old one stays, and the message asks for the pile Winkler run.
TEST_F(WinkGeo, PileProfileNotKeptIsNotHandedBack) {
    Mod.FlagWinklerPali = 1;
    const Long e = Aggiungi("PAL", 1);
    Mod.Elementi[e].Nome = "Palo nord";
    Ris.WinklerPali.ridimensiona(1);
    WinklerPalo& w = Ris.WinklerPali[1];
    w.Elemento = e;
    // Five points against arrays of 3, 2 and 3.
    w.NumPunti = 5;  // more than the arrays hold
    w.Profondita.ridimensiona(3);
    w.KOrizzontale.ridimensiona(2);
    w.KVerticaleFusto.ridimensiona(3);
    // Known content put there first, so the check after the refused write can tell an untouched
    // file from a rewritten or removed one.
    cartella.scrivi("wink.geo", "previous pass\r\n");
    const std::string percorso = (cartella.percorso() / "wink.geo").string();
    const Esito esito = ScriviWinkGeo(percorso);
    EXPECT_FALSE(esito.ok);
    EXPECT_EQ(esito.messaggio, percorso +
                                   ": file non scritto. Le costanti di Winkler lungo i pali di Palo nord non sono "
                                   "state conservate nell'archivio del progetto: eseguire di nuovo il calcolo "
                                   "Winkler dei pali.");
    EXPECT_EQ(cartella.leggi("wink.geo"), "previous pass\r\n");

    // The points all held: written as they are.
    w.KOrizzontale.ridimensiona(5);
    w.Profondita.ridimensiona(5);
    w.KVerticaleFusto.ridimensiona(5);
    const auto righe = Righe(Scrivi());
    // The same record with its arrays at five entries is accepted: seven markers, the 14 lines of
    // a block without points and five point lines. The count is the block's 13th line, index 4 +
    // 12.
    ASSERT_EQ(righe.size(), 7u + 14u + 5u);
    EXPECT_EQ(righe[4 + 12], "5");
}

TEST_F(WinkGeo, ReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
    cartella.scrivi("wink.geo", "old contents that are longer than the new file, much longer than that\r\n");
    // Comparing the whole content catches any old byte left behind; the folder listing below
    // catches a leftover file under any other name.
    EXPECT_EQ(Scrivi(),
              "VERSIONE 1\r\nTRAVI INIZIO\r\nTRAVI FINE\r\nPLINTI INIZIO\r\nPLINTI FINE\r\nPLATEE "
              "INIZIO\r\nPLATEE FINE\r\n");
    std::vector<std::string> nomi;
    for (const auto& voce : std::filesystem::directory_iterator(cartella.percorso()))
        nomi.push_back(voce.path().filename().string());
    EXPECT_EQ(nomi, std::vector<std::string>{"wink.geo"});
}

TEST_F(WinkGeo, FailureToCreateTheFileIsReportedNamingIt) {
    // The parent folder does not exist, so the file cannot be created. The writer must report that
    // with the full path and must not make the folder itself.
    const std::string percorso = (cartella.percorso() / "missing folder" / "wink.geo").string();
    const Esito esito = ScriviWinkGeo(percorso);
    EXPECT_FALSE(esito.ok);
    EXPECT_NE(esito.messaggio.find(percorso), std::string::npos) << esito.messaggio;
    EXPECT_FALSE(std::filesystem::exists(cartella.percorso() / "missing folder"));
}
