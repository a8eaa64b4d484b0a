#include "core/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/model.h"
#include "core/platform/text.h"

namespace vantora {
namespace {

bool Cifra(char c) { return c >= '0' && c <= '9'; }

// Writes the value in fixed notation with p decimals (p >= 0), rounded to the
// nearest on the exact binary value. The value is finite.
std::string ScriviFisso(double valore, int p) {
    // At most 309 integer digits, the sign, the point and p decimals.
    std::string s(static_cast<std::size_t>(p) + 320, '\0');
    const auto r = std::to_chars(s.data(), s.data() + s.size(), valore, std::chars_format::fixed, p);
    s.resize(r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - s.data()) : 0);
    return s;
}

// Adds one unit of the last digit to the magnitude of a fixed-notation text
// ("-1.29" -> "-1.30", "9.9" -> "10.0").
void AumentaUltimaCifra(std::string& s) {
    for (std::size_t i = s.size(); i-- > 0;) {
        char& c = s[i];
        if (!Cifra(c)) {
            if (c == '.') continue;
            // The sign: every digit was 9 and became 0.
            s.insert(i + 1, 1, '1');
            return;
        }
        if (c != '9') {
            ++c;
            return;
        }
        c = '0';
    }
    s.insert(0, 1, '1');
}

// The significant digits a single-precision value holds.
constexpr int kCifreSignificative = 7;

// The decimals at which a fixed-notation text keeps `cifre` significant
// digits: 6 for "1.2345678", 4 for "108.09681", 8 for "0.024509006", -2 for
// "123456789" (to the hundreds). A text without a nonzero digit has none to
// keep: a bound no column reaches.
int DecimaliSignificative(const std::string& s, int cifre) {
    const std::size_t prima = s.find_first_of("123456789");
    if (prima == std::string::npos) return std::numeric_limits<int>::max();
    std::size_t punto = s.find('.');
    if (punto == std::string::npos) punto = s.size();
    // The power of ten of the first nonzero digit.
    const int esponente = prima < punto ? static_cast<int>(punto - prima) - 1 : -static_cast<int>(prima - punto);
    return cifre - 1 - esponente;
}

// A fixed-notation text rounded half away from zero on its digits to `c`
// decimals; a negative `c` rounds to tens, hundreds ... and writes zeros in
// the place of the digits cut. No sign before a text that became zero.
std::string ArrotondaTesto(const std::string& s, int c) {
    const bool negativo = !s.empty() && s[0] == '-';
    std::string cifre;  // every digit, without sign and point
    std::size_t punto = s.find('.');
    if (punto == std::string::npos) punto = s.size();
    const int intere = static_cast<int>(punto) - (negativo ? 1 : 0);
    for (const char ch : s)
        if (Cifra(ch)) cifre += ch;
    // The digits kept: the integer ones and c decimals.
    const int tenute = intere + c;
    if (tenute >= static_cast<int>(cifre.size())) return s;
    const bool su = tenute >= 0 && cifre[static_cast<std::size_t>(tenute)] >= '5';
    std::string r = tenute > 0 ? cifre.substr(0, static_cast<std::size_t>(tenute)) : std::string();
    if (su) {
        if (r.empty()) r = "0";
        AumentaUltimaCifra(r);
    }
    if (c < 0) {
        if (r.empty()) r = "0";
        if (r.find_first_not_of('0') != std::string::npos) r.append(static_cast<std::size_t>(-c), '0');
        else r = "0";
    } else {
        // Integer digits, the point, c decimals.
        const int interi = static_cast<int>(r.size()) - c;
        if (interi <= 0) r.insert(0, static_cast<std::size_t>(1 - interi), '0');
        if (c > 0) r.insert(r.size() - static_cast<std::size_t>(c), 1, '.');
    }
    if (negativo && r.find_first_of("123456789") != std::string::npos) r.insert(0, 1, '-');
    return r;
}

}  // namespace

std::string VirgolaInPunto(std::string_view testo) {
    std::string s(testo);
    const auto pos = s.find(',');
    if (pos != std::string::npos) s[pos] = '.';
    return s;
}

Single ValoreTesto(std::string_view testo) {
    const std::string s = VirgolaInPunto(testo);
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;

    bool negativo = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negativo = s[i] == '-';
        ++i;
    }
    const std::size_t inizio = i;
    std::size_t cifre = 0;
    while (i < s.size() && Cifra(s[i])) ++i, ++cifre;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && Cifra(s[i])) ++i, ++cifre;
    }
    if (cifre == 0) return 0.0f;
    // The exponent counts only when at least one digit follows it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && Cifra(s[j])) {
            while (j < s.size() && Cifra(s[j])) ++j;
            i = j;
        }
    }

    // The scanned text is a plain decimal number that from_chars reads whole.
    // It is read in double precision, then kept in single precision.
    double v = 0.0;
    const auto r = std::from_chars(s.data() + inizio, s.data() + i, v, std::chars_format::general);
    if (r.ec != std::errc()) return 0.0f;  // beyond the double range
    if (!(std::fabs(v) <= std::numeric_limits<Single>::max())) return 0.0f;
    if (negativo) v = -v;
    const Single f = static_cast<Single>(v);
    return f == 0.0f ? 0.0f : f;  // no negative zero
}

