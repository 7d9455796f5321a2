// The character-sum buckets of the block-names table and the name lookup through them.
#include "Minecraft/BlockNames.h"

#include <cstring>
#include <mutex>

namespace {

// Every row appears once in the lists, and every bucket ends with -1.
constexpr int kSlotCount = BLOCK_NAME_COUNT + BLOCK_NAME_BUCKETS;
// g_bucketStart[b] is the index in g_slots where bucket b's row list begins. The lists lie back to
// back, each followed by -1, which is why g_slots needs rows plus buckets slots.
int16_t g_bucketStart[BLOCK_NAME_BUCKETS];
int16_t g_slots[kSlotCount];
std::once_flag g_built;

// The sum ignores order, so names made of the same characters share a hash; "ab" gives 97 + 98 =
// 195. The bucket is hash & 511, which works because BLOCK_NAME_BUCKETS is a power of two.
int32_t NameHash(const char *name, int length)
{
    int32_t hash = 0;
    for (int i = 0; i < length; ++i)
        hash += static_cast<signed char>(name[i]);
    return hash;
}

// The first pass counts rows per bucket, the second lays out each list's start and terminator, and
// the third fills the row numbers in table order.
void Build()
{
    int counts[BLOCK_NAME_BUCKETS] = {};
    for (BlockNameEntry &row : gBlockNameTable) {
        row.hash = NameHash(row.name, int(std::strlen(row.name)));
        ++counts[row.hash & (BLOCK_NAME_BUCKETS - 1)];
    }
    int next = 0;
    for (int b = 0; b < BLOCK_NAME_BUCKETS; ++b) {
        g_bucketStart[b] = int16_t(next);
        next += counts[b] + 1;
        g_slots[next - 1] = -1;
    }
    int fill[BLOCK_NAME_BUCKETS];
    for (int b = 0; b < BLOCK_NAME_BUCKETS; ++b)
        fill[b] = g_bucketStart[b];
    for (int i = 0; i < BLOCK_NAME_COUNT; ++i)
        g_slots[fill[gBlockNameTable[i].hash & (BLOCK_NAME_BUCKETS - 1)]++] = int16_t(i);
}

} // namespace

void BuildBlockNameBuckets()
{
    std::call_once(g_built, Build);
}

int FindBlockName(const char *name, int length)
{
    BuildBlockNameBuckets();
    if (length <= 0)
        return -1;
    const int32_t hash = NameHash(name, length);
    // The stored hash is compared first, and length and bytes only on a hash match; the -1
    // terminator ends the search.
    for (int s = g_bucketStart[hash & (BLOCK_NAME_BUCKETS - 1)]; g_slots[s] >= 0; ++s) {
        const BlockNameEntry &row = gBlockNameTable[g_slots[s]];
        if (row.hash == hash && std::strlen(row.name) == size_t(length) &&
            std::memcmp(row.name, name, size_t(length)) == 0)
            return g_slots[s];
    }
    return -1;
}

int BlockNameBucketSlots()
{
    BuildBlockNameBuckets();
    int used = 0;
    for (int b = 0; b < BLOCK_NAME_BUCKETS; ++b) {
        int s = g_bucketStart[b];
        while (g_slots[s] >= 0)
            ++s;
        // The +1 counts the terminator. When every row sits in some bucket, the total equals
        // kSlotCount.
        used += s - g_bucketStart[b] + 1;
    }
    return used;
}
