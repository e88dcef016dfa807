/*
 * Gathers the kernel's resident figures from /proc and malloc's own totals into one sample, all in
 * kilobytes.
 */
#include "bench/soak/ResidentMemory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace jigsaw::soak {

namespace {

std::int64_t StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        // From "VmRSS:   123456 kB" this returns 123456: stoll skips the leading blanks and stops
        // at the unit.
        if (line.rfind(key, 0) == 0) return std::stoll(line.substr(key.size()));
    }
    return -1;
}

}  // namespace

MemorySample SampleMemory() {
    MemorySample sample;
    sample.residentKb = StatusKb("VmRSS");
    sample.peakResidentKb = StatusKb("VmHWM");
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out the blocks malloc maps directly, so hblkhd adds them.
    sample.heapInUseKb = static_cast<std::int64_t>((info.uordblks + info.hblkhd) / 1024);
    return sample;
}

void ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";  // resets the peak resident size to the current one
}

}  // namespace jigsaw::soak
