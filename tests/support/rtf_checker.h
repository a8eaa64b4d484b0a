// Well-formedness check of the RTF texts that the program builds: balanced
// groups, valid control words and symbols, only the control words the
// program writes, plain ASCII text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vantora::test {

// The first fault of the text, with its offset; empty when the text is
// well formed. A fragment (documento false) is any joinable piece: its
// groups must balance and a control word may end at the end of the text. A
// document must also start with "{\rtf1", and its outer group must end the
// text (only CR and LF may follow).
std::string ErroreRTF(std::string_view rtf, bool documento);

// For EXPECT_TRUE: a well-formed fragment or document; the failure message
// names the fault.
::testing::AssertionResult FrammentoRTFValido(std::string_view rtf);
::testing::AssertionResult DocumentoRTFValido(std::string_view rtf);

}  // namespace vantora::test
