/*
 * Holds the mouse, key and touch state for the current frame in one static struct. The Inject
 * methods record events into it and the getters read it. BeginFrame clears what belongs to a
 * single frame, so it has to run before that frame's events are injected; running it afterwards
 * would wipe their down and up flags.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace jigsaw {

Input::State Input::s;

bool Input::GetMouseButton(int button) {
    // The range test comes first, so an unknown button reads as not pressed instead of indexing
    // outside the array.
    return button >= 0 && button < MouseButtons && s.buttons[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < MouseButtons && s.buttonsDown[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < MouseButtons && s.buttonsUp[static_cast<size_t>(button)];
}

void Input::BeginFrame() {
    s.previousMousePosition = s.mousePosition;
    s.buttonsDown.fill(false);
    s.buttonsUp.fill(false);
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.scroll = 0.0f;
    s.droppedFiles.clear();
    // Ended and cancelled touches stay visible for the rest of the frame they finished in and are
    // removed here.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::Zero();
    }
}

void Input::InjectMouseMove(Vector2 position) {
    s.mousePosition = position;
    s.mousePresent = true;
}

void Input::InjectMouseButton(int button, bool down, Vector2 position) {
    InjectMouseMove(position);
    if (button < 0 || button >= MouseButtons) return;
    const auto b = static_cast<size_t>(button);
    // Flags are set only on a real change, so a repeated press raises nothing. A press and release
    // within one frame leaves both flags set and the button up.
    if (down && !s.buttons[b]) s.buttonsDown[b] = true;
    if (!down && s.buttons[b]) s.buttonsUp[b] = true;
    s.buttons[b] = down;
}

void Input::InjectScroll(float steps) { s.scroll += steps; }

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == s.touches.end()) {
        if (phase != TouchPhase::Began) return;  // a finger we never saw go down
        s.touches.push_back({fingerId, position, Vector2::Zero(), TouchPhase::Began});
        return;
    }
    // Several moves in one frame add up: from 10 to 13 and then to 18 gives a delta of 8.
    it->deltaPosition += position - it->position;
    it->position = position;
    // A touch that began this frame keeps Began until the next frame, unless it already ended.
    if (phase == TouchPhase::Moved && it->phase == TouchPhase::Began) return;
    it->phase = phase;
}

void Input::InjectKey(KeyCode key, bool down) {
    const size_t k = Index(key);
    if (k >= KeyCount) return;
    // Repeated down events for a held key do not raise keysDown again.
    if (down && !s.keys[k]) s.keysDown[k] = true;
    if (!down && s.keys[k]) s.keysUp[k] = true;
    s.keys[k] = down;
}

void Input::Reset() { s = State{}; }

}  // namespace jigsaw
