// A small seeded generator (SplitMix64) of our own, so the generated content is identical on every
// standard library and machine for the same seed.
#pragma once

#include <cstdint>

namespace jigsaw::tools {

class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}

    uint64_t NextU64() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    // Uniform integer in [0, n); n > 0.
    int Int(int n) { return static_cast<int>((NextU64() >> 33) % static_cast<uint64_t>(n)); }
    bool Chance(float p) { return Value() < p; }

private:
    uint64_t _state;
};

// Derives an independent seed from a text and a number (FNV-1a), so each picture has its own stream.
inline uint64_t SeedFrom(const char* text, uint64_t salt = 0) {
    uint64_t h = 1469598103934665603ull ^ salt;
    for (const char* p = text; *p; ++p) {
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace jigsaw::tools
