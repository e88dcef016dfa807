/*
 * Keeps the tray's slots in order along a row or a column and slides them when a piece arrives,
 * leaves or is filtered. Positions are handled as one distance along the strip, and the current
 * axis turns that into x or y. For a push or a pull the layout group is switched off, the slots
 * are tweened to places counted from their shown siblings, and EnableScrolling then hands control
 * back to the group. The slot list has to follow sibling order, so changes end with
 * SortContainers. Init must run first, since it measures the template slot.
 */
#include "gameplay/tray/PuzzlePiecesListScrollView.h"

#include <algorithm>
#include <cmath>

#include "board/PuzzleElement.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -0.5 gives 0. Other values go to
// the nearest whole number.
int RoundHalfToEven(float v) {
    const float f = std::floor(v);
    const float rest = v - f;
    int n = static_cast<int>(f);
    if (rest > 0.5f || (rest == 0.5f && (n % 2 != 0))) ++n;
    return n;
}

}  // namespace

void PuzzlePiecesListScrollView::Init(ScrollRect& scrollRect, ContentSizeFitter& fitter, HorizontalLayoutGroup& row,
                                      VerticalLayoutGroup& column, PuzzlePieceContainer& pieceContainer,
                                      const PuzzlePieceTweenData& tweenData) {
    _scrollRect = scrollRect;
    _fitter = fitter;
    _row = row;
    _column = column;
    _pieceContainer = pieceContainer;
    _tweenData = tweenData;
    // Measured while the template still has its row shape. Width therefore means length along the
    // strip and height means extent across it, even after the strip becomes a column.
    const Vector2 size = pieceContainer.Rect().SizeDelta();
    _containerWidth = size.x;
    _containerHeight = size.y;
    _containerSpacing = row.Spacing();
    // The step from one slot to the next: a width of 160 and a spacing of 80 give 240.
    _containerOffset = _containerSpacing + _containerWidth;
    _axis = TrayAxis::Row;
    // Two enabled groups would both try to place the same slots, so the one for the other axis is
    // off.
    column.SetEnabled(false);
}

HorizontalOrVerticalLayoutGroup* PuzzlePiecesListScrollView::Layout() const {
    if (IsColumn()) return _column.Get();
    return _row.Get();
}

// The middle of the slot's length, measured from the pivot that ShapeSlot sets. For a slot 160
// long that is x = 80 in a row and y = -80 in a column, where the pivot is at the top.
Vector3 PuzzlePiecesListScrollView::PieceLocalPosition() const {
    if (IsColumn()) return {0.0f, -_containerWidth * 0.5f, 0.0f};
    return {_containerWidth * 0.5f, 0.0f, 0.0f};
}

float PuzzlePiecesListScrollView::SlotAlong(const PuzzlePieceContainer& slot) const {
    const Vector2 at = slot.Rect().AnchoredPosition();
    return Along({at.x, at.y, 0.0f});
}

// Replaces the coordinate along the strip and keeps the one across it. In a column the distance
// grows downwards while y grows upwards, hence the minus sign.
Vector2 PuzzlePiecesListScrollView::AtAlong(const RectTransform& rect, float along) const {
    const Vector2 at = rect.AnchoredPosition();
    return IsColumn() ? Vector2{at.x, -along} : Vector2{along, at.y};
}

// A row's slots stand on their left edge, a column's hang from their top edge; either way the slot's
// length lies along the strip.
void PuzzlePiecesListScrollView::ShapeSlot(RectTransform& rect) const {
    if (IsColumn()) {
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetPivot({0.5f, 1});
        // The two measures trade places: a slot 160 by 220 in a row becomes 220 wide and 160 high,
        // so its step along the strip is unchanged.
        rect.SetSizeDelta({_containerHeight, _containerWidth});
    } else {
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({_containerWidth, _containerHeight});
    }
}

