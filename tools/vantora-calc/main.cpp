// vantora-calc: the program without windows. It takes the program's own
// command line (nothing, a project archive, or a launch keyword followed by
// the exchange folder), runs the start-up, sends every message to standard
// error and, with --summary, prints what it loaded, one fact a line.
//
//   vantora-calc [--summary] [--run K]... [--log-dir DIR] [--exit]
//                [--save-archive FILE] [--report shallow|deep --report-out FILE]
//                [--report-lang it|en] [--report-options LIST] [--report-csv FILE]
//                [--decimal-separator ,|.] [--export-csv DIR] [--] ARGUMENT...
//
// --help (-h) prints the usage and --version the program's name and version
// (the about box's) on standard output. --lang it|en chooses the language of
// the run's messages in place of the structural program's "Language" value.
//
// Exit status: 0 done; 1 a step of the start-up failed, or the start-up found
// nothing to work on (its message is on standard error), or the project
// archive given was not read whole (refused, or cut or damaged after its
// model: its message on standard error; nothing is run or written), or a
// launch file was not read whole (its reader's message on standard error; no
// archive, report or CSV file is written, each stays as it was), or a run or the
// report trapped an internal error (its "Error ... - " message is on standard
// error; the other steps still run, the report is written with "Error" in
// the section's place), or a pile capacity run stopped on its data (its
// text on standard error), or a run computed no element at all (it does not
// count as done; said so on standard error), or a calculation kind does not run in the launch
// mode or on the loaded job (app/calcoli_per_modo.h: refused before any run,
// nothing written), or the settlement-based Winkler run found no mean
// settlements (--exit then hands back no "wink.geo"), or --exit handed back
// a "wink.geo" with springs that no run computed, or settlement results
// without "RISU.GEO" (no settlement combination valid for the Winkler
// constants: nothing to write, said so), or the exchange folder
// does not exist or is a file; 2 bad usage, also an argument that is neither
// a launch keyword with its folder nor a project archive that is there; 3 a
// requested action is not available in this build; 130 a run stopped by an
// interrupt (Ctrl+C): nothing after it is done, the job stays as it was;
// 143 stopped by SIGTERM (the table of stati_uscita.h, which the usage
// lists). An
// element a run cannot compute ("non calcolabile") is a result, not a failure,
// as long as the run computed some element.
// While a run goes on, its progress is shown on standard error when that is
// a terminal. A factor that the settings, "stra.geo" or the archive hold
// outside its range is read as stored and named once on standard error after
// the start-up (file, line and factor); a run that uses it does not start,
// says which factor, and the tool exits 1. Every file the command line asks
// to write is checked before the first run as its writer checks it: one it
// would refuse (a held project archive or a file another program holds a
// lock on among them, for any output but the archive's save), and one file
// named for two outputs, end the tool with exit status 1, nothing run or
// written.
#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <iostream>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/checked_math.h"
#include "core/combinations.h"
#include "core/job_title.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/arresto.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/folders.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/settings.h"
#include "core/services.h"
#include "app/calcoli_per_modo.h"
#include "app/startup.h"
#include "app/uscita.h"
#include "app/run_calculation.h"
#include "app/terminal_progress.h"
#include "app/wiring.h"
#include "archive/archive_outcome.h"
#include "archive/binary_archive.h"
#include "archive/save.h"
#include "archive/text_archive.h"
#include "exchange/handback.h"
#include "piles/capacity/pile_run.h"
#include "piles/winkler/winkler_run.h"
#include "report/comando_relazione.h"
#include "report/testo_relazione.h"
#include "shallow/bearing/bearing_run.h"
#include "shallow/settlement/settlement_run.h"
#include "shallow/winkler/winkler_run.h"
#include "report/results_text/esporta_csv.h"
#include "tools/vantora-calc/stati_uscita.h"

