#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/item_reader.h"
#include "core/platform/line_writer.h"
#include "core/stored_forms.h"
#include "exchange/strat_block.h"
#include "tests/exchange/stra_test_support.h"
#include "tests/support/temp_dir.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class ArchivioStratigrafie : public ::testing::Test {
protected:
    void SetUp() override { ModelloVuoto(); }

    // Writes `dati` in the temporary folder and opens it as a ".str".
    bool Apri(const std::string& dati, Esito* esito = nullptr, const std::string& nome = "prova.str") {
        return ApriFileStratigrafie(dir.scrivi(nome, dati).string(), esito);
    }

    CartellaTemporanea dir;
    MessaggiRegistrati messaggi;
};

// A store unlike every fixture, to see that a refused file leaves it alone.
void StoreDiPartenza() {
    StratigrafieFixture();
    Mod.Stratigrafie[1].Nome = "Stratigrafia di prima";
    Mod.UltimoIdStratigrafia = 7;
}

std::string FileVecchio(const std::string& intestazione, std::int32_t maxId,
                        const std::vector<StratigrafiaVecchia>& elenco) {
    ScrittoreRecord w;
    w.Fisso(intestazione, 15);
    ScriviStratigrafieVecchie(w, maxId, elenco);
    return w.dati;
}

}  // namespace

TEST_F(ArchivioStratigrafie, WritesTheReferenceArchiveByteForByte) {
    StratigrafieFixture();
    const std::string percorso = (dir.percorso() / "scritto.str").string();
    ASSERT_TRUE(SalvaFileStratigrafie(percorso));
    EXPECT_EQ(dir.leggi("scritto.str"), LeggiDati("archivio_v3.str"));
}

TEST_F(ArchivioStratigrafie, ReadsTheArchiveAndWritesItBackUnchanged) {
    StratigrafieFixture();
    const Istantanea attesa;
    ModelloVuoto();

    Esito esito;
    ASSERT_TRUE(ApriFileStratigrafie(PercorsoDati("archivio_v3.str"), &esito)) << esito.messaggio;
    EXPECT_TRUE(esito);
    EXPECT_EQ(Mod.Stratigrafie, attesa.stratigrafie);
    EXPECT_EQ(Mod.Strati, attesa.strati);
    EXPECT_EQ(Mod.TerreniArchivio, attesa.terreni);
    EXPECT_EQ(Mod.OrigineTerreniArchivio, attesa.origini);  // a comma in a source name stays
    EXPECT_EQ(Mod.NumStratigrafie, 2);
    EXPECT_EQ(Mod.MaxIdStratigrafie, 5);
    EXPECT_EQ(Mod.UltimoIdStratigrafia, 2);
    EXPECT_TRUE(messaggi.registro.messaggi.empty());

    const std::string percorso = (dir.percorso() / "di_nuovo.str").string();
    ASSERT_TRUE(SalvaFileStratigrafie(percorso));
    EXPECT_EQ(dir.leggi("di_nuovo.str"), LeggiDati("archivio_v3.str"));
}

