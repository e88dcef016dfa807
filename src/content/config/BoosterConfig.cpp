#include "content/config/BoosterConfig.h"

#include "core/BoosterIdText.h"
#include "platform/core/Log.h"

namespace jigsaw {

BoosterConfigItem BoosterConfigItem::FromJson(const ConfigJson::Json& o) {
    ConfigJson::RequireObject(o, "BoosterConfigItem");
    BoosterConfigItem item;
    ConfigJson::Read(o, "status", item.status);
    ConfigJson::Read(o, "startCount", item.startCount);
    ConfigJson::Read(o, "coinsPricePerItem", item.coinsPricePerItem);
    ConfigJson::Read(o, "countRewardAds", item.countRewardAds);
    return item;
}

const BoosterConfigItem* BoosterConfig::Find(BoosterId id) const {
    for (const auto& [boosterId, item] : boosters)
        if (boosterId == id) return &item;
    return nullptr;
}

BoosterConfig BoosterConfig::CreateDefaullt() {
    BoosterConfig config;
    for (BoosterId id : {BoosterId::Magnet, BoosterId::TransparentBackground, BoosterId::PuzzleGrid, BoosterId::Compass})
        config.boosters.emplace_back(id, BoosterConfigItem{true, 3, 50, 1});
    return config;
}

BoosterConfig BoosterConfig::FromJson(const ConfigJson::Json& d) {
    ConfigJson::RequireObject(d, TypeName);
    BoosterConfig config;
    const auto it = d.find("boosters");
    if (it == d.end() || it->is_null()) return config;
    ConfigJson::RequireObject(*it, "\"boosters\"");
    for (const auto& [name, value] : it->items()) {
        const std::optional<BoosterId> id = ParseBoosterId(name);
        if (!id || *id == BoosterId::None) {
            Log::Warning("BoosterConfig: unknown booster \"{}\" skipped", name);
            continue;
        }
        config.boosters.emplace_back(*id, BoosterConfigItem::FromJson(value));
    }
    return config;
}

}  // namespace jigsaw
