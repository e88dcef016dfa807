/*
 * Keeps one target piece and gathers its unplaced grid neighbours around it. Touch events from the
 * bus set the target even while the magnet is not selected; the marker and the can-apply events
 * follow only while it is. Applying spends one booster, finds the neighbours by their index in the
 * board's row-by-row list, releases those still in the tray, merges them or sends them home,
 * saves, and only then announces the apply. The target is held weakly, so it can vanish between a
 * touch and the apply.
 */
#include "gameplay/boosters/BoosterControllerMagnet.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "board/PuzzleController.h"
#include "board/PuzzleGrid.h"
#include "content/catalogue/PuzzleModel.h"
#include "board/PuzzlePieceGroup.h"
#include "content/store/Constants.h"
#include "core/EventDispatchController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/screens/MessageScreen.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {

namespace {
constexpr float kIconShowDelay = 0.1f;
}  // namespace

void BoosterControllerMagnet::AddListener() {
    if (EventDispatchController* bus = Bus()) {
        bus->OnBoosterMagnetSelectedPuzzlePiece.Add(this, &BoosterControllerMagnet::OnSelectedPuzzlePiece);
        bus->OnBoosterMagnetPuzzlePieceToList.Add(this, &BoosterControllerMagnet::OnPuzzlePieceToList);
    }
}

void BoosterControllerMagnet::RemoveListener() {
    if (EventDispatchController* bus = Bus()) {
        bus->OnBoosterMagnetSelectedPuzzlePiece.Remove(this, &BoosterControllerMagnet::OnSelectedPuzzlePiece);
        bus->OnBoosterMagnetPuzzlePieceToList.Remove(this, &BoosterControllerMagnet::OnPuzzlePieceToList);
    }
}

PuzzleController* BoosterControllerMagnet::Board() const {
    GameController* game = Game();
    return game != nullptr ? game->puzzle.Get() : nullptr;
}

// Events carry raw pointers; the board's list supplies the owning one. A piece the board does not
// hold gives null, which leaves the magnet without a target.
PuzzlePiecePtr BoosterControllerMagnet::Shared(const PuzzlePiece* piece) const {
    PuzzleController* board = Board();
    if (board == nullptr || piece == nullptr) return nullptr;
    const int index = board->FindPieceIndex(piece);
    return index >= 0 ? board->pieces[static_cast<size_t>(index)] : nullptr;
}

// On the field: not waiting in a slot of the tray. Placed and held pieces count.
bool BoosterControllerMagnet::IsUsable(const PuzzlePiece* piece) const {
    if (piece == nullptr || !piece->pieceTransform) return false;
    GameController* game = Game();
    IPiecesTray* tray = game != nullptr && game->UsePuzzlePiecesList() ? game->PiecesTray() : nullptr;
    if (tray == nullptr) return true;
    for (const PuzzlePiecePtr& captured : tray->GetCapturedPieces())
        if (captured.get() == piece) return false;
    return true;
}

PuzzlePiecePtr BoosterControllerMagnet::FirstUsable() const {
    PuzzleController* board = Board();
    if (board == nullptr) return nullptr;
    GameController* game = Game();
    IPiecesTray* tray = game != nullptr && game->UsePuzzlePiecesList() ? game->PiecesTray() : nullptr;
    // The tray asked once, not once a piece: a big board has over a thousand.
    std::unordered_set<const PuzzlePiece*> inTray;
    if (tray != nullptr) {
        for (const PuzzlePiecePtr& captured : tray->GetCapturedPieces()) inTray.insert(captured.get());
    }
    for (const PuzzlePiecePtr& piece : board->pieces)
        if (piece && piece->pieceTransform && !inTray.contains(piece.get())) return piece;
    return nullptr;
}

// With every piece still in the tray no marker appears here; the first piece touched on the field
// brings it through OnSelectedPuzzlePiece.
void BoosterControllerMagnet::Selected() {
    if (_isSelected) return;
    _isSelected = true;
    if (ValidationForApply()) ShowIcon();
}

void BoosterControllerMagnet::Unselected() {
    if (!_isSelected) return;
    _isSelected = false;
    // A show still waiting out its delay would otherwise put the marker back after the magnet was
    // dropped.
    tweenWaitBeforeShowIcon.Kill();
    HideIcon();
}

bool BoosterControllerMagnet::ValidationForApply() { return FirstUsable() != nullptr; }

