// Builds the win screen from the UI skin, hidden. Tappable objects: WinNextPuzzle0, WinNextPuzzle1
// (the offered pictures), WinMenuButton (back to the menu, "more puzzles").
#pragma once

namespace jigsaw {

class Transform;
class TimerController;
class WinController;

struct WinViews {
    // The timer is the play timer whose time the screen shows (found in the scene when null).
    static WinController& BuildWinScreen(Transform& parent, TimerController* timer = nullptr);
};

}  // namespace jigsaw
