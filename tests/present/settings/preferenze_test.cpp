// Rules of the load-combination choice, the preferences, the code of practice
// of old archives, and the warning of a save that the store refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/platform/registry_store.h"
#include "core/registry.h"
#include "core/settings.h"
#include "tests/support/temp_dir.h"
#include "core/units.h"
#include "present/settings/avviso_registro.h"
#include "present/settings/combinazioni_calcolo.h"
#include "present/window/stato_finestra.h"
#include "present/settings/preferenze.h"
#include "present/settings/vecchia_versione.h"

using namespace vantora;
using namespace vantora::ui;
using Impostazioni_t = vantora::Impostazioni;

namespace {

// A job of one element with the combination columns of the example job:
// SLU STR, SLV A1, SLD, SLE rare, SLE frequent, SLE quasi-permanent.
void LavoroPiccolo() {
    Mod = Modello{};
    // Each pair is Tipo then Sisma for columns 1 to 6, so {6, 1} makes column 3 a seismic column
    // of type 6. The cases below name columns by these positions, so reordering the pairs changes
    // which column a slot admits.
    const std::pair<Integer, Integer> colonne[] = {{1, 0}, {1, 1}, {6, 1}, {2, 0}, {3, 0}, {4, 0}};
    Mod.NumElementi = 1;
    Mod.Elementi.ridimensiona(1);
    Mod.Elementi[1].NumComb = 6;
    Mod.CombElementi.ridimensiona(1, 6);
    // Model tables are 1-based while the array is 0-based, hence c - 1: column 4 takes colonne[3],
    // type 2 and not seismic.
    for (Long c = 1; c <= 6; ++c) {
        Mod.CombElementi(1, c).Tipo = colonne[c - 1].first;
        Mod.CombElementi(1, c).Sisma = colonne[c - 1].second;
    }
    // Order matters. The columns must be filled before the default ticks of code 6 are turned into
    // lists, because those lists are the starting point that ConfermaCombinazioni compares the new
    // choice with. Code 6 is the third default, the one captioned "Default DM 2018 NTC".
    CombinazioniDefault(6);
    ElencaCombinazioni();
}

// Each test on its own settings folder, messages recorded.
class RegolePref : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may no longer be valid once the variable changes.
        const char* p = std::getenv("VANTORA_CONFIG_DIR");
        precedente_ = p != nullptr ? p : "";
        setenv("VANTORA_CONFIG_DIR", dir_.str().c_str(), 1);
        // Drops what the store remembers from an earlier test, so that the LeggiImpostazioni below
        // reads from the new folder. It has to come after the variable is set.
        AzzeraStatoRegistro();
        ImpostaMessaggi(&messaggi_);
        Mod = Modello{};
        LeggiImpostazioni();
        // Whatever reading the settings may have reported is thrown away, so a test counts only
        // the messages it caused itself.
        messaggi_.messaggi.clear();
    }
    void TearDown() override {
        // The recorder is a member of the fixture and dies with it, so the global pointer to it is
        // withdrawn first.
        ImpostaMessaggi(nullptr);
        setenv("VANTORA_CONFIG_DIR", precedente_.c_str(), 1);
        // The store state is reset after the folder variable is put back; otherwise the next user
        // of the store could go on with what was read from this test's folder.
        AzzeraStatoRegistro();
        Mod = Modello{};
        Imp = vantora::Impostazioni{};
    }
    // Texts in the order they were shown, so that comparing the whole vector checks number,
    // wording and order together.
    std::vector<std::string> Testi() const {
        std::vector<std::string> t;
        for (const auto& m : messaggi_.messaggi) t.push_back(m.testo);
        return t;
    }
    // A new fixture object is built for each test, so each one gets a folder of its own with no
    // registry.ini left by another.
    test::CartellaTemporanea dir_;
    RegistroMessaggi messaggi_;
    std::string precedente_;
};

