/*
 * Answers what size an object wants by asking the enabled layout elements among its components.
 * The highest priority with a non-negative value wins, the larger value wins a tie, and 0 is the
 * result when none has an opinion. Groups use GetSizes to measure children and IsIgnored to leave
 * some out.
 */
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
        // Lower priorities are dropped before the getter runs, which spares a possibly costly size
        // computation.
        if (priority < bestPriority) continue;
        const float v = get(*e);
        // Must come before the priority is recorded, or an element without an opinion would shut
        // out lower ones: -1 at priority 1 and 80 at priority 0 give 80.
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
    // Preferred never falls below min, so callers can interpolate from min up to preferred.
    return pref > min ? pref : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

// Gives the same results as the three separate getters, but walks the components and casts them
// once instead of once per property.
void LayoutUtility::GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible) {
    // Each property has its own winner, so min may come from one element and preferred from
    // another. An offer of 50 at priority 0 loses to 20 at priority 1, while at equal priority 50
    // wins.
    struct Best {
        float value = 0;
        int priority = INT_MIN;
        void Offer(float v, int p) {
            if (v < 0 || p < priority) return;
            if (p > priority || v > value) value = v;
            priority = p;
        }
    } bestMin, bestPreferred, bestFlexible;
    const auto& components = rect.GetGameObject().Components();
    for (size_t i = 1; i < components.size(); ++i) {
        const Component* c = components[i].get();
        if (!c->IsEnabled() || c->IsDestroying()) continue;
        const auto* e = dynamic_cast<const ILayoutElement*>(c);
        if (e == nullptr) continue;
        const int p = e->LayoutPriority();
        bestMin.Offer(axis == 0 ? e->MinWidth() : e->MinHeight(), p);
        bestPreferred.Offer(axis == 0 ? e->PreferredWidth() : e->PreferredHeight(), p);
        bestFlexible.Offer(axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight(), p);
    }
    min = bestMin.value;
    // Uses the final min, so it has to follow the whole scan.
    preferred = bestPreferred.value > min ? bestPreferred.value : min;
    flexible = bestFlexible.value;
}

// One enabled ignorer that says yes is enough; a disabled one has no effect, so its object takes
// part in the layout again.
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
