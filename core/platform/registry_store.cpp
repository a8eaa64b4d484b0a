/*
 * Keeps keys and typed values, in the manner of the Windows registry, in one text file in the
 * user's configuration folder. Nothing parsed is cached: a read loads the whole file and searches
 * it, and a write goes through Modifica, which loads the file, changes the parsed lines and
 * replaces the file by rename. Lines that are not changed go back with the text they were read
 * with, so comments and order survive. A file that cannot be read, or has a line that makes no
 * sense, is remembered in g_danneggiati; from then on writes to that path are refused, while reads
 * still return what could be parsed.
 */
#include "core/platform/registry_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/platform/arresto.h"
#include "core/platform/paths.h"
#include "core/platform/rifiuto_scritture.h"
#include "core/platform/text.h"

namespace vantora {
namespace {

constexpr const char* kNomeFile = "registry.ini";

// ---------------------------------------------------------------------------
// State of the run: damaged store files, and which of them were reported.

struct StatoFile {
    DifettoRegistro difetto;
    // Set once DifettoStoreDaSegnalare has handed the defect out, so that it is given only once.
    bool segnalato = false;
};
// Keyed by the path as PercorsoRegistro spells it, not by the resolved one. A later load that
// succeeds does not clear an entry; only AzzeraStatoRegistro does.
std::map<std::string, StatoFile> g_danneggiati;

// The first defect of a file stays. Overwriting it at a later load would reset `segnalato` and
// have the same damage reported again.
void RegistraDifetto(const DifettoRegistro& d) {
    const std::string chiave = d.file.string();
    if (g_danneggiati.find(chiave) == g_danneggiati.end()) g_danneggiati[chiave] = StatoFile{d, false};
}

bool Danneggiato(const std::filesystem::path& file) { return g_danneggiati.count(file.string()) != 0; }

// ---------------------------------------------------------------------------
// Escapes of texts and names (on Windows-1252 bytes).

bool NonStampabile(unsigned char c) {
    // The five values above 0x7F are the bytes to which Windows-1252 assigns no character;
    // escaped, they do not depend on the conversion to UTF-8 and back.
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

const char* kCifre = "0123456789abcdef";

void AggiungiEsadecimale(std::string& out, unsigned char c) {
    out += kCifre[c >> 4];
    out += kCifre[c & 0x0F];
}

// Takes both cases, though AggiungiEsadecimale writes lower case only, so digits typed by hand in
// capitals are read too. -1 marks anything else.
int ValoreCifra(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `nome`: also escapes "=" and a leading "[" or ";" (which would make the
// line a section header or a comment).
std::string Protezione(std::string_view byte, bool nome) {
    std::string out;
    out.reserve(byte.size() + 8);
    for (std::size_t i = 0; i < byte.size(); ++i) {
        const auto c = static_cast<unsigned char>(byte[i]);
        switch (c) {
            case '\\': out += "\\\\"; continue;
            case '\r': out += "\\r"; continue;
            case '\n': out += "\\n"; continue;
            case '\t': out += "\\t"; continue;
            case '\0': out += "\\0"; continue;
            default: break;
        }
        // The name "[a=b" becomes "\x5ba\x3db": the reader takes exactly two digits after "\x", so
        // the "a" and "b" that follow stay plain letters. A space is escaped only at the end of a
        // text or at the start of a name.
        const bool speciale = NonStampabile(c) || (nome && c == '=') ||
                              (nome && i == 0 && (c == '[' || c == ';' || c == ' ')) ||
                              (c == ' ' && i + 1 == byte.size());
        if (speciale) {
            out += "\\x";
            AggiungiEsadecimale(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Undoes Protezione; false on an unknown or incomplete escape.
bool Sprotezione(std::string_view testo, std::string& out) {
    // On a false result `out` holds the part decoded so far and must not be used.
    out.clear();
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text escapes
        // nothing and makes it invalid.
        if (++i >= testo.size()) return false;
        switch (testo[i]) {
            case '\\': out += '\\'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            case '=': out += '='; break;
            case 'x': {
                // `i` is on the "x", so both digits must lie at i + 1 and i + 2: "\x4" at the end
                // of a text is refused.
                if (i + 2 >= testo.size()) return false;
                const int a = ValoreCifra(testo[i + 1]);
                const int b = ValoreCifra(testo[i + 2]);
                if (a < 0 || b < 0) return false;
                out += static_cast<char>(a * 16 + b);
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Data forms.

std::string FormaDato(const DatoRegistro& d) {
    // A readable form is chosen only when the bytes have the exact shape that LeggiFormaDato
    // rebuilds. Anything else, such as a text without its final null or a number that is not four
    // bytes long, falls through to the hex form with its type, so that no byte is lost. An empty
    // text (one null) is "sz:", while a text value with no bytes at all is written as hex.
    const std::string& b = d.byte;
    if ((d.tipo == kRegTesto || d.tipo == kRegTestoEspandibile) && !b.empty() && b.back() == '\0') {
        return std::string(d.tipo == kRegTesto ? "sz:" : "expand_sz:") +
               Protezione(std::string_view(b).substr(0, b.size() - 1), false);
    }
    // Only the last two nulls are dropped; those between the texts are kept as "\0". The bytes of
    // "a", null, "b", null, null give "multi_sz:a\0b".
    if (d.tipo == kRegListaTesti && b.size() >= 2 && b[b.size() - 1] == '\0' && b[b.size() - 2] == '\0') {
        return "multi_sz:" + Protezione(std::string_view(b).substr(0, b.size() - 2), false);
    }
    if (d.tipo == kRegNumero && b.size() == 4) {
        std::uint32_t v = 0;
        // The bytes are stored lowest first, so the loop starts from the last: 10 27 00 00 gives
        // 0x2710, written as "dword:00002710".
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
        std::string out = "dword:";
        for (int s = 28; s >= 0; s -= 4) out += kCifre[(v >> s) & 0x0F];
        return out;
    }
    std::string out;
    if (d.tipo == kRegBinario) {
        out = "hex:";
    } else {
        char buf[16];
        // The type has 32 bits, so at most eight hexadecimal digits are written and the buffer
        // cannot run out.
        const auto r = std::to_chars(buf, buf + sizeof buf, d.tipo, 16);
        out = "hex(" + std::string(buf, r.ptr) + "):";
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i > 0) out += ',';
        AggiungiEsadecimale(out, static_cast<unsigned char>(b[i]));
    }
    return out;
}

bool LeggiEsadecimale(std::string_view t, std::uint32_t& v) {
    // Eight digits fill the 32 bits exactly; a ninth would push the first ones out of the value.
    if (t.empty() || t.size() > 8) return false;
    v = 0;
    for (char c : t) {
        const int x = ValoreCifra(c);
        if (x < 0) return false;
        v = (v << 4) | static_cast<std::uint32_t>(x);
    }
    return true;
}

bool LeggiByte(std::string_view t, std::string& out) {
    out.clear();
    // No bytes at all is valid data: FormaDato writes it as a form with nothing after the colon.
    if (t.empty()) return true;
    std::size_t i = 0;
    while (true) {
        // Two digits must follow at the start and after each comma, so "0a,ff" is read while "0a,"
        // and "0a,f" are refused.
        if (i + 2 > t.size()) return false;
        const int a = ValoreCifra(t[i]);
        const int b = ValoreCifra(t[i + 1]);
        if (a < 0 || b < 0) return false;
        out += static_cast<char>(a * 16 + b);
        i += 2;
        if (i == t.size()) return true;
        if (t[i] != ',') return false;
        ++i;
    }
}

// Reads the part of a value line after "=".
bool LeggiFormaDato(std::string_view t, DatoRegistro& d) {
    // Only the first colon separates form and data; later ones belong to the data, so "sz:C:" is
    // the text "C:".
    const auto duePunti = t.find(':');
    if (duePunti == std::string_view::npos) return false;
    const std::string_view forma = t.substr(0, duePunti);
    const std::string_view resto = t.substr(duePunti + 1);
    if (forma == "sz" || forma == "expand_sz") {
        if (!Sprotezione(resto, d.byte)) return false;
        // Puts back the final null that FormaDato left out.
        d.byte += '\0';
        d.tipo = forma == "sz" ? kRegTesto : kRegTestoEspandibile;
        return true;
    }
    if (forma == "multi_sz") {
        if (!Sprotezione(resto, d.byte)) return false;
        d.byte += std::string(2, '\0');
        d.tipo = kRegListaTesti;
        return true;
    }
    if (forma == "dword") {
        std::uint32_t v = 0;
        if (!LeggiEsadecimale(resto, v)) return false;
        d.tipo = kRegNumero;
        d.byte.clear();
        // Lowest byte first, the reverse of the loop in FormaDato.
        for (int i = 0; i < 4; ++i) d.byte += static_cast<char>((v >> (8 * i)) & 0xFF);
        return true;
    }
    if (forma == "hex") {
        d.tipo = kRegBinario;
        return LeggiByte(resto, d.byte);
    }
    // The five characters taken off are "hex(" and ")": for "hex(2)", six long, one character is
    // left, "2". An empty "hex()" does not pass the length test.
    if (forma.size() > 5 && forma.substr(0, 4) == "hex(" && forma.back() == ')') {
        if (!LeggiEsadecimale(forma.substr(4, forma.size() - 5), d.tipo)) return false;
        return LeggiByte(resto, d.byte);
    }
    return false;
}

// ---------------------------------------------------------------------------
// The file as lines.

enum class TipoRiga { Altro, Sezione, Valore, Illeggibile };

// Contenuto writes `testo` alone. Code that changes `dato` must rebuild `testo` with RigaValore,
// or the change never reaches the file.
struct Riga {
    TipoRiga tipo = TipoRiga::Altro;
    std::string testo;  // UTF-8, as DividiRighe gives it
    int sezione = -1;   // index in Archivio::sezioni (Sezione, Valore)
    std::string nome;   // Windows-1252 (Valore)
    DatoRegistro dato;  // (Valore)
};

// A key whose header appears more than once has a single entry in `sezioni`, and the values under
// each of its headers share that index. `difetto` is the first defect met.
struct Archivio {
    std::vector<Riga> righe;
    std::vector<std::string> sezioni;  // key paths (UTF-8), one per distinct key
    std::optional<DifettoRegistro> difetto;
};

int TrovaSezione(const Archivio& a, std::string_view chiave) {
    for (std::size_t i = 0; i < a.sezioni.size(); ++i)
        if (UgualeSenzaMaiuscole(a.sezioni[i], chiave)) return static_cast<int>(i);
    return -1;
}

// Keys are written between brackets without escapes, so a "]" or a control character has no way to
// be represented and is refused here, both when reading a header and before a write.
bool ChiaveValida(std::string_view chiave) {
    if (chiave.empty()) return false;
    for (char c : chiave) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ']') return false;
    }
    return true;
}

bool RigaVuota(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t') return false;
    return true;
}

// Parsing goes on after a bad line, which is kept as Illeggibile with its text: lookups still find
// the good values, while the recorded defect stops Modifica from rewriting the file.
Archivio Analizza(const std::filesystem::path& file, std::string_view contenuto) {
    Archivio a;
    const std::vector<std::string> righe = DividiRighe(contenuto);
    int corrente = -1;          // section of the following values
    bool intestazioneOk = false;  // false before any header and after a bad one
    auto difetto = [&](std::size_t i) {
        // Keeps the first defect only, with its line counted from 1.
        if (!a.difetto) a.difetto = DifettoRegistro{file, static_cast<long>(i + 1), righe[i]};
    };
    for (std::size_t i = 0; i < righe.size(); ++i) {
        Riga r;
        r.testo = righe[i];
        // Names and data are parsed as Windows-1252 bytes, the form in which Protezione escaped
        // them; `testo` keeps the UTF-8 text for writing back.
        const std::string byte = Utf8ToCp1252(r.testo);
        if (RigaVuota(byte) || byte[0] == ';') {
            r.tipo = TipoRiga::Altro;
        } else if (byte[0] == '[') {
            // A header without its closing bracket as last character yields an empty key, which
            // ChiaveValida refuses just as it does "[]".
            const std::string_view dentro =
                byte.size() >= 2 && byte.back() == ']' ? std::string_view(byte).substr(1, byte.size() - 2)
                                                       : std::string_view();
            if (!ChiaveValida(dentro)) {
                r.tipo = TipoRiga::Illeggibile;
                // `corrente` still points to the section before. Without this flag the values
                // under a bad header would be taken as values of that earlier key.
                intestazioneOk = false;
                difetto(i);
            } else {
                const std::string chiave = Cp1252ToUtf8(dentro);
                corrente = TrovaSezione(a, chiave);
                if (corrente < 0) {
                    a.sezioni.push_back(chiave);
                    corrente = static_cast<int>(a.sezioni.size()) - 1;
                }
                r.tipo = TipoRiga::Sezione;
                r.sezione = corrente;
                intestazioneOk = true;
            }
        } else {
            // name=form:data, the name ending at the first "=" not escaped.
            std::size_t uguale = std::string::npos;
            // Steps over the character after each backslash. In "a\=b=sz:x" the "=" at index 2 is
            // skipped and the one at index 4 ends the name "a=b".
            for (std::size_t k = 0; k < byte.size(); ++k) {
                if (byte[k] == '\\') {
                    ++k;
                } else if (byte[k] == '=') {
                    uguale = k;
                    break;
                }
            }
            // The line counts as a value only after every check below has passed; lookups test the
            // type, so a half-filled name or datum is never returned.
            r.tipo = TipoRiga::Illeggibile;
            if (uguale != std::string::npos && Sprotezione(std::string_view(byte).substr(0, uguale), r.nome) &&
                LeggiFormaDato(std::string_view(byte).substr(uguale + 1), r.dato)) {
                if (!intestazioneOk) {
                    // A value outside any readable section: its key is unknown.
                    difetto(i);
                } else {
                    bool doppio = false;
                    // Looks at all earlier lines, so a repeat under a second header of the same
                    // key is found too. The first value stays in force and the repeated line is
                    // the defect.
                    for (const Riga& p : a.righe)
                        if (p.tipo == TipoRiga::Valore && p.sezione == corrente &&
                            UgualeSenzaMaiuscole(p.nome, r.nome))
                            doppio = true;
                    if (doppio) {
                        difetto(i);
                    } else {
                        r.tipo = TipoRiga::Valore;
                        r.sezione = corrente;
                    }
                }
            } else {
                difetto(i);
            }
        }
        a.righe.push_back(std::move(r));
    }
    return a;
}

// Reads and parses the store file; a missing file is an empty store. Records
// any damage for the run. The file read is the one its writes replace
// (PercorsoRisolto): a ".." after a folder not there is never a missing
// store whose write would lose the one there.
Archivio Carica(const std::filesystem::path& nominato) {
    const std::filesystem::path file(PercorsoRisolto(nominato.string()));
    std::error_code ec;
    const auto stato = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(stato)) {
        if (ec && ec != std::errc::no_such_file_or_directory) {
            Archivio a;
            a.difetto = DifettoRegistro{nominato, 0, {}, ec.value()};
            RegistraDifetto(*a.difetto);
            return a;
        }
        return {};
    }
    Archivio a;
    std::string contenuto;
    bool letto = false;
    // Anything but a regular file, a folder or a pipe for instance, is left unread and ends in the
    // defect below.
    if (std::filesystem::is_regular_file(stato)) {
        try {
            std::ifstream f(file, std::ios::binary);
            if (f) {
                contenuto.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
                letto = !f.bad();
            }
        } catch (const std::exception&) {
            letto = false;
        }
    }
    if (!letto) {
        // The system's reason, when it gives one.
        int errore = std::filesystem::is_directory(stato) ? EISDIR : 0;
        if (errore == 0) {
            // Opened only to learn the error number, which the stream does not give. O_NONBLOCK
            // keeps the call from waiting when the name is a pipe with no writer. If the open
            // succeeds, the reason stays 0.
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (fd < 0)
                errore = errno;
            else
                ::close(fd);
        }
        a.difetto = DifettoRegistro{nominato, 0, {}, errore};
        RegistraDifetto(*a.difetto);
        return a;
    }
    // Given the path as named, not the resolved one, so that a defect is filed under the key that
    // Danneggiato looks up.
    a = Analizza(nominato, contenuto);
    if (a.difetto) RegistraDifetto(*a.difetto);
    return a;
}

// Writes the file atomically: a temporary file in the same folder, flushed to
// disk, then renamed over the old one. A settings file that is a link is
// written where the link points (the link stays); one this user may not
// write is not replaced.
bool ScriviAtomico(const std::filesystem::path& nominato, const std::string& contenuto) {
    std::string reale;
    if (!DestinazioneDaSostituire(nominato.string(), reale)) return false;
    const std::filesystem::path file(reale);
    std::error_code ec;
    const auto permessiPrecedenti = std::filesystem::status(file, ec).permissions();
    const bool esisteva = !ec && std::filesystem::exists(file, ec);
    const auto cartella = file.parent_path();
    // The first write of a new user finds no folder yet. An error here is not examined: the open
    // below then fails and the write returns false.
    if (!cartella.empty()) std::filesystem::create_directories(cartella, ec);
    // What earlier writes of the file left behind when their process was
    // killed before the rename goes first.
    RimuoviTemporaneiAbbandonati(file.string());
    std::filesystem::path temp;
    int fd = -1;
    // A stop on a signal removes the temporary file and leaves the old one.
    std::optional<TemporaneoRegistrato> registrato;
    // O_EXCL never opens a file that already exists. A name already taken leads to another one, up
    // to eight tries; any other error ends the write at once.
    for (int tentativo = 0; tentativo < 8 && fd < 0; ++tentativo) {
        temp = NomeFileTemporaneo(file.string());
        registrato.reset();
        // Registered before the file is created, so that there is no moment in which it exists
        // without being known to the stop handling.
        registrato.emplace(temp.string(), file.string());
        // Readable by this user alone until it is complete (its final
        // permissions come just before the rename).
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = true;
    // A refusal asked for by a test fails this file as a full disk would.
    if (const int imposto = interno::ErroreImpostoAlFile(); imposto != 0) {
        ok = false;
        errno = imposto;
    }
    std::size_t scritti = 0;
    // A write may take fewer bytes than asked, so it resumes from `scritti`; one interrupted by a
    // signal before writing anything is repeated.
    while (ok && scritti < contenuto.size()) {
        const ssize_t n = ::write(fd, contenuto.data() + scritti, contenuto.size() - scritti);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
        } else {
            scritti += static_cast<std::size_t>(n);
        }
    }
    // Once complete, the new file keeps the owner, the group (where the
    // system allows it) and the access rights of the one it replaces;
    // rights that would pass to another owner or group are not given
    // (PermessiDelNuovoFile). A new one takes those of a file made here.
    if (ok && esisteva) {
        struct stat vecchio {};
        auto modo = static_cast<mode_t>(permessiPrecedenti & std::filesystem::perms::mask);
        if (::stat(file.c_str(), &vecchio) == 0) {
            // Giving a file to another owner is normally reserved to the administrator, so a
            // refusal is followed by a try with the group alone (-1 leaves the owner as it is).
            // What was really obtained is then read back with fstat, and the permissions are
            // computed from that.
            if (::fchown(fd, vecchio.st_uid, vecchio.st_gid) != 0)
                (void)::fchown(fd, static_cast<uid_t>(-1), vecchio.st_gid);
            struct stat nuovo {};
            if (::fstat(fd, &nuovo) == 0)
                modo = PermessiDelNuovoFile(vecchio.st_mode, vecchio.st_uid, vecchio.st_gid, nuovo.st_uid,
                                            nuovo.st_gid);
        }
        // Must come after the change of owner, which may clear the set-id bits.
        if (::fchmod(fd, modo) != 0) ok = false;
    } else if (ok && ::fchmod(fd, PermessiDiUnNuovoFile()) != 0) {
        ok = false;
    }
    // The contents must be on disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file. Errors that only show at close count as well.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok) {
        registrato->PrimaDellaSostituzione();
        std::filesystem::rename(temp, file, ec);
        ok = !ec;
        // The settings are not among the files a stop names as written.
        if (ok) registrato->Rinominato(false);
    }
    // Reached by every failure after the temporary file was made. `ec` may be overwritten here
    // because `ok` already holds the outcome.
    if (!ok) std::filesystem::remove(temp, ec);
    return ok;
}

// The name "Lingua" with the text "it" gives "Lingua=sz:it". Escaping "=" in the name leaves the
// separator as the first bare one, which Analizza looks for.
std::string RigaValore(const std::string& nome1252, const DatoRegistro& d) {
    return Cp1252ToUtf8(Protezione(nome1252, true) + "=" + FormaDato(d));
}

// The line after which a new value of the section goes: its last value, or
// its header.
std::size_t PosizioneNuovoValore(Archivio& a, int sezione) {
    // The section must have a line in the file, as Modifica ensures: the caller inserts at the
    // result plus one, which would lie past the end if nothing matched. With the header at 3,
    // values at 4 and 5 and a blank at 6, the result is 5 and the new value goes before the blank.
    std::size_t dopo = a.righe.size();
    for (std::size_t i = 0; i < a.righe.size(); ++i) {
        const Riga& r = a.righe[i];
        if ((r.tipo == TipoRiga::Sezione || r.tipo == TipoRiga::Valore) && r.sezione == sezione) dopo = i;
    }
    return dopo;
}

int AggiungiSezione(Archivio& a, const std::string& chiave) {
    a.sezioni.push_back(chiave);
    const int indice = static_cast<int>(a.sezioni.size()) - 1;
    // Separates the new header from what precedes it with an empty line, unless the file is empty
    // or already ends in a blank one.
    if (!a.righe.empty() && !RigaVuota(a.righe.back().testo)) a.righe.push_back(Riga{TipoRiga::Altro, "", -1, {}, {}});
    Riga r;
    r.tipo = TipoRiga::Sezione;
    r.testo = "[" + chiave + "]";
    r.sezione = indice;
    a.righe.push_back(std::move(r));
    return indice;
}

std::string Contenuto(const Archivio& a) {
    std::vector<std::string> righe;
    righe.reserve(a.righe.size());
    for (const Riga& r : a.righe) righe.push_back(r.testo);
    return UnisciRighe(righe);
}

// Read-modify-write of the whole file: `modifica` changes the parsed file
// (the key's section, added when missing, is given to it).
template <typename F>
bool Modifica(const std::string& chiave, F modifica) {
    if (!ChiaveValida(Utf8ToCp1252(chiave))) return false;
    const auto file = PercorsoRegistro();
    // Damage found earlier in the run refuses the write without a new load; the test after Carica
    // catches damage seen for the first time now. In both cases the file stays untouched.
    if (Danneggiato(file)) return false;
    Archivio a = Carica(file);
    if (a.difetto) return false;
    int sezione = TrovaSezione(a, chiave);
    if (sezione < 0) sezione = AggiungiSezione(a, chiave);
    modifica(a, sezione);
    // Written even when `modifica` changed nothing, since the header may have just been added;
    // CreaChiaveStore relies on this.
    return ScriviAtomico(file, Contenuto(a));
}

}  // namespace

std::filesystem::path CartellaConfigurazione() {
    const char* propria = std::getenv("VANTORA_CONFIG_DIR");
    // Taken as it stands, relative paths included. XDG_CONFIG_HOME, by contrast, is passed over
    // unless absolute, and a variable set to nothing counts as unset throughout.
    if (propria != nullptr && *propria != '\0') return std::filesystem::path(propria);
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "vantora";
    const char* home = std::getenv("HOME");
    const std::filesystem::path base =
        home != nullptr && *home != '\0' ? std::filesystem::path(home) : std::filesystem::path(".");
    return base / ".config" / "vantora";
}

// Worked out anew at each call, so a change of the environment moves the store, and damage
// recorded for the old path does not block the new one.
std::filesystem::path PercorsoRegistro() { return CartellaConfigurazione() / kNomeFile; }

bool EsisteChiaveStore(const std::string& chiave) {
    const Archivio a = Carica(PercorsoRegistro());
    // A key also exists when only a key below it has a header: "A\B\C" makes "A\B" exist. The
    // added backslash keeps "A\BC" from matching.
    const std::string sotto = chiave + "\\";
    for (const std::string& s : a.sezioni) {
        if (UgualeSenzaMaiuscole(s, chiave)) return true;
        if (s.size() > sotto.size() && UgualeSenzaMaiuscole(std::string_view(s).substr(0, sotto.size()), sotto))
            return true;
    }
    return false;
}

std::optional<DatoRegistro> LeggiDatoStore(const std::string& chiave, const std::string& nome) {
    // Damage does not stop the read: a value on a good line is still returned, and an unreadable
    // store looks like one without the value.
    const Archivio a = Carica(PercorsoRegistro());
    const int sezione = TrovaSezione(a, chiave);
    if (sezione < 0) return std::nullopt;
    const std::string nome1252 = Utf8ToCp1252(nome);
    for (const Riga& r : a.righe)
        if (r.tipo == TipoRiga::Valore && r.sezione == sezione && UgualeSenzaMaiuscole(r.nome, nome1252))
            return r.dato;
    return std::nullopt;
}

bool ScriviDatoStore(const std::string& chiave, const std::string& nome, const DatoRegistro& dato) {
    const std::string nome1252 = Utf8ToCp1252(nome);
    return Modifica(chiave, [&](Archivio& a, int sezione) {
        // A name that differs only in case is the same value. Adding a second line for it would be
        // a duplicate, which the next load would treat as damage.
        for (Riga& r : a.righe) {
            if (r.tipo == TipoRiga::Valore && r.sezione == sezione && UgualeSenzaMaiuscole(r.nome, nome1252)) {
                // Replaced in place; the name keeps the spelling it has.
                r.dato = dato;
                r.testo = RigaValore(r.nome, dato);
                return;
            }
        }
        Riga r;
        r.tipo = TipoRiga::Valore;
        r.sezione = sezione;
        r.nome = nome1252;
        r.dato = dato;
        r.testo = RigaValore(nome1252, dato);
        const std::size_t dopo = PosizioneNuovoValore(a, sezione);
        a.righe.insert(a.righe.begin() + static_cast<std::ptrdiff_t>(dopo + 1), std::move(r));
    });
}

bool CreaChiaveStore(const std::string& chiave) {
    if (!ChiaveValida(Utf8ToCp1252(chiave))) return false;
    // Spares a rewrite when the key is there, and answers true even for a damaged store. A key
    // known only through its subkeys therefore gets no header of its own.
    if (EsisteChiaveStore(chiave)) return true;
    return Modifica(chiave, [](Archivio&, int) {});
}

// Does not load the file: it knows only the damage met by earlier reads and writes of this run,
// and leaves `segnalato` as it is.
std::optional<DifettoRegistro> DifettoStore() {
    const auto it = g_danneggiati.find(PercorsoRegistro().string());
    if (it == g_danneggiati.end()) return std::nullopt;
    return it->second.difetto;
}

// Gives the defect to the first caller and nothing afterwards, until AzzeraStatoRegistro.
std::optional<DifettoRegistro> DifettoStoreDaSegnalare() {
    const auto it = g_danneggiati.find(PercorsoRegistro().string());
    if (it == g_danneggiati.end() || it->second.segnalato) return std::nullopt;
    it->second.segnalato = true;
    return it->second.difetto;
}

// Writes are possible again after this, but the next load examines the file afresh and records any
// damage still there.
void AzzeraStatoRegistro() { g_danneggiati.clear(); }

}  // namespace vantora
