/*
 * Ties a controller to the rebuilder: it registers while enabled, marks its layout root on
 * changes, and supplies a hash that RebuildDirty compares with the remembered one.
 */
#include "platform/ui/layout/LayoutController.h"

#include <bit>

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace jigsaw {

void LayoutController::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

std::uint64_t LayoutController::Signature() const {
    const RectTransform& rt = GetRectTransform();
    const Vector2 size = rt.Size();
    std::uint64_t h = (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(size.x)) << 32) ^
                      std::bit_cast<std::uint32_t>(size.y);
    for (int i = 0; i < rt.ChildCount(); ++i) {
        const GameObject& child = rt.GetChild(i).GetGameObject();
        // Flipping the id's bits makes switching a child on or off change the hash; multiplying
        // after each child makes their order count too.
        const std::uint64_t id = child.IsActiveSelf() ? child.InstanceId() : ~child.InstanceId();
        h = (h ^ id) * 0x100000001b3ull;
    }
    return h;
}

void LayoutController::OnEnable() {
    LayoutRebuilder::Register(this);
    SetDirty();
}

void LayoutController::OnDisable() {
    // The rebuilder holds a plain pointer, so the entry must not outlive the controller.
    LayoutRebuilder::Unregister(this);
    SetDirty();
}

}  // namespace jigsaw
