/*
 * Answers questions about the screen from one shared state. Metrics picks the source in a fixed
 * order: the simulated device, the window, then the main display. The other screen queries go
 * through it, so a simulation changes them all.
 */
#include "platform/services/DeviceInfo.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace jigsaw {

namespace {

struct DeviceState {
    SDL_Window* window = nullptr;
    std::optional<DeviceMetrics> simulated;
};

DeviceState g_state;

// A failed window lookup in SDL gives a negative index, which ends here as 0, meaning unknown.
float DisplayDpi(int display) {
    float ddpi = 0.0f;
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0.0f;
    return ddpi;
}

}  // namespace

int DeviceInfo::OsApiLevel() {
#ifdef __ANDROID__
    return SDL_GetAndroidSDKVersion();
#else
    return 0;
#endif
}

void DeviceInfo::SetWindow(SDL_Window* window) { g_state.window = window; }

void DeviceInfo::Simulate(std::optional<DeviceMetrics> metrics) { g_state.simulated = metrics; }

DeviceMetrics DeviceInfo::Metrics() {
    if (g_state.simulated) return *g_state.simulated;
    DeviceMetrics m;
    if (g_state.window) {
        SDL_GetWindowSizeInPixels(g_state.window, &m.width, &m.height);
        m.dpi = DisplayDpi(SDL_GetWindowDisplayIndex(g_state.window));
        // Desktop windows have no cut-outs: the insets stay 0 and the safe area is the whole window.
        return m;
    }
    // Without the video subsystem there is no display to ask, so the metrics stay at zero.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return m;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        Log::Warning("device: no display mode ({})", SDL_GetError());
        return m;
    }
    m.width = mode.w;
    m.height = mode.h;
    m.dpi = DisplayDpi(0);
    return m;
}

// The origin is at the bottom, so y is the bottom inset. A 1080 x 2400 screen with insets of 100
// at the top and 50 at the bottom gives y 50 and height 2250. Insets larger than the screen give
// size 0.
Rect DeviceInfo::SafeArea() {
    const DeviceMetrics m = Metrics();
    const int w = m.width - m.insets.left - m.insets.right;
    const int h = m.height - m.insets.top - m.insets.bottom;
    return Rect(static_cast<float>(m.insets.left), static_cast<float>(m.insets.bottom),
                static_cast<float>(w > 0 ? w : 0), static_cast<float>(h > 0 ? h : 0));
}

}  // namespace jigsaw
