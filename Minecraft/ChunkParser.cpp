// The chunk parser: top level, biomes, sections of both forms, the unpacking of block states
// and the block entities of the older form. Lookups in a compound always start at the
// compound's first tag, so tags may come in any order.
#include "Minecraft/ChunkParser.h"

#include "Minecraft/BlockNames.h"
#include "Minecraft/BlockStates.h"

#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int kMaxText = BLOCK_STATE_MAX_TEXT + 1; // buffer of a name or property text

struct Parse {
    NbtStream *s;
    const ChunkBuffers &b;
    int mapVersion;
    bool newer = false;
    BlockStateValues values{};
    // Sections whose blocks, data and light were written; the rest are cleared at the end
    // rather than the whole column first (a third of a load's time went into clearing), and
    // only where they may hold bytes. A section that reads as all 0 is not written.
    uint32_t wroteBlocks = 0, wroteData = 0, wroteLight = 0;
};

bool AllZero(const uint8_t *bytes, int size)
{
    uint64_t any = 0;
    for (int i = 0; i < size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        any |= word;
    }
    return any == 0;
}

// Reads the name of a tag just read by type; answers its length, -2 when it is too long to be
// one of ours (skipped), -1 on a read error.
int ReadTagName(NbtStream *s, char *name)
{
    const int32_t length = NbtReadShort(s);
    if (s->failed)
        return -1;
    if (length > NBT_MAX_NAME)
        return NbtSkip(s, length) < 0 ? -1 : -2;
    if (NbtReadBytes(s, name, length) < 0)
        return -1;
    name[length] = 0;
    return length;
}

// Takes a byte-array payload of exactly size bytes (a multiple of 8); another type or length
// is a damaged chunk. Answers through *bytes where they lie in the stream's buffer, or null
// when they are all 0.
int ReadFixedArray(NbtStream *s, int type, int size, const uint8_t **bytes)
{
    if (type != NBT_BYTE_ARRAY)
        return CHUNK_BAD_ARRAY;
    const int32_t count = NbtReadInt(s);
    if (s->failed || count != size)
        return CHUNK_BAD_ARRAY;
    const int64_t start = s->position;
    if (NbtSkip(s, size) < 0)
        return CHUNK_BAD_ARRAY;
    *bytes = AllZero(s->buffer + start, size) ? nullptr : s->buffer + start;
    return CHUNK_READ;
}

// Marks a section of one array written, or, when it is to be all 0 and an earlier section of
// the same Y wrote it, clears it again. Answers whether the bytes are to be written.
bool MarkSection(bool any, uint8_t *section, int size, int y, uint32_t *wrote)
{
    const uint32_t bit = 1u << y;
    if (any) {
        *wrote |= bit;
    } else if (*wrote & bit) {
        std::memset(section, 0, size_t(size));
        *wrote &= ~bit;
    }
    return any;
}

int ReadBiomes(Parse &p)
{
    std::memset(p.b.biomes, 0, CHUNK_COLUMNS);
    const int type = NbtFindTag(p.s, "Biomes");
    if (type < 0)
        return CHUNK_BAD_BIOMES;
    if (type == 0)
        return CHUNK_READ;
    if (type != NBT_BYTE_ARRAY && type != NBT_INT_ARRAY)
        return CHUNK_BAD_BIOMES;
    const int32_t count = NbtReadInt(p.s);
    if (p.s->failed || count < 0)
        return CHUNK_BAD_BIOMES;
    if (type == NBT_BYTE_ARRAY) {
        // A byte array of another length leaves the biomes at 0.
        const int64_t done =
            count == CHUNK_COLUMNS ? NbtReadBytes(p.s, p.b.biomes, CHUNK_COLUMNS) : NbtSkip(p.s, count);
        return done < 0 ? CHUNK_BAD_BIOMES : CHUNK_READ;
    }
    p.newer = true;
    BuildBlockNameBuckets();
    if (count != 256 && count != 1024)
        return NbtSkip(p.s, int64_t(count) * 4) < 0 ? CHUNK_BAD_BIOMES : CHUNK_READ;
    const int64_t start = p.s->position;
    if (NbtSkip(p.s, int64_t(count) * 4) < 0)
        return CHUNK_BAD_BIOMES;
    const uint8_t *ints = p.s->buffer + start;
    for (int z = 0; z < 16; ++z)
        for (int x = 0; x < 16; ++x) {
            // Newer cells of 4 x 4 columns: layer 16 (entries 256..271) stands for the surface.
            const int entry = count == 256 ? z * 16 + x : 256 + (z >> 2) * 4 + (x >> 2);
            p.b.biomes[z * 16 + x] = ints[entry * 4 + 3];
        }
    return CHUNK_READ;
}

