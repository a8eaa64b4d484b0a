#include "core/platform/paths.h"

#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/arresto.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/messages.h"
#include "core/platform/rifiuto_scritture.h"
#include "core/platform/text.h"

namespace vantora {
namespace {

// True while this thread writes a project archive (ScritturaDellArchivio).
thread_local bool scritturaDellArchivio = false;

// The mask of this process's new files (umask), read without changing it:
// setting it to read it back would give another thread's new file the
// wrong mask meanwhile.
mode_t MascheraDeiNuoviFile() {
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char riga[256];
        while (std::fgets(riga, sizeof riga, f) != nullptr) {
            if (std::strncmp(riga, "Umask:", 6) != 0) continue;
            std::fclose(f);
            return static_cast<mode_t>(std::strtoul(riga + 6, nullptr, 8) & 0777);
        }
        std::fclose(f);
    }
    static std::mutex guardia;
    const std::lock_guard<std::mutex> l(guardia);
    const mode_t m = umask(077);
    umask(m);
    return m & 0777;
}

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

// The name of a user or group, its number when it has none.
std::string NomeUtente(uid_t u) {
    passwd pw {};
    passwd* trovato = nullptr;
    std::vector<char> buf(16384);
    if (getpwuid_r(u, &pw, buf.data(), buf.size(), &trovato) == 0 && trovato != nullptr) return pw.pw_name;
    return Numero(u);
}
std::string NomeGruppo(gid_t g) {
    group gr {};
    group* trovato = nullptr;
    std::vector<char> buf(16384);
    if (getgrgid_r(g, &gr, buf.data(), buf.size(), &trovato) == 0 && trovato != nullptr) return gr.gr_name;
    return Numero(g);
}

// The regular files of `cartella` whose name equals `nome` without regard to
// case but is spelt differently: on the Windows file system they would be the
// same file.
std::vector<std::string> StessoNomeAltreMaiuscole(const std::string& cartella, const std::string& nome) {
    std::vector<std::string> altri;
    DIR* d = opendir(cartella.c_str());
    if (d == nullptr) return altri;
    while (const dirent* voce = readdir(d)) {
        const std::string n = voce->d_name;
        if (n == nome || !StessoNomeDiUscita(n, nome, true)) continue;
        struct stat st {};
        const std::string completo = cartella + (cartella.back() == '/' ? "" : "/") + n;
        if (stat(completo.c_str(), &st) == 0 && S_ISREG(st.st_mode)) altri.push_back(completo);
    }
    closedir(d);
    return altri;
}

// True when this user belongs to the group `g`.
bool NelGruppo(gid_t g) {
    if (getegid() == g) return true;
    const int n = getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> gruppi(static_cast<std::size_t>(n));
    const int m = getgroups(n, gruppi.data());
    return m > 0 && std::find(gruppi.begin(), gruppi.begin() + m, g) != gruppi.begin() + m;
}

}  // namespace

mode_t PermessiDiUnNuovoFile() { return 0666 & ~MascheraDeiNuoviFile(); }

mode_t PermessiDelNuovoFile(mode_t vecchio, uid_t proprietario, gid_t gruppo, uid_t nuovoProprietario,
                            gid_t nuovoGruppo) {
    mode_t modo = vecchio & 07777;
    const mode_t altri = modo & 07;
    if (nuovoGruppo != gruppo) modo = (modo & ~static_cast<mode_t>(02070)) | (modo & (altri << 3));
    if (nuovoProprietario != proprietario) {
        const mode_t proprio = NelGruppo(gruppo) ? (vecchio >> 3) & 07 : altri;
        modo = (modo & ~static_cast<mode_t>(04700)) | (modo & (proprio << 6));
    }
    return modo;
}

std::string DescrizioneErrore(int errore) {
    // English from a table of its own, as Italian: the system's own text
    // follows the user's regional settings, which need not be the program's
    // language.
    if (Mod.LinguaInglese == 1) {
        switch (errore) {
            case EACCES: return "permission denied";
            case EPERM: return "operation not permitted";
            case ENOENT: return "no such file or folder";
            case ENOSPC: return "no space left on the disk";
            case EDQUOT: return "disk quota exceeded";
            case EROFS: return "read-only disk";
            case EEXIST: return "the file already exists";
            case ENOTDIR: return "not a folder";
            case EISDIR: return "it is a folder";
            case EXDEV: return "link across different disks not valid";
            case EIO: return "disk read or write error";
            case ENAMETOOLONG: return "file name too long";
            case ELOOP: return "too many levels of symbolic links";
            case EMFILE: return "too many files open in the program";
            case ENFILE: return "too many files open in the system";
            case EBUSY: return "device or resource busy";
            case ETXTBSY: return "file in use";
            case EFBIG: return "file too large";
            case ENOTEMPTY: return "folder not empty";
            case EINVAL: return "invalid argument";
            case ENOMEM: return "not enough memory";
            case EAGAIN: return "resource temporarily unavailable";
            case ENOLCK: return "no lock available";
            case EBADF: return "file descriptor not valid";
            case ESTALE: return "reference to the file no longer valid";
            case EINTR: return "system call interrupted";
            case ENXIO: return "no such device or address";
            case ENODEV: return "no such device";
            case EOPNOTSUPP: return "operation not supported";
            case ETIMEDOUT: return "timed out";
            case ENOTCONN: return "network disk not connected";
            default: return "system error " + std::to_string(errore);
        }
    }
    switch (errore) {
        case EACCES: return "permesso negato";
        case EPERM: return "operazione non permessa";
        case ENOENT: return "file o cartella inesistente";
        case ENOSPC: return "spazio su disco esaurito";
        case EDQUOT: return "quota del disco superata";
        case EROFS: return "disco di sola lettura";
        case EEXIST: return "il file esiste gi\xC3\xA0";
        case ENOTDIR: return "non \xC3\xA8 una cartella";
        case EISDIR: return "\xC3\xA8 una cartella";
        case EXDEV: return "collegamento tra dischi diversi non valido";
        case EIO: return "errore di lettura o scrittura sul disco";
        case ENAMETOOLONG: return "nome del file troppo lungo";
        case ELOOP: return "troppi livelli di collegamenti simbolici";
        case EMFILE: return "troppi file aperti dal programma";
        case ENFILE: return "troppi file aperti nel sistema";
        case EBUSY: return "dispositivo o risorsa occupati";
        case ETXTBSY: return "file in uso";
        case EFBIG: return "file troppo grande";
        case ENOTEMPTY: return "cartella non vuota";
        case EINVAL: return "argomento non valido";
        case ENOMEM: return "memoria insufficiente";
        case EAGAIN: return "risorsa temporaneamente non disponibile";
        case ENOLCK: return "nessun blocco disponibile";
        case EBADF: return "descrittore di file non valido";
        case ESTALE: return "riferimento al file non pi\xC3\xB9 valido";
        case EINTR: return "chiamata di sistema interrotta";
        case ENXIO: return "dispositivo o indirizzo inesistente";
        case ENODEV: return "dispositivo inesistente";
        case EOPNOTSUPP: return "operazione non supportata";
        case ETIMEDOUT: return "tempo di attesa scaduto";
        case ENOTCONN: return "disco di rete non connesso";
        default: return "errore di sistema " + std::to_string(errore);
    }
}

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

