// The map's mouse: box drags, edge and corner grabs, panning, the middle click's depth and the
// depth correction at the end of a new box, on chunks made in the test. The bitmap shows world
// column (0, 0) at its top-left pixel, so a pointer position is a world column.

#include "Minecraft/MapSelection.h"
#include "Minecraft/ChunkData.h"
#include "Minecraft/MapDraw.h"
#include "Minecraft/WorldInfo.h"
#include "Minecraft/WorldViewer.h"
#include "ViewerTestSupport.h"

#include <vector>

namespace {

// One message for MapHandleMessage: its code, the pointer's position in pixels (here also a world
// column) and whether Ctrl is held. ctrl defaults to false, so most steps need only three values.
struct Step {
    int code, x, y;
    bool ctrl = false;
};

class MapSelectionTest : public ViewerTest {
protected:
    // Chunks 0..3 x 0..3: a stone floor at 64, but chunk (0, 3) with its floor at 55 and chunk
    // (3, 3) of air; a torch at (40, 71, 40) on a stone block, bare stone up to 70 at (41, 40).
    void SetUp() override
    {
        ViewerTest::SetUp();
        InitWorldViewer(64, 64);
        PretendWorldLoaded();
        for (int cz = 0; cz < 4; ++cz)
            for (int cx = 0; cx < 4; ++cx) {
                ChunkData *c = PutChunk(cx, cz);
                // Chunk (3, 3) is still put, so it is on the map, but it gets no blocks. World
                // columns 48..63 on both axes are air there, which the middle click at (50, 50)
                // relies on.
                if (cx == 3 && cz == 3)
                    continue;
                // Chunk (0, 3), world x 0..15 and z 48..63, gets its floor at 55 instead of 64.
                // The box from (3, 50) to (10, 58) lies wholly over it.
                for (int z = 0; z < 16; ++z)
                    for (int x = 0; x < 16; ++x)
                        PutBlock(c, x, cx == 0 && cz == 3 ? 55 : 64, z, 1);
                // Local (8, 8) and (9, 8) of chunk (2, 2) are world columns (40, 40) and (41, 40),
                // the two columns the middle-click test probes. The torch stands on the block at
                // 70, and the second column's top block is also at 70.
                if (cx == 2 && cz == 2) {
                    PutBlock(c, 8, 70, 8, 1);
                    PutBlock(c, 8, 71, 8, 50);
                    PutBlock(c, 9, 70, 8, 1);
                }
            }
        // Centring on (32, 32) is what puts world column (0, 0) at the bitmap's top-left pixel, so
        // every pointer position in the tests below reads as a world column.
        g_mapView.centreX = 32;
        g_mapView.centreZ = 32;
        RedrawMap();
    }

    // Feeds the steps to MapHandleMessage in order and returns only the last step's repaint
    // answer, since each answer overwrites the one before. An empty list returns false.
    static bool Run(const std::vector<Step> &steps)
    {
        bool repaint = false;
        for (const Step &s : steps)
            repaint = MapHandleMessage(s.code, s.x, s.y, s.ctrl);
        return repaint;
    }
};

// MAP_LEFT_DOWN pans the map when ctrl is false and selects like the right button when ctrl is
// true.
constexpr int MV = MAP_MOUSE_MOVE, LD = MAP_LEFT_DOWN, LU = MAP_LEFT_UP, RD = MAP_RIGHT_DOWN,
              RU = MAP_RIGHT_UP;

} // namespace

