#include "core/platform/item_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/platform/text.h"

namespace vantora {
namespace {

bool Vuoto(char c) { return c == ' ' || c == '\t'; }

bool RigaVuota(const std::string& r, std::size_t da) {
    for (std::size_t i = da; i < r.size(); ++i)
        if (!Vuoto(r[i])) return false;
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

LettoreItem::LettoreItem(std::string_view contenuto, std::string nome)
    : righe_(DividiRighe(contenuto)), nome_(std::move(nome)) {}

LettoreItem LettoreItem::DaFile(const std::string& percorso) {
    auto dati = LeggiFileBinario(percorso);
    if (!dati) throw ErroreLettura(percorso, 0, "impossibile aprire il file");
    return LettoreItem(*dati, percorso);
}

void LettoreItem::Errore(const std::string& descrizione) const {
    const long riga = static_cast<long>(riga_ < righe_.size() ? riga_ + 1 : righe_.size());
    throw ErroreLettura(nome_, riga, descrizione);
}

void LettoreItem::ErroreItem(const std::string& descrizione) const {
    throw ErroreLettura(nome_, static_cast<long>(rigaItem_) + 1, descrizione);
}

void LettoreItem::RichiediDati(const char* cosa) {
    if (!SullaRiga()) Errore(std::string("fine del file prima di ") + cosa);
}

std::string LettoreItem::ItemGrezzo(bool numero, bool& virgolette) {
    virgolette = false;
    rigaItem_ = riga_;
    if (vuotoPendente_) {
        vuotoPendente_ = false;
        ++riga_;
        col_ = 0;
        return {};
    }
    RichiediDati(numero ? "un numero" : "un testo");
    const std::string& r = righe_[riga_];
    while (col_ < r.size() && Vuoto(r[col_])) ++col_;
    if (col_ >= r.size()) {  // empty item at the end of the line
        ++riga_;
        col_ = 0;
        return {};
    }
    std::string item;
    if (r[col_] == '"') {
        virgolette = true;
        const std::size_t fine = r.find('"', col_ + 1);
        if (fine == std::string::npos) {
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
        const std::size_t stop = fine == std::string::npos ? r.size() : fine;
        item = RifilaDestra(std::string_view(r).substr(col_, stop - col_));
        col_ = stop;
    }
    DopoItem();
    return item;
}

void LettoreItem::DopoItem() {
    const std::string& r = righe_[riga_];
    while (col_ < r.size() && Vuoto(r[col_])) ++col_;
    if (col_ < r.size() && r[col_] == ',') {
        ++col_;
        if (RigaVuota(r, col_)) vuotoPendente_ = true;  // "a," : one more, empty item
        return;
    }
    if (col_ >= r.size()) {
        ++riga_;
        col_ = 0;
    }
}

double LettoreItem::NumeroDaTesto(const std::string& t, const char* tipo) const {
    if (t.empty()) return 0;
    double v = 0;
    if (!NumeroIntero(t, v)) ErroreItem("\"" + t + "\" non è un valore numerico (" + tipo + ")");
    return v;
}

Long LettoreItem::LeggiLong() {
    bool q = false;
    const std::string t = ItemGrezzo(true, q);
    ItemLibero item{t, true, NumeroDaTesto(t, "intero"), q};
    return ComeLong(item);
}

Integer LettoreItem::LeggiInteger() {
    bool q = false;
    const std::string t = ItemGrezzo(true, q);
    ItemLibero item{t, true, NumeroDaTesto(t, "intero"), q};
    return ComeInteger(item);
}

Single LettoreItem::LeggiSingle() {
    bool q = false;
    const std::string t = ItemGrezzo(true, q);
    ItemLibero item{t, true, NumeroDaTesto(t, "reale"), q};
    return ComeSingle(item);
}

double LettoreItem::LeggiDouble() {
    bool q = false;
    const std::string t = ItemGrezzo(true, q);
    const double v = NumeroDaTesto(t, "reale");
    if (!std::isfinite(v)) ErroreItem("valore \"" + t + "\" fuori dai limiti");
    return v;
}

std::string LettoreItem::LeggiTesto() {
    bool q = false;
    return ItemGrezzo(false, q);
}

ItemLibero LettoreItem::LeggiLibero() {
    // The first character decides how the item is delimited: a number ends
    // at a blank too, a text only at a comma or the line end.
    bool numero = false;
    if (!vuotoPendente_ && SullaRiga()) {
        const std::string& r = righe_[riga_];
        std::size_t c = col_;
        while (c < r.size() && Vuoto(r[c])) ++c;
        if (c < r.size()) {
            const char ch = r[c];
            numero = std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.';
        }
    }
    ItemLibero item;
    item.testo = ItemGrezzo(numero, item.virgolette);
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
    const double v = std::nearbyint(item.valore);  // halves to the even neighbour
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) ErroreItem("valore \"" + item.testo + "\" fuori dai limiti");
    return static_cast<Long>(v);
}

Integer LettoreItem::ComeInteger(const ItemLibero& item) {
    if (!item.numerico) ErroreItem("\"" + item.testo + "\" non è un valore numerico (intero)");
    const double v = std::nearbyint(item.valore);
    if (!(v >= -32768.0 && v <= 32767.0)) ErroreItem("valore \"" + item.testo + "\" fuori dai limiti");
    return static_cast<Integer>(v);
}

Single LettoreItem::ComeSingle(const ItemLibero& item) {
    if (!item.numerico) ErroreItem("\"" + item.testo + "\" non è un valore numerico (reale)");
    const double v = item.valore;
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        ErroreItem("valore \"" + item.testo + "\" fuori dai limiti");
    return static_cast<Single>(v);
}

void LettoreItem::SaltaRiga() { (void)LeggiRiga(); }

std::string LettoreItem::LeggiRiga() {
    rigaItem_ = riga_;
    if (vuotoPendente_) {
        vuotoPendente_ = false;
        ++riga_;
        col_ = 0;
        return {};
    }
    RichiediDati("una riga");
    std::string out = righe_[riga_].substr(std::min(col_, righe_[riga_].size()));
    ++riga_;
    col_ = 0;
    return out;
}

bool LettoreItem::FineFile() {
    if (vuotoPendente_) return false;
    for (std::size_t i = riga_; i < righe_.size(); ++i)
        if (!RigaVuota(righe_[i], i == riga_ ? col_ : 0)) return false;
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
