/*
 * Drives the soil editing functions on the global store `Mod`, without a window. The panel tests
 * fill a panel from a stored soil, change a box as a user would, apply it, and look at the
 * archive, the layers and the returned result. Others switch and commit the groundwater level, or
 * drop database soils into a stratigraphy's archive and follow the code, colour and origin they
 * receive. Since all of them share global state, the fixture rebuilds the store before each test,
 * and some tests rebuild it again between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "core/store.h"
#include "core/stored_forms.h"
#include "exchange/soils_merge.h"
#include "exchange/strat_block.h"
#include "soils/soil_editing.h"

using namespace vantora;

namespace {

// Builds a soil the panel accepts for the behaviour asked. Undrained (1) gets cohesion 0.5 and no
// friction, the others friction 30 and no cohesion; an undrained soil with zero cohesion would be
// refused on apply.
Terreno Suolo(Long codice, const std::string& nome, Long comportamento = 2) {
    Terreno t;
    t.Codice = codice;
    t.Nome = nome;
    t.Comportamento = comportamento;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.002f;
    t.Phi = comportamento == 1 ? 0 : 30;
    t.Cu = comportamento == 1 ? 0.5f : 0;
    t.Eed = 100;
    t.Nu = 0.3f;
    t.E = 80;
    t.Dr = 50;
    t.RQD = 60;
    t.Retino = 2;
    return t;
}

class ModificaTerreni : public ::testing::Test {
protected:
    // Tests also call this halfway through to start over, so it has to rebuild everything from
    // nothing. It does not empty `registro_`: messages add up over the whole test.
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        InizializzaDati();
        // These two tables live outside `Mod`, so resetting `Mod` does not clear what an earlier
        // test left in them.
        OrigineTerreniDatabase = Vettore<Testo40>{};
        ColoreTerreniArchivio = Matrice<Long>{};
        ImpostaMessaggi(&registro_);
        // Stratigraphy id 4 (position 0) with soils 1 Sabbia, 2 Argilla and
        // three layers: two carry soil 2, one a copy of it with another name.
        Mod.NumStratigrafie = 1;
        Mod.Stratigrafie.ridimensiona(1);
        // The id differs from the position on purpose: code that used one for the other would
        // reach the wrong row.
        Mod.Stratigrafie[0].Id = 4;
        Mod.Stratigrafie[0].NumStrati = 3;
        Mod.Stratigrafie[0].NumTerreni = 2;
        Mod.MaxIdStratigrafie = 4;
        // Rows are indexed by id, so the tables need as many rows as the highest id, not as there
        // are stratigraphies.
        Mod.Strati.ridimensiona(4, 3);
        Mod.TerreniArchivio.ridimensiona(4, 2);
        Mod.OrigineTerreniArchivio.ridimensiona(4, 2);
        Mod.TerreniArchivio(4, 1) = Suolo(1, "Sabbia");
        Mod.TerreniArchivio(4, 2) = Suolo(2, "Argilla", 1);
        Mod.OrigineTerreniArchivio(4, 2) = "prototipo.trn";
        for (Long l = 1; l <= 3; ++l) {
            Mod.Strati(4, l).CodiceTerreno = 2;
            Mod.Strati(4, l).Spessore = 100;
            // A layer holds its own copy of the soil besides the code. An edit in the archive
            // reaches it only if it is written there too.
            Mod.Strati(4, l).Terreno = Mod.TerreniArchivio(4, 2);
        }
        // Layer 3 keeps code 2 but no longer equals the archive soil, which tells matching by
        // content from matching by code.
        Mod.Strati(4, 3).Terreno.Nome = "Argilla vecchia";
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        // Separator and language are global settings; left changed, they would alter the texts
        // that later tests expect.
        ImpostaSeparatoreDecimale('.');
        Mod.LinguaInglese = 0;
    }
    // Gives a panel as it looks just after the soil was shown, so a test only has to change the
    // boxes it is about. `selezionato` is the soil's position, counted from 1.
    PannelloTerreno Pannello(VariantePannello v, const Terreno& t, Long selezionato) {
        PannelloTerreno p;
        p.variante = v;
        p.terrenoSelezionato = selezionato;
        MostraTerreno(p, t);
        return p;
    }
    RegistroMessaggi registro_;
};

TEST_F(ModificaTerreni, ApplyUpdatesTheArchiveSoilAndTheLayersThatCarriedIt) {
    PannelloTerreno p = Pannello(VariantePannello::Editor, Mod.TerreniArchivio(4, 2), 2);
    // The hatch slider counts from 0 and the stored hatch from 1, so 5 becomes 6 below.
    p.cursoreRetino = 5;
    p.testo[kCasellaCu] = "0.8";
    const EsitoApplica e = ApplicaTerrenoArchivio(p);
    ASSERT_TRUE(e.scritto);
    EXPECT_TRUE(e.modificato);
    // The layers are chosen by comparing them with the soil as it was before the edit. Layers 1
    // and 2 match; layer 3 has another name and is left alone, hatch included.
    EXPECT_EQ(e.strati, (std::vector<Long>{1, 2}));
    EXPECT_EQ(Mod.TerreniArchivio(4, 2).Retino, 6);
    EXPECT_EQ(Mod.TerreniArchivio(4, 2).Cu, 0.8f);
    // The panel does not change a soil's code or its origin.
    EXPECT_EQ(Mod.TerreniArchivio(4, 2).Codice, 2);
    for (Long l : {1, 2}) EXPECT_TRUE(ConfrontaTerreni(Mod.Strati(4, l).Terreno, Mod.TerreniArchivio(4, 2)));
    EXPECT_EQ(Mod.Strati(4, 3).Terreno.Nome.rifilato(), "Argilla vecchia");
    EXPECT_EQ(Mod.Strati(4, 3).Terreno.Retino, 2);
    EXPECT_EQ(Mod.OrigineTerreniArchivio(4, 2).rifilato(), "prototipo.trn");
    EXPECT_EQ(e.testoNodo, "002  Argilla (prototipo.trn)");
}

// The name box as typed: the soil keeps its name without the blanks around
// it, the layers that carried the soil take it so, and the panel shown again
// and applied untouched is no change (the layers stay, the editor is not
// marked modified).
TEST_F(ModificaTerreni, ApplyKeepsTheNameWithoutTheBlanksAroundIt) {
    struct Caso {
        const char* digitato;
        const char* nome;
        bool modificato;
    } casi[] = {
        {"Argilla", "Argilla", false},   {"   Argilla", "Argilla", false}, {"Argilla  ", "Argilla", false},
        {"\tArgilla", "Argilla", false}, {"   Limo", "Limo", true},        {" Limo sabbioso ", "Limo sabbioso", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string("\"") + c.digitato + "\"");
        // An earlier case may have renamed the soil to Limo, so each case needs a fresh store.
        SetUp();
        PannelloTerreno p = Pannello(VariantePannello::Editor, Mod.TerreniArchivio(4, 2), 2);
        p.nome = c.digitato;
        const EsitoApplica e = ApplicaTerrenoArchivio(p);
        ASSERT_TRUE(e.scritto);
        EXPECT_EQ(e.modificato, c.modificato);
        // Compares the full stored text with its padding, so a leading blank left in the name
        // would be caught.
        EXPECT_EQ(Mod.TerreniArchivio(4, 2).Nome.str(), Testo40(c.nome).str());
        // The layers are listed even when nothing changed: the list says who carries the soil,
        // `modificato` whether it differs.
        EXPECT_EQ(e.strati, (std::vector<Long>{1, 2}));
        for (Long l : {1, 2}) EXPECT_TRUE(ConfrontaTerreni(Mod.Strati(4, l).Terreno, Mod.TerreniArchivio(4, 2)));

        // The stored bytes are kept to prove that a second apply rewrites the soil identically,
        // not just with equal visible values.
        const ByteTerreno dopo = FormaMemorizzata(Mod.TerreniArchivio(4, 2));
        PannelloTerreno di_nuovo = Pannello(VariantePannello::Editor, Mod.TerreniArchivio(4, 2), 2);
        const EsitoApplica nessuna = ApplicaTerrenoArchivio(di_nuovo);
        ASSERT_TRUE(nessuna.scritto);
        EXPECT_FALSE(nessuna.modificato);
        EXPECT_EQ(nessuna.strati, (std::vector<Long>{1, 2}));
        EXPECT_EQ(FormaMemorizzata(Mod.TerreniArchivio(4, 2)), dopo);
    }
    // A name of blanks only is no name: nothing happens.
    SetUp();
    const ByteTerreno prima = FormaMemorizzata(Mod.TerreniArchivio(4, 2));
    PannelloTerreno p = Pannello(VariantePannello::Editor, Mod.TerreniArchivio(4, 2), 2);
    p.nome = "   ";
    EXPECT_FALSE(ApplicaTerrenoArchivio(p).scritto);
    EXPECT_EQ(FormaMemorizzata(Mod.TerreniArchivio(4, 2)), prima);
}

TEST_F(ModificaTerreni, ApplyDoesNothingWithoutNameOrSoilAndRefusesRedBoxes) {
    const ByteTerreno prima = FormaMemorizzata(Mod.TerreniArchivio(4, 2));
    PannelloTerreno p = Pannello(VariantePannello::Editor, Mod.TerreniArchivio(4, 2), 2);
    p.nome.clear();
    EXPECT_FALSE(ApplicaTerrenoArchivio(p).scritto);
    p.nome = "Argilla";
    // -1 stands for no soil selected.
    p.terrenoSelezionato = -1;
    EXPECT_FALSE(ApplicaTerrenoArchivio(p).scritto);
    p.terrenoSelezionato = 2;
    // The soil is undrained, so zero cohesion makes its box invalid.
    p.testo[kCasellaCu] = "0";
    const EsitoApplica e = ApplicaTerrenoArchivio(p);
    EXPECT_FALSE(e.scritto);
    EXPECT_FALSE(e.modificato);
    // Only the invalid box produces a message; the missing name and the missing selection are
    // refused silently.
    EXPECT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(FormaMemorizzata(Mod.TerreniArchivio(4, 2)), prima);
}

TEST_F(ModificaTerreni, DatabaseApplyNeedsASelectedSoil) {
    Mod.NumTerreniDatabase = 1;
    Mod.TerreniDatabase.ridimensiona(1);
    Mod.TerreniDatabase[1] = Suolo(1, "Limo");
    // In the database window 0 means that no soil is selected.
    PannelloTerreno p = Pannello(VariantePannello::Database, Mod.TerreniDatabase[1], 0);
    p.nome = "";
    EXPECT_FALSE(ApplicaTerrenoDatabase(p).scritto);
    // Slot 0 exists in the table, so an apply that skipped the selection check would write there
    // without failing.
    EXPECT_EQ(FormaMemorizzata(Mod.TerreniDatabase[0]), FormaMemorizzata(Terreno{}));
    // The panel is otherwise unchanged, still with an empty name. The database accepts that, while
    // the archive refuses it.
    p.terrenoSelezionato = 1;
    const EsitoApplica e = ApplicaTerrenoDatabase(p);
    ASSERT_TRUE(e.scritto);
    EXPECT_EQ(Mod.TerreniDatabase[1].Nome.str(), std::string(40, ' '));  // an empty name is stored blank
    EXPECT_EQ(e.testoNodo, "001  ");
}

TEST_F(ModificaTerreni, GroundwaterSwitchAndCommit) {
    Stratigrafia& s = Mod.Stratigrafie[0];
    // -1 means no groundwater. Switching it on starts from level 0, switching it off puts -1 back
    // and empties the box.
    s.QuotaFalda = -1;
    EsitoFalda e = CambiaFalda(s, true);
    EXPECT_EQ(e.testo, "0.0");
    EXPECT_EQ(s.QuotaFalda, 0);
    struct Caso {
        const char* testo;
        Single memorizzata;
        const char* mostrato;
        bool modificato;
        bool ridisegna;
    };
    // The cases run in order on the same stratigraphy, each starting from the level the one before
    // left. A refused text keeps that level and shows it again: after 150, `-20` gives back
    // `150.0`. Entering 150 a second time is no change but still asks for a redraw. A decimal
    // comma is understood, and the box then shows a point.
    const Caso casi[] = {
        {"150", 150, "150.0", true, true},   {"-20", 150, "150.0", false, false},
        {"100001", 150, "150.0", false, false},
        {"150", 150, "150.0", false, true},  {"120,5", 120.5f, "120.5", true, true},
        {"abc", 120.5f, "120.5", false, false}, {"", 120.5f, "120.5", false, false},
        {"0", 0, "0.0", true, true},
    };
    for (const Caso& c : casi) {
        e = ConfermaQuotaFalda(s, c.testo, true);
        EXPECT_EQ(s.QuotaFalda, c.memorizzata) << c.testo;
        EXPECT_EQ(e.testo, c.mostrato) << c.testo;
        EXPECT_EQ(e.modificato, c.modificato) << c.testo;
        EXPECT_EQ(e.ridisegna, c.ridisegna) << c.testo;
    }
    e = CambiaFalda(s, false);
    EXPECT_EQ(s.QuotaFalda, -1);
    EXPECT_EQ(e.testo, "");
    // With groundwater off the text is ignored, even though 80 would be a valid level.
    e = ConfermaQuotaFalda(s, "80", false);
    EXPECT_EQ(s.QuotaFalda, -1);
    EXPECT_FALSE(e.modificato);
    EXPECT_FALSE(e.ridisegna);
}

// The level at or below the bottom of the layers becomes -1 before a save.
TEST_F(ModificaTerreni, GroundwaterBelowTheLayersIsDroppedBeforeASave) {
    Stratigrafia& s = Mod.Stratigrafie[0];
    Mod.Strati(4, 1).Spessore = 100;
    Mod.Strati(4, 2).Spessore = 250;
    // Only the first two layers count, so the bottom is at 100 + 250 = 350, although a third layer
    // is still in the table.
    s.NumStrati = 2;
    // 350 lies exactly on the bottom and is dropped, 349.9 is kept, and -1 stays as it is.
    const std::pair<Single, Single> casi[] = {{350, -1}, {349.9f, 349.9f}, {-1, -1}, {400, -1}};
    for (const auto& [livello, atteso] : casi) {
        s.QuotaFalda = livello;
        AnnullaFaldeSottoGliStrati();
        EXPECT_EQ(s.QuotaFalda, atteso) << livello;
    }
    // With no layers the bottom is at 0, so even level 0 is dropped.
    s.NumStrati = 0;
    s.QuotaFalda = 0;
    AnnullaFaldeSottoGliStrati();
    EXPECT_EQ(s.QuotaFalda, -1);
}

// Adds a three-soil database to the base store, chosen so that each soil meets a different case
// when dropped on the archive.
class TrascinamentoTerreni : public ModificaTerreni {
protected:
    void SetUp() override {
        // Must come first, since the base replaces the whole of `Mod`.
        ModificaTerreni::SetUp();
        Mod.NomeDatabaseTerreni = "prototipo.trn";
        Mod.NumTerreniDatabase = 3;
        Mod.TerreniDatabase.ridimensiona(3);
        Mod.TerreniDatabase[1] = Suolo(5, "Ghiaia");
        Mod.TerreniDatabase[2] = Suolo(9, "Argilla", 1);  // equal to archive soil 2 but for the code
        Mod.TerreniDatabase[3] = Suolo(2, "Limo");       // clashes with archive code 2
        Mod.ColoriTerreniDatabase.ridimensiona(3);
        // Database colours are 11, 12 and 13, which makes it visible later whether a soil kept its
        // own.
        for (Long k = 1; k <= 3; ++k) Mod.ColoriTerreniDatabase[k] = 10 + k;
        ColoreTerreniArchivio.ridimensiona(1000, 50);
        // The highest colour in use is on the first soil, not the last, so taking the last one and
        // adding 1 would give 8 instead of 41.
        ColoreTerreniArchivio(4, 1) = 40;
        ColoreTerreniArchivio(4, 2) = 7;
    }
};

TEST_F(TrascinamentoTerreni, DropCases) {
    // A soil equal but for its code: nothing added, still marked modified.
    EsitoAggiunta e = AggiungiTerrenoArchivio(2);
    // The argument is the position in the database, not the soil's code: position 2 is the clay
    // with code 9.
    EXPECT_FALSE(e.aggiunto);
    EXPECT_TRUE(e.modificato);
    EXPECT_EQ(Mod.Stratigrafie[0].NumTerreni, 2);

    // No clash: the database soil's own colour, the database name as origin.
    e = AggiungiTerrenoArchivio(1);
    ASSERT_TRUE(e.aggiunto);
    // The archive held two soils, so the new one goes to position 3.
    EXPECT_EQ(e.posizione, 3);
    EXPECT_EQ(e.colore, 11);
    EXPECT_EQ(Mod.TerreniArchivio(4, 3).Codice, 5);
    EXPECT_EQ(Mod.OrigineTerreniArchivio(4, 3).rifilato(), "prototipo.trn");
    EXPECT_EQ(ColoreTerreniArchivio(4, 3), 11);
    EXPECT_EQ(e.testoNodo, "005  Ghiaia (prototipo.trn)");

    // The same soil again adds nothing.
    EXPECT_FALSE(AggiungiTerrenoArchivio(1).aggiunto);

    // A clashing code is kept; the colour is one above the highest in use.
    e = AggiungiTerrenoArchivio(3);
    // Archive colours are now 40, 7 and 11, so the new one is 40 + 1 = 41, not the 13 it had in
    // the database. Two archive soils now share code 2, which means a code alone does not identify
    // a soil.
    ASSERT_TRUE(e.aggiunto);
    EXPECT_EQ(Mod.TerreniArchivio(4, 4).Codice, 2);
    EXPECT_EQ(e.colore, 41);
    EXPECT_EQ(Mod.Stratigrafie[0].NumTerreni, 4);
    // At least 4, because the table may grow by more than the one column needed.
    EXPECT_GE(Mod.TerreniArchivio.colonne(), 4);
    EXPECT_TRUE(registro_.messaggi.empty());
}

TEST_F(TrascinamentoTerreni, DerivedDatabaseGivesTheSoilsOwnOrigin) {
    // With this name the origin is looked up soil by soil in `OrigineTerreniDatabase`, instead of
    // being the database name itself.
    Mod.NomeDatabaseTerreni = "==> cantiere";
    OrigineTerreniDatabase.ridimensiona(3);
    OrigineTerreniDatabase[1] = "vecchio.trn";
    ASSERT_TRUE(AggiungiTerrenoArchivio(1).aggiunto);
    EXPECT_EQ(Mod.OrigineTerreniArchivio(4, 3).rifilato(), "vecchio.trn");
}

// Beyond the colour table's 50 soils and 1000 ids the tables grow.
TEST_F(TrascinamentoTerreni, TablesGrowBeyondTheirInitialBounds) {
    Mod.Stratigrafie[0].Id = 1200;
    Mod.Stratigrafie[0].NumTerreni = 50;
    Mod.MaxIdStratigrafie = 1200;
    Mod.TerreniArchivio.ridimensiona(1200, 50);
    Mod.OrigineTerreniArchivio.ridimensiona(1200, 50);
    // Codes run from 101 to 150 and so do not clash with code 5 of the dropped soil, which
    // therefore keeps its colour 11.
    for (Long k = 1; k <= 50; ++k) Mod.TerreniArchivio(1200, k) = Suolo(100 + k, "S" + std::to_string(k));
    const EsitoAggiunta e = AggiungiTerrenoArchivio(1);
    ASSERT_TRUE(e.aggiunto);
    EXPECT_EQ(e.posizione, 51);
    // The colour table was left at 1000 by 50, so writing to row 1200, column 51 requires it to
    // have grown both ways.
    EXPECT_EQ(ColoreTerreniArchivio(1200, 51), 11);
    EXPECT_EQ(Mod.TerreniArchivio(1200, 51).Nome.rifilato(), "Ghiaia");
    // The soil next to the new one must survive the enlargement.
    EXPECT_EQ(Mod.TerreniArchivio(1200, 50).Nome.rifilato(), "S50");
}

TEST_F(TrascinamentoTerreni, AnArchiveAtTheLimitRefusesTheDrop) {
    Mod.Stratigrafie[0].NumTerreni = 32767;  // counts only: the equality check stops at the table
    Mod.TerreniArchivio.ridimensiona(4, 32767);
    Mod.OrigineTerreniArchivio.ridimensiona(4, 32767);
    const EsitoAggiunta e = AggiungiTerrenoArchivio(1);
    EXPECT_FALSE(e.aggiunto);
    // A refused drop reports a modification too, just as the drop of an equal soil does.
    EXPECT_TRUE(e.modificato);
    // The limit is named in the returned text, and one message is also shown.
    EXPECT_NE(e.messaggio.find("32767"), std::string::npos);
    ASSERT_EQ(registro_.messaggi.size(), 1u);
    EXPECT_EQ(Mod.Stratigrafie[0].NumTerreni, 32767);
}

TEST_F(TrascinamentoTerreni, DescriptionLinesByBehaviour) {
    ImpostaSeparatoreDecimale(',');
    Mod.TerreniDatabase[1].AttritoNegativo = 1;
    Mod.TerreniDatabase[1].Alfa = 0.45f;
    const auto drenato = DescriviTerrenoDatabase(1, DidascalieTerreno(false));
    // Decimals are fixed for each quantity: six for the weights, none for the friction angle, two
    // for the adhesion coefficient and three for the others here. The separator is the one set
    // above.
    const std::vector<std::string> atteso{
        "005  Ghiaia",
        std::string(75, '-'),
        "Comportamento del terreno = Cond. drenate",
        "Effetto attrito negativo nei pali = Si",
        "Peso specifico (daN/cmc) = 0,001800",
        "Peso specifico saturo (daN/cmc) = 0,002000",
        "Angolo di resistenza al taglio (°) = 30",
        "Coesione (daN/cmq) = 0,000",
        "Modulo edometrico (daN/cmq) = 100,000",
        "Coefficiente di Poisson = 0,300",
        "Modulo elastico (daN/cmq) = 80,000",
        "Densità relativa Dr (%) = 50,000",
        "Coeff. Adesione Pali = 0,45"};
    EXPECT_EQ(drenato, atteso);

    ImpostaSeparatoreDecimale('.');
    const auto nonDrenato = DescriviTerrenoDatabase(2, DidascalieTerreno(true));
    // The argument of `DidascalieTerreno` changes the captions only; the words after the equals
    // sign stay Italian.
    EXPECT_EQ(nonDrenato[2], "Soil behavior = Cond. no drenate");
    EXPECT_EQ(nonDrenato[3], "Negative friction effect on the piles = No");
    EXPECT_EQ(nonDrenato[6], "Undrained cohesion (daN/cmq) = 0.500");
    // One line fewer than the drained soil, as undrained cohesion takes the place of both friction
    // angle and cohesion.
    EXPECT_EQ(nonDrenato.size(), 12u);

    Mod.TerreniDatabase[3].Comportamento = 3;
    const auto roccia = DescriviTerrenoDatabase(3, DidascalieTerreno(false));
    // For rock the RQD is the last line but one, where the drained soil has its relative density.
    EXPECT_EQ(roccia[roccia.size() - 2], "RQD (%) = 60.000");
    EXPECT_EQ(roccia.size(), 12u);
    Mod.TerreniDatabase[3].Comportamento = 0;
    // A behaviour outside the known ones gets no behaviour line, so the negative friction line
    // moves up to index 2.
    EXPECT_EQ(DescriviTerrenoDatabase(3, DidascalieTerreno(false))[2].rfind("Effetto", 0), 0u);
}

}  // namespace
