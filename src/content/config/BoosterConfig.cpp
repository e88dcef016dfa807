/*
 * Builds the booster list from a JSON document or from fixed defaults, and looks items up by id.
 * Document members are taken in order, their names parsed to ids and their values read as items.
 */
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
    // A linear search; if two names parsed to the same id, the earlier entry wins. The pointer
    // refers into the vector and is valid only until the list changes.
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
    const ConfigJson::Json* boosters = ConfigJson::Find(d, "boosters");
    // A document without "boosters" gives an empty list, not the defaults of CreateDefaullt.
    if (boosters == nullptr) return config;
    ConfigJson::RequireObject(*boosters, "\"boosters\"");
    ConfigJson::ForEachMember(*boosters, [&config](const std::string& name, const ConfigJson::Json& value) {
        const std::optional<BoosterId> id = ParseBoosterId(name);
        // An unknown name is skipped before its value is read, so its contents cannot refuse the
        // document; a bad value under a known name does.
        if (!id || *id == BoosterId::None) {
            Log::Warning("BoosterConfig: unknown booster \"{}\" skipped", name);
            return;
        }
        config.boosters.emplace_back(*id, BoosterConfigItem::FromJson(value));
    });
    return config;
}

}  // namespace jigsaw
