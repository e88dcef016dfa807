// Factories of the tween library and kills by target.
//
//   Tweens::Move(piece, home, 0.3f).SetEase(Ease::OutBack).OnComplete([ref] { ... });
//   Sequence s = Tweens::Sequence();
//   s.Append(Tweens::Scale(panel, 1.0f, 0.3f)).Join(fade).AppendInterval(0.2f).AppendCallback(done);
//   Tweens::DelayedCall(0.45f, [ref] { ... }, true);   // real time: runs while the game is paused
//   Tweens::Kill(piece);                                // every tween on the piece's object
//
// Transform tweens target their transform; getter/setter tweens have no target until SetTarget.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace jigsaw {

class Object;
class Transform;
class RectTransform;

class Tweens {
public:
    // World position, local position, local scale.
    static Tween Move(Transform& transform, Vector3 to, float duration);
    static Tween LocalMove(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, float to, float duration) { return Scale(transform, {to, to, to}, duration); }
    static Tween AnchorPos(RectTransform& transform, Vector2 to, float duration);
    static Tween AnchorPosX(RectTransform& transform, float x, float duration);

    // From the getter's value when the tween starts to `to`: material floats and colours, opacities.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                    T to, float duration) {
        return Make(std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), to), duration);
    }
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
        return To<float>(std::move(getter), std::move(setter), to, duration);
    }
    static Tween Color(std::function<jigsaw::Color()> getter, std::function<void(jigsaw::Color)> setter,
                       jigsaw::Color to, float duration) {
        return To<jigsaw::Color>(std::move(getter), std::move(setter), to, duration);
    }
    // A value from one end to the other, handed to onUpdate each frame.
    template <class T>
    static Tween Value(T from, std::type_identity_t<T> to, float duration,
                       std::type_identity_t<std::function<void(T)>> onUpdate) {
        return Make(std::make_unique<ValuePlugin<T>>(from, to, std::move(onUpdate)), duration);
    }
    // Calls back after the delay; the returned tween can be killed, and its OnComplete is free for the caller.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);
    static jigsaw::Sequence Sequence();

    // Kills the tweens targeting the object (for a GameObject, also those on its components).
    static int Kill(const Object& target, bool complete = false) {
        return TweenManager::Get().KillTarget(target, complete);
    }
    static bool IsTweening(const Object& target) { return TweenManager::Get().IsTweening(target); }
    static int KillAll(bool complete = false) { return TweenManager::Get().KillAll(complete); }

private:
    static Tween Make(std::unique_ptr<TweenPlugin> plugin, float duration);
};

}  // namespace jigsaw
