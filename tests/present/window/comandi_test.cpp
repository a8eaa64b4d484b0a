#include "present/window/comandi.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/model.h"

namespace vantora::ui {
namespace {

class ComandiTest : public ::testing::Test {
protected:
    void SetUp() override { Mod = Modello{}; }
};

std::vector<Long> Ids(const std::vector<ControlloRibbon>& controlli) {
    std::vector<Long> ids;
    for (const ControlloRibbon& c : controlli) ids.push_back(c.id);
    return ids;
}

const ControlloRibbon* Trova(const TabellaRibbon& t, Long id) {
    for (const ControlloRibbon* c : ControlliDellaTabella(t))
        if (c->id == id) return c;
    return nullptr;
}

TEST_F(ComandiTest, GroupsAndControlsInTheirOrder) {
    const TabellaRibbon t = TabellaComandi();
    EXPECT_EQ(t.applicazione.id, 99);
    EXPECT_EQ(t.applicazione.didascalia, "&File");
    EXPECT_EQ(t.applicazione.icona, "Quellix");
    EXPECT_EQ(Ids(t.applicazione.menu), (std::vector<Long>{100, 101, 102, 170, 1004, 103}));
    EXPECT_EQ(Ids(t.accessoRapido), (std::vector<Long>{98, 1198}));
    EXPECT_EQ(t.scheda.didascalia, "Vantora - Verifiche geotecniche");

    struct Gruppo {
        const char* didascalia;
        std::vector<Long> ids;
    };
    const std::vector<Gruppo> attesi = {
        {"File", {400, 401, 402}},
        {"Edita proprietà", {320, 321, 326, 322, 323, 325, 324, 327}},
        {"Visualizza", {310, 314, 313, 312, 311, 315}},
        {"Impostazioni e calcolo", {140, 105, 155}},
        {"Relazione", {166, 167}},
        {"Risultati", {160, 161, 162, 163, 164, 165}},
    };
    ASSERT_EQ(t.scheda.gruppi.size(), attesi.size());
    for (std::size_t g = 0; g < attesi.size(); ++g) {
        EXPECT_EQ(t.scheda.gruppi[g].didascalia, attesi[g].didascalia);
        EXPECT_EQ(Ids(t.scheda.gruppi[g].controlli), attesi[g].ids) << attesi[g].didascalia;
    }

    struct Elenco {
        Long id;
        std::vector<Long> voci;
        int icone;
    };
    for (const Elenco& e : std::vector<Elenco>{
             {326, {410, 411, 412, 413, 0, 414, 415, 416, 417, 0, 418}, 16},
             {325, {130, 131, 132, 133, 134, 135, 136, 137, 138, 139}, 16},
             {105, {106, 107, 108, 104}, 32},
             {155, {150, 151, 152, 153, 154, 156}, 32},
             {160, {158, 159}, 16},
             {161, {200, 201, 204, 203, 206, 202, 205}, 16},
             {162, {211, 215, 216, 225, 212, 213, 214, 210}, 16},
             {164, {220, 221, 223, 222, 224}, 16},
             {165, {231, 233}, 16},
         }) {
        const ControlloRibbon* c = Trova(t, e.id);
        ASSERT_NE(c, nullptr) << e.id;
        EXPECT_TRUE(c->tipo == TipoControllo::TendinaGrande || c->tipo == TipoControllo::TendinaPiccola) << e.id;
        EXPECT_EQ(Ids(c->voci), e.voci) << e.id;
        EXPECT_EQ(c->dimensioneIconeVoci, e.icone) << e.id;
    }
    EXPECT_EQ(Trova(t, 163)->tipo, TipoControllo::PulsanteGrande);
}

TEST_F(ComandiTest, SeparatorsAreThirtyEightUnderscoresWithIdZero) {
    const TabellaRibbon t = TabellaComandi();
    const ControlloRibbon* filtro = Trova(t, 326);
    ASSERT_NE(filtro, nullptr);
    int separatori = 0;
    for (const ControlloRibbon& v : filtro->voci) {
        if (v.tipo != TipoControllo::Separatore) continue;
        ++separatori;
        EXPECT_EQ(v.id, 0);
        EXPECT_EQ(v.didascalia, std::string(38, '_'));
    }
    EXPECT_EQ(separatori, 2);
}

TEST_F(ComandiTest, PulsTextOfUnlistedIdsIsEmptyInBothLanguages) {
    for (Integer lingua : {0, 1}) {
        Mod.LinguaInglese = lingua;
        for (Long id : {400, 401, 402, 0, 999, 99, 157, 1199, -1}) EXPECT_EQ(PulsText(id), "") << id;
    }
}

TEST_F(ComandiTest, TextsByLanguage) {
    struct Caso {
        Long id;
        const char* italiano;
        const char* inglese;
    };
    const Caso casi[] = {
        // Kept Italian in English.
        {225, "Cedimenti dei singoli elementi", "Cedimenti e tensioni dei singoli elementi"},
        {325, "Assegna proprietà", "Assegna proprietà"},
        {1004, "Salva File Risultati Avanzati", "Salva File Risultati Avanzati"},
        // Borrowed captions.
        {132, "Stratigrafia", "Stratigraphy"},
        {200, "Stato di progetto", "Check"},
        // Same Italian, different English.
        {201, "Portanza verticale - Valore massimo", "Bearing capacity - Maximum value"},
        {221, "Portanza verticale - Valore massimo", "Capacity in compression - Maximum value"},
        {204, "Portanza verticale - Tutti i risultati", "Bearing capacity - All results"},
        {223, "Portanza verticale - Tutti i risultati", "Capacity in compression - All results"},
        {165, "Cedimenti  fond.prof.", "Settlement d.f."},
        {10, "Risultati portanza fondazioni superficiali", "Results shallow foundations bearing capacity"},
        {14, "Risultati cedimenti fondazioni profonde", "Results deep foundations settlement"},
        {1198, "&Informazioni su...", "&Info about.."},
        {98, "&Manuale", "&Manual"},
        {139, "Pali - tipologia di vincolo in testa", "Assign top release type"},
        {315, "Pan", "Pan"},
    };
    for (const Caso& c : casi) {
        Mod.LinguaInglese = 0;
        EXPECT_EQ(PulsText(c.id), c.italiano) << c.id;
        Mod.LinguaInglese = 1;
        EXPECT_EQ(PulsText(c.id), c.inglese) << c.id;
    }
}

TEST_F(ComandiTest, EveryCommandOfTheRibbonHasItsTextsAndTheBorrowedOnes) {
    for (Integer lingua : {0, 1}) {
        Mod.LinguaInglese = lingua;
        const TabellaRibbon t = TabellaComandi();
        std::set<Long> visti;
        for (const ControlloRibbon* c : ControlliDellaTabella(t)) {
            visti.insert(c->id);
            const Long testo = c->id >= 400 && c->id <= 402 ? c->id - 300 : c->id;
            EXPECT_FALSE(PulsText(testo).empty()) << c->id;
            // Icon-only controls carry their text as tooltip.
            if (c->didascalia.empty()) {
                EXPECT_EQ(c->suggerimento, PulsText(c->id)) << c->id;
            } else if (c->id != 132 && c->id != 200) {
                EXPECT_EQ(c->didascalia, PulsText(testo)) << c->id;
            }
        }
        EXPECT_EQ(visti.size(), 89u);
        EXPECT_EQ(Trova(t, 132)->didascalia, PulsText(140));
        EXPECT_EQ(Trova(t, 200)->didascalia, PulsText(220));
        EXPECT_EQ(Trova(t, 160)->suggerimento, PulsText(150));
        EXPECT_EQ(Trova(t, 161)->suggerimento, PulsText(10));
        EXPECT_EQ(Trova(t, 165)->suggerimento, PulsText(14));
    }
}

TEST_F(ComandiTest, EnglishRibbonAndIcons) {
    Mod.LinguaInglese = 1;
    const TabellaRibbon t = TabellaComandi();
    EXPECT_EQ(t.scheda.didascalia, "Vantora - Geotechnical checks");
    std::vector<std::string> gruppi;
    for (const GruppoRibbon& g : t.scheda.gruppi) gruppi.push_back(g.didascalia);
    EXPECT_EQ(gruppi, (std::vector<std::string>{"File", "Edit properties", "View", "Settings and calculation",
                                                "Report", "Control of calculation results"}));
    EXPECT_EQ(Trova(t, 400)->didascalia, "&Open");
    struct Icona {
        Long id;
        const char* chiave;
    };
    for (const Icona& i : {Icona{100, "apri"}, Icona{1004, ""}, Icona{103, "exit"}, Icona{98, ""},
                           Icona{402, "savas16"}, Icona{327, "info"}, Icona{156, ""}, Icona{154, "cpcp"},
                           Icona{165, "riscp"}, Icona{158, ""}, Icona{140, "strrr"}})
        EXPECT_EQ(Trova(t, i.id)->icona, i.chiave) << i.id;
}

}  // namespace
}  // namespace vantora::ui
