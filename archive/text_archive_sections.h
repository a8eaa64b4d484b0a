#pragma once

// The section marks that both the writer and the reader of the text archive
// name (private to archive/). The other sections are told apart by their
// order alone: the reader passes over their marks.

namespace vantora {

// The last section, after the pile sections: the full depth-point arrays of
// every pile Winkler record.
inline constexpr const char* kInizioProfili = "PROFILI WINKLER PALI Inizio";
inline constexpr const char* kFineProfili = "PROFILI WINKLER PALI Fine";

// After the profiles: the stirrup diameter of every pile section (rows
// 1..NumeroElementiPali), which the pile-section rows do not carry.
inline constexpr const char* kInizioStaffe = "STAFFE SEZIONI PALI Inizio";
inline constexpr const char* kFineStaffe = "STAFFE SEZIONI PALI Fine";

}  // namespace vantora
