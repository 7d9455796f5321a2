// The strip arrays of a group: sorted by plane per direction, rebuilt when the strips
// change, and the range of strips facing the eye.

#include "model/Records.h"
#include "view/scene/StripArrays.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A one-face strip of direction dir whose plane lies at coordinate c on the direction's axis.
STSTRIP StripAt(int dir, int c, uint8_t r = 10)
{
    static const int kAxis[6] = {2, 0, 0, 1, 1, 2};
    STSTRIP s{};
    s.m_r = r;
    s.m_dir = uint8_t(dir);
    for (auto &corner : s.m_corner) {
        corner[kAxis[dir]] = c;
    }
    s.m_width = s.m_height = 1;
    return s;
}

} // namespace

TEST(StripArrays, RangeKeepsStripsUnlessTheEyeIsBehindThem)
{
    // Planes 20, 40, 60 in each direction, stored out of order.
    std::vector<STSTRIP> strips;
    for (int dir = 0; dir < 6; ++dir)
        for (int c : {60, 20, 40})
            strips.push_back(StripAt(dir, c));
    STSTRIPARRAYS a;
    a.Build(strips.data(), int(strips.size()));
    for (int dir = 0; dir < 6; ++dir)
        ASSERT_EQ(a.dir[dir].plane, (std::vector<int32_t>{20, 40, 60})) << dir;

    struct Case {
        int dir;
        double eye, shift;
        int first, last;
    };
    const Case cases[] = {
        {5, 40, 0, 0, 2},  // +z: the eye in the plane of 40 still sees it
        {5, 39, 0, 0, 1},  // one unit below it, it does not
        {5, 100, 0, 0, 3}, // above all
        {5, 0, 0, 0, 0},   // below all
        {0, 40, 0, 1, 3},  // -z: strips at 40 and 60 face an eye at 40
        {0, 41, 0, 2, 3},  // one unit above 40: only 60
        {2, 45, 10, 0, 1}, // +x shifted by 10: planes 30, 50, 70
        {1, 45, 10, 1, 3}, // -x shifted: 50 and 70 face the eye at 45
        {3, 60, 0, 0, 3},  // +y in the last plane
        {4, 20, 0, 0, 3},  // -y in the first plane
    };
    for (const Case &c : cases) {
        int first = -1, last = -1;
        VisibleStripRange(a.dir[c.dir], c.dir, c.eye, c.shift, &first, &last);
        EXPECT_EQ(first, c.first) << "dir " << c.dir << " eye " << c.eye;
        EXPECT_EQ(last, c.last) << "dir " << c.dir << " eye " << c.eye;
    }
}

TEST(StripArrays, RebuiltWhenTheStripsChangeInPlace)
{
    std::vector<STSTRIP> strips = {StripAt(5, 20, 10), StripAt(5, 40, 10)};
    const int key = 0;
    const STSTRIPARRAYS *a = &StripArraysFor(&key, strips.data(), 2, 1);
    EXPECT_EQ(a->dir[5].colour[0], 10);
    // A recolour keeps the table, its address and its count.
    strips[0].m_r = 99;
    a = &StripArraysFor(&key, strips.data(), 2, 2);
    EXPECT_EQ(a->dir[5].colour[0], 99);
    strips[1].m_corner[0][2] = 10; // moved below the other
    a = &StripArraysFor(&key, strips.data(), 2, 3);
    EXPECT_EQ(a->dir[5].plane.front(), 10);
    ClearStripArrays();
}
