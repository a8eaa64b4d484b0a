#include "app/startup.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

#include "archive/binary_archive.h"
#include "core/cartella_lavoro.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/arresto.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/blocco_cartella.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/registry.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "core/store.h"
#include "core/units.h"
#include "exchange/geot.h"
#include "exchange/risu_geo.h"
#include "exchange/stra_geo.h"
#include "piles/sections/pile_sections.h"

namespace vantora {
namespace {

constexpr const char* kAnonimo = "Anonimo";
constexpr const char* kNonCompatibile = "file non compatibile con elaborazioni";

bool Inglese() { return Mod.LinguaInglese == 1; }

// Number of characters of a UTF-8 text.
std::size_t Caratteri(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

// The text without its last `n` characters (UTF-8 aware); nothing when it
// has fewer: the derivations below then keep the value they had.
std::optional<std::string> SenzaUltimi(const std::string& s, std::size_t n) {
    if (Caratteri(s) < n) return std::nullopt;
    std::size_t fine = s.size();
    for (std::size_t tolti = 0; tolti < n; ++tolti) {
        do {
            --fine;
        } while (fine > 0 && (static_cast<unsigned char>(s[fine]) & 0xC0) == 0x80);
    }
    return s.substr(0, fine);
}

// True when the registry value reads as the number 2: the number 2, or a
// text that is a number equal to 2 (blanks around it allowed). Bytes, other
// texts and lists of texts are not 2.
bool ValeDue(const ValoreRegistro& v) {
    if (const auto* n = std::get_if<std::int32_t>(&v)) return *n == 2;
    if (const auto* t = std::get_if<std::string>(&v)) {
        const std::string s = Rifila(*t);
        if (s.empty()) return false;
        double x = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), x);
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && x == 2.0;
    }
    return false;
}

// The archive folder of the stratigraphies: an exchange folder ending in
// "\geo\" (either separator, any case) gives its parent with the separator,
// in the case it was written; any other folder is kept.
std::string CartellaArchivioDa(const std::string& cs) {
    if (cs.size() >= 5) {
        const std::string_view c5 = std::string_view(cs).substr(cs.size() - 5);
        if (EsSeparatore(c5[0]) && UgualeSenzaMaiuscole(c5.substr(1, 3), "geo") && EsSeparatore(c5[4]))
            return cs.substr(0, cs.size() - 4);
    }
    return cs;
}

// "_data\geo\" -> "_data\disegni\", each separator kept as written; the
// words are compared with case.
std::string CartellaDisegniDa(const std::string& cs) {
    std::string out;
    std::size_t i = 0;
    while (i < cs.size()) {
        if (cs.compare(i, 5, "_data") == 0 && i + 10 <= cs.size() && EsSeparatore(cs[i + 5]) &&
            cs.compare(i + 6, 3, "geo") == 0 && EsSeparatore(cs[i + 9])) {
            out += "_data";
            out += cs[i + 5];
            out += "disegni";
            out += cs[i + 9];
            i += 10;
        } else {
            out += cs[i++];
        }
    }
    return out;
}

// The job name of an exchange folder "...\<job>_data\geo\". Each step that
// cannot apply to a short or unusual folder leaves the name as it was.
std::string NomeLavoroDa(const std::string& cs, std::string nome) {
    if (auto s = SenzaUltimi(cs, 1)) nome = *s;
    if (const std::size_t p = UltimoSeparatore(nome); p != std::string::npos) nome = nome.substr(0, p);
    if (const std::size_t p = UltimoSeparatore(nome); p != std::string::npos) nome = nome.substr(p + 1);
    if (auto s = SenzaUltimi(nome, 5)) nome = *s;
    return nome;
}

// Folder part of a path (up to and including its last separator) and the name.
std::pair<std::string, std::string> DividiPercorso(const std::string& percorso) {
    const std::size_t p = UltimoSeparatore(percorso);
    if (p == std::string::npos) return {std::string(), percorso};
    return {percorso.substr(0, p + 1), percorso.substr(p + 1)};
}

// True when the exchange folder is there (an empty one is the current
// folder).
bool CartellaEsistente(const std::string& cartella) {
    std::error_code ec;
    return std::filesystem::is_directory(cartella.empty() ? std::filesystem::path(".")
                                                          : std::filesystem::path(PercorsoDiSistema(cartella)),
                                         ec);
}

// True when the folder named (its final separators dropped) is there, but
// is not a folder: a file given in place of the exchange folder.
bool PercorsoNonCartella(std::string cartella) {
    while (cartella.size() > 1 && EsSeparatore(cartella.back())) cartella.pop_back();
    if (cartella.empty()) return false;
    std::error_code ec;
    const std::filesystem::file_status s = std::filesystem::status(PercorsoDiSistema(cartella), ec);
    return !ec && std::filesystem::exists(s) && !std::filesystem::is_directory(s);
}

// The exchange folder as files are named from it: one written without its
// final separator gets one (the separator it already uses, "/" when it has
// none), so that "stra.geo" and "geot.geo" are those inside it. An empty
// folder (the current one) stays empty.
std::string ConSeparatoreFinale(const std::string& cartella) {
    if (cartella.empty() || EsSeparatore(cartella.back())) return cartella;
    const std::size_t p = UltimoSeparatore(cartella);
    return cartella + (p != std::string::npos ? cartella[p] : '/');
}

bool ParolaDiAvvio(const std::string& riga) {
    const std::string parola = riga.substr(0, 10);
    return parola == "inter_stra" || parola == "inter_wink" || parola == "inter_geot";
}

}  // namespace

