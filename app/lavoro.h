// Opening a project archive in the main window. Qt-free: the window passes
// what fits and redraws the view.
#pragma once

#include <functional>
#include <string>

#include "archive/save.h"
#include "core/types.h"

namespace vantora {

// What the window does after an open: fit the model and redraw (skipped
// when empty).
struct VistaLavoro {
    std::function<void()> VistaEstesa;
};

enum class EsitoApertura {
    Annullato,          // the dialog was cancelled: nothing changed
    Aperto,             // the archive was read whole
    RisultatiScartati,  // the model was read, its results dropped
    Rifiutato,          // refused or corrupt, or not a ".vtr" name: shown; only CartellaLavoro changed
};

// The open dialog on the shared file dialog (title "Apri", filter
// "File dati (*.vtr)|*.vtr", folder CartellaLavoro, extension "vtr", the
// file must exist) and the reading. CartellaLavoro becomes the chosen
// file's folder. Only a name ending exactly in ".vtr" is read; the path
// keeps its case. The job's identity (PercorsoStraGeo, TitoloLavoro,
// DatiCaricati, NomeLavoro) changes only when the model was taken;
// RiferimentoProprieta and RiferimentoPalo are cleared then, and a job that
// the start-up loaded in part counts as read whole (LavoroIntegro). A refused
// archive shows the reader's message naming the file and the line. An
// archive that another Vantora process holds (core/platform/blocco_archivio.h)
// is refused unread with TestoArchivioOccupatoApertura; the hold moves to an
// archive whose model was taken.
// `stato` receives the reader's status text.
EsitoApertura ApriArchivio(std::string& stato);

// The Open commands' flow: ApriArchivio, then, when a model was taken, the
// unit factors, caption, combination and element lists, outlines, soils
// database name and view, and the older-version message when the results
// were dropped. When nothing was opened while the job is untitled,
// AnnullaOperazione becomes -1; otherwise nothing else changes.
EsitoApertura CaricaLavoro(const VistaLavoro& vista);

// The question asked before the Open commands replace a loaded job, as the
// stand-alone exit asks "Vuoi salvare prima di uscire?": "Vuoi salvare prima
// di aprire un altro lavoro?" (English "Do you want to save before you open
// another job?"), title "Apri" ("Open").
std::string DomandaSalvaPrimaDiAprire();
std::string TitoloDomandaApri();

// Before the Open commands replace the job in memory. With a job loaded
// (DatiCaricati 1) asks DomandaSalvaPrimaDiAprire with Yes, No and Cancel,
// without icon: Yes saves through the save dialog (SalvaLavoro, modo 1) and
// lets the open go on only once the archive is written; No lets it go on;
// Cancel, or a save that was cancelled or failed, keeps the job, its results
// and its name as they are. True: the open may go on. Without a loaded job
// nothing is asked.
bool PrimaDiAprire(DialogoSalvaArchivio& dialogo);

// "Archivio realizzato con una VERSIONE PRECEDENTE!" and its lines, joined
// by CR (Italian in every language).
std::string TestoVersionePrecedente();

}  // namespace vantora
