// Procedural pictures for the sandbox scene, drawn in code so the scene needs no assets.
#pragma once

#include "platform/render/Texture2D.h"

namespace jigsaw::sandbox {

// Bottom to top gradient.
TexturePtr MakeGradient(int width, int height, Color bottom, Color top);
// A small landscape: sky, sun and hills.
TexturePtr MakeLandscape(int size);
// White rounded rectangle with a soft edge; tinted by the renderer colour.
TexturePtr MakeRoundedCard(int width, int height, float radius);
// A jigsaw piece cut out of picture (the piece covers its middle 60 %); knobs right and top.
TexturePtr MakePiece(const Texture2D& picture, int size);
TexturePtr MakeRing(int size, float thickness);
// A soft diagonal band for the shine sweep.
TexturePtr MakeShineMask(int size);

}  // namespace jigsaw::sandbox
