// Forward declarations of the task types, for headers that only pass tasks along.
#pragma once

namespace jigsaw {

template <class T = void>
class Task;
class TaskHandle;
class TaskRunner;

}  // namespace jigsaw
