// Builds the pieces tray of the game scene: its own canvas over the board, the panel with its channel
// and grip, a scroll strip whose content holds the slots (a row and a column layout group, one on at a
// time, and a size fitter), the slot template, and the frame that lays them out for the window's shape.
#pragma once

#include "board/PuzzlePieceTweenData.h"
#include "gameplay/tray/PiecesTrayFrame.h"
#include "gameplay/tray/PuzzlePiecesListScreen.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

struct PiecesTrayBuilder {
    static constexpr const char* CanvasName = "PuzzlePiecesListCanvas";
    static constexpr const char* StripName = "PuzzlePiecesList";

    static PuzzlePiecesListScreen& Create(Scene& scene, const PuzzlePieceTweenData& tweenData,
                                          const PiecesTrayLayout& layout = {});
};

}  // namespace jigsaw
