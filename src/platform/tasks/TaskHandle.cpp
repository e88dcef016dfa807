/*
 * Each call locks the weak context for its own length, so a handle that is empty or outlives its
 * task reports not running and Stop does nothing.
 */
#include "platform/tasks/TaskHandle.h"

#include "platform/tasks/TaskRunner.h"

namespace jigsaw {

bool TaskHandle::IsRunning() const {
    const std::shared_ptr<TaskContext> c = _context.lock();
    return c && c->IsRunning();
}

void TaskHandle::Stop() {
    if (const std::shared_ptr<TaskContext> c = _context.lock(); c && c->IsRunning()) {
        c->Stop();
        c->Runner().RequestCompact();
    }
}

}  // namespace jigsaw
