// Fixtures for the board tests: knob templates built in code and a plain float version of the piece cut
// to compare the game's 8-bit cut against.
#pragma once

#include <vector>

#include "board/PuzzleElement.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Scene.h"

namespace jigsaw::test {

// Puts Time on a simulated clock of fixed 1/60 s frames.
void UseSimulatedClock();
// One frame of a scene in the order the SceneManager runs it (tasks after Update).
void RunFrame(Scene& scene);
void RunFrames(Scene& scene, int frames);

// A disc on a neck, w x h, knob pointing up from the bottom row; edges anti-aliased when smooth is set.
TexturePtr MakeKnobTemplate(int w, int h, bool smooth = true);
// Every pixel opaque white.
TexturePtr MakeSolidTemplate(int w, int h);
// A picture of pseudo-random colours and alphas (deterministic for a seed).
TexturePtr MakeNoisePicture(int width, int height, unsigned seed, bool opaque = false);

struct ReferencePiece {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// The piece cut done the straightforward way: the block read with GetPixels, turned into float colours,
// each alpha multiplied by the nearest lower mask cell, and stored back as bytes.
ReferencePiece ReferenceCut(const Texture2D& picture, const PuzzleElement& element, int x, int y, int B);

}  // namespace jigsaw::test
