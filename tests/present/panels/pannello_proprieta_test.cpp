// The property panel's rules: the grid's rows per kind, the edits and their
// tests, the stratigraphy choice, " Auto ", "Applica" and "Setta
// riferimento".
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/platform/messages.h"
#include "tests/support/fixture_pannelli.h"
#include "present/panels/pannello_proprieta.h"
#include "present/panels/testi_elemento.h"

namespace vantora::test {
namespace {

using ui::DopoModifica;
using ui::RigaGriglia;

// Checks the property panel through its functions. A test stores an element with Aggiungi, lets
// LeggiProp read the current one into Mod.CopiaElemento, and edits that copy through
// ConvalidaVoce, CambiaVoce or PremiPulsante. The stored element stays as it was until Applica
// writes the copy back, so the checks tell the copy from Mod.Elementi. The mark that a copy has
// been read and the message sink outlive a single test, so both are reset before and after it.
class TestPannello : public FixturePannelli {
protected:
    // The table tests call this again for each row with no TearDown in between, so every step here
    // must bear repetition. It does not empty messaggi: a test that counts messages clears the
    // list itself just before the call it measures.
    void SetUp() override {
        FixturePannelli::SetUp();
        // With the mark off, Applica and SettaRiferimento refuse to act until LeggiProp has run. A
        // mark left on by an earlier test would hide that refusal.
        ui::CopiaLetta(false);
        ImpostaMessaggi(&messaggi);
    }
    void TearDown() override {
        // The sink is a member of the fixture object, so its pointer is withdrawn before the
        // object goes away.
        ImpostaMessaggi(nullptr);
        ui::CopiaLetta(false);
        FixturePannelli::TearDown();
    }
    // The ids of the rows, categories as -(caption's first letter).
    static std::vector<int> Ids() {
        std::vector<int> ids;
        // A category gives 0 whatever id it carries, so an expected list fixes where the headings
        // fall among the rows without naming them.
        for (const RigaGriglia& r : ui::RigheGriglia()) ids.push_back(r.genere == RigaGriglia::Genere::Categoria ? 0 : r.id);
        return ids;
    }
    RegistroMessaggi messaggi;
};

// The whole sequence of ids is compared, so a row that is missing, doubled or merely moved fails
// the test.
TEST_F(TestPannello, RighePerGenereETipoDiPalo) {
    struct Caso {
        const char* tipo;
        Long palo, iniezione;
        std::vector<int> ids;  // 0 = a category
    };
    // One heading and two rows make the whole grid of an element without piles; the pile grids
    // begin with the same three entries.
    const std::vector<int> base = {0, 1, 2};
    const std::vector<int> coda = {9, 0, 10, 11, 0, 20, 21, 22, 23, 0, 24, 25, 26};
    // Puts the rows that depend on pile type and injection between the fixed head and the fixed
    // tail. With {5, 6, 7, 8} the grid has 7 + 4 + 13 = 24 entries, in display order and not in
    // order of id: 28 comes before 27.
    const auto pali = [&](std::vector<int> mezzo) {
        std::vector<int> v = {0, 1, 2, 0, 3, 28, 27};
        v.insert(v.end(), mezzo.begin(), mezzo.end());
        v.insert(v.end(), coda.begin(), coda.end());
        return v;
    };
    // Row 5 appears with pile type 3 alone, and rows 6, 7 and 8 need injection 2 or 3 as well. So
    // type 3 with injection 1 shows 5 only, and type 2 shows none of the four.
    const Caso casi[] = {
        {"PLN", 0, 0, base},
        {"TRV", 0, 0, base},
        {"PLT", 0, 0, base},
        {"PLP 7", 2, 1, pali({})},
        {"PAL", 3, 1, pali({5})},
        {"PLP 7", 3, 2, pali({5, 6, 7, 8})},
        {"PLP 7", 3, 3, pali({5, 6, 7, 8})},
        {"PLP 7", 0, 0, pali({})},  // 0 reads as 1 (driven)
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.palo) + " " + std::to_string(c.iniezione));
        // Each case needs a new model: without it the elements of the earlier cases would still be
        // stored.
        SetUp();
        Elemento e = Palo(c.tipo, c.palo);
        e.TipoIniezione = c.iniezione;
        Aggiungi(e);
        ui::LeggiProp();
        EXPECT_EQ(Ids(), c.ids);
        const auto righe = ui::RigheGriglia();
        // Headings are counted again by their kind because Ids() would also give 0 for an ordinary
        // row whose id was 0. A pile grid has two headings in its head and three in its tail,
        // hence 5.
        std::size_t categorie = 0;
        for (const auto& r : righe) categorie += r.genere == RigaGriglia::Genere::Categoria;
        EXPECT_EQ(categorie, c.ids == base ? 1u : 5u);
    }
}

