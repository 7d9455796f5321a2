/*
 * Backs the page allocator with anonymous private mmap mappings, which the kernel supplies
 * zero-filled and commits page by page on first touch.
 */
#include "platform/PageMemory.h"

#include <sys/mman.h>

namespace platform {

void *AllocateZeroedPages(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

void FreeZeroedPages(void *memory, size_t bytes)
{
    if (memory)
        munmap(memory, bytes);
}

} // namespace platform
