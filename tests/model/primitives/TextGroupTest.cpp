// The text model's group from a text picture: which pixels are ink, where their blocks stand
// on each plane and seen from either side, and what a picture without ink, a replaced text
// group and a full pool leave behind.

#include "../ModelTestSupport.h"
#include "../PoolInvariants.h"

#include <QImage>

#include <functional>

namespace {

QImage WhitePicture(int w = 1024, int h = 128)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// An "L" as the panel would draw it, black on white: a bar of 10 pixels up column 10 whose
// foot (picture row 89) runs right to column 14. Its cells: u along the line from the bar, v
// up from the foot.
const int kFootRow = 89;
QImage LetterL()
{
    QImage picture = WhitePicture();
    for (int v = 0; v < 10; ++v)
        picture.setPixel(10, kFootRow - v, qRgb(0, 0, 0));
    for (int u = 1; u <= 4; ++u)
        picture.setPixel(10 + u, kFootRow, qRgb(0, 0, 0));
    return picture;
}
std::vector<std::pair<int, int>> LetterLCells()
{
    std::vector<std::pair<int, int>> uv;
    for (int v = 0; v < 10; ++v)
        uv.push_back({0, v});
    for (int u = 1; u <= 4; ++u)
        uv.push_back({u, 0});
    return uv;
}

const uint8_t kInk[3] = {30, 60, 90};

class TextGroupTest : public ModelTest {
protected:
    C_GROUP *Text(const QImage &picture, int plane, bool mirrored = false, C_GROUP *replaced = nullptr)
    {
        return g_pData->CreateTextGroup(picture, plane, kInk, mirrored, replaced);
    }
};

} // namespace

// Ink is a pixel whose three channels are all below 200.
TEST_F(TextGroupTest, InkIsDarkerThan200InEveryChannel)
{
    const struct {
        QRgb pixel;
        bool ink;
    } cases[] = {
        {qRgb(199, 199, 199), true},  {qRgb(0, 0, 0), true},    {qRgb(199, 0, 150), true},
        {qRgb(200, 0, 0), false},     {qRgb(0, 200, 0), false}, {qRgb(0, 0, 200), false},
        {qRgb(255, 255, 255), false},
    };
    for (const auto &k : cases) {
        QImage picture = WhitePicture(8, 4);
        picture.setPixel(3, 2, k.pixel);
        const int groups = gc_groupList.size();
        C_GROUP *g = Text(picture, 2);
        EXPECT_EQ(g != nullptr, k.ink) << std::hex << k.pixel;
        EXPECT_EQ(gc_groupList.size(), groups + (k.ink ? 1 : 0));
        if (g) {
            EXPECT_EQ(g->CubeCount(), 1);
        }
    }
    EXPECT_TRUE(host.messages.isEmpty());
}

// Upright in YZ (plane 0, every x 0) or XZ (plane 1, every y 0), flat on the floor (plane 2,
// one block high); the foot on the floor, the smallest x and y 0, and from behind the foot
// points the other way.
TEST_F(TextGroupTest, LetterStandsOnItsPlaneAndTurnsForTheOtherSide)
{
    const int r = g_blockRes, h = g_halfBlockRes;
    using Place = std::function<Cell(int u, int v)>;
    const struct {
        int plane;
        bool mirrored;
        Place at;
    } cases[] = {
        {0, false,
         [&](int u, int v) {
             return Cell{0, u * r, v * r + h};
         }},
        {0, true,
         [&](int u, int v) {
             return Cell{0, (4 - u) * r, v * r + h};
         }},
        {1, false,
         [&](int u, int v) {
             return Cell{u * r, 0, v * r + h};
         }},
        {1, true,
         [&](int u, int v) {
             return Cell{(4 - u) * r, 0, v * r + h};
         }},
        {2, false,
         [&](int u, int v) {
             return Cell{u * r, v * r, h};
         }},
        {2, true,
         [&](int u, int v) {
             return Cell{(4 - u) * r, v * r, h};
         }},
    };
    for (const auto &k : cases) {
        C_GROUP *g = Text(LetterL(), k.plane, k.mirrored);
        ASSERT_NE(g, nullptr) << k.plane;
        std::set<Cell> expected;
        for (const auto &[u, v] : LetterLCells())
            expected.insert(k.at(u, v));
        EXPECT_EQ(CellsOf(g), expected) << "plane " << k.plane << " mirrored " << k.mirrored;
        EXPECT_TRUE(g->m_groupName.startsWith(QStringLiteral("TEXT_")));
        EXPECT_EQ(g->m_hidden, 1) << "it follows the pointer, not picked";
        const STCUBE &c = g->Cubes()[0];
        EXPECT_EQ((std::array<int, 3>{c.m_r, c.m_g, c.m_b}), (std::array<int, 3>{30, 60, 90}));
        EXPECT_EQ(g->m_zmin, h);
    }
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

// The text placed before goes only once the new picture has ink; a white picture or another
// plane number changes nothing.
TEST_F(TextGroupTest, ReplacesTheTextBeforeOnlyWithInk)
{
    C_GROUP *first = Text(LetterL(), 2);
    ASSERT_NE(first, nullptr);
    const int groups = gc_groupList.size();
    EXPECT_EQ(Text(WhitePicture(), 2, false, first), nullptr);
    EXPECT_EQ(Text(LetterL(), 3, false, first), nullptr);
    EXPECT_EQ(Text(QImage(), 2, false, first), nullptr);
    EXPECT_EQ(gc_groupList.size(), groups);
    EXPECT_TRUE(gc_groupList.contains(first));

    C_GROUP *second = Text(LetterL(), 0, false, first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(gc_groupList.size(), groups);
    EXPECT_FALSE(gc_groupList.contains(first));
    EXPECT_TRUE(host.forgotten.contains(first)) << "the holders dropped it";
    EXPECT_TRUE(PoolInvariants::CheckAll());
}

// Without room for the ink the model says so and leaves no group behind.
TEST_F(TextGroupTest, FullPoolLeavesNoGroupAndSaysSo)
{
    C_GROUP *half = g_pData->CreateGroup(1, "F", QString());
    ASSERT_NE(g_CUBE.Alloc(g_CUBE.m_capacity / 2, half->m_groupID), nullptr);
    C_GROUP *filler = g_pData->CreateGroup(1, "F", QString());
    const int room = g_CUBE.m_capacity - g_CUBE.m_used - g_CUBE.m_ungroup->m_count;
    ASSERT_NE(g_CUBE.Alloc(room - 256, filler->m_groupID), nullptr);
    QImage block = WhitePicture(64, 64);
    block.fill(Qt::black);
    const int groups = gc_groupList.size();
    EXPECT_EQ(Text(block, 2), nullptr);
    EXPECT_EQ(gc_groupList.size(), groups);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith(QStringLiteral("Out of memory for cubes")));
    EXPECT_TRUE(PoolInvariants::CheckAll());
}
