// The test world writer. Written from the format only; nothing here calls Minecraft/.
#include "TestWorld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <cmath>

#include <zlib.h>

namespace testworld {

namespace {

// Appends the low `bytes` bytes of v, most significant first, and drops the higher bytes; v 0x0102
// with bytes 2 gives 01 02.
void PutBig(QByteArray *out, uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out->append(char((v >> (8 * i)) & 0xFF));
}

// The payload holds only the value. Strings and arrays append their content after this length.
Tag Scalar(uint8_t type, const QByteArray &name, uint64_t v, int bytes)
{
    Tag t;
    t.type = type;
    t.name = name;
    PutBig(&t.payload, v, bytes);
    return t;
}

// Writes a tag's payload without its type and name.
void WritePayload(QByteArray *out, const Tag &tag)
{
    switch (tag.type) {
    case TagCompound:
        // A compound's children are written as whole tags, each with type and name, and then a
        // single end byte closes it.
        for (const Tag &child : tag.children)
            out->append(WriteTag(child));
        out->append(char(TagEnd));
        break;
    case TagList:
        // A list holds its element type, a 4-byte count, then each element's payload alone.
        // Element names are not written, and elementType is taken as given rather than checked
        // against the children.
        out->append(char(tag.elementType));
        PutBig(out, uint32_t(tag.children.size()), 4);
        for (const Tag &child : tag.children) {
            // A raw element is written byte for byte, which lets a test put any bytes inside a
            // list.
            if (child.raw)
                out->append(child.payload);
            else
                WritePayload(out, child);
        }
        break;
    default:
        out->append(tag.payload);
    }
}

} // namespace

Tag MakeByte(const QByteArray &name, int8_t v)
{
    // The value goes in as its two's-complement bytes, so -1 becomes FF. MakeShort, MakeInt and
    // MakeLong do the same at 2, 4 and 8 bytes.
    return Scalar(TagByte, name, uint8_t(v), 1);
}
Tag MakeShort(const QByteArray &name, int16_t v)
{
    return Scalar(TagShort, name, uint16_t(v), 2);
}
Tag MakeInt(const QByteArray &name, int32_t v)
{
    return Scalar(TagInt, name, uint32_t(v), 4);
}
Tag MakeLong(const QByteArray &name, int64_t v)
{
    return Scalar(TagLong, name, uint64_t(v), 8);
}

Tag MakeString(const QByteArray &name, const QByteArray &text)
{
    // A 2-byte length, then the bytes. A size above 65535 keeps only its low 16 bits.
    Tag t = Scalar(TagString, name, uint16_t(text.size()), 2);
    t.payload.append(text);
    return t;
}

Tag MakeByteArray(const QByteArray &name, const QByteArray &bytes)
{
    // Array tags carry a 4-byte element count followed by the elements: single bytes here, and 4
    // or 8 big-endian bytes each in the int and long forms.
    Tag t = Scalar(TagByteArray, name, uint32_t(bytes.size()), 4);
    t.payload.append(bytes);
    return t;
}

Tag MakeIntArray(const QByteArray &name, const QVector<int32_t> &ints)
{
    Tag t = Scalar(TagIntArray, name, uint32_t(ints.size()), 4);
    for (int32_t v : ints)
        PutBig(&t.payload, uint32_t(v), 4);
    return t;
}

Tag MakeLongArray(const QByteArray &name, const QVector<int64_t> &longs)
{
    Tag t = Scalar(TagLongArray, name, uint32_t(longs.size()), 4);
    for (int64_t v : longs)
        PutBig(&t.payload, uint64_t(v), 8);
    return t;
}

Tag MakeList(const QByteArray &name, uint8_t elementType, const QVector<Tag> &elements)
{
    // Only the element type and children are stored; WritePayload turns them into bytes when the
    // tag is written.
    Tag t;
    t.type = TagList;
    t.name = name;
    t.elementType = elementType;
    t.children = elements;
    return t;
}

Tag MakeCompound(const QByteArray &name, const QVector<Tag> &children)
{
    Tag t;
    t.type = TagCompound;
    t.name = name;
    t.children = children;
    return t;
}

Tag MakeRaw(const QByteArray &bytes)
{
    // A raw tag has no type or name of its own. WriteTag returns its bytes as they are wherever it
    // sits, whether at the top, in a compound or in a list.
    Tag t;
    t.raw = true;
    t.payload = bytes;
    return t;
}

QByteArray WriteTag(const Tag &tag)
{
    if (tag.raw)
        return tag.payload;
    QByteArray out;
    out.append(char(tag.type));
    // An end tag is the single type byte, with no name or payload.
    if (tag.type == TagEnd)
        return out;
    // The name's length is written in 2 bytes, keeping only its low 16 bits.
    PutBig(&out, uint16_t(tag.name.size()), 2);
    out.append(tag.name);
    WritePayload(&out, tag);
    return out;
}

void ReverseCompounds(Tag *tag)
{
    // Reverses the order of children in every compound at any depth, compounds inside lists
    // included. The order of list elements is kept.
    if (tag->type == TagCompound)
        std::reverse(tag->children.begin(), tag->children.end());
    for (Tag &child : tag->children)
        ReverseCompounds(&child);
}

Tag LevelTag(const LevelSpec &spec)
{
    // The level values sit in a compound "Data" inside an unnamed root.
    QVector<Tag> data = {MakeString("LevelName", "Test World"), MakeInt("version", spec.version),
                         MakeLong("RandomSeed", 12345)};
    // A negative dataVersion leaves out both DataVersion and the Version compound, giving a
    // level.dat with no data version.
    if (spec.dataVersion >= 0) {
        data.append(MakeInt("DataVersion", spec.dataVersion));
        data.append(MakeCompound("Version", {MakeString("Name", "test"), MakeInt("Id", spec.dataVersion),
                                             MakeByte("Snapshot", 0)}));
    }
    data.append(MakeList("ServerBrands", TagString, {}));
    QVector<Tag> spawn = {MakeInt("SpawnX", spec.spawnX), MakeInt("SpawnY", spec.spawnY),
                          MakeInt("SpawnZ", spec.spawnZ)};
    // Reversed, the spawn is written as SpawnZ, SpawnY, SpawnX.
    if (spec.spawnReversed)
        std::reverse(spawn.begin(), spawn.end());
    data.append(spawn);
    return MakeCompound("", {MakeCompound("Data", data)});
}

QByteArray Gzip(const QByteArray &bytes)
{
    z_stream zs{};
    // A window of 15 + 16 asks zlib for a gzip header and trailer instead of the zlib wrapper.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the most the output can need, plus 64 spare bytes. One deflate call with
    // Z_FINISH can therefore end the stream, and total_out gives its true size.
    QByteArray out(int(deflateBound(&zs, uLong(bytes.size()))) + 64, 0);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(int(zs.total_out));
    deflateEnd(&zs);
    return out;
}

QByteArray Deflate(const QByteArray &bytes)
{
    // compress2 writes the zlib format at level 6 and updates size from the bound to the number of
    // bytes it wrote.
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(int(size), 0);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size,
              reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()), 6);
    out.resize(int(size));
    return out;
}

