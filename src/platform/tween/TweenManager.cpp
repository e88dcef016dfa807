/*
 * Advances the list of running tweens once a frame and drops the ended ones. Update gives each
 * playing tween its time step through Step, which moves it along its timeline, runs its callbacks
 * and finishes it at the end. Callbacks can add or kill tweens in the middle of a loop, so a
 * killed tween keeps its place in the list, and a counter of running loops holds Compact back
 * until the outermost one is done.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw {

namespace {
constexpr int kMaxCompactRounds = 8;
}  // namespace

TweenManager& TweenManager::Get() {
    // Never destroyed: scenes torn down at exit still report to it.
    static TweenManager* const instance = new TweenManager();
    return *instance;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    tween->createdFrame = Time::FrameCount();
    tween->ownerScene = &SceneManager::Get().ActiveScene();
    _tweens.push_back(std::move(tween));
}

void TweenManager::Update() {
    const std::int64_t frame = Time::FrameCount();
    ++_iterating;
    // Index loop: callbacks may create tweens (they start in this pass, at 0) or kill others.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        TweenCore& t = *_tweens[i];
        if (t.killed || t.nested) continue;
        // Tested before the pause, so a paused tween whose target is gone still ends.
        if (t.IsTargetLost()) {
            t.Kill(false);
            continue;
        }
        if (t.paused) continue;
        const float delta = t.createdFrame == frame ? 0.0f : (t.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        const std::shared_ptr<TweenCore> keep = _tweens[i];
        Step(*keep, delta);
    }
    --_iterating;
    // Set on each pass, so entries whose flags changed without a request are swept as well.
    _needsCompact = true;
    Compact();
}

void TweenManager::Step(TweenCore& t, float delta) {
    t.elapsed += delta;
    // Elapsed time may run past the end; the clamp puts the last step exactly on it. With a span
    // of 0.5, 0.48 plus 0.033 gives 0.513 and Goto gets 0.5. An endless tween has an infinite span
    // and is not clamped.
    const bool end = t.Goto(std::min(t.elapsed, t.Span()));
    if (t.killed) return;  // a sequence callback ended it
    if (t.started) t.RunUpdateCallback();
    // The update callback may have killed the tween, so the flag is read again.
    if (!t.killed && end) t.Finish();
}

bool TweenManager::Matches(const TweenCore& t, const Object& target, bool byObject) {
    if (t.killed || t.nested || !t.hasTarget) return false;
    return t.targetId == target.InstanceId() || (byObject && t.targetObjectId == target.InstanceId());
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    const bool byObject = dynamic_cast<const GameObject*>(&target) != nullptr;
    int killed = 0;
    ++_iterating;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        if (!Matches(*_tweens[i], target, byObject)) continue;
        const std::shared_ptr<TweenCore> keep = _tweens[i];
        keep->Kill(complete);
        ++killed;
    }
    --_iterating;
    if (killed > 0) RequestCompact();
    return killed;
}

bool TweenManager::IsTweening(const Object& target) const {
    const bool byObject = dynamic_cast<const GameObject*>(&target) != nullptr;
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const std::shared_ptr<TweenCore>& t) { return Matches(*t, target, byObject); });
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    ++_iterating;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i]->killed || _tweens[i]->nested) continue;
        const std::shared_ptr<TweenCore> keep = _tweens[i];
        keep->Kill(complete);
        ++killed;
    }
    --_iterating;
    RequestCompact();
    return killed;
}

void TweenManager::OnSceneCleared(const Scene& scene) {
    ++_iterating;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        TweenCore& t = *_tweens[i];
        if (t.killed || t.nested) continue;
        // Where there is a target it alone decides: such a tween survives the clearing of its
        // scene as long as the target lives.
        if (t.hasTarget ? t.IsTargetLost() : t.ownerScene == &scene) {
            const std::shared_ptr<TweenCore> keep = _tweens[i];
            keep->Kill(false);
        }
    }
    --_iterating;
    RequestCompact();
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<TweenCore>& t) {
        return !t->killed && !t->nested;
    }));
}

void TweenManager::RequestCompact() {
    _needsCompact = true;
    Compact();
}

void TweenManager::Compact() {
    if (_iterating > 0 || _compacting) return;  // _needsCompact stays set
    _compacting = true;
    // Destructors run below can ask for compaction again; that inner call returns at once but
    // leaves the flag set, which brings another round. A flag still set after the last round waits
    // for the next call.
    for (int round = 0; round < kMaxCompactRounds && _needsCompact; ++round) {
        _needsCompact = false;
        size_t kept = 0;
        for (size_t i = 0; i < _tweens.size(); ++i) {
            std::shared_ptr<TweenCore>& t = _tweens[i];
            if (t->killed || t->nested) {
                _graveyard.push_back(std::move(t));
            } else {
                // Survivors slide down in order: with B killed in A, B, C, C moves to slot 1 and
                // the resize to 2 cuts off the emptied tail.
                if (kept != i) _tweens[kept] = std::move(t);
                ++kept;
            }
        }
        _tweens.resize(kept);
        // Releasing callbacks runs destructors of what they captured, which may touch tweens again.
        for (size_t i = 0; i < _graveyard.size(); ++i) _graveyard[i].reset();
        _graveyard.clear();
    }
    _compacting = false;
}

}  // namespace jigsaw
