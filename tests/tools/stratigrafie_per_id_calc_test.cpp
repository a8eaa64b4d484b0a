// The stratigraphies of "stra.geo" taken by the ids they were stored with,
// end to end through vantora-calc, on the example's plinth 11 alone (it
// stands on the clay over sand with groundwater, stratigraphy 1 of the
// example):
// - whatever the order of the blocks and the values of their ids, the plinth
//   stands on the stratigraphy its id names, and only an id that no block
//   holds is said not to exist;
// - every launch mode hands "stra.geo" back with each stratigraphy under its
//   own id ("wink.geo" names the element's stratigraphy the same way), so a
//   job handed back and launched again stands on the same soil;
// - a stratigraphy deleted in the editor leaves the others their ids.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/platform/item_reader.h"
#include "core/settings.h"
#include "core/store.h"
#include "exchange/stra_geo.h"
#include "soils/stratigraphy_editor.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"

namespace {

namespace fs = std::filesystem;
using namespace vantora;
using vantora::test::Campi;
using vantora::test::CartellaEsempio;
using vantora::test::CartellaTemporanea;
using vantora::test::Contiene;
using vantora::test::Esecuzione;
using vantora::test::Esegui;
using vantora::test::RigheCheIniziano;
using vantora::test::RigheDelTesto;
using vantora::test::ValoreDopo;

constexpr const char* kArgilla = "Argilla su sabbia con falda";
constexpr const char* kGhiaia = "Ghiaia senza falda";
constexpr const char* kInesistente = "stratigrafia inesistente";

std::string Dati(const std::string& nome) {
    const char* d = std::getenv("VANTORA_TEST_DATA");
    const std::string percorso = std::string(d != nullptr ? d : "tests/data") + "/tools/stratigrafie_per_id/" + nome;
    const auto dati = LeggiFileBinario(percorso);
    EXPECT_TRUE(dati.has_value()) << percorso;
    return dati.value_or("");
}

// The example's plinth 11 alone, naming stratigraphy `id` (the example's
// file names 1); `geometria`: the file without load combinations (launch
// mode 2).
std::string Plinto11(long id, bool geometria = false) {
    std::string geot = Dati(geometria ? "plinto_11_geometria.geo" : "plinto_11.geo");
    const std::string testa = "\r\n11,1,0,1200,";
    const std::size_t p = geot.find(testa);
    EXPECT_NE(p, std::string::npos);
    if (p != std::string::npos) geot.replace(p, testa.size(), "\r\n11," + std::to_string(id) + ",0,1200,");
    return geot;
}

// An exchange folder <a>/Prova_data/geo/ with `stra` and `geot`.
std::string Cartella(const CartellaTemporanea& a, const std::string& stra, const std::string& geot) {
    a.scrivi("Prova_data/geo/stra.geo", stra);
    a.scrivi("Prova_data/geo/geot.geo", geot);
    return (a.percorso() / "Prova_data" / "geo").string() + "/";
}

// The stratigraphies of a "stra.geo" (text form) in block order: the id each
// is stored with and its name. After the line "// STRATIGRAFIA //": the
// count, the id bound, then per stratigraphy its id, name, groundwater
// level, layer count and soil count, 28 lines per layer, 26 per soil.
std::vector<std::pair<long, std::string>> IdENomi(const std::string& stra) {
    const std::vector<std::string> r = RigheDelTesto(stra);
    std::vector<std::pair<long, std::string>> blocchi;
    std::size_t i = 0;
    while (i < r.size() && r[i] != "// STRATIGRAFIA //") ++i;
    if (i + 2 >= r.size()) {
        ADD_FAILURE() << "no stratigraphy block";
        return blocchi;
    }
    const long n = std::stol(r[i + 1]);
    i += 3;
    for (long k = 0; k < n && i + 4 < r.size(); ++k) {
        blocchi.emplace_back(std::stol(r[i]), r[i + 1]);
        i += 5 + 28 * static_cast<std::size_t>(std::stol(r[i + 3])) + 26 * static_cast<std::size_t>(std::stol(r[i + 4]));
    }
    EXPECT_EQ(blocchi.size(), static_cast<std::size_t>(n));
    return blocchi;
}

// The summary line of the bearing results of element 1 (the plinth).
std::string Portanza(const Esecuzione& r) {
    const auto righe = RigheCheIniziano(r.out, "Portanza 1 PLN numero 11 ");
    return righe.size() == 1 ? ValoreDopo(righe[0], "RapportoPortanza") : "?";
}

// The plinth stands on the clay (bearing ratio 0.8630, the example's) with
// the blocks of "stra.geo" in either order and whatever ids they carry; on
// the gravel it would give 0.1748. The hand-back's "stra.geo" gives each
// stratigraphy back under the id it was read with, in the same order, and
// the job launched again on what was handed back stands where it stood.
TEST(StratigrafiePerIdCalc, PlinthStandsOnTheStratigraphyItsIdNamesWhateverTheBlocksOrderAndIds) {
    const std::string esempio = LeggiFileBinario((CartellaEsempio() / "stra.geo").string()).value_or("");
    struct Caso {
        const char* nome;
        std::string stra;
        long id;  // the clay's id, named by the plinth
    } casi[] = {
        {"the example's stra.geo", esempio, 1},
        {"the two blocks in the other order", Dati("stra_blocchi_in_ordine_inverso.geo"), 1},
        {"ids 4 and 9", Dati("stra_id_4_9.geo"), 4},
        {"ids 9 and 4, the gravel first", Dati("stra_id_9_4.geo"), 4},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(c.stra.empty());
        CartellaTemporanea a;
        const std::string cartella = Cartella(a, c.stra, Plinto11(c.id));
        const auto letti = IdENomi(c.stra);
        for (int lancio = 1; lancio <= 2; ++lancio) {
            SCOPED_TRACE(lancio == 1 ? "launched" : "launched again on what was handed back");
            const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--exit", "--", "inter_geot" + cartella});
            ASSERT_EQ(r.stato, 0) << r.err;
            EXPECT_EQ(Portanza(r), "0.8630") << r.out;
            EXPECT_FALSE(Contiene(r.err, kInesistente)) << r.err;
            const auto resi = IdENomi(a.leggi("Prova_data/geo/stra.geo"));
            EXPECT_EQ(resi, letti);
            for (const auto& [id, nome] : resi) EXPECT_EQ(nome == kArgilla, id == c.id) << id << " " << nome;
        }
    }
}

// An id that no block holds is said not to exist even when a block was
// renumbered to it: with the ids 4 and 9 the plinth naming 1 (or 2) takes
// the first stratigraphy with the message, as before for any unknown id.
TEST(StratigrafiePerIdCalc, OnlyAnIdNoBlockHoldsIsSaidNotToExist) {
    struct Caso {
        const char* stra;
        long id;
        const char* prima;  // the first stratigraphy, which it takes
        const char* rapporto;
    } casi[] = {
        {"stra_id_4_9.geo", 1, kArgilla, "0.8630"},
        {"stra_id_9_4.geo", 1, kGhiaia, "0.1748"},
        {"stra_id_9_4.geo", 2, kGhiaia, "0.1748"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.stra) + ", plinth on " + std::to_string(c.id));
        CartellaTemporanea a;
        const std::string cartella = Cartella(a, Dati(c.stra), Plinto11(c.id));
        const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--", "inter_geot" + cartella});
        ASSERT_EQ(r.stato, 0) << r.err;
        EXPECT_TRUE(Contiene(r.err, "I seguenti elementi indicano una stratigrafia inesistente; è stata loro "
                                    "assegnata la prima stratigrafia (\"" +
                                        std::string(c.prima) + "\"):\nPlinto n.  11 (stratigrafia " +
                                        std::to_string(c.id) + ")"))
            << r.err;
        EXPECT_EQ(Portanza(r), c.rapporto) << r.out;
    }
}

