// Services that the core calls in other parts of the program: the readers of
// the exchange files and of the project archive, the pile sections, the plan
// view and the windows. The core cannot link them (they build on it), so the
// host wires them in at start-up; an unwired service reports that it is not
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

    static Esito Ok() { return {}; }
    static Esito Errore(std::string testo) { return {false, std::move(testo)}; }
    explicit operator bool() const { return ok; }
};

struct Servizi {
    // Exchange files. Each reader fills the model store only when the whole
    // file was read.
    std::function<Esito(const std::string& percorso)> LeggiStraGeo;
    std::function<Esito(const std::string& percorso)> LeggiGeot;
    std::function<Esito(const std::string& percorso)> LeggiGeotGeometria;
    std::function<Esito()> LeggiRisuGeo;
    // Macro-mats of the mat elements (called by ElencaElementi).
    std::function<void()> ElencaMacroPlatee;
    // Pile sections and the reinforcement of the drawing program's files.
    std::function<Esito()> InizializzaSezioniPali;
    // Project archive: reads `percorso`; `stato` as the archive reader sets it.
    std::function<Esito(const std::string& percorso, std::string& stato)> LeggiArchivioBin;
    // Soils database rebuilt from the stratigraphies.
    std::function<void()> DatabaseTerreniDaStratigrafia;

    // Plan view.
    std::function<void()> Bordi;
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
