// Selection by level: the distinct foundation base levels of the model, in
// the order they first occur, and the selection of the elements founded at
// one of them.
#pragma once

#include <string>
#include <vector>

#include "core/types.h"

namespace vantora::pianta {

// Empty for a model without elements. Two levels within 0.00001 cm (single
// precision) are one entry.
std::vector<Single> QuoteDistinte();

// "base fondazione = " and the level in up to seven significant digits with
// the given decimal separator ("150", "150,5").
std::string TestoQuota(Single quota, char separatore);

// Sets the selection of every element at level quote[i] (i outside the list
// counts as 0), whatever its kind, and redraws; other elements keep theirs.
void SelezionaQuota(const std::vector<Single>& quote, int i);

}  // namespace vantora::pianta