// The writing routines return whether the store took the value, and AvvisaSeRegistroNonScritto
// passes that answer through, adding a warning when it is false. The test first follows a write
// that succeeds, then one against a file that cannot be parsed.
TEST_F(RegolePref, RefusedSaveIsToldOnceInTheProgramsLanguage) {
    // A stored save shows nothing.
    EXPECT_TRUE(AvvisaSeRegistroNonScritto(Registro_Col_Picture("Scrittura")));
    EXPECT_TRUE(messaggi_.messaggi.empty());

    // A damaged store refuses the write: one warning naming the file.
    const std::string danneggiato = "[Software\\Quellix\\Vantora\\Settings]\r\nriga rotta\r\n";
    dir_.scrivi("registry.ini", danneggiato);
    // The first part of the test has already used the store, so its state is dropped to make the
    // next write look at the damaged file.
    AzzeraStatoRegistro();
    ImpostaMessaggi(nullptr);  // the damage message of the store itself is not under test
    // The single & is deliberate: both writes are attempted even when the first one fails, whereas
    // && would skip the second. One result then stands for both, so the user gets one warning and
    // not two.
    const bool scritto = Registro_Col_Picture("Scrittura") & Registro_Vis_Numera("Scrittura");
    ImpostaMessaggi(&messaggi_);
    struct Caso {
        Integer lingua;
        const char* frase;
        const char* titolo;
    } casi[] = {
        {0, "Le impostazioni valgono solo per questa sessione.", "Attenzione!"},
        {1, "The settings apply to this session only.", "Warning!"},
    };
    // The same failed result is reported twice with only the language changed. Each call must warn
    // again, so the warning keeps no "already told" state and picks its language at the moment of
    // the call.
    for (const auto& c : casi) {
        messaggi_.messaggi.clear();
        Mod.LinguaInglese = c.lingua;
        EXPECT_FALSE(AvvisaSeRegistroNonScritto(scritto));
        ASSERT_EQ(messaggi_.messaggi.size(), 1u);
        const Messaggio& m = messaggi_.messaggi[0];
        EXPECT_EQ(m.icona, Icona::Avviso);
        EXPECT_EQ(m.pulsanti, Pulsanti::Ok);
        EXPECT_EQ(m.titolo, c.titolo);
        EXPECT_NE(m.testo.find("registry.ini"), std::string::npos) << m.testo;
        EXPECT_NE(m.testo.find(PercorsoRegistro().string()), std::string::npos) << m.testo;
        EXPECT_NE(m.testo.find(c.frase), std::string::npos) << m.testo;
    }
    // The refused write must leave the damaged file byte for byte as it was, so that its content
    // can still be recovered by hand.
    EXPECT_EQ(dir_.leggi("registry.ini"), danneggiato);
}

}  // namespace

