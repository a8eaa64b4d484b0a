#include "core/platform/blocco_archivio.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"

namespace vantora {
namespace {

std::atomic<bool> g_senzaBlocchi{false};

// One file held: its identity, the open file that keeps the lock and the
// process that took it (a forked copy shares the open file, never the right
// to let the lock go for the holder).
struct Tenuto {
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    int fd = -1;
    pid_t processo = 0;
};

void Lascia(const Tenuto& t) {
    if (t.processo == getpid()) ::flock(t.fd, LOCK_UN);
    ::close(t.fd);
}

struct Tenuti {
    std::mutex m;
    std::vector<Tenuto> elenco;
    std::vector<std::string> avvisati;  // archives said not to be held
    ~Tenuti() {
        for (const Tenuto& t : elenco) Lascia(t);
    }
    bool Tiene(dev_t d, ino_t n) const {
        return std::any_of(elenco.begin(), elenco.end(),
                           [&](const Tenuto& t) { return t.dispositivo == d && t.nodo == n; });
    }
};

Tenuti& Stato() {
    static Tenuti t;
    return t;
}

// The file that is the archive `percorso`, for the file system: the file
// named, or, when that is a symbolic link, the file it points to (a save
// writes that file), in a vector of one; an empty vector when no regular
// file is there (nothing to hold until a save writes it); nothing when its
// folder is not there. A file of its folder whose name differs only in
// case is another file on a disk that tells such names apart, and is no
// part of the archive: neither held with it nor asked for (on a disk that
// does not tell them apart, the system opens the one file by either name).
std::optional<std::vector<std::string>> FileDellArchivio(const std::string& percorso) {
    std::string s;
    if (!FileReale(percorso, s)) return std::nullopt;
    const std::size_t barra = s.rfind('/');
    if (barra + 1 == s.size()) return std::nullopt;
    const std::string cartella = barra == std::string::npos ? "." : barra == 0 ? "/" : s.substr(0, barra);
    struct stat sc {};
    if (::stat(cartella.c_str(), &sc) != 0 || !S_ISDIR(sc.st_mode)) return std::nullopt;
    std::vector<std::string> file;
    struct stat st {};
    if (::stat(s.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) file.push_back(s);
    } else if (errno != ENOENT) {
        return std::nullopt;
    }
    return file;
}

int FlockSenzaAttesa(int fd, int modo) {
    int r = 0;
    do {
        r = ::flock(fd, modo | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return r;
}

// How long shared flocks alone may stand in the way of the hold before they
// count as a hold: the writers' test for another's hold (DetentoreDi) takes
// one for an instant, far less than this even on a loaded machine.
constexpr std::chrono::seconds kAttesaCondivisi{2};

// The exclusive flock the hold is, on the open file `fd`. Failing with
// EWOULDBLOCK when another holds an exclusive flock on the file, or shared
// ones kept longer than kAttesaCondivisi: a shared flock that the writers'
// test takes and lets go at once must not make a program starting on the
// archive at that moment find it held.
int Flock(int fd) {
    if (g_senzaBlocchi) {
        errno = ENOLCK;
        return -1;
    }
    const auto limite = std::chrono::steady_clock::now() + kAttesaCondivisi;
    for (;;) {
        if (FlockSenzaAttesa(fd, LOCK_EX) == 0) return 0;
        if (errno != EWOULDBLOCK) return -1;
        // A shared flock taken means no exclusive one is held: what stands
        // in the way are shared ones, waited out.
        if (FlockSenzaAttesa(fd, LOCK_SH) != 0) return -1;
        ::flock(fd, LOCK_UN);
        if (std::chrono::steady_clock::now() > limite) {
            errno = EWOULDBLOCK;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

enum class Blocco { Preso, GiaTenuto, Assente, Occupato, NonBloccabile, NonApribile };

// Locks the file `file` for this process (added to `stato`), unless it is
// held already.
Blocco Blocca(Tenuti& stato, const std::string& file) {
    // The file replaced between its opening and its lock (a holder's save
    // renames a new file over it) is opened again.
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // A file this user may not open may be held by another user's
            // program all the same: that cannot be known here.
            if (errno == EACCES || errno == EPERM) return Blocco::NonApribile;
            return errno == ENOENT ? Blocco::Assente : Blocco::NonBloccabile;
        }
        struct stat aperto {};
        if (::fstat(fd, &aperto) != 0 || !S_ISREG(aperto.st_mode)) {
            ::close(fd);
            return Blocco::NonBloccabile;
        }
        if (stato.Tiene(aperto.st_dev, aperto.st_ino)) {
            ::close(fd);
            return Blocco::GiaTenuto;
        }
        int r = Flock(fd);
        if (r != 0 && errno == EBADF) {
            // Where an exclusive lock asks for a file open for writing.
            const int scrivibile = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
            if (scrivibile >= 0) {
                ::close(fd);
                fd = scrivibile;
                r = Flock(fd);
            } else {
                errno = EBADF;
            }
        }
        if (r != 0) {
            const int e = errno;
            ::close(fd);
            return e == EWOULDBLOCK ? Blocco::Occupato : Blocco::NonBloccabile;
        }
        struct stat nominato {};
        const bool nominatoLetto = ::stat(file.c_str(), &nominato) == 0;
        const bool sparito = !nominatoLetto && errno == ENOENT;
        if (nominatoLetto && aperto.st_dev == nominato.st_dev && aperto.st_ino == nominato.st_ino) {
            stato.elenco.push_back({aperto.st_dev, aperto.st_ino, fd, getpid()});
            return Blocco::Preso;
        }
        ::flock(fd, LOCK_UN);
        ::close(fd);
        if (sparito) return Blocco::Assente;
    }
    return Blocco::NonBloccabile;
}

// PrendiArchivio with the state's mutex held.
PresaArchivio Prendi(Tenuti& stato, const std::string& percorso) {
    const std::optional<std::vector<std::string>> file = FileDellArchivio(percorso);
    if (!file) return PresaArchivio::NonBloccabile;
    const std::size_t prima = stato.elenco.size();
    PresaArchivio esito = PresaArchivio::Presa;
    for (const std::string& f : *file) {
        const Blocco b = Blocca(stato, f);
        if (b == Blocco::Occupato || b == Blocco::NonApribile) {
            // None of the files taken by this call is kept.
            for (std::size_t i = prima; i < stato.elenco.size(); ++i) Lascia(stato.elenco[i]);
            stato.elenco.resize(prima);
            return b == Blocco::Occupato ? PresaArchivio::Occupato : PresaArchivio::NonApribile;
        }
        if (b == Blocco::NonBloccabile) esito = PresaArchivio::NonBloccabile;
    }
    return esito;
}

}  // namespace

PresaArchivio PrendiArchivio(const std::string& percorso) {
    Tenuti& stato = Stato();
    const std::lock_guard<std::mutex> l(stato.m);
    return Prendi(stato, percorso);
}

PresaArchivio TieniArchivioNuovo(const std::string& temporaneo, const std::string& percorso) {
    Tenuti& stato = Stato();
    const std::lock_guard<std::mutex> l(stato.m);
    const std::size_t prima = stato.elenco.size();
    const Blocco nuovo = Blocca(stato, PercorsoDiSistema(temporaneo));
    // A file of the archive's name may have come since the save began.
    if (const PresaArchivio altro = Prendi(stato, percorso);
        altro == PresaArchivio::Occupato || altro == PresaArchivio::NonApribile) {
        if (stato.elenco.size() > prima) {
            Lascia(stato.elenco.back());
            stato.elenco.pop_back();
        }
        return altro;
    }
    return nuovo == Blocco::Preso || nuovo == Blocco::GiaTenuto ? PresaArchivio::Presa : PresaArchivio::NonBloccabile;
}

void TieniSoloArchivio(const std::string& percorso) {
    std::vector<std::pair<dev_t, ino_t>> archivio;
    if (!percorso.empty())
        if (const auto file = FileDellArchivio(percorso))
            for (const std::string& f : *file) {
                struct stat st {};
                if (::stat(f.c_str(), &st) == 0) archivio.emplace_back(st.st_dev, st.st_ino);
            }
    Tenuti& stato = Stato();
    const std::lock_guard<std::mutex> l(stato.m);
    std::vector<Tenuto> resta;
    for (const Tenuto& t : stato.elenco) {
        if (std::find(archivio.begin(), archivio.end(), std::make_pair(t.dispositivo, t.nodo)) != archivio.end())
            resta.push_back(t);
        else
            Lascia(t);
    }
    stato.elenco = std::move(resta);
}

bool ArchivioTenuto(const std::string& percorso) {
    const auto file = FileDellArchivio(percorso);
    if (!file || file->empty()) return false;
    Tenuti& stato = Stato();
    const std::lock_guard<std::mutex> l(stato.m);
    for (const std::string& f : *file) {
        struct stat st {};
        if (::stat(f.c_str(), &st) != 0 || !stato.Tiene(st.st_dev, st.st_ino)) return false;
    }
    return true;
}

bool TestaDiArchivio(std::string_view inizio) { return inizio.substr(0, 8) == "VERSIONE"; }

namespace {

// The mark of the programs built from this tree (the desktop program, the
// tool, their test programs): a section of their executable, read from the
// executable of a lock's holder to tell a Vantora program from another.
// Any program that holds an archive links this file.
extern "C" __attribute__((used, section(".vantora"))) const char kMarcaVantora[] = "Vantora";

// Whether the executable open as `fd` has the section ".vantora"
// (kMarcaVantora): an ELF file of this machine's class.
bool EseguibileVantora(int fd) {
    const auto leggi = [fd](void* dove, std::size_t quanti, off_t da) {
        std::size_t letti = 0;
        while (letti < quanti) {
            const ssize_t n =
                ::pread(fd, static_cast<char*>(dove) + letti, quanti - letti, da + static_cast<off_t>(letti));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            letti += static_cast<std::size_t>(n);
        }
        return true;
    };
#if UINTPTR_MAX > 0xFFFFFFFFu
    using Testa = Elf64_Ehdr;
    using Sezione = Elf64_Shdr;
    constexpr unsigned char kClasse = ELFCLASS64;
#else
    using Testa = Elf32_Ehdr;
    using Sezione = Elf32_Shdr;
    constexpr unsigned char kClasse = ELFCLASS32;
#endif
    Testa t {};
    if (!leggi(&t, sizeof t, 0) || std::memcmp(t.e_ident, ELFMAG, SELFMAG) != 0 || t.e_ident[EI_CLASS] != kClasse ||
        t.e_shentsize != sizeof(Sezione) || t.e_shnum == 0 || t.e_shstrndx >= t.e_shnum)
        return false;
    std::vector<Sezione> sezioni(t.e_shnum);
    if (!leggi(sezioni.data(), sezioni.size() * sizeof(Sezione), static_cast<off_t>(t.e_shoff))) return false;
    const Sezione& nomi = sezioni[t.e_shstrndx];
    if (nomi.sh_size == 0 || nomi.sh_size > (1u << 20)) return false;
    std::string testo(nomi.sh_size, '\0');
    if (!leggi(testo.data(), testo.size(), static_cast<off_t>(nomi.sh_offset))) return false;
    constexpr std::string_view kNome = ".vantora";
    return std::any_of(sezioni.begin(), sezioni.end(), [&](const Sezione& z) {
        return z.sh_name + kNome.size() < testo.size() && testo.compare(z.sh_name, kNome.size() + 1,
                                                                          std::string(kNome) + '\0') == 0;
    });
}

// Whether the process `pid`, as /proc names it, is a Vantora program: its
// executable carries the mark (kMarcaVantora); where this user may not
// read another user's executable, its name is the desktop program's or the
// tool's.
bool ProcessoVantora(long pid) {
    if (pid <= 0) return false;
    const std::string proc = "/proc/" + std::to_string(pid);
    if (const int fd = ::open((proc + "/exe").c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        const bool vantora = EseguibileVantora(fd);
        ::close(fd);
        return vantora;
    }
    std::ifstream in(proc + "/comm");
    std::string nome;
    std::getline(in, nome);
    return nome == "vantora" || nome == "vantora-calc";
}

// The locks of other processes on one file: an exclusive flock (the lock a
// Vantora program holds an archive with), any other lock (a POSIX lock, as
// lockf and fcntl take, an open-file lock, a shared flock); a flock of this
// process; and the holders of an exclusive flock that could be named
// (their process ids as /proc names them: a holder in another PID
// namespace has none).
struct BlocchiDelFile {
    bool flockEsclusivoAltrui = false;
    bool altroBlocco = false;
    bool flockNostro = false;
    std::vector<long> detentoriFlock;

    bool Altrui() const { return flockEsclusivoAltrui || altroBlocco; }
    // A Vantora program's hold: its exclusive flock (no Vantora program
    // holds a file with another lock).
    bool DiVantora() const { return std::any_of(detentoriFlock.begin(), detentoriFlock.end(), ProcessoVantora); }
};

// The locks on the file (`dispositivo`, `nodo`) by the kernel's list of
// locks; nothing when the list cannot be read or cannot tell. The list
// names only the holders of this process's PID namespace, as /proc does:
// one that runs outside it is not listed. Where the list cannot tell as it
// names the node on a device named otherwise, the holders of an exclusive
// flock on that node go to `stessoNodoFlock`.
std::optional<BlocchiDelFile> BlocchiDallElenco(dev_t dispositivo, ino_t nodo, std::vector<long>& stessoNodoFlock) {
    std::ifstream in("/proc/locks");
    if (!in) return std::nullopt;
    char voce[64];
    std::snprintf(voce, sizeof voce, "%02x:%02x:%llu", static_cast<unsigned>(major(dispositivo)),
                  static_cast<unsigned>(minor(dispositivo)), static_cast<unsigned long long>(nodo));
    const std::string stessoNodo = ":" + std::to_string(static_cast<unsigned long long>(nodo));
    BlocchiDelFile blocchi;
    bool soloNodo = false;
    bool trovato = false;
    for (std::string riga; std::getline(in, riga);) {
        // "1: FLOCK  ADVISORY  WRITE 4321 08:01:1234 0 EOF"; a lock waited
        // for ("1: -> FLOCK ...") is held by nobody yet.
        std::istringstream campi(riga);
        std::string numero, tipo, modo, accesso, processo, file;
        if (!(campi >> numero >> tipo) || tipo == "->") continue;
        if (!(campi >> modo >> accesso >> processo >> file)) continue;
        // Leases and delegations are no locks of the file's contents.
        const bool flock = tipo == "FLOCK";
        if (!flock && tipo != "POSIX" && tipo != "OFDLCK") continue;
        if (file != voce) {
            // The same node on a device named otherwise (a layered file
            // system lists the disk below): the list cannot tell.
            if (file.size() > stessoNodo.size() &&
                file.compare(file.size() - stessoNodo.size(), stessoNodo.size(), stessoNodo) == 0) {
                soloNodo = true;
                if (flock && accesso == "WRITE") stessoNodoFlock.push_back(std::strtol(processo.c_str(), nullptr, 10));
            }
            continue;
        }
        trovato = true;
        // An open-file lock lists no process (-1): this program takes none.
        const long pid = std::strtol(processo.c_str(), nullptr, 10);
        if (pid == static_cast<long>(getpid())) {
            if (flock) blocchi.flockNostro = true;
            continue;
        }
        if (flock && accesso == "WRITE") {
            blocchi.flockEsclusivoAltrui = true;
            if (pid > 0) blocchi.detentoriFlock.push_back(pid);
        } else {
            blocchi.altroBlocco = true;
        }
    }
    if (!trovato && soloNodo) return std::nullopt;
    return blocchi;
}

// The system's own tests on the open file `fd`, added to `blocchi`: a POSIX
// or open-file lock that a write lock would meet (asked of the system,
// which takes none), and, unless `flockNoto` (an exclusive flock is known
// already, or this process holds one), a flock that keeps a shared one
// from being taken (taken and let go at once: it meets only another's
// exclusive flock; a program taking its hold at that moment waits it out,
// Flock). They see a lock wherever its holder runs.
void ProvaBlocchi(int fd, bool flockNoto, BlocchiDelFile& blocchi) {
    struct flock prova {};
    prova.l_type = F_WRLCK;
    prova.l_whence = SEEK_SET;
    prova.l_start = 0;
    prova.l_len = 0;
    prova.l_pid = 0;
    // The open-file test meets this process's POSIX locks too, the classic
    // one only others': a kernel without the former asks the latter.
    int r = ::fcntl(fd, F_OFD_GETLK, &prova);
    if (r != 0 && errno == EINVAL) {
        prova = {};
        prova.l_type = F_WRLCK;
        prova.l_whence = SEEK_SET;
        r = ::fcntl(fd, F_GETLK, &prova);
    }
    if (r == 0 && prova.l_type != F_UNLCK && prova.l_pid != getpid()) blocchi.altroBlocco = true;
    if (!flockNoto) {
        if (FlockSenzaAttesa(fd, LOCK_SH) == 0)
            ::flock(fd, LOCK_UN);
        else if (errno == EWOULDBLOCK)
            blocchi.flockEsclusivoAltrui = true;
    }
}

// The locks of other processes on the regular file `reale` (`st` as stat
// gives it), from the kernel's list and the system's own tests beside it;
// nothing when neither can tell (no list, and the file cannot be opened:
// its locks are not seen).
std::optional<BlocchiDelFile> BlocchiDi(const std::string& reale, const struct stat& st) {
    std::vector<long> stessoNodoFlock;
    std::optional<BlocchiDelFile> blocchi = BlocchiDallElenco(st.st_dev, st.st_ino, stessoNodoFlock);
    const int fd = ::open(reale.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return blocchi;
    struct stat aperto {};
    if (::fstat(fd, &aperto) == 0 && S_ISREG(aperto.st_mode) && aperto.st_dev == st.st_dev &&
        aperto.st_ino == st.st_ino) {
        if (!blocchi) {
            // The list named the node on the disk below (a layered file
            // system): an exclusive flock the test finds is theirs.
            blocchi.emplace();
            blocchi->detentoriFlock = stessoNodoFlock;
        }
        // This process's own flock would meet the test as another's: a
        // file this process holds, or is taking the hold on, is not tried.
        Tenuti& stato = Stato();
        const std::lock_guard<std::mutex> l(stato.m);
        ProvaBlocchi(fd, blocchi->flockEsclusivoAltrui || blocchi->flockNostro || stato.Tiene(st.st_dev, st.st_ino),
                     *blocchi);
    }
    ::close(fd);
    return blocchi;
}

// Who else holds the archive `percorso`: nobody, a Vantora program (its
// hold), or another program (a lock of any other kind, or a holder that is
// not a Vantora program or cannot be seen).
enum class AltroDetentore { Nessuno, Vantora, Altro };
AltroDetentore AltroDetentoreDellArchivio(const std::string& percorso) {
    std::optional<BlocchiDelFile> blocchi;
    if (const auto file = FileDellArchivio(percorso); file && !g_senzaBlocchi)
        for (const std::string& f : *file) {
            struct stat st {};
            if (::stat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode)) blocchi = BlocchiDi(f, st);
        }
    if (!blocchi || !blocchi->Altrui()) return AltroDetentore::Nessuno;
    return blocchi->DiVantora() ? AltroDetentore::Vantora : AltroDetentore::Altro;
}

// Whether the file `reale` begins as a project archive (TestaDiArchivio);
// false when it cannot be read.
bool InizioDiArchivio(const std::string& reale) {
    const int fd = ::open(reale.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    char testa[8];
    std::size_t letti = 0;
    while (letti < sizeof testa) {
        const ssize_t n = ::read(fd, testa + letti, sizeof testa - letti);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        letti += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return TestaDiArchivio(std::string_view(testa, letti));
}

}  // namespace

DetentoreArchivio DetentoreDi(const std::string& reale) {
    struct stat st {};
    if (::stat(reale.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return DetentoreArchivio::Nessuno;
    {
        Tenuti& stato = Stato();
        const std::lock_guard<std::mutex> l(stato.m);
        if (stato.Tiene(st.st_dev, st.st_ino)) return DetentoreArchivio::Questo;
    }
    if (g_senzaBlocchi) return DetentoreArchivio::Nessuno;
    const std::optional<BlocchiDelFile> blocchi = BlocchiDi(reale, st);
    if (!blocchi) return DetentoreArchivio::Nessuno;
    if (blocchi->Altrui()) {
        // What the lock is on is said as it is, and who holds it: a
        // Vantora program's hold is on a project archive.
        if (!InizioDiArchivio(reale)) return DetentoreArchivio::FileBloccato;
        return blocchi->DiVantora() ? DetentoreArchivio::Altro : DetentoreArchivio::ArchivioBloccato;
    }
    return blocchi->flockNostro ? DetentoreArchivio::Questo : DetentoreArchivio::Nessuno;
}

std::string MotivoArchivioBloccatoDaAltri(const std::string& percorso, bool occupato) {
    switch (AltroDetentoreDellArchivio(percorso)) {
        case AltroDetentore::Vantora: return MotivoArchivioInUso(percorso);
        case AltroDetentore::Altro: return MotivoArchivioBloccato(percorso);
        case AltroDetentore::Nessuno: break;
    }
    return occupato ? MotivoArchivioBloccato(percorso) : std::string();
}

void AvvisaArchivioNonTenuto(const std::string& percorso) {
    struct stat st {};
    if (percorso.empty() || ::stat(PercorsoRisolto(percorso).c_str(), &st) != 0) return;
    {
        Tenuti& stato = Stato();
        const std::lock_guard<std::mutex> l(stato.m);
        if (std::find(stato.avvisati.begin(), stato.avvisati.end(), percorso) != stato.avvisati.end()) return;
        stato.avvisati.push_back(percorso);
    }
    MostraMessaggio(TestoArchivioNonTenuto(percorso), TitoloAvviso(), Icona::Avviso);
}

std::string TestoArchivioInUsoApertura(const std::string& percorso) {
    return Mod.LinguaInglese == 1
               ? "The archive " + percorso + " is in use by another Vantora program: it was not opened.\rClose the "
                 "other program or wait for it to end, then open it again."
               : "L'archivio " + percorso + " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma Vantora: non \xC3\xA8 "
                 "stato aperto.\rChiudere l'altro programma o attendere che termini, poi ripetere l'apertura.";
}

std::string TestoArchivioBloccatoApertura(const std::string& percorso) {
    return Mod.LinguaInglese == 1
               ? "The archive " + percorso + " is locked by another program: it was not opened.\rClose the other "
                 "program or wait for it to end, then open it again."
               : "L'archivio " + percorso + " \xC3\xA8 bloccato da un altro programma: non \xC3\xA8 stato aperto.\r"
                 "Chiudere l'altro programma o attendere che termini, poi ripetere l'apertura.";
}

std::string TestoArchivioOccupatoApertura(const std::string& percorso) {
    return AltroDetentoreDellArchivio(percorso) == AltroDetentore::Vantora ? TestoArchivioInUsoApertura(percorso)
                                                                           : TestoArchivioBloccatoApertura(percorso);
}

std::string MotivoArchivioInUso(const std::string& percorso) {
    return Mod.LinguaInglese == 1
               ? "The archive " + percorso + " is in use by another Vantora program.\rClose the other program or "
                 "wait for it to end, then save again."
               : "L'archivio " + percorso + " \xC3\xA8 gi\xC3\xA0 in uso da un altro programma Vantora.\rChiudere "
                 "l'altro programma o attendere che termini, poi ripetere il salvataggio.";
}

std::string MotivoArchivioBloccato(const std::string& percorso) {
    return Mod.LinguaInglese == 1
               ? "The archive " + percorso + " is locked by another program.\rClose the other program or wait for it "
                 "to end, then save again."
               : "L'archivio " + percorso + " \xC3\xA8 bloccato da un altro programma.\rChiudere l'altro programma o "
                 "attendere che termini, poi ripetere il salvataggio.";
}

std::string MotivoArchivioNonApribile(const std::string& percorso) {
    return Mod.LinguaInglese == 1
               ? "The archive " + percorso + " cannot be opened by this user (permission denied): whether another "
                 "Vantora program is using it cannot be known, and it was not replaced."
               : "L'archivio " + percorso + " non pu\xC3\xB2 essere aperto da questo utente (permesso negato): non si "
                 "pu\xC3\xB2 sapere se un altro programma Vantora lo sta usando, e non \xC3\xA8 stato sostituito.";
}

std::string TestoArchivioNonTenuto(const std::string& percorso) {
    return Mod.LinguaInglese == 1
               ? "The archive " + percorso + " is not held by this program: its disk does not allow locking it.\r"
                 "Another Vantora program may open it and save over it."
               : "L'archivio " + percorso + " non \xC3\xA8 tenuto da questo programma: il suo disco non permette di "
                 "bloccarlo.\rUn altro programma Vantora pu\xC3\xB2 aprirlo e salvarci sopra.";
}

namespace interno {
void SenzaBlocchi(bool attivo) { g_senzaBlocchi = attivo; }
}  // namespace interno

}  // namespace vantora
