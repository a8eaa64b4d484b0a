#include "archive/save.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "archive/archive_outcome.h"
#include "archive/text_archive.h"
#include "core/cartella_lavoro.h"
#include "core/job_title.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/progress.h"

namespace vantora {

namespace {

bool EstensioneArchivio(const std::string& percorso) {
    return percorso.size() >= 4 && Minuscolo(percorso.substr(percorso.size() - 4)) == ".vtr";
}

// The folder of a path, with its last separator; empty when there is none.
std::string Cartella(const std::string& percorso) {
    const std::size_t p = UltimoSeparatore(percorso);
    return p == std::string::npos ? std::string() : percorso.substr(0, p + 1);
}

}  // namespace

bool SostituisceArchivioDanneggiato(const std::string& percorso) {
    const std::string& danneggiato = ArchivioLettoDanneggiato().percorso;
    if (danneggiato.empty() || percorso.empty()) return false;
    std::error_code e;
    return std::filesystem::equivalent(std::filesystem::path(PercorsoRisolto(percorso)),
                                       std::filesystem::path(PercorsoDiSistema(danneggiato)), e) &&
           !e;
}

std::string DomandaSostituisciArchivioDanneggiato(const std::string& percorso) {
    const std::string& lettura = ArchivioLettoDanneggiato().messaggio;
    if (Mod.LinguaInglese != 0)
        return "The job in memory was read from a damaged archive:\r" + lettura + "\r\rSaving it onto the file " +
               percorso +
               " would lose what that file still holds and was not read: the calculation results and the data "
               "after the damaged part (such as the reinforcement and the stirrups of the pile sections).\r\r"
               "YES - Replace the damaged file\r"
               "NO - Save with another name\r"
               "CANCEL - Do not save";
    return "Il lavoro in memoria \xC3\xA8 stato letto da un archivio danneggiato:\r" + lettura +
           "\r\rSalvandolo sul file " + percorso +
           " andrebbe perso quanto quel file contiene ancora e non \xC3\xA8 stato letto: i risultati dei calcoli e i "
           "dati dopo la parte danneggiata (come le armature e le staffe delle sezioni dei pali).\r\r"
           "SI - Sostituisci il file danneggiato\r"
           "NO - Salva con un altro nome\r"
           "ANNULLA - Non salvare";
}

std::string TestoDatiNonSalvati() { return Mod.LinguaInglese != 0 ? "Data not saved." : "Dati non salvati."; }

std::string TestoSalvataggioNonRiuscito(const std::string& motivo) {
    return motivo.empty() ? TestoDatiNonSalvati() : TestoDatiNonSalvati() + "\r\r" + motivo;
}

std::string MotivoArchivioDiSolaLettura(const std::string& percorso) {
    return Mod.LinguaInglese != 0 ? "The archive " + percorso + " is read-only: it was not replaced."
                                  : "L'archivio " + percorso + " \xC3\xA8 di sola lettura: non \xC3\xA8 stato sostituito.";
}

std::string DomandaArchivioDiSolaLettura(const std::string& percorso) {
    return Mod.LinguaInglese != 0
               ? "The archive " + percorso + " is read-only: it cannot be replaced.\rSave the job under another "
                 "name (Save As)?"
               : "L'archivio " + percorso + " \xC3\xA8 di sola lettura: non pu\xC3\xB2 essere sostituito.\rSalvare "
                 "il lavoro con un altro nome (Salva con Nome)?";
}

std::string MotivoCartellaNonScrivibile(const std::string& percorso, const std::string& cartella) {
    return Mod.LinguaInglese != 0
               ? "The folder " + cartella + " may not be written by this user: the archive " + percorso +
                     " cannot be saved there."
               : "La cartella " + cartella + " non \xC3\xA8 scrivibile da questo utente: l'archivio " + percorso +
                     " non pu\xC3\xB2 esservi salvato.";
}

std::string MotivoDiscoDiSolaLettura(const std::string& percorso, const std::string& cartella) {
    return Mod.LinguaInglese != 0
               ? "The disk of the folder " + cartella + " is read-only: the archive " + percorso +
                     " cannot be saved there."
               : "Il disco della cartella " + cartella + " \xC3\xA8 di sola lettura: l'archivio " + percorso +
                     " non pu\xC3\xB2 esservi salvato.";
}

std::string MotivoCartellaRiservata(const std::string& percorso, const std::string& cartella) {
    return Mod.LinguaInglese != 0
               ? "In the folder " + cartella + " only a file's owner may replace it: the archive " + percorso +
                     " belongs to another user and cannot be replaced by this one."
               : "Nella cartella " + cartella + " solo il proprietario di un file pu\xC3\xB2 sostituirlo: l'archivio " +
                     percorso + " \xC3\xA8 di un altro utente e non pu\xC3\xB2 essere sostituito da questo.";
}

std::string DomandaArchivioNonSostituibile(const std::string& percorso) {
    std::string motivo;
    const std::string sistema = PercorsoRisolto(percorso);
    const int fd = ::open(sistema.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno == EACCES || errno == EPERM) {
        // Its hold cannot be known.
        motivo = Mod.LinguaInglese != 0
                     ? "The archive " + percorso + " cannot be opened by this user (permission denied): whether "
                       "another Vantora program is using it cannot be known, and it cannot be replaced."
                     : "L'archivio " + percorso + " non pu\xC3\xB2 essere aperto da questo utente (permesso negato): "
                       "non si pu\xC3\xB2 sapere se un altro programma Vantora lo sta usando, e non pu\xC3\xB2 "
                       "essere sostituito.";
    }
    // A read-only disk is said as such: no permission would let the file
    // be written there.
    if (motivo.empty())
        if (const std::string cartella = CartellaSuDiscoDiSolaLettura(percorso); !cartella.empty())
            motivo = MotivoDiscoDiSolaLettura(percorso, cartella);
    if (motivo.empty() && FileDiSolaLettura(percorso)) return DomandaArchivioDiSolaLettura(percorso);
    if (motivo.empty())
        if (const std::string cartella = CartellaNonScrivibile(percorso); !cartella.empty())
            motivo = MotivoCartellaNonScrivibile(percorso, cartella);
    if (motivo.empty())
        if (const std::string cartella = CartellaRiservataAlProprietario(percorso); !cartella.empty())
            motivo = MotivoCartellaRiservata(percorso, cartella);
    if (motivo.empty()) return {};
    return motivo + (Mod.LinguaInglese != 0 ? "\rSave the job under another name (Save As)?"
                                            : "\rSalvare il lavoro con un altro nome (Salva con Nome)?");
}

std::string DomandaArchivioCambiato(const std::string& percorso) {
    return Mod.LinguaInglese != 0
               ? "The archive " + percorso + " was changed by another program after it was opened. Replace it?"
               : "L'archivio " + percorso + " \xC3\xA8 stato modificato da un altro programma dopo l'apertura. "
                 "Sostituirlo?";
}

std::string MotivoArchivioCambiato(const std::string& percorso) {
    return Mod.LinguaInglese != 0
               ? "The archive " + percorso + " was changed by another program after it was opened: it was not "
                 "replaced."
               : "L'archivio " + percorso + " \xC3\xA8 stato modificato da un altro programma dopo l'apertura: non "
                 "\xC3\xA8 stato sostituito.";
}

std::string PrendiArchivioDaSostituire(const std::string& percorso) {
    switch (PrendiArchivio(percorso)) {
        case PresaArchivio::Occupato: return MotivoArchivioBloccatoDaAltri(percorso, true);
        case PresaArchivio::NonApribile: return MotivoArchivioNonApribile(percorso);
        case PresaArchivio::Presa:
        case PresaArchivio::NonBloccabile: break;
    }
    // Nor is one under another program's lock of another kind (a POSIX
    // lock, as lockf and fcntl take, an open-file lock), as no other
    // writer replaces it.
    if (std::string motivo = MotivoArchivioBloccatoDaAltri(percorso); !motivo.empty()) return motivo;
    if (const std::string cartella = CartellaSuDiscoDiSolaLettura(percorso); !cartella.empty())
        return MotivoDiscoDiSolaLettura(percorso, cartella);
    if (FileDiSolaLettura(percorso)) return MotivoArchivioDiSolaLettura(percorso);
    if (const std::string cartella = CartellaNonScrivibile(percorso); !cartella.empty())
        return MotivoCartellaNonScrivibile(percorso, cartella);
    if (const std::string cartella = CartellaRiservataAlProprietario(percorso); !cartella.empty())
        return MotivoCartellaRiservata(percorso, cartella);
    return {};
}

Esito SalvaArchivioSu(const std::string& percorso, bool ancheSeCambiato) {
    // An archive that another Vantora process holds is not written: that
    // program would save over this job, or this one over its job; nor is
    // one under any other program's lock. Nor is one whose hold cannot be
    // known (this user may not open it), or one this user may not write.
    if (const std::string motivo = PrendiArchivioDaSostituire(percorso); !motivo.empty()) {
        MostraMessaggio(TestoSalvataggioNonRiuscito(motivo), TitoloAvviso(), Icona::Avviso);
        TieniSoloArchivio(Mod.NomeLavoro);
        return Esito::ErroreMostrato(motivo);
    }
    // The archive the job came from, changed on disk since it was read or
    // saved, is replaced only on the user's word.
    if (!ancheSeCambiato && ArchivioCambiatoSulDisco(percorso)) {
        const std::string motivo = MotivoArchivioCambiato(percorso);
        MostraMessaggio(TestoSalvataggioNonRiuscito(motivo), TitoloAvviso(), Icona::Avviso);
        TieniSoloArchivio(Mod.NomeLavoro);
        return Esito::ErroreMostrato(motivo);
    }
    // The archive's combination columns: at least the most any element has,
    // as the archive composes them. The job takes them only with the
    // archive written: a save that fails leaves the job in memory as it was.
    const Long colonne = ColonneCombinazioniArchivio();
    if (colonne > kMaxConteggioInteger) {
        Long e = 1;  // the first element with more
        while (Mod.Elementi[e].NumComb <= kMaxConteggioInteger) ++e;
        const std::string motivo = percorso + ": elemento " + std::to_string(e) + ": troppe combinazioni per l'archivio";
        MostraMessaggio(TestoSalvataggioNonRiuscito(motivo), TitoloAvviso(), Icona::Avviso);
        TieniSoloArchivio(Mod.NomeLavoro);
        return Esito::ErroreMostrato(motivo);
    }

    // Composed straight into the temporary file beside the target, a few
    // megabytes at a time; the target is replaced only when the whole
    // archive is written and synced.
    // The new file is held before it is renamed into place: the archive is
    // never there unheld. One that another process came to hold or lock
    // meanwhile is not replaced.
    bool inUso = false;
    IdentitaFile scritto;
    Esito esito = [&] {
        const LavoroLungo lavoro(percorso);
        // The archive's own save: the hold on it (this program's) does not
        // refuse it.
        const ScritturaDellArchivio archivio;
        return SostituisciFileCon(
            percorso, [](const ScriviPezzo& scrivi) { return ComponiArchivioSu(scrivi); },
            [&](const std::string& temporaneo) {
                switch (TieniArchivioNuovo(temporaneo, percorso)) {
                    case PresaArchivio::Occupato:
                        inUso = true;
                        return Esito::Errore(MotivoArchivioBloccatoDaAltri(percorso, true));
                    case PresaArchivio::NonApribile:
                        inUso = true;
                        return Esito::Errore(MotivoArchivioNonApribile(percorso));
                    case PresaArchivio::Presa:
                    case PresaArchivio::NonBloccabile: break;
                }
                if (std::string motivo = MotivoArchivioBloccatoDaAltri(percorso); !motivo.empty()) {
                    inUso = true;
                    return Esito::Errore(std::move(motivo));
                }
                // The file as it will be in place: a save onto it next
                // finds it unchanged.
                scritto = IdentitaDi(temporaneo);
                return Esito::Ok();
            });
    }();
    if (!esito) {
        const std::string motivo = inUso || esito.messaggio.rfind(percorso, 0) == 0
                                       ? esito.messaggio
                                       : percorso + ": " + esito.messaggio;
        MostraMessaggio(TestoSalvataggioNonRiuscito(motivo), TitoloAvviso(), Icona::Avviso);
        // The job keeps its archive, and the hold on it alone.
        TieniSoloArchivio(Mod.NomeLavoro);
        return Esito::ErroreMostrato(motivo);
    }
    // The rename sets the file's change time: the file in place is the one
    // recorded, as it is now (should another file be there already, the
    // new file as it was written, so that a save onto it asks first).
    if (const IdentitaFile inPosto = IdentitaDi(percorso);
        inPosto.presente && inPosto.dispositivo == scritto.dispositivo && inPosto.nodo == scritto.nodo)
        scritto = inPosto;
    Mod.MaxCombElemento = static_cast<Integer>(colonne);
    Mod.TitoloLavoro = NomeFile(percorso);
    Mod.NomeLavoro = percorso;
    CartellaDelLavoro() = Cartella(percorso);
    RicordaArchivioDelLavoro(percorso, scritto);
    // The hold goes with the job to the archive it now is.
    TieniSoloArchivio(percorso);
    if (!ArchivioTenuto(percorso)) AvvisaArchivioNonTenuto(percorso);
    (void)TitoloFinestra();  // no caption without a window
    return Esito::Ok();
}

EsitoSalvataggio SalvaLavoro(const Integer& modo, DialogoSalvaArchivio& dialogo) {
    std::string candidato = Mod.NomeLavoro;
    if (!EstensioneArchivio(candidato)) candidato.clear();

    std::string proposto;
    std::string destinazione;
    bool nota = false;
    if (!candidato.empty()) {
        const std::string cartella = Cartella(candidato);
        Mod.CartellaLavoro = cartella;
        proposto = Mod.TitoloLavoro;
        if (modo == 0) {
            destinazione = cartella + Mod.TitoloLavoro;
            nota = true;
        }
    } else if (!EstensioneArchivio(Mod.TitoloLavoro)) {
        proposto = Mod.TitoloLavoro + ".vtr";
    } else {
        Mod.CartellaLavoro = Cartella(Mod.TitoloLavoro);
        proposto = Mod.TitoloLavoro;
    }

    // The target, until it is not the file the job was read from damaged
    // or the user agreed to replace that file.
    bool sostituisceDanneggiato = false;
    for (;;) {
        if (!nota) {
            std::string scelto = proposto;
            switch (dialogo.DialogoSalva(scelto)) {
                case EsitoDialogoSalva::Scelto: break;
                case EsitoDialogoSalva::Annullato: return EsitoSalvataggio::Annullato;
                case EsitoDialogoSalva::Fallito: return EsitoSalvataggio::Fallito;
            }
            destinazione = scelto;
        }
        if (destinazione.empty() || destinazione == "*.vtr") return EsitoSalvataggio::Annullato;
        // An archive this user may not write, may not open (its hold cannot
        // be known) or may not replace in its folder is not replaced: the
        // job may be saved under another name instead.
        if (const std::string domanda = DomandaArchivioNonSostituibile(destinazione); !domanda.empty()) {
            if (MostraMessaggio(domanda, TitoloAvviso(), Icona::Avviso, Pulsanti::SiNo) != Risposta::Si)
                return EsitoSalvataggio::Fallito;
            nota = false;  // another name, through the dialog
            continue;
        }
        if (!SostituisceArchivioDanneggiato(destinazione)) break;
        const Risposta r = MostraMessaggio(DomandaSostituisciArchivioDanneggiato(destinazione), TitoloAvviso(),
                                           Icona::Avviso, Pulsanti::SiNoAnnulla);
        if (r == Risposta::Si) {
            sostituisceDanneggiato = true;
            break;
        }
        if (r != Risposta::No) return EsitoSalvataggio::Annullato;
        nota = false;  // another name, through the dialog
    }
    // The archive the job came from, changed on disk by another program
    // since: replaced only on the user's Yes; No keeps the job and the file.
    const bool cambiato = ArchivioCambiatoSulDisco(destinazione);
    if (cambiato &&
        MostraMessaggio(DomandaArchivioCambiato(destinazione), TitoloAvviso(), Icona::Domanda, Pulsanti::SiNo) !=
            Risposta::Si)
        return EsitoSalvataggio::Annullato;
    if (!SalvaArchivioSu(destinazione, cambiato)) return EsitoSalvataggio::Fallito;
    // The file now holds the whole job.
    if (sostituisceDanneggiato) DimenticaArchivioDanneggiato();
    return EsitoSalvataggio::Salvato;
}

}  // namespace vantora
