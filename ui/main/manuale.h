// The program's manual: "MANUALE_Vantora.pdf" in the "Help" folder beside
// the program, opened with the program the desktop associates with PDF. The
// build renders it there and the install keeps it there.
#pragma once

#include <functional>
#include <string>

namespace vantora::ui {

// Opens a document with the desktop's associated program. Whether the
// desktop could open it may be known only later: `nonAperto` is called on
// the interface's thread, at most once, at once or later, when it could
// not; never when it did or while the program that opens it still runs.
class ApriDocumento {
public:
    virtual ~ApriDocumento() = default;
    virtual void Apri(const std::string& percorso, std::function<void()> nonAperto) = 0;
};

// The desktop's opener: "xdg-open" found on the PATH, started for the
// document's file URL and watched without blocking the interface. It fails
// when it cannot be started, ends with an exit status other than 0 or is
// ended by a signal; one still running (a viewer kept in the foreground) is
// never waited for nor ended, not even when the program exits. Without
// "xdg-open" the toolkit's desktop services open the document, and their
// refusal is the failure.
class ApriDocumentoDesktop : public ApriDocumento {
public:
    void Apri(const std::string& percorso, std::function<void()> nonAperto) override;
};

// `cartellaProgramma` + "/Help/MANUALE_Vantora.pdf".
std::string PercorsoManuale(const std::string& cartellaProgramma);

// The messages of a manual that is not there and of one the desktop could
// not open, naming the path looked at (program's language).
std::string TestoManualeMancante(const std::string& percorso);
std::string TestoManualeNonAperto(const std::string& percorso);

// Opens the manual. A manual that is not there (or is not a file) and one
// the desktop does not open are each told with the path looked at (warning
// icon, TitoloAvviso), the second when the desktop's failure is known; a
// failure of the look-up itself shows "Error Manuale Non Trovato - " with
// the system error number and description (warning icon, title "Vantora").
void ApriManuale(const std::string& cartellaProgramma, ApriDocumento& apri);
// The same for the running program's folder and the desktop's opener.
void ApriManuale();

}  // namespace vantora::ui