bool operator==(const BlockSpec &a, const BlockSpec &b)
{
    // All four fields must match, so two blocks with the same id but different names or properties
    // are separate states.
    return a.id == b.id && a.data == b.data && a.name == b.name && a.properties == b.properties;
}

// State 0 is a default BlockSpec, and each of the 65536 positions, 16 x 16 x 256, starts at that
// state.
ChunkBuilder::ChunkBuilder() : m_states{BlockSpec()}, m_blocks(65536, 0) {}

void ChunkBuilder::Set(int x, int y, int z, const BlockSpec &block)
{
    // A block equal to one already used shares its index, so the state list holds each distinct
    // block once.
    int index = m_states.indexOf(block);
    if (index < 0) {
        index = m_states.size();
        m_states.append(block);
    }
    // The index is y * 256 + z * 16 + x: y is the slowest axis and x the fastest.
    m_blocks[y * 256 + z * 16 + x] = uint16_t(index);
}

const BlockSpec &ChunkBuilder::At(int x, int y, int z) const
{
    return m_states[m_blocks[y * 256 + z * 16 + x]];
}

namespace {

Tag BiomeTag(const ChunkOptions &o)
{
    // Without a biome function, every column gets biome 1.
    auto biome = [&](int x, int z) { return o.biome ? o.biome(x, z) : 1; };
    if (o.biomes == Biomes::Bytes256) {
        QByteArray bytes(256, 0);
        // Byte i is column x = i & 15, z = i >> 4; for example, i 17 is x 1, z 1.
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(biome(i & 15, i >> 4));
        return MakeByteArray("Biomes", bytes);
    }
    QVector<int32_t> ints;
    // Ints256 uses the same column order as the bytes. The other form writes 64 x 16 = 1024 ints,
    // where cell i of a layer takes column ((i & 3) * 4, (i >> 2) * 4); cell 6 takes x 8, z 4.
    if (o.biomes == Biomes::Ints256) {
        for (int i = 0; i < 256; ++i)
            ints.append(biome(i & 15, i >> 4));
    } else {
        // 64 layers of 4 x 4 cells; each cell takes the biome of its first column.
        for (int layer = 0; layer < 64; ++layer)
            for (int i = 0; i < 16; ++i)
                ints.append(biome((i & 3) * 4, (i >> 2) * 4));
    }
    return MakeIntArray("Biomes", ints);
}

Tag Root(Tag level, const ChunkOptions &o, bool newer)
{
    QVector<Tag> root = {level};
    // The newer form puts DataVersion ahead of Level in the root.
    if (newer)
        root.prepend(MakeInt("DataVersion", o.dataVersion));
    Tag chunk = MakeCompound("", root);
    // Reversal runs after the prepend, so it also moves DataVersion behind Level.
    if (o.reversed)
        ReverseCompounds(&chunk);
    return chunk;
}

} // namespace

