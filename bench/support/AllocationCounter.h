// Counts global allocations in the benchmark binary (operator new is replaced there), so a benchmark
// can report how many allocations one iteration made.
#pragma once

#include <cstdint>

namespace jigsaw::bench {

std::uint64_t AllocationCount();

}  // namespace jigsaw::bench
