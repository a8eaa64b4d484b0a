#include "core/platform/paths.h"

#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/arresto.h"
#include "core/platform/messages.h"
#include "core/platform/rifiuto_scritture.h"
#include "core/platform/text.h"

namespace vantora {
namespace {

std::string Numero(unsigned long long n) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}

// The folder part of a path for the file system, "." when there is none.
std::string CartellaDi(const std::string& percorsoSistema) {
    const std::size_t p = percorsoSistema.rfind('/');
    if (p == std::string::npos) return ".";
    if (p == 0) return "/";
    return percorsoSistema.substr(0, p);
}

std::string DescrizioneErrno(int e) { return std::strerror(e); }

// The regular files of `cartella` whose name equals `nome` without regard to
// case but is spelt differently: on the Windows file system they would be the
// same file.
std::vector<std::string> StessoNomeAltreMaiuscole(const std::string& cartella, const std::string& nome) {
    std::vector<std::string> altri;
    DIR* d = opendir(cartella.c_str());
    if (d == nullptr) return altri;
    while (const dirent* voce = readdir(d)) {
        const std::string n = voce->d_name;
        if (n == nome || !UgualeSenzaMaiuscole(n, nome)) continue;
        struct stat st {};
        const std::string completo = cartella + (cartella.back() == '/' ? "" : "/") + n;
        if (stat(completo.c_str(), &st) == 0 && S_ISREG(st.st_mode)) altri.push_back(completo);
    }
    closedir(d);
    return altri;
}

}  // namespace

bool EsSeparatore(char c) { return c == '\\' || c == '/'; }

std::size_t UltimoSeparatore(std::string_view percorso) { return percorso.find_last_of("\\/"); }

std::string NomeFile(const std::string& percorso) {
    if (percorso.empty()) return "Anonimo";
    const std::size_t p = UltimoSeparatore(percorso);
    return p == std::string::npos ? percorso : percorso.substr(p + 1);
}

std::string PercorsoDiSistema(std::string_view percorso) {
    std::string s(percorso);
    for (char& c : s) {
        if (c == '\\') c = '/';
    }
    return s;
}

