// Picture export of the plan view: the proposed name "Imm_" with a counter
// of at least three digits, the filter and default extension of the
// preferred format, and the save of the persistent image through a
// temporary file beside the target.
#pragma once

#include <functional>
#include <string>

#include "core/services.h"
#include "core/types.h"

namespace vantora::pianta {

struct RichiestaSalvataggio {
    std::string filtro;      // "File JPG (*.jpg)|*.jpg"
    std::string estensione;  // "jpg", added to a name typed without one
    std::string nome;        // "Imm_001.jpg"
    std::string cartella;    // the job's folder, where the dialog opens ("" for none)
};

// The save dialog: the chosen full path, "" when the user cancelled.
using DialogoSalvataggio = std::function<std::string(const RichiestaSalvataggio&)>;
// Encodes the persistent image of the plan in memory (BMP, or JPEG at the
// quality); a failure carries the writer's reason.
using CodificaImmagine = std::function<Esito(bool jpeg, int qualita, std::string& byte)>;

inline constexpr int kQualitaJpeg = 94;

// The main window's shared file dialog in its save form: the filter, the
// default extension, the proposed name and the folder of the request (the
// job's folder, as the archive and report dialogs open in), overwrite
// question; the title, and the folder when the request has none, stay as its
// last use left them.
DialogoSalvataggio DialogoSalvataggioComune();

// Counter of the proposed names, 0 at start, in memory only.
Integer& ContaImmagini();

RichiestaSalvataggio RichiestaImmagine(Long formato);

// The export command. Returns the outcome of the save (Ok also when the user
// cancelled); a failed save is shown as "Impossibile salvare l'immagine."
// with the file and the reason, and leaves any old file whole.
Esito EsportaImmagine(const DialogoSalvataggio& dialogo, const CodificaImmagine& codifica);

}  // namespace vantora::pianta
