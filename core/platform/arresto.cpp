#include "core/platform/arresto.h"

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace vantora {
namespace {

constexpr std::size_t kLunghezzaPercorso = 4096;
// A set of files (paths.h) holds one record for each of its files.
constexpr int kPosti = 32;

// States of a record.
constexpr int kLibero = 0;
constexpr int kPrenotato = 1;   // being filled in
constexpr int kInScrittura = 2;  // the temporary file may exist
constexpr int kInSostituzione = 3;  // the rename may have been done

struct Posto {
    std::atomic<int> stato{kLibero};
    // The length of the list of written files when the rename began: a
    // longer list holds this file already.
    std::atomic<std::size_t> elencoPrima{0};
    char temporaneo[kLunghezzaPercorso]{};
    char destinazione[kLunghezzaPercorso]{};
};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<std::size_t>::is_always_lock_free);

// Every record of the handler is built at compile time (constinit): the
// handler may be installed before the program's static objects are built.
constinit Posto g_posti[kPosti];

// The files written so far, each ended by a line feed; only the first
// g_scritti bytes are complete.
constexpr std::size_t kLunghezzaElenco = 64 * 1024;
constinit char g_elenco[kLunghezzaElenco]{};
constinit std::atomic<std::size_t> g_scritti{0};
constinit std::atomic<bool> g_elencoPieno{false};

// The folders made for the files to write, in the order they were made;
// only the first g_cartelle are complete.
constexpr int kCartelle = 16;
constinit char g_cartelleCreate[kCartelle][kLunghezzaPercorso]{};
constinit std::atomic<int> g_cartelle{0};

// Removes the recorded folders that are empty, the last made first.
// Async-signal-safe.
void TogliCartelleVuote() {
    for (int i = g_cartelle.load(); i-- > 0;) ::rmdir(g_cartelleCreate[i]);
}

constinit char g_programma[64] = "vantora";
// The language of the stop text: unknown until the program settles its
// language (the text is then the English one), Italian or English.
constexpr int kLinguaIgnota = 0;
constexpr int kLinguaItaliana = 1;
constexpr int kLinguaInglese = 2;
constinit std::atomic<int> g_lingua{kLinguaIgnota};
static_assert(std::atomic<int>::is_always_lock_free);
constinit std::atomic<PresaSegnale> g_presa{nullptr};
constinit pthread_t g_principale{};
constinit std::atomic<bool> g_installato{false};
// On a terminal the message begins on a line of its own (after "^C" or a
// progress line).
constinit bool g_terminale = false;

// Where the writes through the standard streams ended: whether the last
// byte written to standard error (or being written now) leaves a line
// open, and which stream was written last (1 output, 2 error, 0 none).
constinit std::atomic<bool> g_rigaAperta{false};
constinit std::atomic<int> g_ultimoFlusso{0};
static_assert(std::atomic<bool>::is_always_lock_free);

// A standard stream's buffer in front of the one it had: every byte goes on
// to that one at once, as before; the write is noted before it starts (a
// line of standard error counts as open while it goes) and once it is done.
class FlussoSeguito : public std::streambuf {
public:
    FlussoSeguito(std::streambuf* sotto, int flusso) : sotto_(sotto), flusso_(flusso) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n <= 0) return 0;
        const bool aperta = g_rigaAperta.load();
        g_ultimoFlusso.store(flusso_);
        if (flusso_ == STDERR_FILENO) g_rigaAperta.store(true);
        const std::streamsize scritti = sotto_->sputn(s, n);
        if (flusso_ == STDERR_FILENO) g_rigaAperta.store(scritti > 0 ? s[scritti - 1] != '\n' : aperta);
        return scritti;
    }
    int sync() override { return sotto_->pubsync(); }

private:
    std::streambuf* sotto_;
    int flusso_;
};

