// The settings table read by the settings-block writer and readers, the old
// binary runs and the registry routines: the places it gives every setting
// must neither overlap nor leave holes, and a factor must keep its check.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/setting_factors.h"
#include "core/settings.h"
#include "core/settings_fields.h"

using namespace vantora;

namespace {

// Where each value of the table stands, as "where -> setting and index".
template <typename Chiave>
void Occupa(std::map<Chiave, std::string>& posti, const Chiave& chiave, const CampoImpostazioni& c, int k) {
    const std::string chi = std::string(c.nome) + " " + std::to_string(k);
    const auto [it, nuovo] = posti.emplace(chiave, chi);
    EXPECT_TRUE(nuovo) << chi << " stands where " << it->second << " stands";
}

bool Reale(const PrimoValore& v) { return std::holds_alternative<Single*>(v); }
bool Intero(const PrimoValore& v) {
    return std::holds_alternative<Long*>(v) || std::holds_alternative<Integer*>(v);
}

}  // namespace

// A factor whose name the factor list does not know would lose its range
// check in every reader without a word; a row that forgets its flag, too.
TEST(CampiImpostazioni, EveryFactorKeepsItsCheck) {
    std::set<std::string> nellaTabella;
    for (const CampoImpostazioni& c : CampiImpostazioni()) {
        if (c.celle.tabella >= 0) {
            for (int k = 0; k < c.n; ++k)
                EXPECT_EQ(IntervalloValore(c, k) != nullptr, CellaValore(c, k).colonna <= 5) << c.nome << " " << k;
            continue;
        }
        const FattoreImpostazioni* f = FattoreDaCodice(c.nome);
        EXPECT_EQ(c.fattore, f != nullptr) << c.nome;
        if (f != nullptr) {
            EXPECT_EQ(IntervalloValore(c, 0), f->intervallo) << c.nome;
            EXPECT_EQ(std::get<Single*>(ValoreCampo(c, 0)), &(Imp.*(f->campo))) << c.nome;
            nellaTabella.insert(c.nome);
        }
    }
    // Every factor that a calculation divides by travels with the settings.
    for (const char* codice : {"R1Portanza", "R3PortanzaBisN2", "FSCaricoApplicatoWinkler", "FattoreCorrelazioneTrasversale",
                               "CoeffResistenzaLaterale", "M2CuSismico"})
        EXPECT_TRUE(nellaTabella.count(codice)) << codice;
}

// The block runs from line 1 to line 110, each line once, in table order;
// a value's form fits its setting.
TEST(CampiImpostazioni, BlockLinesFollowEachOtherWithoutGaps) {
    std::map<std::pair<int, int>, std::string> posti;  // (line, value on the line)
    std::map<int, int> valoriPerRiga;
    int ultima = 0;
    for (const CampoImpostazioni& c : CampiImpostazioni()) {
        if (c.forma == FormaBlocco::Assente) {
            EXPECT_EQ(c.riga, 0) << c.nome;
            continue;
        }
        for (int k = 0; k < c.n; ++k) {
            const int riga = c.riga + (c.perRiga > 0 ? k / c.perRiga : 0);
            EXPECT_GE(riga, ultima) << c.nome << " " << k;
            ultima = riga;
            Occupa(posti, std::pair{riga, valoriPerRiga[riga]++}, c, k);
            const PrimoValore v = ValoreCampo(c, k);
            if (c.forma == FormaBlocco::Testo) { EXPECT_TRUE(std::holds_alternative<std::string*>(v)) << c.nome; }
            if (c.forma == FormaBlocco::Marca) {
                EXPECT_TRUE(std::holds_alternative<std::monostate>(v)) << c.nome;
            }
            if (c.forma == FormaBlocco::Intero) { EXPECT_TRUE(Intero(v)) << c.nome; }
            if (DecimaliBlocco(c.forma) > 0 && !c.costante && std::string(c.nome) != "RiservatoK") {
                EXPECT_TRUE(Reale(v)) << c.nome;
            }
            if (c.seAssente != nullptr) { EXPECT_TRUE(Reale(v)) << c.nome; }
        }
    }
    ASSERT_EQ(valoriPerRiga.size(), 110u);
    EXPECT_EQ(valoriPerRiga.begin()->first, 1);
    EXPECT_EQ(valoriPerRiga.rbegin()->first, 110);
}

