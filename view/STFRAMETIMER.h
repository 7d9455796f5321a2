#pragma once
// Frame timer of the renderer, of the "Main" view and of the main window: the time since
// Init in milliseconds, the frame rate measured over groups of five frames, a blink flag
// for the first half of every second, and ten stopwatch stamps.
//
// Stamps in use: 0 the start of the program or of a workspace load, 1 the last user input
// of the "Main" view (read by the screen saver); the others time imports.

#include <cstdint>

struct STFRAMETIMER {
    static constexpr int kStamps = 10;

    int64_t frequency = 0;      // counter ticks per second (1000 with the millisecond timer)
    float secondsPerTick = 0.f; // 1 / frequency
    int32_t startMs = 0;        // millisecond timer at Init (millisecond timer only)
    int32_t startMsCopy = 0;
    uint8_t perfCounter = 0; // 1: the performance counter is used
    int64_t startCount = 0;  // performance counter at Init
    int64_t startCountCopy = 0;
    int32_t frameCount = 0; // incremented by every Tick
    float rateStart = 0.f;  // seconds, frame whose count modulo 5 is 1
    float rateEnd = 0.f;    // seconds, frame whose count modulo 5 is 0
    float rateSpan = 0.f;
    float framesPerSecond = 0.f; // 5 / rateSpan, 0 while the span is 0
    int32_t stampCount = kStamps;
    uint8_t blink = 0; // 1 during the first half of every second since Init
    int32_t running[kStamps] = {};
    float startTimes[kStamps] = {};
    float stopTimes[kStamps] = {};

    // Frame count 0; Init must run before the clock is read.
    STFRAMETIMER() = default;
    // Zeroes the frequency, the tick length, the start values, the counter flag and the count.
    ~STFRAMETIMER();

    // Chooses the clock (performance counter when it has a frequency, else the millisecond
    // timer), takes the start values and clears the stamps. The argument is not used.
    void Init(int unused = 1);
    // Once per frame: counts the frame, updates the blink flag and, every fifth frame, the
    // frame rate.
    void Tick();
    // Answers the time since Init in milliseconds.
    double ElapsedMs() const;
    // Stamp n (0..9; others are ignored): running, start = now.
    void StartStamp(int n);
    // Answers now - start[n] in milliseconds (0 for a bad n).
    float SinceStamp(int n) const;
    // Stops stamp n and answers stop - start in milliseconds (0 for a bad n).
    float StopStamp(int n);

    // Test hook: use the millisecond timer even where the performance counter exists.
    void InitWithMillisecondTimer();

private:
    float NowMs() const;
};
