/*
 * Keeps the state of a puzzle board: which pieces exist, which are away from home and which of
 * those are loose rather than in a group. Prepare must run first, since it builds pieces from the
 * root's children and empties the index lists. Returns home go through MovePiece, which starts the
 * motion, then updates movedPieces and ungroupedPieces, calls the hook and saves. IsAssembled and
 * the random picks read those lists. They hold positions in pieces, so that vector must keep its
 * order until the next Prepare.
 */
#include "board/PuzzleController.h"

#include <algorithm>
#include <cmath>

#include "core/EventDispatchController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/TaskHandle.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {

namespace {

// A squared distance, so the limit is 0.00001 units: a target 0.000005 away from home gives
// 2.5e-11 and counts as home, one 0.00002 away gives 4e-10 and does not.
constexpr float SamePositionSqrDistance = 1e-10f;
// Radians to degrees as the in-place rotation test has always written it.
constexpr float QuaternionToDegrees = 57.29578f;

}  // namespace

void PuzzleController::Prepare() {
    if (invertedRules) enablePiecesGroups = false;
    Transform& root = Root();
    if (!pieceMaterial_assembled && root.ChildCount() > 0) {
        if (auto* r = root.GetChild(0).GetComponent<SpriteRenderer>()) pieceMaterial_assembled = r->SharedMaterial();
    }
    // The background, when it is child 0, is not a piece. With it and 12 pieces the root has 13
    // children, first is 1, count is 12 and piece 0 is child 1.
    const int first = root.ChildCount() > 0 && root.GetChild(0).GetGameObject().CompareTag(BackgroundTag) ? 1 : 0;
    pieces.clear();
    movedPieces.clear();
    ungroupedPieces.clear();
    const int count = std::max(0, root.ChildCount() - first);
    pieces.reserve(static_cast<size_t>(count));
    movedPieces.reserve(static_cast<size_t>(count));
    ungroupedPieces.reserve(static_cast<size_t>(count));
    overlappedPieces.reserve(static_cast<size_t>(count) * 4);
    PiecesCount = count;

    std::optional<SpecialPieceRecord> special;
    // Loaded once and passed by reference through the loop, so an index drawn for piece 0 is the
    // one the later pieces are compared with.
    if (PuzzleBoardHooks::loadSpecialPiece) special = PuzzleBoardHooks::loadSpecialPiece();
    for (int index = 0; index < count; ++index) {
        const bool isSpecial = SetupSpecialPiece(index, special);
        Transform& child = root.GetChild(first + index);
        auto piece = std::make_shared<PuzzlePiece>(child, pieceMaterial_assembled, index, isSpecial);
        if (auto it = PiecesMap.find(&child.GetGameObject()); it != PiecesMap.end()) piece->PuzzleElement = it->second;
        pieces.push_back(std::move(piece));
    }
    if (pieces.empty()) {
        Log::Warning("In some reason the amount of pieces is 0!");
        return;
    }
    CalculateBounds();
    const Bounds firstBounds = pieces[0]->GetBounds();
    if (autoHorizontalAreaOffset) horizontalAreaOffset = {firstBounds.size.x * 0.5f, 0.0f, horizontalAreaOffset.z};
    if (autoVerticalAreaOffset) verticalAreaOffset = {0.0f, firstBounds.size.y * 0.5f, verticalAreaOffset.z};
    GetGameObject().SetTag(MainTag);
}

PuzzlePiece* PuzzleController::GetCurrentPiece() const {
    if (currentPiece < 0 || currentPiece >= static_cast<int>(pieces.size())) return nullptr;
    return pieces[static_cast<size_t>(currentPiece)].get();
}

void PuzzleController::CapturePuzzle(PuzzlePiece& piece) {
    currentPiece = piece.pieceIndex;
    currentObject = &piece.pieceTransform->GetGameObject();
    currentObjectTransform = piece.pieceTransform;
    currentGroup = nullptr;
    pieceCenterOffset = piece.GetPieceCenterOffset();
    state = PuzzleState::DragPiece;
    grabTime = static_cast<float>(Time::TimeSinceStart());
}

