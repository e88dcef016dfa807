// What one frame step of the board did, for the game controller to react to.
#pragma once

namespace jigsaw {

enum class PuzzleState {
    None = 0,             // nothing happened, or a drag is going on
    DragPiece = 1,        // a piece (or its group) was grabbed this frame
    ReturnPiece = 2,      // the released piece or group was in place and is on its way home
    DropPiece = 3,        // the released piece or group stays where it is (maybe after joining)
    RotatePiece = 4,      // the held piece or group was turned this frame
    PuzzleAssembled = 5,  // the puzzle is complete; nothing else was done
};

}  // namespace jigsaw
