/*
 * Reads std::chrono::steady_clock, which never runs backwards. PerfCounter counts nanoseconds,
 * hence the fixed frequency of one billion.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {

int64_t PerfCounter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t PerfFrequency() { return 1000000000LL; }

uint32_t TickCountMs()
{
    // The cast keeps the low 32 bits, so the count wraps every 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

} // namespace platform
