// Runs the tasks of one scene. Rules:
// - Starting a task runs it at once until its first suspension.
// - Suspended tasks are resumed once per frame by Update(), which the SceneManager calls after the Update
//   pass of the scenes and before LateUpdate. A task is never resumed in the frame it suspended in; a
//   wait that ends because of another task in the same pass (WhenAll, a completion source, a flag) is
//   picked up by a further round of the same pass, so predicates may be checked more than once a frame.
// - A task owned by a component ends (its frames are destroyed, it is never resumed) when that component
//   or its object is destroyed, and when the object is deactivated; disabling only the component does not
//   stop it. Starting a task on an inactive object is refused with an error: it could never run.
// - Every task of the scene ends when the scene is cleared (unloaded); tasks of components moved to
//   another scene (DontDestroyOnLoad) move with them.
// - An exception escaping a task ends that task and is logged; the frame goes on.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/Task.h"
#include "platform/tasks/TaskHandle.h"

namespace jigsaw {

class Component;

class TaskRunner {
public:
    explicit TaskRunner(std::string sceneName);
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // owner null: the task belongs to the scene.
    TaskHandle Start(Task<> task, Component* owner = nullptr);
    // Resumes every task whose wait is over.
    void Update();
    void StopOwnedBy(const Component& owner);
    void StopAll();
    // Moves the tasks whose owner satisfies movedAway (it now lives in other's scene) to other.
    template <class Pred>
    void TransferTo(TaskRunner& other, Pred&& movedAway);

    // Tasks still running (branches of WhenAll included).
    size_t RunningCount() const;
    const std::string& SceneName() const { return _sceneName; }

    // Frees the frames of ended tasks now, or as soon as no task is on the stack.
    void RequestCompact();
    // A branch of WhenAll: runs in this runner, its frame stays owned by the caller.
    std::shared_ptr<TaskContext> StartBranch(std::coroutine_handle<> root, detail::PromiseBase& promise,
                                             Component* owner);

private:
    void Compact();
    void Add(const std::shared_ptr<TaskContext>& context);
    std::shared_ptr<TaskContext> Launch(std::coroutine_handle<> root, detail::PromiseBase& promise, bool ownsRoot,
                                        Component* owner);

    std::string _sceneName;
    std::vector<std::shared_ptr<TaskContext>> _contexts;
    std::vector<std::shared_ptr<TaskContext>> _graveyard;  // reused: no allocation per frame
    bool _iterating = false;
    bool _compacting = false;
    bool _needsCompact = false;
};

template <class Pred>
void TaskRunner::TransferTo(TaskRunner& other, Pred&& movedAway) {
    bool moved = false;
    for (size_t i = 0; i < _contexts.size(); ++i) {
        const std::shared_ptr<TaskContext>& c = _contexts[i];
        if (&c->Runner() != this || !c->IsRunning()) continue;
        Component* owner = c->Owner();
        if (owner == nullptr || !movedAway(*owner)) continue;
        c->_runner = &other;
        other.Add(c);
        moved = true;
    }
    if (moved) RequestCompact();
}

}  // namespace jigsaw
