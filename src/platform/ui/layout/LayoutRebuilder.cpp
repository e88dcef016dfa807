/*
 * Keeps the list of dirty layout roots and the registered controllers in one shared state, and
 * runs the layout passes. A mark climbs to the topmost connected group and is stored once.
 * RebuildDirty adds controllers whose signature changed, then lays out each live, active root
 * through ForceRebuildLayoutImmediate. That function alternates Calculate and Control, horizontal
 * before vertical.
 */
#include "platform/ui/layout/LayoutRebuilder.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/layout/LayoutController.h"
#include "platform/ui/layout/LayoutInterfaces.h"

namespace jigsaw {

namespace {

struct RebuilderState {
    std::vector<Ref<RectTransform>> dirty;
    std::vector<Ref<RectTransform>> working;
    std::vector<LayoutController*> controllers;
    int rebuilds = 0;
};

RebuilderState& State() {
    static RebuilderState s;
    return s;
}

bool Usable(const Component& c) { return c.IsEnabled() && !c.IsDestroying() && c.GetGameObject().IsActiveInHierarchy(); }

bool HasActiveLayoutGroup(const RectTransform& rt) {
    const auto& components = rt.GetGameObject().Components();
    for (size_t i = 1; i < components.size(); ++i) {
        if (Usable(*components[i]) && dynamic_cast<const ILayoutGroup*>(components[i].get()) != nullptr) return true;
    }
    return false;
}

template <class F>
void ForEachUsable(const RectTransform& rt, F&& f) {
    const auto& components = rt.GetGameObject().Components();
    for (size_t i = 1; i < components.size(); ++i) {
        if (Usable(*components[i])) f(*components[i]);
    }
}

// Inputs bottom-up: children first, so a group can sum them.
void Calculate(RectTransform& rt, bool horizontal) {
    if (!rt.GetGameObject().IsActiveInHierarchy()) return;
    bool hasElement = false;
    ForEachUsable(rt, [&](Component& c) { hasElement |= dynamic_cast<ILayoutElement*>(&c) != nullptr; });
    // The walk ends at a rectangle with neither an element nor a group, so whatever lies below it
    // gets no inputs from this pass.
    if (!hasElement && !HasActiveLayoutGroup(rt)) return;
    for (int i = 0; i < rt.ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&rt.GetChild(i))) Calculate(*child, horizontal);
    }
    ForEachUsable(rt, [&](Component& c) {
        if (auto* e = dynamic_cast<ILayoutElement*>(&c)) {
            horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
        }
    });
}

// Control top-down: a rectangle's own fitter first, then its groups, then the children.
void Control(RectTransform& rt, bool horizontal) {
    if (!rt.GetGameObject().IsActiveInHierarchy()) return;
    bool any = false;
    auto run = [&](bool selfControllers) {
        ForEachUsable(rt, [&](Component& c) {
            auto* ctl = dynamic_cast<ILayoutController*>(&c);
            if (ctl == nullptr) return;
            if ((dynamic_cast<ILayoutSelfController*>(&c) != nullptr) != selfControllers) return;
            any = true;
            horizontal ? ctl->SetLayoutHorizontal() : ctl->SetLayoutVertical();
        });
    };
    // A fitter may resize this very rectangle, and groups divide its size among the children, so
    // they must see the final value.
    run(true);
    run(false);
    // Without a controller here the descent stops; a layout nested below such a rectangle is a
    // root of its own.
    if (!any) return;
    for (int i = 0; i < rt.ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&rt.GetChild(i))) Control(*child, horizontal);
    }
}

// Climbs as long as the direct parent has an active group. For a leaf inside a row inside a column
// the root is the column; a plain rectangle in between breaks the chain, and the root stays below
// it.
RectTransform& LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    for (Transform* p = rect.Parent(); p != nullptr; p = p->Parent()) {
        auto* prt = dynamic_cast<RectTransform*>(p);
        if (prt == nullptr || !HasActiveLayoutGroup(*prt)) break;
        root = prt;
    }
    return *root;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform& root = LayoutRoot(rect);
    auto& dirty = State().dirty;
    for (const auto& r : dirty) {
        if (r.Get() == &root) return;
    }
    dirty.emplace_back(&root);
}

void LayoutRebuilder::CalculateInputs(RectTransform& rect, bool horizontal) { Calculate(rect, horizontal); }

void LayoutRebuilder::ApplyControl(RectTransform& rect, bool horizontal) { Control(rect, horizontal); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    // Counted before the passes start, so PassId already has its new value while elements compute
    // their inputs.
    ++State().rebuilds;
    Calculate(rect, true);
    Control(rect, true);
    Calculate(rect, false);
    Control(rect, false);
}

bool LayoutRebuilder::HasDirty() { return !State().dirty.empty(); }

void LayoutRebuilder::RebuildDirty() {
    RebuilderState& s = State();
    for (LayoutController* c : s.controllers) {
        // Catches changes nobody marked, such as a resized rectangle or an added child.
        if (c->Signature() != c->LastSignature()) MarkLayoutForRebuild(c->GetRectTransform());
    }
    // A rebuild may mark more (a fitter resizing a parent's child); settle in a few rounds.
    for (int round = 0; round < 4 && !s.dirty.empty(); ++round) {
        // Marks made during the rebuild land in the other list, so the one being walked is not
        // changed underneath the loop.
        s.working.swap(s.dirty);
        s.dirty.clear();
        // Parents before children: a parent's rebuild covers any nested root.
        std::sort(s.working.begin(), s.working.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
            const int da = a ? a->Depth() : 0, db = b ? b->Depth() : 0;
            return da < db;
        });
        for (const auto& r : s.working) {
            // Roots that are gone or inactive are passed over, and their marks are not kept for
            // later.
            if (RectTransform* rt = r.Get(); rt != nullptr && rt->GetGameObject().IsActiveInHierarchy()) {
                ForceRebuildLayoutImmediate(*rt);
            }
        }
        s.working.clear();
    }
    // Taken after the rounds, so sizes set by the layout itself do not look like a change next
    // time.
    for (LayoutController* c : s.controllers) c->RememberSignature();
    // Marks left after the fourth round are dropped, which keeps layouts that keep marking each
    // other from rebuilding in every call.
    s.dirty.clear();
}

void LayoutRebuilder::Register(LayoutController* controller) {
    auto& list = State().controllers;
    // A second entry would make each pass compute the same signature twice.
    if (std::find(list.begin(), list.end(), controller) == list.end()) list.push_back(controller);
}

void LayoutRebuilder::Unregister(LayoutController* controller) { std::erase(State().controllers, controller); }

int LayoutRebuilder::RebuildCount() { return State().rebuilds; }

// Registered controllers and the rebuild count stay as they are.
void LayoutRebuilder::Reset() {
    State().dirty.clear();
}

}  // namespace jigsaw
