// Hints to the operating system about large buffers, and the memory a
// process may count on.
#pragma once

#include <cstddef>

namespace vantora {

// Asks for large pages over the whole pages of [p, p + n), before the buffer
// is first written: a buffer of hundreds of megabytes (an archive being
// composed or read) then takes a few hundred page faults instead of a
// hundred thousand. Only a hint: nothing changes where it is not supported.
void PagineGrandi(void* p, std::size_t n);

// The memory this process may count on: the machine's physical memory, or
// less where the process is held to less (its address-space or data limit,
// the memory limit of its control group or of a group above it). 0 when it
// cannot be told.
std::size_t MemoriaUtilizzabile();

}  // namespace vantora
