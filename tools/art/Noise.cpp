/*
 * Shuffles the numbers 0 to 255 by seed into the table that noise lookups hash through.
 */
#include "tools/art/Noise.h"

#include <numeric>
#include <utility>

#include "tools/core/Rng.h"

namespace jigsaw::tools {

Noise::Noise(uint64_t seed) {
    std::iota(_perm.begin(), _perm.end(), 0);
    Rng rng(seed);
    for (int i = 255; i > 0; --i) std::swap(_perm[i], _perm[rng.Int(i + 1)]);
}

}  // namespace jigsaw::tools
