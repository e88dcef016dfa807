// Seeded gradient noise and its fractal sums, the texture behind most pictures.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace jigsaw::tools {

class Noise {
public:
    explicit Noise(uint64_t seed);

    // Gradient noise in about [-1, 1], period 256.
    float At(float x, float y) const {
        const float fx = std::floor(x), fy = std::floor(y);
        const int ix = static_cast<int>(fx) & 255, iy = static_cast<int>(fy) & 255;
        const float dx = x - fx, dy = y - fy;
        const float u = Fade(dx), v = Fade(dy);
        const int a = _perm[ix] + iy, b = _perm[(ix + 1) & 255] + iy;
        const float n00 = Grad(_perm[a & 255], dx, dy), n10 = Grad(_perm[b & 255], dx - 1, dy);
        const float n01 = Grad(_perm[(a + 1) & 255], dx, dy - 1), n11 = Grad(_perm[(b + 1) & 255], dx - 1, dy - 1);
        const float nx0 = n00 + u * (n10 - n00), nx1 = n01 + u * (n11 - n01);
        return 1.41f * (nx0 + v * (nx1 - nx0));
    }

    // Fractal sum of `octaves` layers, each at twice the frequency and `gain` times the amplitude.
    float Fbm(float x, float y, int octaves, float gain = 0.5f) const {
        float sum = 0, amp = 1, norm = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += amp * At(x, y);
            norm += amp;
            amp *= gain;
            // A rotation between octaves hides the grid.
            const float nx = 1.6f * x - 1.2f * y + 17.3f, ny = 1.2f * x + 1.6f * y + 5.1f;
            x = nx;
            y = ny;
        }
        return sum / norm;
    }

    // Sharp-crested fractal sum in [0, 1], for mountain ridges.
    float Ridged(float x, float y, int octaves) const {
        float sum = 0, amp = 0.5f, norm = 0;
        for (int i = 0; i < octaves; ++i) {
            const float n = 1.0f - std::fabs(At(x, y));
            sum += amp * n * n;
            norm += amp;
            amp *= 0.5f;
            const float nx = 1.6f * x - 1.2f * y + 3.7f, ny = 1.2f * x + 1.6f * y + 9.2f;
            x = nx;
            y = ny;
        }
        return sum / norm;
    }

private:
    static float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static float Grad(int hash, float x, float y) {
        switch (hash & 7) {
            case 0: return x + y;
            case 1: return x - y;
            case 2: return -x + y;
            case 3: return -x - y;
            case 4: return x;
            case 5: return -x;
            case 6: return y;
            default: return -y;
        }
    }
    std::array<int, 256> _perm{};
};

}  // namespace jigsaw::tools
