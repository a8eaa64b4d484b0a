// Reader of the RTF documents that the program writes (core/rtf.h): a
// tokenizer and a state machine that hand the text, in runs of one
// character format, and the paragraphs, with their format, to a sink. The
// sink builds whatever shows the document.
//
// Read: the header words (\rtf1 \ansi \ansicpg1252 \deff \deflang), the font
// table (a font with \fcharset2 is the Symbol font: its bytes become the
// Unicode Greek letters and symbols), the colour table, \plain \f \fs \cf
// \b \i \ul \ulnone \super \sub \nosupersub, \par \pard \line \tab, the tab
// stops \tql \tqr \tqc \tx, \ql \qc \qr \qj \li \ri \fi, groups, \'xx
// (Windows-1252), \uN with \ucN, and a few character words (\~ \_ \emdash
// \endash \bullet \lquote \rquote \ldblquote \rdblquote). Groups starting
// with \* and the tables that hold no text (\stylesheet, \info, \pict ...)
// are skipped; other control words are ignored; a byte above 127 in the text
// is read as Windows-1252. Character formats hold within their group;
// paragraph formats, tab stops included, hold until \pard.
//
// Damaged input never stops the reader: what was read is handed over, a
// group left open ends with the text, a "}" with no group open is ignored,
// and a character out of range (\'xx without two hexadecimal digits or
// naming a byte Windows-1252 leaves undefined, \uN outside -32768..65535 or
// an unpaired surrogate) becomes "?". A text that does not start with
// "{\rtf" is taken as plain text, one paragraph a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantora {

struct ColoreRTF {
    int rosso = 0;
    int verde = 0;
    int blu = 0;
    bool automatico = true;  // no colour given: the default text colour
    bool operator==(const ColoreRTF&) const = default;
};

struct FormatoCarattereRTF {
    std::string font;        // name from the font table; empty when unknown
    bool simbolo = false;    // a Symbol-font run, already mapped to Unicode
    int dimensione = 24;     // half-points
    ColoreRTF colore;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    int posizione = 0;  // 1 superscript, -1 subscript
    bool operator==(const FormatoCarattereRTF&) const = default;
};

enum class AllineamentoRTF { Sinistra, Centro, Destra, Giustificato };
enum class TipoTabulazioneRTF { Sinistra, Centro, Destra };

struct TabulazioneRTF {
    TipoTabulazioneRTF tipo = TipoTabulazioneRTF::Sinistra;
    long posizione = 0;  // twips from the left margin
    bool operator==(const TabulazioneRTF&) const = default;
};

struct FormatoParagrafoRTF {
    AllineamentoRTF allineamento = AllineamentoRTF::Sinistra;
    long rientroSinistro = 0;   // twips
    long rientroDestro = 0;     // twips
    long rientroPrimaRiga = 0;  // twips, negative for a hanging indent
    std::vector<TabulazioneRTF> tabulazioni;  // in the order given
    bool operator==(const FormatoParagrafoRTF&) const = default;
};

// Receives the document in reading order.
class DestinazioneRTF {
public:
    virtual ~DestinazioneRTF() = default;
    // Text in one format, UTF-8: "\t" stands for a tab, U+2028 for a line
    // break inside the paragraph; never a paragraph end.
    virtual void Testo(std::string_view utf8, const FormatoCarattereRTF& formato) = 0;
    // The current paragraph ends (\par), with its format and the character
    // format of its end mark (which sets the height of an empty paragraph).
    virtual void FineParagrafo(const FormatoParagrafoRTF& formato, const FormatoCarattereRTF& marca) = 0;
    // The text ends; the last paragraph (after the last \par, possibly
    // empty) has this format.
    virtual void FineDocumento(const FormatoParagrafoRTF& formato, const FormatoCarattereRTF& marca) = 0;
};

struct EsitoLetturaRTF {
    bool rtf = true;          // false: the text was read as plain text
    bool equilibrato = true;  // every group closed, none closed twice
    std::size_t paragrafi = 0;  // paragraph ends read (\par)
};

EsitoLetturaRTF LeggiRTF(std::string_view testo, DestinazioneRTF& destinazione);

// The Unicode character (UTF-8) of a byte of the Symbol font; "?" for the
// bytes the font leaves empty.
std::string CarattereSymbol(unsigned char byte);

}  // namespace vantora
