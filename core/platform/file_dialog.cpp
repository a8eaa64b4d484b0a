/*
 * Turns the dialog's lasting fields into one request, hands it to the chooser in use and writes a
 * chosen path back into NomeFile, which the next showing proposes unless it is set again. A
 * cancelled showing changes no field. The chooser pointer is not owned and never null: setting
 * null goes back to the chooser that always cancels.
 */
#include "core/platform/file_dialog.h"

namespace vantora {
namespace {

class NessunaScelta : public SceltaFile {
public:
    std::optional<std::string> Scegli(const RichiestaFile&) override { return std::nullopt; }
};

NessunaScelta g_nessuna;
SceltaFile* g_scelta = &g_nessuna;

}  // namespace

RichiestaFile DialogoFile::Richiesta(bool salva) const {
    RichiestaFile r;
    r.salva = salva;
    r.titolo = Titolo;
    r.filtro = Filtro;
    r.cartellaIniziale = CartellaIniziale;
    r.nomeFile = NomeFile;
    r.estensionePredefinita = EstensionePredefinita;
    // Fields outlive a use, so a check left on by a save is masked out of an open request, and the
    // reverse.
    r.fileDeveEsistere = !salva && FileDeveEsistere;
    r.chiediSovrascrittura = salva && ChiediSovrascrittura;
    return r;
}

void DialogoFile::ImpostaTipoFile(const std::string& descrizione, const std::string& estensione, bool salva) {
    Filtro = descrizione + " (*." + estensione + ")|*." + estensione;
    EstensionePredefinita = estensione;
    FileDeveEsistere = !salva;
    ChiediSovrascrittura = salva;
}

bool DialogoFile::Mostra(bool salva) {
    std::optional<std::string> scelto = SceltaInUso().Scegli(Richiesta(salva));
    if (!scelto) return false;
    NomeFile = std::move(*scelto);
    return true;
}

bool DialogoFile::MostraApri() { return Mostra(false); }
bool DialogoFile::MostraSalva() { return Mostra(true); }

DialogoFile& DialogoComune() {
    static DialogoFile dialogo;
    return dialogo;
}

SceltaFile& SceltaInUso() { return *g_scelta; }
void ImpostaSceltaFile(SceltaFile* scelta) { g_scelta = scelta != nullptr ? scelta : &g_nessuna; }

}  // namespace vantora
