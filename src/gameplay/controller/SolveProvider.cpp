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

// The special piece goes first, so a scripted session meets its reward screen at a known step: the
// unplaced special piece, pressed where some part of it is on top. While other pieces cover it, the
// one on top of its middle goes home first.
PuzzlePiece* SpecialPiece(PuzzleController& board, Vector3& grab) {
    constexpr int kSamples = 5;
    for (int index : board.movedPieces) {
        PuzzlePiece& piece = *board.pieces[static_cast<size_t>(index)];
        if (!piece.IsSpecialPiece || piece.IsAssemble() || !piece.renderer || !piece.pieceTransform) continue;
        if (!piece.pieceTransform->GetGameObject().IsActiveInHierarchy()) continue;
        const Bounds b = piece.renderer->GetBounds();
        for (int i = 0; i < kSamples * kSamples; ++i) {
            const float u = (i % kSamples + 0.5f) / kSamples - 0.5f, v = (i / kSamples + 0.5f) / kSamples - 0.5f;
            grab = b.center + Vector3{u * b.size.x, v * b.size.y, 0.0f};
            if (board.GetPointedPieceId(grab) == index) return &piece;
        }
        grab = b.center;
        const int onTop = board.GetPointedPieceId(grab);
        if (onTop >= 0 && !board.pieces[static_cast<size_t>(onTop)]->IsAssemble()) return board.pieces[static_cast<size_t>(onTop)].get();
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
        PuzzlePiece* piece = SpecialPiece(board, grab);
        if (piece == nullptr) piece = NextPiece(board, grab);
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
