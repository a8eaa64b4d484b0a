// The pile material dialog's rules without Qt: texts, lists, grid rows, the
// panel of a section, "Assegna", "Rimuovi" and the boxes' normalisation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/messages.h"
#include "piles/sections/materials.h"
#include "piles/sections/pile_sections.h"
#include "present/settings/caratt_pali.h"
#include "present/window/stato_finestra.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

// Three pile elements: row 1 the default section of element 21, row 2 a
// section read from a drawing-program file, row 3 assigned.
class SezioniTre : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Mod.NumeroElementiPali = 3;
        SezioniPali.ridimensiona(3);
        for (Long k = 1; k <= 3; ++k) {
            SezioniPali[k] = SezionePaloDefault();
            SezioniPali[k].NumeroElemento = 20 + k;
            SezioniPali[k].Lunghezza = 1000.0f + 100.0f * static_cast<Single>(k);
            SezioniPali[k].Diametro = 50.0f + static_cast<Single>(k);
            SezioniPali[k].Nome = "Palo " + std::to_string(k);
        }
        SezioniPali[2].Stato = kSezioneDaProgettazione;
        SezioniPali[2].Calcestruzzo = 6;
        SezioniPali[2].Acciaio = 2;
        SezioniPali[2].Esistente = 1;
        SezioniPali[2].FCCalcestruzzo = 1.2f;
        SezioniPali[2].NumeroBarre = 12;
        SezioniPali[2].DiametroBarre = 2.0f;
        SezioniPali[2].Copriferro = 4.5f;
        SezioniPali[2].MomentoManuale = 1234.5f;
        SezioniPali[3].Stato = kSezioneAssegnata;
        ImpostaMessaggi(&registro);
    }
    void TearDown() override {
        ImpostaMessaggi(nullptr);
        SezioniPali.svuota();
        Mod = Modello{};
    }
    RegistroMessaggi registro;
};

}  // namespace

TEST(CarattPaliTesti, CaptionsAndDesignValuesAsWritten) {
    EXPECT_STREQ(kTitoloFrmCarattPali, "Definizione Materiale e Armatura Pali di Fondazione");
    const std::vector<std::pair<std::string, std::string>> caselle{
        {"F.C. Calcestruzzo                        [-]", "1.00"},
        {"F.C. Acciaio Arm.                        [-]", "1.00"},
        {"Num. Barre Long.                       [-]", "8.00"},
        {"Diam. Armatura Long.             [mm]", "16.00"},
        {"Copriferro                                [mm]", "35.00"},
        {"Diam. Armatura Trasv.            [mm]", "10.00"},
        {"Mom. Res Manuale [daN cm]", "0.00"},
    };
    for (std::size_t i = 1; i <= 7; ++i) {
        EXPECT_EQ(kEtichetteCaselleCarattPali[i], caselle[i - 1].first) << "Text" << i;
        EXPECT_EQ(kTestiInizialiCarattPali[i], caselle[i - 1].second) << "Text" << i;
    }
    // The runs of blanks are kept as they stand.
    EXPECT_EQ(std::string(kEtichetteCaselleCarattPali[1]).size(), 44u);
    EXPECT_EQ(std::string(kEtichetteCaselleCarattPali[5]).size(), 46u);
    const PannelloPali p;
    EXPECT_EQ(p.Calcestruzzo, 4);
    EXPECT_EQ(p.Acciaio, 4);
    EXPECT_EQ(p.Esistente, 0);
    EXPECT_EQ(p.Testo[6], "10.00");
    EXPECT_STREQ(kIntestazioniGrigliaPali[0], "n°");
    EXPECT_STREQ(kIntestazioniGrigliaPali[3], "Stato di Definizione");
}

TEST(CarattPaliTesti, ListsReadWithoutMovingTheCurrentMaterials) {
    TabellaCalcestruzzi(7);
    TabellaAcciai(1);
    const Calcestruzzo calcestruzzo = CalcestruzzoCorrente;
    const Acciaio acciaio = AcciaioCorrente;
    const std::vector<std::string> c = NomiCalcestruzziPali();
    const std::vector<std::string> a = NomiAcciaiPali();
    ASSERT_EQ(c.size(), 11u);
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(c[4], "C25/30");
    EXPECT_EQ(c[3], "C20/25");
    EXPECT_EQ(a[4], "B450C");
    EXPECT_EQ(CalcestruzzoCorrente, calcestruzzo);
    EXPECT_EQ(AcciaioCorrente, acciaio);
}

