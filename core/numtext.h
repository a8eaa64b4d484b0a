// Number text: "." decimals whatever the locale.
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"

namespace vantora {

std::string VirgolaInPunto(std::string_view testo);
Single ValoreTesto(std::string_view testo);
Single ValoreNumerico(std::string_view testo);
// The value with exactly `decimali` decimals and "." as separator.
std::string FormattaNumero(double valore, int decimali);
// "Attenzione!", or "Warning!" in English.
std::string TitoloAvviso();

}  // namespace vantora