TEST_F(MapSelectionTest, BoxesAreDrawnGrabbedAndRedrawnByTheirEdges)
{
    // Every case starts from either no box or the box x 0..19, z 0..19, and ends without a
    // button-up, so the depth fitting done on release never runs and minY stays 62. In the
    // east-edge case the press at x 22 is three past maxX 19, so the drag to x 30 moves only maxX
    // and leaves minX 0 and z 0..19.
    const struct {
        const char *name;
        bool boxBefore; // a 20 x 20 box at 0..19 (x 0..3 when narrow) exists
        bool narrow;
        std::vector<Step> steps;
        int minX, maxX, minZ, maxZ;
    } cases[] = {
        {"a press without moving: one column", false, false, {{RD, 20, 20}}, 20, 20, 20, 20},
        {"a drag orders x and z", false, false, {{RD, 10, 10}, {MV, 3, 20}}, 3, 10, 10, 20},
        {"Ctrl and the left button select", false, false, {{LD, 5, 5, true}, {MV, 8, 9, true}}, 5, 8, 5, 9},
        {"past the widget's left and top edges", false, false, {{RD, 5, 5}, {MV, -10, -20}}, -10, 5, -20, 5},
        {"three blocks east of the east edge, halfway: that edge",
         true,
         false,
         {{RD, 22, 10}, {MV, 30, 14}},
         0,
         30,
         0,
         19},
        {"within five of a corner: that corner", true, false, {{RD, 17, 18}, {MV, 25, 26}}, 0, 25, 0, 26},
        {"within five of the west edge: it moves, the east stays",
         true,
         false,
         {{RD, 3, 10}, {MV, -4, 10}},
         -4,
         19,
         0,
         19},
        {"the middle of the box: a new box", true, false, {{RD, 10, 10}, {MV, 12, 13}}, 10, 12, 10, 13},
        {"far from the box: a new box", true, false, {{RD, 40, 40}, {MV, 42, 41}}, 40, 42, 40, 41},
        {"a box four wide: a margin of one, so x 2 is its east edge",
         true,
         true,
         {{RD, 2, 10}, {MV, 6, 10}},
         0,
         6,
         0,
         19},
        {"a box four wide: x 1 is its west edge", true, true, {{RD, 1, 10}, {MV, -2, 10}}, -2, 3, 0, 19},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the drag left by the previous case, so each case's first step is read as a fresh
        // press.
        ResetMapMouse();
        // SetSelection takes active, minX, minY, minZ, maxX, maxY, maxZ, as the checks below read
        // them back. The inactive box still carries minY 62 and maxY 255.
        if (c.boxBefore)
            SetSelection(true, 0, 62, 0, c.narrow ? 3 : 19, 255, 19);
        else
            SetSelection(false, 0, 62, 0, 0, 255, 0);
        // lowerDepth is set to the same 62 as the box's minY, the value every case expects after
        // its drag.
        g_mapView.lowerDepth = 62;
        Run(c.steps);
        const MapSelection s = GetSelection();
        EXPECT_TRUE(s.active);
        EXPECT_EQ(s.minX, c.minX);
        EXPECT_EQ(s.maxX, c.maxX);
        EXPECT_EQ(s.minZ, c.minZ);
        EXPECT_EQ(s.maxZ, c.maxZ);
        EXPECT_EQ(s.minY, 62);
        EXPECT_EQ(s.maxY, 255);
    }
}

TEST_F(MapSelectionTest, TheEndOfANewBoxFitsTheDepthToTheSurface)
{
    // Each case starts with no box and lowerDepth 62 and ends with a button-up, where a newly
    // drawn box has its lower depth fitted to the floor under it.
    const struct {
        const char *name;
        std::vector<Step> steps;
        bool repaint;
        // Expected both as the view's lowerDepth and as the box's minY after the last step.
        int lowerDepth;
    } cases[] = {
        // The floor at 64 lies within 62..255: the depth rises to it.
        {"one column of the floor at 64", {{RD, 20, 20}, {RU, 20, 20}}, true, 64},
        {"Ctrl and the left button, the same", {{LD, 20, 20, true}, {LU, 20, 20, true}}, true, 64},
        // The floor at 55 lies below 62: the depth sinks to it.
        {"a box over the floor at 55", {{RD, 3, 50}, {MV, 10, 58}, {RU, 10, 58}}, true, 55},
        // A changed box keeps its depth.
        {"an edge dragged",
         {{RD, 20, 20}, {MV, 30, 30}, {RU, 30, 30}, {RD, 32, 25}, {MV, 34, 25}, {RU, 34, 25}},
         false,
         64},
    };
    // In the edge case, the first box spans 20..30 and its release fits the depth to 64. The
    // second press at (32, 25) is two east of maxX 30, so it grabs that edge; its release returns
    // false and keeps 64.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ResetMapMouse();
        SetSelection(false, 0, 62, 0, 0, 255, 0);
        g_mapView.lowerDepth = 62;
        EXPECT_EQ(Run(c.steps), c.repaint);
        EXPECT_EQ(g_mapView.lowerDepth, c.lowerDepth);
        EXPECT_EQ(GetSelection().minY, c.lowerDepth);
    }
}

