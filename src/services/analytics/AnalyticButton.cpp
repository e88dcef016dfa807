/*
 * Holds one click subscription while the component is enabled, with _listener as its id and 0
 * meaning none. A click, or a direct call in manual use, runs CallAnalytics, which reports the
 * button first and then, if asked, a screen.
 */
#include "services/analytics/AnalyticButton.h"

#include "platform/core/Log.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/widgets/Button.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

void AnalyticButton::SetButton(Button* button) {
    const bool listening = _listener != 0;
    // OnDisable needs the old _button to remove the listener, so it runs before the swap.
    if (listening) OnDisable();
    _button = button;
    if (listening) OnEnable();
}

void AnalyticButton::Awake() {
    if (!_button) _button = GetComponent<Button>();
}

void AnalyticButton::OnEnable() {
    if (isCallManual || !_button || _listener != 0) return;
    _listener = _button->onClick.AddListener([this] { CallAnalytics(); });
}

void AnalyticButton::OnDisable() {
    if (_listener != 0 && _button) _button->onClick.RemoveListener(_listener);
    _listener = 0;
}

void AnalyticButton::OnCloned(const CloneMap& map) {
    map.Remap(_button);
    // A copied id would belong to the original's subscription; zero lets the clone's OnEnable add
    // its own.
    _listener = 0;
}

void AnalyticButton::CallAnalytics() {
    if (screenType == MonitoringScreen::none) {
        Log::Error("Analytics screen type is none");
        return;
    }
    MonitoringActions::EventButton(MonitoringButtonName(buttonType), MonitoringScreenName(screenType));
    if (!isCallPreviousScreenEvent) return;
    if (!isUseSpecificScreenEventOnCallPreviousScreen) {
        MonitoringActions::PreviousScreenOpened(screenType);
        return;
    }
    if (specificScreenEventOnCallPreviousScreen == MonitoringScreen::none) {
        Log::Error("Analytics screen type is none");
        return;
    }
    MonitoringActions::ScreenOpened(MonitoringScreenName(specificScreenEventOnCallPreviousScreen));
}

}  // namespace jigsaw
