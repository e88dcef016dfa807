/*
 * Keeps the contexts of one scene's tasks in a list, in starting order, and drives them from
 * launch to release. Launch registers a context and runs it to its first suspension; Update then
 * resumes those that are due, in up to four rounds. Ended or transferred entries stay in the list
 * until Compact removes them, which has to wait while the list is being walked or a task is on the
 * stack, so the other methods skip such entries.
 */
#include "platform/tasks/TaskRunner.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace jigsaw {

namespace {
// Rounds of one pass: a wait ended by another task in this pass is picked up without a frame's delay.
constexpr int kMaxRounds = 4;
// Rounds of freeing frames: destroying a frame may end further tasks.
constexpr int kMaxCompactRounds = 8;
}  // namespace

TaskRunner::TaskRunner(std::string sceneName) : _sceneName(std::move(sceneName)) {}

TaskRunner::~TaskRunner() {
    // StopAll also asks for a compaction, but with a task on the stack Compact turns back at once.
    // The contexts it leaves are then searched for one that is still executing.
    StopAll();
    for (const auto& c : _contexts) {
        if (c->IsResuming()) {
            // Destroying a frame that is executing would be fatal; leaking it is the lesser harm.
            Log::Error("Scene \"{}\" was torn down from inside one of its own tasks", _sceneName);
            c->_ownsRoot = false;
        }
    }
}

void TaskRunner::Add(const std::shared_ptr<TaskContext>& context) { _contexts.push_back(context); }

std::shared_ptr<TaskContext> TaskRunner::Launch(std::coroutine_handle<> root, detail::PromiseBase& promise,
                                                bool ownsRoot, Component* owner) {
    auto context = std::make_shared<TaskContext>(*this, root, ownsRoot, owner, ownsRoot);
    // The promise is linked and the context listed before Resume, because the task body runs at
    // once and may itself start, stop or count tasks.
    promise._context = context.get();
    Add(context);
    context->Resume();
    // A task that ends without suspending is released here instead of waiting for the next Update.
    if (!context->IsRunning()) RequestCompact();
    return context;
}

TaskHandle TaskRunner::Start(Task<> task, Component* owner) {
    if (owner != nullptr && !owner->GetGameObject().IsActiveInHierarchy()) {
        Log::Error("Task couldn't be started because the game object \"{}\" is inactive", owner->Name());
        return {};
    }
    // From here the context owns the frame: Launch gets ownsRoot true, whereas StartBranch passes
    // false.
    Task<>::Handle h = task.Release();
    if (!h) {
        Log::Error("StartTask: the task is empty");
        return {};
    }
    return TaskHandle(Launch(h, h.promise(), true, owner));
}

std::shared_ptr<TaskContext> TaskRunner::StartBranch(std::coroutine_handle<> root, detail::PromiseBase& promise,
                                                     Component* owner) {
    return Launch(root, promise, false, owner);
}

void TaskRunner::Update() {
    if (_contexts.empty()) return;
    const std::int64_t frame = Time::FrameCount();
    // Saved and restored so that an Update reached from inside a resumed task does not clear the
    // flag while the outer loop still walks _contexts.
    const bool wasIterating = _iterating;
    _iterating = true;
    // Example: a WhenAll parent at index 0 waits for a branch at index 1. Round 0 finds the parent
    // not due, then ends the branch; round 1 resumes the parent. A round that resumes nothing ends
    // the pass.
    for (int round = 0; round < kMaxRounds; ++round) {
        bool resumed = false;
        // Index loop: tasks started while we resume others are appended (they are not due this frame).
        for (size_t i = 0; i < _contexts.size(); ++i) {
            TaskContext& c = *_contexts[i];
            if (&c.Runner() != this || !c.IsRunning()) continue;
            if (c.IsOwnerLost()) {
                c.Stop();
                _needsCompact = true;
                continue;
            }
            if (!c.IsDue(frame)) continue;
            // This copy keeps the context alive through Resume, whatever the resumed code does to
            // the list.
            const std::shared_ptr<TaskContext> keep = _contexts[i];
            keep->Resume();
            if (!keep->IsRunning()) _needsCompact = true;
            resumed = true;
        }
        if (!resumed) break;
    }
    _iterating = wasIterating;
    if (_needsCompact) Compact();
}

void TaskRunner::StopOwnedBy(const Component& owner) {
    for (const auto& c : _contexts) {
        if (&c->Runner() == this && c->Owner() == &owner) c->Stop();
    }
    RequestCompact();
}

void TaskRunner::StopAll() {
    for (const auto& c : _contexts) {
        if (&c->Runner() == this) c->Stop();
    }
    RequestCompact();
}

size_t TaskRunner::RunningCount() const {
    size_t n = 0;
    // A task moved by TransferTo sits in both runners' lists until the next compaction; the runner
    // check counts it once.
    for (const auto& c : _contexts) n += (&c->Runner() == this && c->IsRunning()) ? 1 : 0;
    return n;
}

void TaskRunner::RequestCompact() {
    _needsCompact = true;
    Compact();
}

void TaskRunner::Compact() {
    // Destroying a frame can lead back here through RequestCompact. The nested call only leaves
    // _needsCompact set, which gives the loop below another round.
    if (_iterating || _compacting || TaskContext::IsAnyResuming()) return;  // _needsCompact stays set
    _compacting = true;
    for (int round = 0; round < kMaxCompactRounds && _needsCompact; ++round) {
        _needsCompact = false;
        size_t kept = 0;
        for (size_t i = 0; i < _contexts.size(); ++i) {
            std::shared_ptr<TaskContext>& c = _contexts[i];
            // A transferred context counts as gone too, yet it survives the release below because
            // the other runner holds a reference to it.
            const bool gone = (&c->Runner() != this || !c->IsRunning()) && !c->IsResuming();
            if (gone) {
                _graveyard.push_back(std::move(c));
            } else {
                // Survivors slide down in order: with A, an ended B and C, A stays, B goes to the
                // graveyard and C moves from slot 2 to slot 1. The list is whole again before any
                // frame is destroyed.
                if (kept != i) _contexts[kept] = std::move(c);
                ++kept;
            }
        }
        _contexts.resize(kept);
        // Destroying frames runs their destructors, which may stop or start tasks here.
        for (size_t i = 0; i < _graveyard.size(); ++i) _graveyard[i].reset();
        _graveyard.clear();
    }
    _compacting = false;
}

}  // namespace jigsaw