TEST_F(MapSelectionTest, AMiddleClickTakesTheDepthOfTheBlockUnderIt)
{
    // The torch case expects 70, the stone under the torch, not the torch's own 71. Column (70,
    // 10) lies in chunk (70 >> 4, 10 >> 4) = (4, 0), which SetUp never puts, and (50, 50) lies in
    // the empty chunk (3, 3).
    const struct {
        const char *name;
        int x, y, lowerDepth;
    } cases[] = {
        {"a torch at 71 standing on stone", 40, 40, 70},
        {"bare stone whose top is at 70", 41, 40, 70},
        {"a column of air: nothing changes", 50, 50, 62},
        {"a chunk not on the map: nothing changes", 70, 10, 62},
    };
    SetSelection(true, 0, 62, 0, 19, 255, 19);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both are reset in each case, so a click that changes nothing leaves exactly 62.
        g_mapView.lowerDepth = 62;
        SetSelection(true, 0, 62, 0, 19, 255, 19);
        // The middle click returns false in every case, even when it moves the depth.
        EXPECT_FALSE(MapHandleMessage(MAP_MIDDLE_DOWN, c.x, c.y, false));
        EXPECT_EQ(g_mapView.lowerDepth, c.lowerDepth);
        const MapSelection s = GetSelection();
        EXPECT_EQ(s.minY, c.lowerDepth);
        EXPECT_TRUE(s.active);
        // Only minY follows the click; the box's extent in x is kept.
        EXPECT_EQ(s.maxX, 19);
    }
}

TEST_F(MapSelectionTest, TheLeftButtonPansAndNothingMovesWithoutAWorld)
{
    // A left press without Ctrl starts a pan and asks for no repaint.
    EXPECT_FALSE(Run({{LD, 10, 10}}));
    // Moving from (10, 10) to (14, 7) drags the map by (4, -3), so the centre moves the other way:
    // 32 - 4 = 28 and 32 + 3 = 35.
    EXPECT_TRUE(Run({{MV, 14, 7}}));
    EXPECT_EQ(g_mapView.centreX, 28);
    EXPECT_EQ(g_mapView.centreZ, 35);
    // From (14, 7) to (-6, 7) is 20 to the left, so centreX goes from 28 to 28 + 20 = 48. A
    // pointer outside the bitmap still pans.
    EXPECT_TRUE(Run({{MV, -6, 7}})) << "past the left edge";
    EXPECT_EQ(g_mapView.centreX, 48);
    // After the release a move changes nothing, and the last step, the move, returns false.
    EXPECT_FALSE(Run({{LU, -6, 7}, {MV, 0, 0}}));
    EXPECT_EQ(g_mapView.centreX, 48);
    EXPECT_FALSE(GetSelection().active);

    // With no world loaded, neither a right drag nor a Ctrl-less left drag paints, draws a box or
    // pans. The unchanged generation shows the selection was not touched.
    g_worldInfo.worldLoaded = false;
    const int generation = GetSelection().generation;
    EXPECT_FALSE(Run({{RD, 5, 5}, {MV, 9, 9}}));
    EXPECT_FALSE(Run({{LD, 5, 5}, {MV, 9, 9}}));
    EXPECT_EQ(GetSelection().generation, generation);
    EXPECT_EQ(g_mapView.centreX, 48);
}
