/*
 * Moves puzzle pieces between the board and the slots of the tray, and holds back part of the
 * strip during the full tutorial. SetData fills the strip in one pass a frame later, while
 * TryPushPiece and PushTutorialPiece bring in single pieces; these paths meet in WrapPiece, which
 * parents the piece under a slot and works out its resting pose. On the way out, a drag reported
 * by the scroll view or a direct ReleasePiece call empties the slot, returns the piece to
 * _piecesRoot and lets the scroll view close the gap. SetData has to come before the other pushes
 * and releases, because it supplies the pieces map and the root they rely on.
 */
#include "gameplay/tray/PuzzlePiecesListScreen.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "board/OnFieldPuzzleTrackerController.h"
#include "core/EventDispatchController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/Canvas.h"

namespace jigsaw {

namespace {

// Prints addresses rather than names, so a failed lookup can be compared with the keys pointer by
// pointer. An empty map gives "{}".
std::string DescribeMap(const PuzzlePiecesListScreen::PiecesMap& map) {
    std::string text = "{";
    for (const auto& [object, element] : map) {
        // The text is longer than its opening brace once an entry has been written, so the first
        // entry gets no comma before it.
        if (text.size() > 1) text += ", ";
        text += fmt::format("{}: {}", static_cast<const void*>(object), static_cast<const void*>(element.get()));
    }
    return text + "}";
}

}  // namespace

void PuzzlePiecesListScreen::Init(PuzzlePiecesListScrollView& scrollView, Canvas& canvas,
                                  const PuzzlePieceTweenData& tweenData) {
    _scrollView = scrollView;
    _canvas = canvas;
    _tweenData = tweenData;
    // If the component was enabled before its first Init, OnEnable ran with no scroll view or
    // canvas to work on. Running the pair again subscribes to DragStarted and sets the canvas
    // order; OnDisable goes first so that the bus and the return event are not subscribed twice.
    if (IsActiveAndEnabled()) {
        OnDisable();
        OnEnable();
    }
}

// Detaches while _onPieceReturn still points at the old event, then attaches to the new one. The
// pointer does not own the event, which therefore has to outlive the subscription.
void PuzzlePiecesListScreen::SetPieceReturnEvent(Event<>& onPieceReturn) {
    const bool wasSubscribed = _subscribed;
    if (wasSubscribed) OnDisable();
    _onPieceReturn = &onPieceReturn;
    if (wasSubscribed) OnEnable();
}

// Each source is optional and is skipped when absent. _subscribed is set regardless, so that
// OnDisable later undoes whatever was attached here.
void PuzzlePiecesListScreen::OnEnable() {
    if (_canvas) _canvas->SetSortingOrder(jigsaw::PuzzleController::BottomListPanelOrder);
    if (_onPieceReturn != nullptr) _onPieceReturn->Add(this, &PuzzlePiecesListScreen::OnPieceReturn);
    if (_scrollView) _scrollView->DragStarted.Add(this, &PuzzlePiecesListScreen::OnDragStarted);
    if (EventDispatchController* bus = EventDispatchController::Instance()) {
        bus->OnBlockInput.Add(this, &PuzzlePiecesListScreen::OnBlockInput);
    }
    _subscribed = true;
}

void PuzzlePiecesListScreen::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    if (_onPieceReturn != nullptr) _onPieceReturn->Remove(this, &PuzzlePiecesListScreen::OnPieceReturn);
    if (_scrollView) _scrollView->DragStarted.Remove(this, &PuzzlePiecesListScreen::OnDragStarted);
    if (EventDispatchController::IsAlive()) {
        EventDispatchController::Instance()->OnBlockInput.Remove(this, &PuzzlePiecesListScreen::OnBlockInput);
    }
}

bool PuzzlePiecesListScreen::IsTutorial() const {
    return _puzzleGameState == PuzzleGameState::TutorialFull || _puzzleGameState == PuzzleGameState::TutorialLight;
}

// shared_from_this throws when no shared_ptr owns the piece. The empty result makes PushPieceAsync
// return without touching the tray.
std::shared_ptr<PuzzlePiece> PuzzlePiecesListScreen::Shared(PuzzlePiece& piece) {
    try {
        return piece.shared_from_this();
    } catch (const std::bad_weak_ptr&) {
        return {};
    }
}

