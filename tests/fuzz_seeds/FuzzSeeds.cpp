// Writes the seed corpora of the world-reader fuzz targets with the test world writer:
//   moldaris_fuzz_seeds <fuzz/corpus folder>
// makes leveldat/, region/ and chunk/ in it. The seeds are kept in the repository; run this
// again when the writer learns a new form.
#include "TestWorld.h"

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace testworld;

namespace {

// Makes the folder and any missing parents first, then succeeds only if the file opens truncated
// and every byte goes out; a short write counts as a failure.
bool Put(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Each block carries both a numeric id and data pair and a namespaced name with properties, so the
// older and the newer chunk forms both have something to encode; the block at (4, 17, 1) shares
// its place with the flower pot tile entity given in the older chunk options below.
ChunkBuilder SmallScene()
{
    ChunkBuilder c;
    c.Set(0, 0, 0, BlockSpec{7, 0, "minecraft:bedrock", {}});
    c.Set(1, 1, 1, BlockSpec{53, 7, "minecraft:oak_stairs", {{"facing", "north"}, {"half", "top"}}});
    c.Set(2, 1, 1, BlockSpec{17, 4, "minecraft:oak_log", {{"axis", "x"}}});
    c.Set(3, 1, 1, BlockSpec{35, 14, "minecraft:red_wool", {}});
    c.Set(4, 17, 1, BlockSpec{140, 0, "minecraft:flower_pot", {}});
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    // Exactly one argument, the corpus folder, is accepted; anything else prints usage and exits
    // with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // Seeds are combined with &=, so every seed is still attempted after one fails, and the exit
    // code is 1 if any write failed.
    bool ok = true;
    LevelSpec level;
    level.dataVersion = 1976;
    ok &= Put(root + "/leveldat", "gzip.dat", Gzip(WriteTag(LevelTag(level))));
    // The second spec reverses the spawn and sets dataVersion -1, then the same tag is written
    // once gzipped and once uncompressed, so the reader sees both.
    level.spawnReversed = true;
    level.dataVersion = -1;
    ok &= Put(root + "/leveldat", "reversed.dat", Gzip(WriteTag(LevelTag(level))));
    ok &= Put(root + "/leveldat", "plain.dat", WriteTag(LevelTag(level)));

    const ChunkBuilder scene = SmallScene();
    ChunkOptions older;
    // Only the older form gets tile entities; the two newer forms differ in biome layout and
    // reversed order.
    older.tileEntities = {FlowerPotTile(4, 17, 1, "minecraft:red_flower", 1), SkullTile(5, 2, 3, 1, 4)};
    ChunkOptions newer;
    newer.biomes = Biomes::Ints1024;
    ChunkOptions newerReversed;
    newerReversed.biomes = Biomes::Ints256;
    newerReversed.reversed = true;
    ok &= Put(root + "/chunk", "older.nbt", scene.OlderNbt(older));
    ok &= Put(root + "/chunk", "newer.nbt", scene.NewerNbt(newer));
    ok &= Put(root + "/chunk", "newer_reversed.nbt", scene.NewerNbt(newerReversed));

    // One region file holds an older-form chunk in a and a newer-form chunk at cx 1, cz 2 in b.
    RegionRecord a, b;
    a.nbt = scene.OlderNbt(older);
    b.cx = 1;
    b.cz = 2;
    b.nbt = scene.NewerNbt(newer);
    ok &= Put(root + "/region", "two.mca", BuildRegion({a, b}));
    return ok ? 0 : 1;
}
