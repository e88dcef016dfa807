// Lays the live board out again from its save after an undo or redo: groups come apart, pieces the
// save has placed go home, loose ones fly to where the save has them, the tray takes back the saved
// order, the saved groups join again, and the tracker and progress follow.
#pragma once

namespace jigsaw {

class GameController;

class BoardRewind {
public:
    // The smoothing time of the fly; a piece arrives in about four times this.
    static constexpr float FlySeconds = 0.12f;

    static void Apply(GameController& game, float flySeconds = FlySeconds);
};

}  // namespace jigsaw
