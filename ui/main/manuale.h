// The program's manual: "MANUALE_Vantora.pdf" in the "Help" folder beside
// the program, opened with the program the desktop associates with PDF.
#pragma once

#include <string>

namespace vantora::ui {

// Opens a document with the desktop's associated program; the outcome is
// not reported.
class ApriDocumento {
public:
    virtual ~ApriDocumento() = default;
    virtual void Apri(const std::string& percorso) = 0;
};

// The desktop's opener (QDesktopServices).
class ApriDocumentoDesktop : public ApriDocumento {
public:
    void Apri(const std::string& percorso) override;
};

// `cartellaProgramma` + "/Help/MANUALE_Vantora.pdf".
std::string PercorsoManuale(const std::string& cartellaProgramma);

// Opens the manual: nothing when it is not there; a failure of the look-up
// itself shows "Error Manuale Non Trovato - " with the system error number
// and description (warning icon, title "Vantora").
void ApriManuale(const std::string& cartellaProgramma, ApriDocumento& apri);
// The same for the running program's folder and the desktop's opener.
void ApriManuale();

}  // namespace vantora::ui
