#include "present/window/cartella_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantora::ui {
namespace {

std::vector<std::string> Testi(const ElencoCartelle& e) {
    std::vector<std::string> t;
    for (const VoceCartella& v : e.voci) t.push_back(v.testo);
    return t;
}

// The box names the proposed folder (its entry is the current one), with
// every folder above it and then the volumes not already listed.
TEST(VociCartellaCsv, LaCartellaProposta) {
    struct Caso {
        const char* nome;
        std::string cartella;
        std::vector<std::string> attese;
        int corrente;
    };
    const std::vector<VoceCartella> volumi{{"/", "/"}, {"/mnt/dati [Dati]", "/mnt/dati"}};
    const Caso casi[] = {
        {"a working folder",
         "/home/Ing/Lavori/Esempio_data/geo",
         {"/", "/home", "/home/Ing", "/home/Ing/Lavori", "/home/Ing/Lavori/Esempio_data",
          "/home/Ing/Lavori/Esempio_data/geo", "/mnt/dati [Dati]"},
         5},
        {"a trailing separator and doubled ones", "/home//Ing/", {"/", "/home", "/home/Ing", "/mnt/dati [Dati]"}, 2},
        {"the root itself", "/", {"/", "/mnt/dati [Dati]"}, 0},
        {"a folder on another volume", "/mnt/dati/Geo", {"/", "/mnt", "/mnt/dati", "/mnt/dati/Geo"}, 3},
        {"backslashes, case kept",
         "C:\\Lavori\\Geo",
         {"C:/", "C:/Lavori", "C:/Lavori/Geo", "/", "/mnt/dati [Dati]"},
         2},
        {"no folder: the first volume", "", {"/", "/mnt/dati [Dati]"}, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const ElencoCartelle e = VociCartellaCsv(c.cartella, volumi);
        EXPECT_EQ(Testi(e), c.attese);
        EXPECT_EQ(e.corrente, c.corrente);
        // The folders go where they read; a volume where its root is.
        for (const VoceCartella& v : e.voci)
            EXPECT_EQ(v.percorso, v.testo == "/mnt/dati [Dati]" ? "/mnt/dati" : v.testo) << v.testo;
    }
    EXPECT_EQ(VociCartellaCsv("", {}).corrente, -1);
}

}  // namespace
}  // namespace vantora::ui
