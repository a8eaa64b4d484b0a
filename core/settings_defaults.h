#pragma once

namespace vantora {

// The values the program starts from before it reads the stored settings:
// the colours, the numbering, the units (cm, daN) and decimals, the shallow
// and pile options and factors. Fields it does not name keep their value.
void ImpostazioniPredefinite();

}  // namespace vantora
