// The state of one tween behind its handles: settings, target, callbacks and the timeline.
// Internal to the tween library; game code uses Tween, Sequence and Tweens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenPlugin.h"

namespace jigsaw {

class Object;
class Scene;

enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    virtual ~TweenCore();

    // Delay plus every loop; infinite for endless loops.
    double Span() const;
    bool IsTargetLost() const { return hasTarget && targetLife.expired(); }
    void SetTarget(const Object& target);

    // Puts the tween at `time` seconds of its own timeline (delay included); true once at its end.
    bool Goto(double time);
    void GotoEnd();
    // Inside a sequence: Goto plus the tween's own update and complete callbacks.
    void GotoNested(double time);
    // Inside a sequence: it has passed its end (and run OnComplete) since it last went back.
    bool IsNestedDone() const { return _completeFired; }
    // Runs OnComplete first when asked; then OnKill (nested tweens first). Safe to call twice.
    void Kill(bool complete);
    // Natural end: OnComplete, then the kill.
    void Finish();
    void RunUpdateCallback();

    // Settings.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;

    // Lifetime: with a target the tween lives as long as the target; without, as long as its scene.
    bool hasTarget = false;
    std::weak_ptr<const void> targetLife;
    std::uint64_t targetId = 0;
    std::uint64_t targetObjectId = 0;  // the target's GameObject, for kills by object
    const Scene* ownerScene = nullptr;

    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // State.
    double elapsed = 0.0;
    std::int64_t createdFrame = 0;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;

protected:
    bool IsForward(std::int64_t loop) const { return loopType != LoopType::Yoyo || loop % 2 == 0; }
    // Progress within a loop as [0, 1], mirrored on the way back of a yoyo.
    double LoopProgress(std::int64_t loop, double position) const;
    virtual void Startup() {}
    virtual void Render(std::int64_t loop, double position) = 0;
    virtual void KillNested() {}

private:
    bool _completeFired = false;  // nested: OnComplete once per pass through the end
};

// Tweens one value through a plugin; a tweener without a plugin only keeps time (intervals, delays).
class TweenerCore final : public TweenCore {
public:
    explicit TweenerCore(std::unique_ptr<TweenPlugin> plugin) : _plugin(std::move(plugin)) {}

protected:
    void Startup() override;
    void Render(std::int64_t loop, double position) override;

private:
    std::unique_ptr<TweenPlugin> _plugin;
};

// Runs tweens and callbacks laid out on a timeline.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    void Insert(double at, std::shared_ptr<TweenCore> tween);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(double seconds);
    double lastStart = 0.0;  // where Join puts the next tween

protected:
    void Render(std::int64_t loop, double position) override;
    void KillNested() override;

private:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
    };
    // Brings the children from one local time to another, in the direction of travel.
    void Move(double from, double to, bool fireCallbacks);
    void Add(Item item);

    std::vector<Item> _items;  // by start time, then insertion order
    std::int64_t _lastLoop = 0;
    double _lastLocal = -1.0;  // before the start, so callbacks at 0 fire
};

}  // namespace jigsaw
