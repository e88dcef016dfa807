// The two sides of layout: elements report min / preferred / flexible sizes (a negative value means
// "no opinion"), controllers set the sizes and positions of rectangles. Layout runs per axis: inputs
// bottom-up, then control top-down, horizontal first, so heights can depend on widths.
#pragma once

namespace jigsaw {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Among an object's elements the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its own rectangle (ContentSizeFitter); runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {};

// Controls its children's rectangles (layout groups).
class ILayoutGroup : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace jigsaw
