// Owns the running tweens and updates them once per frame. One per process; tweens die with their
// target, or, without one, with the scene that was active when they were created.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace jigsaw {

class Object;
class Scene;

class TweenManager {
public:
    static TweenManager& Get();

    // Takes a new tween; it starts at 0 in this frame's update.
    void Add(std::shared_ptr<TweenCore> tween);
    // Advances every playing tween by the frame's scaled or unscaled delta time.
    void Update();

    // Kills the tweens whose target is the object, or a component of it when it is a GameObject.
    int KillTarget(const Object& target, bool complete);
    bool IsTweening(const Object& target) const;
    int KillAll(bool complete);
    // A scene was torn down: its tweens and those of destroyed targets end now.
    void OnSceneCleared(const Scene& scene);

    // Tweens still playing or waiting (sequences count once).
    size_t ActiveCount() const;
    void RequestCompact();

private:
    TweenManager() = default;
    void Step(TweenCore& tween, float delta);
    void Compact();
    static bool Matches(const TweenCore& tween, const Object& target, bool byObject);

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    std::vector<std::shared_ptr<TweenCore>> _graveyard;  // reused: no allocation per frame
    int _iterating = 0;  // loops over _tweens in progress; compaction waits for them
    bool _compacting = false;
    bool _needsCompact = false;
};

}  // namespace jigsaw
