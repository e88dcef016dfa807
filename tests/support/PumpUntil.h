// Runs frames (completions, the FrameHooks of both stages, plus any extra per-frame work) until a condition holds or a
// time-out passes, the way frames would in the game.
#pragma once

#include <functional>

namespace jigsaw::test {

// True when done() became true before the time-out.
bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& frame = {},
               double timeoutSeconds = 10.0);

}  // namespace jigsaw::test
