// Sizes its own rectangle to its minimum or preferred layout size (a list content growing with its rows).
#pragma once

#include "platform/ui/layout/LayoutController.h"
#include "platform/ui/layout/LayoutInterfaces.h"

namespace jigsaw {

class ContentSizeFitter : public LayoutController, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return _horizontal; }
    FitMode VerticalFit() const { return _vertical; }
    void SetHorizontalFit(FitMode m);
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);

    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace jigsaw
