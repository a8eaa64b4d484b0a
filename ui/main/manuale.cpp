#include "ui/main/manuale.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/folders.h"
#include "core/platform/paths.h"

namespace vantora::ui {

namespace {

// The outcome of an opener reaches the application's thread as a queued
// call; once the application is being destroyed nothing is posted any more.
// The mutex is never destroyed: a watcher may still wake while the program
// exits.
std::mutex& MutexPosta() {
    static std::mutex* m = new std::mutex;
    return *m;
}
bool applicazioneChiusa = false;    // under MutexPosta()
bool chiusuraRegistrata = false;    // application's thread only

void ChiusuraApplicazione() {
    const std::lock_guard<std::mutex> blocco(MutexPosta());
    applicazioneChiusa = true;
    chiusuraRegistrata = false;
}

void PreparaPosta() {
    if (chiusuraRegistrata) return;
    qAddPostRoutine(ChiusuraApplicazione);
    chiusuraRegistrata = true;
    const std::lock_guard<std::mutex> blocco(MutexPosta());
    applicazioneChiusa = false;
}

void Posta(std::function<void()> f) {
    const std::lock_guard<std::mutex> blocco(MutexPosta());
    QCoreApplication* app = QCoreApplication::instance();
    if (applicazioneChiusa || app == nullptr) return;
    QMetaObject::invokeMethod(app, [f = std::move(f)] { f(); }, Qt::QueuedConnection);
}

// Starts `programma` with `argomento` in a session of its own (so that it
// and the viewer it starts outlive the program); false when it could not be
// started, else its process id in `pid`.
bool Avvia(const std::string& programma, const std::string& argomento, pid_t& pid) {
    posix_spawnattr_t attributi;
    if (posix_spawnattr_init(&attributi) != 0) return false;
    sigset_t nessuno;
    sigemptyset(&nessuno);
    sigset_t predefiniti;
    sigemptyset(&predefiniti);
    sigaddset(&predefiniti, SIGPIPE);
    sigaddset(&predefiniti, SIGXFSZ);
    short flag = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
    flag |= POSIX_SPAWN_SETSID;
#endif
    posix_spawnattr_setsigmask(&attributi, &nessuno);
    posix_spawnattr_setsigdefault(&attributi, &predefiniti);
    posix_spawnattr_setflags(&attributi, flag);
    std::string arg0 = programma;
    std::string arg1 = argomento;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    const int esito = posix_spawn(&pid, programma.c_str(), nullptr, &attributi, argv, environ);
    posix_spawnattr_destroy(&attributi);
    return esito == 0;
}

}  // namespace

void ApriDocumentoDesktop::Apri(const std::string& percorso, std::function<void(MotivoNonAperto)> nonAperto) {
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(PercorsoDiSistema(percorso)));
    const QString apritore = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (apritore.isEmpty()) {
        // Another kind of desktop: its services answer at once.
        if (!QDesktopServices::openUrl(url) && nonAperto) nonAperto(MotivoNonAperto::NessunProgramma);
        return;
    }
    pid_t pid = 0;
    if (!Avvia(QFile::encodeName(apritore).toStdString(), url.toEncoded().toStdString(), pid)) {
        if (nonAperto) nonAperto(MotivoNonAperto::Fallito);
        return;
    }
    // Waited for on a thread of its own: the opener may run as long as the
    // viewer stays open. Its exit status decides; an outcome that cannot be
    // known (the wait refused) tells nothing.
    PreparaPosta();
    try {
        std::thread([pid, nonAperto = std::move(nonAperto)]() mutable {
            int stato = 0;
            pid_t r = 0;
            do r = waitpid(pid, &stato, 0);
            while (r < 0 && errno == EINTR);
            if (r != pid || (WIFEXITED(stato) && WEXITSTATUS(stato) == 0) || !nonAperto) return;
            // xdg-open's 3: no method available for opening that kind of file.
            const MotivoNonAperto motivo = WIFEXITED(stato) && WEXITSTATUS(stato) == 3
                                               ? MotivoNonAperto::NessunProgramma
                                               : MotivoNonAperto::Fallito;
            Posta([nonAperto = std::move(nonAperto), motivo] { nonAperto(motivo); });
        }).detach();
    } catch (const std::system_error&) {
        // No thread to watch it: the opener runs on, unwatched.
    }
}

std::string PercorsoManuale(const std::string& cartellaProgramma) {
    std::string p = cartellaProgramma;
    if (!p.empty() && !EsSeparatore(p.back())) p += '/';
    return p + "Help/MANUALE_Vantora.pdf";
}

std::string PercorsoManualeInglese(const std::string& cartellaProgramma) {
    std::string p = PercorsoManuale(cartellaProgramma);
    return p.insert(p.size() - 4, "_ENG");
}

std::string TestoManualeMancante(const std::string& percorso) {
    if (Mod.LinguaInglese != 0) return "The manual was not found:\n" + percorso;
    return "Il manuale non è stato trovato:\n" + percorso;
}

std::string TestoManualeNonAperto(const std::string& percorso, MotivoNonAperto motivo) {
    const bool nessuno = motivo == MotivoNonAperto::NessunProgramma;
    if (Mod.LinguaInglese != 0)
        return "The manual could not be opened:\n" + percorso + "\n\n" +
               (nessuno ? "No program to open PDF files was found. Install a PDF viewer (for instance the "
                          "package \"evince\" or \"okular\") and open the manual again, or open the file "
                          "above with another program."
                        : "The program that opens PDF files on this desktop failed to open it. Open the file "
                          "above with a PDF viewer.");
    return "Impossibile aprire il manuale:\n" + percorso + "\n\n" +
           (nessuno ? "Non è stato trovato un programma per aprire i file PDF. Installare un lettore PDF (per "
                      "esempio il pacchetto \"evince\" o \"okular\") e scegliere di nuovo il manuale, oppure "
                      "aprire il file indicato con un altro programma."
                    : "Il programma che apre i file PDF su questo desktop non è riuscito ad aprirlo. Aprire il "
                      "file indicato con un lettore PDF.");
}

void ApriManuale(const std::string& cartellaProgramma, ApriDocumento& apri) {
    std::string percorso = PercorsoManuale(cartellaProgramma);
    if (Mod.LinguaInglese != 0) {
        const std::string inglese = PercorsoManualeInglese(cartellaProgramma);
        struct stat st {};
        if (stat(PercorsoDiSistema(inglese).c_str(), &st) == 0 && S_ISREG(st.st_mode)) percorso = inglese;
    }
    const std::string sistema = PercorsoDiSistema(percorso);
    struct stat st {};
    if (stat(sistema.c_str(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) {
            MostraMessaggio(TestoManualeMancante(sistema), TitoloAvviso(), Icona::Avviso);
            return;
        }
        MostraMessaggio("Error Manuale Non Trovato - " + std::to_string(e) + "\r\n" + DescrizioneErrore(e), "Vantora",
                        Icona::Avviso);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        MostraMessaggio(TestoManualeMancante(sistema), TitoloAvviso(), Icona::Avviso);
        return;
    }
    apri.Apri(percorso, [sistema](MotivoNonAperto motivo) {
        MostraMessaggio(TestoManualeNonAperto(sistema, motivo), TitoloAvviso(), Icona::Avviso);
    });
}

void ApriManuale() {
    ApriDocumentoDesktop desktop;
    ApriManuale(CartellaProgramma(), desktop);
}

}  // namespace vantora::ui
