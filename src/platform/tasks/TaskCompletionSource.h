// A result delivered by a callback, awaitable from a task. The platform services report completions
// through main-thread callbacks; wrap them like this:
//
//   TaskCompletionSource<FileResult> done;
//   files.ReadAsync(path, [done](FileResult r) mutable { done.SetResult(std::move(r)); });
//   FileResult r = co_await done.GetTask();
//
// Copies share one state. The first SetResult or SetException wins; later ones are ignored with a warning.
// The awaiting task takes the value (moved out), so one task awaits a given source.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

namespace detail {

template <class T>
struct CompletionState {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr failure;
};

template <>
struct CompletionState<void> {
    bool done = false;
    std::exception_ptr failure;
};

inline bool MarkCompleted(bool& done) {
    if (done) {
        Log::Warning("TaskCompletionSource: completed twice; the second result is ignored");
        return false;
    }
    done = true;
    return true;
}

}  // namespace detail

template <class T = void>
class TaskCompletionSource {
public:
    bool IsDone() const { return _state->done; }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool SetResult(U value) {
        if (!detail::MarkCompleted(_state->done)) return false;
        _state->value.emplace(std::move(value));
        return true;
    }
    bool SetResult()
        requires std::is_void_v<T>
    {
        return detail::MarkCompleted(_state->done);
    }
    bool SetException(std::exception_ptr failure) {
        if (!detail::MarkCompleted(_state->done)) return false;
        _state->failure = std::move(failure);
        return true;
    }

    // Ends when the source is completed; returns the value or rethrows the failure.
    Task<T> GetTask() const { return Wait(_state); }

private:
    using State = detail::CompletionState<T>;

    static Task<T> Wait(std::shared_ptr<State> state) {
        co_await Until([&state] { return state->done; });
        if (state->failure) std::rethrow_exception(state->failure);
        if constexpr (!std::is_void_v<T>) co_return std::move(*state->value);
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace jigsaw