TEST(CarattPaliTesti, GridRowsHeaderIncluded) {
    const std::vector<std::pair<Long, Long>> casi{{0, 19}, {2, 19}, {5, 19}, {18, 19}, {19, 20}, {25, 26}, {5000, 5001}};
    for (const auto& [n, righe] : casi) EXPECT_EQ(RigheGrigliaPali(n), righe) << n << " elements";
}

TEST(CarattPaliTesti, ErrorMessageTagNumberAndDescription) {
    RegistroMessaggi r;
    ImpostaMessaggi(&r);
    MostraErroreCarattPali(kTagComandiCarattPali, 6);
    MostraErroreCarattPali(kTagCaricaCarattPali, 9);
    ImpostaMessaggi(nullptr);
    ASSERT_EQ(r.messaggi.size(), 2u);
    EXPECT_EQ(r.messaggi[0].testo, "Error Dati Impostati - 6\r\nOverflow");
    EXPECT_EQ(r.messaggi[0].titolo, "Vantora");
    EXPECT_EQ(r.messaggi[0].icona, Icona::Avviso);
    EXPECT_EQ(r.messaggi[1].testo.rfind("Impossibile importate Dati - 9\r\n", 0), 0u);
}

TEST_F(SezioniTre, RowTexts) {
    const auto r1 = TestiRigaPali(1);
    EXPECT_EQ(r1[0], "1");
    EXPECT_EQ(r1[1], "21");
    EXPECT_EQ(r1[2], " L = 1100.0   D = 51.0");
    EXPECT_EQ(r1[3], "Non Assegnato");
    EXPECT_EQ(TestiRigaPali(2)[3], "Da Progettazione Strutturale");
    EXPECT_EQ(TestiRigaPali(3)[3], "Assegnato");
    SezioniPali[3].Stato = 7;
    SezioniPali[3].Lunghezza = 1234.56f;
    EXPECT_EQ(TestiRigaPali(3)[3], "");
    EXPECT_EQ(TestiRigaPali(3)[2], " L = 1234.6   D = 53.0");
    EXPECT_THROW(TestiRigaPali(4), std::out_of_range);
}

TEST_F(SezioniTre, PanelOfASectionShowsMillimetres) {
    PannelloPali p;
    int errore = -1;
    ASSERT_TRUE(PannelloDaSezione(2, p, errore));
    EXPECT_EQ(errore, 0);
    EXPECT_EQ(p.Calcestruzzo, 6);
    EXPECT_EQ(p.Acciaio, 2);
    EXPECT_EQ(p.Esistente, 1);
    EXPECT_TRUE(FattoriConfidenzaAbilitati(p.Esistente));
    EXPECT_EQ(p.Testo[1], "1.20");
    EXPECT_EQ(p.Testo[2], "1.35");
    EXPECT_EQ(p.Testo[3], "12");
    EXPECT_EQ(p.Testo[4], "20.00");
    EXPECT_EQ(p.Testo[5], "45.00");
    EXPECT_EQ(p.Testo[6], "8.00");
    EXPECT_EQ(p.Testo[7], "1234.500");
    // A row the sections do not have leaves the panel alone.
    PannelloPali vuoto;
    EXPECT_FALSE(PannelloDaSezione(4, vuoto, errore));
    EXPECT_EQ(vuoto.Testo[3], "8.00");
    EXPECT_EQ(vuoto.Calcestruzzo, 4);
}

