// The two objects the special piece's discovery copies: the ray (a picture of soft light rays drawn
// here, added onto what lies below) and the flying copy of the piece (its picture is the piece's own,
// set when it flies). Both are built inactive, as templates.
#pragma once

#include "platform/render/Texture2D.h"

namespace jigsaw {

class GameObject;
class Scene;

struct SpecialPieceTemplates {
    // At scale 1 the ray's picture is this many world units wide; scaled to a piece's width it spans
    // that many pieces.
    static constexpr float RayWidthInPieces = 3.2f;

    static GameObject& BuildRay(Scene& scene);
    static GameObject& BuildPuzzle(Scene& scene);
    // Warm light rays from the centre, fading outwards, with a bright core; made once.
    static TexturePtr RayPicture();
};

}  // namespace jigsaw