// Turns the content, the template and the existing slots to the other axis. Asking for the current
// axis changes nothing and leaves running slides alone.
void PuzzlePiecesListScrollView::SetAxis(TrayAxis axis) {
    if (axis == _axis) return;
    _axis = axis;
    const bool column = IsColumn();
    if (_scrollRect) {
        _scrollRect->StopMovement();
        _scrollRect->SetDirections(!column, column);
    }
    if (RectTransform* content = Content()) {
        content->SetAnchors(column ? Vector2{0, 1} : Vector2{0, 0}, column ? Vector2{1, 1} : Vector2{0, 1});
        content->SetPivot(column ? Vector2{0.5f, 1} : Vector2{0, 0.5f});
        // The content's length moves to the new axis and the stretched axis gets 0: a row 1200
        // long becomes a column 1200 high. The fitter corrects it later.
        content->SetSizeDelta(column ? Vector2{0, content->SizeDelta().x} : Vector2{content->SizeDelta().y, 0});
        content->SetAnchoredPosition({0, 0});
    }
    using Fit = ContentSizeFitter::FitMode;
    if (_fitter) {
        _fitter->SetHorizontalFit(column ? Fit::Unconstrained : Fit::PreferredSize);
        _fitter->SetVerticalFit(column ? Fit::PreferredSize : Fit::Unconstrained);
    }
    // Both groups go off here; EnableScrolling below turns on the one that belongs to the new
    // axis.
    if (_row) _row->SetEnabled(false);
    if (_column) _column->SetEnabled(false);
    // The template is turned as well, so slots copied from it later already have the right shape.
    if (_pieceContainer) ShapeSlot(_pieceContainer->Rect());
    for (const auto& slot : _containers) {
        if (!slot) continue;
        RectTransform& rect = slot->Rect();
        // A slide still running aims at a place on the old axis and would drag the slot there
        // after the turn.
        Tweens::Kill(rect);
        rect.SetLocalScale(Vector3::One());
        ShapeSlot(rect);
        if (PuzzlePiece* piece = slot->GetPiece(); piece != nullptr && piece->pieceTransform) {
            Tweens::Kill(*piece->pieceTransform);
            piece->pieceTransform->SetLocalPosition(PieceLocalPosition());
        }
    }
    EnableScrolling();
    // Places the turned slots right away instead of leaving them at coordinates from the old axis.
    if (HorizontalOrVerticalLayoutGroup* layout = Layout()) layout->LayOutOnce();
}

RectTransform* PuzzlePiecesListScrollView::Content() const {
    return _scrollRect ? _scrollRect->Content() : nullptr;
}

// Reuses a slot without a piece before copying the template. A slot hidden by the filter still
// holds its piece and is not free. A new copy starts hidden at the end of the list, and the caller
// shows it once it is filled. Returns null when the template or the content is missing.
PuzzlePieceContainer* PuzzlePiecesListScrollView::GetFreeContainer() {
    for (const auto& slot : _containers) {
        if (slot && !slot->HasPiece()) return slot.Get();
    }
    RectTransform* content = Content();
    if (!_pieceContainer || content == nullptr) return nullptr;
    GameObject& copy = GetGameObject().GetScene().Instantiate(_pieceContainer->GetGameObject(), content);
    copy.SetName("PieceContainer");
    copy.SetActive(false);
    auto* slot = copy.GetComponent<PuzzlePieceContainer>();
    if (slot != nullptr) _containers.emplace_back(slot);
    return slot;
}

PuzzlePieceContainer* PuzzlePiecesListScrollView::GetPieceContainer(const PuzzlePiece& piece) const {
    for (const auto& slot : _containers) {
        if (slot && slot->GetPiece() == &piece) return slot.Get();
    }
    return nullptr;
}

// Follows the slot list, hidden slots included, so filtering does not drop pieces from the result.
std::vector<std::shared_ptr<PuzzlePiece>> PuzzlePiecesListScrollView::GetCapturedPieces() const {
    std::vector<std::shared_ptr<PuzzlePiece>> result;
    result.reserve(_containers.size());
    for (const auto& slot : _containers) {
        if (!slot) continue;
        if (auto piece = slot->Piece.lock()) result.push_back(std::move(piece));
    }
    return result;
}

int PuzzlePiecesListScrollView::CountShownWithPiece() const {
    return static_cast<int>(std::count_if(_containers.begin(), _containers.end(),
                                          [](const auto& s) { return s && s->IsActive(); }));
}

