/*
 * Builds the main window's caption from the job's title and a list of launch files noted as not
 * read whole. The list is one function-local static vector, so noting, clearing and reading share
 * it; a change to it shows in the window only at the next TitoloFinestra call.
 */
#include "core/job_title.h"

#include <utility>

#include "core/model.h"
#include "core/platform/paths.h"

namespace vantora {
namespace {

bool Inglese() { return Mod.LinguaInglese == 1; }

std::vector<FileNonLetto>& NonLetti() {
    static std::vector<FileNonLetto> file;
    return file;
}

}  // namespace

const std::vector<FileNonLetto>& FileNonLettiPerIntero() { return NonLetti(); }

void NotaFileNonLetto(FileNonLetto file) { NonLetti().push_back(std::move(file)); }

void LavoroIntegro() { NonLetti().clear(); }

std::string TestoTitoloFinestra() {
    std::string t = "File:  [ " + NomeFile(Mod.TitoloLavoro) + " ]";
    if (NonLetti().empty()) return t;
    t += Inglese() ? " - incomplete load: " : " - caricamento incompleto: ";
    // Names keep the order they were noted; two entries "a" and "b" give "a, b".
    for (std::size_t i = 0; i < NonLetti().size(); ++i) t += (i > 0 ? ", " : "") + NonLetti()[i].file;
    return t;
}

Esito TitoloFinestra() {
    const auto& imposta = Serv().ImpostaTitoloFinestra;
    if (!imposta)
        return Esito::Errore(Inglese() ? "ImpostaTitoloFinestra is not available"
                                       : "ImpostaTitoloFinestra: funzione non disponibile");
    imposta(TestoTitoloFinestra());
    return Esito::Ok();
}

}  // namespace vantora
