// The player's booster inventory: built once per process from the stored counts and the booster
// configuration, saved under "boosters" as {"Magnet": 3, ...} in inventory order.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "gameplay/boosters/BoosterItemData.h"

namespace jigsaw {

class BoosterDataController {
public:
    static constexpr std::string_view KEY = "boosters";

    using Inventory = std::vector<BoosterItemData>;  // configuration order
    using StoredCounts = std::map<BoosterId, int>;

    // The inventory, built on first use from the configuration held by AppController.
    static Inventory& Booster();
    // The entry of that booster, or none when the inventory has none.
    static BoosterItemData* Find(BoosterId id);

    // Adds value to the count (no bound); nothing for 0 or a booster without an entry.
    static void AddToCurrentCount(BoosterId id, int value, bool save);
    // Subtracts |value|.
    static void RemoveToCurrentCount(BoosterId id, int value, bool save);
    // True only for an entry whose count is 0 or less.
    static bool CountIsZero(BoosterId id);

    static void Save();
    static StoredCounts Load();
    static Inventory CreateBoostersData(const StoredCounts& stored, const BoosterConfig& config);
    static StoredCounts SetDefaultLoading() { return {}; }

    // Forgets the inventory so the next access builds it again (tests; a fresh player profile).
    static void Reset();

private:
    static inline Inventory s_booster;
    static inline bool s_built = false;
};

}  // namespace jigsaw
