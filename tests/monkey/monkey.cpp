// vantora-monkey: drives the desktop program through long random sequences
// of what a user can do, on the offscreen platform, and checks after every
// step that nothing went wrong.
//
//   vantora-monkey --start job|archive [--seed N] [--steps N] [--replay FILE]
//                  [--step-limit SECONDS] [--memory-limit MB] [--keep DIR]
//                  [--minutes N] [--check-every N] [--plant-stale STEP]
//
// The program is started as the real one starts, on a copy of the example
// job in a temporary folder: "job" opens it in launch mode 3, "archive"
// opens a project archive saved from it (launch mode 0). At each step the
// generator picks, from the seed, one action among those a user can take
// now: an enabled ribbon command, a click, drag or wheel on the plan or the
// graph area, a choice in a list, a click on a button, a value typed into a
// box (valid or not), Enter or Escape; in a modal window or a question the
// same generator answers. Every action is one line of text, written before
// it is done; --replay runs such lines instead of the generator, so a run
// that failed is replayed from the job it kept before its last actions
// ("# start: archive FILE NAME", see Istantanea), or from the whole
// sequence (monkey-actions.txt, written as the run goes, hang included).
// Name boxes get names as often as values (kNomi), and a file dialog its
// name in its name box whatever has the focus.
// A replay takes each step where a user could: a step into a window that a
// modal window or a list stands over waits for it and is otherwise not
// applicable. A step into a calculation window while its run goes on is
// taken only at a report of the run, the run waiting for it (the window's
// OgniSegnalazione; a run reports the same points in the same order however
// its threads go): it is written "in-run PHASE:VALUE:REPORT ..." (the
// report's number in the run and the bar there) and replayed at that report
// (see Segnalazione); none goes into the window before its run begins. So
// the whole sequence, replayed from its start, does what the run did: each
// of its steps waits for that state, not for a time, and fails the replay,
// naming the step, when the state cannot come (see Passo). Files recorded before
// these marks (without the "# steps: as a user takes them" line) are
// replayed as they always were, each step taken as soon as its window is
// there.
// A replay passes only where the run passed: the file of a planted run
// carries its plant ("# plant-stale: STEP"), so that the replay of a run
// that planted nothing fails as the run did, and a plant-stale step found
// not applicable fails the replay (VerificaPianta). A replay file is
// checked before the run's folder is made (LeggiReplay): the tool's files
// end with a counted and checked end line (kMarcaFine), and a file that
// does not fit itself, its start or its kept job, or names an archive the
// source tree does not hold, is refused (exit 2), naming its line and why.
// Each step is named by its own number (PassoDellAzione), also once the
// steps taken in a window it opened have moved the count on.
// The paths of the run's folder are written relative to it ("{run}/..."),
// so that a replay runs in a folder of its own anywhere; a replay's
// "# archive: PATH" line copies that file of the source tree into the run's
// archivi folder, for its steps to open. A replay file carries the options
// that change what the run does ("# check-every: N", "# step-limit: S",
// "# memory-limit: MB"; the replay's command line overrides them) and, when
// it starts from a kept job, the run's step it starts after ("# from step:
// N"), so that its result checks fall on the run's steps and every step is
// named by the run's number. A job is kept only where the program stands as
// a start on an archive leaves it (Istantanea), so that the replay from it
// takes the run's steps and meets the run's failures, and only those. --minutes ends a
// long run early, with its final checks, when its time is up.
//
// A step fails the run when an exception reaches the event loop, a command
// that its enable rule disables is fired, a control shows another state
// than its rule gives, a step takes longer than the step limit (a hang) or
// the process grows past the memory limit, or a family of results flagged
// done is not what its calculation gives on the job as it stands: every
// --check-every steps (250 by default), after a modal window closed when the
// job changed since the last check, and at the end, each done family is
// computed again in a copy of the process and compared, value for value,
// with what the run holds. --plant-stale changes, from that step on, an
// input of a done family straight in the model, flag left set: the check
// must fail the run (a test of the check itself). So a run that asked for
// a plant fails when nothing was planted by its end, or when no check found
// what was; options under which no check can run (--check-every 0) or the
// plant cannot come (a step past --steps, a replay) are refused as bad
// usage. The same check reads what
// the run shows against the marks its calculations left: a family flagged
// done holds at least one element computed, and a settlement text shows
// "N.C.", never a number, for a unit none of whose points was computed (a
// pile element without a settlement). At the end the project
// is saved and read back, and the archive composed again must be the same
// (its stratigraphies numbered 1..n in list order, as an open numbers them;
// numerato.vtr beside a failure is the saved job so numbered).
// Every save asked for (Salva, Salva con Nome, the exit's save and its
// archive offer answered Yes) writes an archive that holds the job or shows
// a message, unless its dialog was cancelled; an exit lets a job holding
// elements close only after a question.
//
// Three kinds of action walk where a session ends or a write is refused,
// each checked once what it started has returned. Text typed into a box of
// a window (with Enter or not), then the window closed by its close box,
// Escape or Annulla: the job is as before the window opened (unless a
// calculation's run goes on under the window: the run writes its results
// once the window is gone, and the close is not checked). The exit's
// save asked for and not made (its dialog cancelled, the damaged archive's
// question answered Annulla, a write refused): the exit keeps the window
// open, the job, its results and its title as they were. A write refused
// (the file layer asked to refuse the 1st, 2nd or 3rd file written next,
// with "No space left on device" or "File too large") before a save, a save
// as, the exit's hand-back, a file written through a save dialog or the
// CSV export: the job in memory as before, a message giving the system's
// reason, no temporary file left, no file changed in place, an archive
// written reads back as the job, the hand-back files and the CSV files of
// a folder all old or all new. A fourth opens a window that edits the job,
// as its command opens it, and confirms it without touching anything (the
// combination choice, the shallow and pile settings, the pile
// characteristics and a pile section assigned as it stands, the general
// preferences, the report options, the stratigraphy editor's Esci, the
// soil panel's Applica, the property panel's Applica on an element of each
// kind): the job composes as before byte for byte, no result flag moved
// and no message was shown, save those a window shows by its own reading
// of its rules (kMessaggiAmmessi, each with its reason). A fifth opens
// again, through Apri, an archive the run itself saved and goes on from
// it: the job the open gives is the job saved, byte for byte but for the
// selection (salvato-atteso.vtr beside a failure is the archive as saved).
// A step that is no edit and no run (a view, a list, a map, a plan tool,
// a save, an export, the exit with its hand-back, a click on the plan or
// the graph), taken at rest with nothing inside it but the answers to its
// own dialogs, leaves the job in memory as it was, every setting and result
// table included (SenzaModifica); so does a confirm without a change.
// A job start that has lost every stratigraphy gets them back now and then
// through the stratigraphy editor's archive (archivi/Esempio.str). The
// final line counts the refused writes, the windows closed with typed
// text, the confirms without a change, the steps that left the job as it
// was and the archives reopened.
// Nothing is written outside the temporary folder: the configuration, the
// documents folder and every file dialog point into it, and the desktop's
// opener is a stand-in that notes the document and opens nothing (the
// final line counts them). Exit status 0 when the run
// passed; 3 a hang, 4 the memory limit (with VANTORA_MONKEY_ABORT set, a
// hang aborts instead, for a debugger's backtrace).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <cerrno>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

// The death callback lives in the sanitizer runtime, which is linked only
// when the program is built with a sanitizer: the header alone ships with
// the compiler whether or not one is in use.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VANTORA_MONKEY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define VANTORA_MONKEY_SANITIZER 1
#endif
#endif
#ifdef VANTORA_MONKEY_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

#include "app/run_calculation.h"
#include "app/wiring.h"
#include "archive/archive_outcome.h"
#include "archive/binary_archive.h"
#include "archive/save.h"
#include "archive/text_archive.h"
#include "core/cartella_lavoro.h"
#include "core/job_title.h"
#include "core/model.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/file_dialog.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/rifiuto_scritture.h"
#include "core/progress.h"
#include "exchange/strat_block.h"
#include "core/results.h"
#include "core/services.h"
#include "app/startup.h"
#include "app/uscita.h"
#include "core/store.h"
#include "piles/capacity/pile_archive.h"
#include "piles/capacity/pile_records.h"
#include "report/results_text/cedimenti.h"
#include "report/results_text/testo_risultati.h"
#include "shallow/bearing/bearing_record.h"
#include "core/settings.h"
#include "piles/sections/pile_sections.h"
#include "present/window/abilita.h"
#include "present/window/altre_finestre.h"
#include "present/window/comandi.h"
#include "present/window/esegui.h"
#include "ui/main/calcola.h"
#include "ui/main/finestre.h"
#include "ui/main/frm_main.h"
#include "ui/main/lavoro_qt.h"
#include "ui/widgets/messaggi_qt.h"
#include "ui/planview/riquadro.h"
#include "ui/widgets/ribbon.h"
#include "ui/report/frm_relazione.h"
#include "ui/results/form_velmora.h"
#include "ui/settings/collega_impostazioni.h"
#include "present/panels/testi_elemento.h"
#include "present/window/stato_finestra.h"
#include "present/planview/stato.h"
#include "present/planview/vista.h"
#include "ui/editors/frm_strat.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/editors/terreni_editor.h"
#include "ui/settings/frm_caratt_pali.h"
#include "ui/settings/frm_comb.h"
#include "ui/settings/frm_pref_gen.h"
#include "ui/settings/frm_set_profonde.h"
#include "ui/settings/vantora_form2.h"
#include "ui/widgets/albero_terreni.h"
#include "tests/support/impronta_lavoro.h"

namespace fs = std::filesystem;
using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;

namespace {

// ---------------------------------------------------------------------------
// The last actions, kept for the failure report (also from the watchdog
// thread and the sanitizer's death callback).

std::mutex registroMutex;
// Held by the watchdog while it looks, and by a fork: the copy of the
// process never starts with the watchdog inside the library.
std::mutex guardiaMutex;
std::deque<std::string> ultime;  // the last 30 actions
std::atomic<long> passiFatti{0};
// The run's step a replay's first action followed ("# from step: N"): a
// replay names each step by the run's number, passoDiPartenza + passiFatti.
long passoDiPartenza = 0;
long PassoCorsa() { return passoDiPartenza + passiFatti.load(); }
std::atomic<long long> inizioPasso{0};  // steady-clock milliseconds of the step under way
unsigned long long semeUsato = 0;
std::string partenzaUsata;
std::string sequenzaIntera;  // the file of the whole sequence

long long Adesso() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Annota(const std::string& azione) {
    std::lock_guard<std::mutex> l(registroMutex);
    ultime.push_back(azione);
    while (ultime.size() > 30) ultime.pop_front();
}

void StampaUltime(const char* motivo) {
    // try_lock: the watchdog must not wait on a thread that hangs holding it.
    const bool preso = registroMutex.try_lock();
    std::fprintf(stderr, "\nmonkey: FAILED after %ld steps (start %s, seed %llu): %s\n", PassoCorsa(),
                 partenzaUsata.c_str(), semeUsato, motivo);
    std::fprintf(stderr, "monkey: the last %zu actions, steps %ld to %ld, oldest first (a replay file):\n",
                 ultime.size(), PassoCorsa() - static_cast<long>(ultime.size()) + 1, PassoCorsa());
    for (const std::string& a : ultime) std::fprintf(stderr, "%s\n", a.c_str());
    if (!sequenzaIntera.empty())
        std::fprintf(stderr, "monkey: the whole sequence, a replay file: %s\n", sequenzaIntera.c_str());
    std::fflush(stderr);
    if (preso) registroMutex.unlock();
}

// The folder of the run, listed in its mark as the run leaves it
// (SegnaCorsa), also when it ends on a hang, the memory limit or a
// sanitizer report.
std::string radiceCorsa;
void SegnaCorsa(const std::filesystem::path& radice);

#ifdef VANTORA_MONKEY_SANITIZER
void AllaMorte() {
    StampaUltime("sanitizer report (above)");
    if (!radiceCorsa.empty()) SegnaCorsa(radiceCorsa);
}
#endif

// The run's folder in an action: a replay puts its own folder in its place.
constexpr std::string_view kCartellaCorsa = "{run}";

// ---------------------------------------------------------------------------
// The application: an exception that reaches the event loop is a failure.

class Applicazione : public QApplication {
public:
    using QApplication::QApplication;
    std::vector<std::string> eccezioni;

    bool notify(QObject* destinatario, QEvent* evento) override {
        try {
            return QApplication::notify(destinatario, evento);
        } catch (const std::exception& e) {
            eccezioni.push_back(std::string("exception into the event loop: ") + e.what());
        } catch (...) {
            eccezioni.push_back("unknown exception into the event loop");
        }
        return false;
    }
};

// Opening a document with its associated program (the manual) stays inside
// the run: the request is noted, no other program starts.
class ApriDocumenti : public QObject {
    Q_OBJECT
public:
    int aperti = 0;
public slots:
    void Apri(const QUrl&) { ++aperti; }
};

// Every message the program shows, with the answer it got: the checks ask
// whether a failure was reported and how the exit's questions were answered.
struct MessaggioVisto {
    std::string testo;
    Pulsanti pulsanti = Pulsanti::Ok;
    Risposta risposta = Risposta::Ok;
};

class MessaggiOsservati : public InterfacciaMessaggi {
public:
    explicit MessaggiOsservati(InterfacciaMessaggi& dentro) : dentro_(dentro) {}
    Risposta Mostra(const Messaggio& m) override {
        // Seen as soon as it is shown; its answer noted once given.
        if (primaDiMostrare) primaDiMostrare(m);
        const std::size_t i = visti.size();
        visti.push_back({m.testo, m.pulsanti, Risposta::Annulla});
        const Risposta r = dentro_.Mostra(m);
        visti[i].risposta = r;
        return r;
    }
    std::vector<MessaggioVisto> visti;
    // Called with each message before it shows.
    std::function<void(const Messaggio&)> primaDiMostrare;

private:
    InterfacciaMessaggi& dentro_;
};

// The program's file dialogs, with the save dialogs cancelled counted.
class SceltaOsservata : public SceltaFile {
public:
    explicit SceltaOsservata(SceltaFile& dentro) : dentro_(dentro) {}
    std::optional<std::string> Scegli(const RichiestaFile& r) override {
        std::optional<std::string> scelto = dentro_.Scegli(r);
        if (r.salva && !scelto) ++salvataggiAnnullati;
        if (!r.salva && scelto) {
            ++aperture;
            ultimaApertura = *scelto;
        }
        return scelto;
    }
    long salvataggiAnnullati = 0;
    long aperture = 0;            // files chosen to open
    std::string ultimaApertura;   // the last of them

private:
    SceltaFile& dentro_;
};

// A file on disk as it stands: its inode (a file replaced by a rename gets
// a new one) and its bytes.
struct StatoFile {
    unsigned long long inode = 0;
    std::shared_ptr<const std::string> byte;
};

// A file's bytes as read, with what tells that it was not written since.
struct FileLetto {
    dev_t dev = 0;
    ino_t inode = 0;
    off_t dimensione = 0;
    timespec modifica {}, cambio {};
    std::shared_ptr<const std::string> byte;
    bool Uguale(const FileLetto& o) const {
        return dev == o.dev && inode == o.inode && dimensione == o.dimensione && modifica.tv_sec == o.modifica.tv_sec &&
               modifica.tv_nsec == o.modifica.tv_nsec && cambio.tv_sec == o.cambio.tv_sec && cambio.tv_nsec == o.cambio.tv_nsec;
    }
};

// ---------------------------------------------------------------------------
// Widgets by a name that survives a new run: the window's class and object
// name, then the widget's class, object name and its place among the
// window's widgets of that class and name.

QString Nome(const QObject* o) {
    QString n = o->objectName();
    n.replace(QLatin1Char(' '), QLatin1Char('_'));
    n.replace(QLatin1Char('|'), QLatin1Char('_'));
    return n.isEmpty() ? QStringLiteral("-") : n;
}

QString Classe(const QObject* o) { return QString::fromLatin1(o->metaObject()->className()); }

QString ChiaveFinestra(const QWidget* w) { return Classe(w) + QLatin1Char(':') + Nome(w); }

// The top-level windows on screen, in a stable order.
std::vector<QWidget*> FinestreVisibili() {
    std::vector<QWidget*> v;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMenu*>(w) == nullptr && w->windowType() != Qt::ToolTip) v.push_back(w);
    std::stable_sort(v.begin(), v.end(),
                     [](QWidget* a, QWidget* b) { return ChiaveFinestra(a) < ChiaveFinestra(b); });
    return v;
}

QString Percorso(QWidget* w) {
    QWidget* f = w->window();
    int n = 0;
    for (QWidget* c : f->findChildren<QWidget*>()) {
        if (c == w) break;
        if (Classe(c) == Classe(w) && Nome(c) == Nome(w)) ++n;
    }
    return ChiaveFinestra(f) + QLatin1Char('|') + Classe(w) + QLatin1Char('|') + Nome(w) + QLatin1Char('|') +
           QString::number(n);
}

QWidget* Risolvi(const QString& percorso) {
    const QStringList p = percorso.split(QLatin1Char('|'));
    if (p.size() != 4) return nullptr;
    std::vector<QWidget*> finestre;
    if (QWidget* m = QApplication::activeModalWidget()) finestre.push_back(m);
    for (QWidget* w : FinestreVisibili()) finestre.push_back(w);
    for (QWidget* f : finestre) {
        if (ChiaveFinestra(f) != p[0]) continue;
        if (p[1] == Classe(f) && p[2] == Nome(f)) return f;
        int n = 0;
        const int voluto = p[3].toInt();
        for (QWidget* c : f->findChildren<QWidget*>()) {
            if (Classe(c) != p[1] || Nome(c) != p[2]) continue;
            if (n++ == voluto) return c;
        }
    }
    return nullptr;
}

// The calculation window a widget is in, while its run goes on: a step
// taken then lands somewhere in the run, and only a step taken then does
// the same in a replay.
FrmCalcola* CalcoloInCorso(QWidget* w) {
    auto* c = w != nullptr ? qobject_cast<FrmCalcola*>(w->window()) : nullptr;
    return c != nullptr && c->InCorso() ? c : nullptr;
}

// Whether a calculation's run goes on, in any calculation window.
bool CorsaInAtto() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<FrmCalcola*>(t); c != nullptr && c->InCorso()) return true;
    return false;
}

// How far a calculation window's run has gone, as its bar shows it: the
// phase (0 before the first report) and the bar's value in it.
std::pair<int, int> PuntoDellaCorsa(FrmCalcola* c) {
    if (!c->ProgressBar1->isTextVisible()) return {0, c->ProgressBar1->value()};
    const std::string f = c->ProgressBar1->format().toStdString();
    const std::size_t i = f.find_first_of("0123456789");
    return {i == std::string::npos ? 1 : std::atoi(f.c_str() + i), c->ProgressBar1->value()};
}

// Whether a window a step is aimed at takes input: not while a modal
// window or a list stands over it (a user's click there does nothing).
bool Bloccato(QWidget* w) {
    if (QWidget* p = QApplication::activePopupWidget(); p != nullptr && w->window() != p) return true;
    QWidget* m = QApplication::activeModalWidget();
    return m != nullptr && w->window() != m;
}

bool Usabile(QWidget* w) { return w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0; }

// The widget that receives keys in a window.
QWidget* Fuoco(QWidget* finestra) {
    QWidget* f = QApplication::focusWidget();
    if (f != nullptr && (finestra == nullptr || f->window() == finestra)) return f;
    return finestra;
}

// ---------------------------------------------------------------------------
// Results against their inputs. Every family of results flagged done is
// computed again from the job exactly as it stands in memory, in a child
// process that is a copy of this one (fork): the run's own state is never
// touched, and the inputs are the very values in memory, not values written
// to a file and read back (an archive keeps six decimals). The child runs
// the families' calculations as the calculation window does and hands back
// what the report and the result panels show of each; the run holds the
// same values, exactly, or it fails.

// The families of results, with the calculation that makes them.
enum class Famiglia { PortanzaSup, CedimentiSup, WinklerSup, PortanzaPali, CedimentiPali, WinklerPali };

const char* NomeFamiglia(Famiglia f) {
    switch (f) {
        case Famiglia::PortanzaSup: return "shallow bearing";
        case Famiglia::CedimentiSup: return "shallow settlements";
        case Famiglia::WinklerSup: return "shallow Winkler";
        case Famiglia::PortanzaPali: return "pile capacity";
        case Famiglia::CedimentiPali: return "pile settlements";
        case Famiglia::WinklerPali: return "pile Winkler";
    }
    return "?";
}

constexpr Famiglia kFamiglie[] = {Famiglia::PortanzaSup, Famiglia::CedimentiSup, Famiglia::WinklerSup,
                                  Famiglia::PortanzaPali, Famiglia::CedimentiPali, Famiglia::WinklerPali};

bool Fatta(Famiglia f) {
    switch (f) {
        case Famiglia::PortanzaSup: return Mod.FlagPortanzaSup == 1;
        case Famiglia::CedimentiSup: return Mod.FlagCedimentiSup == 1;
        case Famiglia::WinklerSup: return Mod.FlagWinklerSup == 1;
        case Famiglia::PortanzaPali: return Mod.FlagPortanzaPali == 1;
        case Famiglia::CedimentiPali: return Mod.FlagCedimentiPali == 1;
        case Famiglia::WinklerPali: return Mod.FlagWinklerPali == 1;
    }
    return false;
}

// The calculation kind of a family in the job's launch mode (the springs
// of launch mode 4 come from the settlement analysis).
int TipoDellaFamiglia(Famiglia f) {
    switch (f) {
        case Famiglia::PortanzaSup: return 1;
        case Famiglia::CedimentiSup: return 2;
        case Famiglia::WinklerSup: return Mod.ModoInterazione == 4 ? 5 : 0;
        case Famiglia::PortanzaPali:
        case Famiglia::CedimentiPali: return 4;
        case Famiglia::WinklerPali: return Mod.ModoInterazione == 4 ? 6 : 3;
    }
    return -1;
}

// The section of the composed archive from the line `inizio` to the line
// `fine`, both included; empty when it is not there.
std::string Sezione(const std::string& archivio, const std::string& inizio, const std::string& fine) {
    const std::string a = inizio + "\r\n";
    std::size_t i = archivio.rfind("\r\n" + a);
    i = i == std::string::npos ? (archivio.rfind(a, 0) == 0 ? 0 : std::string::npos) : i + 2;
    if (i == std::string::npos) return {};
    const std::size_t j = archivio.find("\r\n" + fine + "\r\n", i);
    if (j == std::string::npos) return archivio.substr(i);
    return archivio.substr(i, j + fine.size() + 4 - i);
}

// A value exactly as held (a float printed with every digit it needs).
std::string V(double x) {
    char b[40];
    std::snprintf(b, sizeof b, "%.9g", x);
    return b;
}

template <typename T1>
std::string Tutti(const Vettore<T1>& v) {
    std::string s;
    for (const T1& x : v.dati()) s += ' ' + V(static_cast<double>(x));
    return s;
}

bool Superficiale(const Elemento& e) {
    const std::string g = e.Genere();
    return g == "TRV" || g == "PLN" || g == "PLT";
}

bool DiPali(const Elemento& e) {
    const std::string g = e.Genere();
    return g == "PAL" || g == "PLP";
}

// What the report and the panels show of a family, one fact a line: the
// result block of the archive and the governing values kept on the
// elements. `sezioniPali`: the pile block whole (the capacity and the
// settlements of one run); without it, the pile families are told apart by
// their own values only.
std::string Impronta(Famiglia f, const std::string& archivio, bool sezioniPali) {
    std::ostringstream o;
    const Long n = std::min<Long>(Mod.NumElementi, Mod.Elementi.limite());
    switch (f) {
        case Famiglia::PortanzaSup:
            o << Sezione(archivio, "RISULTATI PORTANZA SUP Inizio", "RISULTATI PORTANZA SUP Fine");
            for (Long i = 1; i <= n; ++i) {
                const Elemento& e = Mod.Elementi[i];
                if (!Superficiale(e)) continue;
                o << "element " << i << " ratio " << V(e.RapportoPortanza) << " comb " << e.CmbPortanza << " qmax "
                  << V(e.SigmaMaxPortanza) << " sliding L " << V(e.RapportoScorrL) << " comb " << e.CmbScorrL << " TL "
                  << V(e.TLGovernante) << " sliding B " << V(e.RapportoScorrT) << " comb " << e.CmbScorrT << " TB "
                  << V(e.TBGovernante) << "\n";
            }
            break;
        case Famiglia::CedimentiSup:
            o << Sezione(archivio, "RISULTATI CEDIMENTI SUP Inizio", "RISULTATI CEDIMENTI SUP Fine");
            for (Long i = 1; i <= n; ++i) {
                const Elemento& e = Mod.Elementi[i];
                if (!Superficiale(e)) continue;
                o << "element " << i << " oedometric " << V(e.CedEdometricoMax) << " elastic " << V(e.CedElasticoMax)
                  << " restrained " << V(e.CedElasticoMaxImpedito) << "\n";
            }
            break;
        case Famiglia::WinklerSup:
            o << Sezione(archivio, "RISULTATI WINKLER SUP Inizio", "RISULTATI WINKLER SUP Fine");
            break;
        case Famiglia::WinklerPali:
            o << Sezione(archivio, "RISULTATI WINKLER PRO Inizio", "RISULTATI WINKLER PRO Fine")
              << Sezione(archivio, "PROFILI WINKLER PALI Inizio", "PROFILI WINKLER PALI Fine");
            break;
        case Famiglia::PortanzaPali:
        case Famiglia::CedimentiPali: {
            const bool portanza = f == Famiglia::PortanzaPali;
            if (sezioniPali)
                o << Sezione(archivio, "RISULTATI PORTANZA E CEDIM. PRO Inizio", "RISULTATI PORTANZA E CEDIM. PRO Fine")
                  << Sezione(archivio, "Archivio pali", "Fine Archivio pali");
            for (Long i = 1; i <= n; ++i) {
                const Elemento& e = Mod.Elementi[i];
                if (!DiPali(e)) continue;
                if (portanza)
                    o << "element " << i << " vertical " << V(e.RapportoPaloV) << " comb " << e.CmbPaloV << " pile "
                      << e.MarcaPaloV << " horizontal " << V(e.RapportoPaloO) << " comb " << e.CmbPaloO << " pile "
                      << e.MarcaPaloO << "\n";
                else
                    o << "element " << i << " settlement " << V(e.CedimentoPalo) << " comb " << e.CmbCedimentoPalo
                      << "\n";
            }
            if (portanza)
                for (Long r = 1; r <= Ris.RisultatiPali.limite(); ++r) {
                    const RisultatoPali& p = Ris.RisultatiPali[r];
                    o << "piles " << r << " element " << p.Elemento << " status " << p.Stato << " tip "
                      << V(p.PortataPunta) << " shaft " << V(p.PortataLaterale) << " bulb " << V(p.PortataBulbo)
                      << " negative friction " << V(p.AttritoNegativo) << " weight " << V(p.PesoPalo)
                      << " compression" << Tutti(p.ResistenzaCompressione) << " tension"
                      << Tutti(p.ResistenzaTrazione) << "\n";
                }
            break;
        }
    }
    return o.str();
}

// The first line where two texts differ, for the message.
std::string PrimaDifferenza(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string ra, rb;
    long riga = 0;
    while (true) {
        ++riga;
        const bool fa = !std::getline(sa, ra), fb = !std::getline(sb, rb);
        if (fa && fb) return "no difference";
        if (fa) ra = "(nothing)";
        if (fb) rb = "(nothing)";
        if (fa || fb || ra != rb) {
            for (std::string* s : {&ra, &rb})
                if (!s->empty() && s->back() == '\r') s->pop_back();
            return "line " + std::to_string(riga) + ": \"" + ra + "\" computed again is \"" + rb + "\"";
        }
    }
}

