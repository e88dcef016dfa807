// Holds the economy and booster configurations handed over by every remote configuration pass;
// none until the first pass.
#pragma once

#include <optional>

#include "content/config/BoosterConfig.h"
#include "content/config/EconomyConfig.h"
#include "platform/scene/MonoSingleton.h"

namespace jigsaw {

class AppController : public MonoSingleton<AppController> {
public:
    void SetEconomyConfig(const jigsaw::EconomyConfig& config) { _economyConfig = config; }
    void SetBoosterConfig(const jigsaw::BoosterConfig& config) { _boosterConfig = config; }
    const std::optional<jigsaw::EconomyConfig>& EconomyConfig() const { return _economyConfig; }
    const std::optional<jigsaw::BoosterConfig>& BoosterConfig() const { return _boosterConfig; }

private:
    std::optional<jigsaw::EconomyConfig> _economyConfig;
    std::optional<jigsaw::BoosterConfig> _boosterConfig;
};

}  // namespace jigsaw