ArgomentoAvvio TipoArgomentoAvvio(const std::string& rigaComando) {
    if (rigaComando.empty()) return ArgomentoAvvio::Nessuno;
    if (ParolaDiAvvio(rigaComando)) return ArgomentoAvvio::ParolaChiave;
    const std::string nome = NomeFile(rigaComando);
    if (nome.size() < 3 || Minuscolo(nome.substr(nome.size() - 3)) != "vtr") return ArgomentoAvvio::Altro;
    std::error_code ec;
    return std::filesystem::is_regular_file(PercorsoDiSistema(rigaComando), ec) ? ArgomentoAvvio::Archivio
                                                                                : ArgomentoAvvio::ArchivioAssente;
}

std::string TestoCartellaScambioNonCartella(const std::string& cartella) {
    return Mod.LinguaInglese == 1
               ? "The exchange folder " + cartella + " is not a folder: nothing was read.\rCheck the folder passed on "
                 "the command line."
               : "La cartella di scambio " + cartella + " non \xC3\xA8 una cartella: nessun dato \xC3\xA8 stato "
                 "letto.\rControllare la cartella indicata sulla riga di comando.";
}

std::string TestoCartellaScambioAssente(const std::string& cartella) {
    return Mod.LinguaInglese == 1
               ? "The exchange folder " + cartella + " does not exist: nothing was read.\rCheck the folder passed on "
                 "the command line."
               : "La cartella di scambio " + cartella + " non esiste: nessun dato \xC3\xA8 stato letto.\rControllare la "
                 "cartella indicata sulla riga di comando.";
}

std::string TestoCartellaScambioOccupata(const std::string& cartella) {
    return Mod.LinguaInglese == 1
               ? "The exchange folder " + cartella + " is in use by another Vantora program: nothing was read.\rClose "
                 "the other program or wait for it to end, then start again."
               : "La cartella di scambio " + cartella + " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma Vantora: "
                 "nessun dato \xC3\xA8 stato letto.\rChiudere l'altro programma o attendere che termini, poi "
                 "ripetere l'avvio.";
}

namespace {

class Avvio {
public:
    explicit Avvio(const LettoriAvvio& lettori) : lettori_(lettori) {}
    StatoAvvio Esegui(const std::string& comando);

private:
    // A step that failed: shown at once and kept.
    void Riporta(const std::string& testo, bool giaMostrato = false) {
        stato_.errori.push_back(testo);
        if (!giaMostrato) MostraMessaggio(testo, TitoloAvviso(), Icona::Critico);
    }

    std::string NonDisponibile(const std::string& nome, const std::string& percorso) const {
        std::string t = Inglese() ? nome + " is not available" : nome + ": funzione non disponibile";
        if (!percorso.empty()) t += "\r" + percorso;
        return t;
    }

    std::string ErroreIn(const std::string& nome, const std::string& descrizione) const {
        return (Inglese() ? "Error in " : "Errore in ") + nome + ": " + descrizione;
    }

