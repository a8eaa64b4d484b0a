#include "core/platform/item_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "core/numtext.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace vantora {
namespace {

bool Vuoto(char c) { return c == ' ' || c == '\t'; }
bool FineRiga(char c) { return c == '\r' || c == '\n'; }

// The characters that end a numeric item: comma, blanks and line ends.
constexpr std::array<bool, 256> kFineNumero = [] {
    std::array<bool, 256> t{};
    for (const char c : {',', ' ', '\t', '\r', '\n'}) t[static_cast<unsigned char>(c)] = true;
    return t;
}();
bool FineNumero(char c) { return kFineNumero[static_cast<unsigned char>(c)]; }

// A text item of the file (Windows-1252) as the program holds it (UTF-8).
std::string InUtf8(std::string_view cp1252) {
    for (const char c : cp1252)
        if (static_cast<unsigned char>(c) >= 0x80) return Cp1252ToUtf8(cp1252);
    return std::string(cp1252);
}

// The value of a plain decimal text without sign or exponent ("12.345678")
// whose digits, point aside, make an integer m below 2^53 and whose
// decimals d are at most 22: m and 10^d are exact doubles, so m / 10^d is
// one correctly rounded division, the nearest double to the text, which is
// what the general conversion gives. False (nothing set) for any other text.
bool DecimaleBreve(std::string_view t, double& out) {
    static constexpr double kPotenze[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (t.empty() || t.size() > 17) return false;  // at most 16 digits and the point
    std::uint64_t m = 0;
    std::size_t i = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') m = m * 10 + static_cast<unsigned>(t[i++] - '0');
    std::size_t decimali = 0;
    if (i < t.size() && t[i] == '.') {
        const std::size_t inizio = ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') m = m * 10 + static_cast<unsigned>(t[i++] - '0');
        decimali = i - inizio;
        if (decimali == 0) return false;
    }
    if (i != t.size() || m > (std::uint64_t{1} << 53) || decimali > 22) return false;
    out = static_cast<double>(m) / kPotenze[decimali];
    return true;
}

// Parses the whole of `t` as a decimal number ("." decimals, optional sign
// and exponent). Returns false when any character is left over.
bool NumeroIntero(std::string_view t, double& out) {
    if (t.empty()) return false;
    bool negativo = false;
    if (t.front() == '+' || t.front() == '-') {
        negativo = t.front() == '-';
        t.remove_prefix(1);
        if (t.empty() || t.front() == '+' || t.front() == '-') return false;
    }
    // A number must start with a digit or a point followed by a digit.
    if (!(std::isdigit(static_cast<unsigned char>(t.front())) ||
          (t.front() == '.' && t.size() > 1 && std::isdigit(static_cast<unsigned char>(t[1])))))
        return false;
    double v = 0;
    if (DecimaleBreve(t, v)) {
        out = negativo ? -v : v;
        return true;
    }
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        v = std::numeric_limits<double>::infinity();
    } else if (r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        return false;
    }
    out = negativo ? -v : v;
    return true;
}

// The English of what a reader expected ("un numero") and of a number's
// kind ("intero", "reale").
std::string Cosa(const std::string& italiano) {
    if (italiano == "un numero") return "a number";
    if (italiano == "un testo") return "a text";
    if (italiano == "una riga") return "a line";
    if (italiano == "un valore") return "a value";
    if (italiano == "intero") return "integer";
    if (italiano == "reale") return "real";
    return italiano;
}

std::string NonNumerico(const std::string& item, const char* tipo) {
    return InLingua("\"" + item + "\" non è un valore numerico (" + tipo + ")",
                    "\"" + item + "\" is not a number (" + Cosa(tipo) + ")");
}

std::string FuoriLimiti(const std::string& item) {
    return InLingua("valore \"" + item + "\" fuori dai limiti", "value \"" + item + "\" out of range");
}

}  // namespace

ErroreLettura::ErroreLettura(std::string file, long riga, const std::string& descrizione)
    : std::runtime_error(InLingua("Errore di lettura del file ", "Error reading the file ") + file +
                         InLingua(", riga ", ", line ") + std::to_string(riga) + ": " + descrizione),
      file_(std::move(file)),
      riga_(riga),
      descrizione_(descrizione) {}

