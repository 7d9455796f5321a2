// The map drawn into memory: colours by the luma rule written out again in the test, see-through
// blocks, the selection's tints, odd sizes, ids past the table, and which tiles a redraw
// recomputes.

#include "Minecraft/MapColours.h"
#include "Minecraft/MapDraw.h"
#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkCache.h"
#include "Minecraft/ChunkData.h"
#include "Minecraft/MapSelection.h"
#include "Minecraft/WorldInfo.h"
#include "Minecraft/WorldOpen.h"
#include "Minecraft/WorldViewer.h"
#include "TestWorld.h"
#include "ViewerTestSupport.h"

#include <algorithm>
#include <array>
#include <functional>

using namespace testworld;

namespace {

// Base colours for the expected pixels, packed as 0xRRGGBB; the tests pass them through
// LumaAtLevel rather than comparing them raw.
constexpr uint32_t kStone = 0x7C7C7C, kWater = 0x153187, kBedrock = 0x565656;
// The colour that selected columns are blended toward, in red, green, blue order, matching the
// order in which Toward reads the channels.
constexpr int kHighlight[3] = {205, 50, 255};

// Blends each channel of a packed colour toward kHighlight by weight w and truncates the result.
// For example, a channel of 124 at w 0.3 with a highlight of 205 gives int(86.8 + 61.5) = 148.
uint32_t Toward(uint32_t rgb, double w)
{
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        // Pass 0 takes bits 16..23 (red) and pass 2 takes bits 0..7. Shifting out left by 8 before
        // each OR rebuilds the channels in the same order.
        const int c = int(rgb >> (16 - 8 * i) & 0xFF);
        out = out << 8 | uint32_t(int(c * (1.0 - w) + kHighlight[i] * w));
    }
    return out;
}

// Halves each channel, either truncating or rounding up. A channel of 125 gives 62 truncated and
// 63 rounded. The selection cases use one or the other depending on whether the tops lie below or
// above it.
uint32_t Halved(uint32_t rgb, bool rounded)
{
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        const int c = int(rgb >> (16 - 8 * i) & 0xFF);
        out = out << 8 | uint32_t(rounded ? (c + 1) / 2 : c / 2);
    }
    return out;
}

// The checkerboard of a missing chunk at tile pixel (x, z).
uint32_t Checker(int x, int z)
{
    // Alternates greys 150 and 140 in 4-by-4 squares. Pixel (2, 0) has x/4 and z/4 both 0, so it
    // is 150. Pixel (5, 0) has x/4 1 against z/4 0, so it is 140.
    const uint32_t grey = (z / 4) % 2 == (x / 4) % 2 ? 150 : 140;
    return grey << 16 | grey << 8 | grey;
}

// Looks at a bitmap of width x height whose top-left pixel shows world column (left, top).
void LookAt(int width, int height, double left, double top)
{
    // The view is addressed by its centre, so the centre lies half a bitmap past the top-left
    // corner. For width 48 and left -16, centreX is 8.
    g_mapView.centreX = left + width / 2.0;
    g_mapView.centreZ = top + height / 2.0;
}

// Fills one whole 16-by-16 layer of the chunk with id 1, the block the tests expect to draw as
// kStone.
void FloorOfStone(ChunkData *chunk, int y)
{
    for (int z = 0; z < 16; ++z)
        for (int x = 0; x < 16; ++x)
            PutBlock(chunk, x, y, z, 1);
}

class MapDrawTest : public ViewerTest {};

} // namespace

TEST_F(MapDrawTest, NoWorldIsWhiteAndEverySizeDrawsInsideItsBitmap)
{
    // Covers an empty bitmap, a single pixel, and sizes that are not multiples of 16. Each size is
    // first drawn with no world loaded.
    for (const auto &size : {std::array<int, 2>{0, 0}, {1, 1}, {17, 33}}) {
        const int w = size[0], h = size[1];
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        InitWorldViewer(w, h);
        RedrawMap();
        // Four bytes per pixel, all 255 means white; the 0 x 0 case checks nothing here.
        for (int i = 0; i < w * h * 4; ++i)
            ASSERT_EQ(MapBitmap()[i], 255) << i;
        PretendWorldLoaded();
        // Three chunks along z cover rows 0..47, so all 33 rows of the tallest bitmap lie over
        // stone.
        FloorOfStone(PutChunk(0, 0), 64);
        FloorOfStone(PutChunk(0, 1), 64);
        FloorOfStone(PutChunk(0, 2), 64);
        LookAt(w, h, 0, 0);
        ResizeMapBitmap(w, h);
        EXPECT_EQ(MapWidth(), w);
        EXPECT_EQ(MapHeight(), h);
        if (w > 0) {
            // Clamping to 15 keeps the pixel inside chunk column 0, the only filled one. A flat
            // floor with no height difference to the west draws at level 12.
            EXPECT_EQ(Pixel(std::min(w - 1, 15), h - 1), LumaAtLevel(kStone, 12));
        }
        // Unloading the world and emptying the cache lets the next size start again from the
        // white, world-less case.
        g_worldInfo.worldLoaded = false;
        ClearChunkCache();
    }
}