TEST_F(ArchivioStratigrafie, ReadingRenumbersAndClearsTheFrictionOfUndrainedSoils) {
    ASSERT_TRUE(ApriFileStratigrafie(PercorsoDati("ids_4_9_undrained_phi_30.str")));
    EXPECT_EQ(Mod.NumStratigrafie, 2);
    EXPECT_EQ(Mod.Stratigrafie[0].Id, 1);
    EXPECT_EQ(Mod.Stratigrafie[1].Id, 2);
    EXPECT_EQ(Mod.MaxIdStratigrafie, 9);
    EXPECT_EQ(Mod.UltimoIdStratigrafia, 2);
    // The layers and soils are found under the new ids.
    EXPECT_EQ(Mod.Strati(1, 1).Spessore, 400);
    EXPECT_EQ(Mod.Strati(2, 1).Spessore, 100);
    EXPECT_EQ(Mod.TerreniArchivio(1, 1).Nome.rifilato(), "Argilla più limosa");
    // Undrained soil stored with a friction angle of 30: 0 in the layer copy
    // and in the archive, the rest as stored.
    EXPECT_EQ(Mod.Strati(1, 1).Terreno.Phi, 0);
    EXPECT_EQ(Mod.TerreniArchivio(1, 1).Phi, 0);
    EXPECT_EQ(Mod.TerreniArchivio(1, 1).Cu, 0.5f);
    // A name read without the blanks around it (the file holds "  Pozzo
    // P4"); the layer copy's soil name keeps all its 40 characters; a layer
    // with no soil stays blank.
    EXPECT_EQ(Mod.Stratigrafie[0].Nome.str(), std::string("Pozzo P4") + std::string(32, ' '));
    EXPECT_EQ(Mod.Strati(1, 1).Terreno.Nome.str().size(), 40u + 1);  // "ù" is two UTF-8 bytes
    EXPECT_EQ(Mod.Strati(2, 1).Terreno, Terreno{});

    // Written again: ids 1 and 2, names trimmed, and stable from then on.
    const std::string percorso = (dir.percorso() / "norm.str").string();
    ASSERT_TRUE(SalvaFileStratigrafie(percorso));
    const auto righe = Righe(dir.leggi("norm.str"));
    EXPECT_EQ(righe[3], " 1 ");
    EXPECT_EQ(righe[4], "Pozzo P4");
    EXPECT_EQ(righe[3 + 5 + 28 + 26], " 2 ");
    const std::string primo = dir.leggi("norm.str");
    ModelloVuoto();
    ASSERT_TRUE(ApriFileStratigrafie(percorso));
    ASSERT_TRUE(SalvaFileStratigrafie(percorso));
    EXPECT_EQ(dir.leggi("norm.str"), primo);
}

TEST_F(ArchivioStratigrafie, EmptyBlockLeavesTheSpareEntryOnly) {
    StoreDiPartenza();
    ASSERT_TRUE(ApriFileStratigrafie(PercorsoDati("no_stratigraphy.str")));
    EXPECT_EQ(Mod.NumStratigrafie, 0);
    EXPECT_EQ(Mod.Stratigrafie.limite(), 0);
    EXPECT_EQ(Mod.UltimoIdStratigrafia, 0);
    EXPECT_EQ(Mod.Stratigrafie[0], Stratigrafia{});
}

TEST_F(ArchivioStratigrafie, UpperIdBoundBelowTheCountIsRaised) {
    auto righe = Righe(LeggiDati("archivio_v3.str"));
    righe[2] = " 1 ";  // two stratigraphies, ids up to 1
    ASSERT_TRUE(Apri(Unisci(righe)));
    EXPECT_EQ(Mod.MaxIdStratigrafie, 2);
    EXPECT_EQ(Mod.Strati(2, 1).Spessore, 1000);
}

TEST_F(ArchivioStratigrafie, OtherVersionsAreRefusedWithTheWarning) {
    struct Caso {
        const char* nome;
        std::string dati;
        Integer inglese;
        const char* testo;
        const char* titolo;
    } casi[] = {
        {"text version 4", LeggiDati("str_version_4.str"), 0, "Stratigrafia non compatibile!", "Attenzione!"},
        {"random-access version 1", FileVecchio("VERSIONE 1", 9, StratigrafieVecchie()), 0,
         "Stratigrafia non compatibile!", "Attenzione!"},
        {"no head at all", std::string(), 1, "Stratigraphy not compatible!", "Warning!"},
        {"text version 4, English", LeggiDati("str_version_4.str"), 1, "Stratigraphy not compatible!", "Warning!"},
    };
    for (const auto& c : casi) {
        ModelloVuoto();
        StoreDiPartenza();
        Mod.LinguaInglese = c.inglese;
        messaggi.registro.messaggi.clear();
        const Istantanea prima;
        Esito esito;
        EXPECT_FALSE(Apri(c.dati, &esito)) << c.nome;
        EXPECT_FALSE(esito) << c.nome;
        ASSERT_EQ(messaggi.registro.messaggi.size(), 1u) << c.nome;
        EXPECT_EQ(messaggi.registro.messaggi[0].testo, c.testo) << c.nome;
        EXPECT_EQ(messaggi.registro.messaggi[0].titolo, c.titolo) << c.nome;
        EXPECT_EQ(messaggi.registro.messaggi[0].icona, Icona::Avviso) << c.nome;
        EXPECT_TRUE(Istantanea() == prima) << c.nome;
    }
}

