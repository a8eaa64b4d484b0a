// Text at the file boundary: the system's files are single-byte Windows-1252
// with CR LF line ends; inside the program every text is UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantora {

// The one character written for a character that Windows-1252 cannot hold.
inline constexpr char kCarattereSostitutivo = '?';

// UTF-8 -> Windows-1252. Invalid UTF-8 sequences and characters without a
// Windows-1252 form become kCarattereSostitutivo.
std::string Utf8ToCp1252(std::string_view utf8);

// Windows-1252 -> UTF-8. The five undefined bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control characters of the same value, so that every
// byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view cp1252);

// Number of Windows-1252 characters of a UTF-8 text.
std::size_t LunghezzaCp1252(std::string_view utf8);

// Splits Windows-1252 file contents into UTF-8 lines. CR LF, a lone LF and a
// lone CR all end a line; a final line without a line end is kept, an empty
// remainder after the last line end is not a line.
std::vector<std::string> DividiRighe(std::string_view cp1252);

// The same lines in one piece: Windows-1252 file contents as UTF-8 where
// every line, the last one included, ends with a single LF (CR LF, a lone LF
// and a lone CR all become one LF; a final line without a line end gets
// one). Returns the number of lines, the count DividiRighe gives.
std::size_t RigheUnite(std::string_view cp1252, std::string& utf8);

// Joins UTF-8 lines into Windows-1252 file contents, each line ended by CR LF.
std::string UnisciRighe(const std::vector<std::string>& righe);

// Trims blanks (space, tab) at both ends.
std::string Rifila(std::string_view s);
std::string RifilaDestra(std::string_view s);

// ASCII lower/upper case; other characters are left as they are.
std::string Minuscolo(std::string_view s);
std::string Maiuscolo(std::string_view s);
bool UgualeSenzaMaiuscole(std::string_view a, std::string_view b);

// A text field of fixed length n (the String*n of the records): it always
// holds exactly N Windows-1252 characters, blank-padded on the right when a
// shorter text is assigned and cut when a longer one is. The count is made on
// the Windows-1252 form, never on UTF-8 bytes.
template <std::size_t N>
class TestoFisso {
public:
    TestoFisso() : testo_(N, ' ') {}
    TestoFisso(std::string_view utf8) { assegna(utf8); }  // NOLINT: implicit like a string assignment
    TestoFisso(const char* utf8) { assegna(utf8); }       // NOLINT

    TestoFisso& operator=(std::string_view utf8) {
        assegna(utf8);
        return *this;
    }
    TestoFisso& operator=(const char* utf8) {
        assegna(utf8);
        return *this;
    }

    // The whole padded text, UTF-8.
    const std::string& str() const { return testo_; }
    operator const std::string&() const { return testo_; }  // NOLINT
    // The text without leading and trailing blanks.
    std::string rifilato() const { return Rifila(testo_); }
    // The stored single-byte form: exactly N bytes.
    std::array<char, N> byte() const {
        std::array<char, N> out{};
        const std::string b = Utf8ToCp1252(testo_);
        for (std::size_t i = 0; i < N; ++i) out[i] = i < b.size() ? b[i] : ' ';
        return out;
    }
    // Builds the field from N stored bytes.
    static TestoFisso daByte(const char* p) {
        TestoFisso t;
        t.testo_ = Cp1252ToUtf8(std::string_view(p, N));
        return t;
    }
    static constexpr std::size_t lunghezza = N;

    bool operator==(const TestoFisso& o) const { return testo_ == o.testo_; }
    bool operator!=(const TestoFisso& o) const { return testo_ != o.testo_; }

private:
    void assegna(std::string_view utf8) {
        std::string b = Utf8ToCp1252(utf8);
        b.resize(N, ' ');
        testo_ = Cp1252ToUtf8(b);
    }
    std::string testo_;
};

using Testo10 = TestoFisso<10>;
using Testo40 = TestoFisso<40>;

}  // namespace vantora