Tag ChunkBuilder::OlderTag(const ChunkOptions &options) const
{
    QVector<Tag> sections;
    // Each section covers 16 layers, 4096 positions. With y slowest, position sy * 4096 + i falls
    // in section sy at y = sy * 16 + i / 256.
    for (int sy = 0; sy < 16; ++sy) {
        QByteArray blocks(4096, 0), data(2048, 0);
        bool any = false;
        for (int i = 0; i < 4096; ++i) {
            const BlockSpec &b = m_states[m_blocks[sy * 4096 + i]];
            blocks[i] = char(b.id);
            // Two positions share each data byte: an even i sets the low nibble and an odd i the
            // high one. So i 1 with data 3 ORs 0x30 into byte 0.
            data[i / 2] = char(uint8_t(data[i / 2]) | ((b.data & 15) << (i % 2 ? 4 : 0)));
            any = any || b.id != 0;
        }
        // A section is written only if some block has a nonzero id, so a section of id 0 is left
        // out whatever its data values.
        if (any)
            sections.append(
                MakeCompound("", {MakeByte("Y", int8_t(sy)), MakeByteArray("Blocks", blocks),
                                  MakeByteArray("Data", data), MakeByteArray("SkyLight", QByteArray(2048, 0)),
                                  MakeByteArray("BlockLight", QByteArray(2048, 0))}));
    }
    QVector<Tag> level = {MakeInt("xPos", 0), MakeInt("zPos", 0), MakeLong("LastUpdate", 1)};
    if (options.biomes != Biomes::None)
        level.append(BiomeTag(options));
    level.append(MakeList("Sections", TagCompound, sections));
    level.append(MakeList("Entities", TagEnd, {}));
    // An empty TileEntities list is written with element type TagEnd, and a filled one as
    // compounds.
    level.append(MakeList("TileEntities", options.tileEntities.isEmpty() ? TagEnd : TagCompound,
                          options.tileEntities));
    return Root(MakeCompound("Level", level), options, false);
}

QVector<int64_t> PackIndices(const QVector<uint16_t> &indices, int width)
{
    // 64 * width longs hold exactly 4096 entries of width bits. Entries are packed back to back,
    // with entry i at bits i * width onward counted across the longs. With width 5, entry 12 spans
    // bits 60..64 and is split between long 0 and long 1.
    QVector<int64_t> longs(64 * width, 0);
    for (int i = 0; i < indices.size(); ++i)
        for (int k = 0; k < width; ++k)
            if (k < 16 && ((indices[i] >> k) & 1)) {
                const int bit = i * width + k;
                longs[bit / 64] |= int64_t(uint64_t(1) << (bit % 64));
            }
    return longs;
}

