/*
 * Keeps a mutex-guarded count of held bytes that callers wait on.
 */
#include "tools/host/MemoryBudget.h"

namespace jigsaw::tools {

MemoryBudget::Hold MemoryBudget::Acquire(std::size_t bytes) {
    std::unique_lock lock(_mutex);
    _freed.wait(lock, [&] { return _used == 0 || _used + bytes <= _limit; });
    _used += bytes;
    return Hold(*this, bytes);
}

void MemoryBudget::Release(std::size_t bytes) {
    {
        std::lock_guard lock(_mutex);
        _used -= bytes;
    }
    // Wakes every waiter, since they want different amounts and a single one woken might still not
    // fit.
    _freed.notify_all();
}

}  // namespace jigsaw::tools