void BoosterControllerMagnet::OnSelectedPuzzlePiece(PuzzlePiece* piece) {
    // A repeated touch on the current target stops here, so its marker is not hidden and
    // restarted.
    if (!IsUsable(piece) || piece == Target()) return;
    lastSelectedPiece = Shared(piece);
    // The target is remembered before this check, so a later Selected marks the piece the player
    // touched last.
    if (!_isSelected) return;
    HideIcon();
    ScheduleShowIcon();
    if (EventDispatchController* bus = Bus()) bus->DispatchOnBoosterCanApply(BoosterId::Magnet, true);
}

void BoosterControllerMagnet::OnPuzzlePieceToList(PuzzlePiece* piece) {
    if (!_isSelected || piece == nullptr || piece != Target()) return;
    // Dropped before the search, so that no target in the tray is left for ApplyBooster when the
    // field turns out to be empty.
    lastSelectedPiece.reset();
    if (PuzzlePiecePtr next = FirstUsable()) {
        // Goes through the normal touch path, so the marker moves and the apply button is enabled
        // as for a real touch.
        OnSelectedPuzzlePiece(next.get());
        return;
    }
    HideIcon();
    if (EventDispatchController* bus = Bus()) bus->DispatchOnBoosterCanApply(BoosterId::Magnet, false);
    ShowMessage(messageScreen.Get());
}

void BoosterControllerMagnet::ScheduleShowIcon() {
    // Quick touches on several pieces leave one pending show, and it marks whichever piece is the
    // target when it fires.
    tweenWaitBeforeShowIcon.Kill();
    const Ref<BoosterControllerMagnet> self(this);
    tweenWaitBeforeShowIcon = Tweens::DelayedCall(kIconShowDelay, [self] {
        if (self) self->ShowIcon();
    }, true);
}

void BoosterControllerMagnet::ShowIcon() {
    PuzzlePiecePtr target = lastSelectedPiece.lock();
    if (!target) {
        // In the tray mode nothing has been chosen yet; on the field the first piece stands in.
        GameController* game = Game();
        if (game == nullptr || game->UsePuzzlePiecesList()) return;
        target = FirstUsable();
        if (!target) return;
        lastSelectedPiece = target;
    }
    // The marker is made on the first show, then moved from piece to piece.
    if (!icon) {
        if (!iconTemplate) {
            Log::Warning("BoosterControllerMagnet: no icon template");
            return;
        }
        GameObject& copy = GetGameObject().GetScene().Instantiate(iconTemplate->GetGameObject());
        copy.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        icon = copy.GetComponent<BoosterIconMagnet>();
        if (!icon) return;
        if (icon->renderer) icon->renderer->SetSortingOrder(IconSortingOrder);
        // Sized once to the pieces of this board, which all share one size.
        if (target->renderer) {
            // The marker becomes a child of the piece and inherits its scale, so the width is
            // first divided by that scale. Bounds 2.0 wide at scale 0.5 give 4.0, and a local
            // scale of 2.2. The 1e-4 keeps a zero scale from dividing by zero, and 0.05 is the
            // smallest scale used.
            const float width = target->renderer->GetBounds().size.x / std::max(target->pieceTransform->LossyScale().x, 1e-4f);
            const float s = std::max(width * IconShareOfPiece, 0.05f);
            copy.GetTransform().SetLocalScale({s, s, 1.0f});
        }
    }
    Transform& t = icon->GetTransform();
    if (t.Parent() != target->pieceTransform.Get()) t.SetParent(target->pieceTransform.Get(), false);
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    icon->Play();
}

void BoosterControllerMagnet::HideIcon() {
    if (icon) icon->HideIcon();
}

int BoosterControllerMagnet::Columns(const PuzzleController& board) const {
    const int count = static_cast<int>(board.pieces.size());
    // A picture that is not square has its own grid (12 x 9 at 10 for 4:3): the cut one says.
    if (const auto& grid = PuzzleModel::GetInstance().PuzzleGrid; grid && grid->Count() == count && grid->cols > 0)
        return grid->cols;
    const std::string key = Constants::SelectedSprite() + std::string(Constants::ADD_CURRENT_DIFF);
    const int stored = PreferenceStore::Main().GetInt(key, 4);
    // The stored value counts only if its square is the piece count. With 36 pieces a stored 6
    // passes; the default 4 makes 16, fails, and the square root below gives 6.
    if (stored > 0 && stored * stored == count) return stored;
    // A stale or missing difficulty would pull the wrong neighbours: the board's own grid decides.
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(count))));
    Log::Warning("BoosterControllerMagnet: stored {} per side does not fit {} pieces; using {}", stored, count, side);
    return side;
}

