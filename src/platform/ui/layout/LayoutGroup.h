// Base of the layout groups: padding, child alignment, the children taking part, and the totals it
// reports as a layout element itself. Switching a group off freezes its children where they are;
// LayOutOnce lays them out a single time even while it is off.
#pragma once

#include <vector>

#include "platform/scene/RectTransform.h"
#include "platform/ui/core/TextAnchor.h"
#include "platform/ui/layout/LayoutController.h"
#include "platform/ui/layout/LayoutInterfaces.h"

namespace jigsaw {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public LayoutController, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset Padding() const { return _padding; }
    void SetPadding(RectOffset p);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a);

    void LayOutOnce();

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }

protected:
    // The active children that do not ignore layout; refreshed at the start of each pass.
    void CollectChildren();
    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return _totalMin[axis]; }
    float TotalPreferred(int axis) const { return _totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return _totalFlexible[axis]; }
    float PaddingOnAxis(int axis) const { return axis == 0 ? _padding.Horizontal() : _padding.Vertical(); }
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Anchors the child to the top-left and places it pos from that corner; size < 0 keeps its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
    std::vector<RectTransform*> _rectChildren;  // only meaningful during a layout pass
};

}  // namespace jigsaw
