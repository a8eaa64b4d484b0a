#include <gtest/gtest.h>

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
