// The chunk cache and block loading.
#include "Minecraft/ChunkCache.h"

#include "Minecraft/RegionFile.h"
#include "Minecraft/WorldInfo.h"
#include "platform/PageMemory.h"
#include "platform/SystemInfo.h"

#include <cstring>
#include <new>

namespace {

// A record with its block arrays in whole pages from the system, 0 until touched: the sections
// a chunk never fills are never touched, and each page touched the first time costs far more
// than it takes to fill it.
ChunkData *NewRecord()
{
    ChunkData *chunk = new (std::nothrow) ChunkData;
    if (!chunk)
        return nullptr;
    auto *arrays = static_cast<uint8_t *>(platform::AllocateZeroedPages(CHUNK_ARRAY_BYTES));
    if (!arrays) {
        delete chunk;
        return nullptr;
    }
    chunk->blocks = arrays;
    chunk->data = arrays + CHUNK_BLOCKS;
    chunk->light = arrays + 2 * CHUNK_BLOCKS;
    chunk->held = SectionMasks{0, 0, 0};
    return chunk;
}

void FreeRecord(ChunkData *chunk)
{
    if (!chunk)
        return;
    platform::FreeZeroedPages(chunk->blocks, CHUNK_ARRAY_BYTES);
    delete chunk;
}

} // namespace

// The cap is clamped to at least 1, so the modulo that picks a ring slot in Insert never divides
// by zero.
ChunkCache::ChunkCache(int cap) : m_cap(cap < 1 ? 1 : cap) {}

ChunkCache::~ChunkCache()
{
    // Clear turns every cached record into a spare (up to the cap), so this loop frees every
    // record the cache still owns.
    Clear();
    for (ChunkData *chunk : m_spares)
        FreeRecord(chunk);
}

ChunkData *ChunkCache::Find(int cx, int cz) const
{
    // The buckets exist only between the first Insert and the next Clear; before that, nothing is
    // cached.
    if (m_buckets.empty())
        return nullptr;
    for (Node *n = m_buckets[size_t(Bucket(cx, cz))]; n; n = n->next)
        if (n->cx == cx && n->cz == cz)
            return n->chunk;
    return nullptr;
}

ChunkCache::Node *ChunkCache::Unlink(int cx, int cz)
{
    // Walking a pointer to each link lets the head and an inner node be unlinked by the same
    // assignment.
    Node **link = &m_buckets[size_t(Bucket(cx, cz))];
    for (; *link; link = &(*link)->next)
        if ((*link)->cx == cx && (*link)->cz == cz) {
            Node *n = *link;
            *link = n->next;
            return n;
        }
    return nullptr;
}

bool ChunkCache::Insert(int cx, int cz, ChunkData *chunk)
{
    try {
        if (m_buckets.empty()) {
            // The buckets and the ring are made on the first insertion, so an unused cache holds
            // no table.
            m_buckets.assign(CHUNK_CACHE_BUCKETS, nullptr);
            m_ring.assign(size_t(m_cap), {0, 0});
            m_insertions = 0;
        }
    } catch (const std::bad_alloc &) {
        // Both vectors are emptied so the next Insert retries the whole allocation; the record is
        // freed rather than kept as a spare.
        m_buckets.clear();
        m_ring.clear();
        FreeRecord(chunk);
        return false;
    }
    // The ring slot cycles with the insertion count. For example, with cap 3 the fourth insertion
    // (count 3) takes slot 0 and evicts the first chunk inserted.
    const size_t slot = size_t(m_insertions % m_cap);
    Node *node = nullptr;
    if (m_insertions >= m_cap) {
        // When no node matches the ring entry, no record is released, and a fresh node is
        // allocated below.
        node = Unlink(m_ring[slot].first, m_ring[slot].second);
        if (node)
            ReleaseRecord(node->chunk);
    }
    if (!node)
        node = new (std::nothrow) Node;
    if (!node) {
        FreeRecord(chunk);
        return false;
    }
    // New nodes go to the head of their bucket, so Find answers the latest insertion when
    // coordinates repeat.
    Node *&head = m_buckets[size_t(Bucket(cx, cz))];
    *node = Node{cx, cz, head, chunk};
    head = node;
    m_ring[slot] = {cx, cz};
    ++m_insertions;
    return true;
}

void ChunkCache::Clear()
{
    for (Node *head : m_buckets)
        while (head) {
            Node *next = head->next;
            ReleaseRecord(head->chunk);
            delete head;
            head = next;
        }
    m_buckets.clear();
    // shrink_to_fit gives back the bucket and ring storage, not just their contents.
    m_buckets.shrink_to_fit();
    m_ring.clear();
    m_ring.shrink_to_fit();
    m_insertions = 0;
}

int ChunkCache::Count() const
{
    // Count walks all 4,096 buckets, so its cost grows with the bucket count plus the chunks held.
    int n = 0;
    for (Node *head : m_buckets)
        for (; head; head = head->next)
            ++n;
    return n;
}