// One palette entry: Name and Properties, in either order.
int ReadPaletteEntry(Parse &p, PaletteBlock *out)
{
    NbtStream *s = p.s;
    const int64_t start = s->position;
    if (NbtSkipCompound(s) < 0)
        return CHUNK_BAD_PALETTE;
    const int64_t end = s->position;
    StartPaletteEntry(&p.values);
    char name[kMaxText];
    int row = -1;
    s->position = start;
    const int nameType = NbtFindTag(s, "Name");
    if (nameType == NBT_STRING) {
        const int length = NbtReadString(s, name, kMaxText);
        if (length < 0)
            return s->failed ? CHUNK_BAD_PALETTE : CHUNK_TEXT_TOO_LONG;
        row = FindBlockStateRow(name, length, p.mapVersion);
    } else if (nameType != 0) {
        return CHUNK_BAD_PALETTE;
    }
    s->position = start;
    if (NbtFindTag(s, "Properties") == NBT_COMPOUND) {
        char property[kMaxText], text[kMaxText];
        for (;;) {
            const int32_t type = NbtReadByte(s);
            if (s->failed)
                return CHUNK_BAD_PALETTE;
            if (type == NBT_END)
                break;
            const int32_t nameLength = NbtReadShort(s);
            if (s->failed)
                return CHUNK_BAD_PALETTE;
            if (nameLength >= kMaxText)
                return CHUNK_TEXT_TOO_LONG;
            if (NbtReadBytes(s, property, nameLength) < 0)
                return CHUNK_BAD_PALETTE;
            if (type != NBT_STRING) {
                if (NbtSkipPayload(s, type) < 0)
                    return CHUNK_BAD_PALETTE;
                continue;
            }
            const int textLength = NbtReadString(s, text, kMaxText);
            if (textLength < 0)
                return s->failed ? CHUNK_BAD_PALETTE : CHUNK_TEXT_TOO_LONG;
            DecodeBlockProperty(&p.values, property, nameLength, text, textLength);
        }
    }
    s->position = end;
    *out = FinishBlockState(row, &p.values);
    return CHUNK_READ;
}

int ReadPalette(Parse &p, int type, PaletteBlock *palette, int *size)
{
    if (type != NBT_LIST)
        return CHUNK_BAD_PALETTE;
    const int32_t elementType = NbtReadByte(p.s);
    const int32_t count = NbtReadInt(p.s);
    if (p.s->failed || elementType != NBT_COMPOUND || count < 1 || count > CHUNK_MAX_PALETTE)
        return CHUNK_BAD_PALETTE;
    for (int i = 0; i < count; ++i) {
        const int r = ReadPaletteEntry(p, &palette[i]);
        if (r != CHUNK_READ)
            return r;
    }
    *size = count;
    return CHUNK_READ;
}