Tag ChunkBuilder::NewerTag(const ChunkOptions &options) const
{
    // A first section at Y -1 carries only sky light.
    QVector<Tag> sections = {
        MakeCompound("", {MakeByte("Y", -1), MakeByteArray("SkyLight", QByteArray(2048, 0))})};
    for (int sy = 0; sy < 16; ++sy) {
        // Each section builds its own palette in order of first appearance, always starting with
        // state 0 at local index 0.
        QVector<uint16_t> local(4096), order = {0};
        QMap<uint16_t, uint16_t> paletteOf = {{0, 0}};
        for (int i = 0; i < 4096; ++i) {
            const uint16_t state = m_blocks[sy * 4096 + i];
            if (!paletteOf.contains(state)) {
                paletteOf.insert(state, uint16_t(order.size()));
                order.append(state);
            }
            local[i] = paletteOf.value(state);
        }
        // A palette of one entry means every position holds state 0, and the section is left out.
        if (order.size() == 1)
            continue;
        // The width starts at 4 and grows until 2^width covers the palette: 16 entries keep 4,
        // while 17 need 5.
        int width = 4;
        while ((1 << width) < order.size())
            ++width;
        QVector<Tag> palette;
        for (uint16_t state : order) {
            const BlockSpec &b = m_states[state];
            QVector<Tag> properties;
            for (const auto &p : b.properties)
                properties.append(MakeString(p.first, p.second));
            QVector<Tag> entry = {MakeString("Name", b.name)};
            // A Properties compound is added only for blocks that have properties.
            if (!properties.isEmpty())
                entry.append(MakeCompound("Properties", properties));
            palette.append(MakeCompound("", entry));
        }
        sections.append(
            MakeCompound("", {MakeByte("Y", int8_t(sy)), MakeList("Palette", TagCompound, palette),
                              MakeLongArray("BlockStates", PackIndices(local, width)),
                              MakeByteArray("BlockLight", QByteArray(2048, 0))}));
    }
    QVector<Tag> level = {MakeInt("xPos", 0), MakeInt("zPos", 0), MakeString("Status", "full")};
    if (options.biomes != Biomes::None)
        level.append(BiomeTag(options));
    level.append(MakeList("Sections", TagCompound, sections));
    level.append(MakeList("TileEntities", TagEnd, {}));
    return Root(MakeCompound("Level", level), options, true);
}

QByteArray ChunkBuilder::OlderNbt(const ChunkOptions &options) const
{
    return WriteTag(OlderTag(options));
}

QByteArray ChunkBuilder::NewerNbt(const ChunkOptions &options) const
{
    return WriteTag(NewerTag(options));
}

Tag FlowerPotTile(int x, int y, int z, const QByteArray &item, int data)
{
    // Builds a tile entity compound for ChunkOptions::tileEntities, holding the world position and
    // the pot's item and data.
    return MakeCompound("", {MakeString("id", "minecraft:flower_pot"), MakeInt("x", x), MakeInt("y", y),
                             MakeInt("z", z), MakeString("Item", item), MakeInt("Data", data)});
}

Tag SkullTile(int x, int y, int z, int skullType, int rot)
{
    return MakeCompound("", {MakeString("id", "minecraft:skull"), MakeInt("x", x), MakeInt("y", y),
                             MakeInt("z", z), MakeByte("SkullType", int8_t(skullType)),
                             MakeByte("Rot", int8_t(rot))});
}

ChunkBuilder TerrainChunk(int cx, int cz)
{
    const BlockSpec bedrock{7, 0, "minecraft:bedrock", {}};
    const BlockSpec stone{1, 0, "minecraft:stone", {}};
    const BlockSpec granite{1, 1, "minecraft:granite", {}};
    const BlockSpec dirt{3, 0, "minecraft:dirt", {}};
    const BlockSpec grass{2, 0, "minecraft:grass_block", {{"snowy", "false"}}};
    const BlockSpec water{9, 0, "minecraft:water", {{"level", "0"}}};
    const BlockSpec gravel{13, 0, "minecraft:gravel", {}};
    const BlockSpec coal{16, 0, "minecraft:coal_ore", {}};
    const BlockSpec iron{15, 0, "minecraft:iron_ore", {}};
    const BlockSpec caveAir{0, 0, "minecraft:cave_air", {}};
    ChunkBuilder chunk;
    for (int z = 0; z < 16; ++z)
        for (int x = 0; x < 16; ++x) {
            // World coordinates rather than local ones drive the shape. Neighbouring chunks
            // therefore join up, and the same chunk position always gives the same blocks.
            const double wx = cx * 16 + x, wz = cz * 16 + z;
            // 4 sin + 3 cos lies within -7..7, and int truncates toward zero, so top ranges over
            // 55..69.
            const int top = 62 + int(4 * std::sin(wx * 0.1) + 3 * std::cos(wz * 0.13));
            // Columns are filled up to at least 61. A top below 62 therefore gets water above it
            // up to 61, and its top block is gravel instead of grass.
            for (int y = 0; y <= std::max(top, 61); ++y) {
                // A hash of the position picks ores: h % 97 of 0 or 1 gives coal and 2 gives iron.
                // Otherwise, an h divisible by 13 gives granite.
                const uint32_t h = uint32_t(wx * 73856093) ^ uint32_t(y * 19349663) ^ uint32_t(wz * 83492791);
                // Caves lie only between y 5 and top - 5, so they never reach bedrock or the three
                // layers of dirt.
                const bool cave = y > 4 && y < top - 4 &&
                                  std::sin(wx * 0.21) + std::sin(y * 0.33) + std::sin(wz * 0.27) > 1.6;
                const BlockSpec *b = &stone;
                if (y == 0)
                    b = &bedrock;
                else if (y > top)
                    b = &water;
                else if (y == top)
                    b = top < 62 ? &gravel : &grass;
                else if (y > top - 4)
                    b = &dirt;
                else if (cave)
                    b = &caveAir;
                else if (h % 97 < 2)
                    b = &coal;
                else if (h % 97 < 3)
                    b = &iron;
                else if (h % 13 == 0)
                    b = &granite;
                chunk.Set(x, y, z, *b);
            }
        }
    return chunk;
}

