// The main window of a stand-alone start on an archive, its messages
// recorded and its file dialog scripted, for the tests that drive the
// window's commands.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/model.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/main/lavoro_qt.h"
#include "present/window/esegui.h"

namespace vantora::ui {

// The main window's close, among the commands a session runs.
inline constexpr int kChiudiFinestra = -1;

// The bytes of the file `p`; empty when it cannot be read.
inline std::string LeggiFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether another process could take the hold on the archive `archivio` now
// (a process of its own, that lets go of nothing this one holds).
inline bool ArchivioLibero(const std::string& archivio) {
    const pid_t pid = fork();
    if (pid == 0) {
        TieniSoloArchivio(std::string());
        _exit(PrendiArchivio(archivio) == PresaArchivio::Presa ? 0 : 1);
    }
    int stato = 0;
    waitpid(pid, &stato, 0);
    return WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
}

struct SessioneDesktop {
    RegistroMessaggi registro;
    SceltaFileScritta scelta;
    FinestreDesktop finestre;
    StatoAvvio avvio;

    explicit SessioneDesktop(const std::string& archivio) {
        ImpostaMessaggi(&registro);
        finestre.Collega();
        CollegaLavoro([this] { return static_cast<QWidget*>(finestre.Principale()); });
        ImpostaSceltaFile(&scelta);
        Mod.LinguaInglese = 0;
        avvio = Main(archivio);
    }
    ~SessioneDesktop() {
        ScollegaLavoro();
        ImpostaSceltaFile(nullptr);
        ImpostaMessaggi(nullptr);
        Mod.LinguaInglese = 0;
    }
    SessioneDesktop(const SessioneDesktop&) = delete;
    SessioneDesktop& operator=(const SessioneDesktop&) = delete;
    FrmMain* Finestra() { return finestre.Principale(); }
    // The messages shown with these buttons.
    std::vector<Messaggio> Con(Pulsanti pulsanti) const {
        std::vector<Messaggio> m;
        for (const Messaggio& x : registro.messaggi)
            if (x.pulsanti == pulsanti) m.push_back(x);
        return m;
    }
    // Runs a command of the window, or closes it (kChiudiFinestra).
    void Esegui(int comando) {
        if (comando == kChiudiFinestra)
            Finestra()->close();
        else
            vantora::ui::Esegui(comando);
    }
};

}  // namespace vantora::ui
