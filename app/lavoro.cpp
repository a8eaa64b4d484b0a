#include "app/lavoro.h"

#include "app/startup.h"
#include "archive/archive_outcome.h"
#include "archive/binary_archive.h"
#include "core/cartella_lavoro.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/services.h"
#include "core/setting_factors.h"
#include "core/units.h"

namespace vantora {
namespace {

void Esegui(const std::function<void()>& f) {
    if (f) f();
}

bool FiniscePerVtr(const std::string& s) { return s.size() >= 4 && s.compare(s.size() - 4, 4, ".vtr") == 0; }

}  // namespace

std::string TestoVersionePrecedente() {
    return "Archivio realizzato con una VERSIONE PRECEDENTE!\r\r"
           "I dati relativi al modello sono stati convertiti, ma tutte le\r"
           "elaborazioni eventualmente effettuate andranno perse.\r";
}

std::string DomandaSalvaPrimaDiAprire() {
    return Mod.LinguaInglese != 0 ? "Do you want to save before you open another job?"
                                  : "Vuoi salvare prima di aprire un altro lavoro?";
}

std::string TitoloDomandaApri() { return Mod.LinguaInglese != 0 ? "Open" : "Apri"; }

bool PrimaDiAprire(DialogoSalvaArchivio& dialogo) {
    if (!LavoroCaricato()) return true;
    switch (MostraMessaggio(DomandaSalvaPrimaDiAprire(), TitoloDomandaApri(), Icona::Nessuna, Pulsanti::SiNoAnnulla)) {
        case Risposta::No: return true;
        case Risposta::Si: return SalvaLavoro(1, dialogo) == EsitoSalvataggio::Salvato;
        default: return false;
    }
}

EsitoApertura ApriArchivio(std::string& stato) {
    stato.clear();
    DialogoFile& d = DialogoComune();
    d.Titolo = "Apri";
    d.ImpostaTipoFile("File dati", "vtr", false);
    d.CartellaIniziale = Mod.CartellaLavoro;
    d.NomeFile.clear();
    if (!d.MostraApri()) return EsitoApertura::Annullato;

    const std::string nome = d.NomeFile;
    const std::size_t sep = UltimoSeparatore(nome);
    Mod.CartellaLavoro = sep == std::string::npos ? std::string() : nome.substr(0, sep + 1);
    if (nome.empty() || nome == "*.vtr") return EsitoApertura::Annullato;
    if (!FiniscePerVtr(nome)) {
        MostraMessaggio(TestoDatiCorrotti(), TitoloAvviso(), Icona::Avviso);
        return EsitoApertura::Rifiutato;
    }

    // An archive that another Vantora program holds is not read: each
    // program would save over the other's work; nor is one another program
    // holds with the same lock, said as such.
    if (PrendiArchivio(nome) == PresaArchivio::Occupato) {
        MostraMessaggio(TestoArchivioOccupatoApertura(nome), TitoloAvviso(), Icona::Avviso);
        return EsitoApertura::Rifiutato;
    }
    // What saves of it killed before their rename left behind goes.
    RimuoviTemporaneiAbbandonati(nome);

    EsitoArchivio esito;
    AzzeraAvvisiLettura();
    LeggiArchivioBin(PercorsoDiSistema(nome), esito);
    stato = esito.stato;
    if (!esito.ModelloPreso()) {
        // The job in memory stays, and so does the hold on its archive alone.
        TieniSoloArchivio(Mod.NomeLavoro);
        MostraMessaggio(esito.messaggio.empty() ? TestoDatiCorrotti() : esito.messaggio, TitoloAvviso(),
                        Icona::Avviso);
        return EsitoApertura::Rifiutato;
    }
    // A new project in memory: it takes the file's name, and nothing refers
    // to the elements of the old one.
    Mod.PercorsoStraGeo.clear();
    Mod.TitoloLavoro = NomeFile(nome);
    Mod.DatiCaricati = 1;
    Mod.NomeLavoro = nome;
    CartellaDelLavoro() = sep == std::string::npos ? std::string() : nome.substr(0, sep + 1);
    TieniSoloArchivio(nome);
    if (!ArchivioTenuto(nome)) AvvisaArchivioNonTenuto(nome);
    Mod.RiferimentoProprieta = 0;
    Mod.RiferimentoPalo = 0;
    LavoroIntegro();
    if (esito.Completo()) return EsitoApertura::Aperto;
    // Dropped by a reading failure: the reader's warning names the file and
    // the place.
    if (!esito.messaggio.empty()) MostraMessaggio(esito.messaggio, TitoloAvviso(), Icona::Avviso);
    return EsitoApertura::RisultatiScartati;
}

EsitoApertura CaricaLavoro(const VistaLavoro& vista) {
    std::string stato;
    const EsitoApertura esito = ApriArchivio(stato);
    if (esito == EsitoApertura::Annullato || esito == EsitoApertura::Rifiutato) {
        if (Mod.TitoloLavoro == "Anonimo") Mod.AnnullaOperazione = -1;
        return esito;
    }
    AggiornaFattoriUnita();
    (void)TitoloFinestra();
    ElencaCombinazioni();
    ElencaElementi();
    if (Serv().Bordi) Serv().Bordi();
    const std::string& archivio = Mod.NomeArchivioStratigrafie;
    Mod.NomeDatabaseTerreni = "==> " + archivio.substr(0, archivio.size() >= 4 ? archivio.size() - 4 : 0);
    Mod.TitoloDatabaseTerreni = Mod.NomeDatabaseTerreni;
    Esegui(vista.VistaEstesa);
    if (stato == kStatoNonCompatibile) MostraMessaggio(TestoVersionePrecedente(), TitoloAvviso(), Icona::Avviso);
    // The factors the archive held outside their range, once.
    MostraAvvisiLettura();
    return esito;
}

}  // namespace vantora
