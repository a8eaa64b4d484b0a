#include "core/platform/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/platform/memory.h"

namespace vantora {
namespace {

// Unicode code points of bytes 0x80..0x9F in Windows-1252; 0 marks the five
// undefined bytes, which map to the C1 control of the same value.
constexpr char32_t kAlti[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t DaByte(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        const char32_t c = kAlti[b - 0x80];
        return c != 0 ? c : static_cast<char32_t>(b);
    }
    return static_cast<char32_t>(b);
}

int AByte(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        if (kAlti[i] == c) return 0x80 + i;
    }
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return static_cast<int>(c);
    return -1;
}

// Writes the UTF-8 bytes of `c` at `out`; returns the end of what was
// written (at most four bytes).
char* CodificaUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void AppendiUtf8(std::string& out, char32_t c) {
    char b[4];
    out.append(b, CodificaUtf8(c, b));
}

// Decodes one UTF-8 character at s[i]; advances i. Returns -1 for an invalid
// sequence (one byte is consumed).
long ProssimoCarattere(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int n = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        c = b0 & 0x07;
    } else {
        ++i;
        return -1;
    }
    if (i + static_cast<std::size_t>(n) >= s.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(n) + 1;
    return static_cast<long>(c);
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const long c = ProssimoCarattere(utf8, i);
        const int b = c < 0 ? -1 : AByte(static_cast<char32_t>(c));
        out += b < 0 ? kCarattereSostitutivo : static_cast<char>(b);
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char ch : cp1252) AppendiUtf8(out, DaByte(static_cast<unsigned char>(ch)));
    return out;
}

std::size_t LunghezzaCp1252(std::string_view utf8) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        ProssimoCarattere(utf8, i);
        ++n;
    }
    return n;
}

namespace {

// Bytes of UTF-8 that a Windows-1252 byte above 0x7F becomes.
std::size_t ByteUtf8(unsigned char c) { return DaByte(c) < 0x800 ? 2 : 3; }

// Output size and line ends of one stretch of Windows-1252 text that does
// not split a CR LF pair.
std::pair<std::size_t, std::size_t> MisuraRighe(const char* p, const char* const fine) {
    std::size_t byte = 0, righe = 0;
    while (p < fine) {
        const char c = *p++;
        if (c == '\r') {
            if (p < fine && *p == '\n') ++p;
            ++byte;
            ++righe;
        } else if (c == '\n') {
            ++byte;
            ++righe;
        } else {
            byte += static_cast<unsigned char>(c) < 0x80 ? 1 : ByteUtf8(static_cast<unsigned char>(c));
        }
    }
    return {byte, righe};
}

// Converts one such stretch into `out`; returns the end of what was written.
char* ConvertiRighe(const char* p, const char* const fine, char* out) {
    while (p < fine) {
        const char c = *p++;
        if (c == '\r') {
            if (p < fine && *p == '\n') ++p;
            *out++ = '\n';
        } else if (c == '\n') {
            *out++ = '\n';
        } else if (static_cast<unsigned char>(c) < 0x80) {
            *out++ = c;
        } else {
            out = CodificaUtf8(DaByte(static_cast<unsigned char>(c)), out);
        }
    }
    return out;
}

}  // namespace

std::size_t RigheUnite(std::string_view cp1252, std::string& utf8) {
    // Large files (project archives run to hundreds of megabytes) are cut
    // into stretches that end just after a LF, so no CR LF pair is split;
    // each stretch is measured, then converted at its place in the result,
    // on as many threads as there are stretches.
    const char* const inizio = cp1252.data();
    const char* const fine = inizio + cp1252.size();
    constexpr std::size_t kMinimoPerThread = std::size_t{8} << 20;
    const std::size_t thread = std::clamp<std::size_t>(
        std::min<std::size_t>(std::thread::hardware_concurrency(), cp1252.size() / kMinimoPerThread), 1, 16);
    std::vector<const char*> confini{inizio};
    for (std::size_t t = 1; t < thread; ++t) {
        const char* p = inizio + cp1252.size() / thread * t;
        if (p < confini.back()) continue;
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(fine - p));
        if (lf == nullptr) break;
        confini.push_back(static_cast<const char*>(lf) + 1);
    }
    confini.push_back(fine);
    const std::size_t tratti = confini.size() - 1;

    std::vector<std::pair<std::size_t, std::size_t>> misure(tratti);
    const auto perOgniTratto = [&](const auto& lavoro) {
        std::vector<std::thread> altri;
        for (std::size_t k = 1; k < tratti; ++k) {
            try {
                altri.emplace_back(lavoro, k);
            } catch (const std::system_error&) {
                lavoro(k);  // no thread to be had: this one does the stretch
            }
        }
        lavoro(std::size_t{0});
        for (std::thread& t : altri) t.join();
    };
    perOgniTratto([&](std::size_t k) { misure[k] = MisuraRighe(confini[k], confini[k + 1]); });

    std::vector<std::size_t> posizione(tratti + 1, 0);
    std::size_t righe = 0;
    for (std::size_t k = 0; k < tratti; ++k) {
        posizione[k + 1] = posizione[k] + misure[k].first;
        righe += misure[k].second;
    }
    utf8.clear();
    utf8.reserve(posizione[tratti] + 1);
    PagineGrandi(utf8.data(), utf8.capacity());
    utf8.resize(posizione[tratti] + 1);
    perOgniTratto([&](std::size_t k) { (void)ConvertiRighe(confini[k], confini[k + 1], utf8.data() + posizione[k]); });

    // A final line without a line end is a line; an empty remainder is not.
    std::size_t usati = posizione[tratti];
    if (!cp1252.empty() && cp1252.back() != '\r' && cp1252.back() != '\n') {
        utf8[usati++] = '\n';
        ++righe;
    }
    utf8.resize(usati);
    return righe;
}

std::vector<std::string> DividiRighe(std::string_view cp1252) {
    std::string testo;
    const std::size_t n = RigheUnite(cp1252, testo);
    std::vector<std::string> righe;
    righe.reserve(n);
    std::size_t inizio = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t lf = testo.find('\n', inizio);
        righe.emplace_back(testo, inizio, lf - inizio);
        inizio = lf + 1;
    }
    return righe;
}

std::string UnisciRighe(const std::vector<std::string>& righe) {
    std::string out;
    for (const auto& r : righe) {
        out += Utf8ToCp1252(r);
        out += "\r\n";
    }
    return out;
}

std::string Rifila(std::string_view s) {
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(a, b - a));
}

std::string RifilaDestra(std::string_view s) {
    std::size_t b = s.size();
    while (b > 0 && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(0, b));
}

std::string Minuscolo(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string Maiuscolo(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool UgualeSenzaMaiuscole(std::string_view a, std::string_view b) {
    return Minuscolo(a) == Minuscolo(b);
}

}  // namespace vantora
