/*
 * Turns soil, layer and stratigraphy records into fixed-size byte images and back, and compares
 * two records through those images. A cursor object walks the buffer field by field, so the order
 * of the calls is itself the layout: each write sequence has a read sequence that must match it in
 * order and width. The soil sequence is shared by the standalone soil and the soil embedded in a
 * layer, so a change to it alters both images.
 */
#include "core/stored_forms.h"

#include <bit>
#include <cstring>

namespace vantora {
namespace {

// Sequential little-endian writer over a fixed buffer.
class Scrittore {
public:
    explicit Scrittore(std::uint8_t* p) : p_(p) {}
    // Shifting makes the byte order independent of the host: 0x01020304 is stored as 04 03 02 01.
    // The cursor is not checked against the buffer's end.
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) *p_++ = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void l(Long v) { u32(static_cast<std::uint32_t>(v)); }
    // Copies the bit pattern, not the numeric value, so a negative zero stays distinct from zero.
    void s(Single v) { u32(std::bit_cast<std::uint32_t>(v)); }
    template <std::size_t N>
    void t(const TestoFisso<N>& testo) {
        const auto b = testo.byte();
        std::memcpy(p_, b.data(), N);
        p_ += N;
    }

private:
    std::uint8_t* p_;
};

// Sequential little-endian reader over a fixed buffer.
class Lettore {
public:
    explicit Lettore(const std::uint8_t* p) : p_(p) {}
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(*p_++) << (8 * i);
        return v;
    }
    Long l() { return static_cast<Long>(u32()); }
    Single s() { return std::bit_cast<Single>(u32()); }
    // N cannot be deduced here, so the caller names it; a width other than the written one would
    // shift every later field.
    template <std::size_t N>
    TestoFisso<N> t() {
        const auto testo = TestoFisso<N>::daByte(reinterpret_cast<const char*>(p_));
        p_ += N;
        return testo;
    }

private:
    const std::uint8_t* p_;
};

void ScriviTerreno(Scrittore& w, const Terreno& t) {
    w.l(t.Codice);
    w.t(t.Nome);
    w.l(t.Comportamento);
    w.s(t.Gamma);
    w.s(t.GammaSat);
    w.s(t.Phi);
    w.s(t.C);
    w.s(t.Cu);
    w.l(t.EAuto);
    w.s(t.E);
    w.l(t.NuAuto);
    w.s(t.Nu);
    w.s(t.Eed);
    w.l(t.Riserva1);
    w.l(t.Riserva2);
    w.s(t.Riserva3);
    w.s(t.Riserva4);
    w.s(t.Riserva5);
    w.s(t.Riserva6);
    w.s(t.RQD);
    w.l(t.Retino);
    w.s(t.Dr);
    w.s(t.Alfa);
    // Reserved words are carried too, so they survive a round trip and count in comparisons.
    for (std::uint32_t v : t.RiservaBlocco1) w.u32(v);
    w.l(t.AttritoNegativo);
    w.l(t.MetodoAdesione);
    for (std::uint32_t v : t.RiservaBlocco2) w.u32(v);
}

Terreno LeggiTerreno(Lettore& r) {
    Terreno t;
    t.Codice = r.l();
    t.Nome = r.t<40>();
    t.Comportamento = r.l();
    t.Gamma = r.s();
    t.GammaSat = r.s();
    t.Phi = r.s();
    t.C = r.s();
    t.Cu = r.s();
    t.EAuto = r.l();
    t.E = r.s();
    t.NuAuto = r.l();
    t.Nu = r.s();
    t.Eed = r.s();
    t.Riserva1 = r.l();
    t.Riserva2 = r.l();
    t.Riserva3 = r.s();
    t.Riserva4 = r.s();
    t.Riserva5 = r.s();
    t.Riserva6 = r.s();
    t.RQD = r.s();
    t.Retino = r.l();
    t.Dr = r.s();
    t.Alfa = r.s();
    for (std::uint32_t& v : t.RiservaBlocco1) v = r.u32();
    t.AttritoNegativo = r.l();
    t.MetodoAdesione = r.l();
    for (std::uint32_t& v : t.RiservaBlocco2) v = r.u32();
    return t;
}

}  // namespace

ByteStratigrafia FormaMemorizzata(const Stratigrafia& s) {
    // Zero-filled first, so any byte the writer does not reach is the same in every image.
    ByteStratigrafia b{};
    Scrittore w(b.data());
    w.l(s.Id);
    w.t(s.Nome);
    w.s(s.QuotaFalda);
    w.l(s.NumStrati);
    w.l(s.NumTerreni);
    return b;
}

ByteTerreno FormaMemorizzata(const Terreno& t) {
    ByteTerreno b{};
    Scrittore w(b.data());
    ScriviTerreno(w, t);
    return b;
}

ByteStrato FormaMemorizzata(const Strato& s) {
    ByteStrato b{};
    Scrittore w(b.data());
    w.l(s.CodiceTerreno);
    w.t(s.Origine);
    w.s(s.Spessore);
    ScriviTerreno(w, s.Terreno);
    return b;
}

// Reads 56 bytes from `p`: 4 for Id, 40 for the name, then three fields of 4.
Stratigrafia StratigrafiaDaByte(const std::uint8_t* p) {
    Lettore r(p);
    Stratigrafia s;
    s.Id = r.l();
    s.Nome = r.t<40>();
    s.QuotaFalda = r.s();
    s.NumStrati = r.l();
    s.NumTerreni = r.l();
    return s;
}

Terreno TerrenoDaByte(const std::uint8_t* p) {
    Lettore r(p);
    return LeggiTerreno(r);
}

Strato StratoDaByte(const std::uint8_t* p) {
    Lettore r(p);
    Strato s;
    s.CodiceTerreno = r.l();
    s.Origine = r.t<40>();
    s.Spessore = r.s();
    // The soil starts at byte 48 of the layer, after 4 + 40 + 4.
    s.Terreno = LeggiTerreno(r);
    return s;
}

// Equality is bitwise: 0.0 and -0.0 differ, while two NaNs with identical bits match.
bool ConfrontaTerreni(const Terreno& a, const Terreno& b) { return FormaMemorizzata(a) == FormaMemorizzata(b); }

bool ConfrontaStratigrafie(const Stratigrafia& a, const Stratigrafia& b) {
    return FormaMemorizzata(a) == FormaMemorizzata(b);
}

bool ConfrontaStrati(const Strato& a, const Strato& b) { return FormaMemorizzata(a) == FormaMemorizzata(b); }

}  // namespace vantora
