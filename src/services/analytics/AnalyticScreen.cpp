#include "services/analytics/AnalyticScreen.h"

#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "services/analytics/AnalyticButton.h"
#include "services/analytics/AnalyticToggle.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

void AnalyticScreen::PropagateScreenType() {
    if (screenType == MonitoringScreen::none) return;
    std::vector<AnalyticButton*> buttons;
    GetGameObject().GetComponentsInChildren(buttons, true);
    for (AnalyticButton* b : buttons) b->screenType = screenType;
    std::vector<AnalyticToggle*> toggles;
    GetGameObject().GetComponentsInChildren(toggles, true);
    for (AnalyticToggle* t : toggles) t->screenType = screenType;
}

void AnalyticScreen::SetScreenType(MonitoringScreen type) {
    screenType = type;
    PropagateScreenType();
}

void AnalyticScreen::Awake() { PropagateScreenType(); }

// Again before the first frame: a scene builder may set the type or add buttons after this component.
void AnalyticScreen::Start() { PropagateScreenType(); }

void AnalyticScreen::OnEnable() {
    if (isSkipSendAnalyticsFirstTime) {
        isSkipSendAnalyticsFirstTime = false;
        return;
    }
    // One frame later, so the screen this one replaces has reported its hiding first.
    _pendingScreenOpened = true;
    _shownFrame = Time::FrameCount();
}

void AnalyticScreen::Update() {
    if (!_pendingScreenOpened || Time::FrameCount() <= _shownFrame) return;
    _pendingScreenOpened = false;
    if (isCallScreenOpenedOnEnable && screenType != MonitoringScreen::none)
        MonitoringActions::ScreenOpened(MonitoringScreenName(screenType));
}

void AnalyticScreen::OnDisable() {
    _pendingScreenOpened = false;
    if (isCallPreviousScreenOnDisable) MonitoringActions::PreviousScreenOpened(screenType);
}

}  // namespace jigsaw
