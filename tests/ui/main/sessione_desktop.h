// The main window of a stand-alone start on an archive, its messages
// recorded and its file dialog scripted, for the tests that drive the
// window's commands.
#pragma once

#include <string>

#include "app/startup.h"
#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/main/lavoro_qt.h"

namespace vantora::ui {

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
};

}  // namespace vantora::ui
