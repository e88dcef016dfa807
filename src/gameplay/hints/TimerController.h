// gameplay/hints/: the hint button (count, badge, idle pulse), the hint screen (more hints for coins
// or a rewarded advert), the play timer and the level countdown text. Which piece a hint places is the
// game controller's business; these components only report taps and show state.
//
// The play timer: seconds spent on the puzzle while the game runs and is not paused, kept per board
// under "PUZZLE_TIMER_" + board key and forgotten once the puzzle is won.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace jigsaw {

class TimerController : public Component {
public:
    // t seconds as "hh:mm:ss" (each part at least two digits; hours are not wrapped).
    static std::string FormatTimer(float t);
    static std::string StorageKey(std::string_view saveKey);

    void PuzzleStart(std::string_view saveKey);
    void SaveProgress(std::string_view saveKey) const;
    void PuzzleWin(std::string_view saveKey);
    void GamePaused(bool paused) { _isTimerActive = !paused; }
    void ResetTimer() { _timer = 0.0f; }
    std::string GetTimer() const { return FormatTimer(_timer); }

    float Seconds() const { return _timer; }
    bool IsTimerActive() const { return _isTimerActive; }

protected:
    void Update() override;

private:
    float _timer = 0.0f;
    bool _isTimerActive = false;
    bool _isPuzzleWin = false;
};

}  // namespace jigsaw
