// The look of the difficulty panel, built from the UI skin: a back button and title, the picture large
// in a rounded frame with its grid preview, the size carousel of six cells, the reward caption, the
// rotation switch and the play button.
#pragma once

#include "menus/difficulty/DifficultyPanelControls.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

class GameObject;
class RectTransform;
class Transform;

struct DifficultyPanelViews {
    static constexpr int CellCount = 6;

    // Builds the panel's objects stretched over parent and fills controls; the root is returned active.
    static GameObject& Build(Transform& parent, DifficultyPanelControls& controls);
    // Lays surface-coloured corners over a square picture in frame, so it reads as rounded.
    static void RoundCorners(RectTransform& frame, float radius);
    // Thin lines cutting a square into n x n cells, drawn over the picture; cached per n.
    static TexturePtr GridSprite(int n);
    // The same for a cols x rows board of a width x height picture (not cached: one picture's).
    static TexturePtr GridSprite(int cols, int rows, int width, int height);
};

}  // namespace jigsaw
