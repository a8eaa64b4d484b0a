#include "core/rtf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/text.h"
#include "core/rtf_reader.h"
#include "core/settings.h"
#include "core/units.h"

namespace vantora {
namespace {

std::string Intero(long n) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}

// "\plain\f0\fs<size>\cf<colour>" + bold + underline, then the text.
std::string Run(int colore, std::string_view testo, int dimensione, int sottolineato, int grassetto) {
    std::string s = "\\plain\\f0\\fs" + Intero(dimensione) + "\\cf" + Intero(colore);
    s += grassetto != 0 ? "\\b" : "\\b0";
    s += sottolineato != 0 ? "\\ul " : " ";
    s += TestoPerRTF(testo);
    return s;
}

// A tab stop at posizione cm. The twips are computed in single precision and
// written as a whole number: RTF takes only integer parameters, and a
// fraction would end the control word and show as text. Every layout of the
// system uses multiples of 0.25 cm, whose twips are whole already.
std::string Tab(const char* tipo, Single posizione) {
    const Single twip = posizione * 568.0f;
    long n = 0;
    if (std::isfinite(twip)) {
        const double limite = 2147483647.0;
        const double t = std::fmax(-limite, std::fmin(limite, static_cast<double>(twip)));
        n = std::lround(t);
    }
    return std::string(tipo) + "\\tx" + Intero(n);
}

std::string Simbolo(std::string_view carattere, int dimensioneSimbolo, int dimensioneDopo) {
    return TestoRTF(SimboloRTF(carattere), dimensioneSimbolo, 0, 0) + TestoRTF("", dimensioneDopo, 0, 0);
}

// The code point of the UTF-8 sequence at the start of t and its length in
// bytes; a length of 0 for a byte that does not start a valid sequence
// (overlong forms, surrogates and values above U+10FFFF included).
std::pair<char32_t, std::size_t> CodicePunto(std::string_view t) {
    const auto b0 = static_cast<unsigned char>(t[0]);
    std::size_t n = 0;
    char32_t cp = 0;
    char32_t minimo = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2, cp = b0 & 0x1F, minimo = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, cp = b0 & 0x0F, minimo = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, cp = b0 & 0x07, minimo = 0x10000;
    } else {
        return {0, 0};
    }
    if (t.size() < n) return {0, 0};
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(t[i]);
        if ((b & 0xC0) != 0x80) return {0, 0};
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, n};
}

// "\uN?" for one UTF-16 unit: N signed, as RTF parameters are 16-bit.
void UnitaUnicode(std::string& s, char32_t unita) {
    const long n = unita > 0x7FFF ? static_cast<long>(unita) - 0x10000 : static_cast<long>(unita);
    s += "\\u" + Intero(n) + "?";
}

const char* EtichettaLunghezza(Long indice) {
    switch (indice) {
        case 0: return "m";
        case 1: return "cm";
        case 2: return "mm";
        case 3: return "inch";
        case 4: return "ft";
        default: return nullptr;
    }
}

const char* EtichettaForza(Long indice) {
    switch (indice) {
        case 0: return "N";
        case 1: return "kN";
        case 2: return "kgf";
        case 3: return "ton";
        case 4: return "lb";
        case 5: return "kips";
        case 6: return "daN";
        default: return nullptr;
    }
}

std::string Unita(const char* etichetta, int dimensione, int potenza) {
    if (etichetta == nullptr) return {};
    std::string s = TestoRTF(etichetta, dimensione, 0, 0);
    if (potenza >= 2) s += Apice(potenza);
    return s;
}

bool LunghezzaValida() { return EtichettaLunghezza(Imp.IndiceUnitaLunghezza) != nullptr; }
bool ForzaValida() { return EtichettaForza(Imp.IndiceUnitaForza) != nullptr; }

