/*
 * Turns one marked-up source into one RTF document in a single pass over its lines. Genera cuts
 * and trims each line, first handles the variant markers, then drops the lines of the other
 * variants and the comments, and writes the rest as titles, headings, formulas or running text
 * through Inline. Running text gathers in a buffer that has to be flushed before any other element
 * is written, or the output order would change. Faults leave by exception with the source line
 * number.
 */
#include "tools/vantora-templates/modelli.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "core/rtf.h"

namespace vantora::modelli {
namespace {

// Greek letters by name: their key in the Symbol font.
const std::map<std::string, char, std::less<>>& Greche() {
    // Built on the first call and then shared. The transparent comparator lets find() take a
    // string_view without building a string.
    static const std::map<std::string, char, std::less<>> m = {
        {"alpha", 'a'}, {"beta", 'b'},  {"gamma", 'g'}, {"delta", 'd'}, {"epsilon", 'e'}, {"zeta", 'z'},
        {"eta", 'h'},   {"theta", 'q'}, {"kappa", 'k'}, {"lambda", 'l'}, {"mu", 'm'},     {"nu", 'n'},
        {"xi", 'x'},    {"pi", 'p'},    {"rho", 'r'},   {"sigma", 's'}, {"tau", 't'},     {"phi", 'f'},
        {"chi", 'c'},   {"psi", 'y'},   {"omega", 'w'}, {"Gamma", 'G'}, {"Delta", 'D'},   {"Sigma", 'S'},
        {"Phi", 'F'},   {"Omega", 'W'}, {"Psi", 'Y'},   {"Theta", 'Q'}, {"Lambda", 'L'},  {"Pi", 'P'},
    };
    return m;
}

// Being noreturn, it lets callers use an iterator or position right after the check that calls it.
[[noreturn]] void Errore(int riga, const std::string& testo) {
    throw std::runtime_error("line " + std::to_string(riga) + ": " + testo);
}

// Builds the RTF of one line. Literal backslashes and braces are escaped here, one by one, because
// the result also holds real control words that must stay unescaped.
std::string Inline(std::string_view t, int riga) {
    std::string s;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if ((c == '_' || c == '^') && i + 1 < t.size() && t[i + 1] == '{') {
            // The group ends at the first closing brace, so groups do not nest: "_{a^{b}}" hands
            // "a^{b" to the inner call, which throws for the unclosed "^{".
            const auto fine = t.find('}', i + 2);
            if (fine == std::string_view::npos) Errore(riga, "unclosed " + std::string(1, c) + "{");
            s += c == '_' ? "{\\sub " : "{\\super ";
            s += Inline(t.substr(i + 2, fine - i - 2), riga);
            s += "}";
            i = fine;
        } else if (c == '@') {
            // The name takes as many letters as follow: "@phi_{k}" looks up "phi", while "@phix"
            // looks up "phix" and throws, as a lone "@" does.
            std::size_t j = i + 1;
            while (j < t.size() && ((t[j] >= 'a' && t[j] <= 'z') || (t[j] >= 'A' && t[j] <= 'Z'))) ++j;
            const std::string_view nome = t.substr(i + 1, j - i - 1);
            const auto it = Greche().find(nome);
            if (it == Greche().end()) Errore(riga, "unknown Greek letter '@" + std::string(nome) + "'");
            s += SimboloRTF(std::string_view(&it->second, 1));
            // Stops on the last letter of the name, since the loop adds one.
            i = j - 1;
        } else if (c == '\\' || c == '{' || c == '}') {
            s += '\\';
            s += c;
        } else {
            s += c;
        }
    }
    return TestoPerRTF(s);
}

// Dropping a trailing '\r' makes sources with Windows line ends read like the others.
std::string_view Rifila(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return t;
}

}  // namespace

std::string Genera(std::string_view sorgente, Variante variante) {
    std::string s = IntestazioneRTF();
    std::string paragrafo;
    // Does nothing on an empty buffer, so repeated blank lines add no empty paragraphs.
    const auto chiudiParagrafo = [&] {
        if (paragrafo.empty()) return;
        s += "\\pard\\qj\\plain\\f0\\fs20 " + paragrafo + "\\par\\par\r\n";
        paragrafo.clear();
    };
    bool dopoFormula = false;  // a heading after a formula line gets an empty line
    std::string blocco;        // "" outside a variant block
    int numero = 0;
    int inizioBlocco = 0;
    while (!sorgente.empty()) {
        const auto fine = sorgente.find('\n');
        const std::string_view riga = Rifila(sorgente.substr(0, fine));
        // A last line without '\n' is still handled: substr took all that was left, and the rest
        // becomes empty to end the loop.
        sorgente = fine == std::string_view::npos ? std::string_view() : sorgente.substr(fine + 1);
        ++numero;
        if (riga == "[NTC18]" || riga == "[NTC08]") {
            if (!blocco.empty()) Errore(numero, "nested variant block");
            blocco = riga.substr(1, 5);
            inizioBlocco = numero;
            continue;
        }
        if (riga == "[/NTC18]" || riga == "[/NTC08]") {
            // "[/NTC18]" gives "NTC18" from position 2, as "[NTC18]" did from 1, so an end marker
            // of the other variant is refused too.
            if (blocco != riga.substr(2, 5)) Errore(numero, "block end without its start");
            blocco.clear();
            continue;
        }
        // Tested after the markers, or the end of a dropped block would be dropped with it.
        if (blocco == "NTC18" && variante != Variante::Ntc18) continue;
        if (blocco == "NTC08" && variante != Variante::Ntc08) continue;
        if (!riga.empty() && riga[0] == '#') continue;
        if (riga.empty()) {
            // A blank line after formula lines leaves an empty line, as a
            // paragraph does.
            if (dopoFormula) s += "\\pard\\plain\\f0\\fs20\\par\r\n";
            dopoFormula = false;
            chiudiParagrafo();
        } else if (riga.substr(0, 2) == "==") {
            chiudiParagrafo();
            if (dopoFormula) s += "\\pard\\plain\\f0\\fs20\\par\r\n";
            dopoFormula = false;
            s += "\\pard\\plain\\f0\\fs20\\b " + Inline(Rifila(riga.substr(2)), numero) + "\\par\r\n";
        } else if (riga[0] == '=') {
            chiudiParagrafo();
            s += "\\pard\\qc\\plain\\f0\\fs24\\b " + Inline(Rifila(riga.substr(1)), numero) + "\\par\\par\r\n";
        } else if (riga[0] == '$') {
            chiudiParagrafo();
            s += "\\pard\\qc\\plain\\f0\\fs20 " + Inline(Rifila(riga.substr(1)), numero) + "\\par\r\n";
            dopoFormula = true;
            continue;
        } else {
            dopoFormula = false;
            if (!paragrafo.empty()) paragrafo += ' ';
            paragrafo += Inline(riga, numero);
        }
    }
    // Names the line that opened the block, since the fault only shows at the end of the source.
    if (!blocco.empty()) Errore(inizioBlocco, "variant block not closed");
    chiudiParagrafo();
    s += "\\pard\\plain\\f0\\fs20 " + ChiusuraRTF() + "\r\n";
    return s;
}

}  // namespace vantora::modelli
