#include "gameplay/controller/SolveProvider.h"

#include "gameplay/controller/GameController.h"
#include "platform/engine/ScriptRunner.h"
#include "platform/scene/GameObject.h"

#include <fmt/format.h>

namespace jigsaw {

namespace {

// The piece the player would pick up by pressing the middle of an unplaced piece: the topmost one under
// that point, so the drag really moves the piece it brings home.
PuzzlePiece* NextPiece(PuzzleController& board, Vector3& grab) {
    for (int index : board.movedPieces) {
        PuzzlePiece& piece = *board.pieces[static_cast<size_t>(index)];
        if (piece.IsAssemble() || !piece.renderer || !piece.pieceTransform) continue;
        if (!piece.pieceTransform->GetGameObject().IsActiveInHierarchy()) continue;
        grab = piece.renderer->GetBounds().center;
        const int pointed = board.GetPointedPieceId(grab);
        if (pointed < 0 || board.pieces[static_cast<size_t>(pointed)]->IsAssemble()) continue;
        return board.pieces[static_cast<size_t>(pointed)].get();
    }
    return nullptr;
}

}  // namespace

void SolveProvider::Install(GameController& controller) {
    Ref<GameController> game(&controller);
    ScriptRunner::SetSolveProvider([game](ScreenDrag& next, std::string& error) {
        if (!game || !game->puzzle || !game->gameCamera) {
            error = "no puzzle board in this scene";
            return false;
        }
        PuzzleController& board = *game->puzzle;
        Vector3 grab;
        PuzzlePiece* piece = NextPiece(board, grab);
        if (piece == nullptr) {
            error = fmt::format("no unplaced piece on the field ({} of {} pieces away from home)", board.movedPieces.size(), board.pieces.size());
            return false;
        }
        // Move the grab point by the way from where the piece lies to its place.
        const Vector3 way = piece->StartWorldPosition() - piece->pieceTransform->Position();
        const Camera& camera = *game->gameCamera;
        const Vector3 from = camera.WorldToScreenPoint(grab);
        const Vector3 to = camera.WorldToScreenPoint(grab + way);
        next.from = {from.x, from.y};
        next.to = {to.x, to.y};
        next.seconds = 0.3f;
        return true;
    });
}

}  // namespace jigsaw
