// Builds the pieces tray of the game scene: its own canvas over the board, a strip along the bottom
// edge with a horizontal scroll area, the slot row (layout group and size fitter) and the slot template.
#pragma once

#include "board/PuzzlePieceTweenData.h"
#include "gameplay/tray/PuzzlePiecesListScreen.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

struct PiecesTrayLayout {
    float stripHeight = 300.0f;  // canvas units
    float slotWidth = 170.0f;
    float slotHeight = 220.0f;
    // At least half a slot, so that the first piece (centred on its slot's left edge) stays on screen.
    float spacing = 100.0f;
};

struct PiecesTrayBuilder {
    static constexpr const char* CanvasName = "PuzzlePiecesListCanvas";
    static constexpr const char* StripName = "PuzzlePiecesList";

    static PuzzlePiecesListScreen& Create(Scene& scene, const PuzzlePieceTweenData& tweenData,
                                          const PiecesTrayLayout& layout = {});
};

}  // namespace jigsaw
