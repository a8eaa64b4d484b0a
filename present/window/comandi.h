// The main window's command vocabulary: the ids of the ribbon's controls,
// their captions and tooltips in both languages (PulsText) and the ribbon
// built from them (TabellaComandi). Qt-free.
#pragma once

#include <string>

#include "core/types.h"
#include "present/window/ribbon_table.h"

namespace vantora::ui {

// Caption or tooltip text of a command id (98 to 1198) or of a text id (10
// to 14) in the current language (Mod.LinguaInglese 0 Italian, otherwise
// English); the empty text for an id it does not list (400 to 402, the
// separators' 0, anything else). A look-up, no side effect.
std::string PulsText(Long id);

// The separator line of the selection-filter list: 38 underscores.
inline constexpr const char* kLineaSeparatore = "______________________________________";

// Id of the application button's own icon.
inline constexpr Long kIdPulsanteApplicazione = 99;

// The whole ribbon in the current language, read now: the application
// button with its menu (100, 101, 102, 170, 1004, 103; 32 x 32 icons), the
// quick-access area (98, 1198) and the tab with its six groups in order.
TabellaRibbon TabellaComandi();

}  // namespace vantora::ui
