/*
 * Listens to the Toggle between OnEnable and OnDisable and reports each change as a button event.
 * _listener is 0 when there is no subscription, which keeps a repeated OnEnable from adding a
 * second.
 */
#include "services/analytics/AnalyticToggle.h"

#include "platform/core/Log.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/widgets/Toggle.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

void AnalyticToggle::SetToggle(Toggle* toggle) {
    const bool listening = _listener != 0;
    // Unsubscribing has to come first, since OnDisable works on whatever _toggle points to.
    if (listening) OnDisable();
    _toggle = toggle;
    if (listening) OnEnable();
}

void AnalyticToggle::Awake() {
    if (!_toggle) _toggle = GetComponent<Toggle>();
}

void AnalyticToggle::OnEnable() {
    if (!_toggle || _listener != 0) return;
    _listener = _toggle->onValueChanged.AddListener([this](bool isOn) { OnValueChanged(isOn); });
}

void AnalyticToggle::OnDisable() {
    if (_listener != 0 && _toggle) _toggle->onValueChanged.RemoveListener(_listener);
    _listener = 0;
}

void AnalyticToggle::OnCloned(const CloneMap& map) {
    map.Remap(_toggle);
    // The id stands for the original's subscription, so the clone starts without one.
    _listener = 0;
}

void AnalyticToggle::OnValueChanged(bool isOn) {
    if (screenType == MonitoringScreen::none) {
        Log::Error("Analytics screen type is none");
        return;
    }
    MonitoringActions::EventButton(MonitoringToggleName(isOn ? toggleOn : toggleOff), MonitoringScreenName(screenType));
}

}  // namespace jigsaw
