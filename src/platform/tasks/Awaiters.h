// What a task can wait for: co_await NextFrame(), Seconds(s) (scaled time), RealSeconds(s) (unscaled, so it
// runs on while the game is paused at time scale 0), Until(predicate).
// Waits count frame time: Seconds(0.5f) started in frame N resumes in the frame whose start is 0.5 s (of
// scaled time) later, 30 frames at 60 frames per second. A wait of zero or less, and Until with a true
// predicate, do not suspend at all.
#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "platform/core/Time.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

namespace detail {

// Frame times are sums of float steps; this absorbs their rounding so waits end on the expected frame.
inline constexpr double kWaitTolerance = 1e-5;

class NextFrameAwaiter final : public Waiter {
public:
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        ContextOf(h).Suspend(h, *this);
    }
    void await_resume() const noexcept {}
    bool IsReady() override { return true; }
};

class TimeAwaiter final : public Waiter {
public:
    TimeAwaiter(float seconds, bool unscaled) : _seconds(seconds), _unscaled(unscaled) {}
    bool await_ready() const noexcept { return _seconds <= 0.0f; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        _until = Now() + static_cast<double>(_seconds);
        ContextOf(h).Suspend(h, *this);
    }
    void await_resume() const noexcept {}
    bool IsReady() override { return Now() + kWaitTolerance >= _until; }

private:
    double Now() const { return _unscaled ? Time::UnscaledTime() : Time::TimeSinceStart(); }

    float _seconds;
    bool _unscaled;
    double _until = 0.0;
};

template <class F>
class UntilAwaiter final : public Waiter {
public:
    explicit UntilAwaiter(F predicate) : _predicate(std::move(predicate)) {}
    bool await_ready() { return Check(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        ContextOf(h).Suspend(h, *this);
    }
    // A predicate that threw fails the waiting task at its co_await.
    void await_resume() const {
        if (_failure) std::rethrow_exception(_failure);
    }
    bool IsReady() override { return Check(); }

private:
    bool Check() {
        try {
            return static_cast<bool>(_predicate());
        } catch (...) {
            _failure = std::current_exception();
            return true;
        }
    }

    F _predicate;
    std::exception_ptr _failure;
};

}  // namespace detail

inline detail::NextFrameAwaiter NextFrame() { return {}; }
inline detail::TimeAwaiter Seconds(float seconds) { return {seconds, false}; }
inline detail::TimeAwaiter RealSeconds(float seconds) { return {seconds, true}; }
// The predicate is kept in the waiting task's frame; it may be checked more than once a frame.
template <class F>
detail::UntilAwaiter<std::decay_t<F>> Until(F&& predicate) {
    return detail::UntilAwaiter<std::decay_t<F>>(std::forward<F>(predicate));
}

}  // namespace jigsaw
