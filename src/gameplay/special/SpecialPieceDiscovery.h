// The moment the special piece is found on the board: the piece lights up, the ray spins behind it,
// then a copy flies to the middle of the screen. The templates, camera and music handed over at the
// discovery are kept for the steps that follow it.
#pragma once

#include "platform/scene/Ref.h"

namespace jigsaw {

class Camera;
class GameObject;
class MusicController;
class PuzzlePiece;

class SpecialPieceDiscovery {
public:
    static void ActiveSpecialPiece(PuzzlePiece& piece, const Ref<GameObject>& rayTemplate,
                                   const Ref<GameObject>& puzzleTemplate, const Ref<Camera>& camera,
                                   const Ref<MusicController>& music);
    // The flying copy of the piece, once the ray has ended.
    static void ShowFlyingPiece(PuzzlePiece& piece);
};

}  // namespace jigsaw