// The section's tags in order; Y has been checked to lie in 0..15.
int ReadSectionTags(Parse &p, int y)
{
    NbtStream *s = p.s;
    PaletteBlock palette[CHUNK_MAX_PALETTE];
    int paletteSize = 0;
    const uint8_t *longs = nullptr;
    int longCount = 0;
    char name[NBT_MAX_NAME + 1];
    for (;;) {
        const int32_t type = NbtReadByte(s);
        if (s->failed || type < 0 || type > NBT_LONG_ARRAY)
            return CHUNK_BAD_SECTION;
        if (type == NBT_END)
            break;
        const int length = ReadTagName(s, name);
        if (length == -1)
            return CHUNK_BAD_SECTION;
        int r = CHUNK_READ;
        if (length < 0) {
            r = NbtSkipPayload(s, type) < 0 ? CHUNK_BAD_SECTION : CHUNK_READ;
        } else if (std::strcmp(name, "BlockLight") == 0) {
            const uint8_t *light = nullptr;
            r = ReadFixedArray(s, type, 2048, &light);
            if (r == CHUNK_READ && MarkSection(light, p.b.light + y * 2048, 2048, y, &p.wroteLight))
                std::memcpy(p.b.light + y * 2048, light, 2048);
        } else if (!p.newer && std::strcmp(name, "Blocks") == 0) {
            const uint8_t *blocks = nullptr;
            r = ReadFixedArray(s, type, 4096, &blocks);
            if (r == CHUNK_READ && MarkSection(blocks, p.b.blocks + y * 4096, 4096, y, &p.wroteBlocks))
                std::memcpy(p.b.blocks + y * 4096, blocks, 4096);
        } else if (!p.newer && std::strcmp(name, "Data") == 0) {
            const uint8_t *nibbles = nullptr;
            r = ReadFixedArray(s, type, 2048, &nibbles);
            uint8_t *data = p.b.data + y * 4096;
            if (r == CHUNK_READ && MarkSection(nibbles, data, 4096, y, &p.wroteData))
                for (int i = 0; i < 2048; ++i) {
                    data[2 * i] = nibbles[i] & 15;
                    data[2 * i + 1] = nibbles[i] >> 4;
                }
        } else if (p.newer && std::strcmp(name, "BlockStates") == 0) {
            const int32_t count = type == NBT_LONG_ARRAY ? NbtReadInt(s) : -1;
            if (s->failed || count < 0 || count > CHUNK_MAX_LONGS)
                return CHUNK_BAD_BLOCK_STATES;
            longs = s->buffer + s->position;
            longCount = count;
            r = NbtSkip(s, int64_t(count) * 8) < 0 ? CHUNK_BAD_BLOCK_STATES : CHUNK_READ;
        } else if (p.newer && std::strcmp(name, "Palette") == 0) {
            r = ReadPalette(p, type, palette, &paletteSize);
        } else {
            r = NbtSkipPayload(s, type) < 0 ? CHUNK_BAD_SECTION : CHUNK_READ;
        }
        if (r != CHUNK_READ)
            return r;
    }
    if (p.newer && longCount > 0 && paletteSize > 0) {
        // A palette of air alone leaves the blocks all 0, one without data the data: such a
        // plane goes to a scratch instead of the chunk.
        bool anyType = false, anyData = false;
        for (int i = 0; i < paletteSize; ++i) {
            anyType |= palette[i].type != 0;
            anyData |= palette[i].data != 0;
        }
        uint8_t *blocks = p.b.blocks + y * 4096, *data = p.b.data + y * 4096;
        MarkSection(anyType, blocks, 4096, y, &p.wroteBlocks);
        MarkSection(anyData, data, 4096, y, &p.wroteData);
        if (anyType || anyData) {
            uint8_t scratch[4096];
            UnpackBlockStates(longs, longCount, palette, paletteSize, anyType ? blocks : scratch,
                              anyData ? data : scratch);
        }
    }
    return CHUNK_READ;
}

// Clears every section of blocks, data and light that the sections did not write and that may
// hold bytes, and tells the buffers' owner which sections hold bytes now.
void ClearUnwritten(const Parse &p)
{
    const SectionMasks held = p.b.held ? *p.b.held : SectionMasks();
    for (int y = 0; y < 16; ++y) {
        const uint32_t bit = 1u << y;
        if (!(p.wroteBlocks & bit) && (held.blocks & bit))
            std::memset(p.b.blocks + y * 4096, 0, 4096);
        if (!(p.wroteData & bit) && (held.data & bit))
            std::memset(p.b.data + y * 4096, 0, 4096);
        if (!(p.wroteLight & bit) && (held.light & bit))
            std::memset(p.b.light + y * 2048, 0, 2048);
    }
    if (p.b.held)
        *p.b.held = SectionMasks{uint16_t(p.wroteBlocks), uint16_t(p.wroteData), uint16_t(p.wroteLight)};
}