// Where two texts differ, line by line: each differing line's number and
// both its forms, and the two line counts. Two pairs of texts with the same
// differences disagree in the same lines in the same way, whatever the lines
// they agree on hold.
std::string Differenze(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::ostringstream o;
    std::string ra, rb;
    long riga = 0, righeA = 0, righeB = 0;
    while (true) {
        ++riga;
        const bool fa = !std::getline(sa, ra), fb = !std::getline(sb, rb);
        if (fa && fb) break;
        if (!fa) ++righeA;
        if (!fb) ++righeB;
        if (fa) ra.clear();
        if (fb) rb.clear();
        if (fa || fb || ra != rb) o << riga << '\t' << ra << '\t' << rb << '\n';
    }
    o << "lines " << righeA << ' ' << righeB << '\n';
    return o.str();
}

// Whether a process sleeps, and the processor time it has used (ticks).
std::pair<bool, long long> StatoProcesso(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string testo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t fine = testo.rfind(')');
    if (fine == std::string::npos) return {false, -1};
    std::istringstream campi(testo.substr(fine + 2));
    std::string stato, x;
    long long utente = 0, sistema = 0;
    campi >> stato;
    for (int i = 4; i <= 13; ++i) campi >> x;
    campi >> utente >> sistema;
    return {stato == "S" || stato == "D", utente + sistema};
}

std::string LeggiTesto(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return std::move(s).str();
}

