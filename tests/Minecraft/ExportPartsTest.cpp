// Connected parts, air bubbles, floating parts and welding on small boxes.

#include "ExportFixture.h"
#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ExportStages.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A hollow 3 x 3 x 3 stone cube with its middle cell as legend 'c' says.
Layers HollowCube(char centre, char shell = '#')
{
    const std::string full(3, shell);
    const std::string mid = std::string(1, shell) + centre + std::string(1, shell);
    return {{full, full, full}, {full, mid, full}, {full, full, full}};
}

} // namespace

TEST(ExportParts, HollowCubeBubbleBecomesGlass)
{
    BoxFixture f(HollowCube('.'));
    ASSERT_EQ(RunPartStages(f.job), 0);
    const CleanupCounters &k = f.job.counters;
    EXPECT_EQ(k.lastPartId, 3);
    EXPECT_EQ(k.bubblesFilled, 1);
    EXPECT_EQ(k.partsMerged, 0);
    EXPECT_EQ(k.solidPartCount, 1);
    EXPECT_EQ(f.Cell(2, 2, 2).type, 20);
    EXPECT_EQ(f.Cell(2, 2, 2).origType, 0);
    EXPECT_EQ(f.Cell(2, 2, 2).partId, 2);
    EXPECT_EQ(f.Cell(0, 0, 0).partId, 1);
    EXPECT_EQ(f.memory.LiveCount(), 0);
}

TEST(ExportParts, BubbleFillFollowsItsNeighbours)
{
    struct Case {
        Layers layers;
        int type, data;
    } cases[] = {
        {HollowCube('.', 'L'), 18, 0},
        {{{"LLL", "LLL", "LLL"}, {"LLL", "T.L", "LLL"}, {"LLL", "LLL", "LLL"}}, 18, 0},
        {{{"LLL", "LLL", "LLL"}, {"LLL", "L.#", "LLL"}, {"LLL", "LLL", "LLL"}}, 20, 0},
    };
    for (Case &c : cases) {
        BoxFixture f(c.layers);
        f.Cell(2, 1, 2).data = 5; // the last leaves neighbour looked at is the one at +Z
        f.Cell(2, 2, 3).data = 2;
        ASSERT_EQ(RunPartStages(f.job), 0);
        EXPECT_EQ(f.Cell(2, 2, 2).type, c.type);
        if (c.type == 18) {
            EXPECT_EQ(f.Cell(2, 2, 2).data, 2);
        }
    }
}

TEST(ExportParts, BubbleBetweenTwoPartsMergesThemIntoTheLarger)
{
    // The cell (2, 2, 2) is sealed by two parts that touch each other only along edges: one
    // closes its -X, -Y and -Z sides, the other its +X, +Y and +Z sides.
    BoxFixture g(3, 3, 3);
    for (auto p : {std::array<int, 3>{1, 2, 2}, {2, 1, 2}, {2, 2, 1}, {1, 1, 2}, {2, 1, 1}})
        g.Put(p[0], p[1], p[2], 1);
    for (auto p : {std::array<int, 3>{3, 2, 2}, {2, 3, 2}, {2, 2, 3}, {3, 3, 2}, {2, 3, 3}, {3, 3, 3}})
        g.Put(p[0], p[1], p[2], 3);
    g.options.connectEdges = 0; // watch the bubble alone
    g.settings.flags = BuildExportFlags(g.options);
    ASSERT_EQ(RunPartStages(g.job), 0);
    EXPECT_EQ(g.job.counters.bubblesFilled, 1);
    EXPECT_EQ(g.job.counters.partsMerged, 1);
    EXPECT_EQ(g.job.counters.solidPartCount, 1);
    EXPECT_EQ(g.Cell(2, 2, 2).type, 20);
    EXPECT_EQ(g.Cell(1, 1, 2).partId, g.Cell(3, 3, 3).partId);
    EXPECT_EQ(g.Cell(2, 2, 2).partId, g.Cell(3, 3, 3).partId); // the larger (6 cells) part stays
}

TEST(ExportParts, FloatersAndTreeTopsGoLargePartsStay)
{
    struct Case {
        int smallCount;
        int smallType;
        int logs;
        int removed, removedBlocks;
    } cases[] = {
        {10, 1, 0, 1, 10},  // a 10-block column beside a 100-block one
        {20, 18, 5, 1, 25}, // a floating clump of leaves and logs
        {20, 1, 0, 0, 0},   // a floating stone slab of 20 blocks stays
    };
    for (const Case &c : cases) {
        BoxFixture f(12, 10, 12);
        for (int y = 1; y <= 10; ++y)
            for (int z = 1; z <= 10; ++z)
                f.Put(1, y, z, 1); // the main part: a 10 x 10 wall of 100 blocks
        int n = 0;
        for (int z = 1; z <= 12 && n < c.smallCount; ++z)
            for (int x = 5; x <= 9 && n < c.smallCount; ++x, ++n)
                f.Put(x, 5, z, c.smallType);
        for (int i = 0; i < c.logs; ++i)
            f.Put(5 + i, 4, 1, 17);
        ASSERT_EQ(RunPartStages(f.job), 0);
        EXPECT_EQ(f.job.counters.floatersRemoved, c.removed);
        EXPECT_EQ(f.job.counters.floaterBlocksRemoved, c.removedBlocks);
        EXPECT_EQ(f.CountType(-1), 100 + (c.removed ? 0 : c.smallCount + c.logs));
    }
}

