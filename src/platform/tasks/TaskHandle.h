// Weak handle to a started task: query or stop it; safe to keep after the task has ended.
#pragma once

#include <memory>

namespace jigsaw {

class TaskContext;

class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskContext> context) : _context(std::move(context)) {}

    bool IsRunning() const;
    // Finished, stopped, cancelled with its owner, or never started.
    bool IsDone() const { return !IsRunning(); }
    // Ends the task; a task stopping itself runs on until its next co_await.
    void Stop();

private:
    std::weak_ptr<TaskContext> _context;
};

}  // namespace jigsaw
