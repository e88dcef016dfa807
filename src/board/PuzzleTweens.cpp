/*
 * Each frame adds its time and reports the eased value, ending with t at 1; a duration of zero or
 * less reports nothing.
 */
#include "board/PuzzleTweens.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/tasks/Awaiters.h"

namespace jigsaw {

Task<> TweenValue(float from, float to, float duration, std::function<void(float)> onUpdate) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        const float t = duration > 0.0f ? Mathf::Clamp01(elapsed / duration) : 1.0f;
        // At half the time, t = 0.5 gives 0.75 of the way.
        onUpdate(Mathf::LerpUnclamped(from, to, t * (2.0f - t)));
    }
}

}  // namespace jigsaw
