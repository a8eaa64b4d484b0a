// Trapped run-time errors of the pile routines. A pile routine that can fail
// on data catches the error, shows its tag, the error number, a line break
// and the description in a box with the exclamation icon and the
// application's title, and returns its neutral value; the run goes on.
#pragma once

#include <exception>
#include <string>

namespace vantora {

// Run-time error number of an index outside a table (besides those of
// core/checked_math.h).
inline constexpr int kErrorePaliIndice = 9;

// Title of the boxes of trapped errors.
inline constexpr const char* kTitoloErroriPali = "Vantora";

// The error number of a caught exception: the number of an ErroreCalcolo,
// 9 for an index outside a table (std::out_of_range), 5 (invalid argument)
// for anything else.
int NumeroErrorePalo(const std::exception& e);

// Shows the message of the trapped error e (TestoErroreCalcolo: tag,
// number, line break, description), followed by `coda` when not empty,
// with the exclamation icon, OK and the application's title.
void MostraErrorePalo(const std::string& tag, const std::exception& e, const std::string& coda = "");

}  // namespace vantora