int ReadSectionList(Parse &p)
{
    NbtStream *s = p.s;
    const int32_t elementType = NbtReadByte(s);
    const int32_t count = NbtReadInt(s);
    if (s->failed || count < 0)
        return CHUNK_BAD_SECTIONS;
    if (elementType != NBT_COMPOUND)
        return CHUNK_NO_SECTIONS;
    for (int32_t i = 0; i < count; ++i) {
        const int64_t start = s->position;
        const int yType = NbtFindTag(s, "Y");
        if (yType == 0)
            return CHUNK_SECTION_WITHOUT_Y;
        if (yType != NBT_BYTE)
            return CHUNK_BAD_SECTION;
        const int32_t y = NbtReadByte(s);
        s->position = start;
        ResetBlockStateValues(&p.values);
        // Sections outside the 256 layers (light-only ones) are passed over whole.
        const int r = y < 0 || y > 15 ? (NbtSkipCompound(s) < 0 ? CHUNK_BAD_SECTION : CHUNK_READ)
                                      : ReadSectionTags(p, y);
        if (r != CHUNK_READ)
            return r;
    }
    return CHUNK_READ;
}

int ReadSections(Parse &p)
{
    if (NbtFindTag(p.s, "Sections") != NBT_LIST)
        return CHUNK_BAD_SECTIONS;
    const int r = ReadSectionList(p);
    ClearUnwritten(p);
    return r;
}

// The values of one TileEntities compound that make a record.
struct TileValues {
    int32_t x = 0, y = 0, z = 0, data = 0, rot = 0, skullType = 0;
    char id[kMaxText] = {0};
    char item[kMaxText] = {0};
    bool hasItem = false;
};

// Reads one compound of TileEntities; answers false on a read error.
bool ReadTileCompound(NbtStream *s, TileValues *t)
{
    char name[NBT_MAX_NAME + 1];
    for (;;) {
        const int32_t type = NbtReadByte(s);
        if (s->failed)
            return false;
        if (type == NBT_END)
            return true;
        const int length = ReadTagName(s, name);
        if (length == -1)
            return false;
        const bool known = length >= 0;
        if (known && type == NBT_INT &&
            (!std::strcmp(name, "x") || !std::strcmp(name, "y") || !std::strcmp(name, "z") ||
             !std::strcmp(name, "Data"))) {
            const int32_t v = NbtReadInt(s);
            *(name[0] == 'x' ? &t->x : name[0] == 'y' ? &t->y : name[0] == 'z' ? &t->z : &t->data) = v;
        } else if (known && type == NBT_BYTE &&
                   (!std::strcmp(name, "Rot") || !std::strcmp(name, "SkullType"))) {
            *(name[0] == 'R' ? &t->rot : &t->skullType) = NbtReadByte(s);
        } else if (known && type == NBT_STRING && (!std::strcmp(name, "id") || !std::strcmp(name, "Item"))) {
            char *target = name[0] == 'i' ? t->id : t->item;
            // A text too long to be one of ours matches nothing.
            if (NbtReadString(s, target, kMaxText) < 0)
                target[0] = 0;
            if (target == t->item)
                t->hasItem = true;
        } else if (NbtSkipPayload(s, type) < 0) {
            return false;
        }
        if (s->failed)
            return false;
    }
}

// Answers the record's type and data byte, or false when the compound makes no record.
bool TileRecord(const TileValues &t, uint8_t *type, uint8_t *data)
{
    static const char *const items[] = {
        "minecraft:air",          "minecraft:red_flower",     "minecraft:yellow_flower",
        "minecraft:red_mushroom", "minecraft:brown_mushroom", "minecraft:sapling",
        "minecraft:deadbush",     "minecraft:tallgrass",      "minecraft:cactus"};
    if (std::strcmp(t.id, "minecraft:flower_pot") == 0) {
        for (int i = 0; i < 9; ++i)
            if (t.hasItem && std::strcmp(t.item, items[i]) == 0) {
                *type = 140;
                *data = uint8_t(i * 16 + t.data);
                return true;
            }
        return false;
    }
    if (std::strcmp(t.id, "minecraft:skull") == 0) {
        *type = 144;
        *data = uint8_t(t.skullType * 16 + t.rot);
        return true;
    }
    return false;
}

