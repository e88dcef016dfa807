// Easing curves of the tween library: t in [0, 1] to eased progress (the Back curves overshoot).
#pragma once

namespace jigsaw {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

struct Easing {
    static float Evaluate(Ease ease, float t);
};

}  // namespace jigsaw