QByteArray BuildRegion(const QVector<RegionRecord> &records)
{
    // Starts with 8192 bytes of location and timestamp tables, 4096 each. Every record follows,
    // starting on a sector boundary.
    QByteArray file(8192, 0);
    for (const RegionRecord &r : records) {
        // An explicit compressed body replaces the deflated NBT, which is how bodies that are not
        // zlib at all get in.
        QByteArray compressed = r.compressed.isEmpty() ? Deflate(r.nbt) : r.compressed;
        // corrupt flips up to 8 bytes starting a third of the way in, leaving the start of the
        // stream intact.
        if (r.corrupt)
            for (int i = compressed.size() / 3; i < compressed.size() / 3 + 8 && i < compressed.size(); ++i)
                compressed[i] = char(compressed[i] ^ 0x5A);
        // A negative cutCompressed keeps the whole body; otherwise only the first that many bytes
        // remain.
        if (r.cutCompressed >= 0)
            compressed = compressed.left(r.cutCompressed);
        QByteArray record;
        // The default length is the body plus its compression byte. A set length is written as
        // given, so 0xFFFFFFFF becomes four bytes of FF.
        PutBig(&record, uint32_t(r.length >= 0 ? r.length : compressed.size() + 1), 4);
        record.append(char(r.compression));
        record.append(compressed);
        // The record is padded with zeros to whole 4096-byte sectors.
        const int sectors = (record.size() + 4095) / 4096;
        record.append(QByteArray(sectors * 4096 - record.size(), 0));
        // By default the record goes where the file now ends, so the first one lands at sector
        // 8192 / 4096 = 2. A set offset only changes the table, not where the bytes go.
        const int64_t offset = r.sectorOffset >= 0 ? r.sectorOffset : file.size() / 4096;
        const int count = r.sectorCount >= 0 ? r.sectorCount : sectors;
        // The entry uses the chunk position modulo 32, so chunk -1 takes column 31. The offset is
        // 3 bytes big-endian, and the count is one byte that keeps only its low 8 bits.
        const int entry = ((r.cz & 31) * 32 + (r.cx & 31)) * 4;
        file[entry] = char((offset >> 16) & 0xFF);
        file[entry + 1] = char((offset >> 8) & 0xFF);
        file[entry + 2] = char(offset & 0xFF);
        file[entry + 3] = char(count & 0xFF);
        file.append(record);
    }
    return file;
}

// Each TestWorld writes into its own temporary folder.
TestWorld::TestWorld() : m_dir(std::make_unique<QTemporaryDir>()) {}

bool TestWorld::IsValid() const
{
    return m_dir->isValid();
}

QString TestWorld::Folder() const
{
    return m_dir->path();
}

QString TestWorld::ChunkFolder() const
{
    // Returns the folder with a trailing slash, the form the region reader takes.
    return m_dir->path() + QLatin1Char('/');
}

bool TestWorld::WriteFile(const QString &relativePath, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(relativePath);
    // Creates any missing parent folders, so paths such as region/r.0.0.mca work in a new world.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Succeeds only if the whole byte array is written and flushed.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush();
}

