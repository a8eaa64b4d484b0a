// Outcome of reading a project archive, shared by the text reader and the
// reader of the old binary form (which hands text archives to the text
// reader). A read either takes the whole project, keeps the model and drops
// the results, or changes nothing at all.
#pragma once

#include <string>

#include "core/platform/paths.h"
#include "core/services.h"
#include "core/types.h"

namespace vantora {

// Status texts of the archive readers (the caller's status string).
inline constexpr const char* kStatoDatiSuperati = "Ho superato i dati";
inline constexpr const char* kStatoNonCompatibile = "file non compatibile con elaborazioni";

enum class EsitoLetturaArchivio {
    // Everything read and taken: model, settings, results, pile archive and
    // pile sections.
    Completo,
    // The model (settings, stratigraphies, elements and their actions, mat
    // nodes) was read whole and taken; the results were not: the six
    // calculation-done flags are 0 and the result tables, the pile archive
    // and its curves are empty. Either the archive is older and its results
    // are not taken (status "file non compatibile con elaborazioni"), or the
    // part after the model is damaged or cut (status "Ho superato i dati",
    // the message naming the damage).
    RisultatiScartati,
    // Refused (a later version, a file that cannot be opened) or corrupt
    // before the model was complete: nothing in memory changed.
    Rifiutato,
};

struct EsitoArchivio {
    EsitoLetturaArchivio esito = EsitoLetturaArchivio::Completo;
    // The caller's status text: empty when complete; kStatoNonCompatibile
    // when the results of an older archive were dropped or the version is
    // refused; kStatoDatiSuperati when the model was read whole and what
    // follows it could not be read (the results dropped for a damage).
    std::string stato;
    // Where the failure lies (empty / 0 / -1 when there is none): the file,
    // its 1-based line (text archives) or byte offset (binary archives).
    std::string file;
    long riga = 0;
    long long posizione = -1;
    // What went wrong, naming the file and the line or the offset; empty
    // when complete.
    std::string descrizione;
    // The message for the user (language of Mod.LinguaInglese): empty when
    // complete; the corrupt-data message followed by the descrizione when
    // refused as corrupt; the descrizione alone when the version is refused.
    std::string messaggio;
    // Archive version read from the head (0 when none could be read).
    Integer versione = 0;
    // True when the version is above what this program reads.
    bool versioneSuccessiva = false;

    bool Completo() const { return esito == EsitoLetturaArchivio::Completo; }
    bool ModelloPreso() const { return esito != EsitoLetturaArchivio::Rifiutato; }
    // The model was taken but the archive was not read whole: its results
    // were dropped for a damage, not for its age.
    bool Danneggiato() const { return esito == EsitoLetturaArchivio::RisultatiScartati && stato == kStatoDatiSuperati; }
    // The outcome as a service result: ok unless refused (message not shown).
    Esito ComeEsito() const { return ModelloPreso() ? Esito::Ok() : Esito::Errore(messaggio); }
};

// The archive that the job in memory was read from when that reading
// dropped part of what the file holds (EsitoArchivio::Danneggiato): its path
// as given to the reader and the reader's message. The path is empty when the
// job was read whole, from an older archive, or from anywhere else. Every
// read that takes a model sets it (LeggiArchivioBin); a refused read leaves
// it, as it leaves the job; the start-up clears it.
struct LetturaDanneggiata {
    std::string percorso;
    std::string messaggio;
};
const LetturaDanneggiata& ArchivioLettoDanneggiato();
void DimenticaArchivioDanneggiato();

// The archive that the job in memory was read from or last saved to, and
// that file as it was on disk then (its identity, size and modification
// time). Every read that takes a model records it (LeggiArchivioBin, the
// file as it was before the read), and so does every save (the file
// written); the start-up clears it. A save onto that archive checks it
// first (ArchivioCambiatoSulDisco).
void RicordaArchivioDelLavoro(const std::string& percorso, const IdentitaFile& comEra);
void DimenticaArchivioDelLavoro();
// True when `percorso` names the archive recorded (by any name: links and
// "\\" followed) and the file there is no longer the one recorded: another
// program replaced or changed it since. A file no longer there is no change
// (nothing of it would be lost).
bool ArchivioCambiatoSulDisco(const std::string& percorso);

// "Non è possibile caricare i dati del modello perchè risultano essere
// corrotti!" or its English form, by Mod.LinguaInglese.
std::string TestoDatiCorrotti();

}  // namespace vantora
