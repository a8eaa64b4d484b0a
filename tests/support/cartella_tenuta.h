// Who holds an exchange folder or a project archive, read from /proc/locks
// without taking any lock (a probe that locked would itself make a starting
// run refuse it).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vantora::test {

// The process id of the lock on `cartella`'s inode; 0 when there is none.
inline pid_t Detentore(const std::filesystem::path& cartella) {
    struct stat st {};
    if (stat(cartella.c_str(), &st) != 0) return 0;
    std::ifstream in("/proc/locks");
    const std::string nodo = ":" + std::to_string(st.st_ino) + " ";
    for (std::string riga; std::getline(in, riga);) {
        if (riga.find("FLOCK") == std::string::npos || riga.find(nodo) == std::string::npos) continue;
        std::istringstream c(riga);
        std::string n, tipo, modo, accesso;
        long pid = 0;
        c >> n >> tipo >> modo >> accesso >> pid;
        return static_cast<pid_t>(pid);
    }
    return 0;
}

// Waits until the child `pid` holds `cartella`; false when it ended first
// (it is then reaped) or held nothing within two minutes (it is then
// killed and reaped: a child that never takes the hold fails the test
// instead of hanging it).
inline bool AttendiPresa(pid_t pid, const std::filesystem::path& cartella) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (;;) {
        if (Detentore(cartella) == pid) return true;
        int stato = 0;
        if (waitpid(pid, &stato, WNOHANG) == pid) return false;
        if (std::chrono::steady_clock::now() > limite) {
            kill(pid, SIGKILL);
            waitpid(pid, &stato, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Waits until the child `pid` holds the project archive `archivio` (a lock
// of its own on the archive file), as AttendiPresa.
inline bool AttendiPresaArchivio(pid_t pid, const std::filesystem::path& archivio) {
    return AttendiPresa(pid, archivio);
}

// A child process that holds something until it is killed (Uccidi, or at
// the end of the object); Preso() once it holds.
class FiglioCheTiene {
public:
    ~FiglioCheTiene() { Uccidi(); }
    FiglioCheTiene(const FiglioCheTiene&) = delete;
    FiglioCheTiene& operator=(const FiglioCheTiene&) = delete;
    bool Preso() const { return preso_; }
    void Uccidi() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

protected:
    FiglioCheTiene() = default;
    pid_t pid_ = -1;
    bool preso_ = false;
};

// Another process that takes a hold with `prendi` (true when it holds) and
// keeps it until it is killed (Uccidi, or at the end of the object).
class ProcessoCheTiene : public FiglioCheTiene {
public:
    explicit ProcessoCheTiene(const std::function<bool()>& prendi) {
        int tubo[2];
        if (pipe(tubo) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(tubo[0]);
            const char esito = prendi() ? 'p' : 'n';
            (void)!write(tubo[1], &esito, 1);
            for (;;) pause();
        }
        close(tubo[1]);
        char esito = 0;
        preso_ = pid_ > 0 && read(tubo[0], &esito, 1) == 1 && esito == 'p';
        close(tubo[0]);
    }
};

// Another program, not one built from this tree, holding a lock: a process
// that takes it with `prendi` (true when it holds; a lock on a file it
// opened without O_CLOEXEC, kept across exec) and then becomes the
// system's sleep(1), the lock kept, until it is killed (Uccidi, or at the
// end of the object). Preso() once it runs sleep holding the lock.
class ProgrammaCheTiene : public FiglioCheTiene {
public:
    explicit ProgrammaCheTiene(const std::function<bool()>& prendi) {
        int tubo[2];
        if (pipe2(tubo, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // None of this process's files but the pipe: the exec closing
            // one of them open on the locked file would let its POSIX lock go.
            close_range(3, static_cast<unsigned>(tubo[1]) - 1, 0);
            close_range(static_cast<unsigned>(tubo[1]) + 1, ~0U, 0);
            const char esito = prendi() ? 'p' : 'n';
            (void)!write(tubo[1], &esito, 1);
            if (esito == 'p') {
                execl("/bin/sleep", "sleep", "infinity", static_cast<char*>(nullptr));
                (void)!write(tubo[1], "x", 1);
            }
            _exit(1);
        }
        close(tubo[1]);
        // The pipe closes as the exec succeeds.
        char esito = 0, dopo = 0;
        preso_ = pid_ > 0 && read(tubo[0], &esito, 1) == 1 && esito == 'p' && read(tubo[0], &dopo, 1) == 0;
        close(tubo[0]);
    }
};

// A program not built from this tree, the system's flock(1), holding `file`
// with an exclusive flock (as a script does) until it is killed (Uccidi, or
// at the end of the object). Preso() is false when flock(1) is not there or
// did not take the lock; Motivo() says why.
class FlockDiSistema {
public:
    explicit FlockDiSistema(const std::filesystem::path& file) {
        std::string programma;
        for (const char* p : {"/usr/bin/flock", "/bin/flock"})
            if (access(p, X_OK) == 0) {
                programma = p;
                break;
            }
        if (programma.empty()) {
            motivo_ = "flock(1) is not installed";
            return;
        }
        std::vector<std::string> argomenti{programma, "-x", "-n", file.string(), "sleep", "infinity"};
        std::vector<char*> argv;
        for (std::string& a : argomenti) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
        // Its own process group: the command it runs, which keeps the open
        // file, ends with it.
        posix_spawnattr_t attributi;
        posix_spawnattr_init(&attributi);
        posix_spawnattr_setflags(&attributi, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributi, 0);
        if (posix_spawn(&pid_, programma.c_str(), &azioni, &attributi, argv.data(), environ) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributi);
        posix_spawn_file_actions_destroy(&azioni);
        preso_ = pid_ > 0 && AttendiPresa(pid_, file);
        if (!preso_) {
            motivo_ = "flock(1) did not take the lock on " + file.string();
            Uccidi();
        }
    }
    ~FlockDiSistema() { Uccidi(); }
    FlockDiSistema(const FlockDiSistema&) = delete;
    FlockDiSistema& operator=(const FlockDiSistema&) = delete;
    bool Preso() const { return preso_; }
    const std::string& Motivo() const { return motivo_; }
    pid_t Pid() const { return pid_; }
    void Uccidi() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool preso_ = false;
    std::string motivo_;
};

}  // namespace vantora::test
