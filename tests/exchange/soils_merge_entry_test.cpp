/*
 * Runs UnisciTerreniStratigrafie on the global store and checks that it is all or nothing: a
 * failure returns a false Esito with a message and leaves the store equal to a snapshot taken
 * before the call, while a success keeps the merged result. The tests share global tables, so each
 * one first calls ArchivioConDoppione, then sets what is special to its case, and only then takes
 * the snapshot.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/model.h"
#include "core/settings.h"
#include "core/stored_forms.h"
#include "exchange/soils_merge.h"
#include "tests/exchange/stra_test_support.h"

using namespace vantora;
using namespace vantora::test;

namespace {

Terreno Suolo(Long codice, const std::string& nome, Single phi) {
    Terreno t;
    t.Codice = codice;
    t.Nome = nome;
    t.Comportamento = 2;
    t.Phi = phi;
    t.Retino = 1;
    return t;
}

// One stratigraphy (id 1) holding the same soil twice, so that the merge
// changes the archive before it can fail.
void ArchivioConDoppione() {
    ModelloVuoto();
    Mod.NumStratigrafie = 1;
    Mod.MaxIdStratigrafie = 1;
    Mod.Stratigrafie.ridimensiona(1);
    Mod.Stratigrafie[0] = Intestazione(1, "S", -1, 1, 2);
    Mod.Strati.ridimensiona(1, 1);
    Mod.TerreniArchivio.ridimensiona(1, 2);
    Mod.OrigineTerreniArchivio.ridimensiona(1, 2);
    Mod.TerreniArchivio(1, 1) = Suolo(1, "Sabbia", 30);
    Mod.TerreniArchivio(1, 2) = Suolo(2, "Sabbia", 30);
    Mod.Strati(1, 1).CodiceTerreno = 2;
    Mod.Strati(1, 1).Terreno = Mod.TerreniArchivio(1, 2);
    // Merging this archive would yield neither the origin "prima" nor the colour 77, so both
    // values show whether these tables were rewritten.
    OrigineTerreniDatabase.ridimensiona(1);
    OrigineTerreniDatabase[1] = "prima";
    ColoreTerreniArchivio.ridimensiona(1000, 50);
    ColoreTerreniArchivio(1, 2) = 77;
}


TEST(UnioneTerreniTransazione, MoreThan32767SoilsLeaveEverythingAsItWas) {
    for (Integer lingua : {0, 1}) {
        ArchivioConDoppione();
        Mod.LinguaInglese = lingua;
        Mod.NomeDatabaseTerreni = "grande.trn";
        Mod.NumTerreniDatabase = 32767;
        Mod.TerreniDatabase.ridimensiona(32767);
        // Phi equals k, so no two of these soils are equal and none can be merged away. With the
        // single "Sabbia" left by step 1 the total would be 1 + 32767 = 32768, one above the
        // limit.
        for (Long k = 1; k <= 32767; ++k) Mod.TerreniDatabase[k] = Suolo(k, "D", static_cast<Single>(k));
        const Istantanea prima;
        const Vettore<Long> colori = Mod.ColoriTerreniDatabase;
        const Esito e = UnisciTerreniStratigrafie();
        EXPECT_FALSE(e);
        EXPECT_NE(e.messaggio.find("32767"), std::string::npos) << e.messaggio;
        EXPECT_NE(e.messaggio.find(lingua != 0 ? "limit" : "limite"), std::string::npos) << e.messaggio;
        EXPECT_TRUE(Istantanea() == prima);
        EXPECT_TRUE(Mod.ColoriTerreniDatabase == colori);
        EXPECT_EQ(Mod.Stratigrafie[0].NumTerreni, 2);  // step 1 undone
    }
}

TEST(UnioneTerreniTransazione, AnInconsistentStoreIsReportedAndUndone) {
    ArchivioConDoppione();
    Mod.Stratigrafie[0].NumTerreni = 5;  // beyond the archive table
    const Istantanea prima;
    const Esito e = UnisciTerreniStratigrafie();
    EXPECT_FALSE(e);
    EXPECT_NE(e.messaggio.find("limiti"), std::string::npos) << e.messaggio;
    EXPECT_TRUE(Istantanea() == prima);
}

TEST(UnioneTerreniTransazione, ASuccessfulMergeIsKept) {
    ArchivioConDoppione();
    Mod.NomeDatabaseTerreni = "Anonimo";
    ASSERT_TRUE(UnisciTerreniStratigrafie());
    EXPECT_EQ(Mod.Stratigrafie[0].NumTerreni, 1);
    EXPECT_EQ(Mod.NumTerreniDatabase, 1);
    // The layer used code 2, the duplicate that was merged away, so it must now follow the
    // surviving soil to code 1.
    EXPECT_EQ(Mod.Strati(1, 1).CodiceTerreno, 1);
    EXPECT_EQ(ColoreTerreniArchivio(1, 1), 1);
    EXPECT_EQ(OrigineTerreniDatabase.limite(), 1);
}

}  // namespace
