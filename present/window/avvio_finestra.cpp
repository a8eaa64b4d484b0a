#include "present/window/avvio_finestra.h"

#include <algorithm>

#include "core/job_title.h"
#include "core/model.h"
#include "core/services.h"
#include "core/settings.h"
#include "app/startup.h"
#include "core/units.h"
#include "present/window/altre_finestre.h"
#include "present/window/stato_finestra.h"

namespace vantora::ui {

void InizializzaFinestra() { StatoFinestra().TwipsPerPixelX = kTwipsPerPixel; }

GeometriaFinestra GeometriaIniziale(double larghezzaSchermo, double altezzaSchermo) {
    GeometriaFinestra g;
    g.altezza = std::max(0.0, altezzaSchermo - 3500.0 / kTwipsPerPixel);
    g.larghezza = std::max(0.0, larghezzaSchermo - 2500.0 / kTwipsPerPixel);
    g.alto = (altezzaSchermo - g.altezza) / 2;
    g.sinistra = (larghezzaSchermo - g.larghezza) / 2;
    return g;
}

void CaricaFinestra(const PassiCaricamento& passi) {
    StatoFinestraPrincipale& f = StatoFinestra();
    f.ComandiAvanzati = 0;
    if (Mod.LinguaInglese != 0) passi.DidascalieInglesi();
    f.StatoPannello = 0;
    passi.PreparaTesto();
    passi.PreparaProprieta();
    passi.SuperficiePianta();
    passi.Posiziona();
    f.TwipsPerPixelX = kTwipsPerPixel;
    passi.Sfondo(Imp.ColoreSfondo);
    Imp.SfondoChiaro = Imp.ColoreSfondo != 0 ? 1 : 0;
    // The colour of the numbers and labels on the plan: dark blue on a light
    // background, blue on black.
    Imp.ColoreGruppiPali = Imp.SfondoChiaro == 1 ? 128 * 65536 : 255 * 65536;
    AggiornaFattoriUnita();
    passi.SuperficieGrafici();
    Altre().AgganciaRotellina();
    passi.CostruisciRibbon();

    if (Mod.TitoloLavoro == "Anonimo" && Mod.ModoInterazione == 0) {
        Altre().MostraVantoraForm4();
        // An archive given at start-up that could not be read: the caption
        // names it.
        if (LavoroIncompleto()) TitoloFinestra();
    } else {
        if (Serv().Bordi) Serv().Bordi();
        Altre().VistaEstesa();
        TitoloFinestra();
    }
    if (Mod.DatiCaricati != 1) {
        Mod.TitoloDatabaseTerreni = "Anonimo";
        Mod.NomeDatabaseTerreni = "Anonimo";
        Mod.NomeArchivioStratigrafie = "Anonimo";
    }
}

std::optional<std::string> MessaggioSenzaSchermo(const std::function<const char*(const char*)>& ambiente) {
    for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* valore = ambiente(nome);
        if (valore != nullptr && *valore != '\0') return std::nullopt;
    }
    return std::string(
        "vantora: nessuno schermo disponibile (DISPLAY, WAYLAND_DISPLAY e QT_QPA_PLATFORM non sono impostati).\n"
        "Per calcolare senza finestre usare vantora-calc.\n"
        "vantora: no display available (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are not set).\n"
        "To run the calculations without windows use vantora-calc.\n");
}

std::optional<std::string> RispostaOpzioneInformativa(const std::vector<std::string>& argomenti,
                                                     const std::string& versione) {
    if (argomenti.empty()) return std::nullopt;
    const std::string& a = argomenti.front();
    if (a == "--version") return "vantora (Vantora) " + versione + "\n";
    if (a != "--help" && a != "-h") return std::nullopt;
    return std::string(
        "usage: vantora [ARGUMENT...]\n"
        "  ARGUMENT...  the program's command line: nothing, a project archive (.vtr), or\n"
        "               inter_stra, inter_wink, inter_geot or inter_winkiter followed directly\n"
        "               by the exchange folder\n"
        "  -h, --help   print this usage and exit\n"
        "  --version    print the program's name and version and exit\n"
        "Without a display, the calculations run with vantora-calc (vantora-calc --help).\n");
}

}  // namespace vantora::ui
