// Put on a popup or panel: reports the screen when it is shown, optionally the screen below it
// when it is hidden, and gives its screen type to the analytics buttons and toggles under it.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "services/analytics/MonitoringScreen.h"

namespace jigsaw {

class AnalyticScreen : public Component {
public:
    MonitoringScreen screenType = MonitoringScreen::none;
    // The first showing sends nothing (a screen that starts shown under another one).
    bool isSkipSendAnalyticsFirstTime = false;
    bool isCallScreenOpenedOnEnable = true;
    bool isCallPreviousScreenOnDisable = false;

    // Sets the type and gives it to the buttons and toggles below.
    void SetScreenType(MonitoringScreen type);
    // Gives the type to every AnalyticButton and AnalyticToggle below, shown or not.
    void PropagateScreenType();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool _pendingScreenOpened = false;
    std::int64_t _shownFrame = 0;
};

}  // namespace jigsaw