    // Runs a step of the core; an error it raises is reported and the
    // start-up goes on with the next step.
    template <typename F>
    bool Passo(const std::string& nome, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            Riporta(ErroreIn(nome, e.what()));
        } catch (const ErroreRegistro& e) {
            Riporta(ErroreIn(nome, std::to_string(e.numero) + " " + e.descrizione));
        } catch (...) {
            Riporta(ErroreIn(nome, Inglese() ? "unexpected error" : "errore imprevisto"));
        }
        return false;
    }

    // Runs a service of another part of the program. An unset service, a
    // failed outcome or an error raised is reported; the message names the
    // file when the service works on one.
    template <typename... A>
    bool Servizio(const std::string& nome, const std::function<Esito(A...)>& servizio, const std::string& percorso,
                  A... argomenti) {
        if (!servizio) {
            Riporta(NonDisponibile(nome, percorso));
            return false;
        }
        Esito esito;
        if (!Passo(nome, [&] { esito = servizio(argomenti...); })) return false;
        if (esito) return true;
        std::string testo = esito.messaggio.empty() ? ErroreIn(nome, percorso) : esito.messaggio;
        if (!percorso.empty() && testo.find(NomeFile(percorso)) == std::string::npos) testo = percorso + ": " + testo;
        Riporta(testo, esito.mostrato);
        return false;
    }

    // A launch file whose reader failed: kept with the message just reported.
    void NonLetto(const std::string& percorso) {
        NotaFileNonLetto({NomeFile(percorso), stato_.errori.empty() ? std::string() : stato_.errori.back()});
    }

    bool Azione(const std::string& nome, const std::function<void()>& azione) {
        if (!azione) {
            Riporta(NonDisponibile(nome, {}));
            return false;
        }
        return Passo(nome, azione);
    }

    void Lingua();
    void ImpostaLingua(bool inglese);
    void InizializzaEImpostazioni();
    void ApriFinestraPrincipale();
    void ApriEditorStratigrafie();
    void Termina(const std::string& testo);

    void ParteComune();
    bool LeggiStraGeoTrovato();
    void ModoStratigrafie();
    void ModoWinkler();
    void ModoConCombinazioni(bool iterazione);
    void Autonomo();
    void RicostruisciDopoArchivio();
    void ScaricaModello();

    const LettoriAvvio& lettori_;
    StatoAvvio stato_;
};

// The language chosen on the command line for this run, if any.
std::optional<bool> linguaScelta;

void Avvio::Lingua() {
    if (linguaScelta) {
        ImpostaLingua(*linguaScelta);
        return;
    }
    ValoreRegistro valore;
    try {
        valore = LeggiValoreRegistro(kChiaveStrutix, "Language");
    } catch (const ErroreRegistro&) {
        // No "Language" value: the language stays Italian.
    } catch (const std::exception& e) {
        Riporta(ErroreIn("LeggiValoreRegistro", e.what()));
    }
    ImpostaLingua(ValeDue(valore));
}

void Avvio::ImpostaLingua(bool inglese) {
    Mod.LinguaInglese = inglese ? 1 : 0;
    // A stop on a signal speaks the session's language from here on.
    ImpostaLinguaArresto(inglese);
    Mod.SiglaNonVerificato = inglese ? "Unc." : "N.V.";
    Mod.SiglaGradi = inglese ? "Degrees°" : "Gradi°";
    Mod.TestoNodoDatabase = inglese ? "SOILS DATABASE" : "DATABASE TERRENI";
    Mod.TestoNodoArchivio = inglese ? "SOILS ARCHIVE" : "ARCHIVIO TERRENI";
}

void Avvio::InizializzaEImpostazioni() {
    Passo("InizializzaDati", [] { InizializzaDati(); });
    Passo("LeggiImpostazioni", [] { LeggiImpostazioni(); });
}

void Avvio::ApriFinestraPrincipale() {
    if (Azione("FrmMain", Serv().MostraFinestraPrincipale)) stato_.finestra = FinestraIniziale::Principale;
}

void Avvio::ApriEditorStratigrafie() {
    if (Azione("Frm_Strat", Serv().MostraEditorStratigrafie)) stato_.finestra = FinestraIniziale::EditorStratigrafie;
}

void Avvio::Termina(const std::string& testo) {
    MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
    stato_.terminato = true;
}

