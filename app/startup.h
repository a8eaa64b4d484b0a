// Start-up of the program: the command line, the language of the structural
// program, the launch mode with its exchange folder and job name, the
// settings, the inputs of the launch mode and the first window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/job_title.h"
#include "core/platform/paths.h"
#include "core/services.h"

namespace vantora {

// The first window that the start-up opened.
enum class FinestraIniziale { Nessuna, Principale, EditorStratigrafie };

// Outcome of the start-up. Each step runs even when an earlier one failed;
// every failure is shown to the user and kept here.
struct StatoAvvio {
    std::vector<std::string> errori;  // the message of each failed step, in order
    // The start-up found nothing to work on, said so and opened no window:
    // the program ends.
    bool terminato = false;
    FinestraIniziale finestra = FinestraIniziale::Nessuna;

    bool ok() const { return errori.empty() && !terminato; }
};

// The readers that the start-up runs on the launch files and on a project
// archive. Each fills the model only when the whole file was read. The
// program's own are those of LettoriDelProgramma; a caller may wrap one (to
// note what it read) or a test put its own in place. One left empty is
// reported as not available.
struct LettoriAvvio {
    // "stra.geo", "geot.geo" with its combinations, "geot.geo" for the
    // geometry alone, "RISU.GEO" of the exchange folder.
    std::function<Esito(const std::string& percorso)> LeggiStraGeo;
    std::function<Esito(const std::string& percorso)> LeggiGeot;
    std::function<Esito(const std::string& percorso)> LeggiGeotGeometria;
    std::function<Esito()> LeggiRisuGeo;
    // Pile sections and the reinforcement of the drawing program's files.
    std::function<Esito()> InizializzaSezioniPali;
    // Project archive: reads `percorso`; `stato` as the archive reader sets it.
    std::function<Esito(const std::string& percorso, std::string& stato)> LeggiArchivioBin;
    // Whether the exchange folder of a launch keyword is there (an empty
    // folder is the current one); left empty, every folder counts as there.
    std::function<bool(const std::string& cartella)> CartellaEsiste;
    // Takes the exchange folder for this process; false when another
    // Vantora process holds it. Left empty, no folder is held.
    std::function<bool(const std::string& cartella)> PrendiCartella;
    // Takes the project archive of a stand-alone start for this process;
    // false when another Vantora process holds it (the archive is then not
    // read). Left empty, the archive is read without being held.
    std::function<bool(const std::string& archivio)> PrendiArchivio;
};

// The exchange readers (exchange/), the pile sections (piles/sections/) and
// the project archive reader (archive/).
LettoriAvvio LettoriDelProgramma();

// The program's entry routine. `rigaComando` is the process command line
// (the arguments joined by single blanks, see RigaComandoDaArgomenti).
// Windows are opened through the window services of Serv(); messages go
// through MostraMessaggio. A desktop host sets ColoreSfondoSuggerimenti
// (core/store.h) before, for palette entry 0. The factors read outside
// their range (AvvisiLettura, core/setting_factors.h) are shown in one
// message at the end.
StatoAvvio Main(const std::string& rigaComando);
// The same with the given readers.
StatoAvvio Main(const std::string& rigaComando, const LettoriAvvio& lettori);

// The message of a launch keyword whose exchange folder does not exist:
// names the folder as written; in the program's language. The start-up
// shows it and ends (StatoAvvio::terminato) before reading anything. A
// folder written without its final separator is that folder: the start-up
// adds the separator to Mod.CartellaScambio before naming files in it.
std::string TestoCartellaScambioAssente(const std::string& cartella);
// The message of an exchange folder that another Vantora process holds.
std::string TestoCartellaScambioOccupata(const std::string& cartella);

// The same when a file is there in place of the exchange folder: names it
// as "not a folder".
std::string TestoCartellaScambioNonCartella(const std::string& cartella);

// What the start-up makes of a command line (after FiltraApiciComando):
// nothing (a stand-alone start without a job), a launch keyword (its first
// ten characters "inter_stra", "inter_wink" or "inter_geot", with case)
// followed by the exchange folder, a project archive (a file name ending in
// "vtr", any case) that is there as a file, one that is not there, or any
// other text, which the start-up takes as a stand-alone start without a job.
enum class ArgomentoAvvio { Nessuno, ParolaChiave, Archivio, ArchivioAssente, Altro };
ArgomentoAvvio TipoArgomentoAvvio(const std::string& rigaComando);

// The program's language as the start-up will choose it: true when the
// structural program's "Language" value reads 2 (English). A missing or
// unreadable value is Italian; the start-up reports the error itself.
bool LinguaIngleseRegistrata();

// The language of one run, chosen on the command line of either program
// ("--lang it" or "--lang en"): true English, false Italian, nothing to
// take the structural program's "Language" value. Set before Main; the
// start-up then takes it in place of the value, which it neither reads nor
// writes. It holds for the process until set again.
void ScegliLinguaEsecuzione(std::optional<bool> inglese);
std::optional<bool> LinguaEsecuzioneScelta();
// The program's language as the start-up will choose it: the run's choice,
// else LinguaIngleseRegistrata.
bool LinguaIngleseAvvio();
// The value of "--lang": "it" Italian (false), "en" English (true), exact
// case; nothing for any other text.
std::optional<bool> LinguaDaOpzione(std::string_view valore);

// The arguments of the process (without the program name) joined by single
// blanks.
std::string RigaComandoDaArgomenti(const std::vector<std::string>& argomenti);

// Drops one leading double quote when it is the first double quote of the
// text, then one trailing double quote when it is the first double quote of
// what remains. Changes `testo` in place and returns it.
std::string FiltraApiciComando(std::string& testo);

// The path of a special folder of the user: 5 the documents, 40 the user's
// home folder; without a trailing separator; empty for any other id or when
// the folder is not known.
std::string CartellaSpeciale(int id);

// The examples shipped with the program: the folder "Esempi" in the
// program's folder, with a trailing separator; empty when it is not there.
std::string CartellaEsempi();

}  // namespace vantora
