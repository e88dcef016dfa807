// Horizontal cells that come to rest centred on the nearest one: after a drag ends and the scroll
// area has slowed down, the content eases to centre that cell and reports it as selected. Cells are
// the content's active children (laid out by a horizontal layout group). Cells away from the centre
// can be drawn smaller. Put it on the object with the ScrollRect.
#pragma once

#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/core/UiEvent.h"
#include "platform/ui/events/EventHandlers.h"

namespace jigsaw {

class ScrollRect;
class RectTransform;

class SnappingList : public UiBehaviour, public IBeginDragHandler, public IEndDragHandler {
public:
    UiEvent<int> onSelectedChanged;

    int SelectedIndex() const { return _selected; }
    // The cell nearest the viewport's centre right now.
    int CenterIndex() const;
    int CellCount() const;
    void SnapTo(int index, bool animate = true);
    bool IsSnapping() const { return _snapping; }

    float SnapDuration() const { return _snapDuration; }
    void SetSnapDuration(float s) { _snapDuration = s; }
    // Below this speed (canvas units per second) the list stops gliding and snaps.
    void SetSnapSpeed(float s) { _snapSpeed = s; }
    // Scale of a cell half a viewport away from the centre or further; 1 keeps all cells the same.
    void SetUnselectedScale(float s) { _unselectedScale = s; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* Cell(int index) const;
    float CellOffsetFromCenter(const RectTransform& cell) const;
    void ApplyScales();

    int _selected = 0;
    bool _settling = false;
    bool _snapping = false;
    float _snapFrom = 0, _snapTo = 0, _snapElapsed = 0;
    int _snapTarget = 0;
    float _snapDuration = 0.25f;
    float _snapSpeed = 250.0f;
    float _unselectedScale = 1.0f;
};

}  // namespace jigsaw
