// Animation settings of the pieces tray, shared by every tray.
#pragma once

namespace jigsaw {

struct PuzzlePieceTweenData {
    float DragPieceScaleDuration = 0.3f;
    float ListShiftDuration = 0.3f;
    float CapturePieceDistance = 300.0f;
    float DragListSpeedLimit = 0.1f;
};

}  // namespace jigsaw
