/*
 * Drives the stratigraphy editor command, the property assignment command and the foundation kind
 * filter against a small in-memory job, and checks the data, flags and messages they leave. The
 * commands work on the global Mod and call the screen through Serv(), so the fixture resets both
 * and collects messages in a register. A test builds the job, wires in a fake editor or plan
 * redraw, calls the command, then compares whole elements, the calculation-done flags and the
 * message texts. The job builder replaces Mod entirely, so any setting of Mod has to follow it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/services.h"

using namespace vantora;

namespace {

// Gives the three shallow flags first and the three pile flags after them. The constants below are
// written in this order, so a change here has to be made in them too.
std::array<Long, 6> Flag() {
    return {Mod.FlagWinklerSup, Mod.FlagPortanzaSup, Mod.FlagCedimentiSup,
            Mod.FlagWinklerPali, Mod.FlagPortanzaPali, Mod.FlagCedimentiPali};
}
void ImpostaFlag(Long v) {
    Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = v;
    Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = v;
}
constexpr std::array<Long, 6> kTutti{1, 1, 1, 1, 1, 1};
constexpr std::array<Long, 6> kNessuno{0, 0, 0, 0, 0, 0};
// What is left when only pile data changed: the shallow results stay valid (1) and the pile
// results are cleared (0).
constexpr std::array<Long, 6> kSoloSup{1, 1, 1, 0, 0, 0};

// Builds only the header. The layers live in Mod.Strati under the stratigraphy's id, so a test
// that needs them fills them separately.
Stratigrafia Testata(Long id, const char* nome, Single falda, Long strati, Long terreni) {
    Stratigrafia s;
    s.Id = id;
    s.Nome = nome;
    s.QuotaFalda = falda;
    s.NumStrati = strati;
    s.NumTerreni = terreni;
    return s;
}

// Three stratigraphies (ids 1, 2, 3 at positions 0, 1, 2, one spare
// position), and four elements: 1 and 4 on S1, 2 and 3 on S2; S3 unused.
// Every calculation-done flag is set.
void ModelloPiccolo() {
    // Starting from a blank model also puts back the language, the reference choices and the edit
    // copy, so nothing a previous case set in Mod reaches the next one.
    Mod = Modello{};
    Mod.NumStratigrafie = 3;
    Mod.UltimoIdStratigrafia = 3;
    Mod.MaxIdStratigrafie = 3;
    // Sizing to 3 gives positions 0..3. The headers fill 0..2, and position 3 is the spare one
    // that a deletion shifts in.
    Mod.Stratigrafie.ridimensiona(3);
    Mod.Stratigrafie[0] = Testata(1, "S1", 250.0f, 2, 2);
    Mod.Stratigrafie[1] = Testata(2, "S2", -1.0f, 3, 2);
    Mod.Stratigrafie[2] = Testata(3, "S3", 100.0f, 1, 1);
    // Layers are addressed by stratigraphy id and layer number, both from 1, and not by position.
    // Layer 3 of id 2 gets thickness 300, the soil name "Terreno 23" and Phi 28.
    Mod.Strati.ridimensiona(3, 3);
    for (Long id = 1; id <= 3; ++id)
        for (Long k = 1; k <= 3; ++k) {
            Strato& s = Mod.Strati(id, k);
            s.CodiceTerreno = k;
            s.Spessore = 100.0f * static_cast<Single>(k);
            s.Terreno.Codice = k;
            s.Terreno.Nome = "Terreno " + std::to_string(10 * id + k);
            s.Terreno.Phi = 25.0f + static_cast<Single>(k);
        }

    const char* tipi[] = {"TRV", "PLN", "PAL", "PLT"};
    const char* nomi[] = {"Trave n. 1", "Plinto n. 2", "Palo n. 3", "Platea n. 4"};
    // Positions in Mod.Stratigrafie, which count from 0, while the elements count from 1. Element
    // 3, the pile, reads strat[2] = 1 and so stands on S2.
    const Long strat[] = {0, 1, 1, 0};
    Mod.NumElementi = 4;
    Mod.Elementi.ridimensiona(4);
    for (Long i = 1; i <= 4; ++i) {
        Elemento& e = Mod.Elementi[i];
        e.Tipo = tipi[i - 1];
        e.Numero = i;
        e.Nome = nomi[i - 1];
        e.QuotaBase = 50.0f * static_cast<Single>(i);
        // The element holds its own copy of the header, not a link to the table. An edit of the
        // table therefore leaves the element out of date until the command reconciles it.
        e.Strat = Mod.Stratigrafie[strat[i - 1]];
    }
    Mod.DatiCaricati = 1;
    ImpostaFlag(1);
}

// The editor deletes the stratigraphy at position p.
void EliminaPosizione(Long p) {
    // The loop also reads the position just after the last one, so the table must have a spare
    // position. Deleting p = 1 of 3 copies 2 to 1 and the spare 3 to 2, then the count falls to 2.
    // Ids do not change and Mod.Strati is not moved, since layers are found by id.
    for (Long q = p; q < Mod.NumStratigrafie; ++q) Mod.Stratigrafie[q] = Mod.Stratigrafie[q + 1];
    --Mod.NumStratigrafie;
}

// Gives each test a blank model, blank services and a register that receives the messages. The
// model, the services and the message target are global, so they have to be set again before each
// test.
class Comandi : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Serv() = Servizi{};
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        // The message target points into this fixture, so it is detached before the register is
        // destroyed. The services are cleared as well, because the editor function stored there
        // holds the fixture's pointer.
        ImpostaMessaggi(nullptr);
        Serv() = Servizi{};
    }
    // The stratigraphy editor, shown modally, applies `modifica`.
    void Editor(std::function<void()> modifica) {
        // The edit is captured by copy because the stored function is called later, from inside
        // the command. It stays wired in until another call replaces it or the test ends, so a
        // second command in the same test would repeat the same edit.
        Serv().MostraEditorStratigrafieModale = [this, modifica] {
            ++apertureEditor;
            modifica();
        };
    }
    RegistroMessaggi registro;
    int apertureEditor = 0;
};

}  // namespace

// --- ModificaStratigrafie ----------------------------------------------------

TEST_F(Comandi, ModificaStratigrafieReconcilesTheElements) {
    // Each case gives one edit and what must follow from it. S1 carries a beam and a raft, so a
    // change to it touches shallow results only, {true, false}. S2 carries a plinth and a pile, so
    // a change to it touches both families, {true, true}.
    struct Caso {
        const char* descrizione;
        std::function<void()> modifica;
        // Kinds of element on a changed stratigraphy: {shallow, piles}.
        StratigrafieModificate cambiate;
        // Expected header of elements 1..4, as position of the stratigraphy
        // after editing.
        std::array<Long, 4> posizioni;
        // Only reassigned elements are named. When S1 is deleted, S2 moves to position 0 and
        // elements 2 and 3 follow it there by id, unchanged and unnamed, while elements 1 and 4
        // lose their stratigraphy and are listed.
        std::vector<std::string> spostati;  // element names of the warning
    } casi[] = {
        {"no change", [] {}, {false, false}, {0, 1, 1, 0}, {}},
        {"layer thickness of S2", [] { Mod.Strati(2, 2).Spessore = 150.0f; }, {true, true}, {0, 1, 1, 0}, {}},
        {"soil of a layer of S1", [] { Mod.Strati(1, 1).Terreno.Phi = 30.0f; }, {true, false}, {0, 1, 1, 0}, {}},
        {"rename S2", [] { Mod.Stratigrafie[1].Nome = "S2 argille"; }, {true, true}, {0, 1, 1, 0}, {}},
        {"groundwater of S1", [] { Mod.Stratigrafie[0].QuotaFalda = -1.0f; }, {true, false}, {0, 1, 1, 0}, {}},
        {"layer added to S1",
         [] {
             // The third layer of S1 already holds a thickness of 300 in the table but lies beyond
             // its count of 2. Raising the count to 3 is what brings it into use.
             Mod.Stratigrafie[0].NumStrati = 3;
             Mod.Strati(1, 3).Spessore = 400.0f;
         },
         {true, false}, {0, 1, 1, 0}, {}},
        {"soil archive of S2", [] { Mod.Stratigrafie[1].NumTerreni = 3; }, {true, true}, {0, 1, 1, 0}, {}},
        {"unused S3 edited",
         [] {
             // Both the header and a layer change, yet no element stands on S3, so no family is
             // reported as changed.
             Mod.Stratigrafie[2].Nome = "S3 bis";
             Mod.Strati(3, 1).Spessore = 20.0f;
         },
         {false, false}, {0, 1, 1, 0}, {}},
        {"new stratigraphy added",
         [] {
             // The table has to grow without losing its contents: the elements look for ids 1 and
             // 2 afterwards, and a lost header would count as a deleted stratigraphy.
             Mod.Stratigrafie.ridimensionaConservando(4);
             Mod.Stratigrafie[3] = Testata(4, "S4", -1.0f, 1, 1);
             Mod.NumStratigrafie = 4;
         },
         {false, false}, {0, 1, 1, 0}, {}},
        {"S2 deleted", [] { EliminaPosizione(1); }, {true, true}, {0, 0, 0, 0}, {"Plinto n. 2", "Palo n. 3"}},
        {"S1 deleted", [] { EliminaPosizione(0); }, {true, false}, {0, 0, 0, 0}, {"Trave n. 1", "Platea n. 4"}},
        {"S2 deleted and S1 renamed",
         [] {
             // After the deletion position 0 is still S1, so the rename reaches the header that
             // elements 2 and 3 are moved to. Elements 1 and 4 change through the rename alone and
             // are not in the warning.
             EliminaPosizione(1);
             Mod.Stratigrafie[0].Nome = "S1 ghiaie";
         },
         {true, true}, {0, 0, 0, 0}, {"Plinto n. 2", "Palo n. 3"}},
    };
    for (const auto& c : casi) {
        ModelloPiccolo();
        // Set to 0 so that the 1 expected afterwards can only come from the command.
        Mod.DatiCaricati = 0;
        // The register belongs to the fixture and lasts through the whole loop, so the messages of
        // the previous case have to be dropped before the count is checked.
        registro.messaggi.clear();
        Editor(c.modifica);

        const StratigrafieModificate cambiate = ModificaStratigrafie();

        SCOPED_TRACE(c.descrizione);
        EXPECT_EQ(Mod.DatiCaricati, 1);
        EXPECT_EQ(cambiate.superficiali, c.cambiate.superficiali);
        EXPECT_EQ(cambiate.pali, c.cambiate.pali);
        EXPECT_EQ(Flag(), kTutti);  // the caller clears the families
        // Compares whole headers with the table as edited, so a rename or a new groundwater level
        // must have been copied into the elements, not just the id kept.
        for (Long i = 1; i <= 4; ++i)
            EXPECT_EQ(Mod.Elementi[i].Strat, Mod.Stratigrafie[c.posizioni[static_cast<std::size_t>(i - 1)]])
                << "element " << i;
        if (c.spostati.empty()) {
            EXPECT_TRUE(registro.messaggi.empty());
        } else {
            ASSERT_EQ(registro.messaggi.size(), 1u);
            const Messaggio& m = registro.messaggi[0];
            EXPECT_EQ(m.titolo, TitoloAvviso());
            EXPECT_EQ(m.icona, Icona::Avviso);
            // The name is read from the table after the edit: the warning gives the stratigraphy
            // at position 0 as it now stands, "S1 ghiaie" in the last case and "S2" when S1 was
            // deleted. The trailing blanks of the fixed-length name are trimmed.
            std::string atteso = "I seguenti elementi usavano una stratigrafia eliminata e sono stati assegnati alla "
                                 "stratigrafia \"" + Mod.Stratigrafie[0].Nome.rifilato() + "\":";
            for (const auto& n : c.spostati) atteso += "\n" + n;
            EXPECT_EQ(m.testo, atteso);
        }
    }
    // One opening for each of the twelve cases. A case added to the table has to raise this
    // number.
    EXPECT_EQ(apertureEditor, 12);
}

// The property panel's edit copy never keeps a stratigraphy the editor
// deleted: it follows its stratigraphy as edited, or, deleted, the element it
// was read from (reassigned), or the first stratigraphy; an assign command
// from it then writes a stratigraphy that exists.
TEST_F(Comandi, EditCopyFollowsTheStratigraphiesAsEdited) {
    // The element and the id of the copy are given separately because the panel may hold a choice
    // not yet applied: a copy read from element 1, on S1, can carry id 2.
    struct Caso {
        const char* descrizione;
        Long elemento;     // the element the copy was read from
        Long idCopia;      // the copy's stratigraphy before editing
        std::function<void()> modifica;
        const char* nome;  // the copy's stratigraphy afterwards
    };
    const Caso casi[] = {
        {"its own stratigraphy deleted", 2, 2, [] { EliminaPosizione(1); }, "S1"},
        {"an unapplied choice deleted: back to the element's", 1, 2, [] { EliminaPosizione(1); }, "S1"},
        {"an unapplied choice deleted, the element on S3", 4, 2,
         [] {
             // The deletion of S2 moves S3 to position 1. The copy's id 2 then matches nothing, so
             // it falls back to the header of element 4, which is S3, and not to the first
             // stratigraphy.
             Mod.Elementi[4].Strat = Mod.Stratigrafie[2];
             EliminaPosizione(1);
         },
         "S3"},
        {"its stratigraphy renamed and its water changed", 2, 2,
         [] {
             Mod.Stratigrafie[1].Nome = "S2 ghiaie";
             Mod.Stratigrafie[1].QuotaFalda = 80.0f;
         },
         "S2 ghiaie"},
        {"the first deleted: the new first", 1, 1, [] { EliminaPosizione(0); }, "S2"},
        {"an id no stratigraphy has, copy of no element", 0, 9, [] {}, "S1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        ModelloPiccolo();
        // Tells the command which element the copy was read from, the fallback when the copy's own
        // stratigraphy is gone. With 0 there is no such element and the first stratigraphy is
        // taken.
        Mod.ElementoCorrente = c.elemento;
        Mod.CopiaElemento = c.elemento > 0 ? Mod.Elementi[c.elemento] : Elemento{};
        Mod.CopiaElemento.Strat.Id = c.idCopia;
        // A stale name under a valid id: the comparison further down passes only if the command
        // refreshes the whole header from the table.
        Mod.CopiaElemento.Strat.Nome = "vecchio";
        Editor(c.modifica);
        ModificaStratigrafie();
        const Long pos = PosizioneStratigrafia(Mod.CopiaElemento.Strat.Id);
        ASSERT_GE(pos, 0);
        EXPECT_EQ(Mod.CopiaElemento.Strat, Mod.Stratigrafie[pos]);  // the whole header as it stands
        EXPECT_EQ(Mod.CopiaElemento.Strat.Nome.rifilato(), c.nome);
        // The copy as the reference of the stratigraphy assignment.
        Mod.RiferimentoProprieta = -1;
        for (Long i = 1; i <= 4; ++i) Mod.Elementi[i].Selezionato = 1;
        // Mode 2 writes the stratigraphy alone, and the reference -1 set above makes the edit copy
        // its source. All four elements must end on the header the copy follows.
        AssegnaProprieta(2);
        for (Long i = 1; i <= 4; ++i) EXPECT_EQ(Mod.Elementi[i].Strat, Mod.Stratigrafie[pos]) << i;
    }
    // Every stratigraphy deleted: the copy takes the blank header, as the
    // elements do.
    ModelloPiccolo();
    Mod.CopiaElemento = Mod.Elementi[2];
    Editor([] { Mod.NumStratigrafie = 0; });
    Mod.Stratigrafie[0].NumTerreni = 0;
    ModificaStratigrafie();
    EXPECT_EQ(Mod.CopiaElemento.Strat, Mod.Elementi[2].Strat);
    EXPECT_EQ(Mod.CopiaElemento.Strat.Nome.rifilato(), "");
}

TEST_F(Comandi, DeletedStratigraphyWarningInEnglishAndWithManyElements) {
    ModelloPiccolo();
    Mod.LinguaInglese = 1;
    Editor([] { EliminaPosizione(1); });
    ModificaStratigrafie();
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo,
              "The following elements used a deleted stratigraphy and have been assigned to the stratigraphy "
              "\"S1\":\nPlinto n. 2\nPalo n. 3");

    // Thirty elements on the deleted stratigraphy: the first twenty are named.
    ModelloPiccolo();
    registro.messaggi.clear();
    // Rebuilding the job also put the language back, so this second warning is expected in
    // Italian.
    Mod.NumElementi = 30;
    Mod.Elementi.ridimensiona(30);
    for (Long i = 1; i <= 30; ++i) {
        Mod.Elementi[i].Nome = "Trave n. " + std::to_string(i);
        Mod.Elementi[i].Strat = Mod.Stratigrafie[1];
    }
    Mod.Elementi[30].Nome = "";  // an element without a name is named by its index
    Editor([] { EliminaPosizione(1); });
    ModificaStratigrafie();
    ASSERT_EQ(registro.messaggi.size(), 1u);
    const std::string& t = registro.messaggi[0].testo;
    // Thirty elements less the twenty named leaves the ten counted in the closing line. The check
    // that follows makes sure the twenty-first name is really left out.
    EXPECT_NE(t.find("\nTrave n. 20\n... e altri 10 elementi."), std::string::npos) << t;
    EXPECT_EQ(t.find("Trave n. 21"), std::string::npos) << t;
    for (Long i = 1; i <= 30; ++i) EXPECT_EQ(Mod.Elementi[i].Strat, Mod.Stratigrafie[0]);
}

TEST_F(Comandi, DeletingEveryStratigraphy) {
    ModelloPiccolo();
    Editor([] {
        Mod.NumStratigrafie = 0;
        // The count is 0 but position 0 still exists and holds a leftover header, given a name
        // here so that the test can see what becomes of it.
        Mod.Stratigrafie.ridimensiona(0);
        Mod.Stratigrafie[0] = Testata(7, "Vecchia", 120.0f, 0, 0);
    });
    // Every element lost its stratigraphy: all of them changed.
    EXPECT_EQ(ModificaStratigrafie(), (StratigrafieModificate{true, true}));

    EXPECT_EQ(Mod.DatiCaricati, 0);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, "Non è stata definita alcuna stratigrafia!");
    EXPECT_EQ(registro.messaggi[0].titolo, TitoloAvviso());
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
    // The elements take the header at position 0 with its name blanked: id 7 and groundwater 120
    // remain, "Vecchia" does not.
    const Stratigrafia attesa = Testata(7, "", 120.0f, 0, 0);
    for (Long i = 1; i <= 4; ++i) {
        EXPECT_EQ(Mod.Elementi[i].Strat, attesa) << i;
        // Names have a fixed length of 40 characters, so a blank one is forty spaces and not an
        // empty string.
        EXPECT_EQ(Mod.Elementi[i].Strat.Nome.str(), std::string(40, ' '));
    }

    // Opened again on the job without stratigraphies and closed with none:
    // the elements already stood on the blank header, nothing changed.
    registro.messaggi.clear();
    // The warning depends on the number of stratigraphies and not on a change: it is shown again
    // although both families are reported as unchanged.
    Editor([] {});
    EXPECT_EQ(ModificaStratigrafie(), (StratigrafieModificate{false, false}));
    EXPECT_EQ(Mod.DatiCaricati, 0);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, "Non è stata definita alcuna stratigrafia!");
    for (Long i = 1; i <= 4; ++i) EXPECT_EQ(Mod.Elementi[i].Strat, attesa) << i;
}

TEST_F(Comandi, ModificaStratigrafieWithoutElementsOrEditor) {
    // No elements: nothing to reconcile, the job counts as loaded.
    ModelloPiccolo();
    Mod.NumElementi = 0;
    Mod.DatiCaricati = 0;
    // Deleting S1 would reassign elements 1 and 4 if they counted. With NumElementi at 0 they are
    // not looked at, so no warning is expected even though their data is still in the table.
    Editor([] { EliminaPosizione(0); });
    ModificaStratigrafie();
    EXPECT_EQ(Mod.DatiCaricati, 1);
    EXPECT_EQ(Flag(), kTutti);
    EXPECT_TRUE(registro.messaggi.empty());

    // No editor wired in: nothing changes.
    ModelloPiccolo();
    Serv().MostraEditorStratigrafieModale = nullptr;
    const Elemento prima = Mod.Elementi[2];
    ModificaStratigrafie();
    EXPECT_EQ(Mod.Elementi[2], prima);
    EXPECT_EQ(Flag(), kTutti);
}

TEST_F(Comandi, PosizioneStratigrafia) {
    ModelloPiccolo();
    // Id 1 no longer exists after this, so the search for 1 must give -1 even though position 1 is
    // in use. It tells a search by id from an index.
    Mod.Stratigrafie[0].Id = 5;
    Mod.Stratigrafie[3].Id = 9;  // the spare position is never searched
    EXPECT_EQ(PosizioneStratigrafia(5), 0);
    EXPECT_EQ(PosizioneStratigrafia(2), 1);
    EXPECT_EQ(PosizioneStratigrafia(3), 2);
    EXPECT_EQ(PosizioneStratigrafia(1), -1);
    EXPECT_EQ(PosizioneStratigrafia(9), -1);
    EXPECT_EQ(PosizioneStratigrafia(0), -1);
    // The search stops at the end of the table and not at the count. Id 9 at position 3, left out
    // while the count was 3, is now found, and the search for id 4 ends with -1 without running
    // past the table.
    Mod.NumStratigrafie = 50;  // a count beyond the table
    EXPECT_EQ(PosizioneStratigrafia(9), 3);
    EXPECT_EQ(PosizioneStratigrafia(4), -1);
}

// --- AssegnaProprieta ----------------------------------------------------------

namespace {

// Fields of the property groups, read as numbers.
struct Campo {
    // The name is the key that ties a field to the lists of copied fields in the cases, so the
    // spelling has to match exactly.
    const char* nome;
    double (*leggi)(const Elemento&);
};
// A field is checked in every case, whether expected to be copied or to stay. DiametroPalo and B
// are in no mode's list: they are here to show that geometry is not overwritten. A field missing
// from this table is not checked by name, even if a case lists it.
const Campo kCampi[] = {
    {"QuotaBase", [](const Elemento& e) -> double { return e.QuotaBase; }},
    {"Strat.Id", [](const Elemento& e) -> double { return e.Strat.Id; }},
    {"TipoPalo", [](const Elemento& e) -> double { return e.TipoPalo; }},
    {"DatoPalo2", [](const Elemento& e) -> double { return e.DatoPalo2; }},
    {"TipoIniezione", [](const Elemento& e) -> double { return e.TipoIniezione; }},
    {"TipoTerreno", [](const Elemento& e) -> double { return e.TipoTerreno; }},
    {"DatoPalo1", [](const Elemento& e) -> double { return e.DatoPalo1; }},
    {"SvincoloTesta", [](const Elemento& e) -> double { return e.SvincoloTesta; }},
    {"VincoloPiedeRot", [](const Elemento& e) -> double { return e.VincoloPiedeRot; }},
    {"VincoloPiedeOriz", [](const Elemento& e) -> double { return e.VincoloPiedeOriz; }},
    {"VincoloPiedeVert", [](const Elemento& e) -> double { return e.VincoloPiedeVert; }},
    {"EPalo", [](const Elemento& e) -> double { return e.EPalo; }},
    {"PesoPalo", [](const Elemento& e) -> double { return e.PesoPalo; }},
    {"EffGruppoV", [](const Elemento& e) -> double { return e.EffGruppoV; }},
    {"EffGruppoC", [](const Elemento& e) -> double { return e.EffGruppoC; }},
    {"EffGruppoT", [](const Elemento& e) -> double { return e.EffGruppoT; }},
    {"TrattoSvettante", [](const Elemento& e) -> double { return e.TrattoSvettante; }},
    {"DiametroBulbo", [](const Elemento& e) -> double { return e.DiametroBulbo; }},
    {"LunghezzaBulbo", [](const Elemento& e) -> double { return e.LunghezzaBulbo; }},
    {"VincoloTesta", [](const Elemento& e) -> double { return e.VincoloTesta; }},
    {"Gruppo", [](const Elemento& e) -> double { return e.Gruppo; }},
    {"DiametroPalo", [](const Elemento& e) -> double { return e.DiametroPalo; }},
    {"B", [](const Elemento& e) -> double { return e.B; }},
};

// An edit copy whose every property differs from the elements of ModelloPiccolo.
Elemento CopiaDiversa() {
    // Call it after the job is built, since it reads position 2 of the table. The values have to
    // differ from those of the elements, or a missing copy would go unseen, and also lie in the
    // ranges the command admits, or it would refuse to write. S3 is chosen because no element uses
    // it.
    Elemento c;
    c.QuotaBase = 333.0f;
    c.Strat = Mod.Stratigrafie[2];
    c.TipoPalo = 3;
    c.DatoPalo2 = 12;
    c.TipoIniezione = 2;
    c.TipoTerreno = 1;
    c.DatoPalo1 = 4;
    c.SvincoloTesta = 1;
    c.VincoloPiedeRot = 1;
    c.VincoloPiedeOriz = 1;
    c.VincoloPiedeVert = 1;
    c.EPalo = 300000.0f;
    c.PesoPalo = 0.0025f;
    c.EffGruppoV = 0.8f;
    c.EffGruppoC = 0.7f;
    c.EffGruppoT = 0.6f;
    c.TrattoSvettante = 50.0f;
    c.DiametroBulbo = 30.0f;
    c.LunghezzaBulbo = 600.0f;
    c.VincoloTesta = 1;
    c.Gruppo = 9;
    c.DiametroPalo = 80.0f;
    c.B = 500.0f;
    c.Selezionato = 1;
    return c;
}

}  // namespace

TEST_F(Comandi, AssegnaProprietaCopiesTheGroupOfEachMode) {
    const std::vector<std::string> esecutiva{"TipoPalo", "DatoPalo2", "TipoIniezione", "TipoTerreno", "DatoPalo1"};
    const std::vector<std::string> vincoli{"SvincoloTesta", "VincoloPiedeRot", "VincoloPiedeOriz", "VincoloPiedeVert"};
    // Modes 0, 1, 2 and 9 clear all six flags, since depth and stratigraphy count for both
    // families. The modes that write pile data or the group clear the pile flags only. Mode 0
    // alone deselects the elements and redraws the plan, and it writes the pile fields only when
    // the reference is a pile.
    struct Caso {
        Integer modo;
        Integer rifPalo;
        std::vector<std::string> copiati;
        std::array<Long, 6> flag;
        bool deseleziona;
        int disegni;
    } casi[] = {
        {0, 0, {"QuotaBase", "Strat.Id"}, kNessuno, true, 1},
        {0, 1,
         {"QuotaBase", "Strat.Id", "TipoPalo", "DatoPalo2", "TipoIniezione", "TipoTerreno", "DatoPalo1",
          "SvincoloTesta", "VincoloPiedeRot", "VincoloPiedeOriz", "VincoloPiedeVert", "EPalo", "PesoPalo",
          "EffGruppoV", "EffGruppoC", "EffGruppoT", "TrattoSvettante", "DiametroBulbo", "LunghezzaBulbo",
          "VincoloTesta"},
         kNessuno, true, 1},
        {1, 1, {"QuotaBase"}, kNessuno, false, 0},
        {2, 1, {"Strat.Id"}, kNessuno, false, 0},
        {3, 1, esecutiva, kSoloSup, false, 0},
        {4, 1, vincoli, kSoloSup, false, 0},
        {5, 1, {"EPalo", "PesoPalo"}, kSoloSup, false, 0},
        {6, 1, {"EffGruppoV", "EffGruppoC", "EffGruppoT"}, kSoloSup, false, 0},
        {7, 1, {"TrattoSvettante", "DiametroBulbo", "LunghezzaBulbo"}, kSoloSup, false, 0},
        {8, 1, {"Gruppo"}, kSoloSup, false, 0},
        {9, 1, {}, kNessuno, false, 0},
        {10, 1, {"VincoloTesta"}, kSoloSup, false, 0},
    };
    for (const auto& c : casi) {
        ModelloPiccolo();
        int disegni = 0;
        // The function refers to the counter of this iteration, so it has to be wired in again for
        // each case.
        Serv().DisegnaPianta = [&] { ++disegni; };
        Mod.RiferimentoProprieta = -1;
        Mod.RiferimentoPalo = c.rifPalo;
        Mod.CopiaElemento = CopiaDiversa();
        Mod.Elementi[3].Selezionato = 1;
        // A selection value of 2 must count as selected just like 1. Modes other than 0 have to
        // leave it at 2 and not turn it into 1.
        Mod.Elementi[4].Selezionato = 2;
        const Elemento prima3 = Mod.Elementi[3];
        const Elemento prima2 = Mod.Elementi[2];
        const Elemento prima4 = Mod.Elementi[4];

        AssegnaProprieta(c.modo);

        SCOPED_TRACE("mode " + std::to_string(c.modo) + " pile reference " + std::to_string(c.rifPalo));
        for (const Campo& f : kCampi) {
            const bool copiato = std::find(c.copiati.begin(), c.copiati.end(), f.nome) != c.copiati.end();
            const double atteso = copiato ? f.leggi(Mod.CopiaElemento) : f.leggi(prima3);
            EXPECT_EQ(f.leggi(Mod.Elementi[3]), atteso) << f.nome;
            EXPECT_EQ(f.leggi(Mod.Elementi[4]), copiato ? f.leggi(Mod.CopiaElemento) : f.leggi(prima4)) << f.nome;
        }
        // The field table compares only the id of the stratigraphy. This checks the whole header,
        // which has to be the one in the table.
        if (std::find(c.copiati.begin(), c.copiati.end(), "Strat.Id") != c.copiati.end())
            EXPECT_EQ(Mod.Elementi[3].Strat, Mod.Stratigrafie[2]);
        else
            EXPECT_EQ(Mod.Elementi[3].Strat, prima3.Strat);
        EXPECT_EQ(Mod.Elementi[3].Selezionato, c.deseleziona ? 0 : 1);
        EXPECT_EQ(Mod.Elementi[4].Selezionato, c.deseleziona ? 0 : 2);
        EXPECT_EQ(Mod.Elementi[2], prima2);  // not selected
        EXPECT_EQ(Flag(), c.flag);
        EXPECT_EQ(disegni, c.disegni);
    }
}

// A reference holding a value the property panel refuses for a pile (as
// the copy of a beam or a file may hold it): the command says which value
// and what it admits, and no element changes, no result is cleared. A
// shallow reference's pile fields are not written by mode 0, and are not
// checked.
TEST_F(Comandi, AssegnaProprietaWritesOnlyValuesThePanelTakes) {
    // A value is checked only by the modes that write it: a modulus of 0 stops mode 5 and mode 0
    // with a pile reference, but not mode 4, which writes only the constraints. Zero itself is
    // refused where the text says "oltre 0" and admitted where it says "da 0".
    struct Caso {
        const char* nome;
        Integer modo;
        Integer rifPalo;
        void (*guasta)(Elemento&);
        const char* detto;  // "" when the command writes
    } casi[] = {
        {"modulus 0, pile materials", 5, 1, [](Elemento& c) { c.EPalo = 0; },
         "modulo elastico dei pali = 0 (ammesso oltre 0 fino a 10000000 daN/cm2)"},
        {"modulus 0, whole reference", 0, 1, [](Elemento& c) { c.EPalo = 0; },
         "modulo elastico dei pali = 0 (ammesso oltre 0 fino a 10000000 daN/cm2)"},
        {"modulus 0 of a shallow reference", 0, 0, [](Elemento& c) { c.EPalo = 0; }, ""},
        {"modulus beyond 1e7", 5, 1, [](Elemento& c) { c.EPalo = 5e7f; },
         "modulo elastico dei pali = 50000000 (ammesso oltre 0 fino a 10000000 daN/cm2)"},
        {"weight 0", 5, 1, [](Elemento& c) { c.PesoPalo = 0; },
         "peso specifico dei pali = 0 (ammesso oltre 0 fino a 0.10 daN/cm3)"},
        {"negative weight", 5, 1, [](Elemento& c) { c.PesoPalo = -0.0025f; },
         "peso specifico dei pali = -0.0025 (ammesso oltre 0 fino a 0.10 daN/cm3)"},
        {"efficiency 0", 6, 1, [](Elemento& c) { c.EffGruppoC = 0; },
         "efficienza carico critico assiale = 0 (ammesso oltre 0)"},
        {"negative bulb", 7, 1, [](Elemento& c) { c.LunghezzaBulbo = -5; },
         "lunghezza del bulbo = -5 (ammesso da 0 a 100000 cm)"},
        {"group 0", 8, 1, [](Elemento& c) { c.Gruppo = 0; }, "gruppo di appartenenza = 0 (ammesso oltre 0)"},
        {"negative depth", 1, 0, [](Elemento& c) { c.QuotaBase = -5; },
         "profondit\xc3\xa0 della fondazione = -5 (ammesso da 0 a 100000 cm)"},
        {"modulus 0, constraints only", 4, 1, [](Elemento& c) { c.EPalo = 0; }, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ModelloPiccolo();
        // Hides the fixture's register so that each case starts with no messages. It is detached
        // right after the command because it is destroyed at the end of the iteration.
        RegistroMessaggi registro;
        ImpostaMessaggi(&registro);
        Mod.RiferimentoProprieta = -1;
        Mod.RiferimentoPalo = c.rifPalo;
        Mod.CopiaElemento = CopiaDiversa();
        c.guasta(Mod.CopiaElemento);
        Mod.Elementi[3].Selezionato = 1;
        // Keeps the whole table, so that a refusal is shown to leave every field of every element
        // as it was, including valid fields of the same group.
        const Vettore<Elemento> prima = Mod.Elementi;
        AssegnaProprieta(c.modo);
        ImpostaMessaggi(nullptr);
        if (*c.detto == '\0') {
            EXPECT_TRUE(registro.messaggi.empty());
            EXPECT_FALSE(Mod.Elementi[3] == prima[3]);
            continue;
        }
        ASSERT_EQ(registro.messaggi.size(), 1u);
        EXPECT_NE(registro.messaggi[0].testo.find(c.detto), std::string::npos) << registro.messaggi[0].testo;
        EXPECT_NE(registro.messaggi[0].testo.find("Nessun elemento \xc3\xa8 stato modificato."), std::string::npos);
        EXPECT_EQ(Mod.Elementi, prima);
        EXPECT_EQ(Flag(), kTutti);
    }
}

TEST_F(Comandi, AssegnaProprietaFromAReferenceElement) {
    ModelloPiccolo();
    int disegni = 0;
    Serv().DisegnaPianta = [&] { ++disegni; };
    Mod.Elementi[2].QuotaBase = 180.0f;  // the plinth on S2 is the reference
    Mod.Elementi[2].Selezionato = 1;
    Mod.Elementi[1].Selezionato = 1;
    Mod.Elementi[3].Selezionato = 1;
    Mod.Elementi[3].TipoPalo = 2;
    // A positive reference is the index of an element, and the command loads that element into the
    // edit copy before assigning. The plinth is selected too, so it is written with its own values
    // and deselected with the others.
    Mod.RiferimentoProprieta = 2;
    Mod.RiferimentoPalo = 0;

    AssegnaProprieta(0);

    EXPECT_EQ(Mod.CopiaElemento.Nome.rifilato(), "Plinto n. 2");
    for (Long i : {1, 2, 3}) {
        EXPECT_EQ(Mod.Elementi[i].QuotaBase, 180.0f) << i;
        EXPECT_EQ(Mod.Elementi[i].Strat, Mod.Stratigrafie[1]) << i;
        EXPECT_EQ(Mod.Elementi[i].Selezionato, 0) << i;
    }
    EXPECT_EQ(Mod.Elementi[3].TipoPalo, 2);  // non-pile reference: pile data kept
    // Element 4 is not selected and keeps its depth of 50 x 4 = 200.
    EXPECT_EQ(Mod.Elementi[4].QuotaBase, 200.0f);
    EXPECT_EQ(Flag(), kNessuno);
    EXPECT_EQ(disegni, 1);
}

TEST_F(Comandi, AssegnaProprietaWithoutAReferenceChangesNothing) {
    // No reference, the index just past the four elements, and one far beyond. Each must be
    // refused before the edit copy is overwritten, and mode 0 must not redraw. Mode 9 is left out
    // of the list because it clears the flags whatever the reference.
    for (Integer rif : {Integer{0}, Integer{5}, Integer{300}}) {
        for (Integer modo : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}) {
            ModelloPiccolo();
            int disegni = 0;
            Serv().DisegnaPianta = [&] { ++disegni; };
            Mod.Elementi[1].Selezionato = 1;
            Mod.Elementi[3].Selezionato = 1;
            Mod.RiferimentoProprieta = rif;
            Mod.CopiaElemento = CopiaDiversa();
            const Elemento copia = Mod.CopiaElemento;
            const Vettore<Elemento> prima = Mod.Elementi;

            AssegnaProprieta(modo);

            SCOPED_TRACE("reference " + std::to_string(rif) + " mode " + std::to_string(modo));
            EXPECT_EQ(Mod.Elementi, prima);
            EXPECT_EQ(Mod.CopiaElemento, copia);
            EXPECT_EQ(Flag(), kTutti);
            EXPECT_EQ(disegni, 0);
        }
    }
}

TEST_F(Comandi, AssegnaProprietaMode9OnlyClearsTheFlags) {
    // The flags are cleared for the edit copy (-1), for no reference (0) and for an element (2)
    // alike: this mode does not look at the reference and writes no property.
    for (Integer rif : {Integer{-1}, Integer{0}, Integer{2}}) {
        ModelloPiccolo();
        Mod.Elementi[1].Selezionato = 1;
        Mod.RiferimentoProprieta = rif;
        Mod.CopiaElemento = CopiaDiversa();
        const Vettore<Elemento> prima = Mod.Elementi;
        AssegnaProprieta(9);
        EXPECT_EQ(Mod.Elementi, prima) << rif;
        EXPECT_EQ(Flag(), kNessuno) << rif;
    }
}

TEST_F(Comandi, AssegnaProprietaLooksStratigraphiesUpById) {
    // After the swap below, position 0 holds id 2 and position 1 holds id 1. Id 1 therefore leads
    // to position 1, and id 2 to position 0, which is the header element 2 already has. The ids 0,
    // 4, -1 and 1000 match nothing and leave the header alone.
    struct Caso {
        Long idCopia;
        Long posizioneAttesa;  // -1: header unchanged
        bool cambiaStratigrafia;  // the element's header takes another value
    } casi[] = {{1, 1, true},   {2, 0, false},  {3, 2, true},     {0, -1, false},
                {4, -1, false}, {-1, -1, false}, {1000, -1, false}};
    for (Integer modo : {Integer{0}, Integer{2}}) {
        for (const auto& c : casi) {
            ModelloPiccolo();
            // After editing, positions and ids no longer agree.
            std::swap(Mod.Stratigrafie[0], Mod.Stratigrafie[1]);
            Mod.Stratigrafie[1].Nome = "S1 rinominata";
            Mod.Elementi[2].Selezionato = 1;
            Mod.RiferimentoProprieta = -1;
            Mod.CopiaElemento = Elemento{};
            Mod.CopiaElemento.Strat.Id = c.idCopia;
            // The copy supplies only the id. If this name turned up in the element, the header
            // would have been taken from the copy and not from the table.
            Mod.CopiaElemento.Strat.Nome = "non usato";
            const Stratigrafia prima = Mod.Elementi[2].Strat;

            AssegnaProprieta(modo);

            SCOPED_TRACE("mode " + std::to_string(modo) + " id " + std::to_string(c.idCopia));
            if (c.posizioneAttesa < 0)
                EXPECT_EQ(Mod.Elementi[2].Strat, prima);
            else
                EXPECT_EQ(Mod.Elementi[2].Strat, Mod.Stratigrafie[c.posizioneAttesa]);
            // Mode 0 also sets the base depth (0 from the blank copy): a change.
            EXPECT_EQ(Flag(), modo == 0 || c.cambiaStratigrafia ? kNessuno : kTutti);
        }
    }
}

TEST_F(Comandi, AssegnaProprietaWithoutAChangeKeepsTheResults) {
    // Nothing selected, or every selected element holding the reference's
    // values already: no element takes another value, no result goes stale.
    struct Caso {
        // The selected cases use modes 1, 3, 6 and 10, whose fields mode 0 has already written for
        // a pile reference. Mode 0 does not write Gruppo, so mode 8 with a selection would be a
        // real change and appears here only without one.
        Integer modo;
        bool selezionati;  // elements 3 and 4 selected, already equal to the copy
        int disegni;
    } casi[] = {{0, false, 1}, {1, false, 0}, {5, false, 0}, {8, false, 0},
                {1, true, 0},  {3, true, 0},  {6, true, 0},  {10, true, 0}};
    for (const auto& c : casi) {
        ModelloPiccolo();
        int disegni = 0;
        Serv().DisegnaPianta = [&] { ++disegni; };
        Mod.RiferimentoProprieta = -1;
        Mod.RiferimentoPalo = 1;
        Mod.CopiaElemento = CopiaDiversa();
        if (c.selezionati) {
            // Elements 3 and 4 take the copy's values of every group first.
            for (Long i : {3, 4}) Mod.Elementi[i].Selezionato = 1;
            AssegnaProprieta(0);
            // The preparing call deselected the elements, cleared the flags and redrew the plan.
            // All three are put back, so that what is checked below comes from the second call
            // alone.
            for (Long i : {3, 4}) Mod.Elementi[i].Selezionato = 1;
            ImpostaFlag(1);
            disegni = 0;
        }
        const Vettore<Elemento> prima = Mod.Elementi;
        AssegnaProprieta(c.modo);
        SCOPED_TRACE("mode " + std::to_string(c.modo) + (c.selezionati ? " selected" : " no selection"));
        if (c.modo != 0) {
            EXPECT_EQ(Mod.Elementi, prima);
        }
        EXPECT_EQ(Flag(), kTutti);
        // Mode 0 redraws the plan once even when nothing was selected.
        EXPECT_EQ(disegni, c.disegni);
    }
    // Unknown modes do nothing.
    for (Integer modo : {Integer{-1}, Integer{11}}) {
        ModelloPiccolo();
        Mod.Elementi[1].Selezionato = 1;
        Mod.RiferimentoProprieta = -1;
        Mod.CopiaElemento = CopiaDiversa();
        const Vettore<Elemento> prima = Mod.Elementi;
        AssegnaProprieta(modo);
        EXPECT_EQ(Mod.Elementi, prima) << modo;
        EXPECT_EQ(Flag(), kTutti) << modo;
    }
}

// --- EscludiTipologia ------------------------------------------------------------

namespace {
// In the order of the kind codes: 0 beams, 1 plinths, 2 rafts, 3 piles. The one-kind choices are
// read in the same order, so entry k of both belongs to kind k. A choice that is on holds -1, one
// that is off holds 0.
std::array<Integer, 4> Esclusioni() {
    return {Mod.EscludiTravi, Mod.EscludiPlinti, Mod.EscludiPlatee, Mod.EscludiPali};
}
std::array<Integer, 4> SoloTipi() { return {Mod.SoloTravi, Mod.SoloPlinti, Mod.SoloPlatee, Mod.SoloPali}; }
void ImpostaSolo(Integer v) { Mod.SoloTravi = Mod.SoloPlinti = Mod.SoloPlatee = Mod.SoloPali = v; }
}  // namespace

// Choosing a kind excludes the other three and clears their one-kind choices. Kind 0 gives
// exclusions {0, -1, -1, -1}.
TEST_F(Comandi, EscludiTipologiaOneKind) {
    struct Caso {
        Integer tipo;
        std::array<Integer, 4> esclusioni, solo;
    } casi[] = {
        {0, {0, -1, -1, -1}, {-1, 0, 0, 0}},
        {1, {-1, 0, -1, -1}, {0, -1, 0, 0}},
        {2, {-1, -1, 0, -1}, {0, 0, -1, 0}},
        {3, {-1, -1, -1, 0}, {0, 0, 0, -1}},
    };
    for (const auto& c : casi) {
        Mod = Modello{};
        // Starts with every choice on, so that the three the command clears can be told from the
        // one it leaves.
        ImpostaSolo(-1);
        EscludiTipologia(c.tipo);
        EXPECT_EQ(Esclusioni(), c.esclusioni) << c.tipo;
        EXPECT_EQ(SoloTipi(), c.solo) << c.tipo;
    }
    // The chosen kind's one-kind choice is left as the caller set it.
    Mod = Modello{};
    // From a blank model the choice for kind 2 stays 0: the command does not set it.
    EscludiTipologia(2);
    EXPECT_EQ(SoloTipi(), (std::array<Integer, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(registro.messaggi.empty());
}

// Kind 4 chooses no kind: it clears the one-kind choices and checks the exclusions. With all four
// on there would be nothing left to work on, so it warns and takes all of them off.
TEST_F(Comandi, EscludiTipologiaEverythingExcluded) {
    Mod.EscludiTravi = Mod.EscludiPlinti = Mod.EscludiPlatee = Mod.EscludiPali = -1;
    ImpostaSolo(-1);
    EscludiTipologia(4);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo,
              "Sono state escluse tutte le tipologie di fondazione.\nOperazione non valida!");
    EXPECT_EQ(registro.messaggi[0].titolo, TitoloAvviso());
    EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
    EXPECT_EQ(Esclusioni(), (std::array<Integer, 4>{0, 0, 0, 0}));
    EXPECT_EQ(SoloTipi(), (std::array<Integer, 4>{0, 0, 0, 0}));

    registro.messaggi.clear();
    Mod.LinguaInglese = 1;
    Mod.EscludiTravi = Mod.EscludiPlinti = Mod.EscludiPlatee = Mod.EscludiPali = -1;
    EscludiTipologia(4);
    ASSERT_EQ(registro.messaggi.size(), 1u);
    EXPECT_EQ(registro.messaggi[0].testo, "All types of foundation have been excluded.\nInvalid operation!");
}

TEST_F(Comandi, EscludiTipologiaClearOrUnknownKind) {
    // The rafts are not excluded, so one kind remains: kind 4 accepts the three exclusions as they
    // are, without a warning, and clears only the one-kind choices.
    Mod.EscludiTravi = Mod.EscludiPlinti = Mod.EscludiPali = -1;
    ImpostaSolo(-1);
    EscludiTipologia(4);
    EXPECT_TRUE(registro.messaggi.empty());
    EXPECT_EQ(Esclusioni(), (std::array<Integer, 4>{-1, -1, 0, -1}));
    EXPECT_EQ(SoloTipi(), (std::array<Integer, 4>{0, 0, 0, 0}));

    // Turned on again because the call above cleared them. An unknown kind that cleared them too
    // would otherwise not show.
    ImpostaSolo(-1);
    for (Integer tipo : {Integer{5}, Integer{-1}}) {
        EscludiTipologia(tipo);
        EXPECT_EQ(Esclusioni(), (std::array<Integer, 4>{-1, -1, 0, -1}));
        EXPECT_EQ(SoloTipi(), (std::array<Integer, 4>{-1, -1, -1, -1}));
    }
    EXPECT_TRUE(registro.messaggi.empty());
}
