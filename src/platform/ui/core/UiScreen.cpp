/*
 * Holds the one shared screen view and converts points between its pixels and world space. The
 * caller supplies world z in one direction, and it is dropped in the other.
 */
#include "platform/ui/core/UiScreen.h"

namespace jigsaw {

namespace {
ScreenView g_view;
std::function<ScreenView()> g_provider;
}  // namespace

Vector3 ScreenView::ScreenToWorldPoint(Vector2 screen, float worldZ) const {
    const float k = WorldUnitsPerPixel();
    // In the default view a pixel is 10 / 1920 world units, so screen (540, 1920) becomes world
    // (0, 5).
    return {cameraPosition.x + (screen.x - size.x * 0.5f) * k, cameraPosition.y + (screen.y - size.y * 0.5f) * k,
            worldZ};
}

Vector2 ScreenView::WorldToScreenPoint(Vector3 world) const {
    const float k = WorldUnitsPerPixel();
    return {(world.x - cameraPosition.x) / k + size.x * 0.5f, (world.y - cameraPosition.y) / k + size.y * 0.5f};
}

const ScreenView& UiScreen::Current() { return g_view; }

void UiScreen::Set(const ScreenView& view) { g_view = view; }

void UiScreen::SetProvider(std::function<ScreenView()> provider) {
    g_provider = std::move(provider);
    // Polls at once, so Current does not wait for the next frame.
    Refresh();
}

void UiScreen::Refresh() {
    if (g_provider) g_view = g_provider();
}

void UiScreen::Reset() {
    g_provider = nullptr;
    g_view = ScreenView{};
}

}  // namespace jigsaw
