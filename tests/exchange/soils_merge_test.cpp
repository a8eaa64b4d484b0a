/*
 * Checks how DatabaseTerreniDaStratigrafia builds one job-wide soil list from the archives of the
 * stratigraphies. Carica turns a compact description into the global store Mod, the call rewrites
 * that store in place, and the tests read back database, archives, layers, origins and colours.
 * Soils that differ only in their code become one entry, the entries are sorted and renumbered
 * from 1, and archives and layers take the new codes. Since the store is global, the fixture
 * resets it before each test, and direct changes to it come after Carica.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model.h"
#include "exchange/soils_merge.h"
#include "tests/exchange/stra_test_support.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// With the default phi, two soils of the same name differ at most in their code, which is what the
// merge treats as equal.
Terreno Suolo(Long codice, const std::string& nome, Single phi = 30) {
    Terreno t;
    t.Codice = codice;
    t.Nome = nome;
    t.Comportamento = 2;
    t.Gamma = 0.0018f;
    t.Phi = phi;
    t.Retino = 1;
    return t;
}

// Input for one stratigraphy. The origins may be fewer than the soils, and Carica gives the
// missing ones an empty text.
struct Colonna {
    std::vector<Terreno> terreni;
    std::vector<std::string> origini;
    std::vector<Long> codiciStrati;  // each layer takes the archive soil of that code (0: no soil)
};

// Puts the stratigraphies (ids 1..n) into the store.
void Carica(const std::vector<Colonna>& colonne) {
    const Long n = static_cast<Long>(colonne.size());
    // Both sizes start at 1, so the tables have at least one column even when no stratigraphy has
    // layers or soils.
    Long strati = 1, terreni = 1;
    for (const auto& c : colonne) {
        strati = std::max<Long>(strati, static_cast<Long>(c.codiciStrati.size()));
        terreni = std::max<Long>(terreni, static_cast<Long>(c.terreni.size()));
    }
    Mod.NumStratigrafie = n;
    Mod.MaxIdStratigrafie = n;
    Mod.Stratigrafie.ridimensiona(n);
    Mod.Strati.ridimensiona(n, strati);
    Mod.TerreniArchivio.ridimensiona(n, terreni);
    Mod.OrigineTerreniArchivio.ridimensiona(n, terreni);
    for (Long j = 0; j < n; ++j) {
        const Colonna& c = colonne[static_cast<std::size_t>(j)];
        // Headers are indexed from 0, while the archive and layer tables are indexed by id from 1,
        // so header j belongs to row j + 1.
        const Long id = j + 1;
        Mod.Stratigrafie[j] = Intestazione(id, "S", -1, static_cast<Long>(c.codiciStrati.size()),
                                           static_cast<Long>(c.terreni.size()));
        for (std::size_t m = 0; m < c.terreni.size(); ++m) {
            Mod.TerreniArchivio(id, static_cast<Long>(m) + 1) = c.terreni[m];
            Mod.OrigineTerreniArchivio(id, static_cast<Long>(m) + 1) = m < c.origini.size() ? c.origini[m] : "";
        }
        for (std::size_t l = 0; l < c.codiciStrati.size(); ++l) {
            Strato s;
            s.Spessore = 100;
            s.CodiceTerreno = c.codiciStrati[l];
            // The layer holds its own copy of the soil besides the code. The loop does not stop at
            // a match, so with repeated codes the last soil wins; a code that matches nothing
            // leaves the default soil.
            for (const Terreno& t : c.terreni)
                if (t.Codice == s.CodiceTerreno) s.Terreno = t;
            Mod.Strati(id, static_cast<Long>(l) + 1) = s;
        }
    }
}

// Names are returned with their padding, so expected values must go through Testo40 as well before
// they are compared. Only positions within the count are read.
std::vector<std::string> NomiDatabase() {
    std::vector<std::string> nomi;
    for (Long p = 1; p <= Mod.NumTerreniDatabase; ++p) nomi.push_back(Mod.TerreniDatabase[p].Nome.str());
    return nomi;
}

class UnioneTerreni : public ::testing::Test {
protected:
    void SetUp() override {
        ModelloVuoto();
        // Under this name the loaded database stays out of the merge, so the results come from the
        // archives alone unless a test sets another name.
        Mod.NomeDatabaseTerreni = "Anonimo";
    }
};

}  // namespace

TEST_F(UnioneTerreni, SameSoilInTwoStratigraphiesBecomesOneEntry) {
    Carica({{{Suolo(1, "Limo"), Suolo(2, "Sabbia")}, {"a.trn", "b.trn"}, {2}},
            {{Suolo(1, "Sabbia")}, {"c.trn"}, {1}}});
    DatabaseTerreniDaStratigrafia();
    ASSERT_EQ(Mod.NumTerreniDatabase, 2);
    // "Sabbia" was code 1 here but is code 2 in the first stratigraphy. Sorted by code, "Limo"
    // becomes 1 and "Sabbia" 2, so this archive, its origin and its layer all change.
    EXPECT_EQ(Mod.TerreniArchivio(2, 1).Codice, 2);
    EXPECT_EQ(Mod.OrigineTerreniArchivio(2, 1).rifilato(), "b.trn");  // the first stratigraphy's origin
    EXPECT_EQ(Mod.Strati(2, 1).CodiceTerreno, 2);
    EXPECT_EQ(Mod.Strati(2, 1).Terreno, Mod.TerreniDatabase[2]);
    EXPECT_EQ(OrigineTerreniDatabase[2].rifilato(), "b.trn");
}

TEST_F(UnioneTerreni, EqualSoilsInsideOneStratigraphyAreMerged) {
    // The two "Ghiaia" collapse into position 1 and "Limo" moves from position 3 to 2, taking its
    // origin "z.trn" with it. The table keeps its three columns.
    Carica({{{Suolo(1, "Ghiaia"), Suolo(2, "Ghiaia"), Suolo(3, "Limo")}, {"x.trn", "y.trn", "z.trn"}, {1, 2, 3, 2}}});
    DatabaseTerreniDaStratigrafia();
    EXPECT_EQ(Mod.Stratigrafie[0].NumTerreni, 2);
    EXPECT_EQ(Mod.TerreniArchivio(1, 2).Nome.rifilato(), "Limo");
    EXPECT_EQ(Mod.TerreniArchivio(1, 3), Terreno{});  // the vacated position is cleared
    EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 3).rifilato(), "");
    EXPECT_EQ(Mod.OrigineTerreniArchivio(1, 2).rifilato(), "z.trn");
    // The layers that used code 2 carry the same code and copy as those of code 1.
    EXPECT_EQ(Mod.Strati(1, 2).CodiceTerreno, Mod.Strati(1, 1).CodiceTerreno);
    EXPECT_EQ(Mod.Strati(1, 4).Terreno, Mod.Strati(1, 1).Terreno);
    EXPECT_EQ(Mod.NumTerreniDatabase, 2);
}

TEST_F(UnioneTerreni, ArchiveOfOneSoilKeepsItsCount) {
    Carica({{{Suolo(1, "Limo"), Suolo(2, "Limo")}, {}, {1}}});
    // The header count, not the table width, decides which soils exist, so the equal soil in
    // column 2 is neither merged nor cleared.
    Mod.Stratigrafie[0].NumTerreni = 1;  // the second soil lies beyond the count
    DatabaseTerreniDaStratigrafia();
    EXPECT_EQ(Mod.Stratigrafie[0].NumTerreni, 1);
    EXPECT_EQ(Mod.TerreniArchivio(1, 2).Nome.rifilato(), "Limo");
    EXPECT_EQ(Mod.NumTerreniDatabase, 1);
}

TEST_F(UnioneTerreni, SoilsDifferingInCaseOrAReservedByteStayApart) {
    Terreno riservato = Suolo(3, "Sabbia");
    // Equality covers the reserved bytes too: this soil matches the first one in every field set
    // here except its code and this byte, and that is enough to keep it apart.
    riservato.RiservaBlocco2[7] = 1;
    Carica({{{Suolo(1, "Sabbia"), Suolo(2, "sabbia"), riservato}, {}, {}}});
    DatabaseTerreniDaStratigrafia();
    EXPECT_EQ(Mod.Stratigrafie[0].NumTerreni, 3);
    EXPECT_EQ(Mod.NumTerreniDatabase, 3);
}

// Sorting ignores case, but equality does not, so "Limo" and "LIMO" tie in the order and still
// remain two entries. For the blanks, names padded to one width lose a character when the leading
// blank is dropped, so " Argilla" gives the shorter key and comes first. Unfolded, "Ù" would
// precede "é"; as "ù" it follows it.
TEST_F(UnioneTerreni, SortedByCodeThenByNameIgnoringCaseAndLeadingBlanks) {
    struct Caso {
        const char* nome;
        std::vector<Colonna> colonne;
        std::vector<std::string> attesi;
    } casi[] = {
        {"code first, then name",
         {{{Suolo(1, "Sabbia"), Suolo(2, "Argilla")}, {}, {}}, {{Suolo(1, "limo")}, {}, {}}},
         {"limo", "Sabbia", "Argilla"}},
        {"a leading blank is ignored, the trailing blanks count",
         {{{Suolo(1, "Argilla"), Suolo(1, " Argilla")}, {}, {}}},
         {" Argilla", "Argilla"}},
        {"accented capitals sort as their small letters",
         {{{Suolo(4, "Ùmido"), Suolo(4, "éboli")}, {}, {}}},
         {"éboli", "Ùmido"}},
        {"equal code and name keep their order",
         {{{Suolo(2, "Limo", 25), Suolo(2, "LIMO", 26)}, {}, {}}},
         {"Limo", "LIMO"}},
    };
    for (const auto& c : casi) {
        ModelloVuoto();
        Mod.NomeDatabaseTerreni = "Anonimo";
        Carica(c.colonne);
        DatabaseTerreniDaStratigrafia();
        std::vector<std::string> attesi;
        for (const auto& a : c.attesi) attesi.push_back(Testo40(a).str());
        EXPECT_EQ(NomiDatabase(), attesi) << c.nome;
        // Whatever codes the soils came with, the final code is the position in the sorted list.
        for (Long p = 1; p <= Mod.NumTerreniDatabase; ++p) EXPECT_EQ(Mod.TerreniDatabase[p].Codice, p) << c.nome;
    }
}

// Expected total: 5 archive soils plus 10 database soils, less the 2 that match an archive soil,
// gives 13.
TEST_F(UnioneTerreni, UnusedSoilsOfTheLoadedDatabaseAreAppended) {
    std::vector<Terreno> archivio;
    for (int k = 1; k <= 5; ++k) archivio.push_back(Suolo(k, "Archivio " + std::to_string(k)));
    Carica({{archivio, {}, {1, 5}}});
    Mod.NomeDatabaseTerreni = "prototipo.trn";
    Mod.NumTerreniDatabase = 10;
    Mod.TerreniDatabase.ridimensiona(10);
    for (int q = 1; q <= 10; ++q) Mod.TerreniDatabase[q] = Suolo(40 + q, "Database " + std::to_string(q));
    Mod.TerreniDatabase[3] = Suolo(77, "Archivio 2");  // equal to archive soils 2 and 4 but for the code
    Mod.TerreniDatabase[8] = Suolo(78, "Archivio 4");
    DatabaseTerreniDaStratigrafia();
    ASSERT_EQ(Mod.NumTerreniDatabase, 13);
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(Mod.TerreniDatabase[p].Nome.rifilato(), "Archivio " + std::to_string(p));
    // Database soils 3 and 8 are already present as archive soils, so the other eight fill
    // positions 6 to 13 in their old order.
    const int restanti[] = {1, 2, 4, 5, 6, 7, 9, 10};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(Mod.TerreniDatabase[6 + k].Nome.rifilato(), "Database " + std::to_string(restanti[k]));
        EXPECT_EQ(Mod.TerreniDatabase[6 + k].Codice, 6 + k);
        // An appended soil comes from no archive, so its origin is the name of the loaded
        // database.
        EXPECT_EQ(OrigineTerreniDatabase[6 + k].rifilato(), "prototipo.trn");
    }
    // The colour of each database soil equals its position, and element 0 is part of the table as
    // well.
    for (Long p = 0; p <= 13; ++p) EXPECT_EQ(Mod.ColoriTerreniDatabase[p], p);
    EXPECT_EQ(Mod.NomeDatabaseTerreni, "prototipo.trn");
}

TEST_F(UnioneTerreni, AnonymousDatabaseTakesNoPart) {
    Carica({{{Suolo(1, "Limo")}, {}, {}}});
    Mod.NumTerreniDatabase = 1;  // a stale count: not read under "Anonimo"
    Mod.TerreniDatabase.ridimensiona(1);
    // If the stale count were honoured, "Vecchio" would appear as a second name.
    Mod.TerreniDatabase[1] = Suolo(9, "Vecchio");
    DatabaseTerreniDaStratigrafia();
    EXPECT_EQ(NomiDatabase(), std::vector<std::string>{Testo40("Limo").str()});
}

TEST_F(UnioneTerreni, LayerWithoutSoilAndSoilsNamedScartaAreKept) {
    Terreno scarta1 = Suolo(5, "SCARTA");
    Terreno scarta2 = Suolo(6, "SCARTA", 20);
    // This replaces the code 6 given above. The two soils also differ in Phi, 30 against 20, so
    // they are not merged.
    scarta2.Codice = -1;  // looks like a discard mark: still a soil of the job
    Carica({{{scarta1, scarta2}, {}, {0, 5}}});
    DatabaseTerreniDaStratigrafia();
    EXPECT_EQ(Mod.NumTerreniDatabase, 2);
    EXPECT_EQ(Mod.Stratigrafie[0].NumTerreni, 2);
    EXPECT_EQ(Mod.Strati(1, 1).CodiceTerreno, 0);
    EXPECT_EQ(Mod.Strati(1, 1).Terreno, Terreno{});
    // The codes -1 and 5 sort into positions 1 and 2, so the layer that used 5 now uses 2.
    EXPECT_EQ(Mod.Strati(1, 2).CodiceTerreno, 2);  // -1 sorts first
}

TEST_F(UnioneTerreni, ColoursFollowTheNewCodes) {
    // The merged "A" keeps the code of its first occurrence, 2, as its sort key. With the 1 of the
    // second stratigraphy it would tie with "B" and come before it by name.
    Carica({{{Suolo(1, "B"), Suolo(2, "A")}, {}, {}}, {{Suolo(1, "A"), Suolo(2, "C")}, {}, {}}});
    DatabaseTerreniDaStratigrafia();
    // The colour table keeps a minimum size of 1000 by 50 even for two small archives.
    EXPECT_GE(ColoreTerreniArchivio.righe(), 1000);
    EXPECT_GE(ColoreTerreniArchivio.colonne(), 50);
    for (Long id = 1; id <= 2; ++id)
        for (Long m = 1; m <= 2; ++m)
            EXPECT_EQ(ColoreTerreniArchivio(id, m), Mod.TerreniArchivio(id, m).Codice) << id << " " << m;
    // Sorted by the stored codes first: B (1), then A and C (2); the A of the
    // second stratigraphy, stored as 1, takes the code of its soil.
    EXPECT_EQ(Mod.TerreniArchivio(1, 1).Codice, 1);
    EXPECT_EQ(Mod.TerreniArchivio(2, 1).Codice, 2);
    EXPECT_EQ(Mod.TerreniArchivio(2, 2).Codice, 3);
}

TEST_F(UnioneTerreni, ColourTableGrowsBeyondItsFixedBounds) {
    std::vector<Terreno> molti;
    // Sixty soils exceed the minimum of 50 columns, so the table has to widen for the last ten to
    // have a colour.
    for (int k = 1; k <= 60; ++k) molti.push_back(Suolo(k, "T" + std::to_string(k)));
    Carica({{molti, {}, {}}});
    DatabaseTerreniDaStratigrafia();
    EXPECT_GE(ColoreTerreniArchivio.colonne(), 60);
    EXPECT_EQ(ColoreTerreniArchivio(1, 60), Mod.TerreniArchivio(1, 60).Codice);
}

TEST_F(UnioneTerreni, InconsistentStoreIsRaisedAndLeavesItsTablesAlone) {
    Carica({{{Suolo(1, "Limo")}, {}, {}}});
    // A first successful run fills both tables, so the comparison after the failure is made
    // against real content.
    DatabaseTerreniDaStratigrafia();
    const Vettore<Testo40> origini = OrigineTerreniDatabase;
    const Matrice<Long> colori = ColoreTerreniArchivio;
    Mod.Stratigrafie[0].NumTerreni = 4;  // beyond the archive table
    // This function throws on a count of 4 against a one-column archive. Only the origin and
    // colour tables are compared afterwards; the test says nothing about the rest of the store.
    EXPECT_THROW(DatabaseTerreniDaStratigrafia(), std::out_of_range);
    EXPECT_EQ(OrigineTerreniDatabase, origini);
    EXPECT_EQ(ColoreTerreniArchivio, colori);
}
