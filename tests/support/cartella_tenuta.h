// Who holds an exchange folder or a project archive, read from /proc/locks
// without taking any lock (a probe that locked would itself make a starting
// run refuse it).
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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

}  // namespace vantora::test
