#include "app/uscita.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/model.h"
#include "core/results.h"
#include "core/numtext.h"
#include "core/progress.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "app/startup.h"
#include "exchange/handback.h"
#include "exchange/risu_geo.h"
#include "exchange/stra_geo.h"
#include "exchange/strat_block.h"
#include "exchange/veri_geo.h"
#include "exchange/wink_geo.h"

namespace vantora {
namespace {

constexpr const char* kPossono = "Possono essere memorizzati i seguenti dati:\r";

// Set by the exit that let the program close with a short hand-back.
bool consegnaIncompleta = false;

// The water levels as they were before a hand-back: "stra.geo"'s writer
// clears those below the layers, which stands only once the set is in place.
class FaldePrimaDellaConsegna {
public:
    void Rimetti() const { RimettiFalde(falde_); }

private:
    std::vector<Single> falde_ = FaldeStratigrafie();
};

// Runs one writer of the file `percorso` (shown while it runs as long
// work) into the hand-back set `insieme`; a failure not shown by the writer
// is shown here, saying that no file of the set was replaced, with the
// water levels put back first.
bool Scrivi(const std::string& percorso, const std::function<Esito()>& scrittore, InsiemeDiFile& insieme,
            const FaldePrimaDellaConsegna& falde) {
    const Esito e = [&] {
        const LavoroLungo lavoro(percorso);
        return scrittore();
    }();
    if (e) return true;
    falde.Rimetti();
    const Esito annullato = insieme.Annulla(e.mostrato ? Esito::Errore(std::string()) : e);
    MostraMessaggio(annullato.messaggio, TitoloAvviso(), Icona::Avviso);
    return false;
}

// Puts the hand-back set in place; a failure puts the water levels back and
// is shown.
bool Consegna(InsiemeDiFile& insieme, const FaldePrimaDellaConsegna& falde) {
    const Esito e = insieme.Conferma();
    if (e) return true;
    falde.Rimetti();
    MostraMessaggio(e.messaggio, TitoloAvviso(), Icona::Avviso);
    return false;
}

// The stratigraphies of the job were all taken away while its "stra.geo"
// is still there: that file would be left describing soils the elements no
// longer stand on, and its readers take no file without a stratigraphy. The
// hand-back does not go ahead; the message names the file, and the program
// stays open with the job.
bool StraGeoSenzaStratigrafie() {
    if (Mod.DatiCaricati == 1 || Mod.NumStratigrafie > 0 || Mod.PercorsoStraGeo.empty()) return false;
    std::error_code e;
    if (!std::filesystem::exists(std::filesystem::path(PercorsoDiSistema(Mod.PercorsoStraGeo)), e)) return false;
    MostraMessaggio(TestoStraGeoSenzaStratigrafie(), TitoloAvviso(), Icona::Avviso);
    return true;
}

// The elements named, joined by ", "; past `massimo`, how many more (a
// message box holds ten names).
std::string ElencoElementi(const std::vector<std::string>& elementi, bool inglese, std::size_t massimo = 10) {
    std::string t;
    for (std::size_t k = 0; k < elementi.size() && k < massimo; ++k) t += (k > 0 ? ", " : "") + elementi[k];
    if (elementi.size() > massimo)
        t += (inglese ? " and " : " e altri ") + std::to_string(elementi.size() - massimo) + (inglese ? " more" : "");
    return t;
}

// "wink.geo" would hand back springs that no run computed.
bool MolleNonCalcolate() { return !TestoMolleNonCalcolate().empty(); }

std::string TitoloUscita() { return Mod.LinguaInglese != 0 ? "Exit" : "Uscita dal programma"; }

bool UscitaWinkler(const ScrittoriUscita& s) {
    switch (MostraMessaggio(DomandaUscitaWinkler(), TitoloAvviso(), Icona::Avviso, Pulsanti::SiNoAnnulla)) {
        case Risposta::Si: break;
        case Risposta::No: return true;
        default: return false;
    }
    // "stra.geo" and "wink.geo" are handed back together or not at all.
    if (StraGeoSenzaStratigrafie()) return false;
    const FaldePrimaDellaConsegna falde;
    InsiemeDiFile insieme;
    if (Mod.DatiCaricati == 1 && !Scrivi(Mod.PercorsoStraGeo, s.StraGeo, insieme, falde)) return false;
    if (WinklerSenzaMedieNonConsegnato()) {
        if (!Consegna(insieme, falde)) return false;
        // Springs never computed are not handed back.
        MostraMessaggio(TestoWinklerNonConsegnato(), TitoloAvviso(), Icona::Avviso, Pulsanti::Ok);
        consegnaIncompleta = true;
        return true;
    }
    // Zero springs that no run computed go back (the structural program
    // reads "wink.geo" at every pass), named by the question: no success.
    const bool zeri = MolleNonCalcolate();
    const std::string wink = PercorsoAccantoStraGeo("wink.geo");
    if (!Scrivi(wink, [&] { return s.WinkGeo(wink); }, insieme, falde) || !Consegna(insieme, falde)) return false;
    consegnaIncompleta = zeri;
    return true;
}

bool UscitaVerifiche(DialogoSalvaArchivio& dialogo, const ScrittoriUscita& s) {
    const DomandaVerifiche d = DomandaUscitaVerifiche();
    const Risposta r =
        MostraMessaggio(d.testo, TitoloAvviso(), Icona::Nessuna, d.soloOk ? Pulsanti::OkAnnulla : Pulsanti::SiNoAnnulla);
    if (r == Risposta::Annulla) return false;
    if (r == Risposta::Si && StraGeoSenzaStratigrafie()) return false;
    // "stra.geo", "veri.geo" and "RISU.GEO" are handed back together or not
    // at all, and before the project archive is offered: the offer says
    // that they are in place.
    {
        const FaldePrimaDellaConsegna falde;
        InsiemeDiFile insieme;
        if (r == Risposta::Si) {
            if (Mod.DatiCaricati == 1 && !Scrivi(Mod.PercorsoStraGeo, s.StraGeo, insieme, falde)) return false;
            const std::string veri = PercorsoAccantoStraGeo("veri.geo");
            if (!Scrivi(veri, [&] { return s.VeriGeo(veri); }, insieme, falde)) return false;
        }
        // "RISU.GEO" with nothing to write (no combination valid for
        // Winkler constants) is not written; the rest goes in place.
        std::optional<EsitoRisuGeo> risu;
        const auto scriviRisu = [&]() -> Esito {
            risu = s.RisuGeo();
            if (risu->nienteDaScrivere) return Esito::Ok();
            return *risu;
        };
        if ((Mod.FlagCedimentiSup == 1 || Mod.FlagCedimentiPali == 1) &&
            !Scrivi(PercorsoRisuGeo(), scriviRisu, insieme, falde))
            return false;
        if (!Consegna(insieme, falde)) return false;
        if (risu && risu->nienteDaScrivere) {
            MostraMessaggio(risu->messaggio, TitoloAvviso(), Icona::Avviso, Pulsanti::Ok);
            consegnaIncompleta = true;
        }
        // Handed back without settlement results beside the "RISU.GEO" of an
        // earlier run: the file stays (the structural program may rely on
        // it), and the exit says that it was not written and what it holds,
        // since a launch in mode 4 would read those settlements.
        if (r == Risposta::Si && !risu)
            if (const std::string precedente = RisuGeoPresente(); !precedente.empty())
                MostraMessaggio(TestoRisuGeoPrecedente(precedente), TitoloAvviso(), Icona::Avviso, Pulsanti::Ok);
    }
    if (r != Risposta::Si ||
        MostraMessaggio(TestoOffertaArchivio(), TitoloUscita(), Icona::Nessuna, Pulsanti::SiNo) != Risposta::Si)
        return true;
    // The archive asked for and not written (the dialog cancelled, the
    // damaged file not replaced, the write failed): the hand-back stands,
    // and the program stays open with the job so that it can still be saved.
    return SalvaLavoro(1, dialogo) == EsitoSalvataggio::Salvato;
}

bool UscitaAutonoma(DialogoSalvaArchivio& dialogo) {
    if (!LavoroCaricato()) return true;
    const std::string testo = Mod.LinguaInglese != 0 ? "Do you want to save before you leave?"
                                                     : "Vuoi salvare prima di uscire?";
    if (MostraMessaggio(testo, TitoloUscita(), Icona::Nessuna, Pulsanti::SiNo) != Risposta::Si) return true;
    // Yes closes only on a written archive: a cancelled dialog, the damaged
    // file not replaced or a failed write keep the program and the job.
    return SalvaLavoro(1, dialogo) == EsitoSalvataggio::Salvato;
}

}  // namespace

ScrittoriUscita ScrittoriDiScambio() {
    ScrittoriUscita s;
    s.StraGeo = [] { return ScriviStraGeo(); };
    s.WinkGeo = [](const std::string& p) { return ScriviWinkGeo(p); };
    s.VeriGeo = [](const std::string& p) { return ScriviVeriGeo(p); };
    s.RisuGeo = [] { return ScriviRisuGeo(); };
    return s;
}

std::string DomandaUscitaWinkler() {
    std::string n;
    std::string s = kPossono;
    // Elements whose springs were not computed go back with zeros, whether
    // their calculation was not run or left them out: the user hears which
    // before answering.
    // (None when "wink.geo" will not be written at all.)
    ElementiSenzaCostanti senza;
    if (!WinklerSenzaMedieNonConsegnato()) senza = ElementiConCostantiNonCalcolate();
    const auto nulle = [](const std::vector<std::string>& elementi, const char* fondazioni) {
        const std::size_t k = elementi.size();
        return "Per " + std::to_string(k) + (k == 1 ? " elemento" : " elementi") + " delle fondazioni " + fondazioni +
               " le Costanti Elastiche di Winkler non sono state calcolate (" + ElencoElementi(elementi, false) + "). " +
               (k == 1 ? "Sar\xC3\xA0 restituito" : "Saranno restituiti") + " con costanti nulle (0).\r";
    };
    if (Mod.NumeroMacroElementi > 0) {
        if (Mod.FlagWinklerSup == 1) {
            s += "- Costanti Elastiche di Winkler per le fondazioni superficiali;\r";
            if (!senza.superficiali.empty()) n = nulle(senza.superficiali, "superficiali");
        } else if (WinklerSenzaMedieNonConsegnato())
            n = "Il calcolo delle Costanti Elastiche di Winkler per le fondazioni superficiali non ha trovato i "
                "cedimenti medi del passo precedente (RISU.GEO): il file wink.geo non sar\xC3\xA0 scritto.\r";
        else {
            n = "Il calcolo delle Costanti Elastiche di Winkler per le fondazioni superficiali non \xC3\xA8 stato "
                "eseguito!\r";
            if (!senza.superficiali.empty()) n += nulle(senza.superficiali, "superficiali");
        }
    }
    if (Mod.NumeroElementiPali > 0) {
        if (Mod.FlagWinklerPali == 1) {
            s += "- Costanti Elastiche di Winkler per le fondazioni profonde;\r";
            if (!senza.pali.empty()) n += nulle(senza.pali, "profonde");
        } else {
            n += "Il calcolo delle Costanti Elastiche di Winkler per le fondazioni profonde non \xC3\xA8 stato "
                 "eseguito!\r";
            if (!senza.pali.empty()) n += nulle(senza.pali, "profonde");
        }
    }
    s += "- eventuali modifiche apportate alla definizione dei terreni e ai parametri strutturali.\r";
    return n + "\r" + s + "\rSi vogliono salvare?";
}

DomandaVerifiche DomandaUscitaVerifiche() {
    std::string n, a, b;
    const std::string s = kPossono;
    if (Mod.NumeroMacroElementi > 0) {
        if (Mod.FlagPortanzaSup == 1)
            a = "- verifiche di Portanza per le fondazioni superficiali";
        else
            n = "Le verifiche di Portanza per le fondazioni superficiali non sono state eseguite!\r";
    }
    if (Mod.NumeroElementiPali > 0) {
        if (Mod.FlagPortanzaPali == 1)
            b = "- verifiche di Portanza per le fondazioni profonde";
        else
            n += "Le verifiche di Portanza per le fondazioni profonde non sono state eseguite!\r";
    }
    const std::string tutte = "Tutte le verifiche di portanza sono state eseguite.\r\r";
    const std::string salvare = ".\r\rSi vogliono salvare?";
    if (Mod.NumeroMacroElementi <= 0 && Mod.NumeroElementiPali <= 0) return {tutte + s + salvare, false};
    if (a.empty() && b.empty()) return {n + "\rSi vuole uscire dal programma?", true};
    if (!a.empty() && !b.empty()) return {tutte + s + a + ";\r" + b + salvare, false};
    return {n + "\r" + s + (a.empty() ? b : a) + salvare, false};
}

bool WinklerSenzaMedieNonConsegnato() {
    return (Mod.ModoInterazione == 2 || Mod.ModoInterazione == 4) && Mod.NumeroMacroElementi > 0 &&
           Mod.FlagWinklerSup != 1 && Ris.WinklerSupSenzaMedie;
}

std::string TestoWinklerSenzaMedie() {
    const std::string risu = Mod.CartellaScambio + "RISU.GEO";
    if (Mod.LinguaInglese != 0)
        return "The calculation of the shallow foundation Winkler constants from the settlement analysis found no "
               "mean net pressures and settlements of the previous pass (" + risu + "), so it computed none.";
    return "Il calcolo delle costanti di Winkler delle fondazioni superficiali dall'analisi dei cedimenti non ha "
           "trovato i carichi netti e i cedimenti medi del passo precedente (" + risu + "), quindi non ne ha "
           "calcolata nessuna.";
}

std::string TestoWinklerNonConsegnato() {
    const std::string wink = PercorsoAccantoStraGeo("wink.geo");
    if (Mod.LinguaInglese != 0)
        return wink + ": not written, no Winkler constants were handed back to Strutix. " + TestoWinklerSenzaMedie();
    return wink + ": file non scritto, nessuna costante di Winkler \xC3\xA8 stata restituita a Strutix. " +
           TestoWinklerSenzaMedie();
}

std::string TestoMolleNonCalcolate() {
    if (Mod.ModoInterazione != 2 && Mod.ModoInterazione != 4) return {};
    const bool inglese = Mod.LinguaInglese != 0;
    const ElementiSenzaCostanti senza = ElementiConCostantiNonCalcolate();
    std::vector<std::string> cause;
    // One kind of foundation: not run, run computing none of its elements,
    // or run leaving some of them without springs; every element named.
    const auto causa = [&](Integer flag, const std::vector<std::string>& elementi, Long quanti, bool superficiali) {
        if (elementi.empty()) return;
        const std::string it = superficiali ? "superficiali" : "profonde";
        const std::string en = superficiali ? "shallow foundation" : "pile";
        const std::size_t k = elementi.size();
        const std::string tutti = ElencoElementi(elementi, inglese, k);
        const std::string nome = inglese ? (k == 1 ? " element" : " elements") : (k == 1 ? " elemento" : " elementi");
        const std::string contati = std::to_string(k) + nome + ": " + tutti;
        if (flag != 1)
            cause.push_back(inglese ? "the " + en + " Winkler constants were not calculated (" + contati + ")"
                                    : "il calcolo delle Costanti Elastiche di Winkler per le fondazioni " + it +
                                          " non \xC3\xA8 stato eseguito (" + contati + ")");
        else if (static_cast<Long>(k) >= quanti)
            cause.push_back(inglese ? "the " + en + " Winkler calculation computed none of its " + std::to_string(k) +
                                          nome + " (" + tutti + ")"
                                    : "il calcolo delle Costanti Elastiche di Winkler per le fondazioni " + it +
                                          " non ne ha calcolata nessuna (" + contati + ")");
        else
            cause.push_back(inglese ? "the " + en + " Winkler constants of " + std::to_string(k) + nome +
                                          " were not computed (" + tutti + ")"
                                    : "le Costanti Elastiche di Winkler delle fondazioni " + it +
                                          " non sono state calcolate per " + std::to_string(k) + nome + " (" + tutti +
                                          ")");
    };
    if (Mod.NumeroMacroElementi > 0 && senza.numSuperficiali > 0)
        causa(Mod.FlagWinklerSup, senza.superficiali, senza.numSuperficiali, true);
    if (Mod.NumeroElementiPali > 0 && senza.numPali > 0) causa(Mod.FlagWinklerPali, senza.pali, senza.numPali, false);
    if (cause.empty()) return {};
    std::string t = PercorsoAccantoStraGeo("wink.geo") +
                    (inglese ? ": handed back with zero Winkler constants: " : ": restituito con costanti di Winkler "
                                                                               "nulle: ");
    for (std::size_t k = 0; k < cause.size(); ++k) t += (k > 0 ? "; " : "") + cause[k];
    return t + ".";
}

std::string TestoOffertaArchivio() {
    return "I dati calcolati sono stati salvati e resi disponibili per le verifiche di Strutix. Vuoi salvare il "
           "lavoro in un file VTR per poter accedere alle verifiche direttamente, senza passare da Strutix?";
}

std::string TestoNessunaConsegna() {
    const bool inglese = Mod.LinguaInglese != 0;
    std::string t = inglese ? "Nothing was handed back to Strutix: the exchange folder was left as it was.\r"
                            : "Nessun dato \xC3\xA8 stato restituito a Strutix: la cartella di scambio \xC3\xA8 rimasta "
                              "com'era.\r";
    for (const FileNonLetto& f : FileNonLettiPerIntero()) {
        if (&f != &FileNonLettiPerIntero().front()) t += "\r";
        t += inglese ? "\rThe file " + f.file + " was not read whole:\r"
                     : "\rIl file " + f.file + " non \xC3\xA8 stato letto per intero:\r";
        t += f.messaggio;
    }
    return t;
}

bool UscitaProgramma(DialogoSalvaArchivio& dialogo, const ScrittoriUscita& scrittori) {
    consegnaIncompleta = false;
    if (Mod.ModoInterazione >= 2 && Mod.ModoInterazione <= 4 && LavoroIncompleto()) {
        // What the structural program would read back would stand for a
        // whole job: nothing is written.
        MostraMessaggio(TestoNessunaConsegna(), TitoloAvviso(), Icona::Avviso, Pulsanti::Ok);
        consegnaIncompleta = true;
        return true;
    }
    switch (Mod.ModoInterazione) {
        case 2:
        case 4: return UscitaWinkler(scrittori);
        case 3: return UscitaVerifiche(dialogo, scrittori);
        case 0: return UscitaAutonoma(dialogo);
        default: return true;
    }
}

std::vector<std::string> FileDellaConsegna(bool conPortanza, bool conCedimenti) {
    std::vector<std::string> file;
    if (Mod.ModoInterazione == 1) return {Mod.PercorsoStraGeo};
    if (Mod.ModoInterazione < 2 || Mod.ModoInterazione > 4 || LavoroIncompleto()) return file;
    const bool risposta = Mod.ModoInterazione != 3 || conPortanza ||
                          (Mod.NumeroMacroElementi <= 0 && Mod.NumeroElementiPali <= 0);
    if (risposta && Mod.DatiCaricati == 1) file.push_back(Mod.PercorsoStraGeo);
    if (Mod.ModoInterazione != 3) {
        file.push_back(PercorsoAccantoStraGeo("wink.geo"));
        return file;
    }
    if (risposta) file.push_back(PercorsoAccantoStraGeo("veri.geo"));
    if (conCedimenti) file.push_back(PercorsoRisuGeo());
    return file;
}

bool ConsegnaIncompleta() { return consegnaIncompleta; }

}  // namespace vantora
