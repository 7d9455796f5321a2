// The picture split's blocks: one block per pixel of the scaled crop, centred on the origin at
// whole blocks, the picture's bottom row at the smallest y, and the crops, counts and pools
// that must build nothing.

#include "ModelTestSupport.h"
#include "PoolInvariants.h"

#include "model/PictureBlocks.h"

#include <QImage>

#include <map>
#include <tuple>

namespace {

class PictureBlocksTest : public ModelTest {};

// The picture of w x h pixels whose pixel (x, y from the top) is (x, y, 7).
QImage Numbered(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x, y, 7));
    return img;
}

// The group's blocks by their cell (x and y in blocks), as (r, g, b).
std::map<std::pair<int, int>, std::tuple<int, int, int>> BlocksOf(const C_GROUP *g)
{
    std::map<std::pair<int, int>, std::tuple<int, int, int>> out;
    for (int i = 0; i < g->CubeCount(); ++i) {
        const STCUBE &c = g->Cubes()[i];
        EXPECT_EQ(c.m_xlatZ32, g_halfBlockRes);
        EXPECT_EQ(c.m_groupID, g->m_groupID);
        out[{c.m_xlatX32 / g_blockRes, c.m_xlatY32 / g_blockRes}] = {c.m_r, c.m_g, c.m_b};
    }
    return out;
}

} // namespace

