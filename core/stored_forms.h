// Single-byte stored forms of the stratigraphy, layer and soil records, and
// the byte-wise comparisons built on them.
//
// Every fixed text becomes its n Windows-1252 characters, every other field
// keeps its width, in declaration order with no gaps, little-endian:
//   Stratigrafia  56 bytes: 0 Id, 4 Nome (40), 44 QuotaFalda, 48 NumStrati,
//                           52 NumTerreni
//   Strato       252 bytes: 0 CodiceTerreno, 4 Origine (40), 44 Spessore,
//                           48 Terreno (204)
//   Terreno      204 bytes: 0 Codice, 4 Nome (40), 44 Comportamento, 48 Gamma,
//                           52 GammaSat, 56 Phi, 60 C, 64 Cu, 68 EAuto, 72 E,
//                           76 NuAuto, 80 Nu, 84 Eed, 88..108 Riserva1..6,
//                           112 RQD, 116 Retino, 120 Dr, 124 Alfa,
//                           128..160 first reserved block, 164 AttritoNegativo,
//                           168 MetodoAdesione, 172..200 second reserved block
// The 204-byte form is the record of the soils-database file, the 252-byte
// form the record of the old stratigraphy archives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/model.h"

namespace vantora {

inline constexpr std::size_t kByteStratigrafia = 56;
inline constexpr std::size_t kByteStrato = 252;
inline constexpr std::size_t kByteTerreno = 204;

using ByteStratigrafia = std::array<std::uint8_t, kByteStratigrafia>;
using ByteStrato = std::array<std::uint8_t, kByteStrato>;
using ByteTerreno = std::array<std::uint8_t, kByteTerreno>;

// Record -> stored form.
ByteStratigrafia FormaMemorizzata(const Stratigrafia& s);
ByteStrato FormaMemorizzata(const Strato& s);
ByteTerreno FormaMemorizzata(const Terreno& t);

// Stored form -> record. `p` points at the first of the form's bytes (56, 252
// or 204); the texts are converted from Windows-1252, the reals are taken bit
// for bit. A record built from its own stored form gives back the same form.
Stratigrafia StratigrafiaDaByte(const std::uint8_t* p);
Strato StratoDaByte(const std::uint8_t* p);
Terreno TerrenoDaByte(const std::uint8_t* p);

// True when the two records are equal byte by byte in their stored forms:
// every field counts, reserved values and the blanks of the texts included.
bool ConfrontaTerreni(const Terreno& a, const Terreno& b);
bool ConfrontaStratigrafie(const Stratigrafia& a, const Stratigrafia& b);
bool ConfrontaStrati(const Strato& a, const Strato& b);

}  // namespace vantora
