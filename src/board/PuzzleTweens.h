// Value animations the board needs before the tween library exists: a float eased out-quad from one
// value to another, reported every frame. Run it as a task owned by the animated object's component.
// TODO(tweens): replace with the tween library once it lands.
#pragma once

#include <functional>

#include "platform/tasks/Task.h"

namespace jigsaw {

Task<> TweenValue(float from, float to, float duration, std::function<void(float)> onUpdate);

}  // namespace jigsaw
