// The head of the exchange files and stratigraphy archives: their first 15
// characters, kept in Mod.IntestazioneFile, from which the readers take the
// version ("VERSIONE " and the number).
#pragma once

#include <string_view>

#include "core/platform/text.h"

namespace vantora {

// Takes the first 15 characters of a file's bytes (blank-padded when the
// file is shorter) into Mod.IntestazioneFile.
void LeggiIntestazione(std::string_view contenuto);

// The version of the head in Mod.IntestazioneFile: the numeric value of its
// characters 9 to 15 (leading blanks skipped, reading stops at the first
// character that cannot continue a number), rounded to a whole number
// (halves to the even neighbour); 0 when there is no number. A double, so
// that a version beyond the 16-bit range still compares correctly.
double VersioneIntestazione();

}  // namespace vantora
