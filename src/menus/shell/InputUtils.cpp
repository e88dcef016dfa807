/*
 * Asks the event system about the first touch by its finger id, or about the default pointer when
 * nothing touches.
 */
#include "menus/shell/InputUtils.h"

#include "platform/input/Input.h"
#include "platform/ui/events/EventSystem.h"

namespace jigsaw {

bool InputUtils::IsPointerOverUIElement() {
    const EventSystem& events = EventSystem::Get();
    if (Input::TouchCount() > 0) return events.IsPointerOverGameObject(Input::GetTouch(0).fingerId);
    return events.IsPointerOverGameObject();
}

}  // namespace jigsaw