std::string PercorsoRisolto(std::string_view percorso) {
    const std::string s = PercorsoDiSistema(percorso);
    if (s.empty()) return s;
    const bool assoluto = s.front() == '/';
    // The steps kept, as written; `r` is the path they make.
    std::vector<std::string> passi;
    const auto unisci = [assoluto](const std::vector<std::string>& v, std::size_t n) {
        std::string r = assoluto ? "/" : "";
        for (std::size_t i = 0; i < n; ++i) r += (i > 0 ? "/" : "") + v[i];
        return r.empty() ? std::string(".") : r;
    };
    std::size_t inizio = 0;
    while (inizio <= s.size()) {
        std::size_t fine = s.find('/', inizio);
        if (fine == std::string::npos) fine = s.size();
        const std::string passo = s.substr(inizio, fine - inizio);
        inizio = fine + 1;
        if (passo.empty() || passo == ".") continue;
        if (passo != "..") {
            passi.push_back(passo);
            continue;
        }
        // The root's ".." is the root; a ".." after the current folder or
        // after another ".." stays (there is no step of its own to go back
        // over).
        if (passi.empty() && assoluto) continue;
        if (passi.empty() || passi.back() == "..") {
            passi.push_back(passo);
            continue;
        }
        const std::string r = unisci(passi, passi.size());
        struct stat st {};
        if (lstat(r.c_str(), &st) != 0) {
            // A folder not there yet (still to be made): back to the one
            // before it. Anything else is the system's to say.
            if (errno == ENOENT)
                passi.pop_back();
            else
                passi.push_back(passo);
            continue;
        }
        // A folder that is there: back over it as written when that is where
        // the system goes; otherwise (a link, a folder bound elsewhere, a
        // file) the ".." stays for the system to take.
        struct stat sopra {};
        struct stat scritto {};
        const std::string prima = unisci(passi, passi.size() - 1);
        if (stat((r + "/..").c_str(), &sopra) == 0 && stat(prima.c_str(), &scritto) == 0 &&
            sopra.st_dev == scritto.st_dev && sopra.st_ino == scritto.st_ino)
            passi.pop_back();
        else
            passi.push_back(passo);
    }
    std::string r = unisci(passi, passi.size());
    if (s.back() == '/' && r.back() != '/') r += '/';
    return r;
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

namespace {

// This machine's name as the temporary files carry it: letters, digits,
// "-", "." and "_" as they are, any other byte "_"; a name longer than 32
// is cut to 23 and followed by "-" and 8 hexadecimal digits of the whole
// name, so that two machines whose names begin alike stay apart. "_" when
// the system gives none.
std::string MacchinaDeiTemporanei() {
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0') return "_";
    std::string nome(buf);
    for (char& c : nome) {
        const bool tenuto = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_';
        if (!tenuto) c = '_';
    }
    if (nome.size() <= 32) return nome;
    std::uint32_t h = 2166136261u;
    for (const char c : std::string(buf)) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    char esa[9];
    std::snprintf(esa, sizeof esa, "%08x", static_cast<unsigned>(h));
    return nome.substr(0, 23) + "-" + esa;
}

// The number written in `t` in full, as Numero writes it (no sign, no
// leading zero); nothing for any other text.
std::optional<unsigned long long> NumeroScritto(std::string_view t) {
    if (t.empty() || t.size() > 19 || (t.size() > 1 && t.front() == '0')) return std::nullopt;
    unsigned long long n = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return n;
}

}  // namespace

std::string NomeFileTemporaneo(const std::string& percorso) {
    static std::atomic<unsigned long long> contatore{0};
    // "~", the process, "@" and the machine, then a counter: the name ends
    // in digits, never in an extension that another program reacts to.
    return percorso + ".~" + Numero(static_cast<unsigned long long>(getpid())) + "@" + MacchinaDeiTemporanei() +
           "-" + Numero(++contatore);
}

namespace {

// The process that made the temporary file `nome` of the file `file` (both
// names in one folder) on the machine `macchina` (MacchinaDeiTemporanei),
// when `nome` is exactly as NomeFileTemporaneo names them there; nothing
// for any other name (another machine's, an earlier form without the
// machine, another file's).
std::optional<long long> ProcessoDelTemporaneo(std::string_view nome, const std::string& file,
                                               const std::string& macchina) {
    const std::string inizio = file + ".~";
    if (file.empty() || nome.size() <= inizio.size() || nome.compare(0, inizio.size(), inizio) != 0)
        return std::nullopt;
    const std::string_view resto = nome.substr(inizio.size());
    const std::size_t chiocciola = resto.find('@');
    if (chiocciola == std::string_view::npos) return std::nullopt;
    const std::string separata = "@" + macchina + "-";
    if (resto.substr(chiocciola, separata.size()) != separata) return std::nullopt;
    const auto processo = NumeroScritto(resto.substr(0, chiocciola));
    if (!processo || *processo == 0 ||
        *processo > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()) ||
        !NumeroScritto(resto.substr(chiocciola + separata.size())))
        return std::nullopt;
    return static_cast<long long>(*processo);
}

}  // namespace

