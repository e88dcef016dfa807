#include "platform/ui/layout/LayoutUtility.h"

#include <climits>

#include "platform/scene/GameObject.h"
#include "platform/ui/layout/LayoutInterfaces.h"

namespace jigsaw {

namespace {

template <class Getter>
float LayoutProperty(const RectTransform& rect, Getter get, float fallback) {
    float value = fallback;
    int bestPriority = INT_MIN;
    const auto& components = rect.GetGameObject().Components();
    for (size_t i = 1; i < components.size(); ++i) {
        const Component* c = components[i].get();
        if (!c->IsEnabled() || c->IsDestroying()) continue;
        const auto* e = dynamic_cast<const ILayoutElement*>(c);
        if (e == nullptr) continue;
        const int priority = e->LayoutPriority();
        if (priority < bestPriority) continue;
        const float v = get(*e);
        if (v < 0) continue;
        if (priority > bestPriority) {
            value = v;
            bestPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float pref = axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                                 : LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    const float min = GetMinSize(rect, axis);
    return pref > min ? pref : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    const auto& components = rect.GetGameObject().Components();
    for (size_t i = 1; i < components.size(); ++i) {
        const Component* c = components[i].get();
        if (!c->IsEnabled() || c->IsDestroying()) continue;
        const auto* ig = dynamic_cast<const ILayoutIgnorer*>(c);
        if (ig != nullptr && ig->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace jigsaw