// A time of 0 places the piece at once, a negative one animates over movementTime. The lists are
// updated from the target, not from where the piece is, so an animated return counts as assembled
// without waiting for the motion to end.
void PuzzleController::MovePiece(int id, Vector3 target, bool useLocalSpace, float time, std::function<void()> callback) {
    if (id < 0 || id >= static_cast<int>(pieces.size())) {
        Log::Warning("WARNING: No suitable piece for returning (all in place or grouped)");
        return;
    }
    PuzzlePiece& piece = *pieces[static_cast<size_t>(id)];
    if (!piece.pieceTransform) return;
    // Two moves of one piece would pull it toward two targets for ever; the newer one wins.
    piece.moveTask.Stop();
    if (time == 0.0f) {
        useLocalSpace ? piece.pieceTransform->SetLocalPosition(target) : piece.pieceTransform->SetPosition(target);
        piece.targetPosition = piece.ToBoardSpace(target, useLocalSpace);
        // Runs before the lists below change: a callback that asks IsAssembled after the last
        // piece still finds its id in movedPieces.
        if (callback) callback();
    } else {
        if (time < 0.0f) time = movementTime;
        piece.moveTask = StartTask(piece.Move(target, useLocalSpace, time, std::move(callback)));
    }
    // Taken in the same space as target, since a local and a world position differ whenever the
    // root is moved, turned or scaled.
    const Vector3 home = useLocalSpace ? piece.startPosition : piece.StartWorldPosition();
    if ((target - home).SqrMagnitude() < SamePositionSqrDistance) {
        piece.Assemble();
        RemoveIndex(movedPieces, id);
        RemoveIndex(ungroupedPieces, id);
        OnFieldPuzzleTrackerController::Remove(id);
        // The id has left movedPieces by now, so the count includes this piece: with 100 pieces
        // and 8 moved before the call, 7 remain and the hook gets 93.
        if (PuzzleBoardHooks::tileCompleted) {
            PuzzleBoardHooks::tileCompleted(static_cast<int>(pieces.size() - movedPieces.size()));
        }
        if (saveAfterMove) {
            OnFieldPuzzleTrackerController::SavePiecesChangeModePosition(SaveKey());
            SaveProgress(SaveKey());
        }
    } else if (!Contains(movedPieces, id)) {
        // The check above keeps a piece that is moved repeatedly from being listed twice.
        // RemoveIndex takes out one entry only, so a duplicate would keep the board from counting
        // as solved.
        movedPieces.push_back(id);
    }
}

void PuzzleController::ReturnPiece(int id, float time) {
    if (id >= static_cast<int>(pieces.size())) return;
    if (id < 0) {
        // With groups on, the random pick comes from the loose pieces, so that none is pulled out
        // of a group.
        const std::vector<int>& from = enablePiecesGroups ? ungroupedPieces : movedPieces;
        if (from.empty()) return;
        id = from[static_cast<size_t>(Random::Range(0, static_cast<int>(from.size())))];
    }
    PuzzlePiece& piece = *pieces[static_cast<size_t>(id)];
    if (!piece.pieceTransform) return;
    piece.pieceTransform->GetGameObject().SetActive(true);
    if (randomizeRotation) piece.pieceTransform->SetLocalRotation(piece.startRotation);
    MovePiece(id, piece.StartWorldPosition(), false, time);
}

void PuzzleController::ReturnCurrentPiece(float time) {
    PuzzlePiece* piece = GetCurrentPiece();
    if (piece == nullptr || !piece->pieceTransform) return;
    if (randomizeRotation) piece->pieceTransform->SetLocalRotation(piece->startRotation);
    MovePiece(currentPiece, piece->StartWorldPosition(), false, time);
}

// Walks pieces rather than movedPieces, because MovePiece removes entries from movedPieces on the
// way.
void PuzzleController::ReturnAll(float time) {
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) ReturnPiece(i, time);
}

void PuzzleController::MoveTutorialPieces(std::span<const int> ids) {
    for (int id : ids) ReturnPiece(id, 0.0f);
}

bool PuzzleController::IsPieceInPlace(const PuzzlePiece& piece, float distance, float rotation) const {
    if (!piece.pieceTransform) return false;
    // distance is a fraction of the piece's size, so the tolerance grows with the piece: a size of
    // (3, 4, 0) has length 5, and 0.1 then allows 0.5 units. A zero size is refused before it can
    // divide.
    const float size = piece.size.Magnitude();
    if (size <= 0.0f) return false;
    const Vector3 home = Root().TransformPoint(piece.startPosition);
    if ((piece.pieceTransform->Position() - home).Magnitude() / size > distance) return false;
    // z is a component of the quaternion, not an angle, and is 0 for an unturned piece.
    if (piece.pieceTransform->Rotation().z != 0.0f) return false;
    if (randomizeRotation &&
        !(std::fabs(piece.pieceTransform->LocalRotation().z - piece.startRotation.z) * QuaternionToDegrees < rotation)) {
        return false;
    }
    return true;
}