std::optional<std::string> LeggiFileBinario(const std::string& percorso) {
    // A regular file in one block; anything else as a stream gives it.
    if (const auto blocco = BloccoFile::Apri(percorso)) return std::string(blocco->Dati());
    std::ifstream f(percorso, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    if (f.bad()) return std::nullopt;
    return s.str();
}

LettoreItem::LettoreItem(std::string_view contenuto, std::string nome)
    : LettoreItem(BloccoFile::Copia(contenuto), std::move(nome)) {}

LettoreItem::LettoreItem(BloccoFile contenuto, std::string nome)
    : blocco_(std::move(contenuto)), nome_(std::move(nome)) {
    const std::string_view d = blocco_.Dati();
    dati_ = d.data();
    fine_ = d.data() + d.size();
    pos_ = dati_;
    numRighe_ = ContaRighe(d);
}

LettoreItem LettoreItem::DaFile(const std::string& percorso) {
    if (auto blocco = BloccoFile::Apri(percorso)) return LettoreItem(std::move(*blocco), percorso);
    // Not a regular file: whatever a stream reads from it.
    auto dati = LeggiFileBinario(percorso);
    if (!dati)
        throw ErroreLettura(percorso, 0,
                            InLingua("impossibile aprire il file", "cannot open the file") + MotivoNonApribile(percorso));
    return LettoreItem(*dati, percorso);
}

void LettoreItem::Avanza() {
    const char* p = pos_;
    while (p < fine_ && !FineRiga(*p)) ++p;
    if (p < fine_) {
        if (*p == '\r' && p + 1 < fine_ && p[1] == '\n') ++p;
        ++p;
    }
    pos_ = p;
    ++riga_;
}

void LettoreItem::Errore(const std::string& descrizione) const {
    const long riga = static_cast<long>(riga_ < numRighe_ ? riga_ + 1 : numRighe_);
    throw ErroreLettura(nome_, riga, descrizione);
}

void LettoreItem::ErroreRiga(long riga, const std::string& descrizione) const {
    throw ErroreLettura(nome_, riga, descrizione);
}

void LettoreItem::RichiediDati(const char* cosa) {
    if (!SullaRiga())
        Errore(InLingua("fine del file prima di ", "end of the file before ") + InLingua(cosa, Cosa(cosa)));
}

std::string_view LettoreItem::ItemGrezzo(bool numero, bool& virgolette) {
    virgolette = false;
    rigaItem_ = riga_;
    if (vuotoPendente_) {
        vuotoPendente_ = false;
        Avanza();
        return {};
    }
    RichiediDati(numero ? "un numero" : "un testo");
    const char* p = pos_;
    while (p < fine_ && Vuoto(*p)) ++p;
    if (p == fine_ || FineRiga(*p)) {  // empty item at the end of the line
        pos_ = p;
        Avanza();
        return {};
    }
    const char* const inizio = p;
    std::string_view item;
    if (*p == '"') {
        virgolette = true;
        ++p;
        while (p < fine_ && *p != '"' && !FineRiga(*p)) ++p;
        item = std::string_view(inizio + 1, static_cast<std::size_t>(p - inizio - 1));
        if (p < fine_ && *p == '"') ++p;  // without its closing quote the item runs to the line end
    } else if (numero) {
        while (p < fine_ && !FineNumero(*p)) ++p;
        item = std::string_view(inizio, static_cast<std::size_t>(p - inizio));
    } else {
        while (p < fine_ && *p != ',' && !FineRiga(*p)) ++p;
        const char* ultimo = p;
        while (ultimo > inizio && Vuoto(ultimo[-1])) --ultimo;
        item = std::string_view(inizio, static_cast<std::size_t>(ultimo - inizio));
    }
    DopoItem(p);
    return item;
}

void LettoreItem::DopoItem(const char* p) {
    while (p < fine_ && Vuoto(*p)) ++p;
    if (p < fine_ && *p == ',') {
        pos_ = ++p;
        while (p < fine_ && Vuoto(*p)) ++p;
        if (p == fine_ || FineRiga(*p)) vuotoPendente_ = true;  // "a," : one more, empty item
        return;
    }
    pos_ = p;
    if (p == fine_ || FineRiga(*p)) Avanza();
}

double LettoreItem::NumeroDaTesto(std::string_view t, const char* tipo) const {
    if (t.empty()) return 0;
    double v = 0;
    if (!NumeroIntero(t, v)) ErroreValore(NonNumerico(InUtf8(t), tipo));
    return v;
}

double LettoreItem::InteroDa(double valore, std::string_view t, double minimo, double massimo) const {
    const double v = std::nearbyint(valore);  // halves to the even neighbour
    if (!(v >= minimo && v <= massimo)) ErroreValore(FuoriLimiti(InUtf8(t)));
    return v;
}

Single LettoreItem::SingleDa(double v, std::string_view t) const {
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        ErroreValore(FuoriLimiti(InUtf8(t)));
    return static_cast<Single>(v);
}

double LettoreItem::CoordinataDa(double v, std::string_view t) const {
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        ErroreValore(FuoriLimiti(InUtf8(t)));
    return v;
}

std::string_view LettoreItem::ItemNumero(double& valore, const char* tipo) {
    // Most items are plain decimals ("-12.345678", " 20 "): their digits
    // are gathered while the item is scanned, and the value is DecimaleBreve's
    // (the nearest double, as the general conversion gives it). Any other
    // item is taken by the general path.
    static constexpr double kPotenze[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!vuotoPendente_ && SullaRiga()) {
        const char* p = pos_;
        while (p < fine_ && Vuoto(*p)) ++p;
        const char* const inizio = p;
        const bool negativo = p < fine_ && *p == '-';
        if (negativo) ++p;
        const char* const cifre = p;
        std::uint64_t m = 0;
        while (p < fine_ && static_cast<unsigned>(*p - '0') < 10) m = m * 10 + static_cast<unsigned>(*p++ - '0');
        bool semplice = p > cifre;
        std::size_t decimali = 0;
        if (p < fine_ && *p == '.') {
            const char* const primo = ++p;
            while (p < fine_ && static_cast<unsigned>(*p - '0') < 10) m = m * 10 + static_cast<unsigned>(*p++ - '0');
            decimali = static_cast<std::size_t>(p - primo);
            semplice = decimali > 0;
        }
        if (semplice && p - cifre <= 17 && (p == fine_ || FineNumero(*p)) && m <= (std::uint64_t{1} << 53)) {
            rigaItem_ = riga_;
            const double v = static_cast<double>(m) / kPotenze[decimali];
            valore = negativo ? -v : v;
            DopoItem(p);
            return std::string_view(inizio, static_cast<std::size_t>(p - inizio));
        }
    }
    bool q = false;
    const std::string_view t = ItemGrezzo(true, q);
    valore = NumeroDaTesto(t, tipo);
    return t;
}

Long LettoreItem::LeggiLong() {
    double v = 0;
    const std::string_view t = ItemNumero(v, "intero");
    return static_cast<Long>(InteroDa(v, t, -2147483648.0, 2147483647.0));
}

Integer LettoreItem::LeggiInteger() {
    double v = 0;
    const std::string_view t = ItemNumero(v, "intero");
    return static_cast<Integer>(InteroDa(v, t, -32768.0, 32767.0));
}

Single LettoreItem::LeggiSingle() {
    double v = 0;
    const std::string_view t = ItemNumero(v, "reale");
    return SingleDa(v, t);
}

double LettoreItem::LeggiCoordinata() {
    double v = 0;
    const std::string_view t = ItemNumero(v, "reale");
    return CoordinataDa(v, t);
}

double LettoreItem::LeggiDouble() {
    double v = 0;
    const std::string_view t = ItemNumero(v, "reale");
    if (!std::isfinite(v)) ErroreValore(FuoriLimiti(InUtf8(t)));
    return v;
}

std::string LettoreItem::LeggiTesto() {
    bool q = false;
    return InUtf8(ItemGrezzo(false, q));
}

ItemLibero LettoreItem::LeggiLibero() {
    // The first character decides how the item is delimited: a number ends
    // at a blank too, a text only at a comma or the line end.
    bool numero = false;
    if (!vuotoPendente_ && SullaRiga()) {
        const char* p = pos_;
        while (p < fine_ && Vuoto(*p)) ++p;
        if (p < fine_ && !FineRiga(*p)) {
            const char ch = *p;
            numero = std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.';
        }
    }
    ItemLibero item;
    const std::string_view grezzo = ItemGrezzo(numero, item.virgolette);
    if (grezzo.empty()) {
        item.numerico = !item.virgolette;
        item.valore = 0;
    } else {
        double v = 0;
        item.numerico = NumeroIntero(grezzo, v);
        item.valore = item.numerico ? v : 0;
    }
    item.testo = InUtf8(grezzo);
    return item;
}

Long LettoreItem::ComeLong(const ItemLibero& item) {
    if (!item.numerico) ErroreValore(NonNumerico(item.testo, "intero"));
    return static_cast<Long>(InteroDa(item.valore, item.testo, -2147483648.0, 2147483647.0));
}

Integer LettoreItem::ComeInteger(const ItemLibero& item) {
    if (!item.numerico) ErroreValore(NonNumerico(item.testo, "intero"));
    return static_cast<Integer>(InteroDa(item.valore, item.testo, -32768.0, 32767.0));
}

Single LettoreItem::ComeSingle(const ItemLibero& item) {
    if (!item.numerico) ErroreValore(NonNumerico(item.testo, "reale"));
    return SingleDa(item.valore, item.testo);
}

double LettoreItem::ComeCoordinata(const ItemLibero& item) {
    if (!item.numerico) ErroreValore(NonNumerico(item.testo, "reale"));
    return CoordinataDa(item.valore, item.testo);
}

void LettoreItem::SaltaRiga() { (void)LeggiRiga(); }

std::string LettoreItem::LeggiRiga() {
    rigaItem_ = riga_;
    if (vuotoPendente_) {
        vuotoPendente_ = false;
        Avanza();
        return {};
    }
    RichiediDati("una riga");
    const char* p = pos_;
    while (p < fine_ && !FineRiga(*p)) ++p;
    std::string out = InUtf8(std::string_view(pos_, static_cast<std::size_t>(p - pos_)));
    pos_ = p;
    Avanza();
    return out;
}

bool LettoreItem::FineFile() {
    if (vuotoPendente_) return false;
    if (!SullaRiga()) return true;
    // Blanks and line ends only from the current column to the end.
    for (const char* p = pos_; p < fine_; ++p)
        if (!FineRiga(*p) && !Vuoto(*p)) return false;
    return true;
}

namespace {

// Line ends in [p, fine): every LF, and every CR not followed by a LF (the
// byte after `fine`, up to `limite`, is looked at for a CR at the end).
std::size_t FiniRiga(const char* p, const char* const fine, const char* const limite) {
    std::size_t righe = 0;
#if defined(__SSE2__) || defined(_M_X64)
    // Each byte of `conta` counts the line ends found at its place in up to
    // 127 blocks of 16 bytes (two at most per block), then the bytes are
    // summed.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    while (fine - p >= 16 && limite - p >= 17) {
        const std::size_t blocchi = std::min<std::size_t>(
            std::min(static_cast<std::size_t>(fine - p), static_cast<std::size_t>(limite - p - 1)) / 16, 127);
        __m128i conta = zero;
        for (std::size_t k = 0; k < blocchi; ++k, p += 16) {
            // The block and the one that starts a byte later: a CR is alone
            // when the next byte is not a LF.
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
            const __m128i finiLf = _mm_cmpeq_epi8(a, lf);
            const __m128i crSoli = _mm_andnot_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(a, cr));
            conta = _mm_sub_epi8(conta, finiLf);  // a match is -1
            conta = _mm_sub_epi8(conta, crSoli);
        }
        const __m128i somme = _mm_sad_epu8(conta, zero);
        righe += static_cast<std::size_t>(_mm_cvtsi128_si32(somme)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(somme, 8)));
    }