TEST_F(TestPannello, ListeEValoriMostrati) {
    Elemento e = Palo("PLP 7", 3);
    e.TipoIniezione = 3;
    e.QuotaBase = 150.5f;
    e.Gruppo = 4;
    Aggiungi(e, 2);
    ui::LeggiProp();
    // Keyed by id so that a value can be checked wherever its row stands in the grid.
    std::map<int, RigaGriglia> per;
    for (const auto& r : ui::RigheGriglia()) per[r.id] = r;
    // An ASSERT, since the next lines index the list and must not run on a shorter one.
    ASSERT_EQ(per[1].voci.size(), 2u);
    // An entry pairs its text, numbered from 01, with its position counted from 0. The element
    // stands on id 2, so the row's own number is 1.
    EXPECT_EQ(per[1].voci[0], (std::pair<std::string, int>{"01) Argille", 0}));
    EXPECT_EQ(per[1].voci[1], (std::pair<std::string, int>{"02) Sabbie", 1}));
    EXPECT_EQ(per[1].numero, 1);
    // The number of decimals belongs to the item: 150.5 is shown as 150.50, 0.0025 with six
    // decimals and 0.9 with three. The texts matter beyond their looks, because an edit is
    // compared with the text shown.
    EXPECT_EQ(per[2].testo, "150.50");
    EXPECT_EQ(per[27].testo, "4");
    EXPECT_EQ(per[10].testo, "250000.0");
    EXPECT_EQ(per[11].testo, "0.002500");
    EXPECT_EQ(per[24].testo, "0.900");
    EXPECT_EQ(per[24].pulsante, " Auto ");
    // The button carries the id of its row, the same number that PremiPulsante takes in the tests
    // of the two automatic values.
    EXPECT_EQ(per[24].idPulsante, 24);
    EXPECT_EQ(per[7].idPulsante, 7);
    EXPECT_EQ(per[3].numero, 3);
    EXPECT_EQ(per[3].voci.size(), 3u);
    EXPECT_EQ(per[28].voci[1], (std::pair<std::string, int>{"Rotazione Impedita", 1}));
    EXPECT_TRUE(per[23].spunta);
    EXPECT_FALSE(per[20].spunta);
}

TEST_F(TestPannello, Didascalie) {
    // The accented letter is the two UTF-8 bytes C3 A0 here, while the RTF texts write it as an
    // escape.
    EXPECT_EQ(ui::TextPanel(1), "Propriet\xc3\xa0");
    // 0 and 35 lie just outside the captions, which run from 1 to 34, and must give an empty text.
    EXPECT_EQ(ui::TextPanel(0), "");
    EXPECT_EQ(ui::TextPanel(35), "");
    // The language is looked up at each call: the same number 1 gives the other caption right
    // after the switch, with nothing to reload.
    Mod.LinguaInglese = 1;
    EXPECT_EQ(ui::TextPanel(1), "Property");
    EXPECT_EQ(ui::TextPanel(26), "Bottom: horizontal traslation constraint");
    EXPECT_EQ(ui::TextPanel(32), "Tipologia di vincolo in testa");
    EXPECT_EQ(ui::TextPanel(33), "Rotazione Libera");
    EXPECT_EQ(ui::TextPanel(34), "Rotazione Impedita");
}

