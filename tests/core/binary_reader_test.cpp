/*
 * Checks a reader of little-endian binary data in two modes: items that follow each other byte by
 * byte, and items that each start a record of fixed length. The helpers build the input in memory
 * as byte strings, so nearly every expected value can be worked out from the literals beside it.
 * Each read moves the reader on, so the expectations in a test depend on the order of the calls
 * before them. The failure cases run from a table and check what the thrown error carries as well
 * as its type.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "core/platform/binary_reader.h"
#include "tests/support/temp_dir.h"

using namespace vantora;

namespace {

// Shifts the lowest byte out first, so the bytes don't depend on the host's byte order: 42 gives
// 2A 00 00 00.
std::string Le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// Built from a list of chars, so a zero byte stays in the string: 3 gives 03 00.
std::string Le16(std::uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// One item at the start of a record of n bytes, the rest filled.
std::string Record(const std::string& item, std::size_t n = 252) { return item + std::string(n - item.size(), '\xCD'); }

}  // namespace

TEST(LettoreBinario, SequentialItemsFollowEachOther) {
    // The casts to unsigned keep the two's complement bits, so -7 is written as F9 FF FF FF.
    const std::string dati = Le32(static_cast<std::uint32_t>(-7)) + Le16(static_cast<std::uint16_t>(-2)) +
                             Le32(std::bit_cast<std::uint32_t>(2.5f)) + "Citt\xE0  " + Le16(3) + "a,b" + "XY";
    LettoreBinario r(dati, "vecchio.vtr");
    EXPECT_FALSE(r.PerRecord());
    EXPECT_EQ(r.LeggiLong(), -7);
    EXPECT_EQ(r.LeggiInteger(), -2);
    EXPECT_EQ(r.LeggiSingle(), 2.5f);
    EXPECT_EQ(r.LeggiTestoFisso(7), "Città  ");  // Windows-1252 in, UTF-8 out, blanks kept
    EXPECT_EQ(r.LeggiTestoVariabile(), "a,b");
    // Counts bytes of the input, not of the text returned: the fixed text takes 7 here though its
    // UTF-8 form has 8, and the variable text takes 2 for its length plus 3.
    EXPECT_EQ(r.Posizione(), 4u + 2 + 4 + 7 + 5);
    EXPECT_EQ(r.LeggiByte(2), "XY");
    EXPECT_EQ(r.ByteRimasti(), 0u);
}

TEST(LettoreBinario, ByRecordsEveryItemStartsItsOwnRecord) {
    // Record pads to 252 bytes by default, which has to match kRecordVecchio, or the items after
    // the first would be looked for in the wrong place.
    const std::string dati = Record("VERSIONE 5     ") + Record(Le32(42)) + Record(Le16(4) + "nome") + Record("") +
                             Record(Le32(std::bit_cast<std::uint32_t>(-1.0f)));
    LettoreBinario r(dati, "stra.geo", LettoreBinario::kRecordVecchio);
    EXPECT_TRUE(r.PerRecord());
    EXPECT_EQ(r.Record(), 1);
    EXPECT_EQ(r.LeggiTestoFisso(15), "VERSIONE 5     ");
    EXPECT_EQ(r.Record(), 2);
    // The record about to be read counts as remaining: 2 to 5 makes four.
    EXPECT_EQ(r.RecordRimasti(), 4u);
    EXPECT_EQ(r.LeggiLong(), 42);
    EXPECT_EQ(r.LeggiTestoVariabile(), "nome");
    r.Salta(1);
    EXPECT_EQ(r.Record(), 5);
    EXPECT_EQ(r.LeggiSingle(), -1.0f);
    // Records count from 1, and going back is allowed.
    r.VaiARecord(2);
    EXPECT_EQ(r.LeggiLong(), 42);
}

TEST(LettoreBinario, LastRecordMayLackItsUnusedTail) {
    // The item lies whole in the file; the unused rest of its record does not.
    const std::string dati = Record(Le32(1)) + Le32(2);
    // The data is 252 + 4 = 256 bytes, and the short second record still counts as one.
    LettoreBinario r(dati, "corto.str", 252);
    EXPECT_EQ(r.RecordRimasti(), 2u);
    EXPECT_EQ(r.LeggiLong(), 1);
    EXPECT_EQ(r.LeggiLong(), 2);
    EXPECT_EQ(r.RecordRimasti(), 0u);
}

TEST(LettoreBinario, ReadErrorsNameFileAndRecordOrByte) {
    struct Caso {
        const char* nome;
        std::string dati;
        std::size_t record;
        // 0 three Longs, 1 a 300-byte record, 2 a variable text, 3 skip 3
        // records, 4 go to record 0.
        int azione;
        // Where the failed call began: a record counted from 1, or a byte offset counted from 0.
        // The sequential case expects 8, after two Longs, though two more bytes follow; a skip
        // that fails reports the record it started from.
        long posizione;
        bool perRecord;
    } casi[] = {
        {"end of file at record 3", Record(Le32(1)) + Record(Le32(2)) + Le16(7), 252, 0, 3, true},
        {"item longer than a record", Record(""), 252, 1, 1, true},
        {"variable text beyond its record", Record(Le16(251) + std::string(250, 'x')), 252, 2, 1, true},
        {"variable text beyond the file", Le16(10) + "abc", 0, 2, 0, false},
        {"skip beyond the end", Record("") + Record(""), 252, 3, 1, true},
        {"sequential end of file at byte 8", Le32(1) + Le32(2) + "ab", 0, 0, 8, false},
        {"record 0 does not exist", Record(""), 252, 4, 1, true},
    };
    for (const auto& c : casi) {
        // A record length of 0 selects sequential reading.
        LettoreBinario r(c.dati, "vecchio.str", c.record);
        try {
            switch (c.azione) {
                case 0:
                    r.LeggiLong();
                    r.LeggiLong();
                    r.LeggiLong();
                    break;
                case 1: r.LeggiByte(300); break;
                case 2: r.LeggiTestoVariabile(); break;
                case 3: r.Salta(3); break;
                case 4: r.VaiARecord(0); break;
            }
            // Reached only when nothing was thrown; it doesn't end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << c.nome << ": no error";
        } catch (const ErroreLetturaBinaria& e) {
            EXPECT_EQ(e.file(), "vecchio.str") << c.nome;
            EXPECT_EQ(e.riga(), c.posizione) << c.nome;
            EXPECT_EQ(e.PerRecord(), c.perRecord) << c.nome;
            const std::string atteso = std::string(c.perRecord ? "record " : "byte ") + std::to_string(c.posizione);
            EXPECT_NE(std::string(e.what()).find(atteso), std::string::npos) << c.nome << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("vecchio.str"), std::string::npos) << c.nome;
        }
    }
}

TEST(LettoreBinario, ReadErrorIsAnErroreLettura) {
    LettoreBinario r("", "vuoto.str", 252);
    // EXPECT_THROW also accepts a derived type, so this holds for callers that catch only the base
    // class.
    EXPECT_THROW(r.LeggiLong(), ErroreLettura);
    EXPECT_THROW(LettoreBinario::DaFile("/nonexistent/folder/file.str", 252), ErroreLettura);
}

TEST(LettoreBinario, ReadsAFile) {
    test::CartellaTemporanea dir;
    const auto p = dir.scrivi("a.bin", Record(Le32(5), 252));
    LettoreBinario r = LettoreBinario::DaFile(p.string(), 252);
    EXPECT_EQ(r.Nome(), p.string());
    EXPECT_EQ(r.LeggiLong(), 5);
}
