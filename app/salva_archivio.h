// The save dialog of the project archive: the main window's shared file
// dialog set up for a ".vtr" file, and, in the verification hand-back
// (command line "inter_geot..."), the advice against saving among the
// exchange files of "_data\geo" with the offer of the sibling folder
// "_data\RisultatiGeo", made once the offer is taken.
#pragma once

#include <string>

#include "archive/save.h"

namespace vantora {

// `testo` with every "_data\geo" (or "_data/geo", exact case) replaced by
// "_data\RisultatiGeo", the separator found kept.
std::string SostituisciDataGeo(const std::string& testo);

// True when `testo` contains "_data\geo" or "_data/geo" (exact case).
bool ContieneDataGeo(const std::string& testo);

// The advice question: five lines joined by CR LF.
std::string TestoConsiglioRisultatiGeo();

class DialogoSalvaProgetto : public DialogoSalvaArchivio {
public:
    // Shows the save dialog (title "Salva", filter "File dati (*.vtr)|*.vtr",
    // folder CartellaLavoro, file name `nome`, extension "vtr", overwrite
    // prompt) and asks the advice question when it applies: the results
    // folder beside the chosen "_data\geo" folder is made on Yes, nothing on
    // No; where no question is asked it is made as the choice is taken.
    // A path is never
    // lower-cased. A failure (the folder cannot be created) shows "Error
    // Operatore Booleano Equals - " with the system error number and
    // description, and leaves `nome` unchanged.
    EsitoDialogoSalva DialogoSalva(std::string& nome) override;
};

}  // namespace vantora
