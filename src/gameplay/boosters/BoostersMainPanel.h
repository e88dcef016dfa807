// The panel that offers every booster the player may use.
#pragma once

#include "gameplay/boosters/BoostersPanel.h"

namespace jigsaw {

class BoostersMainPanel : public BoostersPanel {
public:
    void OnCloseHandler() override;
    bool UpdateViewByStatus() const override { return true; }
};

}  // namespace jigsaw
