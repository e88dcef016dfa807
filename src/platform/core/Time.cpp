#include "platform/core/Time.h"

#include <algorithm>
#include <ctime>

namespace jigsaw {

void Time::Reset(std::shared_ptr<Clock> clock) {
    s = State{};
    s.clock = std::move(clock);
    s.lastNow = s.clock->Now();
    s.wallStart = std::chrono::system_clock::now();
    // A simulated run starts on a whole second, so the time of day's milliseconds (which seed the
    // scattering of pieces) repeat from run to run and a headless run is reproducible.
    if (s.clock->IsSimulated()) s.wallStart = std::chrono::floor<std::chrono::seconds>(s.wallStart);
}

void Time::BeginFrame() {
    if (!s.clock) Reset(std::make_shared<RealClock>());
    s.clock->Tick();
    const double now = s.clock->Now();
    const double raw = std::max(0.0, now - s.lastNow);
    s.lastNow = now;
    // A long stall (debugger, loading) must not throw pieces across the board.
    s.unscaledDeltaTime = static_cast<float>(std::min(raw, static_cast<double>(s.maximumDeltaTime)));
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.deltaTime;
    ++s.frameCount;
}

double Time::RealtimeSinceStartup() { return s.clock ? s.clock->Now() : 0.0; }

double Time::UnixTime() {
    if (IsSimulated()) {
        return std::chrono::duration<double>(s.wallStart.time_since_epoch()).count() + s.clock->Now();
    }
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TimeOfDay Time::LocalTimeOfDay() {
    const double unix = UnixTime();
    const auto secs = static_cast<std::time_t>(unix);
    std::tm tm{};
    localtime_r(&secs, &tm);
    TimeOfDay t;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = static_cast<int>((unix - static_cast<double>(secs)) * 1000.0);
    return t;
}

}  // namespace jigsaw
