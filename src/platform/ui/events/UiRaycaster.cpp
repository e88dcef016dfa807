/*
 * Finds the topmost raycast target under a screen point by walking canvases front to back and
 * searching each one's hierarchy depth first. The first hit ends the search, so the visiting order
 * alone decides what covers what. Nested canvases are searched from their own place in the sorted
 * list, not as part of their parent canvas.
 */
#include "platform/ui/events/UiRaycaster.h"

#include <algorithm>

#include "platform/scene/RectTransform.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/UiScreen.h"

namespace jigsaw {

namespace {

bool LocalPoint(const RectTransform& rt, Vector2 screen, Vector2& local) {
    const Vector3 world = UiScreen::Current().ScreenToWorldPoint(screen, rt.Position().z);
    const Vector3 p = rt.InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

// Sorts a copy, leaving the active canvas list in its own order. The static buffer is refilled on
// each call, so an earlier result does not outlast the next call.
std::vector<Canvas*>& SortedCanvases() {
    static std::vector<Canvas*> list;
    list.assign(Canvas::ActiveCanvases().begin(), Canvas::ActiveCanvases().end());
    std::sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() > b->SortingOrder();
        if (a->SortingDepth() != b->SortingDepth()) return a->SortingDepth() < b->SortingDepth();
        return a->CreationOrder() > b->CreationOrder();
    });
    return list;
}

}  // namespace

bool UiRaycaster::Raycast(Vector2 screenPoint, RaycastResult& out) {
    out = RaycastResult{};
    for (Canvas* canvas : SortedCanvases()) {
        if (!canvas->IsRaycasterEnabled() || !canvas->IsVisible()) continue;
        // The search of a nested canvas starts at its own node and would miss a CanvasGroup
        // further up, so that is asked here.
        if (!canvas->IsRootCanvas() && !CanvasGroup::AllowsRaycasts(canvas->GetGameObject())) continue;
        if (HitNode(canvas->GetRectTransform(), screenPoint, true, out)) return true;
    }
    return false;
}

bool UiRaycaster::HitNode(RectTransform& rt, Vector2 screen, bool isOwnRoot, RaycastResult& out) {
    GameObject& go = rt.GetGameObject();
    if (!go.IsActiveInHierarchy() || go.IsDestroying()) return false;
    Graphic* graphic = nullptr;
    bool mask = false;
    const auto& components = go.Components();
    for (size_t i = 1; i < components.size(); ++i) {
        auto* ui = dynamic_cast<UiBehaviour*>(components[i].get());
        if (ui == nullptr || !ui->IsEnabled() || ui->IsDestroying()) continue;
        const std::uint8_t roles = ui->Roles();
        // A canvas met below the starting node has its own entry in the sorted list; descending
        // into it here would ignore its sorting order.
        if ((roles & UiBehaviour::RoleCanvas) != 0 && !isOwnRoot) return false;
        if ((roles & UiBehaviour::RoleCanvasGroup) != 0 && !static_cast<CanvasGroup*>(ui)->IsBlockingRaycasts()) {
            return false;
        }
        if ((roles & UiBehaviour::RoleGraphic) != 0 && graphic == nullptr) graphic = static_cast<Graphic*>(ui);
        if ((roles & UiBehaviour::RoleMask) != 0) mask = true;
    }
    Vector2 local;
    bool haveLocal = false;
    // Tested before the children so that a point outside the mask rules out the whole subtree. The
    // local point is reused for this node's own test.
    if (mask) {
        haveLocal = LocalPoint(rt, screen, local);
        if (!rt.GetRect().Contains(local)) return false;
    }
    // Without a mask, children are searched even when the point is outside this rectangle, so a
    // child that sticks out can still be hit.
    for (int i = rt.ChildCount() - 1; i >= 0; --i) {
        if (auto* child = dynamic_cast<RectTransform*>(&rt.GetChild(i))) {
            if (HitNode(*child, screen, false, out)) return true;
        }
    }
    if (graphic == nullptr || !graphic->IsRaycastTarget()) return false;
    if (!haveLocal) LocalPoint(rt, screen, local);
    if (!rt.GetRect().Contains(local) || !graphic->IsRaycastLocationValid(local)) return false;
    out.gameObject = &go;
    out.screenPosition = screen;
    out.worldPosition = rt.TransformPoint({local.x, local.y, 0});
    return true;
}

}  // namespace jigsaw