// With a step of 240, a distance of 500 gives 2.08 and so place 2, while 840 gives 3.5 and so
// place 4. Negative distances give 0. max itself is allowed and means the place behind the last
// slot; the inner std::max keeps the clamp's bounds in order when max is negative.
int PuzzlePiecesListScrollView::NearestSlotPosition(float contentX, int max) const {
    if (_containerOffset <= 0.0f) return 0;
    return std::clamp(RoundHalfToEven(contentX / _containerOffset), 0, std::max(max, 0));
}

void PuzzlePiecesListScrollView::PushContainerIntoList(PuzzlePieceContainer& slot, const PuzzlePiece& piece) {
    // Comes first, because an enabled layout group would overwrite the position set below.
    // Scrolling stays off on return, and the caller's slide or its failure path turns it on again.
    DisableScrolling();
    RectTransform* content = Content();
    if (content == nullptr || !piece.pieceTransform) return;
    const Vector3 local = content->InverseTransformPoint(piece.pieceTransform->Position());
    // Measured from where pieces sit in their slots, so a drop onto a piece lands in front of it.
    const int position = NearestSlotPosition(Along(local) - Along(PieceLocalPosition()), CountShownWithPiece());
    RectTransform& rect = slot.Rect();
    ShapeSlot(rect);
    rect.SetSiblingIndex(position);
    rect.SetAnchoredPosition(AtAlong(rect, SlotX(position)));
    // Shown after the place has been counted and set, so the slot does not appear at its old spot
    // first.
    slot.SetActive(true);
    SortContainers();
}

// Collects the filled, visible slots behind the given one. The two tests differ while a change is
// under way: sibling order already reflects an insertion, whereas anchored positions still show
// where the slots stand on screen.
std::vector<Ref<PuzzlePieceContainer>> PuzzlePiecesListScrollView::ShownWithPieceAfter(const PuzzlePieceContainer& slot,
                                                                                      bool bySibling) const {
    std::vector<Ref<PuzzlePieceContainer>> result;
    const int index = slot.Rect().GetSiblingIndex();
    const float x = SlotAlong(slot);
    for (const auto& other : _containers) {
        if (!other || other.Get() == &slot || !other->IsActive()) continue;
        const bool after = bySibling ? other->Rect().GetSiblingIndex() > index : SlotAlong(*other) > x;
        if (after) result.push_back(other);
    }
    return result;
}

Task<> PuzzlePiecesListScrollView::ShiftContainersOnPushAsync(Ref<PuzzlePieceContainer> slot) {
    if (!slot) co_return;
    // Goes by sibling order: the new slot stands exactly where the slot it displaced still is, so
    // a comparison of positions would leave that one out of the slide.
    co_await ShiftContainersAsync(ShownWithPieceAfter(*slot, true));
    EnableScrolling();
}

Task<> PuzzlePiecesListScrollView::PullContainerFromListAsync(Ref<PuzzlePieceContainer> slot) {
    if (!slot) co_return;
    DisableScrolling();
    std::vector<Ref<PuzzlePieceContainer>> behind = ShownWithPieceAfter(*slot, false);
    // Hidden before the slide, because GetContainerPosition counts the shown siblings in front.
    // With this slot gone, the ones behind each aim one place nearer the start.
    slot->SetActive(false);
    slot->Rect().SetAsLastSibling();
    co_await ShiftContainersAsync(std::move(behind));
    SortContainers();
    EnableScrolling();
}

// Hidden slots take up no room. A slot at sibling index 3 with one hidden slot before it gets the
// position of place 2.
float PuzzlePiecesListScrollView::GetContainerPosition(const PuzzlePieceContainer& slot) const {
    RectTransform* content = Content();
    if (content == nullptr) return _containerSpacing;
    int count = 0;
    const int index = slot.Rect().GetSiblingIndex();
    for (int i = 0; i < index && i < content->ChildCount(); ++i) {
        if (content->GetChild(i).GetGameObject().IsActiveSelf()) ++count;
    }
    return SlotX(count);
}