StatoAvvio Avvio::Esegui(const std::string& comando) {
    LavoroIntegro();
    DimenticaArchivioDanneggiato();
    DimenticaArchivioDelLavoro();
    std::string riga = comando;
    Mod.RigaComando = FiltraApiciComando(riga);
    Imp.OpzioneRiservata = 10;
    Lingua();

    const std::string& rc = Mod.RigaComando;
    if (!ParolaDiAvvio(rc)) {
        Autonomo();
        return stato_;
    }

    std::string chiave;
    std::string scritta;
    if (Minuscolo(rc.substr(0, 14)) == "inter_winkiter") {
        chiave = "inter_winkiter";
        scritta = rc.substr(14);
    } else {
        chiave = rc.substr(0, 10);
        scritta = rc.substr(10);
    }
    Mod.CartellaScambio = ConSeparatoreFinale(scritta);
    const std::string& cs = Mod.CartellaScambio;
    // An exchange folder that is not there, or a file in its place, ends the
    // program before anything is read, naming it as it was written.
    if (lettori_.CartellaEsiste && !lettori_.CartellaEsiste(cs)) {
        Mod.ModoInterazione = chiave == "inter_stra" ? 1 : chiave == "inter_wink" ? 2 : chiave == "inter_geot" ? 3 : 4;
        Termina(PercorsoNonCartella(cs) ? TestoCartellaScambioNonCartella(scritta)
                                        : TestoCartellaScambioAssente(scritta));
        return stato_;
    }
    // One process per exchange folder: a folder that another one holds
    // ends the program before anything is read, naming it.
    if (lettori_.PrendiCartella && !lettori_.PrendiCartella(cs)) {
        Mod.ModoInterazione = chiave == "inter_stra" ? 1 : chiave == "inter_wink" ? 2 : chiave == "inter_geot" ? 3 : 4;
        Termina(TestoCartellaScambioOccupata(cs));
        return stato_;
    }
    // On this platform the folder keeps the case it was written in (the
    // file system tells cases apart); the "\geo\" test ignores case.
    Mod.CartellaArchivioStratigrafie = CartellaArchivioDa(cs);
    Mod.CartellaDisegni = CartellaDisegniDa(cs);
    Mod.NomeLavoro = NomeLavoroDa(cs, Mod.NomeLavoro);
    InizializzaEImpostazioni();

    if (chiave == "inter_stra") {
        ModoStratigrafie();
    } else if (chiave == "inter_wink") {
        ModoWinkler();
    } else {
        ModoConCombinazioni(chiave == "inter_winkiter");
    }
    return stato_;
}

void Avvio::ParteComune() {
    Mod.PercorsoStraGeo = Mod.CartellaScambio + "stra.geo";
    const auto [cartella, nome] = DividiPercorso(Mod.PercorsoStraGeo);
    Mod.NomeStraGeoTrovato = CercaFileSenzaMaiuscole(cartella, nome).value_or(std::string());
    Mod.TitoloDatabaseTerreni = kAnonimo;
    Mod.NomeDatabaseTerreni = kAnonimo;
    Mod.NomeArchivioStratigrafie = kAnonimo;
    Mod.TitoloLavoro = Mod.NomeLavoro;
    Mod.CartellaLavoro = Mod.CartellaScambio;
    // Files written for a launched job go into its exchange folder until
    // the job is saved elsewhere.
    CartellaDelLavoro() = Mod.CartellaScambio;
}

// Reads the "stra.geo" that the look-up found, under the name found. A
// reading that fails leaves no job loaded.
bool Avvio::LeggiStraGeoTrovato() {
    const std::string percorso = DividiPercorso(Mod.PercorsoStraGeo).first + Mod.NomeStraGeoTrovato;
    if (Servizio<const std::string&>("LeggiStraGeo", lettori_.LeggiStraGeo, percorso, PercorsoDiSistema(percorso)))
        return true;
    Mod.DatiCaricati = 0;
    if (Mod.ModoInterazione >= 2) NonLetto(percorso);
    return false;
}

// Mode 1: the stratigraphies only; the editor is the only window.
void Avvio::ModoStratigrafie() {
    Mod.ModoInterazione = 1;
    ParteComune();
    if (!Mod.NomeStraGeoTrovato.empty()) LeggiStraGeoTrovato();
    if (Mod.DatiCaricati == 0) {
        Mod.NomeArchivioStratigrafie = kAnonimo;
        Mod.NomeDatabaseTerreni = kAnonimo;
    }
    ApriEditorStratigrafie();
}

