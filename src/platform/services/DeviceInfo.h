// Facts about the device: the operating system API level (Android; 0 on desktop), the screen size
// in pixels, the safe area (the part not covered by notches and system bars; on desktop the whole
// window) and the screen density. The engine hands over its window once it exists; tests can
// simulate a device instead.
#pragma once

#include <optional>

#include "platform/core/Rect.h"

struct SDL_Window;

namespace jigsaw {

struct SafeAreaInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct DeviceMetrics {
    int width = 0;   // pixels
    int height = 0;  // pixels
    SafeAreaInsets insets;
    float dpi = 0.0f;  // 0 when the display does not tell
};

class DeviceInfo {
public:
    // The Android API level (SDK_INT); 0 on every other system.
    static int OsApiLevel();

    static void SetWindow(SDL_Window* window);
    // A pretend device for tests (for example a phone with a notch); nullopt returns to the real one.
    static void Simulate(std::optional<DeviceMetrics> metrics);

    // The window's drawable size, or the main display's without a window, or 0 x 0 before video starts.
    static DeviceMetrics Metrics();
    static int ScreenWidth() { return Metrics().width; }
    static int ScreenHeight() { return Metrics().height; }
    static float Dpi() { return Metrics().dpi; }
    static SafeAreaInsets Insets() { return Metrics().insets; }
    // The safe area in pixels, origin at the bottom-left corner of the screen (y grows upwards).
    static Rect SafeArea();
};

}  // namespace jigsaw