TEST_F(ArchivioStratigrafie, OldRandomAccessArchiveKeepsItsIdsAndSoils) {
    ScrittoreRecord w;
    w.Fisso("VERSIONE 2", 15);
    ScriviStratigrafieVecchie(w, 9, StratigrafieVecchie());
    w.TagliaCoda(40);  // the last record without its unused tail
    ASSERT_TRUE(Apri(w.dati));
    EXPECT_EQ(Mod.NumStratigrafie, 2);
    EXPECT_EQ(Mod.MaxIdStratigrafie, 9);
    EXPECT_EQ(Mod.UltimoIdStratigrafia, 9);
    const auto vecchie = StratigrafieVecchie();
    EXPECT_EQ(Mod.Stratigrafie[0], vecchie[0].intestazione);
    EXPECT_EQ(Mod.Stratigrafie[1], vecchie[1].intestazione);
    EXPECT_EQ(Mod.Strati(4, 1), vecchie[0].strati[0]);
    EXPECT_EQ(Mod.Strati(4, 1).Terreno.Phi, 30);  // not cleared in this form
    EXPECT_EQ(Mod.Strati(9, 1), vecchie[1].strati[0]);
    EXPECT_EQ(Mod.TerreniArchivio(4, 2), TerrenoB());
    EXPECT_EQ(Mod.OrigineTerreniArchivio(4, 2).rifilato(), kOrigineB);
    EXPECT_EQ(Mod.TerreniArchivio(9, 1).Codice, 1);
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

TEST_F(ArchivioStratigrafie, UnreadableFilesFailSilentlyAndLeaveTheStore) {
    const auto vecchie = StratigrafieVecchie();
    auto conIdFuori = vecchie;
    conIdFuori[1].intestazione.Id = 12;
    auto conTroppiStrati = vecchie;
    conTroppiStrati[0].intestazione.NumStrati = 400;
    std::string troncato = FileVecchio("VERSIONE 2", 9, vecchie);
    troncato.resize(troncato.size() - 250);  // record 14 keeps 2 bytes of its 40

    struct Caso {
        const char* nome;
        std::string dati;
        const char* posizione;  // the line or record named
    } casi[] = {
        {"layer count beyond the file", LeggiDati("layer_count_beyond_file.str"), ", riga 7:"},
        {"negative soil count", LeggiDati("negative_soil_count.str"), ", riga 8:"},
        {"stratigraphy id above the bound", FileVecchio("VERSIONE 2", 9, conIdFuori), ", record 11:"},
        {"layer records beyond the file", FileVecchio("VERSIONE 2", 9, conTroppiStrati), ", record 4:"},
        {"truncated random-access file", troncato, ", record 14:"},
        {"negative upper id bound", FileVecchio("VERSIONE 2", -1, vecchie), ", record 3:"},
        {"not a number", "VERSIONE 3\r\n 0 \r\n x \r\n", ", riga 3:"},
    };
    for (const auto& c : casi) {
        ModelloVuoto();
        StoreDiPartenza();
        messaggi.registro.messaggi.clear();
        const Istantanea prima;
        Esito esito;
        EXPECT_FALSE(Apri(c.dati, &esito, "guasto.str")) << c.nome;
        EXPECT_FALSE(esito) << c.nome;
        EXPECT_NE(esito.messaggio.find("guasto.str" + std::string(c.posizione)), std::string::npos)
            << c.nome << ": " << esito.messaggio;
        EXPECT_TRUE(messaggi.registro.messaggi.empty()) << c.nome;
        EXPECT_TRUE(Istantanea() == prima) << c.nome;
    }
}

TEST_F(ArchivioStratigrafie, MissingFileFails) {
    Esito esito;
    EXPECT_FALSE(ApriFileStratigrafie((dir.percorso() / "manca.str").string(), &esito));
    EXPECT_NE(esito.messaggio.find("manca.str"), std::string::npos);
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

TEST_F(ArchivioStratigrafie, TablesBeyondTheSizeBoundAreRefused) {
    // Ids up to 32767 with nine layers each would take 327,680 layer cells.
    std::vector<std::string> righe{"VERSIONE 3", " 1 ", " 32767 ", " 1 ", "S", "-1.00000000", " 9 ", " 0 "};
    const auto strato = Righe(LeggiDati("archivio_v3.str"));
    for (int k = 0; k < 9; ++k) righe.insert(righe.end(), strato.begin() + 8, strato.begin() + 8 + 28);
    Esito esito;
    EXPECT_FALSE(Apri(Unisci(righe), &esito));
    EXPECT_NE(esito.messaggio.find(", riga 8:"), std::string::npos) << esito.messaggio;
    // The same file with ids up to 9 is read.
    righe[2] = " 9 ";
    EXPECT_TRUE(Apri(Unisci(righe)));
    EXPECT_EQ(Mod.Stratigrafie[0].NumStrati, 9);
}

TEST_F(ArchivioStratigrafie, CutAtEveryLineFailsAndLeavesTheStore) {
    for (const char* fixture : {"archivio_v3.str", "ids_4_9_undrained_phi_30.str", "no_stratigraphy.str"}) {
        SCOPED_TRACE(fixture);
        const std::string intero = LeggiDati(fixture);
        const auto righe = Righe(intero);
        std::vector<std::string> tagli;
        for (std::size_t n = 1; n < righe.size(); ++n)
            tagli.push_back(Unisci(std::vector<std::string>(righe.begin(), righe.begin() + static_cast<long>(n))));
        // Once in the middle of a line: the first real number with 8
        // decimals, cut before its point.
        const std::size_t punto = intero.find(".00000000");
        if (punto != std::string::npos) tagli.push_back(intero.substr(0, punto - 1));
        for (std::size_t i = 0; i < tagli.size(); ++i) {
            ModelloVuoto();
            StoreDiPartenza();
            const Istantanea prima;
            Esito esito;
            EXPECT_FALSE(Apri(tagli[i], &esito, "tagliato.str")) << "cut " << i;
            EXPECT_NE(esito.messaggio.find("tagliato.str, riga "), std::string::npos)
                << "cut " << i << ": " << esito.messaggio;
            EXPECT_TRUE(Istantanea() == prima) << "cut " << i;
        }
    }
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

// The old random-access archive cut at every record boundary and inside
// every record up to the start of the last one: each cut fails naming a
// record and leaves the store as it was.
TEST_F(ArchivioStratigrafie, OldArchiveCutAtEveryRecordFailsAndLeavesTheStore) {
    const std::string intero = FileVecchio("VERSIONE 2", 9, StratigrafieVecchie());
    ASSERT_EQ(intero.size() % 252, 0u);
    // From inside the first record, which holds the version line (an empty
    // file has no version and gets the version warning).
    for (std::size_t fine = 126; fine + 252 <= intero.size(); fine += 126) {
        ModelloVuoto();
        StoreDiPartenza();
        const Istantanea prima;
        Esito esito;
        EXPECT_FALSE(Apri(intero.substr(0, fine), &esito, "tagliato.str")) << "cut at byte " << fine;
        EXPECT_NE(esito.messaggio.find("tagliato.str, record "), std::string::npos)
            << "cut at byte " << fine << ": " << esito.messaggio;
        EXPECT_TRUE(Istantanea() == prima) << "cut at byte " << fine;
    }
    EXPECT_TRUE(messaggi.registro.messaggi.empty());
}

TEST_F(ArchivioStratigrafie, SaveFailureNamesTheFileAndLeavesNoFile) {
    StratigrafieFixture();
    dir.scrivi("un_file", "x");
    const std::string percorso = (dir.percorso() / "un_file" / "a.str").string();
    const Esito esito = SalvaFileStratigrafie(percorso);
    EXPECT_FALSE(esito);
    EXPECT_NE(esito.messaggio.find("a.str"), std::string::npos) << esito.messaggio;
    EXPECT_EQ(dir.leggi("un_file"), "x");
}

TEST_F(ArchivioStratigrafie, SaveReplacesAnExistingFileWhole) {
    StratigrafieFixture();
    dir.scrivi("a.str", std::string(10000, 'z'));
    ASSERT_TRUE(SalvaFileStratigrafie((dir.percorso() / "a.str").string()));
    EXPECT_EQ(dir.leggi("a.str"), LeggiDati("archivio_v3.str"));
    std::size_t file = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.percorso())) file += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(file, 1u);  // no temporary file left behind
}

TEST_F(ArchivioStratigrafie, InconsistentStoreIsReportedNotWritten) {
    StratigrafieFixture();
    Mod.Stratigrafie[1].NumStrati = 7;  // more layers than the table holds
    const std::string percorso = (dir.percorso() / "b.str").string();
    const Esito esito = SalvaFileStratigrafie(percorso);
    EXPECT_FALSE(esito);
    EXPECT_NE(esito.messaggio.find("b.str"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(percorso));
}

namespace {

template <std::size_t N>
std::string Byte(const std::array<std::uint8_t, N>& b) {
    return std::string(reinterpret_cast<const char*>(b.data()), N);
}

}  // namespace

TEST_F(ArchivioStratigrafie, OldStratigraphiesReadSequentiallyAfterCountsReadElsewhere) {
    // The old project archive stores the records one after the other.
    std::string dati;
    for (const auto& s : StratigrafieVecchie()) {
        dati += Byte(FormaMemorizzata(s.intestazione));
        for (const auto& st : s.strati) dati += Byte(FormaMemorizzata(st));
        for (const auto& [t, origine] : s.terreni) dati += Byte(FormaMemorizzata(t)) + Testo40(origine).str();
    }
    {
        LettoreBinario r(dati, "vecchio.vtr");
        LeggiStratigrafieBin(r, 2, 9);
        EXPECT_EQ(r.ByteRimasti(), 0u);
        EXPECT_EQ(Mod.Stratigrafie[1].Id, 9);
        EXPECT_EQ(Mod.Strati(9, 1).Spessore, 1000);
        EXPECT_EQ(Mod.OrigineTerreniArchivio(4, 2).rifilato(), kOrigineB);
    }
    // Cut inside the second stratigraphy's layer: named by the byte offset of
    // the header whose records no longer fit.
    const std::size_t secondo = 56 + 2 * 252 + 2 * (204 + 40);
    LettoreBinario r(dati.substr(0, secondo + 56 + 100), "vecchio.vtr");
    try {
        LeggiStratigrafieBin(r, 2, 9);
        ADD_FAILURE() << "no error";
    } catch (const ErroreLetturaBinaria& e) {
        EXPECT_FALSE(e.PerRecord());
        EXPECT_EQ(e.riga(), static_cast<long>(secondo));
    }
}

// Every text the block writes reads back as written: a stratigraphy name
// that begins with a double quote, a soil's source name (which also names
// the soils of a new archive soil after its stratigraphy) with quotes,
// separators and blanks, each saved and read again.
TEST_F(ArchivioStratigrafie, TextsWithQuotesAndSeparatorsReadBackAsWritten) {
    for (const std::string testo : {"\"Ghiaia\" nord", "\"Ghiaia\"", "\"", "\"\"", "a, \"b\", c", "nord \"Ghiaia\"",
                                    "\"a\" \"b\"", "Sondaggio S1, via Roma"}) {
        SCOPED_TRACE(testo);
        StratigrafieFixture();
        Mod.Stratigrafie[1].Nome = testo;
        Mod.OrigineTerreniArchivio(1, 2) = testo;
        Mod.OrigineTerreniArchivio(2, 1) = testo;
        Mod.Strati(2, 1).Origine = testo;
        const Istantanea attesa;
        const std::string percorso = (dir.percorso() / "virgolette.str").string();
        ASSERT_TRUE(SalvaFileStratigrafie(percorso));
        ModelloVuoto();
        Esito esito;
        ASSERT_TRUE(ApriFileStratigrafie(percorso, &esito)) << esito.messaggio;
        EXPECT_EQ(Mod.Stratigrafie, attesa.stratigrafie);
        EXPECT_EQ(Mod.Strati, attesa.strati);
        EXPECT_EQ(Mod.OrigineTerreniArchivio, attesa.origini);
        const std::string scritto = dir.leggi("virgolette.str");
        ASSERT_TRUE(SalvaFileStratigrafie(percorso));
        EXPECT_EQ(dir.leggi("virgolette.str"), scritto);
    }
}

// Source names that older writers put between double quotes lose them.
TEST_F(ArchivioStratigrafie, SourceNamesBetweenQuotesOfOlderArchivesLoseThem) {
    StratigrafieFixture();
    const std::string percorso = (dir.percorso() / "vecchio.str").string();
    ASSERT_TRUE(SalvaFileStratigrafie(percorso));
    std::string dati = dir.leggi("vecchio.str");
    const std::string riga = "\r\nprototipo.trn\r\n";
    const std::size_t p = dati.rfind(riga);  // the last: the first archive soil's source name
    ASSERT_NE(p, std::string::npos);
    dati.replace(p, riga.size(), "\r\n  \"prototipo.trn\"\r\n");
    ModelloVuoto();
    ASSERT_TRUE(Apri(dati, nullptr, "vecchio.str"));
    EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 1).rifilato(), "prototipo.trn");
}

