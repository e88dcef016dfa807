/*
 * Advances an angle by speed times unscaled frame time and writes it as the object's local z
 * rotation.
 */
#include "platform/ui/skin/Spinner.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace jigsaw {

void Spinner::Update() {
    // The wrap keeps the float small and keeps its sign: -358 - 5 becomes -3.
    _angle = std::fmod(_angle + _speed * Time::UnscaledDeltaTime(), 360.0f);
    GetTransform().SetLocalEulerAngles({0, 0, _angle});
}

}  // namespace jigsaw
