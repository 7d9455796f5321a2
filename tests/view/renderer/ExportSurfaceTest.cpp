// The block surface handed to the OBJ and FBX exports comes from the view's texture store.
#include "view/ExportSurface.h"
#include "support/GlTestWindow.h"
#include "view/qz/qzResource.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ExportSurface, TakesTheStoresTextureScaledOrAnswersWhite)
{
    GlTestWindow window(32, 32);
    ASSERT_TRUE(window.IsReady());
    qzResource store;
    store.AllocTextures(2);
    // 64 x 64, B, G, R, rows bottom-up: the picture's top row is blue 200, the rest blue 10.
    std::vector<uint8_t> px(64 * 64 * 3, 10);
    for (int c = 0; c < 64; ++c)
        px[size_t((63 * 64 + c) * 3)] = 200;
    ASSERT_GT(store.CreateTextureFromImage("ExportSurfaceProbe", 0, px.data(), 64, 64, 3, 0), 0);
    const QByteArray s = ExportSurfaceFrom(&store, "ExportSurfaceProbe");
    ASSERT_EQ(s.size(), 128 * 128 * 3);
    EXPECT_EQ(uchar(s[0]), 200); // rows 0 and 1 of the surface: the picture's top row
    EXPECT_EQ(uchar(s[128 * 3]), 200);
    EXPECT_EQ(uchar(s[2 * 128 * 3]), 10);
    EXPECT_EQ(uchar(s[1]), 10);
    EXPECT_EQ(ExportSurfaceFrom(&store, "NoSuchTexture"), QByteArray(128 * 128 * 3, char(0xFF)));
    EXPECT_EQ(ExportSurfaceFrom(nullptr), QByteArray(128 * 128 * 3, char(0xFF)));
    store.DeleteTexture("ExportSurfaceProbe");
}
