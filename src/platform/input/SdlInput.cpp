/*
 * Translates one SDL event at a time into calls on Input's feeding functions, so the rest of the
 * program sees only Input's own positions, button numbers and key codes. Handle picks the branch
 * by event type, the helpers above it do the conversions, and the viewport passed with each event
 * supplies the sizes. Nothing is kept here between events; the state lives in Input.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include "platform/input/Input.h"

namespace jigsaw {

namespace {

// The scale comes before the flip because the height subtracted from is in pixels. With an 800x600
// window and a 1600x1200 target, (100, 50) becomes (200, 1200 - 100) = (200, 1100). A window size
// of zero divides by 1 instead.
Vector2 WindowToScreen(float x, float y, const InputViewport& v) {
    const float sx = static_cast<float>(v.pixelWidth) / static_cast<float>(v.windowWidth > 0 ? v.windowWidth : 1);
    const float sy = static_cast<float>(v.pixelHeight) / static_cast<float>(v.windowHeight > 0 ? v.windowHeight : 1);
    return {x * sx, static_cast<float>(v.pixelHeight) - y * sy};
}

// Positions arrive as fractions of the window, so its size drops out: (0.25, 0.25) on 1600x1200
// gives (400, 900).
Vector2 TouchToScreen(float nx, float ny, const InputViewport& v) {
    return {nx * static_cast<float>(v.pixelWidth), (1.0f - ny) * static_cast<float>(v.pixelHeight)};
}

int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Scancodes stand for key positions, so Z is the same physical key on every layout. Handle drops
// keys that map to None.
KeyCode KeyFromScancode(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_AC_BACK: return KeyCode::Back;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_LEFT: return KeyCode::Left;
        case SDL_SCANCODE_RIGHT: return KeyCode::Right;
        case SDL_SCANCODE_UP: return KeyCode::Up;
        case SDL_SCANCODE_DOWN: return KeyCode::Down;
        case SDL_SCANCODE_F1: return KeyCode::F1;
        case SDL_SCANCODE_F2: return KeyCode::F2;
        case SDL_SCANCODE_F12: return KeyCode::F12;
        case SDL_SCANCODE_Z: return KeyCode::Z;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return KeyCode::Control;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return KeyCode::Shift;
        default: return KeyCode::None;
    }
}

// SDL finger ids are 64-bit; Input keeps ints. Fingers are few and short-lived, so folding is safe.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

}  // namespace

void SdlInput::Handle(const SDL_Event& e, const InputViewport& v) {
    switch (e.type) {
        case SDL_QUIT:
            Input::RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            // Closing the last window makes SDL send SDL_QUIT as well; RequestQuit only sets a
            // flag, so a second call changes nothing.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Input::RequestQuit();
            break;
        case SDL_MOUSEMOTION:
            Input::InjectMouseMove(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), v));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            Input::InjectMouseButton(MouseButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                     WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), v));
            break;
        case SDL_MOUSEWHEEL: {
            // preciseY keeps the fractional steps of smooth wheels and trackpads. A flipped
            // direction reverses SDL's sign, so it is negated back.
            const float steps = e.wheel.preciseY;
            Input::InjectScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            Input::InjectTouch(FingerId(e.tfinger.fingerId), phase, TouchToScreen(e.tfinger.x, e.tfinger.y, v));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key keeps sending SDL_KEYDOWN; skipping the repeats leaves one InjectKey call
            // per press.
            if (e.key.repeat != 0) break;
            const KeyCode key = KeyFromScancode(e.key.keysym.scancode);
            if (key != KeyCode::None) Input::InjectKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_DROPFILE:
            // SDL hands the path over; it is ours to free.
            if (e.drop.file != nullptr) {
                // The std::string parameter copies the characters, so the buffer can be freed
                // straight after.
                Input::InjectDroppedFile(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_DROPTEXT:
            SDL_free(e.drop.file);  // dropped text is no picture; only freed
            break;
        default:
            break;
    }
}

}  // namespace jigsaw
