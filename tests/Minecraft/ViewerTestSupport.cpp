/*
 * Test fixtures and helpers for the world viewer. SetUp resets the viewer's global state, installs
 * the recording host and empties the chunk cache; TearDown closes the log, empties the cache again
 * and uninstalls the host. PutChunk takes a record from the cache's pool, blanks it and caches it,
 * and PutBlock then writes into it. Pixel reads the drawn map bitmap. FileSizeLimit lowers the
 * process's soft file-size limit for its lifetime and restores it, along with the SIGXFSZ handler,
 * when it is destroyed.
 */
#include "ViewerTestSupport.h"

#include "Minecraft/ChunkCache.h"
#include "Minecraft/ChunkData.h"
#include "Minecraft/MapDraw.h"
#include "Minecraft/MapSelection.h"
#include "Minecraft/WorldInfo.h"
#include "Minecraft/WorldViewer.h"
#include "platform/AppPaths.h"

#include <QDir>

#include <algorithm>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

void ViewerTest::SetUp()
{
    // The folder must exist before any test writes the viewer log.
    QDir().mkpath(platform::DocumentsFolder());
    SetWorldViewerHost(&host);
    g_worldInfo = WorldInfo();
    g_mapSelection = MapSelection();
    g_mapView = MapView();
    ResetMapMouse();
    ClearChunkCache();
    ForgetAbsentChunks();
}

void ViewerTest::TearDown()
{
    CloseViewerLog();
    ClearChunkCache();
    ForgetAbsentChunks();
    CreateMapBitmap(0, 0);
    SetWorldViewerHost(nullptr);
}

void ViewerTest::PretendWorldLoaded(int version)
{
    g_worldInfo.kind = 1;
    g_worldInfo.worldFolder = emptyWorld.path();
    g_worldInfo.worldLoaded = true;
    g_worldInfo.mapVersion = version;
}

ChunkData *ViewerTest::PutChunk(int cx, int cz, int version)
{
    ChunkData *c = TakeChunkRecord();
    std::memset(c->blocks, 0, CHUNK_BLOCKS);
    std::memset(c->data, 0, CHUNK_BLOCKS);
    // Each biome byte is set to 1, not 0.
    std::memset(c->biomes, 1, sizeof c->biomes);
    c->mapVersion = version;
    c->drawnDepth = -1;
    c->drawnFlags = c->drawnSelection = 0;
    c->leftMissing = 0;
    c->status = 1;
    c->held = SectionMasks(); // blocks are put by hand anywhere
    // The record is returned even when caching fails; the failure shows up only as a test failure.
    EXPECT_TRUE(CacheChunk(cx, cz, c));
    return c;
}

uint32_t ViewerTest::Pixel(int x, int y)
{
    // Rows are MapWidth() pixels of 4 bytes each. Byte 3 must be fully opaque (255), and bytes 2,
    // 1 and 0 become red, green and blue.
    const uint8_t *p = MapBitmap() + (size_t(y) * size_t(MapWidth()) + size_t(x)) * 4;
    EXPECT_EQ(p[3], 255);
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

void PutBlock(ChunkData *chunk, int x, int y, int z, int block, int data)
{
    // Index is x + z * 16 + y * 256, with no bounds check. The caller keeps x and z in 0..15 and y
    // inside the chunk's CHUNK_BLOCKS.
    chunk->blocks[x + z * 16 + y * 256] = uint8_t(block);
    chunk->data[x + z * 16 + y * 256] = uint8_t(data);
}

uint32_t LumaAtLevel(uint32_t rgb, int level)
{
    const double r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    // Luma uses the 0.299/0.587/0.114 weights and is scaled by level/15, while the colour
    // differences are kept. Grey 0x808080 gives 0x808080 at level 15 and 0 at level 0.
    const double y = 0.299 * r + 0.587 * g + 0.114 * b, l = y * level / 15;
    const double c[3] = {l + 1.403 * 0.713 * (r - y), l - 0.344 * 0.565 * (b - y) - 0.714 * 0.713 * (r - y),
                         l + 1.77 * 0.565 * (b - y)};
    uint32_t out = 0;
    for (double v : c)
        out = out << 8 | uint32_t(std::clamp(v, 0.0, 255.0));
    return out;
}

FileSizeLimit::FileSizeLimit(uint64_t limit)
{
    struct rlimit r;
    // Only the soft limit is changed and later restored; the hard limit is left as it was.
    getrlimit(RLIMIT_FSIZE, &r);
    m_old = r.rlim_cur;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
    // process.
    m_previous = std::signal(SIGXFSZ, SIG_IGN);
    r.rlim_cur = rlim_t(limit);
    setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit()
{
    struct rlimit r;
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = rlim_t(m_old);
    setrlimit(RLIMIT_FSIZE, &r);
    std::signal(SIGXFSZ, m_previous);
}
