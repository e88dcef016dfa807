// The strip of the pieces tray: a scroll area whose content holds one slot per piece, in a row along the
// bottom edge or in a column at the side. The layout group places the slots while nobody touches them;
// a push or a pull switches scrolling and layout off and slides the slots by hand, then hands them back
// to the layout. It also decides whether a drag on the strip scrolls it or pulls a piece out
// (DragStarted). Positions "along" the strip grow from its start (left edge, or top edge of a column).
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
class HorizontalOrVerticalLayoutGroup;
class ScrollRect;
class VerticalLayoutGroup;

enum class TrayAxis { Row, Column };

class PuzzlePiecesListScrollView : public UiBehaviour,
                                   public IBeginDragHandler,
                                   public IDragHandler,
                                   public IEndDragHandler {
public:
    using PieceFilter = std::function<bool(const PuzzlePiece&)>;

    // A piece is to be pulled out of this slot.
    Event<PuzzlePieceContainer*> DragStarted;

    // Takes the strip's parts (a row and a column layout, one of them on at a time); reads the slot's
    // length along the strip and the spacing once, here. Starts as a row.
    void Init(ScrollRect& scrollRect, ContentSizeFitter& fitter, HorizontalLayoutGroup& row, VerticalLayoutGroup& column,
              PuzzlePieceContainer& pieceContainer, const PuzzlePieceTweenData& tweenData);
    // Turns the strip into a row or a column: slots, pieces in them and the scroll direction follow at
    // once (a slide in progress is cut short to its end).
    void SetAxis(TrayAxis axis);
    TrayAxis Axis() const { return _axis; }
    bool IsColumn() const { return _axis == TrayAxis::Column; }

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

    // Where a piece sits in its slot: the middle of the slot's body. Slots are laid out by their
    // starting edge, and a press counts for a slot from that edge over its length, so the piece covers
    // exactly the part of the strip that picks it.
    Vector3 PieceLocalPosition() const;
    // Target distance along the strip of the slot at a position among the shown slots.
    float SlotX(int position) const { return _containerSpacing + _containerOffset * static_cast<float>(position); }
    // Nearest slot position to a distance along the content (halves to the even one), in [0, max].
    int NearestSlotPosition(float contentX, int max) const;
    // A point in the content's (or the strip's) local space: how far along the strip, and how far off its
    // middle line across it.
    float Along(Vector3 local) const { return IsColumn() ? -local.y : local.x; }
    float Across(Vector3 local) const { return IsColumn() ? local.x : local.y; }
    // A slot's distance along the strip, from its anchored position.
    float SlotAlong(const PuzzlePieceContainer& slot) const;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    const std::vector<Ref<PuzzlePieceContainer>>& Containers() const { return _containers; }
    RectTransform* Content() const;
    ScrollRect* Scroll() const { return _scrollRect.Get(); }
    // The slot's length along the strip and its breadth across it.
    float ContainerWidth() const { return _containerWidth; }
    float ContainerHeight() const { return _containerHeight; }
    float ContainerSpacing() const { return _containerSpacing; }
    float ContainerOffset() const { return _containerOffset; }
    bool IsDragStarted() const { return _dragStarted; }
    int CountShownWithPiece() const;

private:
    std::vector<Ref<PuzzlePieceContainer>> ShownWithPieceAfter(const PuzzlePieceContainer& slot, bool bySibling) const;
    HorizontalOrVerticalLayoutGroup* Layout() const;
    // Anchored position of a slot moved to this distance along the strip.
    Vector2 AtAlong(const RectTransform& rect, float along) const;
    // Size and pivot of a slot for the current axis.
    void ShapeSlot(RectTransform& rect) const;

    Ref<ScrollRect> _scrollRect;
    Ref<ContentSizeFitter> _fitter;
    Ref<HorizontalLayoutGroup> _row;
    Ref<VerticalLayoutGroup> _column;
    TrayAxis _axis = TrayAxis::Row;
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
