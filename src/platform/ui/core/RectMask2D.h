// Clips the drawing and the hit testing of its children to its own rectangle (scroll viewports).
#pragma once

#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class RectMask2D : public UiBehaviour {
public:
    std::uint8_t Roles() const override { return RoleMask; }
};

}  // namespace jigsaw