bool PuzzleController::IsPieceInPlace(int index, float distance, float rotation) const {
    if (index < 0 || index >= static_cast<int>(pieces.size())) return false;
    return IsPieceInPlace(*pieces[static_cast<size_t>(index)], distance, rotation);
}

bool PuzzleController::IsAssembled() const {
    // The second way to win: no loose piece remains and a single group is left under the root,
    // wherever it lies. movedPieces may still hold entries here. Two groups, or none, fall through
    // to the movedPieces test.
    if (assembleInAnyPlace && enablePiecesGroups && ungroupedPieces.empty() && !pieces.empty()) {
        int groups = 0;
        const Transform& root = Root();
        for (int i = 0; i < root.ChildCount(); ++i) {
            if (root.GetChild(i).GetComponent<PuzzlePieceGroup>() != nullptr) ++groups;
        }
        if (groups == 1) return true;
    }
    // A board without pieces is unusable, not solved.
    return !pieces.empty() && movedPieces.empty();
}

int PuzzleController::GetPieceId(const PuzzlePiece& piece) const { return FindPieceIndex(&piece); }

int PuzzleController::FindPieceIndex(const PuzzlePiece* piece) const {
    if (piece == nullptr) return -1;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].get() == piece) return static_cast<int>(i);
    }
    return -1;
}

int PuzzleController::GetPointedPieceId(Vector3 pointer, bool onlyMoved) const {
    // Runs every frame while the pointer is pressed over the table: one renderer lookup per piece.
    int best = -1;
    int bestOrder = 0;
    auto consider = [&](int index) {
        const PuzzlePiece& p = *pieces[static_cast<size_t>(index)];
        const SpriteRenderer* r = p.renderer.Get();
        if (r == nullptr || !r->GetGameObject().IsActiveInHierarchy()) return;
        if (!p.ContainsOnPlane(*r, pointer.x, pointer.y)) return;
        const int order = r->SortingOrder();
        // On equal orders the first found (the later entry) wins.
        if (best < 0 || order > bestOrder) {
            best = p.pieceIndex;
            bestOrder = order;
        }
    };
    if (onlyMoved) {
        // Comparing i before decrementing it ends the loop at 0 without wrapping the unsigned
        // index. If pieces 0, 1 and 2 all lie under the pointer with orders 3, 5 and 5, the result
        // is 2: it is met first and 1 is not strictly higher.
        for (size_t i = movedPieces.size(); i-- > 0;) consider(movedPieces[i]);
    } else {
        for (size_t i = pieces.size(); i-- > 0;) consider(static_cast<int>(i));
    }
    return best;
}

int PuzzleController::GetAnyMovedPiece() const {
    if (movedPieces.empty()) return -1;
    return movedPieces[static_cast<size_t>(Random::Range(0, static_cast<int>(movedPieces.size())))];
}

int PuzzleController::GetAnyActiveMovedPiece() const {
    int active = 0;
    // Counts first, then walks to the k-th active piece, so no second list is needed. For {4, 7,
    // 9} with 7 inactive, k = 1 passes 4, skips 7 and returns 9.
    for (int i : movedPieces) active += pieces[static_cast<size_t>(i)]->IsActive() ? 1 : 0;
    if (active == 0) return -1;
    int k = Random::Range(0, active);
    for (int i : movedPieces) {
        if (!pieces[static_cast<size_t>(i)]->IsActive()) continue;
        if (k-- == 0) return i;
    }
    return -1;
}

void PuzzleController::ApplyFiltration(PuzzlePiecesFiltrationMode mode, std::span<const int> exceptions) {
    for (int i : movedPieces) {
        if (std::find(exceptions.begin(), exceptions.end(), i) != exceptions.end()) continue;
        PuzzlePiece& p = *pieces[static_cast<size_t>(i)];
        const bool show = mode == PuzzlePiecesFiltrationMode::All || (p.PuzzleElement && p.PuzzleElement->IsFrameElement());
        p.SetActive(show);
    }
}

void PuzzleController::SetPiecesActive(bool flag) {
    if (pieces.empty() || pieces[0]->IsActive() == flag) return;
    for (const PuzzlePiecePtr& p : pieces) p->SetActive(flag);
}

void PuzzleController::ResetPieceSortingOrder(bool resetAll) {
    for (const PuzzlePiecePtr& p : pieces) {
        if (!p->pieceTransform) continue;
        const Transform* parent = p->pieceTransform->Parent();
        if (parent == nullptr || !parent->GetGameObject().CompareTag(MainTag)) continue;
        const int order = p->SortingOrder();
        // With _tempPieceOrder at 10 and resetAll off, orders 9, 10 and 12 become 9, 9 and 11.
        // Pieces whose parent lacks MainTag were skipped above.
        if (resetAll || order >= _tempPieceOrder) p->SetSortingOrder(order - 1);
    }
}

