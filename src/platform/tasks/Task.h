// tasks/: frame-scheduled work written as C++20 coroutines. A Task is lazy: it runs once it is started by
// an owner (Component::StartTask, Scene::StartTask) or awaited by another task. Started tasks are resumed
// by their scene's TaskRunner once per frame, after the Update pass; see TaskRunner.h for the rules.
//
//   Task<> Blink(Ref<SpriteRenderer> r) {
//       for (int i = 0; i < 3; ++i) { r->SetEnabled(false); co_await Seconds(0.1f); r->SetEnabled(true); }
//   }
//
// Write tasks as free functions or member functions, never as capturing lambdas: the lambda object dies
// before the task resumes.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/tasks/TaskContext.h"
#include "platform/tasks/TaskFwd.h"

namespace jigsaw {

namespace detail {

class WhenAllAwaiter;

class PromiseBase {
public:
    std::suspend_always initial_suspend() noexcept { return {}; }

    // Hands control back to the awaiting parent, or tells the context that the whole task has ended.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            if (p._continuation) return p._continuation;
            if (p._context != nullptr) p._context->OnRootFinished(p._failure);
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _failure = std::current_exception(); }

    TaskContext* _context = nullptr;
    std::coroutine_handle<> _continuation;
    std::exception_ptr _failure;
};

template <class T>
class Promise : public PromiseBase {
public:
    Task<T> get_return_object() noexcept;
    template <class U>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    T TakeResult() {
        if (_failure) std::rethrow_exception(_failure);
        return std::move(*_value);
    }

private:
    std::optional<T> _value;
};

template <>
class Promise<void> : public PromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeResult() {
        if (_failure) std::rethrow_exception(_failure);
    }
};

// The context of the coroutine that is suspending; awaiters use it to register what they wait for.
template <class P>
TaskContext& ContextOf(std::coroutine_handle<P> h) {
    static_assert(std::is_base_of_v<PromiseBase, P>, "task awaiters work only inside a Task coroutine");
    TaskContext* context = h.promise()._context;
    if (context == nullptr) throw std::logic_error("a task was resumed outside its runner");
    return *context;
}

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "a task returns values, not references");

public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) noexcept : _h(h) {}
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(_h); }
    // Finished (or empty); the result can be taken by awaiting it.
    bool IsFinished() const { return !_h || _h.done(); }

    // Awaiting runs the child inside the parent's task: same owner, same cancellation. The child's
    // result is returned and its exception is rethrown in the parent.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
            child.promise()._context = &detail::ContextOf(parent);
            child.promise()._continuation = parent;
            return child;
        }
        T await_resume() {
            if (!child) throw std::logic_error("awaiting an empty task");
            return child.promise().TakeResult();
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_h}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{_h}; }

private:
    friend class TaskRunner;
    friend class detail::WhenAllAwaiter;

    void Destroy() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle Release() noexcept { return std::exchange(_h, {}); }

    Handle _h;
};

namespace detail {

template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

}  // namespace detail

}  // namespace jigsaw