TEST(ExportParts, MainPartTieGoesToTheLowerThenTheFirst)
{
    BoxFixture f(7, 5, 1);
    for (int y = 1; y <= 3; ++y)
        f.Put(1, y, 1, 1); // a column of 3 reaching y 1
    for (int y = 3; y <= 5; ++y)
        f.Put(4, y, 1, 1); // a column of 3 higher up
    for (int y = 1; y <= 3; ++y)
        f.Put(7, y, 1, 1); // a column of 3 reaching y 1, found later
    f.options.floaterSize = 4;
    f.options.connectEdges = 0;
    f.settings.flags = BuildExportFlags(f.options);
    ASSERT_EQ(RunPartStages(f.job), 0);
    EXPECT_EQ(f.Cell(1, 1, 1).type, 1);
    EXPECT_EQ(f.Cell(4, 5, 1).type, 0);
    EXPECT_EQ(f.Cell(7, 1, 1).type, 0);
    EXPECT_EQ(f.job.counters.floatersRemoved, 2);
}

TEST(ExportParts, OnePartRunsNoPasses)
{
    BoxFixture f(Layers{{"###"}, {"#.#"}});
    ASSERT_EQ(RunPartStages(f.job), 0);
    const CleanupCounters &k = f.job.counters;
    EXPECT_EQ(k.bubblesFilled, 0);
    EXPECT_EQ(k.floatersRemoved, 0);
    EXPECT_EQ(k.weldBlocksAdded, 0);
    EXPECT_EQ(k.weldPasses, 1);
    EXPECT_EQ(k.solidPartCount, 1);
}

TEST(ExportParts, LargePartLabelsWithoutRecursion)
{
    BoxFixture f(300, 64, 300);
    for (int x = 1; x <= 300; ++x)
        for (int z = 1; z <= 300; ++z)
            for (int y = 1; y <= 64; ++y)
                f.Put(x, y, z, (x + y + z) % 7 ? 1 : 3);
    ASSERT_EQ(LabelParts(f.job), 0);
    EXPECT_EQ(f.job.counters.solidPartCount, 1);
    EXPECT_EQ(f.job.counters.airPartCount, 1);
    EXPECT_EQ(f.job.parts[2].cellCount, 300 * 300 * 64);
    f.memory.Release(f.job.parts);
}

TEST(ExportParts, EveryFailedAllocationAnswersOutOfMemoryAndFreesAll)
{
    // Many parts (the table grows past 200) and a weld (tallies and candidates).
    for (int fail = 0;; ++fail) {
        BoxFixture f(41, 3, 41);
        for (int x = 1; x <= 41; x += 2)
            for (int z = 1; z <= 41; z += 2)
                f.Put(x, 2, z, 1); // 441 single blocks
        f.Put(2, 3, 1, 1);         // edge contacts with (1, 2, 1) and (3, 2, 1)
        f.memory.FailFrom(fail);
        const int32_t r = RunPartStages(f.job);
        EXPECT_EQ(f.memory.LiveCount(), 0) << fail;
        EXPECT_EQ(f.job.parts, nullptr);
        if (r < EXPORT_FAILED) {
            EXPECT_GE(fail, 3);
            break;
        }
        EXPECT_EQ(r, EXPORT_OUT_OF_MEMORY) << fail;
    }
}

TEST(ExportWeld, EdgeContactBetweenTwoParts)
{
    BoxFixture f(3, 3, 3);
    f.Put(1, 2, 1, 1);
    f.Put(2, 1, 1, 3);
    f.options.deleteFloaters = 0;
    f.settings.flags = BuildExportFlags(f.options);
    ASSERT_EQ(RunPartStages(f.job), 0);
    const CleanupCounters &k = f.job.counters;
    EXPECT_EQ(k.edgesFound, 1);
    EXPECT_EQ(k.weldBlocksAdded, 1);
    EXPECT_EQ(k.partsMerged, 1);
    EXPECT_EQ(k.weldPasses, 2);
    EXPECT_EQ(k.solidPartCount, 1);
    // Both candidates tie; the first in scan order, (1, 1, 1), is filled from its first solid
    // neighbour in direction order: the dirt at +X (its -X and -Y are margin).
    EXPECT_EQ(f.Cell(1, 1, 1).type, 3);
    EXPECT_EQ(f.Cell(2, 2, 1).type, 0);
}