// Whether standard output and standard error go to the same file.
bool StessoFileOutErr() {
    struct stat out {}, err {};
    if (::fstat(STDOUT_FILENO, &out) != 0 || ::fstat(STDERR_FILENO, &err) != 0) return false;
    return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

// Whether the stop text must begin with a line end.
bool RigaDaChiudere() { return g_terminale || RigaErroreAperta(); }

bool Copia(char* dove, const std::string& da) {
    if (da.size() + 1 > kLunghezzaPercorso) return false;
    std::memcpy(dove, da.data(), da.size());
    dove[da.size()] = '\0';
    return true;
}

// Output for the handler: a fixed buffer written with write(2).
class Uscita {
public:
    void Testo(const char* s) { Testo(s, std::strlen(s)); }
    void Testo(const char* s, std::size_t n) {
        while (n > 0) {
            if (usato_ == sizeof buf_) Svuota();
            const std::size_t k = n < sizeof buf_ - usato_ ? n : sizeof buf_ - usato_;
            std::memcpy(buf_ + usato_, s, k);
            usato_ += k;
            s += k;
            n -= k;
        }
    }
    void Svuota() {
        const char* p = buf_;
        while (usato_ > 0) {
            const ssize_t n = ::write(STDERR_FILENO, p, usato_);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            p += n;
            usato_ -= static_cast<std::size_t>(n);
        }
        usato_ = 0;
    }

private:
    char buf_[1024];
    std::size_t usato_ = 0;
};

// The fixed texts of a stop, in one language.
struct TestiArresto {
    const char* fermato;      // after the program's name, before the signal
    const char* nulla;        // nothing was written
    const char* scritti;      // the list of files written follows
    const char* nonScritto;   // before a file left as it was, on a line of its own
    const char* unSegnale;    // a signal other than SIGINT and SIGTERM
};

constexpr TestiArresto kTestiInglesi{": stopped by ", "; nothing was written", "; written before the stop:",
                                     "not written (left as it was): ", "a signal"};
constexpr TestiArresto kTestiItaliani{": arrestato da ", "; nulla \xC3\xA8 stato scritto",
                                      "; scritti prima dell'arresto:", "non scritto (rimasto com'era): ",
                                      "un segnale"};

// The texts of the program's language; the English ones until it is known.
// Async-signal-safe.
const TestiArresto& Testi() { return g_lingua.load() == kLinguaItaliana ? kTestiItaliani : kTestiInglesi; }

const char* NomeSegnale(int segnale) {
    switch (segnale) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return Testi().unSegnale;
    }
}

extern "C" void GestoreArresto(int segnale) {
    const int erroreSalvato = errno;
    if (const PresaSegnale presa = g_presa.load(); presa != nullptr && presa(segnale)) {
        errno = erroreSalvato;
        return;
    }
    ArrestaPerSegnale(segnale);
}

}  // namespace

void InstallaArrestoSuSegnali(const char* programma) {
    std::strncpy(g_programma, programma, sizeof g_programma - 1);
    g_programma[sizeof g_programma - 1] = '\0';
    g_principale = pthread_self();
    g_terminale = ::isatty(STDERR_FILENO) == 1;
    g_installato.store(true);
    struct sigaction sa {};
    sa.sa_handler = GestoreArresto;
    sigemptyset(&sa.sa_mask);
    // The other stop signal waits while the handler runs.
    sigaddset(&sa.sa_mask, SIGINT);
    sigaddset(&sa.sa_mask, SIGTERM);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // A write beyond the file-size limit fails with EFBIG as any refused
    // write does (the file named with the system's reason), instead of
    // ending the process with the file half written.
    struct sigaction ignora {};
    ignora.sa_handler = SIG_IGN;
    sigemptyset(&ignora.sa_mask);
    sigaction(SIGXFSZ, &ignora, nullptr);
}

bool RigaErroreAperta() {
    if (g_rigaAperta.load()) return true;
    // Standard output written after standard error, to the same file: what
    // of it reached the file is not known, so its line may be open.
    return g_ultimoFlusso.load() == STDOUT_FILENO && StessoFileOutErr();
}

void SeguiFineRigaStandard() {
    // Never destroyed: the streams flush through them up to the process's end.
    static FlussoSeguito* const out = new FlussoSeguito(std::cout.rdbuf(), STDOUT_FILENO);
    static FlussoSeguito* const err = new FlussoSeguito(std::cerr.rdbuf(), STDERR_FILENO);
    static FlussoSeguito* const log = new FlussoSeguito(std::clog.rdbuf(), STDERR_FILENO);
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    std::clog.rdbuf(log);
}

void ImpostaPresaSegnale(PresaSegnale presa) { g_presa.store(presa); }

void ImpostaLinguaArresto(bool inglese) { g_lingua.store(inglese ? kLinguaInglese : kLinguaItaliana); }

