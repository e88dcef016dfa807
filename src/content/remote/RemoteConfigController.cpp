/*
 * Feeds the game's settings from RemoteConfig: built-in defaults are registered first and applied
 * at once, then a fetch is started and the settings are applied again from whatever the service
 * holds afterwards. InitializeRemoteConfigAsync starts this chain, and its callbacks lead through
 * DefaultValuesLoaded, FetchDataAsync and FetchComplete. Both passes end in
 * InitializeRemoteParamsFromConfig, which hands values to TexturesController, AppController and
 * UserDataStorage and then raises OnRemoteConfigInitialized, so subscribers must cope with hearing
 * it more than once.
 */
#include "content/remote/RemoteConfigController.h"

#include <fmt/format.h>

#include "content/catalogue/RemoteTexturesConfigs.h"
#include "content/config/AppController.h"
#include "content/config/BoosterConfig.h"
#include "content/config/BuiltInResources.h"
#include "content/config/EconomyConfig.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "platform/core/Log.h"
#include "platform/store/NumberText.h"

namespace jigsaw {

namespace {

// Six hours, 21600 seconds, handed to FetchAsync with the request.
constexpr double kFetchCacheExpirySeconds = 6 * 3600.0;

// Ties a remote key to the built-in JSON resource that supplies its default text.
struct JsonDefault {
    const char* key;
    const char* resource;
};

// Each built-in resource is named after its file ("PuzzlesConfig.json" and so on).
constexpr JsonDefault kJsonDefaults[] = {
    {"puzzlesConfig", "PuzzlesConfig"},     {"puzzlesConfigFirstPage", "PuzzlesConfigFirstPage"},
    {"categoriesConfig", "CategoriesConfig"}, {"collectionsConfig", "ColectionsConfig"},
    {"boosterConfig", "BoosterConfig"},     {"economyConfig", "EconomyConfig"},
};

using FlagSetter = void (*)(bool);

// Pairs a remote key with the UserDataStorage setter its value goes to, so a new flag needs a line
// in a table and an entry in BuildDefaults, not code of its own.
struct FlagKey {
    const char* key;
    FlagSetter set;
};

// Menu items and flags, in the order the pass reads them.
const FlagKey kMenuFlags[] = {
    {"is_my_puzzle_tabs_enabled", &UserDataStorage::SetMyPuzzleTabsEnabled},
    {"is_filtered_menu_button_enabled", &UserDataStorage::SetFilteredMenuItemEnabled},
    {"is_toggle_list_menu_button_enabled", &UserDataStorage::SetToggleListMenuItemEnabled},
    {"is_coins_enabled", &UserDataStorage::SetCoinsEnabled},
    {"is_hint_animation_when_no_interaction_enabled", &UserDataStorage::SetHintAnimationWhenNoInteractionEnabled},
    {"is_collections_enabled", &UserDataStorage::SetCollectionsEnabled},
    {"is_categories_enabled", &UserDataStorage::SetCategoriesEnabled},
    {"is_bottom_menu_enabled", &UserDataStorage::SetBottomMenuItemEnabled},
    {"is_first_page_data_availible", &UserDataStorage::SetFirstPageDataAvailable},
    {"is_win_animation_enabled", &UserDataStorage::SetWinAnimationEnabled},
    {"is_rotation_enabled", &UserDataStorage::SetRotationEnabled},
};
// Kept apart from the table above because ApplyFlags reads freq_collections_in_main_list between
// the two.
const FlagKey kMoreMenuFlags[] = {
    {"is_collections_add_on_main_list", &UserDataStorage::SetCollectionsAddOnMainList},
    {"is_grouping_puzzles", &UserDataStorage::SetGroupingPuzzles},
    {"is_settings_enabled", &UserDataStorage::SetSettingEnabled},
    {"is_start_enable_music_in_menu", &UserDataStorage::SetStartEnableMusicInMenu},
    {"is_special_piece_reward_x2_only", &UserDataStorage::SetSpecialPieceRewardX2Only},
};
// Read after the two interstitial numbers, which is why these do not continue the previous table.
const FlagKey kLateMenuFlags[] = {
    {"is_continue_dialog_on_start_enabled", &UserDataStorage::SetContinueDialogOnStartEnabled},
    {"is_puzzle_timer_enabled", &UserDataStorage::SetPuzzleTimerEnabled},
    {"is_grid_mask_on_start_enabled", &UserDataStorage::SetGridMaskOnStartEnabled},
    {"is_app_metrica_enabled", &UserDataStorage::SetImpressionForwardingEnabled},
    {"is_boosters_enabled", &UserDataStorage::SetBoostersEnabled},
    {"is_booster_compas_enabled", &UserDataStorage::SetBoosterCompassEnabled},
    {"is_booster_magnet_enabled", &UserDataStorage::SetBoosterMagnetEnabled},
    {"is_booster_puzzle_grid_enabled", &UserDataStorage::SetBoosterPuzzleGridEnabled},
    {"is_booster_transparent_background_enabled", &UserDataStorage::SetBoosterTransparentBackgroundEnabled},
};
// Not part of ApplyFlags: InitializeRemoteParamsFromConfig reads and sets these one by one, near
// the end of its pass.
const FlagKey kFeatureFlags[] = {
    {"save_puzzle_position_affter_change_mode", &UserDataStorage::SetSavePuzzlePositionAfterChangeMode},
    {"is_special_piece_enabled", &UserDataStorage::SetSpecialPiece},
    {"is_daily_puzzle_has_special_piece", &UserDataStorage::SetDailyPuzzleHasSpecialPiece},
};

}  // namespace

// Built on the first call and kept until the program ends, which the callbacks below that capture
// this rely on.
RemoteConfigController& RemoteConfigController::Instance() {
    static RemoteConfigController instance;
    return instance;
}

// Clears this object's own state. Values already handed to other classes stay there, and the
// document check registered with RemoteConfig is not withdrawn. Until the next
// InitializeRemoteConfigAsync there are no defaults, so DefaultText gives an empty string and
// GetDecimalOrDefault falls back to 0.
void RemoteConfigController::Reset() {
    _defaults.clear();
    _documentCheck.Reset();
    _appliedJsonKeys.clear();
    _initialized = false;
}

RemoteConfigController::Defaults RemoteConfigController::BuildDefaults() {
    std::map<std::string, std::string> json;
    // A resource that cannot be loaded becomes an empty text, so its key still has a default. The
    // list below looks these up with json[...], which quietly adds an empty entry for a key
    // missing from kJsonDefaults; the two spellings must match.
    for (const JsonDefault& d : kJsonDefaults) json[d.key] = BuiltInResources::LoadJsonText(d.resource).value_or("");

    using V = RemoteConfig::DefaultValue;
    auto I = [](std::int64_t v) { return V(v); };
    auto S = [](const char* v) { return V(std::string(v)); };
    return {
        {"puzzlesConfig", json["puzzlesConfig"]},
        {"puzzlesConfigFirstPage", json["puzzlesConfigFirstPage"]},
        {"categoriesConfig", json["categoriesConfig"]},
        {"collectionsConfig", json["collectionsConfig"]},
        {"isShowAdsAfterPlay", true},
        {"isShowListMode", true},
        {"showAdsAfterPlayEveryXTime", I(3)},
        {"is_featured_section_enabled", true},
        {"is_filtered_menu_button_enabled", true},
        {"is_first_page_data_availible", true},
        {"is_win_animation_enabled", true},
        {"is_rotation_enabled", false},
        {"is_toggle_list_menu_button_enabled", true},
        {"is_coins_enabled", false},
        {"is_collections_enabled", false},
        {"is_categories_enabled", true},
        {"is_bottom_menu_enabled", true},
        {"economyConfig", json["economyConfig"]},
        {"selected_subelement", I(0)},
        {"is_test_loading_performance_enabled", false},
        {"start_amount_hints", I(2)},
        {"save_puzzle_position_affter_change_mode", true},
        {"is_special_piece_enabled", true},
        {"is_daily_puzzle_has_special_piece", true},
        {"is_grouping_puzzles", false},
        {"is_hint_animation_when_no_interaction_enabled", false},
        {"is_start_enable_music_in_menu", true},
        {"freq_collections_in_main_list", I(10)},
        {"is_collections_add_on_main_list", false},
        {"is_settings_enabled", false},
        {"first_user_config_random_seed", S("20230519")},
        {"is_special_piece_reward_x2_only", false},
        {"when_launch_first_interstitial_on_win", I(1)},
        {"when_launch_first_interstitial_on_start", I(1)},
        {"is_continue_dialog_on_start_enabled", false},
        {"is_puzzle_timer_enabled", false},
        {"is_grid_mask_on_start_enabled", false},
        {"is_app_metrica_enabled", false},
        {"is_my_puzzle_tabs_enabled", false},
        {"boosterConfig", json["boosterConfig"]},
        {"is_boosters_enabled", false},
        {"is_booster_compas_enabled", false},
        {"is_booster_magnet_enabled", false},
        {"is_booster_puzzle_grid_enabled", false},
        {"is_booster_transparent_background_enabled", false},
        {"is_tutorial_on_start_state", I(1)},
        {"tutorial_image_name", S("fantasy_cat.jpg")},
    };
}

void RemoteConfigController::InitializeRemoteConfigAsync() {
    // Kept as a member as well as passed on, because DefaultText and GetDecimalOrDefault search it
    // later.
    _defaults = BuildDefaults();
    // Registered before the defaults are set, since that callback starts the first fetch; the
    // check is then in place when documents arrive. The answer goes back through done, so it need
    // not be ready when this lambda returns.
    RemoteConfig::Instance().SetDocumentCheck(
        [this](const RemoteConfig::Entries& entries, std::function<void(std::string)> done) {
            _documentCheck.Check(entries, std::move(done));
        });
    // Also catches what DefaultValuesLoaded throws if the callback runs before SetDefaultsAsync
    // returns. After a failure the method leaves without raising its event.
    try {
        RemoteConfig::Instance().SetDefaultsAsync(_defaults, [this](bool ok) { DefaultValuesLoaded(ok); });
    } catch (const std::exception& e) {
        const std::string text = fmt::format("RemoteConfigController. Setting the defaults failed: {}", e.what());
        Log::Error("{}", text);
        CrashReportLog::Append(text);
        return;
    }
    // Tells that the defaults were handed over without an exception. Whether they have been
    // applied by now depends on when the callback runs, so subscribers that need the values should
    // wait for OnRemoteConfigInitialized.
    OnDefaultRemoteConfigInitialized.Invoke();
}

void RemoteConfigController::DefaultValuesLoaded(bool completed) {
    // Without defaults the chain stops here: nothing is applied and no fetch starts.
    if (!completed) {
        Log::Info("Perfomance Retrieval hasn't finished.");
        return;
    }
    // Applied before the fetch so that the game has a full set of settings without waiting for the
    // network; FetchComplete applies them again.
    InitializeRemoteParamsFromConfig();
    FetchDataAsync();
}

void RemoteConfigController::FetchDataAsync() {
    Log::Info("Perfomance Fetching data...");
    RemoteConfig::Instance().FetchAsync(kFetchCacheExpirySeconds,
                                        [this](RemoteFetchStatus status) { FetchComplete(status); });
}

// The argument serves just to spot a fetch still pending, in which case the settings from the
// first pass stay. Success or failure is taken from the service's LastFetchStatus.
void RemoteConfigController::FetchComplete(RemoteFetchStatus status) {
    if (status == RemoteFetchStatus::Pending) {
        Log::Info("Perfomance Retrieval hasn't finished.");
        return;
    }
    RemoteConfig& service = RemoteConfig::Instance();
    if (service.LastFetchStatus() == RemoteFetchStatus::Success) {
        // The activation result is ignored: the settings are read again either way, from whatever
        // values the service then holds.
        service.ActivateAsync([this](bool) {
            Log::Info("Remote data loaded and ready for use. Last fetch time {}.",
                      NumberText::FormatDouble(RemoteConfig::Instance().LastFetchTime()));
            InitializeRemoteParamsFromConfig();
        });
        // The activation callback applies the settings, so going on from here would also log a
        // failure and run an extra pass.
        return;
    }
    const std::string text = fmt::format("Perfomance {} was unsuccessful\n{}: {}", "FetchComplete", "LastFetchStatus",
                                         ToString(service.LastFetchStatus()));
    Log::Info("{}", text);
    CrashReportLog::Append(text);
    // A failed fetch still runs the full pass, so subscribers waiting for the event are told in
    // this case too.
    InitializeRemoteParamsFromConfig();
}

// Asks the service anew at each call, so the result can change once fetched values are activated.
// The whole value goes to the debug log, which for the JSON keys means the entire document.
std::string RemoteConfigController::GetStringValue(const std::string& key) const {
    std::string value = RemoteConfig::Instance().GetString(key);
    Log::Debug("Getting remote value for '{}': {}", key, value);
    return value;
}

bool RemoteConfigController::GetBooleanValue(const std::string& key) const {
    const bool value = RemoteConfig::Instance().GetBoolean(key);
    Log::Debug("Getting remote value for '{}': {}", key, value ? "True" : "False");
    return value;
}

// Returns 64 bits; callers that store an int narrow it themselves.
std::int64_t RemoteConfigController::GetInt(const std::string& key) const {
    const std::int64_t value = RemoteConfig::Instance().GetLong(key);
    Log::Debug("Getting remote value for '{}': {}", key, value);
    return value;
}

// Looks in the built-in defaults, not in the service. An unknown key and a default that is not
// text both give an empty string, so the caller cannot tell them apart.
std::string RemoteConfigController::DefaultText(const std::string& key) const {
    for (const auto& [name, value] : _defaults)
        if (name == key) return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "";
    return "";
}

// Reads the value as text and parses it here, so that a malformed one is noticed and logged. For
// start_amount_hints "5" gives 5, while "five" logs a warning and gives the built-in 2; a key with
// no integer default gives 0.
int RemoteConfigController::GetDecimalOrDefault(const std::string& key) const {
    const std::string text = GetStringValue(key);
    std::int32_t value = 0;
    if (NumberText::TryParseInt32(text, value)) return value;
    std::int64_t fallback = 0;
    for (const auto& [name, v] : _defaults)
        if (name == key && std::holds_alternative<std::int64_t>(v)) fallback = std::get<std::int64_t>(v);
    Log::Warning("RemoteConfigController. \"{}\" is not a decimal integer for '{}'; using {}", text, key, fallback);
    return static_cast<int>(fallback);
}

void RemoteConfigController::ApplyCatalogue() {
    // Everything is read before the controller is looked up, and the documents are then moved into
    // SetData in one call, so the catalogue gets its four parts and two switches together.
    auto puzzles = GetRemotesConfig<RemotePuzzleTexturesConfig>("puzzlesConfig");
    auto firstPage = GetRemotesConfig<RemotePuzzleTexturesConfig>("puzzlesConfigFirstPage");
    auto categories = GetRemotesConfig<RemoteCategoriesTexturesConfig>("categoriesConfig");
    auto collections = GetRemotesConfig<RemoteCollectionsTexturesConfig>("collectionsConfig");
    const bool featured = GetBooleanValue("is_featured_section_enabled");
    const bool listMode = GetBooleanValue("isShowListMode");
    // Without a controller this pass's catalogue is dropped, not queued; the other settings are
    // still applied.
    if (TexturesController* textures = TexturesController::Instance())
        textures->SetData(std::move(puzzles), std::move(firstPage), std::move(categories), std::move(collections),
                          featured, listMode);
    else
        Log::Warning("RemoteConfigController. No TexturesController: the catalogue was not handed over");
}

void RemoteConfigController::ApplyFlags() {
    const int tutorialState = static_cast<int>(GetInt("is_tutorial_on_start_state"));
    const std::string tutorialImage = GetStringValue("tutorial_image_name");
    // Values are collected first and the setters run afterwards, in the same order, so a setter
    // that reacts at once cannot come between these reads.
    std::vector<std::pair<FlagSetter, bool>> flags;
    for (const FlagKey& f : kMenuFlags) flags.emplace_back(f.set, GetBooleanValue(f.key));
    // The place of this read among the tables keeps the order in which keys are read; the value
    // itself is stored after the flags.
    const int freqCollections = static_cast<int>(GetInt("freq_collections_in_main_list"));
    for (const FlagKey& f : kMoreMenuFlags) flags.emplace_back(f.set, GetBooleanValue(f.key));
    const int firstOnWin = static_cast<int>(GetInt("when_launch_first_interstitial_on_win"));
    const int firstOnStart = static_cast<int>(GetInt("when_launch_first_interstitial_on_start"));
    for (const FlagKey& f : kLateMenuFlags) flags.emplace_back(f.set, GetBooleanValue(f.key));

    UserDataStorage::SetTutorialOnStartState(tutorialState);
    UserDataStorage::SetTutorialImageName(tutorialImage);
    for (const auto& [set, value] : flags) set(value);
    UserDataStorage::FreqCollectionsInMainList = freqCollections;
    UserDataStorage::WhenLaunchFirstInterstitialOnWin = firstOnWin;
    UserDataStorage::WhenLaunchFirstInterstitialOnStart = firstOnStart;
    // The one value here that is read after the setters have run.
    UserDataStorage::FirstUserConfigRandomSeed = GetStringValue("first_user_config_random_seed");
}

// Runs after the defaults load and again after the fetch, so whatever is added here must bear
// repeating. The order matters in one place: the economy has to reach AppController before the
// starting coins are taken from it.
void RemoteConfigController::InitializeRemoteParamsFromConfig() {
    ApplyCatalogue();

    AppController* app = AppController::Instance();
    if (app == nullptr) Log::Warning("RemoteConfigController. No AppController: economy and boosters not handed over");
    // Both the document and the controller are needed. When a document cannot be read, its setter
    // is not called and the other one is still handed over.
    if (auto economy = GetRemotesConfig<EconomyConfig>("economyConfig"); economy && app) app->SetEconomyConfig(*economy);
    if (auto boosters = GetRemotesConfig<BoosterConfig>("boosterConfig"); boosters && app) app->SetBoosterConfig(*boosters);

    ApplyFlags();

    OnInterstitialShowingAfterPlay.Invoke(GetBooleanValue("isShowAdsAfterPlay"),
                                          static_cast<int>(GetBooleanInt("showAdsAfterPlayEveryXTime")));

    // Taken from the config AppController holds, not from the document just read, so if that was
    // unreadable, one set earlier still counts. With no controller or no config the amount is 0.
    const int startCoins = app && app->EconomyConfig() ? app->EconomyConfig()->StartCurrencyAmount : 0;
    UserDataStorage::GrantStartCurrency(startCoins);

    // These two go through the decimal parser, so a malformed remote text falls back to the
    // built-in 0 and 2.
    UserDataStorage::SetSubelement(GetDecimalOrDefault("selected_subelement"));
    UserDataStorage::SetStartHints(GetDecimalOrDefault("start_amount_hints"));
    UserDataStorage::SetLoadingPerformance(GetBooleanValue("is_test_loading_performance_enabled"));

    for (const FlagKey& f : kFeatureFlags) f.set(GetBooleanValue(f.key));

    // Set once the steps above are done and before the event, so a handler that looks at the state
    // finds it initialized.
    _initialized = true;
    OnRemoteConfigInitialized.Invoke();
}

}  // namespace jigsaw
