// platform/services/ owns the small services: deferred main-thread calls, in-app review, notification
// channels, the social start-up, opening web pages and device information. On desktop most only log.
#pragma once

#include <functional>
#include <vector>

namespace jigsaw {

// Calls kept for later on the main thread. RunPending runs only what was queued before it started,
// so a call that queues another never runs it in the same pass (no re-entrant completions).
class CallQueue {
public:
    using Call = std::function<void()>;

    void Post(Call call);
    void RunPending();
    void Clear();
    bool IsEmpty() const { return _pending.empty(); }
    size_t PendingCount() const { return _pending.size(); }

private:
    std::vector<Call> _pending;
    std::vector<Call> _running;  // reused each pass, so a steady frame allocates nothing
};

}  // namespace jigsaw
