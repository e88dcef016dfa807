// Pointer, touch and key state for the current frame. The engine (from SDL events) and scripts or
// tests (injected events) feed the same path. Positions are screen pixels with the origin at the
// bottom-left, y up, as the camera conversions expect.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"

namespace jigsaw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Escape, Back, Space, Return, Left, Right, Up, Down, F1, F2, F12, Z, Control, Shift, Count };

class Input {
public:
    static constexpr int MouseButtons = 3;  // 0 left, 1 right, 2 middle

    static Vector2 MousePosition() { return s.mousePosition; }
    static Vector2 MouseDelta() { return s.mousePosition - s.previousMousePosition; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel steps this frame (positive away from the user).
    static float MouseScrollDelta() { return s.scroll; }
    static bool MousePresent() { return s.mousePresent; }

    static int TouchCount() { return static_cast<int>(s.touches.size()); }
    static const Touch& GetTouch(int index) { return s.touches.at(static_cast<size_t>(index)); }

    static bool GetKey(KeyCode key) { return s.keys[Index(key)]; }
    static bool GetKeyDown(KeyCode key) { return s.keysDown[Index(key)]; }
    static bool GetKeyUp(KeyCode key) { return s.keysUp[Index(key)]; }
    // Escape on desktop, the back key on Android.
    static bool BackPressed() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }
    static bool QuitRequested() { return s.quitRequested; }
    // Paths of the files dropped on the window this frame, in drop order.
    static const std::vector<std::string>& DroppedFiles() { return s.droppedFiles; }

    // --- feeding (engine, scripts, tests) -------------------------------------------------------
    // Starts a frame: this-frame flags clear, ended touches go, moved touches become stationary.
    static void BeginFrame();
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(int button, bool down, Vector2 position);
    static void InjectScroll(float steps);
    // A finger's event this frame; positions accumulate into deltaPosition.
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectKey(KeyCode key, bool down);
    static void RequestQuit() { s.quitRequested = true; }
    static void InjectDroppedFile(std::string path) { s.droppedFiles.push_back(std::move(path)); }
    // Forgets everything (between tests).
    static void Reset();

private:
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    static constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);

    struct State {
        Vector2 mousePosition;
        Vector2 previousMousePosition;
        std::array<bool, MouseButtons> buttons{};
        std::array<bool, MouseButtons> buttonsDown{};
        std::array<bool, MouseButtons> buttonsUp{};
        float scroll = 0.0f;
        bool mousePresent = false;
        std::vector<Touch> touches;
        std::array<bool, KeyCount> keys{};
        std::array<bool, KeyCount> keysDown{};
        std::array<bool, KeyCount> keysUp{};
        bool quitRequested = false;
        std::vector<std::string> droppedFiles;
    };
    static State s;
};

}  // namespace jigsaw
