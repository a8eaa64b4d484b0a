// Physical ranges end to end through vantora-calc: a real deep profile (a last
// layer of 5,000 cm) gives the results it gave before the ranges were
// checked, byte for byte; a layer of 1,500,000,000 cm is refused where it is
// read, naming the file and the line, and nothing of the job is taken; a
// factor outside its range is read with a warning naming the file and the
// line, and stops only a run that uses it.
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
        // Nothing of the job was taken: no element to calculate (the
        // archive's summary says so; the refused launch prints none).
        if (c.archivio)
            EXPECT_TRUE(Contiene(r.out, "\nNumElementi 0\n")) << r.out;
        else
            EXPECT_EQ(r.out, "");
    }
}

// The line `n` (from 1) of a text with CR LF line ends.
std::string Riga(const std::string& testo, std::size_t n) {
    const auto righe = vantora::test::RigheDelTesto(testo);
    return n >= 1 && n <= righe.size() ? righe[n - 1] : std::string();
}

// The text with line `n` (from 1) replaced, CR LF kept.
std::string ConRiga(const std::string& testo, std::size_t n, const std::string& riga) {
    std::string r;
    std::size_t p = 0;
    for (std::size_t k = 1; p < testo.size(); ++k) {
        std::size_t q = testo.find("\r\n", p);
        if (q == std::string::npos) q = testo.size();
        r += k == n ? riga : testo.substr(p, q - p);
        if (q < testo.size()) r += "\r\n";
        p = q + 2;
    }
    return r;
}

std::size_t Occorrenze(const std::string& testo, const std::string& cerca) {
    std::size_t n = 0;
    for (std::size_t p = testo.find(cerca); p != std::string::npos; p = testo.find(cerca, p + 1)) ++n;
    return n;
}

constexpr const char* kFcStaticoZero = "0.000000      2.500000      2.500000";

// Fc statico of D.M. 88 stored as 0 in a job under NTC 2018, which never
// uses it: the job opens with one warning naming the file and line 12, the
// shallow bearing run gives what it gives for the unmodified job, and the
// hand-back writes the factor back as it was read.
TEST(IntervalliFisiciCalc, UnusedStaticFcOfZeroInStraGeoIsReadWithAWarning) {
    const std::string modificato = Dati("tools/stra_fc_statico_zero_ntc2018.geo");
    ASSERT_EQ(Riga(modificato, 12), kFcStaticoZero);
    ASSERT_EQ(Riga(modificato, 92), " 6 ") << "a job under NTC 2018";
    std::string veri[2], stra[2];
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "unmodified" : "Fc statico 0");
        CartellaTemporanea a;
        const std::string cartella = CopiaCartellaEsempio(a);
        if (k == 1) a.scrivi("Esempio_data/geo/stra.geo", modificato);
        const Esecuzione r = Esegui(a, {"--run", "1", "--exit", "--", "inter_geot" + cartella});
        ASSERT_EQ(r.stato, 0) << r.err;
        const std::string avviso = cartella + "stra.geo, riga 12: Fc statico = 0 fuori dai limiti fisici (ammesso "
                                              "oltre 0 fino a 100)";
        EXPECT_EQ(Occorrenze(r.err, avviso), k == 0 ? 0u : 1u) << r.err;
        veri[k] = a.leggi("Esempio_data/geo/veri.geo");
        stra[k] = a.leggi("Esempio_data/geo/stra.geo");
    }
    ASSERT_FALSE(veri[0].empty());
    EXPECT_EQ(veri[1], veri[0]);
    EXPECT_EQ(Riga(stra[1], 12), kFcStaticoZero);
    EXPECT_EQ(ConRiga(stra[1], 12, Riga(stra[0], 12)), stra[0]);
}

// The same job saved as a project archive: it opens complete with the
// warning, the bearing run gives the results of the unmodified archive, and
// saving writes the factor back as it was read.
TEST(IntervalliFisiciCalc, UnusedStaticFcOfZeroInTheArchiveIsReadWithAWarning) {
    const std::string modificato = Dati("tools/archivio_fc_statico_zero_ntc2018.vtr");
    ASSERT_EQ(Riga(modificato, 12), kFcStaticoZero);
    std::string riepilogo[2];
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "unmodified" : "Fc statico 0");
        CartellaTemporanea a;
        const std::string file = (a.percorso() / "lavoro.vtr").string();
        const std::string salvato = (a.percorso() / "salvato.vtr").string();
        a.scrivi("lavoro.vtr", k == 1 ? modificato : ConRiga(modificato, 12, "2.500000      2.500000      2.500000"));
        const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--save-archive", salvato, "--", file});
        ASSERT_EQ(r.stato, 0) << r.err;
        EXPECT_TRUE(Contiene(r.out, "\nArchivioEsito complete\n")) << r.out;
        const std::string avviso = file + ", riga 12: Fc statico = 0 fuori dai limiti fisici (ammesso oltre 0 fino "
                                          "a 100)";
        EXPECT_EQ(Occorrenze(r.err, avviso), k == 0 ? 0u : 1u) << r.err;
        EXPECT_EQ(Riga(a.leggi("salvato.vtr"), 12), k == 1 ? kFcStaticoZero : "2.500000      2.500000      2.500000");
        riepilogo[k] = r.out;
    }
    EXPECT_TRUE(Contiene(riepilogo[0], "\nFlagPortanzaSup 1\n")) << riepilogo[0];
    EXPECT_EQ(riepilogo[1], riepilogo[0]);
}