namespace {

using namespace vantora;

using calc::kFallito;
using calc::kFatto;
using calc::kInterrotto;
using calc::kNonDisponibile;
using calc::kUso;

struct Opzioni {
    bool riepilogo = false;
    std::vector<int> calcoli;
    std::string cartellaLog;
    bool uscita = false;
    std::string archivioDaSalvare;
    bool salvaArchivio = false;
    std::vector<std::string> argomenti;
    bool relazione = false;
    ComandoRelazione comandoRelazione;
    char separatore = 0;
    bool esportaCsv = false;
    std::string cartellaCsv;
    std::optional<bool> lingua;  // --lang: English or Italian for this run
};

// `testo` as one word of the shell: as it is when it holds only characters
// the shell takes literally, otherwise in single quotes.
std::string ParolaShell(const std::string& testo) {
    if (!testo.empty() && testo.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                  "0123456789/._-+,:@%") == std::string::npos)
        return testo;
    std::string q = "'";
    for (const char c : testo) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

void ScriviUso(std::ostream& out) {
    // The examples name the program's own folder, so that they run as
    // printed from any folder.
    const std::string cartella = CartellaProgramma();
    const std::string esempio = ParolaShell((cartella.empty() ? std::string(".") : cartella) + "/Esempi/Esempio_data");
    const std::string calc = cartella.empty() ? std::string("./vantora-calc") : ParolaShell(cartella + "/vantora-calc");
    out << "usage: vantora-calc [OPTION]... [--] ARGUMENT...\n"
        << "       vantora-calc --help | -h | --version\n"
        << "Runs the start-up and the calculations of the desktop program without windows,\n"
        << "on the program's command line (ARGUMENT...). Messages go to standard error in\n"
        << "the program's language: --lang, else the structural program's \"Language\"\n"
        << "value (2 English, anything else Italian) in registry.ini under\n"
        << "$VANTORA_CONFIG_DIR (else ${XDG_CONFIG_HOME:-~/.config}/vantora/):\n"
        << "  [Software\\Quellix\\Strutix\\Settings]\n"
        << "  Language=dword:00000002\n"
        << "\n"
        << "  ARGUMENT...  the program's command line, as the structural program passes it:\n"
        << "               nothing, or a project archive (.vtr) that is there: launch mode 0,\n"
        << "                 stand-alone\n"
        << "               a launch keyword (lower case) followed directly by the exchange\n"
        << "               folder, normally JOB_data/geo/:\n"
        << "                 inter_stra      launch mode 1, the stratigraphies of stra.geo only\n"
        << "                 inter_wink      launch mode 2, Winkler constants on the geometry\n"
        << "                                 of geot.geo (no load combinations)\n"
        << "                 inter_geot      launch mode 3, the geotechnical verifications\n"
        << "                 inter_winkiter  launch mode 4, Winkler constants from the\n"
        << "                                 settlements of the previous pass (RISU.GEO)\n"
        << "               anything else is bad usage\n"
        << "  --summary    print what the start-up loaded (and the results), one fact a line\n"
        << "  --run K      run the calculation of kind K after the start-up (repeatable):\n"
        << "                 0  Winkler constants of shallow foundations\n"
        << "                 1  bearing capacity and sliding of shallow foundations\n"
        << "                 2  settlements of shallow foundations\n"
        << "                 3  Winkler constants of piles\n"
        << "                 4  pile capacity, checks and settlements\n"
        << "                 5  Winkler constants of shallow foundations from the settlements\n"
        << "                    (launch mode 4)\n"
        << "                 6  Winkler constants of piles (as 3; in launch mode 4 with the tip\n"
        << "                    springs of RISU.GEO)\n"
        << "               each run replaces its own results only (0 and 5 the shallow\n"
        << "               Winkler constants, 1 the bearing and sliding results, 2 the\n"
        << "               settlements, 3 and 6 the pile Winkler constants, 4 the pile\n"
        << "               results) and none reads another's, so the order changes no\n"
        << "               result; kind 1 runs first, the others in the order given; a kind\n"
        << "               that the launch mode or the job cannot run is refused before any\n"
        << "               run (see the table \"Kinds per launch mode\" in Help/README.md, in\n"
        << "               the program's folder)\n"
        << "  --log-dir DIR  keep each run's log as DIR/calc-K.rtf\n"
        << "  --exit       hand the results back as the program does at exit (the files of\n"
        << "               the launch mode in the exchange folder)\n"
        << "  --save-archive FILE  save the project archive to FILE (refused when another\n"
        << "               Vantora program holds it, a desktop program with it open, or\n"
        << "               another program holds a lock on it)\n"
        << "  --report shallow|deep  after the runs, build the calculation report as the report\n"
        << "               button does (warnings on standard error; a deep report without pile\n"
        << "               results exits 1 and writes nothing)\n"
        << "  --report-out FILE  write the report there (RTF, Windows-1252)\n"
        << "  --report-lang it|en  report language (default: the program's)\n"
        << "  --report-options LIST  intro=1,geom=1,gravose=1,macro=1,filtroN=0,soglia=0\n"
        << "  --report-csv FILE  write the reduced width Brid and the 21 bearing coefficients as CSV;\n"
        << "               refused (exit status 1, neither file written) when the bearing\n"
        << "               results were read from a project archive, which keeps no\n"
        << "               coefficients: --run 1 computes them\n"
        << "  --decimal-separator ,|.  separator of the pattern numbers of the report\n"
        << "               (default: the user's locale)\n"
        << "  --export-csv DIR  after the runs, write F1_GEO_PRO.csv and F1_GEO_SUP.csv into DIR as\n"
        << "               the CSV export command does (without its folder dialog)\n"
        << "  --lang it|en  the language of this run (Italian or English): its messages and\n"
        << "               logs, and the report unless --report-lang says otherwise; the\n"
        << "               registry is not changed\n"
        << "  -h, --help   print this usage and exit\n"
        << "  --version    print the program's name and version and exit\n"
        << "Output folders (--log-dir, --export-csv, and the folders above them) are made\n"
        << "when they are missing, once something is to be written there; one that cannot\n"
        << "be made ends the tool with exit status 1, naming it. Every file is written\n"
        << "whole through a temporary file. Before the first run, every file named\n"
        << "(the logs, the archive, the report and its CSV, the CSV export, the files\n"
        << "--exit hands back) is checked as its writer checks it: one it would refuse\n"
        << "(another user's file in a folder where only a file's owner may replace\n"
        << "it, a read-only file, a folder this user may not write or that is not\n"
        << "there, a disk mounted read-only; for any output but --save-archive, a\n"
        << "project archive that a program holds, the archive of the job, or a file\n"
        << "another program holds a lock on) ends the tool with exit status 1, naming\n"
        << "it, and so does one file named for two outputs (by any spelling, link or\n"
        << "path of its folder; a file --exit hands back and its twin of other case):\n"
        << "nothing is run or written. A\n"
        << "file being written is readable by its owner alone until it is complete.\n"
        << "\n"
        << "Questions: the tool answers each question it meets without windows; the\n"
        << "question goes to standard error with the answer on the next line (\"-> S\xC3\xAC\",\n"
        << "\"-> Yes\", \"-> OK\", \"-> No\"):\n"
        << "  --exit, launch modes 2 and 4: \"Possono essere memorizzati i seguenti dati: ...\n"
        << "    Si vogliono salvare?\" -> Yes: stra.geo and wink.geo are handed back\n"
        << "  --exit, launch mode 3: \"... Si vogliono salvare?\" -> Yes: stra.geo and\n"
        << "    veri.geo are handed back; without any bearing check \"... Si vuole uscire\n"
        << "    dal programma?\" -> OK: they are not; RISU.GEO after a settlement run\n"
        << "    (none, said so, exit status 1, when no settlement combination is valid for\n"
        << "    the Winkler constants); after Yes without settlement results, a RISU.GEO\n"
        << "    already there stays as it was, said so\n"
        << "  --exit, launch mode 3, after Yes: \"... Vuoi salvare il lavoro in un file VTR\n"
        << "    ...?\" -> No (use --save-archive)\n"
        << "  --exit, launch mode 0: \"Vuoi salvare prima di uscire?\" -> No (use\n"
        << "    --save-archive); launch mode 1 asks nothing and writes stra.geo\n"
        << "  --run 4 with the pile reinforcement not defined: \"Armature non definite per\n"
        << "    calcolo del momento ultimo. Si vuole procedere con la definizione?\" -> No:\n"
        << "    the run goes on without the material and reinforcement dialog\n"
        << "\n"
        << "Examples, from a folder of your own (the program's folder, named in them, may\n"
        << "not be yours to write): the first copies the example job there from the\n"
        << "program's Esempi/; each writes into the current folder, --exit into the copied\n"
        << "exchange folder:\n"
        << "  cp -r " << esempio << " .\n"
        << "  " << calc << " --summary inter_geotEsempio_data/geo/\n"
        << "  " << calc << " --run 1 --run 2 --report shallow --report-out relazione.rtf \\\n"
        << "      inter_geotEsempio_data/geo/\n"
        << "  " << calc << " --lang en --run 1 --run 4 --exit --save-archive Esempio.vtr \\\n"
        << "      inter_geotEsempio_data/geo/\n"
        << "  " << calc << " --summary Esempio.vtr\n"
        << "\n"
        << "Exit status:\n";
    for (const calc::VoceStatoUscita& v : calc::kStatiUscita) {
        std::string numero = "  " + std::to_string(v.stato);
        numero.resize(7, ' ');
        out << numero;
        for (const char* p = v.significato; *p != '\0'; ++p) {
            out << *p;
            if (*p == '\n') out << "       ";
        }
        out << '\n';
    }
}

// Why the tool cannot work on the program's command line `riga` (its
// quotes dropped as the start-up drops them): it is neither empty, nor a
// launch keyword followed by the exchange folder, nor a project archive
// that is there. Empty when the start-up can work on it.
std::string ArgomentoNonLeggibile(const std::string& riga) {
    switch (TipoArgomentoAvvio(riga)) {
        case ArgomentoAvvio::Nessuno:
        case ArgomentoAvvio::ParolaChiave:
        case ArgomentoAvvio::Archivio: return {};
        case ArgomentoAvvio::ArchivioAssente:
            return "the project archive '" + riga + "' is not there or is not a file";
        case ArgomentoAvvio::Altro: break;
    }
    return "'" + riga +
           "' is neither a launch keyword followed directly by the exchange folder (inter_stra, inter_wink, "
           "inter_geot or inter_winkiter, in lower case) nor a project archive (.vtr)";
}

// A bad usage: the reason and where the usage is, so that the reason stays
// in sight.
int Uso(std::string_view motivo) {
    std::cerr << "vantora-calc: " << motivo << "\n"
              << "Try 'vantora-calc --help' for the usage.\n";
    return kUso;
}

// Reads the options; returns the exit status when the program ends there
// (a bad usage, --help, --version), or -1.
int LeggiOpzioni(int argc, char** argv, Opzioni& o) {
    int i = 1;
    const auto valore = [&](std::string& out) {
        if (i + 1 >= argc) return false;
        out = argv[++i];
        return true;
    };
    for (; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a.empty() || a[0] != '-') break;
        if (a == "--help" || a == "-h") {
            ScriviUso(std::cout);
            return kFatto;
        }
        if (a == "--version") {
            std::cout << "vantora-calc (Vantora) " << VANTORA_VERSIONE << "\n";
            return kFatto;
        }
        if (a == "--summary") {
            o.riepilogo = true;
        } else if (a == "--run") {
            std::string k;
            if (!valore(k)) return Uso("--run needs a calculation kind");
            int n = -1;
            const auto r = std::from_chars(k.data(), k.data() + k.size(), n);
            if (r.ec != std::errc() || r.ptr != k.data() + k.size() || n < 0 || n > 6)
                return Uso("bad calculation kind '" + k + "' (0 to 6)");
            o.calcoli.push_back(n);
        } else if (a == "--log-dir") {
            if (!valore(o.cartellaLog)) return Uso("--log-dir needs a folder");
        } else if (a == "--exit") {
            o.uscita = true;
        } else if (a == "--save-archive") {
            if (!valore(o.archivioDaSalvare)) return Uso("--save-archive needs a file");
            o.salvaArchivio = true;
        } else if (a == "--report") {
            std::string k;
            if (!valore(k) || (k != "shallow" && k != "deep")) return Uso("--report needs shallow or deep");
            o.relazione = true;
            o.comandoRelazione.tipo = k == "deep" ? 1 : 0;
        } else if (a == "--report-out") {
            if (!valore(o.comandoRelazione.uscita)) return Uso("--report-out needs a file");
        } else if (a == "--report-lang") {
            std::string k;
            if (!valore(k) || (k != "it" && k != "en")) return Uso("--report-lang needs it or en");
            o.comandoRelazione.lingua = k == "en" ? 1 : 0;
        } else if (a == "--report-options") {
            if (!valore(o.comandoRelazione.opzioni)) return Uso("--report-options needs a list");
            OpzioniRelazione prova;
            if (const std::string e = ApplicaOpzioniRelazione(o.comandoRelazione.opzioni, prova); !e.empty())
                return Uso("--report-options: " + e);
        } else if (a == "--report-csv") {
            if (!valore(o.comandoRelazione.csv)) return Uso("--report-csv needs a file");
        } else if (a == "--export-csv") {
            if (!valore(o.cartellaCsv)) return Uso("--export-csv needs a folder");
            o.esportaCsv = true;
        } else if (a == "--lang") {
            std::string k;
            if (!valore(k) || !LinguaDaOpzione(k)) return Uso("--lang needs it or en");
            o.lingua = LinguaDaOpzione(k);
        } else if (a == "--decimal-separator") {
            std::string k;
            if (!valore(k) || (k != "," && k != ".")) return Uso("--decimal-separator needs ',' or '.'");
            o.separatore = k[0];
        } else {
            return Uso("unknown option '" + std::string(a) + "'");
        }
    }
    for (; i < argc; ++i) o.argomenti.emplace_back(argv[i]);
    if (!o.relazione && (!o.comandoRelazione.uscita.empty() || !o.comandoRelazione.csv.empty()))
        return Uso("--report-out and --report-csv need --report");
    if (o.relazione && o.comandoRelazione.uscita.empty() && o.comandoRelazione.csv.empty())
        return Uso("--report needs --report-out or --report-csv");
    return -1;
}