// The fewest decimals that keep a value's precision in a display unit
// `fattore` times the default one (cm, daN and their compounds), where the
// value is written with `predefiniti` decimals: the last decimal shown stands
// for at most `volte` times what the last decimal stands for in the default
// unit (with 10, a stress in kN/m2 to 0.1 kN/m2, 0.001 daN/cm2, against
// 0.0001 daN/cm2 in daN/cm2).
int DecimaliPrecisione(int predefiniti, double fattore, double volte = 10.0) {
    if (!(fattore > 0.0)) return 0;
    const double passo = volte * fattore * std::pow(10.0, -predefiniti) * (1.0 + 1e-9);
    int d = 0;
    while (d < 15 && std::pow(10.0, -d) > passo) ++d;
    return d;
}

// Decimals of lengths (and areas) by length unit: those of the unit's table,
// or more where the table gives less than the default unit's precision. A
// length keeps the precision of the default unit itself, no coarser: 0.001
// cm is 0.00001 m, so a settlement of 0.0559 cm reads 0.00056 m.
int DecimaliLunghezza(Long indice) {
    int d = 0;
    switch (indice) {
        case 0: d = 4; break;
        case 1: d = 3; break;
        case 2: d = 2; break;
        case 3: d = 2; break;
        case 4: d = 3; break;
        default: return 0;
    }
    return std::max(d, DecimaliPrecisione(3, FattoreLunghezza(indice), 1.0));
}

// Decimals of forces by force unit, likewise (kN 3, ton 4, others 1).
int DecimaliForza(Long indice) {
    const int d = indice == 1 ? 3 : indice == 3 ? 4 : 1;
    return std::max(d, DecimaliPrecisione(1, FattoreForza(indice)));
}

// The factors of the compound values from the unit tables, double precision.
double FattoreLunghezzaTabella() { return FattoreLunghezza(Imp.IndiceUnitaLunghezza); }
double FattoreForzaTabella() { return FattoreForza(Imp.IndiceUnitaForza); }

// The power of ten of a compound unit's factor: k where 10^k <= f < 10^(k+1),
// so that a factor that exact force units move off a power of ten keeps its
// decade (1019.7, ton/m^3, counts as 1000, as 1000 did when 1 daN was 1 kgf).
int Decade(double f) { return static_cast<int>(std::floor(std::log10(f) + 1e-9)); }

// Decimals of stresses, unit weights and springs (force over length) from the
// power of ten of their factor: 4 for a factor from 1 to 10 (daN/cm^2,
// daN/cm^3, daN/cm), one fewer for each power of ten above, 0 from 10000 up,
// and 8 for a factor below 1.
int DecimaliPressione(double f) {
    if (!(f > 0.0) || Decade(f) < 0) return 8;
    return std::max(0, 4 - Decade(f));
}

// Decimals of moments from the power of ten of their factor: 1 from 1 to 10,
// 0 from 10 up, 4 below 1.
int DecimaliMomento(double f) {
    if (!(f > 0.0) || Decade(f) < 0) return 4;
    return Decade(f) == 0 ? 1 : 0;
}

// Decimals of a stress, unit weight or spring whose factor is `f`: those of
// its power of ten, raised where they would show the value less precisely
// than the default unit.
int DecimaliComposti(double f) { return std::max(DecimaliPressione(f), DecimaliPrecisione(4, f)); }

// The factors of a stress and of a unit weight (force over length^2, ^3).
double FattorePressione() {
    const double l = FattoreLunghezzaTabella();
    return FattoreForzaTabella() / (l * l);
}
double FattorePesoSpecifico() {
    const double l = FattoreLunghezzaTabella();
    return FattoreForzaTabella() / (l * l * l);
}

// "force/length" and a power written as a superscript character (UTF-8 "²",
// "³") for plain texts; empty when an index lies outside the tables.
std::string EtichettaComposta(const char* potenza) {
    if (!LunghezzaValida() || !ForzaValida()) return {};
    return std::string(EtichettaForza(Imp.IndiceUnitaForza)) + "/" + EtichettaLunghezza(Imp.IndiceUnitaLunghezza) +
           potenza;
}

// The run of a stored value shown in a display unit, `fattore` the unit's
// factor from the stored one.
std::string Valore(Single valore, double fattore, int decimali, int dimensione) {
    return TestoRTF(FormattaConvertito(valore, fattore, decimali), dimensione, 0, 0);
}

}  // namespace