std::optional<std::string> CercaFileSenzaMaiuscole(const std::string& cartella, const std::string& nome) {
    const std::string dir = cartella.empty() ? std::string(".") : PercorsoDiSistema(cartella);
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return std::nullopt;
    std::optional<std::string> trovato;
    while (const dirent* voce = readdir(d)) {
        const std::string n = voce->d_name;
        if (!UgualeSenzaMaiuscole(n, nome)) continue;
        struct stat st {};
        const std::string completo = dir + (dir.back() == '/' ? "" : "/") + n;
        if (stat(completo.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (n == nome) {
            trovato = n;
            break;
        }
        if (!trovato) trovato = n;
    }
    closedir(d);
    return trovato;
}

std::string NomeFileTemporaneo(const std::string& percorso) {
    static std::atomic<unsigned long long> contatore{0};
    // "~" then the process and a counter: the name ends in digits, never in
    // an extension that another program reacts to.
    return percorso + ".~" + Numero(static_cast<unsigned long long>(getpid())) + "-" + Numero(++contatore);
}

Esito SostituisciFile(const std::string& percorso, std::string_view contenuto) {
    return SostituisciFileCon(percorso, [contenuto](const ScriviPezzo& scrivi) {
        // A failed write is reported by the replacement itself.
        return scrivi(contenuto) ? Esito::Ok() : Esito::Errore(std::string());
    });
}

Esito SostituisciFileCon(const std::string& percorso, const std::function<Esito(const ScriviPezzo&)>& produci) {
    const std::string destinazione = PercorsoDiSistema(percorso);
    const bool inglese = Mod.LinguaInglese == 1;
    const std::string scritturaFallita = inglese ? "writing failed" : "scrittura non riuscita";
    const auto errore = [&](const std::string& fase, int e) {
        return Esito::Errore(percorso + ": " + fase + " (" + DescrizioneErrno(e) + ")");
    };

    // The new file takes the permissions of the one it replaces.
    // A file of the same name spelt with other case ("STRA.GEO" for
    // "stra.geo") is the same file to the structural program: it is replaced
    // too, so that the two never stand side by side.
    const std::size_t barra = destinazione.rfind('/');
    const std::string cartella = CartellaDi(destinazione);
    const std::vector<std::string> altreMaiuscole =
        StessoNomeAltreMaiuscole(cartella, barra == std::string::npos ? destinazione : destinazione.substr(barra + 1));
    mode_t modo = 0666;
    bool conservaModo = false;
    struct stat st {};
    if (stat(destinazione.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Esito::Errore(percorso + (Mod.LinguaInglese == 1 ? ": it is a folder" : ": è una cartella"));
        modo = st.st_mode & 07777;
        conservaModo = true;
    } else if (!altreMaiuscole.empty() && stat(altreMaiuscole.front().c_str(), &st) == 0) {
        modo = st.st_mode & 07777;
        conservaModo = true;
    }

    std::string temporaneo;
    int fd = -1;
    // A stop on a signal removes the temporary file and leaves the old one.
    std::optional<TemporaneoRegistrato> registrato;
    for (int tentativo = 0; tentativo < 100 && fd < 0; ++tentativo) {
        temporaneo = NomeFileTemporaneo(destinazione);
        registrato.reset();
        registrato.emplace(temporaneo, percorso);
        fd = open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errore(scritturaFallita, errno);
    }
    if (fd < 0) return errore(scritturaFallita, EEXIST);

    const auto abbandona = [&](const std::string& fase) {
        const int e = errno;
        close(fd);
        unlink(temporaneo.c_str());
        return errore(fase, e);
    };

    // A refusal asked for by a test meets this file as the system's would:
    // part of the contents written, then the write fails.
    int erroreImposto = interno::ErroreImpostoAlFile();
    int erroreScrittura = 0;
    const ScriviPezzo scrivi = [&](std::string_view pezzo) {
        if (erroreScrittura != 0) return false;
        const char* p = pezzo.data();
        std::size_t resto = pezzo.size();
        if (erroreImposto != 0 && resto > 0) {
            resto /= 2;
            while (resto > 0) {
                const ssize_t n = write(fd, p, resto);
                if (n <= 0) break;
                p += n;
                resto -= static_cast<std::size_t>(n);
            }
            erroreScrittura = erroreImposto;
            return false;
        }
        while (resto > 0) {
            const ssize_t n = write(fd, p, resto);
            if (n < 0) {
                if (errno == EINTR) continue;
                erroreScrittura = errno;
                return false;
            }
            p += n;
            resto -= static_cast<std::size_t>(n);
        }
        return true;
    };
    Esito prodotto = Esito::Ok();
    try {
        prodotto = produci(scrivi);
    } catch (...) {
        // A producer that throws leaves the old file and no temporary file
        // either; the failure passes on to the caller.
        close(fd);
        unlink(temporaneo.c_str());
        throw;
    }
    // A refused file with no contents fails where the system reports a
    // refusal that no write met: on flushing it.
    if (erroreScrittura == 0 && erroreImposto != 0 && prodotto) erroreScrittura = erroreImposto;
    if (erroreScrittura != 0) {
        errno = erroreScrittura;
        return abbandona(scritturaFallita);
    }
    if (!prodotto) {
        close(fd);
        unlink(temporaneo.c_str());
        return prodotto;
    }
    if (conservaModo && fchmod(fd, modo) != 0) return abbandona(scritturaFallita);
    if (fsync(fd) != 0) return abbandona(scritturaFallita);
    if (close(fd) != 0) {
        const int e = errno;
        unlink(temporaneo.c_str());
        return errore(scritturaFallita, e);
    }
    registrato->PrimaDellaSostituzione();
    if (rename(temporaneo.c_str(), destinazione.c_str()) != 0) {
        const int e = errno;
        unlink(temporaneo.c_str());
        return errore(inglese ? "replacing failed" : "sostituzione non riuscita", e);
    }
    registrato->Rinominato(true);
    for (const std::string& altro : altreMaiuscole) unlink(altro.c_str());
    // Make the rename itself durable.
    const int dfd = open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return Esito::Ok();
}

bool EsistePercorso(const std::string& percorso) {
    Mod.AnnullaOperazione = 0;
    if (percorso.empty()) return false;
    const std::string s = PercorsoDiSistema(percorso);
    struct stat st {};
    if (stat(s.c_str(), &st) == 0) return S_ISREG(st.st_mode);

    int e = errno;
    if (e == ENOENT) {
        // A missing file in an existing folder is no error; a missing folder is.
        struct stat sc {};
        if (stat(CartellaDi(s).c_str(), &sc) == 0) {
            if (S_ISDIR(sc.st_mode)) return false;
            e = ENOTDIR;
        } else {
            e = errno;
        }
    }

    Mod.AnnullaOperazione = -1;
    const bool inglese = Mod.LinguaInglese != 0;
    if (e == ENOENT || e == ENOTDIR) {
        // Error 52.
        MostraMessaggio(inglese ? "Drive or path not found." : "Drive o percorso non trovato.", TitoloAvviso(),
                        Icona::Avviso);
    } else if (e == EACCES || e == EPERM) {
        // Error 75; the lines are joined by a line feed and only the Italian
        // text names the path.
        const std::string testo =
            inglese ? std::string("The program is trying to operate on the folder for which the user does not have "
                                  "permission.")
                    : "Il programma sta cercando di operare su una cartella per la quale l'utente non dispone di "
                      "autorizzazione.\n" +
                          percorso + "\nOperazione annullata!\nContattare l'amministratore di rete.";
        MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
    }
    return false;
}

bool EsisteCartella(const std::string& percorso) {
    if (percorso.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_directory(PercorsoDiSistema(percorso), ec);
}

std::error_code CreaCartella(const std::string& percorso) {
    std::error_code ec;
    const std::filesystem::path p(PercorsoDiSistema(percorso));
    if (std::filesystem::is_directory(p, ec)) return {};
    ec.clear();
    if (!std::filesystem::create_directory(p, ec) && !ec && !std::filesystem::is_directory(p, ec))
        ec = std::make_error_code(std::errc::file_exists);
    return ec;
}

}  // namespace vantora
