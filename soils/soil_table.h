// Soils written as a text table (UTF-8, one soil a line, fields separated by
// tabs, a first line naming the fields), the source of the prototype
// databases. Every number is read with ValoreNumerico.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model.h"
#include "core/services.h"

namespace vantora {

// The fields of the table, in order.
const std::vector<std::string>& CampiTabellaTerreni();

// Reads the table held in `contenuto` (`nome` names it in the messages) into
// `terreni`, reserved fields 0. Refused, with a message naming the file, the
// line and the field: a header other than CampiTabellaTerreni, a line with
// another field count, a number ValoreNumerico does not read (or a
// fractional value in a whole-number field), a name that Windows-1252
// cannot hold or longer than 40 characters, more than 32767 soils, and a
// soil that the database window's panel does not accept and reproduce
// unchanged. Empty lines are skipped. `terreni` is filled only on success.
Esito LeggiTabellaTerreni(std::string_view contenuto, const std::string& nome, std::vector<Terreno>& terreni);

}  // namespace vantora