std::string TestoPerRTF(std::string_view utf8) {
    bool ascii = true;
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) > 0x7F) {
            ascii = false;
            break;
        }
    }
    if (ascii) return std::string(utf8);

    static constexpr char kEsadecimali[] = "0123456789abcdef";
    std::string s;
    while (!utf8.empty()) {
        const auto b0 = static_cast<unsigned char>(utf8[0]);
        if (b0 <= 0x7F) {
            s += utf8[0];
            utf8.remove_prefix(1);
            continue;
        }
        const auto [cp, n] = CodicePunto(utf8);
        if (n == 0) {  // not UTF-8: one replacement character per byte
            s += kCarattereSostitutivo;
            utf8.remove_prefix(1);
            continue;
        }
        const std::string cp1252 = Utf8ToCp1252(utf8.substr(0, n));
        if (cp1252.size() == 1 && cp1252[0] != kCarattereSostitutivo) {
            const auto b = static_cast<unsigned char>(cp1252[0]);
            s += "\\'";
            s += kEsadecimali[b >> 4];
            s += kEsadecimali[b & 0x0F];
        } else if (cp <= 0xFFFF) {
            UnitaUnicode(s, cp);
        } else {
            const char32_t v = cp - 0x10000;
            UnitaUnicode(s, 0xD800 + (v >> 10));
            UnitaUnicode(s, 0xDC00 + (v & 0x3FF));
        }
        utf8.remove_prefix(n);
    }
    return s;
}

std::string TestoDatiRTF(std::string_view utf8) {
    std::string s;
    s.reserve(utf8.size());
    for (const char c : utf8) {
        if (c == '\\' || c == '{' || c == '}') s += '\\';
        s += c;
    }
    return TestoPerRTF(s);
}

std::string IntestazioneRTF() {
    return R"({\rtf1\ansi\ansicpg1252\deff0\deflang1040{\fonttbl{\f0\fswiss\fcharset0 Arial;})"
           R"({\f1\froman\fcharset2 Symbol;}}{\colortbl\red0\green0\blue0;\red255\green0\blue0;)"
           R"(\red0\green0\blue255;})";
}

std::string ChiusuraRTF() { return "\\par }"; }

std::string TestoRTF(std::string_view testo, int dimensione, int sottolineato, int grassetto) {
    return Run(0, testo, dimensione, sottolineato, grassetto);
}

std::string TestoRTFBlu(std::string_view testo, int dimensione, int sottolineato, int grassetto) {
    return Run(2, testo, dimensione, sottolineato, grassetto);
}

std::string TestoRTFRosso(std::string_view testo, int dimensione, int sottolineato, int grassetto) {
    return Run(1, testo, dimensione, sottolineato, grassetto) + TestoRTF("", dimensione, 0, 0);
}

std::string TabSinistro(Single posizione) { return Tab("\\tql", posizione); }
std::string TabDestro(Single posizione) { return Tab("\\tqr", posizione); }
std::string TabCentrato(Single posizione) { return Tab("\\tqc", posizione); }

std::string SimboloRTF(std::string_view chiavi) {
    std::string s;
    for (const char c : chiavi) s += TestoDatiRTF(CarattereSymbol(static_cast<unsigned char>(c)));
    return s;
}

std::string SimboloGrande(std::string_view carattere) { return Simbolo(carattere, 28, 20); }
std::string SimboloPiccolo(std::string_view carattere) { return Simbolo(carattere, 22, 18); }

std::string Apice(int n) { return "\\super " + Intero(n) + "\\nosupersub "; }

std::string Pedice(std::string_view testo) { return "\\sub " + TestoPerRTF(Rifila(testo)) + "\\nosupersub"; }

std::string UnitaLunghezza(int dimensione, int potenza) {
    return Unita(EtichettaLunghezza(Imp.IndiceUnitaLunghezza), dimensione, potenza);
}

std::string UnitaForza(int dimensione, int potenza) {
    return Unita(EtichettaForza(Imp.IndiceUnitaForza), dimensione, potenza);
}

std::string UnitaPressione(int dimensione) {
    return UnitaForza(dimensione, 1) + "/" + UnitaLunghezza(dimensione, 2);
}