Single ValoreCasella(std::string_view testo) { return ValoreNumerico(Rifila(testo)); }

Single ValoreNumerico(std::string_view testo) {
    // 1. The shape of the entry.
    bool valido = false;
    if (testo.size() == 1) {
        valido = Cifra(testo[0]);
    } else if (testo.size() >= 2) {
        const char c0 = testo[0];
        valido = c0 == '-' || c0 == '+' || c0 == '.' || c0 == ',' || Cifra(c0);
        int virgole = c0 == ',' ? 1 : 0;
        int punti = c0 == '.' ? 1 : 0;
        for (std::size_t i = 1; valido && i < testo.size(); ++i) {
            const char c = testo[i];
            if (c == ',') ++virgole;
            else if (c == '.') ++punti;
            else if (!Cifra(c)) valido = false;
        }
        valido = valido && virgole < 2 && punti < 2;
    }
    if (!valido) return 0.0f;

    // 2. The first comma becomes the decimal point.
    const std::string s = VirgolaInPunto(testo);

    // 3. At most 30 characters (sign included) before the first point, so
    // every accepted value is within single precision.
    const auto punto = s.find('.');
    const std::size_t parteIntera = punto == std::string::npos ? s.size() : punto;
    if (parteIntera > 30) return 0.0f;

    // 4. The value; a second point ends the number.
    return ValoreTesto(s);
}

std::optional<double> NumeroDigitato(std::string_view testo) {
    while (!testo.empty() && (testo.front() == ' ' || testo.front() == '\t')) testo.remove_prefix(1);
    while (!testo.empty() && (testo.back() == ' ' || testo.back() == '\t')) testo.remove_suffix(1);
    std::string s(testo);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    int cifre = 0, separatori = 0;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (Cifra(s[k])) {
            ++cifre;
        } else if (s[k] == ',' || s[k] == '.') {
            ++separatori;
            s[k] = '.';
        } else {
            return std::nullopt;
        }
    }
    if (cifre == 0 || separatori > 1) return std::nullopt;
    // from_chars takes no "+" and needs a digit before the point.
    std::string numero = s[0] == '-' ? "-" : "";
    std::string corpo = s.substr(i);
    if (corpo.front() == '.') corpo.insert(corpo.begin(), '0');
    numero += corpo;
    double v = 0;
    const auto r = std::from_chars(numero.data(), numero.data() + numero.size(), v);
    if (r.ec == std::errc::result_out_of_range) return numero[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    if (r.ec != std::errc() || r.ptr != numero.data() + numero.size()) return std::nullopt;
    return v;
}

