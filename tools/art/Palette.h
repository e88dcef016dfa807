// Colour ramps the painters pick from: a handful of stops sampled smoothly along [0, 1].
#pragma once

#include <cmath>
#include <initializer_list>
#include <vector>

#include "tools/image/Color.h"

namespace jigsaw::tools {

class Palette {
public:
    Palette() = default;
    Palette(std::initializer_list<uint32_t> hexStops) {
        for (uint32_t h : hexStops) _stops.push_back(Rgb::Hex(h));
    }

    int Size() const { return static_cast<int>(_stops.size()); }
    const Rgb& operator[](int i) const { return _stops[static_cast<size_t>(i) % _stops.size()]; }
    // Smooth ramp through the stops, t clamped to [0, 1].
    Rgb Ramp(float t) const {
        const float x = std::fmin(std::fmax(t, 0.0f), 1.0f) * static_cast<float>(_stops.size() - 1);
        const int i = std::min(static_cast<int>(x), static_cast<int>(_stops.size()) - 2);
        float f = x - static_cast<float>(i);
        f = f * f * (3 - 2 * f);
        return Mix(_stops[i], _stops[i + 1], f);
    }
    // The same ramp wrapped around, t taken modulo 1, for cyclic colouring.
    Rgb Cycle(float t) const {
        const float n = static_cast<float>(_stops.size());
        float x = (t - std::floor(t)) * n;
        const int i = static_cast<int>(x) % static_cast<int>(_stops.size());
        float f = x - std::floor(x);
        f = f * f * (3 - 2 * f);
        return Mix(_stops[i], _stops[(i + 1) % _stops.size()], f);
    }

private:
    std::vector<Rgb> _stops;
};

}  // namespace jigsaw::tools
