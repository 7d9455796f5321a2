// The GL slider's pointer handling without GL: values along the track, page steps, and the
// hit test by zone and event. The slider is laid out as the LEGO layer slider at the right
// edge of a 1000-pixel view: toggle square 1-25, lower arrow 28-44, knob travel 74-550,
// upper arrow 580-597.

#include "view/S_SLIDER.h"

#include <gtest/gtest.h>

namespace {

enum { HOVER = 0, PRESS = 1, DRAG = 2, RELEASE = 3 };
constexpr int X = 985; // the slider's middle

struct LayerSlider {
    int32_t bound = 0;
    uint8_t on = 1;
    S_SLIDER s{&bound, &on, true, false};
    explicit LayerSlider(int level = 5, int maximum = 10)
    {
        s.Layout(970, 1000, 1, 600);
        s.SetRange(0, maximum);
        s.SetLevel(level);
    }
};

// A slider without toggle square whose value grows upward from its second bound (the
// library scroll's kind): knob travel 50-550, lower arrow 4-20.
struct ScrollSlider {
    int32_t bound = 0;
    S_SLIDER s{&bound, nullptr, false, true};
    ScrollSlider(int top, int level)
    {
        s.Layout(970, 1000, 1, 600);
        s.SetRange(top, 0);
        s.SetLevel(level);
    }
};

TEST(SliderValues, ValueAlongTheTravelNormalAndInverted)
{
    LayerSlider lego;
    ScrollSlider scroll(500, 0);
    S_SLIDER &lib = scroll.s;
    struct Case {
        double y, lego, lib;
    } cases[] = {{-10, 0, 0}, {74, 0, 24}, {312, 5, 262}, {550, 10, 500}, {50, 0, 0}, {900, 10, 500}};
    for (const Case &c : cases) {
        EXPECT_NEAR(lego.s.ValueAt(c.y), c.lego, 1e-9) << c.y;
        EXPECT_NEAR(lib.ValueAt(c.y), c.lib, 1e-9) << c.y;
    }
}

TEST(SliderValues, PageStepsByAFifthOrFiveWithinTheRange)
{
    struct Case {
        int maximum, start, back, forward;
    } cases[] = {
        {20, 10, 6, 14},  {200, 100, 95, 105}, {20, 2, 0, 6},
        {20, 19, 15, 20}, {3, 1, 0, 2}, // a fifth of a small range is still one step
        {0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        LayerSlider back(c.start, c.maximum), forward(c.start, c.maximum);
        back.s.StepBack();
        forward.s.StepForward();
        EXPECT_EQ(back.bound, c.back) << c.maximum << " " << c.start;
        EXPECT_EQ(back.s.m_level, c.back);
        EXPECT_EQ(forward.bound, c.forward) << c.maximum << " " << c.start;
        EXPECT_EQ(forward.s.m_level, c.forward);
    }
    // An inverted slider (its first bound on top) pages by its knob travel.
    ScrollSlider inverted(800, 300);
    S_SLIDER &lib = inverted.s;
    const int32_t &scroll = inverted.bound;
    lib.StepForward();
    EXPECT_EQ(scroll, 800);
    lib.SetLevel(600);
    lib.StepBack();
    EXPECT_EQ(scroll, 100);
    lib.StepBack();
    EXPECT_EQ(scroll, 0);
    EXPECT_EQ(lib.m_level, 0);
}

TEST(SliderHitTest, ZonesOfTheLayerSlider)
{
    LayerSlider lego; // knob 287-337
    struct Case {
        int x, y, zone;
    } cases[] = {
        {X, 312, 2}, {X, 287, 2}, {X, 337, 1}, {X, 100, 1}, {X, 574, 1},   {X, 577, 0}, {X, 590, 3},
        {X, 35, 4},  {X, 46, 0},  {X, 10, 5},  {X, 1, 5},   {960, 312, 0}, {X, 601, 0},
    };
    for (const Case &c : cases) {
        const int answer = lego.s.HitTest(HOVER, c.x, c.y);
        EXPECT_EQ(g_sliderZone, c.zone) << c.y;
        EXPECT_EQ(answer, c.zone ? 1 : 0) << c.y;
        EXPECT_EQ(lego.s.m_hoverKnob, c.zone == 2);
        EXPECT_EQ(lego.s.m_hoverUp, c.zone == 3);
        EXPECT_EQ(lego.s.m_hoverDown, c.zone == 4);
        EXPECT_EQ(lego.s.m_hoverToggle, c.zone == 5);
    }
}

TEST(SliderHitTest, OnlyTheToggleSquareReactsWhileTheToggleIsClear)
{
    LayerSlider lego;
    lego.on = 0;
    for (int event : {HOVER, PRESS, DRAG, RELEASE})
        for (int y : {312, 100, 500, 590, 35}) {
            EXPECT_EQ(lego.s.HitTest(event, X, y), 0) << event << " " << y;
            EXPECT_EQ(lego.bound, 5);
            EXPECT_EQ(lego.s.m_siderBtnGrabbed, 0);
        }
    // Hover, press and drag on the square are taken without a change; the release flips it.
    for (int event : {HOVER, PRESS, DRAG}) {
        EXPECT_EQ(lego.s.HitTest(event, X, 10), 1);
        EXPECT_EQ(lego.on, 0);
    }
    EXPECT_EQ(lego.s.HitTest(RELEASE, X, 10), 1);
    EXPECT_EQ(lego.on, 1);
    EXPECT_EQ(lego.bound, 1);
    EXPECT_EQ(lego.s.m_level, 1);
    lego.s.SetLevel(7);
    EXPECT_EQ(lego.s.HitTest(RELEASE, X, 10), 1);
    EXPECT_EQ(lego.on, 0) << "a second release switches it off";
    EXPECT_EQ(lego.bound, 1);
}

TEST(SliderHitTest, KnobDragWritesTheValueUntilTheRelease)
{
    LayerSlider lego;
    EXPECT_EQ(lego.s.HitTest(PRESS, X, 312), 1);
    EXPECT_EQ(lego.s.HitTest(DRAG, X, 312), 1);
    EXPECT_EQ(lego.s.m_siderBtnGrabbed, 1);
    EXPECT_EQ(lego.s.HitTest(DRAG, X, 550), 1);
    EXPECT_EQ(lego.bound, 10);
    EXPECT_EQ(lego.s.HitTest(DRAG, X, 400), 1);
    EXPECT_EQ(lego.bound, 6) << "truncated: 6.85";
    EXPECT_EQ(lego.s.m_level, 6);
    EXPECT_EQ(lego.s.HitTest(DRAG, 600, -40), 1) << "a grabbed knob follows off the slider";
    EXPECT_EQ(lego.bound, 0);
    EXPECT_EQ(lego.s.HitTest(RELEASE, 600, -40), 0);
    EXPECT_EQ(lego.s.m_siderBtnGrabbed, 0);
    // A drag that starts on the track does not move the knob.
    EXPECT_EQ(lego.s.HitTest(DRAG, X, 300), 0);
    EXPECT_EQ(lego.bound, 0);
    // A grabbed knob released over the track is just released.
    lego.s.HitTest(DRAG, X, int(lego.s.KnobCentre()));
    EXPECT_EQ(lego.s.HitTest(RELEASE, X, 500), 0);
    EXPECT_EQ(lego.s.m_siderBtnGrabbed, 0);
    EXPECT_EQ(lego.bound, 0);
}

TEST(SliderHitTest, TrackReleasePagesAndArrowsStepWithinTheRange)
{
    LayerSlider lego; // level 5, knob 287-337
    EXPECT_EQ(lego.s.HitTest(PRESS, X, 500), 1);
    EXPECT_EQ(lego.s.HitTest(RELEASE, X, 500), 1);
    EXPECT_EQ(lego.bound, 7);
    EXPECT_EQ(lego.s.HitTest(RELEASE, X, 100), 1);
    EXPECT_EQ(lego.bound, 5);
    EXPECT_EQ(lego.s.HitTest(RELEASE, X, 312), 0) << "a release on the knob is not taken";
    EXPECT_EQ(lego.bound, 5);
    struct Case {
        int start, y, after;
    } arrows[] = {{5, 590, 6}, {10, 590, 10}, {5, 35, 4}, {0, 35, 0}};
    for (const Case &c : arrows) {
        lego.s.SetLevel(c.start);
        EXPECT_EQ(lego.s.HitTest(PRESS, X, c.y), 1);
        EXPECT_EQ(lego.s.HitTest(RELEASE, X, c.y), 0) << "the arrows' release is not taken";
        EXPECT_EQ(lego.bound, c.after) << c.start << " " << c.y;
        EXPECT_EQ(lego.s.m_level, c.after);
    }
    // The inverted slider's arrows move by the arrow step and one, within its bounds.
    ScrollSlider inverted(500, 300);
    S_SLIDER &lib = inverted.s;
    const int32_t &scroll = inverted.bound;
    lib.HitTest(RELEASE, X, 590);
    EXPECT_EQ(scroll, 401);
    lib.HitTest(RELEASE, X, 590);
    EXPECT_EQ(scroll, 500);
    lib.HitTest(RELEASE, X, 10);
    EXPECT_EQ(scroll, 399);
    lib.SetLevel(50);
    lib.HitTest(RELEASE, X, 10);
    EXPECT_EQ(scroll, 0);
}

} // namespace
