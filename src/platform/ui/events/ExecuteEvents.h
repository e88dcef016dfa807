// Finding the receiver of an event and delivering it; a failing handler is logged and skipped.
#pragma once

#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace jigsaw::ExecuteEvents {

template <class H>
bool CanHandle(const GameObject& go) {
    if (!go.IsActiveInHierarchy() || go.IsDestroying()) return false;
    const auto& components = go.Components();
    for (size_t i = 1; i < components.size(); ++i) {
        const Component* c = components[i].get();
        if (c->IsEnabled() && !c->IsDestroying() && dynamic_cast<const H*>(c) != nullptr) return true;
    }
    return false;
}

// The nearest object from start up to the root that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start != nullptr ? &start->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
        if (CanHandle<H>(t->GetGameObject())) return &t->GetGameObject();
    }
    return nullptr;
}

// Calls f on every enabled H of the object; true when there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& f) {
    if (go == nullptr || !go->IsActiveInHierarchy()) return false;
    bool any = false;
    const auto& components = go->Components();
    for (size_t i = 1; i < components.size(); ++i) {  // index loop: handlers may add components
        Component* c = components[i].get();
        if (!c->IsEnabled() || c->IsDestroying()) continue;
        H* h = dynamic_cast<H*>(c);
        if (h == nullptr) continue;
        any = true;
        try {
            f(*h);
        } catch (const std::exception& ex) {
            Log::Error("UI event handler on \"{}\" failed: {}", go->Name(), ex.what());
        }
    }
    return any;
}

template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& f) {
    GameObject* target = GetEventHandler<H>(start);
    if (target != nullptr) Execute<H>(target, f);
    return target;
}

}  // namespace jigsaw::ExecuteEvents
