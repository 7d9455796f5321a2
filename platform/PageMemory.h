#pragma once
// Memory taken from the system in whole pages. It reads as 0, and a page costs nothing until it
// is first touched, so a large block of which only some pages are ever used stays cheap.

#include <cstddef>

namespace platform {

// Takes a size in bytes. Answers zeroed memory of at least that size, or null when the system
// refuses it.
void *AllocateZeroedPages(size_t bytes);
// Takes memory from AllocateZeroedPages and the size asked for it, and gives it back.
void FreeZeroedPages(void *memory, size_t bytes);

} // namespace platform