void ScriviTesto(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// The folders of the run's folder whose files the steps meet: the work
// folder, the archives and the documents folder (the home). A kept job
// holds them whole, as the run had them (Istantanea).
constexpr const char* kCartelleViste[] = {"lavoro", "archivi", "home"};

// The folders a kept job holds whole (cartelle.txt beside its archive);
// none for a job kept before they were. A name that is not one of them is
// not taken.
std::optional<std::vector<std::string>> CartelleTenute(const fs::path& tenuta) {
    if (!fs::exists(tenuta / "cartelle.txt")) return std::nullopt;
    std::vector<std::string> cartelle;
    std::istringstream in(LeggiTesto(tenuta / "cartelle.txt"));
    for (std::string riga; std::getline(in, riga);) {
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        for (const char* c : kCartelleViste)
            if (riga == c && fs::is_directory(tenuta / c)) cartelle.push_back(riga);
    }
    return cartelle;
}

// The folder `a` made to hold what `da` holds, file for file, each with its
// time of change; what `da` does not hold goes. A file already there is
// written in place: it stays the file the program may hold a lock on.
void Rispecchia(const fs::path& da, const fs::path& a, std::error_code& ec) {
    fs::create_directories(a, ec);
    if (ec) return;
    for (auto it = fs::recursive_directory_iterator(da, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path qui = a / fs::relative(it->path(), da);
        std::error_code e2;
        if (it->is_directory(e2)) {
            if (fs::exists(qui, e2) && !fs::is_directory(qui, e2)) fs::remove(qui, e2);
            fs::create_directories(qui, ec);
        } else if (it->is_regular_file(e2)) {
            if (fs::is_directory(qui, e2)) fs::remove_all(qui, e2);
            fs::copy_file(it->path(), qui, fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::last_write_time(qui, fs::last_write_time(it->path(), e2), e2);
        }
        if (ec) return;
    }
    if (ec) return;
    std::vector<fs::path> via;
    for (auto it = fs::recursive_directory_iterator(a, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code e2;
        if (!fs::exists(fs::symlink_status(da / fs::relative(it->path(), a), e2))) {
            via.push_back(it->path());
            it.disable_recursion_pending();
        }
    }
    for (const fs::path& p : via) fs::remove_all(p, ec);
}

// ---------------------------------------------------------------------------
// Replay files. A file the tool writes (replay.txt, monkey-actions.txt)
// says in its head that it ends with an end line (kMarcaFine), and ends
// with it: "# end: N steps, check C", N its steps and C a check (FNV-1a of
// 64 bits) of every line the tool reads in it (its steps and its
// "# KEY: VALUE" lines, each without its CR and its LF), so that a file cut
// short, or with a step or an option changed since, is known and refused;
// other comment lines may be added freely. The whole sequence is written
// as the run goes with its end line after the last step (each step written
// over the end line before it), so that it is whole also after a hang.
// Files recorded before the end lines carry no mark and are read as they
// always were. A replay file from a kept job names the kept job's files by
// their check ("# kept job: C (N files)"), so that another run's kept job
// beside it is refused.

constexpr const char* kMarcaFine = "# ends with: the count of its steps and a check of its lines";

// The "# KEY: " lines the tool reads in a replay file (the others are free
// comments).
constexpr std::string_view kChiaviReplay[] = {"# start: ",       "# seed: ",      "# check-every: ", "# step-limit: ",
                                              "# memory-limit: ", "# from step: ", "# plant-stale: ", "# archive: ",
                                              "# folder: ",      "# kept job: ",  "# steps: ",       "# ends with: "};

// A step (a line that is no comment) or a line the tool reads.
bool RigaLetta(std::string_view riga) {
    if (riga.empty()) return false;
    if (riga[0] != '#') return true;
    return std::any_of(std::begin(kChiaviReplay), std::end(kChiaviReplay),
                       [&](std::string_view k) { return riga.starts_with(k); });
}

struct Verifica64 {
    std::uint64_t h = 14695981039346656037ULL;
    void Aggiungi(std::string_view s) {
        for (const char c : s) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ULL;
        }
    }
    void Riga(std::string_view riga) {
        Aggiungi(riga);
        Aggiungi("\n");
    }
    std::string Testo() const {
        char t[17];
        std::snprintf(t, sizeof t, "%016llx", static_cast<unsigned long long>(h));
        return t;
    }
};

std::string RigaFine(long passi, const Verifica64& v) {
    return "# end: " + std::to_string(passi) + " steps, check " + v.Testo();
}

// A replay file written whole, its end line last: `righe` the head and the
// steps, each ended with `a_capo`.
void ScriviFileReplay(std::ostream& out, const std::vector<std::string>& righe, const char* a_capo) {
    Verifica64 v;
    long passi = 0;
    for (const std::string& r : righe) {
        out << r << a_capo;
        if (RigaLetta(r)) v.Riga(r);
        if (!r.empty() && r[0] != '#') ++passi;
    }
    out << RigaFine(passi, v) << a_capo;
}

// The check of a kept job's folder: every file in it, by its path relative
// to it (with "/") and its bytes, in the order of the paths; and how many.
std::string VerificaCartella(const fs::path& cartella) {
    std::vector<std::string> nomi;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(cartella, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code e2;
        if (it->is_regular_file(e2)) nomi.push_back(it->path().lexically_relative(cartella).generic_string());
    }
    if (ec) return {};
    std::sort(nomi.begin(), nomi.end());
    Verifica64 v;
    for (const std::string& n : nomi) {
        v.Riga(n);
        v.Riga(LeggiTesto(cartella / n));
    }
    return v.Testo() + " (" + std::to_string(nomi.size()) + " files)";
}

// A whole number as written, nothing before or after it, within
// [minimo, massimo].
template <typename T>
bool Intero(const std::string& testo, T minimo, T massimo, T& valore) {
    T v{};
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), v);
    if (errore != std::errc() || fine != testo.data() + testo.size() || v < minimo || v > massimo) return false;
    valore = v;
    return true;
}

// ---------------------------------------------------------------------------
// Numbers without a calculation behind them. A family flagged done holds at
// least one element its calculation computed, by the marks the calculations
// leave in their result records (a settlement point's state, a pile
// element's status and pile array, a bearing record's code, a Winkler entry
// filled or not); and a unit whose calculation could not run is shown "N.C.",
// never with a number. The settlement texts of the result panel are made as
// the panel makes them and read unit by unit.

bool ElementoEsistente(Long i) { return i >= 1 && i <= Mod.NumElementi && i <= Mod.Elementi.limite(); }

// A settlement point computed: state 0, or -1 (a warning on the pressures,
// with values); 8 (base beyond the stratigraphy) and the error codes are
// points without a settlement.
bool PuntoCalcolato(const PuntoCedimento& p) { return p.CodiciErrore.vuoto() || p.CodiciErrore[0] < 1; }

bool PaliCalcolati(const RisultatoPali& r) { return RisultatoPaliCalcolato(r) && CapacitaVerticaleCalcolata(r); }

bool CedimentoPaliCalcolato(const RisultatoPali& r) {
    if (!PaliCalcolati(r)) return false;
    for (Long p = 1; p <= r.Pali.limite(); ++p)
        for (const Single c : r.Pali[p].Cedimento.dati())
            if (c != CedimentoPaloNonCalcolato && c != 0.0f) return true;
    return false;
}

// How many elements the result records of a family hold computed.
long ElementiCalcolati(Famiglia f) {
    long n = 0;
    switch (f) {
        case Famiglia::PortanzaSup: {
            const auto& t = Ris.RisultatiPortanza;
            for (Long i = 1; i <= t.righe(); ++i)
                for (Long c = 1; c <= t.colonne(); ++c)
                    if (t(i, c).Elemento != 0 && !CombinazioneNonCalcolata(t(i, c))) {
                        ++n;
                        break;
                    }
            break;
        }
        case Famiglia::CedimentiSup: {
            std::vector<Long> visti;
            for (Long p = 1; p <= Ris.PuntiCedimento.limite(); ++p)
                if (const PuntoCedimento& q = Ris.PuntiCedimento[p]; q.Calcolato == 1 && PuntoCalcolato(q))
                    visti.push_back(q.Elemento);
            std::sort(visti.begin(), visti.end());
            n = static_cast<long>(std::unique(visti.begin(), visti.end()) - visti.begin());
            break;
        }
        case Famiglia::WinklerSup:
            for (Long i = 1; i <= Ris.RisultatiWinkler.limite(); ++i) n += !WinklerNonCalcolato(Ris.RisultatiWinkler[i]);
            break;
        case Famiglia::PortanzaPali:
            for (Long k = 1; k <= Ris.RisultatiPali.limite(); ++k) n += PaliCalcolati(Ris.RisultatiPali[k]);
            break;
        case Famiglia::CedimentiPali:
            for (Long k = 1; k <= Ris.RisultatiPali.limite(); ++k) n += CedimentoPaliCalcolato(Ris.RisultatiPali[k]);
            break;
        case Famiglia::WinklerPali:
            for (Long k = 1; k <= Ris.WinklerPali.limite(); ++k)
                n += Ris.WinklerPali[k].Stato == 0 && Ris.WinklerPali[k].NumPunti > 0;
            break;
    }
    return n;
}

// What a settlement text shows of each unit, in its order: the words after
// "Ced. max = " up to the end of the line, without the text's own marks.
std::vector<std::string> CedimentiMostrati(const std::string& rtf) {
    std::vector<std::string> v;
    const std::string unita = "Elemento: ", massimo = "Ced. max = ";
    for (std::size_t i = rtf.find(unita); i != std::string::npos; i = rtf.find(unita, i + 1)) {
        const std::size_t prossima = rtf.find(unita, i + 1);
        const std::size_t m = rtf.find(massimo, i);
        std::string valore;
        if (m != std::string::npos && m < prossima) {
            const std::size_t inizio = m + massimo.size();
            valore = rtf.substr(inizio, rtf.find("\\par", inizio) - inizio);
            // Control words ("\b0 ", "\cf1 ") and groups out: the words stay.
            std::string parole;
            for (std::size_t k = 0; k < valore.size(); ++k) {
                if (valore[k] == '{' || valore[k] == '}') continue;
                if (valore[k] == '\\') {
                    while (k + 1 < valore.size() && valore[k + 1] != ' ' && valore[k + 1] != '\\') ++k;
                    if (k + 1 < valore.size() && valore[k + 1] == ' ') ++k;
                    continue;
                }
                parole += valore[k];
            }
            valore = parole;
        }
        v.push_back(valore);
    }
    return v;
}

bool MostraNumero(const std::string& valore) {
    return valore.find("N.C.") == std::string::npos &&
           std::any_of(valore.begin(), valore.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The faults, one a line; nothing when the job shows no number without its
// calculation. The values the texts keep on the elements are put back.
std::string NumeriSenzaCalcolo() {
    std::ostringstream o;
    for (const Famiglia f : kFamiglie)
        if (Fatta(f) && ElementiCalcolati(f) == 0)
            o << NomeFamiglia(f) << " is flagged done, but its result records hold no element computed\n";
    const auto nome = [](Long i) { return "element " + std::to_string(i) + " \"" + Mod.Elementi[i].Nome.rifilato() + "\""; };
    if (Fatta(Famiglia::CedimentiSup)) {
        std::vector<std::array<Single, 3>> tenuti;
        for (Long i = 1; i <= Mod.Elementi.limite(); ++i) {
            const Elemento& e = Mod.Elementi[i];
            tenuti.push_back({e.CedEdometricoMax, e.CedElasticoMax, e.CedElasticoMaxImpedito});
        }
        const std::vector<Long> elenco = ElencoPuntiElemento;
        const IndicePuntiCedimento indice;
        std::vector<Long> unita;
        std::vector<bool> calcolata;
        const Long n = std::min<Long>(Mod.NumeroMacroElementi, static_cast<Long>(Mod.ElencoMacroElementi.size()) - 1);
        for (Long k = 1; k <= n; ++k) {
            const Long e = Mod.ElencoMacroElementi[static_cast<std::size_t>(k)];
            if (!ElementoEsistente(e)) continue;
            bool si = false;
            for (Long q = 1, np = indice.ElencaPunti(e); q <= np; ++q)
                si = si || PuntoCalcolato(Ris.PuntiCedimento[ElencoPuntiElemento[static_cast<std::size_t>(q)]]);
            unita.push_back(e);
            calcolata.push_back(si);
        }
        std::vector<Integer> viste = {11};
        if (Imp.MetodoCedimenti == 1) viste.push_back(17);
        for (const Integer vista : viste) {
            const std::vector<std::string> mostrati = CedimentiMostrati(TestoCedimenti(vista));
            for (std::size_t u = 0; u < unita.size() && u < mostrati.size(); ++u)
                if (!calcolata[u] && MostraNumero(mostrati[u]))
                    o << "shallow settlements: " << nome(unita[u]) << " is shown \"Ced. max = " << mostrati[u]
                      << "\" (view " << vista << "), but none of its settlement points was computed\n";
        }
        ElencoPuntiElemento = elenco;
        for (Long i = 1; i <= Mod.Elementi.limite(); ++i) {
            Elemento& e = Mod.Elementi[i];
            const auto& t = tenuti[static_cast<std::size_t>(i - 1)];
            e.CedEdometricoMax = t[0];
            e.CedElasticoMax = t[1];
            e.CedElasticoMaxImpedito = t[2];
        }
    }
    if (Fatta(Famiglia::CedimentiPali)) {
        std::string testo;
        TestoVerifichePali(32, testo);
        const std::vector<std::string> mostrati = CedimentiMostrati(testo);
        std::size_t u = 0;
        const Long n = std::min<Long>(Mod.NumeroElementiPali, static_cast<Long>(Mod.ElencoElementiPali.size()) - 1);
        for (Long k = 1; k <= n; ++k) {
            const Long i = Mod.ElencoElementiPali[static_cast<std::size_t>(k)];
            if (!ElementoEsistente(i)) continue;
            const bool si = k <= Ris.RisultatiPali.limite() && CedimentoPaliCalcolato(Ris.RisultatiPali[k]);
            if (u < mostrati.size() && !si && MostraNumero(mostrati[u]))
                o << "pile settlements: " << nome(i) << " is shown \"Ced. max = " << mostrati[u]
                  << "\", but no pile of it has a settlement computed\n";
            ++u;
        }
    }
    return o.str();
}

// The child's part: the families' calculations, the shallow bearing run
// first as the batch tool runs them (no run reads another's results, so the
// order changes none), then what each family shows, one file each, into
// `cartella`. Never returns.
[[noreturn]] void RicalcolaNelFiglio(const std::vector<int>& tipi, const fs::path& cartella) {
    int stato = 0;
    try {
        // What the run shows, before anything is computed again.
        ScriviTesto(cartella / "numeri senza calcolo.txt", NumeriSenzaCalcolo());
        RegistroMessaggi registro;
        // A question asked by a run (sections not defined, ...) is answered
        // No, as the batch tool answers it.
        registro.risposta = Risposta::No;
        ImpostaMessaggi(&registro);
        ImpostaAvanzamento(nullptr);
        std::ostringstream esiti;
        for (const int k : tipi) {
            const EsitoEsecuzioneCalcolo e = EseguiCalcolo(k);
            esiti << "kind " << k << (e.disponibile ? "" : " not available") << (e.rifiutato ? " refused" : "")
                  << (e.arrestato ? " stopped" : "") << (e.interrotto ? " interrupted" : "")
                  << (e.memoriaEsaurita ? " out of memory" : "") << (e.erroreTrappato ? " internal error" : "")
                  << (e.messaggio.empty() ? "" : ": " + e.messaggio) << "\n";
        }
        for (const Messaggio& m : registro.messaggi) esiti << "message: " << m.testo << "\n";
        std::string archivio;
        if (const Esito c = ComponiArchivio(archivio); !c.ok) esiti << "the archive cannot be composed: " << c.messaggio << "\n";
        ScriviTesto(cartella / "esiti.txt", esiti.str());
        std::string flag;
        for (const Famiglia f : kFamiglie) flag += Fatta(f) ? '1' : '0';
        ScriviTesto(cartella / "flag.txt", flag);
        for (const Famiglia f : kFamiglie) {
            const std::string nome = NomeFamiglia(f);
            ScriviTesto(cartella / (nome + ".txt"), Impronta(f, archivio, false));
            ScriviTesto(cartella / (nome + " with its block.txt"), Impronta(f, archivio, true));
        }
    } catch (const std::exception& e) {
        ScriviTesto(cartella / "esiti.txt", std::string("exception: ") + e.what() + "\n");
        stato = 1;
    } catch (...) {
        stato = 1;
    }
    std::_Exit(stato);
}

// ---------------------------------------------------------------------------

struct Opzioni {
    std::string partenza = "job";
    unsigned long long seme = 1;
    long passi = 300;
    std::string replay;
    int limitePasso = 120;   // seconds
    long limiteMemoria = 6144;  // MB of resident memory
    std::string tieni;  // keep the temporary folder here
    long minuti = 0;    // stop generating after this many minutes (0: no limit)
    long ogniControllo = 250;  // the results are checked against their inputs every so many steps
    long piantaAl = 0;  // from this step on, at rest with results done, the stale result planted
    // The run's --plant-stale, as its replay file says ("# plant-stale: N"):
    // the replay of a planted run is held to the plant as the run was.
    long piantaDellaCorsa = 0;
    // The step of the run a replay's first action followed ("# from step:"):
    // the result checks fall on the run's own steps.
    long primoPasso = 0;
    // A replay that starts from a kept job: its archive (beside it, the
    // settings and work files kept with it) and where the job goes in the
    // run's folder.
    fs::path avvioDa;
    std::string nomeAvvio;
};

// A window closed with typed text in a box, checked once its opener has
// returned; a write refused on request, checked once it has been tried.
struct ChiusuraInAttesa {
    QPointer<QWidget> finestra;
    std::vector<QPointer<QWidget>> giaAperte;  // the windows on screen as the text was typed
    bool annidata = false;  // modal to the whole program: its steps run inside its opener's
    int profondita = 0;
    std::string prima, allApertura, azione;
};
struct RifiutoInAttesa {
    int n = 0, errore = 0;
    long passo = 0;
    int livello = 0;  // the event loop level the refusal was asked at
    long rifiutatePrima = 0;
    std::string archivio;
    QString titolo;
    std::map<std::string, StatoFile> disco;
    // The files of `disco` held open while the refusal waits: a file
    // replaced twice meanwhile cannot take the number of the one it
    // replaced, which would look like a change in place.
    std::shared_ptr<std::vector<int>> tenuti;
    // The job as the message telling the refusal found it, or the first
    // step after it: the window the write was asked in may put the job back
    // as it opened afterwards, or the user change it.
    std::optional<std::string> alMessaggio;
    // A message said the system's reason, in the program's language when it
    // showed: a report's language holds while its options window is open,
    // so the reason may be told in either language.
    bool detto = false;
};

// Values typed into a box: numbers as a user writes them, and not.
const char* const kTesti[] = {"0", "1", "12", "150", "-5", "3,5", "2.75", "0.0001", "1e30", "99999999",
                              "", "abc", "-", ",", "1,2,3", "  7  ", "1e-300", "-0", "NaN", "inf",
                              "Strato di prova", "ààà èè", "100000000000000000000", "12;4", "\"x\""};

// Names typed into a name box (a stratigraphy's, a soil's; a new soil takes
// its stratigraphy's name as its source): the job's own names with blanks
// before and after, quotes, the separators a list or a file line may split
// on. A name box keeps what its rules let in (a soil's name: 40 characters
// of Windows-1252), and a job renamed so must still compute, save and open
// as it was.
const char* const kNomi[] = {" Ghiaia sabbiosa", "Ghiaia sabbiosa ", "  Argilla limosa consistente",
                             "Sabbia media addensata  ", " Ghiaia senza falda ", "Argilla su sabbia con falda ",
                             "\"Ghiaia\" nord", "'Limo'", "Limo, sabbioso", "Limo; 2", "Strato/A", "Strato\\B",
                             "Strato|C", " ' ", "\"", "Nuovo \"terreno\", strato; 1 ", "  Sabbia  ", "Sabbia"};

// A box that holds a name: the stratigraphy list's box and a soil panel's
// name.
bool CasellaNome(const QWidget* w) {
    if (qobject_cast<const ComboStratigrafie*>(w) != nullptr) return true;
    return qobject_cast<const QLineEdit*>(w) != nullptr && w->objectName() == QLatin1String("Text4") &&
           qobject_cast<const PannelloTerrenoQt*>(w->parentWidget()) != nullptr;
}

class Scimmia : public QObject {
    Q_OBJECT

public:
    Scimmia(Applicazione& app, FinestreDesktop& finestre, const Opzioni& o, const fs::path& radice)
        : app_(app), finestre_(finestre), o_(o), radice_(radice), caso_(o.seme) {}

    void Avvia() {
        avvio_ = Adesso();
        // A plant asked of the run, or of the run a replay file came from
        // (its "# plant-stale: N", or a plant-stale step in it).
        piantaChiesta_ = o_.piantaAl > 0 || o_.piantaDellaCorsa > 0;
        // The whole sequence, a replay file as it stands: its start first.
        log_.open(radice_ / "monkey-actions.txt", std::ios::binary);
        if (!o_.replay.empty()) {
            // Whether the file was recorded so (kPassiDaUtente).
            std::ifstream in(o_.replay, std::ios::binary);
            std::string riga;
            passiDaUtente_ = false;
            while (std::getline(in, riga))
                if (riga.rfind(kPassiDaUtente, 0) == 0) passiDaUtente_ = true;
        }
        std::vector<std::string> testa = {"# start: " + o_.partenza, "# seed: " + std::to_string(semeUsato)};
        for (const std::string& r : RigheOpzioni()) testa.push_back(r);
        if (o_.primoPasso > 0) testa.push_back("# from step: " + std::to_string(o_.primoPasso));
        if (passiDaUtente_) testa.push_back(kPassiDaUtente);
        testa.push_back(kMarcaFine);
        for (const std::string& r : testa) ScriviLog(r);
        if (!o_.replay.empty()) {
            std::ifstream in(o_.replay, std::ios::binary);
            std::string riga;
            // A file of an older run names the run's folder in its paths: a
            // "# folder: PATH" line has them read as this run's folder.
            std::string cartella;
            while (std::getline(in, riga)) {
                if (!riga.empty() && riga.back() == '\r') riga.pop_back();
                if (riga.rfind("# folder: ", 0) == 0) cartella = riga.substr(10);
                // "# archive: PATH" (in the source tree): a file the replay
                // opens, copied into the run's archivi folder.
                if (riga.rfind("# archive: ", 0) == 0) {
                    righeArchivio_.push_back(riga);
                    const fs::path da = fs::path(VANTORA_SORGENTI) / riga.substr(11);
                    std::error_code ec;
                    fs::copy_file(da, radice_ / "archivi" / da.filename(), fs::copy_options::overwrite_existing, ec);
                    if (ec) Fallisci("the replay's archive " + da.string() + " cannot be copied: " + ec.message());
                }
                if (riga.empty() || riga[0] == '#') continue;
                if (riga == "plant-stale") piantaChiesta_ = true;
                if (!cartella.empty())
                    for (std::size_t i = riga.find(cartella); i != std::string::npos;
                         i = riga.find(cartella, i + kCartellaCorsa.size()))
                        riga.replace(i, cartella.size(), kCartellaCorsa);
                copione_.push_back(riga);
            }
            o_.passi = static_cast<long>(copione_.size());
        }
        // Started on an archive: its results are noted as it gives them.
        if (o_.partenza == "archive") ControllaRisultati(true, true);
        Programma();
    }

    std::vector<std::string> fallimenti;
    long riaperture = 0;
    long rifiuti = 0;             // writes refused on the run's request, checked after
    long chiusureConTesto = 0;    // windows closed with typed text in a box, checked after
    long usciteTenute = 0;        // exits whose save was not made, checked after
    long confermeSenzaModifica = 0;  // windows confirmed without a change, checked after
    long archiviRiaperti = 0;     // archives the run saved, opened again and found as saved
    long passiSenzaModifica = 0;  // views, exports, saves, exits and clicks found leaving the job as it was
    MessaggiOsservati* osservati_ = nullptr;
    SceltaOsservata* scelta_ = nullptr;

    // The program's exit, as the main window's close runs it. A save asked
    // for at the exit and not made (its dialog cancelled, the damaged
    // archive's question answered Annulla, a write refused) leaves the
    // window open with the job, its results and its title as they were.
    // The window stays open for the rest of the run whatever the exit says.
    bool Esci(const std::function<bool()>& uscita) {
        std::string prima;
        const bool composto = ComponiArchivio(prima).ok;
        FrmMain* f = finestre_.Principale();
        const QString titolo = f != nullptr ? f->windowTitle() : QString();
        const std::size_t messaggi = osservati_->visti.size();
        const long annullati = scelta_->salvataggiAnnullati;
        const long rifiutate = ScrittureRifiutate();
        const std::string offerta = TestoOffertaArchivio();
        const std::map<std::string, StatoFile> disco = Disco();
        const Long elementi = Mod.NumElementi;
        ++inUscita_;
        bool chiude = false;
        // The exit's own questions and dialogs are answered inside it: the
        // job (hand-back and save included) is left as it was.
        SenzaModifica("the exit", [&] { chiude = uscita(); }, true);
        --inUscita_;
        NotaSalvati(disco);
        ++riaperture;
        bool salvaChiesto = false;
        std::string perche;
        for (std::size_t i = messaggi; i < osservati_->visti.size(); ++i) {
            const MessaggioVisto& m = osservati_->visti[i];
            if (m.risposta == Risposta::Si &&
                (m.testo == "Vuoi salvare prima di uscire?" || m.testo == "Do you want to save before you leave?" ||
                 m.testo == offerta))
                salvaChiesto = true;
            else if (salvaChiesto && m.pulsanti == Pulsanti::SiNoAnnulla && m.risposta == Risposta::Annulla)
                perche = "the damaged archive's question answered Annulla";
        }
        if (salvaChiesto && scelta_->salvataggiAnnullati > annullati) perche = "its save dialog cancelled";
        if (ScrittureRifiutate() > rifiutate) perche = "a write refused";
        VerificaUscita(messaggi, elementi, chiude, salvaChiesto && perche.empty(), disco, prima);
        if (perche.empty()) return false;
        ++usciteTenute;
        std::string detto;
        for (std::size_t i = messaggi; i < osservati_->visti.size(); ++i)
            detto += " \"" + osservati_->visti[i].testo.substr(0, 60) + "\"";
        const std::string dove =
            "the exit, with " + perche + " (step " + std::to_string(PassoDellAzione()) + "; its messages:" + detto + "), ";
        if (chiude) Fallisci(dove + "let the window close: the job would be lost");
        std::string dopo;
        if (composto && ComponiArchivio(dopo).ok && dopo != prima)
            Fallisci(dove + "changed the job: " + PrimaDifferenza(prima, dopo));
        // The title follows an archive written whole (a save made before a
        // later write was refused).
        if (f != nullptr && f->windowTitle() != titolo && !ArchivioScritto(disco, prima, dopo))
            Fallisci(dove + "changed the title from \"" + titolo.toStdString() + "\" to \"" +
                     f->windowTitle().toStdString() + "\"");
        return false;
    }
    long controlliRisultati = 0;  // the job's done results computed again and compared

    // A command of the ribbon, fired. A save asked for (Salva, Salva con
    // Nome, from the menu or the File group) writes the archive of the job,
    // or says why it did not: a message, its dialog cancelled, a write
    // refused (checked on its own). A save that does nothing and says
    // nothing loses the user's work unnoticed.
    void EseguiComando(Long id, const std::function<void()>& esegui) {
        if (!inSenzaModifica_ && NonModifica(id))
            return SenzaModifica("command " + std::to_string(id) + " \"" + PulsText(id) + "\"",
                                 [&] { EseguiComando(id, esegui); }, RisposteAmmesse(id));
        const Long salvataggi[] = {Id(Comando::Salva), Id(Comando::SalvaConNome), Id(Comando::SalvaFile),
                                   Id(Comando::SalvaConNomeFile)};
        if (std::find(std::begin(salvataggi), std::end(salvataggi), id) == std::end(salvataggi)) return esegui();
        std::string prima;
        if (!ComponiArchivio(prima).ok) return esegui();
        const std::size_t messaggi = osservati_->visti.size();
        const long annullati = scelta_->salvataggiAnnullati;
        const long rifiutate = ScrittureRifiutate();
        const std::map<std::string, StatoFile> disco = Disco();
        const long passo = PassoCorsa();
        esegui();
        NotaSalvati(disco);
        if (osservati_->visti.size() > messaggi || scelta_->salvataggiAnnullati > annullati ||
            ScrittureRifiutate() > rifiutate)
            return;
        std::string dopo;
        if (!ComponiArchivio(dopo).ok) dopo = prima;
        if (!ArchivioScritto(disco, prima, dopo))
            Fallisci("command " + std::to_string(id) + " (a save) at step " + std::to_string(passo) +
                     " wrote no archive of the job and showed no message: the job of " +
                     std::to_string(Mod.NumElementi) + " elements was not saved, and nothing said so");
    }
    // Apri, as the program runs it: whether it read an archive, and which.
    // A read is known by the path its dialog gave being the job's name
    // after it, with the reader's outcome taking the model; a dialog
    // cancelled, a name refused or an archive that another program holds
    // reads nothing (and the outcome of an earlier read tells nothing of it).
    void Carica(const std::function<void()>& carica) {
        const long scelte = scelta_->aperture;
        const std::size_t messaggi = osservati_->visti.size();
        carica();
        if (scelta_->aperture == scelte) return;
        const std::string p = scelta_->ultimaApertura;
        for (std::size_t i = messaggi; i < osservati_->visti.size(); ++i)
            if (osservati_->visti[i].testo == TestoArchivioInUsoApertura(p) ||
                osservati_->visti[i].testo == TestoArchivioBloccatoApertura(p))
                return;
        if (!UltimoEsitoArchivio().ModelloPreso() || Mod.NomeLavoro != p || Minuscolo(fs::path(p).extension().string()) != ".vtr")
            return;
        lettura_ = Lettura{p, UltimoEsitoArchivio().Completo()};
        // An archive the run saved, as it saved it: its open must give back
        // the job saved.
        riapertura_.reset();
        if (const auto k = salvati_.find(p); k != salvati_.end()) {
            if (LeggiTesto(p) == *k->second.byte)
                riapertura_ = std::make_pair(p, k->second.atteso);
            else
                salvati_.erase(k);
        }
    }
    long copieRifatte = 0;        // copies that waited on a lock for ever, made again

private:
    // ----- the step loop -------------------------------------------------
    void Programma() {
        if (programmato_) return;
        programmato_ = true;
        QTimer::singleShot(2, this, &Scimmia::Passo);
    }

    void Passo() {
        programmato_ = false;
        UnPasso();
    }

public:
    // A report of a calculation's run, on its window's thread (the window's
    // OgniSegnalazione): a step into the window while its run goes on is
    // taken here and only here, the run waiting for it, so that it lands at
    // the same report of the run in the run and in every replay, whatever
    // the threads and the load (a run reports the same points in the same
    // order). The point is the report's number in the run, with the bar's
    // phase and value there ("in-run PHASE:VALUE:REPORT"). In the run, the
    // seed draws the share of the bar to the next step (up to a quarter of
    // it), and the step is taken at the first report at or past it. In a
    // replay, an in-run step is taken at its report, with every in-run step
    // after it at the same report (the steps it opens windows for inside
    // it); a run that passes that report without it, or shows another point
    // there, fails the replay: the replay went another way. A file of the
    // earlier marks ("in-run PHASE:VALUE") takes its step at the first
    // report at or past its point.
    void Segnalazione(FrmCalcola& c) {
        if (allaSegnalazione_ || !passiDaUtente_ || chiusura_ || finito_ || !c.InCorso() || CalcoloDavanti() != &c)
            return;
        const auto passo = [&] {
            allaSegnalazione_ = true;
            UnPasso();
            allaSegnalazione_ = false;
        };
        if (copione_.empty()) {
            if (!o_.replay.empty()) return;
            const QProgressBar* b = c.ProgressBar1;
            const double quota = b->maximum() > b->minimum() ? static_cast<double>(b->value() - b->minimum()) /
                                                                   static_cast<double>(b->maximum() - b->minimum())
                                                             : 0.0;
            if (c.Segnalazioni() == 1) prossimaQuota_ = Frazione() / 4;
            if (quota < prossimaQuota_) return;
            prossimaQuota_ = quota + Frazione() / 4;
            passo();
            return;
        }
        while (!copione_.empty() && copione_.front().starts_with("in-run ") && fallimenti.empty()) {
            const std::string& azione = copione_.front();
            std::istringstream in(azione);
            std::string verbo, punto, dentro, bersaglio;
            in >> verbo >> punto >> dentro >> bersaglio;
            int fase = 0, valore = 0;
            long segnalazione = 0;
            const int letti = std::sscanf(punto.c_str(), "%d:%d:%ld", &fase, &valore, &segnalazione);
            if (letti < 2) return;
            QWidget* w = Risolvi(QString::fromStdString(bersaglio));
            if (w == nullptr || w->window() != &c) return;
            const auto ora = PuntoDellaCorsa(&c);
            if (letti == 3) {
                if (c.Segnalazioni() < segnalazione) return;
                if (c.Segnalazioni() > segnalazione || ora != std::make_pair(fase, valore)) {
                    Fallisci("replay: the step after step " + std::to_string(passiFatti.load()) + ", \"" + azione +
                             "\", taken at report " + std::to_string(segnalazione) + " of a calculation's run at " +
                             std::to_string(fase) + ":" + std::to_string(valore) + ", finds the run at report " +
                             std::to_string(c.Segnalazioni()) + " at " + std::to_string(ora.first) + ":" +
                             std::to_string(ora.second) + ": the replay went another way than the run");
                    return;
                }
            } else if (ora < std::make_pair(fase, valore)) {
                return;
            }
            // Taken here, or the run waits: a step that cannot be taken yet
            // (the program busy with its own events) lets them through and
            // is tried again.
            const long prima = passiFatti.load();
            passo();
            if (passiFatti.load() == prima && !chiusura_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (chiusura_) return;
        }
    }

private:
    // The calculation window in front: the active modal window, no list
    // over it.
    static FrmCalcola* CalcoloDavanti() {
        if (QApplication::activePopupWidget() != nullptr) return nullptr;
        return qobject_cast<FrmCalcola*>(QApplication::activeModalWidget());
    }

    void UnPasso() {
        // A confirm without a change under way answers its own window.
        if (confermaInCorso_) {
            Programma();
            return;
        }
        // A step is what a user does: none while the action under way lets
        // the program's own events through without a window of its own (the
        // busy pointer of a save, a report or an open shows itself that way,
        // and takes no input), only in a window it opened. The step under
        // way is still the one the watchdog times.
        if (!livelli_.empty() && QThread::currentThread()->loopLevel() <= livelli_.back()) {
            Programma();
            return;
        }
        // The busy pointer up outside any window (the program shows it and
        // holds back the user's input while it works): no user can act, the
        // step waits for the pointer to go, in the run as in a replay, for
        // no time: a pointer never put back is a hang (the step under way
        // passes the step limit).
        const QCursor* puntatore = QApplication::overrideCursor();
        if (puntatore != nullptr && puntatore->shape() == Qt::WaitCursor && QApplication::activeModalWidget() == nullptr &&
            QApplication::activePopupWidget() == nullptr && profondita_ > 0) {
            Programma();
            return;
        }
        inizioPasso = Adesso();
        // Whether the job has lost its stratigraphies, as the main window
        // holds it (the editor opened on such a job shows a new one).
        if (QApplication::activeModalWidget() == nullptr) senzaStratigrafie_ = Mod.NumStratigrafie == 0;
        Controlla();
        ControllaMessaggi();
        NotaFinestre();
        VerificaChiusura();
        VerificaRifiuto();
        // The results against their inputs: every so many steps, and after
        // a modal window closed, once the program is at rest (a check due
        // inside a modal window waits for it to close).
        const bool riposo = QApplication::activeModalWidget() == nullptr &&
                            QApplication::activePopupWidget() == nullptr && profondita_ == 0;
        if (o_.ogniControllo > 0 && passiFatti.load() > 0 && PassoCorsa() % o_.ogniControllo == 0)
            controlloDovuto_ = true;
        if (riposo && lettura_) {
            // An archive the run saved, read by Apri: the job is the job
            // saved (nothing selected), before any step touches it. Only a
            // read that took the whole archive is held to it, and only the
            // archive read (a job merely saved to it is not).
            if (riapertura_ && lettura_->completa && lettura_->percorso == riapertura_->first) {
                const std::string ora = ArchivioComeAperto();
                if (ora != riapertura_->second) {
                    ScriviTesto(radice_ / "salvato-atteso.vtr", riapertura_->second);
                    if (!ora.empty()) ScriviTesto(radice_ / "aperto.vtr", ora);
                    Fallisci("the archive " + Relativo(riapertura_->first) + ", saved by the run, opens as another job (" +
                             (ora.empty() ? std::string("its stratigraphies not numbered 1..n")
                                          : PrimaDifferenza(riapertura_->second, ora)) +
                             "); the archive as saved is salvato-atteso.vtr" +
                             (ora.empty() ? std::string() : ", the job as opened aperto.vtr"));
                } else {
                    ++archiviRiaperti;
                }
            }
            riapertura_.reset();
            // A project archive read: its results are noted as it gives
            // them (also when it composes as the job did before: the
            // results the job now holds are the archive's, with its
            // decimals).
            lettura_.reset();
            ControllaRisultati(true, true);
        }
        // After a modal window, only when half the interval has gone by
        // since the last calculation: most windows change the job.
        const bool dopoModale = modaleAperto_ && PassoCorsa() - passoUltimoCalcolo_ >= o_.ogniControllo / 2;
        if (riposo && fallimenti.empty() && (controlloDovuto_ || dopoModale)) {
            controlloDovuto_ = false;
            ControllaRisultati(false);
        }
        modaleAperto_ = QApplication::activeModalWidget() != nullptr;
        if (!fallimenti.empty() && !chiusura_) {
            StampaUltime(fallimenti.front().c_str());
            chiusura_ = true;
        }
        if (riposo && passiFatti.load() == 0 && !schermoAvvio_) {
            schermoAvvio_ = Schermo();
            if (!PartenzaComeLaCorsa()) return;
        }
        if (riposo && !chiusura_ && fallimenti.empty()) Istantanea();
        if (!chiusura_ && passiFatti.load() >= o_.passi) chiusura_ = true;
        if (!chiusura_ && o_.minuti > 0 && Adesso() - avvio_ > o_.minuti * 60000LL) {
            std::printf("monkey: the run's time is up after %ld steps\n", PassoCorsa());
            chiusura_ = true;
        }
        if (chiusura_) {
            Chiudi();
            return;
        }
        // A calculation window in front before its run has ended: no step
        // before its run begins (Esegui starts at the window's first pass of
        // the event loop, sooner or later than a step's timer), and a step
        // into it while its run goes on only at a report (Segnalazione). A
        // replayed step recorded after the run waits for its end
        // (Raggiungibile) as before.
        if (!allaSegnalazione_ && passiDaUtente_)
            if (FrmCalcola* c = CalcoloDavanti(); c != nullptr && !c->Concluso() &&
                                                  (!c->InCorso() || copione_.empty() ||
                                                   copione_.front().starts_with("in-run "))) {
                Programma();
                return;
            }
        std::string azione;
        if (!copione_.empty()) {
            // A replayed step waits for the state it was taken in
            // (Raggiungibile): its widget there and taking input, a step
            // recorded inside a calculation's run that run at its point, one
            // recorded after a run that run's end. The next step is asked at
            // every report of a run, not after a pause the run may end in.
            // However loaded the machine, the step is taken in that state or
            // not at all: a state that nothing brings nearer for the step
            // limit (no report of a run moved its bar meanwhile) fails the
            // replay, naming the step; a replay never goes on without it. (A
            // step recorded inside a run whose run is over is taken, to be
            // found not applicable, as before.)
            // A replay from a kept job (its program state is the job's, not
            // the run's: a question the run never met may stand first), and
            // a file recorded before the marks (without kPassiDaUtente),
            // wait as they always did: a while, then the step is taken as it
            // finds the program.
            bool aspetta = false;
            if (!Raggiungibile(copione_.front())) {
                if (attesaCopione_++ == 0) inizioAttesa_ = Adesso();
                if (DallInizio()) {
                    if (const auto punto = PuntoInAtto(); punto != puntoAttesa_) {
                        puntoAttesa_ = punto;
                        inizioAttesa_ = Adesso();
                    }
                    aspetta = Adesso() - inizioAttesa_ < o_.limitePasso * 1000LL;
                    if (!aspetta) {
                        Fallisci("replay: the step after step " + std::to_string(passiFatti.load()) + ", \"" +
                                 copione_.front() + "\", did not find the state the run took it in (" +
                                 StatoAtteso() + ") in " + std::to_string(o_.limitePasso) +
                                 " s in which nothing moved: the replay would go another way than the run");
                        Programma();
                        return;
                    }
                } else {
                    aspetta = CorsaInAtto() ? Adesso() - inizioAttesa_ < o_.limitePasso * 1000LL
                              : copione_.front().starts_with("in-run ") ? Adesso() - inizioAttesa_ < 10000
                                                                        : attesaCopione_ < 200;
                }
            }
            if (aspetta) {
                Programma();
                return;
            }
            attesaCopione_ = 0;
            puntoAttesa_ = {-1, -1};
            azione = copione_.front();
            copione_.pop_front();
        } else if (o_.piantaAl > 0 && !piantato_ && passiFatti.load() + 1 >= o_.piantaAl && riposo &&
                   DaPiantare()) {
            azione = "plant-stale";
            piantato_ = true;
        } else {
            azione = Scegli();
            // A step into a calculation window while its run goes on is
            // recorded so: a replay takes it only then.
            if (std::istringstream a(azione); !azione.starts_with("in-run ")) {
                std::string verbo, bersaglio;
                a >> verbo >> bersaglio;
                if (verbo != "ribbon")
                    if (FrmCalcola* c = CalcoloInCorso(Risolvi(QString::fromStdString(bersaglio)))) {
                        const auto [fase, valore] = PuntoDellaCorsa(c);
                        azione = "in-run " + std::to_string(fase) + ":" + std::to_string(valore) + ":" +
                                 std::to_string(c->Segnalazioni()) + " " + azione;
                    }
            }
        }
        ++passiFatti;
        Annota(azione);
        azioniDa_.push_back(azione);
        ScriviLog(azione);
        // The next step is due before the action runs: an action that opens
        // a modal window returns only when the window closes, and the steps
        // that answer it run inside it.
        Programma();
        ++profondita_;
        livelli_.push_back(QThread::currentThread()->loopLevel());
        passiInCorso_.push_back(PassoCorsa());
        Fai(azione);
        passiInCorso_.pop_back();
        livelli_.pop_back();
        --profondita_;
    }

    // Closing down: every modal window and list answered with Escape (then
    // closed), and at the outermost level the final checks.
    void Chiudi() {
        QWidget* p = QApplication::activePopupWidget();
        QWidget* m = QApplication::activeModalWidget();
        if (p == nullptr && m == nullptr && profondita_ == 0) {
            if (!finito_) {
                finito_ = true;
                if (fallimenti.empty()) ControlloFinale();
                VerificaPianta();
                QApplication::exit(fallimenti.empty() ? 0 : 1);
            }
            return;
        }
        // A calculation window is closed once its run has ended: its run
        // goes on to its end, as it does when its stop question is answered
        // No, however long it takes.
        if (auto* c = qobject_cast<FrmCalcola*>(m); p == nullptr && c != nullptr && !c->Concluso()) {
            Programma();
            return;
        }
        // As for a step: the next one is due first, since closing a window
        // may ask a question that waits for an answer.
        Programma();
        ++profondita_;
        livelli_.push_back(QThread::currentThread()->loopLevel());
        if (p != nullptr) {
            p->close();
        } else if (m != nullptr) {
            ++tentativiChiusura_;
            if (tentativiChiusura_ > 200) {
                m->hide();
            } else if (tentativiChiusura_ % 3 == 0) {
                if (auto* d = qobject_cast<QDialog*>(m))
                    d->reject();
                else
                    m->close();
            } else {
                QTest::keyClick(Fuoco(m), Qt::Key_Escape);
            }
        }
        livelli_.pop_back();
        --profondita_;
    }

    // ----- where a replay starts ------------------------------------------------
    // Every kPassiIstantanea steps, at rest, the job as it stands is kept in
    // the run's folder (istantanee/STEP): its archive, the settings, the
    // folders whose files the next steps open, write over or are asked
    // about (kCartelleViste, whole) and the job's names and folders that no
    // archive holds (Ricordati). The last two are kept, with every
    // action since the older one. A failure's replay file starts from the
    // newest of them that precedes the last kPassiIstantanea actions (or
    // from the run's start), copied beside it as replay-start: a failure
    // found after any number of steps replays from there.
    // A kept job is opened as a user opens an archive (launch mode 0), and
    // holds the job, the settings and the work files, not the windows, the
    // views, the plan's zoom or the tools the next steps act on: a job is
    // kept only where the program stands as a start on an archive leaves
    // it (Schermo as at the run's start, the job named by an archive of
    // the work folder, read whole and not changed on disk since it was
    // read or saved), so that its replay takes the run's steps and meets
    // the run's failures, and only those. The job start runs in launch
    // mode 3 (its exchange folder, its exit's hand-back, no Apri), which no
    // archive brings back: its replay starts from the run's start.
    static constexpr long kPassiIstantanea = 30;

    void Istantanea() {
        const long passo = passiFatti.load();
        const long ultima = istantanee_.empty() ? 0 : istantanee_.back().first;
        if (passo - ultima < kPassiIstantanea || rifiuto_ || chiusuraInAttesa_ || profondita_ != 0) return;
        if (o_.partenza != "archive" || !schermoAvvio_) return;
        const std::string schermo = Schermo();
        if (schermo != *schermoAvvio_) return;
        // The job named by an archive of the work folder or of archivi (an
        // archive opened there), as the replay opens it.
        const std::string nome = Relativo(Mod.NomeLavoro);
        const std::string corsa(kCartellaCorsa);
        if ((nome.rfind(corsa + "/lavoro/", 0) != 0 && nome.rfind(corsa + "/archivi/", 0) != 0) ||
            Minuscolo(fs::path(nome).extension().string()) != ".vtr" || nome.find(' ') != std::string::npos ||
            nome.find("..") != std::string::npos)
            return;
        // Nor where the program holds a record of the job's archive that an
        // open does not give: the archive read damaged (a save onto it asks
        // to replace it), or changed on disk since it was read or saved (a
        // save onto it asks first). The replay records the archive as it
        // finds it, once its folders are as the run had them.
        if (!ArchivioLettoDanneggiato().percorso.empty() || ArchivioCambiatoSulDisco(Mod.NomeLavoro)) return;
        // Nor while the property panel refers to an element or edits its
        // copy: an open refers to none.
        if (Mod.RiferimentoProprieta != 0 || Mod.RiferimentoPalo != 0) return;
        std::string archivio;
        if (!ComponiArchivio(archivio).ok) return;
        const fs::path cartella = radice_ / "istantanee" / std::to_string(passo);
        std::error_code ec;
        fs::remove_all(cartella, ec);
        fs::create_directories(cartella / "config", ec);
        ScriviTesto(cartella / "lavoro.vtr", archivio);
        // The job's own name: its saves go where they went. The screen, for
        // the replay to find it so as it starts, and the step of the last
        // result check, from which the next one after a modal window counts.
        ScriviTesto(cartella / "nome.txt", nome.substr(kCartellaCorsa.size() + 1));
        ScriviTesto(cartella / "schermo.txt", schermo);
        ScriviTesto(cartella / "ricordati.txt", Ricordati());
        ScriviTesto(cartella / "ultimo-controllo.txt", std::to_string(passoUltimoCalcolo_));
        fs::copy(radice_ / "config", cartella / "config", fs::copy_options::recursive, ec);
        // The folders the next steps meet files in, whole (the job's own
        // archive as it is on disk among them: the job may have changed
        // since it was saved), each file with its time of change; their
        // names in cartelle.txt, for the replay to start on them as they
        // were (Rispecchia). A folder that cannot be kept keeps no job.
        std::string cartelle;
        for (const char* c : kCartelleViste) {
            std::error_code e2;
            if (fs::is_directory(radice_ / c, e2))
                Rispecchia(radice_ / c, cartella / c, e2);
            else
                e2 = std::make_error_code(std::errc::no_such_file_or_directory);
            if (e2) {
                fs::remove_all(cartella, ec);
                return;
            }
            cartelle += std::string(c) + "\n";
        }
        ScriviTesto(cartella / "cartelle.txt", cartelle);
        istantanee_.emplace_back(passo, cartella);
        if (istantanee_.size() > 2) {
            fs::remove_all(istantanee_.front().second, ec);
            istantanee_.pop_front();
            const long primo = istantanee_.front().first;
            azioniDa_.erase(azioniDa_.begin(), azioniDa_.begin() + (primo - passoAzioniDa_));
            passoAzioniDa_ = primo;
        }
    }

    // What the next steps act on besides the job: the windows on screen,
    // the main window's view, panel, mouse tool and element shown by the
    // information tool, and the main window's controls a step can reach (with each list's choice and each check's
    // state).
    std::string Schermo() const {
        std::ostringstream s;
        s.precision(9);
        for (QWidget* w : FinestreVisibili()) s << "window " << Testo(ChiaveFinestra(w)) << "\n";
        const StatoFinestraPrincipale& f = StatoFinestra();
        s << "view " << f.TipoVista << ", panel " << f.StatoPannello << ", mouse " << f.ModoMouse
          << ", information " << f.ElementoInformazioni << ", advanced " << f.ComandiAvanzati << "\n";
        FrmMain* m = finestre_.Principale();
        Ribbon* r = Ribbon_();
        if (m != nullptr)
            for (QWidget* w : m->findChildren<QWidget*>()) {
                if (!Usabile(w) || (r != nullptr && (w == r || r->isAncestorOf(w)))) continue;
                s << Testo(Percorso(w));
                if (auto* c = qobject_cast<QComboBox*>(w))
                    s << " " << c->currentIndex() << "/" << c->count();
                else if (auto* b = qobject_cast<QAbstractButton*>(w); b != nullptr && b->isCheckable())
                    s << (b->isChecked() ? " checked" : " unchecked");
                else if (auto* t = qobject_cast<QTabBar*>(w))
                    s << " " << t->currentIndex();
                s << "\n";
            }
        return s.str();
    }

    // The values the main window keeps from one view to the next, read
    // when a view, a tool or an export asks for them, and the plan's window
    // and zoom: kept with the job and given back as the replay starts
    // (Riprendi), one "NAME VALUE" a line.
    std::string Ricordati() const {
        const StatoFinestraPrincipale& f = StatoFinestra();
        const pianta::StatoFinestraVista& p = pianta::StatoPianta();
        std::ostringstream s;
        s.precision(17);
        s << "export-folder " << Relativo(f.CartellaEsportaCSV) << "\nmap " << f.MappaEspansioneImpedita
          << "\ntool-before " << p.ModoMousePrecedente << "\nselector-x " << p.VoceComboX << "\nselector-y "
          << p.VoceComboY << "\nhighlighted " << p.ElementoEvidenziato << "\n";
        const pianta::StatoVista& v = pianta::Vista();
        const char* nomi[] = {"plan-window", "plan-previous", "plan-extent"};
        int i = 0;
        for (const pianta::Finestra& r : {v.FinestraVista, v.FinestraPrecedente, v.EstensioneModello})
            s << nomi[i++] << " " << r.XMin << " " << r.XMax << " " << r.YMin << " " << r.YMax << "\n";
        s << "plan-scale " << v.ScalaFinestra << "\n";
        // The job's names and folders that no archive holds, or that an
        // open sets otherwise than the run's steps left them: the title,
        // the folder its dialogs start in (a refused open moves it), the
        // folder its files are written to, the soils database's name and
        // title and the stratigraphy archive's name and folder.
        s << "job-title " << Relativo(Mod.TitoloLavoro) << "\njob-folder " << Relativo(Mod.CartellaLavoro)
          << "\nfiles-folder " << Relativo(CartellaDelLavoro()) << "\nsoils-name " << Relativo(Mod.NomeDatabaseTerreni)
          << "\nsoils-title " << Relativo(Mod.TitoloDatabaseTerreni) << "\nsoils-opened-differ "
          << Mod.DatabaseApertoDiverso << "\nstratigraphy-archive " << Relativo(Mod.NomeArchivioStratigrafie)
          << "\nstratigraphy-folder " << Relativo(Mod.CartellaArchivioStratigrafie) << "\n";
        // What an open sets afresh: the selection (each element's mark in
        // order), the current element and stratigraphy.
        s << "selected";
        for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite(); ++i) s << " " << Mod.Elementi[i].Selezionato;
        s << "\ncurrent-element " << Mod.ElementoCorrente << "\ncurrent-stratigraphy " << Mod.StratigrafiaCorrente
          << "\n";
        return s.str();
    }
    void Riprendi(const std::string& testo) {
        StatoFinestraPrincipale& f = StatoFinestra();
        pianta::StatoFinestraVista& p = pianta::StatoPianta();
        std::istringstream in(testo);
        for (std::string riga; std::getline(in, riga);) {
            const std::size_t k = riga.find(' ');
            if (k == std::string::npos) continue;
            const std::string nome = riga.substr(0, k), valore = riga.substr(k + 1);
            const long n = std::atol(valore.c_str());
            if (nome == "export-folder") f.CartellaEsportaCSV = Assoluto(valore);
            else if (nome == "map") f.MappaEspansioneImpedita = static_cast<Integer>(n);
            else if (nome == "tool-before") p.ModoMousePrecedente = static_cast<Integer>(n);
            else if (nome == "selector-x") p.VoceComboX = n;
            else if (nome == "selector-y") p.VoceComboY = n;
            else if (nome == "highlighted") p.ElementoEvidenziato = n;
            else if (nome == "plan-scale") pianta::Vista().ScalaFinestra = static_cast<Single>(std::atof(valore.c_str()));
            else if (nome == "job-title") Mod.TitoloLavoro = Assoluto(valore);
            else if (nome == "job-folder") Mod.CartellaLavoro = Assoluto(valore);
            else if (nome == "files-folder") CartellaDelLavoro() = Assoluto(valore);
            else if (nome == "soils-name") Mod.NomeDatabaseTerreni = Assoluto(valore);
            else if (nome == "soils-title") Mod.TitoloDatabaseTerreni = Assoluto(valore);
            else if (nome == "soils-opened-differ") Mod.DatabaseApertoDiverso = n;
            else if (nome == "stratigraphy-archive") Mod.NomeArchivioStratigrafie = Assoluto(valore);
            else if (nome == "stratigraphy-folder") Mod.CartellaArchivioStratigrafie = Assoluto(valore);
            else if (nome == "current-element") Mod.ElementoCorrente = n;
            else if (nome == "current-stratigraphy") Mod.StratigrafiaCorrente = n;
            else if (nome == "selected") {
                std::istringstream v(valore);
                long segno = 0;
                for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite() && v >> segno; ++i)
                    Mod.Elementi[i].Selezionato = static_cast<decltype(Mod.Elementi[i].Selezionato)>(segno);
            }
            else if (pianta::Finestra* r = nome == "plan-window"     ? &pianta::Vista().FinestraVista
                                           : nome == "plan-previous" ? &pianta::Vista().FinestraPrecedente
                                           : nome == "plan-extent"   ? &pianta::Vista().EstensioneModello
                                                                     : nullptr) {
                std::istringstream v(valore);
                v >> r->XMin >> r->XMax >> r->YMin >> r->YMax;
            }
        }
        (void)TitoloFinestra();
        Altre().DisegnaPianta();
    }

    // A replay from a kept job, at its start: the program must stand as the
    // run stood when it kept the job (else the replay stops, exit 2, before
    // its first step: it would take other steps than the run and name
    // failures the run did not have). The folders kept go back to what the
    // run had on disk (the job's archive among them, recorded as the run
    // held it: unchanged since), the job's names and folders to the run's,
    // and the next result check after a modal window
    // counts from the run's last one.
    bool PartenzaComeLaCorsa() {
        if (o_.avvioDa.empty()) return true;
        const fs::path tenuta = o_.avvioDa.parent_path();
        if (fs::exists(tenuta / "ultimo-controllo.txt"))
            passoUltimoCalcolo_ = std::atol(LeggiTesto(tenuta / "ultimo-controllo.txt").c_str());
        if (fs::exists(tenuta / "ricordati.txt")) Riprendi(LeggiTesto(tenuta / "ricordati.txt"));
        std::error_code ec;
        if (const auto cartelle = CartelleTenute(tenuta)) {
            // The folders as the run had them: what the start wrote since
            // (the stratigraphy archive, a replay's archives, the kept job
            // opened under the job's name) goes back to the run's.
            for (const std::string& c : *cartelle)
                if (!ec) Rispecchia(tenuta / c, radice_ / c, ec);
            if (ec)
                return FermaPrimaDelPrimoPasso("the folders of the kept job cannot be given back: " + ec.message() +
                                               "; the replay stops before its first step");
            RicordaArchivioDelLavoro(Mod.NomeLavoro, IdentitaDi(Mod.NomeLavoro));
        } else if (fs::exists(tenuta / o_.nomeAvvio)) {
            fs::copy_file(tenuta / o_.nomeAvvio, radice_ / o_.nomeAvvio, fs::copy_options::overwrite_existing, ec);
        } else if (fs::exists(tenuta / "nome.txt")) {
            fs::remove(radice_ / o_.nomeAvvio, ec);
        }
        if (!fs::exists(tenuta / "schermo.txt")) return true;
        const std::string atteso = LeggiTesto(tenuta / "schermo.txt");
        if (*schermoAvvio_ == atteso) return true;
        std::istringstream a(atteso), b(*schermoAvvio_);
        std::string ra, rb;
        while (std::getline(a, ra) && std::getline(b, rb) && ra == rb) rb.clear();
        return FermaPrimaDelPrimoPasso("the kept job opens otherwise than the run stood after step " +
                                       std::to_string(o_.primoPasso) + " (the run: \"" + ra + "\", the replay: \"" +
                                       rb + "\"); the replay stops before its first step (the whole sequence "
                                       "replays from the run's start)");
    }

    // A replay whose start cannot be what the run's was: said, and the
    // program ends with exit status 2 before any step.
    bool FermaPrimaDelPrimoPasso(const std::string& perche) {
        std::printf("monkey: %s\n", perche.c_str());
        std::fflush(stdout);
        finito_ = true;
        chiusura_ = true;
        partenzaDiversa = true;
        QApplication::exit(2);
        return false;
    }

public:
    bool partenzaDiversa = false;  // a replay stopped at its start (PartenzaComeLaCorsa)

    // The replay file of a failure, `file`, with the folder it starts from
    // beside it: the newest kept job that precedes the last
    // kPassiIstantanea actions, or the run's own start. Returns where the
    // replay starts from, as the run's last lines say it.
    std::string ScriviReplay(const fs::path& file) {
        const long passo = passiFatti.load();
        // A kept job before the plant, if any: the replay plants as the run did.
        const std::pair<long, fs::path>* scelta = nullptr;
        for (const auto& i : istantanee_)
            if (passo - i.first >= kPassiIstantanea && (passoPianta_ == 0 || o_.primoPasso + i.first < passoPianta_))
                scelta = &i;
        const fs::path avvio = file.parent_path() / "replay-start";
        std::error_code ec;
        fs::remove_all(avvio, ec);
        std::vector<std::string> righe;
        long da = passoAzioniDa_;
        std::string da_dove;
        if (scelta != nullptr) {
            fs::copy(scelta->second, avvio, fs::copy_options::recursive, ec);
            da = scelta->first;
            righe.push_back("# start: archive replay-start/lavoro.vtr " + LeggiTesto(scelta->second / "nome.txt"));
            righe.push_back("# The job as it stood after step " + std::to_string(o_.primoPasso + da) + " of a run from the " +
                            o_.partenza + " start, seed " + std::to_string(semeUsato) +
                            ", then the actions that followed.");
            da_dove = "from the job kept after step " + std::to_string(o_.primoPasso + da) + ", in " + avvio.string();
        } else if (!o_.avvioDa.empty()) {
            fs::copy(o_.avvioDa.parent_path(), avvio, fs::copy_options::recursive, ec);
            righe.push_back("# start: archive replay-start/" + o_.avvioDa.filename().string() + " " + o_.nomeAvvio);
            da_dove = "from the job this replay started from, copied into " + avvio.string();
        } else {
            righe.push_back("# start: " + o_.partenza);
            da_dove = "from the run's start, the " + o_.partenza + " start";
        }
        if (scelta != nullptr || !o_.avvioDa.empty()) righe.push_back("# kept job: " + VerificaCartella(avvio));
        righe.push_back("# seed: " + std::to_string(semeUsato));
        for (const std::string& r : RigheOpzioni()) righe.push_back(r);
        if (const long primo = o_.primoPasso + (scelta != nullptr ? da : 0); primo > 0)
            righe.push_back("# from step: " + std::to_string(primo));
        if (passiDaUtente_) righe.push_back(kPassiDaUtente);
        righe.push_back(kMarcaFine);
        for (const std::string& r : righeArchivio_) righe.push_back(r);
        for (std::size_t i = static_cast<std::size_t>(std::max(0L, da - passoAzioniDa_)); i < azioniDa_.size(); ++i)
            righe.push_back(azioniDa_[i]);
        std::ofstream replay(file, std::ios::binary);
        ScriviFileReplay(replay, righe, "\r\n");
        return da_dove;
    }

    // The options that change what the run does, one "# OPTION: VALUE" line
    // each, as a replay file carries them (the command line of the replay
    // overrides them; a plant asked of the run is carried as it was).
    std::vector<std::string> RigheOpzioni() const {
        std::vector<std::string> r = {"# check-every: " + std::to_string(o_.ogniControllo),
                                      "# step-limit: " + std::to_string(o_.limitePasso),
                                      "# memory-limit: " + std::to_string(o_.limiteMemoria)};
        if (const long pianta = o_.piantaAl > 0 ? o_.piantaAl : o_.piantaDellaCorsa; pianta > 0)
            r.push_back("# plant-stale: " + std::to_string(pianta));
        return r;
    }

private:
    // ----- checks after every step ------------------------------------------
    void Fallisci(const std::string& motivo) {
        if (std::find(fallimenti.begin(), fallimenti.end(), motivo) == fallimenti.end()) fallimenti.push_back(motivo);
    }

    void Controlla() {
        for (const std::string& e : app_.eccezioni) Fallisci(e);
        app_.eccezioni.clear();
        Ribbon* r = Ribbon_();
        if (r == nullptr) return;
        // What a control shows is what the ribbon holds for it; and, every
        // 25 steps at rest, after a refresh, what its rule gives now. The
        // ribbon refreshes after a command, before a list opens and when
        // idle, never while a modal window is open: between two refreshes
        // it may show an older state, which is what a quick user sees.
        const bool riposo = QApplication::activeModalWidget() == nullptr && profondita_ == 0;
        const bool rinfresca = riposo && PassoCorsa() % 25 == 0;
        if (rinfresca) r->Aggiorna();
        for (const ControlloRibbon* c : ControlliDellaTabella(r->Tabella())) {
            if (c->tipo == TipoControllo::TendinaGrande || c->tipo == TipoControllo::TendinaPiccola) continue;
            const StatoControllo mostrato = r->Stato(c->id);
            QAction* a = r->Azione(c->id);
            if (a != nullptr && a->isEnabled() != mostrato.abilitato)
                Fallisci("command " + std::to_string(c->id) + " is drawn enabled=" + std::to_string(a->isEnabled()) +
                         " while the ribbon holds enabled=" + std::to_string(mostrato.abilitato));
            if (!rinfresca) continue;
            StatoControllo regola = mostrato;
            AggiornaComando(c->id, regola);
            if (mostrato != regola)
                Fallisci("command " + std::to_string(c->id) + " shows enabled=" + std::to_string(mostrato.abilitato) +
                         " checked=" + std::to_string(mostrato.spuntato) + " against its rule after a refresh");
        }
    }

    // A layer whose soil is none of its stratigraphy's soils, as a
    // calculation says it. Every job of a run is one the run built (the
    // example, the archives saved from it, a stratigraphy archive saved from
    // it), whose every layer holds a soil of its stratigraphy, whatever was
    // typed into its names: a soil lost on the way (its name kept in two
    // forms) is a failure, whether the program's calculation or the check's
    // own says so.
    static bool TerrenoMancante(const std::string& testo) {
        return testo.find("non \xc3\xa8 tra i terreni della stratigrafia") != std::string::npos ||
               testo.find("is not in the soils of the stratigraphy") != std::string::npos;
    }

    void ControllaMessaggi() {
        for (; messaggiLetti_ < osservati_->visti.size(); ++messaggiLetti_)
            if (const std::string& t = osservati_->visti[messaggiLetti_].testo; TerrenoMancante(t))
                Fallisci("step " + std::to_string(PassoCorsa()) + " said \"" + t +
                         "\" on a job the run built: a layer's soil was lost");
    }

    // What the archive must bring back exactly: counts, names, kinds, the
    // calculation-done flags.
    static std::string ImprontaModello() {
        std::ostringstream o;
        o << "elements " << Mod.NumElementi << " stratigraphies " << Mod.NumStratigrafie << " flags "
          << Mod.FlagWinklerSup << Mod.FlagPortanzaSup << Mod.FlagCedimentiSup << Mod.FlagWinklerPali
          << Mod.FlagPortanzaPali << Mod.FlagCedimentiPali << Mod.ArmatureDefinite << "\n";
        for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite(); ++i) {
            const Elemento& e = Mod.Elementi[i];
            o << std::string(e.Tipo).c_str() << "|" << std::string(e.Nome).c_str() << "|" << e.NumComb << "\n";
        }
        for (Long k = 0; k < Mod.NumStratigrafie && k <= Mod.Stratigrafie.limite(); ++k)
            o << std::string(Mod.Stratigrafie[k].Nome).c_str() << "|" << Mod.Stratigrafie[k].NumStrati << "\n";
        return o.str();
    }

    // The project saved as the program saves it, read back: the archive
    // composed again is the one saved, and the model comes back.
    void ControlloFinale() {
        const fs::path file = radice_ / "finale" / "finale.vtr";
        fs::create_directories(file.parent_path());
        RifiutaEnnesimaScrittura(0, 0);
        // Messages of the check itself are not the user's to answer.
        RegistroMessaggi registro;
        registro.risposta = Risposta::Ok;
        ImpostaMessaggi(&registro);
        // The selection is not kept by an archive: nothing is selected after
        // an open.
        for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite(); ++i) Mod.Elementi[i].Selezionato = 0;
        ControllaRisultati(false);
        if (!fallimenti.empty()) {
            StampaUltime(fallimenti.front().c_str());
            ImpostaMessaggi(messaggiQt_);
            return;
        }
        const std::string impronta = ImprontaModello();
        const Esito salvato = SalvaArchivioSu(file.string());
        if (!salvato.ok) {
            Fallisci("the project in memory cannot be saved: " + salvato.messaggio);
            ImpostaMessaggi(messaggiQt_);
            return;
        }
        std::optional<std::string> prima = LeggiFileArchivio(file.string());
        // An open numbers the stratigraphies 1..n in list order, every
        // reference following its own: a job whose ids run otherwise (a
        // stratigraphy deleted before the last) comes back as that job
        // numbered so.
        bool numerato = false;
        if (prima && NumeraStratigrafieInOrdine()) {
            std::string atteso;
            numerato = ComponiArchivio(atteso).ok;
            if (numerato) prima = std::move(atteso);
        }
        EsitoArchivio esito;
        LeggiArchivio(file.string(), esito);
        std::string dopo;
        const Esito composto = ComponiArchivio(dopo);
        ImpostaMessaggi(messaggiQt_);
        if (!esito.Completo())
            Fallisci("the saved archive does not read back whole: \"" + esito.stato + "\" " + esito.descrizione);
        if (!composto.ok) Fallisci("the project read back cannot be composed again: " + composto.messaggio);
        if (ImprontaModello() != impronta)
            Fallisci("the saved archive reads back another model:\n" + impronta + "became\n" + ImprontaModello());
        if (prima && dopo != *prima) {
            std::ofstream(file.parent_path() / "riletto.vtr", std::ios::binary) << dopo;
            if (numerato) std::ofstream(file.parent_path() / "numerato.vtr", std::ios::binary) << *prima;
            std::istringstream a(*prima), b(dopo);
            std::string ra, rb;
            long riga = 0;
            while (true) {
                ++riga;
                const bool fa = !std::getline(a, ra), fb = !std::getline(b, rb);
                if (fa || fb || ra != rb) break;
            }
            Fallisci("the saved archive reads back different from line " + std::to_string(riga) + ": \"" + ra +
                     "\" became \"" + rb + "\"");
        }
    }

    // Gives the stratigraphies the ids 1..n in list order, their layers and
    // soils moving with them, and carries every element's and archive
    // pile's reference along. False when they were numbered so already.
    static bool NumeraStratigrafieInOrdine() {
        std::vector<Long> id;
        for (Long k = 0; k < Mod.NumStratigrafie && k <= Mod.Stratigrafie.limite(); ++k)
            id.push_back(Mod.Stratigrafie[k].Id);
        bool inOrdine = true;
        for (std::size_t k = 0; k < id.size(); ++k) inOrdine = inOrdine && id[k] == static_cast<Long>(k) + 1;
        if (inOrdine) return false;
        const auto nuovo = [&](Long v) {
            const auto k = std::find(id.begin(), id.end(), v);
            return k == id.end() ? v : static_cast<Long>(k - id.begin()) + 1;
        };
        const Long n = static_cast<Long>(id.size());
        const auto sposta = [&](auto& tabella) {
            const auto vecchia = tabella;
            if (tabella.righe() < n) tabella.ridimensionaConservando(n, std::max<Long>(tabella.colonne(), 0));
            for (Long k = 0; k < n; ++k) {
                const Long riga = id[static_cast<std::size_t>(k)];
                if (riga < 0 || riga > vecchia.righe()) continue;
                for (Long j = 0; j <= vecchia.colonne(); ++j) tabella(k + 1, j) = vecchia(riga, j);
            }
        };
        sposta(Mod.Strati);
        sposta(Mod.TerreniArchivio);
        sposta(Mod.OrigineTerreniArchivio);
        for (Long k = 0; k < n; ++k) Mod.Stratigrafie[k].Id = k + 1;
        for (Long e = 1; e <= Mod.NumElementi && e <= Mod.Elementi.limite(); ++e)
            Mod.Elementi[e].Strat.Id = nuovo(Mod.Elementi[e].Strat.Id);
        for (Long i = 0; i < NumPaliArchivio && i <= ArchivioPali.limite(); ++i)
            ArchivioPali[i].IdStratigrafia = static_cast<Integer>(nuovo(ArchivioPali[i].IdStratigrafia));
        return true;
    }

    // Every family of results flagged done, computed again in a copy of
    // this process from the job as it stands, against what the run holds.
    // A job whose archive is the one last checked is not computed again
    // unless `sempre`.
    //
    // Results read from an archive were computed from the inputs before
    // they were written with the archive's decimals: computed again from
    // the inputs read back they may differ in the last digits. So, when an
    // archive has been opened (`aperto`), what each family shows is noted
    // with what its calculation then gives; later, a family that still shows
    // those results passes when its calculation still gives what it gave
    // then, that is when none of its inputs has changed. What is noted is
    // where and how the two differ, not the texts whole: a view of the
    // results may write into the elements what it reads from the block (the
    // largest settlement of each unit), the same in the run and in its copy,
    // and that leaves the archive's digits no less the archive's.
    void ControllaRisultati(bool sempre, bool aperto = false) {
        if (o_.ogniControllo <= 0) return;  // --check-every 0: no result checks
        // What an earlier archive showed is no longer what the job shows,
        // whatever this one holds.
        if (aperto) aperti_.clear();
        std::vector<Famiglia> fatte;
        for (const Famiglia f : kFamiglie)
            if (Fatta(f)) fatte.push_back(f);
        if (fatte.empty()) return;
        std::string archivio;
        // A project that cannot be composed is the final save's failure.
        if (!ComponiArchivio(archivio).ok) return;
        if (!sempre && !aperto && archivio == ultimoControllato_) return;
        std::vector<int> tipi;
        for (const Famiglia f : fatte) tipi.push_back(TipoDellaFamiglia(f));
        // The shallow bearing run first, as the batch tool runs the kinds.
        std::stable_sort(tipi.begin(), tipi.end(), [](int a, int b) { return a == 1 && b != 1; });
        tipi.erase(std::unique(tipi.begin(), tipi.end()), tipi.end());

        ++controlliRisultati;
        passoUltimoCalcolo_ = PassoCorsa();
        const fs::path cartella = radice_ / "controlli" / std::to_string(controlliRisultati);
        fs::remove_all(cartella);
        fs::create_directories(cartella);
        std::fflush(nullptr);
        log_.flush();
        // No other thread of this process may be inside a lock when it is
        // copied: the pooled threads end (they start again when needed) and
        // the watchdog waits.
        QThreadPool::globalInstance()->waitForDone();
        // Half the step limit for the calculations, the other half for the
        // rest of the step.
        const long long scadenza = Adesso() + std::max(10, o_.limitePasso / 2) * 1000LL;
        int stato = 0;
        pid_t r = 0;
        pid_t figlio = -1;
        // A thread of the toolkit may still hold a lock of the allocator as
        // the process is copied: the copy then waits on it for ever, asleep,
        // using no processor. Such a copy is ended and the copy made again.
        for (int tentativo = 0; tentativo < 5 && Adesso() < scadenza; ++tentativo) {
            {
                std::lock_guard<std::mutex> guardiaFerma(guardiaMutex);
                figlio = fork();
            }
            if (figlio < 0) {
                Fallisci(std::string("result check: no process to compute in: ") + std::strerror(errno));
                return;
            }
            if (figlio == 0) RicalcolaNelFiglio(tipi, cartella);
            long long tempoCpu = -1, ultimoLavoro = Adesso();
            bool fermo = false;
            while ((r = waitpid(figlio, &stato, WNOHANG)) == 0 && Adesso() < scadenza) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                const auto [addormentato, cpu] = StatoProcesso(figlio);
                if (cpu != tempoCpu || !addormentato) {
                    tempoCpu = cpu;
                    ultimoLavoro = Adesso();
                } else if (Adesso() - ultimoLavoro > 3000) {
                    fermo = true;
                    break;
                }
            }
            if (!fermo || tentativo == 4) break;
            kill(figlio, SIGKILL);
            waitpid(figlio, &stato, 0);
            r = -1;
            ++copieRifatte;
        }
        if (r < 0) {
            Fallisci("result check: the copy that computes the results could not be made to run");
            return;
        }
        if (r == 0) {
            // Where it stands, when a debugger is at hand, then it ends.
            std::string pila;
            const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
            if (!gdb.isEmpty()) {
                QProcess p;
                p.setProcessChannelMode(QProcess::MergedChannels);
                p.start(gdb, {QStringLiteral("-p"), QString::number(figlio), QStringLiteral("-batch"),
                              QStringLiteral("-ex"), QStringLiteral("thread apply all bt")});
                if (p.waitForFinished(60000)) ScriviTesto(cartella / "stack.txt", p.readAll().toStdString());
                pila = " (its stack in " + (cartella / "stack.txt").string() + ")";
            }
            kill(figlio, SIGKILL);
            waitpid(figlio, &stato, 0);
            Fallisci("result check: the calculations of the done results did not end in " +
                     std::to_string(std::max(10, o_.limitePasso / 2)) + " s" + pila);
            return;
        }
        const std::string esiti = LeggiTesto(cartella / "esiti.txt");
        const std::string flag = LeggiTesto(cartella / "flag.txt");
        if (r != figlio || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0 || flag.size() != std::size(kFamiglie)) {
            Fallisci("result check: the calculations of the done results failed: " + esiti);
            return;
        }
        if (TerrenoMancante(esiti))
            Fallisci("result check at step " + std::to_string(PassoCorsa()) +
                     ": the calculation on the job as it stands says a layer's soil is none of its "
                     "stratigraphy's, on a job the run built: " + esiti);
        bool uguali = ControllaNumeriSenzaCalcolo(cartella);
        const auto fattaNelFiglio = [&flag](Famiglia f) {
            return flag[static_cast<std::size_t>(std::find(std::begin(kFamiglie), std::end(kFamiglie), f) -
                                                 std::begin(kFamiglie))] == '1';
        };
        // The pile block holds the capacity and the settlements of one run,
        // each part meaningful only while its own family is done: a family
        // cleared alone (its combinations all unticked after the run) leaves
        // its part of the block as that run wrote it, which a run now does
        // not give. The block is compared whole only when both families are
        // done, here and in the run now; otherwise each done family is
        // compared through its own values.
        const bool paliInteri = Fatta(Famiglia::PortanzaPali) && Fatta(Famiglia::CedimentiPali) &&
                                fattaNelFiglio(Famiglia::PortanzaPali) && fattaNelFiglio(Famiglia::CedimentiPali);
        for (const Famiglia f : fatte) {
            const std::string nome = NomeFamiglia(f);
            const std::string dove = "result check at step " + std::to_string(PassoCorsa()) + ": " + nome +
                                     " is flagged done, ";
            if (!fattaNelFiglio(f)) {
                Fallisci(dove + "but its calculation on the job as it stands computes none (" + esiti + ")");
                if (passoPianta_ > 0) piantaTrovata_ = true;
                uguali = false;
                continue;
            }
            const std::string file = nome + (paliInteri ? " with its block.txt" : ".txt");
            const std::string mostrato = Impronta(f, archivio, paliInteri);
            const std::string ricalcolato = LeggiTesto(cartella / file);
            // Noted in both forms: a later check may compare the pile block
            // whole where this one could not, or the other way round.
            if (aperto)
                for (const bool intero : {false, true}) {
                    const std::string forma = nome + (intero ? " with its block.txt" : ".txt");
                    aperti_[forma] = Differenze(Impronta(f, archivio, intero), LeggiTesto(cartella / forma));
                }
            if (mostrato == ricalcolato) continue;
            if (const auto a = aperti_.find(file);
                a != aperti_.end() && a->second == Differenze(mostrato, ricalcolato))
                continue;
            uguali = false;
            if (passoPianta_ > 0) piantaTrovata_ = true;
            ScriviTesto(cartella / ("shown - " + file), mostrato);
            Fallisci(dove + "but differs from its calculation on the job as it stands: " +
                     PrimaDifferenza(mostrato, ricalcolato) + " (both in " + cartella.string() + ")");
        }
        if (!uguali) return;
        ultimoControllato_ = archivio;
        fs::remove_all(cartella);
    }

    // The faults the copy found in what the run shows: a family flagged
    // done with no element computed, a number shown without a calculation.
    bool ControllaNumeriSenzaCalcolo(const fs::path& cartella) {
        std::istringstream righe(LeggiTesto(cartella / "numeri senza calcolo.txt"));
        bool nessuno = true;
        for (std::string riga; std::getline(righe, riga);) {
            Fallisci("result check at step " + std::to_string(PassoCorsa()) + ": " + riga);
            nessuno = false;
        }
        return nessuno;
    }

    // A stale result planted on purpose (--plant-stale): an input of the
    // first family flagged done changed straight in the model, without what
    // an edit clears; the results are then checked at once.
    void PiantaStantio(const std::string& azione) {
        piantaChiesta_ = true;
        const auto dove = DaPiantare();
        if (!dove) {
            piantaNonApplicabile_ = PassoDellAzione();
            return Non(azione);
        }
        const auto [f, i] = *dove;
        Elemento& e = Mod.Elementi[i];
        // A foundation half again as wide, or piles 3 m longer.
        if (f == Famiglia::PortanzaPali || f == Famiglia::CedimentiPali || f == Famiglia::WinklerPali)
            e.LunghezzaPalo += 300.0f;
        else
            e.B *= 1.5f;
        std::fprintf(stderr, "monkey: planted: element %ld of the %s results changed, the flag left set\n",
                     static_cast<long>(i), NomeFamiglia(f));
        passoPianta_ = PassoDellAzione();
        ControllaRisultati(true);
    }

    // Where a stale result can be planted: the first family flagged done and
    // its first element of the family's kind; none when there is none.
    static std::optional<std::pair<Famiglia, Long>> DaPiantare() {
        const auto f = std::find_if(std::begin(kFamiglie), std::end(kFamiglie), Fatta);
        if (f == std::end(kFamiglie)) return std::nullopt;
        const bool pali = *f == Famiglia::PortanzaPali || *f == Famiglia::CedimentiPali || *f == Famiglia::WinklerPali;
        for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite(); ++i)
            if (pali ? DiPali(Mod.Elementi[i]) : Superficiale(Mod.Elementi[i])) return std::make_pair(*f, i);
        return std::nullopt;
    }

    // A run that asked for a stale result tests the result check: it
    // passes neither when nothing was planted (no step at rest with a
    // result done came from the step asked on) nor when no check found what
    // was planted. So does its replay: the file of a run that planted
    // nothing fails as the run did, and a replay whose plant-stale step was
    // not applicable (no result to change there, or not at rest) fails
    // saying so.
    void VerificaPianta() {
        if (!piantaChiesta_) return;
        const bool primo = fallimenti.empty();
        if (passoPianta_ == 0 && piantaNonApplicabile_ > 0) {
            std::fprintf(stderr, "monkey: nothing planted: the replay's plant-stale step %ld was not applicable\n",
                         piantaNonApplicabile_);
            Fallisci("nothing planted: the replay's plant-stale step (step " + std::to_string(piantaNonApplicabile_) +
                     ") was not applicable there (not at rest, or no result flagged done with an element of its "
                     "kind to change), so the result check went untested: the replay went another way than the "
                     "run it came from");
        } else if (passoPianta_ == 0) {
            const long chiesto = o_.piantaAl > 0 ? o_.piantaAl : o_.piantaDellaCorsa;
            const std::string da = chiesto > 0 ? "from step " + std::to_string(chiesto) + " on"
                                             : std::string("at the replay's plant-stale step");
            std::fprintf(stderr, "monkey: nothing planted: no result flagged done to change %s\n", da.c_str());
            Fallisci("nothing planted: " + da + " to the run's end (step " + std::to_string(PassoCorsa()) +
                     ") no step at rest found a result flagged done with an element of its kind to change, so "
                     "the result check went untested");
        } else if (!piantaTrovata_) {
            Fallisci("the stale result planted at step " + std::to_string(passoPianta_) +
                     " was not found by the result checks: they pass a result whose input changed");
        }
        if (primo && !fallimenti.empty()) StampaUltime(fallimenti.front().c_str());
    }

    // A file changed in place on purpose, while a refusal waits (a replay's
    // "plant-in-place"): the refusal's check must find it, also when the
    // file's bytes are kept from an earlier read. The file is made old
    // enough for its bytes to be kept, read, changed by one byte (its size
    // kept), and left until that change is old enough too.
    void PiantaSulPosto(const std::string& azione) {
        if (!rifiuto_) return Non(azione);
        std::this_thread::sleep_for(std::chrono::milliseconds(3100));
        (void)Disco();
        for (const auto& [p, f] : rifiuto_->disco) {
            if (!letti_.count(p) || f.byte->empty()) continue;
            const int fd = ::open(p.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) continue;
            const char c = (*f.byte)[0] == 'x' ? 'y' : 'x';
            const bool scritto = ::pwrite(fd, &c, 1, 0) == 1;
            ::close(fd);
            if (!scritto) continue;
            std::this_thread::sleep_for(std::chrono::milliseconds(3100));
            std::fprintf(stderr, "monkey: planted: %s changed in place\n", p.c_str());
            return;
        }
        Non(azione);
    }

    // ----- windows closed with typed text, refused writes --------------------
    // The job as each window beside the main one found it as it opened: the
    // archive composed at the start of the step that opened it.
    void NotaFinestre() {
        std::string ora;
        if (!ComponiArchivio(ora).ok) ora.clear();
        aperte_.erase(std::remove_if(aperte_.begin(), aperte_.end(),
                                     [](const auto& a) { return a.first.isNull() || !a.first->isVisible(); }),
                      aperte_.end());
        std::vector<QWidget*> finestre = FinestreVisibili();
        if (QWidget* m = QApplication::activeModalWidget()) finestre.push_back(m);
        for (QWidget* f : finestre) {
            if (f == finestre_.Principale()) continue;
            if (std::none_of(aperte_.begin(), aperte_.end(), [f](const auto& a) { return a.first == f; }))
                aperte_.emplace_back(QPointer<QWidget>(f), archivioPassoPrima_);
        }
        archivioPassoPrima_ = std::move(ora);
    }

    static QAbstractButton* BottoneAnnulla(QWidget* finestra) {
        for (QAbstractButton* b : finestra->findChildren<QAbstractButton*>()) {
            const QString t = b->text().remove(QLatin1Char('&'));
            if (Usabile(b) && (t == QStringLiteral("Annulla") || t == QStringLiteral("Cancel"))) return b;
        }
        return nullptr;
    }

    // Text typed into a box of a window (a line, a spin box, an editable
    // list, a grid's cell), with Enter or not, then the window closed by its
    // close box, Escape or Annulla.
    std::optional<std::string> AzioneChiusuraConTesto(QWidget* finestra) {
        std::vector<std::pair<std::string, const QWidget*>> caselle;
        for (QWidget* w : finestra->findChildren<QWidget*>()) {
            if (!Usabile(w)) continue;
            const std::string p = Testo(Percorso(w));
            if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QAbstractSpinBox*>(w) != nullptr) {
                QWidget* su = w->parentWidget();
                if (qobject_cast<QAbstractSpinBox*>(su) != nullptr || qobject_cast<QComboBox*>(su) != nullptr) continue;
                // An editor open in a grid belongs to the grid.
                if (su != nullptr && qobject_cast<QAbstractItemView*>(su->parentWidget()) != nullptr) continue;
                caselle.emplace_back(p + " -1 -1", w);
            } else if (auto* c = qobject_cast<QComboBox*>(w); c != nullptr && c->isEditable()) {
                caselle.emplace_back(p + " -1 -1", w);
            } else if (auto* iv = qobject_cast<QAbstractItemView*>(w)) {
                if (qobject_cast<QHeaderView*>(w) != nullptr || iv->model() == nullptr || iv->model()->rowCount() == 0 ||
                    iv->editTriggers() == QAbstractItemView::NoEditTriggers)
                    continue;
                const std::size_t riga = Caso(static_cast<std::size_t>(iv->model()->rowCount()));
                const std::size_t colonna = Caso(static_cast<std::size_t>(std::max(1, iv->model()->columnCount())));
                caselle.emplace_back(p + " " + std::to_string(riga) + " " + std::to_string(colonna), w);
            }
        }
        if (caselle.empty()) return std::nullopt;
        std::vector<std::string> modi = {"close", "Escape"};
        if (BottoneAnnulla(finestra) != nullptr) modi.push_back("Annulla");
        const std::string modo = modi[Caso(modi.size())];
        const std::string invio = Caso(2) == 0 ? "enter" : "noenter";
        const auto& [casella, widget] = caselle[Caso(caselle.size())];
        return "typed-close " + modo + " " + invio + " " + casella + " " + TestoPer(widget);
    }

    // Key by key into a box that may go away as it is typed into.
    static void Digita(QPointer<QWidget> w, const std::string& testo) {
        if (w.isNull()) return;
        w->setFocus(Qt::OtherFocusReason);
        if (auto* l = qobject_cast<QLineEdit*>(w)) l->selectAll();
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->selectAll();
        else if (auto* c = qobject_cast<QComboBox*>(w); c != nullptr && c->lineEdit() != nullptr) {
            c->lineEdit()->selectAll();
            w = c->lineEdit();
        }
        QTest::keyClick(w, Qt::Key_Delete);
        for (const QChar ch : QString::fromStdString(testo)) {
            if (w.isNull()) return;
            const int tasto = ch.unicode() < 128 ? QChar(ch).toUpper().unicode() : 0;
            QKeyEvent premi(QEvent::KeyPress, tasto, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &premi);
            if (w.isNull()) return;
            QKeyEvent rilascia(QEvent::KeyRelease, tasto, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &rilascia);
        }
    }

    void ChiudiConTesto(const std::string& azione, std::istringstream& in) {
        std::string modo, invio, bersaglio;
        int riga = -1, colonna = -1;
        in >> modo >> invio >> bersaglio >> riga >> colonna;
        std::string testo;
        std::getline(in, testo);
        if (!testo.empty() && testo[0] == ' ') testo.erase(0, 1);
        QWidget* w = Risolvi(QString::fromStdString(bersaglio));
        if (w == nullptr || !Usabile(w) || w->window() == finestre_.Principale()) return Non(azione);
        // A window under another modal one takes neither keys nor its close
        // box from a user.
        if (QWidget* m = QApplication::activeModalWidget(); m != nullptr && m != w->window()) return Non(azione);
        QPointer<QWidget> finestra(w->window());
        std::string prima;
        if (!ComponiArchivio(prima).ok) return Non(azione);
        std::string allApertura = prima;
        for (const auto& [f, a] : aperte_)
            if (f == finestra && !a.empty()) allApertura = a;
        QPointer<QWidget> casella(w);
        if (auto* iv = qobject_cast<QAbstractItemView*>(w)) {
            const QModelIndex i = iv->model() != nullptr ? iv->model()->index(riga, colonna) : QModelIndex();
            if (!i.isValid() || !(iv->model()->flags(i) & Qt::ItemIsEditable)) return Non(azione);
            iv->setCurrentIndex(i);
            iv->edit(i);
            casella = nullptr;
            for (QWidget* c : iv->viewport()->findChildren<QWidget*>())
                if (c->isVisible() && (qobject_cast<QLineEdit*>(c) != nullptr || qobject_cast<QAbstractSpinBox*>(c) != nullptr ||
                                       qobject_cast<QComboBox*>(c) != nullptr)) {
                    casella = c;
                    break;
                }
            if (casella.isNull()) return Non(azione);
        }
        Digita(casella, testo);
        if (!casella.isNull() && invio == "enter") QTest::keyClick(casella, Qt::Key_Return);
        // Enter may have confirmed the window: then it was not closed.
        if (finestra.isNull() || !finestra->isVisible()) return;
        std::vector<QPointer<QWidget>> giaAperte;
        for (QWidget* f : FinestreVisibili()) giaAperte.emplace_back(f);
        if (QWidget* m = QApplication::activeModalWidget()) giaAperte.emplace_back(m);
        const bool annidata = finestra->windowModality() == Qt::ApplicationModal;
        // A window over a calculation whose run goes on (opened by a step
        // taken inside the run: an old replay's ribbon step, a question of
        // the run) is closed, but the job is not held to it: the run, going
        // on once the window is gone, writes its results.
        if (CorsaInAtto())
            std::fprintf(stderr, "monkey: not checked, a calculation runs under the window: %s\n", azione.c_str());
        else
            chiusuraInAttesa_ =
                ChiusuraInAttesa{finestra, giaAperte, annidata, profondita_ - 1, prima, allApertura, azione};
        if (modo == "close") {
            finestra->close();
        } else if (modo == "Escape") {
            QTest::keyClick(Fuoco(finestra), Qt::Key_Escape);
        } else if (QAbstractButton* b = BottoneAnnulla(finestra)) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        } else {
            chiusuraInAttesa_.reset();
            return Non(azione);
        }
    }

    // Once the window's opener has had its say: the job is as before the
    // window opened (or, when the window had already changed it, as before
    // the text was typed).
    void VerificaChiusura() {
        if (!chiusuraInAttesa_) return;
        const ChiusuraInAttesa& c = *chiusuraInAttesa_;
        // The window's opener has returned when the steps are back at the
        // window's level or above, and no window opened since (a question
        // of the close, a message) waits for an answer.
        if (c.annidata ? profondita_ >= c.profondita : profondita_ > c.profondita) return;
        if (QWidget* m = QApplication::activeModalWidget();
            m != nullptr && m != c.finestra && std::find(c.giaAperte.begin(), c.giaAperte.end(), m) == c.giaAperte.end())
            return;
        if (!c.finestra.isNull() && c.finestra->isVisible()) {
            chiusuraInAttesa_.reset();  // the window did not close (a grid's editor took the Escape)
            return;
        }
        ++chiusureConTesto;
        std::string ora;
        if (ComponiArchivio(ora).ok && ora != c.prima && ora != c.allApertura) {
            Fallisci("\"" + c.azione + "\" changed the job: " + PrimaDifferenza(c.allApertura, ora));
            SalvaLavoroDelFallimento("prima-della-chiusura.vtr", c.allApertura);
        }
        chiusuraInAttesa_.reset();
    }

    // After the exit: a job holding elements is closed only once a question
    // was asked (to save it, to hand it back, to leave); a save asked for in
    // it and not given up (its dialog, the damaged archive's question, a
    // refused write) writes the archive or a message after it says why.
    void VerificaUscita(std::size_t messaggi, Long elementi, bool chiude, bool salvataggio,
                        const std::map<std::string, StatoFile>& disco, const std::string& prima) {
        std::string detto;
        bool chiesto = false;
        std::size_t si = osservati_->visti.size();
        const std::string offerta = TestoOffertaArchivio();
        for (std::size_t i = messaggi; i < osservati_->visti.size(); ++i) {
            const MessaggioVisto& m = osservati_->visti[i];
            detto += " \"" + m.testo.substr(0, 60) + "\"";
            chiesto = chiesto || m.pulsanti != Pulsanti::Ok;
            if (si == osservati_->visti.size() && m.risposta == Risposta::Si &&
                (m.testo == "Vuoi salvare prima di uscire?" || m.testo == "Do you want to save before you leave?" ||
                 m.testo == offerta))
                si = i;
        }
        const std::string passo = " (step " + std::to_string(PassoDellAzione()) + "; its messages:" +
                                  (detto.empty() ? std::string(" none") : detto) + ")";
        if (chiude && elementi > 0 && !chiesto)
            Fallisci("the exit closed a job of " + std::to_string(elementi) +
                     " elements without asking anything: every change since the last save is lost" + passo);
        if (!salvataggio || si + 1 < osservati_->visti.size()) return;
        std::string dopo;
        if (!ComponiArchivio(dopo).ok) dopo = prima;
        if (!ArchivioScritto(disco, prima, dopo))
            Fallisci("the exit's save, answered Yes, wrote no archive of the job and no message said why" + passo);
    }

    // The files the program may write, as they stand. The bytes of a file
    // are read again only when its inode, size or times moved since they
    // were read (a long run's folder fills with pictures and reports that
    // nothing writes again); a file changed in the last two seconds is read
    // every time, as a change within one tick of the clock keeps its times.
    std::map<std::string, StatoFile> Disco() const {
        std::map<std::string, StatoFile> d;
        std::map<std::string, FileLetto> letti;
        timespec adesso {};
        ::clock_gettime(CLOCK_REALTIME, &adesso);
        for (const char* cartella : {"lavoro", "archivi", "config", "home"}) {
            std::error_code ec;
            for (auto it = fs::recursive_directory_iterator(radice_ / cartella, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                if (!it->is_regular_file(ec)) continue;
                struct stat st {};
                if (::stat(it->path().c_str(), &st) != 0) continue;
                const std::string p = it->path().string();
                const FileLetto ora {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, nullptr};
                const auto l = letti_.find(p);
                std::shared_ptr<const std::string> byte =
                    l != letti_.end() && l->second.Uguale(ora) ? l->second.byte
                                                               : std::make_shared<const std::string>(LeggiTesto(p));
                if (adesso.tv_sec - st.st_ctim.tv_sec > 2 && adesso.tv_sec - st.st_mtim.tv_sec > 2) {
                    letti[p] = ora;
                    letti[p].byte = byte;
                }
                d[p] = {static_cast<unsigned long long>(st.st_ino), std::move(byte)};
            }
        }
        letti_ = std::move(letti);
        return d;
    }

    // Whether a file written since `prima` (new, or replaced: a new inode)
    // holds the job as `a` or `b`: an archive saved whole.
    bool ArchivioScritto(const std::map<std::string, StatoFile>& prima, const std::string& a,
                         const std::string& b) const {
        for (const auto& [p, f] : Disco()) {
            const auto v = prima.find(p);
            if ((v == prima.end() || v->second.inode != f.inode) && (*f.byte == a || *f.byte == b)) return true;
        }
        return false;
    }

    // The job's archive as an open of it gives it back: nothing selected.
    // Empty when the job cannot be composed, or when its stratigraphies are
    // not numbered 1..n (an open numbers them so, every reference following).
    static std::string ArchivioComeAperto() {
        for (Long k = 0; k < Mod.NumStratigrafie && k <= Mod.Stratigrafie.limite(); ++k)
            if (Mod.Stratigrafie[k].Id != k + 1) return {};
        std::vector<Integer> selezione;
        for (Long i = 1; i <= Mod.Elementi.limite(); ++i) {
            selezione.push_back(Mod.Elementi[i].Selezionato);
            Mod.Elementi[i].Selezionato = 0;
        }
        std::string a;
        if (!ComponiArchivio(a).ok) a.clear();
        for (Long i = 1; i <= Mod.Elementi.limite(); ++i)
            Mod.Elementi[i].Selezionato = selezione[static_cast<std::size_t>(i - 1)];
        return a;
    }

    // The project archives a save just wrote (new files or files replaced
    // since `prima`, holding the job as it stands): noted with what an open
    // of each must give back.
    void NotaSalvati(const std::map<std::string, StatoFile>& prima) {
        std::string ora;
        if (!ComponiArchivio(ora).ok) return;
        for (const auto& [p, f] : Disco()) {
            const auto v = prima.find(p);
            if (v != prima.end() && v->second.inode == f.inode) continue;
            if (Minuscolo(fs::path(p).extension().string()) != ".vtr") continue;
            if (*f.byte != ora) {
                salvati_.erase(p);
                continue;
            }
            std::string atteso = ArchivioComeAperto();
            if (atteso.empty())
                salvati_.erase(p);
            else
                salvati_[p] = {f.byte, std::move(atteso)};
        }
    }

    // A path of the run's folder as an action writes it ("{run}/..."), and
    // back.
    std::string Relativo(const std::string& p) const {
        const std::string r = radice_.string();
        return p.rfind(r, 0) == 0 ? std::string(kCartellaCorsa) + p.substr(r.size()) : p;
    }
    std::string Assoluto(const std::string& p) const {
        return p.rfind(kCartellaCorsa, 0) == 0 ? radice_.string() + p.substr(kCartellaCorsa.size()) : p;
    }

    static bool Temporaneo(const std::string& percorso) {
        const std::string nome = fs::path(percorso).filename().string();
        for (std::size_t i = nome.find(".~"); i != std::string::npos; i = nome.find(".~", i + 1))
            if (i + 2 < nome.size() && std::isdigit(static_cast<unsigned char>(nome[i + 2]))) return true;
        return false;
    }

    static std::string Minuscolo(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // The action that may write: a refusal is asked for just before it.
    bool Scrive(const std::string& azione) const {
        for (const Comando c : {Comando::Salva, Comando::SalvaConNome, Comando::Esci, Comando::EsportaCSV,
                                Comando::SalvaFile, Comando::SalvaConNomeFile})
            if (azione == "ribbon " + std::to_string(Id(c))) return true;
        QWidget* m = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<QFileDialog*>(m); d != nullptr && azione.rfind("file ", 0) == 0)
            return d->acceptMode() == QFileDialog::AcceptSave;
        if (qobject_cast<FormVelmora*>(m) != nullptr && azione.rfind("click ", 0) == 0) return true;
        return inUscita_ > 0 && qobject_cast<QMessageBox*>(m) != nullptr && azione.rfind("click ", 0) == 0;
    }

    void ArmaRifiuto(const std::string& azione, std::istringstream& in) {
        int n = 0;
        std::string e;
        in >> n >> e;
        if (n <= 0 || (e != "ENOSPC" && e != "EFBIG")) return Non(azione);
        RifiutoInAttesa r;
        if (!ComponiArchivio(r.archivio).ok) return Non(azione);
        r.n = n;
        r.errore = e == "EFBIG" ? EFBIG : ENOSPC;
        r.passo = passiFatti.load();
        r.livello = QThread::currentThread()->loopLevel();
        r.rifiutatePrima = ScrittureRifiutate();
        if (FrmMain* f = finestre_.Principale()) r.titolo = f->windowTitle();
        r.disco = Disco();
        r.tenuti = std::shared_ptr<std::vector<int>>(new std::vector<int>, [](std::vector<int>* v) {
            for (const int fd : *v) ::close(fd);
            delete v;
        });
        for (const auto& [p, f] : r.disco)
            if (const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) r.tenuti->push_back(fd);
        RifiutaEnnesimaScrittura(n, r.errore);
        rifiuto_ = std::move(r);
        osservati_->primaDiMostrare = [this](const Messaggio& m) {
            if (!rifiuto_ || ScrittureRifiutate() <= rifiuto_->rifiutatePrima ||
                m.testo.find(DescrizioneErrore(rifiuto_->errore)) == std::string::npos)
                return;
            rifiuto_->detto = true;
            if (rifiuto_->alMessaggio) return;
            std::string ora;
            if (ComponiArchivio(ora).ok) rifiuto_->alMessaggio = std::move(ora);
        };
    }

    // Once the write asked for has been tried and its window has returned:
    // the refusal is taken back and, when a write was refused, the job in
    // memory and every file on disk are whole and the failure was told.
    void VerificaRifiuto() {
        if (!rifiuto_) return;
        // The job as the first step after the refusal finds it, when no
        // message told it before: the user's next actions may change it.
        if (!rifiuto_->alMessaggio && ScrittureRifiutate() > rifiuto_->rifiutatePrima) {
            std::string ora;
            if (ComponiArchivio(ora).ok) rifiuto_->alMessaggio = std::move(ora);
        }
        // The action the refusal was asked before is over (a step at its
        // level or outside it) and wrote less: the refusal is taken back, so
        // that it never falls on a write of some later action.
        if (ScrittureRifiutate() == rifiuto_->rifiutatePrima && passiFatti.load() > rifiuto_->passo + 1 &&
            QThread::currentThread()->loopLevel() <= rifiuto_->livello) {
            RifiutaEnnesimaScrittura(0, 0);
            rifiuto_.reset();
            return;
        }
        const RifiutoInAttesa& r = *rifiuto_;
        // At rest: the write may be made after the window the refusal was
        // asked in has closed, and its message is a window of its own.
        if (passiFatti.load() <= r.passo || QApplication::activeModalWidget() != nullptr ||
            QApplication::activePopupWidget() != nullptr || profondita_ > 0)
            return;
        RifiutaEnnesimaScrittura(0, 0);
        const long rifiutate = ScrittureRifiutate() - r.rifiutatePrima;
        if (rifiutate > 0) {
            rifiuti += rifiutate;
            ControllaDopoRifiuto(r);
        }
        rifiuto_.reset();
    }

    void ControllaDopoRifiuto(const RifiutoInAttesa& r) {
        const std::string come = std::string("write ") + std::to_string(r.n) + " refused with " +
                                 (r.errore == EFBIG ? "EFBIG" : "ENOSPC") + " at step " + std::to_string(r.passo);
        std::string ora;
        if (!ComponiArchivio(ora).ok)
            Fallisci("after a " + come + " the job in memory cannot be composed");
        else if (const std::string& dopo = r.alMessaggio ? *r.alMessaggio : ora; dopo != r.archivio)
            Fallisci("after a " + come + " the job in memory is not as before: " + PrimaDifferenza(r.archivio, dopo));
        if (FrmMain* f = finestre_.Principale();
            f != nullptr && f->windowTitle() != r.titolo && !ArchivioScritto(r.disco, r.archivio, ora))
            Fallisci("after a " + come + " the title changed from \"" + r.titolo.toStdString() + "\" to \"" +
                     f->windowTitle().toStdString() + "\"");
        const std::string motivo = DescrizioneErrore(r.errore);
        if (!r.detto) Fallisci("a " + come + " was not reported: no message says \"" + motivo + "\"");

        const std::map<std::string, StatoFile> disco = Disco();
        // Each file: left alone, or replaced whole (a new inode).
        std::map<std::string, std::string> stato;  // path: "old", "new" or "gone"
        for (const auto& [p, f] : r.disco) {
            const auto d = disco.find(p);
            if (d == disco.end()) stato[p] = "gone";
            else if (d->second.inode != f.inode) stato[p] = "new";
            else if (*d->second.byte != *f.byte) Fallisci("after a " + come + " " + p + " was changed in place");
            else stato[p] = "old";
        }
        for (const auto& [p, f] : disco) {
            if (Temporaneo(p)) Fallisci("after a " + come + " a temporary file is left: " + p);
            if (!r.disco.count(p)) stato[p] = "new";
            // An archive: a file written with the archive's head line (a
            // report may be given any name, ".vtr" too), not a launch file.
            if (stato[p] != "new" || Minuscolo(fs::path(p).extension().string()) == ".geo" || f.byte->rfind(r.archivio.substr(0, r.archivio.find('\n') + 1), 0) != 0) continue;
            if (*f.byte != r.archivio && *f.byte != ora)
                Fallisci("after a " + come + " the archive " + p + " does not hold the job: " +
                         PrimaDifferenza(r.archivio, *f.byte));
        }
        // The files written together: all old or all new, folder by folder.
        std::map<std::string, std::map<std::string, std::string>> insiemi;  // set and folder: what each file is
        for (const auto& [p, s] : stato) {
            const std::string nome = Minuscolo(fs::path(p).filename().string());
            const std::string cartella = fs::path(p).parent_path().string();
            // "stra.geo" is handed back only with a soils model loaded.
            if ((nome == "stra.geo" && Mod.DatiCaricati == 1) || nome == "veri.geo" || nome == "wink.geo")
                insiemi["the hand-back in " + cartella][nome] = s;
            else if (nome == "f1_geo_pro.csv" || nome == "f1_geo_sup.csv")
                // The export for the seismic program; the report window's
                // coefficients file is written on its own.
                insiemi["the CSV files in " + cartella][nome] = s;
        }
        for (const auto& [insieme, file] : insiemi) {
            std::string elenco;
            bool misto = false;
            for (const auto& [nome, s] : file) {
                elenco += " " + nome + " " + s;
                misto = misto || s != file.begin()->second;
            }
            if (misto) Fallisci("after a " + come + " " + insieme + " is not all old or all new:" + elenco);
        }
    }

    // ----- steps that are no edit and no run ----------------------------------
    // A view, a results list or map, a plan tool, the manual, a save, an
    // export, the advanced results file, the exit (its hand-back included)
    // and a click, drag or wheel on the plan or the graph area leave the job
    // as the user set it: every input, setting, flag and result in memory
    // (tests/support/impronta_lavoro.h). Checked when the step starts at
    // rest and no other step runs inside it, save the answers to its own
    // file dialog, export folder or question (`risposte`); a step inside a
    // window the user may edit in is not checked.
    static bool NonModifica(Long id) {
        static const std::set<Long> comandi = {
            98,  101, 102, 158, 159, 163, 167, 170, 200, 201, 202, 203, 204, 205, 206, 210, 211, 212, 213, 214,
            215, 216, 220, 221, 222, 223, 224, 225, 231, 233, 310, 311, 312, 313, 314, 315, 320, 321, 322, 323,
            324, 327, 401, 402, 1004, 1198};
        return comandi.count(id) != 0;
    }
    static bool RisposteAmmesse(Long id) {
        return id == Id(Comando::Salva) || id == Id(Comando::SalvaConNome) || id == Id(Comando::SalvaFile) ||
               id == Id(Comando::SalvaConNomeFile) || id == Id(Comando::EsportaImmagini) ||
               id == Id(Comando::EsportaCSV);
    }
    // An answer to a file dialog, a question or the export folder.
    static bool RispostaAllaFinestra(const std::string& azione) {
        std::istringstream in(azione);
        std::string verbo, bersaglio;
        in >> verbo >> bersaglio;
        if (verbo == "refuse-write") return false;
        return bersaglio.starts_with("QFileDialog:") || bersaglio.starts_with("QMessageBox:") ||
               bersaglio.find("FormVelmora:") != std::string::npos;
    }
    void SenzaModifica(const std::string& nome, const std::function<void()>& fai, bool risposte) {
        if (inSenzaModifica_) return fai();
        // The step itself runs once, inside the mark (its own command
        // comes back here).
        struct Segno {
            bool& b;
            explicit Segno(bool& x) : b(x) { b = true; }
            ~Segno() { b = false; }
        };
        if (confermaInCorso_ || profondita_ != 1 || rifiuto_ || chiusuraInAttesa_ ||
            QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
            const Segno segno(inSenzaModifica_);
            return fai();
        }
        const impronta::ImprontaLavoro prima = impronta::Impronta();
        const long passo = passiFatti.load();
        const std::size_t azioni = azioniDa_.size();
        const long rifiutate = ScrittureRifiutate();
        {
            const Segno segno(inSenzaModifica_);
            fai();
        }
        if (rifiuto_ || chiusuraInAttesa_ || ScrittureRifiutate() != rifiutate || azioniDa_.size() < azioni) return;
        for (std::size_t i = azioni; i < azioniDa_.size(); ++i)
            if (!risposte || !RispostaAllaFinestra(azioniDa_[i])) return;
        const impronta::ImprontaLavoro dopo = impronta::Impronta();
        const std::string dove = nome + " (step " + std::to_string(passo) + "), no edit and no run,";
        if (!prima.composizione.empty()) Fallisci(dove + " met a job that composing changes: " + prima.composizione);
        if (const std::string d = impronta::Differenza(prima, dopo); !d.empty())
            Fallisci(dove + " changed the job:\n" + d);
        ++passiSenzaModifica;
    }

    // ----- confirms without a change ----------------------------------------
    // A window that edits the job, opened by its command and confirmed with
    // nothing touched. `conferma` answers the window once it is up (modal,
    // or beside the main window) and says false when it is not its window.
    struct ConfermaFinestra {
        const char* nome;
        Comando comando;
        std::function<bool(QWidget*)> conferma;
    };

    static const std::vector<ConfermaFinestra>& FinestreConferma() {
        static const std::vector<ConfermaFinestra> finestre = {
            {"combinations", Comando::SelezioneCombinazioni,
             [](QWidget* w) {
                 auto* d = qobject_cast<FrmComb*>(w);
                 if (d != nullptr) d->Command3->click();
                 return d != nullptr;
             }},
            {"shallow-settings", Comando::FondazioniSuperficiali,
             [](QWidget* w) {
                 auto* d = qobject_cast<VantoraForm2*>(w);
                 if (d != nullptr) d->Command1->click();
                 return d != nullptr;
             }},
            {"pile-settings", Comando::FondazioniProfonde,
             [](QWidget* w) {
                 auto* d = qobject_cast<FrmSetProfonde*>(w);
                 if (d != nullptr) d->Command1[0]->click();
                 return d != nullptr;
             }},
            {"pile-characteristics", Comando::ArmatureMaterialePali,
             [](QWidget* w) {
                 auto* d = qobject_cast<FrmCarattPali*>(w);
                 if (d != nullptr) d->Command1[0]->click();
                 return d != nullptr;
             }},
            // The first pile element's section that the user assigned,
            // shown and assigned again as it stands, then Ok (Assegna on a
            // row never assigned is an assignment).
            {"pile-reinforcement", Comando::ArmatureMaterialePali,
             [](QWidget* w) {
                 QPointer<FrmCarattPali> d = qobject_cast<FrmCarattPali*>(w);
                 if (d == nullptr) return false;
                 for (Long k = 1; k < d->RigheGriglia() && k <= SezioniPali.limite(); ++k) {
                     if (SezioniPali[k].Stato != kSezioneAssegnata) continue;
                     d->ClickGriglia(k);
                     if (d != nullptr && d->Command1[2]->isEnabled()) d->Command1[2]->click();
                     break;
                 }
                 if (d != nullptr && d->isVisible()) d->Command1[0]->click();
                 return true;
             }},
            {"preferences", Comando::PreferenzeGenerali,
             [](QWidget* w) {
                 auto* d = qobject_cast<FrmPrefGen*>(w);
                 if (d != nullptr) d->Command1[0]->click();
                 return d != nullptr;
             }},
            // A report asked for (the kind whose results are done), its
            // window closed, then the options closed: the options stay open
            // for another report.
            {"report-options", Comando::RelazioneDiCalcolo,
             [](QWidget* w) {
                 QPointer<FrmOpzRel> d = qobject_cast<FrmOpzRel*>(w);
                 if (d == nullptr) return false;
                 const bool superficiali = Mod.FlagPortanzaSup == 1 ||
                                           (Mod.FlagCedimentiSup == 1 && Mod.FlagPortanzaPali != 1 &&
                                            Mod.FlagCedimentiPali != 1);
                 d->Command1[superficiali ? 0 : 1]->click();
                 if (d != nullptr && d->isVisible()) d->Command2->click();
                 return true;
             }},
            {"stratigraphy-exit", Comando::Stratigrafia,
             [](QWidget* w) {
                 auto* d = qobject_cast<FrmStrat*>(w);
                 if (d != nullptr) d->CommandExit()->click();
                 return d != nullptr;
             }},
            // The first soil of the stratigraphy shown, chosen in the tree,
            // its panel applied as it stands, then Esci.
            {"soil-apply", Comando::Stratigrafia,
             [](QWidget* w) {
                 QPointer<FrmStrat> d = qobject_cast<FrmStrat*>(w);
                 if (d == nullptr) return false;
                 if (QTreeWidgetItem* nodo = d->TreeView1()->NodoConIndice(2)) {
                     d->TreeView1()->setCurrentItem(nodo);
                     d->TreeView1_MouseDown(1, 0, -1, -1);
                     QPushButton* applica = d != nullptr ? d->Terreni()->Pannello()->Command1() : nullptr;
                     if (applica != nullptr && applica->isVisible() && applica->isEnabled()) applica->click();
                 }
                 if (d != nullptr && d->isVisible()) d->CommandExit()->click();
                 return true;
             }},
        };
        return finestre;
    }

    // Messages a window shows on a confirm without a change by its own
    // reading of its rules: the window, the start of the message, the reason.
    struct MessaggioAmmesso {
        const char* finestra;
        const char* inizio;
        const char* perche;
    };
    static constexpr const char* kStratigrafieNonCompleteIt = "Sono presenti strati, ai quali non \xc3\xa8 stato attribuito";
    static constexpr const char* kStratigrafieNonCompleteEn = "There are layers that have not the soil assigned!";
    static constexpr const char* kNessunaStratigrafia = "Non \xc3\xa8 stata definita alcuna stratigrafia!";
    static constexpr const char* kTabellaPali = "Impossibile Definire Tabella - 5";
    static constexpr const char* kPortanzaPrimaIt = "Eseguire il calcolo della portanza prima di procedere.";
    static constexpr const char* kPortanzaPrimaEn = "Perform the bearing calculation before proceeding.";
    static constexpr MessaggioAmmesso kMessaggiAmmessi[] = {
        // The editor keeps itself open while a layer of the job has no
        // soil (left so by earlier steps), whatever its Esci changed.
        {"stratigraphy-exit", kStratigrafieNonCompleteIt, "the editor's check of the job before it closes"},
        {"stratigraphy-exit", kStratigrafieNonCompleteEn, "the editor's check of the job before it closes"},
        {"soil-apply", kStratigrafieNonCompleteIt, "the editor's check of the job before it closes"},
        {"soil-apply", kStratigrafieNonCompleteEn, "the editor's check of the job before it closes"},
        // Every close of the editor on a job left without stratigraphies
        // says so: the model is no longer loaded.
        {"stratigraphy-exit", kNessunaStratigrafia, "the job has no stratigraphy as the editor closes"},
        {"soil-apply", kNessunaStratigrafia, "the job has no stratigraphy as the editor closes"},
        // A section assigned with a concrete or a steel typed outside its
        // list (stored as none, -1) says so when its row is chosen; Assegna
        // then writes it again as it stood.
        {"pile-reinforcement", kTabellaPali, "a section whose material is outside its list, shown"},
        // The shallow report with settlements done and no bearing run done
        // says so before it is made.
        {"report-options", kPortanzaPrimaIt, "the shallow report asks for the bearing run first"},
        {"report-options", kPortanzaPrimaEn, "the shallow report asks for the bearing run first"},
    };

    static bool Ammesso(const std::string& finestra, const std::string& testo) {
        for (const MessaggioAmmesso& m : kMessaggiAmmessi)
            if (finestra == m.finestra && testo.rfind(m.inizio, 0) == 0) return true;
        return false;
    }

    std::optional<std::string> AzioneConfermaSenzaModifica() {
        Ribbon* r = Ribbon_();
        if (r == nullptr || rifiuto_ || chiusuraInAttesa_ || profondita_ != 0) return std::nullopt;
        // The property panel on an element of each kind, as often as a window.
        const std::vector<ConfermaFinestra>& finestre = FinestreConferma();
        const std::size_t k = Caso(finestre.size() + 1);
        if (k < finestre.size()) return "confirm-unchanged " + std::string(finestre[k].nome);
        const char* generi[] = {"TRV", "PLN", "PLT", "PAL", "PLP"};
        const std::string genere = generi[Caso(std::size(generi))];
        std::vector<Long> elementi;
        for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite(); ++i)
            if (Mod.Elementi[i].Genere() == genere) elementi.push_back(i);
        if (elementi.empty()) return std::nullopt;
        return "confirm-unchanged properties " + std::to_string(elementi[Caso(elementi.size())]);
    }

    static std::array<Long, 7> FlagRisultati() {
        return {Mod.FlagWinklerSup,  Mod.FlagPortanzaSup,  Mod.FlagCedimentiSup, Mod.FlagWinklerPali,
                Mod.FlagPortanzaPali, Mod.FlagCedimentiPali, Mod.ArmatureDefinite};
    }

    // The property panel as the plan's click with its tool fills it, then
    // its "Applica". False when the panel cannot be reached. `messaggi`
    // becomes the count of messages seen as Applica is pressed: what the
    // click itself showed (the column chart's own calculation saying why
    // it failed, as every click on that element says) is not the confirm's.
    bool ApplicaProprieta(Long elemento, std::size_t& messaggi) {
        FrmMain* f = finestre_.Principale();
        Ribbon* r = Ribbon_();
        if (f == nullptr || r == nullptr || !ElementoValido(elemento)) return false;
        const StatoFinestraPrincipale& s = StatoFinestra();
        if (s.ModoMouse != 124 || s.StatoPannello != 8) {
            if (!r->Stato(Id(Comando::AcquisisciProprieta)).abilitato || !r->Scegli(Id(Comando::AcquisisciProprieta)))
                return false;
            QCoreApplication::processEvents();
        }
        if (StatoFinestra().ModoMouse != 124) return false;
        AltreFinestre& a = Altre();
        Mod.ElementoCorrente = elemento;
        if (a.LeggiProp) a.LeggiProp();
        if (a.DatiInfo) a.DatiInfo();
        if (a.PannelloPropriet) a.PannelloPropriet();
        if (a.GraficoStratigrafia) a.GraficoStratigrafia(Mod.Elementi[elemento].Tipo.str());
        QCoreApplication::processEvents();
        QPushButton* applica = f->Command2();
        if (applica == nullptr || !Usabile(applica)) return false;
        messaggi = osservati_->visti.size();
        QTest::mouseClick(applica, Qt::LeftButton, {}, applica->rect().center());
        return true;
    }

    void ConfermaSenzaModifica(const std::string& azione, std::istringstream& in) {
        std::string nome;
        Long elemento = 0;
        in >> nome >> elemento;
        Ribbon* r = Ribbon_();
        if (r == nullptr || QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr ||
            profondita_ != 1 || rifiuto_ || chiusuraInAttesa_)
            return Non(azione);
        const ConfermaFinestra* c = nullptr;
        for (const ConfermaFinestra& f : FinestreConferma())
            if (nome == f.nome) c = &f;
        if (c == nullptr && nome != "properties") return Non(azione);
        if (c != nullptr && !r->Stato(Id(c->comando)).abilitato) return Non(azione);
        // The combination choice already open may hold the user's boxes.
        if (c != nullptr && c->comando == Comando::SelezioneCombinazioni && FrmComb::Aperta() != nullptr &&
            FrmComb::Aperta()->isVisible())
            return Non(azione);
        std::string prima;
        if (!ComponiArchivio(prima).ok) return Non(azione);
        const impronta::ImprontaLavoro improntaPrima = impronta::Impronta();
        const std::array<Long, 7> flag = FlagRisultati();
        const Long caricati = Mod.DatiCaricati;
        std::size_t messaggi = osservati_->visti.size();
        bool confermato = false, dentro = false, estranea = false;
        // The window answered from the event loop its command runs: its own
        // window confirmed, anything else sent away. A timer does not fire
        // again inside its own handler: a second one answers what the
        // confirm opens (messages with their default button, the report
        // the options asked for closed).
        QTimer risposta, dentroRisposta;
        risposta.setInterval(5);
        dentroRisposta.setInterval(5);
        connect(&dentroRisposta, &QTimer::timeout, this, [&] {
            if (QWidget* p = QApplication::activePopupWidget()) {
                p->close();
                return;
            }
            QWidget* m = QApplication::activeModalWidget();
            if (auto* b = qobject_cast<QMessageBox*>(m)) {
                QAbstractButton* p = b->defaultButton() != nullptr ? b->defaultButton() : b->escapeButton();
                if (p != nullptr) p->click();
                else b->reject();
            } else if (auto* rtf = qobject_cast<FrmRTF*>(m); rtf != nullptr && dentro) {
                rtf->Command1->click();
            }
        });
        connect(&risposta, &QTimer::timeout, this, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (m == nullptr || dentro || QApplication::activePopupWidget() != nullptr ||
                qobject_cast<QMessageBox*>(m) != nullptr)
                return;
            dentro = true;
            QPointer<QWidget> finestra(m);
            if (!confermato && c != nullptr) confermato = c->conferma(m);
            if (finestra != nullptr && !confermato) {
                estranea = true;
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                else m->close();
            }
            // A window that stays up after its confirm is closed.
            if (confermato && finestra != nullptr && finestra == QApplication::activeModalWidget() &&
                finestra->isVisible())
                finestra->close();
            dentro = false;
        });
        confermaInCorso_ = true;
        risposta.start();
        dentroRisposta.start();
        bool fatto = false;
        if (c == nullptr) {
            fatto = ApplicaProprieta(elemento, messaggi);
        } else if (r->Scegli(Id(c->comando))) {
            // A window beside the main one (the combination choice) is up
            // when its command returns.
            if (!confermato)
                for (QWidget* w : FinestreVisibili())
                    if (!confermato && w != finestre_.Principale() && c->conferma(w)) confermato = true;
            fatto = confermato;
        }
        risposta.stop();
        dentroRisposta.stop();
        confermaInCorso_ = false;
        QCoreApplication::processEvents();
        if (!fatto) return Non(azione);
        ++confermeSenzaModifica;
        const std::string dove = "\"" + azione + "\" (step " + std::to_string(PassoDellAzione()) + ")";
        if (estranea) Fallisci(dove + " met a window other than its own");
        // Listed: the pile material dialog's Ok records that the sections
        // are defined (ArmatureDefinite 1), its own rule whatever it
        // changed; the job is compared with that flag as it was.
        std::array<Long, 7> flagDopo = FlagRisultati();
        const bool definite = c != nullptr && c->comando == Comando::ArmatureMaterialePali && flag[6] != 1 &&
                              flagDopo[6] == 1;
        if (definite) Mod.ArmatureDefinite = flag[6];
        // The stratigraphy editor closed on a job left without any
        // stratigraphy unloads the model (its own rule, and its message
        // says so): the job is compared with the model loaded as it was.
        const bool scaricato = c != nullptr && c->comando == Comando::Stratigrafia && Mod.NumStratigrafie == 0 &&
                               caricati != 0 && Mod.DatiCaricati == 0;
        if (scaricato) Mod.DatiCaricati = caricati;
        std::string dopo;
        if (!ComponiArchivio(dopo).ok) Fallisci(dove + ": the job cannot be composed afterwards");
        else if (dopo != prima) Fallisci(dove + " changed the job: " + PrimaDifferenza(prima, dopo));
        // What the archive does not hold: the settings, the stratigraphies'
        // and elements' copies, the result tables.
        if (const std::string d = impronta::Differenza(improntaPrima, impronta::Impronta()); !d.empty())
            Fallisci(dove + " changed the job in memory:\n" + d);
        if (scaricato) Mod.DatiCaricati = 0;
        if (definite) {
            Mod.ArmatureDefinite = 1;
            flagDopo[6] = flag[6];
        }
        if (flagDopo != flag) {
            std::string t;
            for (std::size_t i = 0; i < flag.size(); ++i) t += std::to_string(flag[i]);
            t += " to ";
            for (std::size_t i = 0; i < flag.size(); ++i) t += std::to_string(flagDopo[i]);
            Fallisci(dove + " moved the result flags from " + t);
        }
        for (std::size_t i = messaggi; i < osservati_->visti.size(); ++i)
            if (!Ammesso(nome, osservati_->visti[i].testo))
                Fallisci(dove + " showed \"" + osservati_->visti[i].testo.substr(0, 160) + "\"");
        if (!fallimenti.empty()) SalvaLavoroDelFallimento("prima-della-conferma.vtr", prima);
    }

    // The job as the window found it, written once into the run's folder
    // when its check fails, to open again where it failed (a long sequence
    // does not replay the same).
    void SalvaLavoroDelFallimento(const char* nome, const std::string& archivio) {
        if (lavoroSalvato_) return;
        lavoroSalvato_ = true;
        const fs::path file = radice_ / nome;
        std::ofstream f(file, std::ios::binary);
        f << archivio;
        std::printf("monkey: the job as the window found it is %s\n", file.string().c_str());
    }

    // ----- the generator ------------------------------------------------------
    Ribbon* Ribbon_() const {
        FrmMain* f = finestre_.Principale();
        return f != nullptr ? f->CommandBars() : nullptr;
    }

    std::size_t Caso(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(caso_); }
    double Frazione() { return std::uniform_real_distribution<double>(0.0, 1.0)(caso_); }

    // What to type into a box: a name box gets a name as often as a value.
    std::string TestoPer(const QWidget* w) {
        if (CasellaNome(w) && Caso(2) == 0) return kNomi[Caso(std::size(kNomi))];
        return kTesti[Caso(std::size(kTesti))];
    }

    static std::string Testo(const QString& s) { return s.toStdString(); }

    static std::string Punto(double x, double y) {
        char b[64];
        std::snprintf(b, sizeof b, "%.3f %.3f", x, y);
        return b;
    }

    // The actions on the widgets of one window.
    void AzioniWidget(QWidget* finestra, std::vector<std::string>& v, bool principale) {
        QWidget* ribbon = principale ? Ribbon_() : nullptr;
        for (QWidget* w : finestra->findChildren<QWidget*>()) {
            if (!Usabile(w)) continue;
            if (ribbon != nullptr && (w == ribbon || ribbon->isAncestorOf(w))) continue;
            const std::string p = Testo(Percorso(w));
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                if (qobject_cast<QTabBar*>(b->parentWidget()) != nullptr) continue;
                v.push_back("click " + p);
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                if (c->count() > 0) v.push_back("combo " + p + " " + std::to_string(Caso(static_cast<std::size_t>(c->count()))));
                // A name box is typed into more often: a window holds one
                // among many controls, and its names are what a user edits.
                if (c->isEditable())
                    for (int k = CasellaNome(c) ? 3 : 1; k > 0; --k) v.push_back("type " + p + " " + TestoPer(c));
            } else if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QAbstractSpinBox*>(w) != nullptr) {
                if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) != nullptr) continue;
                if (qobject_cast<QComboBox*>(w->parentWidget()) != nullptr) continue;
                for (int k = CasellaNome(w) ? 3 : 1; k > 0; --k) v.push_back("type " + p + " " + TestoPer(w));
            } else if (auto* t = qobject_cast<QTabBar*>(w)) {
                if (t->count() > 0) v.push_back("tab " + p + " " + std::to_string(Caso(static_cast<std::size_t>(t->count()))));
            } else if (auto* s = qobject_cast<QSlider*>(w)) {
                v.push_back("slide " + p + " " +
                            std::to_string(s->minimum() + static_cast<int>(Caso(static_cast<std::size_t>(s->maximum() - s->minimum() + 1)))));
            } else if (auto* iv = qobject_cast<QAbstractItemView*>(w)) {
                if (qobject_cast<QHeaderView*>(w) != nullptr) continue;
                if (iv->model() == nullptr || iv->model()->rowCount() == 0) continue;
                v.push_back(std::string(Caso(3) == 0 ? "dclick-item " : "item ") + p + " " +
                            std::to_string(Caso(static_cast<std::size_t>(iv->model()->rowCount()))) + " " +
                            std::to_string(Caso(static_cast<std::size_t>(std::max(1, iv->model()->columnCount())))) +
                            " " + std::to_string(Caso(4)));
            } else if (qobject_cast<pianta::RiquadroPianta*>(w) != nullptr) {
                AzioniTela(p, v);
            }
        }
    }

    // Mouse on a drawing surface: clicks, drags, moves and the wheel.
    void AzioniTela(const std::string& p, std::vector<std::string>& v) {
        const char* tasti[] = {"left", "left", "left", "right", "middle"};
        for (int k = 0; k < 3; ++k) {
            const std::string tasto = tasti[Caso(std::size(tasti))];
            switch (Caso(5)) {
                case 0:
                case 1: v.push_back("mouse-click " + p + " " + Punto(Frazione(), Frazione()) + " " + tasto); break;
                case 2:
                    v.push_back("mouse-drag " + p + " " + Punto(Frazione(), Frazione()) + " " +
                                Punto(Frazione(), Frazione()) + " " + tasto);
                    break;
                case 3: v.push_back("mouse-move " + p + " " + Punto(Frazione(), Frazione())); break;
                default:
                    v.push_back("wheel " + p + " " + Punto(Frazione(), Frazione()) + " " + (Caso(2) ? "120" : "-120"));
            }
        }
    }

    // The temporary folder's paths a file dialog may be given, and the
    // dialog's own proposal.
    std::string SceltaFile(QFileDialog* d) {
        const bool salva = d->acceptMode() == QFileDialog::AcceptSave;
        // Written relative to the run's folder, read as its paths (Fai).
        const std::string corsa(kCartellaCorsa);
        const std::string cartella = corsa + "/lavoro";
        const std::string archivi = corsa + "/archivi";
        std::vector<std::string> scelte;
        if (salva) {
            scelte = {"proposed", cartella + "/salvato-" + std::to_string(Caso(3)) + ".vtr",
                      cartella + "/Esempio_data/geo/in-scambio.vtr", cartella + "/senza-estensione",
                      cartella + "/manca/x.vtr", cartella + "/salvato.rtf", cartella + "/immagine.bmp",
                      cartella + "/immagine.jpg", cartella + "/archivio.str", cartella + "/terreni.trn"};
        } else {
            scelte = {"proposed", archivi + "/Esempio.vtr",
                      archivi + "/troncato.vtr", archivi + "/vuoto.vtr",
                      archivi + "/non-esiste.vtr", archivi + "/Esempio.str", cartella,
                      cartella + "/salvato-0.vtr", cartella + "/archivio.str", cartella + "/terreni.trn"};
        }
        return scelte[Caso(scelte.size())];
    }

    // Now and then a write about to be made is refused by the system: the
    // refusal is asked for as a step of its own, the write follows.
    std::string Scegli() {
        if (!dopo_.empty()) return std::exchange(dopo_, std::string());
        std::string a = ScegliAzione();
        if (!rifiuto_ && Scrive(a) && Caso(3) == 0) {
            const std::size_t n = 1 + Caso(3);
            const char* errore = Caso(2) == 0 ? "ENOSPC" : "EFBIG";
            dopo_ = std::move(a);
            return "refuse-write " + std::to_string(n) + " " + errore;
        }
        return a;
    }

    std::string ScegliAzione() {
        std::vector<std::string> v;
        if (QWidget* pop = QApplication::activePopupWidget()) {
            if (auto* m = qobject_cast<QMenu*>(pop)) {
                const auto azioni = m->actions();
                for (int i = 0; i < azioni.size(); ++i)
                    if (azioni[i]->isEnabled() && !azioni[i]->isSeparator() && azioni[i]->isVisible())
                        v.push_back("menu " + std::to_string(i));
            }
            v.push_back("key popup Escape");
            return v[Caso(v.size())];
        }
        if (std::optional<std::string> a = AzioneRitorno()) return *a;
        if (QWidget* m = QApplication::activeModalWidget()) {
            const QString chiave = ChiaveFinestra(m);
            if (m != modale_) {
                modale_ = m;
                passiNelModale_ = 0;
            }
            ++passiNelModale_;
            const std::string finestra = Testo(Percorso(m));
            // A window that has had its share of steps is answered.
            if (passiNelModale_ > 40 && Caso(2) == 0) return Caso(3) == 0 ? "close " + finestra : "key " + finestra + " Escape";
            if (auto* d = qobject_cast<QFileDialog*>(m)) {
                // The archive a reopen asked for.
                if (!riapri_.empty() && d->acceptMode() == QFileDialog::AcceptOpen &&
                    d->nameFilters().join(QLatin1Char(' ')).contains(QStringLiteral("vtr")))
                    return "file " + finestra + " " + Relativo(std::exchange(riapri_, std::string()));
                // Only paths inside the temporary folder: never browse. The
                // exit's save dialog is often cancelled.
                if (Caso(inUscita_ > 0 ? 2 : 4) == 0) return "key " + finestra + " Escape";
                return "file " + finestra + " " + SceltaFile(d);
            }
            if (qobject_cast<FormVelmora*>(m) != nullptr) {
                // The export folder stays the proposed one, inside the job.
                const char* scelte[] = {"Command1", "Command2"};
                QWidget* b = m->findChild<QWidget*>(QString::fromLatin1(scelte[Caso(2)]));
                if (b != nullptr && Caso(4) != 0) return "click " + Testo(Percorso(b));
                return "key " + finestra + " Escape";
            }
            // The exit's questions are often answered Yes (a save asked for).
            if (auto* b = qobject_cast<QMessageBox*>(m); b != nullptr && inUscita_ > 0 && Caso(2) == 0)
                if (QAbstractButton* si = b->button(QMessageBox::Yes); si != nullptr && Usabile(si))
                    return "click " + Testo(Percorso(si));
            if (qobject_cast<QMessageBox*>(m) == nullptr && Caso(8) == 0)
                if (std::optional<std::string> a = AzioneChiusuraConTesto(m)) return *a;
            v.push_back("key " + finestra + " Return");
            v.push_back("key " + finestra + " Escape");
            if (Caso(10) == 0) v.push_back("close " + finestra);
            AzioniWidget(m, v, false);
            return v[Caso(v.size())];
        }
        modale_ = nullptr;

        // The main window and the windows beside it.
        FrmMain* f = finestre_.Principale();
        const std::size_t genere = Caso(100);
        Ribbon* r = Ribbon_();
        if (r != nullptr && genere < 2 && r->Stato(Id(Comando::Esci)).abilitato)
            return "ribbon " + std::to_string(Id(Comando::Esci));
        if (r != nullptr && genere < 40) {
            // An enabled ribbon command or list entry, as the ribbon shows it.
            for (const ControlloRibbon* c : ControlliDellaTabella(r->Tabella())) {
                if (c->tipo == TipoControllo::TendinaGrande || c->tipo == TipoControllo::TendinaPiccola) continue;
                if (r->Stato(c->id).abilitato) v.push_back("ribbon " + std::to_string(c->id));
            }
            if (!v.empty()) return v[Caso(v.size())];
        }
        if (genere < 60 && f->Picture1()->isVisible()) {
            AzioniTela(Testo(Percorso(f->Picture1())), v);
            return v[Caso(v.size())];
        }
        if (genere < 64) {
            const char* tasti[] = {"Return", "Escape", "Tab", "Delete", "Up", "Down", "PageDown", "F2"};
            return "key " + Testo(Percorso(f)) + " " + tasti[Caso(std::size(tasti))];
        }
        if (genere >= 97)
            if (std::optional<std::string> a = AzioneConfermaSenzaModifica()) return *a;
        // An archive the run saved, opened again through Apri: the run goes
        // on from it.
        if (genere == 96 && r != nullptr && r->Stato(Id(Comando::Apri)).abilitato && !salvati_.empty()) {
            auto k = salvati_.begin();
            std::advance(k, static_cast<long>(Caso(salvati_.size())));
            return "reopen " + Relativo(k->first);
        }
        std::vector<QWidget*> altre;
        for (QWidget* w : FinestreVisibili())
            if (w != f) altre.push_back(w);
        if (genere < 76 && !altre.empty()) {
            QWidget* w = altre[Caso(altre.size())];
            if (Caso(6) == 0)
                if (std::optional<std::string> a = AzioneChiusuraConTesto(w)) return *a;
            AzioniWidget(w, v, false);
            v.push_back("key " + Testo(Percorso(w)) + " Escape");
            if (Caso(6) == 0) v.push_back("close " + Testo(Percorso(w)));
            return v[Caso(v.size())];
        }
        AzioniWidget(f, v, true);
        if (v.empty()) return "key " + Testo(Percorso(f)) + " Escape";
        return v[Caso(v.size())];
    }

    // A job that has lost every stratigraphy gets them back now and then as
    // a user gets them back: the stratigraphy editor opened, its archive of
    // stratigraphies opened (the example's, archivi/Esempio.str) and the
    // editor left with Esci. Without a way back, a run that deleted them
    // early went on for the rest of its steps on a job whose every
    // calculation computes no element, so that no result was ever done to
    // be checked. Each of these steps is an action as any other, written
    // to the sequence; a question on the way is answered as usual.
    std::optional<std::string> AzioneRitorno() {
        QWidget* m = QApplication::activeModalWidget();
        FrmStrat* editor = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<FrmStrat*>(w); d != nullptr && d->isVisible()) editor = d;
        if (editor == nullptr) ritornoLetto_ = false;
        if (!senzaStratigrafie_) return std::nullopt;
        if (auto* d = qobject_cast<QFileDialog*>(m); d != nullptr && d->acceptMode() == QFileDialog::AcceptOpen &&
                                                      d->nameFilters().join(QLatin1Char(' ')).contains(QStringLiteral("str")) &&
                                                      editor != nullptr && Caso(2) == 0) {
            ritornoLetto_ = true;
            return "file " + Testo(Percorso(d)) + " " + std::string(kCartellaCorsa) + "/archivi/Esempio.str";
        }
        if (editor != nullptr && m == editor && Caso(3) == 0) {
            // Esci once the archive was read in this window.
            const bool letto = ritornoLetto_ && Mod.NumStratigrafie > 0;
            QWidget* b = letto ? static_cast<QWidget*>(editor->CommandExit()) : static_cast<QWidget*>(editor->Command2(1));
            if (b != nullptr && Usabile(b)) return "click " + Testo(Percorso(b));
        }
        Ribbon* r = Ribbon_();
        if (m == nullptr && editor == nullptr && r != nullptr && r->Stato(Id(Comando::Stratigrafia)).abilitato &&
            Caso(100) == 0)
            return "ribbon " + std::to_string(Id(Comando::Stratigrafia));
        return std::nullopt;
    }

    // ----- doing an action ----------------------------------------------------
    static Qt::MouseButton Tasto(const std::string& t) {
        if (t == "right") return Qt::RightButton;
        if (t == "middle") return Qt::MiddleButton;
        return Qt::LeftButton;
    }

    static QPoint In(QWidget* w, double x, double y) {
        return QPoint(std::clamp(static_cast<int>(x * w->width()), 0, std::max(0, w->width() - 1)),
                      std::clamp(static_cast<int>(y * w->height()), 0, std::max(0, w->height() - 1)));
    }

    // Whether the widget a step names is there: shown and enabled. Other
    // steps are taken as they come.
    bool Raggiungibile(const std::string& azione) const {
        std::istringstream in(azione);
        std::string verbo, bersaglio;
        in >> verbo;
        static const char* const kSuWidget[] = {"click", "uncheck", "combo", "type", "key", "file", "mouse-click",
                                                 "mouse-drag", "mouse-move", "wheel", "close"};
        // A step recorded while a calculation ran ("in-run
        // PHASE:VALUE:REPORT ...") is taken at that report of its run
        // (Segnalazione), one of the earlier marks ("in-run PHASE:VALUE")
        // at the first report at or past that point of the bar; either is
        // taken (to be found not applicable) once the run is over. One
        // recorded after a run waits for its end.
        const bool inCorsa = verbo == "in-run";
        if (inCorsa) {
            std::string punto;
            in >> punto >> verbo >> bersaglio;
            int fase = 0, valore = 0;
            long segnalazione = 0;
            const int letti = std::sscanf(punto.c_str(), "%d:%d:%ld", &fase, &valore, &segnalazione);
            if (letti < 2) return true;
            QWidget* w = Risolvi(QString::fromStdString(bersaglio));
            auto* c = w != nullptr ? qobject_cast<FrmCalcola*>(w->window()) : nullptr;
            if (c == nullptr) return false;
            if (c->InCorso())
                return (letti == 3 ? c->Segnalazioni() == segnalazione
                                   : PuntoDellaCorsa(c) >= std::make_pair(fase, valore)) &&
                       !Bloccato(w);
            return c->Concluso();
        }
        if (verbo == "plant-stale") return ARiposo(0);
        // The ribbon only while no modal window or list stands over the
        // main window, as it was chosen.
        if (verbo == "ribbon" || verbo == "reopen")
            return !passiDaUtente_ ||
                   (QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr);
        if (std::find_if(std::begin(kSuWidget), std::end(kSuWidget),
                         [&](const char* v) { return verbo == v; }) == std::end(kSuWidget))
            return true;
        in >> bersaglio;
        if (verbo == "key" && bersaglio == "popup") return QApplication::activePopupWidget() != nullptr;
        QWidget* w = Risolvi(QString::fromStdString(bersaglio));
        return w != nullptr && w->isVisible() && w->isEnabled() &&
               (!passiDaUtente_ || (!Bloccato(w) && (CalcoloInCorso(w) != nullptr) == inCorsa));
    }

    // A replay of a run's whole sequence, from its start, recorded with
    // the marks: every step finds the state the run took it in.
    bool DallInizio() const { return passiDaUtente_ && o_.avvioDa.empty() && o_.primoPasso == 0; }

    // The point of the calculation's run under way ({-1, -1}: none).
    static std::pair<int, int> PuntoInAtto() {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<FrmCalcola*>(t); c != nullptr && c->InCorso()) return PuntoDellaCorsa(c);
        return {-1, -1};
    }
    static long SegnalazioneInAtto() {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<FrmCalcola*>(t); c != nullptr && c->InCorso()) return c->Segnalazioni();
        return 0;
    }

    // What the program shows as a replayed step waits: for its failure.
    static std::string StatoAtteso() {
        std::string r;
        if (QWidget* m = QApplication::activeModalWidget()) r += "modal window " + ChiaveFinestra(m).toStdString();
        if (QApplication::activePopupWidget() != nullptr) r += (r.empty() ? "" : ", ") + std::string("a list open");
        if (const auto punto = PuntoInAtto(); punto.first >= 0)
            r += (r.empty() ? "" : ", ") + std::string("a run at ") + std::to_string(punto.first) + ":" +
                 std::to_string(punto.second) + ", report " + std::to_string(SegnalazioneInAtto());
        return r.empty() ? "the main window alone" : r;
    }

    // No modal window, no list and no step under way but the `passi` being
    // taken: where the run plants a stale result.
    bool ARiposo(int passi) const {
        return QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr &&
               profondita_ == passi;
    }

    void Non(const std::string& azione) {
        // In a replay the window may differ: the action is skipped, said so.
        std::fprintf(stderr, "monkey: not applicable at step %ld: %s\n", PassoDellAzione(), azione.c_str());
    }

    void Fai(const std::string& azione) {
        std::istringstream in(azione);
        std::string verbo, bersaglio;
        in >> verbo;
        if (verbo == "in-run") {
            // As recorded, while a calculation runs; its run over, a step
            // that would now do something else.
            std::string punto, resto, dentro;
            in >> punto;
            std::getline(in >> std::ws, resto);
            std::istringstream d(resto);
            d >> dentro >> bersaglio;
            if (CalcoloInCorso(Risolvi(QString::fromStdString(bersaglio))) == nullptr) return Non(azione);
            return Fai(resto);
        }
        // What a modal window or a list stands over takes no input.
        if (passiDaUtente_ && (verbo == "ribbon" || verbo == "reopen") &&
            (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr))
            return Non(azione);
        if (verbo == "ribbon") {
            Long id = 0;
            in >> id;
            Ribbon* r = Ribbon_();
            if (r == nullptr || !r->Scegli(id)) Non(azione);
            return;
        }
        if (verbo == "reopen") {
            // Apri, its file dialog answered with this archive (a question
            // before it answered as any other).
            std::string percorso;
            std::getline(in >> std::ws, percorso);
            Ribbon* r = Ribbon_();
            riapri_ = Assoluto(percorso);
            if (r == nullptr || !r->Scegli(Id(Comando::Apri))) Non(azione);
            riapri_.clear();
            return;
        }
        // A click, drag or wheel on the plan or the graph area of the main
        // window: a view, a selection, an element acquired or shown.
        if (!inSenzaModifica_ && (verbo == "mouse-click" || verbo == "mouse-drag" || verbo == "wheel" ||
                                  verbo == "mouse-move")) {
            std::istringstream a(azione);
            std::string v, b;
            a >> v >> b;
            FrmMain* f = finestre_.Principale();
            QWidget* w = Risolvi(QString::fromStdString(b));
            if (f != nullptr && w != nullptr && (w == f->Picture1() || w == f->PictureGraf()))
                return SenzaModifica("\"" + azione + "\"", [&] { Fai(azione); }, false);
        }
        // As the run planted it: at rest, never inside another step.
        if (verbo == "plant-stale") {
            if (ARiposo(1)) return PiantaStantio(azione);
            piantaNonApplicabile_ = PassoDellAzione();
            return Non(azione);
        }
        if (verbo == "plant-in-place") return PiantaSulPosto(azione);
        if (verbo == "typed-close") return ChiudiConTesto(azione, in);
        if (verbo == "refuse-write") return ArmaRifiuto(azione, in);
        if (verbo == "confirm-unchanged") return ConfermaSenzaModifica(azione, in);
        if (verbo == "menu") {
            int i = 0;
            in >> i;
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (m == nullptr || i < 0 || i >= m->actions().size()) return Non(azione);
            QAction* a = m->actions()[i];
            m->close();
            a->trigger();
            return;
        }
        in >> bersaglio;
        if (verbo == "key" && bersaglio == "popup") {
            if (QWidget* p = QApplication::activePopupWidget()) QTest::keyClick(p, Qt::Key_Escape);
            return;
        }
        QWidget* w = Risolvi(QString::fromStdString(bersaglio));
        if (w == nullptr || (passiDaUtente_ && Bloccato(w))) return Non(azione);
        std::string resto;
        std::getline(in, resto);
        if (!resto.empty() && resto[0] == ' ') resto.erase(0, 1);

        if (verbo == "click") {
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                if (!Usabile(b)) return Non(azione);
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            }
        } else if (verbo == "uncheck") {
            // A click on a check box only when it is checked (replays).
            auto* b = qobject_cast<QAbstractButton*>(w);
            if (b == nullptr || !Usabile(b)) return Non(azione);
            if (b->isChecked()) QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        } else if (verbo == "combo") {
            auto* c = qobject_cast<QComboBox*>(w);
            const int i = std::atoi(resto.c_str());
            if (c == nullptr || i < 0 || i >= c->count()) return Non(azione);
            c->setCurrentIndex(i);
            emit c->activated(i);
        } else if (verbo == "type") {
            w->setFocus(Qt::OtherFocusReason);
            if (auto* l = qobject_cast<QLineEdit*>(w)) l->selectAll();
            else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->selectAll();
            else if (auto* c = qobject_cast<QComboBox*>(w); c != nullptr && c->lineEdit() != nullptr) {
                c->lineEdit()->selectAll();
                w = c->lineEdit();
            }
            QTest::keyClick(w, Qt::Key_Delete);
            // Key by key, with the character as the key's text (any letter,
            // accented ones too).
            for (const QChar ch : QString::fromStdString(resto)) {
                const int tasto = ch.unicode() < 128 ? QChar(ch).toUpper().unicode() : 0;
                QKeyEvent premi(QEvent::KeyPress, tasto, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(w, &premi);
                QKeyEvent rilascia(QEvent::KeyRelease, tasto, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(w, &rilascia);
                if (Risolvi(QString::fromStdString(bersaglio)) == nullptr) break;
            }
        } else if (verbo == "tab") {
            if (auto* t = qobject_cast<QTabBar*>(w)) t->setCurrentIndex(std::atoi(resto.c_str()));
        } else if (verbo == "slide") {
            if (auto* s = qobject_cast<QSlider*>(w)) s->setValue(std::atoi(resto.c_str()));
        } else if (verbo == "item" || verbo == "dclick-item") {
            auto* iv = qobject_cast<QAbstractItemView*>(w);
            if (iv == nullptr || iv->model() == nullptr) return Non(azione);
            std::istringstream r(resto);
            int riga = 0, colonna = 0, profondo = 0;
            r >> riga >> colonna >> profondo;
            QModelIndex i = iv->model()->index(riga, colonna);
            if (!i.isValid()) i = iv->model()->index(riga, 0);
            // Down the tree: the first child, as deep as asked.
            for (int k = 0; k < profondo && i.isValid() && iv->model()->rowCount(i.siblingAtColumn(0)) > 0; ++k)
                i = iv->model()->index(0, i.column(), i.siblingAtColumn(0));
            if (!i.isValid()) return Non(azione);
            iv->scrollTo(i);
            const QRect rett = iv->visualRect(i);
            if (!rett.isValid()) return Non(azione);
            if (verbo == "item")
                QTest::mouseClick(iv->viewport(), Qt::LeftButton, {}, rett.center());
            else
                QTest::mouseDClick(iv->viewport(), Qt::LeftButton, {}, rett.center());
        } else if (verbo == "mouse-click" || verbo == "mouse-drag" || verbo == "mouse-move" || verbo == "wheel") {
            std::istringstream r(resto);
            double x = 0, y = 0;
            r >> x >> y;
            const QPoint a = In(w, x, y);
            if (verbo == "mouse-move") {
                QTest::mouseMove(w, a);
            } else if (verbo == "mouse-click") {
                std::string t;
                r >> t;
                QTest::mouseClick(w, Tasto(t), {}, a);
            } else if (verbo == "mouse-drag") {
                double x2 = 0, y2 = 0;
                std::string t;
                r >> x2 >> y2 >> t;
                const QPoint b = In(w, x2, y2);
                QTest::mousePress(w, Tasto(t), {}, a);
                QMouseEvent muovi(QEvent::MouseMove, (QPointF(a) + QPointF(b)) / 2, w->mapToGlobal(QPointF(a + b) / 2),
                                  Qt::NoButton, Tasto(t), {});
                QApplication::sendEvent(w, &muovi);
                QMouseEvent muovi2(QEvent::MouseMove, QPointF(b), w->mapToGlobal(QPointF(b)), Qt::NoButton, Tasto(t), {});
                QApplication::sendEvent(w, &muovi2);
                // The widget may be gone: a press can open a window.
                if (Risolvi(QString::fromStdString(bersaglio)) == w) QTest::mouseRelease(w, Tasto(t), {}, b);
            } else {
                int delta = 0;
                r >> delta;
                QWheelEvent e(QPointF(a), w->mapToGlobal(QPointF(a)), QPoint(), QPoint(0, delta), Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
                QApplication::sendEvent(w, &e);
            }
        } else if (verbo == "key") {
            const std::map<std::string, Qt::Key> tasti = {
                {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape}, {"Tab", Qt::Key_Tab},
                {"Delete", Qt::Key_Delete}, {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
                {"PageDown", Qt::Key_PageDown}, {"F2", Qt::Key_F2}};
            const auto k = tasti.find(resto);
            if (k == tasti.end()) return Non(azione);
            QTest::keyClick(Fuoco(w->window()), k->second);
        } else if (verbo == "close") {
            w->window()->close();
        } else if (verbo == "file") {
            // The name goes into the dialog's name box whatever has the
            // focus (the dialog's own choice of a file leaves a box that has
            // it as it is), and the dialog is accepted with it: a name
            // the dialog does not take (a folder it moves into, a file it
            // cannot open) leaves it open, and the step says so.
            QPointer<QFileDialog> d = qobject_cast<QFileDialog*>(w);
            if (d.isNull()) return Non(azione);
            resto = Assoluto(resto);
            if (resto != "proposed") {
                const QString nome = QString::fromStdString(resto);
                d->selectFile(nome);
                auto* casella = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (casella == nullptr) return Non(azione);
                casella->setText(nome);
            }
            QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
            if (!d.isNull() && d->isVisible() && d->result() != QDialog::Accepted) Non(azione + " (the dialog stays open)");
        } else {
            Non(azione);
        }
    }

    Applicazione& app_;
    FinestreDesktop& finestre_;
    Opzioni o_;
    fs::path radice_;
    mutable std::map<std::string, FileLetto> letti_;  // see Disco()
    std::mt19937_64 caso_;
    std::ofstream log_;
    // The whole sequence as written so far: its check, its steps and where
    // its end line starts (the next line is written over it).
    Verifica64 verificaLog_;
    long passiLog_ = 0;
    std::streampos fineLog_ = 0;
    void ScriviLog(const std::string& riga) {
        log_.seekp(fineLog_);
        log_ << riga << "\n";
        if (RigaLetta(riga)) verificaLog_.Riga(riga);
        if (!riga.empty() && riga[0] != '#') ++passiLog_;
        fineLog_ = log_.tellp();
        log_ << RigaFine(passiLog_, verificaLog_) << "\n";
        log_.flush();
    }
    // The step each action under way is, by the run's number, the
    // outermost first: an action names its own step also once the steps
    // taken inside it (in a window it opened) have moved the count on.
    std::vector<long> passiInCorso_;
    long PassoDellAzione() const { return passiInCorso_.empty() ? PassoCorsa() : passiInCorso_.back(); }
    std::deque<std::string> copione_;
    bool programmato_ = false;
    bool allaSegnalazione_ = false;  // a step taken at a report of a calculation's run
    double prossimaQuota_ = 0;       // the share of the run's bar at which the run takes its next step
    bool chiusura_ = false;
    bool finito_ = false;
    int profondita_ = 0;
    // The event-loop level at which each action under way started, the
    // outermost first.
    std::vector<int> livelli_;
    int tentativiChiusura_ = 0;
    QWidget* modale_ = nullptr;
    int passiNelModale_ = 0;
    long long avvio_ = 0;
    bool controlloDovuto_ = false;
    long passoUltimoCalcolo_ = 0;
    bool modaleAperto_ = false;
    bool piantato_ = false;
    // A stale result asked for (--plant-stale, or a replay's plant-stale
    // step), the step it was planted at (0: none yet) and whether a result
    // check found it: a run that asked for one passes neither without it
    // nor with it unfound (VerificaPianta).
    bool piantaChiesta_ = false;
    long passoPianta_ = 0;
    bool piantaTrovata_ = false;
    long piantaNonApplicabile_ = 0;  // a replay's plant-stale step found not applicable
    bool senzaStratigrafie_ = false;  // the job, outside any window, has no stratigraphy
    bool ritornoLetto_ = false;       // the editor open now has read the example's archive
    // The project archives the run saved: their bytes as written and the
    // archive an open of each must give back (ArchivioComeAperto).
    struct Salvato {
        std::shared_ptr<const std::string> byte;
        std::string atteso;
    };
    std::map<std::string, Salvato> salvati_;
    std::string riapri_;  // the archive a reopen under way asks for
    // An archive the run saved, asked for in the open dialog, and the job
    // its open must give.
    std::optional<std::pair<std::string, std::string>> riapertura_;
    // A project archive read by Apri, until the program is at rest: its
    // path and whether it was read whole.
    struct Lettura {
        std::string percorso;
        bool completa = false;
    };
    std::optional<Lettura> lettura_;
    std::string ultimoControllato_;  // the archive of the job last found as its results say
    // Of the archive last opened, for each family: where what it showed
    // differed from what its calculation gave then (Differenze).
    std::map<std::string, std::string> aperti_;
    // The exit under way (its questions and dialogs are answered inside it).
    int inUscita_ = 0;
    int attesaCopione_ = 0;   // ticks a replayed step waited for its widget
    long long inizioAttesa_ = 0;  // when a replayed step began to wait, or a run's bar last moved
    std::pair<int, int> puntoAttesa_{-1, -1};  // the point of the run under way as last seen
    std::size_t messaggiLetti_ = 0;  // the messages looked at for a lost soil
    // The jobs kept for a replay's start: the step after which each was
    // taken and its folder, the older first; every action since the older
    // (since the run's start before there are two), from step
    // passoAzioniDa_ on.
    std::deque<std::pair<long, fs::path>> istantanee_;
    std::vector<std::string> azioniDa_;
    long passoAzioniDa_ = 0;
    std::vector<std::string> righeArchivio_;  // a replay's "# archive:" lines
    // What the program showed at the start, before the first step (Schermo).
    std::optional<std::string> schermoAvvio_;
    // A step is taken only where a user could take it: not into a window
    // that a modal window or a list stands over, and a step into a
    // calculation window marked "in-run" when taken while its run went on
    // (every run now; a replay whose file says so: older files were
    // recorded without the marks, and their steps are taken as soon as
    // their window is there).
    static constexpr const char* kPassiDaUtente = "# steps: as a user takes them";
    bool passiDaUtente_ = true;
    // The windows beside the main one, with the job as each found it.
    std::vector<std::pair<QPointer<QWidget>, std::string>> aperte_;
    std::string archivioPassoPrima_;  // the job at the start of the step before
    std::optional<ChiusuraInAttesa> chiusuraInAttesa_;
    std::optional<RifiutoInAttesa> rifiuto_;
    std::string dopo_;  // the action a refusal was asked for before
    bool confermaInCorso_ = false;  // a confirm without a change answers its window
    bool inSenzaModifica_ = false;  // a step that is no edit and no run under way
    bool lavoroSalvato_ = false;    // the job of a failed check written once

public:
    InterfacciaMessaggi* messaggiQt_ = nullptr;
};

// ---------------------------------------------------------------------------

constexpr const char* kUso =
    "usage: vantora-monkey --start job|archive [--seed N] [--steps N] [--replay FILE] "
    "[--step-limit SECONDS] [--memory-limit MB] [--keep DIR] [--minutes N] [--check-every N] "
    "[--plant-stale STEP]\n";

constexpr const char* kOpzioni =
    "Drives the desktop program (offscreen) through random user actions and checks it after every step.\n"
    "  --start job|archive  the example job in launch mode 3 (job, the default) or a project archive\n"
    "                       saved from it, in launch mode 0 (archive)\n"
    "  --seed N             the seed of the random actions (default 1)\n"
    "  --steps N            how many actions to take (default 300)\n"
    "  --replay FILE        take the actions of FILE (replay.txt or monkey-actions.txt of a run)\n"
    "                       instead of random ones; FILE names its start, its seed and the run's\n"
    "                       --check-every, --step-limit and --memory-limit (given here, they win)\n"
    "                       and the plant of a planted run; a FILE that does not fit itself (cut\n"
    "                       short, a line changed since), its start or its kept job is refused\n"
    "  --step-limit SECONDS a step that takes longer fails the run as a hang (default 120)\n"
    "  --memory-limit MB    a process larger than this fails the run (default 6144)\n"
    "  --keep DIR           run in DIR and keep it; otherwise a temporary folder, kept only when\n"
    "                       the run fails. DIR is made when it is not there; one that is there\n"
    "                       must be empty or hold an earlier run of vantora-monkey (which is\n"
    "                       emptied first): any other folder is refused and left as it is\n"
    "  --minutes N          stop taking actions after N minutes, then make the final checks\n"
    "                       (default 0: no limit)\n"
    "  --check-every N      check every result flagged done against its calculation every N steps\n"
    "                       (default 250; 0: no such checks)\n"
    "  --plant-stale STEP   from STEP on, change an input of a done result without clearing it:\n"
    "                       the run must fail (a test of the check itself). It needs the result\n"
    "                       checks (not --check-every 0) and a STEP within --steps, and goes with\n"
    "                       no --replay; a run that planted nothing, or whose checks missed it, fails\n"
    "  -h, --help           print this help and exit\n"
    "Exit status: 0 passed, 1 failed (the run's folder, its replay file and the whole sequence are\n"
    "named on the last lines), 2 bad usage or a run that could not start (its folder refused or\n"
    "not made, its job not prepared, its replay file refused: the reason on standard error).\n";

int Uso(const char* perche) {
    std::fprintf(stderr, "%s\n%s", perche, kUso);
    return 2;
}

// The mark of a run's folder, written first into it and, as the run ends,
// with the list of everything the run left there (SegnaCorsa): --keep
// empties a folder only of what that list names, as it names it. The mark
// alone proves nothing (it may have been copied, or the user may have put
// a file of their own into the run's folder since).
constexpr const char* kSegnoCorsa = ".vantora-monkey-run";
constexpr const char* kTestaSegno =
    "The folder of a vantora-monkey run: a later run kept here (--keep) removes what this list names,\n"
    "and refuses the folder when it holds anything else.\n";

// A name of the list: '%', CR and LF written as %25, %0D and %0A.
std::string NomeInElenco(const std::string& nome) {
    std::string r;
    for (const char c : nome) {
        if (c == '%') r += "%25";
        else if (c == '\r') r += "%0D";
        else if (c == '\n') r += "%0A";
        else r += c;
    }
    return r;
}

// The name a line of the list gives.
std::string NomeDaElenco(const std::string& scritto) {
    std::string r;
    for (std::size_t i = 0; i < scritto.size(); ++i) {
        if (scritto[i] == '%' && i + 2 < scritto.size()) {
            r += static_cast<char>(std::strtol(scritto.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            r += scritto[i];
        }
    }
    return r;
}

// What tells a file, link or other entry as it stands from the same entry
// written again since: its size, its modification time, its node (device
// and inode: a file replaced by a rename has a new one) and its change
// time (which a write, a rename onto it or a new mode moves, and which no
// user can put back as touch -d puts back the modification time), times in
// nanoseconds as lstat gives them; with `contenuto`, a regular file's
// bytes too (FNV-1a of 64 bits, "-" for other kinds). Empty when the file
// cannot be read.
std::string StatoVoce(const fs::path& p, const struct stat& st, bool contenuto) {
    const auto ns = [](const timespec& t) {
        return std::to_string(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    };
    std::string r = std::to_string(st.st_size) + " " + ns(st.st_mtim) + " " +
                    std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
                    std::to_string(static_cast<unsigned long long>(st.st_ino)) + " " + ns(st.st_ctim);
    if (!contenuto) return r;
    if (!S_ISREG(st.st_mode)) return r + " -";
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::uint64_t h = 14695981039346656037ULL;
    char blocco[65536];
    while (in.read(blocco, sizeof blocco) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            h ^= static_cast<unsigned char>(blocco[i]);
            h *= 1099511628211ULL;
        }
        if (!in) break;
    }
    if (in.bad()) return {};
    char testo[17];
    std::snprintf(testo, sizeof testo, "%016llx", static_cast<unsigned long long>(h));
    return r + " " + testo;
}

// What the run left in `radice`, one line an entry, sorted: "D NAME" a
// folder, "F WHAT NAME" a file, "L WHAT NAME" a link, "O WHAT NAME"
// anything else, WHAT being the entry as it stands (StatoVoce, with the
// content): its size, modification time, node, change time and bytes;
// NAME relative to the folder, with "/". The mark is not listed. An entry
// that cannot be examined is "? NAME", which matches nothing.
std::map<std::string, std::string> ElencoCorsa(const fs::path& radice) {
    std::map<std::string, std::string> elenco;  // NAME -> the line
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(radice, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string nome = NomeInElenco(it->path().lexically_relative(radice).generic_string());
        if (nome == kSegnoCorsa || nome == std::string(kSegnoCorsa) + ".new") continue;
        struct stat st {};
        if (lstat(it->path().c_str(), &st) != 0) {
            elenco[nome] = "? " + nome;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            elenco[nome] = "D " + nome;
            continue;
        }
        const char tipo = S_ISREG(st.st_mode) ? 'F' : S_ISLNK(st.st_mode) ? 'L' : 'O';
        const std::string com = StatoVoce(it->path(), st, true);
        elenco[nome] = com.empty() ? "? " + nome : std::string(1, tipo) + " " + com + " " + nome;
    }
    return elenco;
}

// The mark of the run's folder with the list of what the run left there,
// written beside it and renamed into place.
void SegnaCorsa(const fs::path& radice) {
    std::error_code ec;
    if (!fs::is_directory(radice, ec)) return;
    const fs::path nuovo = radice / (std::string(kSegnoCorsa) + ".new");
    {
        std::ofstream out(nuovo, std::ios::binary | std::ios::trunc);
        out << kTestaSegno;
        for (const auto& [nome, riga] : ElencoCorsa(radice)) out << riga << "\n";
        if (!out) return;
    }
    fs::rename(nuovo, radice / kSegnoCorsa, ec);
}

// The folder of --keep made ready for a run: made (with the folders above
// it) when it is not there, taken as it is when empty, emptied when it
// holds an earlier run of this user's and nothing else: every entry in it
// named by the list of its mark (SegnaCorsa) as the list names it (its
// kind, and a file's size, times, node and bytes). Any other folder, and a link to one,
// is refused and left as it is, naming the first entry that is not the
// run's. Empty when the folder is ready, otherwise why it is not.
std::string PreparaCartellaTenuta(const fs::path& cartella) {
    std::error_code ec;
    const fs::file_status collegamento = fs::symlink_status(cartella, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return "it cannot be examined: " + ec.message();
    if (fs::is_symlink(collegamento))
        return "it is a symbolic link; give the folder itself. Nothing was touched";
    const fs::file_status stato = fs::status(cartella, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return "it cannot be examined: " + ec.message();
    if (!fs::exists(stato)) {
        fs::create_directories(cartella, ec);
        return ec ? "it cannot be made: " + ec.message() : std::string();
    }
    if (!fs::is_directory(stato)) return "it is not a folder";
    std::vector<std::string> voci;
    bool segnata = false;
    for (auto it = fs::directory_iterator(cartella, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        voci.push_back(it->path().filename().string());
        std::error_code e2;
        if (it->path().filename() == kSegnoCorsa && it->is_regular_file(e2) && !it->is_symlink(e2)) segnata = true;
    }
    if (ec) return "it cannot be read: " + ec.message();
    if (voci.empty()) return {};
    std::sort(voci.begin(), voci.end());
    if (!segnata)
        return "it is not empty and holds no earlier run of vantora-monkey (no " + std::string(kSegnoCorsa) +
               " in it; it holds " + voci.front() +
               "), so it is not emptied; nothing in it was touched. Give a folder that is empty, not there "
               "yet, or kept by an earlier run";
    const fs::path segno = cartella / kSegnoCorsa;
    if (struct stat st {}; stat(segno.c_str(), &st) != 0 || st.st_uid != geteuid())
        return "its " + std::string(kSegnoCorsa) + " is another user's: that run is not this user's to empty; "
               "nothing in it was touched";
    // The list of the mark, and the folder as it is now.
    std::set<std::string> elencate;
    {
        std::ifstream in(segno, std::ios::binary);
        std::string riga;
        while (std::getline(in, riga))
            if (riga.size() > 2 && riga[1] == ' ' && std::string_view("DFLO").find(riga[0]) != std::string_view::npos)
                elencate.insert(riga);
    }
    const std::map<std::string, std::string> ora = ElencoCorsa(cartella);
    for (const auto& [nome, riga] : ora)
        if (!elencate.contains(riga))
            return "it holds " + nome +
                   ", which the earlier run of vantora-monkey kept there did not leave as it is now (the list in " +
                   kSegnoCorsa +
                   " does not name it so; a run that was killed leaves no such list), so the folder is not "
                   "emptied; nothing in it was touched. Move that file out of it, or give another folder";
    // Only what the list names: the files first, each folder once empty, the
    // mark last, so that a folder not emptied whole is still known as a
    // run's.
    for (auto it = ora.rbegin(); it != ora.rend(); ++it) {
        const std::string nome = NomeDaElenco(it->first);
        fs::remove(cartella / nome, ec);
        if (ec) return "the earlier run in it cannot be emptied: " + (cartella / nome).string() + ": " + ec.message();
    }
    fs::remove(segno, ec);
    if (ec) return "the earlier run in it cannot be emptied: " + segno.string() + ": " + ec.message();
    return {};
}

// The files of a tree as they stand, to prove nothing changed: their size,
// times and node (StatoVoce; the change time moves with any write, whatever
// is done to the modification time after it, so the bytes of the
// program's folder are not read twice a run).
std::map<std::string, std::string> Fotografia(const fs::path& radice) {
    std::map<std::string, std::string> f;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(radice, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat st {};
        if (lstat(it->path().c_str(), &st) != 0) {
            f[it->path().string()] = "?";
            continue;
        }
        if (!S_ISDIR(st.st_mode)) f[it->path().string()] = StatoVoce(it->path(), st, false);
    }
    return f;
}

long MemoriaResidenteMB() {
    std::ifstream in("/proc/self/statm");
    long totale = 0, residente = 0;
    in >> totale >> residente;
    return residente * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

}  // namespace

// The bounds of the numeric options, on the command line and in a replay
// file alike.
constexpr long kMassimoConteggio = 1000000000L;
struct LimitiOpzione {
    const char* nome;
    long minimo, massimo;
    const char* cosa;
};
constexpr LimitiOpzione kLimiti[] = {
    {"steps", 0, kMassimoConteggio, "a whole number of steps from 0"},
    {"step-limit", 1, 1000000, "a whole number of seconds from 1"},
    {"memory-limit", 1, 1L << 30, "a whole number of MB from 1"},
    {"minutes", 0, 1000000, "a whole number of minutes from 0 (0: no limit)"},
    {"check-every", 0, kMassimoConteggio, "a whole number of steps from 0 (0: no result checks)"},
    {"plant-stale", 1, kMassimoConteggio, "a step of the run, a whole number from 1"},
    {"from step", 0, kMassimoConteggio, "a step of the run, a whole number from 0"},
};
const LimitiOpzione& Limiti(std::string_view nome) {
    return *std::find_if(std::begin(kLimiti), std::end(kLimiti), [&](const LimitiOpzione& l) { return nome == l.nome; });
}
template <typename T>
bool ValoreOpzione(std::string_view nome, const std::string& testo, T& valore) {
    const LimitiOpzione& l = Limiti(nome);
    long v = 0;
    if (!Intero(testo, l.minimo, l.massimo, v)) return false;
    valore = static_cast<T>(v);
    return true;
}

// The replay file `o.replay` read into the options (its start, its seed,
// the options of the run it came from unless the command line gives them,
// the run's step it starts after) and checked before the run's folder is
// made: against itself (its end line, when its head says it has one), its
// kept job and the source tree. Empty when it fits, otherwise why not,
// naming the line.
std::string LeggiReplay(Opzioni& o, const std::set<std::string>& date, std::optional<unsigned long long>& semeDelFile,
                        bool& piantaNelFile) {
    std::ifstream in(o.replay, std::ios::binary);
    if (!in) return "it cannot be read";
    const bool semeDato = date.contains("--seed");
    Verifica64 verifica;
    long n = 0, passi = 0, rigaFine = 0, rigaMarca = 0, rigaDa = 0, rigaInizio = 0, rigaTenuto = 0;
    std::string fine, tenuto;
    const auto linea = [](long k) { return "line " + std::to_string(k) + ": "; };
    for (std::string riga; std::getline(in, riga);) {
        ++n;
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        if (rigaFine > 0) {
            if (!riga.empty() && riga[0] != '#')
                return linea(n) + "a step after the file's end line (line " + std::to_string(rigaFine) + ")";
            continue;
        }
        if (riga.starts_with("# end: ")) {
            rigaFine = n;
            fine = riga;
            continue;
        }
        if (RigaLetta(riga)) verifica.Riga(riga);
        if (!riga.empty() && riga[0] != '#') {
            ++passi;
            if (riga == "plant-stale") piantaNelFile = true;
            continue;
        }
        if (riga == kMarcaFine) rigaMarca = n;
        // "# seed: N": the seed of the run it came from, the one its
        // lines name (unless --seed says otherwise).
        if (riga.starts_with("# seed: ")) {
            unsigned long long seme = 0;
            if (!Intero(riga.substr(8), 0ULL, ~0ULL, seme)) return linea(n) + "the seed is not a whole number from 0";
            if (!semeDato) semeDelFile = seme;
        }
        // The options of the run it came from, unless the command line
        // gives them; and the run's step its first action followed.
        for (const char* nome : {"check-every", "step-limit", "memory-limit", "plant-stale", "from step"}) {
            const std::string testa = std::string("# ") + nome + ": ";
            if (!riga.starts_with(testa)) continue;
            const std::string valore = riga.substr(testa.size());
            long v = 0;
            if (!ValoreOpzione(nome, valore, v))
                return linea(n) + "\"" + valore + "\" is no value of " + nome + " (" + Limiti(nome).cosa + ")";
            const bool dato = date.contains(std::string("--") + nome);
            if (std::string_view(nome) == "check-every" && !dato) o.ogniControllo = v;
            if (std::string_view(nome) == "step-limit" && !dato) o.limitePasso = static_cast<int>(v);
            if (std::string_view(nome) == "memory-limit" && !dato) o.limiteMemoria = v;
            if (std::string_view(nome) == "plant-stale") o.piantaDellaCorsa = v;
            if (std::string_view(nome) == "from step") {
                o.primoPasso = v;
                rigaDa = n;
            }
        }
        // Older replay files name it in their comment only.
        if (const std::size_t k = riga.find(" start, seed ");
            riga.starts_with("# The job as it stood") && k != std::string::npos && !semeDato && !semeDelFile)
            semeDelFile = std::strtoull(riga.c_str() + k + 13, nullptr, 10);
        // "# archive: PATH": a file of the source tree its steps open.
        if (riga.starts_with("# archive: ")) {
            std::error_code ec;
            const fs::path da = fs::path(VANTORA_SORGENTI) / riga.substr(11);
            if (!fs::is_regular_file(da, ec))
                return linea(n) + "the archive it names, " + da.string() + ", is not there";
        }
        if (riga.starts_with("# kept job: ")) {
            tenuto = riga.substr(12);
            rigaTenuto = n;
        }
        // "# start: job|archive", or "# start: archive FILE NAME": the job
        // kept in FILE (beside the replay file), opened as NAME of the
        // run's folder.
        if (riga.starts_with("# start: ")) {
            std::istringstream r(riga.substr(9));
            std::string file, nome;
            r >> o.partenza >> file >> nome;
            rigaInizio = n;
            if (o.partenza != "job" && o.partenza != "archive")
                return linea(n) + "the start is job or archive, not \"" + o.partenza + "\"";
            o.avvioDa.clear();
            if (!file.empty()) {
                if (o.partenza != "archive") return linea(n) + "a kept job is opened as an archive start, not a job start";
                o.avvioDa = fs::path(o.replay).parent_path() / file;
                o.nomeAvvio = nome.empty() ? "lavoro/ripresa.vtr" : nome;
                if ((o.nomeAvvio.rfind("lavoro/", 0) != 0 && o.nomeAvvio.rfind("archivi/", 0) != 0) ||
                    o.nomeAvvio.find("..") != std::string::npos)
                    return linea(n) + "the start names a job outside the work folder: " + nome;
            }
        }
    }
    if (in.bad()) return "it cannot be read to its end";
    // The file against itself.
    if (rigaMarca > 0 && rigaFine == 0)
        return "it ends at line " + std::to_string(n) + " without the end line its head promises (line " +
               std::to_string(rigaMarca) + "): the file was cut short";
    if (rigaFine > 0) {
        long contati = -1;
        char controllo[17] = {};
        if (std::sscanf(fine.c_str(), "# end: %ld steps, check %16[0-9a-f]", &contati, controllo) != 2)
            return linea(rigaFine) + "the end line is not \"# end: N steps, check C\"";
        if (contati != passi)
            return linea(rigaFine) + "the end line counts " + std::to_string(contati) + " steps, the file holds " +
                   std::to_string(passi) + ": steps were taken out or put in since the run wrote it";
        if (verifica.Testo() != controllo)
            return linea(rigaFine) + "the file's steps and \"# KEY:\" lines do not give the end line's check: a "
                   "line was changed since the run wrote it";
    }
    // Against its start and its kept job.
    if (o.primoPasso > 0 && o.avvioDa.empty())
        return linea(rigaDa) + "the file starts after step " + std::to_string(o.primoPasso) +
               " of a run, but its start (" + (rigaInizio > 0 ? linea(rigaInizio) : std::string("none")) +
               ") names no kept job to start from: it is the whole sequence of a replay from a kept job, which "
               "holds the steps after that job only; replay the file that replay took, its kept job beside it";
    if (!o.avvioDa.empty()) {
        const fs::path cartella = o.avvioDa.parent_path();
        std::error_code ec;
        if (!fs::is_regular_file(o.avvioDa, ec))
            return linea(rigaInizio) + "the kept job it starts from, " + o.avvioDa.string() + ", is not there";
        if (const fs::path nome = cartella / "nome.txt"; fs::exists(nome, ec)) {
            std::string scritto = LeggiTesto(nome);
            while (!scritto.empty() && (scritto.back() == '\n' || scritto.back() == '\r')) scritto.pop_back();
            if (scritto != o.nomeAvvio)
                return linea(rigaInizio) + "the file starts from the job " + o.nomeAvvio + ", but the kept job beside it (" +
                       nome.string() + ") is " + scritto + ": another run's kept job";
        }
        if (!tenuto.empty()) {
            const std::string ora = VerificaCartella(cartella);
            if (ora != tenuto)
                return linea(rigaTenuto) + "the kept job beside it (" + cartella.string() + ", check " + ora +
                       ") is not the one the file was written with (check " + tenuto +
                       "): another run's kept job, or one changed since";
        }
    }
    return {};
}

int Corsa(int argc, char** argv) {
    Opzioni o;
    std::set<std::string> date;  // the options the command line gives
    std::optional<unsigned long long> semeDelFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto valore = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        date.insert(a);
        if (a == "--help" || a == "-h") {
            std::fputs(kUso, stdout);
            std::fputs(kOpzioni, stdout);
            return 0;
        }
        // A numeric option takes a whole number within its bounds, nothing
        // else: anything else is bad usage, never a value made up.
        std::string male;
        const auto numero = [&](const char* nome, auto& dove) {
            if (!ValoreOpzione(nome, v, dove)) male = a + " \"" + v + "\": give " + Limiti(nome).cosa;
        };
        if (a == "--start" && valore(v)) o.partenza = v;
        else if (a == "--seed" && valore(v)) {
            if (!Intero(v, 0ULL, ~0ULL, o.seme)) male = "--seed \"" + v + "\": give a whole number from 0";
        }
        else if (a == "--steps" && valore(v)) numero("steps", o.passi);
        else if (a == "--replay" && valore(v)) o.replay = fs::absolute(v).string();
        else if (a == "--step-limit" && valore(v)) numero("step-limit", o.limitePasso);
        else if (a == "--memory-limit" && valore(v)) numero("memory-limit", o.limiteMemoria);
        else if (a == "--keep" && valore(v)) o.tieni = v;
        else if (a == "--minutes" && valore(v)) numero("minutes", o.minuti);
        else if (a == "--check-every" && valore(v)) numero("check-every", o.ogniControllo);
        else if (a == "--plant-stale" && valore(v)) numero("plant-stale", o.piantaAl);
        else return Uso(("unknown argument " + a).c_str());
        if (!male.empty()) return Uso(male.c_str());
    }
    if (o.partenza != "job" && o.partenza != "archive") return Uso("--start is job or archive");
    bool piantaNelFile = false;  // a replay file with a planted stale result
    if (!o.replay.empty()) {
        if (const std::string perche = LeggiReplay(o, date, semeDelFile, piantaNelFile); !perche.empty()) {
            std::fprintf(stderr, "vantora-monkey: the replay file %s, %s; nothing was replayed\n", o.replay.c_str(),
                         perche.c_str());
            return 2;
        }
    }
    // A planted stale result tests the result check: options under which
    // no check can find it, or the plant cannot come, are bad usage.
    if (o.piantaAl > 0 && !o.replay.empty())
        return Uso("--plant-stale does not go with --replay: a replay takes its file's steps (the file of a "
                   "planted run plants where the run did)");
    if ((o.piantaAl > 0 || piantaNelFile || o.piantaDellaCorsa > 0) && o.ogniControllo <= 0)
        return Uso("a planted stale result needs the result checks that must find it, and --check-every 0 "
                   "turns them off: give --check-every N (N > 0) or leave it out");
    if (o.piantaAl > o.passi)
        return Uso(("--plant-stale " + std::to_string(o.piantaAl) + " comes after the run's last step (--steps " +
                    std::to_string(o.passi) + "): nothing would be planted")
                       .c_str());
    semeUsato = semeDelFile ? *semeDelFile : o.seme;
    partenzaUsata = o.partenza;
    passoDiPartenza = o.primoPasso;

    // Everything the program writes goes into one temporary folder.
    fs::path radice;
    if (!o.tieni.empty()) {
        std::error_code ec;
        radice = fs::absolute(o.tieni, ec);
        const std::string motivo = ec ? ec.message() : PreparaCartellaTenuta(radice);
        if (!motivo.empty()) {
            std::fprintf(stderr, "vantora-monkey: --keep %s: %s\n", o.tieni.c_str(), motivo.c_str());
            return 2;
        }
    } else {
        std::string modello = (fs::temp_directory_path() / "vantora-monkey-XXXXXX").string();
        if (mkdtemp(modello.data()) == nullptr) return Uso("no temporary folder");
        radice = modello;
    }
    // The mark first, its list as the run ends, however it ends.
    std::ofstream(radice / kSegnoCorsa, std::ios::binary) << kTestaSegno;
    if (!fs::is_regular_file(radice / kSegnoCorsa)) {
        std::fprintf(stderr, "vantora-monkey: the run's folder %s cannot be written\n", radice.c_str());
        return 2;
    }
    radiceCorsa = radice.string();
    struct ElencoAllaFine {
        ~ElencoAllaFine() {
            if (!radiceCorsa.empty()) SegnaCorsa(radiceCorsa);
        }
    } elencoAllaFine;
    for (const char* c : {"config", "home", "lavoro", "archivi", "xdg"}) fs::create_directories(radice / c);
    sequenzaIntera = (radice / "monkey-actions.txt").string();
    setenv("VANTORA_CONFIG_DIR", (radice / "config").c_str(), 1);
    setenv("HOME", (radice / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (radice / "xdg").c_str(), 1);
    setenv("XDG_DATA_HOME", (radice / "xdg").c_str(), 1);
    setenv("XDG_CACHE_HOME", (radice / "xdg").c_str(), 1);
    setenv("TMPDIR", (radice / "xdg").c_str(), 1);
    fs::create_directories(radice / "xdg" / "runtime");
    fs::permissions(radice / "xdg" / "runtime", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (radice / "xdg" / "runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The desktop's opener, first on the PATH: it notes the document asked
    // for and opens nothing, so that a run starts no program of the desktop.
    fs::create_directories(radice / "bin");
    std::ofstream(radice / "bin" / "xdg-open", std::ios::binary)
        << "#!/bin/sh\n# The desktop's opener of a monkey run: the document is noted, nothing opens.\n"
           "printf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/../documenti-aperti.txt\"\n";
    fs::permissions(radice / "bin" / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    setenv("PATH", ((radice / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")).c_str(), 1);
    fs::current_path(radice / "home");

    const fs::path esempio = fs::path(VANTORA_SORGENTI) / "data" / "examples" / "Esempio_data";
    const fs::path programma = VANTORA_PROGRAMMA;
    const auto fotoEsempio = Fotografia(esempio);
    const auto fotoProgramma = Fotografia(programma);
    fs::copy(esempio, radice / "lavoro" / "Esempio_data", fs::copy_options::recursive);
    const std::string scambio = (radice / "lavoro" / "Esempio_data" / "geo").string() + "/";

    // A project archive of the example job with its results, saved by the
    // headless program from a separate copy, and two damaged ones, for the
    // open dialog of either start: a job start that has lost its
    // stratigraphies gets a job with results back only by opening one. Beside
    // them, the archives a replay names (Avvia).
    const fs::path copia = radice / "archivi" / "sorgente";
    fs::create_directories(copia);
    fs::copy(esempio, copia / "Esempio_data", fs::copy_options::recursive);
    const fs::path archivio = radice / "archivi" / "Esempio.vtr";
    {
        QProcess calc;
        calc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        calc.start(QStringLiteral(VANTORA_CALC),
                   {QStringLiteral("--run"), QStringLiteral("1"), QStringLiteral("--run"), QStringLiteral("2"),
                    QStringLiteral("--run"), QStringLiteral("4"), QStringLiteral("--save-archive"),
                    QString::fromStdString(archivio.string()), QStringLiteral("--"),
                    QString::fromStdString("inter_geot" + (copia / "Esempio_data" / "geo").string() + "/")});
        if (!calc.waitForFinished(600000) || calc.exitCode() != 0 || !fs::exists(archivio)) {
            std::fprintf(stderr, "monkey: the archive of the example job could not be made\n");
            return 2;
        }
    }
    {
        std::ifstream in(archivio, std::ios::binary);
        const std::string tutto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(radice / "archivi" / "troncato.vtr", std::ios::binary) << tutto.substr(0, tutto.size() / 3);
        std::ofstream(radice / "archivi" / "vuoto.vtr", std::ios::binary) << "";
    }

    std::vector<std::string> argomenti;
    if (o.partenza == "job") {
        argomenti.push_back("inter_geot" + scambio);
    } else if (!o.avvioDa.empty()) {
        // The kept job, with the settings and the work files kept with it.
        const fs::path kept = o.avvioDa.parent_path();
        std::error_code ec;
        const auto modo = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        if (fs::exists(kept / "config")) fs::copy(kept / "config", radice / "config", modo, ec);
        // The folders kept whole, as the run had them (again once the job
        // is open: Scimmia::PartenzaComeLaCorsa); a job kept before they
        // were, its work files over the new folder's.
        if (const auto cartelle = CartelleTenute(kept))
            for (const std::string& c : *cartelle) {
                if (!ec) Rispecchia(kept / c, radice / c, ec);
            }
        else if (!ec && fs::exists(kept / "lavoro"))
            fs::copy(kept / "lavoro", radice / "lavoro", modo, ec);
        fs::create_directories((radice / o.nomeAvvio).parent_path());
        if (!ec) fs::copy_file(o.avvioDa, radice / o.nomeAvvio, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "monkey: the replay's start %s cannot be copied: %s\n", o.avvioDa.c_str(),
                         ec.message().c_str());
            return 2;
        }
        argomenti.push_back((radice / o.nomeAvvio).string());
    } else {
        fs::copy_file(archivio, radice / "lavoro" / "Esempio.vtr");
        argomenti.push_back((radice / "lavoro" / "Esempio.vtr").string());
    }

#ifdef VANTORA_MONKEY_SANITIZER
    __sanitizer_set_death_callback(AllaMorte);
#endif

    int esitoFinale = 0;
    {
        int argcQt = 1;
        Applicazione app(argcQt, argv);
        QApplication::setApplicationName(QStringLiteral("Vantora"));
        QApplication::setQuitOnLastWindowClosed(false);
        ImpostaCartellaProgramma(programma.string());
        ApriDocumenti documenti;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &documenti, "Apri");

        MessaggiQt messaggiQt;
        MessaggiOsservati messaggi(messaggiQt);
        ImpostaMessaggi(&messaggi);
        CollegaTuttiServizi();
        FinestreDesktop finestre;
        finestre.Collega();
        CollegaLavoro([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        CollegaRelazione([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        CollegaImpostazioni([&finestre] { return static_cast<QWidget*>(finestre.Principale()); });
        SceltaOsservata scelta(SceltaInUso());
        ImpostaSceltaFile(&scelta);

        const StatoAvvio stato = Main(RigaComandoDaArgomenti(argomenti));
        if (stato.finestra != FinestraIniziale::Principale) {
            std::fprintf(stderr, "monkey: the program did not open its main window\n");
            return 2;
        }
        FrmMain* principale = finestre.Principale();
        principale->resize(1280, 860);
        // The job's stratigraphies as the editor saves them: an archive a
        // run may open in the editor (see AzioneRitorno).
        if (const Esito e = SalvaFileStratigrafie((radice / "archivi" / "Esempio.str").string()); !e.ok) {
            std::fprintf(stderr, "monkey: the stratigraphy archive of the example job could not be made: %s\n",
                         e.messaggio.c_str());
            return 2;
        }

        Scimmia scimmia(app, finestre, o, radice);
        scimmia.messaggiQt_ = &messaggi;
        scimmia.osservati_ = &messaggi;
        scimmia.scelta_ = &scelta;

        // A command fired against its rule is a failure; the exit's
        // questions and hand-back run for real, then the window stays open
        // for the rest of the run.
        if (Ribbon* r = principale->CommandBars()) {
            r->ImpostaEsegui([&scimmia](Long id) {
                StatoControllo regola;
                AggiornaComando(id, regola);
                if (!regola.abilitato)
                    scimmia.fallimenti.push_back("command " + std::to_string(id) + " fired while its rule disables it");
                scimmia.EseguiComando(id, [id] { Esegui(id); });
            });
        }
        const auto uscita = Altre().Uscita;
        Altre().Uscita = [uscita, &scimmia] { return scimmia.Esci(uscita); };
        const auto carica = Altre().CaricaLavoro;
        Altre().CaricaLavoro = [carica, &scimmia] { scimmia.Carica(carica); };

        // The watchdog: a step that does not end in time, or a process that
        // grows past the limit, ends the run with the last actions.
        std::atomic<bool> fermo{false};
        std::thread guardia([&] {
            while (!fermo.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                std::lock_guard<std::mutex> guardia(guardiaMutex);
                const long long inizio = inizioPasso.load();
                if (inizio != 0 && Adesso() - inizio > o.limitePasso * 1000LL) {
                    StampaUltime(("hang: a step took longer than " + std::to_string(o.limitePasso) + " s").c_str());
                    SegnaCorsa(radiceCorsa);
                    if (std::getenv("VANTORA_MONKEY_ABORT")) std::abort();
                    std::_Exit(3);
                }
                const long mb = MemoriaResidenteMB();
                if (mb > o.limiteMemoria) {
                    StampaUltime(("memory: " + std::to_string(mb) + " MB resident, over the limit").c_str());
                    SegnaCorsa(radiceCorsa);
                    std::_Exit(4);
                }
            }
        });

        inizioPasso = Adesso();
        FrmCalcola::OgniSegnalazione = [&scimmia](FrmCalcola& c) { scimmia.Segnalazione(c); };
        scimmia.Avvia();
        esitoFinale = QApplication::exec();
        FrmCalcola::OgniSegnalazione = nullptr;
        fermo = true;
        guardia.join();
        if (scimmia.partenzaDiversa) {
            std::printf("monkey: the run's folder is %s\n", radice.c_str());
            return 2;
        }
        if (esitoFinale == 0 && !scimmia.fallimenti.empty()) esitoFinale = 1;

        // Nothing written outside the temporary folder.
        if (Fotografia(esempio) != fotoEsempio) {
            std::fprintf(stderr, "monkey: FAILED: the example job in the source tree was changed\n");
            esitoFinale = 1;
        }
        if (Fotografia(programma) != fotoProgramma) {
            std::fprintf(stderr, "monkey: FAILED: the program folder was changed\n");
            esitoFinale = 1;
        }
        // The documents asked of the desktop: through its opener or its
        // services.
        long aperti = documenti.aperti;
        {
            std::ifstream in(radice / "documenti-aperti.txt", std::ios::binary);
            std::string riga;
            while (std::getline(in, riga)) ++aperti;
        }
        std::printf("monkey: start %s, seed %llu: %ld steps done, %ld result checks, %ld exits answered (%ld with "
                    "a save not made), %ld documents opened, %ld refused writes, %ld closes with typed text, %ld "
                    "confirms without a change, %ld steps that left the job as it was, %ld archives reopened: %s\n",
                    o.partenza.c_str(), semeUsato, passiFatti.load(), scimmia.controlliRisultati, scimmia.riaperture,
                    scimmia.usciteTenute, aperti, scimmia.rifiuti, scimmia.chiusureConTesto,
                    scimmia.confermeSenzaModifica, scimmia.passiSenzaModifica, scimmia.archiviRiaperti,
                    esitoFinale == 0 ? "passed" : "FAILED");
        if (scimmia.copieRifatte > 0)
            std::printf("monkey: %ld copies for the result checks waited on a lock and were made again\n",
                        scimmia.copieRifatte);
        for (const std::string& f : scimmia.fallimenti) std::printf("monkey: failure: %s\n", f.c_str());
        if (esitoFinale != 0) {
            // The replay file, from the job kept before the last actions
            // (replay-start beside it) or from the run's start, and the
            // whole sequence (monkey-actions.txt, a replay file too).
            const std::string da = scimmia.ScriviReplay(radice / "replay.txt");
            std::printf("monkey: the replay file is %s (%s), the whole sequence %s\n",
                        (radice / "replay.txt").c_str(), da.c_str(), sequenzaIntera.c_str());
        }
        std::fflush(stdout);

        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        ScollegaRelazione();
        ScollegaLavoro();
        Serv() = Servizi{};
        ImpostaMessaggi(nullptr);
    }
    std::error_code ec;
    if (o.tieni.empty() && esitoFinale == 0) {
        radiceCorsa.clear();
        fs::remove_all(radice, ec);
    } else {
        std::printf("monkey: the run's folder is %s\n", radice.c_str());
    }
    return esitoFinale;
}

int main(int argc, char** argv) {
    // A file or folder the run cannot make or read ends it with its reason,
    // never with an abort.
    try {
        return Corsa(argc, argv);
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "vantora-monkey: %s\n", e.what());
        return 2;
    }
}

#include "monkey.moc"
