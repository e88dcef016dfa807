// The optional level countdown's text: the seconds left as minutes (plain) and two-digit seconds,
// "7:05" or "12:30". The game controller owns the countdown itself.
#pragma once

#include <string>

namespace jigsaw {

struct LevelCountdown {
    static std::string Text(double secondsLeft);
    // The countdown has run out when its end lies before now.
    static bool IsExpired(double timerTime, double now) { return timerTime < now; }
};

}  // namespace jigsaw