TEST_F(TestPannello, ConvalidaPerVoce) {
    struct Caso {
        int id;
        const char* testo;
        bool accettato;
        double valore;  // stored when accepted
    };
    // A comma is a decimal mark like the point, so "2,5" is stored as 2.5. Item 27 holds a whole
    // number and drops the fraction: "7,9" becomes 7 and "0.5" becomes 0. Item 2 admits 0 while
    // item 25 refuses it, and for item 9 the limit 100000 itself is still admitted but 100000.5 is
    // not.
    const Caso casi[] = {
        {2, "-1", false, 0},       {2, "0", true, 0},         {2, "2,5", true, 2.5},     {7, "-0.1", false, 0},
        {10, "abc", false, 0},     {11, "abc", false, 0},     {24, "abc", false, 0},     {25, "0", false, 0},
        {26, "0,75", true, 0.75},  {10, "3e5", true, 3e5},    {11, "1e39", false, 0},    {27, "abc", false, 0},
        {27, "0.5", true, 0},      {27, "7,9", true, 7},      {27, "1e12", false, 0},
        // A word or an empty text is no value, and a length lies within
        // 1 km: never read as 0 or taken beyond any job.
        {2, "abc", false, 0},      {7, "abc", false, 0},      {8, "", false, 0},         {9, "abc", false, 0},
        {2, "1e39", false, 0},     {9, "100000", true, 1e5},  {9, "100000.5", false, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.testo + "'");
        SetUp();
        Aggiungi(Palo("PLP 7", 3));
        ui::LeggiProp();
        Mod.CopiaElemento.TipoIniezione = 3;  // the bulb's items shown
        // Both snapshots are taken after the injection has been forced to 3, so the later
        // comparisons see the effect of the edit alone.
        const std::string prima = ui::TestoVoce(c.id);
        const Elemento copia = Mod.CopiaElemento;
        std::string titolo;
        for (const ui::RigaGriglia& r : ui::RigheGriglia())
            if (r.id == c.id) titolo = r.titolo;
        // An empty title means that the item is not in the grid for this element, and the case
        // would then test a row the user cannot reach.
        ASSERT_FALSE(titolo.empty());
        std::string testo = c.testo;
        // The "?" shows whether the call really writes its output: an accepted edit has to empty
        // it.
        std::string rifiuto = "?";
        const DopoModifica dopo = ui::ConvalidaVoce(c.id, testo, rifiuto);
        // Of the accepted edits here only item 2 asks for a refresh. The others return Niente, as
        // a refusal does, so a caller must look at rifiuto to tell the two apart.
        EXPECT_EQ(dopo, c.accettato && c.id == 2 ? DopoModifica::Aggiorna : DopoModifica::Niente);
        if (!c.accettato) {
            // The text is an in-out argument: a refusal puts the shown value back in it, ready for
            // the cell.
            EXPECT_EQ(testo, prima);
            EXPECT_TRUE(Mod.CopiaElemento == copia);
            // Refused as the settings dialogs refuse: the caption the grid
            // shows, the text as typed and what the item admits.
            EXPECT_EQ(rifiuto.rfind("Valore non valido per \"" + titolo + "\": \"" + c.testo + "\" (ammesso ", 0), 0u)
                << rifiuto;
            continue;
        }
        EXPECT_EQ(rifiuto, "");
        // An accepted text is left as typed: "2,5" is not rewritten as "2.50" by this call.
        EXPECT_EQ(testo, c.testo);
        if (c.id == 27) {
            EXPECT_EQ(Mod.CopiaElemento.Gruppo, static_cast<Long>(c.valore));
        } else {
            // Read back through the displayed text, which is rounded, so the accepted values in
            // the table have no more decimals than their item shows.
            EXPECT_FLOAT_EQ(std::stof(ui::TestoVoce(c.id)), static_cast<float>(c.valore));
        }
        EXPECT_EQ(Mod.Elementi[1].QuotaBase, 150.0f);  // the stored element waits for "Applica"
    }
}

// A value read from a file outside what the item admits, its text left as
// the grid shows it: kept, and nothing typed is nothing refused.
TEST_F(TestPannello, UnTestoLasciatoComeEraNonERifiutato) {
    Elemento e = Palo("PAL");
    // Item 11 admits only values above 0, so this element starts with a weight that could not be
    // typed in.
    e.PesoPalo = 0;
    Aggiungi(e);
    ui::LeggiProp();
    for (const Integer inglese : {0, 1}) {
        Mod.LinguaInglese = inglese;
        std::string testo = ui::TestoVoce(11), rifiuto = "?";
        ui::ConvalidaVoce(11, testo, rifiuto);
        EXPECT_EQ(testo, ui::TestoVoce(11));
        EXPECT_EQ(rifiuto, "");
        // Differs from the text shown, so this time it is judged and refused. What comes back is
        // the old 0, although 0 is itself outside the limits.
        testo = "abc";
        ui::ConvalidaVoce(11, testo, rifiuto);
        EXPECT_EQ(rifiuto, inglese != 0 ? "Value not valid for \"Specific weight (daN/cmc)\": \"abc\" (allowed above 0 "
                                           "up to 0.10 daN/cm3)."
                                         : "Valore non valido per \"Peso spec. (daN/cmc)\": \"abc\" (ammesso oltre 0 "
                                           "fino a 0.10 daN/cm3).");
        EXPECT_EQ(testo, ui::TestoVoce(11));
        EXPECT_EQ(Mod.CopiaElemento.PesoPalo, 0.0f);
    }
    // Mod is shared, so the language is put back before the test ends.
    Mod.LinguaInglese = 0;
}