TEST_F(PictureBlocksTest, OnePixelIsOneBlockOnTheFloorAtTheOrigin)
{
    C_GROUP *g = g_pData->CreateImageSplitBlocks(Numbered(1, 1), 0, 1, 0, 1, 1, 1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_groupName, "IMAGE_SPLIT");
    ASSERT_EQ(g->CubeCount(), 1);
    const STCUBE &c = g->Cubes()[0];
    EXPECT_EQ(c.m_xlatX32, 0);
    EXPECT_EQ(c.m_xlatY32, 0);
    EXPECT_EQ(c.m_xlatZ32, g_halfBlockRes);
    EXPECT_EQ(std::make_tuple(c.m_r, c.m_g, c.m_b), std::make_tuple(uint8_t(0), uint8_t(0), uint8_t(7)));
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

// Columns start at -width / 2 blocks (integer half); the picture's bottom row (largest QImage
// y) lies at the smallest y.
TEST_F(PictureBlocksTest, ColumnsAreCentredAndTheBottomRowHasTheSmallestY)
{
    struct Case {
        int w, h, firstX, firstY;
    } const cases[] = {{4, 2, -2, -1}, {3, 3, -1, -1}, {1, 5, 0, -2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        C_GROUP *g = g_pData->CreateImageSplitBlocks(Numbered(c.w, c.h), 0, c.w, 0, c.h, c.w, c.h);
        ASSERT_NE(g, nullptr);
        const auto blocks = BlocksOf(g);
        ASSERT_EQ(int(blocks.size()), c.w * c.h);
        EXPECT_EQ(blocks.begin()->first, std::make_pair(c.firstX, c.firstY));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const auto at = blocks.find({c.firstX + x, c.firstY + (c.h - 1 - y)});
                ASSERT_NE(at, blocks.end());
                EXPECT_EQ(at->second, std::make_tuple(x, y, 7)) << "pixel " << x << ", " << y;
            }
        g_pData->DeleteGroup(g->m_groupID, 1);
    }
}

// The crop counts y from the picture's bottom and is scaled without smoothing; a crop dragged
// past the picture or with crossed edges is the same as the one inside it.
TEST_F(PictureBlocksTest, CropsArePutInOrderAndInsideThePicture)
{
    const QImage pic = Numbered(8, 6);
    C_GROUP *g = g_pData->CreateImageSplitBlocks(pic, 2, 4, 0, 2, 2, 2);
    ASSERT_NE(g, nullptr);
    const auto inside = BlocksOf(g);
    // The bottom two rows of the picture (QImage rows 4 and 5), columns 2 and 3.
    EXPECT_EQ(inside.at({-1, -1}), std::make_tuple(2, 5, 7));
    EXPECT_EQ(inside.at({0, 0}), std::make_tuple(3, 4, 7));
    g_pData->DeleteGroup(g->m_groupID, 1);
    struct Case {
        int x0, x1, y0, y1;
    } const same[] = {{4, 2, 2, 0}, {2, 4, -30, 2}, {4, 2, 2, -1000000}};
    for (const Case &c : same) {
        g = g_pData->CreateImageSplitBlocks(pic, c.x0, c.x1, c.y0, c.y1, 2, 2);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(BlocksOf(g), inside) << c.x0 << " " << c.x1 << " " << c.y0 << " " << c.y1;
        g_pData->DeleteGroup(g->m_groupID, 1);
    }
    // Past the right edge: clamped to the last columns, scaled up without smoothing.
    g = g_pData->CreateImageSplitBlocks(pic, 6, 99, 0, 6, 4, 1);
    ASSERT_NE(g, nullptr);
    const auto clamped = BlocksOf(g);
    EXPECT_EQ(std::get<0>(clamped.at({-2, 0})), 6);
    EXPECT_EQ(std::get<0>(clamped.at({1, 0})), 7);
}

TEST_F(PictureBlocksTest, NothingToBuildLeavesNoGroup)
{
    const QImage pic = Numbered(4, 4);
    struct Case {
        const char *what;
        QImage picture;
        int x0, x1, y0, y1, w, h;
    } const cases[] = {
        {"no blocks across", pic, 0, 4, 0, 4, 0, 4},
        {"no blocks down", pic, 0, 4, 0, 4, 4, 0},
        {"negative counts", pic, 0, 4, 0, 4, -3, 2},
        {"an empty crop", pic, 2, 2, 0, 4, 2, 2},
        {"a crop outside the picture", pic, 10, 20, 0, 4, 2, 2},
        {"no picture", QImage(), 0, 4, 0, 4, 2, 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(g_pData->CreateImageSplitBlocks(c.picture, c.x0, c.x1, c.y0, c.y1, c.w, c.h), nullptr)
            << c.what;
        EXPECT_EQ(gc_groupList.size(), 1) << c.what;
    }
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(PictureBlocksTest, AFullPoolIsToldAndLeavesNoGroup)
{
    const int tooMany = g_maxNofVisiCubes + 1;
    EXPECT_EQ(g_pData->CreateImageSplitBlocks(Numbered(2, 2), 0, 2, 0, 2, tooMany, 1), nullptr);
    EXPECT_EQ(g_pData->CreateImageSplitBlocks(Numbered(2, 2), 0, 2, 0, 2, 65536, 65536), nullptr);
    EXPECT_EQ(gc_groupList.size(), 1);
    EXPECT_EQ(host.messages, (QStringList{"Out of memory for cubes !", "Out of memory for cubes !"}));
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

// A picture split wider or deeper than the reader's range (130,000 blocks from the origin)
// would leave its edges behind at the next read: it is refused before the pool is asked. One
// block less reaches the edge exactly and goes on to the pool (too small here).
TEST_F(PictureBlocksTest, ASplitBeyondTheReadersRangeIsRefused)
{
    const struct {
        const char *what;
        int w, h;
        const char *message;
    } cases[] = {
        {"wider", 260002, 1, "You can't move too far at once!"},
        {"deeper", 1, 260002, "You can't move too far at once!"},
        {"reaching the edge", 260001, 1, "Out of memory for cubes !"},
    };
    for (const auto &c : cases) {
        host.messages.clear();
        EXPECT_EQ(g_pData->CreateImageSplitBlocks(Numbered(2, 2), 0, 2, 0, 2, c.w, c.h), nullptr) << c.what;
        EXPECT_EQ(host.messages, QStringList{c.message}) << c.what;
        EXPECT_EQ(gc_groupList.size(), 1) << c.what;
    }
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

// The split and its cancel find the group by its exact name, so a second split's group is
// named exactly too.
TEST_F(PictureBlocksTest, TheNameIsExactEvenWhenTaken)
{
    C_GROUP *a = g_pData->CreateImageSplitBlocks(Numbered(2, 2), 0, 2, 0, 2, 2, 2);
    C_GROUP *b = g_pData->CreateImageSplitBlocks(Numbered(2, 2), 0, 2, 0, 2, 1, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->m_groupName, "IMAGE_SPLIT");
    EXPECT_EQ(b->m_groupName, "IMAGE_SPLIT");
    EXPECT_NE(a->m_groupID, b->m_groupID);
}

TEST(PictureCrop, OrderedAndClamped)
{
    const int size[2] = {10, 6};
    struct Case {
        int in[4], out[4];
    } const cases[] = {
        {{1, 9, 0, 6}, {1, 9, 0, 6}},
        {{9, 1, 6, 0}, {1, 9, 0, 6}},
        {{-5, 20, -1, 7}, {0, 10, 0, 6}},
        {{12, 11, -3, -2}, {10, 10, 0, 0}},
    };
    for (const Case &c : cases) {
        int crop[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        OrderAndClampCrop(size, crop);
        EXPECT_EQ(std::vector<int>(crop, crop + 4), std::vector<int>(c.out, c.out + 4))
            << c.in[0] << " " << c.in[1] << " " << c.in[2] << " " << c.in[3];
    }
}