const char* NomeFinestra(FinestraIniziale f) {
    switch (f) {
        case FinestraIniziale::Principale: return "principale";
        case FinestraIniziale::EditorStratigrafie: return "stratigrafie";
        case FinestraIniziale::Nessuna: break;
    }
    return "nessuna";
}

// One fact a line, "Name value", stable for tests and scripts.
template <typename T>
void Fatto(const char* nome, const T& valore) {
    std::cout << nome << ' ' << valore << '\n';
}

std::string Elenco(const std::vector<std::string>& voci) {
    if (voci.empty()) return "-";
    std::string s;
    for (const auto& v : voci) s += (s.empty() ? "" : " ") + v;
    return s;
}

std::string SlotAccesi(const std::array<Integer, 16>& slot) {
    std::vector<std::string> voci;
    for (std::size_t s = 0; s < slot.size(); ++s)
        if (slot[s] != 0) voci.push_back(std::to_string(s));
    return Elenco(voci);
}

std::string Colonne(const std::vector<Long>& lista, Long conteggio) {
    std::vector<std::string> voci;
    for (Long i = 0; i < conteggio && i < static_cast<Long>(lista.size()); ++i) voci.push_back(std::to_string(lista[i]));
    return Elenco(voci);
}

// The project archive read by the start-up, if any: its version and how the
// load ended ("complete", "results dropped", or the failure).
struct ArchivioLetto {
    bool letto = false;
    std::string percorso;
    Integer versione = -1;
    std::string esito;
    // Refused, or its model taken but the rest damaged: not read whole.
    bool nonIntegro = false;
};
ArchivioLetto UltimoArchivio;

// The "stra.geo" that the start-up's reader did not read whole, by its name
// (the stratigraphy editor's launch too, which the start-up does not note
// among the files not read whole of the other launch modes).
std::string StraGeoNonLetto;