bool TestWorld::WriteLevelDat(const LevelSpec &spec, bool gzip)
{
    const QByteArray nbt = WriteTag(LevelTag(spec));
    return WriteFile(QStringLiteral("level.dat"), gzip ? Gzip(nbt) : nbt);
}

void TestWorld::Add(const RegionRecord &record)
{
    // Records only queue here; nothing reaches the disk until Write.
    m_records.append(record);
}

void TestWorld::AddChunk(int cx, int cz, const ChunkBuilder &chunk, bool newer, const ChunkOptions &options)
{
    RegionRecord r;
    r.cx = cx;
    r.cz = cz;
    r.nbt = newer ? chunk.NewerNbt(options) : chunk.OlderNbt(options);
    m_records.append(r);
}

bool TestWorld::Write()
{
    QMap<QPair<int, int>, QVector<RegionRecord>> regions;
    // Records are grouped by region with >> 5, which floors, so chunk -1 goes to region -1. One
    // file is then built per region.
    for (const RegionRecord &r : m_records)
        regions[qMakePair(r.cx >> 5, r.cz >> 5)].append(r);
    for (auto it = regions.cbegin(); it != regions.cend(); ++it) {
        const QString name = QStringLiteral("region/r.%1.%2.mca").arg(it.key().first).arg(it.key().second);
        if (!WriteFile(name, BuildRegion(it.value())))
            return false;
    }
    return true;
}

BlockSpec Block(uint8_t id, uint8_t data, const char *name,
                const QVector<QPair<QByteArray, QByteArray>> &properties)
{
    BlockSpec b;
    b.id = id;
    b.data = data;
    b.name = QByteArray("minecraft:") + name;
    b.properties = properties;
    return b;
}

void WorldScene::Set(int x, int y, int z, const BlockSpec &block)
{
    // Chunks are keyed by x >> 4, z >> 4 and take local x & 15, z & 15, so x -12 is chunk -1,
    // local 4.
    m_chunks[{x >> 4, z >> 4}].Set(x & 15, y, z & 15, block);
}

void WorldScene::Fill(int x1, int y1, int z1, int x2, int y2, int z2, const BlockSpec &block)
{
    // Bounds are inclusive on all three axes.
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            for (int z = z1; z <= z2; ++z)
                Set(x, y, z, block);
}

bool WorldScene::Write(TestWorld &world, bool newer, LevelSpec level) const
{
    // Uses 1976 for the newer form, and -1 for the older form, which omits the data version.
    level.dataVersion = newer ? 1976 : -1;
    if (!world.WriteLevelDat(level))
        return false;
    for (const auto &c : m_chunks) {
        // The reader tells the newer form by its biomes of ints.
        ChunkOptions options;
        options.biomes = newer ? Biomes::Ints1024 : Biomes::Bytes256;
        world.AddChunk(c.first.first, c.first.second, c.second, newer, options);
    }
    return world.Write();
}

void AddHouse(WorldScene &s)
{
    const BlockSpec planks = Block(5, 0, "oak_planks");
    // Builds a 5 x 5 plank box: a floor at 64, four walls from 65 to 67 and a roof at 68.
    s.Fill(0, 64, 0, 4, 64, 4, planks);
    s.Fill(0, 65, 0, 4, 67, 0, planks);
    s.Fill(0, 65, 4, 4, 67, 4, planks);
    s.Fill(0, 65, 0, 0, 67, 4, planks);
    s.Fill(4, 65, 0, 4, 67, 4, planks);
    s.Fill(0, 68, 0, 4, 68, 4, planks);
    // The two door halves replace planks in the wall at z 0, since Set overwrites.
    s.Set(2, 65, 0, Block(64, 1, "oak_door", {{"half", "lower"}, {"facing", "east"}}));
    s.Set(2, 66, 0, Block(64, 8, "oak_door", {{"half", "upper"}, {"facing", "east"}}));
}

bool WriteHouseOnFloor(TestWorld &world, bool newer)
{
    WorldScene scene;
    // A stone layer at 63 runs under the house from -12 to 16 on both axes, spanning chunks -1..1,
    // negative ones included. The spawn at (2, 2) is inside the house.
    scene.Fill(-12, 63, -12, 16, 63, 16, Block(1, 0, "stone"));
    AddHouse(scene);
    LevelSpec level;
    level.spawnX = 2;
    level.spawnZ = 2;
    return scene.Write(world, newer, level);
}

} // namespace testworld