// A soil named with blanks around its name, as the soil panel of earlier
// versions stored it in the soil of the list and in the layers that carry
// it: the block writes the layer's copy whole and the list trimmed, the old
// random-access form both whole. Opened, every layer is tied to its soil
// (equal byte by byte, as the runs find a layer's soil), each name in the
// one form without the blanks; saved and opened again, the same bytes.
TEST_F(ArchivioStratigrafie, SoilNamedWithBlanksAroundStaysTheSoilOfItsLayers) {
    const std::string quaranta = "   " + std::string(37, 'q');
    struct Caso {
        std::string nome;
        std::string letto;
    } casi[] = {{"   Limo", "Limo"}, {"Limo   ", "Limo"}, {"\tLimo", "Limo"}, {" Limo sabbioso ", "Limo sabbioso"},
                {quaranta, std::string(37, 'q')}};
    for (const bool vecchio : {false, true}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE((vecchio ? "random-access: \"" : "text: \"") + c.nome + "\"");
            ModelloVuoto();
            std::string dati;
            if (vecchio) {
                auto elenco = StratigrafieVecchie();
                elenco[0].strati[1].Terreno.Nome = c.nome;
                elenco[0].terreni[1].first.Nome = c.nome;
                elenco[0].intestazione.Nome = c.nome;
                ScrittoreRecord w;
                w.Fisso("VERSIONE 2", 15);
                ScriviStratigrafieVecchie(w, 9, elenco);
                dati = w.dati;
            } else {
                StratigrafieFixture();
                Mod.TerreniArchivio(1, 2).Nome = c.nome;
                Mod.Strati(1, 2).Terreno.Nome = c.nome;
                Mod.Stratigrafie[0].Nome = c.nome;
                const std::string scritto = (dir.percorso() / "scritto.str").string();
                ASSERT_TRUE(SalvaFileStratigrafie(scritto));
                dati = dir.leggi("scritto.str");
            }
            ASSERT_TRUE(Apri(dati));
            const Long id = Mod.Stratigrafie[0].Id;
            EXPECT_EQ(Mod.TerreniArchivio(id, 2).Nome.rifilato(), c.letto);
            EXPECT_EQ(Mod.TerreniArchivio(id, 2).Nome.str().substr(0, c.letto.size()), c.letto);
            EXPECT_EQ(Mod.Stratigrafie[0].Nome.str().substr(0, c.letto.size()), c.letto);
            for (Long k = 1; k <= Mod.Stratigrafie[0].NumStrati; ++k)
                EXPECT_TRUE(ConfrontaTerreni(Mod.Strati(id, k).Terreno, Mod.TerreniArchivio(id, k))) << "layer " << k;

            // Saved and opened again: still tied, and the same bytes from
            // then on.
            const std::string percorso = (dir.percorso() / "riletto.str").string();
            ASSERT_TRUE(SalvaFileStratigrafie(percorso));
            ModelloVuoto();
            ASSERT_TRUE(ApriFileStratigrafie(percorso));
            for (Long k = 1; k <= Mod.Stratigrafie[0].NumStrati; ++k)
                EXPECT_TRUE(ConfrontaTerreni(Mod.Strati(1, k).Terreno, Mod.TerreniArchivio(1, k))) << "layer " << k;
            ASSERT_TRUE(SalvaFileStratigrafie(percorso));
            const std::string riletto = dir.leggi("riletto.str");
            ModelloVuoto();
            ASSERT_TRUE(ApriFileStratigrafie(percorso));
            ASSERT_TRUE(SalvaFileStratigrafie(percorso));
            EXPECT_EQ(dir.leggi("riletto.str"), riletto);
        }
    }
}