TEST_F(SezioniTre, PanelOfASectionOutsideTheListsShowsTheRest) {
    struct Caso {
        Integer calcestruzzo, acciaio, esistente;
        Integer vistoCls, vistoAcc, vistoEsist;
    };
    const std::vector<Caso> casi{
        {11, 2, 1, -1, 2, 1},
        {-1, 4, 0, -1, 4, 0},
        {3, 5, 0, 3, -1, 0},
        {3, -2, 1, 3, -1, 1},
        {3, 4, 2, 3, 4, 0},
        {99, 99, -1, -1, -1, 0},
    };
    for (const Caso& c : casi) {
        SezioniPali[2].Calcestruzzo = c.calcestruzzo;
        SezioniPali[2].Acciaio = c.acciaio;
        SezioniPali[2].Esistente = c.esistente;
        PannelloPali p;
        int errore = 0;
        ASSERT_TRUE(PannelloDaSezione(2, p, errore));
        EXPECT_EQ(errore, 5);
        EXPECT_EQ(p.Calcestruzzo, c.vistoCls);
        EXPECT_EQ(p.Acciaio, c.vistoAcc);
        EXPECT_EQ(p.Esistente, c.vistoEsist);
        // Every other control still from the row.
        EXPECT_EQ(p.Testo[3], "12");
        EXPECT_EQ(p.Testo[7], "1234.500");
    }
}

TEST_F(SezioniTre, AssignWritesTheElevenFieldsAndKeepsTheRest) {
    PannelloPali p;
    p.Calcestruzzo = 7;
    p.Acciaio = -1;  // a typed name that matches no entry
    p.Esistente = 1;
    p.Testo = {"", "1,2", "0.9", "7.5", "20", "40,0", "-8", "0,5"};
    ASSERT_EQ(AssegnaSezioniPali(p, RigheScelteCarattPali(false, 2)), 0);
    const SezionePalo& s = SezioniPali[2];
    EXPECT_EQ(s.Calcestruzzo, 7);
    EXPECT_EQ(s.Acciaio, -1);
    EXPECT_EQ(s.Esistente, 1);
    EXPECT_FLOAT_EQ(s.FCCalcestruzzo, 1.2f);
    EXPECT_FLOAT_EQ(s.FCAcciaio, 0.9f);
    EXPECT_EQ(s.NumeroBarre, 8);  // halves away from zero
    EXPECT_FLOAT_EQ(s.DiametroBarre, 2.0f);
    EXPECT_FLOAT_EQ(s.Copriferro, 4.0f);
    EXPECT_FLOAT_EQ(s.DiametroStaffe, -0.8f);  // stored as typed, no range check
    EXPECT_FLOAT_EQ(s.MomentoManuale, 0.5f);
    EXPECT_EQ(s.Stato, kSezioneAssegnata);
    EXPECT_EQ(s.Nome.rifilato(), "Palo 2");
    EXPECT_FLOAT_EQ(s.Lunghezza, 1200.0f);
    EXPECT_FLOAT_EQ(s.Diametro, 52.0f);
    EXPECT_EQ(s.NumeroElemento, 22);
    // The other rows are not touched.
    EXPECT_EQ(SezioniPali[1].Stato, kSezioneNonAssegnata);
    EXPECT_EQ(SezioniPali[3].NumeroBarre, 8);
}

// A section held with more decimals than the panel shows (read from a job):
// "Assegna" with the panel as shown writes it back whole, to its own row and
// to another; a box typed is read.
TEST_F(SezioniTre, AssignWithThePanelAsShownKeepsTheValuesWhole) {
    SezionePalo& s = SezioniPali[2];
    s.Stato = kSezioneAssegnata;
    s.FCCalcestruzzo = 1.2345f;   // shown "1.23"
    s.FCAcciaio = 1.0051f;        // "1.01"
    s.DiametroBarre = 1.6666f;    // "16.67" mm
    s.DiametroStaffe = 0.8004f;   // "8.00" mm
    s.Copriferro = 4.5555f;       // "45.56" mm
    s.MomentoManuale = 1234.5678f;  // "1234.568"
    const SezionePalo prima = s;
    PannelloPali p;
    int errore = 0;
    ASSERT_TRUE(PannelloDaSezione(2, p, errore));
    EXPECT_EQ(p.Testo[1], "1.23");
    ASSERT_EQ(AssegnaSezioniPali(p, {2, 1}), 0);
    for (Long k : {2, 1}) {
        SCOPED_TRACE(k);
        const SezionePalo& r = SezioniPali[k];
        EXPECT_EQ(r.FCCalcestruzzo, prima.FCCalcestruzzo);
        EXPECT_EQ(r.FCAcciaio, prima.FCAcciaio);
        EXPECT_EQ(r.DiametroBarre, prima.DiametroBarre);
        EXPECT_EQ(r.DiametroStaffe, prima.DiametroStaffe);
        EXPECT_EQ(r.Copriferro, prima.Copriferro);
        EXPECT_EQ(r.MomentoManuale, prima.MomentoManuale);
    }
    p.Testo[1] = "1.5";
    p.Testo[4] = "20";
    ASSERT_EQ(AssegnaSezioniPali(p, {2}), 0);
    EXPECT_FLOAT_EQ(SezioniPali[2].FCCalcestruzzo, 1.5f);
    EXPECT_FLOAT_EQ(SezioniPali[2].DiametroBarre, 2.0f);
    EXPECT_EQ(SezioniPali[2].Copriferro, prima.Copriferro);
}