void RimuoviTemporaneiAbbandonati(const std::string& percorso) {
    std::string reale;
    if (percorso.empty() || !FileReale(percorso, reale)) return;
    const std::size_t barra = reale.rfind('/');
    const std::string nome = barra == std::string::npos ? reale : reale.substr(barra + 1);
    if (nome.empty() || nome == "." || nome == "..") return;
    const std::string cartella = CartellaDi(reale);
    const std::string prefisso = cartella + (cartella.back() == '/' ? "" : "/");
    const std::string macchina = MacchinaDeiTemporanei();
    std::vector<std::pair<std::string, pid_t>> trovati;
    DIR* d = opendir(cartella.c_str());
    if (d == nullptr) return;
    while (const dirent* voce = readdir(d))
        if (const auto processo = ProcessoDelTemporaneo(voce->d_name, nome, macchina))
            trovati.emplace_back(prefisso + voce->d_name, static_cast<pid_t>(*processo));
    closedir(d);
    const uid_t io = geteuid();
    for (const auto& [file, processo] : trovati) {
        // A regular file of this user, not a link nor another user's file.
        struct stat prima {};
        if (lstat(file.c_str(), &prima) != 0 || !S_ISREG(prima.st_mode) || prima.st_uid != io) continue;
        // Its process is gone (a live one, this process or another that
        // took its number since, keeps it).
        if (kill(processo, 0) == 0 || errno != ESRCH) continue;
        // Still the file that was looked at.
        struct stat ora {};
        if (lstat(file.c_str(), &ora) != 0 || ora.st_dev != prima.st_dev || ora.st_ino != prima.st_ino ||
            ora.st_ctim.tv_sec != prima.st_ctim.tv_sec || ora.st_ctim.tv_nsec != prima.st_ctim.tv_nsec)
            continue;
        unlink(file.c_str());
    }
}

namespace {

// True while this thread writes a file of the exchange folder
// (SostituisciFileDiScambio).
thread_local bool fileDiScambio = false;

}  // namespace

Esito SostituisciFile(const std::string& percorso, std::string_view contenuto) {
    return SostituisciFileCon(percorso, [contenuto](const ScriviPezzo& scrivi) {
        // A failed write is reported by the replacement itself.
        return scrivi(contenuto) ? Esito::Ok() : Esito::Errore(std::string());
    });
}

Esito SostituisciFileDiScambio(const std::string& percorso, std::string_view contenuto) {
    struct Scambio {
        bool prima = fileDiScambio;
        Scambio() { fileDiScambio = true; }
        ~Scambio() { fileDiScambio = prima; }
    } scambio;
    return SostituisciFile(percorso, contenuto);
}

namespace {

// A file written to its temporary file and synced, not yet renamed over the
// one it replaces.
struct FilePronto {
    std::string percorso;      // as named by the caller
    bool esisteva = false;     // it replaces a file (not a new one)
    std::string destinazione;  // for the file system
    std::string temporaneo;
    std::string cartella;
    std::vector<std::string> altreMaiuscole;
    std::unique_ptr<TemporaneoRegistrato> registrato;
    // What the new file could not keep of the old one's owner and group,
    // said once it is in place; empty when it kept them.
    std::string avviso;
};

// The permissions of a new file that took the place of `vecchio` and has
// the owner and group of `nuovo` (PermessiDelNuovoFile).
mode_t PermessiCon(const struct stat& vecchio, const struct stat& nuovo) {
    return PermessiDelNuovoFile(vecchio.st_mode, vecchio.st_uid, vecchio.st_gid, nuovo.st_uid, nuovo.st_gid);
}

// "rw-r-----": the permissions as the system lists them.
std::string TestoPermessi(mode_t m) {
    std::string t = "---------";
    const char* lettere = "rwx";
    for (int i = 0; i < 9; ++i)
        if (m & (0400 >> i)) t[static_cast<std::size_t>(i)] = lettere[i % 3];
    const auto speciale = [&](mode_t bit, std::size_t pos, char con, char senza) {
        if (m & bit) t[pos] = t[pos] == '-' ? senza : con;
    };
    speciale(S_ISUID, 2, 's', 'S');
    speciale(S_ISGID, 5, 's', 'S');
    speciale(S_ISVTX, 8, 't', 'T');
    return t;
}

// The warning of a file written without the owner or group of the one it
// replaced (`sostituito` when that is a file of another name, removed, empty
// when it is the file itself), and with `permessi` in place of its
// permissions when they differ.
std::string AvvisoProprietario(const std::string& percorso, const std::string& sostituito, const struct stat& vecchio,
                               const struct stat& nuovo, mode_t permessi) {
    const bool inglese = Mod.LinguaInglese == 1;
    const bool utente = vecchio.st_uid != nuovo.st_uid;
    const bool gruppo = vecchio.st_gid != nuovo.st_gid;
    const std::string cosa = inglese ? (utente && gruppo ? "its owner and group" : utente ? "its owner" : "its group")
                                     : (utente && gruppo ? "il proprietario e il gruppo"
                                        : utente         ? "il proprietario"
                                                         : "il gruppo");
    const std::string era = NomeUtente(vecchio.st_uid) + ":" + NomeGruppo(vecchio.st_gid);
    const std::string ora = NomeUtente(nuovo.st_uid) + ":" + NomeGruppo(nuovo.st_gid);
    std::string testo;
    if (sostituito.empty())
        testo = inglese ? "The file " + percorso + " was written, but the system did not let it keep " + cosa +
                              ": it was " + era + ", it is now " + ora + "."
                        : "Il file " + percorso +
                              " \xC3\xA8 stato scritto, ma il sistema non gli ha permesso di mantenere " + cosa +
                              ": era " + era + ", ora \xC3\xA8 " + ora + ".";
    else
        testo = inglese ? "The file " + percorso + " was written in place of " + sostituito +
                              ", which was removed; the system did not let it take the " + cosa.substr(4) +
                              " of that file: that was " + era + ", this is " + ora + "."
                        : "Il file " + percorso + " \xC3\xA8 stato scritto al posto di " + sostituito +
                              ", che \xC3\xA8 stato eliminato; il sistema non gli ha permesso di prenderne " + cosa +
                              ": quello era " + era + ", questo \xC3\xA8 " + ora + ".";
    const mode_t prima = vecchio.st_mode & 07777;
    if (permessi != prima)
        testo += inglese ? " Its permissions, so as to give nobody new access, are " + TestoPermessi(permessi) +
                               " in place of " + TestoPermessi(prima) + "."
                         : " I suoi permessi, per non dare accesso a nessun altro, sono " + TestoPermessi(permessi) +
                               " invece di " + TestoPermessi(prima) + ".";
    return testo;
}

// Says the warnings of the files just put in place, in one message.
void DiciAvvisi(const std::vector<const FilePronto*>& file) {
    std::string testo;
    for (const FilePronto* f : file)
        if (!f->avviso.empty()) testo += (testo.empty() ? "" : "\r") + f->avviso;
    if (!testo.empty()) MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
}

std::string TestoScritturaFallita() { return Mod.LinguaInglese == 1 ? "writing failed" : "scrittura non riuscita"; }
std::string TestoSostituzioneFallita() {
    return Mod.LinguaInglese == 1 ? "replacing failed" : "sostituzione non riuscita";
}

Esito ErroreDi(const std::string& percorso, const std::string& fase, int e) {
    return Esito::Errore(percorso + ": " + fase + " (" + DescrizioneErrore(e) + ")");
}

}  // namespace

