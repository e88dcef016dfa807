// The menu's screen markers, top-most last: answers analytics' "which screen is on top now".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "services/analytics/MonitoringScreen.h"

namespace jigsaw {

class AnalyticScreen;

class UIController : public Component {
public:
    std::vector<Ref<AnalyticScreen>> analyticScreens;

    // The type name of the last shown marker whose type is not none and differs from screen.
    std::optional<std::string> GetActualPanel(MonitoringScreen screen) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace jigsaw