TEST_F(SezioniTre, AssignToAllAndBarRounding) {
    const std::vector<std::pair<std::string, Integer>> barre{
        {"-2.5", -3}, {"2.5", 3}, {"2.49", 2}, {"32767", 32767}, {"-32768.4", -32768}, {"0", 0}};
    for (const auto& [testo, atteso] : barre) {
        PannelloPali p;
        p.Testo[3] = testo;
        ASSERT_EQ(AssegnaSezioniPali(p, RigheScelteCarattPali(true, 1)), 0) << testo;
        for (Long k = 1; k <= 3; ++k) {
            EXPECT_EQ(SezioniPali[k].NumeroBarre, atteso) << testo;
            EXPECT_EQ(SezioniPali[k].Stato, kSezioneAssegnata);
            EXPECT_EQ(SezioniPali[k].Calcestruzzo, 4);
            EXPECT_FLOAT_EQ(SezioniPali[k].FCCalcestruzzo, 1.0f);
            EXPECT_FLOAT_EQ(SezioniPali[k].DiametroStaffe, 1.0f);
            EXPECT_EQ(SezioniPali[k].NumeroElemento, 20 + k);
        }
    }
}

TEST_F(SezioniTre, AssignThatCannotCompleteChangesNothing) {
    const Vettore<SezionePalo> prima = SezioniPali;
    struct Caso {
        std::string barre;
        bool tutti;
        Long isel;
        int errore;
    };
    const std::vector<Caso> casi{
        {"32767.5", false, 1, 6}, {"-32768.5", true, 1, 6}, {"100000", true, 1, 6},
        {"8", false, 4, 9},  // an empty grid row below the last pile
        {"8", false, 19, 9},
    };
    for (const Caso& c : casi) {
        PannelloPali p;
        p.Testo[3] = c.barre;
        EXPECT_EQ(AssegnaSezioniPali(p, RigheScelteCarattPali(c.tutti, c.isel)), c.errore) << c.barre;
        EXPECT_EQ(SezioniPali, prima) << c.barre;
    }
    // The sections shorter than the list of pile elements.
    Mod.NumeroElementiPali = 5;
    EXPECT_EQ(AssegnaSezioniPali(PannelloPali{}, RigheScelteCarattPali(true, 1)), 9);
    EXPECT_EQ(RimuoviSezioniPali(RigheScelteCarattPali(true, 1)), 9);
    EXPECT_EQ(SezioniPali, prima);
}

TEST_F(SezioniTre, RemoveGivesTheDefaultWithTheRowsGeometry) {
    ASSERT_EQ(RimuoviSezioniPali(RigheScelteCarattPali(false, 2)), 0);
    SezionePalo atteso = SezionePaloDefault();
    atteso.Lunghezza = 1200.0f;
    atteso.Diametro = 52.0f;
    atteso.NumeroElemento = 22;
    EXPECT_EQ(SezioniPali[2], atteso);
    EXPECT_EQ(SezioniPali[2].Nome.rifilato(), "");
    EXPECT_EQ(SezioniPali[2].Calcestruzzo, 3);
    EXPECT_EQ(SezioniPali[2].Acciaio, 4);
    EXPECT_FLOAT_EQ(SezioniPali[2].FCCalcestruzzo, 1.35f);
    EXPECT_EQ(SezioniPali[2].NumeroBarre, 8);
    EXPECT_FLOAT_EQ(SezioniPali[2].DiametroBarre, 1.6f);
    EXPECT_EQ(SezioniPali[2].Stato, kSezioneNonAssegnata);
    EXPECT_EQ(SezioniPali[1].Nome.rifilato(), "Palo 1");
    EXPECT_EQ(RimuoviSezioniPali({4}), 9);
}