// The structural model's file, looked up in the exchange folder without
// regard to case; its plain name when absent (the reader reports it).
std::string PercorsoGeot() {
    const std::string cartella = DividiPercorso(Mod.PercorsoStraGeo).first;
    return cartella + CercaFileSenzaMaiuscole(cartella, "geot.geo").value_or("geot.geo");
}

// Modes 2 to 4 take "stra.geo" only under exactly that name.
bool StraGeoEsatto() { return Mod.NomeStraGeoTrovato == "stra.geo"; }

// Mode 2: geometry without combinations, for the Winkler constants.
void Avvio::ModoWinkler() {
    Mod.ModoInterazione = 2;
    ParteComune();
    if (StraGeoEsatto()) {
        Mod.DatiCaricati = 1;
        LeggiStraGeoTrovato();
    } else {
        Mod.DatiCaricati = 0;
    }
    const std::string geot = PercorsoGeot();
    if (!Servizio<const std::string&>("LeggiGeotGeometria", lettori_.LeggiGeotGeometria, geot, PercorsoDiSistema(geot)))
        NonLetto(geot);
    Mod.NumCmbValidePortanza = 0;
    Mod.NumCmbCedimenti = 0;
    Passo("ElencaElementi", [] { ElencaElementi(); });
    if (Mod.NumElementi > 0 || Mod.NumGusciPlatee > 0) {
        ApriFinestraPrincipale();
    } else {
        Termina("Non è presente nessun elemento!\rControllare i dati di input.");
    }
}

// Modes 3 and 4: the model with its load combinations, on the
// stratigraphies of "stra.geo", which must be there.
void Avvio::ModoConCombinazioni(bool iterazione) {
    Mod.ModoInterazione = iterazione ? 4 : 3;
    ParteComune();
    if (StraGeoEsatto()) {
        Mod.DatiCaricati = 1;
        LeggiStraGeoTrovato();
    } else {
        Mod.DatiCaricati = 0;
    }
    if (Mod.DatiCaricati == 0) {
        Termina(
            "Non è presente nessuna stratigrafia da associare agli elementi!\r"
            "Tornare al contesto ''Introduzione dati'' ed eseguire in comando ''Definizione terreno''.");
        return;
    }
    const std::string geot = PercorsoGeot();
    if (!Servizio<const std::string&>("LeggiGeot", lettori_.LeggiGeot, geot, PercorsoDiSistema(geot))) NonLetto(geot);
    Passo("ElencaCombinazioni", [] { ElencaCombinazioni(); });
    Passo("ElencaElementi", [] { ElencaElementi(); });
    if (iterazione) {
        // One "RISU.GEO" that is there must be read whole. Without one (the
        // previous pass wrote none) the reader still clears the means, and
        // the user hears which file is missing and what writes it.
        const auto risu = CercaFileSenzaMaiuscole(Mod.CartellaScambio, "RISU.GEO");
        if (risu) {
            if (!Servizio<>("LeggiRisuGeo", lettori_.LeggiRisuGeo, Mod.CartellaScambio + "RISU.GEO"))
                NonLetto(Mod.CartellaScambio + *risu);
        } else {
            if (!lettori_.LeggiRisuGeo)
                Riporta(NonDisponibile("LeggiRisuGeo", Mod.CartellaScambio + "RISU.GEO"));
            else
                Passo("LeggiRisuGeo", [this] { (void)lettori_.LeggiRisuGeo(); });
            MostraMessaggio(TestoRisuGeoAssente(Mod.CartellaScambio), TitoloAvviso(), Icona::Avviso);
        }
    } else {
        Servizio<>("InizializzaSezioniPali", lettori_.InizializzaSezioniPali, {});
    }
    ApriFinestraPrincipale();
}

