// How the game scene is entered; stored by name under "OPENNING_PUZZLE_STATE".
#pragma once

namespace jigsaw {

enum class PuzzleGameState {
    Continue = 0,
    New = 1,
    Delete = 2,
    Restart = 3,
    None = 4,
    SwitchList = 5,
    TutorialFull = 6,
    TutorialLight = 7,
};

}  // namespace jigsaw
