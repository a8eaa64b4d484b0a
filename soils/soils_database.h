// The soils database window's operations on the store: opening a ".trn" file
// and telling whether it is the loaded database, making the opened file the
// loaded database, saving, the installed prototype, deleting, adding and
// copying soils and starting a new database.
#pragma once

#include <optional>
#include <string>

#include "core/model.h"
#include "core/services.h"

namespace vantora {

// True when the name chosen in the open dialog ends exactly in ".trn" (lower
// case). Otherwise "Archivio terreni non compatibile!" is shown (one text in
// both languages), Mod.AnnullaOperazione becomes -1 and the result is false.
bool NomeFileTerreniAccettato(const std::string& nome);

// Reads the file at `percorso` into Mod.TerreniFileAperto (only when the whole
// reading succeeded: a failed read leaves it and the loaded database as they
// were, with the reader's message), makes its file name the title
// (Mod.TitoloDatabaseTerreni) and classifies it: Mod.DatabaseApertoDiverso is
// 1 when the title differs from Mod.NomeDatabaseTerreni, the counts differ or
// a soil differs in any of its 204 bytes, else 0. An empty path or "*.trn"
// reads nothing and only classifies.
Esito ApriDatabaseTerreni(const std::string& percorso);

// 1 when the opened file differs from the loaded database (see above), else 0.
Long ClassificaFileAperto();

// The installed prototype opened like any file; when it is missing (no such
// file, whatever the reason) "Prototipo not found!" is shown (one text in both languages) and nothing changes.
Esito CaricaPrototipoTerreni();

// The opened file becomes the loaded database (its soils copied, the name
// from the title, the inspection ended).
void RendiCorrenteFileAperto();

// The file name the save dialog proposes: the database name, or for a
// database built from stratigraphies ("==> name") the name followed by ".trn".
std::string NomeFileProposto();

// Writes the loaded database to `percorso` (replacing any earlier file only
// once the new one is complete). On success a database whose name does not
// begin with "==> " takes the file name as name and title; on failure both
// names stay and the writer's message was shown.
Esito SalvaDatabaseTerreni(const std::string& percorso);

// Deletes database soil `selezionato` (1..n; 0 or out of range does nothing and
// returns 0): the later soils move down, every soil takes its position as
// code. Returns the soil to show next: the same position, or the new last one
// when the last was deleted (0: the root, no soil left).
Long CancellaTerrenoDatabase(Long selezionato);

// Code of a new soil: 1 + the highest code of the database (1 when empty);
// nothing, after a message, when the highest code is 2147483647.
std::optional<Long> CodiceNuovoTerreno();

// Appends "Nuovo terreno" (drained, hatch 2, every value 0, method 0) with the
// next code. Returns its position, or 0 when refused (see CodiceNuovoTerreno).
Long NuovoTerrenoDatabase();
// Node text of a soil just added and not yet applied: "007) Nuovo terreno".
std::string TestoNodoNuovoTerreno(Long codice);

// Appends a copy of soil `selezionato` with the next code, its name followed by
// " (COPIA)" and cut to 40 characters, only the soil's own values copied
// (reserved fields 0). Returns its position; 0 when nothing is selected or
// the code is refused.
Long CopiaTerrenoDatabase(Long selezionato);
// Node text of the copy: code, two blanks, the source's trimmed name and
// " (COPIA)", not cut.
std::string TestoNodoCopia(Long codice, const Terreno& sorgente);

// A new database named "nuovo database" holding one new soil; ends any
// inspection. Returns the new soil's position (1).
Long NuovoDatabase();

}  // namespace vantora