TEST(CarattPaliTesti, BoxesNormalisedOnLeaving) {
    struct Caso {
        const char* testo;
        int casella;
        const char* atteso;
    };
    const std::vector<Caso> casi{
        {"0,5", 7, "0.500"}, {"1,2", 1, "1.200"}, {"7.6", 3, "8"},   {"2.5", 3, "3"},
        {"-2.5", 3, "-3"},   {"35", 5, "35.000"}, {"-0,0001", 6, "0.000"},
        // A text that is not a number stays as typed, for "Assegna" to
        // refuse: read as 0 it would pass for a bar count or a cover.
        {"abc", 4, "abc"},   {"", 5, ""},         {"1.5e2", 2, "1.5e2"},
    };
    for (const Caso& c : casi) EXPECT_EQ(NormalizzaCasellaPali(c.testo, c.casella), c.atteso) << c.testo;
}

// The panel's ranges before "Assegna": the confidence factors only for an
// existing material, the cover against the narrowest chosen pile (rows of
// 51, 52 and 53 cm), the messages in the program's language.
TEST_F(SezioniTre, PanelRangesBeforeAssigning) {
    struct Caso {
        int casella;
        const char* testo;
        Integer esistente;
        bool tutti;
        const char* messaggio;  // empty: the panel passes
    } casi[] = {
        {1, "0", 1, false, "Valore non valido per \"F.C. Calcestruzzo [-]\": \"0\" (ammesso oltre 0 fino a 100)."},
        {1, "0", 0, false, ""},  // not an existing material: the factor is not used
        {2, "abc", 1, false, "\"F.C. Acciaio Arm. [-]\": \"abc\""},
        {3, "1000.4", 0, false, ""},
        {3, "1001", 0, false, "\"Num. Barre Long. [-]\": \"1001\" (ammesso da 0 a 1000)."},
        {5, "255", 0, true, "(ammesso da 0 a meno di 255.0 mm, metà del diametro del palo (elemento n. 21))."},
        {5, "254,9", 0, true, ""},
        {5, "255", 0, false, ""},  // row 2 alone (52 cm): below its half
        {7, "1e3", 0, false, "\"Mom. Res Manuale [daN cm]\": \"1e3\""},
    };
    for (const Caso& c : casi) {
        PannelloPali p;
        p.Esistente = c.esistente;
        p.Testo[static_cast<std::size_t>(c.casella)] = c.testo;
        const std::string m = CampoNonValidoPali(p, RigheScelteCarattPali(c.tutti, 2));
        if (*c.messaggio == '\0')
            EXPECT_EQ(m, "") << c.testo;
        else
            EXPECT_NE(m.find(c.messaggio), std::string::npos) << m;
    }
    Mod.LinguaInglese = 1;
    PannelloPali p;
    p.Testo[4] = "-16";
    EXPECT_EQ(CampoNonValidoPali(p, {1}),
              "Value not valid for \"Diam. Armatura Long. [mm]\": \"-16\" (allowed above 0 up to 100 mm).");
    Mod.LinguaInglese = 0;
    // Through "Assegna": nothing changes, and -1 says why.
    const Vettore<SezionePalo> prima = SezioniPali;
    std::string rifiuto;
    EXPECT_EQ(AssegnaSezioniPaliVerificate(p, {1, 2, 3}, rifiuto), -1);
    EXPECT_NE(rifiuto.find("Diam. Armatura Long."), std::string::npos);
    EXPECT_EQ(SezioniPali, prima);
    p.Testo[4] = "16";
    EXPECT_EQ(AssegnaSezioniPaliVerificate(p, {1, 2, 3}, rifiuto), 0);
    EXPECT_EQ(rifiuto, "");
    EXPECT_EQ(SezioniPali[3].Stato, kSezioneAssegnata);
}

