// Put next to a Button: its click sends "btn_" + screen name + button name, and optionally the
// screen that is on top afterwards. A manual one sends only when CallAnalytics is called.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "services/analytics/MonitoringButtons.h"
#include "services/analytics/MonitoringScreen.h"

namespace jigsaw {

class Button;

class AnalyticButton : public Component {
public:
    MonitoringButtons buttonType = MonitoringButtons::_close;
    bool isCallPreviousScreenEvent = false;
    bool isUseSpecificScreenEventOnCallPreviousScreen = false;
    MonitoringScreen specificScreenEventOnCallPreviousScreen = MonitoringScreen::none;
    bool isCallManual = false;
    // Given by the AnalyticScreen above.
    MonitoringScreen screenType = MonitoringScreen::none;

    // The button listened to; by default the one on this object.
    void SetButton(Button* button);
    void CallAnalytics();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    Ref<Button> _button;
    int _listener = 0;
};

}  // namespace jigsaw