TEST_F(TestPannello, VincoliDaTestoDiVerita) {
    Aggiungi(Palo("PAL"));
    ui::LeggiProp();
    // The letter case does not matter, and "-1" counts as true but is stored as 1: the field holds
    // only 0 or 1 after these edits.
    for (const auto& [testo, atteso] : std::vector<std::pair<std::string, Long>>{
             {"True", 1}, {"False", 0}, {"true", 1}, {"-1", 1}, {"0", 0}}) {
        std::string t = testo;
        ui::ConvalidaVoce(21, t);
        EXPECT_EQ(Mod.CopiaElemento.VincoloPiedeRot, atteso) << testo;
    }
}

TEST_F(TestPannello, SceltaDellaStratigrafiaPrendeIlSuoId) {
    // Aggiungi takes the id of the stratigraphy, counted from 1, while CambiaVoce takes a position
    // in the list, counted from 0. Position 1 is therefore id 2 in the first choice below.
    const Long el = Aggiungi(Plinto(), 1);
    ui::LeggiProp();
    EXPECT_EQ(ui::CambiaVoce(1, 1), DopoModifica::Aggiorna);
    EXPECT_EQ(Mod.StratigrafiaCorrente, 1);
    EXPECT_EQ(Mod.CopiaElemento.Strat.Id, 2);
    EXPECT_EQ(Mod.CopiaElemento.Strat.Nome.rifilato(), "Sabbie");
    EXPECT_EQ(Mod.CopiaElemento.Strat.QuotaFalda, 150.0f);  // the rest of the header stays
    EXPECT_EQ(Mod.Elementi[el].Strat.Id, 1);
    // After a deletion the ids are 2 and 5 at positions 0 and 1: the chosen
    // entry's own id is stored.
    Mod.Stratigrafie[0].Id = 2;
    Mod.Stratigrafie[1].Id = 5;
    // The position is the one already chosen, yet the id must be read again from the list:
    // deriving it as position + 1 would give 2 instead of 5.
    ui::CambiaVoce(1, 1);
    EXPECT_EQ(Mod.CopiaElemento.Strat.Id, 5);
    // With two entries, 2 is the first position past the end. Neither it nor -1 may move the
    // current choice.
    EXPECT_EQ(ui::CambiaVoce(1, 2), DopoModifica::Niente);  // no entry there
    EXPECT_EQ(ui::CambiaVoce(1, -1), DopoModifica::Niente);
    EXPECT_EQ(Mod.StratigrafiaCorrente, 1);
}

TEST_F(TestPannello, ListeDeiPaliRicostruiscono) {
    Aggiungi(Palo("PLP 7"));
    ui::LeggiProp();
    // The set of rows depends on these lists, so a mere refresh of the values would leave the
    // wrong rows on show. The calls follow the order in which the rows appear: type 3 brings row
    // 5, and injection 2 brings row 6. The value passed is the code to store, not a position as in
    // row 1.
    EXPECT_EQ(ui::CambiaVoce(3, 3), DopoModifica::Ricostruisci);
    EXPECT_EQ(Mod.CopiaElemento.TipoPalo, 3);
    EXPECT_EQ(ui::CambiaVoce(5, 2), DopoModifica::Ricostruisci);
    EXPECT_EQ(ui::CambiaVoce(6, 2), DopoModifica::Ricostruisci);
    EXPECT_EQ(ui::CambiaVoce(28, 1), DopoModifica::Ricostruisci);
    EXPECT_EQ(Mod.CopiaElemento.TipoIniezione, 2);
    EXPECT_EQ(Mod.CopiaElemento.TipoTerreno, 2);
    EXPECT_EQ(Mod.CopiaElemento.VincoloTesta, 1);
    EXPECT_EQ(ui::CambiaVoce(99, 1), DopoModifica::Niente);
}

TEST_F(TestPannello, AutoDelBulbo) {
    struct Caso {
        Long iniezione, terreno;
        Single atteso;
    };
    // With the 60 cm pile of Palo() the results are 1.8 and 1.5 diameters for injection 3, soil 1
    // and 2, and 1.2 and 1.15 for injection 2: 1.2 x 60 = 72. Injection 1 has no rule, and the 33
    // set beforehand must survive.
    const Caso casi[] = {{3, 1, 108}, {3, 2, 90}, {2, 1, 72}, {2, 2, 69}, {1, 1, 33}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.iniezione) + "/" + std::to_string(c.terreno));
        SetUp();
        Elemento e = Palo("PAL", 3);
        e.TipoIniezione = c.iniezione;
        e.TipoTerreno = c.terreno;
        e.DiametroBulbo = 33;
        Aggiungi(e);
        ui::LeggiProp();
        // The grid is rebuilt even when the value stays the same, as in the last case.
        EXPECT_EQ(ui::PremiPulsante(7), DopoModifica::Ricostruisci);
        EXPECT_FLOAT_EQ(Mod.CopiaElemento.DiametroBulbo, c.atteso);
    }
}

