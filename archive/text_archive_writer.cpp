// Text project archive: writer of version 20, reader of versions 6 to 20.
#include "archive/text_archive.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "archive/staging.h"
#include "core/model.h"
#include "core/physical_ranges.h"
#include "core/numtext.h"
#include "core/platform/file_block.h"
#include "core/platform/item_reader.h"
#include "core/platform/line_writer.h"
#include "core/platform/memory.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/results.h"
#include "core/services.h"
#include "core/settings.h"
#include "exchange/macro_mats.h"
#include "exchange/mats.h"
#include "exchange/settings_block.h"
#include "exchange/soils_merge.h"
#include "exchange/strat_block.h"
#include "piles/capacity/pile_archive.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/curves.h"

namespace vantora {

std::string TestoDatiCorrotti() {
    return Mod.LinguaInglese != 0 ? "You can not load model data because it is corrupt!"
                                  : "Non è possibile caricare i dati del modello perchè risultano essere corrotti!";
}

// A real with `decimali` decimals, by the one rounding rule of every text
// file of the system (FormattaNumero: the exact binary value rounded to the
// nearest text, exact halves away from zero, no sign on a negative zero).
// The stored values are single precision: for those the rounding is done
// here exactly in integers, m 2^e 10^d, which gives FormattaNumero's text
// without its general path; any other value goes through FormattaNumero.
namespace {

// FormattaRealeArchivio's text written at `out` (room for 48 characters);
// its length, or -1 when the value is not an exactly representable
// single-precision value within the exact integer path (then FormattaNumero
// writes it). |v| = mant 2^e with the 24-bit mantissa of the stored value;
// the text is q = mant 10^d 2^e rounded to the nearest, halves away from
// zero, over 10^d.
int ScriviRealeBreve(char* out, double v, int decimali) {
    const float f = static_cast<float>(v);
    if (!(static_cast<double>(f) == v) || !std::isfinite(v) || decimali < 0 || decimali > 6) return -1;
    const std::uint32_t bit = std::bit_cast<std::uint32_t>(f);
    const std::uint32_t esponente = (bit >> 23) & 0xFFu;
    std::uint64_t mant = bit & 0x7FFFFFu;
    int e = -149;  // a subnormal value: mant 2^-149
    if (esponente != 0) {
        mant |= 0x800000u;
        e = static_cast<int>(esponente) - 150;
    }
    if (e > 10) return -1;
    static constexpr std::uint64_t kPotenze[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const std::uint64_t scalato = mant * kPotenze[decimali];  // < 2^44
    std::uint64_t q = 0;
    if (e >= 0) {
        q = scalato << e;  // < 2^54
    } else if (-e < 63) {
        const unsigned sh = static_cast<unsigned>(-e);
        q = scalato >> sh;
        const std::uint64_t resto = scalato & ((std::uint64_t{1} << sh) - 1);
        const std::uint64_t meta = std::uint64_t{1} << (sh - 1);
        if (resto >= meta) ++q;  // halves away from zero
    }
    // The text is written from its end: the decimals, the point, then the
    // integer digits (at least one), two digits at a time.
    static constexpr char kCoppie[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    static constexpr std::uint64_t kPotenze10[] = {1ull,
                                                   10ull,
                                                   100ull,
                                                   1000ull,
                                                   10000ull,
                                                   100000ull,
                                                   1000000ull,
                                                   10000000ull,
                                                   100000000ull,
                                                   1000000000ull,
                                                   10000000000ull,
                                                   100000000000ull,
                                                   1000000000000ull,
                                                   10000000000000ull,
                                                   100000000000000ull,
                                                   1000000000000000ull,
                                                   10000000000000000ull};
    const bool negativo = v < 0 && q != 0;  // no sign on a value that rounds to zero
    // Digits of q (q < 2^54: at most 17), from its bit length.
    const int t = (std::bit_width(q | 1u) * 1233) >> 12;
    const int cifre = std::max(t + 1 - (q < kPotenze10[t] ? 1 : 0), decimali + 1);
    const int interi = cifre - decimali;
    const int lunghezza = (negativo ? 1 : 0) + interi + (decimali > 0 ? decimali + 1 : 0);
    char* p = out + lunghezza;
    auto coppia = [&] {
        const auto r = static_cast<unsigned>(q % 100);
        q /= 100;
        p -= 2;
        std::memcpy(p, kCoppie + 2 * r, 2);
    };
    if (decimali > 0) {
        if (decimali % 2 != 0) {
            *--p = static_cast<char>('0' + q % 10);
            q /= 10;
        }
        for (int k = decimali / 2; k > 0; --k) coppia();
        *--p = '.';
    }
    for (int k = interi; k >= 2; k -= 2) coppia();
    if (interi % 2 != 0) *--p = static_cast<char>('0' + q);
    if (negativo) *--p = '-';
    p = out + lunghezza;
    return static_cast<int>(p - out);
}

}  // namespace

// A real with `decimali` decimals, by the one rounding rule of every text
// file of the system (FormattaNumero: the exact binary value rounded to the
// nearest text, exact halves away from zero, no sign on a negative zero).
// The stored values are single precision: for those the rounding is done
// exactly in integers (ScriviRealeBreve), which gives FormattaNumero's text
// without its general path; any other value goes through FormattaNumero.
std::string FormattaRealeArchivio(double v, int decimali) {
    char b[64];
    const int n = ScriviRealeBreve(b, v, decimali);
    if (n < 0) return FormattaNumero(v, decimali);
    return std::string(b, static_cast<std::size_t>(n));
}

Single SingleRiletto(Single x, int decimali) {
    // The integer rounding of FormattaRealeArchivio: |x| = mant 2^e, the text
    // is q = mant 10^d 2^e rounded half away from zero, over 10^d. The reader
    // takes the nearest double of that decimal text, which is the quotient of
    // the two exact doubles q and 10^d (one correctly rounded division), and
    // narrows it to single precision.
    static constexpr std::uint64_t kPotenze[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (!std::isfinite(x) || decimali < 0 || decimali > 6 || x == 0) return x == 0 ? Single{0} : x;
    // The stored bits give mant and e directly (a subnormal value is
    // mant 2^-149 with a shorter mantissa: the same value, the same q).
    const std::uint32_t bit = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t esponente = (bit >> 23) & 0xFFu;
    std::uint64_t mant = bit & 0x7FFFFFu;
    int e = -149;
    if (esponente != 0) {
        mant |= 0x800000u;
        e = static_cast<int>(esponente) - 150;
    }
    if (e >= 0) return x;  // an integer: written and read exactly
    const std::uint64_t scalato = mant * kPotenze[decimali];
    std::uint64_t q = 0;
    if (-e < 63) {
        const unsigned sh = static_cast<unsigned>(-e);
        q = scalato >> sh;
        const std::uint64_t resto = scalato & ((std::uint64_t{1} << sh) - 1);
        if (resto >= (std::uint64_t{1} << (sh - 1))) ++q;
    }
    if (q == 0) return Single{0};
    const double v = static_cast<double>(q) / static_cast<double>(kPotenze[decimali]);
    return static_cast<Single>(x < 0 ? -v : v);
}

bool ProfiloWinklerCompleto(const WinklerPalo& w) {
    if (w.NumPunti <= 0) return true;
    return w.Profondita.limite() >= w.NumPunti && w.KOrizzontale.limite() >= w.NumPunti &&
           w.KVerticaleFusto.limite() >= w.NumPunti;
}

namespace {

constexpr const char* kInizioProfili = "PROFILI WINKLER PALI Inizio";
constexpr const char* kFineProfili = "PROFILI WINKLER PALI Fine";

// A write that cannot be completed: the save stops before anything reaches
// the disk.
struct ErroreScrittura : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text item stands alone on its line: control characters (CR, LF, tab...)
// become blanks so that the line structure of the file cannot be broken.
std::string T(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return out;
}

// The archive as it is written: Windows-1252 bytes, every line ended by
// CR LF, passed piece by piece through `scrivi` from a buffer of a few
// megabytes that stays in the cache (tens of millions of lines for a large
// mat: no line is kept apart, and a number is formatted straight into the
// buffer). Numbers are ASCII and go in as they are; a text with characters
// beyond ASCII is converted at this boundary.
//
// Two buffers take turns: while one full piece is being written on a second
// thread, the next is composed in the other, so the file is written as fast
// as the numbers are turned into text. Pieces reach the writer in order, one
// at a time; a failed write stops the composition at the next piece.
class Uscita {
public:
    // The buffer starts small and doubles up to the size of a piece, so a
    // small archive costs no more than its own bytes.
    explicit Uscita(const ScriviPezzo& scrivi) : scrivi_(&scrivi) { buf_.resize(kPrimoPezzo); }
    // Composes into memory: Chiudi() leaves the whole text in `testo`.
    explicit Uscita(std::string& testo) : memoria_(&testo) { buf_.resize(kPrimoPezzo); }
    ~Uscita() {
        // A composition that stopped on an error still waits for the piece
        // in flight: the writer must not outlive the file it writes to.
        if (inCorso_.valid()) inCorso_.wait();
    }
    Uscita(const Uscita&) = delete;
    Uscita& operator=(const Uscita&) = delete;
    void Riga(std::string_view t) {
        Aggiungi(t);
        Metti("\r\n", 2);
    }
    // A text item alone on its line: control characters (CR, LF, tab...)
    // become blanks, so that no text can break the line structure.
    void Testo(std::string_view t) {
        for (char c : t)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || static_cast<unsigned char>(c) >= 0x80) {
                Riga(T(t));
                return;
            }
        Riga(t);
    }
    // A line of one number (ASCII: no conversion).
    void Numero(std::string_view t) {
        Metti(t.data(), t.size());
        Metti("\r\n", 2);
    }
    // An integer item on its own line: blank or "-", digits, one blank.
    void I(long long v) {
        char* const inizio = Spazio(32);
        char* p = inizio;
        if (v >= 0) *p++ = ' ';
        p = std::to_chars(p, inizio + 24, v).ptr;
        *p++ = ' ';
        *p++ = '\r';
        *p++ = '\n';
        pos_ += static_cast<std::size_t>(p - inizio);
    }
    // A real item on its own line with 6, 5 or 2 decimals.
    void R6(double v) { Reale(v, 6); }
    void R5(double v) { Reale(v, 5); }
    void R2(double v) { Reale(v, 2); }
    void Zone(const std::vector<std::string>& campi) { Riga(InZone(campi)); }
    // Lines already in Windows-1252 with their CR LF.
    void Blocco(std::string_view b) { Metti(b.data(), b.size()); }
    // Passes what is left to the writer and waits for the last piece.
    void Chiudi() {
        if (memoria_ != nullptr) {
            buf_.resize(pos_);
            *memoria_ = std::move(buf_);
            buf_.clear();
            pos_ = 0;
            return;
        }
        Scarica();
        Attendi();
    }

private:
    void Reale(double v, int decimali) {
        char* const inizio = Spazio(64);
        const int n = ScriviRealeBreve(inizio, v, decimali);
        if (n < 0) {
            Numero(FormattaNumero(v, decimali));
            return;
        }
        inizio[n] = '\r';
        inizio[n + 1] = '\n';
        pos_ += static_cast<std::size_t>(n) + 2;
    }
    // Room for n more bytes at the write position.
    char* Spazio(std::size_t n) {
        if (buf_.size() - pos_ < n) {
            if (memoria_ == nullptr && buf_.size() >= kPezzo) Scarica();
            if (buf_.size() - pos_ < n) buf_.resize(std::max(buf_.size() * 2, pos_ + n));
        }
        return buf_.data() + pos_;
    }
    // Hands the composed piece to the writer thread once the previous piece
    // is written, and goes on in the other buffer.
    void Scarica() {
        if (pos_ == 0) return;
        Attendi();
        std::swap(buf_, riserva_);
        if (buf_.size() < riserva_.size()) buf_.resize(riserva_.size());
        const std::string_view pezzo(riserva_.data(), pos_);
        pos_ = 0;
        inCorso_ = std::async(std::launch::async, [this, pezzo] { return (*scrivi_)(pezzo); });
    }
    // Waits for the piece in flight; a write that failed (or threw) stops
    // the composition.
    void Attendi() {
        if (!inCorso_.valid()) return;
        if (!inCorso_.get()) throw ErroreScrittura("scrittura interrotta");
    }
    static constexpr std::size_t kPezzo = std::size_t{4} << 20;
    static constexpr std::size_t kPrimoPezzo = std::size_t{64} << 10;
    const ScriviPezzo* scrivi_ = nullptr;  // null when composing into memory
    std::string* memoria_ = nullptr;
    void Metti(const char* p, std::size_t n) {
        std::memcpy(Spazio(n), p, n);
        pos_ += n;
    }
    void Aggiungi(std::string_view t) {
        for (char c : t)
            if (static_cast<unsigned char>(c) >= 0x80) {
                const std::string b = Utf8ToCp1252(t);
                Metti(b.data(), b.size());
                return;
            }
        Metti(t.data(), t.size());
    }
    std::string buf_;      // the piece being composed
    std::string riserva_;  // the piece being written
    std::size_t pos_ = 0;
    std::future<bool> inCorso_;
};

// Records 1..n of a table, written in order by `scrivi(Uscita&, i)`, composed
// in blocks on several threads: each block goes to a text of its own, and
// the texts are passed on in record order, so the archive is the same as
// when composed by one thread. `scrivi` only reads the model. A failure in
// a block is reported as the first failing record would report it.
std::atomic<unsigned> threadComposizione{0};

template <typename F>
void RecordInOrdine(Uscita& f, Long n, F&& scrivi) {
    constexpr Long kBlocco = 512;
    const unsigned scelti = threadComposizione.load();
    const unsigned thread = std::clamp(scelti != 0 ? scelti : std::thread::hardware_concurrency(), 1u, 16u);
    if (thread == 1 || n <= kBlocco) {
        for (Long i = 1; i <= n; ++i) scrivi(f, i);
        return;
    }
    Long prossimo = 1;
    while (prossimo <= n) {
        std::vector<std::future<std::string>> onda;
        for (unsigned t = 0; t < 2 * thread && prossimo <= n; ++t) {
            const Long da = prossimo;
            const Long a = std::min(n, prossimo + kBlocco - 1);
            prossimo = a + 1;
            onda.push_back(std::async(std::launch::async, [da, a, &scrivi] {
                std::string testo;
                Uscita u(testo);
                for (Long i = da; i <= a; ++i) scrivi(u, i);
                u.Chiudi();
                return testo;
            }));
        }
        for (auto& blocco : onda) f.Blocco(blocco.get());
    }
}

std::string I(long long v) {
    // Blank or "-", digits, one blank (as CampoIntero writes them).
    char b[24];
    char* p = b;
    if (v >= 0) *p++ = ' ';
    p = std::to_chars(p, b + sizeof b - 1, v).ptr;
    *p++ = ' ';
    return std::string(b, p);
}

std::string R6(double v) { return FormattaRealeArchivio(v, 6); }
std::string R5(double v) { return FormattaRealeArchivio(v, 5); }
std::string R2(double v) { return FormattaRealeArchivio(v, 2); }

// A text passed through FormattaNumero: a text that reads as a number
// (blanks around it allowed, a comma as the decimal point) is written as
// that number, any other text unchanged but for its first comma.
std::string TestoNumerico(const std::string& testo, int decimali) {
    const std::string t = Rifila(VirgolaInPunto(testo));
    if (!t.empty()) {
        const char* inizio = t.data();
        const char* fine = t.data() + t.size();
        if (*inizio == '+') ++inizio;
        double v = 0;
        const auto [p, ec] = std::from_chars(inizio, fine, v, std::chars_format::general);
        if (ec == std::errc() && p == fine && inizio != fine && std::isfinite(v)) return FormattaNumero(v, decimali);
    }
    return T(VirgolaInPunto(testo));
}

template <typename T1>
const T1& Voce(const Vettore<T1>& v, Long i, const char* cosa) {
    if (i < 0 || i > v.limite()) throw ErroreScrittura(std::string(cosa) + ": voce " + std::to_string(i) + " mancante");
    return v[i];
}

// The count written for an array whose entries 1..limite follow: an array
// never sized (a failed calculation leaves some so) has no entry and is
// written as 0, which the reader accepts (it refuses a negative count).
template <typename T1>
Long ConteggioScritto(const Vettore<T1>& v) {
    return std::max<Long>(v.limite(), 0);
}

template <typename T1>
T1 VoceOZero(const Vettore<T1>& v, Long i) {
    return (i >= 0 && i <= v.limite()) ? v[i] : T1{};
}

template <typename T1>
T1 CellaOZero(const Matrice<T1>& m, Long i, Long j) {
    return (i >= 0 && j >= 0 && i <= m.righe() && j <= m.colonne()) ? m(i, j) : T1{};
}

void ControllaInteger(long long v, const char* cosa) {
    if (v > kMaxConteggioInteger || v < -32768)
        throw ErroreScrittura(std::string(cosa) + ": " + std::to_string(v) + " non entra in un intero a 16 bit");
}

void ScriviAzioni(Uscita& f, const CombElemento& c) {
    f.I(c.Numero);
    f.I(c.Tipo);
    f.I(c.Sisma);
    f.R6(c.EccB);
    f.R6(c.EccL);
    f.R6(c.TTmax);
    f.R6(c.TTmin);
    f.R6(c.TB);
    f.R6(c.TL);
    f.R6(c.N);
}

void ScriviElemento(Uscita& f, Long e) {
    const Elemento& el = Mod.Elementi[e];
    const Integer mc = Mod.MaxCombElemento;
    f.I(el.Numero);
    f.Testo(el.Nome.rifilato());
    f.I(el.NumComb);
    f.R6(el.QuotaBase);
    f.R6(el.H);
    f.R6(el.B);
    f.R6(el.Area);
    f.R6(el.Ingombro[2]);
    f.R6(el.Ingombro[3]);
    f.R6(el.Ingombro[0]);
    f.R6(el.Ingombro[1]);
    f.I(el.Selezionato);
    f.R6(el.LTravata);
    f.R6(el.L);
    f.I(el.NumMacroPlatea);
    for (Long n : el.Nodi) f.I(n);
    f.R6(el.OffsetX);
    f.R6(el.OffsetY);
    f.R6(el.DiametroBulbo);
    f.R6(el.LunghezzaBulbo);
    f.I(el.TipoTerreno);
    f.R6(el.DiametroPalo);
    f.R6(el.DistanzaBordo);
    f.R6(el.EffGruppoT);
    f.R6(el.EffGruppoV);
    f.R6(el.EffGruppoC);
    f.I(el.Gruppo);
    f.R6(el.InterasseX);
    f.R6(el.InterasseY);
    f.R6(el.TrattoSvettante);
    f.R6(el.LunghezzaPalo);
    f.R6(el.EPalo);
    f.I(el.TipoIniezione);
    f.I(el.DatoPalo2);  // the pile option code exchanged with the structural program
    f.R6(el.PesoPalo);
    f.I(el.TipoPalo);
    f.I(el.VincoloPiedeOriz);
    f.I(el.VincoloPiedeRot);
    f.I(el.VincoloPiedeVert);
    f.I(el.SvincoloTesta);
    f.I(el.VincoloTesta);
    f.R6(el.AreaGuscio);
    f.I(el.BLungoX);
    f.R6(el.Angolo);
    f.Testo(el.Tipo.rifilato());
    f.R6(el.XC);
    f.R6(el.YC);
    f.R6(el.X1);
    f.R6(el.X2);
    f.R6(el.Y1);
    f.R6(el.Y2);
    for (const PuntoPiano& v : el.Vertici) {
        f.R6(v.x);
        f.R6(v.y);
    }
    f.I(el.Strat.NumTerreni);
    f.I(el.Strat.Id);  // as stored: the reader carries it through the renumbering
    f.I(el.Strat.NumStrati);
    f.Testo(el.Strat.Nome.rifilato());
    f.R6(el.Strat.QuotaFalda);
    f.I(el.NumStazioni);
    if (el.NumStazioni > 0 && static_cast<Long>(el.Stazioni.size()) <= el.NumStazioni)
        throw ErroreScrittura("elemento " + std::to_string(e) + ": stazioni mancanti");
    for (Long k = 1; k <= el.NumStazioni; ++k) {
        f.R6(el.Stazioni[static_cast<std::size_t>(k)]);
        for (Long c = 1; c <= mc; ++c) {
            // Columns beyond those the element holds carry no pressure.
            f.R6(CellaOZero(el.PressioniCE, k, c));
            f.R6(CellaOZero(el.PressioniDX, k, c));
            f.R6(CellaOZero(el.PressioniSX, k, c));
        }
    }
    for (Long c = 1; c <= mc; ++c) ScriviAzioni(f, CellaOZero(Mod.CombElementi, e, c));
    f.R5(el.RapportoPortanza);
    f.R5(el.SigmaMaxPortanza);
    f.R5(el.RapportoScorrL);
    f.R5(el.TLGovernante);
    f.R5(el.RapportoScorrT);
    f.R5(el.TBGovernante);
    f.R5(el.CedEdometricoMax);
    f.R5(el.CedElasticoMax);
    f.R5(el.CedElasticoMaxImpedito);
    f.R5(el.RiservaSingle1);
    f.R5(el.CedimentoPalo);
    f.I(el.CmbPortanza);
    f.I(el.CmbScorrL);
    f.I(el.CmbScorrT);
    f.I(el.RiservaInteger1);
    f.I(el.RiservaInteger2);
    f.I(el.RiservaInteger3);
    f.I(el.CmbCedimentoPalo);
    f.I(el.IndiceArchivioPali);
    f.R5(el.RapportoPaloV);
    f.R5(el.RiservaPaloV1);
    f.R5(el.RiservaPaloV2);
    f.R5(el.CmbPaloV);
    f.R5(el.MarcaPaloV);
    f.R5(el.RapportoPaloO);
    f.R5(el.RiservaPaloO1);
    f.R5(el.RiservaPaloO2);
    f.R5(el.CmbPaloO);
    f.R5(el.MarcaPaloO);
    f.R5(el.RiservaFinale1);
    f.R5(el.RiservaFinale2);
    f.R5(el.RiservaFinale3);
    f.I(el.RiservaFinale4);
    f.I(el.RiservaFinale5);
}

void ScriviNodi(Uscita& f) {
    f.Riga("Nodi platee inizio");
    f.I(Mod.NumNodiPlatee);
    if (Mod.NumNodiPlatee > 0 && Mod.NumNodiPlatee > Mod.NodiPlatee.limite()) throw ErroreScrittura("nodi delle platee mancanti");
    for (Long n = 1; n <= Mod.NumNodiPlatee; ++n) {
        const NodoPlatea& nd = Mod.NodiPlatee[n];
        f.I(nd.Riservato);
        f.I(nd.Numero);
        for (Long c = 1; c <= Mod.MaxCombElemento; ++c) {
            const CaricoNodoPlatea k = VoceOZero(nd.Carichi, c);
            f.I(k.Tipo);
            f.I(k.Sisma);
            f.I(k.Numero);
            f.R6(k.ValoreX);
            f.R6(k.ValoreY);
            f.R6(k.ValoreZ);
        }
        f.R6(nd.X);
        f.R6(nd.Y);
        f.R6(nd.Z);
    }
    f.Riga("Nodi platee fine");
}

void ScriviWinklerSup(Uscita& f) {
    f.Riga("RISULTATI WINKLER SUP Inizio");
    if (Mod.FlagWinklerSup == 1) {
        const Long n = Ris.RisultatiWinkler.limite();
        if (n < 0) throw ErroreScrittura("risultati Winkler delle fondazioni superficiali mancanti");
        ControllaInteger(n, "risultati Winkler");
        f.I(n);
        for (Long i = 1; i <= n; ++i) {
            const RisultatoWinkler& w = Ris.RisultatiWinkler[i];
            f.R6(w.CaricoNetto);
            f.R6(w.CedimentoNetto);
            f.I(w.CodiceErrore);
            f.I(w.Elemento);
            f.R6(w.KOrizzontale);
            f.R6(w.KVerticale);
            f.R6(w.RapportoTensioni);
            f.R6(w.Profondita);
            f.R6(w.CaricoApplicato);
        }
    }
    f.Riga("RISULTATI WINKLER SUP Fine");
}

// The macro-mat list and actions as a load of this archive rebuilds them.
// Every load rebuilds the macro-mats from the mat elements' actions and areas
// and the mat node coordinates as the archive gives them back (6 decimals),
// not from the values in memory; written from those same rounded inputs, the
// block reads back to what it holds, and the archive saved after a load is
// the one loaded. Without a rebuild service the load keeps the block as
// read, and the macro-mats in memory are written; a rebuild that fails here
// fails on the load too, which then refuses the archive.
//
// The element actions 1..MaxCombElemento, the node coordinates and the
// element areas as a load of the archive gives them back; the combination
// identities as they stand (integers, written exactly).
class IngressoRiletto : public IngressoMacroPlatee {
public:
    IngressoRiletto(Long elementi, Long colonne) : righe_(elementi), colonne_(colonne) {}
    Long Righe() const override { return righe_; }
    Long Colonne() const override { return colonne_; }
    CombElemento Cella(Long e, Long j) const override { return CellaOZero(Mod.CombElementi, e, j); }
    CombElemento Azione(Long e, Long j) const override {
        CombElemento c = Cella(e, j);
        for (Single* v : {&c.EccB, &c.EccL, &c.TTmax, &c.TTmin, &c.TB, &c.TL, &c.N}) *v = SingleRiletto(*v, 6);
        return c;
    }
    NodoPlatea Nodo(Long k) const override {
        const NodoPlatea nd = VoceOZero(Mod.NodiPlatee, k);
        NodoPlatea n;
        n.X = SingleRiletto(nd.X, 6);
        n.Y = SingleRiletto(nd.Y, 6);
        n.Z = SingleRiletto(nd.Z, 6);
        return n;
    }
    Single Area(Long e) const override { return SingleRiletto(Mod.Elementi[e].Area, 6); }

private:
    Long righe_;
    Long colonne_;
};

// Only reads the model: it runs beside the composition of the sections
// before the block that needs it.
std::optional<MacroPlateeCalcolate> MacroPlateeComeRilette() {
    if (!Serv().ElencaMacroPlatee) return std::nullopt;
    const Long ne = Mod.NumElementi;
    const Long mc = std::max<Long>(Mod.MaxCombElemento, 0);
    if (ne < 0 || ne > Mod.Elementi.limite()) return std::nullopt;
    try {
        return CalcolaMacroPlatee(IngressoRiletto(ne, mc));
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void ScriviPortanzaSup(Uscita& f, std::future<std::optional<MacroPlateeCalcolate>>& macroRilette) {
    f.Riga("RISULTATI PORTANZA SUP Inizio");
    if (Mod.FlagPortanzaSup == 1) {
        const Matrice<RisultatoPortanza>& rp = Ris.RisultatiPortanza;
        if (rp.vuota()) throw ErroreScrittura("risultati di portanza mancanti");
        ControllaInteger(rp.righe(), "risultati di portanza");
        ControllaInteger(rp.colonne(), "risultati di portanza");
        f.I(rp.righe());
        f.I(rp.colonne());
        RecordInOrdine(f, rp.righe(), [&rp](Uscita& f, Long i) {
            for (Long j = 1; j <= rp.colonne(); ++j) {
                const RisultatoPortanza& r = rp(i, j);
                f.I(r.CodiceErrore);
                f.R6(r.TBlim);
                f.R6(r.TLlim);
                f.I(r.Elemento);
                f.Testo(r.Nota);
                f.R6(r.QlimC);
                f.R6(r.QlimG);
                f.R6(r.QlimQ);
                f.R6(r.QresP);
                f.R6(r.Qlim);
                f.R6(r.RapportoTB);
                f.R6(r.RapportoTL);
                f.R6(r.RapportoQ);
                f.R6(r.SigmaLitostatica);
            }
        });
        const std::optional<MacroPlateeCalcolate> rilette = macroRilette.get();
        const Vettore<MacroPlatea>& macro = rilette ? rilette->macro : Mod.MacroPlatee;
        const Matrice<CombElemento>& azioni = rilette ? rilette->azioni : Mod.CombMacroPlatee;
        const Long m = macro.limite() < 0 ? 0 : macro.limite();
        const Long k = azioni.colonne() < 0 ? 0 : azioni.colonne();
        if (m > 0 && azioni.righe() < m) throw ErroreScrittura("azioni delle macro-platee mancanti");
        ControllaInteger(m, "macro-platee");
        ControllaInteger(k, "combinazioni delle macro-platee");
        f.I(m);
        f.I(k);
        for (Long i = 1; i <= m; ++i) {
            f.I(macro[i].NumPlatea);
            f.I(macro[i].PrimoElemento);
            for (Long j = 1; j <= k; ++j) ScriviAzioni(f, azioni(i, j));
        }
    }
    f.Riga("RISULTATI PORTANZA SUP Fine");
}

// A settlement-point array. A load gives every such array the bounds 0..1
// before its count and never shrinks it, so an array with fewer entries is
// written in that read-back form (count 1, the missing entries 0): the
// archive then reads back to the same arrays and is written again the same.
template <typename T1>
void ScriviArray(Uscita& f, const Vettore<T1>& v, Long da) {
    const Long n = std::max<Long>(v.limite(), 1);
    f.I(n);
    for (Long i = da; i <= n; ++i) f.R6(static_cast<double>(VoceOZero(v, i)));
}

void ScriviCedimentiSup(Uscita& f) {
    f.Riga("RISULTATI CEDIMENTI SUP Inizio");
    if (Mod.FlagCedimentiSup == 1) {
        // The combination count written here is the one the settlement
        // results were computed with: the points' pressure rows. The
        // current NumCmbCedimenti is rebuilt from the combination slots and
        // may differ from it (slots changed after the run, an old binary
        // archive converted); written as it stands, it would make every
        // point unreadable and the results lost on the next open. The
        // combination list records are zero by construction: entries it
        // lacks are written 0.
        Long nc = Mod.NumCmbCedimenti;
        bool daiPunti = false;
        for (Long i = 1; i <= Ris.PuntiCedimento.limite(); ++i) {
            const Matrice<Single>& cn = Ris.PuntiCedimento[i].CaricoNetto;
            if (cn.vuota()) continue;
            if (!daiPunti) {
                nc = cn.righe();
                daiPunti = true;
            } else if (cn.righe() != nc) {
                throw ErroreScrittura("punti di cedimento calcolati con numeri di combinazioni diversi");
            }
        }
        f.I(nc);
        for (Long i = 1; i <= nc; ++i) {
            const TestataCmbCedimenti t =
                daiPunti ? VoceOZero(Ris.TestateCmbCedimenti, i)
                         : Voce(Ris.TestateCmbCedimenti, i, "elenco delle combinazioni dei cedimenti");
            f.I(t.Valore1);
            f.I(t.Valore2);
            f.I(t.Valore3);
        }
        const Long m = Ris.NodiMappaCedimenti.limite();
        if (m < 0) throw ErroreScrittura("mappa dei cedimenti mancante");
        f.I(m);
        for (Long i = 1; i <= m; ++i) {
            const CellaMappaCedimenti& c = Ris.NodiMappaCedimenti[i];
            for (Long p : c.Punti) f.I(p);
            f.R6(c.QuotaBase);
            f.I(c.Elemento);
            f.I(c.PosizioneElenco);
            f.I(c.Calcolata);
            f.Testo(c.Tipo.rifilato());
        }
        const Long p = Ris.PuntiCedimento.limite();
        if (p < 0) throw ErroreScrittura("punti di cedimento mancanti");
        f.Zone({I(p), I(nc), I(Ris.MaxLivelliCedimento)});
        RecordInOrdine(f, p, [nc](Uscita& f, Long i) {
            const PuntoCedimento& pc = Ris.PuntiCedimento[i];
            f.I(pc.Elemento);
            f.I(pc.Indice);
            f.Testo(pc.Etichetta.rifilato());
            f.Testo(pc.Tipo.rifilato());
            f.I(pc.Calcolato);
            f.I(pc.PosizioneElenco);
            ScriviArray(f, pc.Cedimento, 1);
            ScriviArray(f, pc.CedimentoLibero, 1);
            ScriviArray(f, pc.RapportoTensioni, 1);
            ScriviArray(f, pc.Profondita, 1);
            ScriviArray(f, pc.CodiciErrore, 0);
            const Long nx = std::max<Long>(pc.X.limite(), 1);  // read back with bounds 0..1 at least
            if (pc.Y.limite() < pc.X.limite())
                throw ErroreScrittura("punto di cedimento " + std::to_string(i) + ": coordinate mancanti");
            f.I(nx);
            for (Long k = 1; k <= nx; ++k) {
                f.R6(VoceOZero(pc.X, k));
                f.R6(VoceOZero(pc.Y, k));
            }
            ScriviArray(f, pc.Quote, 1);
            // A point without pressures keeps one row per combination.
            const Long a = pc.CaricoNetto.vuota() ? nc : pc.CaricoNetto.righe();
            const Long b = pc.CaricoNetto.vuota() ? 0 : pc.CaricoNetto.colonne();
            f.I(a);
            f.I(b);
            for (Long u = 1; u <= a; ++u)
                for (Long v = 1; v <= b; ++v) f.R6(pc.CaricoNetto(u, v));
        });
    }
    f.Riga("RISULTATI CEDIMENTI SUP Fine");
}

void ScriviWinklerPali(Uscita& f) {
    f.Riga("RISULTATI WINKLER PRO Inizio");
    if (Mod.FlagWinklerPali == 1) {
        const Long n = Ris.WinklerPali.limite();
        if (n < 0) throw ErroreScrittura("risultati Winkler dei pali mancanti");
        ControllaInteger(n, "risultati Winkler dei pali");
        f.I(n);
        for (Long i = 1; i <= n; ++i) {
            const WinklerPalo& w = Ris.WinklerPali[i];
            f.I(w.Elemento);
            f.I(w.Riservato1);
            f.I(w.Stato);
            f.I(w.NumPunti);
            f.R6(w.KVerticale);
            f.R6(w.Riservato2);
            f.R6(w.PortataMax);
            const Long p = ConteggioScritto(w.CedimentoPali);
            f.I(p);
            for (Long j = 1; j <= p; ++j) {
                const std::string cosa = "Winkler del palo " + std::to_string(i);
                f.R6(Voce(w.RiservatoPali, j, cosa.c_str()));
                f.R6(w.CedimentoPali[j]);
                // The three depth-point arrays follow their own range; an
                // entry they lack is written 0 (the full arrays follow in
                // their own section).
                f.R6(VoceOZero(w.KOrizzontale, j));
                f.R6(VoceOZero(w.KVerticaleFusto, j));
                f.R6(VoceOZero(w.Profondita, j));
                const ProfiloTensioniPalo& pr = Voce(w.ProfiliK, j, cosa.c_str());
                f.R6(pr.RapportoSigmaLim);
                const Long q = ConteggioScritto(pr.Quote);
                if (q > 0 && pr.SigmaZ.limite() < q) throw ErroreScrittura(cosa + ": profilo delle tensioni incompleto");
                f.I(q);
                for (Long k = 1; k <= q; ++k) {
                    f.R6(pr.Quote[k]);
                    f.R6(pr.SigmaZ[k]);
                }
            }
        }
    }
    f.Riga("RISULTATI WINKLER PRO Fine");
}

void ScriviPali(Uscita& f) {
    f.Riga("RISULTATI PORTANZA E CEDIM. PRO Inizio");
    if (Mod.FlagPortanzaPali == 1 || Mod.FlagCedimentiPali == 1) {
        const Long n = Ris.RisultatiPali.limite();
        if (n < 0) throw ErroreScrittura("risultati dei pali mancanti");
        f.I(n);
        for (Long i = 1; i <= n; ++i) {
            const RisultatoPali& r = Ris.RisultatiPali[i];
            const std::string cosa = "risultati dei pali, voce " + std::to_string(i);
            f.R6(r.FiPunta);
            f.R6(r.AttritoNegativo);
            f.R6(r.Riservato);
            f.R6(r.CoesionePunta);
            f.I(r.Elemento);
            f.I(r.Stato);
            f.R6(r.NcPunta);
            f.R6(r.NqPunta);
            f.R6(r.PesoPalo);
            f.R6(r.PortataBulbo);
            f.R6(r.PortataLaterale);
            f.R6(r.PortataPunta);
            f.R6(r.SigmaPunta);
            const Long m = ConteggioScritto(r.ResistenzaCompressione);
            f.I(m);
            for (Long k = 1; k <= m; ++k) {
                f.R6(r.ResistenzaCompressione[k]);
                f.R6(Voce(r.ResistenzaTrazione, k, cosa.c_str()));
            }
            const Long p = ConteggioScritto(r.Pali);
            f.I(p);
            for (Long j = 1; j <= p; ++j) {
                const RisultatoPalo& pl = r.Pali[j];
                f.R6(pl.X);
                f.R6(pl.Y);
                const Long q = ConteggioScritto(pl.Cedimento);
                f.I(q);
                const char* c0 = cosa.c_str();
                for (Long c = 1; c <= q; ++c) {
                    f.R6(pl.Cedimento[c]);
                    f.R6(Voce(pl.Riservato, c, c0));
                    f.I(Voce(pl.StatoVerticale, c, c0));
                    f.I(Voce(pl.NumeroCombinazione, c, c0));
                    f.R6(Voce(pl.RapportoCompressione, c, c0));
                    f.R6(Voce(pl.RapportoOrizzontale, c, c0));
                    f.R6(Voce(pl.RapportoTrazione, c, c0));
                    f.R6(Voce(pl.MomentoTesta, c, c0));
                    f.R6(Voce(pl.SforzoAssiale, c, c0));
                    f.R6(Voce(pl.SforzoTrasversale, c, c0));
                    f.Riga(TestoNumerico(Voce(pl.TipoCombinazione, c, c0), 6));
                    f.R6(Voce(pl.PortataTrasversale, c, c0));
                    f.I(Voce(pl.StatoOrizzontale, c, c0));
                    f.R6(Voce(pl.ResistenzaTrasversale, c, c0));
                    f.R6(Voce(pl.MomentoResistente, c, c0));
                    f.R6(Voce(pl.MomentoUltimo, c, c0));
                    f.R6(Voce(pl.ProfonditaMeccanismo, c, c0));
                    f.R6(Voce(pl.MeccanismoRottura, c, c0));
                }
            }
        }
    }
    f.Riga("RISULTATI PORTANZA E CEDIM. PRO Fine");
}

void ScriviArchivioPali(Uscita& f) {
    f.Riga("Archivio pali");
    const Integer n = NumPaliArchivio;
    if (n < 0 || n > kMaxPaliArchivioLetti || ArchivioPali.limite() < n - 1)
        throw ErroreScrittura("archivio dei pali incompleto");
    f.I(n);
    auto curva = [&](const Vettore<Integer>& conta, const Matrice<PuntoCurva>& punti, Long r) {
        const Integer np = VoceOZero(conta, r);
        if (np < 0 || np > kMaxPuntiCurva || (np > 0 && (punti.righe() < r || punti.colonne() < np - 1)))
            throw ErroreScrittura("curva di trasferimento del palo " + std::to_string(r) + " incompleta");
        f.I(np);
        for (Long k = 0; k < np; ++k) {
            const PuntoCurva& pc = punti(r, k);
            f.Zone({R5(pc.Cedimento), R5(pc.Carico), R5(pc.CaricoLaterale), R5(pc.CaricoPunta)});
        }
    };
    for (Long r = 0; r < n; ++r) {
        const PaloArchivio& a = ArchivioPali[r];
        f.R5(a.QuotaTesta);
        f.R5(a.H);
        f.R5(a.TrattoSvettante);
        f.R5(a.LunghezzaPalo);
        f.R5(a.DiametroPalo);
        f.R5(a.DiametroBulbo);
        f.R5(a.LunghezzaBulbo);
        f.R5(a.Riserva1);
        f.R5(a.Riserva2);
        f.R5(a.Riserva3);
        f.R5(a.EPalo);
        f.R6(a.PesoPalo);
        f.I(a.TipoPalo);
        f.I(a.IdStratigrafia);
        curva(NumPuntiCurveA, CurveTrasferimentoA, r);
        curva(NumPuntiCurveB, CurveTrasferimentoB, r);
    }
    f.Riga("Fine Archivio pali");
}

// The section row of a pile element that has none yet: the row the pile
// sections are built with.
SezionePalo SezioneDaElemento(Long riga) {
    SezionePalo s = SezionePaloDefault();
    if (riga <= 0) return SezionePalo{};
    const Long e = riga < static_cast<Long>(Mod.ElencoElementiPali.size()) ? Mod.ElencoElementiPali[static_cast<std::size_t>(riga)] : 0;
    if (e >= 1 && e <= Mod.Elementi.limite()) {
        const Elemento& el = Mod.Elementi[e];
        s.Nome = el.Nome.str();
        s.NumeroElemento = el.Numero;
        s.Diametro = el.DiametroPalo;
        s.Lunghezza = el.LunghezzaPalo;
    }
    return s;
}

void ScriviSezioni(Uscita& f) {
    f.Riga("INIZIO CARATTERISTICHE PALI");
    f.I(Mod.ArmatureDefinite);
    for (Long r = 0; r <= Mod.NumeroElementiPali; ++r) {
        const SezionePalo s = r <= SezioniPali.limite() ? SezioniPali[r] : SezioneDaElemento(r);
        f.Testo(s.Nome.str());
        f.Zone({I(s.NumeroElemento), I(s.Calcestruzzo), I(s.Acciaio)});
        f.Zone({I(s.Stato), I(s.Esistente)});
        f.Zone({R2(s.Diametro), R2(s.Lunghezza)});
        f.Zone({R2(s.MomentoManuale)});
        f.Zone({R2(s.NumeroBarre), R2(s.DiametroBarre), R2(s.Copriferro)});
        f.Zone({R2(s.FCCalcestruzzo), R2(s.FCAcciaio)});
    }
    f.Riga("FINE CARATTERISTICHE PALI");
}

void ScriviProfiliWinkler(Uscita& f) {
    f.Riga(kInizioProfili);
    const Long n = Mod.FlagWinklerPali == 1 ? Ris.WinklerPali.limite() : 0;
    f.I(n < 0 ? 0 : n);
    for (Long i = 1; i <= n; ++i) {
        const WinklerPalo& w = Ris.WinklerPali[i];
        // A profile that was not kept (read from an archive without this
        // section) is written with the points it holds, never padded with
        // zeros: padded, it would come back as a whole profile of zero
        // constants.
        Long m = w.NumPunti < 0 ? 0 : w.NumPunti;
        if (!ProfiloWinklerCompleto(w))
            m = std::max<Long>(0, std::min({m, w.Profondita.limite(), w.KOrizzontale.limite(), w.KVerticaleFusto.limite()}));
        f.I(m);
        for (Long k = 1; k <= m; ++k)
            f.Zone({R6(VoceOZero(w.Profondita, k)), R6(VoceOZero(w.KOrizzontale, k)), R6(VoceOZero(w.KVerticaleFusto, k))});
    }
    f.Riga(kFineProfili);
}

}  // namespace

namespace {

// The sections of the archive, in order.
void Componi(Uscita& f) {
    // The macro-mat rebuild of the bearing block only reads the model: it
    // runs while the sections before that block are composed.
    // A small model rebuilds it in place, when the block is written.
    const bool grande = Mod.NumElementi > 2000;
    std::future<std::optional<MacroPlateeCalcolate>> macroRilette = std::async(
        Mod.FlagPortanzaSup == 1 && grande ? std::launch::async : std::launch::deferred, MacroPlateeComeRilette);
    f.Riga("VERSIONE " + std::to_string(kVersioneArchivio));
    {
        FileTesto generali;
        ScriviDatiGenerali(generali);
        f.Blocco(generali.Contenuto());
    }
    f.Riga("STRATIGRAFIE Fine");
    for (int s = 0; s < 16; ++s) f.Zone({I(Mod.FlagCombPortanza[s]), I(Mod.FlagCombCedimenti[s])});
    f.Zone({I(0), I(Imp.EffettiInerziali)});
    f.Zone({I(Mod.SupNonVerificati), I(Mod.PaliNonVerificati)});
    f.Riga("SALVATAGGIO DATI ELEMENTI Inizio");
    if (Mod.NumElementi < 0 || Mod.NumElementi > Mod.Elementi.limite()) throw ErroreScrittura("elementi mancanti");
    f.Zone({I(Mod.NumElementi), I(Mod.MaxCombElemento)});
    RecordInOrdine(f, Mod.NumElementi, [](Uscita& u, Long e) { ScriviElemento(u, e); });
    ScriviNodi(f);
    f.Riga("FLAG RISULTATI ELABORAZIONE Inizio");
    f.I(Mod.FlagWinklerSup);
    f.I(Mod.FlagPortanzaSup);
    f.I(Mod.FlagCedimentiSup);
    f.I(Mod.FlagWinklerPali);
    f.I(Mod.FlagPortanzaPali);
    f.I(Mod.FlagCedimentiPali);
    f.Riga("FLAG RISULTATI ELABORAZIONE Fine");
    ScriviWinklerSup(f);
    ScriviPortanzaSup(f, macroRilette);
    ScriviCedimentiSup(f);
    ScriviWinklerPali(f);
    ScriviPali(f);
    ScriviArchivioPali(f);
    ScriviSezioni(f);
    ScriviProfiliWinkler(f);
}

Esito EsitoComposizione(const std::function<void()>& componi) {
    try {
        componi();
        return Esito::Ok();
    } catch (const ErroreScrittura& e) {
        return Esito::Errore(e.what());
    } catch (const std::bad_alloc&) {
        return Esito::Errore("memoria insufficiente per comporre l'archivio");
    } catch (const std::exception& e) {
        return Esito::Errore(e.what());
    }
}

}  // namespace

Esito ComponiArchivio(std::string& contenuto) {
    std::string testo;
    const Esito e = ComponiArchivioSu([&testo](std::string_view pezzo) {
        testo.append(pezzo);
        return true;
    });
    if (e) contenuto = std::move(testo);
    return e;
}

void ImpostaThreadComposizione(unsigned thread) { threadComposizione.store(thread); }

Esito ComponiArchivioSu(const ScriviPezzo& scrivi) {
    return EsitoComposizione([&] {
        Uscita f(scrivi);
        Componi(f);
        f.Chiudi();
    });
}

// --- Reader --------------------------------------------------------------------

std::optional<std::string> LeggiFileArchivio(const std::string& percorso, std::size_t massimo) {
    // One read into a buffer of the file's size (archives run to hundreds
    // of megabytes: no stream copies). Fails on a folder or an unreadable
    // file.
    const std::string sistema = PercorsoDiSistema(percorso);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(sistema, ec)) return std::nullopt;
    std::ifstream f(sistema, std::ios::binary | std::ios::ate);
    if (!f) return std::nullopt;
    const std::streamoff fine = f.tellg();
    if (fine < 0) return std::nullopt;
    std::string dati;
    dati.reserve(std::min<std::size_t>(static_cast<std::size_t>(fine), massimo));
    PagineGrandi(dati.data(), dati.capacity());
    dati.resize(std::min<std::size_t>(static_cast<std::size_t>(fine), massimo));
    f.seekg(0);
    if (!dati.empty() && !f.read(dati.data(), static_cast<std::streamsize>(dati.size()))) return std::nullopt;
    return dati;
}

Integer VersioneDaTesta(const std::string& primaRiga) {
    if (LunghezzaCp1252(primaRiga) < 8) return -1;
    const std::string resto = Cp1252ToUtf8(Utf8ToCp1252(primaRiga).substr(8));
    const double v = ValoreIniziale(resto);
    if (!(v < 32767.5 && v > -32768.5)) return -1;
    return static_cast<Integer>(std::nearbyint(v));
}

namespace {

// The staged project: settings as they are, everything of the model and of
// the results empty.
void PreparaStaging() {
    SvuotaProgettoCaricato();
    Mod.NumCmbCedimenti = 0;
    Mod.FlagCombPortanza = {};
    Mod.FlagCombCedimenti = {};
}

class Lettore {
public:
    Lettore(LettoreItem& r, Integer v) : r_(r), v_(v) {}

    // A value refused after it was read: named by the line it stands on.
    [[noreturn]] void ErroreItem(const std::string& descrizione) const {
        throw ErroreLettura(r_.Nome(), r_.RigaUltimoItem(), descrizione);
    }

    Long L() { return r_.LeggiLong(); }
    Integer N() { return r_.LeggiInteger(); }
    Single S() { return r_.LeggiSingle(); }
    // A value that must lie in its physical range.
    Single S(const IntervalloFisico& intervallo) {
        const Single v = S();
        if (!NelIntervallo(intervallo, v)) ErroreItem(FuoriIntervallo(intervallo, v));
        return v;
    }
    std::string Riga() { return r_.LeggiRiga(); }

    // A count that sizes an array: not negative, within `massimo`, and with
    // room for `righePerVoce` lines per entry in what is left of the file.
    Long Conteggio(Long n, double righePerVoce, Long massimo, const char* cosa) {
        // The failure names the line of the count just read.
        if (n < 0) ErroreItem(std::string(cosa) + ": conteggio negativo (" + std::to_string(n) + ")");
        if (n > massimo)
            ErroreItem(std::string(cosa) + ": conteggio " + std::to_string(n) + " oltre il limite " +
                          std::to_string(massimo));
        if (static_cast<double>(n) * righePerVoce > static_cast<double>(r_.RigheRimaste()))
            ErroreItem(std::string(cosa) + ": conteggio " + std::to_string(n) + " oltre i dati del file");
        return n;
    }
    // A count that only bounds a loop of entries already sized (or that
    // enlarges an array): negative counts give no entries.
    Long ConteggioLibero(Long n, double righePerVoce, const char* cosa) {
        if (n <= 0) return n;
        return Conteggio(n, righePerVoce, 2147483646, cosa);
    }

    CombElemento Azioni() {
        CombElemento c;
        c.Numero = L();
        c.Tipo = N();
        c.Sisma = N();
        c.EccB = S();
        c.EccL = S();
        c.TTmax = S();
        c.TTmin = S();
        c.TB = S();
        c.TL = S();
        c.N = S();
        return c;
    }

    void Elemento1(Long e);
    void Nodi();
    void ControllaNodiPlatee() const;
    void Flag();
    void WinklerSup();
    void PortanzaSup();
    void CedimentiSup();
    void WinklerPali();
    void Pali();
    void ArchivioPali1();
    void Sezioni();
    void ProfiliWinkler();

private:
    // An array of a settlement point: bounds 0..1, enlarged to 0..n when its
    // count n is above 1, values from `da` to n. Sized once, at its count.
    template <typename T1, typename F>
    void ArrayPunto(Vettore<T1>& a, Long da, F leggi) {
        const Long n = ConteggioLibero(L(), 1, "punto di cedimento");
        a.ridimensiona(std::max<Long>(n, 1));
        for (Long i = da; i <= n; ++i) a[i] = leggi();
    }

    LettoreItem& r_;
    Integer v_;
    std::vector<long> rigaNodi_;  // by element: the line of its last node index
};

// Every mat element names four of the mat nodes just read: the macro-mats
// are built from their coordinates after the load. A node index outside
// 1..NumNodiPlatee makes the model itself unusable; the failure names the
// element's line. An archive without any node is a project saved after its
// node section was lost: its mats keep their elements without the mesh.
void Lettore::ControllaNodiPlatee() const {
    if (Mod.NumNodiPlatee == 0) return;
    const Long e = ElementoPlateaSenzaNodi();
    if (e == 0) return;
    const long riga = static_cast<std::size_t>(e) < rigaNodi_.size() ? rigaNodi_[static_cast<std::size_t>(e)] : 0;
    throw ErroreLettura(r_.Nome(), riga, TestoNodoPlateaFuori(e));
}

void Lettore::Elemento1(Long e) {
    Elemento& el = Mod.Elementi[e];
    const Integer mc = Mod.MaxCombElemento;
    el.Numero = L();
    el.Nome = Riga();
    el.NumComb = L();
    el.QuotaBase = S();
    el.H = S();
    el.B = S();
    el.Area = S();
    el.Ingombro[2] = S();
    el.Ingombro[3] = S();
    el.Ingombro[0] = S();
    el.Ingombro[1] = S();
    (void)L();
    el.Selezionato = 0;  // nothing is selected after loading
    el.LTravata = S();
    el.L = S();
    el.NumMacroPlatea = L();
    for (Long& n : el.Nodi) n = L();
    if (rigaNodi_.size() <= static_cast<std::size_t>(e)) rigaNodi_.resize(static_cast<std::size_t>(e) + 1);
    rigaNodi_[static_cast<std::size_t>(e)] = r_.RigaUltimoItem();
    el.OffsetX = S();
    el.OffsetY = S();
    el.DiametroBulbo = S();
    el.LunghezzaBulbo = S();
    el.TipoTerreno = L();
    el.DiametroPalo = S();
    const long rigaDiametro = r_.RigaUltimoItem();
    el.DistanzaBordo = S();
    el.EffGruppoT = S();
    el.EffGruppoV = S();
    el.EffGruppoC = S();
    el.Gruppo = L();
    el.InterasseX = S();
    el.InterasseY = S();
    el.TrattoSvettante = S();
    el.LunghezzaPalo = S(kIntervalloLunghezzaPalo);
    el.EPalo = S();
    el.TipoIniezione = L();
    el.DatoPalo2 = L();
    el.PesoPalo = S();
    el.TipoPalo = L();
    el.VincoloPiedeOriz = L();
    el.VincoloPiedeRot = L();
    el.VincoloPiedeVert = L();
    el.SvincoloTesta = L();
    if (v_ >= 20) el.VincoloTesta = L();
    el.AreaGuscio = S();
    el.BLungoX = L();
    el.Angolo = S();
    el.Tipo = Riga();
    // The diameter of a pile element, once the type says it is one.
    if (ElementoConPali(el) && !NelIntervallo(kIntervalloDiametroPalo, el.DiametroPalo))
        throw ErroreLettura(r_.Nome(), rigaDiametro, FuoriIntervallo(kIntervalloDiametroPalo, el.DiametroPalo));
    el.XC = S();
    el.YC = S();
    el.X1 = S();
    el.X2 = S();
    el.Y1 = S();
    el.Y2 = S();
    for (PuntoPiano& v : el.Vertici) {
        v.x = S();
        v.y = S();
    }
    el.Strat.NumTerreni = L();
    el.Strat.Id = L();
    el.Strat.NumStrati = L();
    el.Strat.Nome = Riga();
    el.Strat.QuotaFalda = S(kIntervalloQuotaFalda);
    const Long n = Conteggio(L(), 1.0 + 3.0 * mc, 2147483646, "stazioni dell'elemento");
    el.NumStazioni = n;
    el.Stazioni.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    el.PressioniSX.ridimensiona(n, mc);
    el.PressioniCE.ridimensiona(n, mc);
    el.PressioniDX.ridimensiona(n, mc);
    for (Long k = 1; k <= n; ++k) {
        el.Stazioni[static_cast<std::size_t>(k)] = S();
        for (Long c = 1; c <= mc; ++c) {
            el.PressioniCE(k, c) = S();
            el.PressioniDX(k, c) = S();
            el.PressioniSX(k, c) = S();
        }
    }
    for (Long c = 1; c <= mc; ++c) Mod.CombElementi(e, c) = Azioni();
    if (v_ >= 10) {
        el.RapportoPortanza = S();
        el.SigmaMaxPortanza = S();
        el.RapportoScorrL = S();
        el.TLGovernante = S();
        el.RapportoScorrT = S();
        el.TBGovernante = S();
        el.CedEdometricoMax = S();
        el.CedElasticoMax = S();
        el.CedElasticoMaxImpedito = S();
        el.RiservaSingle1 = S();
        el.CedimentoPalo = S();
        el.CmbPortanza = N();
        el.CmbScorrL = N();
        el.CmbScorrT = N();
        el.RiservaInteger1 = N();
        el.RiservaInteger2 = N();
        el.RiservaInteger3 = N();
        el.CmbCedimentoPalo = N();
        el.IndiceArchivioPali = N();
        el.RapportoPaloV = S();
        el.RiservaPaloV1 = S();
        el.RiservaPaloV2 = S();
        el.CmbPaloV = N();
        el.MarcaPaloV = N();
        if (v_ >= 20) {
            el.RapportoPaloO = S();
            el.RiservaPaloO1 = S();
            el.RiservaPaloO2 = S();
            el.CmbPaloO = N();
            el.MarcaPaloO = N();
        }
        el.RiservaFinale1 = S();
        el.RiservaFinale2 = S();
        el.RiservaFinale3 = S();
        el.RiservaFinale4 = N();
        el.RiservaFinale5 = N();
    }
}

void Lettore::Nodi() {
    (void)r_.LeggiRiga();  // "Nodi platee inizio"
    const Integer mc = Mod.MaxCombElemento;
    const Long n = Conteggio(L(), 5.0 + 6.0 * mc, 2147483646, "nodi delle platee");
    Mod.NodiPlatee.ridimensiona(n);
    Mod.NumNodiPlatee = n;
    for (Long i = 1; i <= n; ++i) {
        NodoPlatea& nd = Mod.NodiPlatee[i];
        nd.Riservato = L();
        nd.Numero = L();
        nd.Carichi.ridimensiona(mc);
        for (Long c = 1; c <= mc; ++c) {
            CaricoNodoPlatea& k = nd.Carichi[c];
            k.Tipo = L();
            k.Sisma = L();
            k.Numero = L();
            k.ValoreX = S();
            k.ValoreY = S();
            k.ValoreZ = S();
        }
        nd.X = S();
        nd.Y = S();
        nd.Z = S();
    }
    (void)r_.LeggiRiga();  // "Nodi platee fine"
}

void Lettore::Flag() {
    (void)r_.LeggiRiga();
    Mod.FlagWinklerSup = L();
    Mod.FlagPortanzaSup = L();
    Mod.FlagCedimentiSup = L();
    Mod.FlagWinklerPali = L();
    Mod.FlagPortanzaPali = L();
    Mod.FlagCedimentiPali = v_ >= 12 ? L() : 0;
    (void)r_.LeggiRiga();
}

void Lettore::WinklerSup() {
    (void)r_.LeggiRiga();
    if (Mod.FlagWinklerSup == 1) {
        const Long n = Conteggio(N(), 9, kMaxConteggioInteger, "risultati Winkler");
        Ris.RisultatiWinkler.ridimensiona(n);
        for (Long i = 1; i <= n; ++i) {
            RisultatoWinkler& w = Ris.RisultatiWinkler[i];
            w.CaricoNetto = S();
            w.CedimentoNetto = S();
            w.CodiceErrore = L();
            w.Elemento = L();
            w.KOrizzontale = S();
            w.KVerticale = S();
            w.RapportoTensioni = S();
            w.Profondita = S();
            w.CaricoApplicato = S();
        }
    }
    (void)r_.LeggiRiga();
}

void Lettore::PortanzaSup() {
    (void)r_.LeggiRiga();
    if (Mod.FlagPortanzaSup == 1) {
        const Long e = Conteggio(N(), 0, kMaxConteggioInteger, "risultati di portanza");
        const Long c = Conteggio(N(), 14.0 * e, kMaxConteggioInteger, "combinazioni dei risultati di portanza");
        Ris.RisultatiPortanza.ridimensiona(e, c);
        for (Long i = 1; i <= e; ++i)
            for (Long j = 1; j <= c; ++j) {
                RisultatoPortanza& r = Ris.RisultatiPortanza(i, j);
                r.CodiceErrore = L();
                r.TBlim = S();
                r.TLlim = S();
                r.Elemento = L();
                r.Nota = r_.LeggiRiga();
                r.QlimC = S();
                r.QlimG = S();
                r.QlimQ = S();
                r.QresP = S();
                r.Qlim = S();
                r.RapportoTB = S();
                r.RapportoTL = S();
                r.RapportoQ = S();
                r.SigmaLitostatica = S();
            }
        if (Imp.OpzioneRiservata == 10) {
            const Long m = Conteggio(N(), 0, kMaxConteggioInteger, "macro-platee");
            const Long k = Conteggio(N(), 2.0 + 10.0 * 0, kMaxConteggioInteger, "combinazioni delle macro-platee");
            Conteggio(m, 2.0 + 10.0 * k, kMaxConteggioInteger, "macro-platee");
            Mod.MacroPlatee.ridimensiona(m);
            Mod.CombMacroPlatee.ridimensiona(m, k);
            for (Long i = 1; i <= m; ++i) {
                Mod.MacroPlatee[i].NumPlatea = L();
                Mod.MacroPlatee[i].PrimoElemento = L();
                for (Long j = 1; j <= k; ++j) Mod.CombMacroPlatee(i, j) = Azioni();
            }
        }
    }
    (void)r_.LeggiRiga();
}

void Lettore::CedimentiSup() {
    (void)r_.LeggiRiga();
    if (Mod.FlagCedimentiSup == 1) {
        const Long nt = Conteggio(L(), 3, 2147483646, "elenco delle combinazioni dei cedimenti");
        Ris.TestateCmbCedimenti.ridimensiona(nt);
        for (Long i = 1; i <= nt; ++i) {
            TestataCmbCedimenti& t = Ris.TestateCmbCedimenti[i];
            t.Valore1 = L();
            t.Valore2 = N();
            t.Valore3 = N();
        }
        const Long m = Conteggio(L(), 9, 2147483646, "mappa dei cedimenti");
        Ris.NodiMappaCedimenti.ridimensiona(m);
        for (Long i = 1; i <= m; ++i) {
            CellaMappaCedimenti& c = Ris.NodiMappaCedimenti[i];
            for (Long& p : c.Punti) p = L();
            c.QuotaBase = S();
            c.Elemento = L();
            c.PosizioneElenco = L();
            c.Calcolata = L();
            c.Tipo = r_.LeggiRiga();
        }
        const Long p = Conteggio(L(), 16, 2147483646, "punti di cedimento");
        // Every point is sized by this count before its values are read: it
        // cannot exceed the combination list written above it.
        const Long nc = Conteggio(L(), 0, nt, "combinazioni dei cedimenti");
        Mod.NumCmbCedimenti = nc;
        Ris.MaxLivelliCedimento = N();
        Ris.PuntiCedimento.ridimensiona(p);
        for (Long i = 1; i <= p; ++i) {
            // Every array starts with bounds 0..1 (CaricoNetto 0..nc, 0..1)
            // and is enlarged by its count: each is sized once, when its
            // count is read (a point left half read is dropped with the
            // results).
            PuntoCedimento& pc = Ris.PuntiCedimento[i];
            pc.Elemento = L();
            pc.Indice = L();
            pc.Etichetta = r_.LeggiRiga();
            pc.Tipo = r_.LeggiRiga();
            pc.Calcolato = L();
            pc.PosizioneElenco = L();
            ArrayPunto(pc.Cedimento, 1, [&] { return S(); });
            ArrayPunto(pc.CedimentoLibero, 1, [&] { return S(); });
            ArrayPunto(pc.RapportoTensioni, 1, [&] { return S(); });
            ArrayPunto(pc.Profondita, 1, [&] { return S(); });
            ArrayPunto(pc.CodiciErrore, v_ >= 14 ? 0 : 1, [&] { return L(); });
            {
                const Long n = ConteggioLibero(L(), 2, "coordinate del punto di cedimento");
                pc.X.ridimensiona(std::max<Long>(n, 1));
                pc.Y.ridimensiona(std::max<Long>(n, 1));
                for (Long k = 1; k <= n; ++k) {
                    pc.X[k] = S();
                    pc.Y[k] = S();
                }
            }
            ArrayPunto(pc.Quote, 1, [&] { return S(); });
            const Long a = L();
            if (a != nc)
                ErroreItem("pressioni del punto di cedimento " + std::to_string(i) + ": " + std::to_string(a) +
                          " combinazioni invece di " + std::to_string(nc));
            const Long b = Conteggio(L(), static_cast<double>(std::max<Long>(a, 1)), 2147483646,
                                     "livelli del punto di cedimento");
            pc.CaricoNetto.ridimensiona(a, b);
            for (Long u = 1; u <= a; ++u)
                for (Long v = 1; v <= b; ++v) pc.CaricoNetto(u, v) = S();
        }
    }
    (void)r_.LeggiRiga();
}

void Lettore::WinklerPali() {
    (void)r_.LeggiRiga();
    if (Mod.FlagWinklerPali == 1) {
        const Long n = Conteggio(L(), 8, kMaxConteggioInteger, "risultati Winkler dei pali");
        Ris.WinklerPali.ridimensiona(n);
        for (Long i = 1; i <= n; ++i) {
            WinklerPalo& w = Ris.WinklerPali[i];
            w.Elemento = L();
            w.Riservato1 = L();
            w.Stato = L();
            w.NumPunti = L();
            w.KVerticale = S();
            w.Riservato2 = S();
            w.PortataMax = S();
            const Long p = Conteggio(L(), 7, 2147483646, "pali del risultato Winkler");
            w.RiservatoPali.ridimensiona(p);
            w.CedimentoPali.ridimensiona(p);
            w.KOrizzontale.ridimensiona(p);
            w.KVerticaleFusto.ridimensiona(p);
            w.Profondita.ridimensiona(p);
            w.ProfiliK.ridimensiona(p);
            for (Long j = 1; j <= p; ++j) {
                w.RiservatoPali[j] = S();
                w.CedimentoPali[j] = S();
                w.KOrizzontale[j] = S();
                w.KVerticaleFusto[j] = S();
                w.Profondita[j] = S();
                ProfiloTensioniPalo& pr = w.ProfiliK[j];
                pr.RapportoSigmaLim = S();
                const Long q = Conteggio(L(), 2, 2147483646, "profilo delle tensioni");
                pr.Quote.ridimensiona(q);
                pr.SigmaZ.ridimensiona(q);
                for (Long k = 1; k <= q; ++k) {
                    pr.Quote[k] = S();
                    pr.SigmaZ[k] = S();
                }
            }
        }
    }
    (void)r_.LeggiRiga();
}

void Lettore::Pali() {
    (void)r_.LeggiRiga();
    if (Mod.FlagPortanzaPali == 1 || Mod.FlagCedimentiPali == 1) {
        const Long n = Conteggio(L(), 16, 2147483646, "risultati dei pali");
        Ris.RisultatiPali.ridimensiona(n);
        for (Long i = 1; i <= n; ++i) {
            RisultatoPali& r = Ris.RisultatiPali[i];
            r.FiPunta = S();
            r.AttritoNegativo = S();
            r.Riservato = S();
            r.CoesionePunta = S();
            r.Elemento = L();
            r.Stato = L();
            r.NcPunta = S();
            r.NqPunta = S();
            r.PesoPalo = S();
            r.PortataBulbo = S();
            r.PortataLaterale = S();
            r.PortataPunta = S();
            r.SigmaPunta = S();
            const Long m = Conteggio(L(), 2, 2147483646, "resistenze dei pali");
            r.ResistenzaCompressione.ridimensiona(m);
            r.ResistenzaTrazione.ridimensiona(m);
            for (Long k = 1; k <= m; ++k) {
                r.ResistenzaCompressione[k] = S();
                r.ResistenzaTrazione[k] = S();
            }
            // No pile: an element whose calculation failed; its record stays
            // "not calculated" as it was when saved.
            const Long p = Conteggio(L(), 3, 2147483646, "pali dell'elemento");
            if (p == 0)
                r.Pali.svuota();
            else
                r.Pali.ridimensiona(p);
            for (Long j = 1; j <= p; ++j) {
                RisultatoPalo& pl = r.Pali[j];
                pl.X = S();
                pl.Y = S();
                const Long q = Conteggio(L(), v_ >= 20 ? 18 : 12, 2147483646, "combinazioni del palo");
                DimensionaRisultatoPalo(pl, q);
                for (Long c = 1; c <= q; ++c) {
                    pl.Cedimento[c] = S();
                    pl.Riservato[c] = S();
                    pl.StatoVerticale[c] = L();
                    pl.NumeroCombinazione[c] = L();
                    pl.RapportoCompressione[c] = S();
                    pl.RapportoOrizzontale[c] = S();
                    pl.RapportoTrazione[c] = S();
                    pl.MomentoTesta[c] = S();
                    pl.SforzoAssiale[c] = S();
                    pl.SforzoTrasversale[c] = S();
                    pl.TipoCombinazione[c] = r_.LeggiRiga();
                    pl.PortataTrasversale[c] = S();
                    if (v_ >= 20) {
                        pl.StatoOrizzontale[c] = L();
                        pl.ResistenzaTrasversale[c] = S();
                        pl.MomentoResistente[c] = S();
                        pl.MomentoUltimo[c] = S();
                        pl.ProfonditaMeccanismo[c] = S();
                        pl.MeccanismoRottura[c] = N();
                    }
                }
            }
        }
    }
    (void)r_.LeggiRiga();
}

void Lettore::ArchivioPali1() {
    (void)r_.LeggiRiga();  // "Archivio pali"
    const Long n = Conteggio(N(), 16, kMaxPaliArchivioLetti, "pali dell'archivio");
    NumPaliArchivio = static_cast<Integer>(n);
    CreaCurveTrasferimento(n);
    for (Long r = 0; r < n; ++r) {
        PaloArchivio& a = ArchivioPali[r];
        a.QuotaTesta = S();
        a.H = S();
        a.TrattoSvettante = S();
        a.LunghezzaPalo = S(kIntervalloLunghezzaPalo);
        a.DiametroPalo = S();
        a.DiametroBulbo = S();
        a.LunghezzaBulbo = S();
        a.Riserva1 = S();
        a.Riserva2 = S();
        a.Riserva3 = S();
        a.EPalo = S();
        a.PesoPalo = S();
        a.TipoPalo = N();
        a.IdStratigrafia = N();
        auto curva = [&](Vettore<Integer>& conta, Matrice<PuntoCurva>& punti) {
            const Long np = Conteggio(N(), 1, kMaxPuntiCurva, "punti della curva di trasferimento");
            conta[r] = static_cast<Integer>(np);
            for (Long k = 0; k < np; ++k) {
                PuntoCurva& pc = punti(r, k);
                pc.Cedimento = S();
                pc.Carico = S();
                pc.CaricoLaterale = S();
                pc.CaricoPunta = S();
            }
        };
        curva(NumPuntiCurveA, CurveTrasferimentoA);
        if (v_ >= 15) curva(NumPuntiCurveB, CurveTrasferimentoB);
    }
    (void)r_.LeggiRiga();  // "Fine Archivio pali"
}

void Lettore::Sezioni() {
    (void)r_.LeggiRiga();
    Mod.ArmatureDefinite = L();
    const Long n = Mod.NumeroElementiPali;
    Conteggio(n + 1, 7, 2147483646, "sezioni dei pali");
    if (SezioniPali.limite() < n) SezioniPali.ridimensionaConservando(n);
    for (Long r = 0; r <= n; ++r) {
        SezionePalo& s = SezioniPali[r];
        s.Nome = r_.LeggiRiga();
        s.NumeroElemento = L();
        s.Calcestruzzo = N();
        s.Acciaio = N();
        s.Stato = N();
        s.Esistente = N();
        s.Diametro = S();
        s.Lunghezza = S();
        s.MomentoManuale = S();
        s.NumeroBarre = N();
        s.DiametroBarre = S();
        s.Copriferro = S();
        s.FCCalcestruzzo = S();
        s.FCAcciaio = S();
    }
    (void)r_.LeggiRiga();
}

void Lettore::ProfiliWinkler() {
    if (r_.FineFile()) return;
    const std::string marca = Rifila(r_.LeggiRiga());
    if (marca != kInizioProfili) r_.Errore("sezione inattesa dopo le caratteristiche dei pali: \"" + marca + "\"");
    const Long n = L();
    const Long attesi = Mod.FlagWinklerPali == 1 && Ris.WinklerPali.limite() > 0 ? Ris.WinklerPali.limite() : 0;
    if (n != attesi)
        r_.Errore("profili Winkler dei pali: " + std::to_string(n) + " voci invece di " + std::to_string(attesi));
    for (Long i = 1; i <= n; ++i) {
        WinklerPalo& w = Ris.WinklerPali[i];
        const Long m = Conteggio(L(), 1, 2147483646, "punti del profilo Winkler");
        const Long punti = w.NumPunti < 0 ? 0 : w.NumPunti;
        if (m > punti)
            r_.Errore("profilo Winkler " + std::to_string(i) + ": " + std::to_string(m) + " punti oltre i " +
                      std::to_string(w.NumPunti) + " del risultato");
        if (m == 0) continue;
        // A whole profile takes exactly its points; a profile that was not
        // kept (fewer points than NumPunti) only adds what it carries and
        // stays marked as not kept.
        for (Vettore<Single>* a : {&w.Profondita, &w.KOrizzontale, &w.KVerticaleFusto})
            if (m == punti || a->limite() < m) a->ridimensionaConservando(m);
        for (Long k = 1; k <= m; ++k) {
            w.Profondita[k] = S();
            w.KOrizzontale[k] = S();
            w.KVerticaleFusto[k] = S();
        }
    }
    (void)r_.LeggiRiga();
}

// Steps of a read, to know what a failure leaves behind.
enum class Fase { Modello, Nodi, Risultati, Sezioni, Fine };

}  // namespace

void LeggiArchivio(const std::string& percorso, EsitoArchivio& esito, const std::function<void()>& completa) {
    esito = EsitoArchivio{};
    esito.file = percorso;
    // The archive's bytes are read where they are (mapped), never copied.
    std::optional<BloccoFile> dati = BloccoFile::Apri(PercorsoDiSistema(percorso));
    auto rifiuta = [&](long riga, const std::string& descrizione, bool corrotto) {
        esito.esito = EsitoLetturaArchivio::Rifiutato;
        esito.riga = riga;
        esito.descrizione = descrizione;
        esito.messaggio = corrotto ? TestoDatiCorrotti() + "\r" + descrizione : descrizione;
    };
    if (!dati) {
        rifiuta(0, percorso + ": il file non può essere aperto", false);
        return;
    }

    StatoProgetto precedente = StatoProgetto::Attuale();
    // The caller's steps after the reading (the soils database, the highest
    // stratigraphy id) run before the load is reported: if they fail, the
    // project in memory is put back whole.
    auto completaORipristina = [&]() {
        if (!completa) return true;
        try {
            completa();
            return true;
        } catch (const std::exception& e) {
            precedente.Ripristina();
            esito.esito = EsitoLetturaArchivio::Rifiutato;
            esito.stato.clear();
            esito.descrizione = percorso + ": " + e.what();
            esito.messaggio = TestoDatiCorrotti() + "\r" + esito.descrizione;
            return false;
        }
    };
    Fase fase = Fase::Modello;
    try {
        LettoreItem r(std::move(*dati), percorso);
        const std::string testa = r.LeggiRiga();
        const Integer v = VersioneDaTesta(testa);
        if (v < 0) r.Errore("intestazione dell'archivio non valida");
        esito.versione = v;
        if (v > kVersioneArchivio) {
            precedente.Ripristina();  // nothing read: the project stays as it was
            esito.versioneSuccessiva = true;
            esito.stato = kStatoNonCompatibile;
            rifiuta(1, percorso + ", riga 1: archivio di versione " + std::to_string(v) + ": " + kStatoNonCompatibile, false);
            return;
        }
        if (v < kVersioneArchivioMinima) r.Errore("versione " + std::to_string(v) + " non leggibile come archivio di testo");

        PreparaStaging();
        Mod.IntestazioneFile = testa;
        Lettore l(r, v);
        // The block comes back renumbered 1..n: the references of the
        // elements and of the archive piles follow it.
        std::vector<Long> idMemorizzati;
        LeggiDatiGenerali(r, v, &idMemorizzati);
        (void)r.LeggiRiga();  // "STRATIGRAFIE Fine"
        for (int s = 0; s < 16; ++s) {
            Mod.FlagCombPortanza[s] = l.N();
            Mod.FlagCombCedimenti[s] = l.N();
        }
        (void)l.N();
        Imp.EffettiInerziali = l.N();
        if (v >= 10) {
            Mod.SupNonVerificati = l.N();
            Mod.PaliNonVerificati = l.N();
        }
        (void)r.LeggiRiga();  // "SALVATAGGIO DATI ELEMENTI Inizio"
        const Long ne = l.L();
        const Integer mc = l.N();
        l.Conteggio(mc, 0, kMaxConteggioInteger, "combinazioni degli elementi");
        // Lines of the shortest element record of this version: the fixed
        // items, the action rows, the governing results from version 10 and
        // the head restraint and horizontal envelope from version 20.
        const double righeElemento = 67.0 + 10.0 * mc + (v >= 10 ? 29.0 : 0.0) + (v >= 20 ? 6.0 : 0.0);
        l.Conteggio(ne, righeElemento, 2147483646, "elementi");
        Mod.NumElementi = ne;
        Mod.MaxCombElemento = mc;
        Mod.Elementi.ridimensiona(ne);
        Mod.CombElementi.ridimensiona(ne, mc);
        for (Long e = 1; e <= ne; ++e) {
            l.Elemento1(e);
            Mod.Elementi[e].Strat.Id = IdRinumerato(Mod.Elementi[e].Strat.Id, idMemorizzati);
        }
        Mod.ElencoElementiPali = {0};
        Mod.NumeroElementiPali = 0;
        for (Long e = 1; e <= ne; ++e) {
            const std::string g = Mod.Elementi[e].Genere();
            if (g == "PAL" || g == "PLP") {
                Mod.ElencoElementiPali.push_back(e);
                ++Mod.NumeroElementiPali;
            }
        }
        Mod.ElementoCorrente = ne;

        esito.stato = kStatoDatiSuperati;
        fase = Fase::Nodi;
        l.Nodi();
        fase = Fase::Modello;  // a mat element without its nodes: the model is corrupt
        l.ControllaNodiPlatee();
        fase = Fase::Risultati;
        l.Flag();
        l.WinklerSup();
        l.PortanzaSup();
        l.CedimentiSup();
        l.WinklerPali();
        l.Pali();
        if (v >= 10) {
            l.ArchivioPali1();
            for (Long i = 0; i < NumPaliArchivio && i <= ArchivioPali.limite(); ++i)
                ArchivioPali[i].IdStratigrafia =
                    static_cast<Integer>(IdRinumerato(ArchivioPali[i].IdStratigrafia, idMemorizzati));
        }
        fase = Fase::Sezioni;
        (void)InizializzaSezioniPali();  // rows built from the elements stay when the drawings cannot be listed
        if (v >= 20) {
            l.Sezioni();
            l.ProfiliWinkler();
        }
        fase = Fase::Fine;
        if (v < 10) {
            Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 0;
            Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 0;
        }
        esito.stato.clear();
        esito.esito = EsitoLetturaArchivio::Completo;
        (void)completaORipristina();
        return;
    } catch (const ErroreLettura& e) {
        esito.riga = e.riga();
        esito.descrizione = e.what();
    } catch (const std::bad_alloc&) {
        esito.descrizione = percorso + ": memoria insufficiente";
    } catch (const std::exception& e) {
        esito.descrizione = percorso + ": " + e.what();
    }

    if (fase == Fase::Modello) {
        precedente.Ripristina();
        esito.stato.clear();
        esito.esito = EsitoLetturaArchivio::Rifiutato;
        esito.messaggio = TestoDatiCorrotti() + "\r" + esito.descrizione;
        return;
    }
    // The model is whole: keep it, drop everything after it.
    try {
        if (fase == Fase::Nodi) {
            Mod.NodiPlatee = {};
            Mod.NumNodiPlatee = 0;
        }
        ScartaRisultati();
        Mod.ArmatureDefinite = 0;
        SezioniPali = {};
        (void)InizializzaSezioniPali();
    } catch (const std::exception&) {
        precedente.Ripristina();
        esito.esito = EsitoLetturaArchivio::Rifiutato;
        esito.stato.clear();
        esito.messaggio = TestoDatiCorrotti() + "\r" + esito.descrizione;
        return;
    }
    esito.esito = EsitoLetturaArchivio::RisultatiScartati;
    esito.stato = kStatoNonCompatibile;
    esito.messaggio = esito.descrizione;
    (void)completaORipristina();
}

Esito LeggiArchivioTestoServizio(const std::string& percorso, std::string& stato) {
    EsitoArchivio e;
    LeggiArchivio(percorso, e);
    stato = e.stato;
    if (!e.ModelloPreso()) {
        MostraMessaggio(e.messaggio, TitoloAvviso(), Icona::Critico);
        return Esito::ErroreMostrato(e.messaggio);
    }
    return Esito::Ok();
}

}  // namespace vantora
