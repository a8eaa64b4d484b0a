// The single entry of every project-archive load, and the reader of the old
// binary project archives (versions up to 5).
//
// LeggiArchivioBin looks at the first 15 characters of the file ("VERSIONE"
// and the version number): version 6 or above is a text archive, handed to
// the text reader; a lower version, or a "VERSIONE" head without a number
// (version 0), is read here as a binary archive. A file whose head is not a
// "VERSIONE" head, or that is empty, is refused as corrupt.
//
// Every load is staged and all-or-nothing. It reads into a fresh project:
// every setting an archive may carry starts at the value a fresh start of
// the program gives it (ImpostazioniComeAvvio, archive/staging.h), whatever
// job was open before, while the model, the
// result tables, the pile archive with its curves, the pile sections,
// ArmatureDefinite, SupNonVerificati and PaliNonVerificati start empty. The
// project in memory is replaced only when the load ends complete or with
// its results dropped; when the archive is refused or corrupt it is left
// exactly as it was (its calculation-done flags included).
//
// A binary load then lists its pile elements (ElencoElementiPali) and builds
// their pile sections, as the text reader does, so that the sections belong
// to the loaded project.
//
// After either reader the load rebuilds the soils database from the soils of
// the stratigraphies alone and sets UltimoIdStratigrafia to the highest
// stratigraphy id; the derived lists, outlines, unit factors and caption are
// left to the callers.
#pragma once

#include <string>

#include "archive/archive_outcome.h"
#include "core/services.h"
#include "core/types.h"

namespace vantora {

// --- The code-of-practice question of archives below version 4 ---------------

// What the code-of-practice window hands back to the load.
struct SceltaNormativa {
    Integer Normativa = 4;      // 0 D.M. 16/01/96, 4 D.M. 14/03/2008 (NTC)
    Long ClasseDuttilita = 1;   // 0 high, 1 low, 2 non-dissipative
    Single GammaRD = 1.1f;
    // Closed with "&Ok": the combination-slot defaults of the code are set.
    // Closed otherwise: the slots keep their contents.
    bool Confermata = false;
};

// The modal window that asks which code of practice applies to an old
// archive. The desktop program implements it; the load applies the choice
// to the project being loaded, never to the one in memory.
class DialogoVecchiaVersione {
public:
    virtual ~DialogoVecchiaVersione() = default;
    virtual SceltaNormativa Chiedi() = 0;
};

// Without a window (vantora-calc, tests): the window is closed at once
// without "&Ok", which keeps its initial selections (low ductility,
// GammaRD 1.1, no code option chosen, hence code 4) and sets no slot; a
// note saying so goes to standard error.
class DialogoVecchiaVersioneSenzaFinestra : public DialogoVecchiaVersione {
public:
    SceltaNormativa Chiedi() override;
};

// The window in use (the one without a window until the host sets another;
// nullptr restores it).
DialogoVecchiaVersione& DialogoVecchiaVers();
void ImpostaDialogoVecchiaVersione(DialogoVecchiaVersione* dialogo);

// --- Entry points ---------------------------------------------------------------

// Loads the archive at `percorso` (staged, see above) and fills `esito`:
// Completo (status empty), RisultatiScartati (the results were dropped:
// status "file non compatibile con elaborazioni" for the archive's age;
// status "Ho superato i dati" when their reading failed, `messaggio` then
// naming the damage, the file and the position) or Rifiutato (the project
// in memory untouched; the message names the file and the position where
// reading stopped).
void LeggiArchivioBin(const std::string& percorso, EsitoArchivio& esito);

// The outcome of the last LeggiArchivioBin, whichever form was called
// (empty before the first load): what a batch report states about it.
const EsitoArchivio& UltimoEsitoArchivio();

// The start-up's form: `stato` receives the status text;
// the result is an error (not yet shown) only when the archive was refused
// or is corrupt. Results dropped by a reading failure are reported with a
// warning naming the file and the offset.
Esito LeggiArchivioBin(const std::string& percorso, std::string& stato);

// Splits the coded length unit held in Imp.IndiceUnitaLunghezza (unit x 100
// + decimals) into IndiceUnitaLunghezza and DecimaliLunghezza. A code
// outside 0..499 is left as it is and DecimaliLunghezza keeps its value.
void DecodificaUnitaLunghezza();

// The steps that follow every archive read: the soils database rebuilt from
// the soils of the stratigraphies alone (NomeDatabaseTerreni "Anonimo"
// during the merge, then empty) and UltimoIdStratigrafia set to the highest
// stratigraphy id (0 without stratigraphies); every beam's extent turned
// into the ends of its axis (AsseTrave, core/outlines.h), for archives saved
// with a beam's corners; every element's copy of its stratigraphy's header
// made the header the stratigraphy holds (AllineaTestateElementi); a pile
// element's pile type 0 read as 2 (bored), as the runs treat it, with a read
// notice naming the file `percorso`. Throws what the merge throws.
void CompletaCaricamentoArchivio(const std::string& percorso);

}  // namespace vantora