TEST_F(TestPannello, AutoDellEfficienzaAssiale) {
    struct Caso {
        const char* tipo;
        Single sx, sy, d;
        const char* atteso;  // as the grid shows it
    };
    // The PLP 5 row agrees with 1 - a/180, a being the angle in degrees whose tangent is 60/180:
    // 18.435/180 = 0.102, hence 0.898. PLP 7 depends on the other spacing: the angle of 60/300 is
    // 11.310, and 1 - 11.310/90 = 0.874. PAL and PLP 4 give 1 without needing any spacing.
    const Caso casi[] = {
        {"PLP 5", 180, 300, 60, "0.898"}, {"PLP 7", 180, 300, 60, "0.874"}, {"PLP 9", 180, 300, 60, "0.800"},
        {"PAL", 180, 300, 60, "1.000"},   {"PLP 4", 0, 0, 60, "1.000"},     {"PLP 6", 180, 300, 60, "0.870"},
        {"PLP 8", 180, 300, 60, "0.877"}, {"PLP 10", 180, 300, 60, "0.853"},
        // Undefined angle: left as it was.
        {"PLP 5", 0, 300, 60, "0.900"},   {"PLP 7", 180, 0, 60, "0.900"},   {"PLP 9", 180, 300, 0, "0.900"},
        {"PLP 8", -5, 300, 60, "0.900"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " sx " + std::to_string(c.sx) + " sy " + std::to_string(c.sy));
        SetUp();
        Elemento e = Palo(c.tipo);
        e.InterasseX = c.sx;
        e.InterasseY = c.sy;
        e.DiametroPalo = c.d;
        Aggiungi(e);
        ui::LeggiProp();
        EXPECT_EQ(ui::PremiPulsante(24), DopoModifica::Ricostruisci);
        EXPECT_EQ(ui::TestoVoce(24), c.atteso);
        // A zero spacing or diameter must not leave an infinity or a NaN in the copy, where later
        // steps would pick it up.
        EXPECT_TRUE(std::isfinite(Mod.CopiaElemento.EffGruppoV));
    }
}

TEST_F(TestPannello, LetturaDellaCopia) {
    Elemento e = Palo("PLP 7", 0);
    const Long el = Aggiungi(e, 2);
    ui::LeggiProp();
    EXPECT_EQ(Mod.RiferimentoPalo, 1);
    EXPECT_EQ(Mod.StratigrafiaCorrente, 1);
    // The stored 0s are read as 1, but only in the copy; the element keeps its 0 until something
    // is really applied.
    for (Long v : {Mod.CopiaElemento.TipoPalo, Mod.CopiaElemento.DatoPalo2, Mod.CopiaElemento.TipoIniezione,
                   Mod.CopiaElemento.TipoTerreno, Mod.CopiaElemento.DatoPalo1})
        EXPECT_EQ(v, 1);
    EXPECT_EQ(Mod.Elementi[el].TipoPalo, 0);

    // A stratigraphy id that matches none: the first of the list, in the
    // copy too.
    Aggiungi(Plinto(), 9);
    // Aggiungi has made the plinth the current element, so this reading must bring back to 0 both
    // values that the pile cap had set to 1.
    ui::LeggiProp();
    EXPECT_EQ(Mod.RiferimentoPalo, 0);
    EXPECT_EQ(Mod.StratigrafiaCorrente, 0);
    EXPECT_EQ(Mod.CopiaElemento.Strat.Id, 1);
    EXPECT_EQ(Mod.CopiaElemento.Strat.Nome.rifilato(), "Argille");

    // Outside the elements: nothing changes.
    const Elemento prima = Mod.CopiaElemento;
    Mod.ElementoCorrente = 99;
    ui::LeggiProp();
    EXPECT_TRUE(Mod.CopiaElemento == prima);
}

