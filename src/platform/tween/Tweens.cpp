/*
 * Builds tweens and hands back weak handles to them. The transform factories wrap a getter and a
 * setter in a plugin, Make turns it into a timed core held by the manager, and SetTarget then ties
 * that core to the transform's life. Sequences go to the manager the same way but carry no plugin,
 * and a delayed call is a sequence of an interval and a callback.
 */
#include "platform/tween/Tweens.h"

#include "platform/scene/RectTransform.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace jigsaw {

namespace {

// A getter/setter pair on a transform that does nothing once the transform is gone.
template <class T, class Get, class Set>
std::unique_ptr<TweenPlugin> OnTransform(T& transform, Get get, Set set, auto to) {
    Ref<T> ref(transform);
    using V = decltype(to);
    return std::make_unique<ValuePlugin<V>>(
        [ref, get]() -> V {
            T* t = ref.Get();
            return t != nullptr ? get(*t) : V{};
        },
        [ref, set](V v) {
            if (T* t = ref.Get()) set(*t, v);
        },
        to);
}

}  // namespace

Tween Tweens::Make(std::unique_ptr<TweenPlugin> plugin, float duration) {
    auto core = std::make_shared<TweenerCore>(std::move(plugin));
    // A negative or NaN duration fails the comparison and becomes 0.
    core->duration = duration > 0.0f ? duration : 0.0f;
    // Taken before the move below empties core. The handle is weak, so holding it does not keep
    // the tween alive.
    Tween handle{std::weak_ptr<TweenCore>(core)};
    TweenManager::Get().Add(std::move(core));
    return handle;
}

Tween Tweens::Move(Transform& transform, Vector3 to, float duration) {
    return Make(OnTransform(
                    transform, [](Transform& t) { return t.Position(); },
                    [](Transform& t, Vector3 v) { t.SetPosition(v); }, to),
                duration)
        .SetTarget(transform);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 to, float duration) {
    return Make(OnTransform(
                    transform, [](Transform& t) { return t.LocalPosition(); },
                    [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, to),
                duration)
        .SetTarget(transform);
}

Tween Tweens::Scale(Transform& transform, Vector3 to, float duration) {
    return Make(OnTransform(
                    transform, [](Transform& t) { return t.LocalScale(); },
                    [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, to),
                duration)
        .SetTarget(transform);
}

Tween Tweens::AnchorPos(RectTransform& transform, Vector2 to, float duration) {
    return Make(OnTransform(
                    transform, [](RectTransform& t) { return t.AnchoredPosition(); },
                    [](RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); }, to),
                duration)
        .SetTarget(transform);
}

// The setter reads y afresh on each write, so other code may move y meanwhile: if y changes from 0
// to 20 while x is on its way to 100, the next writes keep the 20.
Tween Tweens::AnchorPosX(RectTransform& transform, float x, float duration) {
    return Make(OnTransform(
                    transform, [](RectTransform& t) { return t.AnchoredPosition().x; },
                    [](RectTransform& t, float v) { t.SetAnchoredPosition({v, t.AnchoredPosition().y}); }, x),
                duration)
        .SetTarget(transform);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    // The qualifier is needed because inside this class Sequence names the factory method.
    jigsaw::Sequence s = Sequence();
    s.AppendInterval(seconds).AppendCallback(std::move(callback));
    s.SetUpdate(ignoreTimeScale);
    return s;
}

jigsaw::Sequence Tweens::Sequence() {
    auto core = std::make_shared<SequenceCore>();
    jigsaw::Sequence handle{std::weak_ptr<TweenCore>(core)};
    TweenManager::Get().Add(std::move(core));
    return handle;
}

}  // namespace jigsaw