int ReadTileEntities(Parse &p)
{
    NbtStream *s = p.s;
    const int type = NbtFindTag(s, "TileEntities");
    if (type < 0)
        return CHUNK_BAD_TILE_ENTITIES;
    if (type != NBT_LIST)
        return CHUNK_READ;
    const int32_t elementType = NbtReadByte(s);
    const int32_t count = NbtReadInt(s);
    if (s->failed || count < 0)
        return CHUNK_BAD_TILE_ENTITIES;
    if (elementType != NBT_COMPOUND)
        return CHUNK_READ;
    int32_t made = 0;
    for (int32_t i = 0; i < count; ++i) {
        TileValues t;
        if (!ReadTileCompound(s, &t))
            return CHUNK_BAD_TILE_ENTITIES;
        uint8_t recordType = 0, recordData = 0;
        // The scratch holds TILE_ENTITY_LIMIT records; y outside the column would wrap the index.
        if (made >= TILE_ENTITY_LIMIT || t.y < 0 || t.y > 255 || !TileRecord(t, &recordType, &recordData))
            continue;
        const int index = t.y * 256 + (t.z & 15) * 16 + (t.x & 15);
        uint8_t *record = p.b.tileEntities + made * 4;
        record[0] = recordType;
        record[1] = uint8_t(index & 0xFF);
        record[2] = uint8_t(index >> 8);
        record[3] = recordData;
        ++made;
    }
    if (made > 0)
        *p.b.tileEntityCount = made;
    return CHUNK_READ;
}

} // namespace

int ParseChunk(NbtStream *stream, const ChunkBuffers &buffers, int mapVersion)
{
    *buffers.tileEntityCount = 0;
    if (stream->source != 0)
        return CHUNK_BAD_ROOT;
    Parse p{stream, buffers, mapVersion};
    // The root: a compound with a name of its own.
    if (NbtReadByte(stream) != NBT_COMPOUND)
        return CHUNK_BAD_ROOT;
    if (NbtSkip(stream, NbtReadShort(stream)) < 0)
        return CHUNK_BAD_ROOT;
    if (NbtFindTag(stream, "Level") != NBT_COMPOUND)
        return CHUNK_BAD_LEVEL;
    const int64_t level = stream->position;
    int r = ReadBiomes(p);
    if (r != CHUNK_READ)
        return r;
    stream->position = level;
    r = ReadSections(p);
    if (r != CHUNK_READ || p.newer)
        return r;
    stream->position = level;
    return ReadTileEntities(p);
}