// Each old binary run holds 84 values: every position is taken once or,
// in the parameter run, deliberately dropped; each rule fits the type of
// its setting (a mismatch would fail only when an old file is read).
TEST(CampiImpostazioni, BinaryRunsTakeEveryPositionOnce) {
    struct Caso {
        RunBinaria run;
        std::set<int> scartate;
    };
    for (const Caso& caso : {Caso{RunBinaria::Impostazioni, {}}, Caso{RunBinaria::Parametri, {11, 74, 75, 81, 82}}}) {
        std::map<int, std::string> posti;
        for (const CampoImpostazioni& c : CampiImpostazioni()) {
            if (c.run != caso.run) continue;
            for (int k = 0; k < c.n; ++k) {
                Occupa(posti, c.posizione + k, c, k);
                const PrimoValore v = ValoreCampo(c, k);
                switch (c.regola) {
                    case RegolaBinaria::NonZero: EXPECT_FALSE(std::holds_alternative<std::string*>(v)); break;
                    case RegolaBinaria::ModuloDieci:
                    case RegolaBinaria::ModuloUno: EXPECT_TRUE(std::holds_alternative<Long*>(v)) << c.nome; break;
                    default: EXPECT_TRUE(Reale(v)) << c.nome; break;
                }
                if (c.regola == RegolaBinaria::Fattore && c.celle.tabella < 0) {
                    EXPECT_TRUE(c.fattore) << c.nome;
                }
            }
        }
        for (int posizione = 1; posizione <= 84; ++posizione)
            EXPECT_EQ(posti.count(posizione) == 0, caso.scartate.count(posizione) == 1) << posizione;
        EXPECT_EQ(posti.rbegin()->first, 84);
    }
}

// The registry values: each field of a value holds one setting, the spare
// ones none.
TEST(CampiImpostazioni, RegistryFieldsTakeEveryFieldOnce) {
    struct Caso {
        const char* valore;
        int campi;
        std::set<int> liberi;  // spare fields, and the length-unit code
    };
    const Caso casi[] = {
        {"Col_Picture", 9, {}},         {"Vis_Numera", 9, {}},     {"Uni_Misura", 5, {1}},
        {"Par_Super_1", 13, {}},        {"Par_Super_2", 13, {}},   {"Par_Super_3", 10, {9, 10}},
        {"Par_Super_CED", 8, {}},       {"Par_Prof_1", 18, {}},    {"Par_Prof_2", 18, {}},
        {"Par_Prof_3", 15, {11, 12, 13, 14, 15}},
    };
    std::map<std::string, std::map<int, std::string>> posti;
    for (const CampoImpostazioni& c : CampiImpostazioni()) {
        if (c.valoreRegistro == nullptr) continue;
        for (int k = 0; k < c.n; ++k) {
            Occupa(posti[c.valoreRegistro], c.campo + k, c, k);
            if (c.formaRegistro != FormaRegistro::Reale) { EXPECT_TRUE(Reale(ValoreCampo(c, k))) << c.nome; }
        }
    }
    EXPECT_EQ(posti.size(), std::size(casi));
    for (const Caso& caso : casi) {
        const auto& campi = posti[caso.valore];
        for (int campo = 1; campo <= caso.campi; ++campo)
            EXPECT_EQ(campi.count(campo) == 0, caso.liberi.count(campo) == 1) << caso.valore << " " << campo;
        EXPECT_LE(campi.rbegin()->first, caso.campi) << caso.valore;
    }
}

// The cells of the pile tables, in the order the block carries them.
TEST(CampiImpostazioni, PileCellsFollowTheBlockOrder) {
    std::map<int, const CampoImpostazioni*> perRiga;
    for (const CampoImpostazioni& c : CampiImpostazioni())
        if (c.celle.tabella >= 0) perRiga[c.riga] = &c;
    const struct {
        int riga;  // block line of the row's first value
        int k;
        CellaPali atteso;
        const char* nome;
    } casi[] = {
        {49, 5, {0, 0, 6}, "coefficiente di sicurezza dei pali (T.A.), statico, carico critico"},
        {51, 0, {0, 1, 1}, "coefficiente di sicurezza dei pali (T.A.), sismico, punta"},
        {55, 2, {1, 4, 3}, "coefficiente di resistenza dei pali, tabella 1, R1 sismico, bulbo"},
        {57, 6, {1, 5, 1}, "coefficiente di resistenza dei pali, tabella 1, R2 sismico, punta"},
        {65, 35, {2, 6, 6}, "coefficiente di resistenza dei pali, tabella 2, R3 sismico, carico critico"},
        {85, 23, {4, 6, 4}, "coefficiente di resistenza dei pali, tabella 4, R3 sismico, trazione"},
    };
    for (const auto& caso : casi) {
        ASSERT_TRUE(perRiga.count(caso.riga)) << caso.riga;
        const CampoImpostazioni& c = *perRiga[caso.riga];
        const CellaPali cella = CellaValore(c, caso.k);
        EXPECT_EQ(cella.tabella, caso.atteso.tabella) << caso.riga;
        EXPECT_EQ(cella.riga, caso.atteso.riga) << caso.riga;
        EXPECT_EQ(cella.colonna, caso.atteso.colonna) << caso.riga;
        EXPECT_EQ(NomeValore(c, caso.k), caso.nome);
        const auto t = static_cast<std::size_t>(caso.atteso.tabella);
        const auto r = static_cast<std::size_t>(caso.atteso.riga);
        const auto col = static_cast<std::size_t>(caso.atteso.colonna);
        const Single* atteso = t == 0 ? &Imp.SicurezzaPaliTA[r][col] : &Imp.CoeffResistenzaPali[t][r][col];
        EXPECT_EQ(std::get<Single*>(ValoreCampo(c, caso.k)), atteso) << caso.riga;
    }
}
