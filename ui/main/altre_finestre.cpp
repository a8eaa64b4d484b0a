/*
 * Bridges the application layer's load, save, exit and unavailable-window functions to the
 * desktop: each call supplies the window view, a save dialog that lives for that call, or a
 * message box in the chosen language.
 */
#include "ui/main/altre_finestre.h"

#include "app/lavoro.h"
#include "app/salva_archivio.h"
#include "app/uscita.h"
#include "archive/save.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "ui/main/esegui.h"

namespace vantora::ui {

std::string TestoFinestraNonDisponibile(const std::string& nome) {
    if (Mod.LinguaInglese != 0) return "The window " + nome + " is not yet available in this build.";
    return "La finestra " + nome + " non è ancora disponibile in questa versione.";
}

void FinestraNonDisponibile(const std::string& nome) {
    MostraMessaggio(TestoFinestraNonDisponibile(nome), "Vantora", Icona::Informazione);
}

void CaricaLavoroFinestra() { vantora::CaricaLavoro(VistaFinestra()); }

void SalvaLavoroFinestra(Integer modo) {
    DialogoSalvaProgetto dialogo;
    vantora::SalvaLavoro(modo, dialogo);
}

bool UscitaFinestra() {
    DialogoSalvaProgetto dialogo;
    return UscitaProgramma(dialogo);
}

// One table shared by the whole program, built on the first call, so what is set through one
// reference is seen by later callers.
AltreFinestre& Altre() {
    static AltreFinestre altre;
    return altre;
}

}  // namespace vantora::ui
