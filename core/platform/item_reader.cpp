#include "core/platform/item_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/platform/text.h"

namespace vantora {
namespace {

bool Vuoto(char c) { return c == ' ' || c == '\t'; }

bool RigaVuota(std::string_view r, std::size_t da) {
    for (std::size_t i = da; i < r.size(); ++i)
        if (!Vuoto(r[i])) return false;
    return true;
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

}  // namespace

ErroreLettura::ErroreLettura(std::string file, long riga, const std::string& descrizione)
    : std::runtime_error("Errore di lettura del file " + file + ", riga " + std::to_string(riga) + ": " +
                         descrizione),
      file_(std::move(file)),
      riga_(riga),
      descrizione_(descrizione) {}

std::optional<std::string> LeggiFileBinario(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    if (f.bad()) return std::nullopt;
    return s.str();
}

LettoreItem::LettoreItem(std::string_view contenuto, std::string nome) : nome_(std::move(nome)) {
    numRighe_ = RigheUnite(contenuto, testo_);
    inizioRiga_ = 0;
    fineRiga_ = numRighe_ > 0 ? testo_.find('\n') : 0;
}

LettoreItem LettoreItem::DaFile(const std::string& percorso) {
    auto dati = LeggiFileBinario(percorso);
    if (!dati) throw ErroreLettura(percorso, 0, "impossibile aprire il file");
    return LettoreItem(*dati, percorso);
}

void LettoreItem::Avanza() {
    ++riga_;
    col_ = 0;
    if (riga_ < numRighe_) {
        inizioRiga_ = fineRiga_ + 1;
        const void* lf = std::memchr(testo_.data() + inizioRiga_, '\n', testo_.size() - inizioRiga_);
        fineRiga_ = static_cast<std::size_t>(static_cast<const char*>(lf) - testo_.data());
    } else {
        inizioRiga_ = fineRiga_ = testo_.size();
    }
}

void LettoreItem::Errore(const std::string& descrizione) const {
    const long riga = static_cast<long>(riga_ < numRighe_ ? riga_ + 1 : numRighe_);
    throw ErroreLettura(nome_, riga, descrizione);
}

void LettoreItem::ErroreItem(const std::string& descrizione) const {
    throw ErroreLettura(nome_, static_cast<long>(rigaItem_) + 1, descrizione);
}

void LettoreItem::RichiediDati(const char* cosa) {
    if (!SullaRiga()) Errore(std::string("fine del file prima di ") + cosa);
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
    const std::string_view r = RigaCorrente();
    while (col_ < r.size() && Vuoto(r[col_])) ++col_;
    if (col_ >= r.size()) {  // empty item at the end of the line
        Avanza();
        return {};
    }
    std::string_view item;
    if (r[col_] == '"') {
        virgolette = true;
        const std::size_t fine = r.find('"', col_ + 1);
        if (fine == std::string_view::npos) {
            item = r.substr(col_ + 1);
            col_ = r.size();
        } else {
            item = r.substr(col_ + 1, fine - col_ - 1);
            col_ = fine + 1;
        }
    } else if (numero) {
        const std::size_t inizio = col_;
        while (col_ < r.size() && r[col_] != ',' && !Vuoto(r[col_])) ++col_;
        item = r.substr(inizio, col_ - inizio);
    } else {
        const std::size_t fine = r.find(',', col_);
        const std::size_t stop = fine == std::string_view::npos ? r.size() : fine;
        item = r.substr(col_, stop - col_);
        while (!item.empty() && Vuoto(item.back())) item.remove_suffix(1);
        col_ = stop;
    }
    DopoItem();
    return item;
}

void LettoreItem::DopoItem() {
    const std::string_view r = RigaCorrente();
    while (col_ < r.size() && Vuoto(r[col_])) ++col_;
    if (col_ < r.size() && r[col_] == ',') {
        ++col_;
        if (RigaVuota(r, col_)) vuotoPendente_ = true;  // "a," : one more, empty item
        return;
    }
    if (col_ >= r.size()) Avanza();
}

double LettoreItem::NumeroDaTesto(std::string_view t, const char* tipo) const {
    if (t.empty()) return 0;
    double v = 0;
    if (!NumeroIntero(t, v)) ErroreItem("\"" + std::string(t) + "\" non è un valore numerico (" + tipo + ")");
    return v;
}

double LettoreItem::InteroDa(double valore, std::string_view t, double minimo, double massimo) const {
    const double v = std::nearbyint(valore);  // halves to the even neighbour
    if (!(v >= minimo && v <= massimo)) ErroreItem("valore \"" + std::string(t) + "\" fuori dai limiti");
    return v;
}

Single LettoreItem::SingleDa(double v, std::string_view t) const {
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        ErroreItem("valore \"" + std::string(t) + "\" fuori dai limiti");
    return static_cast<Single>(v);
}

Long LettoreItem::LeggiLong() {
    bool q = false;
    const std::string_view t = ItemGrezzo(true, q);
    return static_cast<Long>(InteroDa(NumeroDaTesto(t, "intero"), t, -2147483648.0, 2147483647.0));
}

Integer LettoreItem::LeggiInteger() {
    bool q = false;
    const std::string_view t = ItemGrezzo(true, q);
    return static_cast<Integer>(InteroDa(NumeroDaTesto(t, "intero"), t, -32768.0, 32767.0));
}

Single LettoreItem::LeggiSingle() {
    bool q = false;
    const std::string_view t = ItemGrezzo(true, q);
    return SingleDa(NumeroDaTesto(t, "reale"), t);
}

double LettoreItem::LeggiDouble() {
    bool q = false;
    const std::string_view t = ItemGrezzo(true, q);
    const double v = NumeroDaTesto(t, "reale");
    if (!std::isfinite(v)) ErroreItem("valore \"" + std::string(t) + "\" fuori dai limiti");
    return v;
}

std::string LettoreItem::LeggiTesto() {
    bool q = false;
    return std::string(ItemGrezzo(false, q));
}

ItemLibero LettoreItem::LeggiLibero() {
    // The first character decides how the item is delimited: a number ends
    // at a blank too, a text only at a comma or the line end.
    bool numero = false;
    if (!vuotoPendente_ && SullaRiga()) {
        const std::string_view r = RigaCorrente();
        std::size_t c = col_;
        while (c < r.size() && Vuoto(r[c])) ++c;
        if (c < r.size()) {
            const char ch = r[c];
            numero = std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.';
        }
    }
    ItemLibero item;
    item.testo = std::string(ItemGrezzo(numero, item.virgolette));
    if (item.testo.empty()) {
        item.numerico = !item.virgolette;
        item.valore = 0;
    } else {
        double v = 0;
        item.numerico = NumeroIntero(item.testo, v);
        item.valore = item.numerico ? v : 0;
    }
    return item;
}

Long LettoreItem::ComeLong(const ItemLibero& item) {
    if (!item.numerico) ErroreItem("\"" + item.testo + "\" non è un valore numerico (intero)");
    return static_cast<Long>(InteroDa(item.valore, item.testo, -2147483648.0, 2147483647.0));
}

Integer LettoreItem::ComeInteger(const ItemLibero& item) {
    if (!item.numerico) ErroreItem("\"" + item.testo + "\" non è un valore numerico (intero)");
    return static_cast<Integer>(InteroDa(item.valore, item.testo, -32768.0, 32767.0));
}

Single LettoreItem::ComeSingle(const ItemLibero& item) {
    if (!item.numerico) ErroreItem("\"" + item.testo + "\" non è un valore numerico (reale)");
    return SingleDa(item.valore, item.testo);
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
    const std::string_view r = RigaCorrente();
    std::string out(r.substr(std::min(col_, r.size())));
    Avanza();
    return out;
}

bool LettoreItem::FineFile() {
    if (vuotoPendente_) return false;
    if (!SullaRiga()) return true;
    // Blanks and line ends only from the current column to the end.
    const std::size_t da = inizioRiga_ + std::min(col_, fineRiga_ - inizioRiga_);
    for (std::size_t i = da; i < testo_.size(); ++i) {
        const char c = testo_[i];
        if (c != '\n' && !Vuoto(c)) return false;
    }
    return true;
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