ChunkData *ChunkCache::TakeRecord()
{
    if (!m_spares.empty()) {
        ChunkData *chunk = m_spares.back();
        m_spares.pop_back();
        return chunk;
    }
    return NewRecord();
}

void ChunkCache::ReleaseRecord(ChunkData *chunk)
{
    // Releasing null, or the record just released, does nothing, so an immediate double release
    // does not stack one record twice.
    if (!chunk || (!m_spares.empty() && m_spares.back() == chunk))
        return;
    chunk->tileEntities.reset();
    chunk->tileEntityCount = 0;
    // The spares stay within the cap, however callers release; one that finds no room, or no
    // memory for its slot, is freed.
    if (int(m_spares.size()) >= m_cap) {
        FreeRecord(chunk);
        return;
    }
    try {
        m_spares.push_back(chunk);
    } catch (const std::bad_alloc &) {
        FreeRecord(chunk);
    }
}

ChunkData *ChunkCache::Load(const WorldInfo &world, int cx, int cz, int mapVersion)
{
    if (world.kind == 0)
        return nullptr;
    // One scratch buffer is made on first use and shared by every load.
    if (!m_scratch) {
        m_scratch.reset(new (std::nothrow) uint8_t[TILE_ENTITY_SCRATCH_BYTES]);
        if (!m_scratch)
            return nullptr;
    }
    ChunkData *chunk = TakeRecord();
    if (!chunk) {
        // Clearing turns every cached record into a spare, so the retry can reuse one. Any
        // ChunkData pointer a caller still holds is no longer good.
        Clear();
        chunk = TakeRecord();
        if (!chunk)
            return nullptr;
    }
    // The record may be a spare from another chunk, so its per-chunk fields are reset before the
    // read.
    chunk->drawnDepth = -1;
    chunk->mapVersion = mapVersion;
    int32_t count = 0;
    const ChunkBuffers buffers{chunk->blocks,   chunk->data, chunk->light, chunk->biomes,
                               m_scratch.get(), &count,      &chunk->held};
    chunk->status = ReadRegionChunk(world.chunkFolder, cx, cz, buffers, mapVersion);
    // Tile entities are copied out of the shared scratch, at 4 bytes each, because the next load
    // overwrites it.
    if (chunk->status > 0 && count > 0) {
        chunk->tileEntities.reset(new (std::nothrow) uint8_t[size_t(count) * 4]);
        if (!chunk->tileEntities) {
            ReleaseRecord(chunk);
            return nullptr;
        }
        std::memcpy(chunk->tileEntities.get(), m_scratch.get(), size_t(count) * 4);
        chunk->tileEntityCount = count;
    }
    // A status of 0 or below sends the record back to the spares, even when tile entities were
    // read.
    if (chunk->status <= 0) {
        ReleaseRecord(chunk);
        return nullptr;
    }
    return chunk;
}

int DefaultChunkCacheCap()
{
    bool ok = false;
    const uint64_t mib = platform::PhysicalMemoryMiB(&ok);
    if (!ok)
        return MAX_CACHED_CHUNKS;
    // A quarter of memory is divided by one record's full size. For example, 16,384 MiB with 160
    // KiB records gives 26,214, under the ceiling.
    const uint64_t records = (mib << 20) / 4 / (sizeof(ChunkData) + CHUNK_ARRAY_BYTES);
    return records < uint64_t(MAX_CACHED_CHUNKS) ? int(records < 1 ? 1 : records) : MAX_CACHED_CHUNKS;
}

namespace {

std::unique_ptr<ChunkCache> &CacheSlot()
{
    // The cache is built on the first call, not at program start.
    static std::unique_ptr<ChunkCache> cache;
    return cache;
}

} // namespace

ChunkCache &TheChunkCache()
{
    std::unique_ptr<ChunkCache> &cache = CacheSlot();
    if (!cache)
        cache = std::make_unique<ChunkCache>(DefaultChunkCacheCap());
    return *cache;
}

void SetChunkCacheCap(int cap)
{
    // Replacing the cache destroys the old one, freeing its records and spares.
    CacheSlot() = std::make_unique<ChunkCache>(cap);
}

ChunkData *FindChunk(int cx, int cz)
{
    return TheChunkCache().Find(cx, cz);
}

bool CacheChunk(int cx, int cz, ChunkData *chunk)
{
    return TheChunkCache().Insert(cx, cz, chunk);
}

void ClearChunkCache()
{
    TheChunkCache().Clear();
}

ChunkData *TakeChunkRecord()
{
    return TheChunkCache().TakeRecord();
}

void ReleaseChunkRecord(ChunkData *chunk)
{
    TheChunkCache().ReleaseRecord(chunk);
}

ChunkData *LoadChunk(int cx, int cz, int mapVersion)
{
    return TheChunkCache().Load(g_worldInfo, cx, cz, mapVersion);
}