TEST_F(MapDrawTest, ReliefFollowsTheHeightOfTheColumnToTheWest)
{
    InitWorldViewer(48, 16);
    PretendWorldLoaded();
    // World x -1 is column 15 of chunk -1. Its height of 70 is the western neighbour that shades
    // world x 0.
    PutBlock(PutChunk(-1, 0), 15, 70, 0, 1);
    ChunkData *c = PutChunk(0, 0);
    // -1 leaves column 4 empty, so column 5 has no western height to compare with.
    const int heights[6] = {64, 65, 64, 64, -1, 66};
    for (int x = 0; x < 6; ++x)
        if (heights[x] >= 0)
            PutBlock(c, x, heights[x], 0, 1);
    // With left at -16, pixel 16 shows world x 0. So cases 16..21 are world columns 0..5, and
    // pixel 20 is checker cell (4, 0).
    LookAt(48, 16, -16, 0);
    RedrawMap();
    // The chunk to the west is drawn first, so its last column shades the first one here.
    EXPECT_EQ(Pixel(15, 0), LumaAtLevel(kStone, 12)) << "no height to the west: level 12";
    const struct {
        int x;
        uint32_t colour;
        const char *why;
    } cases[] = {
        {16, LumaAtLevel(kStone, 7), "lower than the west: 7"},
        {17, LumaAtLevel(kStone, 14), "higher than the west: 14"},
        {18, LumaAtLevel(kStone, 7), "lower: 7"},
        {19, LumaAtLevel(kStone, 12), "level with it: 12"},
        {20, Checker(4, 0), "no block: the checkerboard"},
        {21, LumaAtLevel(kStone, 12), "after a column without height: 12"},
    };
    for (const auto &k : cases)
        EXPECT_EQ(Pixel(k.x, 0), k.colour) << k.why;
}

TEST_F(MapDrawTest, SeeThroughBlocksShowWhatLiesBelow)
{
    InitWorldViewer(16, 16);
    PretendWorldLoaded();
    ChunkData *c = PutChunk(0, 0);
    // Id 9 is water over id 1 stone one layer lower; the glass (id 20) at x 2 stands alone above
    // empty columns.
    PutBlock(c, 0, 63, 0, 9); // water over stone
    PutBlock(c, 0, 62, 0, 1);
    PutBlock(c, 2, 64, 0, 20); // glass only
    LookAt(16, 16, 0, 0);
    RedrawMap();
    // Water at level 12 (the first height), the stone one layer lower at level 7, seen through
    // the water's 0.465.
    const uint32_t water = LumaAtLevel(kWater, 12), stone = LumaAtLevel(kStone, 7);
    // The expected colour is built red first. Each channel is the water's value plus the
    // truncated, scaled stone value, with no clamping of the sum.
    uint32_t expected = 0;
    for (int shift : {16, 8, 0})
        expected = expected << 8 |
                   ((water >> shift & 0xFF) + uint32_t(float(stone >> shift & 0xFF) * (1.0f - 0.535f)));
    EXPECT_EQ(Pixel(0, 0), expected);
    EXPECT_EQ(Pixel(2, 0), Checker(2, 0)) << "glass only";
    EXPECT_EQ(Pixel(5, 0), Checker(5, 0)) << "air only";
}

