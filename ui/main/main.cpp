// vantora: the desktop program. It takes the program's command line (nothing,
// a project archive, or a launch keyword followed by the exchange folder),
// runs the start-up with message boxes and opens the first window.
#include <QApplication>
#include <QLocale>
#include <QColor>
#include <QPalette>
#include <QStringList>
#include <QToolTip>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/platform/arresto.h"
#include "core/platform/messages.h"
#include "core/services.h"
#include "core/numtext.h"
#include "app/startup.h"
#include "core/store.h"
#include "app/wiring.h"
#include "present/window/avvio_finestra.h"
#include "ui/main/finestre.h"
#include "ui/main/lavoro_qt.h"
#include "ui/widgets/messaggi_qt.h"
#include "ui/widgets/aspetto.h"
#include "ui/report/frm_relazione.h"
#include "ui/settings/collega_impostazioni.h"

namespace {

// SIGINT or SIGTERM removes the temporary files of a write under way and
// names on standard error what was written, from the first instant of the
// program's own code: the handling is installed by the executable's
// pre-initialisation, before any static object of the program or of the
// libraries it loads is built.
void ArrestoDalPrimoIstante(int, char**, char**) { vantora::InstallaArrestoSuSegnali("vantora"); }
__attribute__((section(".preinit_array"), used)) void (*const kArrestoDalPrimoIstante)(int, char**, char**) =
    ArrestoDalPrimoIstante;

}  // namespace

int main(int argc, char** argv) {
    // The stop text begins on a line of its own, wherever the output goes.
    vantora::SeguiFineRigaStandard();
    // --help and --version answer on standard output, with or without a
    // display, before anything starts; --lang chooses the language of this
    // run in place of the structural program's value.
    {
        std::vector<std::string> primi;
        for (int i = 1; i < argc; ++i) primi.emplace_back(argv[i]);
        const vantora::ui::RigaDesktop riga = vantora::ui::LeggiRigaDesktop(primi, VANTORA_VERSIONE);
        if (riga.risposta) {
            std::fputs(riga.risposta->c_str(), stdout);
            return 0;
        }
        if (riga.errore) {
            std::fputs(riga.errore->c_str(), stderr);
            std::fputs(vantora::ui::UsoDesktop().c_str(), stderr);
            return 2;
        }
        vantora::ScegliLinguaEsecuzione(riga.inglese);
    }
    // Without a display the toolkit would abort: say so and point to the
    // command-line program instead. The offscreen platform is never chosen
    // here; only the environment chooses it.
    if (const auto messaggio = vantora::ui::MessaggioSenzaSchermo([](const char* nome) { return std::getenv(nome); })) {
        std::fputs(messaggio->c_str(), stderr);
        return 1;
    }
    // The dates of the toolkit's dialogs follow the program's language; the
    // toolkit reads them as it starts.
    const bool inglese = vantora::LinguaIngleseAvvio();
    // A stop on a signal speaks it from here on.
    vantora::ImpostaLinguaArresto(inglese);
    vantora::widgets::ImpostaDateToolkit(inglese);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantora"));
    // The windows are laid out for the program's own face, not the desktop's;
    // the toolkit's dialogs and buttons speak the program's language.
    vantora::widgets::ImpostaCarattereInterfaccia();
    vantora::widgets::ImpostaLinguaToolkit(inglese);
    // Whatever the toolkit keeps of its own goes into the program's settings
    // folder.
    vantora::widgets::ImpostazioniToolkitNellaCartella();
    // The pattern numbers of the report and the result texts follow the
    // regional decimal separator; files always write ".".
    const QString punto = QLocale::system().decimalPoint();
    if (!punto.isEmpty()) vantora::ImpostaSeparatoreDecimale(punto.at(0).toLatin1());

    // Palette entry 0 is the desktop's tooltip background.
    const QColor suggerimenti = QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase);
    vantora::ColoreSfondoSuggerimenti = suggerimenti.red() + 256 * suggerimenti.green() + 65536 * suggerimenti.blue();

    vantora::widgets::MessaggiQt messaggi;
    vantora::ImpostaMessaggi(&messaggi);
    vantora::CollegaTuttiServizi();
    vantora::ui::FinestreDesktop finestre;
    finestre.Collega();
    vantora::ui::CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
    vantora::ui::CollegaRelazione([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
    vantora::ui::CollegaImpostazioni([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });

    // The arguments that the toolkit did not take for itself, without the
    // options before the program's command line.
    std::vector<std::string> argomenti;
    const QStringList lista = QApplication::arguments();
    for (qsizetype i = 1; i < lista.size(); ++i) argomenti.push_back(lista[i].toStdString());
    argomenti = vantora::ui::LeggiRigaDesktop(argomenti, VANTORA_VERSIONE).argomenti;

    const vantora::StatoAvvio stato = vantora::Main(vantora::RigaComandoDaArgomenti(argomenti));
    int esito = 1;
    if (stato.finestra != vantora::FinestraIniziale::Nessuna) esito = vantora::ui::EsitoDelProgramma(QApplication::exec());
    vantora::ui::ScollegaRelazione();
    vantora::ui::ScollegaLavoro();
    vantora::Serv() = vantora::Servizi{};
    vantora::ImpostaMessaggi(nullptr);
    return esito;
}
