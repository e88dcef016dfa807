// Bounds the memory the host tool's workers use at once: a job asks for the most its picture will
// take (sized from the file's header) before decoding it and waits while the others hold too much.
// A job larger than the whole budget still runs, alone, so no picture is refused for its size.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace jigsaw::tools {

class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t bytes) : _limit(bytes) {}

    class Hold {
    public:
        Hold(MemoryBudget& budget, std::size_t bytes) : _budget(&budget), _bytes(bytes) {}
        Hold(Hold&& other) noexcept : _budget(other._budget), _bytes(other._bytes) { other._budget = nullptr; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;
        ~Hold() {
            if (_budget != nullptr) _budget->Release(_bytes);
        }

    private:
        MemoryBudget* _budget;
        std::size_t _bytes;
    };

    // Blocks until bytes fit (or nothing else is held).
    Hold Acquire(std::size_t bytes);
    std::size_t Limit() const { return _limit; }

private:
    void Release(std::size_t bytes);

    std::mutex _mutex;
    std::condition_variable _freed;
    std::size_t _limit;
    std::size_t _used = 0;
};

}  // namespace jigsaw::tools
