/*
 * Runs each unfinished task as a branch in the awaiting task's runner and, once no branch is
 * running, takes the results in argument order.
 */
#include "platform/tasks/WhenAll.h"

#include "platform/tasks/TaskRunner.h"

namespace jigsaw {

namespace detail {

WhenAllAwaiter::~WhenAllAwaiter() {
    for (const auto& b : _branches) b->Detach();
}

void WhenAllAwaiter::StartBranches(TaskContext& parent) {
    _branches.reserve(_tasks.size());
    for (Task<>& t : _tasks) {
        // Empty and already finished tasks get no branch; await_resume still takes the result of a
        // finished one.
        if (!t._h || t._h.done()) continue;
        _branches.push_back(parent.Runner().StartBranch(t._h, t._h.promise(), parent.Owner()));
    }
}

bool WhenAllAwaiter::AllEnded() const {
    for (const auto& b : _branches) {
        if (b->IsRunning()) return false;
    }
    return true;
}

void WhenAllAwaiter::await_resume() {
    for (Task<>& t : _tasks) {
        if (t._h && t._h.done()) t._h.promise().TakeResult();  // rethrows a failure
    }
}

}  // namespace detail

// The awaiter keeps a reference to tasks, which lives in this coroutine's frame.
Task<> WhenAll(std::vector<Task<>> tasks) { co_await detail::WhenAllAwaiter(tasks); }

}  // namespace jigsaw
