#pragma once
// Facts about the machine the program runs on.

#include <cstdint>

namespace platform {

// Answers the installed physical memory in MiB (pages x page size, shifted right by 20).
// Sets *ok to false (and answers 0) when the system cannot tell; ok may be null.
uint64_t PhysicalMemoryMiB(bool *ok = nullptr);

} // namespace platform