// Slides the given slots to their places together and returns when the movement is over. An empty
// list returns at once, without a layout pass.
Task<> PuzzlePiecesListScrollView::ShiftContainersAsync(std::vector<Ref<PuzzlePieceContainer>> slots) {
    if (slots.empty()) co_return;
    Sequence group = Tweens::Sequence();
    for (const auto& slot : slots) {
        if (!slot) continue;
        RectTransform& rect = slot->Rect();
        // An earlier slide may still be moving this slot, and two tweens would pull it towards
        // different places.
        Tweens::Kill(rect);
        group.Join(Tweens::AnchorPos(rect, AtAlong(rect, GetContainerPosition(*slot)), _tweenData.ListShiftDuration));
    }
    // Waited on in place: a converted temporary handed to another coroutine is not safe with this compiler.
    const Tween waiting = group;
    // Waits until the sequence is no longer active, which also covers a sequence that was stopped
    // early.
    co_await Until([&waiting] { return !waiting.IsActive(); });
    // Slots can be destroyed during the wait, so each Ref is tested again. A slot left without a
    // child is hidden and then takes no place in the layout.
    for (const auto& slot : slots) {
        if (slot && slot->IsShown() && slot->Rect().ChildCount() == 0) slot->SetActive(false);
    }
    if (HorizontalOrVerticalLayoutGroup* layout = Layout()) layout->LayOutOnce();
}

// Sorts the filled slots into those to hide, to show and to shift; hidden ones that stay unwanted
// are left alone. If B is filtered out of A, B, C, then A and C are shifted, and C moves from
// place 2 to place 1.
Task<> PuzzlePiecesListScrollView::ApplyFiltrationAsync(PieceFilter filter) {
    std::vector<Ref<PuzzlePieceContainer>> hide, show, shift;
    for (const auto& slot : _containers) {
        if (!slot) continue;
        PuzzlePiece* piece = slot->GetPiece();
        if (piece == nullptr) continue;
        const bool shown = slot->IsActive();
        const bool wanted = filter(*piece);
        if (shown && !wanted) hide.push_back(slot);
        else if (!shown && wanted) show.push_back(slot);
        else if (shown && wanted) shift.push_back(slot);
        else continue;
        // Done before any slot is hidden: the settle callback of an earlier grow tween shows its
        // slot, and run later it could undo the hiding below.
        Tweens::Kill(slot->Rect());
    }
    for (const auto& slot : show) {
        RectTransform& rect = slot->Rect();
        rect.SetLocalScale(Vector3::Zero());
        // Shown from the start of the tween, so the slots after it make room while it grows.
        slot->SetActive(true);
        Ref<PuzzlePieceContainer> ref = slot;
        auto settle = [ref] {
            if (!ref) return;
            ref->Rect().SetLocalScale(Vector3::One());
            ref->SetActive(true);
        };
        // settle is attached to both endings, so a tween that is cut short does not leave the slot
        // at part of its size.
        Tweens::Scale(rect, 1.0f, _tweenData.ListShiftDuration).SetEase(Ease::OutBack).OnComplete(settle).OnKill(settle);
    }
    // Has to precede the slide, whose targets count the slots that are visible at that moment.
    for (const auto& slot : hide) slot->SetActive(false);
    co_await ShiftContainersAsync(std::move(shift));
    for (const auto& slot : show) {
        if (slot) slot->Rect().SetLocalScale(Vector3::One());
    }
    SortContainers();
    EnableScrolling();
}

// Turns on the group of the current axis along with the fitter and the scroll rect. Calling it
// again does no harm, so the failure paths and the clean-up use it too.
void PuzzlePiecesListScrollView::EnableScrolling() {
    if (!_scrollRect) return;
    _scrollRect->SetEnabled(true);
    if (HorizontalOrVerticalLayoutGroup* layout = Layout()) layout->SetEnabled(true);
    if (_fitter) _fitter->SetEnabled(true);
}

// The fitter and the group go off along with the scrolling, so that tweens can move the slots
// without being overwritten by a layout pass.
void PuzzlePiecesListScrollView::DisableScrolling() {
    if (_fitter) _fitter->SetEnabled(false);
    if (HorizontalOrVerticalLayoutGroup* layout = Layout()) layout->SetEnabled(false);
    if (_scrollRect) _scrollRect->SetEnabled(false);
}

