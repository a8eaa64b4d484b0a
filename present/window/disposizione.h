// Layout of the main window's client area below the ribbon: the plan view
// Picture1 and the side column on its right, whose controls and fixed width
// depend on the panel state StatoPannello (0 to 9; 2 unused). Qt-free: the
// window applies the result to its widgets.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/types.h"

namespace vantora::ui {

enum class Laterale : std::size_t {
    Picture1,
    RichTextBox1,
    RichTextBox2,
    PictureGraf,
    ComboBoxX,
    ComboBoxY,
    Combo1,
    Command1,
    Command2,
    Command3,
    PropertyGrid1,
    PC1_label_ko,
    PC1_label_kv,
    PC1_label_kpunta,
    PC1_label_TEN,
};
inline constexpr std::size_t kNumeroLaterali = 15;

// Name of a control as the window's object names write it.
const char* NomeLaterale(Laterale c);

// Visibility per control: shown, hidden, or not touched (nullopt).
using Visibilita = std::array<std::optional<bool>, kNumeroLaterali>;

// The visibility of the side controls in a panel state (Picture1 is never
// touched; a state outside 0 to 9 touches nothing).
Visibilita FinestreGeo(Integer stato);

// Where a control goes, in pixels (fractions kept: halves are exact). A
// field left empty is not set (the control keeps its own).
struct Collocazione {
    std::optional<double> sinistra, alto, larghezza, altezza;
    bool operator==(const Collocazione&) const = default;
};

// The client rectangle that the ribbon leaves free: left, top, right,
// bottom in pixels.
struct RettangoloCliente {
    Long sinistra = 0, alto = 0, destra = 0, basso = 0;
};

// Sizes read back from the controls: the height of ComboBoxX and of
// Command1, the width of Command3 (21, 25 and 25 pixels as designed).
struct MisureControlli {
    double altezzaComboBoxX = 21;
    double altezzaCommand1 = 25;
    double larghezzaCommand3 = 25;
};

struct Disposizione {
    Visibilita visibile{};
    std::array<std::optional<Collocazione>, kNumeroLaterali> posto{};
    const std::optional<Collocazione>& operator[](Laterale c) const {
        return posto[static_cast<std::size_t>(c)];
    }
};

// Width of the side column in a panel state (0 in state 0 and for a state
// outside 0 to 9).
double LarghezzaColonna(Integer stato);

// The relayout: FinestreGeo of the state, then the placement of its
// controls; in state 3 the four chart labels hidden after the placement.
// A client area narrower than the column, or in state 8 lower than 435
// pixels plus the buttons, clamps every width and height at 0 (the column
// then starts at the left edge).
Disposizione Ridisposizione(Integer stato, const RettangoloCliente& cliente, const MisureControlli& misure);

}  // namespace vantora::ui