std::string UnitaPesoSpecifico(int dimensione) {
    return UnitaForza(dimensione, 1) + "/" + UnitaLunghezza(dimensione, 3);
}

std::string UnitaMomento(int dimensione) { return UnitaForza(dimensione, 1) + " " + UnitaLunghezza(dimensione, 1); }

std::string ValoreLunghezza(Single valore, int dimensione) {
    if (!LunghezzaValida()) return {};
    return Valore(valore, FattoreLunghezzaTabella(), DecimaliLunghezza(Imp.IndiceUnitaLunghezza), dimensione);
}

std::string TestoLunghezza(Single valore, int decimaliCm) {
    if (!LunghezzaValida()) return {};
    const double l = FattoreLunghezzaTabella();
    return FormattaConvertito(valore, l, DecimaliPrecisione(decimaliCm, l, 1.0));
}

std::string ValoreArea(Single valore, int dimensione) {
    if (!LunghezzaValida()) return {};
    const double l = FattoreLunghezzaTabella();
    return Valore(valore, l * l, DecimaliLunghezza(Imp.IndiceUnitaLunghezza), dimensione);
}

std::string ValoreForza(Single valore, int dimensione) {
    if (!ForzaValida()) return {};
    return Valore(valore, FattoreForzaTabella(), DecimaliForza(Imp.IndiceUnitaForza), dimensione);
}

std::string ValorePressione(Single valore, int dimensione) {
    if (!LunghezzaValida() || !ForzaValida()) return {};
    return TestoRTF(TestoPressione(valore), dimensione, 0, 0);
}

std::string ValorePesoSpecifico(Single valore, int dimensione) {
    if (!LunghezzaValida() || !ForzaValida()) return {};
    return TestoRTF(TestoPesoSpecifico(valore), dimensione, 0, 0);
}

std::string TestoPressione(Single valore) {
    if (!LunghezzaValida() || !ForzaValida()) return {};
    const double f = FattorePressione();
    return FormattaConvertito(valore, f, DecimaliComposti(f));
}

std::string TestoPesoSpecifico(Single valore) {
    if (!LunghezzaValida() || !ForzaValida()) return {};
    const double f = FattorePesoSpecifico();
    return FormattaConvertito(valore, f, DecimaliComposti(f));
}

std::string EtichettaUnitaLunghezza() {
    const char* e = EtichettaLunghezza(Imp.IndiceUnitaLunghezza);
    return e != nullptr ? e : "";
}

std::string EtichettaPressione() { return EtichettaComposta("\xC2\xB2"); }

std::string EtichettaPesoSpecifico() { return EtichettaComposta("\xC2\xB3"); }

std::string ValoreMomento(Single valore, int dimensione) {
    if (!LunghezzaValida() || !ForzaValida()) return {};
    const double f = FattoreLunghezzaTabella() * FattoreForzaTabella();
    return Valore(valore, f, std::max(DecimaliMomento(f), DecimaliPrecisione(1, f)), dimensione);
}

std::string UnitaRigidezza(int dimensione) { return UnitaForza(dimensione, 1) + "/" + UnitaLunghezza(dimensione, 1); }

std::string TestoRigidezza(Single valore, int decimali) {
    if (!LunghezzaValida() || !ForzaValida()) return {};
    const double f = FattoreForzaTabella() / FattoreLunghezzaTabella();
    if (decimali < 0) decimali = DecimaliComposti(f);
    return FormattaConvertito(valore, f, decimali);
}

std::string EtichettaRigidezza() { return EtichettaComposta(""); }

std::string ValoreRigidezza(Single valore, int dimensione) {
    if (!LunghezzaValida() || !ForzaValida()) return {};
    return TestoRTF(TestoRigidezza(valore), dimensione, 0, 0);
}

}  // namespace vantora

namespace vantora {

std::string TestoNessunElementoCalcolato() {
    return TestoRTF(Mod.LinguaInglese != 0
                        ? "No element could be calculated: the calculation does not count as done.\\par "
                        : "Nessun elemento \xC3\xA8 stato calcolato: il calcolo non risulta eseguito.\\par ",
                    20, 0, 1);
}

}  // namespace vantora