// Unit factors, caption, lists and outlines after an archive, then the
// soils database named after the archive.
void Avvio::RicostruisciDopoArchivio() {
    Passo("FattoreLunghezza", [] {
        Imp.FattoreUnitaLunghezza = static_cast<Single>(FattoreLunghezza(Imp.IndiceUnitaLunghezza));
        Imp.FattoreUnitaForza = static_cast<Single>(FattoreForza(Imp.IndiceUnitaForza));
    });
    if (const Esito e = TitoloFinestra(); !e) Riporta(e.messaggio);
    Passo("ElencaCombinazioni", [] { ElencaCombinazioni(); });
    Passo("ElencaElementi", [] { ElencaElementi(); });
    Azione("Bordi", Serv().Bordi);
    if (auto s = SenzaUltimi(Mod.NomeArchivioStratigrafie, 4)) Mod.NomeDatabaseTerreni = "==> " + *s;
    Mod.TitoloDatabaseTerreni = Mod.NomeDatabaseTerreni;
}

// After an archive that could not be read: an empty, untitled model with the
// user's settings, as at a start without argument, so that nothing partial
// is shown or saved over the archive.
void Avvio::ScaricaModello() {
    Mod.DatiCaricati = 0;
    Mod.TitoloLavoro = kAnonimo;
    Mod.NumElementi = 0;
    Mod.NumStratigrafie = 0;
    Mod.NumGusciPlatee = 0;
    Mod.NumTerreniDatabase = 0;
    AzzeraFlagCalcoli();
    Mod.ArmatureDefinite = 0;
    Mod.Normativa = 0;
    Mod.FlagCombPortanza.fill(0);
    Mod.FlagCombCedimenti.fill(0);
    Mod.TitoloDatabaseTerreni = kAnonimo;
    Mod.NomeDatabaseTerreni = kAnonimo;
    Mod.NomeArchivioStratigrafie = kAnonimo;
    Mod.CartellaArchivioStratigrafie.clear();
    InizializzaEImpostazioni();
    Passo("ElencaCombinazioni", [] { ElencaCombinazioni(); });
    Passo("ElencaElementi", [] { ElencaElementi(); });
}

// Mode 0: no argument, a project archive, or any other argument.
void Avvio::Autonomo() {
    Mod.NomeLavoro = Mod.RigaComando;
    Mod.CartellaScambio = NomeFile(Mod.NomeLavoro);
    Mod.CartellaLavoro = CartellaSpeciale(5);
    CartellaDelLavoro() = Mod.CartellaLavoro;
    Mod.ModoInterazione = 0;
    InizializzaEImpostazioni();

    const std::string& nome = Mod.CartellaScambio;
    if (nome == kAnonimo || nome.size() < 3 || Minuscolo(nome.substr(nome.size() - 3)) != "vtr") {
        // Nothing to work on: "Apri" starts where the shipped examples are,
        // when they are there.
        if (const std::string esempi = CartellaEsempi(); !esempi.empty()) Mod.CartellaLavoro = esempi;
        Mod.TitoloLavoro = kAnonimo;
        ApriFinestraPrincipale();
        return;
    }

    Mod.PercorsoStraGeo.clear();
    Mod.TitoloLavoro = nome;
    Mod.CartellaArchivioStratigrafie = nome;
    Mod.DatiCaricati = 1;
    std::string stato;
    // An archive that another Vantora program holds is not read, as one
    // that could not be read.
    const bool preso = !lettori_.PrendiArchivio || lettori_.PrendiArchivio(Mod.NomeLavoro);
    if (!preso) Riporta(TestoArchivioOccupatoApertura(Mod.NomeLavoro));
    // What saves of it killed before their rename left behind goes.
    if (preso) RimuoviTemporaneiAbbandonati(Mod.NomeLavoro);
    const bool letto =
        preso && Servizio<const std::string&, std::string&>("LeggiArchivioBin", lettori_.LeggiArchivioBin,
                                                            Mod.NomeLavoro, PercorsoDiSistema(Mod.NomeLavoro), stato);
    // The archive read is the one held, alone; one not read is not held.
    if (lettori_.PrendiArchivio) {
        TieniSoloArchivio(letto ? Mod.NomeLavoro : std::string());
        // One read but not held (its disk keeps no locks) is said to be so.
        if (letto && !ArchivioTenuto(Mod.NomeLavoro)) AvvisaArchivioNonTenuto(Mod.NomeLavoro);
    }
    const std::size_t p = UltimoSeparatore(Mod.NomeLavoro);
    Mod.CartellaLavoro = p == std::string::npos ? std::string() : Mod.NomeLavoro.substr(0, p + 1);
    // Files written for the job go beside its archive.
    CartellaDelLavoro() = Mod.CartellaLavoro;

    if (!letto) {
        // Not read, or cut or damaged in its model, or of a later version:
        // nothing of it is kept and the job is not loaded; the caption names
        // the archive that was not read. One that another program holds was
        // not opened at all: the window is the untitled one, and only the
        // message (TestoArchivioOccupatoApertura) names it.
        ScaricaModello();
        if (preso) NonLetto(Mod.NomeLavoro);
    } else {
        RicostruisciDopoArchivio();
        if (stato == kNonCompatibile) {
            // An older archive: the model was converted, its results dropped.
            MostraMessaggio(
                "Archivio realizzato con una VERSIONE PRECEDENTE!\r\r"
                "I dati relativi al modello sono stati convertiti, ma tutte le\r"
                "elaborazioni eventualmente effettuate andranno perse.\r",
                TitoloAvviso(), Icona::Avviso);
        }
    }
    ApriFinestraPrincipale();
}

}  // namespace

