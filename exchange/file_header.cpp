/*
 * Keeps the head of a file in the model store and reads its version from there, so
 * LeggiIntestazione must run before VersioneIntestazione.
 */
#include "exchange/file_header.h"

#include <cmath>

#include "core/model.h"
#include "core/platform/item_reader.h"

namespace vantora {

void LeggiIntestazione(std::string_view contenuto) { Mod.IntestazioneFile = Cp1252ToUtf8(contenuto.substr(0, 15)); }

double VersioneIntestazione() {
    const std::string b = Utf8ToCp1252(Mod.IntestazioneFile.str());
    const double v = ValoreIniziale(std::string_view(b).substr(8));
    return std::isfinite(v) ? std::nearbyint(v) : v;
}

}  // namespace vantora
