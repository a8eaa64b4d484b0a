#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/platform/text.h"

using namespace vantora;

TEST(Cp1252, RoundTripOfEveryByte) {
    std::string tutti;
    for (int b = 0; b < 256; ++b) tutti += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(tutti)), tutti);
}

TEST(Cp1252, KnownCharacters) {
    struct Caso {
        const char* utf8;
        const char* cp1252;
    } casi[] = {
        {"Profondit\xC3\xA0", "Profondit\xE0"},  // à
        {"\xE2\x82\xAC", "\x80"},                 // euro sign
        {"20\xC2\xB0", "20\xB0"},                 // degree sign
        {"\xE2\x80\x9Cx\xE2\x80\x9D", "\x93x\x94"},
        {"\xCE\xB1", "?"},                        // Greek alpha: no Windows-1252 form
        {"\xFF", "?"},                            // invalid UTF-8
        {"\xC3", "?"},                            // truncated sequence
    };
    for (const auto& c : casi) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

TEST(Righe, LineEndsAndJoin) {
    EXPECT_EQ(DividiRighe("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(DividiRighe("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(DividiRighe(""), std::vector<std::string>{});
    EXPECT_EQ(UnisciRighe({"Profondit\xC3\xA0", ""}), "Profondit\xE0\r\n\r\n");
}

// Large contents are converted in stretches on several threads: the result
// is the one-byte-at-a-time conversion whatever the line ends and the
// characters that fall at a stretch boundary, a line longer than a stretch
// included.
TEST(Righe, LargeContentsJoinedAsByteByByte) {
    std::string cp1252;
    std::uint32_t seme = 12345;
    const char* fini[] = {"\r\n", "\n", "\r", "\r\n\r\n"};
    while (cp1252.size() < (std::size_t{40} << 20)) {
        seme = seme * 1103515245u + 12345u;
        const std::size_t lunghezza = (seme >> 16) % 40;
        for (std::size_t i = 0; i < lunghezza; ++i)
            cp1252 += static_cast<char>(i % 11 == 3 ? '\x80' : i % 13 == 5 ? '\xE0' : 'a' + static_cast<char>(i % 26));
        cp1252 += fini[(seme >> 8) % 4];
        if (cp1252.size() > (std::size_t{20} << 20) && cp1252.size() < (std::size_t{20} << 20) + 64)
            cp1252 += std::string(std::size_t{9} << 20, 'x') + "\xE0\r\n";  // longer than a stretch
    }
    cp1252 += "ultima";  // no line end

    std::string atteso;
    std::size_t righeAttese = 0;
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const char c = cp1252[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
            atteso += '\n';
            ++righeAttese;
        } else {
            atteso += Cp1252ToUtf8(std::string_view(&c, 1));
        }
    }
    atteso += '\n';
    ++righeAttese;

    std::string utf8;
    EXPECT_EQ(RigheUnite(cp1252, utf8), righeAttese);
    EXPECT_TRUE(utf8 == atteso) << "sizes " << utf8.size() << " and " << atteso.size();
    // A content that ends with a lone CR at the end of a stretch.
    EXPECT_EQ(RigheUnite(std::string(std::size_t{17} << 20, 'b') + "\r", utf8), 1u);
    EXPECT_EQ(utf8.size(), (std::size_t{17} << 20) + 1);
}

TEST(TestoFisso, PadsAndCutsOnSingleByteCharacters) {
    Testo10 t = "TRV";
    EXPECT_EQ(t.str(), "TRV       ");
    EXPECT_EQ(t.rifilato(), "TRV");
    // Ten characters of which one is two UTF-8 bytes: kept whole.
    t = "Profondit\xC3\xA0XYZ";
    EXPECT_EQ(t.str(), "Profondit\xC3\xA0");
    EXPECT_EQ(LunghezzaCp1252(t.str()), 10u);
    const auto b = t.byte();
    EXPECT_EQ(std::string(b.begin(), b.end()), "Profondit\xE0");
    EXPECT_EQ(Testo10::daByte("PLN 1     ").rifilato(), "PLN 1");
    EXPECT_EQ(Testo40().str(), std::string(40, ' '));
}