// The program's readers, noting the archive loads of the start-up and leaving
// the load itself as it is.
LettoriAvvio LettoriOsservati() {
    LettoriAvvio lettori = LettoriDelProgramma();
    // The tool reads a project archive that a desktop program holds: only a
    // save onto it is refused.
    lettori.PrendiArchivio = nullptr;
    auto stra = lettori.LeggiStraGeo;
    lettori.LeggiStraGeo = [stra](const std::string& percorso) {
        StraGeoNonLetto = NomeFile(percorso);
        const Esito e = stra(percorso);
        if (e) StraGeoNonLetto.clear();
        return e;
    };
    auto lettura = lettori.LeggiArchivioBin;
    lettori.LeggiArchivioBin = [lettura](const std::string& percorso, std::string& stato) {
        const Esito e = lettura(percorso, stato);
        const EsitoArchivio& a = UltimoEsitoArchivio();
        UltimoArchivio.letto = true;
        UltimoArchivio.percorso = percorso;
        UltimoArchivio.versione = a.versione;
        UltimoArchivio.nonIntegro = !a.ModelloPreso() || a.Danneggiato();
        if (a.esito == EsitoLetturaArchivio::Completo)
            UltimoArchivio.esito = "complete";
        else if (a.Danneggiato())
            UltimoArchivio.esito = "results dropped, archive damaged";
        else if (a.esito == EsitoLetturaArchivio::RisultatiScartati)
            UltimoArchivio.esito = "results dropped";
        else {
            // One fact a line: the failure's line breaks become blanks.
            std::string testo = a.descrizione.empty() ? a.messaggio : a.descrizione;
            std::replace_if(testo.begin(), testo.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            UltimoArchivio.esito = Rifila(testo);
        }
        return e;
    };
    return lettori;
}

void StampaRiepilogo(const StatoAvvio& stato, const std::string& titolo) {
    if (UltimoArchivio.letto) {
        Fatto("ArchivioVersione", UltimoArchivio.versione);
        Fatto("ArchivioEsito", UltimoArchivio.esito);
    }
    Fatto("ModoInterazione", Mod.ModoInterazione);
    Fatto("CartellaScambio", Mod.CartellaScambio.empty() ? "-" : Mod.CartellaScambio);
    Fatto("LinguaInglese", Mod.LinguaInglese);
    Fatto("Normativa", Mod.Normativa);
    Fatto("ApproccioProgetto", Imp.ApproccioProgetto);
    Fatto("SlotPortanza", SlotAccesi(Mod.FlagCombPortanza));
    Fatto("SlotCedimenti", SlotAccesi(Mod.FlagCombCedimenti));
    Fatto("DatiCaricati", Mod.DatiCaricati);
    Fatto("TitoloLavoro", Mod.TitoloLavoro);
    Fatto("Finestra", NomeFinestra(stato.finestra));
    Fatto("TitoloFinestra", titolo.empty() ? "-" : titolo);

    // Elements by kind (first three letters of the type code).
    std::map<std::string, int> generi;
    const Long n = std::min<Long>(Mod.NumElementi, Mod.Elementi.limite());
    for (Long i = 1; i <= n; ++i) ++generi[Mod.Elementi[i].Genere()];
    Fatto("NumElementi", Mod.NumElementi);
    for (const char* g : {"TRV", "PLN", "PLT", "PAL", "PLP"}) Fatto(g, generi[g]);

    // Combination columns, as element 1 carries them.
    const Long colonne = n >= 1 ? Mod.Elementi[1].NumComb : 0;
    Fatto("Combinazioni", colonne);
    for (Long c = 1; c <= colonne && c <= Mod.CombElementi.colonne(); ++c) {
        const CombElemento& cmb = Mod.CombElementi(1, c);
        std::cout << "Combinazione " << c << " numero " << cmb.Numero << " tipo " << cmb.Tipo << " sisma "
                  << cmb.Sisma << " " << NomeCombinazioneSism(cmb.Tipo, cmb.Sisma) << '\n';
    }

    // Derived lists.
    Fatto("CmbValidePortanza", Colonne(Mod.CmbValidePortanza, Mod.NumCmbValidePortanza));
    Fatto("CmbCedimenti", Colonne(Mod.CmbCedimenti, Mod.NumCmbCedimenti));
    Fatto("NumeroMacroElementi", Mod.NumeroMacroElementi);
    Fatto("NumeroElementiSup", Mod.NumeroElementiSup);
    Fatto("NumeroElementiPali", Mod.NumeroElementiPali);

    // Stratigraphies: the number the reports and the hand-back name each by
    // (its exchange id, "004"), name, groundwater level, layers (soil code,
    // thickness).
    Fatto("NumStratigrafie", Mod.NumStratigrafie);
    for (Long p = 0; p < Mod.NumStratigrafie && p <= Mod.Stratigrafie.limite(); ++p) {
        const Stratigrafia& s = Mod.Stratigrafie[p];
        std::cout << "Stratigrafia " << relazione::NumeroStratigrafia(s.Id) << " \"" << s.Nome.rifilato() << "\" falda "
                  << FormattaNumero(s.QuotaFalda, 1) << " strati";
        for (Long k = 1; k <= s.NumStrati; ++k) {
            if (s.Id < 0 || s.Id > Mod.Strati.righe() || k > Mod.Strati.colonne()) break;
            const Strato& st = Mod.Strati(s.Id, k);
            std::cout << ' ' << st.CodiceTerreno << ':' << FormattaNumero(st.Spessore, 1);
        }
        std::cout << '\n';
    }

    // Macro-mats with their element count.
    std::map<Long, int> platee;
    for (Long i = 1; i <= n; ++i)
        if (Mod.Elementi[i].Genere() == "PLT") ++platee[Mod.Elementi[i].NumMacroPlatea];
    for (const auto& [numero, elementi] : platee) std::cout << "Platea " << numero << " elementi " << elementi << '\n';

    // Calculation-done flags.
    Fatto("FlagWinklerSup", Mod.FlagWinklerSup);
    Fatto("FlagPortanzaSup", Mod.FlagPortanzaSup);
    Fatto("FlagCedimentiSup", Mod.FlagCedimentiSup);
    Fatto("FlagWinklerPali", Mod.FlagWinklerPali);
    Fatto("FlagPortanzaPali", Mod.FlagPortanzaPali);
    Fatto("FlagCedimentiPali", Mod.FlagCedimentiPali);

    // Governing results of the shallow bearing run, one element a line.
    if (Mod.FlagPortanzaSup == 1) StampaRiepilogoPortanza(std::cout);
    if (Mod.FlagCedimentiSup == 1) StampaRiepilogoCedimenti(std::cout);
    // Envelope and limit loads of the pile run, one pile element a line.
    if (Mod.FlagPortanzaPali == 1) StampaRiepilogoPali(std::cout);
    // Winkler constants of the shallow elements, one element a line.
    if (Mod.FlagWinklerSup == 1) StampaRiepilogoWinklerSup(std::cout);
    // Winkler constants of the pile elements, one element a line.
    if (Mod.FlagWinklerPali == 1) StampaRiepilogoWinklerPali(std::cout);
}

// The launch files that the start-up did not read whole, by name, joined by
// ", "; empty when the job was read whole. A job read in part is written
// over no file: not the project archive, nor a report or a CSV export (the
// exit hands nothing back either).
std::string FileNonLettiDelLavoro() {
    std::vector<std::string> nomi;
    for (const FileNonLetto& f : FileNonLettiPerIntero()) nomi.push_back(f.file);
    if (!StraGeoNonLetto.empty() && std::find(nomi.begin(), nomi.end(), StraGeoNonLetto) == nomi.end())
        nomi.push_back(StraGeoNonLetto);
    std::string s;
    for (const std::string& n : nomi) s += (s.empty() ? "" : ", ") + n;
    return s;
}

// What the tool says in place of a write refused because the job was not
// read whole, in the program's language: `cosa` says what was not written,
// `lasciato` what is left as it was (each a clause in that language).
void NonScritto(const std::string& cosa, const std::string& nonLetti, const std::string& lasciato) {
    std::cerr << "vantora-calc: " << cosa << ": "
              << InLingua("il lavoro non \xC3\xA8 stato letto per intero (", "the job was not read whole (")
              << nonLetti << "); " << lasciato << '\n';
}

// The clauses of NonScritto for what stays as it was: the file named, or
// the folder `cartella`.
std::string FileRimasto() { return InLingua("il file \xC3\xA8 rimasto com'era", "the file is left as it was"); }
std::string CartellaRimasta(const std::string& cartella) {
    return InLingua("la cartella " + cartella + " \xC3\xA8 rimasta com'era",
                    "the folder " + cartella + " is left as it was");
}

// The exit questions answered as a batch run wants them: Yes (OK) to the
// hand-back question, No to saving the project archive. Each question goes
// to standard error with the answer given on the next line ("-> Sì",
// "-> OK", "-> No"); the other messages go there as they are.
class RisposteUscita : public InterfacciaMessaggi {
public:
    explicit RisposteUscita(InterfacciaMessaggi& altri) : altri_(altri) {}
    Risposta Mostra(const Messaggio& m) override {
        Risposta r = Risposta::Ok;
        switch (m.pulsanti) {
            case Pulsanti::SiNoAnnulla: r = Risposta::Si; break;
            case Pulsanti::OkAnnulla: r = Risposta::Ok; break;
            case Pulsanti::SiNo: r = Risposta::No; break;
            case Pulsanti::Ok: return altri_.Mostra(m);
        }
        Messaggio domanda = m;
        domanda.pulsanti = Pulsanti::Ok;
        (void)altri_.Mostra(domanda);
        std::cerr << "-> " << (r == Risposta::Si ? InLingua("S\xC3\xAC", "Yes") : r == Risposta::Ok ? "OK" : "No")
                  << '\n';
        return r;
    }

private:
    InterfacciaMessaggi& altri_;
};

// No save dialog without windows (never reached: the archive is not asked for).
class NessunDialogoSalva : public DialogoSalvaArchivio {
public:
    EsitoDialogoSalva DialogoSalva(std::string&) override { return EsitoDialogoSalva::Annullato; }
};

// The program's exit, as the main window runs it; false when a hand-back
// file could not be written (its message is on standard error).
bool UscitaSenzaFinestre() {
    InterfacciaMessaggi& prima = Messaggi();
    RisposteUscita risposte(prima);
    ImpostaMessaggi(&risposte);
    NessunDialogoSalva dialogo;
    const bool chiusa = UscitaProgramma(dialogo);
    ImpostaMessaggi(&prima);
    return chiusa;
}

// The message of an output folder (`cosa` names it: "log", "CSV") that
// cannot be made, with the reason (`errore`, the system's, in the program's
// language; 0: a file of that name is in the way).
void CartellaNonCreata(const std::string& scritta, const char* cosa, int errore) {
    const bool log = std::string_view(cosa) == "log";
    const std::string motivo = errore != 0 ? DescrizioneErrore(errore)
                                           : InLingua("c'\xC3\xA8 gi\xC3\xA0 un file con quel nome",
                                                      "a file of that name is in the way");
    std::cerr << "vantora-calc: "
              << InLingua(std::string("impossibile creare la cartella ") + (log ? "dei log" : "dei file CSV"),
                          std::string("cannot make the ") + cosa + " folder")
              << " '" << scritta << "': " << motivo << '\n';
}

// An output folder (`cosa` names it: "log", "CSV") made, with any folders
// above it, when it is missing; false, with a message naming it and the
// reason, when it cannot be made. The folder is the one its files are
// written into (PercorsoRisolto: a ".." after a linked folder as the system
// takes it, after a folder still to be made back to the one before it).
// Each folder made is recorded (RegistraCartellaCreata): one left empty by
// a write refused, failed or stopped goes again.
bool CartellaDiUscita(const std::string& scritta, const char* cosa) {
    std::filesystem::path cartella(PercorsoRisolto(scritta));
    if (cartella.has_parent_path() && !cartella.has_filename()) cartella = cartella.parent_path();
    // The folders to make, the deepest first.
    std::vector<std::filesystem::path> daFare;
    for (std::filesystem::path c = cartella;;) {
        struct stat st {};
        if (stat(c.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) break;
            CartellaNonCreata(scritta, cosa, c == cartella ? 0 : ENOTDIR);
            return false;
        }
        if (errno != ENOENT) {
            CartellaNonCreata(scritta, cosa, errno);
            return false;
        }
        daFare.push_back(c);
        const std::filesystem::path sopra = c.parent_path();
        if (sopra.empty() || sopra == c) break;
        c = sopra;
    }
    for (auto f = daFare.rbegin(); f != daFare.rend(); ++f) {
        if (mkdir(f->c_str(), 0777) != 0 && errno != EEXIST) {
            const int e = errno;
            RimuoviCartelleCreateVuote();
            CartellaNonCreata(scritta, cosa, e);
            return false;
        }
        RegistraCartellaCreata(f->string());
    }
    return true;
}

// Whether the output folder `scritta` (`cosa` names it: "log", "CSV") can
// be made as CartellaDiUscita makes it (the folder it makes:
// PercorsoRisolto), asked before any run: true when it
// is there (its files are checked on their own) or when the nearest folder
// above it that is there may be written; false, with CartellaDiUscita's
// message naming it and the reason, otherwise.
bool CartellaDiUscitaPossibile(const std::string& scritta, const char* cosa) {
    std::error_code ec;
    std::filesystem::path cartella = std::filesystem::absolute(PercorsoRisolto(scritta), ec);
    if (cartella.has_parent_path() && !cartella.has_filename()) cartella = cartella.parent_path();
    // -1: none; 0: a file of that name is in the way; otherwise the
    // system's reason.
    int motivo = -1;
    if (ec) {
        motivo = ec.value();
    } else {
        for (std::filesystem::path c = cartella;; c = c.parent_path()) {
            struct stat st {};
            if (stat(c.c_str(), &st) == 0) {
                if (!S_ISDIR(st.st_mode))
                    motivo = c == cartella ? 0 : ENOTDIR;
                else if (c != cartella && access(c.c_str(), W_OK | X_OK) != 0)
                    motivo = errno;
                break;
            }
            if (errno != ENOENT) {
                motivo = errno;
                break;
            }
            if (c == c.parent_path() || c.parent_path().empty()) break;
        }
    }
    if (motivo < 0) return true;
    CartellaNonCreata(scritta, cosa, motivo);
    return false;
}

// Every file the command line names for the tool to write, each with the
// option that names it: the logs, the archive, the report and its CSV, the
// CSV export and the files the exit hands back.
std::vector<std::pair<std::string, std::string>> UsciteDelComando(const Opzioni& o) {
    std::vector<std::pair<std::string, std::string>> uscite;
    const auto nellaCartella = [](const std::string& cartella, const std::string& nome) {
        return (std::filesystem::path(PercorsoDiSistema(cartella)) / nome).string();
    };
    if (!o.cartellaLog.empty()) {
        std::vector<int> calcoli = o.calcoli;
        std::sort(calcoli.begin(), calcoli.end());
        calcoli.erase(std::unique(calcoli.begin(), calcoli.end()), calcoli.end());
        for (const int k : calcoli)
            uscite.emplace_back("--log-dir", nellaCartella(o.cartellaLog, "calc-" + std::to_string(k) + ".rtf"));
    }
    if (o.salvaArchivio) uscite.emplace_back("--save-archive", o.archivioDaSalvare);
    if (o.relazione) {
        if (!o.comandoRelazione.uscita.empty()) uscite.emplace_back("--report-out", o.comandoRelazione.uscita);
        if (!o.comandoRelazione.csv.empty()) uscite.emplace_back("--report-csv", o.comandoRelazione.csv);
    }
    if (o.esportaCsv && !o.cartellaCsv.empty()) {
        if (Mod.NumeroElementiPali >= 1) uscite.emplace_back("--export-csv", nellaCartella(o.cartellaCsv, kFileCsvPali));
        if (Mod.NumeroMacroElementi >= 1)
            uscite.emplace_back("--export-csv", nellaCartella(o.cartellaCsv, kFileCsvSuperficiali));
    }
    if (o.uscita) {
        const auto calcolo = [&o](int k) { return std::find(o.calcoli.begin(), o.calcoli.end(), k) != o.calcoli.end(); };
        const bool portanza = Mod.FlagPortanzaSup == 1 || Mod.FlagPortanzaPali == 1 || calcolo(1) || calcolo(4);
        const bool cedimenti = Mod.FlagCedimentiSup == 1 || Mod.FlagCedimentiPali == 1 || calcolo(2) || calcolo(4);
        for (const std::string& f : FileDellaConsegna(portanza, cedimenti)) uscite.emplace_back("--exit", f);
    }
    return uscite;
}

// One file named for two outputs (by any spelling, link or path of its
// folder, UscitaDi) would be written twice, the second write over the first
// (a report over the archive just saved): refused before any run, naming
// both; true when every output is a file of its own. A file the exit hands
// back is one with a file of its folder whose name differs from it only in
// case, which the hand-back replaces with it (StessoNomeDiUscita).
bool UsciteDistinte(const Opzioni& o) {
    const auto uscite = UsciteDelComando(o);
    std::vector<UscitaSuDisco> file;
    for (std::size_t i = 0; i < uscite.size(); ++i) {
        file.push_back(UscitaDi(uscite[i].second));
        for (std::size_t j = 0; j < i; ++j) {
            const bool consegna = uscite[i].first == "--exit" || uscite[j].first == "--exit";
            if (!StessaUscita(file[j], file[i], consegna)) continue;
            const auto& [primaOpzione, primo] = uscite[j];
            const auto& [opzione, file] = uscite[i];
            std::cerr << "vantora-calc: " << primaOpzione << " '" << primo << "' "
                      << InLingua("e ", "and ") << opzione << " '" << file << "' "
                      << InLingua("indicano lo stesso file: nulla viene eseguito o scritto",
                                  "name the same file: nothing is run or written")
                      << '\n';
            return false;
        }
    }
    return true;
}

// Every file the command line asks to write, checked before any run as its
// writer checks it (SostituzionePossibile, core/platform/paths.h): the
// logs of the runs, the project archive (beyond what PrendiArchivioDaSostituire
// says of it), the report and its coefficients, the CSV export and the
// files the exit hands back (with their twins of other case); an output
// folder to be made must be one that can be made. The first refusal is
// said as its writer would say it, and the tool ends before any run:
// nothing is computed or written.
bool UsciteScrivibili(const Opzioni& o) {
    const auto rifiuta = [](const Esito& e, Icona icona) {
        MostraMessaggio(e.messaggio, TitoloAvviso(), icona);
        return false;
    };
    // The files `nomi` of an output folder made when it is missing: the
    // folder must be one that can be made; in a folder still to be made
    // they are new files.
    const auto cartellaDiUscita = [](const std::string& cartella, const char* cosa,
                                     const std::vector<std::string>& nomi, const std::function<bool(const Esito&)>& no) {
        if (!CartellaDiUscitaPossibile(cartella, cosa)) return false;
        const std::filesystem::path sistema(PercorsoRisolto(cartella));
        std::error_code ec;
        if (!std::filesystem::exists(sistema, ec)) return true;
        for (const std::string& nome : nomi)
            if (const Esito e = SostituzionePossibile((sistema / nome).string()); !e) return no(e);
        return true;
    };
    if (!o.cartellaLog.empty() && !o.calcoli.empty()) {
        std::vector<std::string> log;
        for (const int k : o.calcoli) log.push_back("calc-" + std::to_string(k) + ".rtf");
        if (!cartellaDiUscita(o.cartellaLog, "log", log, [](const Esito& e) {
                std::cerr << RigheDaTerminale(e.messaggio) << '\n';
                return false;
            }))
            return false;
    }
    if (o.salvaArchivio) {
        // The archive's own save, which this tool holds it for.
        const ScritturaDellArchivio archivio;
        if (const Esito e = SostituzionePossibile(o.archivioDaSalvare); !e) {
            MostraMessaggio(TestoSalvataggioNonRiuscito(e.messaggio), TitoloAvviso(), Icona::Avviso);
            return false;
        }
    }
    if (o.relazione)
        for (const std::string* f : {&o.comandoRelazione.uscita, &o.comandoRelazione.csv})
            if (!f->empty())
                if (const Esito e = SostituzionePossibile(*f); !e) return rifiuta(e, Icona::Critico);
    if (o.esportaCsv && !o.cartellaCsv.empty()) {
        std::vector<std::string> csv;
        if (Mod.NumeroElementiPali >= 1) csv.push_back(kFileCsvPali);
        if (Mod.NumeroMacroElementi >= 1) csv.push_back(kFileCsvSuperficiali);
        if (!cartellaDiUscita(o.cartellaCsv, "CSV", csv, [&](const Esito& e) { return rifiuta(e, Icona::Critico); }))
            return false;
    }
    if (o.uscita) {
        // The results there once the runs asked for are done: the kinds
        // that give bearing results (1, 4) and settlements (2, 4).
        const auto calcolo = [&o](int k) { return std::find(o.calcoli.begin(), o.calcoli.end(), k) != o.calcoli.end(); };
        const bool portanza = Mod.FlagPortanzaSup == 1 || Mod.FlagPortanzaPali == 1 || calcolo(1) || calcolo(4);
        const bool cedimenti = Mod.FlagCedimentiSup == 1 || Mod.FlagCedimentiPali == 1 || calcolo(2) || calcolo(4);
        for (const std::string& f : FileDellaConsegna(portanza, cedimenti))
            if (const Esito e = SostituzionePossibile(f, true); !e) return rifiuta(e, Icona::Avviso);
    }
    return true;
}

// The CSV export command without its folder dialog: the ribbon's refusal
// without results, then the export into `cartella`, made as the log folder
// is when it is missing; false when a file was not written (the messages
// are on standard error).
bool EsportaCsvSenzaFinestre(const std::string& cartella) {
    if (Mod.FlagPortanzaSup == 0 && Mod.FlagPortanzaPali == 0) {
        MostraMessaggio("Per esportare i file CSV è necessario eseguire il calcolo.", "Attenzione!", Icona::Avviso);
        return false;
    }
    if (!cartella.empty() && !CartellaDiUscita(cartella, "CSV")) return false;
    return !EsportaCSVVelmora(cartella).errore;
}

// SIGINT or SIGTERM removes the temporary files and names what was written,
// from the first instant of the program's own code: the handling is
// installed by the executable's pre-initialisation, before any static object
// of the program or of the libraries it loads is built.
void ArrestoDalPrimoIstante(int, char**, char**) { InstallaArrestoSuSegnali("vantora-calc"); }
__attribute__((section(".preinit_array"), used)) void (*const kArrestoDalPrimoIstante)(int, char**, char**) =
    ArrestoDalPrimoIstante;

}  // namespace

