/*
 * Implements the frame timer: Init or InitWithMillisecondTimer picks a clock and takes its start
 * value, and NowMs turns the ticks since then into milliseconds for ElapsedMs, Tick and the
 * stamps. Tick has to run once per frame to keep the rate and the blink flag current.
 */
#include "view/STFRAMETIMER.h"

#include "platform/Clock.h"

#include <cmath>

STFRAMETIMER::~STFRAMETIMER()
{
    frequency = 0;
    secondsPerTick = 0.f;
    startMs = startMsCopy = 0;
    startCount = startCountCopy = 0;
    perfCounter = 0;
    frameCount = 0;
}

void STFRAMETIMER::Init(int)
{
    stampCount = kStamps;
    for (int i = 0; i < kStamps; ++i) {
        running[i] = 0;
    }
    const int64_t f = platform::PerfFrequency();
    if (f <= 0) {
        InitWithMillisecondTimer();
        return;
    }
    frequency = f;
    startCount = startCountCopy = platform::PerfCounter();
    perfCounter = 1;
    // Example: a frequency of 10,000,000 gives 1e-7 seconds a tick, so 25,000,000 ticks read as
    // 2500 ms.
    secondsPerTick = static_cast<float>(1.0 / static_cast<double>(f));
}

void STFRAMETIMER::InitWithMillisecondTimer()
{
    for (int i = 0; i < kStamps; ++i) {
        running[i] = 0;
    }
    stampCount = kStamps;
    perfCounter = 0;
    startMs = startMsCopy = static_cast<int32_t>(platform::TickCountMs());
    frequency = 1000;
    secondsPerTick = 0.001f;
}

float STFRAMETIMER::NowMs() const
{
    float ticks;
    if (perfCounter) {
        ticks = static_cast<float>(platform::PerfCounter() - startCount);
    } else {
        // The millisecond timer wraps: the unsigned difference stays right across the wrap.
        ticks = static_cast<float>(platform::TickCountMs() - static_cast<uint32_t>(startMs));
    }
    return ticks * secondsPerTick * 1000.f;
}

double STFRAMETIMER::ElapsedMs() const
{
    return NowMs();
}

void STFRAMETIMER::Tick()
{
    frameCount += 1;
    const float t = NowMs() / 1000.f;
    // Frames 1, 6, 11 and so on take the start time, and frames 5, 10 and so on the end. The rate
    // changes only on the end frames: a span of 0.1 s gives 50 frames a second.
    if (frameCount % 5 == 1) {
        rateStart = NowMs() / 1000.f;
    } else if (frameCount % 5 == 0) {
        rateEnd = NowMs() / 1000.f;
        rateSpan = std::fabs(rateEnd - rateStart);
    }
    // Blink is 1 for the first half of each whole second: 3.3 s gives 1, 3.7 s gives 0.
    blink = (t - std::floor(t)) < 0.5f ? 1 : 0;
    framesPerSecond = rateSpan != 0.f ? 5.f / rateSpan : 0.f;
}

void STFRAMETIMER::StartStamp(int n)
{
    if (n < 0 || n >= kStamps) {
        return;
    }
    running[n] = 1;
    startTimes[n] = NowMs();
}

float STFRAMETIMER::SinceStamp(int n) const
{
    if (n < 0 || n >= kStamps) {
        return 0.f;
    }
    return NowMs() - startTimes[n];
}

float STFRAMETIMER::StopStamp(int n)
{
    if (n < 0 || n >= kStamps) {
        return 0.f;
    }
    running[n] = 0;
    stopTimes[n] = NowMs();
    return stopTimes[n] - startTimes[n];
}
