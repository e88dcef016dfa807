/*
 * Decides whether an object may be interacted with or hit by walking from it up through its
 * ancestors and letting each enabled group on the way refuse.
 */
#include "platform/ui/core/CanvasGroup.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace jigsaw {

namespace {

template <class F>
bool AllGroupsAllow(const GameObject& object, F&& allows) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const auto* g = t->GetGameObject().GetComponent<CanvasGroup>();
        // A disabled group is passed over whole, so its ignore-parents flag does not end the walk
        // either.
        if (g == nullptr || !g->IsEnabled()) continue;
        if (!allows(*g)) return false;
        if (g->IsIgnoringParentGroups()) return true;
    }
    return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return AllGroupsAllow(object, [](const CanvasGroup& g) { return g.IsInteractable(); });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    return AllGroupsAllow(object, [](const CanvasGroup& g) { return g.IsBlockingRaycasts(); });
}

}  // namespace jigsaw