// The state and the board are stored even when the list is rejected; the map, the callback and the
// root then keep their earlier values. Only the first piece is tested here, since it supplies the
// root; unusable ones further on are dropped in PushPiecesAsync.
void PuzzlePiecesListScreen::SetData(jigsaw::PuzzleController& board, std::vector<PuzzlePiecePtr> pieces,
                                     PiecesMap piecesMap, bool sort, PieceDragged pieceDragged, PuzzleGameState state) {
    _puzzleGameState = state;
    PuzzleController = board;
    if (pieces.empty() || !pieces.front() || !pieces.front()->pieceTransform) {
        CrashReportLog::Append("No pieces in puzzle, can's set data");
        return;
    }
    _pieceDragged = std::move(pieceDragged);
    _piecesMap = std::move(piecesMap);
    // Has to be read before the pieces are moved under slots, because this parent is where
    // ReleasePiece and CleanContainers put them back.
    _piecesRoot = pieces.front()->pieceTransform->Parent();
    StartTask(PushPiecesAsync(std::move(pieces), sort && state != PuzzleGameState::TutorialLight));
}

// Sorts by place in tutorialFullOrderArray and then reverses, so the array's last entry leads.
// Unlisted pieces rank -1 and end up at the back: indices 0, 11, 4, 3 have ranks -1, 0, 1, 9 and
// come out as 3, 4, 11, 0. The pieces must not be null.
std::vector<PuzzlePiecePtr> PuzzlePiecesListScreen::TutorialFullOrder(std::vector<PuzzlePiecePtr> pieces) {
    auto rank = [](const PuzzlePiecePtr& p) {
        const auto it = std::find(tutorialFullOrderArray.begin(), tutorialFullOrderArray.end(), p->pieceIndex);
        return it == tutorialFullOrderArray.end() ? -1 : static_cast<int>(it - tutorialFullOrderArray.begin());
    };
    std::stable_sort(pieces.begin(), pieces.end(), [&](const PuzzlePiecePtr& a, const PuzzlePiecePtr& b) {
        const int ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : a->pieceIndex < b->pieceIndex;
    });
    std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

Task<> PuzzlePiecesListScreen::PushPiecesAsync(std::vector<PuzzlePiecePtr> pieces, bool sort) {
    co_await NextFrame();
    // Filtered after the wait, since a piece can lose its transform during that frame. The code
    // below dereferences the pieces without testing them again.
    std::erase_if(pieces, [](const PuzzlePiecePtr& p) { return !p || !p->pieceTransform; });
    if (sort) {
        // A coarse shuffle: four random keys, stable within each.
        std::vector<std::pair<int, PuzzlePiecePtr>> keyed;
        keyed.reserve(pieces.size());
        for (auto& p : pieces) keyed.emplace_back(Random::Range(-2, 2), std::move(p));
        // With keys 1, -2, 1, -2 for pieces A, B, C, D the order becomes B, D, A, C: equal keys
        // keep the incoming order.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) pieces[i] = std::move(keyed[i].second);
    }
    // Comes after the shuffle, so the full tutorial's order holds whatever the sort flag says.
    if (_puzzleGameState == PuzzleGameState::TutorialFull) pieces = TutorialFullOrder(std::move(pieces));
    if (!_scrollView) {
        CrashReportLog::Append("Scroll view is null!");
        co_return;
    }
    std::vector<PuzzlePiecePtr> wrapped;
    wrapped.reserve(pieces.size());
    for (const PuzzlePiecePtr& piece : pieces) {
        // The slot counts as free until WrapPiece stores the piece in it, so each turn of the loop
        // must fill its slot before the next one asks.
        PuzzlePieceContainer* slot = _scrollView->GetFreeContainer();
        if (slot == nullptr) {
            CrashReportLog::Append("Container is null!");
            co_return;
        }
        const std::optional<Wrapped> result = WrapPiece(*slot, *piece);
        // A piece missing from the map ends the whole fill here, before the averaging and the
        // sorting below.
        if (!result) co_return;
        piece->pieceTransform->SetLocalPosition(result->localPosition);
        piece->pieceTransform->SetLocalScale(result->localScale);
        slot->SetActive(true);
        wrapped.push_back(piece);
    }
    if (!wrapped.empty()) {
        // One common scale for the whole tray, and one common height.
        Vector3 scale, position;
        // Sums first and applies afterwards, so every piece gets the same mean: fitted scales of
        // 20, 22 and 24 all become 22. Of the mean position just y is used; x and z stay each
        // piece's own.
        for (const auto& piece : wrapped) {
            scale += piece->pieceTransform->LocalScale();
            position += piece->pieceTransform->LocalPosition();
        }
        const float n = static_cast<float>(wrapped.size());
        scale = scale / n;
        position = position / n;
        for (const auto& piece : wrapped) {
            Transform& t = *piece->pieceTransform;
            t.SetLocalScale({scale.x, scale.y, 1.0f});
            const Vector3 own = t.LocalPosition();
            t.SetLocalPosition({own.x, position.y, own.z});
        }
    }
    // Puts the slot list into sibling order, so that the indices used below count from the start
    // of the strip.
    _scrollView->SortContainers();
    if (_puzzleGameState == PuzzleGameState::TutorialFull) {
        const auto& slots = _scrollView->Containers();
        // Slots 0 to 4 stay visible. The later ones are hidden with their pieces still inside,
        // until OnPieceReturn reveals them.
        for (size_t i = TutorialVisiblePieces; i < slots.size(); ++i) {
            if (slots[i]) slots[i]->SetActive(false);
        }
    }
}

// Returns the resting pose instead of applying it, so the bulk fill can set it at once while a
// single push animates towards it. An empty result means the piece's renderer has no entry in the
// map. _scrollView must be set; both callers check it.
std::optional<PuzzlePiecesListScreen::Wrapped> PuzzlePiecesListScreen::WrapPiece(PuzzlePieceContainer& slot,
                                                                                 PuzzlePiece& piece) {
    piece.pieceTransform->SetParent(&slot.Rect(), true);
    const GameObject* rendererObject = piece.renderer ? &piece.renderer->GetGameObject() : nullptr;
    const auto it = rendererObject != nullptr ? _piecesMap.find(rendererObject) : _piecesMap.end();
    if (it == _piecesMap.end() || !it->second) {
        Log::Error("KeyNotFoundException: the piece's renderer is not in the pieces map");
        Log::Error("_piecesMap = {}, piece = {}, piece.renderer = {}", DescribeMap(_piecesMap),
                   piece.pieceTransform->GetGameObject().Name(),
                   rendererObject != nullptr ? rendererObject->Name() : std::string(" null"));
        return std::nullopt;
    }
    const PuzzleElement& shape = *it->second;
    float scale = TutorialPieceScale;
    if (!IsTutorial()) {
        // The body without its outward knobs fills the slot's width.
        const float r = shape.SizeRatio.y * shape.SubElementSize.y;
        const float W = shape.texture ? static_cast<float>(shape.texture->Width()) : 1.0f;
        const float H = shape.texture ? static_cast<float>(shape.texture->Height()) : 1.0f;
        const auto out = [](int side) { return static_cast<float>(std::max(side, 0)); };
        // Sides above zero count as outward knobs, the others add nothing. With r = 20, a texture
        // 100 wide, left = 1 and right = -1, the factor is 1 - 0.7 * 20 * 1 / 100 = 0.86, so a
        // piece 10 units wide is fitted as 8.6. Without a texture the divisor is 1.
        const float widthFactor = 1.0f - 0.7f * r * (out(shape.left) + out(shape.right)) / W;
        const float heightFactor = 1.0f - r * (out(shape.top) + out(shape.bottom)) / H;
        const Vector3 body{piece.size.x * widthFactor, piece.size.y * heightFactor, piece.size.z};
        scale = _scrollView->GetPieceLocalScale(body);
    }
    piece.SetSortingOrder(jigsaw::PuzzleController::PuzzleListOrder);
    if (PuzzleController) OnFieldPuzzleTrackerController::Remove(PuzzleController->FindPieceIndex(&piece));
    if (EventDispatchController* bus = EventDispatchController::Instance()) {
        bus->DispatchOnBoosterMagnetPuzzlePieceToList(&piece);
    }
    // Stored after the map lookup has succeeded. From here on the slot counts as taken, and
    // GetFreeContainer passes it over.
    slot.Piece = Shared(piece);
    // Scale z stays 1: a flat scale would make the piece's transform impossible to invert.
    return Wrapped{_scrollView->PieceLocalPosition(), {scale, scale, 1.0f}};
}

// Takes the piece back when it lies close enough to the strip, measured across it in the scroll
// view's own space. With a capture distance of 150, offsets of -120 and 150 are accepted and 151
// is refused; the place along the strip does not matter. True means that the push was started. The
// release order is set even when the piece is refused.
bool PuzzlePiecesListScreen::TryPushPiece(jigsaw::PuzzleController& board, PuzzlePiece& piece) {
    piece.SetReleaseOrder(static_cast<int>(board.pieces.size()));
    if (!_scrollView || !piece.pieceTransform) return false;
    const Vector3 local = _scrollView->GetTransform().InverseTransformPoint(piece.pieceTransform->Position());
    if (std::abs(_scrollView->Across(local)) > _tweenData.CapturePieceDistance) return false;
    PuzzleController = board;
    StartTask(PushPieceAsync(Shared(piece)));
    return true;
}

// Skips the distance test of TryPushPiece, so the piece goes back from wherever it was dropped.
void PuzzlePiecesListScreen::PushTutorialPiece(jigsaw::PuzzleController& board, PuzzlePiece& piece) {
    PuzzleController = board;
    StartTask(PushTutorialPieceAsync(Shared(piece)));
}

// Holds the piece weakly over the frame's wait; if it is gone by then, PushPieceAsync finds
// nothing to lock and returns.
Task<> PuzzlePiecesListScreen::PushTutorialPieceAsync(std::weak_ptr<PuzzlePiece> piece) {
    co_await NextFrame();
    co_await PushPieceAsync(std::move(piece));
}

// Has no wait of its own: it places the slot, starts the piece's tweens and the slide of the slots
// behind, and ends while those still run.
Task<> PuzzlePiecesListScreen::PushPieceAsync(std::weak_ptr<PuzzlePiece> weakPiece) {
    const PuzzlePiecePtr piece = weakPiece.lock();
    if (!piece || !piece->pieceTransform || !_scrollView) co_return;
    PuzzlePieceContainer* slot = _scrollView->GetFreeContainer();
    if (slot == nullptr) {
        CrashReportLog::Append("Container is null!");
        co_return;
    }
    // Has to precede WrapPiece. The insertion place is taken from where the piece was dropped, and
    // the slot must still be empty so that it is not counted among the filled ones.
    _scrollView->PushContainerIntoList(*slot, *piece);
    const std::optional<Wrapped> result = WrapPiece(*slot, *piece);
    if (!result) {
        // PushContainerIntoList switched scrolling off, and no slide will follow to switch it on
        // again.
        _scrollView->EnableScrolling();
        co_return;
    }
    Transform& t = *piece->pieceTransform;
    Ref<Transform> ref = t;
    const Wrapped target = *result;
    // Stops the scaling begun by ReleasePiece, which would otherwise pull the piece towards scale
    // 1 while it shrinks or grows to fit the slot.
    Tweens::Kill(t);
    // The callbacks write the exact target once the tween ends. They hold a Ref because the
    // transform may be destroyed before then.
    Tweens::Scale(t, target.localScale, _tweenData.ListShiftDuration).OnComplete([ref, target] {
        if (ref) ref->SetLocalScale(target.localScale);
    });
    Tweens::LocalMove(t, target.localPosition, _tweenData.ListShiftDuration).OnComplete([ref, target] {
        if (ref) ref->SetLocalPosition(target.localPosition);
    });
    _scrollView->StartTask(_scrollView->ShiftContainersOnPushAsync(Ref<PuzzlePieceContainer>(slot)));
    if (IsTutorial()) TidyTutorialSlots();
}

// Walks the content's children instead of the slot list, so the order is the one on screen. A
// shown slot without a piece is still reported, with a null piece.
std::vector<IPiecesTray::Slot> PuzzlePiecesListScreen::SlotsInOrder() const {
    std::vector<Slot> slots;
    RectTransform* content = _scrollView ? _scrollView->Content() : nullptr;
    if (content == nullptr) return slots;
    for (int i = 0; i < content->ChildCount(); ++i) {
        Transform& child = content->GetChild(i);
        const auto* slot = child.GetComponent<PuzzlePieceContainer>();
        if (slot == nullptr || !slot->IsShown()) continue;
        slots.push_back({child.Position(), slot->GetPiece()});
    }
    return slots;
}

void PuzzlePiecesListScreen::TidyTutorialSlots() {
    RectTransform* content = _scrollView ? _scrollView->Content() : nullptr;
    if (content == nullptr) return;
    // Collected first and moved afterwards: sending child 1 to the end during the scan would bring
    // child 2 to index 1, and the loop would skip it.
    std::vector<Transform*> hidden;
    for (int i = 0; i < content->ChildCount(); ++i) {
        Transform& child = content->GetChild(i);
        const auto* slot = child.GetComponent<PuzzlePieceContainer>();
        const bool empty = slot == nullptr ? child.ChildCount() == 0 : !slot->HasPiece();
        if (!child.GetGameObject().IsActiveSelf() || empty) hidden.push_back(&child);
    }
    for (Transform* child : hidden) {
        child->GetGameObject().SetActive(false);
        child->SetAsLastSibling();
    }
    _scrollView->SortContainers();
}

// Does nothing when no slot holds the piece. No drag is handed over, so _pieceDragged is not
// called.
void PuzzlePiecesListScreen::ReleasePiece(PuzzlePiece& piece) {
    if (!_scrollView) return;
    if (PuzzlePieceContainer* slot = _scrollView->GetPieceContainer(piece)) ReleasePiece(*slot, false);
}

void PuzzlePiecesListScreen::OnDragStarted(PuzzlePieceContainer* slot) {
    if (slot != nullptr) ReleasePiece(*slot, true);
}

// Both ways out end here, so blocked input also stops a release asked for by code. The local
// shared pointer keeps the piece alive once the slot has let go of it.
void PuzzlePiecesListScreen::ReleasePiece(PuzzlePieceContainer& slot, bool startDrag) {
    if (_blockInput) return;
    const PuzzlePiecePtr piece = slot.Piece.lock();
    if (!piece || !piece->pieceTransform) return;
    piece->SetDragOrder();
    if (PuzzleController) PuzzleController->ResetPieceSortingOrder(true);
    slot.Piece.reset();
    Transform& t = *piece->pieceTransform;
    // Ends a push still in flight, whose completion would write the slot's scale and local
    // position onto a piece that now belongs to the board.
    Tweens::Kill(t);
    t.SetParent(_piecesRoot.Get(), true);
    const Vector3 local = t.LocalPosition();
    // Flattens the piece onto the root's plane; x and y stay where the player sees it.
    t.SetLocalPosition({local.x, local.y, 0.0f});
    Tweens::Scale(t, 1.0f, _tweenData.DragPieceScaleDuration);
    if (startDrag && _pieceDragged) _pieceDragged(*piece);
    // The slot itself is kept. The pull hides it and sends it to the end, ready for the next push.
    if (_scrollView) _scrollView->StartTask(_scrollView->PullContainerFromListAsync(Ref<PuzzlePieceContainer>(&slot)));
    OnPieceGrab.Invoke(piece->pieceIndex);
}

std::vector<PuzzlePiecePtr> PuzzlePiecesListScreen::GetCapturedPieces() const {
    return _scrollView ? _scrollView->GetCapturedPieces() : std::vector<PuzzlePiecePtr>{};
}

// Filtered pieces stay in their hidden slots, so GetCapturedPieces still returns them. In Frame
// mode a piece without a renderer or a map entry counts as not belonging to the frame.
void PuzzlePiecesListScreen::ApplyFiltration(PuzzlePiecesFiltrationMode mode) {
    if (!_scrollView) return;
    PuzzlePiecesListScrollView::PieceFilter filter = [](const PuzzlePiece&) { return true; };
    if (mode == PuzzlePiecesFiltrationMode::Frame) {
        filter = [this](const PuzzlePiece& piece) {
            if (!piece.renderer) return false;
            const auto it = _piecesMap.find(&piece.renderer->GetGameObject());
            return it != _piecesMap.end() && it->second && it->second->IsFrameElement();
        };
    }
    _scrollView->StartTask(_scrollView->ApplyFiltrationAsync(std::move(filter)));
}

void PuzzlePiecesListScreen::CleanContainers() {
    if (!_scrollView) return;
    // A piece still in a slot would go down with it; the board owns it, so it goes home first.
    for (const PuzzlePiecePtr& piece : _scrollView->GetCapturedPieces()) {
        if (piece->pieceTransform && _piecesRoot) piece->pieceTransform->SetParent(_piecesRoot.Get(), true);
    }
    _scrollView->CleanContainers();
    // A push or pull cut short (the tray hidden mid-slide) would leave scrolling off for good.
    _scrollView->EnableScrolling();
}

// Works on two levels: the raycaster stops pointer events from reaching the tray, and the flag
// stops ReleasePiece when it is called directly.
void PuzzlePiecesListScreen::OnBlockInput(bool block) {
    _blockInput = block;
    if (_canvas) _canvas->SetRaycasterEnabled(!block);
}

void PuzzlePiecesListScreen::OnPieceReturn() {
    if (_puzzleGameState != PuzzleGameState::TutorialFull || _isFullListShow || !_scrollView) return;
    const auto& slots = _scrollView->Containers();
    // Counts hidden slots too, since HasPieceAsOnlyChild does not look at visibility. The reveal
    // needs exactly TutorialRevealCount of them: 10 or 12 change nothing, and after it has
    // happened once _isFullListShow keeps it from running again.
    const auto count = std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s && s->HasPieceAsOnlyChild(); });
    if (count != TutorialRevealCount) return;
    for (const auto& slot : slots) {
        if (slot && slot->HasPieceAsOnlyChild()) slot->SetActive(true);
    }
    _isFullListShow = true;
}

}  // namespace jigsaw
