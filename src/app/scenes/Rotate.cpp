/*
 * Composes a wrapped yaw angle onto the rotation captured in Start, so frame steps do not pile up
 * in the quaternion itself.
 */
#include "app/scenes/Rotate.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace jigsaw {

void Rotate::Start() { _startRotation = GetTransform().LocalRotation(); }

void Rotate::Update() {
    _angle = std::fmod(_angle + DegreesPerSecond * Time::DeltaTime(), 360.0f);
    GetTransform().SetLocalRotation(_startRotation * Quaternion::AngleAxis(_angle, {0, 1, 0}));
}

}  // namespace jigsaw
