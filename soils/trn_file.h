// The soils database file (".trn"): no header, no count, no trailer; record
// k (from 1) is the 204-byte stored form of soil k (core/stored_forms.h) at
// byte (k - 1) x 204. Every value and reserved byte is kept bit for bit, so a
// file read and written again is the same file. Names are Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model.h"
#include "core/services.h"
#include "core/types.h"

namespace vantora {

// Positions and counts of the editors are 16-bit: a database holds at most
// this many soils.
inline constexpr Long kMassimoTerreniFile = 32767;

// The count rule: a file of `lunghezza` bytes holds N = lunghezza / 204
// records, rounded to the nearest whole number with an exact half going to
// the even one (306 bytes: 2 records; 510 bytes: 2 records).
std::uint64_t NumeroRecordTerreni(std::uint64_t lunghezza);

// What a reading gives: positions 0..numero, position 0 a blank record.
struct TerreniLetti {
    Vettore<Terreno> terreni{0};
    Long numero = 0;
    // Not empty when the length is not a multiple of 204: the warning naming
    // the file, its length and whether the tail was dropped or the last record
    // filled with zeros (Italian or English by Mod.LinguaInglese).
    std::string avviso;
};

// Decodes the contents of a soils database file; `nome` names the file in the
// texts. Never throws and shows nothing: a refused file (more than 32767
// records) gives a failure whose message names the limit, and `letti` is then
// left as it was. This is the whole decoding of the file: the readers below
// and any test of arbitrary bytes go through it.
Esito TerreniDaByte(std::string_view contenuto, const std::string& nome, TerreniLetti& letti);

// Reads the file at `percorso` ("\" or "/" separators). On success `letti`
// holds the soils; a length warning is shown (title TitoloAvviso, warning
// icon) and also left in letti.avviso. On failure (the file cannot be read,
// or holds more than 32767 records) a message naming the file is shown, the
// result is ErroreMostrato with the same text, and `letti` is untouched, so a
// caller that reads into a local list and swaps on success never loses what
// it had.
Esito LeggiFileTerreni(const std::string& percorso, TerreniLetti& letti);

// The file contents of soils 1..numero of `terreni`, each in its stored form,
// codes as held: exactly 204 x numero bytes.
std::string ByteFileTerreni(const Vettore<Terreno>& terreni, Long numero);

// Writes soils 1..numero of `terreni` to `percorso`, replacing any earlier file
// whole (a temporary file renamed over it: on failure the old file stays as it
// was and no temporary file is left). On failure a message naming the file
// and the cause is shown once and the result is ErroreMostrato with its text.
// A count above 32767 is refused the same way, nothing written.
Esito ScriviFileTerreni(const std::string& percorso, const Vettore<Terreno>& terreni, Long numero);

// The installed prototype database: the program folder followed by
// "\Data\prototipo.trn", or "\Data\prototype.trn" in English.
std::string PercorsoPrototipo(bool inglese);

}  // namespace vantora
