// Lists derived from the model after every load.
#pragma once

#include "core/types.h"

namespace vantora {

void ElencaCombinazioni();
void CmbValideWinkler();
Integer TipoCmbWinkler(Integer colonna);
void ElencaElementi();

}  // namespace vantora