void PuzzleController::UpdateOrderForBorder() {
    for (const PuzzlePiecePtr& p : pieces) p->InitOrderForBorder();
}

void PuzzleController::UpdateUngroupedPiecesList() {
    const Transform* root = &Root();
    std::erase_if(ungroupedPieces, [&](int i) {
        const PuzzlePiece& p = *pieces[static_cast<size_t>(i)];
        return !p.pieceTransform || p.pieceTransform->Parent() != root;
    });
}

// Starts from movedPieces, which must be up to date, so pieces at home are left out.
// UpdateUngroupedPiecesList only removes entries; this is the way to list a piece again.
void PuzzleController::CreateUngroupedPiecesList() {
    ungroupedPieces.clear();
    const Transform* root = &Root();
    for (int i : movedPieces) {
        const PuzzlePiece& p = *pieces[static_cast<size_t>(i)];
        if (p.pieceTransform && p.pieceTransform->Parent() == root) ungroupedPieces.push_back(i);
    }
}

bool PuzzleController::SetupSpecialPiece(int index, std::optional<SpecialPieceRecord>& data) {
    if (!data || (data->state != 1 && data->state != 2)) return false;
    // Draws once, as the state then becomes 2 and later calls only compare. Needs PiecesCount,
    // which Prepare sets before its loop. For 12 pieces the draw covers 0 to 10; for one piece the
    // max keeps the range from being empty and 0 is chosen.
    if (data->state == 1) {
        // The last piece is never the special one.
        data->index = Random::Range(0, std::max(1, PiecesCount - 1));
        data->state = 2;
        if (PuzzleBoardHooks::saveSpecialPiece) PuzzleBoardHooks::saveSpecialPiece(*data);
    }
    return index == data->index;
}

// Marks the pieces of a solved board as moved without shifting them, so IsAssembled turns false
// until they leave movedPieces again.
void PuzzleController::NonrandomPuzzle() {
    if (!IsAssembled()) return;
    invertedRules = true;
    enablePiecesGroups = false;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        movedPieces.push_back(i);
        ungroupedPieces.push_back(i);
    }
}

void PuzzleController::DispatchEventForBoosterMagnetBySelectAssemblePiece(Vector3 pointer, bool isPointerDown) {
    if (!isPointerDown) return;
    for (const PuzzlePiecePtr& p : pieces) {
        if (!p->IsAssemble()) continue;
        const Bounds b = p->GetBounds();
        // The piece's own centre z stands in for the pointer's, which leaves a test in x and y.
        // Where the boxes of assembled pieces overlap, the lower index wins.
        if (!b.Contains({pointer.x, pointer.y, b.center.z})) continue;
        if (auto* bus = PuzzleBoardHooks::Bus()) bus->DispatchOnBoosterMagnetSelectedPuzzlePiece(p.get());
        return;
    }
}

// Input is blocked at once, and WinShine does not lift the block.
void PuzzleController::AnimatePiecesBeforeWin(std::function<void()> callback) {
    if (auto* bus = PuzzleBoardHooks::Bus()) bus->DispatchOnBlockInput(true);
    StartTask(WinShine(std::move(callback)));
}

// callback is taken by value so that the coroutine frame owns it across the waits. It runs after
// about 1.7 seconds, with or without a background; the second wait outlasts the 0.6 second sweep.
Task<> PuzzleController::WinShine(std::function<void()> callback) {
    co_await Seconds(1.0f);
    if (background) {
        background->GetGameObject().SetActive(true);
        if (background->GetGameObject().IsActiveInHierarchy()) {
            // The sweep belongs to the background and runs alongside the wait below.
            const MaterialPtr material = background->GetMaterial();
            Tweens::Value<float>(1.0f, -1.0f, 0.6f, [material](float v) { material->SetVector("_MaskOffset", {v, 0, 0, 0}); })
                .SetTarget(*background);
        }
    }
    co_await Seconds(0.7f);
    if (callback) callback();
}

void PuzzleController::RemoveIndex(std::vector<int>& list, int index) {
    if (auto it = std::find(list.begin(), list.end(), index); it != list.end()) list.erase(it);
}

bool PuzzleController::Contains(const std::vector<int>& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

// Leaves ungroupedPieces, the hook and the saved progress alone, unlike the home branch of
// MovePiece.
void PuzzleController::RemoveMoved(int index) { RemoveIndex(movedPieces, index); }

}  // namespace jigsaw
