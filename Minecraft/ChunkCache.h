#pragma once
// The chunk cache: loaded chunks kept by their chunk coordinates for the map and the export.
// 4,096 buckets of linked nodes (bucket (cx & 63) x 64 + (cz & 63)) and an insertion ring that
// bounds the cache: when it is full the oldest-inserted chunk is evicted, whatever its use.
//
// Records are recycled: an evicted or refused chunk's record, and every record a clear empties
// out, wait among the spares for the next load. A record is 1.6 KB with 160 KB of block arrays
// in pages from the system, of which a chunk touches only the sections it fills (40 KB for
// ground up to layer 80). Memory new to the process costs more to touch the first time than
// the chunk costs to read, so the first draw after opening a world reuses the records of the
// world before. The spares never outnumber the cap; a record released past that is freed.
//
// A ChunkData pointer is good only until the next CacheChunk, LoadChunk or ClearChunkCache:
// eviction reuses the record. No caller keeps one across a load.

#include "Minecraft/ChunkData.h"

#include <cstdint>
#include <memory>
#include <vector>

struct WorldInfo;

constexpr int MAX_CACHED_CHUNKS = 30000;
constexpr int CHUNK_CACHE_BUCKETS = 4096;

class ChunkCache {
public:
    // Takes the most chunks the ring holds (at least 1).
    explicit ChunkCache(int cap);
    ~ChunkCache();
    ChunkCache(const ChunkCache &) = delete;
    ChunkCache &operator=(const ChunkCache &) = delete;

    // Answers the cached chunk (cx, cz), or null.
    ChunkData *Find(int cx, int cz) const;
    // Takes a loaded record and inserts it; evicts the oldest chunk when the ring is full (its
    // record becomes a spare). Answers false, freeing the record, when memory runs out.
    bool Insert(int cx, int cz, ChunkData *chunk);
    // Empties the cache: frees every node and tile-entity array, the buckets and the ring; the
    // records become spares.
    void Clear();
    // Answers the spare released last (tile entities freed) or a new record; null when memory
    // runs out.
    ChunkData *TakeRecord();
    // Takes a record that is not in the cache and keeps it as a spare for the next TakeRecord.
    void ReleaseRecord(ChunkData *chunk);
    // Takes the world, chunk coordinates and map version. Answers a filled record that the
    // caller then inserts, or null when no world is open or the chunk is missing or damaged.
    ChunkData *Load(const WorldInfo &world, int cx, int cz, int mapVersion);

    int Cap() const { return m_cap; }
    // Answers the chunks held now.
    int Count() const;
    // Answers the records waiting for reuse.
    int SpareCount() const { return int(m_spares.size()); }

private:
    struct Node {
        int32_t cx, cz;
        Node *next;
        ChunkData *chunk;
    };
    static int Bucket(int cx, int cz) { return (cx & 63) * 64 + (cz & 63); }
    Node *Unlink(int cx, int cz);

    int m_cap;
    std::vector<Node *> m_buckets; // empty until the first insertion
    std::vector<std::pair<int32_t, int32_t>> m_ring;
    int64_t m_insertions = 0;
    std::vector<ChunkData *> m_spares;    // the last released on top
    std::unique_ptr<uint8_t[]> m_scratch; // block-entity records of the chunk being read
};

// Takes nothing. Answers the cap the program uses: 30,000 chunks, or fewer when a quarter of the
// physical memory holds fewer records (Linux overcommits, so an allocation failure would never
// tell us).
int DefaultChunkCacheCap();

// The program's one cache, made with DefaultChunkCacheCap on first use.
ChunkCache &TheChunkCache();
// Takes a cap; clears the cache and makes later insertions keep at most that many chunks.
void SetChunkCacheCap(int cap);

// The cache operations on the program's cache, by their usual names.
ChunkData *FindChunk(int cx, int cz);
bool CacheChunk(int cx, int cz, ChunkData *chunk);
void ClearChunkCache();
ChunkData *TakeChunkRecord();
void ReleaseChunkRecord(ChunkData *chunk);
// Loads from g_worldInfo's chunk folder; answers as ChunkCache::Load.
ChunkData *LoadChunk(int cx, int cz, int mapVersion);
