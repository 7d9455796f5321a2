#pragma once
// Monotonic clocks: the performance counter and the millisecond timer of the program.

#include <cstdint>

namespace platform {

// Ticks of the high-resolution monotonic counter (nanoseconds since an arbitrary start).
int64_t PerfCounter();

// Ticks of PerfCounter per second.
int64_t PerfFrequency();

// Milliseconds of the monotonic clock since an arbitrary start (wraps like a 32-bit tick count).
uint32_t TickCountMs();

} // namespace platform
