/*
 * Pins down the byte layout of stored soils, stratigraphies and layers, and the comparisons
 * between such records. Records are filled with distinct values, turned into byte arrays by
 * FormaMemorizzata and checked at fixed offsets, then rebuilt with the DaByte functions and
 * compared with the originals. The comparison tests alter a copy and check whether the difference
 * counts. A change of field order, width or padding breaks the offsets here and the reading of
 * data already stored.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/model.h"
#include "core/stored_forms.h"

using namespace vantora;

namespace {

// Builds the value from single bytes, low byte first, so the check does not depend on the byte
// order of the machine. The array must still hold four bytes from pos on.
template <std::size_t N>
std::uint32_t U32(const std::array<std::uint8_t, N>& b, std::size_t pos) {
    // The casts come before the shifts because a byte is promoted to int, and a high byte shifted
    // by 24 would reach the sign bit.
    return static_cast<std::uint32_t>(b[pos]) | static_cast<std::uint32_t>(b[pos + 1]) << 8 |
           static_cast<std::uint32_t>(b[pos + 2]) << 16 | static_cast<std::uint32_t>(b[pos + 3]) << 24;
}

template <std::size_t N>
std::string Testo(const std::array<std::uint8_t, N>& b, std::size_t pos, std::size_t n) {
    // The explicit length keeps zero bytes in the result, so text padded with zeros instead of
    // blanks would not pass.
    return std::string(reinterpret_cast<const char*>(b.data() + pos), n);
}

// Reals are compared by bit pattern, which admits no rounding at all.
std::uint32_t Bit(Single v) { return std::bit_cast<std::uint32_t>(v); }

// A soil whose every field holds a different value.
Terreno TerrenoCompleto() {
    Terreno t;
    t.Codice = 12;
    t.Nome = "Argilla limosa";
    t.Comportamento = 2;
    t.Gamma = 0.0019f;
    t.GammaSat = 0.0021f;
    t.Phi = 28.5f;
    t.C = 0.05f;
    t.Cu = 0.8f;
    t.EAuto = 1;
    t.E = 150.0f;
    t.NuAuto = -1;
    t.Nu = 0.3f;
    t.Eed = 90.0f;
    t.Riserva1 = 101;
    t.Riserva2 = -102;
    t.Riserva3 = 1.03f;
    t.Riserva4 = 1.04f;
    t.Riserva5 = 1.05f;
    t.Riserva6 = 1.06f;
    t.RQD = 75.0f;
    t.Retino = 7;
    t.Dr = 60.0f;
    t.Alfa = 0.45f;
    // The top digit marks the block and the low digits the index, so swapped blocks or values
    // shifted by one are caught.
    for (std::size_t i = 0; i < t.RiservaBlocco1.size(); ++i) t.RiservaBlocco1[i] = 0xA0000000u + static_cast<std::uint32_t>(i);
    t.AttritoNegativo = 1;
    t.MetodoAdesione = 5;
    for (std::size_t i = 0; i < t.RiservaBlocco2.size(); ++i) t.RiservaBlocco2[i] = 0xB0000000u + static_cast<std::uint32_t>(i);
    return t;
}

}  // namespace

TEST(FormeMemorizzate, SoilLayout) {
    const Terreno t = TerrenoCompleto();
    const ByteTerreno b = FormaMemorizzata(t);
    // The size leaves no room for padding: 40 bytes of text plus 41 values of 4 bytes make 204.
    static_assert(sizeof(b) == 204);
    // Offsets jump from 0 to 44 because the 40-byte name lies between them; it is checked
    // separately as text.
    struct Campo {
        std::size_t pos;
        std::uint32_t atteso;
        const char* nome;
    } campi[] = {
        {0, 12, "Codice"},
        {44, 2, "Comportamento"},
        {48, Bit(0.0019f), "Gamma"},
        {52, Bit(0.0021f), "GammaSat"},
        {56, Bit(28.5f), "Phi"},
        {60, Bit(0.05f), "C"},
        {64, Bit(0.8f), "Cu"},
        {68, 1, "EAuto"},
        {72, Bit(150.0f), "E"},
        {76, 0xFFFFFFFFu, "NuAuto"},
        {80, Bit(0.3f), "Nu"},
        {84, Bit(90.0f), "Eed"},
        {88, 101, "Riserva1"},
        {92, static_cast<std::uint32_t>(-102), "Riserva2"},
        {96, Bit(1.03f), "Riserva3"},
        {108, Bit(1.06f), "Riserva6"},
        {112, Bit(75.0f), "RQD"},
        {116, 7, "Retino"},
        {120, Bit(60.0f), "Dr"},
        {124, Bit(0.45f), "Alfa"},
        {128, 0xA0000000u, "first reserved block, first value"},
        {160, 0xA0000008u, "first reserved block, last value"},
        {164, 1, "AttritoNegativo"},
        {168, 5, "MetodoAdesione"},
        {172, 0xB0000000u, "second reserved block, first value"},
        {200, 0xB0000007u, "second reserved block, last value"},
    };
    for (const auto& c : campi) EXPECT_EQ(U32(b, c.pos), c.atteso) << c.nome;
    EXPECT_EQ(Testo(b, 4, 40), "Argilla limosa" + std::string(26, ' '));
    // Little-endian: the low byte first.
    EXPECT_EQ(b[88], 101);
    // -102 is 0xFFFFFF9A in two's complement, so its low byte 0x9A comes first and the sign fills
    // the bytes up to 95.
    EXPECT_EQ(b[92], 0x9A);
    EXPECT_EQ(b[95], 0xFF);
}

TEST(FormeMemorizzate, StratigraphyAndLayerLayout) {
    Stratigrafia s;
    s.Id = 3;
    s.Nome = "Sondaggio S1";
    s.QuotaFalda = 250.0f;
    s.NumStrati = 4;
    s.NumTerreni = 2;
    const ByteStratigrafia bs = FormaMemorizzata(s);
    // One integer, 40 bytes of text and three more 4-byte values: 4 + 40 + 12 = 56.
    static_assert(sizeof(bs) == 56);
    EXPECT_EQ(U32(bs, 0), 3u);
    EXPECT_EQ(Testo(bs, 4, 40), "Sondaggio S1" + std::string(28, ' '));
    EXPECT_EQ(U32(bs, 44), Bit(250.0f));
    EXPECT_EQ(U32(bs, 48), 4u);
    EXPECT_EQ(U32(bs, 52), 2u);

    Strato st;
    st.CodiceTerreno = 12;
    st.Origine = "Database.trn";
    st.Spessore = 100.0f;
    st.Terreno = TerrenoCompleto();
    const ByteStrato bl = FormaMemorizzata(st);
    // The layer's own fields take 4 + 40 + 4 = 48 bytes and the nested soil 204, which gives 252.
    static_assert(sizeof(bl) == 252);
    EXPECT_EQ(U32(bl, 0), 12u);
    EXPECT_EQ(Testo(bl, 4, 40), "Database.trn" + std::string(28, ' '));
    EXPECT_EQ(U32(bl, 44), Bit(100.0f));
    // The soil follows whole, from byte 48.
    const ByteTerreno bt = FormaMemorizzata(st.Terreno);
    EXPECT_EQ(std::memcmp(bl.data() + 48, bt.data(), bt.size()), 0);
}

TEST(FormeMemorizzate, TextsAreSingleByteAndCut) {
    Terreno t;
    t.Nome = "Ghiaia è sabbia";  // UTF-8 inside, one byte in the stored form
    ByteTerreno b = FormaMemorizzata(t);
    // The name has 15 characters but 16 bytes in UTF-8. Stored, it takes 15 bytes, so the
    // sixteenth byte read here is already the blank padding.
    EXPECT_EQ(Testo(b, 4, 16), "Ghiaia \xE8 sabbia ");

    t.Nome = std::string(45, 'x');
    b = FormaMemorizzata(t);
    EXPECT_EQ(Testo(b, 4, 40), std::string(40, 'x'));
    // Offset 44 holds Comportamento, which is zero in a default soil, so a forty-first 'x' would
    // show here.
    EXPECT_EQ(U32(b, 44), 0u);  // the text never spills into the next field
}

TEST(FormeMemorizzate, RecordsRebuiltFromBytes) {
    Strato st;
    st.CodiceTerreno = -4;
    st.Origine = "Città";
    st.Spessore = 123.5f;
    st.Terreno = TerrenoCompleto();
    const ByteStrato b = FormaMemorizzata(st);
    const Strato letto = StratoDaByte(b.data());
    EXPECT_EQ(letto, st);
    // Checked in both directions: equal records could still hide a byte that the comparison does
    // not look at.
    EXPECT_EQ(FormaMemorizzata(letto), b);

    const Terreno t = TerrenoCompleto();
    // The pointer refers to a temporary array, which lives until the end of the full expression
    // and so outlasts the call.
    EXPECT_EQ(TerrenoDaByte(FormaMemorizzata(t).data()), t);

    Stratigrafia s;
    s.Id = 2;
    s.Nome = "Falda alta";
    s.QuotaFalda = -1.0f;
    s.NumStrati = 3;
    s.NumTerreni = 3;
    EXPECT_EQ(StratigrafiaDaByte(FormaMemorizzata(s).data()), s);

    // Bytes of an old file: every byte value of a text survives, every real
    // is taken bit for bit.
    ByteStratigrafia grezzo{};
    grezzo[0] = 0x05;
    // Fills the name with 0x80 to 0xA7. Windows-1252 assigns no character to some of these, such
    // as 0x81, yet they must come back unchanged when the record is written again.
    for (std::size_t i = 0; i < 40; ++i) grezzo[4 + i] = static_cast<std::uint8_t>(0x80 + i);
    // A NaN with an extra low bit set. It never compares equal to itself, so the check below uses
    // the bits, and a conversion that normalised it would lose the 1.
    const std::uint32_t nan = 0x7FC00001u;
    // Stores the low byte first, as 01 00 C0 7F.
    for (int i = 0; i < 4; ++i) grezzo[44 + i] = static_cast<std::uint8_t>(nan >> (8 * i));
    const Stratigrafia vecchia = StratigrafiaDaByte(grezzo.data());
    EXPECT_EQ(vecchia.Id, 5);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(vecchia.QuotaFalda), nan);
    EXPECT_EQ(FormaMemorizzata(vecchia), grezzo);
}

TEST(Confronti, Soils) {
    const Terreno a = TerrenoCompleto();
    EXPECT_TRUE(ConfrontaTerreni(a, a));

    // Each row alters at most one field of a fresh copy, so a failure points to that field.
    // Reserved values count in the comparison, while trailing blanks do not, because the fixed
    // text is padded with blanks anyway.
    struct Caso {
        const char* descrizione;
        void (*modifica)(Terreno&);
        bool uguali;
    } casi[] = {
        {"reserved value of the first block", [](Terreno& t) { t.RiservaBlocco1[4] ^= 1u; }, false},
        {"reserved value of the second block", [](Terreno& t) { t.RiservaBlocco2[7] = 0; }, false},
        {"Riserva5", [](Terreno& t) { t.Riserva5 = 0; }, false},
        {"name with trailing blanks", [](Terreno& t) { t.Nome = "Argilla limosa      "; }, true},
        {"name differing in case", [](Terreno& t) { t.Nome = "argilla limosa"; }, false},
        {"undrained cohesion", [](Terreno& t) { t.Cu = 0.81f; }, false},
        {"unchanged copy", [](Terreno&) {}, true},
    };
    for (const auto& c : casi) {
        Terreno b = a;
        c.modifica(b);
        EXPECT_EQ(ConfrontaTerreni(a, b), c.uguali) << c.descrizione;
        // The arguments are swapped as well, since the result must not depend on their order.
        EXPECT_EQ(ConfrontaTerreni(b, a), c.uguali) << c.descrizione;
    }

    // Names that differ only beyond the 40th character are equal.
    Terreno x = a, y = a;
    x.Nome = std::string(40, 'n') + "AAA";
    y.Nome = std::string(40, 'n') + "BBB";
    EXPECT_TRUE(ConfrontaTerreni(x, y));
}

TEST(Confronti, StratigraphiesAndLayers) {
    Stratigrafia s;
    s.Id = 1;
    s.Nome = "S1";
    s.QuotaFalda = 250.0f;
    s.NumStrati = 2;
    s.NumTerreni = 2;
    // Kept to show at the end that the comparisons did not change their argument.
    const Stratigrafia copia = s;
    EXPECT_TRUE(ConfrontaStratigrafie(s, s));
    Stratigrafia senzaFalda = s;
    senzaFalda.QuotaFalda = -1.0f;
    EXPECT_FALSE(ConfrontaStratigrafie(s, senzaFalda));
    Stratigrafia altroId = s;
    altroId.Id = 2;
    EXPECT_FALSE(ConfrontaStratigrafie(s, altroId));
    EXPECT_EQ(s, copia);  // arguments untouched

    Strato a;
    a.Spessore = 100.0f;
    a.Terreno = TerrenoCompleto();
    Strato b = a;
    EXPECT_TRUE(ConfrontaStrati(a, b));
    b.Terreno.RiservaBlocco2[0] = 1;  // only the nested soil's reserved block differs
    EXPECT_FALSE(ConfrontaStrati(a, b));
    // Copying a again undoes the previous change; otherwise the earlier difference alone would
    // make the next check pass.
    b = a;
    b.Spessore = 150.0f;
    EXPECT_FALSE(ConfrontaStrati(a, b));
    b = a;
    b.Origine = "Database.trn";
    EXPECT_FALSE(ConfrontaStrati(a, b));
}
