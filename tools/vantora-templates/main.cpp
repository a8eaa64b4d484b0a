// vantora-templates SOURCE_DIR OUTPUT_DIR: writes the twelve report
// templates from their sources (see modelli.h). Exit 0 done, 1 a source
// could not be read or has a markup fault, or a file could not be written.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/platform/paths.h"
#include "tools/vantora-templates/modelli.h"

using vantora::modelli::Variante;

namespace {

// Each row pairs a name looked up under SOURCE_DIR with one written under OUTPUT_DIR; the pointers
// refer to string literals, so they stay valid for the whole run.
struct Uscita {
    const char* sorgente;
    Variante variante;
    const char* file;
};

// Twelve outputs come from eight sources: each Italian source is used twice, once per NTC variant,
// and each English one once with Comune, which drops the lines of both variant blocks.
constexpr Uscita kUscite[] = {
    {"sup_completa_it.txt", Variante::Ntc08, "PRE_GEO_SUP.rtf"},
    {"sup_completa_it.txt", Variante::Ntc18, "PRE_GEO_SUP_18.rtf"},
    {"sup_completa_en.txt", Variante::Comune, "PRE_GEO_SUP_ENG.rtf"},
    {"sup_sintetica_it.txt", Variante::Ntc08, "PRE_GEO_SUP_sintetica.rtf"},
    {"sup_sintetica_it.txt", Variante::Ntc18, "PRE_GEO_SUP_sintetica_18.rtf"},
    {"sup_sintetica_en.txt", Variante::Comune, "PRE_GEO_SUP_sintetica_ENG.rtf"},
    {"pro_completa_it.txt", Variante::Ntc08, "PRE_GEO_PRO.rtf"},
    {"pro_completa_it.txt", Variante::Ntc18, "PRE_GEO_PRO_18.rtf"},
    {"pro_completa_en.txt", Variante::Comune, "PRE_GEO_PRO_ENG.rtf"},
    {"pro_sintetica_it.txt", Variante::Ntc08, "PRE_GEO_PRO_sintetica.rtf"},
    {"pro_sintetica_it.txt", Variante::Ntc18, "PRE_GEO_PRO_sintetica_18.rtf"},
    {"pro_sintetica_en.txt", Variante::Comune, "PRE_GEO_PRO_sintetica_ENG.rtf"},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vantora-templates SOURCE_DIR OUTPUT_DIR\n";
        return 2;
    }
    const std::string origine = argv[1], destinazione = argv[2];
    // Once set to 1 it stays so while the loop goes on, so one run reports every row that fails.
    int esito = 0;
    for (const Uscita& u : kUscite) {
        const std::string percorso = origine + "/" + u.sorgente;
        std::ifstream in(percorso, std::ios::binary);
        std::ostringstream buf;
        buf << in.rdbuf();
        // A failed open shows here. An empty source sets the fail bit of buf, not of in, and still
        // goes on to Genera.
        if (!in) {
            std::cerr << percorso << ": cannot be read\n";
            esito = 1;
            continue;
        }
        // Genera throws before SostituisciFile is reached, so a markup fault leaves that row's
        // output file untouched.
        try {
            const std::string rtf = vantora::modelli::Genera(buf.str(), u.variante);
            if (const auto e = vantora::SostituisciFile(destinazione + "/" + u.file, rtf); !e) {
                std::cerr << e.messaggio << '\n';
                esito = 1;
            }
        } catch (const std::exception& e) {
            std::cerr << percorso << ": " << e.what() << '\n';
            esito = 1;
        }
    }
    return esito;
}
