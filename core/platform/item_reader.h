// Reader of the item streams of the text exchange and archive files.
//
// The files are read as a stream of items separated by commas, blanks (for
// numbers) or line ends; blanks around an item are ignored; an item that
// begins with a double quote runs to the next double quote (commas inside
// stay); numbers use "." whatever the locale and an empty item is 0. A
// format may also skip a line or take a whole line as a text.
//
// Every failure throws ErroreLettura naming the file and the 1-based line,
// so a reader can abandon a file as a whole and leave the model untouched.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/platform/file_block.h"
#include "core/types.h"

namespace vantora {

class ErroreLettura : public std::runtime_error {
public:
    ErroreLettura(std::string file, long riga, const std::string& descrizione);
    const std::string& file() const { return file_; }
    long riga() const { return riga_; }
    const std::string& descrizione() const { return descrizione_; }

private:
    std::string file_;
    long riga_;
    std::string descrizione_;
};

// Reads a whole file as bytes; nullopt when it cannot be opened.
std::optional<std::string> LeggiFileBinario(const std::string& percorso);

// An item read without a fixed type: a number when it reads as one,
// otherwise a text.
struct ItemLibero {
    std::string testo;      // the item as read (quotes removed)
    bool numerico = false;  // true when the whole item reads as a number
    double valore = 0;      // its value when numerico (0 for an empty item)
    bool virgolette = false;

    bool Uguale(std::string_view marcatore) const { return !numerico && testo == marcatore; }
};

class LettoreItem {
public:
    // From Windows-1252 file contents (copied); `nome` names the file in
    // messages.
    LettoreItem(std::string_view contenuto, std::string nome);
    // From the bytes of a file, read where they are.
    LettoreItem(BloccoFile contenuto, std::string nome);
    // Opens and reads a file; throws ErroreLettura when it cannot be opened.
    static LettoreItem DaFile(const std::string& percorso);

    // Typed items. Integers accept a decimal form and round it half to even,
    // as the conversion of a stored number does; a value outside the range
    // or a text that is not a number is a read error.
    Long LeggiLong();
    Integer LeggiInteger();
    Single LeggiSingle();
    double LeggiDouble();
    // A plan position (cm): the double nearest to the item's text, so that
    // a position far from the origin keeps its digits; refused beyond the
    // range of a Single, as every real of the files.
    double LeggiCoordinata();
    // A text item: quoted, or up to the next comma or the line end
    // (surrounding blanks removed).
    std::string LeggiTesto();
    ItemLibero LeggiLibero();

    // Converts a free item where a number is needed (read error for text).
    Long ComeLong(const ItemLibero& item);
    Integer ComeInteger(const ItemLibero& item);
    Single ComeSingle(const ItemLibero& item);
    double ComeCoordinata(const ItemLibero& item);

    // Discards the rest of the current line (a whole line when the previous
    // item ended its line).
    void SaltaRiga();
    // The rest of the current line as a text, whole (commas included).
    std::string LeggiRiga();

    // True when nothing but blank lines is left.
    bool FineFile();
    // 1-based number of the line where the next item starts (or the last).
    long Riga() const { return static_cast<long>(riga_) + 1; }
    // Lines from the one where the next item starts to the end of the file
    // (0 at the end): a bound for a count read from the file before anything
    // is sized from it.
    std::size_t RigheRimaste() const { return riga_ < numRighe_ ? numRighe_ - riga_ : 0; }
    // 1-based number of the line where the last item read began: the line
    // to name when that item's value is refused.
    long RigaUltimoItem() const { return static_cast<long>(rigaItem_) + 1; }
    const std::string& Nome() const { return nome_; }

    // A failure named by the line where the next item starts: right for the
    // structure of the file (an end marker missing, more records than
    // declared), found only when the reader has moved on.
    [[noreturn]] void Errore(const std::string& descrizione) const;
    // A value refused after it was read, named by the line it stands on:
    // `riga` as RigaUltimoItem() gave it right after reading the value.
    [[noreturn]] void ErroreRiga(long riga, const std::string& descrizione) const;
    // The same for the last item read.
    [[noreturn]] void ErroreValore(const std::string& descrizione) const { ErroreRiga(RigaUltimoItem(), descrizione); }

private:
    bool SullaRiga() const { return riga_ < numRighe_; }
    // Moves past the end of the current line (CR LF, LF or CR) to the start
    // of the next one, from anywhere in the current line.
    void Avanza();
    void RichiediDati(const char* cosa);
    // Reads the raw characters of one item; `numero` selects the numeric
    // delimiters (blank ends the item). Sets quoted when the item was quoted.
    // The view points into the file's bytes (Windows-1252).
    std::string_view ItemGrezzo(bool numero, bool& virgolette);
    void DopoItem(const char* p);
    // A numeric item and its value (`tipo` names the expected kind in the
    // message of a malformed number); the view is the item as read.
    std::string_view ItemNumero(double& valore, const char* tipo);
    double NumeroDaTesto(std::string_view t, const char* tipo) const;
    // A number already read, rounded half to even and checked against the
    // range of an integer type.
    double InteroDa(double v, std::string_view t, double minimo, double massimo) const;
    // A number already read, checked against the range of a Single.
    Single SingleDa(double v, std::string_view t) const;
    // The same check, the value kept in double precision.
    double CoordinataDa(double v, std::string_view t) const;

    // The file's bytes, Windows-1252 with its own line ends, read in place:
    // items are views into them, and only a text item becomes a string
    // (UTF-8). Lines end with CR LF, LF or CR; a last line may have no end.
    BloccoFile blocco_;
    const char* dati_ = nullptr;  // blocco_'s bytes
    const char* fine_ = nullptr;  // one past the last byte
    std::size_t numRighe_ = 0;
    const char* pos_ = nullptr;  // the next character to read
    std::size_t riga_ = 0;       // 0-based line of pos_
    std::size_t rigaItem_ = 0;   // line where the last item began
    // A comma was consumed at the end of the current line: the line still
    // holds one empty item.
    bool vuotoPendente_ = false;
    std::string nome_;
};

// The lines of Windows-1252 file contents as DividiRighe counts them: CR LF,
// a lone LF and a lone CR each end one; a last line without its end counts.
std::size_t ContaRighe(std::string_view cp1252);

// The numeric value of a text as the version readers take it: leading blanks
// skipped, reading stops at the first character that cannot continue a
// number ("." decimals, optional sign and exponent); 0 when there is none.
double ValoreIniziale(std::string_view testo);

}  // namespace vantora
