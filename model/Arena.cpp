/*
 * Sizes, reserves and releases the arena. DefaultArenaMegabytes takes a size from the environment
 * or from the installed memory. AllocateArena maps that many bytes and lays the pools over the
 * lower half and the scratch over the upper half. It publishes the pool capacities that
 * ComputeArenaCapacities derives. FreeArena unmaps the arena and zeroes every global.
 */
#include "model/Arena.h"

#include "platform/SystemInfo.h"

#include <cstdlib>
#include <sys/mman.h>

uint8_t *g_cubeArena = nullptr;
int64_t g_arenaSize = 0;
uint8_t *g_arenaScratch = nullptr;
int64_t g_arenaScratchSize = 0;
int32_t g_maxNofCubes = 0;
int32_t g_maxNofCells = 0;
int32_t g_maxNofStrips = 0;
int32_t g_maxNofVisiCubes = 0;

int ArenaMegabytesForMemory(uint64_t physicalMiB, bool queryOk)
{
    // A failed query counts as 4096 MiB, which is below 8000, so it yields 1000 MB.
    const uint32_t mib = queryOk ? static_cast<uint32_t>(physicalMiB) : 4096u;
    return mib < 8000u ? 1000 : 1600;
}

int DefaultArenaMegabytes()
{
    if (const char *env = std::getenv("MOLDARIS_ARENA_MB")) {
        char *end = nullptr;
        const long mb = std::strtol(env, &end, 10);
        // The whole variable must be digits within 1..1600, the range AllocateArena accepts;
        // otherwise the installed memory decides.
        if (end != env && *end == '\0' && mb > 0 && mb <= 1600)
            return static_cast<int>(mb);
    }
    bool ok = false;
    const uint64_t mib = platform::PhysicalMemoryMiB(&ok);
    return ArenaMegabytesForMemory(mib, ok);
}

ArenaCapacities ComputeArenaCapacities(int64_t arenaBytes)
{
    ArenaCapacities c{};
    c.arenaSize = arenaBytes;
    c.scratchSize = arenaBytes / 2;
    // Worked example: a 1000 MB arena (10^9 bytes) gives a scratch of 5x10^8 and r = 5x10^7, hence
    // 25,000,000 cells, 12,500,000 cubes, 2,500,000 strips and 8,750,000 visible cubes.
    const int64_t r = c.scratchSize / 10;
    c.cells = static_cast<int32_t>((2 * r) / 4);
    c.cubes = static_cast<int32_t>((5 * r) / 20);
    c.strips = static_cast<int32_t>((3 * r) / 60);
    c.visiCubes = static_cast<int32_t>(0.7 * c.cubes);
    return c;
}

bool AllocateArena(int megabytes)
{
    if (megabytes <= 0 || megabytes > 1600)
        return false;
    // These are decimal megabytes, so 1600 gives 1.6x10^9 bytes.
    const int64_t bytes = static_cast<int64_t>(megabytes) * 1000000;
    void *p = mmap(nullptr, static_cast<size_t>(bytes), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        return false;
    // The old arena is freed only after the new mapping succeeds, so a failed call leaves the
    // previous arena and its globals in place.
    FreeArena();
    const ArenaCapacities c = ComputeArenaCapacities(bytes);
    g_cubeArena = static_cast<uint8_t *>(p);
    g_arenaSize = c.arenaSize;
    g_arenaScratchSize = c.scratchSize;
    g_arenaScratch = g_cubeArena + c.scratchSize;
    g_maxNofCubes = c.cubes;
    g_maxNofCells = c.cells;
    g_maxNofStrips = c.strips;
    g_maxNofVisiCubes = c.visiCubes;
    return true;
}

void FreeArena()
{
    if (g_cubeArena)
        munmap(g_cubeArena, static_cast<size_t>(g_arenaSize));
    g_cubeArena = nullptr;
    g_arenaSize = 0;
    g_arenaScratch = nullptr;
    g_arenaScratchSize = 0;
    g_maxNofCubes = g_maxNofCells = g_maxNofStrips = g_maxNofVisiCubes = 0;
}
