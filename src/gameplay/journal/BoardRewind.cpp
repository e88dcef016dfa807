/*
 * Rebuilds the board in two passes: pieces are first put straight to their final places, then
 * single ones that moved are set back to where they were and sent flying. The start positions are
 * therefore read before anything is touched. Groups are dissolved before pieces are moved one by
 * one, and joined only after the layout is done. The saveAfterMove flag is off in between, and the
 * progress event goes out last.
 */
#include "gameplay/journal/BoardRewind.h"

#include <algorithm>
#include <vector>

#include "board/OnFieldPuzzleTrackerController.h"
#include "board/PiecePositionsText.h"
#include "board/PuzzleController.h"
#include "board/PuzzlePieceGroup.h"
#include "content/store/Constants.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/controller/IPiecesTray.h"
#include "gameplay/journal/PieceGroups.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {

// Each grouped piece goes back under the board's root before it leaves its group's list. The
// group's object is destroyed only when that list is empty, so not while it still holds other
// pieces.
void DissolveGroups(PuzzleController& board) {
    Transform& root = board.Root();
    for (const PuzzlePiecePtr& p : board.pieces) {
        if (!p->pieceTransform) continue;
        PuzzlePieceGroup* group = PuzzlePieceGroup::GroupOf(*p);
        if (group == nullptr) continue;
        p->pieceTransform->SetParent(&root, true);
        std::erase(group->puzzlePieces, p);
        if (group->puzzlePieces.empty()) Destroy(group->GetGameObject());
    }
}

}  // namespace

void BoardRewind::Apply(GameController& game, float flySeconds) {
    PuzzleController* board = game.puzzle.Get();
    if (board == nullptr) return;
    const std::string& key = board->SaveKey();
    const PreferenceStore& store = PreferenceStore::Main();
    const int count = static_cast<int>(board->pieces.size());

    std::vector<Vector3> from(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const PuzzlePiece& p = *board->pieces[static_cast<size_t>(i)];
        if (p.pieceTransform) from[static_cast<size_t>(i)] = p.pieceTransform->Position();
    }
    if (IPiecesTray* tray = game.UsePuzzlePiecesList() ? game.PiecesTray() : nullptr) tray->CleanContainers();
    DissolveGroups(*board);

    std::vector<char> placed(static_cast<size_t>(count), 0);
    for (int i : PuzzleController::ReadAssembledPieces(key))
        if (i >= 0 && i < count) placed[static_cast<size_t>(i)] = 1;
    std::vector<int> parked;
    board->saveAfterMove = false;
    const std::string positionsKey = key + std::string(PuzzleController::PLAYER_PREFS_KEY_POSITIONS);
    std::vector<char> lying(static_cast<size_t>(count), 0);
    for (const PiecePosition& e : PiecePositionsText::Parse(store.GetString(positionsKey), positionsKey)) {
        // A piece listed both as assembled and as lying counts as assembled. Indexes outside the
        // board are skipped, so a save that doesn't fit this board can't reach past the vectors.
        if (e.index < 0 || e.index >= count || placed[static_cast<size_t>(e.index)]) continue;
        PuzzlePiece& p = *board->pieces[static_cast<size_t>(e.index)];
        if (!p.pieceTransform) continue;
        if (p.IsAssemble()) p.Disassemble();
        // Moved in zero seconds, because the resting position is read back further down as the
        // target of the fly.
        board->MovePiece(e.index, e.position, false, 0.0f);
        if (board->randomizeRotation) {
            const Vector3 euler = p.pieceTransform->EulerAngles();
            p.pieceTransform->SetEulerAngles({euler.x, euler.y, e.angle});
        }
        p.pieceTransform->GetGameObject().SetActive(true);
        lying[static_cast<size_t>(e.index)] = 1;
    }
    for (int i = 0; i < count; ++i) {
        PuzzlePiece& p = *board->pieces[static_cast<size_t>(i)];
        if (placed[static_cast<size_t>(i)]) {
            if (!p.IsAssemble()) board->ReturnPiece(i, 0.0f);
            p.SetSortingOrder(PuzzleController::DragPieceRendererOrder + i);
        } else if (!lying[static_cast<size_t>(i)]) {
            if (p.IsAssemble()) p.Disassemble();
            parked.push_back(i);
        }
    }
    // A piece neither placed nor lying is in the tray: parked above its place like every tray piece.
    if (!parked.empty()) board->DecomposePuzzle(&parked, game.UsePuzzlePiecesList() ? false : true, nullptr);
    OnFieldPuzzleTrackerController::LoadSavePiecesChangeModePosition(key);
    game.RefreshAfterBoardRestore();
    PieceGroups::Join(*board, store.GetString(key + std::string(PieceGroups::PLAYER_PREFS_KEY_GROUPS)));

    // Pieces on their own fly from where they were; a group that formed again is there at once.
    for (int i = 0; i < count; ++i) {
        PuzzlePiece& p = *board->pieces[static_cast<size_t>(i)];
        const bool onField = lying[static_cast<size_t>(i)] || placed[static_cast<size_t>(i)];
        if (!p.pieceTransform || !onField || PuzzlePieceGroup::GroupOf(p) != nullptr) continue;
        const Vector3 to = p.pieceTransform->Position();
        // A squared distance of 1e-8 is a distance of 0.0001; below that the piece counts as
        // unmoved. With flySeconds at zero or less the pieces stay where the layout put them.
        if ((to - from[static_cast<size_t>(i)]).SqrMagnitude() < 1e-8f || flySeconds <= 0.0f) continue;
        p.pieceTransform->SetPosition(from[static_cast<size_t>(i)]);
        board->MovePiece(i, to, false, flySeconds);
    }
    board->saveAfterMove = true;
    // Pieces in movedPieces count as not done: 37 of 100 give 63. Integer division turns 3 done of
    // 1000 into 0, which the event below still reports as 1.
    const int percent = count == 0 ? 0 : (count - static_cast<int>(board->movedPieces.size())) * 100 / count;
    PuzzleController::OnProgressChange.Invoke(std::max(percent, 1), key);
}

}  // namespace jigsaw
