// The pieces tray as the game controller drives it in List mode, in the tray's own terms. The tray
// component (PuzzlePiecesListScreen) implements this; the controller finds it through
// GameController::_piecesListUI, so the controller can be played and tested without the tray's UI.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/PuzzleController.h"
#include "board/PuzzleElement.h"
#include "board/PuzzlePiece.h"
#include "board/PuzzlePiecesFiltrationMode.h"
#include "core/PuzzleGameState.h"
#include "platform/core/Vector3.h"

namespace jigsaw {

// Where the tray lies: a strip along the bottom of a portrait window, a column at the left edge of a
// landscape one, so the board keeps the window's longer side.
enum class TrayEdge { Bottom, Left };
inline TrayEdge TrayEdgeFor(int width, int height) { return width > height ? TrayEdge::Left : TrayEdge::Bottom; }

class IPiecesTray {
public:
    // The board's map from a piece's renderer object to its shape (PuzzleController::PiecesMap).
    using PiecesMap = std::unordered_map<const GameObject*, PuzzleElementPtr>;
    // Makes the board start dragging a piece that left the tray (the board's CapturePuzzle).
    using PieceDragged = std::function<void(PuzzlePiece&)>;

    // One slot of the strip as the tutorial's finger walks it: where it is and its piece (null: empty).
    struct Slot {
        Vector3 position;
        PuzzlePiece* piece = nullptr;
    };

    virtual ~IPiecesTray() = default;

    // Shows these pieces in this order; sort when no tray order was ever saved.
    virtual void SetData(PuzzleController& board, std::vector<PuzzlePiecePtr> pieces, PiecesMap piecesMap, bool sort,
                         PieceDragged pieceDragged, PuzzleGameState state) = 0;
    // The pieces still in the tray, in tray order (stored as the saved tray order).
    virtual std::vector<PuzzlePiecePtr> GetCapturedPieces() const = 0;
    // A piece dropped on the board: true when the tray took it back (it was dropped close to the strip).
    virtual bool TryPushPiece(PuzzleController& board, PuzzlePiece& piece) = 0;
    // A piece dropped during an unfinished tutorial goes back on the next frame.
    virtual void PushTutorialPiece(PuzzleController& board, PuzzlePiece& piece) = 0;
    // A hint or booster takes the piece out of the tray (no drag starts).
    virtual void ReleasePiece(PuzzlePiece& piece) = 0;
    virtual void ApplyFiltration(PuzzlePiecesFiltrationMode mode) = 0;
    virtual void SetActive(bool flag) = 0;
    // Drops every slot (Heap mode, a restart); the pieces go back under the board first.
    virtual void CleanContainers() = 0;
    // The shown slots from the strip's start.
    virtual std::vector<Slot> SlotsInOrder() const { return {}; }
};

}  // namespace jigsaw
