// The element texts and action tables compared byte for byte with the runs,
// pieces and numbers they are made of.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/numtext.h"
#include "core/outlines.h"
#include "core/rtf.h"
#include "tests/support/fixture_pannelli.h"
#include "present/panels/testi_elemento.h"

namespace vantora::test {
namespace {

// Builds by hand the RTF that the element texts should produce and compares it byte for byte, so a
// changed space or control word fails a test. Small helpers give the runs, table rows pair a
// function that stores an element with one that returns the expected document, and each case
// starts from a fresh SetUp. The functions under test read the shared Mod and Imp, so language,
// units and the edit copy must be set before the call. Sizes are in half points as RTF wants: 18
// is 9 points.
std::string B(const std::string& t, int fs = 18) { return "\\plain\\f0\\fs" + std::to_string(fs) + "\\cf0\\b " + t; }
// Each run restates font, size, colour and weight after \plain, so it does not depend on the run
// before it. The space after \b0 ends the control word and is not printed.
std::string P(const std::string& t, int fs = 18) { return "\\plain\\f0\\fs" + std::to_string(fs) + "\\cf0\\b0 " + t; }
// The empty normal run at the end switches bold and colour 1 off again for whatever follows.
std::string Rosso(const std::string& t) { return "\\plain\\f0\\fs18\\cf1\\b " + t + P(""); }
// The closing brace ends the RTF group that the heading opens; the pieces in between must be
// balanced by themselves.
std::string Doc(const std::string& corpo) { return IntestazioneRTF() + corpo + "\\par }"; }
// Names are written with their padding to 40 characters: "Plinto 1" has 8 and is followed by 32
// blanks. The name passed must not be longer than 40, since the difference is unsigned.
std::string Nome40(const std::string& n) { return n + std::string(40 - n.size(), ' '); }

// \'e0 is the RTF escape for the accented a, which keeps the document in plain ASCII.
const std::string kArgilleInfo = B("Stratigrafia corrente:\\par ") + P("Argille\\par ") +
                                 "Profondit\\'e0:  1000.0  cm\\par " + "Profondit\\'e0 falda:  150.0  cm\\par ";
// A stratigraphy without groundwater has a sentence in place of the depth, not a depth of 0.
const std::string kSabbieInfo = B("Stratigrafia corrente:\\par ") + P("Sabbie\\par ") +
                                "Profondit\\'e0:  500.0  cm\\par " + "Falda non presente\\par ";

// The tail of the information of the pile of Palo(): free length, material,
// restraints, efficiencies.
const std::string kCodaPalo =
    "Tratto svettante:  10.0  cm\\par\\par Modulo elastico dei pali = 250000.0\\par "
    "Peso specifico dei pali = 0.002500\\par\\par Vincoli:\\par Testa, svincolo flessionale: no\\par "
    "Piede, vincolo rotazione: no\\par Piede, vincolo traslazione orizzontale: no\\par "
    "Piede, vincolo traslazione verticale: s\\'ec\\par \\par Coefficienti d'efficienza pali:\\par "
    "Eff. Car. Lim. assiale = 0.90\\par Eff. Car. Critico assiale = 1.00\\par "
    "Eff. Car. Lim. trasversale = 0.75\\par\\par ";

// Takes the plan sizes from the stored outline, so el must already have been added.
// DimensioniPianta fills length before width, while the text puts the width first. Cases that use
// this check the wording around the sizes, not the sizes themselves.
std::string PiantaPLP(Long el, Single h) {
    Single l = 0, b = 0;
    DimensioniPianta(el, l, b);
    return FormattaNumero(b, 1) + " x " + FormattaNumero(l, 1) + " x " + FormattaNumero(h, 1);
}

using TestInfo = FixturePannelli;

// Both steps are functions because nothing can be computed while the table is built: SetUp has
// still to run for the case, and the expected text may need the index of the stored element.
struct CasoInfo {
    const char* nome;
    std::function<Long()> prepara;
    std::function<std::string(Long)> atteso;
};

TEST_F(TestInfo, TestoPerGenereConfrontatoByte) {
    const std::vector<CasoInfo> casi = {
        {"plinto", [] { return Aggiungi(Plinto()); },
         [](Long) {
             return Doc(B("Propriet\\'e0 elemento: " + Nome40("Plinto 1")) + P("\\par ") +
                        "Dimensioni del plinto B x L x H:\\par 200.0 x 150.0 x 80.0  cm\\par " +
                        "Quota di base della fondazione: 120.0 cm\\par\\par " + kArgilleInfo);
         }},
        {"trave", [] { return Aggiungi(Trave()); },
         [](Long) {
             // Of the kinds in this table only the beam has a second length, that of the whole run
             // of beams: 1200 against the 400 of the element.
             return Doc(B("Propriet\\'e0 elemento: " + Nome40("Trave 3")) + P("\\par ") +
                        "Dimensioni della trave B x L x H:\\par 60.0 x 400.0 x 50.0  cm\\par " +
                        "Lunghezza totale travata:  1200.0  cm\\par\\par " +
                        "Quota di base della fondazione: 100.0 cm\\par\\par " + kArgilleInfo);
         }},
        {"platea ridotta del 20 %", [] { return Aggiungi(Platea()); },
         [](Long) {
             // The number of the shell in the heading, 8, and that of the mat it belongs to, 3,
             // are separate values.
             return Doc(B("Propriet\\'e0 elemento: " + Nome40("Guscio 8")) + P("\\par ") +
                        "Elemento della macro platea n.  3\\par " +
                        "Dimensioni complessive: B x L x H:\\par 80.0 x 40.0 x 40.0  cm\\par " +
                        "Quota di base della fondazione: 80.0 cm\\par\\par " + kArgilleInfo);
         }},
        {"palo singolo senza falda", [] { return Aggiungi(Palo("PAL"), 2); },
         [](Long) {
             // A pile has its number in the heading instead of the padded name, and a single pile
             // has no line for plinth sizes. It reaches 150 + 800 = 950 cm in a stratigraphy of
             // 500 cm, yet this text gives no error: that check belongs to the summary.
             return Doc(B("Propriet\\'e0 elemento: n. 7\\par Palo singolo - Tipologia pali: trivellati") + P("\\par ") +
                        P("Lunghezza palo:  800.0  cm\\par ") + "Diametro palo:  60.0  cm\\par " + kCodaPalo +
                        kSabbieInfo);
         }},
        {"micropali a iniezione ripetuta su sei pali",
         [] {
             // Everything that micropiles add to the text is given a value, so each optional line
             // appears once with a number that can be recognised.
             Elemento e = Palo("PLP 10", 3);
             e.TipoIniezione = 3;
             e.TipoTerreno = 2;
             e.DiametroBulbo = 90;
             e.LunghezzaBulbo = 300;
             return Aggiungi(e);
         },
         [](Long el) {
             // With several piles the length label is plural, "pali", while the diameter label
             // stays singular. The bulb lines come after the diameter and before the common tail.
             return Doc(B("Propriet\\'e0 elemento: n. 7\\par Plinto su sei pali - Tipologia pali: micropali") +
                        P("\\par ") + "Modalit\\'e0 di iniezione: ripetuta\\par " +
                        "Tipologia di terreno: incoerente\\par " + "Dimensioni del plinto " +
                        P("B x L x H:\\par " + PiantaPLP(el, 70) + "  cm\\par ") + P("Lunghezza pali:  800.0  cm\\par ") +
                        "Diametro palo:  60.0  cm\\par " +
                        "Diametro del bulbo = 90.0  cm\\par Lunghezza del bulbo = 300.0  cm\\par " + kCodaPalo +
                        kArgilleInfo);
         }},
        {"micropalo con iniezione e terreno a 0", [] {
             Elemento e = Palo("PLP 4", 3);
             return Aggiungi(e);
         },
         [](Long el) {
             // Injection and soil at 0 are worded as if they were 1. The bulb lines are there with
             // 0.0, because they depend on the pile type and not on the injection.
             return Doc(B("Propriet\\'e0 elemento: n. 7\\par Plinto su un palo - Tipologia pali: micropali") +
                        P("\\par ") + "Modalit\\'e0 di iniezione: assenza d'iniezione\\par " +
                        "Tipologia di terreno: coesivo\\par " + "Dimensioni del plinto " +
                        P("B x L x H:\\par " + PiantaPLP(el, 70) + "  cm\\par ") + P("Lunghezza palo:  800.0  cm\\par ") +
                        "Diametro palo:  60.0  cm\\par " +
                        "Diametro del bulbo = 0.0  cm\\par Lunghezza del bulbo = 0.0  cm\\par " + kCodaPalo +
                        kArgilleInfo);
         }},
        {"iniezione e terreno fuori campo", [] {
             // Codes beyond the lists are treated differently from 0: they have no wording, so
             // both lines are left out instead of falling back to the first entry.
             Elemento e = Palo("PAL", 3);
             e.TipoIniezione = 7;
             e.TipoTerreno = 4;
             return Aggiungi(e);
         },
         [](Long) {
             return Doc(B("Propriet\\'e0 elemento: n. 7\\par Palo singolo - Tipologia pali: micropali") + P("\\par ") +
                        P("Lunghezza palo:  800.0  cm\\par ") + "Diametro palo:  60.0  cm\\par " +
                        "Diametro del bulbo = 0.0  cm\\par Lunghezza del bulbo = 0.0  cm\\par " + kCodaPalo +
                        kArgilleInfo);
         }},
        {"tipo palo 0", [] { return Aggiungi(Palo("PAL", 0)); },
         [](Long) {
             // Here a pile type of 0 is not read as 1, as the panel's copy does: the heading ends
             // after the label with its blank.
             return Doc(B("Propriet\\'e0 elemento: n. 7\\par Palo singolo - Tipologia pali: ") + P("\\par ") +
                        P("Lunghezza palo:  800.0  cm\\par ") + "Diametro palo:  60.0  cm\\par " + kCodaPalo +
                        kArgilleInfo);
         }},
        {"inglese: solo la descrizione del palo",
         [] {
             // Set inside the case, as this table has no language column; the SetUp of the next
             // case has to undo it.
             Mod.LinguaInglese = 1;
             return Aggiungi(Palo("PAL"), 2);
         },
         [](Long) {
             // The pile description alone follows the language. The labels around it are expected
             // in Italian.
             return Doc(B("Propriet\\'e0 elemento: n. 7\\par Single pile - Type of piles: bored") + P("\\par ") +
                        P("Lunghezza palo:  800.0  cm\\par ") + "Diametro palo:  60.0  cm\\par " + kCodaPalo +
                        kSabbieInfo);
         }},
        {"stratigrafia assente", [] { return Aggiungi(Plinto(), 9); },
         [](Long) {
             // Id 9 matches no stratigraphy: the heading stays, with nothing below it.
             return Doc(B("Propriet\\'e0 elemento: " + Nome40("Plinto 1")) + P("\\par ") +
                        "Dimensioni del plinto B x L x H:\\par 200.0 x 150.0 x 80.0  cm\\par " +
                        "Quota di base della fondazione: 120.0 cm\\par\\par " + B("Stratigrafia corrente:\\par "));
         }},
    };
    for (const CasoInfo& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        // Must run before the expected text is built, which may read the element just stored.
        const Long el = c.prepara();
        EXPECT_EQ(TestoInformazioniElemento(el), c.atteso(el));
    }
}

// The information tool shows an element: the property panel's edit copy,
// its stratigraphy, the element it edits and the reference's kind stay as
// they were (an assign command after an information click writes what it
// wrote before it), and the element itself is not touched.
TEST_F(TestInfo, LInformazioneNonToccaCopiaNeRiferimento) {
    const Long trave = Aggiungi(Plinto(), 1);
    // Filled directly, as if the panel had read this element, so that the later comparison has a
    // known copy to start from.
    Mod.CopiaElemento = Mod.Elementi[trave];
    for (const bool pali : {true, false}) {
        SCOPED_TRACE(pali ? "pile cap" : "plinth");
        // A different element from the current one, on the other stratigraphy. The pile cap has
        // pile type 0, so defaults written into the stored element instead of a working value
        // would show up.
        const Long el = pali ? Aggiungi(Palo("PLP 7", 0), 2) : Aggiungi(Plinto(), 2);
        // Put back on each pass, because Aggiungi makes the element it adds the current one.
        Mod.ElementoCorrente = trave;
        Mod.StratigrafiaCorrente = 0;
        Mod.RiferimentoPalo = 0;
        const Elemento copia = Mod.CopiaElemento;
        const Elemento elemento = Mod.Elementi[el];
        // Without a real text the checks that follow would pass for a call that did nothing.
        EXPECT_NE(TestoInformazioniElemento(el), "");
        EXPECT_TRUE(Mod.CopiaElemento == copia);
        EXPECT_TRUE(Mod.Elementi[el] == elemento);
        EXPECT_EQ(Mod.RiferimentoPalo, 0);
        EXPECT_EQ(Mod.StratigrafiaCorrente, 0);
        EXPECT_EQ(Mod.ElementoCorrente, trave);
    }
}

TEST_F(TestInfo, IdsNonInOrdineDopoUnaCancellazione) {
    // "Argille" (id 1) deleted: "Sabbie" (id 2) is now at position 0, before
    // the next read renumbers it.
    Mod.Stratigrafie[0] = Mod.Stratigrafie[1];
    Mod.NumStratigrafie = 1;
    const Long el = Aggiungi(Plinto(), 2);
    const std::string t = TestoInformazioniElemento(el);
    // The entry is found by matching id 2 among the one left. Taking id - 1 as the position would
    // give 1, outside the count.
    EXPECT_NE(t.find(P("Sabbie\\par ") + "Profondit\\'e0:  500.0  cm\\par Falda non presente\\par "),
              std::string::npos);
    EXPECT_EQ(Mod.StratigrafiaCorrente, 0);
    EXPECT_EQ(TestoDatiElemento(el).find("Argille"), std::string::npos);
    EXPECT_NE(TestoDatiElemento(el).find("Profondit\\'e0:  500.0  cm"), std::string::npos);
}

TEST_F(TestInfo, ElementoFuoriCampoNonScriveNulla) {
    Aggiungi(Plinto());
    Mod.CopiaElemento.Tipo = "XXX";
    // Elements count from 1 and one is stored, so 0 and 2 are the nearest indices on either side.
    for (Long el : {0, -1, 2, 40000}) {
        EXPECT_EQ(TestoInformazioniElemento(el), "");
        EXPECT_EQ(TestoDatiElemento(el), "");
        EXPECT_EQ(TestoAzioniElemento(el), "");
    }
    // The mark put in the copy beforehand shows that a refused index leaves the copy alone as
    // well.
    EXPECT_EQ(Mod.CopiaElemento.Tipo.rifilato(), "XXX");
}

// --- Summary of the edited element --------------------------------------------

struct CasoDati {
    const char* nome;
    // The loop sets the language from this before prepara runs, so a case does not have to touch
    // Mod for it.
    int inglese;
    std::function<Long()> prepara;
    std::function<std::string(Long)> atteso;
};

// The caller passes the whole depth line because its label varies: English has "Depth:" under a
// plinth and "Tip depth:" under piles, Italian the same word for both.
std::string Strat(bool en, const char* nome, const char* profondita, const std::string& falda) {
    return B(en ? "Current stratigraphy:\\par " : "Stratigrafia corrente:\\par ") + P(std::string(nome) + "\\par ") +
           profondita + falda;
}

// Opens with its own \par, so the groundwater sentence before it is passed without one in the
// cases that end in the error.
const std::string kErroreIt =
    "\\par " + Rosso("ERRORE!\\par Quota di fondazione inferiore allo spessore della stratigrafia corrente.");
const std::string kErroreEn =
    "\\par " + Rosso("ERROR!\\par Foundation level less than the thickness of the current stratigraphy.");

using TestDati = FixturePannelli;

TEST_F(TestDati, SommarioPerGenereELinguaConfrontatoByte) {
    // Stores the element, makes it the edited copy, lets the case change that copy alone and
    // selects the stratigraphy. The position is id - 1, which holds because the prepared ids 1 and
    // 2 stand at positions 0 and 1.
    const auto su = [](Elemento e, Long id = 1, std::function<void(Elemento&)> copia = {}) {
        const Long el = Aggiungi(e, id);
        Mod.CopiaElemento = Mod.Elementi[el];
        // The default is an empty function, and calling it would throw.
        if (copia) copia(Mod.CopiaElemento);
        Mod.StratigrafiaCorrente = id - 1;
        return el;
    };
    const std::string argIt = Strat(false, "Argille", "Profondit\\'e0:  1000.0  cm\\par ",
                                    "Profondit\\'e0 falda:  150.0  cm\\par ");
    const std::string argEn = Strat(true, "Argille", "Depth:  1000.0  cm\\par ", "Groundwater depth:  150.0  cm\\par ");
    const std::vector<CasoDati> casi = {
        {"plinto", 0, [&] { return su(Plinto()); },
         [&](Long) {
             // Unlike the information text, the summary has no line for the base depth, and the
             // label of the sizes is a bold run of its own.
             return Doc(B("Propriet\\'e0 elemento: " + Nome40("Plinto 1")) + P("\\par ") +
                        B("Dimensioni del plinto:\\par ") + P("B x L x H:  200.0 x 150.0 x 80.0  cm\\par\\par ") + argIt);
         }},
        {"plinth", 1, [&] { return su(Plinto()); },
         [&](Long) {
             // Labels change with the language, but the name of the element is data and stays as
             // it was stored.
             return Doc(B("Element property: " + Nome40("Plinto 1")) + P("\\par ") + B("Plinth size:\\par ") +
                        P("B x L x H:  200.0 x 150.0 x 80.0  cm\\par\\par ") + argEn);
         }},
        {"trave", 0, [&] { return su(Trave()); },
         [&](Long) {
             return Doc(B("Propriet\\'e0 elemento: " + Nome40("Trave 3")) + P("\\par ") +
                        B("Dimensioni della trave:\\par ") + P("B x L x H:  60.0 x 400.0 x 50.0  cm\\par ") +
                        "Lunghezza totale travata:  1200.0  cm\\par\\par " + argIt);
         }},
        {"beam", 1, [&] { return su(Trave()); },
         [&](Long) {
             return Doc(B("Element property: " + Nome40("Trave 3")) + P("\\par ") + B("Beam size:\\par ") +
                        P("B x L x H:  60.0 x 400.0 x 50.0  cm\\par ") + "Total beam length:  1200.0  cm\\par\\par " +
                        argEn);
         }},
        {"platea", 0, [&] { return su(Platea()); },
         [&](Long) {
             return Doc(B("Propriet\\'e0 elemento: " + Nome40("Guscio 8")) + P("\\par ") +
                        B("Elemento della macro platea n.  3\\par ") + P("Dimensioni complessive:\\par ") +
                        P("B x L x H:  80.0 x 40.0 x 40.0  cm\\par\\par ") + argIt);
         }},
        {"mat", 1, [&] { return su(Platea()); },
         [&](Long) {
             return Doc(B("Element property: " + Nome40("Guscio 8")) + P("\\par ") + B("Macro mats element n.  3\\par ") +
                        P("Overall dimensions:\\par ") + P("B x L x H:  80.0 x 40.0 x 40.0  cm\\par\\par ") + argEn);
         }},
        {"palo singolo oltre la stratigrafia", 0, [&] { return su(Palo("PAL"), 2); },
         [&](Long) {
             // The pile starts at 150 and is 800 long: 950 is more than the 500 of "Sabbie", so
             // the error closes the summary. On "Argille", 1000 deep, the same pile gives none.
             return Doc(B("Propriet\\'e0 elemento: n. 7 - Palo singolo - Tipologia pali: trivellati") + P("\\par ") +
                        P("Lunghezza palo:  800.0  cm\\par ") + "Diametro palo:  60.0  cm\\par\\par " +
                        Strat(false, "Sabbie", "Profondit\\'e0:  500.0  cm\\par ", "Falda non presente") + kErroreIt);
         }},
        {"single pile below the stratigraphy", 1, [&] { return su(Palo("PAL"), 2); },
         [&](Long) {
             return Doc(B("Element property: n. 7 - Single pile - Type of piles: bored") + P("\\par ") +
                        P("Length pile:  800.0  cm\\par ") + "Diameter pile:  60.0  cm\\par\\par " +
                        Strat(true, "Sabbie", "Tip depth:  500.0  cm\\par ", "Groundwater absent") + kErroreEn);
         }},
        {"plinto su sei pali, copia modificata", 0,
         [&] { return su(Palo("PLP 10"), 1, [](Elemento& c) { c.LunghezzaPalo = 500; c.DiametroPalo = 40; }); },
         [&](Long el) {
             // 500 and 40 exist only in the copy, the stored pile still having 800 and 60. This is
             // what shows that the summary follows unsaved edits.
             return Doc(B("Propriet\\'e0 elemento: n. 7 - Plinto su sei pali - Tipologia pali: trivellati") +
                        P("\\par ") + B("Dimensioni del plinto:\\par ") + P("B x L x H:  " + PiantaPLP(el, 70) + "  cm\\par ") +
                        P("Lunghezza pali:  500.0  cm\\par ") + "Diametro palo:  40.0  cm\\par\\par " + argIt);
         }},
        {"plinth on six piles", 1, [&] { return su(Palo("PLP 10")); },
         [&](Long) {
             // The plan sizes are spelled out here, so one case checks the figures that PiantaPLP
             // computes in the others. English writes the number of piles as a digit where Italian
             // uses a word.
             return Doc(B("Element property: n. 7 - Plinth on 6 piles - Type of piles: bored") + P("\\par ") +
                        B("Plinth size:\\par ") + P("B x L x H:  120.0 x 120.0 x 70.0  cm\\par ") +
                        P("Length piles:  800.0  cm\\par ") + "Diameter pile:  60.0  cm\\par\\par " +
                        Strat(true, "Argille", "Tip depth:  1000.0  cm\\par ", "Groundwater depth:  150.0  cm\\par "));
         }},
        {"plinto su un palo", 0, [&] { return su(Palo("PLP 4")); },
         [&](Long el) {
             return Doc(B("Propriet\\'e0 elemento: n. 7 - Plinto su un palo - Tipologia pali: trivellati") +
                        P("\\par ") + B("Dimensioni del plinto:\\par ") + P("B x L x H:  " + PiantaPLP(el, 70) + "  cm\\par ") +
                        P("Lunghezza palo:  800.0  cm\\par ") + "Diametro palo:  60.0  cm\\par\\par " + argIt);
         }},
        {"nessuna stratigrafia nell'elenco", 0,
         [&] {
             const Long el = su(Plinto());
             // Emptied after the element has been stored and copied, so the copy still names a
             // stratigraphy that the list no longer has.
             Mod.NumStratigrafie = 0;
             return el;
         },
         [&](Long) {
             // With an empty list even the heading of the stratigraphy is left out.
             return Doc(B("Propriet\\'e0 elemento: " + Nome40("Plinto 1")) + P("\\par ") +
                        B("Dimensioni del plinto:\\par ") + P("B x L x H:  200.0 x 150.0 x 80.0  cm\\par\\par "));
         }},
    };
    for (const CasoDati& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Mod.LinguaInglese = static_cast<Integer>(c.inglese);
        const Long el = c.prepara();
        const Elemento prima = Mod.CopiaElemento;
        EXPECT_EQ(TestoDatiElemento(el), c.atteso(el));
        // The summary reads the copy while the user is editing it, so it must not write anything
        // back.
        EXPECT_TRUE(Mod.CopiaElemento == prima);
    }
}

TEST_F(TestDati, ControlloDellaProfondita) {
    struct Caso {
        const char* nome;
        const char* tipo;
        Single quota, lunghezza;
        bool errore;
    };
    // Argille: 1000 cm in all.
    const Caso casi[] = {
        {"fondazione sul fondo", "PLN", 1000, 0, false},
        {"fondazione oltre il fondo", "PLN", 1000.5f, 0, true},
        {"punta sul fondo", "PAL", 150, 850, false},
        {"punta oltre il fondo", "PAL", 150, 851, true},
        {"testa oltre il fondo", "PLP 7", 1001, 0, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        // Palo() builds the element even for "PLN"; only the type tells the cases apart, with
        // depth and length overwritten below.
        const Long el = Aggiungi(Palo(c.tipo));
        Mod.CopiaElemento = Mod.Elementi[el];
        // Changed in the copy alone, so the check is seen to use the edited values and not the
        // stored ones.
        Mod.CopiaElemento.QuotaBase = c.quota;
        Mod.CopiaElemento.LunghezzaPalo = c.lunghezza;
        Mod.StratigrafiaCorrente = 0;
        const std::string t = TestoDatiElemento(el);
        EXPECT_EQ(t.find(kErroreIt) != std::string::npos, c.errore);
        if (c.errore) {
            // The error has to be the last thing in the document: the 6 characters after it are
            // the closing "\par }".
            EXPECT_EQ(t.substr(t.size() - kErroreIt.size() - 6), kErroreIt + "\\par }");
        }
    }
}

// --- Action tables ---------------------------------------------------------------

using TestAzioni = FixturePannelli;

// The seven values all differ, so two swapped columns cannot give the same row.
CombElemento Comb(Long numero, Integer tipo, Integer sisma) {
    CombElemento c;
    c.Numero = numero;
    c.Tipo = tipo;
    c.Sisma = sisma;
    c.EccB = 1.5f;
    c.EccL = -2.25f;
    c.TB = 1200;
    c.TL = -300;
    c.N = -1000;
    c.TTmin = 0.5f;
    c.TTmax = 1.25f;
    return c;
}

struct Forma {
    std::function<std::string(Long)> tabella;
    int fs;
    std::string tab;
    std::string intestazione;
    // value runs and unit labels of the columns
    std::vector<std::pair<std::function<std::string(Single, int)>, int>> colonne;  // (value run, record value)
    // A function and not a text, because the labels depend on the unit of force, which the loop
    // changes after this table has been built.
    std::function<std::string(int)> unita;
};

// n goes from 1 to 7 in the order of the record: 1 is EccB, 5 is N, 7 is TTmax. Other numbers
// would read outside the array.
Single Valore(const CombElemento& c, int n) {
    const Single v[] = {c.EccB, c.EccL, c.TB, c.TL, c.N, c.TTmin, c.TTmax};
    return v[n - 1];
}

TEST_F(TestAzioni, TabellePerGenereConfrontateByte) {
    // The three tables read the same record with different meanings. The mat shows value 5 as its
    // first pressure and value 1 as a shear force, while the piles show 5 as axial force and 2 and
    // 1 as moments. The table with seven value columns uses the smaller size, 14 instead of 16.
    const std::vector<Forma> forme = {
        {TabellaAzioniSup, 14,
         "\\pard\\tql\\tx426\\tql\\tx1278\\tqr\\tx2272\\tqr\\tx2982\\tqr\\tx3834\\tqr\\tx4828\\tqr\\tx5680\\tqr\\tx6532"
         "\\tqr\\tx7384",
         "Cmb\\tab Tipo\\tab Sism.\\tab Ecc. B\\tab Ecc. L\\tab S.Taglio B\\tab S.Taglio L\\tab S.Normale\\tab T.T. "
         "min\\tab T.T. max\\par ",
         {{ValoreLunghezza, 1}, {ValoreLunghezza, 2}, {ValoreForza, 3}, {ValoreForza, 4}, {ValoreForza, 5},
          {ValorePressione, 6}, {ValorePressione, 7}},
         [](int fs) {
             return UnitaLunghezza(fs, 1) + "\\tab " + UnitaLunghezza(fs, 1) + "\\tab " + UnitaForza(fs, 1) + "\\tab " +
                    UnitaForza(fs, 1) + "\\tab " + UnitaForza(fs, 1) + "\\tab " + UnitaPressione(fs) + "\\tab " +
                    UnitaPressione(fs);
         }},
        {TabellaAzioniPlatea, 16,
         "\\pard\\tql\\tx426\\tqr\\tx1420\\tqr\\tx2414\\tqr\\tx3408\\tqr\\tx4402\\tqr\\tx5396\\tqr\\tx6390\\tqr\\tx7384",
         "Cmb\\tab Tipo\\tab Sis.\\tab Press.N1\\tab Press.N2\\tab Press.N3\\tab Press.N4\\tab S.Taglio X\\tab "
         "S.Taglio Y\\par ",
         {{ValorePressione, 5}, {ValorePressione, 4}, {ValorePressione, 3}, {ValorePressione, 2}, {ValoreForza, 1},
          {ValoreForza, 6}},
         [](int fs) {
             return UnitaPressione(fs) + "\\tab " + UnitaPressione(fs) + "\\tab " + UnitaPressione(fs) + "\\tab " +
                    UnitaPressione(fs) + "\\tab " + UnitaForza(fs, 1) + "\\tab " + UnitaForza(fs, 1);
         }},
        {TabellaAzioniPali, 16,
         "\\pard\\tql\\tx426\\tql\\tx1420\\tqr\\tx2840\\tqr\\tx3976\\tqr\\tx4970\\tqr\\tx6106\\tqr\\tx7242",
         "Cmb\\tab Tipo\\tab Sism.\\tab N\\tab Tx\\tab Ty\\tab Mx\\tab My\\par ",
         {{ValoreForza, 5}, {ValoreForza, 4}, {ValoreForza, 3}, {ValoreMomento, 2}, {ValoreMomento, 1}},
         [](int fs) {
             return UnitaForza(fs, 1) + "\\tab " + UnitaForza(fs, 1) + "\\tab " + UnitaForza(fs, 1) + "\\tab " +
                    UnitaMomento(fs) + "\\tab " + UnitaMomento(fs);
         }},
    };
    for (const int unita : {1, 3}) {  // kN, ton
        for (const Forma& f : forme) {
            SCOPED_TRACE(std::to_string(unita) + " " + f.intestazione);
            SetUp();
            Imp.IndiceUnitaForza = unita;
            // The factors are derived from the index, so changing the index is followed by this
            // call before any text is built.
            AggiornaFattoriUnita();
            // The mat table leaves out combinations that no check uses; with every flag on, the
            // row added below passes.
            Mod.FlagCombPortanza.fill(1);
            const Long el = Aggiungi(Plinto());
            // The three tabs after "n." step over number, type and seismic mark, which have no
            // unit.
            const std::string testa = P("Sollecitazioni:\\par ") + f.tab + B(f.intestazione, f.fs) +
                                      P("n.\\tab\\tab\\tab ", f.fs) + f.unita(f.fs) + "\\par ";
            EXPECT_EQ(f.tabella(el), testa);  // no combination
            const CombElemento c = Comb(7, 1, 0);
            AggiungiCombinazione(el, c);
            std::string riga = "007\\tab SLU STR\\tab No\\tab ";
            for (std::size_t k = 0; k < f.colonne.size(); ++k) {
                // Tabs stand between the cells only, and the row ends with \par.
                if (k > 0) riga += "\\tab ";
                riga += f.colonne[k].first(Valore(c, f.colonne[k].second), f.fs);
            }
            EXPECT_EQ(f.tabella(el), testa + riga + "\\par ");
        }
    }
}

TEST_F(TestAzioni, ValoriNelleUnitaConILoroDecimali) {
    const Long el = Aggiungi(Palo("PAL"));
    AggiungiCombinazione(el, Comb(1, 0, 0));
    Imp.IndiceUnitaForza = 1;
    AggiornaFattoriUnita();
    // The stored force is -1000 daN, that is -10.000 kN with three decimals; in tons the same
    // value has four. Changing unit rewrites the text and not the combination.
    EXPECT_NE(TabellaAzioniPali(el).find("\\tab " + P("-10.000", 16)), std::string::npos);
    EXPECT_NE(TabellaAzioniPali(el).find(P("kN", 16)), std::string::npos);
    Imp.IndiceUnitaForza = 3;
    AggiornaFattoriUnita();
    EXPECT_NE(TabellaAzioniPali(el).find("\\tab " + P("-1.0197", 16)), std::string::npos);  // 1000 daN: 1.0197 t
    EXPECT_NE(TabellaAzioniPali(el).find(P("ton", 16)), std::string::npos);
}

// A plinth without axial force has the eccentricity mark 99999999 from the
// structural model: "N.C." in both eccentricity cells, never the number.
TEST_F(TestAzioni, EccentricitaSenzaAssialeNonEUnValore) {
    const Long el = Aggiungi(Plinto());
    CombElemento c = Comb(7, 1, 0);
    // Matches what the mark stands for: without an axial force there is no eccentricity to show.
    c.N = 0;
    c.EccB = c.EccL = 99999999.0f;
    AggiungiCombinazione(el, c);
    // In metres a length is scaled, so the mark must be recognised before conversion; a scaled
    // mark would look like an ordinary length.
    for (const Long lunghezza : {1, 0}) {  // cm, m
        Imp.IndiceUnitaLunghezza = lunghezza;
        AggiornaFattoriUnita();
        const std::string t = TabellaAzioniSup(el);
        // The shear that follows is printed as usual, so only the two eccentricities are replaced.
        EXPECT_NE(t.find("007\\tab SLU STR\\tab No\\tab " + P("N.C.", 14) + "\\tab " + P("N.C.", 14) + "\\tab " +
                         ValoreForza(1200, 14)),
                  std::string::npos)
            << t;
        EXPECT_EQ(t.find("99999"), std::string::npos) << lunghezza;
    }
}

TEST_F(TestAzioni, FiltroDellaPlateaSoloPerLePlatee) {
    const Long platea = Aggiungi(Platea());
    const Long trave = Aggiungi(Trave());
    const Long palo = Aggiungi(Palo("PLP 7"));
    for (Long el : {platea, trave, palo}) {
        AggiungiCombinazione(el, Comb(1, 0, 0));
        AggiungiCombinazione(el, Comb(2, 2, 0));
    }
    // With every combination switched off, whatever still appears comes from a table that does not
    // filter.
    Mod.FlagCombPortanza.fill(0);
    Mod.FlagCombCedimenti.fill(0);
    const auto righe = [](const std::string& t) {
        std::size_t n = 0;
        // A row starts after \par with its number padded to three digits, so "\par 00" finds the
        // rows of combinations 1 to 9, enough for the 1 and 2 used here.
        for (std::size_t p = t.find("\\par 00"); p != std::string::npos; p = t.find("\\par 00", p + 1)) ++n;
        return n;
    };
    // The mat loses both rows, while the beam and the pile cap keep theirs whatever the flags say.
    EXPECT_EQ(righe(TestoAzioniElemento(platea)), 0u);
    EXPECT_EQ(righe(TestoAzioniElemento(trave)), 2u);
    EXPECT_EQ(righe(TestoAzioniElemento(palo)), 2u);
    // "SLE rare" enabled for the settlements only.
    Mod.FlagCombCedimenti[10] = 1;
    // Confirms that the flag just set is the one for type 2 without earthquake, and that bearing
    // capacity still excludes it. Otherwise the single row below could have another cause.
    ASSERT_TRUE(CombUsataCedimenti(2, 0));
    ASSERT_FALSE(CombUsataPortanza(2, 0));
    const std::string t = TestoAzioniElemento(platea);
    // Use by either check is enough: the settlements alone bring the row back.
    EXPECT_EQ(righe(t), 1u);
    EXPECT_NE(t.find("\\par 002\\tab SLE rare\\tab No\\tab "), std::string::npos);
    // The complete text adds the RTF heading and the closing brace around the table, which the
    // table functions return without them.
    EXPECT_EQ(t.rfind(IntestazioneRTF(), 0), 0u);
    EXPECT_EQ(t.substr(t.size() - 6), "\\par }");
}

TEST_F(TestAzioni, CelleDiNumeroTipoESisma) {
    const Long el = Aggiungi(Trave());
    // Type 8 has no label, and its cell stays empty but keeps its tab, so the columns after it do
    // not shift.
    AggiungiCombinazione(el, Comb(7, 8, 0));
    // Any seismic value other than 0 reads as yes, here 5.
    AggiungiCombinazione(el, Comb(123, 0, 5));
    // Three digits are a minimum width: 7 becomes 007, while 1234 is written whole.
    AggiungiCombinazione(el, Comb(1234, 0, 0));
    std::string t = TabellaAzioniSup(el);
    EXPECT_NE(t.find("\\par 007\\tab \\tab No\\tab "), std::string::npos);
    EXPECT_NE(t.find("\\par 123\\tab T.AMM\\tab Si\\tab "), std::string::npos);
    EXPECT_NE(t.find("\\par 1234\\tab T.AMM\\tab No\\tab "), std::string::npos);
    Mod.LinguaInglese = 1;
    t = TabellaAzioniSup(el);
    EXPECT_NE(t.find("\\par 123\\tab T.AMM\\tab Yes\\tab "), std::string::npos);
    // Of the cells checked here, the seismic one follows the language; the column headings are
    // expected unchanged.
    EXPECT_NE(t.find("Cmb\\tab Tipo\\tab Sism."), std::string::npos);
}

}  // namespace
}  // namespace vantora::test
