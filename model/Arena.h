#pragma once
// The arena: one large block of memory reserved once at start, over which the three record
// pools and the scratch half are laid. Nothing of the workspace is allocated from the heap.

#include <cstdint>

extern uint8_t *g_cubeArena;    // start of the arena, null until AllocateArena succeeds
extern int64_t g_arenaSize;     // S in bytes
extern uint8_t *g_arenaScratch; // upper half of the arena
extern int64_t g_arenaScratchSize;
extern int32_t g_maxNofCubes;     // S / 80
extern int32_t g_maxNofCells;     // S / 40
extern int32_t g_maxNofStrips;    // S / 400
extern int32_t g_maxNofVisiCubes; // 70 % of the cube capacity

// Answers the arena size in megabytes for the installed memory: 1600 from 8000 MiB up,
// else 1000; a failed memory query (queryOk false) counts as 4096 MiB.
int ArenaMegabytesForMemory(uint64_t physicalMiB, bool queryOk);

// Answers the arena size for this machine (platform::PhysicalMemoryMiB), unless the
// environment variable MOLDARIS_ARENA_MB holds a positive number, which then wins.
int DefaultArenaMegabytes();

// Capacities derived from an arena of S bytes (no allocation).
struct ArenaCapacities {
    int64_t arenaSize;
    int64_t scratchSize;
    int32_t cubes, cells, strips, visiCubes;
};
ArenaCapacities ComputeArenaCapacities(int64_t arenaBytes);

// Reserves megabytes x 1,000,000 bytes as an anonymous private mapping without committing
// it, and sets the globals above. Answers false (globals untouched) when the mapping fails
// or megabytes is not positive. A second call frees the first arena.
bool AllocateArena(int megabytes);

// Releases the arena and zeroes the globals.
void FreeArena();
