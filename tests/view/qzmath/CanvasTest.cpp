// Named viewports with percent rectangles.
#include "view/qz/qzCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(qzCanvasTest, SixthViewportOverflowsAtCapacityFive)
{
    qzCanvas canvas;
    // Before CreateViewports there are no slots, so adding fails.
    EXPECT_EQ(canvas.AddViewport("3DView", 0, 0, 100, 100), -1); // no slots yet
    canvas.CreateViewports(640, 480, 5);
    const char *names[] = {"3DView", "2DView", "ScreenView", "MiniView", "LibView"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(canvas.AddViewport(names[i], 0, 0, 100, 100), i);
    EXPECT_EQ(canvas.AddViewport("Extra", 0, 0, 100, 100), -1);
    // The message names the viewport and ends with a newline.
    EXPECT_STREQ(canvas.Message(), "qzViewport overflows while adding Viewport=\"Extra\"!\n");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(canvas.FindViewport(names[i]), canvas.Slot(i));
}

TEST(qzCanvasTest, NamesCompareWithoutCase)
{
    qzCanvas canvas;
    canvas.CreateViewports(640, 480, 5);
    canvas.AddViewport("3DView", 0, 0, 100, 100);
    canvas.AddViewport("ScreenView", 0, 0, 100, 100);
    // Names differing only in case count as duplicates.
    EXPECT_EQ(canvas.AddViewport("3dview", 0, 0, 50, 50), -1);
    EXPECT_STREQ(canvas.Message(), "qzViewport 3dview already exist!\n");
    qzViewport *v = canvas.FindViewport("screenview");
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->Name(), "ScreenView");
    EXPECT_EQ(canvas.FindViewport("Nowhere"), nullptr);
    // A failed lookup also sets the message.
    EXPECT_STREQ(canvas.Message(), "Viewport name Nowhere not found!\n");
}

TEST(qzCanvasTest, PercentRectanglesFollowResize)
{
    qzCanvas canvas;
    canvas.CreateViewports(640, 480, 5);
    canvas.AddViewport("Full", 0, 0, 100, 100);
    canvas.AddViewport("Quarter", 50, 50, 50, 50);
    qzViewport *full = canvas.FindViewport("Full");
    EXPECT_EQ(full->m_width, 640);
    EXPECT_EQ(full->m_height, 480);
    // Percent rectangles are recomputed and truncated: 50% of 1001 is 500 and 50% of 701 is 350.
    canvas.ResizeViewports(1001, 701);
    EXPECT_EQ(full->m_pixelX, 0);
    EXPECT_EQ(full->m_width, 1001);
    EXPECT_EQ(full->m_height, 701);
    qzViewport *q = canvas.FindViewport("Quarter");
    EXPECT_EQ(q->m_pixelX, 500);
    EXPECT_EQ(q->m_pixelY, 350);
    EXPECT_EQ(q->m_width, 500);
    EXPECT_EQ(q->m_height, 350);
}

TEST(qzCanvasTest, SetViewportRectMovesOneViewportAndItsAspect)
{
    qzCanvas canvas;
    canvas.CreateViewports(800, 600, 5);
    canvas.AddViewport("MiniView", 0, 0, 100, 100);
    qzViewport *v = canvas.FindViewport("MiniView");
    v->m_fov = 35;
    // The name match ignores case. 80% of 800 is 640, 20% is 160, and 10% of 600 is 60; m_hfov is
    // recomputed from the 35 degree field of view.
    EXPECT_EQ(canvas.SetViewportRect("miniview", 80, 0, 20, 10), 0);
    EXPECT_EQ(v->m_pixelX, 640);
    EXPECT_EQ(v->m_width, 160);
    EXPECT_EQ(v->m_height, 60);
    EXPECT_NEAR(v->m_hfov, 2 * std::atan(std::tan(17.5 * M_PI / 180) * 2.0) * 180 / M_PI, 1e-9);
    // An unknown name gives -1 and leaves the other viewports unchanged.
    EXPECT_EQ(canvas.SetViewportRect("Never", 1, 1, 1, 1), -1);
    EXPECT_EQ(v->m_pixelX, 640);
}

TEST(qzCanvasTest, LongNamesAreCutSafely)
{
    qzCanvas canvas;
    canvas.CreateViewports(640, 480, 2);
    const std::string longName(200, 'V');
    EXPECT_EQ(canvas.AddViewport(longName.c_str(), 0, 0, 100, 100), 0);
    // Stored names are cut to 63 characters.
    EXPECT_EQ(std::string(canvas.Slot(0)->Name()), std::string(63, 'V'));
    // The lookup cuts the query the same way, so the long name finds slot 0 and a second add
    // counts as a duplicate.
    EXPECT_EQ(canvas.FindViewport(longName.c_str()), canvas.Slot(0));
    EXPECT_EQ(canvas.AddViewport(longName.c_str(), 0, 0, 100, 100), -1); // same name once cut
}

} // namespace
