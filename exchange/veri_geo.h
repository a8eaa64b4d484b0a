// "veri.geo": the governing demand/capacity ratio of every element and load
// combination, handed back to the structural program.
#pragma once

#include <string>

#include "core/services.h"

namespace vantora {

// Writes "veri.geo" at `percorso`. Beams, plinths and mat elements take
// their ratios from Ris.RisultatiPortanza (when FlagPortanzaSup is 1; mats
// through their macro-mat and its combinations in CombMacroPlatee), pile
// elements from Ris.RisultatiPali (when FlagPortanzaPali is 1). Two
// consecutive combination columns with the same number give one line. A
// ratio that could not be computed is written -1.000: a shallow line when
// any of its ratios is -1, a pile line when none of the ratios of its piles
// was computed, a mat line whose combination or macro-mat has no results.
// A column l + 1 beyond the table counts as empty. The writer only reads
// the job.
// The file is composed whole and replaces the old one in one step; a
// failure leaves the old file as it was and is returned naming the file.
Esito ScriviVeriGeo(const std::string& percorso);

}  // namespace vantora
