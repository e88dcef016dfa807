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
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {

int RoundHalfToEven(float v) {
    const float f = std::floor(v);
    const float rest = v - f;
    int n = static_cast<int>(f);
    if (rest > 0.5f || (rest == 0.5f && (n % 2 != 0))) ++n;
    return n;
}

}  // namespace

void PuzzlePiecesListScrollView::Init(ScrollRect& scrollRect, ContentSizeFitter& fitter, HorizontalLayoutGroup& layout,
                                      PuzzlePieceContainer& pieceContainer, const PuzzlePieceTweenData& tweenData) {
    _scrollRect = scrollRect;
    _fitter = fitter;
    _layout = layout;
    _pieceContainer = pieceContainer;
    _tweenData = tweenData;
    const Vector2 size = pieceContainer.Rect().SizeDelta();
    _containerWidth = size.x;
    _containerHeight = size.y;
    _containerSpacing = layout.Spacing();
    _containerOffset = _containerSpacing + _containerWidth;
}

RectTransform* PuzzlePiecesListScrollView::Content() const {
    return _scrollRect ? _scrollRect->Content() : nullptr;
}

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

int PuzzlePiecesListScrollView::NearestSlotPosition(float contentX, int max) const {
    if (_containerOffset <= 0.0f) return 0;
    return std::clamp(RoundHalfToEven(contentX / _containerOffset), 0, std::max(max, 0));
}

void PuzzlePiecesListScrollView::PushContainerIntoList(PuzzlePieceContainer& slot, const PuzzlePiece& piece) {
    DisableScrolling();
    RectTransform* content = Content();
    if (content == nullptr || !piece.pieceTransform) return;
    const Vector3 local = content->InverseTransformPoint(piece.pieceTransform->Position());
    // Measured from where pieces sit in their slots, so a drop onto a piece lands in front of it.
    const int position = NearestSlotPosition(local.x - PieceLocalPosition().x, CountShownWithPiece());
    RectTransform& rect = slot.Rect();
    rect.SetSiblingIndex(position);
    rect.SetAnchoredPosition({SlotX(position), rect.AnchoredPosition().y});
    slot.SetActive(true);
    SortContainers();
}

std::vector<Ref<PuzzlePieceContainer>> PuzzlePiecesListScrollView::ShownWithPieceAfter(const PuzzlePieceContainer& slot,
                                                                                      bool bySibling) const {
    std::vector<Ref<PuzzlePieceContainer>> result;
    const int index = slot.Rect().GetSiblingIndex();
    const float x = slot.Rect().AnchoredPosition().x;
    for (const auto& other : _containers) {
        if (!other || other.Get() == &slot || !other->IsActive()) continue;
        const bool after = bySibling ? other->Rect().GetSiblingIndex() > index : other->Rect().AnchoredPosition().x > x;
        if (after) result.push_back(other);
    }
    return result;
}

Task<> PuzzlePiecesListScrollView::ShiftContainersOnPushAsync(Ref<PuzzlePieceContainer> slot) {
    if (!slot) co_return;
    co_await ShiftContainersAsync(ShownWithPieceAfter(*slot, true));
    EnableScrolling();
}

Task<> PuzzlePiecesListScrollView::PullContainerFromListAsync(Ref<PuzzlePieceContainer> slot) {
    if (!slot) co_return;
    DisableScrolling();
    std::vector<Ref<PuzzlePieceContainer>> behind = ShownWithPieceAfter(*slot, false);
    slot->SetActive(false);
    slot->Rect().SetAsLastSibling();
    co_await ShiftContainersAsync(std::move(behind));
    SortContainers();
    EnableScrolling();
}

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

Task<> PuzzlePiecesListScrollView::ShiftContainersAsync(std::vector<Ref<PuzzlePieceContainer>> slots) {
    if (slots.empty()) co_return;
    Sequence group = Tweens::Sequence();
    for (const auto& slot : slots) {
        if (!slot) continue;
        RectTransform& rect = slot->Rect();
        Tweens::Kill(rect);
        group.Join(Tweens::AnchorPosX(rect, GetContainerPosition(*slot), _tweenData.ListShiftDuration));
    }
    // Waited on in place: a converted temporary handed to another coroutine is not safe with this compiler.
    const Tween waiting = group;
    co_await Until([&waiting] { return !waiting.IsActive(); });
    for (const auto& slot : slots) {
        if (slot && slot->IsShown() && slot->Rect().ChildCount() == 0) slot->SetActive(false);
    }
    if (_layout) _layout->LayOutOnce();
}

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
        Tweens::Scale(rect, 1.0f, _tweenData.ListShiftDuration).SetEase(Ease::OutBack).OnComplete(settle).OnKill(settle);
    }
    for (const auto& slot : hide) slot->SetActive(false);
    co_await ShiftContainersAsync(std::move(shift));
    for (const auto& slot : show) {
        if (slot) slot->Rect().SetLocalScale(Vector3::One());
    }
    SortContainers();
    EnableScrolling();
}

void PuzzlePiecesListScrollView::EnableScrolling() {
    if (!_scrollRect) return;
    _scrollRect->SetEnabled(true);
    if (_layout) _layout->SetEnabled(true);
    if (_fitter) _fitter->SetEnabled(true);
}

void PuzzlePiecesListScrollView::DisableScrolling() {
    if (_fitter) _fitter->SetEnabled(false);
    if (_layout) _layout->SetEnabled(false);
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
    std::erase_if(_containers, [](const auto& s) { return !s || s->GetGameObject().IsDestroying(); });
    std::stable_sort(_containers.begin(), _containers.end(), [](const auto& a, const auto& b) {
        return a->Rect().GetSiblingIndex() < b->Rect().GetSiblingIndex();
    });
}

void PuzzlePiecesListScrollView::CleanContainers() {
    for (const auto& slot : _containers) {
        if (slot) Destroy(slot->GetGameObject());
    }
    _containers.clear();
}

void PuzzlePiecesListScrollView::OnBeginDrag(PointerEventData& e) {
    _startDraggedContainer = nullptr;
    _dragStarted = false;
    RectTransform* content = Content();
    Camera* camera = Camera::Main();
    if (content == nullptr || camera == nullptr) return;
    const Vector3 world = camera->ScreenToWorldPoint({e.pressPosition.x, e.pressPosition.y, 0.0f});
    const float pressX = content->InverseTransformPoint({world.x, world.y, content->Position().z}).x;
    const float low = -100.0f * PuzzleElement::CommonOffset;
    for (const auto& slot : _containers) {
        if (!slot || !slot->IsActive()) continue;
        const float d = pressX - slot->Rect().AnchoredPosition().x;
        if (d > low && d < _containerWidth) {
            _startDraggedContainer = slot;
            break;
        }
    }
    _dragStarted = static_cast<bool>(_startDraggedContainer);
}

void PuzzlePiecesListScrollView::OnDrag(PointerEventData& e) {
    const int width = Screen::Width();
    // A quick move to the right scrolls the strip for the rest of this drag.
    if (width > 0 && e.delta.x / static_cast<float>(width) > _tweenData.DragListSpeedLimit) _dragStarted = false;
    if (EventSystem::Get().IsPointerOverGameObject(e.pointerId)) return;
    if (_dragStarted && _startDraggedContainer) {
        _dragStarted = false;
        DragStarted.Invoke(_startDraggedContainer.Get());
    }
}

void PuzzlePiecesListScrollView::OnEndDrag(PointerEventData&) { _dragStarted = false; }

}  // namespace jigsaw
