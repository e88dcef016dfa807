// What the process holds right now: resident memory as the kernel counts it (VmRSS) and the heap's
// bytes in use as malloc counts them, so a soak tells memory the game keeps from pages malloc keeps.
#pragma once

#include <cstdint>

namespace jigsaw::soak {

struct MemorySample {
    std::int64_t residentKb = 0;  // VmRSS from /proc/self/status; -1 when it cannot be read
    std::int64_t heapInUseKb = 0;  // malloc's allocated bytes (mallinfo2)
    std::int64_t peakResidentKb = 0;  // VmHWM: the most resident since the start or the last ResetPeak
};

MemorySample SampleMemory();
// Starts the peak (VmHWM) again from what is resident now.
void ResetPeak();

}  // namespace jigsaw::soak
