// RectOf: the RectTransform of a UI object or of one of its components. UI objects are created with
// one (Scene::CreateUIObject), so the cast holds for them; calling it on a plain object is a bug.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"

namespace jigsaw {

inline RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.GetTransform()); }
inline RectTransform& RectOf(Component& component) { return static_cast<RectTransform&>(component.GetTransform()); }

}  // namespace jigsaw