Esito FileReale(const std::string& percorso, std::string& reale) {
    std::string s = PercorsoRisolto(percorso);
    // As many links as the system itself follows in one path.
    for (int passo = 0; passo < 40; ++passo) {
        struct stat st {};
        if (lstat(s.c_str(), &st) != 0) {
            const int e = errno;
            if (passo > 0 && e == ENOENT) {
                // A link to a file not there yet: written where it points,
                // when that folder is there.
                struct stat sc {};
                if (stat(CartellaDi(s).c_str(), &sc) != 0 || !S_ISDIR(sc.st_mode))
                    return Esito::Errore(percorso + (Mod.LinguaInglese == 1
                                                         ? ": the link points to " + s + ", whose folder does not exist"
                                                         : ": il collegamento punta a " + s +
                                                               ", la cui cartella non esiste"));
            }
            // Anything else is met, and reported, by the write itself.
            reale = s;
            return Esito::Ok();
        }
        if (!S_ISLNK(st.st_mode)) {
            reale = s;
            return Esito::Ok();
        }
        std::string bersaglio(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(s.c_str(), bersaglio.data(), bersaglio.size());
        if (n < 0 || static_cast<std::size_t>(n) >= bersaglio.size()) {
            reale = s;
            return Esito::Ok();
        }
        bersaglio.resize(static_cast<std::size_t>(n));
        if (bersaglio.empty() || bersaglio.front() == '/') {
            s = PercorsoRisolto(bersaglio);
        } else {
            const std::string cartella = CartellaDi(s);
            s = PercorsoRisolto((cartella == "/" ? std::string() : cartella) + "/" + bersaglio);
        }
    }
    return ErroreDi(percorso, TestoScritturaFallita(), ELOOP);
}

std::string CartellaNonScrivibile(const std::string& percorso) {
    std::string reale;
    if (!FileReale(percorso, reale)) return {};
    const std::string cartella = CartellaDi(reale);
    struct stat st {};
    if (stat(cartella.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    if (access(cartella.c_str(), W_OK | X_OK) != 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? cartella : std::string();
    // As for a file: a folder nobody may write is not written by the
    // administrator either.
    return geteuid() == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? cartella : std::string();
}

bool FileDiSolaLettura(const std::string& percorso) {
    std::string reale;
    if (!FileReale(percorso, reale)) return false;
    struct stat st {};
    if (stat(reale.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    if (access(reale.c_str(), W_OK) != 0) return errno == EACCES || errno == EPERM || errno == EROFS;
    // The system lets the administrator write anything: a file that nobody
    // may write is read-only to it all the same.
    return geteuid() == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::string CartellaSuDiscoDiSolaLettura(const std::string& percorso) {
    std::string reale;
    if (!FileReale(percorso, reale)) return {};
    const std::string cartella = CartellaDi(reale);
    struct statvfs sv {};
    if (statvfs(cartella.c_str(), &sv) == 0) return (sv.f_flag & ST_RDONLY) != 0 ? cartella : std::string();
    return {};
}

ScritturaDellArchivio::ScritturaDellArchivio() : prima_(scritturaDellArchivio) { scritturaDellArchivio = true; }

ScritturaDellArchivio::~ScritturaDellArchivio() { scritturaDellArchivio = prima_; }

std::string CartellaRiservataAlProprietario(const std::string& percorso) {
    // The system lets the administrator replace any file there.
    const uid_t io = geteuid();
    if (io == 0) return {};
    std::string reale;
    if (!FileReale(percorso, reale)) return {};
    struct stat sf {};
    if (lstat(reale.c_str(), &sf) != 0 || sf.st_uid == io) return {};
    const std::string cartella = CartellaDi(reale);
    struct stat sc {};
    if (stat(cartella.c_str(), &sc) != 0 || !S_ISDIR(sc.st_mode) || (sc.st_mode & S_ISVTX) == 0 || sc.st_uid == io)
        return {};
    return cartella;
}

std::string MotivoNonApribile(const std::string& percorso) {
    const int fd = open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    int e = errno;
    if (fd >= 0) {
        struct stat st {};
        e = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? EISDIR : 0;
        close(fd);
    }
    return e == 0 ? std::string() : " (" + DescrizioneErrore(e) + ")";
}

namespace {

// The file `altro` of the folder of `destinazione` (for the file system), the
// file that replacing `percorso` writes, named in the form the caller gave
// `percorso` when no link led elsewhere.
std::string NomeDellAltroFile(const std::string& percorso, const std::string& destinazione,
                              const std::string& altro) {
    const std::size_t sep = UltimoSeparatore(percorso);
    if (destinazione != PercorsoRisolto(percorso) || sep == std::string::npos) return altro;
    return percorso.substr(0, sep + 1) + altro.substr(altro.rfind('/') + 1);
}

// Whether the file `percorso` (as the messages name it), at `reale` for the
// file system, is one that no writer but the archive's save may replace:
// the archive of the job in memory, by any name (StessaUscita), a project
// archive that a program holds (this one as an archive, another with any
// lock), or a file another program holds a lock on; the message says which.
Esito ArchivioNonSostituibile(const std::string& percorso, const std::string& reale) {
    if (scritturaDellArchivio) return Esito::Ok();
    struct stat st {};
    if (stat(reale.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Esito::Ok();
    const bool inglese = Mod.LinguaInglese == 1;
    const std::string& lavoro = Mod.NomeLavoro;
    if (lavoro.size() >= 4 && Minuscolo(lavoro.substr(lavoro.size() - 4)) == ".vtr") {
        if (StessaUscita(UscitaDi(lavoro), UscitaDi(reale)))
            return Esito::Errore(percorso + (inglese ? ": the file is the project archive of the job open in this "
                                                       "program and was not replaced"
                                                     : ": il file \xC3\xA8 l'archivio del lavoro aperto in questo "
                                                       "programma e non \xC3\xA8 stato sostituito"));
    }
    switch (DetentoreDi(reale)) {
        case DetentoreArchivio::Questo:
            return Esito::Errore(percorso + (inglese ? ": the file is a project archive in use by this program and "
                                                       "was not replaced"
                                                     : ": il file \xC3\xA8 un archivio di progetto in uso da questo "
                                                       "programma e non \xC3\xA8 stato sostituito"));
        case DetentoreArchivio::Altro:
            return Esito::Errore(percorso + (inglese ? ": the file is a project archive in use by another Vantora "
                                                       "program and was not replaced"
                                                     : ": il file \xC3\xA8 un archivio di progetto in uso da un altro "
                                                       "programma Vantora e non \xC3\xA8 stato sostituito"));
        case DetentoreArchivio::ArchivioBloccato:
            return Esito::Errore(percorso + (inglese ? ": the file is a project archive locked by another program and "
                                                       "was not replaced"
                                                     : ": il file \xC3\xA8 un archivio di progetto bloccato da un altro "
                                                       "programma e non \xC3\xA8 stato sostituito"));
        case DetentoreArchivio::FileBloccato:
            return Esito::Errore(percorso + (inglese ? ": the file is locked by another program and was not replaced"
                                                     : ": il file \xC3\xA8 bloccato da un altro programma e non "
                                                       "\xC3\xA8 stato sostituito"));
        case DetentoreArchivio::Nessuno: break;
    }
    return Esito::Ok();
}

// Whether the file `percorso` (as the messages name it), at `reale` for the
// file system, may be replaced by this user.
Esito Sostituibile(const std::string& percorso, const std::string& reale) {
    struct stat st {};
    const bool presente = stat(reale.c_str(), &st) == 0;
    if (presente && S_ISDIR(st.st_mode))
        return Esito::Errore(percorso + (Mod.LinguaInglese == 1 ? ": it is a folder" : ": \xC3\xA8 una cartella"));
    if (Esito e = ArchivioNonSostituibile(percorso, reale); !e) return e;
    // Nobody writes on a read-only disk: its permissions say nothing then.
    if (const std::string cartella = CartellaSuDiscoDiSolaLettura(reale); !cartella.empty()) {
        const bool inglese = Mod.LinguaInglese == 1;
        return Esito::Errore(percorso + (inglese ? ": the disk of the folder " + cartella + " is read-only: the file was " +
                                                       (presente ? "not replaced" : "not written")
                                                 : ": il disco della cartella " + cartella +
                                                       " \xC3\xA8 di sola lettura: il file non \xC3\xA8 stato " +
                                                       (presente ? "sostituito" : "scritto")));
    }
    if (FileDiSolaLettura(reale))
        return Esito::Errore(percorso + (Mod.LinguaInglese == 1
                                             ? ": the file is read-only and was not replaced"
                                             : ": il file \xC3\xA8 di sola lettura e non \xC3\xA8 stato sostituito"));
    if (const std::string cartella = CartellaNonScrivibile(reale); !cartella.empty())
        return Esito::Errore(percorso + (Mod.LinguaInglese == 1
                                             ? ": this user may not write the folder " + cartella +
                                                   ": the file was not written"
                                             : ": la cartella " + cartella +
                                                   " non \xC3\xA8 scrivibile da questo utente: il file non \xC3\xA8 "
                                                   "stato scritto"));
    if (const std::string cartella = CartellaRiservataAlProprietario(reale); !cartella.empty())
        return Esito::Errore(percorso + (Mod.LinguaInglese == 1
                                             ? ": in the folder " + cartella +
                                                   " only the file's owner may replace it: the file was not replaced"
                                             : ": nella cartella " + cartella +
                                                   " solo il proprietario del file pu\xC3\xB2 sostituirlo: il file "
                                                   "non \xC3\xA8 stato sostituito"));
    return Esito::Ok();
}

}  // namespace

Esito DestinazioneDaSostituire(const std::string& percorso, std::string& reale) {
    if (Esito e = FileReale(percorso, reale); !e) return e;
    return Sostituibile(percorso, reale);
}

namespace {

// The files of the exchange folder that a replacement of `percorso` (at
// `destinazione` for the file system) replaces with it, into `altre`: those
// whose name differs from it only in case. One that this user may not
// replace refuses the write, named in the form the caller gave when no link
// led elsewhere.
Esito AltreMaiuscoleDiScambio(const std::string& percorso, const std::string& destinazione,
                              std::vector<std::string>& altre) {
    const std::size_t barra = destinazione.rfind('/');
    altre = StessoNomeAltreMaiuscole(CartellaDi(destinazione),
                                     barra == std::string::npos ? destinazione : destinazione.substr(barra + 1));
    for (const std::string& altro : altre)
        if (Esito e = Sostituibile(NomeDellAltroFile(percorso, destinazione, altro), altro); !e) return e;
    return Esito::Ok();
}

}  // namespace

Esito SostituzionePossibile(const std::string& percorso, bool scambio) {
    std::string destinazione;
    if (Esito e = DestinazioneDaSostituire(percorso, destinazione); !e) return e;
    // The write makes its temporary file in the folder, which must be there.
    struct stat sc {};
    if (stat(CartellaDi(destinazione).c_str(), &sc) != 0) return ErroreDi(percorso, TestoScritturaFallita(), errno);
    if (!S_ISDIR(sc.st_mode)) return ErroreDi(percorso, TestoScritturaFallita(), ENOTDIR);
    if (!scambio) return Esito::Ok();
    std::vector<std::string> altre;
    return AltreMaiuscoleDiScambio(percorso, destinazione, altre);
}

IdentitaFile IdentitaDi(const std::string& percorso) {
    IdentitaFile id;
    struct stat st {};
    if (percorso.empty() || stat(PercorsoRisolto(percorso).c_str(), &st) != 0) return id;
    id.presente = true;
    id.dispositivo = static_cast<unsigned long long>(st.st_dev);
    id.nodo = static_cast<unsigned long long>(st.st_ino);
    id.dimensione = static_cast<long long>(st.st_size);
    id.secondi = static_cast<long long>(st.st_mtim.tv_sec);
    id.nanosecondi = static_cast<long long>(st.st_mtim.tv_nsec);
    id.secondiCambio = static_cast<long long>(st.st_ctim.tv_sec);
    id.nanosecondiCambio = static_cast<long long>(st.st_ctim.tv_nsec);
    return id;
}

UscitaSuDisco UscitaDi(const std::string& percorso) {
    UscitaSuDisco u;
    std::string reale;
    if (!FileReale(percorso, reale)) reale = PercorsoRisolto(percorso);
    struct stat st {};
    if (!reale.empty() && stat(reale.c_str(), &st) == 0) {
        u.presente = true;
        u.dispositivo = static_cast<unsigned long long>(st.st_dev);
        u.nodo = static_cast<unsigned long long>(st.st_ino);
    }
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(reale.empty() ? std::string(".") : reale, ec);
    if (ec) p = reale;
    u.nome = p.filename().string();
    // The nearest folder of the path that is there, by its device and node:
    // the same folder by any path (a folder bound at a second path, a linked
    // folder, "." and ".."); the folders below it that are not there yet are
    // kept as written.
    std::filesystem::path cartella = p.parent_path();
    std::string mancante;
    for (;;) {
        struct stat sc {};
        const std::string c = cartella.empty() ? std::string(".") : cartella.string();
        if (stat(c.c_str(), &sc) == 0) {
            u.dispositivoCartella = static_cast<unsigned long long>(sc.st_dev);
            u.nodoCartella = static_cast<unsigned long long>(sc.st_ino);
            break;
        }
        const std::filesystem::path sopra = cartella.parent_path();
        if (cartella.empty() || sopra == cartella) {
            mancante = cartella.string() + (mancante.empty() ? "" : "/" + mancante);
            break;
        }
        // "." and an empty step ("//") name no folder of their own.
        if (const std::string passo = cartella.filename().string(); !passo.empty() && passo != ".")
            mancante = passo + (mancante.empty() ? "" : "/" + mancante);
        cartella = sopra;
    }
    u.cartelleMancanti = std::move(mancante);
    return u;
}

bool StessoNomeDiUscita(std::string_view a, std::string_view b, bool senzaMaiuscole) {
    return senzaMaiuscole ? UgualeSenzaMaiuscole(a, b) : a == b;
}

bool StessaUscita(const UscitaSuDisco& a, const UscitaSuDisco& b, bool senzaMaiuscole) {
    if (a.presente && b.presente && a.dispositivo == b.dispositivo && a.nodo == b.nodo) return true;
    return a.dispositivoCartella == b.dispositivoCartella && a.nodoCartella == b.nodoCartella &&
           a.cartelleMancanti == b.cartelleMancanti && StessoNomeDiUscita(a.nome, b.nome, senzaMaiuscole);
}

namespace {

// Writes the contents to a temporary file beside `percorso` and syncs it.
// On failure the temporary file is removed and the result names the file.
Esito PreparaFile(const std::string& percorso, const std::function<Esito(const ScriviPezzo&)>& produci,
                  FilePronto& pronto) {
    std::string destinazione;
    if (Esito e = DestinazioneDaSostituire(percorso, destinazione); !e) return e;
    // What replacements of this file left behind when their process was
    // killed before the rename goes first.
    RimuoviTemporaneiAbbandonati(destinazione);
    const std::string scritturaFallita = TestoScritturaFallita();
    const auto errore = [&](const std::string& fase, int e) { return ErroreDi(percorso, fase, e); };

    // The new file takes the permissions, owner and group of the one it
    // replaces. In the exchange folder only, a file of the same name spelt
    // with other case ("STRA.GEO" for "stra.geo") is the same file to the
    // structural program: it is replaced too, so that the two never stand
    // side by side. Elsewhere it is another file, left alone.
    const std::string cartella = CartellaDi(destinazione);
    std::vector<std::string> altreMaiuscole;
    // Such a file goes as the file itself would: one that this user may not
    // replace refuses the write, naming it, before anything is written.
    if (fileDiScambio)
        if (Esito e = AltreMaiuscoleDiScambio(percorso, destinazione, altreMaiuscole); !e) return e;
    const auto nomeDi = [&](const std::string& altro) { return NomeDellAltroFile(percorso, destinazione, altro); };
    bool conservaModo = false;
    // The file whose permissions, owner and group the new one takes, when
    // it is not the file itself.
    std::string sostituito;
    struct stat st {};
    if (stat(destinazione.c_str(), &st) == 0) {
        conservaModo = true;
    } else if (!altreMaiuscole.empty() && stat(altreMaiuscole.front().c_str(), &st) == 0) {
        conservaModo = true;
        sostituito = nomeDi(altreMaiuscole.front());
    }

    std::string temporaneo;
    int fd = -1;
    // A stop on a signal removes the temporary file and leaves the old one.
    std::unique_ptr<TemporaneoRegistrato> record;
    for (int tentativo = 0; tentativo < 100 && fd < 0; ++tentativo) {
        temporaneo = NomeFileTemporaneo(destinazione);
        record.reset();
        record = std::make_unique<TemporaneoRegistrato>(temporaneo, percorso);
        // Readable by this user alone until the contents are complete and
        // the file takes its final permissions: whoever may not read the
        // old file never reads the new one.
        fd = open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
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
    std::string avviso;
    if (conservaModo) {
        // The owner and the group first (a change of owner clears the
        // set-id bits), then the permissions. Where the system allows only
        // the group (a member of it), the group.
        if (fchown(fd, st.st_uid, st.st_gid) != 0) (void)fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        struct stat nuovo {};
        if (fstat(fd, &nuovo) != 0) return abbandona(scritturaFallita);
        const mode_t permessi = PermessiCon(st, nuovo);
        if (fchmod(fd, permessi) != 0) return abbandona(scritturaFallita);
        if (nuovo.st_uid != st.st_uid || nuovo.st_gid != st.st_gid)
            avviso = AvvisoProprietario(percorso, sostituito, st, nuovo, permessi);
    } else if (fchmod(fd, PermessiDiUnNuovoFile()) != 0) {
        // A new file: the permissions a file made here takes.
        return abbandona(scritturaFallita);
    }
    if (fsync(fd) != 0) return abbandona(scritturaFallita);
    if (close(fd) != 0) {
        const int e = errno;
        unlink(temporaneo.c_str());
        return errore(scritturaFallita, e);
    }
    // An archive that a program came to hold while the contents were
    // written is not replaced either.
    if (Esito e = ArchivioNonSostituibile(percorso, destinazione); !e) {
        unlink(temporaneo.c_str());
        return e;
    }
    pronto.percorso = percorso;
    pronto.esisteva = conservaModo;
    pronto.destinazione = destinazione;
    pronto.temporaneo = temporaneo;
    pronto.cartella = cartella;
    pronto.altreMaiuscole = std::move(altreMaiuscole);
    pronto.registrato = std::move(record);
    pronto.avviso = std::move(avviso);
    return Esito::Ok();
}

// Makes the renames in `cartella` durable.
void SincronizzaCartella(const std::string& cartella) {
    const int dfd = open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
}

// Once the new file is in place: the same file in other case goes.
void DopoLaSostituzione(const FilePronto& f) {
    for (const std::string& altro : f.altreMaiuscole) unlink(altro.c_str());
}

// The set being written on this thread, if any.
thread_local InsiemeDiFile* insiemeAttivo = nullptr;

}  // namespace

struct InsiemeDiFile::Dati {
    std::vector<FilePronto> pronti;
    InsiemeDiFile* precedente = nullptr;
    bool chiuso = false;
};

InsiemeDiFile::InsiemeDiFile() : d_(std::make_unique<Dati>()) {
    d_->precedente = insiemeAttivo;
    insiemeAttivo = this;
}

InsiemeDiFile::~InsiemeDiFile() {
    Chiudi();
    for (const FilePronto& f : d_->pronti)
        if (!f.temporaneo.empty()) unlink(f.temporaneo.c_str());
}

void InsiemeDiFile::Chiudi() {
    if (d_->chiuso) return;
    d_->chiuso = true;
    if (insiemeAttivo == this) insiemeAttivo = d_->precedente;
}

FuoriDallInsieme::FuoriDallInsieme() : sospeso_(insiemeAttivo) { insiemeAttivo = nullptr; }

FuoriDallInsieme::~FuoriDallInsieme() { insiemeAttivo = sospeso_; }

std::size_t InsiemeDiFile::Numero() const { return d_->pronti.size(); }

std::string InsiemeDiFile::TestoNessunoSostituito() const {
    const bool inglese = Mod.LinguaInglese == 1;
    // The files of the set written so far: those that were there are not
    // replaced, the new ones are not written (a file that never existed is
    // never said to be replaced).
    std::string sostituiti;
    std::string nuovi;
    for (const FilePronto& f : d_->pronti) {
        std::string& elenco = f.esisteva ? sostituiti : nuovi;
        elenco += (elenco.empty() ? ": " : ", ") + f.percorso;
    }
    const std::string nonSostituito = inglese ? "No file was replaced" : "Nessun file \xC3\xA8 stato sostituito";
    const std::string nonScritto = inglese ? "no file was written" : "nessun file \xC3\xA8 stato scritto";
    if (nuovi.empty()) return nonSostituito + sostituiti + ".";
    if (sostituiti.empty()) return static_cast<char>(std::toupper(nonScritto[0])) + nonScritto.substr(1) + nuovi + ".";
    return nonSostituito + sostituiti + "; " + nonScritto + nuovi + ".";
}

Esito InsiemeDiFile::Annulla(const Esito& fallito) {
    Chiudi();
    Esito e = fallito;
    e.ok = false;
    std::string m = e.messaggio;
    while (!m.empty() && (m.back() == '.' || m.back() == ' ')) m.pop_back();
    e.messaggio = (m.empty() ? std::string() : m + ". ") + TestoNessunoSostituito();
    for (const FilePronto& f : d_->pronti)
        if (!f.temporaneo.empty()) unlink(f.temporaneo.c_str());
    d_->pronti.clear();
    return e;
}

Esito InsiemeDiFile::Conferma() {
    Chiudi();
    std::vector<FilePronto>& pronti = d_->pronti;
    if (pronti.empty()) return Esito::Ok();
    const auto fallisce = [&](const Esito& e) { return Annulla(e); };

    // No stop on a signal from the first copy to the last rename: the set is
    // all old or all new when the stop comes, and no copy is left.
    sigset_t arresti, prima;
    sigemptyset(&arresti);
    sigaddset(&arresti, SIGINT);
    sigaddset(&arresti, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &arresti, &prima);
    // The old files are kept under a name of their own until every new file
    // is in place: a failure on the way puts each one back.
    std::vector<std::string> copie(pronti.size());
    const auto togliCopie = [&] {
        for (const std::string& c : copie)
            if (!c.empty()) unlink(c.c_str());
    };
    for (std::size_t i = 0; i < pronti.size(); ++i) {
        const FilePronto& f = pronti[i];
        struct stat st {};
        if (lstat(f.destinazione.c_str(), &st) != 0) continue;  // a new file: removed if need be
        const std::string copia = NomeFileTemporaneo(f.destinazione);
        if (link(f.destinazione.c_str(), copia.c_str()) != 0) {
            // A file system without hard links: a copy of the old file.
            std::error_code ec;
            if (!std::filesystem::copy_file(f.destinazione, copia, ec) || ec) {
                const int e = ec ? ec.value() : EIO;
                std::filesystem::remove(copia, ec);
                togliCopie();
                pthread_sigmask(SIG_SETMASK, &prima, nullptr);
                return fallisce(ErroreDi(f.percorso, TestoSostituzioneFallita(), e));
            }
        }
        copie[i] = copia;
    }

    for (FilePronto& f : pronti) f.registrato->PrimaDellaSostituzione();
    std::size_t fatti = 0;
    int erroreRinomina = 0;
    for (; fatti < pronti.size(); ++fatti) {
        if (rename(pronti[fatti].temporaneo.c_str(), pronti[fatti].destinazione.c_str()) != 0) {
            erroreRinomina = errno;
            break;
        }
    }
    if (fatti < pronti.size()) {
        // Every file renamed so far goes back to what it was.
        // (An old file that cannot be put back stays under its other name.)
        for (std::size_t j = fatti; j-- > 0;) {
            if (!copie[j].empty()) {
                rename(copie[j].c_str(), pronti[j].destinazione.c_str());
                copie[j].clear();
            } else {
                unlink(pronti[j].destinazione.c_str());
            }
        }
        togliCopie();
        const std::string percorso = pronti[fatti].percorso;
        for (std::size_t j = 0; j < fatti; ++j) pronti[j].temporaneo.clear();
        for (FilePronto& f : pronti) {
            f.registrato.reset();
            SincronizzaCartella(f.cartella);
        }
        Esito e = fallisce(ErroreDi(percorso, TestoSostituzioneFallita(), erroreRinomina));
        pthread_sigmask(SIG_SETMASK, &prima, nullptr);
        return e;
    }
    for (FilePronto& f : pronti) f.registrato->Rinominato(true);
    // The copies go before a stop may come: none is left behind.
    togliCopie();
    pthread_sigmask(SIG_SETMASK, &prima, nullptr);
    std::vector<std::string> cartelle;
    std::vector<const FilePronto*> posti;
    for (FilePronto& f : pronti) {
        posti.push_back(&f);
        DopoLaSostituzione(f);
        f.temporaneo.clear();
        if (std::find(cartelle.begin(), cartelle.end(), f.cartella) == cartelle.end()) cartelle.push_back(f.cartella);
    }
    for (const std::string& c : cartelle) SincronizzaCartella(c);
    DiciAvvisi(posti);
    pronti.clear();
    return Esito::Ok();
}

Esito SostituisciFileCon(const std::string& percorso, const std::function<Esito(const ScriviPezzo&)>& produci,
                         const std::function<Esito(const std::string& temporaneo)>& primaDiRinominare) {
    FilePronto f;
    if (Esito e = PreparaFile(percorso, produci, f); !e) return e;
    if (primaDiRinominare) {
        Esito e = Esito::Ok();
        try {
            e = primaDiRinominare(f.temporaneo);
        } catch (...) {
            unlink(f.temporaneo.c_str());
            throw;
        }
        if (!e) {
            unlink(f.temporaneo.c_str());
            return e;
        }
    }
    if (insiemeAttivo != nullptr) {
        // Renamed with the rest of the set.
        insiemeAttivo->d_->pronti.push_back(std::move(f));
        return Esito::Ok();
    }
    f.registrato->PrimaDellaSostituzione();
    if (rename(f.temporaneo.c_str(), f.destinazione.c_str()) != 0) {
        const int e = errno;
        unlink(f.temporaneo.c_str());
        return ErroreDi(percorso, TestoSostituzioneFallita(), e);
    }
    f.registrato->Rinominato(true);
    DopoLaSostituzione(f);
    // Make the rename itself durable.
    SincronizzaCartella(f.cartella);
    DiciAvvisi({&f});
    return Esito::Ok();
}

Esito SostituisciInsieme(const std::vector<FileDellInsieme>& files) {
    InsiemeDiFile insieme;
    for (const FileDellInsieme& f : files) {
        Esito e = Esito::Ok();
        try {
            e = SostituisciFileCon(f.percorso, f.produci);
        } catch (...) {
            insieme.Annulla(Esito::Ok());
            throw;
        }
        if (!e) return insieme.Annulla(e);
    }
    return insieme.Conferma();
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
    const std::filesystem::path p(PercorsoRisolto(percorso));
    if (std::filesystem::is_directory(p, ec)) return {};
    ec.clear();
    if (!std::filesystem::create_directory(p, ec) && !ec && !std::filesystem::is_directory(p, ec))
        ec = std::make_error_code(std::errc::file_exists);
    return ec;
}

}  // namespace vantora
