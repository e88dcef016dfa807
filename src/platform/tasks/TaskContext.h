// The running state of one started task: which coroutine is suspended, on what, and who owns it.
// A parent and the children it awaits share one context; WhenAll gives each branch its own.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class TaskRunner;

// What a suspended task waits for; the runner polls it once per frame after the frame it was set.
class Waiter {
public:
    virtual bool IsReady() = 0;

protected:
    ~Waiter() = default;
};

class TaskContext {
public:
    enum class State { Running, Done, Stopped };

    // owner may be null (the task belongs to the runner's scene). Failures of a branch are left to
    // whoever awaits it; a started task logs its own.
    TaskContext(TaskRunner& runner, std::coroutine_handle<> root, bool ownsRoot, Component* owner, bool logsFailure);
    ~TaskContext();
    TaskContext(const TaskContext&) = delete;
    TaskContext& operator=(const TaskContext&) = delete;

    State GetState() const { return _state; }
    bool IsRunning() const { return _state == State::Running; }
    bool HasOwner() const { return _hasOwner; }
    // The owning component, or null when the task belongs to a scene or its owner is gone.
    Component* Owner() const { return _owner.Get(); }
    bool IsOwnerLost() const { return _hasOwner && !_owner; }
    TaskRunner& Runner() const { return *_runner; }
    bool IsResuming() const { return _resuming; }

    // Ends the task: it is never resumed again; its coroutine frames go at the next safe point.
    void Stop();
    // A stopped branch of a WhenAll whose frames are owned elsewhere: forget them.
    void Detach();

    // Called by awaiters when the innermost coroutine of this task suspends.
    void Suspend(std::coroutine_handle<> leaf, Waiter& waiter);
    // Whether the runner should resume the task now.
    bool IsDue(std::int64_t frame);
    // Runs the task until its next suspension (or its end).
    void Resume();
    // Called from the final suspension of the outermost coroutine.
    void OnRootFinished(std::exception_ptr failure) noexcept;

    // True while any task's coroutine is on the stack; frames are destroyed only outside that.
    static bool IsAnyResuming() { return s_resumeDepth > 0; }

private:
    friend class TaskRunner;
    void LogFailure(std::exception_ptr failure) const;

    TaskRunner* _runner;
    std::coroutine_handle<> _root;
    std::coroutine_handle<> _leaf;
    Waiter* _waiter = nullptr;
    std::int64_t _suspendFrame = 0;
    Ref<Component> _owner;
    State _state = State::Running;
    bool _ownsRoot;
    bool _hasOwner;
    bool _logsFailure;
    bool _resuming = false;
    bool _started = false;

    static inline int s_resumeDepth = 0;
};

}  // namespace jigsaw
