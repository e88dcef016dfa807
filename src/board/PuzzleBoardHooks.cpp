#include "board/PuzzleBoardHooks.h"

#include "core/EventDispatchController.h"

namespace jigsaw {

EventDispatchController* PuzzleBoardHooks::Bus() {
    // IsAlive first: Instance() would search every scene object when there is no bus.
    return EventDispatchController::IsAlive() ? EventDispatchController::Instance() : nullptr;
}

}  // namespace jigsaw