bool LinguaIngleseRegistrata() {
    try {
        return ValeDue(LeggiValoreRegistro(kChiaveStrutix, "Language"));
    } catch (const ErroreRegistro&) {
        // No "Language" value: Italian, as at the start-up.
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

void ScegliLinguaEsecuzione(std::optional<bool> inglese) { linguaScelta = inglese; }

std::optional<bool> LinguaEsecuzioneScelta() { return linguaScelta; }

bool LinguaIngleseAvvio() { return linguaScelta ? *linguaScelta : LinguaIngleseRegistrata(); }

std::optional<bool> LinguaDaOpzione(std::string_view valore) {
    if (valore == "it") return false;
    if (valore == "en") return true;
    return std::nullopt;
}

LettoriAvvio LettoriDelProgramma() {
    LettoriAvvio l;
    l.LeggiStraGeo = [](const std::string& percorso) { return LeggiStraGeo(percorso); };
    l.LeggiGeot = [](const std::string& percorso) { return LeggiGeot(percorso); };
    l.LeggiGeotGeometria = [](const std::string& percorso) { return LeggiGeotGeometria(percorso); };
    l.LeggiRisuGeo = [] { return LeggiRisuGeo(); };
    l.InizializzaSezioniPali = [] { return InizializzaSezioniPali(); };
    l.LeggiArchivioBin = [](const std::string& percorso, std::string& stato) {
        return LeggiArchivioBin(percorso, stato);
    };
    l.CartellaEsiste = CartellaEsistente;
    l.PrendiCartella = [](const std::string& cartella) {
        return PrendiCartella(cartella) != PresaCartella::Occupata;
    };
    l.PrendiArchivio = [](const std::string& archivio) {
        return PrendiArchivio(archivio) != PresaArchivio::Occupato;
    };
    return l;
}

StatoAvvio Main(const std::string& rigaComando) { return Main(rigaComando, LettoriDelProgramma()); }

StatoAvvio Main(const std::string& rigaComando, const LettoriAvvio& lettori) {
    AzzeraAvvisiLettura();
    StatoAvvio stato = Avvio(lettori).Esegui(rigaComando);
    // The factors that the settings, "stra.geo" or the archive held outside
    // their range: one message once everything is read.
    MostraAvvisiLettura();
    return stato;
}

std::string RigaComandoDaArgomenti(const std::vector<std::string>& argomenti) {
    std::string riga;
    for (std::size_t i = 0; i < argomenti.size(); ++i) {
        if (i > 0) riga += ' ';
        riga += argomenti[i];
    }
    return riga;
}

std::string FiltraApiciComando(std::string& testo) {
    if (!testo.empty() && testo.find('"') == 0) testo.erase(0, 1);
    if (testo.empty()) return testo;
    if (testo.find('"') == testo.size() - 1) testo.pop_back();
    return testo;
}

std::string CartellaEsempi() {
    const std::string programma = CartellaProgramma();
    if (programma.empty()) return {};
    std::string cartella = programma;
    if (!EsSeparatore(cartella.back())) cartella += '/';
    cartella += "Esempi";
    std::error_code e;
    if (!std::filesystem::is_directory(PercorsoDiSistema(cartella), e)) return {};
    return cartella + '/';
}

std::string CartellaSpeciale(int id) {
    switch (id) {
        case 5: return CartellaDocumenti();
        case 40: return CartellaUtente();
        default: return {};
    }
}

}  // namespace vantora
