// Where the game controller reaches parts of the game scene that are built elsewhere: the hint button
// and play timer, the win screen and the coin balance. The scene fills what exists; an empty entry is
// skipped, so the controller plays a puzzle on its own.
#pragma once

#include <functional>
#include <string>

namespace jigsaw {

struct GameControllerSeams {
    // Hints and play timer.
    std::function<void()> refreshHintButton;
    std::function<void(const std::string& saveKey)> startPlayTimer;
    std::function<void(const std::string& saveKey)> savePlayTimer;
    std::function<void(bool paused)> playTimerPaused;
    std::function<void()> playTimerWon;
    std::function<void()> showHint;
    std::function<bool()> isHintScreenShown;
    std::function<void()> hideHintScreen;
    std::function<std::string()> playTimeText;
    // Win flow: refresh the win screen's content, then show it (after the finish delay).
    std::function<void()> refreshWinScreen;
    std::function<void()> showWinScreen;
    std::function<void()> hideWinScreen;
    std::function<void()> showConfetti;
    std::function<void()> askRatePrompt;
    // A restart inside the scene offers the difficulty choice again.
    std::function<void()> showDifficultyScreen;
    // Coins paid for the win.
    std::function<void(int coins)> addCoins;
};

}  // namespace jigsaw
