/*
 * Keeps one started task's place between frames. Resume runs the coroutine until an awaiter calls
 * Suspend with the innermost handle and its waiter; IsDue then polls that waiter until the task
 * may go on. The outermost coroutine reports its end through OnRootFinished.
 */
#include "platform/tasks/TaskContext.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tasks/TaskRunner.h"

namespace jigsaw {

TaskContext::TaskContext(TaskRunner& runner, std::coroutine_handle<> root, bool ownsRoot, Component* owner,
                         bool logsFailure)
    : _runner(&runner),
      _root(root),
      _owner(owner),
      _ownsRoot(ownsRoot),
      _hasOwner(owner != nullptr),
      _logsFailure(logsFailure) {
    if (owner != nullptr) ++owner->_taskCount;
}

TaskContext::~TaskContext() {
    // An owner that is already gone gives null, and there is no count left to lower.
    if (Component* owner = _owner.Get()) --owner->_taskCount;
    if (_ownsRoot && _root) _root.destroy();
}

void TaskContext::Stop() {
    if (_state == State::Running) _state = State::Stopped;
}

// With _root cleared, the destructor leaves the frames to their owner.
void TaskContext::Detach() {
    Stop();
    _leaf = {};
    _waiter = nullptr;
    _root = {};
    _ownsRoot = false;
}

void TaskContext::Suspend(std::coroutine_handle<> leaf, Waiter& waiter) {
    _leaf = leaf;
    _waiter = &waiter;
    _suspendFrame = Time::FrameCount();
}

bool TaskContext::IsDue(std::int64_t frame) {
    // A wait set in frame 10 is first polled in frame 11. IsReady comes last, so a stopped task's
    // predicate is not run.
    return _state == State::Running && _waiter != nullptr && frame > _suspendFrame && _waiter->IsReady();
}

void TaskContext::Resume() {
    const std::coroutine_handle<> h = _started ? _leaf : _root;
    _started = true;
    // Cleared before resuming, because the coroutine may call Suspend again during the run.
    _leaf = {};
    _waiter = nullptr;
    if (!h || _state != State::Running) return;
    _resuming = true;
    // A depth, not a flag, because a running task can resume another context.
    ++s_resumeDepth;
    h.resume();
    --s_resumeDepth;
    _resuming = false;
}

void TaskContext::OnRootFinished(std::exception_ptr failure) noexcept {
    if (_state == State::Running) _state = State::Done;
    if (failure && _logsFailure) LogFailure(failure);
}

void TaskContext::LogFailure(std::exception_ptr failure) const {
    // An exception escaping into the noexcept OnRootFinished would terminate the program.
    try {
        const Component* owner = Owner();
        const std::string& where = owner != nullptr ? owner->Name() : _runner->SceneName();
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            Log::Error("A task of \"{}\" failed: {}", where, e.what());
        } catch (...) {
            Log::Error("A task of \"{}\" failed", where);
        }
    } catch (...) {
        // Logging itself failed; nothing more can be done from a final suspension.
    }
}

}  // namespace jigsaw
