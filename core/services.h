// Services that the core calls in other parts of the program: the macro-mats
// of the mat elements, the element outlines, the calculation kinds, the plan
// view and the windows. The core cannot link them (they build on it), so the
// host wires them in at start-up; an unwired service reports that it is not
// available instead of doing nothing silently.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace vantora {

// Outcome of a step that can fail on data: what went wrong, naming the file
// and the line where there is one.
struct Esito {
    bool ok = true;
    std::string messaggio;
    // The failure was already shown to the user by the step itself (with its
    // own message): the caller records it without showing it again.
    bool mostrato = false;

    static Esito Ok() { return {}; }
    static Esito Errore(std::string testo) { return {false, std::move(testo), false}; }
    static Esito ErroreMostrato(std::string testo) { return {false, std::move(testo), true}; }
    explicit operator bool() const { return ok; }
};

struct Servizi {
    // Macro-mats of the mat elements (called by ElencaElementi and by the
    // text archive reader).
    std::function<void()> ElencaMacroPlatee;

    // Element outlines after a load (the desktop also refreshes the plan
    // view with them).
    std::function<void()> Bordi;
    // Plan view.
    std::function<void()> DisegnaPianta;

    // Calculation kinds 0 to 6 (0 shallow Winkler constants from the bearing
    // load, 1 shallow bearing capacity, 2 shallow settlements, 3 pile Winkler
    // constants, 4 pile capacity and settlements, 5 shallow Winkler constants
    // from the settlement analysis, 6 pile Winkler constants in mode 4): each
    // runs its solver on the model and returns its log as one RTF document.
    std::array<std::function<std::string()>, 7> Calcoli;

    // Windows.
    std::function<void()> MostraFinestraPrincipale;
    std::function<void()> MostraEditorStratigrafie;        // not modal (launch mode 1)
    std::function<void()> MostraEditorStratigrafieModale;  // from ModificaStratigrafie
    std::function<void(const std::string& titolo)> ImpostaTitoloFinestra;
};

// The services in use. Hosts set them before Main runs; tests replace them.
Servizi& Serv();

}  // namespace vantora
