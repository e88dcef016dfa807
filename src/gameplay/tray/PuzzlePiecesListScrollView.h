// The strip of the pieces tray: a horizontal scroll area whose content holds one slot per piece. The
// layout group places the slots while nobody touches them; a push or a pull switches scrolling and
// layout off and slides the slots by hand, then hands them back to the layout. It also decides whether
// a drag on the strip scrolls it or pulls a piece out (DragStarted).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/PuzzlePiece.h"
#include "board/PuzzlePieceTweenData.h"
#include "gameplay/tray/PuzzlePieceContainer.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/events/EventHandlers.h"

namespace jigsaw {

class ContentSizeFitter;
class HorizontalLayoutGroup;
class ScrollRect;

class PuzzlePiecesListScrollView : public UiBehaviour,
                                   public IBeginDragHandler,
                                   public IDragHandler,
                                   public IEndDragHandler {
public:
    using PieceFilter = std::function<bool(const PuzzlePiece&)>;

    // A piece is to be pulled out of this slot.
    Event<PuzzlePieceContainer*> DragStarted;

    // Takes the strip's parts; reads the slot size and the spacing once, here.
    void Init(ScrollRect& scrollRect, ContentSizeFitter& fitter, HorizontalLayoutGroup& layout,
              PuzzlePieceContainer& pieceContainer, const PuzzlePieceTweenData& tweenData);

    // The first slot without a piece, else a new one made from the template (null without a template).
    PuzzlePieceContainer* GetFreeContainer();
    PuzzlePieceContainer* GetPieceContainer(const PuzzlePiece& piece) const;
    // Pieces of the slots that hold one, in slot order.
    std::vector<std::shared_ptr<PuzzlePiece>> GetCapturedPieces() const;
    // Inserts slot among the content's children at the slot pitch nearest piece's world position.
    void PushContainerIntoList(PuzzlePieceContainer& slot, const PuzzlePiece& piece);
    Task<> ShiftContainersOnPushAsync(Ref<PuzzlePieceContainer> slot);
    Task<> PullContainerFromListAsync(Ref<PuzzlePieceContainer> slot);
    Task<> ApplyFiltrationAsync(PieceFilter filter);
    Task<> ShiftContainersAsync(std::vector<Ref<PuzzlePieceContainer>> slots);
    void EnableScrolling();
    void DisableScrolling();
    // The uniform scale at which a piece body of this world size fills a slot's width.
    float GetPieceLocalScale(Vector3 size) const;
    // Rebuilds the slot list from the live slots in their order among the content's children.
    void SortContainers();
    float GetContainerPosition(const PuzzlePieceContainer& slot) const;
    void CleanContainers();

    // Where a piece sits in its slot: the middle of the slot's body. Slots are laid out by their left
    // edge, and a press counts for a slot from that edge across its width, so the piece covers exactly
    // the part of the strip that picks it.
    Vector3 PieceLocalPosition() const { return {_containerWidth * 0.5f, 0.0f, 0.0f}; }
    // Target anchored x of the slot at a position among the shown slots.
    float SlotX(int position) const { return _containerSpacing + _containerOffset * static_cast<float>(position); }
    // Nearest slot position to x in content space (halves to the even one), in [0, max].
    int NearestSlotPosition(float contentX, int max) const;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    const std::vector<Ref<PuzzlePieceContainer>>& Containers() const { return _containers; }
    RectTransform* Content() const;
    ScrollRect* Scroll() const { return _scrollRect.Get(); }
    float ContainerWidth() const { return _containerWidth; }
    float ContainerHeight() const { return _containerHeight; }
    float ContainerSpacing() const { return _containerSpacing; }
    float ContainerOffset() const { return _containerOffset; }
    bool IsDragStarted() const { return _dragStarted; }
    int CountShownWithPiece() const;

private:
    std::vector<Ref<PuzzlePieceContainer>> ShownWithPieceAfter(const PuzzlePieceContainer& slot, bool bySibling) const;

    Ref<ScrollRect> _scrollRect;
    Ref<ContentSizeFitter> _fitter;
    Ref<HorizontalLayoutGroup> _layout;
    Ref<PuzzlePieceContainer> _pieceContainer;
    PuzzlePieceTweenData _tweenData;
    float _containerWidth = 0.0f;
    float _containerHeight = 0.0f;
    float _containerSpacing = 0.0f;
    float _containerOffset = 0.0f;
    Ref<PuzzlePieceContainer> _startDraggedContainer;
    bool _dragStarted = false;
    std::vector<Ref<PuzzlePieceContainer>> _containers;
};

}  // namespace jigsaw
