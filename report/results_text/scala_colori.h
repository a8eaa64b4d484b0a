// The legend range of the value colour maps: the results panel texts set it
// (minimum 9999, maximum 0, then widened by every value they show) before
// the model view is redrawn; the colour maps and their legend only read it.
#pragma once

#include "core/types.h"

namespace vantora {

inline Single MinScalaColori = 0.0f;
inline Single MaxScalaColori = 0.0f;

// The starting range of a panel text: nothing shown yet.
inline void AzzeraScalaColori() {
    MinScalaColori = 9999.0f;
    MaxScalaColori = 0.0f;
}

// Widens the range by one value shown.
inline void AllargaScalaColori(Single v) {
    if (v < MinScalaColori) MinScalaColori = v;
    if (v > MaxScalaColori) MaxScalaColori = v;
}

}  // namespace vantora
