/*
 * Converts the device's safe area into two edge offsets and applies them to the panel a single
 * time. Insets does the arithmetic on plain numbers; Start feeds it the live sizes and leaves the
 * panel alone when there is no rect or no screen height.
 */
#include "menus/shell/SafeArea.h"

#include <cmath>

#include "platform/core/Rect.h"
#include "platform/scene/RectTransform.h"
#include "platform/services/DeviceInfo.h"

namespace jigsaw {

void SafeArea::Insets(float panelHeight, float screenHeight, const Rect& safeArea, float top, float bottom,
                      float& bottomUp, float& topDown) {
    const float scale = screenHeight > 0 ? panelHeight / screenHeight : 0.0f;
    bottomUp = scale * safeArea.y * bottom;
    // A 1000-unit panel on a 2000-pixel screen has scale 0.5; a safe area ending at 1900 then
    // gives 0.5 * 100 = 50 units for top = 1.
    topDown = top * scale * std::fabs(screenHeight - (safeArea.y + safeArea.height));
}

void SafeArea::Start() {
    auto* panel = dynamic_cast<RectTransform*>(&GetTransform());
    const float screenHeight = static_cast<float>(DeviceInfo::ScreenHeight());
    if (panel == nullptr || screenHeight <= 0) return;
    float bottomUp = 0, topDown = 0;
    Insets(panel->GetRect().height, screenHeight, DeviceInfo::SafeArea(), _top, _bottom, bottomUp, topDown);
    panel->SetOffsetMin(panel->OffsetMin() + Vector2{0, bottomUp});
    panel->SetOffsetMax(panel->OffsetMax() - Vector2{0, topDown});
}

}  // namespace jigsaw
