// Frame time. The clock is real in the game and simulated (fixed step) in tests and headless runs,
// so every timed behaviour can be tested without sleeping.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace jigsaw {

// Source of raw frame times.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock started; advances between frames.
    virtual double Now() = 0;
    // Called once per frame before Now() is read.
    virtual void Tick() {}
    virtual bool IsSimulated() const = 0;
};

class RealClock : public Clock {
public:
    RealClock() : _start(std::chrono::steady_clock::now()) {}
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }
    bool IsSimulated() const override { return false; }

private:
    std::chrono::steady_clock::time_point _start;
};

// Advances by a fixed step every frame; Advance() moves it further by hand.
class SimulatedClock : public Clock {
public:
    explicit SimulatedClock(double step = 1.0 / 60.0) : _step(step) {}
    double Now() override { return _now; }
    void Tick() override { _now += _step; }
    void Advance(double seconds) { _now += seconds; }
    double Step() const { return _step; }
    bool IsSimulated() const override { return true; }

private:
    double _step;
    double _now = 0.0;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

struct TimeState {
    std::shared_ptr<Clock> clock;
    double lastNow = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
    std::chrono::system_clock::time_point wallStart;
};

class Time {
public:
    static float DeltaTime() { return s.deltaTime; }
    static float UnscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float TimeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0.0f ? 0.0f : scale; }
    static float MaximumDeltaTime() { return s.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds) { s.maximumDeltaTime = seconds; }
    // Scaled and unscaled time since start-up, at the start of this frame.
    static double TimeSinceStart() { return s.time; }
    static double UnscaledTime() { return s.unscaledTime; }
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount() { return s.frameCount; }
    static bool IsSimulated() { return s.clock && s.clock->IsSimulated(); }
    // Wall-clock time of day, local time zone; the simulated clock counts from its own start.
    static TimeOfDay LocalTimeOfDay();
    // Seconds since the Unix epoch, for stored time stamps.
    static double UnixTime();

    // Installs the clock and restarts the counters (engine start, tests).
    static void Reset(std::shared_ptr<Clock> clock);
    static Clock& GetClock() { return *s.clock; }
    // Advances one frame: reads the clock, clamps the delta, applies the time scale.
    static void BeginFrame();

private:
    using State = TimeState;
    static inline State s{};
};

}  // namespace jigsaw
