#include "bench/soak/ResidentMemory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace jigsaw::soak {

namespace {

std::int64_t ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    }
    return -1;
}

}  // namespace

MemorySample SampleMemory() {
    MemorySample sample;
    sample.residentKb = ResidentKb();
    const struct mallinfo2 info = mallinfo2();
    sample.heapInUseKb = static_cast<std::int64_t>((info.uordblks + info.hblkhd) / 1024);
    return sample;
}

}  // namespace jigsaw::soak
