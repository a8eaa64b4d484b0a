// Hints to the operating system about large buffers.
#pragma once

#include <cstddef>

namespace vantora {

// Asks for large pages over the whole pages of [p, p + n), before the buffer
// is first written: a buffer of hundreds of megabytes (an archive being
// composed or read) then takes a few hundred page faults instead of a
// hundred thousand. Only a hint: nothing changes where it is not supported.
void PagineGrandi(void* p, std::size_t n);

}  // namespace vantora
