// Builds the pieces tray of the game scene: its own canvas over the board, a strip along the bottom
// edge with a horizontal scroll area, the slot row (layout group and size fitter) and the slot template.
#pragma once

#include "board/PuzzlePieceTweenData.h"
#include "gameplay/tray/PuzzlePiecesListScreen.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

// Canvas units of the 1080 x 1920 reference. With these, four pieces show whole and a fifth peeks in
// at the right edge, so the player sees that the strip scrolls.
struct PiecesTrayLayout {
    float stripHeight = 300.0f;
    float slotWidth = 160.0f;
    float slotHeight = 220.0f;
    float spacing = 80.0f;
    // Free space kept under the tray (the advert banner's strip).
    float bottomInset = 0.0f;
    // Height of the tray's panel above the strip (its rounded top and grip).
    float panelTop = 30.0f;

    // Share of a 1920-unit-high screen that the tray covers, from the bottom edge up.
    float ScreenShare() const { return (bottomInset + stripHeight + panelTop) / 1920.0f; }
};

struct PiecesTrayBuilder {
    static constexpr const char* CanvasName = "PuzzlePiecesListCanvas";
    static constexpr const char* StripName = "PuzzlePiecesList";

    static PuzzlePiecesListScreen& Create(Scene& scene, const PuzzlePieceTweenData& tweenData,
                                          const PiecesTrayLayout& layout = {});
};

}  // namespace jigsaw
