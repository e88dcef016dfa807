// Finds a UI object by name anywhere under a transform (itself included), shown or hidden.
#pragma once

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace jigsaw::test {

inline GameObject* FindUnder(Transform& t, const std::string& name) {
    if (t.GetGameObject().Name() == name) return &t.GetGameObject();
    for (int i = 0; i < t.ChildCount(); ++i) {
        if (GameObject* go = FindUnder(t.GetChild(i), name)) return go;
    }
    return nullptr;
}

}  // namespace jigsaw::test
