// Base of the toolkit's components. Roles let the canvas walk classify a component with one cast.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace jigsaw {

class RectTransform;

class UiBehaviour : public Component {
public:
    enum Role : std::uint8_t { RoleNone = 0, RoleGraphic = 1, RoleCanvasGroup = 2, RoleMask = 4, RoleCanvas = 8 };

    virtual std::uint8_t Roles() const { return RoleNone; }
    // The object's RectTransform; UI components live on UI objects only.
    RectTransform& GetRectTransform() const;
};

}  // namespace jigsaw