namespace {

using Slot = std::array<bool, kNumeroSlot>;

// Slot{} starts with every slot off, so an empty list means nothing chosen. The index is not
// checked: values must lie from 0 to kNumeroSlot - 1. Naming a slot twice does no harm.
Slot Tabella(std::initializer_list<int> accesi) {
    Slot s{};
    for (int i : accesi) s[static_cast<std::size_t>(i)] = true;
    return s;
}

// Ok of the combination choice: the lists compared, flag pairs cleared with
// one warning naming them (bearing first), Winkler flags never touched.
TEST_F(RegolePref, CombinationOkClearsTheFlagsWhoseListChanged) {
    const std::string avvisoP = "La variazione delle combinazioni di calcolo selezionate comporta l'annullamento "
                                "dei calcoli di portanza eseguiti";
    const std::string avvisoC = "La variazione delle combinazioni di calcolo selezionate comporta l'annullamento "
                                "dei calcoli sui cedimenti eseguiti";
    const std::string avvisoPC = "La variazione delle combinazioni di calcolo selezionate comporta l'annullamento "
                                 "dei calcoli di portanza e sui cedimenti eseguiti";
    // These are the ticks LavoroPiccolo starts from. Five bearing ticks give only three columns,
    // because several slots can admit the same column and a column is listed once.
    const Slot p2018 = Tabella({2, 3, 6, 8, 13});
    const Slot c2018 = Tabella({10, 11, 12});
    // Each case starts from the same job and gives the new ticks, the flags before and after, the
    // warnings expected and the final list lengths. The lengths count columns of the job, not
    // ticked slots.
    struct Caso {
        const char* nome;
        Slot portanza, cedimenti;
        std::array<Long, 4> flagPrima;  // PortanzaSup, PortanzaPali, CedimentiSup, CedimentiPali
        std::array<Long, 4> flagDopo;
        std::vector<std::string> avvisi;
        Long numPortanza, numCedimenti;
    };
    // What decides is the list of columns, not the ticks or the count. In "both changed" bearing
    // goes from 3 columns to 2 and settlements from 3 to 1, so both flag pairs drop and one
    // warning names both. In "swapped slot, same count" the ticks differ but the three columns are
    // the same, so the results stay valid. In "changed without results" the lists change, but with
    // no flag set there is nothing to clear or announce.
    const Caso casi[] = {
        {"unchanged", p2018, c2018, {1, 1, 1, 1}, {1, 1, 1, 1}, {}, 3, 3},
        {"both changed", Tabella({2, 3}), Tabella({10}), {1, 0, 1, 0}, {0, 0, 0, 0}, {avvisoPC}, 2, 1},
        {"swapped slot, same count", Tabella({2, 6, 13}), c2018, {1, 1, 1, 1}, {1, 1, 1, 1}, {}, 3, 3},
        {"slot admitting nothing", Tabella({2, 3, 6, 8, 13, 14, 0}), c2018, {1, 1, 1, 1}, {1, 1, 1, 1}, {}, 3, 3},
        {"changed without results", Tabella({2}), Tabella({}), {0, 0, 0, 0}, {0, 0, 0, 0}, {}, 1, 0},
        {"only pile results, settlements changed", p2018, Tabella({10, 11}), {0, 1, 0, 1}, {0, 1, 0, 0},
         {avvisoC}, 3, 2},
        // Swaps that keep the count: the results were computed on a
        // combination no longer chosen. Bearing: column 1 (type 1, static)
        // leaves, column 4 (type 2, "SLE comb. rare") comes, three before
        // and after. Settlements: column 6 ("quasi permanenti") leaves,
        // column 1 comes.
        {"bearing swap keeping the count", Tabella({3, 8, 10}), c2018, {1, 1, 1, 1}, {0, 0, 1, 1}, {avvisoP}, 3, 3},
        {"bearing swap, pile results only", Tabella({3, 8, 10}), c2018, {0, 1, 0, 1}, {0, 0, 0, 1}, {avvisoP}, 3,
         3},
        {"settlement swap keeping the count", p2018, Tabella({2, 10, 11}), {1, 1, 1, 1}, {1, 1, 0, 0}, {avvisoC}, 3,
         3},
        {"settlement swap, pile results only", p2018, Tabella({2, 10, 11}), {0, 1, 0, 1}, {0, 1, 0, 0}, {avvisoC}, 3,
         3},
        {"both swapped", Tabella({3, 8, 10}), Tabella({2, 10, 11}), {1, 1, 1, 1}, {0, 0, 0, 0}, {avvisoPC}, 3,
         3},
        // The same columns through other slots: nothing changes.
        {"same columns through other slots", Tabella({2, 6, 8}), c2018, {1, 1, 1, 1}, {1, 1, 1, 1}, {}, 3, 3},
    };
    for (const Caso& c : casi) {
        // Rebuilt for every case, because the confirmation overwrites the ticks and lists that the
        // next case needs as its starting point.
        LavoroPiccolo();
        Mod.FlagPortanzaSup = c.flagPrima[0];
        Mod.FlagPortanzaPali = c.flagPrima[1];
        Mod.FlagCedimentiSup = c.flagPrima[2];
        Mod.FlagCedimentiPali = c.flagPrima[3];
        // Set to 1 beforehand, so that a confirmation clearing the Winkler results by mistake
        // would be seen below.
        Mod.FlagWinklerSup = 1;
        Mod.FlagWinklerPali = 1;
        messaggi_.messaggi.clear();
        StatoFinestra().TipoVista = 23;  // a view of pile results
        const EsitoCombinazioni e = ConfermaCombinazioni(c.portanza, c.cedimenti);
        // Results cleared: the view goes back to the model.
        EXPECT_EQ(StatoFinestra().TipoVista, c.avvisi.empty() ? 23 : 0) << c.nome;
        EXPECT_EQ((std::array<Long, 4>{Mod.FlagPortanzaSup, Mod.FlagPortanzaPali, Mod.FlagCedimentiSup,
                                       Mod.FlagCedimentiPali}),
                  c.flagDopo)
            << c.nome;
        EXPECT_EQ(Testi(), c.avvisi) << c.nome;
        for (const auto& m : messaggi_.messaggi) {
            EXPECT_EQ(m.titolo, "Attenzione!");
            EXPECT_EQ(m.icona, Icona::Avviso);
        }
        // The outcome reports a real clearing of bearing results. Bearing flags going from {1, 0}
        // to {0, 0} give true, while a changed list with both flags already 0 gives false.
        EXPECT_EQ(e.portanzaAnnullata, c.flagDopo[0] != c.flagPrima[0] || c.flagDopo[1] != c.flagPrima[1]) << c.nome;
        EXPECT_EQ(Mod.NumCmbValidePortanza, c.numPortanza) << c.nome;
        EXPECT_EQ(Mod.NumCmbCedimenti, c.numCedimenti) << c.nome;
        EXPECT_EQ(Mod.FlagWinklerSup, 1) << c.nome;
        EXPECT_EQ(Mod.FlagWinklerPali, 1) << c.nome;
        // Ticks are stored as given, even those that admit no column: slots 14 and 0 of "slot
        // admitting nothing" are kept as 1 although the list does not grow.
        for (std::size_t i = 0; i < kNumeroSlot; ++i) {
            EXPECT_EQ(Mod.FlagCombPortanza[i], c.portanza[i] ? 1 : 0) << c.nome << " " << i;
            EXPECT_EQ(Mod.FlagCombCedimenti[i], c.cedimenti[i] ? 1 : 0) << c.nome << " " << i;
        }
    }
    // TearDown does not reset the window state, and the last case leaves view 23 in it, so it is
    // put back here for the tests that follow.
    StatoFinestra() = StatoFinestraPrincipale{};
    // Without a model the lists are empty and Ok says nothing.
    Mod = Modello{};
    messaggi_.messaggi.clear();
    ConfermaCombinazioni(p2018, c2018);
    EXPECT_EQ(Mod.NumCmbValidePortanza, 0);
    EXPECT_TRUE(messaggi_.messaggi.empty());
}

// Captions are looked up at each call from Mod.LinguaInglese, so switching the flag halfway
// through is enough and nothing has to be rebuilt.
TEST_F(RegolePref, CombinationCaptionsByLanguage) {
    EXPECT_EQ(TitoloFrmComb(), "Combinazioni di calcolo");
    EXPECT_EQ(DidascaliaSlot(0), "Tensioni ammissibili");
    EXPECT_EQ(DidascaliaSlot(1), "Tensioni ammissibili con sisma");
    EXPECT_EQ(DidascaliaSlot(12), "SLE comb. quasi permanenti");
    EXPECT_EQ(DidascaliaAnnullaFrmComb(), "&Annulla");
    Mod.LinguaInglese = 1;
    EXPECT_EQ(TitoloFrmComb(), "Load combinations setting");
    EXPECT_EQ(DidascaliaColonnaPortanza(), "Capacity calculations");
    EXPECT_EQ(DidascaliaColonnaCedimenti(), "Settlement calculations");
    EXPECT_EQ(DidascaliaSlot(0), "Allowable Stresses");
    EXPECT_EQ(DidascaliaSlot(1), "Allowable Stresses seism.");
    EXPECT_EQ(DidascaliaSlot(15), "SLU terreno g");
    EXPECT_EQ(DidascaliaAnnullaFrmComb(), "Cancel");
    EXPECT_EQ(DidascaliaDefault(2), "Default DM 2018 NTC");
    EXPECT_EQ(TestoAvvisoPortanza(),
              "The variation of the selected combinations results in the cancellation of capacity calculations.");
    // The default buttons are numbered 0, 1, 2 but stand for codes 0, 4 and 6, so a button index
    // must go through CodiceDefault before it is used as a code.
    EXPECT_EQ((std::array<Integer, 3>{CodiceDefault(0), CodiceDefault(1), CodiceDefault(2)}),
              (std::array<Integer, 3>{0, 4, 6}));
    // A damaged slot value shows ticked.
    EXPECT_TRUE(SlotSpuntato(2));
    EXPECT_TRUE(SlotSpuntato(-1));
    EXPECT_FALSE(SlotSpuntato(0));
}

TEST_F(RegolePref, UnitBoxesAndTheirReading) {
    std::vector<std::string> l, f;
    for (const auto& v : UnitaLunghezza()) l.push_back(v.testo);
    for (const auto& v : UnitaForza()) f.push_back(v.testo);
    // This is the order shown in the boxes, which is not the order of the stored codes: "inch" is
    // last in the list but has code 3, and "ft" comes before it with code 4. Text and code must be
    // matched through the table, never by position.
    EXPECT_EQ(l, (std::vector<std::string>{"m", "cm", "mm", "ft", "inch"}));
    EXPECT_EQ(f, (std::vector<std::string>{"kN", "daN", "N", "ton", "kgf", "kips", "lb"}));

    struct Caso {
        Long lunghezza, forza;
        const char* testoL;
        const char* testoF;
    } casi[] = {{0, 1, "m", "kN"}, {4, 4, "ft", "lb"}, {3, 6, "inch", "daN"}, {7, 9, "inch", "lb"},
                {-1, -5, "inch", "lb"}};
    for (const auto& c : casi) {
        EXPECT_EQ(TestoUnita(UnitaLunghezza(), c.lunghezza), c.testoL) << c.lunghezza;
        EXPECT_EQ(TestoUnita(UnitaForza(), c.forza), c.testoF) << c.forza;
    }

    // An out-of-range index shows "inch"/"lb", and OK stores what is shown.
    Imp.IndiceUnitaLunghezza = 9;
    Imp.IndiceUnitaForza = 12;
    Imp.FlagNumerazione = {0, 1, 1, 1, 1, 7};
    ControlliPreferenze c;
    c.lunghezza = TestoUnita(UnitaLunghezza(), Imp.IndiceUnitaLunghezza);
    c.forza = TestoUnita(UnitaForza(), Imp.IndiceUnitaForza);
    // The four boxes go to entries 1 to 4 of FlagNumerazione. Entry 0 is not used by them, and the
    // 7 in entry 5 must come through untouched.
    c.numerazione = {true, false, true, false};
    c.bmp = true;
    LeggiPreferenze(c);
    EXPECT_EQ(Imp.IndiceUnitaLunghezza, 3);
    EXPECT_EQ(Imp.IndiceUnitaForza, 4);
    // Lengths are converted from centimetres, so an inch gives 1 / 2.54, about 0.3937.
    EXPECT_FLOAT_EQ(Imp.FattoreUnitaLunghezza, static_cast<Single>(1 / 2.54));
    // Forces are converted from daN: 10 / 4.4482216 = 2.2480894.
    EXPECT_FLOAT_EQ(Imp.FattoreUnitaForza, 2.2480894f);  // 1 daN = 10 N, 1 lbf = 4.4482216 N
    EXPECT_EQ(Imp.FlagNumerazione, (std::array<Long, 6>{0, 1, 0, 1, 0, 7}));  // the fifth kept
    EXPECT_EQ(Imp.FormatoImmagine, 0);

    // A text that is no item (case counts) keeps the unit; the factor is
    // computed again from it.
    Imp.IndiceUnitaLunghezza = 1;
    // A value no unit could give, so a factor of 1 afterwards proves that it was computed again
    // from index 1 and not just left alone.
    Imp.FattoreUnitaLunghezza = 42;
    // Matching is exact, so "M" and " m" are refused like any other word. The force box is still
    // taken in the same call, which shows that one bad text does not block the other unit.
    for (const char* t : {"M", "metri", "", " m", "pippo"}) {
        c.lunghezza = t;
        c.forza = "daN";
        c.bmp = false;
        LeggiPreferenze(c);
        EXPECT_EQ(Imp.IndiceUnitaLunghezza, 1) << t;
        EXPECT_FLOAT_EQ(Imp.FattoreUnitaLunghezza, 1.0f) << t;
        EXPECT_EQ(Imp.IndiceUnitaForza, 6) << t;
        EXPECT_EQ(Imp.FormatoImmagine, 1) << t;
    }
}

TEST_F(RegolePref, OpeningBringsCodingsIntoRange) {
    struct Caso {
        Long formato, atteso;
    } formati[] = {{5, 1}, {1, 1}, {0, 0}, {-3, 0}};
    // Values are brought to the nearer end of 0 to 1, so 5 becomes 1 and -3 becomes 0. The
    // function also writes the result back into Imp, so later readers see the corrected value too.
    for (const auto& c : formati) {
        Imp.FormatoImmagine = c.formato;
        EXPECT_EQ(FormatoImmagineApertura(), c.atteso) << c.formato;
        EXPECT_EQ(Imp.FormatoImmagine, c.atteso) << c.formato;
    }
    for (const Integer s : {0, 1, 2, -1, 255}) EXPECT_EQ(OpzioneSfondo(s), s == 0 ? 0 : 1) << s;

    // The colour and the light-background flag are always set as a pair, since ColoriDefault picks
    // its palette from the flag.
    ImpostaSfondo(1);
    EXPECT_EQ(Imp.ColoreSfondo, 0xFFFFFF);
    EXPECT_EQ(Imp.SfondoChiaro, 1);
    ImpostaSfondo(0);
    EXPECT_EQ(Imp.ColoreSfondo, 0);
    EXPECT_EQ(Imp.SfondoChiaro, 0);
}

TEST_F(RegolePref, ColourIdsAndTheCopyForCancel) {
    const std::pair<int, Long Impostazioni_t::*> attesi[] = {
        {1, &Impostazioni_t::ColoreAssi},        {2, &Impostazioni_t::ColoreElementi},
        {3, &Impostazioni_t::ColoreEvidenziati}, {4, &Impostazioni_t::ColoreSelezionati},
        {5, &Impostazioni_t::ColoreSelezionatiEvidenziati},
        {6, &Impostazioni_t::ColoreNodi},        {7, &Impostazioni_t::ColoreTesti},
        {8, &Impostazioni_t::ColoreTrattiRigidi},
    };
    // The function returns the address of the field inside Imp, so a caller can write a colour
    // through it. Ids run from 1 to 8, and anything outside gives a null pointer that must be
    // tested before use.
    for (const auto& [id, campo] : attesi) EXPECT_EQ(ColoreDiId(id), &(Imp.*campo)) << id;
    EXPECT_EQ(ColoreDiId(0), nullptr);
    EXPECT_EQ(ColoreDiId(9), nullptr);
    Mod.LinguaInglese = 1;
    EXPECT_EQ(TitoloColore(ColoriPianta()[7]), "Rigid connection jumper of beams and plinths");

    // The copy is taken with the dark-background palette, then the light one is loaded over it, so
    // every colour that differs between the two shows whether the restore reached it.
    Imp.SfondoChiaro = 0;
    ColoriDefault();
    const auto copia = CopiaColori();
    const Long gruppi = Imp.ColoreGruppiPali;
    Imp.SfondoChiaro = 1;
    ColoriDefault();
    RipristinaColori(copia);
    EXPECT_EQ(CopiaColori(), copia);
    EXPECT_EQ(Imp.ColoreSfondo, 0xFFFFFF);   // the background is not put back
    EXPECT_NE(Imp.ColoreGruppiPali, gruppi);  // nor the pile-group colour
}

TEST_F(RegolePref, SavedPreferencesReadBack) {
    Imp.ColoreSfondo = 0xFFFFFF;
    Imp.ColoreAssi = 0x0000FF;
    Imp.FlagNumerazione = {0, 0, 1, 0, 1, 1};
    Imp.IndiceUnitaLunghezza = 2;
    Imp.DecimaliLunghezza = 0;
    Imp.FormatoImmagine = 0;
    Imp.IndiceUnitaForza = 1;
    EXPECT_TRUE(SalvaPreferenze());
    EXPECT_TRUE(messaggi_.messaggi.empty());
    const auto testo = [](const char* nome) {
        const auto d = LeggiDatoStore(kChiaveImpostazioni, nome);
        return d ? d->byte.substr(0, d->byte.size() - 1) : std::string("<none>");
    };
    // Colours are written in decimal, joined by #: 0xFFFFFF becomes 16777215 and 0x0000FF becomes
    // 255. Only the leading fields are compared.
    EXPECT_EQ(testo("Col_Picture").substr(0, 18), "16777215#255#65535");
    // Entry 0 of FlagNumerazione is not saved: entries 1 to 5 of {0, 0, 1, 0, 1, 1} give
    // 0#1#0#1#1.
    EXPECT_EQ(testo("Vis_Numera").substr(0, 9), "0#1#0#1#1");
    EXPECT_EQ(testo("Uni_Misura").substr(0, 7), "200#0#1");
}

// The code-of-practice answer read from the controls.
TEST_F(RegolePref, OldArchiveAnswerFromTheControls) {
    struct Caso {
        bool dm96;
        Long classe;
        const char* testo;
        bool ok;
        Integer normativa;
        Single gamma;
    } casi[] = {
        {false, 1, "1.10", true, 4, 1.1f}, {true, 1, "1.10", true, 0, 1.1f}, {false, 2, "1,25", true, 4, 1.25f},
        {false, 1, "", true, 4, 0.0f},     {true, 0, "-2", false, 0, -2.0f}, {false, 1, "abc", false, 4, 0.0f},
    };
    // The DM 96 option gives code 0, otherwise code 4. Comma and point are both read as decimal
    // marks, and an empty box or a word gives 0. The number is not limited here, so "-2" comes out
    // as -2, and the values are filled in even when the answer was not confirmed.
    for (const auto& c : casi) {
        const SceltaNormativa s = SceltaDaControlli(c.dm96, c.classe, c.testo, c.ok);
        EXPECT_EQ(s.Normativa, c.normativa) << c.testo;
        EXPECT_EQ(s.ClasseDuttilita, c.classe) << c.testo;
        EXPECT_FLOAT_EQ(s.GammaRD, c.gamma) << c.testo;
        EXPECT_EQ(s.Confermata, c.ok) << c.testo;
    }
    EXPECT_EQ(TestoGammaRDClasse(0), "1.30");
    EXPECT_EQ(TestoGammaRDClasse(1), "1.10");
    EXPECT_EQ(TestoGammaRDClasse(2), "1.00");
    // The two escaped bytes are the UTF-8 form of the accented e. The space after them matters: a
    // hex escape runs on through any hex digit that follows.
    EXPECT_EQ(MessaggioVecchiaVersione(),
              "Il file \xC3\xA8 stato prodotto da una vecchia versione del programma.\n"
              "Per continuare e necessario specificare la normativa da utilizzare per i calcoli.");
    // The untouched window answers as the batch answer does.
    const SceltaNormativa batch = DialogoVecchiaVersioneSenzaFinestra().Chiedi();
    const SceltaNormativa finestra = SceltaDaControlli(false, 1, TestoGammaRDClasse(1), false);
    EXPECT_EQ(finestra.Normativa, batch.Normativa);
    EXPECT_EQ(finestra.ClasseDuttilita, batch.ClasseDuttilita);
    EXPECT_FLOAT_EQ(finestra.GammaRD, batch.GammaRD);
    EXPECT_EQ(finestra.Confermata, batch.Confermata);
}

}  // namespace
