// Where the game controller reaches parts of the game scene that are built elsewhere: the hint button
// and screen, the play timer, the level countdown and lose screen, the win screen and the coin balance. The scene fills what exists; an empty entry is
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
    // False while the hint button takes no requests; empty when there is no button.
    std::function<bool()> isHintButtonActive;
    // Opens the hint screen (no hints left); gainHints grants the hints bought or earned there.
    std::function<void(std::function<void()> gainHints)> showHint;
    std::function<bool()> isHintScreenShown;
    std::function<void()> hideHintScreen;
    std::function<std::string()> playTimeText;
    // Level countdown: its text is shown only when the level has one; the lose screen when it ran out.
    std::function<void(bool shown)> showCountdown;
    std::function<void(const std::string& text)> setCountdownText;
    std::function<void()> showLoseScreen;
    std::function<void()> hideLoseScreen;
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