#endif
    for (; p < fine; ++p)
        if (*p == '\n' || (*p == '\r' && (p + 1 == limite || p[1] != '\n'))) ++righe;
    return righe;
}

}  // namespace

std::size_t ContaRighe(std::string_view cp1252) {
    const char* const inizio = cp1252.data();
    const char* const fine = inizio + cp1252.size();
    // A large file (a project archive runs to hundreds of megabytes) is
    // counted in stretches on as many threads.
    constexpr std::size_t kMinimoPerThread = std::size_t{16} << 20;
    const std::size_t thread = std::clamp<std::size_t>(
        std::min<std::size_t>(std::thread::hardware_concurrency(), cp1252.size() / kMinimoPerThread), 1, 16);
    std::size_t righe = 0;
    if (thread == 1) {
        righe = FiniRiga(inizio, fine, fine);
    } else {
        const std::size_t passo = cp1252.size() / thread;
        std::vector<std::size_t> parziali(thread, 0);
        std::vector<std::thread> altri;
        const auto tratto = [&](std::size_t k) {
            const char* a = inizio + passo * k;
            const char* b = k + 1 == thread ? fine : a + passo;
            parziali[k] = FiniRiga(a, b, fine);
        };
        for (std::size_t k = 1; k < thread; ++k) {
            try {
                altri.emplace_back(tratto, k);
            } catch (const std::system_error&) {
                tratto(k);  // no thread to be had: this one counts the stretch
            }
        }
        tratto(0);
        for (std::thread& t : altri) t.join();
        for (const std::size_t n : parziali) righe += n;
    }
    // A final line without a line end is a line; an empty remainder is not.
    if (!cp1252.empty() && !FineRiga(cp1252.back())) ++righe;
    return righe;
}

double ValoreIniziale(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && Vuoto(t[i])) ++i;
    const std::size_t inizio = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t cifre = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++cifre;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++cifre;
    }
    if (cifre == 0) return 0;
    std::size_t fine = i;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const std::size_t inizioEsp = j;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j;
        if (j > inizioEsp) fine = j;
    }
    double v = 0;
    if (!NumeroIntero(t.substr(inizio, fine - inizio), v)) return 0;
    return v;
}

}  // namespace vantora
