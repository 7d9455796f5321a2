#pragma once
// A test-only world writer: NBT, gzip level.dat, chunks of the older (Blocks/Data) and newer
// (Palette/BlockStates) forms, and region files, written from the format alone. It shares no
// code with the readers in Minecraft/, so a slip on either side shows up as a mismatch. Knobs
// on every record make the damaged files of the hostile-input tests.

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace testworld {

// ---- NBT ----------------------------------------------------------------------------------

enum : uint8_t {
    TagEnd = 0,
    TagByte = 1,
    TagShort = 2,
    TagInt = 3,
    TagLong = 4,
    TagFloat = 5,
    TagDouble = 6,
    TagByteArray = 7,
    TagString = 8,
    TagList = 9,
    TagCompound = 10,
    TagIntArray = 11,
    TagLongArray = 12
};

// One tag: its type, name and payload. Compounds and lists hold children (list children are
// written without type and name). A raw tag writes its bytes verbatim in place of a whole tag
// (or, in a list, of a payload): the way to plant damage.
struct Tag {
    uint8_t type = TagEnd;
    QByteArray name;
    QByteArray payload; // scalars, strings and arrays: the payload bytes as written
    QVector<Tag> children;
    uint8_t elementType = TagEnd; // lists
    bool raw = false;
};

Tag MakeByte(const QByteArray &name, int8_t v);
Tag MakeShort(const QByteArray &name, int16_t v);
Tag MakeInt(const QByteArray &name, int32_t v);
Tag MakeLong(const QByteArray &name, int64_t v);
Tag MakeString(const QByteArray &name, const QByteArray &text);
Tag MakeByteArray(const QByteArray &name, const QByteArray &bytes);
Tag MakeIntArray(const QByteArray &name, const QVector<int32_t> &ints);
Tag MakeLongArray(const QByteArray &name, const QVector<int64_t> &longs);
Tag MakeList(const QByteArray &name, uint8_t elementType, const QVector<Tag> &elements);
Tag MakeCompound(const QByteArray &name, const QVector<Tag> &children);
Tag MakeRaw(const QByteArray &bytes);

// The whole tag (type, name, payload), big-endian.
QByteArray WriteTag(const Tag &tag);
// Reverses the children of every compound below tag (for "tags in any order").
void ReverseCompounds(Tag *tag);

// ---- level.dat ----------------------------------------------------------------------------

struct LevelSpec {
    int32_t version = 19133;  // Data/version
    int32_t dataVersion = -1; // Data/Version/Id and Data/DataVersion; -1 leaves them out
    int32_t spawnX = 0, spawnY = 64, spawnZ = 0;
    bool spawnReversed = false; // write SpawnZ, SpawnY, SpawnX
};
Tag LevelTag(const LevelSpec &spec);
// gzip through zlib (deflate with the gzip wrapper).
QByteArray Gzip(const QByteArray &bytes);

// ---- chunks -------------------------------------------------------------------------------

// A block in both forms: the older id and data, and the newer name with its properties.
struct BlockSpec {
    uint8_t id = 0;
    uint8_t data = 0; // 0..15
    QByteArray name = "minecraft:air";
    QVector<QPair<QByteArray, QByteArray>> properties;
};
bool operator==(const BlockSpec &a, const BlockSpec &b);

enum class Biomes { None, Bytes256, Ints256, Ints1024 };

struct ChunkOptions {
    Biomes biomes = Biomes::Bytes256;
    std::function<int(int x, int z)> biome; // biome of a column (low byte kept); null: 1
    QVector<Tag> tileEntities;              // older form's TileEntities (compounds)
    bool reversed = false;                  // every compound written back to front
    int dataVersion = 1976;                 // root DataVersion of the newer form
};

// 16 x 256 x 16 blocks, all air until set.
class ChunkBuilder {
public:
    ChunkBuilder();
    // Takes a position inside the chunk (x, z 0..15, y 0..255) and the block there.
    void Set(int x, int y, int z, const BlockSpec &block);
    const BlockSpec &At(int x, int y, int z) const;
    // The chunk as NBT in either form; sections that hold only air are left out.
    QByteArray OlderNbt(const ChunkOptions &options = {}) const;
    QByteArray NewerNbt(const ChunkOptions &options = {}) const;
    Tag OlderTag(const ChunkOptions &options) const;
    Tag NewerTag(const ChunkOptions &options) const;

private:
    QVector<BlockSpec> m_states; // distinct blocks; 0 is air
    QVector<uint16_t> m_blocks;  // state index per block, y x 256 + z x 16 + x
};

// Packs 4,096 palette indices of the given width into longs (64 x width of them) from the
// least significant bit of the first long upward, an index running on into the next long.
QVector<int64_t> PackIndices(const QVector<uint16_t> &indices, int width);
// Flower pot and head records of the older form.
Tag FlowerPotTile(int x, int y, int z, const QByteArray &item, int data);
Tag SkullTile(int x, int y, int z, int skullType, int rot);

// Terrain with caves for benchmarks and fuzz seeds: bedrock, stone with ores, dirt and grass
// up to a rolling surface near layer 64, water below 62, caves carved through the stone.
ChunkBuilder TerrainChunk(int cx, int cz);

// ---- region files -------------------------------------------------------------------------

struct RegionRecord {
    int cx = 0, cz = 0;
    QByteArray nbt;            // inflated chunk NBT
    int compression = 2;       // compression byte written
    int64_t length = -1;       // L written (-1: the true one)
    int sectorCount = -1;      // count written in the location (-1: the true one)
    int64_t sectorOffset = -1; // offset written in the location (-1: where it is placed)
    int cutCompressed = -1;    // keep only this many compressed bytes
    bool corrupt = false;      // damage the middle of the compressed bytes
    QByteArray compressed;     // these bytes instead of deflating nbt
};
QByteArray Deflate(const QByteArray &bytes);
// The region file: the location table, an empty timestamp table, then the records in order,
// each padded to whole sectors.
QByteArray BuildRegion(const QVector<RegionRecord> &records);

// ---- worlds -------------------------------------------------------------------------------

// A world folder in a temporary directory: level.dat and region files.
class TestWorld {
public:
    TestWorld();
    bool IsValid() const;
    QString Folder() const;      // the world folder, no trailing '/'
    QString ChunkFolder() const; // Folder() + '/'
    bool WriteLevelDat(const LevelSpec &spec, bool gzip = true);
    bool WriteFile(const QString &relativePath, const QByteArray &bytes);
    // Collects records; Write puts each into the region file of its chunk.
    void Add(const RegionRecord &record);
    // Collects chunk (cx, cz) written in the newer or the older form.
    void AddChunk(int cx, int cz, const ChunkBuilder &chunk, bool newer, const ChunkOptions &options = {});
    bool Write();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QVector<RegionRecord> m_records;
};

// ---- scenes -------------------------------------------------------------------------------

// A block in both forms: the older id and data, the newer "minecraft:" name and properties.
BlockSpec Block(uint8_t id, uint8_t data, const char *name,
                const QVector<QPair<QByteArray, QByteArray>> &properties = {});

// Blocks by world coordinates, kept per chunk, written as a whole world.
class WorldScene {
public:
    void Set(int x, int y, int z, const BlockSpec &block);
    void Fill(int x1, int y1, int z1, int x2, int y2, int z2, const BlockSpec &block);
    // Writes level.dat from level (its data version: 1976 for the newer form, none for the
    // older) and every chunk in that form into world.
    bool Write(TestWorld &world, bool newer, LevelSpec level = {}) const;

private:
    std::map<std::pair<int, int>, ChunkBuilder> m_chunks;
};

// A house of oak planks: its floor at layer 64 over x and z 0..4, walls at 65..67 around a room
// of 3 x 3 x 3, the roof at 68, an oak door in the front wall at (2, 65..66, 0).
void AddHouse(WorldScene &scene);
// Writes the house on a stone floor at layer 63 over x and z -12..16, the spawn at the house's
// middle (2, 2), in the newer or the older chunk form.
bool WriteHouseOnFloor(TestWorld &world, bool newer);

} // namespace testworld