TEST_F(MapDrawTest, TheSelectionTintsItsColumnsByWhereTheirTopsLie)
{
    InitWorldViewer(48, 16);
    PretendWorldLoaded();
    FloorOfStone(PutChunk(0, 0), 64);
    LookAt(48, 16, 0, 0);
    // The flat floor at 64, drawn at level 12, is the colour every tint in the cases starts from.
    const uint32_t s = LumaAtLevel(kStone, 12);
    // Inside columns blend 0.3 toward the highlight and border columns 0.8. Chunk (1, 0) is
    // missing, so pixels from 16 on blend the checkerboard instead. For example, pixel 18 is
    // checker cell (2, 5).
    const struct {
        const char *name;
        int x1, x2, z1, z2, y1, y2;
        std::array<int, 2> pixel;
        uint32_t colour;
        int below, within; // the report of the tiles the change redrew; -1 not checked
    } cases[] = {
        {"inside", 2, 9, 2, 9, 62, 255, {5, 5}, Toward(s, 0.3), 0, 1},
        {"border", 2, 9, 2, 9, 62, 255, {2, 5}, Toward(s, 0.8), -1, -1},
        {"outside", 2, 9, 2, 9, 62, 255, {0, 0}, s, -1, -1},
        {"top at the lowest layer", 2, 9, 2, 9, 64, 255, {5, 5}, Toward(s, 0.8), 0, 1},
        {"tops below: border halved", 2, 9, 2, 9, 70, 255, {2, 5}, Halved(s, false), 1, 0},
        {"tops below: inside as it is", 2, 9, 2, 9, 70, 255, {5, 5}, s, -1, -1},
        {"tops above: border halved, rounded", 2, 9, 2, 9, 10, 60, {9, 5}, Halved(s, true), 0, 0},
        {"tops above: inside as it is", 2, 9, 2, 9, 10, 60, {5, 5}, s, -1, -1},
        {"missing chunk, partly selected: inside",
         12,
         20,
         2,
         9,
         62,
         255,
         {18, 5},
         Toward(Checker(2, 5), 0.3),
         -1,
         -1},
        {"missing chunk, partly selected: border",
         12,
         20,
         2,
         9,
         62,
         255,
         {20, 5},
         Toward(Checker(4, 5), 0.8),
         -1,
         -1},
        {"missing chunk, partly selected: outside", 12, 20, 2, 9, 62, 255, {22, 5}, Checker(6, 5), -1, -1},
        {"missing chunk, wholly selected",
         16,
         31,
         0,
         15,
         62,
         255,
         {20, 5},
         Toward(Checker(4, 5), 0.3),
         -1,
         -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetSelection(true, c.x1, c.y1, c.z1, c.x2, c.y2, c.z2);
        // Clearing the report means anyBelow and anyWithin reflect only this case's redraw.
        g_mapView.report = MapSelectionReport();
        RedrawMap();
        EXPECT_EQ(Pixel(c.pixel[0], c.pixel[1]), c.colour);
        if (c.below >= 0) {
            EXPECT_EQ(g_mapView.report.anyBelow, c.below == 1);
            EXPECT_EQ(g_mapView.report.anyWithin, c.within == 1);
        }
    }
}

TEST_F(MapDrawTest, AnIdPastTheTableDrawsAsBedrock)
{
    InitWorldViewer(16, 16);
    // Map version 14 is used so that the 0x80 data bit adds 256 to the block id.
    PretendWorldLoaded(14);
    ChunkData *c = PutChunk(0, 0, 14);
    PutBlock(c, 0, 64, 0, 200, 0x80); // 200 + 256 = 456
    LookAt(16, 16, 0, 0);
    RedrawMap();
    // Id 456 has no row in the table, so the column is drawn with bedrock's colour at the flat
    // level.
    EXPECT_EQ(Pixel(0, 0), LumaAtLevel(kBedrock, 12));
    const MapPoint p = BlockAtMapPoint(0, 0);
    EXPECT_EQ(p.type, 456);
    EXPECT_EQ(p.height, 64);
    // The depth pick reads the same stand-in row: not a block standing on the floor.
    MapHandleMessage(MAP_MIDDLE_DOWN, 0, 0, false);
    EXPECT_EQ(g_mapView.lowerDepth, 64);
}

TEST_F(MapDrawTest, ARedrawRecomputesOnlyTheTilesWhoseInputsChanged)
{
    WorldScene scene;
    // Stone spans chunks -2..8 in x and -1..6 in z, so every tile the later moves bring into view
    // has blocks.
    scene.Fill(-32, 64, -16, 143, 64, 111, Block(1, 0, "stone"));
    TestWorld world;
    LevelSpec level;
    level.spawnX = 32;
    level.spawnZ = 24;
    ASSERT_TRUE(scene.Write(world, false, level));
    InitWorldViewer(64, 48);
    OpenWorldFile(world.Folder() + QStringLiteral("/level.dat"));
    // Opening must raise no host messages before tiles are counted.
    ASSERT_TRUE(host.messages.isEmpty());
    // 7 columns of tiles (chunks 0..6) by 6 rows, all drawn.
    int64_t before = MapTilesRecomputed();
    // Returns the tiles recomputed since the previous call and moves the baseline, so each step
    // counts only its own redraw.
    const auto redraw = [&] {
        RedrawMap();
        const int64_t n = MapTilesRecomputed() - before;
        before = MapTilesRecomputed();
        return n;
    };
    // The view is 7 tiles by 6. Moving one column recomputes 6 tiles. The selection's x 16..40 at
    // z 16..20 touches chunks 1..2 in row 1, giving 2 tiles. Growing it to 56 adds chunk 3, and
    // the redraw recomputes 3 tiles. A new depth recomputes 7 x 6 = 42.
    const struct {
        const char *name;
        std::function<void()> change;
        int64_t recomputed;
    } steps[] = {
        {"nothing changed", [] {}, 0},
        {"one tile east: the new column", [] { g_mapView.centreX += 16; }, 6},
        {"two tiles west: the new column and the one whose western neighbour arrived",
         [] { g_mapView.centreX -= 32; }, 12},
        {"nothing changed again", [] {}, 0},
        {"a selection: the tiles it touches", [] { SetSelection(true, 16, 62, 16, 40, 255, 20); }, 2},
        {"the selection unchanged", [] {}, 0},
        {"the selection grown: old and new tiles", [] { SetSelection(true, 16, 62, 16, 56, 255, 20); }, 3},
        {"the depth changed: every tile", [] { g_mapView.topDepth = 200; }, 42},
    };
    for (const auto &s : steps) {
        s.change();
        EXPECT_EQ(redraw(), s.recomputed) << s.name;
    }
}

TEST_F(MapDrawTest, AMissingChunkIsLookedForOncePerOpening)
{
    WorldScene scene;
    scene.Fill(0, 64, 0, 15, 64, 15, Block(1, 0, "stone"));
    TestWorld world;
    ASSERT_TRUE(scene.Write(world, false));
    InitWorldViewer(32, 16);
    LookAt(32, 16, 0, 0);
    const QString levelDat = world.Folder() + QStringLiteral("/level.dat");
    OpenWorldFile(levelDat);
    LookAt(32, 16, 0, 0);
    RedrawMap();
    // Chunk (1, 0) holds no blocks yet; pixel 20 is its local column 4.
    EXPECT_EQ(Pixel(20, 0), Checker(4, 0));
    // The chunk appears in the region file: this opening still knows it missing ...
    ChunkBuilder next;
    for (int z = 0; z < 16; ++z)
        for (int x = 0; x < 16; ++x)
            next.Set(x, 64, z, Block(1, 0, "stone"));
    // The chunk is written to the region file only after the first redraw has already found it
    // missing.
    world.AddChunk(1, 0, next, false);
    ASSERT_TRUE(world.Write());
    RedrawMap();
    EXPECT_EQ(Pixel(20, 0), Checker(4, 0));
    // ... the next one reads it.
    OpenWorldFile(levelDat);
    RedrawMap();
    EXPECT_EQ(Pixel(20, 0), LumaAtLevel(kStone, 12));
}

TEST_F(MapDrawTest, VarietiesTakeTheColourOfTheRowOfTheirName)
{
    InitWorldViewer(16, 16);
    // The expected colour of a variety may be another block's row in the table, read here rather
    // than hard-coded.
    const auto row = [](int t) { return gBlockTypeTable[t].premultipliedColor; };
    const struct {
        const char *name;
        int type, data, dataBelow;
        bool found;
        uint32_t colour;
    } cases[] = {
        {"spruce planks: the spruce stairs' row", 5, 1, 0, true, row(134)},
        {"dark oak slab", 126, 5, 0, true, row(164)},
        {"red wool", 35, 14, 0, true, 0xA23732},
        {"light blue stained glass", 95, 3, 0, true, 0xB1C5DF},
        {"andesite: the andesite slab's row", 1, 5, 0, true, row(330)},
        {"fern: the grass darkened", 31, 2, 0, true, 0x6F9645},
        {"the upper half of a lilac", 175, 8, 1, true, 0xB47FB9},
        {"the lower half of a rose bush", 175, 4, 0, true, 0xC63B2E},
        {"white wool: the row itself", 35, 0, 0, false, 0},
        {"a data value naming no variety", 1, 7, 0, false, 0},
        {"past the table", 456, 1, 0, false, 0},
    };
    for (const auto &c : cases) {
        // The colour is only compared when a variety is found. The not-found cases only check the
        // return value.
        uint32_t rgb = 0;
        EXPECT_EQ(VarietyColour(c.type, c.data, c.dataBelow, &rgb), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(rgb, c.colour) << c.name;
        }
    }
}