namespace {

// Widths up to 12 bits: the 4,096 indices form 64 groups of 64, each group exactly `bits`
// words long, so every shift is a constant of the unrolled loop. The table has an entry for
// every value of the width (values past the palette give the last entry), so no clamp is
// needed per block.
template <int B>
void UnpackNarrow(const uint64_t *words, const uint16_t *table, uint8_t *blocks, uint8_t *data)
{
    constexpr uint64_t mask = (uint64_t(1) << B) - 1;
    for (int g = 0; g < 64; ++g) {
        const uint64_t *w = words + g * B;
        uint8_t *b = blocks + g * 64, *d = data + g * 64;
#pragma GCC unroll 64
        for (int j = 0; j < 64; ++j) {
            const int bit = j * B, k = bit >> 6, s = bit & 63;
            uint64_t v = w[k] >> s;
            if (s + B > 64)
                v |= w[k + 1] << (64 - s);
            const uint16_t entry = table[v & mask];
            b[j] = uint8_t(entry);
            d[j] = uint8_t(entry >> 8);
        }
    }
}

using NarrowUnpacker = void (*)(const uint64_t *, const uint16_t *, uint8_t *, uint8_t *);
const NarrowUnpacker kNarrow[13] = {nullptr,         UnpackNarrow<1>, UnpackNarrow<2>,  UnpackNarrow<3>,
                                    UnpackNarrow<4>, UnpackNarrow<5>, UnpackNarrow<6>,  UnpackNarrow<7>,
                                    UnpackNarrow<8>, UnpackNarrow<9>, UnpackNarrow<10>, UnpackNarrow<11>,
                                    UnpackNarrow<12>};

#if defined(__x86_64__)
// Four bits an index, the narrowest and most common width: sixteen-entry tables of types and
// data looked up sixteen indices at a time with a byte shuffle. The words are in host (little-
// endian) order, so byte k of the stream holds index 2k in its low nibble, 2k + 1 in its high.
__attribute__((target("ssse3"))) void UnpackFourShuffled(const uint64_t *words, const uint16_t *table,
                                                         uint8_t *blocks, uint8_t *data)
{
    alignas(16) uint8_t types[16], values[16];
    for (int i = 0; i < 16; ++i) {
        types[i] = uint8_t(table[i]);
        values[i] = uint8_t(table[i] >> 8);
    }
    const __m128i typeTable = _mm_load_si128(reinterpret_cast<const __m128i *>(types));
    const __m128i dataTable = _mm_load_si128(reinterpret_cast<const __m128i *>(values));
    const __m128i low = _mm_set1_epi8(0x0F);
    const auto *bytes = reinterpret_cast<const uint8_t *>(words);
    for (int i = 0; i < 4096; i += 32) {
        const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i / 2));
        const __m128i lo = _mm_and_si128(packed, low);
        const __m128i hi = _mm_and_si128(_mm_srli_epi16(packed, 4), low);
        const __m128i first = _mm_unpacklo_epi8(lo, hi), second = _mm_unpackhi_epi8(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(blocks + i), _mm_shuffle_epi8(typeTable, first));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(blocks + i + 16), _mm_shuffle_epi8(typeTable, second));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(data + i), _mm_shuffle_epi8(dataTable, first));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(data + i + 16), _mm_shuffle_epi8(dataTable, second));
    }
}

bool HasShuffle()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// Any other width, one bit at a time: an index with a bit set past the palette's range (10
// bits cover 512 entries) takes the last entry.
uint32_t WideIndex(const uint64_t *words, int64_t first, int bits, uint32_t last)
{
    uint32_t index = 0;
    for (int k = 0; k < bits; ++k) {
        const int64_t bit = first + k;
        if ((words[bit >> 6] >> (bit & 63)) & 1) {
            if (k >= 10)
                return last;
            index |= 1u << k;
        }
    }
    return index > last ? last : index;
}

} // namespace

void UnpackBlockStates(const uint8_t *longs, int longCount, const PaletteBlock *palette, int paletteSize,
                       uint8_t *blocks, uint8_t *data)
{
    uint64_t words[CHUNK_MAX_LONGS + 1];
    const int count = longCount < CHUNK_MAX_LONGS ? longCount : CHUNK_MAX_LONGS;
    for (int i = 0; i < count; ++i) {
        const uint8_t *b = longs + i * 8;
        words[i] = uint64_t(b[0]) << 56 | uint64_t(b[1]) << 48 | uint64_t(b[2]) << 40 | uint64_t(b[3]) << 32 |
                   uint64_t(b[4]) << 24 | uint64_t(b[5]) << 16 | uint64_t(b[6]) << 8 | b[7];
    }
    words[count] = 0;
    const int bits = count / 64;
    const uint32_t last = uint32_t(paletteSize - 1);
    if (bits <= 12) {
        // Width 0 (fewer than 64 longs): every index is 0.
        uint16_t table[1 << 12];
        const int values = 1 << bits;
        for (int v = 0; v < values; ++v) {
            const PaletteBlock &p = palette[uint32_t(v) > last ? last : uint32_t(v)];
            table[v] = uint16_t(p.type | p.data << 8);
        }
        if (bits == 0) {
            std::memset(blocks, palette[0].type, 4096);
            std::memset(data, palette[0].data, 4096);
#if defined(__x86_64__)
        } else if (bits == 4 && HasShuffle()) {
            UnpackFourShuffled(words, table, blocks, data);
#endif
        } else {
            kNarrow[bits](words, table, blocks, data);
        }
        return;
    }
    for (int i = 0; i < 4096; ++i) {
        const uint32_t index = WideIndex(words, int64_t(i) * bits, bits, last);
        blocks[i] = palette[index].type;
        data[i] = palette[index].data;
    }
}
