#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace jigsaw {

namespace {
// Frame times are sums of float steps; this absorbs their rounding so loops end on the expected frame.
constexpr double kTimeTolerance = 1e-5;

// A failing callback must not stop the other tweens or the frame: log and carry on.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Tween {} failed: {}", what, e.what());
    } catch (...) {
        Log::Error("Tween {} failed", what);
    }
}

void Call(const std::function<void()>& callback, const char* what) {
    if (callback) Guarded(what, callback);
}

}  // namespace

TweenCore::~TweenCore() = default;

double TweenCore::Span() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

void TweenCore::SetTarget(const Object& target) {
    hasTarget = true;
    targetLife = target.LifeToken();
    targetId = target.InstanceId();
    const auto* component = dynamic_cast<const Component*>(&target);
    targetObjectId = component != nullptr ? component->GetGameObject().InstanceId() : target.InstanceId();
}

double TweenCore::LoopProgress(std::int64_t loop, double position) const {
    double u = duration > 0.0f ? std::clamp(position / duration, 0.0, 1.0) : 1.0;
    if (!IsForward(loop)) u = 1.0 - u;
    return u;
}

bool TweenCore::Goto(double time) {
    const double t = time - delay;
    if (t < 0.0) {
        if (started) Render(0, 0.0);  // rewound before the start by a parent sequence
        return false;
    }
    if (!started) {
        started = true;
        Startup();
    }
    if (duration <= 0.0f) {
        Render(std::max(loops, 1) - 1, 0.0);
        return true;
    }
    const double k = std::floor((t + kTimeTolerance) / duration);
    if (loops >= 0 && k >= loops) {
        Render(loops - 1, duration);
        return true;
    }
    Render(static_cast<std::int64_t>(k), std::max(0.0, t - k * duration));
    return false;
}

void TweenCore::GotoEnd() {
    if (loops >= 0) {
        Goto(Span());
        return;
    }
    if (!started) {
        started = true;
        Startup();
    }
    Render(0, duration);  // endless: the end of a forward loop
}

void TweenCore::GotoNested(double time) {
    const bool end = Goto(time);
    if (started && !IsTargetLost()) Call(onUpdate, "OnUpdate");
    if (!end) {
        _completeFired = false;
    } else if (!_completeFired) {
        _completeFired = true;
        Call(onComplete, "OnComplete");
    }
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete && !completed) {
        GotoEnd();
        completed = true;
        Call(onComplete, "OnComplete");
        if (killed) return;  // OnComplete killed it
    }
    killed = true;
    KillNested();
    Call(onKill, "OnKill");
}

void TweenCore::Finish() {
    if (killed) return;
    completed = true;
    Call(onComplete, "OnComplete");
    Kill(false);
}

void TweenCore::RunUpdateCallback() { Call(onUpdate, "OnUpdate"); }

void TweenerCore::Startup() {
    if (_plugin && !IsTargetLost()) Guarded("start", [&] { _plugin->Capture(); });
}

void TweenerCore::Render(std::int64_t loop, double position) {
    if (!_plugin || IsTargetLost()) return;  // never touch a destroyed target
    const float eased = Easing::Evaluate(ease, static_cast<float>(LoopProgress(loop, position)));
    Guarded("update", [&] { _plugin->Apply(eased); });
}

void SequenceCore::Add(Item item) {
    // After every item that starts at or before it: equal starts keep their insertion order.
    auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                               [](double s, const Item& i) { return s < i.start; });
    _items.insert(at, std::move(item));
}

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
    at = std::max(0.0, at);
    duration = std::max(duration, static_cast<float>(at + tween->Span()));
    lastStart = at;
    Add(Item{at, std::move(tween), {}});
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    duration = std::max(duration, static_cast<float>(at));
    Add(Item{at, nullptr, std::move(callback)});
}

void SequenceCore::AppendInterval(double seconds) { duration += static_cast<float>(std::max(0.0, seconds)); }

void SequenceCore::Render(std::int64_t loop, double position) {
    const double u = LoopProgress(loop, position);
    // Exact ends, whatever the ease's rounding, so that callbacks at the very end fire.
    const double local = u <= 0.0 ? 0.0 : (u >= 1.0 ? duration : duration * Easing::Evaluate(ease, static_cast<float>(u)));
    if (loop != _lastLoop) {
        // Finish the old loop in its direction, then start the new one where it begins.
        const bool wasForward = IsForward(_lastLoop);
        Move(_lastLocal, wasForward ? duration : 0.0, true);
        if (loopType == LoopType::Restart) {
            Move(duration, 0.0, false);
            _lastLocal = -1.0;
        } else {
            _lastLocal = wasForward ? duration : 0.0;
        }
        _lastLoop = loop;
    }
    Move(_lastLocal, local, true);
    _lastLocal = local;
}

void SequenceCore::Move(double from, double to, bool fireCallbacks) {
    if (to >= from) {
        for (size_t i = 0; i < _items.size() && !killed; ++i) {
            Item& item = _items[i];
            if (item.start > to) break;
            if (!item.tween) {
                if (fireCallbacks && item.start > from) Call(item.callback, "callback");
                continue;
            }
            const double span = item.tween->Span();
            const double end = item.start + span;
            if (end < from || (end <= from && item.tween->IsNestedDone())) continue;
            item.tween->GotoNested(std::min(to - item.start, span));
        }
        return;
    }
    // Backwards (yoyo, rewind): later items first, so that earlier ones have the last word.
    for (size_t i = _items.size(); i-- > 0 && !killed;) {
        Item& item = _items[i];
        if (item.start > from) continue;
        if (!item.tween) {
            if (fireCallbacks && item.start >= to) Call(item.callback, "callback");
            continue;
        }
        const double span = item.tween->Span();
        if (!item.tween->started || item.start + span < to) continue;  // not reached, or wholly before
        item.tween->GotoNested(std::min(to - item.start, span));
    }
}

void SequenceCore::KillNested() {
    for (Item& item : _items) {
        if (item.tween) item.tween->Kill(false);
    }
}

}  // namespace jigsaw
