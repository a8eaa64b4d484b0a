// Who holds an exchange folder or a project archive, read from /proc/locks
// without taking any lock (a probe that locked would itself make a starting
// run refuse it).
#pragma once

#include <signal.h>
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

// Another process that takes a hold with `prendi` (true when it holds) and
// keeps it until it is killed (Uccidi, or at the end of the object).
class ProcessoCheTiene {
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
    ~ProcessoCheTiene() { Uccidi(); }
    ProcessoCheTiene(const ProcessoCheTiene&) = delete;
    ProcessoCheTiene& operator=(const ProcessoCheTiene&) = delete;
    bool Preso() const { return preso_; }
    void Uccidi() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool preso_ = false;
};

}  // namespace vantora::test
