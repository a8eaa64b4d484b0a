// The element outlines are computed after every load in the command-line
// program as in the desktop program: the example job loaded by vantora-calc
// and saved as an archive is byte for byte the archive that the desktop's
// load (the start-up, then the main window's outline pass) saves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/wiring.h"
#include "archive/save.h"
#include "core/model.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "app/startup.h"
#include "tests/support/esegui_calc.h"
#include "tests/support/testo_calc.h"

using namespace vantora;
using vantora::test::CartellaTemporanea;

TEST(ContorniCalc, ExampleJobSavedByBothProgramsIsTheSame) {
    CartellaTemporanea a;
    const std::string cartella = test::CopiaCartellaEsempio(a);
    const std::string calc = a.str() + "/calc.vtr";
    const test::Esecuzione r = test::Esegui(a, {"--save-archive", calc, "--", "inter_geot" + cartella});
    ASSERT_EQ(r.stato, 0) << r.err;

    // The desktop program's load, in-process, with the same configuration.
    setenv("VANTORA_CONFIG_DIR", (a.percorso() / "config").c_str(), 1);
    setenv("HOME", (a.percorso() / "home").c_str(), 1);
    RegistroMessaggi messaggi;
    ImpostaMessaggi(&messaggi);
    CollegaTuttiServizi();
    // The main window's load: the outline pass (the window itself is not
    // needed for the archive).
    Serv().MostraFinestraPrincipale = [] { Serv().Bordi(); };
    Serv().MostraEditorStratigrafie = [] {};
    Serv().ImpostaTitoloFinestra = [](const std::string&) {};
    const StatoAvvio stato = Main("inter_geot" + cartella);
    ASSERT_FALSE(stato.terminato);
    Long travi = 0;
    for (Long i = 1; i <= Mod.NumElementi; ++i) {
        const Elemento& e = Mod.Elementi[i];
        if (e.Genere() != "TRV") continue;
        ++travi;
        EXPECT_NE(e.Vertici[0], e.Vertici[2]) << "beam " << e.Numero << " has no outline";
    }
    EXPECT_GT(travi, 0);
    const std::string programma = a.str() + "/programma.vtr";
    ASSERT_TRUE(SalvaArchivioSu(programma).ok);
    ImpostaMessaggi(nullptr);
    Serv() = Servizi{};
    EXPECT_TRUE(a.leggi("calc.vtr") == a.leggi("programma.vtr")) << "the two archives differ";
}
