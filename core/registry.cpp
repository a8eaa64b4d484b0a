#include "core/registry.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/registry_store.h"
#include "core/platform/text.h"
#include "core/settings.h"
#include "core/settings_defaults.h"
#include "core/settings_fields.h"
#include "core/setting_factors.h"

namespace vantora {

std::string VersioneImpostazioni;
ChiaveRegistro ChiaveImpostazioni;

namespace {

// Size of the buffer into which a stored settings value is queried: data
// longer than this (a text of more than 1023 characters) cannot be read.
constexpr std::size_t kBufferImpostazioni = 1024;

const std::string kLettura = "Lettura";

[[noreturn]] void ErroreTesto() { throw ErroreLetturaImpostazioni(5, "Invalid procedure call or argument"); }
[[noreturn]] void ErroreOverflow() { throw ErroreLetturaImpostazioni(6, "Overflow"); }

// ---------------------------------------------------------------------------
// The damaged store file: told once per run.

std::string RigaPerMessaggio(const std::string& utf8) {
    constexpr std::size_t kMassimo = 80;
    std::string b = Utf8ToCp1252(utf8);
    const bool tagliata = b.size() > kMassimo;
    if (tagliata) b.resize(kMassimo);
    for (char& c : b)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return Cp1252ToUtf8(b) + (tagliata ? "..." : "");
}

void SegnalaDifetto() {
    const auto d = DifettoStoreDaSegnalare();
    if (!d) return;
    const bool inglese = Mod.LinguaInglese != 0;
    const std::string file = d->file.string();
    std::string testo;
    if (inglese) {
        testo = "The settings file\n" + file + "\n";
        if (d->riga > 0)
            testo += "contains a line that cannot be read (line " + std::to_string(d->riga) + "):\n" +
                     RigaPerMessaggio(d->testo) + "\n\n";
        else
            testo += "cannot be read" + (d->errore != 0 ? " (" + DescrizioneErrore(d->errore) + ")" : "") + ".\n\n";
        testo +=
            "The default settings are used for the values that cannot be read. The file is left as it is: "
            "correct or delete it to store settings again.";
    } else {
        testo = "Il file delle impostazioni\n" + file + "\n";
        if (d->riga > 0)
            testo += "contiene una riga non leggibile (riga " + std::to_string(d->riga) + "):\n" +
                     RigaPerMessaggio(d->testo) + "\n\n";
        else
            testo += "non si può leggere" + (d->errore != 0 ? " (" + DescrizioneErrore(d->errore) + ")" : "") + ".\n\n";
        testo +=
            "Per i valori che non si possono leggere sono usate le impostazioni predefinite. Il file resta com'è: "
            "correggerlo o eliminarlo per memorizzare di nuovo le impostazioni.";
    }
    MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
}

// ---------------------------------------------------------------------------
// Number text of the fields ("." whatever the locale).

// The leading number of a field: blanks, an optional sign, digits with an
// optional "." fraction, an optional exponent. 0 when the text does not
// start with a number; a magnitude beyond the double range is an overflow,
// one below it reads 0.
double NumeroIniziale(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    std::string numero;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') numero += '-';
        ++i;
    }
    auto cifra = [&](std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    int cifreIntere = 0;      // integer digits after the leading zeros
    int zeriFrazione = 0;     // zeros of the fraction before its first other digit
    bool nonZero = false;
    int cifre = 0;
    while (cifra(i)) {
        if (t[i] != '0' || nonZero) {
            nonZero = true;
            ++cifreIntere;
        }
        numero += t[i++];
        ++cifre;
    }
    if (i < t.size() && t[i] == '.') {
        numero += t[i++];
        while (cifra(i)) {
            if (t[i] != '0') nonZero = true;
            if (!nonZero) ++zeriFrazione;
            numero += t[i++];
            ++cifre;
        }
    }
    if (cifre == 0) return 0;
    long long esponente = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativo = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) negativo = t[j++] == '-';
        if (cifra(j)) {
            numero += 'e';
            if (negativo) numero += '-';
            while (cifra(j)) {
                numero += t[j];
                if (esponente < 1000000000) esponente = esponente * 10 + (t[j] - '0');
                ++j;
            }
            if (negativo) esponente = -esponente;
        }
    }
    double v = 0;
    const auto r = std::from_chars(numero.data(), numero.data() + numero.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        if (!nonZero) return 0;
        const long long ordine = cifreIntere > 0 ? cifreIntere - 1 + esponente : esponente - zeriFrazione - 1;
        if (ordine > 0) ErroreOverflow();
        return 0;
    }
    if (r.ec != std::errc()) return 0;
    return v;
}

