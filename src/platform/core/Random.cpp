/*
 * Produces repeatable random numbers from one state of four words that all callers share. Value,
 * both Range overloads and Rotation draw through Next, so an added or reordered draw changes all
 * that follows for the same seed.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace jigsaw {

void Random::InitState(int seed) {
    // Spread the seed over the four words with the usual 1812433253 recurrence.
    std::uint32_t x = static_cast<std::uint32_t>(seed);
    for (auto& word : s_state.s) {
        word = x;
        x = 1812433253u * (x ^ (x >> 30)) + 1u;
    }
    // From an all-zero state Next would return 0 for ever.
    if ((s_state.s[0] | s_state.s[1] | s_state.s[2] | s_state.s[3]) == 0) s_state.s[0] = 1;
}

std::uint32_t Random::Next() {
    std::uint32_t t = s_state.s[0] ^ (s_state.s[0] << 11);
    s_state.s[0] = s_state.s[1];
    s_state.s[1] = s_state.s[2];
    s_state.s[2] = s_state.s[3];
    s_state.s[3] = s_state.s[3] ^ (s_state.s[3] >> 19) ^ t ^ (t >> 8);
    return s_state.s[3];
}

float Random::Value() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The difference is taken in 64 bits because max - min can exceed an int. Range(3, 8) has span
    // 5, so the remainder 0 to 4 gives 3 to 7.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Quaternion Random::Rotation() {
    // Shoemake's method from three uniform numbers.
    const float u1 = Value(), u2 = Value() * 2.0f * Mathf::PI, u3 = Value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

}  // namespace jigsaw
