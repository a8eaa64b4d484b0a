#include "core/platform/blocco_archivio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "core/model.h"
#include "core/platform/paths.h"
#include "core/platform/registry_store.h"
#include "core/platform/text.h"

namespace vantora {
namespace {

// One archive held: the name of its lock file, the open lock and the
// process that took it (a forked copy inherits the open lock, never the
// right to remove its file).
struct Tenuto {
    std::string chiave;
    std::string file;
    int fd = -1;
    pid_t processo = 0;
};

void Lascia(const Tenuto& t) {
    // Removed while still locked: a process that opened the file meanwhile
    // sees, once it has the lock, that it is no longer the file of that name.
    if (t.processo == getpid()) ::unlink(t.file.c_str());
    ::close(t.fd);
}

struct Tenuti {
    std::mutex m;
    std::vector<Tenuto> elenco;
    ~Tenuti() {
        for (const Tenuto& t : elenco) Lascia(t);
    }
};

Tenuti& Stato() {
    static Tenuti t;
    return t;
}

// The key of an archive: its folder as the file system identifies it and
// its name without regard to case, as 16 hexadecimal digits; nothing when
// the folder is not there.
std::optional<std::string> Chiave(const std::string& percorso) {
    const std::string s = PercorsoDiSistema(percorso);
    const std::size_t barra = s.rfind('/');
    const std::string nome = barra == std::string::npos ? s : s.substr(barra + 1);
    if (nome.empty()) return std::nullopt;
    const std::string cartella = barra == std::string::npos ? "." : barra == 0 ? "/" : s.substr(0, barra);
    struct stat st {};
    if (::stat(cartella.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    const std::string testo =
        std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + Minuscolo(nome);
    std::uint64_t h = 14695981039346656037ULL;
    for (const unsigned char c : testo) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    static const char kCifre[] = "0123456789abcdef";
    std::string chiave(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) chiave[static_cast<std::size_t>(i)] = kCifre[h & 0xF];
    return chiave;
}

}  // namespace

PresaArchivio PrendiArchivio(const std::string& percorso) {
    const std::optional<std::string> chiave = Chiave(percorso);
    if (!chiave) return PresaArchivio::NonBloccabile;
    Tenuti& stato = Stato();
    const std::lock_guard<std::mutex> l(stato.m);
    for (const Tenuto& t : stato.elenco)
        if (t.chiave == *chiave) return PresaArchivio::Presa;

    std::error_code ec;
    const std::filesystem::path cartella = CartellaConfigurazione() / "archivi-aperti";
    std::filesystem::create_directories(cartella, ec);
    const std::string file = (cartella / *chiave).string();
    // A holder letting go removes the file: one opened just before is
    // opened again.
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return PresaArchivio::NonBloccabile;
        int r = 0;
        do {
            r = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (r != 0 && errno == EINTR);
        if (r != 0) {
            const int e = errno;
            ::close(fd);
            return e == EWOULDBLOCK ? PresaArchivio::Occupato : PresaArchivio::NonBloccabile;
        }
        struct stat aperto {};
        struct stat nominato {};
        if (::fstat(fd, &aperto) == 0 && ::stat(file.c_str(), &nominato) == 0 && aperto.st_dev == nominato.st_dev &&
            aperto.st_ino == nominato.st_ino) {
            stato.elenco.push_back({*chiave, file, fd, getpid()});
            return PresaArchivio::Presa;
        }
        ::close(fd);
    }
    return PresaArchivio::NonBloccabile;
}

void TieniSoloArchivio(const std::string& percorso) {
    const std::optional<std::string> chiave = percorso.empty() ? std::nullopt : Chiave(percorso);
    Tenuti& stato = Stato();
    const std::lock_guard<std::mutex> l(stato.m);
    std::vector<Tenuto> resta;
    for (const Tenuto& t : stato.elenco) {
        if (chiave && t.chiave == *chiave)
            resta.push_back(t);
        else
            Lascia(t);
    }
    stato.elenco = std::move(resta);
}

std::string TestoArchivioInUsoApertura(const std::string& percorso) {
    return Mod.LinguaInglese == 1
               ? "The archive " + percorso + " is in use by another Vantora program: it was not opened.\rClose the "
                 "other program or wait for it to end, then open it again."
               : "L'archivio " + percorso + " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma Vantora: non \xC3\xA8 "
                 "stato aperto.\rChiudere l'altro programma o attendere che termini, poi ripetere l'apertura.";
}

std::string MotivoArchivioInUso(const std::string& percorso) {
    return Mod.LinguaInglese == 1
               ? "The archive " + percorso + " is in use by another Vantora program.\rClose the other program or "
                 "wait for it to end, then save again."
               : "L'archivio " + percorso + " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma Vantora.\rChiudere "
                 "l'altro programma o attendere che termini, poi ripetere il salvataggio.";
}

}  // namespace vantora