// True when the field starts with a number as NumeroIniziale reads it.
bool IniziaConNumero(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i < t.size() && t[i] == '.') ++i;
    return i < t.size() && t[i] >= '0' && t[i] <= '9';
}

// Rounding to the nearest integer, halves to the even neighbour.
double ArrotondaPari(double x) {
    double f = std::floor(x);
    const double d = x - f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
    return f;
}

Long ComeLong(double x) {
    const double r = ArrotondaPari(x);
    if (r < -2147483648.0 || r > 2147483647.0) ErroreOverflow();
    return static_cast<Long>(r);
}

Integer ComeInteger(double x) {
    const double r = ArrotondaPari(x);
    if (r < -32768.0 || r > 32767.0) ErroreOverflow();
    return static_cast<Integer>(r);
}

Single ComeSingle(double x) {
    // Values from here on round to infinity in single precision.
    constexpr double kLimite = 0x1.ffffffp127;
    if (std::fabs(x) >= kLimite) ErroreOverflow();
    return static_cast<Single>(x);
}

// Rounds a plain decimal text ("-12.345") to `decimali` decimals, halves away
// from zero, as the text reads.
std::string ArrotondaTesto(std::string_view s, int decimali) {
    const bool negativo = !s.empty() && s[0] == '-';
    if (negativo) s.remove_prefix(1);
    const auto punto = s.find('.');
    std::string intera(s.substr(0, punto));
    std::string frazione(punto == std::string_view::npos ? std::string_view() : s.substr(punto + 1));
    const auto n = static_cast<std::size_t>(decimali);
    bool suPerEccesso = false;
    if (frazione.size() > n) {
        suPerEccesso = frazione[n] >= '5';
        frazione.resize(n);
    } else {
        frazione.append(n - frazione.size(), '0');
    }
    std::string cifre = intera + frazione;
    if (suPerEccesso) {
        std::size_t k = cifre.size();
        while (k > 0) {
            --k;
            if (cifre[k] == '9') {
                cifre[k] = '0';
            } else {
                ++cifre[k];
                break;
            }
            if (k == 0) cifre.insert(cifre.begin(), '1');
        }
    }
    const std::size_t lunghezzaIntera = cifre.size() - n;
    std::string out = cifre.substr(0, lunghezzaIntera);
    if (out.empty()) out = "0";
    if (n > 0) {
        out += '.';
        out.append(cifre, lunghezzaIntera, std::string::npos);
    }
    const bool zero = cifre.find_first_not_of('0') == std::string::npos;
    std::string risultato = negativo && !zero ? "-" : "";
    risultato += out;
    return risultato;
}

