// tween/: the tween library. Tweens animate values over time with eases, delays and loops; a Sequence
// lays tweens and callbacks out on a timeline. Create them through Tweens (Tweens.h). Every tween is
// updated once per frame by the TweenManager, after the tasks (SceneManager::RunUpdate), on scaled time
// unless SetUpdate(true). A tween starts at 0 in the frame it was created in, so a 0.5 s tween created in
// frame N ends in frame N + 30 at 60 frames per second.
//
// A Tween is a weak handle: every call is safe, and does nothing, once the tween has ended.
#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

namespace jigsaw {

class Object;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    // Not yet completed or killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds of one loop, or of all loops with the delay (infinite for endless loops).
    float Duration(bool includeLoops = true) const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: unscaled time, so it runs on while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    // The tween dies with its target (OnKill runs, nothing touches the dead target) and is found by
    // Tweens::Kill(target). Without a target it ends when the scene active at its creation is unloaded.
    Tween& SetTarget(const Object& target);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // complete = true jumps to the end and runs OnComplete first; OnKill runs in both cases.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

protected:
    std::shared_ptr<TweenCore> Lock() const { return _core.lock(); }
    // The core, when it may still be changed: alive and not owned by a sequence.
    std::shared_ptr<TweenCore> Editable(const char* what) const;

private:
    friend class Sequence;
    std::weak_ptr<TweenCore> _core;
};

}  // namespace jigsaw