void ArrestaPerSegnale(int segnale) {
    // On another thread the writers' records may be half-way through a step:
    // the thread that installed the handler takes the signal, paused where
    // it is.
    if (g_installato.load() && !pthread_equal(pthread_self(), g_principale)) {
        if (pthread_kill(g_principale, segnale) == 0) {
            // The process ends on that thread; this one waits for it.
            for (;;) pause();
        }
    }
    const TestiArresto& testi = Testi();
    Uscita u;
    if (RigaDaChiudere()) u.Testo("\n");
    u.Testo(g_programma);
    u.Testo(testi.fermato);
    u.Testo(NomeSegnale(segnale));
    const std::size_t scritti = g_scritti.load();
    // The files being replaced: the temporary file goes; a rename that was
    // done leaves the new file whole, one not done the old one.
    const char* lasciati[kPosti];
    int numLasciati = 0;
    const char* sostituiti[kPosti];
    int numSostituiti = 0;
    for (Posto& p : g_posti) {
        const int stato = p.stato.load();
        if (stato != kInScrittura && stato != kInSostituzione) continue;
        const bool rimosso = ::unlink(p.temporaneo) == 0;
        if (stato == kInSostituzione && !rimosso && errno == ENOENT) {
            if (scritti <= p.elencoPrima.load()) sostituiti[numSostituiti++] = p.destinazione;
        } else {
            lasciati[numLasciati++] = p.destinazione;
        }
    }
    if (scritti == 0 && numSostituiti == 0) {
        u.Testo(testi.nulla);
    } else {
        u.Testo(testi.scritti);
        const char* p = g_elenco;
        const char* fine = g_elenco + scritti;
        while (p < fine) {
            const char* a = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(fine - p)));
            if (a == nullptr) a = fine;
            u.Testo("\n  ");
            u.Testo(p, static_cast<std::size_t>(a - p));
            p = a + 1;
        }
        for (int i = 0; i < numSostituiti; ++i) {
            u.Testo("\n  ");
            u.Testo(sostituiti[i]);
        }
        if (g_elencoPieno.load()) u.Testo("\n  ...");
    }
    for (int i = 0; i < numLasciati; ++i) {
        u.Testo("\n");
        u.Testo(testi.nonScritto);
        u.Testo(lasciati[i]);
    }
    u.Testo("\n");
    u.Svuota();
    TogliCartelleVuote();
    _exit(128 + segnale);
}

TemporaneoRegistrato::TemporaneoRegistrato(const std::string& temporaneo, const std::string& destinazione) {
    for (int i = 0; i < kPosti; ++i) {
        int libero = kLibero;
        if (!g_posti[i].stato.compare_exchange_strong(libero, kPrenotato)) continue;
        Posto& p = g_posti[i];
        if (!Copia(p.temporaneo, temporaneo) || !Copia(p.destinazione, destinazione)) {
            p.stato.store(kLibero);
            return;
        }
        posto_ = i;
        // Recorded before the file is made: a stop that comes first finds
        // nothing to remove.
        p.stato.store(kInScrittura);
        return;
    }
}

TemporaneoRegistrato::~TemporaneoRegistrato() {
    if (posto_ >= 0) g_posti[posto_].stato.store(kLibero);
}

void TemporaneoRegistrato::PrimaDellaSostituzione() {
    if (posto_ < 0) return;
    g_posti[posto_].elencoPrima.store(g_scritti.load());
    g_posti[posto_].stato.store(kInSostituzione);
}

void TemporaneoRegistrato::Rinominato(bool elencare) {
    if (posto_ < 0) return;
    if (elencare) {
        const char* nome = g_posti[posto_].destinazione;
        const std::size_t n = std::strlen(nome);
        const std::size_t da = g_scritti.load();
        if (da + n + 1 <= kLunghezzaElenco) {
            std::memcpy(g_elenco + da, nome, n);
            g_elenco[da + n] = '\n';
            g_scritti.store(da + n + 1);
        } else {
            g_elencoPieno.store(true);
        }
    }
    g_posti[posto_].stato.store(kLibero);
    posto_ = -1;
}

void RegistraCartellaCreata(const std::string& cartella) {
    const int n = g_cartelle.load();
    if (n >= kCartelle || !Copia(g_cartelleCreate[n], cartella)) return;
    g_cartelle.store(n + 1);
}

void RimuoviCartelleCreateVuote() {
    TogliCartelleVuote();
    g_cartelle.store(0);
}

std::vector<std::string> FileScrittiFinora() {
    std::vector<std::string> file;
    const std::size_t scritti = g_scritti.load();
    std::size_t inizio = 0;
    for (std::size_t i = 0; i < scritti; ++i) {
        if (g_elenco[i] != '\n') continue;
        file.emplace_back(g_elenco + inizio, i - inizio);
        inizio = i + 1;
    }
    return file;
}

std::string TestoArresto(const std::string& programma, const std::string& segnale) {
    const TestiArresto& testi = Testi();
    std::string t = programma + testi.fermato + segnale;
    const std::vector<std::string> file = FileScrittiFinora();
    if (file.empty()) return t + testi.nulla;
    t += testi.scritti;
    for (const std::string& f : file) t += "\n  " + f;
    if (g_elencoPieno.load()) t += "\n  ...";
    return t;
}

}  // namespace vantora
