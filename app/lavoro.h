// Opening a project archive in the main window. Qt-free: the window passes
// what fits and redraws the view.
#pragma once

#include <functional>
#include <string>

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
// archive shows the reader's message naming the file and the line.
// `stato` receives the reader's status text.
EsitoApertura ApriArchivio(std::string& stato);

// The Open commands' flow: ApriArchivio, then, when a model was taken, the
// unit factors, caption, combination and element lists, outlines, soils
// database name and view, and the older-version message when the results
// were dropped. When nothing was opened while the job is untitled,
// AnnullaOperazione becomes -1; otherwise nothing else changes.
EsitoApertura CaricaLavoro(const VistaLavoro& vista);

// "Archivio realizzato con una VERSIONE PRECEDENTE!" and its lines, joined
// by CR (Italian in every language).
std::string TestoVersionePrecedente();

}  // namespace vantora