std::string FormattaNumero(double valore, int decimali) {
    if (std::isnan(valore)) return "nan";
    if (std::isinf(valore)) return valore < 0 ? "-inf" : "inf";
    // The count of decimals is a 16-bit quantity: larger counts are cut to it.
    const int p = decimali <= 0 ? 0 : decimali > 32767 ? 32767 : decimali;

    std::string s;
    // The value lies exactly half-way between two texts of p decimals when
    // valore * 2^(p+1) is an odd integer (the half-way values are j / 2^(p+1)
    // with j odd). Then its exact text has p + 1 decimals ending in 5, and it
    // rounds away from zero; any other value rounds to the nearest text.
    const double x = std::ldexp(valore, p + 1);
    if (std::isfinite(x) && x == std::trunc(x) && std::fmod(x, 2.0) != 0.0) {
        s = ScriviFisso(valore, p + 1);  // exact, ends in '5'
        s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        AumentaUltimaCifra(s);
    } else {
        s = ScriviFisso(valore, p);
    }

    // A negative value that rounds to zero is written without its sign.
    if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string NumeroOppureNC(bool calcolato, double valore, int decimali) {
    return calcolato ? FormattaNumero(valore, decimali) : std::string(kTestoNonCalcolato);
}

std::string FormattaConvertito(Single valore, double fattore, int decimali) {
    const int d = decimali <= 0 ? 0 : decimali > 32767 ? 32767 : decimali;
    const double esatto = static_cast<double>(valore) * fattore;
    if (!std::isfinite(esatto) || !(fattore > 0.0)) return FormattaNumero(esatto, d);
    // In the stored unit the value is written as every file and text writes
    // it, with fewer decimals when the column's would pass its seventh
    // significant digit (44690.36 daN/cm with 4 decimals: "44690.36", not
    // "44690.3594", the binary value's own digits).
    if (fattore == 1.0) {
        std::string t = FormattaNumero(esatto, d);
        const int cifre = DecimaliSignificative(t, kCifreSignificative);
        return cifre < d ? FormattaNumero(esatto, std::max(cifre, 0)) : t;
    }
    // The shortest text: the fewest decimals whose text, read and divided by
    // the factor, is the stored value again (nine significant digits always
    // are, so the search ends well before its bound but for values near 0).
    std::string s;
    int k = 0;
    for (; k <= d + 60; ++k) {
        std::string t = FormattaNumero(esatto, k);
        double letto = 0.0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), letto);
        if (r.ec != std::errc() || r.ptr != t.data() + t.size()) continue;
        const double q = letto / fattore;
        if (!(std::fabs(q) <= std::numeric_limits<Single>::max()) || static_cast<Single>(q) != valore) continue;
        s = std::move(t);
        break;
    }
    if (s.empty()) return FormattaNumero(esatto, d);
    // Cut to the column's decimals, or to the seventh significant digit when
    // that comes first (a single-precision value holds no more), rounding
    // the text half away from zero; then padded with zeros to the column's
    // decimals, never past the seventh significant digit: 4557.148 with 8
    // decimals stays "4557.148", 0.0207 is "0.02070000".
    const int taglio = std::min(d, DecimaliSignificative(s, kCifreSignificative));
    if (taglio < k) s = ArrotondaTesto(s, taglio);
    // The seventh significant digit of the text as it now stands (a carry
    // such as 0.099999999 to "0.10000000" moved it one place left).
    const int fino = std::max(0, std::min(d, DecimaliSignificative(s, kCifreSignificative)));
    const std::size_t punto = s.find('.');
    int presenti = punto == std::string::npos ? 0 : static_cast<int>(s.size() - punto - 1);
    while (presenti > fino && s.back() == '0') {
        s.pop_back();
        if (--presenti == 0) s.pop_back();
    }
    if (presenti < fino) {
        if (presenti == 0) s += '.';
        s.append(static_cast<std::size_t>(fino - presenti), '0');
    }
    return s;
}

namespace {
char separatoreDecimale = '.';
}  // namespace

std::string ConSeparatore(std::string s) {
    if (separatoreDecimale != '.') {
        const auto pos = s.find('.');
        if (pos != std::string::npos) s[pos] = separatoreDecimale;
    }
    return s;
}

void ImpostaSeparatoreDecimale(char separatore) {
    if (separatore == '.' || separatore == ',') separatoreDecimale = separatore;
}

char SeparatoreDecimale() { return separatoreDecimale; }

std::string FormattaNumeroLocale(double valore, int decimali) {
    return ConSeparatore(FormattaNumero(valore, decimali));
}

std::string FormattaZeri(double valore, int cifre) {
    std::string s = FormattaNumero(valore, 0);
    if (!std::isfinite(valore)) return s;
    const bool negativo = !s.empty() && s[0] == '-';
    std::string cifreTesto = negativo ? s.substr(1) : s;
    if (static_cast<int>(cifreTesto.size()) < cifre)
        cifreTesto.insert(0, static_cast<std::size_t>(cifre) - cifreTesto.size(), '0');
    return negativo ? "-" + cifreTesto : cifreTesto;
}

std::string FormattaPercentuale(double valore, int decimali) {
    return FormattaNumeroLocale(valore * 100.0, decimali) + " %";
}

std::string FormattaEsponenziale(double valore) {
    if (!std::isfinite(valore)) return FormattaNumero(valore, 3);
    if (valore == 0.0) return ConSeparatore("0.000") + " E+0";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, valore, std::chars_format::scientific, 3);
    const std::string t(buf, r.ptr);  // "-1.800e-03"
    const auto e = t.find('e');
    std::string mantissa = t.substr(0, e);
    char segno = t[e + 1];
    std::string esponente = t.substr(e + 2);
    const auto nz = esponente.find_first_not_of('0');
    esponente = nz == std::string::npos ? "0" : esponente.substr(nz);
    if (esponente == "0") segno = '+';
    return ConSeparatore(mantissa) + " E" + segno + esponente;
}

std::string TitoloAvviso() { return Mod.LinguaInglese != 0 ? "Warning!" : "Attenzione!"; }

std::string InLingua(const std::string& italiano, const std::string& inglese) {
    return Mod.LinguaInglese != 0 ? inglese : italiano;
}

}  // namespace vantora
