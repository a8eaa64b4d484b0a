#include "report/results_text/cedimenti.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/rtf.h"
#include "tests/support/fixture_risultati.h"
#include "report/results_text/scala_colori.h"

namespace vantora {
namespace {

using prova_risultati::Lavoro;

// Settlement points set up per test: each point of `elemento` with the
// values by combination position (1-based).
class Cedimenti : public ::testing::Test {
protected:
    Lavoro lavoro;
    void SetUp() override {
        Ris.PuntiCedimento.ridimensiona(0);
        Mod.FlagCedimentiSup = 1;
        Imp.MetodoCedimenti = 2;
        Mod.CmbCedimenti = {1, 2, 3};
        Mod.NumCmbCedimenti = 3;
        Mod.CombElementi.ridimensionaConservando(Mod.NumElementi, 3);
        Mod.CombElementi(1, 1).Tipo = 4;
        Mod.CombElementi(1, 1).Sisma = 0;
        Mod.CombElementi(1, 3).Tipo = 2;
        Mod.CombElementi(1, 3).Sisma = 0;
        // Combinations numbered 11 to 13 in columns 1 to 3.
        for (Long i = 1; i <= Mod.NumElementi; ++i)
            for (Long c = 1; c <= 3; ++c) Mod.CombElementi(i, c).Numero = 10 + c;
    }
    Long Punto(Long elemento, std::vector<Single> valori, const char* etichetta = "N", const char* tipo = nullptr) {
        const Long p = Ris.PuntiCedimento.limite() + 1;
        Ris.PuntiCedimento.ridimensionaConservando(p);
        PuntoCedimento& pt = Ris.PuntiCedimento[p];
        pt.Elemento = elemento;
        pt.Etichetta = etichetta;
        pt.Tipo = tipo ? tipo : Mod.Elementi[elemento].Tipo.str();
        const Long n = static_cast<Long>(valori.size());
        pt.Cedimento.ridimensiona(n);
        pt.CedimentoLibero.ridimensiona(n);
        pt.CaricoNetto.ridimensiona(n, 1);
        for (Long j = 1; j <= n; ++j) {
            pt.Cedimento[j] = valori[static_cast<std::size_t>(j - 1)];
            pt.CedimentoLibero[j] = 2 * valori[static_cast<std::size_t>(j - 1)];
            pt.CaricoNetto(j, 1) = -valori[static_cast<std::size_t>(j - 1)];
        }
        return p;
    }
    static std::string Testa(const char* nome) {
        return TestoRTF(std::string("Elemento: ") + nome, 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0);
    }
    // A line naming the combination of the column by its number, 10 more
    // than the column unless given.
    static std::string Riga(const char* etichetta, Single v, Long colonna, const std::string& fine, Long numero = 0) {
        return std::string(etichetta) + ValoreLunghezza(v, 18) + "  " + UnitaLunghezza(18, 1) + " in Cmb n. " +
               TestoNumeroCombinazione(numero != 0 ? numero : 10 + colonna) + "  " +
               NomeCombinazione(Mod.CombElementi(1, colonna).Tipo, Mod.CombElementi(1, colonna).Sisma) + fine;
    }
};

TEST_F(Cedimenti, LargestAndSmallestWithTheirCombinations) {
    Mod.ElencoMacroElementi = {0, 1};
    Mod.NumeroMacroElementi = 1;
    Punto(1, {-0.25f, -0.5f, -1.5f});
    Punto(1, {-0.3f, -1.0f, -0.4f});
    Mod.Elementi[1].CedEdometricoMax = 7.0f;  // as an earlier run left it
    const std::string s = TestoCedimenti(11);
    EXPECT_EQ(s, IntestazioneRTF() + TestoRTF("Cedimenti edometrici:", 20, 0, 1) + TestoRTF("\\par\\par ", 20, 0, 0) +
                     Testa("Trave 1") + Riga("Ced. max = ", 1.5f, 3, "\\par ") +
                     Riga("Ced. min  = ", 0.25f, 1, "\\par\\par ") + ChiusuraRTF());
    EXPECT_NE(s.find("1.500"), std::string::npos);
    // Named by the combinations' numbers, as the report names them, never
    // by their columns.
    EXPECT_NE(s.find(" in Cmb n. 013  SLE rare\\par "), std::string::npos) << s;
    EXPECT_NE(s.find(" in Cmb n. 011  SLE q.p.\\par"), std::string::npos) << s;
    // The text only reads the job; the run stores the largest settlement.
    EXPECT_EQ(Mod.Elementi[1].CedEdometricoMax, 7.0f);
    MassimiCedimentiUnita();
    EXPECT_EQ(Mod.Elementi[1].CedEdometricoMax, 1.5f);
}

TEST_F(Cedimenti, RangeOverUnitsAndStoredFieldsByMethodAndMode) {
    Punto(1, {-1.2f});
    Punto(2, {-0.8f});
    Punto(3, {-2.0f});
    Punto(4, {-0.1f});  // second mat element: the mat collects it
    TestoCedimenti(11);
    EXPECT_EQ(MaxScalaColori, 2.0f);
    EXPECT_EQ(MinScalaColori, 0.8f);
    MassimiCedimentiUnita();
    EXPECT_EQ(Mod.Elementi[3].CedEdometricoMax, 2.0f);
    EXPECT_EQ(Mod.Elementi[4].CedEdometricoMax, 0.0f);  // only the mat's first element

    Imp.MetodoCedimenti = 1;
    // The elastic method stores both maxima and keeps the oedometric one.
    MassimiCedimentiUnita();
    EXPECT_EQ(Mod.Elementi[3].CedEdometricoMax, 2.0f);
    const std::string libera = TestoCedimenti(16);
    EXPECT_NE(libera.find("Cedimenti elastici con espansione laterale libera:"), std::string::npos);
    EXPECT_NE(libera.find("Ced. min  = "), std::string::npos);
    EXPECT_EQ(Mod.Elementi[3].CedElasticoMax, 4.0f);  // free expansion: twice the restrained one here
    const std::string impedita = TestoCedimenti(17);
    EXPECT_NE(impedita.find("Cedimenti elastici con espansione laterale impedita:"), std::string::npos);
    EXPECT_NE(impedita.find("Ced. min = "), std::string::npos);
    EXPECT_EQ(Mod.Elementi[3].CedElasticoMaxImpedito, 2.0f);
}

// A mat names its combinations by the numbers of its resultant actions, as
// the report does; a column no action table holds is not named.
TEST_F(Cedimenti, MatNamesItsResultantsNumbers) {
    Mod.ElencoMacroElementi = {0, 3};
    Mod.NumeroMacroElementi = 1;
    Mod.CombMacroPlatee.ridimensionaConservando(1, 3);
    for (Long c = 1; c <= 3; ++c) Mod.CombMacroPlatee(1, c).Numero = 20 + c;
    Punto(3, {-0.25f, -0.5f, -1.5f});
    Punto(4, {-0.3f, -1.0f, -0.4f});
    const std::string s = TestoCedimenti(11);
    EXPECT_NE(s.find(Riga("Ced. max = ", 1.5f, 3, "\\par ", 23)), std::string::npos) << s;
    EXPECT_NE(s.find(Riga("Ced. min  = ", 0.25f, 1, "\\par\\par ", 21)), std::string::npos) << s;

    Mod.ElencoMacroElementi = {0, 1};
    Mod.CmbCedimenti = {1, 2, 9};  // column 9 is in no table
    Ris.PuntiCedimento.ridimensiona(0);
    Punto(1, {-0.25f, -0.5f, -1.5f});
    EXPECT_NE(TestoCedimenti(11).find(" in Cmb n. N.C.  \\par "), std::string::npos);
}

TEST_F(Cedimenti, TiesNameTheFirstAndDisPointsStayOut) {
    Mod.ElencoMacroElementi = {0, 2};
    Mod.NumeroMacroElementi = 1;
    Punto(2, {-0.5f, -0.5f, -0.2f});
    Punto(2, {-0.5f, -0.2f, -0.2f});
    Punto(2, {-9.0f, -9.0f, -9.0f}, "DIS 1", "PLN 1");  // never counted on a plinth
    TestoCedimenti(11);
    const std::string s = TestoCedimenti(11);
    EXPECT_NE(s.find(Riga("Ced. max = ", 0.5f, 1, "\\par ")), std::string::npos) << s;
    EXPECT_NE(s.find(Riga("Ced. min  = ", 0.2f, 3, "\\par\\par ")), std::string::npos) << s;
    EXPECT_EQ(ElencoPuntiElemento, (std::vector<Long>{0, 1, 2}));
}

// A unit without points prints N.C. and stores -1 (its map shows grey);
// positions beyond the current count are never read.
TEST_F(Cedimenti, UnitWithoutPointsAndShortCount) {
    Mod.ElencoMacroElementi = {0, 1, 2};
    Mod.NumeroMacroElementi = 2;
    Punto(2, {-0.4f, -0.6f, -5.0f});
    Mod.NumCmbCedimenti = 2;  // the third position is not read
    const std::string s = TestoCedimenti(11);
    EXPECT_NE(s.find(Testa("Trave 1") + "Ced. max = " + TestoRTF("N.C.", 18, 0, 0) + "\\par "), std::string::npos);
    MassimiCedimentiUnita();
    EXPECT_EQ(Mod.Elementi[1].CedEdometricoMax, -1.0f);
    EXPECT_EQ(Mod.Elementi[2].CedEdometricoMax, 0.6f);
    EXPECT_EQ(MaxScalaColori, 0.6f);
    EXPECT_EQ(MinScalaColori, 0.6f);
}

TEST_F(Cedimenti, OneCombinationSettlementsAndStresses) {
    Mod.ElencoMacroElementi = {0, 1};
    Mod.NumeroMacroElementi = 1;
    Punto(1, {-0.25f, -0.5f});
    Punto(1, {-0.75f, -0.1f});
    MinScalaColori = 3;
    const std::string s = TestoCedimentiCombinazione(12, 1);
    EXPECT_EQ(s, IntestazioneRTF() + TestoRTF("Cedimenti edometrici:", 20, 0, 1) + TestoRTF("\\par\\par ", 20, 0, 0) +
                     Testa("Trave 1") + "Cedimento massimo = " + ValoreLunghezza(0.75f, 18) + "  " +
                     UnitaLunghezza(18, 1) + "\\par " + "Cedimento minimo  = " + ValoreLunghezza(0.25f, 18) + "  " +
                     UnitaLunghezza(18, 1) + "\\par\\par " + ChiusuraRTF());
    EXPECT_EQ(MinScalaColori, 3.0f);  // no range written
    const std::string t = TestoCedimentiCombinazione(15, 2);
    EXPECT_NE(t.find("Tensioni massime e minime:"), std::string::npos);
    EXPECT_NE(t.find("Tensione massima = " + ValorePressione(0.1f, 18)), std::string::npos) << t;
    EXPECT_NE(t.find("Tensione minima  = " + ValorePressione(0.5f, 18)), std::string::npos) << t;
    // A position outside the list: every unit N.C.
    EXPECT_NE(TestoCedimentiCombinazione(12, 7).find("Cedimento massimo = " + TestoRTF("N.C.", 18, 0, 0)),
              std::string::npos);
}

}  // namespace
}  // namespace vantora
