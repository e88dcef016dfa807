/*
 * Waits by handing Until a predicate; the lambdas may capture by reference because coroutine
 * parameters live in the frame.
 */
#include "platform/tasks/WaitFor.h"

#include "platform/tasks/Awaiters.h"

namespace jigsaw {

Task<> WaitFor(std::shared_ptr<AsyncOperation> operation) {
    co_await Until([&operation] { return !operation || operation->IsDone(); });
}

Task<> WaitFor(Tween tween) {
    co_await Until([&tween] { return !tween.IsActive(); });
}

}  // namespace jigsaw
