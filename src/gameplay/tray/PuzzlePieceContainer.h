// One slot of the pieces tray: a rectangle in the strip's content that holds at most one piece. A slot
// whose piece has left stays around, hidden, to be reused by the next piece pushed into the tray.
#pragma once

#include <memory>

#include "board/PuzzlePiece.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class PuzzlePieceContainer : public UiBehaviour {
public:
    // The piece the slot holds; weak, since the board owns its pieces.
    std::weak_ptr<PuzzlePiece> Piece;

    RectTransform& Rect() const { return GetRectTransform(); }
    PuzzlePiece* GetPiece() const { return Piece.lock().get(); }
    bool HasPiece() const { return !Piece.expired(); }
    bool IsShown() const { return GetGameObject().IsActiveSelf(); }
    // Holds a piece and is shown.
    bool IsActive() const { return HasPiece() && IsShown(); }
    void SetActive(bool flag) { GetGameObject().SetActive(flag); }
    // The slot's only child is its piece (a slot can briefly hold a leftover child while tweens run).
    bool HasPieceAsOnlyChild() const { return HasPiece() && Rect().ChildCount() == 1; }
};

}  // namespace jigsaw
