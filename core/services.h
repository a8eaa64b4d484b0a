// What the host provides to the core: the windows, the window title and the
// plan view, plus two hooks into layers built on the core. The macro-mats of
// the mat elements (exchange/) stay here because ElencaElementi, with the
// other element lists in core/lists, runs them between two of its lists, and
// a program or test that does not wire them gets the lists without
// macro-mats; the element outlines stay because the desktop wraps them to
// refresh the plan view. The calculation kinds are the program's own table
// (app/run_calculation.h). An unwired service reports that it is not
// available instead of doing nothing silently.
#pragma once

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
    // text archive writer; exchange/ wires it, the core cannot call it).
    std::function<void()> ElencaMacroPlatee;

    // Element outlines after a load: a host hook, the desktop also refreshes
    // the plan view with them.
    std::function<void()> Bordi;
    // Plan view.
    std::function<void()> DisegnaPianta;

    // Windows.
    std::function<void()> MostraFinestraPrincipale;
    std::function<void()> MostraEditorStratigrafie;        // not modal (launch mode 1)
    std::function<void()> MostraEditorStratigrafieModale;  // from ModificaStratigrafie
    std::function<void(const std::string& titolo)> ImpostaTitoloFinestra;
};

// The services in use. Hosts set them before Main runs; tests replace them.
Servizi& Serv();

}  // namespace vantora
