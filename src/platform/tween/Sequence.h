// A tween made of tweens and callbacks on a timeline. Build it in the frame it is created, before it
// starts: tweens added to it leave the manager and play only as part of it (their own delays and loops
// count; endless loops are cut to one). Sequences default to a linear ease.
#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace jigsaw {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}

    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    // The sequence core when it may still be built.
    SequenceCore* Building(const char* what) const;
    void Place(double at, const Tween& tween);
};

}  // namespace jigsaw
