// Hover highlight of the plan view: the element under the cursor, within the
// kind filters, drawn over the plan in the highlight colour and remembered
// as the target of the click actions.
#pragma once

#include "core/types.h"

namespace vantora {
struct Elemento;
}

namespace vantora::pianta {

void EvidElementi(Single x, Single y);
void TogliEvidElemento();

// The hit test of one element at cursor (x, y): 1 hit, 0 miss, -1 a beam
// that passes its band test and fails its line test (the highlighted index
// stays as it was).
int ColpitoElemento(const Elemento& el, Single x, Single y);

// True when the kind of the element is excluded by the kind filters.
bool GenereEscluso(const Elemento& el);

}  // namespace vantora::pianta
