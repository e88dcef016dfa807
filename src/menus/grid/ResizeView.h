// A square view that takes the grid's tile size when it is created: width and height, minimum and
// preferred, all the grid size of the tiles per row.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class LayoutElement;

class ResizeView : public Component {
public:
    Ref<LayoutElement> layoutElement;
    float viewHeight = 516;

    // Sizes the view to side (Awake does it with the grid size).
    void Resize(float side);

protected:
    void Awake() override;
};

}  // namespace jigsaw
