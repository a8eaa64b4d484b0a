// The program's manual: "MANUALE_Vantora.pdf" in the "Help" folder beside
// the program, opened with the program the desktop associates with PDF; in
// English "MANUALE_Vantora_ENG.pdf" beside it, the Italian one when that is
// not there. The build renders both there and the install keeps them there.
#pragma once

#include <functional>
#include <string>

namespace vantora::ui {

// Why the desktop did not open a document: it has no program for that kind
// of file, or the program it started failed.
enum class MotivoNonAperto { NessunProgramma, Fallito };

// Opens a document with the desktop's associated program. Whether the
// desktop could open it may be known only later: `nonAperto` is called on
// the interface's thread, at most once, at once or later, when it could
// not; never when it did or while the program that opens it still runs.
class ApriDocumento {
public:
    virtual ~ApriDocumento() = default;
    virtual void Apri(const std::string& percorso, std::function<void(MotivoNonAperto)> nonAperto) = 0;
};

// The desktop's opener: "xdg-open" found on the PATH, started for the
// document's file URL and watched without blocking the interface. It fails
// when it cannot be started, ends with an exit status other than 0 or is
// ended by a signal; one still running (a viewer kept in the foreground) is
// never waited for nor ended, not even when the program exits. Its exit
// status 3 ("a required tool could not be found": no method for that kind
// of file) is the missing program, any other failure a failed one. Without
// "xdg-open" the toolkit's desktop services open the document, and their
// refusal is the missing program.
class ApriDocumentoDesktop : public ApriDocumento {
public:
    void Apri(const std::string& percorso, std::function<void(MotivoNonAperto)> nonAperto) override;
};

// `cartellaProgramma` + "/Help/MANUALE_Vantora.pdf", and the English
// manual's "/Help/MANUALE_Vantora_ENG.pdf".
std::string PercorsoManuale(const std::string& cartellaProgramma);
std::string PercorsoManualeInglese(const std::string& cartellaProgramma);

// The messages of a manual that is not there and of one the desktop could
// not open, naming the path looked at, the cause and what to do (program's
// language).
std::string TestoManualeMancante(const std::string& percorso);
std::string TestoManualeNonAperto(const std::string& percorso, MotivoNonAperto motivo);

// Opens the manual (the English one in English, when it is there). A manual
// that is not there (or is not a file) and one the desktop does not open are
// each told with the path looked at (warning icon, TitoloAvviso), the second
// with its cause when the desktop's failure is known; a
// failure of the look-up itself shows "Error Manuale Non Trovato - " with
// the system error number and description (warning icon, title "Vantora").
void ApriManuale(const std::string& cartellaProgramma, ApriDocumento& apri);
// The same for the running program's folder and the desktop's opener.
void ApriManuale();

}  // namespace vantora::ui