// The summary names each stratigraphy by the number the reports and the
// hand-back name it by (its id, "004"), not by its place in the list: with
// the ids 4 and 9, in either order, each line is the example's line of the
// same stratigraphy (name, groundwater level, layers) under that number, and
// the numbers are those of the "stra.geo" handed back.
TEST(StratigrafiePerIdCalc, SummaryNamesEachStratigraphyByItsId) {
    // The example's own lines: the clay is 1, the gravel 2.
    std::map<std::string, std::string> esempio;  // name -> the line after the number
    {
        CartellaTemporanea a;
        const std::string cartella =
            Cartella(a, LeggiFileBinario((CartellaEsempio() / "stra.geo").string()).value_or(""), Plinto11(1));
        const Esecuzione r = Esegui(a, {"--summary", "--", "inter_geot" + cartella});
        ASSERT_EQ(r.stato, 0) << r.err;
        const auto righe = RigheCheIniziano(r.out, "Stratigrafia ");
        ASSERT_EQ(righe.size(), 2u) << r.out;
        EXPECT_EQ(righe[0].rfind("Stratigrafia 001 \"" + std::string(kArgilla) + "\" ", 0), 0u) << righe[0];
        EXPECT_EQ(righe[1].rfind("Stratigrafia 002 \"" + std::string(kGhiaia) + "\" ", 0), 0u) << righe[1];
        for (const std::string& riga : righe) esempio[riga.substr(18, riga.find('"', 18) - 18)] = riga.substr(16);
    }
    ASSERT_EQ(esempio.size(), 2u);
    struct Caso {
        const char* stra;
        std::vector<std::pair<std::string, std::string>> attese;  // number and name, in file order
    } casi[] = {
        {"stra_id_4_9.geo", {{"004", kArgilla}, {"009", kGhiaia}}},
        {"stra_id_9_4.geo", {{"009", kGhiaia}, {"004", kArgilla}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.stra);
        CartellaTemporanea a;
        const std::string cartella = Cartella(a, Dati(c.stra), Plinto11(4));
        const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--exit", "--", "inter_geot" + cartella});
        ASSERT_EQ(r.stato, 0) << r.err;
        const auto righe = RigheCheIniziano(r.out, "Stratigrafia ");
        ASSERT_EQ(righe.size(), c.attese.size()) << r.out;
        const auto resi = IdENomi(a.leggi("Prova_data/geo/stra.geo"));
        ASSERT_EQ(resi.size(), c.attese.size());
        for (std::size_t k = 0; k < righe.size(); ++k) {
            const auto& [numero, nome] = c.attese[k];
            EXPECT_EQ(righe[k], "Stratigrafia " + numero + esempio[nome]);
            char id[8];
            std::snprintf(id, sizeof id, "%03ld", resi[k].first);
            EXPECT_EQ(id, numero) << "the hand-back's id";
            EXPECT_EQ(resi[k].second, nome);
        }
    }
}

// Launch mode 1 (the stratigraphies alone) and launch mode 2 (Winkler
// constants) hand "stra.geo" back with the ids read; "wink.geo" names the
// plinth's stratigraphy by its id (4) and gives it the constants it has on
// the example's own "stra.geo", where the same clay is stratigraphy 1.
TEST(StratigrafiePerIdCalc, EveryLaunchModeHandsTheIdsBack) {
    const std::string stra = Dati("stra_id_9_4.geo");
    const auto letti = IdENomi(stra);
    {
        SCOPED_TRACE("inter_stra");
        CartellaTemporanea a;
        a.scrivi("Prova_data/geo/stra.geo", stra);
        const std::string cartella = (a.percorso() / "Prova_data" / "geo").string() + "/";
        const Esecuzione r = Esegui(a, {"--exit", "--", "inter_stra" + cartella});
        ASSERT_EQ(r.stato, 0) << r.err;
        EXPECT_EQ(IdENomi(a.leggi("Prova_data/geo/stra.geo")), letti);
    }
    std::vector<std::vector<std::string>> righePlinto;
    const std::pair<std::string, long> lavori[] = {
        {LeggiFileBinario((CartellaEsempio() / "stra.geo").string()).value_or(""), 1}, {stra, 4}};
    for (const auto& [file, id] : lavori) {
        SCOPED_TRACE("inter_wink, plinth on " + std::to_string(id));
        CartellaTemporanea a;
        const std::string cartella = Cartella(a, file, Plinto11(id, true));
        const Esecuzione r = Esegui(a, {"--run", "0", "--exit", "--", "inter_wink" + cartella});
        ASSERT_EQ(r.stato, 0) << r.err;
        EXPECT_FALSE(Contiene(r.err, kInesistente)) << r.err;
        EXPECT_EQ(IdENomi(a.leggi("Prova_data/geo/stra.geo")), IdENomi(file));
        const auto righe = RigheCheIniziano(a.leggi("Prova_data/geo/wink.geo"), "11 ");
        ASSERT_EQ(righe.size(), 1u);
        righePlinto.push_back(Campi(righe[0]));
    }
    ASSERT_EQ(righePlinto.size(), 2u);
    ASSERT_EQ(righePlinto[0].size(), 4u);
    ASSERT_EQ(righePlinto[1].size(), 4u);
    EXPECT_EQ(righePlinto[0][1], "1");
    EXPECT_EQ(righePlinto[1][1], "4");
    EXPECT_EQ(righePlinto[1][2], righePlinto[0][2]);
    EXPECT_EQ(righePlinto[1][3], righePlinto[0][3]);
}

// Three stratigraphies 1, 2 and 3 (the clay, the gravel and a copy of the
// gravel, "Ghiaia profonda"): the second deleted in the editor, the
// hand-back names the others 1 and 3, and the job launched again on it
// stands the plinth that names 3 on that gravel (0.1748, not the clay's
// 0.8630 of the first stratigraphy) without a word. A stratigraphy made in
// the editor afterwards takes 4, an id the others never held.
TEST(StratigrafiePerIdCalc, DeletedStratigraphyLeavesTheOthersTheirIds) {
    CartellaTemporanea a;
    const std::string cartella = Cartella(a, Dati("stra_id_1_2_3.geo"), Plinto11(3));
    Mod = Modello{};
    Imp = Impostazioni{};
    InizializzaDati();
    Mod.NomeLavoro = "Prova";
    ASSERT_TRUE(LeggiStraGeo(cartella + "stra.geo"));
    ASSERT_EQ(Mod.NumStratigrafie, 3);
    ASSERT_EQ(Mod.Stratigrafie[1].Nome.rifilato(), kGhiaia);
    (void)CancellaElementoMatrice(1);
    Mod.PercorsoStraGeo = cartella + "stra.geo";
    ASSERT_TRUE(ScriviStraGeo());
    const std::vector<std::pair<long, std::string>> attesi{{1, kArgilla}, {3, "Ghiaia profonda"}};
    EXPECT_EQ(IdENomi(a.leggi("Prova_data/geo/stra.geo")), attesi);

    const Esecuzione r = Esegui(a, {"--summary", "--run", "1", "--exit", "--", "inter_geot" + cartella});
    ASSERT_EQ(r.stato, 0) << r.err;
    EXPECT_FALSE(Contiene(r.err, kInesistente)) << r.err;
    EXPECT_EQ(Portanza(r), "0.1748") << r.out;
    EXPECT_EQ(IdENomi(a.leggi("Prova_data/geo/stra.geo")), attesi);

    (void)AggiungiStratigrafia(NomeNuovaStratigrafia(1));
    ASSERT_TRUE(ScriviStraGeo());
    const auto resi = IdENomi(a.leggi("Prova_data/geo/stra.geo"));
    ASSERT_EQ(resi.size(), 3u);
    EXPECT_EQ(resi[2].first, 4);
}

}  // namespace