std::vector<PuzzlePiecePtr> BoosterControllerMagnet::CollectMagnetPieces(const PuzzlePiece& target) const {
    std::vector<PuzzlePiecePtr> collected;
    PuzzleController* board = Board();
    if (board == nullptr) return collected;
    const int cols = Columns(*board);
    // An empty board ends up with 0 columns from the square root, and the divisions below need a
    // positive number.
    if (cols <= 0) return collected;
    // Rounded up so a short last row counts: 10 pieces in 4 columns make (10 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(board->pieces.size()) + cols - 1) / cols;
    const int index = board->FindPieceIndex(&target);
    if (index < 0) return collected;
    const int row = index / cols, column = index % cols;
    for (const auto& [dr, dc] : mask) {
        const int r = row + dr, c = column + dc;
        // Row and column are checked apart because an index alone would wrap. With 4 columns,
        // piece 4 is row 1, column 0; its left neighbour would come out as index 3, the far end of
        // the row above.
        if (r < 0 || r >= rows || c < 0 || c >= cols) continue;
        const int i = r * cols + c;
        if (i >= static_cast<int>(board->pieces.size())) continue;
        const PuzzlePiecePtr& piece = board->pieces[static_cast<size_t>(i)];
        // Placed pieces stay where they are. This also leaves out the target itself when it is
        // already placed.
        if (piece->IsAssemble()) continue;
        collected.push_back(piece);
    }
    return collected;
}

void BoosterControllerMagnet::ApplyBooster() {
    // Spent before DispathApply, because the listener refreshes the panels from the inventory and
    // must see the reduced count.
    RemoveOneBooster();
    merge = false;
    PuzzlePiecePtr target = lastSelectedPiece.lock();
    // Nothing touched yet in the tray mode: the first piece on the field stands in, as on the field.
    if (!target) target = FirstUsable();
    magnetPieces = target ? CollectMagnetPieces(*target) : std::vector<PuzzlePiecePtr>{};
    // The event has to go out even with nothing to pull, since BoosterControllerMain closes the
    // panels and unselects the magnet in answer to it.
    if (magnetPieces.empty()) {
        DispathApply();
        return;
    }
    GameController* game = Game();
    for (const PuzzlePiecePtr& piece : magnetPieces) {
        if (game != nullptr && !IsUsable(piece.get())) game->ReleasePiece(*piece);
    }
    // A non-empty list means a target was found, so Merge can dereference it without a check.
    Merge(target);
    // Pieces sent home or joined are progress like any the player places.
    if (game != nullptr) game->Save();
    DispathApply();
}

void BoosterControllerMagnet::Merge(const PuzzlePiecePtr& target) {
    // ApplyBooster clears the flag, which allows one merge for each apply.
    if (merge) return;
    merge = true;
    PuzzleController* board = Board();
    if (board == nullptr) return;
    HideIcon();
    if (target->IsAssemble()) {
        for (const PuzzlePiecePtr& piece : magnetPieces) {
            if (piece != target) board->ReturnPiece(board->FindPieceIndex(piece.get()), -1.0f);
        }
        return;
    }
    board->enablePiecesGroups = true;
    // An unplaced target is in the list itself, so fewer than two entries means it has no
    // neighbour to join.
    if (magnetPieces.size() < 2) return;
    // Read once before the loop, so every merge gets the same anchor even if an earlier one moves
    // the target.
    const Vector3 at = target->pieceTransform->Position();
    const bool resetRotation = !board->randomizeRotation;
    // Joins the list as a chain: four pieces a, b, c, d take three calls, a-b, b-c and c-d, and
    // each shared piece links one call to the next.
    for (size_t i = 0; i + 1 < magnetPieces.size(); ++i) {
        PuzzlePieceGroup::MergeGroupsOrPieces(magnetPieces[i], magnetPieces[i + 1], *board, true, true, true, at,
                                              resetRotation, Quaternion::Identity());
    }
}

}  // namespace jigsaw
