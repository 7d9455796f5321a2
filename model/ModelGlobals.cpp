/*
 * Defines the model-wide globals and brings them up and down. InitModelGlobals does its work once
 * until ShutdownModelGlobals clears s_ready. It splits the arena's scratch half into the three
 * runs of g_tempGroup and the cube arena into the cube, cell and strip pools, in that byte order
 * in both places. It then allocates the visible-cube table and the cell grid. ShutdownModelGlobals
 * releases these, the visible-cube scratch and the sprites, so a later InitModelGlobals can start
 * over.
 */
#include "model/ModelGlobals.h"

#include "model/C_DATA.h"
#include "model/C_SPRITE.h"
#include "model/VisiCube.h"

#include <cstdlib>

C_DATA *g_pData = nullptr;
QList<C_GROUP *> gc_groupList;
C_GROUP g_tempGroup;
QList<C_SPRITE *> g_spriteList;
int *g_visiScratch = nullptr;
int32_t g_visiScratchCapacity = 0;
int32_t g_nofVisibleCubes = 0;
// Starting values keep g_halfBlockRes at half of g_blockRes.
int32_t g_blockRes = 20;
int32_t g_halfBlockRes = 10;
int32_t g_gridBounds[6] = {};
int32_t g_cubeFaceCorners[72] = {};
int32_t *g_cellGrid = nullptr;
int32_t g_stlExtent[6] = {};
int32_t g_workspaceHalfX = 2000, g_workspaceHalfY = 2000, g_workspaceHeight = 2000;

namespace {
bool s_ready = false;
STSEGMENT s_tempCubes{0}, s_tempCells{0}, s_tempStrips{0};

// Starts from a fresh STSEGMENT(0), so nothing of an earlier placement stays in the segment.
void PlaceTempRun(STSEGMENT *s, void *at, int32_t capacity)
{
    *s = STSEGMENT(0);
    s->m_capacity = capacity;
    s->m_cubeBuffLink = at;
}
} // namespace

bool ModelGlobalsReady()
{
    return s_ready;
}

bool InitModelGlobals(int megabytes, QString *error)
{
    // A failed call leaves s_ready false, so a later call runs every step again.
    if (s_ready)
        return true;
    const int mb = megabytes > 0 ? megabytes : DefaultArenaMegabytes();
    if (!AllocateArena(mb)) {
        if (error)
            *error = QStringLiteral("Cannot alloc workspace volume ! (%1 MB)").arg(mb);
        return false;
    }
    // The temporary group's three runs fill the scratch half, each as large as its pool.
    // They serve as save areas of the move-to-top operations; their bytes are not
    // pre-filled, so that the reserved memory is only committed where it is used.
    g_tempGroup.m_groupID = 0;
    uint8_t *p = g_arenaScratch;
    PlaceTempRun(&s_tempCubes, p, g_maxNofCubes);
    // The cell run starts after g_maxNofCubes cube records and the strip run after g_maxNofCells
    // cells; the pools below use the same layout in g_cubeArena.
    p += sizeof(STCUBE) * size_t(g_maxNofCubes);
    PlaceTempRun(&s_tempCells, p, g_maxNofCells);
    p += sizeof(int32_t) * size_t(g_maxNofCells);
    PlaceTempRun(&s_tempStrips, p, g_maxNofStrips);
    g_tempGroup.m_cubeTbl = &s_tempCubes;
    g_tempGroup.m_cellTbl = &s_tempCells;
    g_tempGroup.m_stripTbl = &s_tempStrips;

    uint8_t *a = g_cubeArena;
    g_CUBE.Reset(g_maxNofCubes, reinterpret_cast<STCUBE *>(a));
    uint8_t *strips = a + sizeof(STCUBE) * size_t(g_maxNofCubes) + sizeof(int32_t) * size_t(g_maxNofCells);
    g_STRIP.Reset(g_maxNofStrips, reinterpret_cast<STSTRIP *>(strips));
    g_CELL.Reset(g_maxNofCells, reinterpret_cast<int32_t *>(a + sizeof(STCUBE) * size_t(g_maxNofCubes)));

    // On this failure the arena stays allocated and s_ready stays false.
    if (!g_VISICUBE.Init(g_maxNofVisiCubes)) {
        if (error)
            *error = QStringLiteral("Cannot alloc the visible-cube table !");
        return false;
    }
    // 64 MiB of zeros: calloc maps fresh zero pages instead of writing them.
    g_cellGrid = static_cast<int32_t *>(std::calloc(size_t(256) * 256 * 256, sizeof(int32_t)));
    if (!g_cellGrid) {
        if (error)
            *error = QStringLiteral("Cannot alloc the cell grid !");
        return false;
    }
    s_ready = true;
    return true;
}

void ShutdownModelGlobals()
{
    qDeleteAll(g_spriteList);
    g_spriteList.clear();
    g_VISICUBE.Reset();
    delete[] g_visiScratch;
    g_visiScratch = nullptr;
    g_visiScratchCapacity = 0;
    std::free(g_cellGrid);
    g_cellGrid = nullptr;
    // These point into the scratch half, so they are cleared before FreeArena releases it.
    g_tempGroup.m_cubeTbl = g_tempGroup.m_cellTbl = g_tempGroup.m_stripTbl = nullptr;
    FreeArena();
    s_ready = false;
}

// Searches in list order, so a later group with the same id is not reached.
C_GROUP *FindGroupInList(int id)
{
    for (C_GROUP *g : gc_groupList)
        if (g->m_groupID == id)
            return g;
    return nullptr;
}
