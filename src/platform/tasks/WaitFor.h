// Tasks that wait for the platform's asynchronous operations: co_await WaitFor(op).
#pragma once

#include <memory>

#include "platform/scene/SceneManager.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

// Ends once the scene load is done (the new scene is active); at once for a null operation.
Task<> WaitFor(std::shared_ptr<AsyncOperation> operation);
// Ends once the tween has completed or been killed.
Task<> WaitFor(Tween tween);

}  // namespace jigsaw