// Closing the dialog after "Assegna" or "Rimuovi": a field the pile run
// reads changed in a pile element's section clears the pile capacity and
// settlement results, with the warning; a section written again as it
// stood, the name alone, a change undone, or nothing, clears nothing.
TEST_F(SezioniTre, ClosingAfterAChangedSectionClearsThePileResults) {
    const std::string avviso = "La variazione delle armature e dei materiali dei pali comporta l'annullamento dei "
                               "calcoli di portanza e cedimenti dei pali eseguiti";
    // "Assegna" on row 3 (assigned, the panel's design values) with one box
    // or list changed.
    const auto assegna = [](const std::function<void(PannelloPali&)>& cambia) {
        return [cambia] {
            PannelloPali p;
            int errore = 0;
            ASSERT_TRUE(PannelloDaSezione(3, p, errore));
            cambia(p);
            ASSERT_EQ(AssegnaSezioniPali(p, {3}), 0);
        };
    };
    struct Caso {
        const char* nome;
        std::function<void()> azione;
        bool annulla;
    };
    const Caso casi[] = {
        {"bars 8 -> 12", assegna([](PannelloPali& p) { p.Testo[3] = "12"; }), true},
        {"bar diameter", assegna([](PannelloPali& p) { p.Testo[4] = "18.000"; }), true},
        {"stirrup diameter", assegna([](PannelloPali& p) { p.Testo[6] = "10.000"; }), true},
        {"cover", assegna([](PannelloPali& p) { p.Testo[5] = "40.000"; }), true},
        {"concrete class", assegna([](PannelloPali& p) { p.Calcestruzzo = 5; }), true},
        {"steel grade", assegna([](PannelloPali& p) { p.Acciaio = 2; }), true},
        {"existing material", assegna([](PannelloPali& p) { p.Esistente = 1; }), true},
        {"concrete confidence factor", assegna([](PannelloPali& p) { p.Testo[1] = "1.200"; }), true},
        {"steel confidence factor", assegna([](PannelloPali& p) { p.Testo[2] = "1.100"; }), true},
        {"manual moment", assegna([](PannelloPali& p) { p.Testo[7] = "100000.000"; }), true},
        {"every pile", [] { ASSERT_EQ(AssegnaSezioniPali(PannelloPali{}, RigheScelteCarattPali(true, 1)), 0); }, true},
        {"a section from the structural design assigned as it stands",
         [] {
             PannelloPali p;
             int errore = 0;
             ASSERT_TRUE(PannelloDaSezione(2, p, errore));
             ASSERT_EQ(AssegnaSezioniPali(p, {2}), 0);  // state 2 -> 1 only
         },
         true},
        {"assigned section removed", [] { ASSERT_EQ(RimuoviSezioniPali({3}), 0); }, true},
        {"nothing", [] {}, false},
        {"assigned again as it stands", assegna([](PannelloPali&) {}), false},
        {"values retyped in other forms",
         assegna([](PannelloPali& p) {
             p.Testo[3] = "8.4";
             p.Testo[4] = "16";
             p.Testo[5] = "35,0";
         }),
         false},
        {"changed and assigned back",
         [&] {
             assegna([](PannelloPali& p) { p.Testo[3] = "12"; })();
             assegna([](PannelloPali& p) { p.Testo[3] = "8"; })();
         },
         false},
        {"default section removed again (its name only goes)", [] { ASSERT_EQ(RimuoviSezioniPali({1}), 0); }, false},
    };
    for (const Caso& c : casi)
        for (bool perCalcolo : {false, true}) {
            SetUp();
            registro.messaggi.clear();
            Mod.ArmatureDefinite = 1;
            for (Long* f : {&Mod.FlagWinklerSup, &Mod.FlagPortanzaSup, &Mod.FlagCedimentiSup, &Mod.FlagWinklerPali,
                            &Mod.FlagPortanzaPali, &Mod.FlagCedimentiPali})
                *f = 1;
            StatoFinestra().TipoVista = 23;  // a view of pile results
            const IstantaneaCarattPali apertura = IstantaneaSezioniPali();
            c.azione();
            EXPECT_EQ(SezioniPaliCambiate(apertura), c.annulla) << c.nome;
            EXPECT_EQ(ChiudiCarattPali(apertura, perCalcolo), c.annulla) << c.nome;
            // Results cleared from the ribbon: the view goes back to the model
            // (the pile run shows its own).
            EXPECT_EQ(StatoFinestra().TipoVista, c.annulla && !perCalcolo ? 0 : 23) << c.nome;
            StatoFinestra() = StatoFinestraPrincipale{};
            EXPECT_EQ(Mod.FlagPortanzaPali, c.annulla ? 0 : 1) << c.nome;
            EXPECT_EQ(Mod.FlagCedimentiPali, c.annulla ? 0 : 1) << c.nome;
            EXPECT_EQ(Mod.FlagWinklerPali + Mod.FlagWinklerSup + Mod.FlagPortanzaSup + Mod.FlagCedimentiSup, 4)
                << c.nome;
            // Opened by the pile run's question, the run computes them again:
            // no warning.
            std::vector<std::string> testi;
            for (const Messaggio& m : registro.messaggi) testi.push_back(m.testo);
            EXPECT_EQ(testi, c.annulla && !perCalcolo ? std::vector<std::string>{avviso} : std::vector<std::string>{})
                << c.nome << (perCalcolo ? " (pile run)" : "");
            if (!registro.messaggi.empty()) {
                EXPECT_EQ(registro.messaggi[0].titolo, "Attenzione!");
                EXPECT_EQ(registro.messaggi[0].icona, Icona::Avviso);
            }
            TearDown();
        }
}

