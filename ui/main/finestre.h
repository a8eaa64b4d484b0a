// The first windows of the desktop program: the main window and the
// stratigraphy editor are plain top-level windows carrying the program's
// caption until their own windows are built. FinestreDesktop wires them into
// the window services that the start-up calls.
#pragma once

#include <QMainWindow>
#include <memory>

namespace vantora::ui {

class FinestreDesktop {
public:
    FinestreDesktop();
    ~FinestreDesktop();
    FinestreDesktop(const FinestreDesktop&) = delete;
    FinestreDesktop& operator=(const FinestreDesktop&) = delete;

    // Sets MostraFinestraPrincipale, MostraEditorStratigrafie and
    // ImpostaTitoloFinestra of Serv() to these windows.
    void Collega();

    // The windows, created on first use.
    QMainWindow* Principale();
    QMainWindow* EditorStratigrafie();

private:
    std::unique_ptr<QMainWindow> principale_;
    std::unique_ptr<QMainWindow> editor_;
};

}  // namespace vantora::ui
