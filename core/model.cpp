#include "core/model.h"

namespace vantora {

Modello Mod;

}  // namespace vantora