int main(int argc, char** argv) {
    // The stop text begins on a line of its own, wherever the output goes.
    SeguiFineRigaStandard();
    Opzioni o;
    if (const int uso = LeggiOpzioni(argc, argv, o); uso >= 0) return uso;
    // An output folder made for a write that was then refused, failed or
    // never came goes again, empty, however the tool ends.
    struct CartelleFatte {
        ~CartelleFatte() { RimuoviCartelleCreateVuote(); }
    } cartelleFatte;

    // The pattern numbers of the report take the separator of the user's
    // locale (the global and C locales stay untouched) or the option's.
    char separatore = o.separatore;
    if (separatore == 0) {
        try {
            separatore = std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
        } catch (const std::exception&) {
            separatore = '.';
        }
    }
    ImpostaSeparatoreDecimale(separatore);

    // An argument that is neither a launch keyword with its folder nor a
    // project archive that is there is no job to work on.
    {
        std::string riga = RigaComandoDaArgomenti(o.argomenti);
        FiltraApiciComando(riga);
        if (const std::string motivo = ArgomentoNonLeggibile(riga); !motivo.empty()) return Uso(motivo);
    }

    // The language of this run, in place of the structural program's value.
    ScegliLinguaEsecuzione(o.lingua);
    CollegaTuttiServizi();
    // A hand-back file or the archive that takes more than a second to
    // write says so on a terminal.
    ScrittureTerminale scritture(std::cerr, ErroreStandardTerminale());
    ImpostaLavoroLungo(&scritture);
    struct FineScritture {
        ~FineScritture() { ImpostaLavoroLungo(nullptr); }
    } fineScritture;
    // No windows here: the window services only take note. The main
    // window's load outlines the model (a job not left anonymous at a
    // stand-alone start), so the outline pass runs here in its place.
    std::string titolo;
    Serv().MostraFinestraPrincipale = [] {
        if (Mod.TitoloLavoro == "Anonimo" && Mod.ModoInterazione == 0) return;
        if (Serv().Bordi) Serv().Bordi();
    };
    Serv().MostraEditorStratigrafie = [] {};
    Serv().ImpostaTitoloFinestra = [&titolo](const std::string& t) { titolo = t; };

    // A run refused before its work (the start-up ended: the exchange folder
    // held by another program, missing, or its job unusable; the archive to
    // save onto held; a kind refused) prints nothing on standard output: its
    // reason is on standard error, and no summary stands for a job.
    StatoAvvio stato;
    try {
        stato = Main(RigaComandoDaArgomenti(o.argomenti), LettoriOsservati());
    } catch (const std::exception& e) {
        std::cerr << "vantora-calc: " << e.what() << '\n';
        return kFallito;
    }
    if (stato.terminato) {
        // A launch file not read whole that left nothing to work on is named
        // as the tool names it when the work goes on.
        if (const std::string nonLetti = FileNonLettiDelLavoro(); !nonLetti.empty())
            std::cerr << "vantora-calc: "
                      << InLingua("il lavoro non \xC3\xA8 stato letto per intero (" + nonLetti +
                                      "): nulla viene eseguito o scritto",
                                  "the job was not read whole (" + nonLetti + "): nothing is run or written")
                      << '\n';
        return kFallito;
    }
    // A project archive that was not read whole (refused, cut or damaged,
    // its message on standard error) ends the tool before any run: nothing
    // is computed, handed back or saved, the archive stays as it was.
    if (UltimoArchivio.letto && UltimoArchivio.nonIntegro) {
        std::cerr << "vantora-calc: "
                  << InLingua("l'archivio di progetto " + UltimoArchivio.percorso +
                                  " non \xC3\xA8 stato letto per intero: nulla viene eseguito o scritto",
                              "the project archive " + UltimoArchivio.percorso +
                                  " was not read whole: nothing is run or written")
                  << '\n';
        // The summary says what was read of it (ArchivioEsito).
        if (o.riepilogo) StampaRiepilogo(stato, titolo);
        return kFallito;
    }

    // The archive to save onto is held from here to the end; one that
    // another Vantora program holds, one under any other program's lock,
    // one this user may not open (its hold cannot be known) or may not
    // write ends the tool before any run:
    // nothing is computed or written.
    if (o.salvaArchivio) {
        if (const std::string motivo = PrendiArchivioDaSostituire(o.archivioDaSalvare); !motivo.empty()) {
            MostraMessaggio(TestoSalvataggioNonRiuscito(motivo), TitoloAvviso(), Icona::Avviso);
            return kFallito;
        }
    }

    // One file named for two outputs, and every other file the command line
    // names that its writer would refuse, end the tool before any run,
    // nothing computed or written.
    if (!UsciteDistinte(o) || !UsciteScrivibili(o)) return kFallito;

    // A kind that does not run soundly in this launch mode, or that the
    // loaded job cannot compute (app/calcoli_per_modo.h), ends the tool
    // before any run: nothing is computed or written, the job stays as it
    // was.
    for (const int k : o.calcoli) {
        if (const std::string motivo = MotivoCalcoloRifiutato(k); !motivo.empty()) {
            std::cerr << motivo << '\n';
            return kFallito;
        }
    }

    // The log folder is made, with any folders above it, once the runs that
    // write their logs there are sure to start; one that cannot be made ends
    // the tool before any run.
    if (!o.cartellaLog.empty() && !o.calcoli.empty() && !CartellaDiUscita(o.cartellaLog, "log")) return kFallito;

    bool mancante = false;
    bool fallito = !stato.ok();
    // The calculation kinds: the shallow bearing run first, then the others
    // in the order given (each run replaces its own results only and none
    // reads another's, so the order changes no result); each log is written as
    // calc-K.rtf in the log folder. Progress on standard error when it is a
    // terminal; an interrupt stops the run and ends the tool with the job as
    // it was.
    if (!o.calcoli.empty()) InterrompiCalcoloConSegnale();
    // The logs of the runs replace the old ones together, once the runs are
    // done (or stopped): a log the system refuses leaves every old one, and
    // a job not read whole writes none.
    std::vector<std::pair<std::string, std::string>> logs;
    const auto ScriviLog = [&]() -> bool {
        if (logs.empty()) return true;
        std::vector<std::pair<std::string, std::string>> daScrivere;
        daScrivere.swap(logs);
        if (const std::string nonLetti = FileNonLettiDelLavoro(); !nonLetti.empty()) {
            NonScritto(InLingua("i log dei calcoli non sono stati scritti", "the logs of the runs were not written"),
                       nonLetti, CartellaRimasta(o.cartellaLog));
            return false;
        }
        std::vector<FileDellInsieme> insieme;
        for (const auto& [percorso, testo] : daScrivere)
            insieme.push_back({percorso, [&testo = testo](const ScriviPezzo& scrivi) {
                                   return scrivi(testo) ? Esito::Ok() : Esito::Errore(std::string());
                               }});
        if (const Esito e = SostituisciInsieme(insieme); !e) {
            std::cerr << RigheDaTerminale(e.messaggio) << '\n';
            return false;
        }
        return true;
    };
    for (const int k : OrdineDeiCalcoli(o.calcoli)) {
        EsitoEsecuzioneCalcolo esecuzione;
        AvanzamentoTerminale avanzamento(k, std::cerr, ErroreStandardTerminale());
        ImpostaAvanzamento(&avanzamento);
        try {
            esecuzione = EseguiCalcolo(k);
        } catch (const std::exception& e) {
            ImpostaAvanzamento(nullptr);
            avanzamento.Chiudi();
            std::cerr << InLingua("calcolo di tipo ", "calculation kind ") << k << ": " << e.what() << '\n';
            fallito = true;
            continue;
        }
        ImpostaAvanzamento(nullptr);
        avanzamento.Chiudi();
        if (esecuzione.interrotto) {
            ScriviLog();
            std::cerr << RigheDaTerminale(esecuzione.messaggio) << '\n' << TestoArresto("vantora-calc", "SIGINT") << '\n';
            return kInterrotto;
        }
        // An interrupt that came as the run ended stops the tool all the same.
        if (InterruzioneRicevuta()) {
            ScriviLog();
            std::cerr << (RigaErroreAperta() ? "\n" : "") << TestoArresto("vantora-calc", "SIGINT") << '\n';
            return kInterrotto;
        }
        if (!esecuzione.disponibile) {
            std::cerr << InLingua("il calcolo di tipo " + std::to_string(k) + " non \xC3\xA8 disponibile",
                                  "calculation kind " + std::to_string(k) + " is not available")
                      << '\n';
            mancante = true;
            continue;
        }
        // A run refused for a setting, or one that trapped an internal error:
        // its message went out already.
        if (esecuzione.rifiutato || esecuzione.erroreTrappato) fallito = true;
        // A run that stopped on its data: its text goes out (the log has it too).
        if (esecuzione.arrestato) {
            std::cerr << RigheDaTerminale(esecuzione.messaggio) << '\n';
            fallito = true;
        }
        // A run that computed no element is not done: no success.
        if (esecuzione.nessunElemento) {
            std::cerr << "vantora-calc: "
                      << InLingua("il calcolo di tipo " + std::to_string(k) +
                                      " non ha calcolato alcun elemento: il calcolo non risulta eseguito",
                                  "calculation kind " + std::to_string(k) +
                                      " computed no element: it does not count as done")
                      << '\n';
            fallito = true;
        }
        // Memory ran out: the message goes out, and to the log as well.
        if (esecuzione.memoriaEsaurita) {
            std::cerr << RigheDaTerminale(esecuzione.messaggio) << '\n';
            fallito = true;
        }
        if (!o.cartellaLog.empty()) {
            const std::string percorso =
                (std::filesystem::path(PercorsoDiSistema(o.cartellaLog)) / ("calc-" + std::to_string(k) + ".rtf"))
                    .string();
            logs.emplace_back(percorso, Utf8ToCp1252(esecuzione.log));
        }
    }
    if (!ScriviLog()) fallito = true;
    // A settlement-based shallow Winkler run without the means of RISU.GEO
    // computed nothing: no success, with or without the hand-back (whose
    // exit says why it writes no wink.geo).
    if (WinklerSenzaMedieNonConsegnato()) {
        if (!o.uscita) std::cerr << "vantora-calc: " << TestoWinklerSenzaMedie() << '\n';
        fallito = true;
    }
    if (o.riepilogo) StampaRiepilogo(stato, titolo);
    if (o.uscita) {
        if (Mod.ModoInterazione == 1) {
            // The stratigraphy editor's exit.
            for (const FileConsegnato& f : ScriviFileUscita()) {
                if (f.esito) continue;
                if (!f.esito.mostrato) std::cerr << RigheDaTerminale(f.esito.messaggio) << '\n';
                fallito = true;
            }
        } else {
            // Springs that no run computed, handed back as zeros (the
            // structural program reads wink.geo at every pass): no success.
            const std::string molle = TestoMolleNonCalcolate();
            if (!UscitaSenzaFinestre() || LavoroIncompleto() || WinklerSenzaMedieNonConsegnato()) {
                // A job loaded in part hands nothing back, nor does a shallow
                // Winkler run that found no mean settlements: that is no success.
                fallito = true;
            } else if (!molle.empty()) {
                std::cerr << "vantora-calc: " << molle << '\n';
                fallito = true;
            }
            // Less handed back than the launch mode expects (settlement
            // results without "RISU.GEO" among the rest): its message went out.
            if (ConsegnaIncompleta()) fallito = true;
        }
    }
    // The launch files not read whole (their readers' messages are on
    // standard error): the archive, the report and the CSV files named are
    // left as they were.
    const std::string nonLetti = FileNonLettiDelLavoro();
    if (o.salvaArchivio && !nonLetti.empty()) {
        NonScritto(InLingua("l'archivio di progetto " + o.archivioDaSalvare + " non \xC3\xA8 stato salvato",
                            "the project archive " + o.archivioDaSalvare + " was not saved"),
                   nonLetti, FileRimasto());
        fallito = true;
    } else if (o.salvaArchivio) {
        if (const Esito e = SalvaArchivioSu(o.archivioDaSalvare); !e) {
            // The message shown names the file and the reason.
            if (!e.mostrato) std::cerr << RigheDaTerminale(e.messaggio) << '\n';
            fallito = true;
        }
    }
    // A report whose section trapped an internal error holds "Error" in its
    // place: written, but no success.
    if (o.relazione && !nonLetti.empty()) {
        for (const std::string* f : {&o.comandoRelazione.uscita, &o.comandoRelazione.csv})
            if (!f->empty())
                NonScritto(InLingua("la relazione " + *f + " non \xC3\xA8 stata scritta",
                                    "the report " + *f + " was not written"),
                           nonLetti, FileRimasto());
        fallito = true;
    } else if (o.relazione) {
        AzzeraErroreTrappato();
        if (EseguiComandoRelazione(o.comandoRelazione) != 0 || ErroreTrappato()) fallito = true;
    }
    if (o.esportaCsv && !nonLetti.empty()) {
        NonScritto(InLingua("i file CSV non sono stati esportati", "the CSV files were not exported"), nonLetti,
                   CartellaRimasta(o.cartellaCsv));
        fallito = true;
    } else if (o.esportaCsv && !EsportaCsvSenzaFinestre(o.cartellaCsv)) {
        fallito = true;
    }
    if (mancante) return kNonDisponibile;
    return fallito ? kFallito : kFatto;
}
