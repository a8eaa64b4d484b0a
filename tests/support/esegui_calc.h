// Runs the vantora-calc binary for end-to-end tests: a fresh configuration
// folder and home folder per run, standard output and error captured.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace vantora::test {

struct Esecuzione {
    int stato = -1;
    std::string out;
    std::string err;
};

// Starts vantora-calc with `argomenti` and returns its process id (0 when it
// could not start); the configuration folder and the home folder are
// `ambiente`'s "config" and "home", standard output and error go to its
// "out.txt" and "err.txt".
// `programma` is another program of the suite (the desktop one) started the
// same way. `configurazione`, when given, is the configuration folder in
// place of `ambiente`'s (two programs of one user share it).
inline pid_t AvviaCalc(const CartellaTemporanea& ambiente, const std::vector<std::string>& argomenti,
                       const std::string& programma = VANTORA_CALC,
                       const std::filesystem::path& configurazione = {}) {
    const std::filesystem::path config = configurazione.empty() ? ambiente.percorso() / "config" : configurazione;
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(ambiente.percorso() / "home");
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string v = *e;
        if (v.rfind("VANTORA_CONFIG_DIR=", 0) == 0 || v.rfind("HOME=", 0) == 0 || v.rfind("XDG_CONFIG_HOME=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.push_back("VANTORA_CONFIG_DIR=" + config.string());
    env.push_back("HOME=" + (ambiente.percorso() / "home").string());

    std::vector<std::string> args{programma};
    args.insert(args.end(), argomenti.begin(), argomenti.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string out = (ambiente.percorso() / "out.txt").string();
    const std::string err = (ambiente.percorso() / "err.txt").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : 0;
}

// Waits for the run started by AvviaCalc; the status is -1 when it did not
// exit (ended by a signal).
inline Esecuzione AttendiCalc(const CartellaTemporanea& ambiente, pid_t pid) {
    Esecuzione r;
    if (pid <= 0) return r;
    int stato = 0;
    waitpid(pid, &stato, 0);
    r.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    r.out = ambiente.leggi("out.txt");
    r.err = ambiente.leggi("err.txt");
    return r;
}

// Runs vantora-calc with `argomenti` to its end (see AvviaCalc).
inline Esecuzione Esegui(const CartellaTemporanea& ambiente, const std::vector<std::string>& argomenti) {
    return AttendiCalc(ambiente, AvviaCalc(ambiente, argomenti));
}

// Whether the process `pid` has SIGINT and SIGTERM handled: its status in
// /proc names both among the signals it catches.
inline bool SegnaliGestiti(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string riga; std::getline(in, riga);) {
        if (riga.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long presi = std::stoull(riga.substr(7), nullptr, 16);
        const unsigned long long entrambi = (1ULL << (SIGINT - 1)) | (1ULL << (SIGTERM - 1));
        return (presi & entrambi) == entrambi;
    }
    return false;
}

inline bool Contiene(const std::string& testo, const std::string& parte) {
    return testo.find(parte) != std::string::npos;
}

}  // namespace vantora::test
