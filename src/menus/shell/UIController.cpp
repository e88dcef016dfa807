/*
 * Lets analytics ask which marked screen is on top: Awake registers a resolver that calls
 * GetActualPanel, and OnDestroy replaces it with an empty one.
 */
#include "menus/shell/UIController.h"

#include "platform/scene/GameObject.h"
#include "services/analytics/AnalyticScreen.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

void UIController::Awake() {
    const Ref<UIController> self(this);
    // The resolver captures a Ref and tests it on each call, so it returns no name once the
    // controller is gone.
    MonitoringActions::SetActualScreenNameResolver([self](MonitoringScreen screen) -> std::optional<std::string> {
        if (!self) return std::nullopt;
        return self->GetActualPanel(screen);
    });
}

void UIController::OnDestroy() { MonitoringActions::SetActualScreenNameResolver({}); }

std::optional<std::string> UIController::GetActualPanel(MonitoringScreen screen) const {
    for (auto it = analyticScreens.rbegin(); it != analyticScreens.rend(); ++it) {
        const AnalyticScreen* marker = it->Get();
        if (marker == nullptr || !marker->GetGameObject().IsActiveInHierarchy()) continue;
        // With menu and dialog markers both shown, a query from the dialog skips its own type and
        // gets the menu's name.
        if (marker->screenType == MonitoringScreen::none || marker->screenType == screen) continue;
        return std::string(MonitoringScreenName(marker->screenType));
    }
    return std::nullopt;
}

}  // namespace jigsaw
