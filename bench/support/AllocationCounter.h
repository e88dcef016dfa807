// Counts global allocations in the benchmark binary (operator new is replaced there), so a benchmark
// can report how many allocations one iteration made.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace jigsaw::bench {

std::uint64_t AllocationCount();

// Runs frame warmUp times untimed (every view made, buffers at their size), then once per benchmark
// iteration; the allocations a timed frame made, on average.
template <class Frame>
double AllocationsPerFrame(benchmark::State& state, int warmUp, Frame&& frame) {
    for (int i = 0; i < warmUp; ++i) frame();
    const std::uint64_t before = AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const std::uint64_t allocations = AllocationCount() - before;
    return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace jigsaw::bench
