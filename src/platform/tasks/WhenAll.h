// co_await WhenAll(a, b, ...) or WhenAll(vector): runs the tasks side by side in the awaiting task's
// ownership and resumes it once all have ended; the first failure (in argument order) is rethrown.
#pragma once

#include <memory>
#include <vector>

#include "platform/tasks/Task.h"

namespace jigsaw {

namespace detail {

class WhenAllAwaiter final : public Waiter {
public:
    explicit WhenAllAwaiter(std::vector<Task<>>& tasks) : _tasks(tasks) {}
    // The branches' frames go with the awaiting frame; their contexts must not resume them afterwards.
    ~WhenAllAwaiter();
    WhenAllAwaiter(const WhenAllAwaiter&) = delete;
    WhenAllAwaiter& operator=(const WhenAllAwaiter&) = delete;

    bool await_ready() const noexcept { return _tasks.empty(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        TaskContext& parent = ContextOf(h);
        StartBranches(parent);
        if (AllEnded()) return false;
        parent.Suspend(h, *this);
        return true;
    }
    void await_resume();
    bool IsReady() override { return AllEnded(); }

private:
    void StartBranches(TaskContext& parent);
    bool AllEnded() const;

    std::vector<Task<>>& _tasks;
    std::vector<std::shared_ptr<TaskContext>> _branches;
};

}  // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks);

template <class... Rest>
Task<> WhenAll(Task<> first, Rest... rest) {
    std::vector<Task<>> tasks;
    tasks.reserve(1 + sizeof...(rest));
    tasks.push_back(std::move(first));
    (tasks.push_back(std::move(rest)), ...);
    return WhenAll(std::move(tasks));
}

}  // namespace jigsaw