float PuzzlePiecesListScrollView::GetPieceLocalScale(Vector3 size) const {
    if (!_pieceContainer) return 1.0f;
    // The template as an object of its own: only its own scale, not the canvas above it. A piece's size
    // is its extent at scale 1 under a unit-scale parent, which is what the slot is to it.
    const Vector3 templateScale = _pieceContainer->Rect().LocalScale();
    const float localX = templateScale.x != 0.0f ? size.x / templateScale.x : 0.0f;
    if (std::abs(localX) < 1e-6f) return 1.0f;
    return _containerWidth / std::abs(localX);
}

void PuzzlePiecesListScrollView::SortContainers() {
    // Removed before sorting, since the comparison dereferences each entry without testing it.
    std::erase_if(_containers, [](const auto& s) { return !s || s->GetGameObject().IsDestroying(); });
    std::stable_sort(_containers.begin(), _containers.end(), [](const auto& a, const auto& b) {
        return a->Rect().GetSiblingIndex() < b->Rect().GetSiblingIndex();
    });
}

void PuzzlePiecesListScrollView::CleanContainers() {
    for (const auto& slot : _containers) {
        if (slot) Destroy(slot->GetGameObject());
    }
    // Cleared at once, so GetFreeContainer cannot hand out a slot that is on its way to being
    // destroyed.
    _containers.clear();
}

// Remembers which slot the press landed on; the piece is not released until OnDrag decides that
// this is a pull and not a scroll.
void PuzzlePiecesListScrollView::OnBeginDrag(PointerEventData& e) {
    _startDraggedContainer = nullptr;
    _dragStarted = false;
    RectTransform* content = Content();
    Camera* camera = Camera::Main();
    if (content == nullptr || camera == nullptr) return;
    // Uses the place of the press, not the current one, so movement before the drag was recognised
    // does not pick a neighbour.
    const Vector3 world = camera->ScreenToWorldPoint({e.pressPosition.x, e.pressPosition.y, 0.0f});
    const float pressAlong = Along(content->InverseTransformPoint({world.x, world.y, content->Position().z}));
    // Lets a slot accept presses slightly before its start. If CommonOffset were 0.2, a slot 160
    // long at 240 would take presses between 220 and 400. Where ranges overlap, the first slot in
    // the list wins.
    const float low = -100.0f * PuzzleElement::CommonOffset;
    for (const auto& slot : _containers) {
        if (!slot || !slot->IsActive()) continue;
        const float d = pressAlong - SlotAlong(*slot);
        if (d > low && d < _containerWidth) {
            _startDraggedContainer = slot;
            break;
        }
    }
    _dragStarted = static_cast<bool>(_startDraggedContainer);
}

void PuzzlePiecesListScrollView::OnDrag(PointerEventData& e) {
    // A quick move along the strip (to the right along a row, either way along a column) scrolls it for
    // the rest of this drag.
    const int length = IsColumn() ? Screen::Height() : Screen::Width();
    const float along = IsColumn() ? std::abs(e.delta.y) : e.delta.x;
    // Compares one event's movement with the screen's length: 54 pixels on a screen 1080 wide is
    // 0.05, which scrolls if the limit is below that. Clearing the flag gives up the pull until
    // the next OnBeginDrag.
    if (length > 0 && along / static_cast<float>(length) > _tweenData.DragListSpeedLimit) _dragStarted = false;
    // While the pointer is still over the UI the pull stays pending; the piece leaves once the
    // pointer has moved off it.
    if (EventSystem::Get().IsPointerOverGameObject(e.pointerId)) return;
    if (_dragStarted && _startDraggedContainer) {
        // Cleared before the event is raised, so one drag releases at most one piece.
        _dragStarted = false;
        DragStarted.Invoke(_startDraggedContainer.Get());
    }
}

void PuzzlePiecesListScrollView::OnEndDrag(PointerEventData&) { _dragStarted = false; }

}  // namespace jigsaw
