// The program's manual: "MANUALE_Vantora.pdf" in the "Help" folder beside
// the program, opened with the program the desktop associates with PDF. The
// build renders it there and the install keeps it there.
#pragma once

#include <string>

namespace vantora::ui {

// Opens a document with the desktop's associated program; false when the
// desktop could not open it.
class ApriDocumento {
public:
    virtual ~ApriDocumento() = default;
    virtual bool Apri(const std::string& percorso) = 0;
};

// The desktop's opener (QDesktopServices).
class ApriDocumentoDesktop : public ApriDocumento {
public:
    bool Apri(const std::string& percorso) override;
};

// `cartellaProgramma` + "/Help/MANUALE_Vantora.pdf".
std::string PercorsoManuale(const std::string& cartellaProgramma);

// The messages of a manual that is not there and of one the desktop could
// not open, naming the path looked at (program's language).
std::string TestoManualeMancante(const std::string& percorso);
std::string TestoManualeNonAperto(const std::string& percorso);

// Opens the manual. A manual that is not there (or is not a file) and one
// the desktop does not open are each told with the path looked at (warning
// icon, TitoloAvviso); a failure of the look-up itself shows "Error Manuale
// Non Trovato - " with the system error number and description (warning
// icon, title "Vantora").
void ApriManuale(const std::string& cartellaProgramma, ApriDocumento& apri);
// The same for the running program's folder and the desktop's opener.
void ApriManuale();

}  // namespace vantora::ui
