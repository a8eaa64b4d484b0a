// Enable rules of the ribbon's commands (the ribbon's update event): whether
// a command can be chosen and whether it shows a check mark, decided from
// the launch mode, the model's counts, the calculation-done flags, the
// property reference, the mouse tool and the selection filters. Qt-free; a
// look-up of the command's row, never a scan of the model.
#pragma once

#include "core/types.h"
#include "present/window/ribbon_table.h"

namespace vantora::ui {

// Sets what the rule of `id` decides in `stato` and leaves the rest as it
// is. An id without a rule keeps the ribbon's default (enabled, no check
// mark). A calculation command (150 to 156) sets its check mark only when it
// enables the command: disabled, it keeps the check mark it showed.
void AggiornaComando(Long id, StatoControllo& stato);

}  // namespace vantora::ui
