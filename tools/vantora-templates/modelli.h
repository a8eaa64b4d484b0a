// The report templates from their UTF-8 sources. The markup, one element a
// line:
//   # comment                  (ignored)
//   = Title                    centred bold 12 pt title
//   == Heading                 bold 10 pt heading
//   $ formula                  centred formula line
//   [NTC18] ... [/NTC18]       lines kept only in the 2018 variant
//   [NTC08] ... [/NTC08]       lines kept only in the earlier-codes variant
//   other lines                running text; consecutive lines form one
//                              justified paragraph, a blank line ends it
// Inline: _{x} subscript, ^{x} superscript, @name a Greek letter by name
// (@phi, @gamma, @Delta ...), "\" "{" "}" print as themselves.
#pragma once

#include <string>
#include <string_view>

namespace vantora::modelli {

enum class Variante { Comune, Ntc18, Ntc08 };

// The RTF document (ASCII; the header of the report, \'hh for non-ASCII
// characters, Greek letters as SimboloRTF writes them) of a source text.
// Throws std::runtime_error naming the line of a markup fault (an unclosed
// block or brace, an unknown Greek name).
std::string Genera(std::string_view sorgente, Variante variante);

}  // namespace vantora::modelli
