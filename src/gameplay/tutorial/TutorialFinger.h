// The pointing hand of the guided first puzzle: a white hand with a dark rim, drawn once from the icon
// font (a plain disc when the font is missing), as a world sprite above the tray and the board.
#pragma once

#include "platform/render/Texture2D.h"

namespace jigsaw {

class Scene;
class SpriteRenderer;

struct TutorialFinger {
    static constexpr int SortingOrder = 2600;
    // World units from the hand's top to its bottom at scale 1.
    static constexpr float Height = 7.0f;

    static TexturePtr Picture();
    // Hidden, at the scene's root.
    static SpriteRenderer& Build(Scene& scene);
};

}  // namespace jigsaw