// "Ok" puts the assigned sections in use (ArmatureDefinite): results
// computed without them are stale; with no section assigned, nothing
// changes for the run.
TEST_F(SezioniTre, OkPuttingAssignedSectionsInUseClearsThePileResults) {
    for (bool assegnate : {true, false}) {
        SetUp();
        registro.messaggi.clear();
        if (!assegnate)
            for (Long k = 1; k <= 3; ++k) SezioniPali[k].Stato = kSezioneNonAssegnata;
        Mod.ArmatureDefinite = 0;
        Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
        const IstantaneaCarattPali apertura = IstantaneaSezioniPali();
        Mod.ArmatureDefinite = 1;
        EXPECT_EQ(ChiudiCarattPali(apertura, false), assegnate);
        EXPECT_EQ(Mod.FlagPortanzaPali + Mod.FlagCedimentiPali, assegnate ? 0 : 2);
        EXPECT_EQ(registro.messaggi.size(), assegnate ? 1u : 0u);
        TearDown();
    }
    // Without pile results: nothing to clear, no warning.
    SetUp();
    registro.messaggi.clear();
    const IstantaneaCarattPali apertura = IstantaneaSezioniPali();
    ASSERT_EQ(RimuoviSezioniPali({3}), 0);
    EXPECT_FALSE(ChiudiCarattPali(apertura, false));
    EXPECT_TRUE(registro.messaggi.empty());
    Mod.LinguaInglese = 1;
    EXPECT_EQ(TestoAvvisoSezioniPali(), "The variation of the pile reinforcement and materials results in the "
                                        "cancellation of pile capacity and settlement calculations.");
}

// The close box: what "Assegna" and "Rimuovi" wrote is put back, every
// field of every row, with ArmatureDefinite; the results stay, nothing is
// said.
TEST_F(SezioniTre, TheCloseBoxPutsTheSectionsBack) {
    registro.messaggi.clear();
    Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;
    const Vettore<SezionePalo> prima = SezioniPali;
    const Long armature = Mod.ArmatureDefinite;
    const IstantaneaCarattPali apertura = IstantaneaSezioniPali();
    ASSERT_EQ(RimuoviSezioniPali({1, 3}), 0);
    SezioniPali[2].Nome = "P80";
    SezioniPali[2].NumeroBarre = 14;
    Mod.ArmatureDefinite = armature == 0 ? 1 : 0;
    RipristinaSezioniPali(apertura);
    EXPECT_TRUE(SezioniPali == prima);
    EXPECT_EQ(Mod.ArmatureDefinite, armature);
    EXPECT_EQ(Mod.FlagPortanzaPali + Mod.FlagCedimentiPali, 2);
    EXPECT_TRUE(registro.messaggi.empty());
    Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 0;
}
