/*
 * Turns RTF text into calls on a DestinazioneRTF: runs of UTF-8 text, each with one character
 * format, then paragraph ends and the end of the document. Leggi makes one forward pass with a
 * stack of group states that "{" copies and "}" drops. Characters gather in buffer_ under the
 * format in force at the first of them, so Scarica must run before the format or the group
 * changes. Text that does not begin with "{\rtf" is read as plain Windows-1252 lines. The Symbol
 * table serves both the reader and CarattereSymbol.
 */
#include "core/rtf_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/platform/text.h"

namespace vantora {
namespace {

// UTF-8 of a code point; the caller passes a valid scalar value.
void AggiungiUtf8(std::string& s, char32_t c) {
    // The lead byte carries the top bits and each following byte six more. U+03C6 gives 0xC0 |
    // 0x0F = 0xCF, then 0x80 | 0x06 = 0x86; U+2264 gives E2 89 A4.
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Unicode of the Symbol font's bytes 0x20..0xFF; 0 where the font has no
// character. The ASCII punctuation and digits the font keeps map to
// themselves.
constexpr std::array<char16_t, 224> kSymbol = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    // 0x80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    // 0xF0
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

// Windows-1252 byte as UTF-8; "?" for the five bytes it leaves undefined.
void AggiungiCp1252(std::string& s, unsigned char b) {
    if (b < 0x80) {
        s += static_cast<char>(b);
        return;
    }
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
        s += kCarattereSostitutivo;
        return;
    }
    const char c = static_cast<char>(b);
    s += Cp1252ToUtf8(std::string_view(&c, 1));
}

// Both letter cases count as digits. The -1 is what tells Simbolo that a \'hh escape is broken.
int ValoreEsadecimale(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// ASCII ranges, independent of the locale: a byte above 0x7F neither continues a control word nor
// counts as a parameter digit.
bool Lettera(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Cifra(char c) { return c >= '0' && c <= '9'; }

// Where the characters of a group go.
enum class Meta {
    Testo,      // the document's text
    Font,       // the font table
    Colori,     // the colour table
    Salta,      // a group whose content is not shown
};

// What "{" saves and "}" restores, the destination included, so groups nested in a skipped one are
// skipped too. The paragraph format and the tab type are kept in Lettore and carry over a group's
// end.
struct StatoGruppo {
    Meta meta = Meta::Testo;
    int font = 0;  // font number (\f)
    FormatoCarattereRTF formato;
    int uc = 1;  // characters of the fallback after \uN
};

// One entry of the font table. With simbolo set, text bytes in this font go through kSymbol
// instead of Windows-1252.
struct FontLetto {
    int numero = 0;
    std::string nome;
    bool simbolo = false;
};

// The destinations whose text is not part of the document.
bool MetaSaltata(std::string_view parola) {
    // Matched whole against the control word. From such a word to the end of its group nothing is
    // shown. "fldinst" drops a field's instruction, while the field's result, not being listed, is
    // read as ordinary text.
    static constexpr std::string_view kSaltate[] = {
        "stylesheet", "info",    "pict",    "object",  "header",  "headerl", "headerr",
        "headerf",    "footer",  "footerl", "footerr", "footerf", "footnote", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "generator", "fldinst", "xmlnstbl", "filetbl",
    };
    return std::find(std::begin(kSaltate), std::end(kSaltate), parola) != std::end(kSaltate);
}

// Serves one reading: stack, tables and counters start empty and are not reset. It holds a view of
// the text and a reference to the destination, so both must outlive Leggi.
class Lettore {
public:
    Lettore(std::string_view testo, DestinazioneRTF& d) : t_(testo), d_(d) {}

    EsitoLetturaRTF Leggi() {
        EsitoLetturaRTF esito;
        // substr stops at the end of the text, so an empty or very short text takes the plain
        // branch.
        if (t_.substr(0, 5) != "{\\rtf") {
            esito.rtf = false;
            LeggiTestoSemplice(esito);
            return esito;
        }
        pila_.push_back(StatoGruppo{});  // the outer group, never closed before the end
        std::size_t i = 1;  // inside the outer group
        const std::size_t n = t_.size();
        while (i < n) {
            const char c = t_[i];
            if (c == '{') {
                Scarica();
                salto_ = 0;
                pila_.push_back(pila_.back());
                ++i;
            } else if (c == '}') {
                // The flush must come before the pop. Characters after "}" take the restored
                // format, and joined to a buffer still in use they would be sent with the closed
                // group's format.
                Scarica();
                salto_ = 0;
                ++i;
                if (pila_.size() > 1) {
                    ChiudiGruppo();
                } else if (SoloFineRiga(i)) {
                    chiusoEsterno_ = true;  // the outer group ends the document
                    break;
                } else {
                    // In "{\rtf1 a}b" the first "}" has no inner group to close and "b" follows,
                    // so the outer state stays on the stack and "b" is still shown, but the text
                    // is reported as unbalanced.
                    esito.equilibrato = false;  // closed too early: read on
                }
            } else if (c == '\\') {
                // The index returned is past the backslash at least, so the loop always advances.
                i = ParolaDiControllo(i + 1);
            } else if (c == '\r' || c == '\n') {
                // Line ends in the source only wrap it: they show nothing and do not count as
                // fallback characters. Paragraphs come from \par or from a backslash before the
                // line end.
                ++i;
            } else {
                Carattere(static_cast<unsigned char>(c));
                ++i;
            }
        }
        // The text ran out with the outer group still open, as in a truncated document. What was
        // read is delivered all the same.
        if (!chiusoEsterno_) esito.equilibrato = false;
        Scarica();
        // Text after the last \par has had no FineParagrafo call. Its paragraph format arrives
        // here, and it is not counted in paragrafi.
        d_.FineDocumento(paragrafo_, Stato().formato);
        esito.paragrafi = paragrafi_;
        return esito;
    }

private:
    // Whether only line ends (or blanks) follow from i on.
    bool SoloFineRiga(std::size_t i) const {
        // A zero byte counts as blank too, so a terminator included in the text's length does not
        // make the document unbalanced.
        for (; i < t_.size(); ++i)
            if (t_[i] != '\r' && t_[i] != '\n' && t_[i] != ' ' && t_[i] != '\0') return false;
        return true;
    }

    // The caller makes sure that an outer state remains. Popping first means that ChiudiFont
    // updates just the groups still open.
    void ChiudiGruppo() {
        StatoGruppo chiuso = std::move(pila_.back());
        pila_.pop_back();
        if (chiuso.meta == Meta::Font) ChiudiFont();  // an entry without its ";"
    }

    StatoGruppo& Stato() { return pila_.back(); }

    // Reads a control word or symbol starting after the backslash; returns
    // the index after it.
    std::size_t ParolaDiControllo(std::size_t i) {
        // For "\fs20 x" the word is "fs", the parameter 20, the one space is taken as the
        // delimiter, and the result is the index of "x".
        const std::size_t n = t_.size();
        if (i >= n) return i;  // a lone backslash at the end
        const char c = t_[i];
        if (!Lettera(c)) return Simbolo(i);
        const std::size_t inizio = i;
        while (i < n && Lettera(t_[i]) && i - inizio < 32) ++i;
        const std::string_view parola = t_.substr(inizio, i - inizio);
        bool conParametro = false;
        long long parametro = 0;
        bool negativo = false;
        // "-" belongs to the parameter only before a digit; otherwise it ends the word and is read
        // as text.
        if (i < n && t_[i] == '-' && i + 1 < n && Cifra(t_[i + 1])) {
            negativo = true;
            ++i;
        }
        const std::size_t cifre = i;
        while (i < n && Cifra(t_[i])) {
            // Digits past the tenth are consumed but not added, so a long number cannot overflow;
            // Limitato later brings the value into range.
            if (i - cifre < 10) parametro = parametro * 10 + (t_[i] - '0');
            ++i;
        }
        if (i > cifre) conParametro = true;
        if (negativo) parametro = -parametro;
        // Just one space is the delimiter. A second one is text, so "\b  x" shows " x".
        if (i < n && t_[i] == ' ') ++i;
        // The data may hold braces and backslashes, which would upset the group stack if they were
        // read. After "\bin5 " the next five bytes are jumped, or fewer where the text ends first.
        if (parola == "bin" && conParametro) {
            // Binary data: skipped whole.
            const auto lunghezza = static_cast<std::size_t>(std::max<long long>(0, parametro));
            return std::min(n, i + lunghezza);
        }
        if (salto_ > 0) {
            // A control word counts as one character of a \uN fallback.
            --salto_;
            return i;
        }
        Parola(parola, conParametro, parametro);
        return i;
    }

    std::size_t Simbolo(std::size_t i) {
        const char c = t_[i];
        switch (c) {
            case '\'': {
                const int alto = i + 1 < t_.size() ? ValoreEsadecimale(t_[i + 1]) : -1;
                const int basso = i + 2 < t_.size() ? ValoreEsadecimale(t_[i + 2]) : -1;
                if (alto < 0 || basso < 0) {
                    // Not two hexadecimal digits: one unknown character,
                    // which takes the one digit there was.
                    if (salto_ > 0) {
                        --salto_;
                    } else {
                        Testo("?");
                    }
                    // A valid first digit is consumed with the quote, anything else is left to be
                    // read as text: "\'4z" shows "?z", and "\'zb" shows "?zb".
                    return i + 1 + (alto >= 0 ? 1 : 0);
                }
                // Going through Carattere gives an escaped byte the same treatment as a literal
                // one: fallback count, font names, Symbol mapping. "\'e8" is 14 * 16 + 8 = 232.
                Carattere(static_cast<unsigned char>(alto * 16 + basso));
                return i + 3;
            }
            case '\\':
            case '{':
            case '}':
                // Sent straight to Carattere, so an escaped brace is text and does not open or
                // close a group.
                Carattere(static_cast<unsigned char>(c));
                return i + 1;
            case '~':
                Speciale(u8"\u00A0");
                return i + 1;
            case '_':
                Speciale(u8"\u2011");
                return i + 1;
            case '-':
                return i + 1;  // optional hyphen: nothing shown
            case '*':
                // Any pending text or surrogate has to go out while the group still counts as
                // text. After that Parola ignores the destination word that follows, even a known
                // one such as \fonttbl.
                Scarica();
                Stato().meta = Meta::Salta;
                return i + 1;
            case '\r':
            case '\n':
                // Acts as \par. With "\r\n" after the backslash, the "\r" ends the paragraph and
                // Leggi skips the "\n", so a single paragraph ends.
                if (salto_ == 0) FineParagrafo();
                return i + 1;
            case '\t':
                Speciale("\t");
                return i + 1;
            default:
                return i + 1;  // unknown symbol: ignored
        }
    }

    void Speciale(const char8_t* utf8) {
        if (salto_ > 0) {
            --salto_;
            return;
        }
        Testo(reinterpret_cast<const char*>(utf8));
    }
    void Speciale(const char* utf8) {
        if (salto_ > 0) {
            --salto_;
            return;
        }
        Testo(utf8);
    }

    // Clamps while the value is still long long, so that narrowing to int cannot wrap:
    // \li9999999999 becomes 32767.
    int Limitato(long long v, int minimo, int massimo) {
        return static_cast<int>(std::clamp<long long>(v, minimo, massimo));
    }

    void Parola(std::string_view w, bool conParametro, long long p) {
        StatoGruppo& s = Stato();
        // Tested first, so that no word inside a skipped group, not even a table or \par, has an
        // effect.
        if (s.meta == Meta::Salta) return;
        // Destinations.
        if (w == "fonttbl") {
            Scarica();
            s.meta = Meta::Font;
            fontInCorso_ = FontLetto{};
            // With no entry open, characters ahead of the first \f of the table are not taken for
            // a font name.
            fontAperto_ = false;
            return;
        }
        if (w == "colortbl") {
            Scarica();
            s.meta = Meta::Colori;
            coloreInCorso_ = ColoreRTF{};
            return;
        }
        if (MetaSaltata(w)) {
            Scarica();
            s.meta = Meta::Salta;
            return;
        }
        // Inside the tables the formatting words mean nothing for the text, so both branches
        // return before the chain below.
        if (s.meta == Meta::Font) {
            ParolaFont(w, p);
            return;
        }
        if (s.meta == Meta::Colori) {
            ParolaColore(w, p);
            return;
        }
        const int valore = Limitato(p, -32768, 32767);
        // A switch word is on alone or with a number other than 0: \b and \b1 turn bold on, \b0
        // turns it off.
        const bool acceso = !conParametro || p != 0;
        // Characters.
        if (w == "par") {
            FineParagrafo();
        } else if (w == "line") {
            // Sends U+2028 as text, so the line breaks within the same paragraph and no paragraph
            // end is reported.
            Testo(reinterpret_cast<const char*>(u8"\u2028"));
        } else if (w == "tab") {
            Testo("\t");
        } else if (w == "u") {
            // Takes p rather than valore, whose clamp at 32767 would spoil the unsigned forms from
            // 32768 to 65535.
            Unicode(p);
        } else if (w == "emdash") {
            Testo(reinterpret_cast<const char*>(u8"\u2014"));
        } else if (w == "endash") {
            Testo(reinterpret_cast<const char*>(u8"\u2013"));
        } else if (w == "bullet") {
            Testo(reinterpret_cast<const char*>(u8"\u2022"));
        } else if (w == "lquote") {
            Testo(reinterpret_cast<const char*>(u8"\u2018"));
        } else if (w == "rquote") {
            Testo(reinterpret_cast<const char*>(u8"\u2019"));
        } else if (w == "ldblquote") {
            Testo(reinterpret_cast<const char*>(u8"\u201C"));
        } else if (w == "rdblquote") {
            Testo(reinterpret_cast<const char*>(u8"\u201D"));
        }
        // Paragraph format.
        else if (w == "pard") {
            paragrafo_ = FormatoParagrafoRTF{};
            tipoTab_ = TipoTabulazioneRTF::Sinistra;
        } else if (w == "ql") {
            paragrafo_.allineamento = AllineamentoRTF::Sinistra;
        } else if (w == "qc") {
            paragrafo_.allineamento = AllineamentoRTF::Centro;
        } else if (w == "qr") {
            paragrafo_.allineamento = AllineamentoRTF::Destra;
        } else if (w == "qj") {
            paragrafo_.allineamento = AllineamentoRTF::Giustificato;
        } else if (w == "li") {
            paragrafo_.rientroSinistro = valore;
        } else if (w == "ri") {
            paragrafo_.rientroDestro = valore;
        } else if (w == "fi") {
            paragrafo_.rientroPrimaRiga = valore;
        } else if (w == "tql") {
            tipoTab_ = TipoTabulazioneRTF::Sinistra;
        } else if (w == "tqr") {
            tipoTab_ = TipoTabulazioneRTF::Destra;
        } else if (w == "tqc") {
            tipoTab_ = TipoTabulazioneRTF::Centro;
        } else if (w == "tx") {
            // The type set by \tql, \tqr or \tqc holds for one stop. "\tqr\tx1136" adds a right
            // stop at 1136 twips (2 cm at 568 per cm), and a bare \tx after it is a left one.
            if (conParametro) paragrafo_.tabulazioni.push_back(TabulazioneRTF{tipoTab_, valore});
            tipoTab_ = TipoTabulazioneRTF::Sinistra;
        }
        // Character format.
        else if (w == "plain") {
            Scarica();
            s.formato = FormatoCarattereRTF{};
            ImpostaFont(s, fontPredefinito_);
        } else if (w == "f") {
            Scarica();
            ImpostaFont(s, valore);
        } else if (w == "fs") {
            Scarica();
            // Sizes are in half-points: a missing, zero or negative number gives 24, which is 12
            // pt.
            s.formato.dimensione = conParametro && valore > 0 ? valore : 24;
        } else if (w == "cf") {
            Scarica();
            // The colour is copied from the table as read so far, so the table must come before
            // the \cf words that use it. An index outside it gives the default colour.
            s.formato.colore = valore >= 0 && static_cast<std::size_t>(valore) < colori_.size()
                                   ? colori_[static_cast<std::size_t>(valore)]
                                   : ColoreRTF{};
        } else if (w == "b") {
            Scarica();
            s.formato.grassetto = acceso;
        } else if (w == "i") {
            Scarica();
            s.formato.corsivo = acceso;
        } else if (w == "ul") {
            Scarica();
            s.formato.sottolineato = acceso;
        } else if (w == "ulnone") {
            Scarica();
            s.formato.sottolineato = false;
        } else if (w == "super") {
            Scarica();
            s.formato.posizione = 1;
        } else if (w == "sub") {
            Scarica();
            s.formato.posizione = -1;
        } else if (w == "nosupersub") {
            Scarica();
            s.formato.posizione = 0;
        } else if (w == "uc") {
            s.uc = Limitato(p, 0, 16);
        } else if (w == "deff") {
            fontPredefinito_ = valore;
            // \deff normally comes before the font table, so the lookup finds no name yet;
            // ChiudiFont fills it in when that font's entry is read.
            ImpostaFont(s, valore);
        }
        // Every other word (\rtf, \ansi, \ansicpg, \deflang, ...) changes
        // nothing that is shown.
    }

    // The number is kept even when no entry has it, with an empty name, so that ChiudiFont can
    // complete the format later. Without a break in the loop, the last entry with the number wins.
    void ImpostaFont(StatoGruppo& s, int numero) {
        s.font = numero;
        s.formato.font.clear();
        s.formato.simbolo = false;
        for (const FontLetto& f : font_) {
            if (f.numero == numero) {
                s.formato.font = f.nome;
                s.formato.simbolo = f.simbolo;
            }
        }
    }

    void ParolaFont(std::string_view w, long long p) {
        if (w == "f") {
            // A new \f also ends an entry that had no ";", which would be lost if fontInCorso_
            // were reset first.
            ChiudiFont();
            fontInCorso_ = FontLetto{};
            fontInCorso_.numero = Limitato(p, -32768, 32767);
            fontAperto_ = true;
        } else if (w == "fcharset") {
            fontInCorso_.simbolo = p == 2;
        }
    }

    void ChiudiFont() {
        // An entry's end can be signalled by ";", by the next \f and by the group's "}". For
        // "{\f1\froman\fcharset2 Symbol;}" the ";" stores font 1, and the "}" then finds nothing
        // open.
        if (!fontAperto_) return;
        fontAperto_ = false;
        std::string nome = Rifila(fontInCorso_.nome);
        fontInCorso_.nome = nome;
        // The name alone is enough, in any letter case, for a table that gives no \fcharset2.
        if (UgualeSenzaMaiuscole(nome, "Symbol")) fontInCorso_.simbolo = true;
        font_.push_back(fontInCorso_);
        // The fonts of the groups already open take the name now known.
        for (StatoGruppo& s : pila_)
            if (s.font == fontInCorso_.numero) ImpostaFont(s, s.font);
    }

    void ParolaColore(std::string_view w, long long p) {
        const int v = Limitato(p, 0, 255);
        if (w == "red") {
            coloreInCorso_.rosso = v;
            // An entry naming any component is an explicit colour, even 0, 0, 0. One made of ";"
            // alone keeps the defaults of ColoreRTF.
            coloreInCorso_.automatico = false;
        } else if (w == "green") {
            coloreInCorso_.verde = v;
            coloreInCorso_.automatico = false;
        } else if (w == "blue") {
            coloreInCorso_.blu = v;
            coloreInCorso_.automatico = false;
        }
    }

    void Unicode(long long p) {
        const int uc = Stato().uc;
        // A number that is no UTF-16 unit shows "?", and its fallback is still skipped so that the
        // character does not appear twice.
        if (p < -32768 || p > 65535) {
            Testo("?");
            salto_ = uc;
            return;
        }
        char32_t c = static_cast<char32_t>(p < 0 ? p + 65536 : p);
        if (c >= 0xD800 && c <= 0xDBFF) {
            // Held until the low half arrives. The fallback between the two halves is dropped by
            // salto_ and does not disturb it.
            altoInAttesa_ = c;
            salto_ = uc;
            return;
        }
        std::string s;
        if (c >= 0xDC00 && c <= 0xDFFF) {
            if (altoInAttesa_ == 0) {
                s = "?";
            } else {
                AggiungiUtf8(s, 0x10000 + ((altoInAttesa_ - 0xD800) << 10) + (c - 0xDC00));
                // Must be cleared before the call to Testo below, which would otherwise put a "?"
                // for an unpaired surrogate in front of the character.
                altoInAttesa_ = 0;
            }
        } else if (c == 0) {
            s = "?";
        } else {
            AggiungiUtf8(s, c);
        }
        Testo(s);
        salto_ = uc;
    }

    // A byte of text (literal or \'xx).
    void Carattere(unsigned char b) {
        StatoGruppo& s = Stato();
        // Comes before everything else, so that a fallback character reaches neither a table nor
        // the test for an unpaired surrogate.
        if (salto_ > 0) {
            --salto_;
            return;
        }
        switch (s.meta) {
            case Meta::Salta:
                return;
            case Meta::Font:
                if (b == ';') {
                    ChiudiFont();
                } else if (fontAperto_) {
                    AggiungiCp1252(fontInCorso_.nome, b);
                }
                return;
            case Meta::Colori:
                if (b == ';') {
                    // The position in the table is the number \cf uses, so an empty entry is
                    // stored as well to keep the later ones in place.
                    colori_.push_back(coloreInCorso_);
                    coloreInCorso_ = ColoreRTF{};
                }
                return;
            case Meta::Testo:
                break;
        }
        if (altoInAttesa_ != 0) {
            buffer_ += '?';  // a high surrogate without its pair
            altoInAttesa_ = 0;
        }
        if (b < 0x20 && b != '\t') return;  // control bytes show nothing
        if (buffer_.empty()) formatoBuffer_ = s.formato;
        if (b == '\t') {
            buffer_ += '\t';
        } else if (s.formato.simbolo) {
            // Row 0x20 is index 0 of the table. "\'b3" in a Symbol font reads index 0x93, U+2265
            // (greater-or-equal).
            const char16_t u = b >= 0x20 ? kSymbol[b - 0x20] : 0;
            if (u == 0) {
                buffer_ += kCarattereSostitutivo;
            } else {
                AggiungiUtf8(buffer_, u);
            }
        } else if (b < 0x80) {
            buffer_ += static_cast<char>(b);
        } else {
            AggiungiCp1252(buffer_, b);
        }
    }

    // Text already in UTF-8, in the current format.
    void Testo(std::string_view utf8) {
        StatoGruppo& s = Stato();
        // Simbolo can call this inside a font or colour table, where a shown character has no
        // place.
        if (s.meta != Meta::Testo) return;
        if (altoInAttesa_ != 0) {
            if (buffer_.empty()) formatoBuffer_ = s.formato;
            buffer_ += '?';
            altoInAttesa_ = 0;
        }
        if (buffer_.empty()) formatoBuffer_ = s.formato;
        buffer_ += utf8;
    }

    void Scarica() {
        // A high surrogate still waiting cannot be completed across a flush, so it becomes "?" in
        // the run being sent.
        if (altoInAttesa_ != 0 && Stato().meta == Meta::Testo) {
            if (buffer_.empty()) formatoBuffer_ = Stato().formato;
            buffer_ += '?';
            altoInAttesa_ = 0;
        }
        // The destination gets no empty runs, so a TestoRTF("", ...) in a document changes the
        // format without a call.
        if (buffer_.empty()) return;
        d_.Testo(buffer_, formatoBuffer_);
        buffer_.clear();
    }

    void FineParagrafo() {
        // Needed for the backslash and line end form, which arrives from Simbolo without the
        // destination checks of Parola.
        if (Stato().meta != Meta::Testo) return;
        // The paragraph's text must reach the destination before its end. paragrafo_ is left as it
        // is, so the next paragraph inherits it until \pard.
        Scarica();
        d_.FineParagrafo(paragrafo_, Stato().formato);
        ++paragrafi_;
    }

    void LeggiTestoSemplice(EsitoLetturaRTF& esito) {
        // The group stack is empty on this path, so Stato() must not be used; every run has this
        // default format.
        FormatoCarattereRTF f;
        std::string riga;
        std::size_t i = 0;
        const std::size_t n = t_.size();
        while (i < n) {
            const auto b = static_cast<unsigned char>(t_[i]);
            if (b == '\r' || b == '\n') {
                if (!riga.empty()) d_.Testo(riga, f);
                riga.clear();
                d_.FineParagrafo(paragrafo_, f);
                ++esito.paragrafi;
                // "\r\n" counts as one line end, a lone "\r" or "\n" also as one. "a\r\n\r\nb"
                // gives two paragraph ends, the second for an empty line, and "b" is left to
                // FineDocumento.
                i += (b == '\r' && i + 1 < n && t_[i + 1] == '\n') ? 2 : 1;
                continue;
            }
            AggiungiCp1252(riga, b);
            ++i;
        }
        if (!riga.empty()) d_.Testo(riga, f);
        d_.FineDocumento(paragrafo_, f);
    }

    std::string_view t_;
    DestinazioneRTF& d_;
    std::vector<StatoGruppo> pila_;
    std::vector<FontLetto> font_;
    std::vector<ColoreRTF> colori_;
    FontLetto fontInCorso_;
    bool fontAperto_ = false;
    ColoreRTF coloreInCorso_;
    // The \deff number, to which \plain returns.
    int fontPredefinito_ = 0;
    FormatoParagrafoRTF paragrafo_;
    TipoTabulazioneRTF tipoTab_ = TipoTabulazioneRTF::Sinistra;
    std::string buffer_;
    // Has meaning only while buffer_ is not empty.
    FormatoCarattereRTF formatoBuffer_;
    int salto_ = 0;
    // High surrogate waiting for its low half, 0 when there is none.
    char32_t altoInAttesa_ = 0;
    std::size_t paragrafi_ = 0;
    bool chiusoEsterno_ = false;
};

}  // namespace

EsitoLetturaRTF LeggiRTF(std::string_view testo, DestinazioneRTF& destinazione) {
    Lettore l(testo, destinazione);
    return l.Leggi();
}

std::string CarattereSymbol(unsigned char byte) {
    std::string s;
    const char16_t u = byte >= 0x20 ? kSymbol[byte - 0x20] : 0;
    if (u == 0) {
        s += kCarattereSostitutivo;
    } else {
        AggiungiUtf8(s, u);
    }
    return s;
}

}  // namespace vantora