TEST(ExportWeld, CornerTipGetsACellUnderTheUpperBlock)
{
    BoxFixture f(3, 3, 3);
    f.Put(2, 2, 2, 1);
    f.Put(1, 1, 1, 3);
    f.options.deleteFloaters = 0;
    f.settings.flags = BuildExportFlags(f.options);
    ASSERT_EQ(RunPartStages(f.job), 0);
    EXPECT_EQ(f.job.counters.tipBlocksAdded, 1);
    EXPECT_EQ(f.Cell(2, 1, 2).type, 1);
    EXPECT_GE(f.job.counters.weldBlocksAdded, 1);
    EXPECT_EQ(f.job.counters.solidPartCount, 1);
}

TEST(ExportWeld, SamePartEdgesAreLeftAndFilterEmptiedCellsComeLast)
{
    // An L joined at the bottom: the edge contact at the top belongs to one part.
    BoxFixture f(Layers{{"###"}, {"#.."}, {"..#"}});
    f.Put(3, 2, 1, 1);
    ASSERT_EQ(RunPartStages(f.job), 0);
    EXPECT_EQ(f.job.counters.edgesFound, 0);

    // Two candidates with the same votes: the one emptied by the filter (origType set) waits.
    BoxFixture g(4, 2, 1);
    g.Put(1, 2, 1, 1);
    g.Put(2, 1, 1, 3);
    g.Cell(1, 1, 1).origType = 50; // a torch laid flat here
    ASSERT_EQ(RunPartStages(g.job), 0);
    EXPECT_EQ(g.Cell(1, 1, 1).type, 0);
    EXPECT_EQ(g.Cell(2, 2, 1).type, 1); // from its first solid neighbour, the stone at -X
}

TEST(ExportMeasure, CountsExtentAndCost)
{
    BoxFixture f(9, 3, 6);
    for (int x = 3; x <= 7; ++x)
        f.Put(x, 1, 2, 1);
    f.Put(5, 1, 4, 1);
    ASSERT_EQ(MeasureModel(f.job), 0);
    EXPECT_EQ(f.job.modelSize[0], 5);
    EXPECT_EQ(f.job.modelSize[1], 1);
    EXPECT_EQ(f.job.modelSize[2], 3);
    EXPECT_FLOAT_EQ(f.job.blockDensity, 6.0f / 15.0f);
    EXPECT_FLOAT_EQ(f.job.model.scale, 0.0015f);

    EXPECT_NEAR(EstimateMaterialCost(f.job, 13, 0.0015f, 1000, 0), 0.10125, 1e-6);
    BoxFixture column(1, 10, 1);
    for (int y = 1; y <= 10; ++y)
        column.Put(1, y, 1, 1);
    ASSERT_EQ(MeasureModel(column.job), 0);
    EXPECT_FLOAT_EQ(DenseColumnVolume(column.job), 10.25f);
    EXPECT_NEAR(EstimateMaterialCost(column.job, 0, 0.0015f, 10, 0), 1.5167, 1e-4);
    EXPECT_NEAR(EstimateMaterialCost(column.job, 13, 0.0015f, 10, 0), 10 * 0.003375 * 0.03, 1e-7);

    BoxFixture empty(2, 2, 2);
    EXPECT_EQ(MeasureModel(empty.job), EXPORT_NOTHING);
}

TEST(ExportStages, RandomBoxesRunThroughEveryStage)
{
    // Boxes of random blocks (small ones, floor and wall blocks with any data, ids past the
    // table) through every stage after population: the cells end at a guard page, so a
    // stage that steps outside its box faults here.
    const int palette[] = {0,   0,   0,   0,   1,   1,   3,  9,   18,  17,  20,  35,
                           50,  55,  65,  66,  69,  75,  77, 96,  106, 131, 143, 157,
                           171, 175, 260, 265, 309, 326, 63, 166, 253, 356, 400, 511};
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 300; ++round) {
        const int sx = 1 + int(next() % 6), sy = 1 + int(next() % 6), sz = 1 + int(next() % 6);
        BoxFixture f(sx, sy, sz);
        for (int x = 1; x <= sx; ++x)
            for (int y = 1; y <= sy; ++y)
                for (int z = 1; z <= sz; ++z)
                    f.Put(x, y, z, palette[next() % (sizeof palette / sizeof palette[0])], int(next() % 256));
        int32_t r = AllocateMeshBuffers(f.job);
        r |= FilterBlocks(f.job);
        if (r < EXPORT_FAILED)
            r |= MeasureModel(f.job);
        if (r < EXPORT_FAILED) {
            const BoxRegion sel{0, 0, 0, sx - 1, sy - 1, sz - 1};
            r |= GenerateFaces(f.job, sel, sel);
        }
        const int32_t failure = r & ~0xFF;
        EXPECT_TRUE(failure == 0 || failure == EXPORT_NOTHING || failure == EXPORT_NO_SOLID_PART)
            << round << " " << r;
        if (failure == 0) {
            EXPECT_GE(f.job.counters.solidPartCount, 1) << round;
            EXPECT_GT(f.job.model.faceCount, 0);
            for (int i = 0; i < f.job.model.faceCount; ++i)
                EXPECT_LT(f.job.model.faces[i]->materialType, BLOCK_TYPE_COUNT);
        }
        FreeExportModel(f.job);
        EXPECT_EQ(f.memory.LiveCount(), 0);
    }
}
