// Put next to a Toggle: each change sends "btn_" + screen name + the name for the new state.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "services/analytics/MonitoringScreen.h"
#include "services/analytics/MonitoringToggles.h"

namespace jigsaw {

class Toggle;

class AnalyticToggle : public Component {
public:
    MonitoringToggles toggleOn = MonitoringToggles::_music_on;
    MonitoringToggles toggleOff = MonitoringToggles::_music_off;
    // Given by the AnalyticScreen above.
    MonitoringScreen screenType = MonitoringScreen::none;

    // The toggle listened to; by default the one on this object.
    void SetToggle(Toggle* toggle);
    void OnValueChanged(bool isOn);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    Ref<Toggle> _toggle;
    int _listener = 0;
};

}  // namespace jigsaw
