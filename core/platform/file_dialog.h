// The file dialog of the main window: one shared object that every command
// of the window sets up and shows (open and save of the project archive, the
// picture export, ...). Its settings stay as the last use left them, so a
// command that sets neither title nor folder shows those of the previous use.
// The dialog itself is drawn by the platform chooser that the host installs
// (the toolkit's file dialog in the program, a scripted chooser in tests).
// No path is changed in case: the chosen path is returned as the user gave it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vantora {

// One showing of a file dialog.
struct RichiestaFile {
    bool salva = false;                 // save dialog; otherwise open dialog
    std::string titolo;                 // caption of the dialog
    std::string filtro;                 // "Descrizione|*.ext" pairs joined by "|"
    std::string cartellaIniziale;       // "\" or "/"; empty: the platform's default
    std::string nomeFile;               // proposed file name (or full path)
    std::string estensionePredefinita;  // added to a name typed without one ("vtr")
    bool fileDeveEsistere = false;      // open: only an existing file can be chosen
    bool chiediSovrascrittura = false;  // save: ask before overwriting a file
};

// The platform's chooser: shows one dialog and returns the chosen full path,
// or nothing when the user cancelled.
class SceltaFile {
public:
    virtual ~SceltaFile() = default;
    virtual std::optional<std::string> Scegli(const RichiestaFile& richiesta) = 0;
};

// The shared dialog object. Set the fields, then call MostraApri or
// MostraSalva: true with NomeFile holding the chosen full path, false when
// the user cancelled (NomeFile unchanged). Every field keeps its value
// between uses.
class DialogoFile {
public:
    std::string Titolo;
    std::string Filtro;
    std::string CartellaIniziale;
    std::string NomeFile;
    std::string EstensionePredefinita;
    bool FileDeveEsistere = false;
    bool ChiediSovrascrittura = false;

    bool MostraApri();
    bool MostraSalva();

    // Sets the dialog for one kind of file: the filter
    // "<descrizione> (*.<estensione>)|*.<estensione>", the extension added to
    // a name typed without one, and the checks of an open dialog (the file
    // must exist) or of a save dialog (ask before overwriting).
    void ImpostaTipoFile(const std::string& descrizione, const std::string& estensione, bool salva);

    // The request that the next showing makes (for the open or save form).
    RichiestaFile Richiesta(bool salva) const;

private:
    bool Mostra(bool salva);
};

// The main window's dialog object, shared by every command.
DialogoFile& DialogoComune();

// The chooser in use. Until the host sets one, every dialog counts as
// cancelled (a program without windows chooses no file).
SceltaFile& SceltaInUso();
void ImpostaSceltaFile(SceltaFile* scelta);

// Scripted chooser for tests: records every request and answers with the
// queued replies in order (nothing: cancelled); an empty queue cancels.
class SceltaFileScritta : public SceltaFile {
public:
    std::optional<std::string> Scegli(const RichiestaFile& richiesta) override {
        richieste.push_back(richiesta);
        if (risposte.empty()) return std::nullopt;
        std::optional<std::string> r = std::move(risposte.front());
        risposte.pop_front();
        return r;
    }
    std::vector<RichiestaFile> richieste;
    std::deque<std::optional<std::string>> risposte;
};

}  // namespace vantora
