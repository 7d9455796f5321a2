/*
 * Asks sysconf for the page count and the page size and multiplies them; shifting right by 20
 * divides by 1,048,576 to give MiB.
 */
#include "platform/SystemInfo.h"

#include <unistd.h>

namespace platform {

uint64_t PhysicalMemoryMiB(bool *ok)
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (ok)
        *ok = true;
    return (static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize)) >> 20;
}

} // namespace platform
