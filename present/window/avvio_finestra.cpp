#include "present/window/avvio_finestra.h"

#include <algorithm>
#include <cstddef>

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

std::string UsoDesktop() {
    return "usage: vantora [--lang it|en] [ARGUMENT...]\n"
           "       vantora --help | -h | --version\n"
           "  ARGUMENT...  the program's command line: nothing (a stand-alone start), a project\n"
           "               archive (.vtr), or inter_stra, inter_wink, inter_geot or\n"
           "               inter_winkiter (lower case) followed directly by the exchange folder\n"
           "  --lang it|en the language of this run, Italian or English, which does not\n"
           "               change the settings; without it the language is the structural\n"
           "               program's \"Language\" value (2 English, anything else Italian) in\n"
           "               registry.ini under $VANTORA_CONFIG_DIR (else\n"
           "               ${XDG_CONFIG_HOME:-~/.config}/vantora/):\n"
           "                 [Software\\Quellix\\Strutix\\Settings]\n"
           "                 Language=dword:00000002\n"
           "  -h, --help   print this usage and exit\n"
           "  --version    print the program's name and version and exit\n"
           "The options come before ARGUMENT. Without a display, the calculations run with\n"
           "vantora-calc (vantora-calc --help).\n";
}

RigaDesktop LeggiRigaDesktop(const std::vector<std::string>& argomenti, const std::string& versione) {
    RigaDesktop riga;
    std::size_t i = 0;
    for (; i < argomenti.size(); ++i) {
        const std::string& a = argomenti[i];
        if (a == "--help" || a == "-h") {
            riga.risposta = UsoDesktop();
            return riga;
        }
        if (a == "--version") {
            riga.risposta = "vantora (Vantora) " + versione + "\n";
            return riga;
        }
        if (a != "--lang") break;
        const std::optional<bool> inglese =
            i + 1 < argomenti.size() ? LinguaDaOpzione(argomenti[i + 1]) : std::optional<bool>();
        if (!inglese) {
            riga.errore = "vantora: --lang needs it or en" +
                          (i + 1 < argomenti.size() ? ", not '" + argomenti[i + 1] + "'" : std::string()) + "\n";
            return riga;
        }
        riga.inglese = inglese;
        ++i;
    }
    riga.argomenti.assign(argomenti.begin() + static_cast<std::ptrdiff_t>(i), argomenti.end());
    return riga;
}

std::optional<std::string> RispostaOpzioneInformativa(const std::vector<std::string>& argomenti,
                                                     const std::string& versione) {
    return LeggiRigaDesktop(argomenti, versione).risposta;
}

}  // namespace vantora::ui
