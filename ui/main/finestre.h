// The first windows of the desktop program: the main window FrmMain and the
// stratigraphy editor (a plain top-level window carrying the program's
// caption until its own window is built). FinestreDesktop wires them into
// the window services that the start-up calls.
#pragma once

#include <QMainWindow>
#include <memory>

#include "ui/editors/frm_strat.h"
#include "ui/main/frm_main.h"

namespace vantora::ui {

class FinestreDesktop {
public:
    FinestreDesktop();
    ~FinestreDesktop();
    FinestreDesktop(const FinestreDesktop&) = delete;
    FinestreDesktop& operator=(const FinestreDesktop&) = delete;

    // Sets MostraFinestraPrincipale (the main window loaded, then shown),
    // MostraEditorStratigrafie (the editor loaded and shown, not modal),
    // MostraEditorStratigrafieModale (a new editor over the main window),
    // ImpostaTitoloFinestra and DisegnaPianta of Serv() to these windows.
    void Collega();

    // The windows, created on first use.
    FrmMain* Principale();
    FrmStrat* EditorStratigrafie();

private:
    std::unique_ptr<FrmMain> principale_;
    std::unique_ptr<FrmStrat> editor_;
};

}  // namespace vantora::ui
