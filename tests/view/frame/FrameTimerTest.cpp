// The frame timer and the size text of the view: clocks, frame rate over groups of five,
// the blink flag and the stopwatch stamps.

#include "glview/idGL.h"
#include "view/STFRAMETIMER.h"

#include <gtest/gtest.h>

#include <QThread>

TEST(FrameTimer, MillisecondTimerMeasuresTimeAndBlinks)
{
    STFRAMETIMER t;
    t.InitWithMillisecondTimer();
    // The millisecond timer starts with perfCounter 0 and counts 1000 ticks per second.
    EXPECT_EQ(t.perfCounter, 0);
    EXPECT_EQ(t.frequency, 1000);
    QThread::msleep(600);
    const double ms = t.ElapsedMs();
    // The range allows for the sleep running long.
    EXPECT_GE(ms, 590);
    EXPECT_LT(ms, 900);
    t.Tick();
    EXPECT_EQ(t.blink, 0) << "between 0.5 s and 1 s the blink flag is off";
}

TEST(FrameTimer, FrameRateChangesOnlyEveryFifthFrame)
{
    STFRAMETIMER t;
    // After Init(1) the test expects perfCounter to be 1.
    t.Init(1);
    EXPECT_EQ(t.perfCounter, 1);
    for (int i = 1; i <= 4; ++i) {
        QThread::msleep(5);
        t.Tick();
        // The first four ticks leave the rate at zero, and the fifth tick is the first to compute
        // it.
        EXPECT_EQ(t.framesPerSecond, 0.f) << "frame " << i;
    }
    QThread::msleep(5);
    t.Tick();
    const float fps = t.framesPerSecond;
    EXPECT_GT(fps, 0.f);
    // 5/0.015 is about 333. Each tick follows a sleep of at least 5 ms, so the measured rate must
    // stay below that.
    EXPECT_LT(fps, 5.f / 0.015f) << "four gaps of at least 5 ms";
    QThread::msleep(5);
    t.Tick();
    // The rate holds until the next group of five ticks is complete.
    EXPECT_EQ(t.framesPerSecond, fps) << "the sixth frame keeps the rate";
}

TEST(FrameTimer, StampsStartAndStop)
{
    STFRAMETIMER t;
    t.Init(1);
    t.StartStamp(3);
    // A stamp is marked running from StartStamp until StopStamp.
    EXPECT_EQ(t.running[3], 1);
    const float span = t.StopStamp(3);
    EXPECT_GE(span, 0.f);
    EXPECT_LT(span, 50.f);
    EXPECT_EQ(t.running[3], 0);
    // Stamps outside 0..9 are ignored.
    t.StartStamp(10);
    EXPECT_EQ(t.SinceStamp(-1), 0.f);
}

TEST(FormatCellLength, ShortestFormWithSixDigits)
{
    const struct {
        int n, lego;
        const char *text;
    } cases[] = {
        {20, 0, "1"}, {20, 1, "1.2"}, {25, 0, "1.25"}, {2000000, 0, "100000"}, {20000000, 0, "1e+06"}};
    // With lego 0 the expected text is n/20 printed with at most six significant digits: 25 gives
    // 1.25, 2000000 gives 100000, and 20000000 switches to 1e+06.
    for (const auto &c : cases) {
        EXPECT_EQ(FormatCellLength(c.n, c.lego), QString(c.text)) << c.n << " " << c.lego;
    }
}
