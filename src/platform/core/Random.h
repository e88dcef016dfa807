// The one shared seedable generator (xorshift128), deterministic for a seed.
#pragma once

#include <cstdint>

#include "platform/core/Quaternion.h"

namespace jigsaw {

class Random {
public:
    static void InitState(int seed);
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Integer in [min, max), max excluded; min when the range is empty.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // A uniformly distributed rotation.
    static Quaternion Rotation();

    struct State {
        std::uint32_t s[4];
    };
    static State GetState() { return s_state; }
    static void SetState(State state) { s_state = state; }

private:
    static std::uint32_t Next();
    static inline State s_state{{123456789u, 362436069u, 521288629u, 88675123u}};
};

}  // namespace jigsaw
