// How the UI sees the screen: its size in pixels, its density, and the orthographic camera that maps
// world space to it (screen pixels, origin bottom-left). The engine installs a provider backed by the
// main camera; tests set a fixed view.
#pragma once

#include <functional>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace jigsaw {

struct ScreenView {
    Vector2 size{1080.0f, 1920.0f};      // pixels
    Vector3 cameraPosition{0, 0, -10};   // world position of the view centre
    float orthographicSize = 5.0f;       // half the view height in world units
    float dpi = 160.0f;

    float WorldUnitsPerPixel() const { return size.y > 0 ? 2.0f * orthographicSize / size.y : 1.0f; }
    // An unrotated orthographic camera: the ray through a pixel is parallel to z.
    Vector3 ScreenToWorldPoint(Vector2 screen, float worldZ) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    bool operator==(const ScreenView&) const = default;
};

class UiScreen {
public:
    static const ScreenView& Current();
    static void Set(const ScreenView& view);
    // Polled once per frame by UiSystem before input is processed; overrides Set when present.
    static void SetProvider(std::function<ScreenView()> provider);
    static void Refresh();
    // Back to the default view and no provider (between tests).
    static void Reset();
};

}  // namespace jigsaw
