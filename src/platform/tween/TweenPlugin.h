// How a tweener reads its start value and writes eased values: a getter and setter pair over a value type.
#pragma once

#include <functional>
#include <utility>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace jigsaw {

class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    // Reads the start value; called when the tween starts (after its delay).
    virtual void Capture() = 0;
    // Writes the value at eased progress t (may leave [0, 1] for overshooting eases).
    virtual void Apply(float t) = 0;
};

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color TweenLerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

template <class T>
class ValuePlugin final : public TweenPlugin {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    // From the getter's value at the start to `to`.
    ValuePlugin(Getter getter, Setter setter, T to) : _getter(std::move(getter)), _setter(std::move(setter)), _to(to) {}
    // From a fixed value.
    ValuePlugin(T from, T to, Setter setter) : _setter(std::move(setter)), _from(from), _to(to) {}

    void Capture() override {
        if (_getter) _from = _getter();
    }
    void Apply(float t) override {
        if (_setter) _setter(TweenLerp(_from, _to, t));
    }

private:
    Getter _getter;
    Setter _setter;
    T _from{};
    T _to;
};

}  // namespace jigsaw
