// The stratigraphy block (the stratigraphies with their layers and soils
// archives) shared by "stra.geo", the project archive and the stratigraphy
// archive (".str"), the ".str" file around it, and the old random-access
// stratigraphies of ".str" version 2 and of the old "stra.geo".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/binary_reader.h"
#include "core/platform/item_reader.h"
#include "core/platform/line_writer.h"
#include "core/services.h"
#include "core/types.h"

namespace vantora {

struct Terreno;       // core/model.h
struct Stratigrafia;  // core/model.h

// Bounds of what a file may ask the readers to dimension: counts are 16-bit,
// and the id by layer (or soil) tables stay within a size that any real job
// keeps far below.
inline constexpr Long kMassimoStratigrafie = 32767;
inline constexpr Long kMassimoIdStratigrafie = 32767;
inline constexpr Long kMassimoStratiOTerreni = 32767;
inline constexpr std::size_t kMassimoCelleStratigrafie = std::size_t{1} << 18;

// How the block is written. As the job holds it (the project archive, the
// ".str" file), or in the form of the exchange file ("stra.geo"): each
// stratigraphy under the id the structural program knows it by (IdScambio),
// the id bound raised to cover those ids, and a groundwater level at or below
// the bottom of the layers written -1 (no groundwater). The store is never
// changed: a writer only reads the job.
enum class FormaStratigrafie { ComeNelLavoro, DiScambio };

// Writes the block to the file being composed.
void ScriviStratigrafie(FileTesto& file, FormaStratigrafie forma = FormaStratigrafie::ComeNelLavoro);

// --- Ids of the exchange ------------------------------------------------------
// The stratigraphies are renumbered 1..n when "stra.geo" is read; the
// structural program keeps naming them by the ids the file stored them with
// (the elements of "geot.geo", its own copy of "stra.geo"). Those ids stay
// with the stratigraphies in Mod.IdScambioStratigrafie, and the files handed
// back ("stra.geo", "wink.geo") give them again.

// The id under which the exchange files name the stratigraphy whose Id is
// `id`: its entry of Mod.IdScambioStratigrafie, or `id` itself without one.
Long IdScambio(Long id);

// After the stratigraphies of "stra.geo" (text form) have been read and
// renumbered (UltimoIdStratigrafia set): each keeps as its exchange id the
// id it was stored with (`idMemorizzati`, in block order). One whose stored
// id cannot name it (outside 1..kMassimoIdStratigrafie, or already held by
// an earlier block, which the elements naming that id stand on) takes a new
// id above every id held, or past the bound the lowest free one.
void AssegnaIdScambio(const std::vector<Long>& idMemorizzati);

// An exchange id that no stratigraphy holds, nor held since the
// stratigraphies were read: one more than the largest of the exchange ids of
// Mod.IdScambioStratigrafie (deleted stratigraphies included), of the Ids of
// the stratigraphies and of UltimoIdStratigrafia; so that a stratigraphy made
// in the editor never stands in the structural program for one it knew.
// Nothing when it would pass kMassimoIdStratigrafie.
std::optional<Long> NuovoIdScambio();

// The sum of the thicknesses of the stratigraphy's layers (0 without layers).
Single SpessoreStratigrafia(const Stratigrafia& s);

// The groundwater level of `s` as "stra.geo" carries it: -1 when the level
// is at or below the bottom of the layers (the sum of their thicknesses is
// not greater than it), the level itself otherwise; -1 stays -1.
Single QuotaFaldaDiScambio(const Stratigrafia& s);

// Reads the block from the reader, positioned at its first line: replaces
// the stratigraphies, layers and soils archives (the exchange ids of
// Mod.IdScambioStratigrafie are dropped: each is known by its Id until
// AssegnaIdScambio says otherwise). The stratigraphies are
// renumbered 1..n in file order; `idMemorizzati`, when given, receives the
// ids they were stored with (entry i: the stored id of the stratigraphy now
// numbered i + 1). A read error (ErroreLettura) goes to the caller.
void LeggiStratigrafie(LettoreItem& lettore, std::vector<Long>* idMemorizzati = nullptr);

// A soil as the stratigraphies hold it: an undrained soil (Comportamento 1)
// has no friction angle, Phi 0; every other soil unchanged. The readers of
// the block apply it to every layer's soil and every archive soil.
Terreno TerrenoDiStratigrafia(Terreno t);

// The one form in which the store keeps a name (of a stratigraphy, a soil
// of the list or a layer's copy of it, a source): without the blanks around
// it, the fixed field padding it on the right. Every reader of the
// stratigraphies and every box that names one of them stores this form, so
// that a layer's copy of its soil stays equal byte by byte to the soil of the
// list whichever of their writers (the copy whole, the list trimmed) wrote
// it, and a name confirmed as the boxes show it changes nothing.
std::string FormaNome(std::string_view nome);

// A reference to a stratigraphy (an element's copy of the header, an archive
// pile) made with the stored ids `idMemorizzati` (in block order), carried
// to the renumbered ids 1..n: the position + 1 of the first stratigraphy
// stored with that id. An id that names none of them names none after the
// renumbering either: 0 when it falls within 1..n, where it would name a
// renumbered stratigraphy, otherwise unchanged.
Long IdRinumerato(Long id, const std::vector<Long>& idMemorizzati);

// Reads the old random-access stratigraphies from the reader (by records),
// positioned at the record of NumStratigrafie: the two counts, then for each
// stratigraphy its 56-byte header, its 252-byte layers and its 204-byte soils
// each followed by its 40-character source name. Stored ids are kept (and
// so are the exchange ids: Mod.IdScambioStratigrafie is emptied).
void LeggiStratigrafieBin(LettoreBinario& lettore);
// The same stratigraphies when the caller has read the two counts itself
// (the old project archive stores other items between them and the
// stratigraphies); by records or sequentially.
void LeggiStratigrafieBin(LettoreBinario& lettore, Long numStratigrafie, Long maxIdStratigrafie);

// Groundwater at or below the bottom of the layers means no groundwater:
// every stratigraphy whose QuotaFalda is at least the sum of its layers'
// thicknesses (0 without layers) gets -1, in the store. The stratigraphy
// editor does it before it saves a ".str" file; "stra.geo" writes the same
// form without touching the store (FormaStratigrafie::DiScambio).
void AnnullaFaldeSottoGliStrati();

// The stratigraphies' QuotaFalda in store order, taken before
// AnnullaFaldeSottoGliStrati and put back with RimettiFalde when the write
// it came before fails: a write not made leaves the job as it was.
std::vector<Single> FaldeStratigrafie();
void RimettiFalde(const std::vector<Single>& falde);

// The largest Stratigrafia.Id of the stratigraphies in the store (0 when
// there is none): UltimoIdStratigrafia after a load.
Long IdMassimoStratigrafie();

// A text that the files carry on a line of its own, read whole: commas stay
// part of it, surrounding blanks go, and a line that begins and ends with a
// double quote loses that outer pair (what is between them stays as it is,
// quotes and blanks included). A line such as "Ghiaia" nord is read whole.
std::string LeggiTestoRiga(LettoreItem& lettore);

// The line that LeggiTestoRiga reads back as `t`: `t` itself, or `t`
// between one more pair of double quotes when it begins and ends with a
// quote or begins or ends with a blank.
std::string TestoRigaDaScrivere(std::string_view t);

// Writes the ".str" file at the path ("VERSIONE 3", then the block),
// replacing any earlier file whole. The result names the file on failure.
Esito SalvaFileStratigrafie(const std::string& percorso);

// Reads a ".str" file: text version 3, or the old random-access version 2.
// True when the stratigraphies were loaded; false when the file is of
// another version (after the incompatibility warning) or cannot be read (no
// message: `esito`, when given, receives the cause with the file and the
// line or record). On false the store is left as it was.
bool ApriFileStratigrafie(const std::string& percorso, Esito* esito = nullptr);

// "Stratigrafia non compatibile!" ("Stratigraphy not compatible!"), warning
// icon, title of TitoloAvviso; with a detail, the detail on a second line.
void AvvisoStratigrafiaIncompatibile();
void AvvisoStratigrafiaIncompatibile(const std::string& dettaglio);

// The cause of a read error as shown to the user: the file, the line (or
// the record) and the description.
std::string DescriviErroreLettura(const ErroreLettura& errore);

}  // namespace vantora
