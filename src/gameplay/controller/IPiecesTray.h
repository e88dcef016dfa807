// The pieces tray as the game controller drives it in List mode. The tray component implements this;
// the controller finds it through GameController::_piecesListUI.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "board/PuzzleController.h"
#include "board/PuzzleGameState.h"
#include "board/PuzzlePiece.h"
#include "board/PuzzlePiecesFiltrationMode.h"

namespace jigsaw {

class IPiecesTray {
public:
    virtual ~IPiecesTray() = default;
    // Shows these pieces (board indices) in this order; sortItself when no order was ever saved.
    virtual void Fill(PuzzleController& board, const std::vector<int>& pieces, bool sortItself,
                      std::function<void(PuzzlePiece&)> grab, PuzzleGameState state) = 0;
    // The pieces still in the tray, as board indices, in tray order.
    virtual std::vector<int> PieceIndices() const = 0;
    // A piece dropped on the field: true when the tray took it back (it was dropped over the tray).
    virtual bool TryPushPiece(PuzzlePiece& piece) = 0;
    // A hint or booster takes the piece out of the tray.
    virtual void ReleasePiece(PuzzlePiece& piece) = 0;
    virtual void ApplyFiltration(PuzzlePiecesFiltrationMode mode, std::span<const int> exceptions) = 0;
    virtual void SetShown(bool shown) = 0;
    // Empties the tray (Heap mode, restart).
    virtual void Clear() = 0;
};

}  // namespace jigsaw
