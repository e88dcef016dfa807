/*
 * Gives a component its object's RectTransform by a checked cast, throwing std::logic_error when
 * the object has another kind of transform.
 */
#include "platform/ui/core/UiBehaviour.h"

#include <stdexcept>

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"

namespace jigsaw {

RectTransform& UiBehaviour::GetRectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    if (rt == nullptr) throw std::logic_error("UI component \"" + Name() + "\" needs an object made by CreateUIObject");
    return *rt;
}

}  // namespace jigsaw
