#pragma once

// The section marks that both the writer and the reader of the text archive
// name (private to archive/). The other sections are told apart by their
// order alone: the reader passes over their marks.

namespace vantora {

// The last section, after the pile sections: the full depth-point arrays of
// every pile Winkler record.
inline constexpr const char* kInizioProfili = "PROFILI WINKLER PALI Inizio";
inline constexpr const char* kFineProfili = "PROFILI WINKLER PALI Fine";

}  // namespace vantora
