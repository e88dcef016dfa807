/*
 * Reads and changes a tween's core through a weak handle, locking it for each call and doing
 * nothing when it is gone. Delay and loops can be set only before the start. Kill, Pause and Play
 * go through Editable, which refuses killed and nested tweens, while ease, time source, target and
 * callbacks can be set as long as the core exists.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace jigsaw {

bool Tween::IsActive() const {
    const auto c = Lock();
    // A killed core can still exist while something holds a reference to it, so a successful lock
    // alone does not mean active.
    return c && !c->killed;
}

bool Tween::IsPlaying() const {
    const auto c = Lock();
    return c && !c->killed && !c->paused;
}

float Tween::Duration(bool includeLoops) const {
    const auto c = Lock();
    if (!c) return 0.0f;
    // A 2 s tween with a 0.5 s delay and 3 loops gives 6.5 with loops and 2 without.
    return includeLoops ? static_cast<float>(c->Span()) : c->duration;
}

std::shared_ptr<TweenCore> Tween::Editable(const char* what) const {
    auto c = Lock();
    if (!c || c->killed) return nullptr;
    if (c->nested) {
        Log::Warning("Tween: {} ignored on a tween inside a sequence", what);
        return nullptr;
    }
    return c;
}

Tween& Tween::SetEase(Ease ease) {
    if (const auto c = Lock()) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Fixed once started, because the playing position is the time less the delay and would jump.
    // Negative values and NaN become 0.
    if (const auto c = Lock(); c && !c->started) c->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (const auto c = Lock(); c && !c->started) {
        // Any negative count is stored as -1 and 0 as 1, so -3 loops for ever and 0 plays once.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (const auto c = Lock()) c->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (const auto c = Lock()) c->SetTarget(target);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // Replaces the earlier callback rather than adding to it, as OnComplete and OnKill also do.
    if (const auto c = Lock()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (const auto c = Lock()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (const auto c = Lock()) c->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (const auto c = Editable("Kill")) {
        // The local reference keeps the core alive while its callbacks run; the manager is asked
        // to compact only afterwards.
        c->Kill(complete);
        TweenManager::Get().RequestCompact();
    }
}

void Tween::Pause() {
    if (const auto c = Editable("Pause")) c->paused = true;
}

void Tween::Play() {
    if (const auto c = Editable("Play")) c->paused = false;
}

}  // namespace jigsaw
