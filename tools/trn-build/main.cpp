// trn-build TABLE OUTPUT: writes the soils of a text table (see
// soils/soil_table.h) as a soils database file. Any fault of the table stops
// it with a message naming the file, the line and the field, and a non-zero
// exit status; the output is written whole or not at all.
#include <cstdio>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/item_reader.h"
#include "soils/soil_table.h"
#include "soils/trn_file.h"

int main(int argc, char** argv) {
    using namespace vantora;
    if (argc != 3) {
        std::fprintf(stderr, "uso: trn-build TABELLA FILE.trn\n");
        return 2;
    }
    const std::string tabella = argv[1];
    const std::string uscita = argv[2];
    const auto contenuto = LeggiFileBinario(tabella);
    if (!contenuto) {
        std::fprintf(stderr, "%s: impossibile leggere il file\n", tabella.c_str());
        return 1;
    }
    std::vector<Terreno> terreni;
    const Esito esito = LeggiTabellaTerreni(*contenuto, tabella, terreni);
    if (!esito) {
        std::fprintf(stderr, "%s\n", esito.messaggio.c_str());
        return 1;
    }
    const Long n = static_cast<Long>(terreni.size());
    Vettore<Terreno> lista(n);
    for (Long k = 1; k <= n; ++k) lista[k] = terreni[static_cast<std::size_t>(k - 1)];
    // The writer shows its own message (standard error here) on failure.
    return ScriviFileTerreni(uscita, lista, n) ? 0 : 1;
}
