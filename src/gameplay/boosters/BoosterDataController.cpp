/*
 * Merges the stored counts with the booster configuration into one static inventory and writes the
 * counts back as JSON. Every access goes through Booster(), which runs Load and CreateBoostersData
 * once and keeps the result until Reset. Count changes happen in memory and reach the store only
 * through Save.
 */
#include "gameplay/boosters/BoosterDataController.h"

#include <cstdlib>
#include <limits>

#include "content/config/AppController.h"
#include "content/config/ConfigJson.h"
#include "core/BoosterIdText.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {

BoosterConfig CurrentConfig() {
    const AppController* app = AppController::Instance();
    if (app != nullptr && app->BoosterConfig()) return *app->BoosterConfig();
    // Without a configuration yet the player still gets the standard boosters rather than an
    // inventory that stays empty for the rest of the run.
    Log::Warning("BoosterDataController: no booster configuration yet; using the default one");
    return BoosterConfig::CreateDefaullt();
}

}  // namespace

BoosterDataController::Inventory& BoosterDataController::Booster() {
    if (!s_built) {
        // The configuration is read at this moment only; a later one has no effect until Reset.
        s_booster = CreateBoostersData(Load(), CurrentConfig());
        s_built = true;
    }
    return s_booster;
}

// The pointer leads into the inventory itself, so writes through it change the real entry; Reset
// makes it dangle.
BoosterItemData* BoosterDataController::Find(BoosterId id) {
    for (BoosterItemData& item : Booster())
        if (item.id == id) return &item;
    return nullptr;
}

// A count may drop below zero: 0 plus -1 gives -1, which CountIsZero treats as empty and the next
// load raises to 0.
void BoosterDataController::AddToCurrentCount(BoosterId id, int value, bool save) {
    if (value == 0) return;
    BoosterItemData* item = Find(id);
    if (item == nullptr) return;
    // Wrap like the stored 32-bit count would rather than overflow.
    item->currentCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(item->currentCount) +
                                                   static_cast<std::uint32_t>(value));
    if (save) Save();
}

void BoosterDataController::RemoveToCurrentCount(BoosterId id, int value, bool save) {
    // Both 3 and -3 take away 3. Turning towards the negative side is deliberate arithmetic: the
    // lowest int has no positive counterpart, while every positive int can be negated.
    AddToCurrentCount(id, value < 0 ? value : -value, save);
}

bool BoosterDataController::CountIsZero(BoosterId id) {
    const BoosterItemData* item = Find(id);
    return item != nullptr && item->currentCount <= 0;
}

void BoosterDataController::Save() {
    ConfigJson::Json counts = ConfigJson::Object();
    for (const BoosterItemData& item : Booster()) ConfigJson::Write(counts, BoosterIdName(item.id), item.currentCount);
    PreferenceStore::Main().SetString(KEY, ConfigJson::Dump(counts));
    PreferenceStore::Main().Save();
}

BoosterDataController::StoredCounts BoosterDataController::Load() {
    const PreferenceStore& store = PreferenceStore::Main();
    if (!store.HasKey(KEY)) return SetDefaultLoading();
    const std::string text = store.GetString(KEY, "");
    if (text.empty()) return SetDefaultLoading();
    // Stored text is accepted whole or not at all: one unknown name or bad count throws, and the
    // valid counts beside it are dropped too.
    try {
        const ConfigJson::Json doc = ConfigJson::Parse(text);
        if (ConfigJson::IsNull(doc)) return SetDefaultLoading();
        StoredCounts counts;
        ConfigJson::ForEachMember(doc, [&counts](const std::string& name, const ConfigJson::Json& value) {
            const std::optional<BoosterId> id = ParseBoosterId(name);
            if (!id) throw std::runtime_error("unknown booster " + name);
            const std::int64_t count = ConfigJson::Integer(value, "count of " + name);
            // Checked while still 64 bits wide, since the cast below would silently change a
            // larger number.
            if (count < std::numeric_limits<int>::min() || count > std::numeric_limits<int>::max())
                throw std::runtime_error("count of " + name + " is out of range");
            counts[*id] = static_cast<int>(count);
        });
        return counts;
    } catch (const std::exception& e) {
        Log::Error("BoosterDataController: stored boosters ignored ({}): {}", e.what(), text);
        return SetDefaultLoading();
    }
}

BoosterDataController::Inventory BoosterDataController::CreateBoostersData(const StoredCounts& stored,
                                                                           const BoosterConfig& config) {
    Inventory inventory;
    for (const auto& [id, item] : config.boosters) {
        // A booster that is switched off gets no entry, so Find returns null for it.
        if (!item.status) continue;
        BoosterItemData data;
        static_cast<BoosterConfigItem&>(data) = item;
        data.id = id;
        const auto found = stored.find(id);
        // A stored 0 counts as stored, so a player who used up a booster does not get startCount
        // again.
        const int count = found != stored.end() ? found->second : item.startCount;
        data.currentCount = count < 0 ? 0 : count;
        inventory.push_back(data);
    }
    return inventory;
}

void BoosterDataController::Reset() {
    s_booster.clear();
    s_built = false;
}

}  // namespace jigsaw