// "Applica" writes the header of the stratigraphy the copy names, whole
// (its water and layer count, not the ones of the element's former
// stratigraphy); a copy whose stratigraphy no longer exists leaves the
// element on its own, or on the first, and the panel's choice follows.
TEST_F(TestPannello, ApplicaScriveSoloStratigrafieEsistenti) {
    struct Caso {
        const char* descrizione;
        Long scelta;            // entry chosen in the list (-1 none)
        bool eliminaSeconda;    // the second stratigraphy deleted after the choice
        Long elementoSu;        // position the element stands on before
        Long attesa;            // position the element stands on after "Applica"
    };
    // In the second case the copy names id 2, which is gone, while the element still names id 1 at
    // position 0. In the third nothing is chosen, so copy and element both name the deleted id and
    // position 0 is the fallback.
    const Caso casi[] = {
        {"the second chosen", 1, false, 0, 1},
        {"the second chosen, then deleted: the element's own", 1, true, 0, 0},
        {"the element on the deleted one: the first", -1, true, 1, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // Rebuilt from nothing because the case before may have cut the list to one stratigraphy.
        Mod = Modello{};
        Prepara();
        const Long el = Aggiungi(Plinto(), c.elementoSu + 1);
        ui::LeggiProp();
        if (c.scelta >= 0) ui::CambiaVoce(1, static_cast<int>(c.scelta));
        // Only the count drops. The old header still lies in the array at position 1, so a search
        // that ignored the count would find it.
        if (c.eliminaSeconda) Mod.NumStratigrafie = 1;  // position 1 gone, its layers kept under id 2
        EXPECT_TRUE(ui::Applica());
        EXPECT_EQ(Mod.Elementi[el].Strat, Mod.Stratigrafie[c.attesa]);
        EXPECT_EQ(Mod.StratigrafiaCorrente, c.attesa);
        EXPECT_EQ(Mod.CopiaElemento.Strat, Mod.Stratigrafie[c.attesa]);
    }
}

TEST_F(TestPannello, ApplicaESettaRiferimento) {
    const Long el = Aggiungi(Plinto());
    // Before any acquisition: nothing.
    Mod.FlagPortanzaSup = 1;
    // A value that would show at once in the stored element if Applica wrote a copy that was never
    // read.
    Mod.CopiaElemento.QuotaBase = 999;
    EXPECT_FALSE(ui::Applica());
    EXPECT_FALSE(ui::SettaRiferimento());
    EXPECT_EQ(Mod.Elementi[el].QuotaBase, 120.0f);
    EXPECT_EQ(Mod.FlagPortanzaSup, 1);
    EXPECT_EQ(Mod.RiferimentoProprieta, 0);

    // The second pass works on the same element, so it types 250 where the first typed 200: the
    // same depth again would be no change, and nothing would be cleared or said.
    for (const Integer modo : {Integer{0}, Integer{3}}) {
        SCOPED_TRACE(modo);
        messaggi.messaggi.clear();
        Mod.ModoInterazione = modo;
        ui::LeggiProp();
        std::string t = modo == 0 ? "200" : "250";
        ui::ConvalidaVoce(2, t);
        // All six are raised so that the test sees both which results are dropped and which are
        // left standing.
        Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
        Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
        EXPECT_TRUE(ui::Applica());
        EXPECT_EQ(Mod.Elementi[el].QuotaBase, modo == 0 ? 200.0f : 250.0f);
        EXPECT_TRUE(Mod.Elementi[el] == Mod.CopiaElemento);
        // A plinth's depth feeds the shallow runs, not the piles'.
        for (Long f : {Mod.FlagWinklerSup, Mod.FlagPortanzaSup, Mod.FlagCedimentiSup}) EXPECT_EQ(f, 0);
        for (Long f : {Mod.FlagWinklerPali, Mod.FlagPortanzaPali, Mod.FlagCedimentiPali}) EXPECT_EQ(f, 1);
        const std::string avviso =
            "La variazione delle propriet\xc3\xa0 dell'elemento comporta l'annullamento dei calcoli di portanza "
            "delle fondazioni superficiali, sui cedimenti delle fondazioni superficiali e delle costanti di Winkler "
            "delle fondazioni superficiali eseguiti";
        if (modo == 0) {
            ASSERT_EQ(messaggi.messaggi.size(), 1u);
            EXPECT_EQ(messaggi.messaggi[0].testo, avviso);
        } else {
            // In mode 3 the notice about Strutix comes first and the one about the cancelled
            // results second.
            ASSERT_EQ(messaggi.messaggi.size(), 2u);
            EXPECT_EQ(messaggi.messaggi[0].titolo, "ATTENZIONE!");
            EXPECT_EQ(messaggi.messaggi[0].icona, Icona::Avviso);
            EXPECT_EQ(messaggi.messaggi[0].testo,
                      "I valori geometrici che sono stati modificati non saranno strasferiti a Strutix.\r"
                      "Se si vuole che tali valori vengano salvati nel modello, \xc3\xa8 necessario ritornare\r"
                      "nel contesto 'Introduzione dati' di Strutix per effettuare le modifiche desiderate.");
            EXPECT_EQ(messaggi.messaggi[1].testo, avviso);
        }
    }
    EXPECT_TRUE(ui::SettaRiferimento());
    EXPECT_EQ(Mod.RiferimentoProprieta, -1);
    // A load makes the copy belong to no element again.
    ui::CopiaLetta(false);
    // Back to 0 first, so that a refused call which still set the reference would be seen.
    Mod.RiferimentoProprieta = 0;
    EXPECT_FALSE(ui::SettaRiferimento());
    EXPECT_EQ(Mod.RiferimentoProprieta, 0);
}

// "Applica" with nothing changed, or with the same value typed again,
// changes nothing, clears nothing and says nothing, in every launch mode; a
// change clears the families of the element's kind only, those done.
TEST_F(TestPannello, ApplicaCancellaSoloCioCheCambia) {
    struct Caso {
        const char* descrizione;
        Elemento elemento;
        int voce;           // the grid's item typed into (0 none)
        const char* testo;
        std::array<Long, 6> flag;  // after: WinklerSup, PortanzaSup, CedimentiSup, WinklerPali, PortanzaPali, CedimentiPali
        std::size_t messaggi;
    };
    const std::array<Long, 6> tutti{1, 1, 1, 1, 1, 1};
    // The plinth is stored with depth 120, so typing "120" is an edit without a change. The last
    // number counts the messages of mode 0.
    const Caso casi[] = {
        {"plinth, nothing touched", Plinto(), 0, "", tutti, 0},
        {"plinth, the same depth typed", Plinto(), 2, "120", tutti, 0},
        {"plinth, another depth", Plinto(), 2, "150", {0, 0, 0, 1, 1, 1}, 1},
        {"pile, nothing touched", Palo("PAL", 2), 0, "", tutti, 0},
        {"pile, another Young's modulus", Palo("PAL", 2), 10, "300000", {1, 1, 1, 0, 0, 0}, 1},
        {"pile cap, another depth", Palo("PLP 7", 2), 2, "90", {1, 1, 1, 0, 0, 0}, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        for (const Integer modo : {Integer{0}, Integer{3}}) {
            SCOPED_TRACE(modo);
            SetUp();
            Mod.ModoInterazione = modo;
            Elemento e = c.elemento;
            ImpostaDefaultPali(e, true);  // stored as the panel reads it: no default to fill
            const Long el = Aggiungi(e);
            ui::LeggiProp();
            if (c.voce != 0) {
                std::string t = c.testo;
                ui::ConvalidaVoce(c.voce, t);
            }
            // Raised after the edit and just before Applica, so a flag found at 0 was cleared by
            // Applica.
            Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
            Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
            const Elemento prima = Mod.Elementi[el];
            messaggi.messaggi.clear();
            EXPECT_TRUE(ui::Applica());
            EXPECT_EQ((std::array<Long, 6>{Mod.FlagWinklerSup, Mod.FlagPortanzaSup, Mod.FlagCedimentiSup,
                                           Mod.FlagWinklerPali, Mod.FlagPortanzaPali, Mod.FlagCedimentiPali}),
                      c.flag);
            const bool cambia = c.messaggi != 0;
            EXPECT_EQ(Mod.Elementi[el] == prima, !cambia);
            // A change gives one message in mode 0 and two in mode 3. Without a change there are
            // none, so the extra notice of mode 3 must not appear alone.
            EXPECT_EQ(messaggi.messaggi.size(), cambia ? c.messaggi + (modo == 3 ? 1u : 0u) : 0u);
        }
    }
}

// A pile stored with the 0s the panel fills with its defaults (pile type,
// option, injection and soil), as piles read from the structural program
// and older archives carry them: "Applica" after nothing typed, a refused
// word or the shown texts confirmed as they are changes nothing; a real
// change writes the copy, the defaults it showed included.
TEST_F(TestPannello, ApplicaSuUnPaloConIDefaultDaRiempire) {
    enum class Gesto { Niente, ParolaRifiutata, TestiComeMostrati, NuovoModulo };
    struct Caso {
        const char* descrizione;
        const char* tipo;
        Long tipoPalo;
        Gesto gesto;
    };
    const Caso casi[] = {
        {"pile, nothing touched", "PAL", 2, Gesto::Niente},
        {"pile, a word refused", "PAL", 2, Gesto::ParolaRifiutata},
        {"pile, every text confirmed as shown", "PAL", 2, Gesto::TestiComeMostrati},
        {"micropile cap, nothing touched", "PLP 7", 0, Gesto::Niente},
        {"micropile cap, every text confirmed as shown", "PLP 7", 3, Gesto::TestiComeMostrati},
        {"pile cap, another Young's modulus", "PLP 5", 0, Gesto::NuovoModulo},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        for (const Integer modo : {Integer{0}, Integer{3}}) {
            SCOPED_TRACE(modo);
            SetUp();
            Mod.ModoInterazione = modo;
            Elemento e = Palo(c.tipo, c.tipoPalo);
            e.DatoPalo1 = e.DatoPalo2 = e.TipoIniezione = e.TipoTerreno = 0;
            // Both values have more digits than the grid shows. Storing the shown "0.833" would
            // turn 0.8333333 into 0.833, so confirming a text has to count as no edit at all.
            e.EffGruppoV = 0.8333333f;  // shown "0.833"
            e.PesoPalo = 0.00254321f;   // shown "0.002543"
            const Long el = Aggiungi(e);
            e = Mod.Elementi[el];  // on its stratigraphy
            ui::LeggiProp();
            // If copy and element were equal here, the test would prove nothing about the
            // defaults.
            ASSERT_FALSE(Mod.CopiaElemento == e);  // the defaults filled in the copy
            switch (c.gesto) {
                case Gesto::Niente: break;
                case Gesto::ParolaRifiutata: {
                    std::string t = "abc", rifiuto;
                    ui::ConvalidaVoce(10, t, rifiuto);
                    EXPECT_NE(rifiuto, "");
                    break;
                }
                case Gesto::TestiComeMostrati:
                    for (const RigaGriglia& r : ui::RigheGriglia()) {
                        // List rows and headings have no text to confirm, so only text and check
                        // rows pass through ConvalidaVoce.
                        if (r.genere != RigaGriglia::Genere::Testo && r.genere != RigaGriglia::Genere::Spunta) continue;
                        std::string t = r.genere == RigaGriglia::Genere::Spunta ? (r.spunta ? "True" : "False") : r.testo;
                        ui::ConvalidaVoce(r.id, t);
                    }
                    break;
                case Gesto::NuovoModulo: {
                    std::string t = "300000";
                    ui::ConvalidaVoce(10, t);
                    break;
                }
            }
            Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
            Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
            messaggi.messaggi.clear();
            EXPECT_TRUE(ui::Applica());
            const std::array<Long, 6> flag{Mod.FlagWinklerSup,  Mod.FlagPortanzaSup,  Mod.FlagCedimentiSup,
                                           Mod.FlagWinklerPali, Mod.FlagPortanzaPali, Mod.FlagCedimentiPali};
            if (c.gesto != Gesto::NuovoModulo) {
                // The whole element is compared, so the stored 0s must still be 0 although the
                // copy shows 1.
                EXPECT_TRUE(Mod.Elementi[el] == e);
                EXPECT_EQ(flag, (std::array<Long, 6>{1, 1, 1, 1, 1, 1}));
                EXPECT_TRUE(messaggi.messaggi.empty());
                continue;
            }
            // One real edit carries the defaults along with it, but the two long decimals keep all
            // their digits, since their rows were not edited.
            Elemento atteso = e;
            ImpostaDefaultPali(atteso, true);
            atteso.EPalo = 300000;
            EXPECT_TRUE(Mod.Elementi[el] == atteso);
            EXPECT_EQ(Mod.Elementi[el].TipoPalo, 1);
            EXPECT_EQ(flag, (std::array<Long, 6>{1, 1, 1, 0, 0, 0}));
            EXPECT_EQ(messaggi.messaggi.size(), modo == 3 ? 2u : 1u);
        }
    }
}

// The warning of launch mode 3 after "Applica", in the program's language.
TEST_F(TestPannello, AvvisoDiApplicaNellaLinguaDelProgramma) {
    Mod.LinguaInglese = 1;
    EXPECT_EQ(ui::TestoAvvisoApplica(),
              "The geometric values that were changed will not be transferred to Strutix.\r"
              "To keep those values in the model, go back\r"
              "to the 'Data input' context of Strutix and make the changes there.");
    Mod.LinguaInglese = 0;
    // Only the opening words are compared; the full Italian text is checked in the test of
    // Applica.
    EXPECT_EQ(ui::TestoAvvisoApplica().rfind("I valori geometrici che sono stati modificati", 0), 0u);
}

}  // namespace
}  // namespace vantora::test
