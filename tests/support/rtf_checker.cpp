/*
 * Scans an RTF text once from left to right and stops at the first fault, returned as a message
 * with its offset, or as an empty string when there is none. ErroreRTF does the scan, keeping the
 * reading position and the depth of open groups, and each branch moves past one complete token, so
 * escaped characters are not taken for groups. The two functions that return an AssertionResult
 * run it in fragment or document mode and turn its string into a test outcome.
 */
#include "tests/support/rtf_checker.h"

#include <algorithm>
#include <iterator>

namespace vantora::test {
namespace {

// The control words the program writes.
constexpr std::string_view kParoleNote[] = {
    "rtf",  "ansi",  "ansicpg", "deff",  "deflang", "fonttbl", "f",       "fswiss", "froman", "fcharset",
    "colortbl", "red", "green",  "blue",  "plain",   "fs",      "cf",      "b",      "ul",     "ulnone",
    "par",  "pard",  "tab",     "tql",   "tqr",     "tqc",     "tx",      "super",  "sub",    "nosupersub",
    "qj",   "ql",    "qr",      "qc",
    // A character without a Windows-1252 form: \uN and its "?".
    "u",
    // Page set-up of the calculation report.
    "paperw", "paperh", "margl", "margr", "margt", "margb",
};

// Plain ASCII ranges, so the result does not change with the process locale as std::isalpha's may.
bool Lettera(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Cifra(char c) { return c >= '0' && c <= '9'; }
bool Esadecimale(char c) { return Cifra(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The excerpt is up to 40 bytes, starting 20 before the fault: for pos 50 it covers offsets 30 to
// 69. `pos` may equal the text's size, as for a group left open, but must not pass it by more than
// 20, or substr throws.
std::string Errore(std::string_view rtf, std::size_t pos, const std::string& testo) {
    const std::size_t da = pos > 20 ? pos - 20 : 0;
    const std::string_view contesto = rtf.substr(da, 40);
    return "offset " + std::to_string(pos) + ": " + testo + " (near \"" + std::string(contesto) + "\")";
}

}  // namespace

std::string ErroreRTF(std::string_view rtf, bool documento) {
    // A digit after the six characters would make another version number: "{\rtf10" is refused,
    // "{\rtf1\ansi" goes on.
    if (documento && (rtf.substr(0, 6) != "{\\rtf1" || (rtf.size() > 6 && Cifra(rtf[6]))))
        return Errore(rtf, 0, "a document must start with {\\rtf1");

    long profondita = 0;
    std::size_t i = 0;
    while (i < rtf.size()) {
        const char c = rtf[i];
        // Plain char may be signed: 0xE8 would then be -24 and be reported as a control character
        // instead of a byte above 0x7F.
        const auto b = static_cast<unsigned char>(c);
        if (c == '{') {
            ++profondita;
            ++i;
        } else if (c == '}') {
            // Tested at each brace, not just at the end, so "}{" fails although its counts
            // balance.
            if (--profondita < 0) return Errore(rtf, i, "'}' without a matching '{'");
            ++i;
            // Closing the outer group settles a document here, whether it is accepted or has text
            // left over; a fragment may return to depth 0 many times and goes on.
            if (documento && profondita == 0) {
                const std::string_view resto = rtf.substr(i);
                if (resto.find_first_not_of("\r\n") != std::string_view::npos)
                    return Errore(rtf, i, "text after the end of the document");
                return {};
            }
        } else if (c == '\\') {
            // From here on the character after the backslash can be read.
            if (i + 1 >= rtf.size()) return Errore(rtf, i, "backslash at the end of the text");
            const char n = rtf[i + 1];
            if (Lettera(n)) {
                // Control word: letters, an optional signed number, a delimiter.
                std::size_t j = i + 1;
                while (j < rtf.size() && Lettera(rtf[j])) ++j;
                const std::string_view parola = rtf.substr(i + 1, j - i - 1);
                if (parola.size() > 32) return Errore(rtf, i, "control word longer than 32 letters");
                if (std::find(std::begin(kParoleNote), std::end(kParoleNote), parola) == std::end(kParoleNote))
                    return Errore(rtf, i, "unknown control word \\" + std::string(parola));
                // Stays false for a word without digits, so "\par." is accepted, its full stop
                // being text, while "\fs18.5" is refused below.
                bool numero = false;
                if (j < rtf.size() && rtf[j] == '-') {
                    if (j + 1 >= rtf.size() || !Cifra(rtf[j + 1]))
                        return Errore(rtf, j, "'-' after \\" + std::string(parola) + " without digits");
                    ++j;
                }
                const std::size_t inizioCifre = j;
                while (j < rtf.size() && Cifra(rtf[j])) ++j;
                if (j > inizioCifre) {
                    numero = true;
                    // The digit count is tested first, so std::stoll gets at most 10 digits and
                    // cannot overflow. The sign is left out: 2147483647 passes with or without a
                    // minus, 2147483648 does not.
                    if (j - inizioCifre > 10 || std::stoll(std::string(rtf.substr(inizioCifre, j - inizioCifre))) >
                                                        2147483647LL)
                        return Errore(rtf, i, "parameter of \\" + std::string(parola) + " out of range");
                }
                if (parola == "u") {
                    // One fallback character, never a control word or a
                    // brace (a reader that knows \u would skip them).
                    if (!numero) return Errore(rtf, i, "\\u without its number");
                    const long long n = std::stoll(std::string(rtf.substr(i + 2, j - i - 2)));
                    if (n < -32768 || n > 65535) return Errore(rtf, i, "parameter of \\u out of range");
                    if (j < rtf.size() && rtf[j] == ' ') ++j;  // the delimiter
                    if (j >= rtf.size() || rtf[j] == '\\' || rtf[j] == '{' || rtf[j] == '}')
                        return Errore(rtf, i, "\\u without its fallback character");
                    i = j + 1;
                    continue;
                }
                if (j < rtf.size()) {
                    if (rtf[j] == ' ') {
                        // One blank is taken; a second one is text.
                        ++j;  // the delimiting blank belongs to the word
                    } else if (numero && (rtf[j] == '.' || rtf[j] == ',')) {
                        return Errore(rtf, j, "parameter of \\" + std::string(parola) +
                                                  " is not a whole number: the fraction would show as text");
                    }
                }
                i = j;
            } else if (n == '\'') {
                if (i + 3 >= rtf.size() || !Esadecimale(rtf[i + 2]) || !Esadecimale(rtf[i + 3]))
                    return Errore(rtf, i, "\\' needs two hexadecimal digits");
                i += 4;
            // "\\ " (the control symbol of a blank) follows "\\tab" in the
            // report's parameter lines.
            } else if (std::string_view("\\{}~-_*|:\r\n ").find(n) != std::string_view::npos) {
                // Both characters are skipped together, so the brace of "\{" does not change the
                // depth.
                i += 2;
            } else {
                return Errore(rtf, i, std::string("unknown control symbol \\") + n);
            }
        } else if (b > 0x7F) {
            return Errore(rtf, i, "byte above 0x7F in the text: non-ASCII characters must be written \\'hh");
        } else if (b < 0x20 && c != '\r' && c != '\n' && c != '\t') {
            return Errore(rtf, i, "control character in the text");
        } else {
            ++i;
        }
    }
    if (profondita > 0) return Errore(rtf, rtf.size(), std::to_string(profondita) + " group(s) not closed");
    if (documento) return Errore(rtf, rtf.size(), "the document has no closing '}'");
    return {};
}

::testing::AssertionResult FrammentoRTFValido(std::string_view rtf) {
    // An empty message means success, so every fault returned by ErroreRTF must have some text.
    const std::string e = ErroreRTF(rtf, false);
    if (e.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << e << "\nin: " << rtf;
}

::testing::AssertionResult DocumentoRTFValido(std::string_view rtf) {
    const std::string e = ErroreRTF(rtf, true);
    if (e.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << e << "\nin: " << rtf;
}

}  // namespace vantora::test
