// The ten-band colour scale of every coloured result of the model view, from
// dark blue for the smallest values to dark red for the largest. Standard
// library only.
#pragma once

#include "core/types.h"

namespace vantora {

// The colour of a band, 32-bit RGB with red in the low byte: bands -1 and 0
// (0, 0, 200), 1 (0, 40, 255), 2 (0, 160, 255), 3 (0, 255, 170), 4 (0, 255,
// 0), 5 (255, 255, 0), 6 (255, 210, 0), 7 (255, 120, 0), 8 (255, 0, 0), 9
// and 10 (200, 0, 0); any other band black.
Long ColoreFascia(Integer fascia);

// The band colour of a value against the range [minimo, massimo]: with a
// range wider than 0.0001, f = (v - minimo) * 10 / range in single
// precision, rounded halves to even, and the colour of band f - 1 (so the
// minimum gives band -1, the maximum band 9); a narrower or inverted range
// gives band 4. A value so far outside that the band leaves the 16-bit
// range, or a value that is not a number, gives black.
Long ColoreDaValore(Single v, Single minimo, Single massimo);

// The same against the legend range MinScalaColori..MaxScalaColori.
Long ColoreDaValore(Single v);

}  // namespace vantora