template <typename T>
std::string TestoFissoMinimo(T v) {
    char buf[1100];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// The value read from a field rounded to `decimali` decimals.
double ArrotondaDecimali(double v, int decimali) {
    const std::string t = ArrotondaTesto(TestoFissoMinimo(v), decimali);
    double out = 0;
    std::from_chars(t.data(), t.data() + t.size(), out);
    return out;
}

// A single-precision value written with exactly `decimali` decimals.
std::string TestoDecimali(Single v, int decimali) {
    if (!std::isfinite(v)) return TestoFissoMinimo(v);
    return ArrotondaTesto(TestoFissoMinimo(v), decimali);
}

std::string TestoIntero(long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A real as the settings store it: the shortest decimal form of the single-
// precision value with at most seven significant digits, no zero before the
// point (".2"), an exponent form ("1.677722E+07") from 10^7 up.
std::string TestoReale(Single v) {
    if (!std::isfinite(v)) return TestoFissoMinimo(v);
    if (v == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, r.ptr);
    auto scomponi = [](const std::string& s, std::string& cifre, int& esponente) {
        cifre.clear();
        const auto e = s.find('e');
        for (std::size_t i = 0; i < e; ++i)
            if (s[i] >= '0' && s[i] <= '9') cifre += s[i];
        esponente = 0;
        const char* inizio = s.data() + e + 1;
        if (*inizio == '+') ++inizio;
        std::from_chars(inizio, s.data() + s.size(), esponente);
    };
    std::string cifre;
    int esponente = 0;
    scomponi(sci, cifre, esponente);
    if (cifre.size() > 7) {
        r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::scientific, 6);
        scomponi(std::string(buf, r.ptr), cifre, esponente);
    }
    while (cifre.size() > 1 && cifre.back() == '0') cifre.pop_back();
    std::string out = v < 0 ? "-" : "";
    if (esponente >= 7) {
        out += cifre[0];
        if (cifre.size() > 1) out += "." + cifre.substr(1);
        out += "E+";
        if (esponente < 10) out += '0';
        out += TestoIntero(esponente);
    } else if (esponente >= 0) {
        const auto intere = static_cast<std::size_t>(esponente) + 1;
        if (cifre.size() <= intere) {
            out += cifre + std::string(intere - cifre.size(), '0');
        } else {
            out += cifre.substr(0, intere) + "." + cifre.substr(intere);
        }
    } else {
        out += "." + std::string(static_cast<std::size_t>(-esponente - 1), '0') + cifre;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Fields of the stored values.

enum class TipoCampo {
    Intero,            // 32-bit integer
    Corto,             // 16-bit integer
    Reale,             // single precision
    RealeIntero,       // single precision, written as a whole number
    RealeUnDecimale,   // single precision, read and written with one decimal
    RealeDueDecimali,  // single precision, rounded to two decimals on reading
    Riserva,           // spare: read and dropped, written as "0"
};

struct Campo {
    TipoCampo tipo;
    Long* l = nullptr;
    Integer* s = nullptr;
    Single* r = nullptr;
    // A factor a calculation divides by: a stored value outside its range
    // (core/physical_ranges.h) is taken as stored and noted, naming the
    // registry value, the field and the factor.
    const IntervalloFisico* intervallo = nullptr;
    std::string nome;
};

Campo I(Long& x) { return {TipoCampo::Intero, &x, nullptr, nullptr, nullptr, {}}; }
Campo Riserva() { return {TipoCampo::Riserva, nullptr, nullptr, nullptr, nullptr, {}}; }

TipoCampo TipoReale(FormaRegistro forma) {
    switch (forma) {
        case FormaRegistro::RealeIntero: return TipoCampo::RealeIntero;
        case FormaRegistro::RealeUnDecimale: return TipoCampo::RealeUnDecimale;
        case FormaRegistro::RealeDueDecimali: return TipoCampo::RealeDueDecimali;
        case FormaRegistro::Reale: break;
    }
    return TipoCampo::Reale;
}

// Value `k` of a row of the settings table as a field.
Campo CampoDa(const CampoImpostazioni& c, int k) {
    Campo campo = Riserva();
    campo.intervallo = IntervalloValore(c, k);
    if (campo.intervallo != nullptr) campo.nome = NomeValore(c, k);
    std::visit(
        [&](auto x) {
            if constexpr (std::is_same_v<decltype(x), Long*>) {
                campo.tipo = TipoCampo::Intero;
                campo.l = x;
            } else if constexpr (std::is_same_v<decltype(x), Integer*>) {
                campo.tipo = TipoCampo::Corto;
                campo.s = x;
            } else if constexpr (std::is_same_v<decltype(x), Single*>) {
                campo.tipo = TipoReale(c.formaRegistro);
                campo.r = x;
            }
        },
        ValoreCampo(c, k));
    return campo;
}

// The `numero` fields of registry value `nome`, from the settings table; a
// field that no setting is stored in is spare.
std::vector<Campo> CampiValore(const char* nome, std::size_t numero) {
    std::vector<Campo> campi(numero, Riserva());
    for (const CampoImpostazioni& c : CampiImpostazioni()) {
        if (c.valoreRegistro == nullptr || std::strcmp(c.valoreRegistro, nome) != 0) continue;
        for (int k = 0; k < c.n; ++k) campi.at(static_cast<std::size_t>(c.campo - 1 + k)) = CampoDa(c, k);
    }
    return campi;
}

// Reads field number `numero` (from 1) of registry value `valore`.
void LeggiCampo(const Campo& c, std::string_view testo, const char* valore, std::size_t numero) {
    const double v = NumeroIniziale(testo);
    if (c.intervallo != nullptr) {
        const Single x = ComeSingle(c.tipo == TipoCampo::RealeDueDecimali ? ArrotondaDecimali(v, 2) : v);
        // A text that is no number, or a number that is not finite, is
        // never meant: the setting stays. Any other is taken as stored.
        if (!IniziaConNumero(testo) || !std::isfinite(x)) return;
        if (!NelIntervallo(*c.intervallo, x)) {
            const std::string luogo = std::string(Mod.LinguaInglese != 0 ? "Registry, " : "Registro, ") + valore +
                                      (Mod.LinguaInglese != 0 ? ", field " : ", campo ") + std::to_string(numero);
            NotaAvvisoLettura(AvvisoFattoreLetto(luogo, *c.intervallo, x, c.nome));
        }
    }
    switch (c.tipo) {
        case TipoCampo::Intero: *c.l = ComeLong(v); break;
        case TipoCampo::Corto: *c.s = ComeInteger(v); break;
        case TipoCampo::Reale:
        case TipoCampo::RealeIntero: *c.r = ComeSingle(v); break;
        case TipoCampo::RealeUnDecimale: *c.r = ComeSingle(ArrotondaDecimali(v, 1)); break;
        case TipoCampo::RealeDueDecimali: *c.r = ComeSingle(ArrotondaDecimali(v, 2)); break;
        case TipoCampo::Riserva: break;
    }
}

std::string TestoCampo(const Campo& c) {
    switch (c.tipo) {
        case TipoCampo::Intero: return TestoIntero(*c.l);
        case TipoCampo::Corto: return TestoIntero(*c.s);
        case TipoCampo::Reale:
        case TipoCampo::RealeDueDecimali: return TestoReale(*c.r);
        case TipoCampo::RealeIntero: return TestoDecimali(*c.r, 0);
        case TipoCampo::RealeUnDecimale: return TestoDecimali(*c.r, 1);
        case TipoCampo::Riserva: break;
    }
    return "0";
}

// Splits a stored text into `n` fields: each of the first n - 1 ends at the
// first "#" of what remains (a missing "#" is the error that stops the
// reading), the last is all that remains.
class Campi {
public:
    Campi(std::string_view testo, std::size_t n) : resto_(testo), n_(n) {}
    std::string_view prossimo() {
        if (++letti_ >= n_) return resto_;
        const auto p = resto_.find('#');
        if (p == std::string_view::npos) ErroreTesto();
        const std::string_view campo = resto_.substr(0, p);
        resto_.remove_prefix(p + 1);
        return campo;
    }

private:
    std::string_view resto_;
    std::size_t n_;
    std::size_t letti_ = 0;
};

// The data of a settings value through the open key; empty when the key is
// not open, the value is missing or its data exceed the buffer.
std::optional<std::string> Interroga(const char* nome) {
    if (!ChiaveImpostazioni.aperta) return std::nullopt;
    const auto dato = LeggiDatoStore(kChiaveImpostazioni, nome);
    SegnalaDifetto();
    if (!dato || dato->byte.size() > kBufferImpostazioni) return std::nullopt;
    return dato->byte;
}

// The text of the data: all but the last character (the terminating NUL).
std::string TestoDato(const std::string& byte) {
    if (byte.empty()) ErroreTesto();
    return byte.substr(0, byte.size() - 1);
}

std::string Componi(const std::vector<Campo>& campi) {
    std::string t;
    for (std::size_t i = 0; i < campi.size(); ++i) {
        if (i > 0) t += '#';
        t += TestoCampo(campi[i]);
    }
    return t;
}

// Reads the value (`numero` fields) into its settings in mode "Lettura";
// writes it from the settings in any other mode, or when it cannot be read.
bool RegistroValore(const std::string& modo, const char* nome, std::size_t numero) {
    const std::vector<Campo> campi = CampiValore(nome, numero);
    if (modo == kLettura) {
        if (const auto dato = Interroga(nome)) {
            const std::string testo = TestoDato(*dato);
            Campi divisore(testo, campi.size());
            for (std::size_t i = 0; i < campi.size(); ++i) LeggiCampo(campi[i], divisore.prossimo(), nome, i + 1);
            return true;
        }
    }
    return ScriviValoreRegistro(kChiaveImpostazioni, nome, Componi(campi));
}

}  // namespace

// ---------------------------------------------------------------------------

bool ControllaVersioneImpostazioni(std::string& modo) {
    const auto dato = Interroga("000_Versione");
    if (dato && TestoDato(*dato) == VersioneImpostazioni) {
        modo = kLettura;
        return true;
    }
    modo = "Scrittura";
    return ScriviValoreRegistro(kChiaveImpostazioni, "000_Versione", VersioneImpostazioni);
}

bool Registro_Col_Picture(const std::string& modo) { return RegistroValore(modo, "Col_Picture", 9); }

bool Registro_Vis_Numera(const std::string& modo) { return RegistroValore(modo, "Vis_Numera", 9); }

bool Registro_Uni_Misura(const std::string& modo) {
    // Field 1 is the length-unit code: 100 x unit + decimals.
    std::vector<Campo> campi = CampiValore("Uni_Misura", 5);
    Long codice = 0;
    campi[0] = I(codice);
    if (modo == kLettura) {
        if (const auto dato = Interroga("Uni_Misura")) {
            const std::string testo = TestoDato(*dato);
            Campi divisore(testo, campi.size());
            for (std::size_t i = 0; i < campi.size(); ++i) {
                const Campo& c = campi[i];
                LeggiCampo(c, divisore.prossimo(), "Uni_Misura", i + 1);
                if (c.l == &Imp.FormatoImmagine && Imp.FormatoImmagine > 1) Imp.FormatoImmagine = 1;
            }
            // 0 decimals stand for the unit's own default (m 3, cm 1, mm 0,
            // inch 2, ft 3).
            if (codice >= 0 && codice <= 499) {
                static constexpr Long kDecimaliUnita[5] = {3, 1, 0, 2, 3};
                const Long unita = codice / 100;
                const Long decimali = codice - 100 * unita;
                Imp.IndiceUnitaLunghezza = unita;
                Imp.DecimaliLunghezza = decimali == 0 ? kDecimaliUnita[unita] : decimali;
            }
            return true;
        }
    }
    if (Imp.IndiceUnitaLunghezza >= 0 && Imp.IndiceUnitaLunghezza <= 4)
        codice = 100 * Imp.IndiceUnitaLunghezza + Imp.DecimaliLunghezza;
    return ScriviValoreRegistro(kChiaveImpostazioni, "Uni_Misura", Componi(campi));
}

bool Registro_Par_Super_1(const std::string& modo) { return RegistroValore(modo, "Par_Super_1", 13); }

// Field 13 holds the fraction of the stress state that bounds the Winkler
// settlement depth (".2").
bool Registro_Par_Super_2(const std::string& modo) { return RegistroValore(modo, "Par_Super_2", 13); }

// Field 8 holds the percentage of the limit load taken as net load of a
// compensated foundation, as a whole number ("10").
bool Registro_Par_Super_3(const std::string& modo) { return RegistroValore(modo, "Par_Super_3", 10); }

bool Registro_Par_Super_CED(const std::string& modo) { return RegistroValore(modo, "Par_Super_CED", 8); }

bool Registro_Par_Prof_1(const std::string& modo) { return RegistroValore(modo, "Par_Prof_1", 18); }

bool Registro_Par_Prof_2(const std::string& modo) { return RegistroValore(modo, "Par_Prof_2", 18); }

bool Registro_Par_Prof_3(const std::string& modo) { return RegistroValore(modo, "Par_Prof_3", 15); }

void ApriChiaveImpostazioni() {
    ChiaveImpostazioni.aperta = EsisteChiaveStore(kChiaveImpostazioni);
    SegnalaDifetto();
}

void ChiudiChiaveImpostazioni() { ChiaveImpostazioni.aperta = false; }

void CreaChiaveRegistro(const std::string& percorso) {
    CreaChiaveStore(percorso);
    SegnalaDifetto();
}

bool ScriviValoreRegistro(const std::string& percorso, const std::string& nome, const std::string& testo) {
    std::string dati = Utf8ToCp1252(testo);
    dati += '\0';
    const bool scritto = ScriviDatoStore(percorso, nome, DatoRegistro{kRegTesto, std::move(dati)});
    SegnalaDifetto();
    return scritto;
}

void ImpostaValoreRegistroTipizzato(const std::string& percorso, const std::string& nome, int tipo,
                                    const ValoreRegistro& valore) {
    DatoRegistro d;
    d.tipo = static_cast<std::uint32_t>(tipo);
    if (const auto* t = std::get_if<std::string>(&valore)) {
        d.byte = Utf8ToCp1252(*t);
        if (d.tipo == kRegTesto || d.tipo == kRegTestoEspandibile) d.byte += '\0';
        if (d.tipo == kRegListaTesti) d.byte += std::string(2, '\0');
    } else if (const auto* b = std::get_if<std::vector<std::uint8_t>>(&valore)) {
        d.byte.assign(b->begin(), b->end());
    } else if (const auto* n = std::get_if<std::int32_t>(&valore)) {
        const auto u = static_cast<std::uint32_t>(*n);
        for (int i = 0; i < 4; ++i) d.byte += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    ScriviDatoStore(percorso, nome, d);
    SegnalaDifetto();
}

ValoreRegistro LeggiValoreRegistro(const std::string& percorso, const std::string& nome,
                                   const ValoreRegistro& predefinito) {
    if (!EsisteChiaveStore(percorso)) return predefinito;
    const auto dato = LeggiDatoStore(percorso, nome);
    if (!dato) throw ErroreRegistro{};
    const std::string& b = dato->byte;
    switch (dato->tipo) {
        case kRegTesto:
        case kRegTestoEspandibile:
            // Returned as stored: environment references are not expanded.
            return Cp1252ToUtf8(b.empty() ? std::string() : b.substr(0, b.size() - 1));
        case kRegBinario: return std::vector<std::uint8_t>(b.begin(), b.end());
        case kRegNumero: {
            std::uint32_t v = 0;
            for (std::size_t i = 0; i < 4; ++i)
                v |= static_cast<std::uint32_t>(i < b.size() ? static_cast<unsigned char>(b[i]) : 0u) << (8 * i);
            return static_cast<std::int32_t>(v);
        }
        case kRegListaTesti:
            // The NULs that separate the texts stay in the text.
            return Cp1252ToUtf8(b.size() < 2 ? std::string() : b.substr(0, b.size() - 2));
        default: throw ErroreRegistro{};
    }
}

namespace {

// The version the stored values must carry.
constexpr const char* kVersioneValori = "Versione 5";

// Every group of stored values, in the order the start-up takes them, in
// the given mode.
void LeggiOScriviGruppi(const std::string& modo) {
    Registro_Col_Picture(modo);
    Registro_Vis_Numera(modo);
    Registro_Uni_Misura(modo);
    Registro_Par_Super_1(modo);
    Registro_Par_Super_2(modo);
    Registro_Par_Super_3(modo);
    Registro_Par_Super_CED(modo);
    Registro_Par_Prof_1(modo);
    Registro_Par_Prof_2(modo);
    Registro_Par_Prof_3(modo);
}

// Reads every stored value in mode "Lettura" (a missing one is written from
// the settings, as at the start-up); stops at a value that cannot be
// converted.
void LeggiValoriMemorizzati() {
    try {
        const std::string modo = kLettura;
        LeggiOScriviGruppi(modo);
    } catch (const ErroreLetturaImpostazioni&) {
        // What was read stays, the rest keeps its defaults.
    }
}

}  // namespace

Impostazioni ImpostazioniDiAvvio() {
    // The settings in memory, the two of the model the table names and the
    // key's state are put back whatever happens; the warnings of factors
    // read here belong to no file and are dropped.
    struct Ripristino {
        Impostazioni imp = Imp;
        Integer normativa = Mod.Normativa;
        std::string archivio = Mod.NomeArchivioStratigrafie;
        bool aperta = ChiaveImpostazioni.aperta;
        ~Ripristino() {
            Imp = std::move(imp);
            Mod.Normativa = normativa;
            Mod.NomeArchivioStratigrafie = std::move(archivio);
            ChiaveImpostazioni.aperta = aperta;
        }
    } ripristino;
    AvvisiLetturaProvvisori avvisi;
    Imp = Impostazioni{};
    ImpostazioniPredefinite();
    ApriChiaveImpostazioni();
    if (ChiaveImpostazioni.aperta) {
        // Stored under another version the start-up would write the
        // defaults: the defaults are the values.
        std::optional<std::string> dato;
        try {
            dato = Interroga("000_Versione");
            if (dato && TestoDato(*dato) != kVersioneValori) dato.reset();
        } catch (const ErroreLetturaImpostazioni&) {
            dato.reset();
        }
        if (dato) LeggiValoriMemorizzati();
    }
    return Imp;
}

void LeggiImpostazioni() {
    VersioneImpostazioni = kVersioneValori;
    ImpostazioniPredefinite();

    ApriChiaveImpostazioni();
    if (!ChiaveImpostazioni.aperta) CreaChiaveRegistro(kChiaveImpostazioni);
    try {
        std::string modo;
        ControllaVersioneImpostazioni(modo);
        LeggiOScriviGruppi(modo);
    } catch (const ErroreLetturaImpostazioni&) {
        // A stored value that cannot be converted stops the reading: what
        // was read stays, the rest keeps its defaults, nothing is written.
    }
    ChiudiChiaveImpostazioni();
}

}  // namespace vantora