// A bearing factor of 0 that the job's code uses (R3 of bearing, line 44 of
// "stra.geo" and of the archive): the job is read, with the warning naming
// the file and the line; the bearing run stops before it divides by it,
// naming the factor, and vantora-calc exits 1.
TEST(IntervalliFisiciCalc, UsedBearingFactorOfZeroIsReadAndStopsTheRun) {
    struct Caso {
        const char* nome;
        bool archivio;
    } casi[] = {{"stra.geo", false}, {"project archive", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTemporanea a;
        std::string file, argomento;
        if (c.archivio) {
            file = (a.percorso() / "fattore.vtr").string();
            a.scrivi("fattore.vtr", Dati("fuzz/archive/archive-bearing-factor-r3-zero.vtr"));
            argomento = file;
        } else {
            const std::string cartella = CopiaCartellaEsempio(a);
            file = cartella + "stra.geo";
            const std::string s = vantora::LeggiFileBinario(file).value_or("");
            ASSERT_EQ(Riga(s, 44), "1.000000      1.800000      2.300000");
            a.scrivi("Esempio_data/geo/stra.geo", ConRiga(s, 44, "1.000000      1.800000      0.000000"));
            argomento = "inter_geot" + cartella;
        }
        const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--", argomento});
        EXPECT_EQ(r.stato, 1) << r.err;
        EXPECT_EQ(Occorrenze(r.err, file + ", riga 44: R3 portanza = 0 fuori dai limiti fisici (ammesso oltre 0 fino "
                                           "a 100)"),
                  1u)
            << r.err;
        EXPECT_TRUE(Contiene(r.err, "R3 portanza fuori dai limiti fisici (0; ammesso oltre 0 fino a 100). Correggere "
                                    "il fattore nelle impostazioni"))
            << r.err;
        EXPECT_FALSE(Contiene(r.err + r.out, "Divisione per zero")) << r.err;
        // The job was read; the run left no result.
        EXPECT_FALSE(Contiene(r.out, "\nNumElementi 0\n")) << r.out;
        EXPECT_TRUE(Contiene(r.out, "\nDatiCaricati 1\n")) << r.out;
        EXPECT_TRUE(Contiene(r.out, "\nFlagPortanzaSup 0\n")) << r.out;
    }
}

// A pile modulus of 0 and a pile weight of -0.0025 in "geot.geo" (lines 278
// and 279, the first pile of the example): the job is read with one warning
// for each, naming the file and the line; the pile run refuses the job,
// naming the element and the value, and flags nothing done; the bearing run
// of the same job, which uses neither, gives what it gives for the
// unmodified job.
TEST(IntervalliFisiciCalc, PileMaterialOutOfRangeInGeotIsReadAndStopsThePileRun) {
    std::string riepilogo[2];
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "unmodified" : "modulus 0, weight -0.0025");
        CartellaTemporanea a;
        const std::string cartella = CopiaCartellaEsempio(a);
        const std::string file = cartella + "geot.geo";
        std::string s = vantora::LeggiFileBinario(file).value_or("");
        ASSERT_EQ(Riga(s, 278), "0,300000");
        ASSERT_EQ(Riga(s, 279), "0,0.0025");
        if (k == 1) a.scrivi("Esempio_data/geo/geot.geo", ConRiga(ConRiga(s, 278, "0,0"), 279, "0,-0.0025"));
        const Esecuzione pali = Esegui(a, {"--summary", "--run", "4", "--", "inter_geot" + cartella});
        EXPECT_EQ(pali.stato, k) << pali.err;
        const std::string modulo = file + ", riga 278: modulo elastico dei pali = 0 fuori dai limiti fisici (ammesso "
                                          "oltre 0 fino a 10000000 daN/cm2)";
        const std::string peso = file + ", riga 279: peso specifico dei pali = -0.0025 fuori dai limiti fisici "
                                        "(ammesso da 0 a 0.10 daN/cm3)";
        EXPECT_EQ(Occorrenze(pali.err, modulo), k == 0 ? 0u : 1u) << pali.err;
        EXPECT_EQ(Occorrenze(pali.err, peso), k == 0 ? 0u : 1u) << pali.err;
        EXPECT_EQ(Contiene(pali.err, ": modulo elastico dei pali fuori dai limiti fisici (0; ammesso oltre 0 fino a "
                                     "10000000 daN/cm2). Correggere il valore nelle propriet\xc3\xa0 dell'elemento"),
                  k == 1)
            << pali.err;
        EXPECT_TRUE(Contiene(pali.out, k == 0 ? "\nFlagPortanzaPali 1\n" : "\nFlagPortanzaPali 0\n")) << pali.out;
        const Esecuzione portanza = Esegui(a, {"--summary", "--run", "1", "--", "inter_geot" + cartella});
        ASSERT_EQ(portanza.stato, 0) << portanza.err;
        riepilogo[k] = portanza.out;
    }
    EXPECT_TRUE(Contiene(riepilogo[0], "\nFlagPortanzaSup 1\n")) << riepilogo[0];
    EXPECT_EQ(SenzaCartella(riepilogo[1]), SenzaCartella(riepilogo[0]));
}

}  // namespace
