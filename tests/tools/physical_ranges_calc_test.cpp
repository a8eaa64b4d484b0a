// Physical ranges end to end through vantora-calc: a real deep profile (a last
// layer of 5,000 cm) gives the results it gave before the ranges were
// checked, byte for byte; a layer of 1,500,000,000 cm is refused where it is
// read, naming the file and the line, and nothing of the job is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/item_reader.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"

namespace {

using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::CopiaCartellaEsempio;
using vantora::test::Esecuzione;
using vantora::test::Esegui;

std::string Dati(const std::string& nome) {
    const char* d = std::getenv("VANTORA_TEST_DATA");
    return vantora::LeggiFileBinario(std::string(d != nullptr ? d : "tests/data") + "/" + nome).value_or("");
}

// The example's "stra.geo" with the thickness of its last layer (line 149)
// replaced.
void UltimoStrato(const std::string& cartella, const std::string& spessore) {
    const std::string percorso = cartella + "stra.geo";
    std::string s = vantora::LeggiFileBinario(percorso).value_or("");
    const std::string vecchio = "\r\n1550.00000000\r\n";
    const std::size_t p = s.find(vecchio);
    ASSERT_NE(p, std::string::npos);
    ASSERT_EQ(std::count(s.begin(), s.begin() + static_cast<long>(p) + 2, '\n'), 148) << "not line 149";
    s.replace(p, vecchio.size(), "\r\n" + spessore + "\r\n");
    std::FILE* f = std::fopen(percorso.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(s.data(), 1, s.size(), f);
    std::fclose(f);
}

std::string SenzaCartella(const std::string& out) {
    std::string r;
    std::size_t p = 0;
    while (p < out.size()) {
        std::size_t q = out.find('\n', p);
        if (q == std::string::npos) q = out.size() - 1;
        const std::string riga = out.substr(p, q - p + 1);
        if (riga.rfind("CartellaScambio ", 0) != 0) r += riga;
        p = q + 1;
    }
    return r;
}

TEST(IntervalliFisiciCalc, DeepLastLayerGivesTheResultsItAlwaysGave) {
    CartellaTemporanea a;
    const std::string cartella = CopiaCartellaEsempio(a);
    UltimoStrato(cartella, "5000.00000000");
    const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--run", "2", "--run", "4", "--", "inter_geot" + cartella});
    ASSERT_EQ(r.stato, 0) << r.err;
    const std::string atteso = Dati("tools/strato_5000cm_riepilogo.txt");
    ASSERT_FALSE(atteso.empty());
    EXPECT_EQ(SenzaCartella(r.out), atteso);
}

TEST(IntervalliFisiciCalc, LayerOf1500000000CmIsRefusedByItsLine) {
    struct Caso {
        const char* nome;
        bool archivio;
    } casi[] = {{"stra.geo", false}, {"project archive", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea a;
        std::string argomento, file;
        if (c.archivio) {
            file = (a.percorso() / "strato.vtr").string();
            a.scrivi("strato.vtr", Dati("fuzz/archive/archive-layer-thickness-1500000000cm.vtr"));
            argomento = file;
        } else {
            const std::string cartella = CopiaCartellaEsempio(a);
            UltimoStrato(cartella, "1500000000.00000000");
            file = cartella + "stra.geo";
            argomento = "inter_geot" + cartella;
        }
        const Esecuzione r = Esegui(a, {"--summary", "--run", "2", "--", argomento});
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_TRUE(Contiene(r.err, file + ", riga 149: spessore dello strato fuori dai limiti fisici (1500000000"))
            << r.err;
        // Nothing of the job was taken: no element to calculate.
        EXPECT_TRUE(Contiene(r.out, "\nNumElementi 0\n")) << r.out;
    }
}

// A bearing factor of 0 in the settings block of "stra.geo" (line 44: R1,
// R2, R3 of bearing): refused where it is read, naming the file and the line;
// no job is taken and no run divides by it.
TEST(IntervalliFisiciCalc, ZeroBearingFactorInStraGeoIsRefusedByItsLine) {
    CartellaTemporanea a;
    const std::string cartella = CopiaCartellaEsempio(a);
    const std::string percorso = cartella + "stra.geo";
    std::string s = vantora::LeggiFileBinario(percorso).value_or("");
    const std::string vecchio = "\r\n1.000000      1.800000      2.300000\r\n";
    const std::size_t p = s.find(vecchio);
    ASSERT_NE(p, std::string::npos);
    ASSERT_EQ(std::count(s.begin(), s.begin() + static_cast<long>(p) + 2, '\n'), 43) << "not line 44";
    s.replace(p, vecchio.size(), "\r\n1.000000      1.800000      0.000000\r\n");
    a.scrivi("Esempio_data/geo/stra.geo", s);

    const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--", "inter_geot" + cartella});
    EXPECT_EQ(r.stato, 1) << r.err;
    EXPECT_TRUE(Contiene(r.err, percorso + ", riga 44: R3 portanza fuori dai limiti fisici (0; ammesso oltre 0 fino a 100)"))
        << r.err;
    EXPECT_FALSE(Contiene(r.err + r.out, "Divisione per zero")) << r.err;
    EXPECT_TRUE(Contiene(r.out, "\nNumElementi 0\n")) << r.out;
}

// The same factor in the settings of a project archive.
TEST(IntervalliFisiciCalc, ZeroBearingFactorInTheArchiveIsRefusedByItsLine) {
    CartellaTemporanea a;
    const std::string file = (a.percorso() / "fattore.vtr").string();
    a.scrivi("fattore.vtr", Dati("fuzz/archive/archive-bearing-factor-r3-zero.vtr"));
    const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--", file});
    EXPECT_EQ(r.stato, 1) << r.err;
    EXPECT_TRUE(Contiene(r.err, file + ", riga 44: R3 portanza fuori dai limiti fisici (0; ammesso oltre 0 fino a 100)"))
        << r.err;
    EXPECT_FALSE(Contiene(r.err + r.out, "Divisione per zero")) << r.err;
    EXPECT_TRUE(Contiene(r.out, "\nNumElementi 0\n")) << r.out;
}

}  // namespace
