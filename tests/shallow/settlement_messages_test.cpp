// The warnings and errors of the settlement log, read from the point
// states and codes, and the deepest level kept for the archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "shallow/settlement/settlement_messages.h"
#include "shallow/settlement/settlement_points.h"
#include "tests/shallow/settlement_test_support.h"

namespace {

using namespace vantora;
using vantora::test::ModelloCedimenti;

// Points of elements by kind: (element, type, number of points).
struct Blocco {
    Long elemento;
    const char* tipo;
    Long punti;
    Long stato;
};

void Punti(const std::vector<Blocco>& blocchi, Long nCmb) {
    Ris.PuntiCedimento.ridimensiona(0);
    for (const auto& b : blocchi)
        for (Long k = 0; k < b.punti; ++k) {
            const bool plinto = std::string(b.tipo).rfind("PLN", 0) == 0;
            PuntoCedimento p = NuovoPuntoCedimento(b.elemento, b.tipo, plinto, nCmb);
            p.CodiciErrore[0] = b.stato;
            p.Calcolato = 1;
            const Long i = Ris.PuntiCedimento.limite() + 1;
            Ris.PuntiCedimento.ridimensionaConservando(i);
            Ris.PuntiCedimento[i] = p;
        }
}

TEST(MessaggiCedimenti, RigheDegliStatiEDeiCodici) {
    const std::string base = "Quota della fondazione oltre lo spessore della stratigrafia di terreno nell'elemento ";
    struct Caso {
        const char* nome;
        std::vector<Blocco> blocchi;
        std::vector<std::pair<Long, Long>> codici;  // (point, code at position 2)
        std::string atteso;
    };
    const Caso casi[] = {
        {"nessun codice", {{1, "TRV", 3, 0}, {2, "PLN 1", 9, 0}}, {}, ""},
        {"plinto: una riga per combinazione, non nove",
         {{2, "PLN 1", 9, 0}},
         {{1, 26}, {2, 26}, {3, 26}, {4, 26}, {5, 26}, {6, 26}, {7, 26}, {8, 26}, {9, 26}},
         "Sforzo Normale inammissibile nell'elemento: E2 nella Cmb: 007.\\par "},
        {"trave oltre la stratigrafia: una riga", {{1, "TRV", 6, 8}}, {}, base + "E1.\\par "},
        {"due elementi consecutivi in stato 8", {{1, "TRV", 3, 8}, {3, "PLT", 4, 8}}, {},
         base + "E1.\\par " + base + "E3.\\par "},
        {"plinto in stato 8 con codici: prima la base",
         {{2, "PLN 1", 9, 8}},
         {{1, 27}, {2, 27}},
         base + "E2.\\par Impossibile equilibrare la sollecitazione flettente nell'elemento: E2 nella Cmb: 007.\\par "},
        {"errore di calcolo", {{3, "PLT", 4, 9}}, {},
         "Errore di calcolo (coefficiente di Poisson non ammissibile) nell'elemento E3.\\par "},
    };
    for (const auto& k : casi) {
        ModelloCedimenti m;
        m.Prepara(3, 7, {3, 7});
        Punti(k.blocchi, 2);
        for (const auto& [p, c] : k.codici) Ris.PuntiCedimento[p].CodiciErrore[2] = c;
        EXPECT_EQ(TestoErroriCedimenti(), k.atteso) << k.nome;
    }
}

TEST(MessaggiCedimenti, PressioniNulleUnaRigaPerPuntoENotaUnaVolta) {
    ModelloCedimenti m;
    m.Prepara(3, 1, {1});
    Punti({{3, "PLT", 4, 0}}, 1);
    Ris.PuntiCedimento[1].CodiciErrore[0] = -1;
    Ris.PuntiCedimento[3].CodiciErrore[0] = -1;
    const std::string riga = "Attenzione! Elemento E3 ha nodi con pressioni nulle (*).\\par ";
    EXPECT_EQ(TestoErroriCedimenti(), riga + riga + NotaPressioniNulle());
    EXPECT_EQ(NotaPressioniNulle().rfind("\\par (*)Attenzione, non si tratta di un errore di calcolo", 0), 0u);
    // Points not marked as computed are never reported.
    for (Long p = 1; p <= 4; ++p) Ris.PuntiCedimento[p].Calcolato = 0;
    EXPECT_EQ(TestoErroriCedimenti(), "");
}

TEST(MessaggiCedimenti, LivelliMassimi) {
    // Two points reaching their deformable depth at levels 4 and 6; a point
    // in state 8 does not count.
    ModelloCedimenti m;
    m.Prepara(2, 1, {1});
    Punti({{1, "TRV", 2, 0}, {2, "TRV", 1, 8}}, 1);
    const Single quote[7] = {0, 100, 100, 150, 200, 250, 300};
    for (Long p = 1; p <= 3; ++p) {
        Ris.PuntiCedimento[p].Quote.ridimensiona(6);
        for (Long L = 1; L <= 6; ++L) Ris.PuntiCedimento[p].Quote[L] = quote[L];
    }
    Ris.PuntiCedimento[1].Profondita[1] = 200.0f - 0.01f + 0.01f;  // level 4
    Ris.PuntiCedimento[2].Profondita[1] = 300.01f;                  // level 6
    Ris.PuntiCedimento[3].Profondita[1] = 10000;
    Ris.MaxLivelliCedimento = 0;
    TestoErroriCedimenti();
    EXPECT_EQ(Ris.MaxLivelliCedimento, 6);
}

}  // namespace
