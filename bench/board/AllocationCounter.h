// Counts heap allocations made through operator new in the benchmark binary (main thread use), so a
// benchmark can report allocations per step.
#pragma once

#include <cstddef>

namespace jigsaw::bench {

std::size_t AllocationCount();

}  // namespace jigsaw::bench
