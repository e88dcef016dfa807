/*
 * Builds configuration documents as JSON values in memory and leaves writing them to the caller.
 * The economy and booster documents are fixed; the remote configuration embeds the text of other
 * documents, so those must be serialised before RemoteConfig is called. StringTables joins the
 * texts of the sheets with the titles of the catalogue. The ordered JSON type keeps members in the
 * order they are inserted, so the order of the code is the order of the output.
 */
#include "tools/catalogue/GameConfigs.h"

#include <map>
#include <stdexcept>

namespace jigsaw::tools {

// Each inner pair begins with a string, so the library reads the braces as one object rather than
// as an array of arrays. Amounts and factors are real JSON numbers here, unlike the values in
// RemoteConfig.
nlohmann::ordered_json GameConfigs::EconomyConfig() {
    return {
        {"startCurrencyAmount", 0},       {"unlockPuzzlePrice", 100},      {"startPuzzleCompleteReward", 25},
        {"puzzleCompleteExtraReward", 50}, {"puzzleHintPrice", 50},         {"puzzleHintPurchaseAmount", 3},
        {"rewardedAdsCurrency", 50},      {"specialPieceCurrency", 90},    {"specialPieceHint", 1},
        {"specialPieceCurrencyFactor", 0.2}, {"specialPieceHintFactor", 3}, {"collectionUnlockPriceFactor", 0.8},
    };
}

nlohmann::ordered_json GameConfigs::BoosterConfig() {
    nlohmann::ordered_json boosters;
    // The value starts as null and becomes an object at the first assignment by key. The boosters
    // share the same settings, so one that needs its own price or count has to be set apart from
    // this loop.
    for (const char* id : {"Magnet", "TransparentBackground", "PuzzleGrid", "Compass"})
        boosters[id] = {{"status", true}, {"startCount", 3}, {"coinsPricePerItem", 50}, {"countRewardAds", 1}};
    return {{"boosters", boosters}};
}

// The resource texts go in as plain strings, not as nested objects. Once the result is serialised
// their quotes are escaped, and a reader has to parse such a value a second time. Flags and
// numbers are strings too: "true" and "3", not true and 3.
nlohmann::ordered_json GameConfigs::RemoteConfig(const JsonResources& r) {
    // Registered in this order; the game's debug panel lists them the same way. The bundled host
    // switches on every feature the menus offer, so a new player sees the whole game; the built-in
    // defaults keep them off for a host that says nothing.
    const std::vector<std::pair<const char*, std::string>> entries = {
        {"puzzlesConfig", r.puzzles},
        {"puzzlesConfigFirstPage", r.firstPage},
        {"categoriesConfig", r.categories},
        {"collectionsConfig", r.collections},
        {"isShowAdsAfterPlay", "true"},
        {"isShowListMode", "true"},
        {"showAdsAfterPlayEveryXTime", "3"},
        {"is_featured_section_enabled", "true"},
        {"is_filtered_menu_button_enabled", "true"},
        {"is_first_page_data_availible", "true"},
        {"is_win_animation_enabled", "true"},
        {"is_rotation_enabled", "true"},
        {"is_toggle_list_menu_button_enabled", "true"},
        {"is_coins_enabled", "true"},
        {"is_collections_enabled", "true"},
        {"is_categories_enabled", "true"},
        {"is_bottom_menu_enabled", "true"},
        {"economyConfig", r.economy},
        {"selected_subelement", "0"},
        {"is_test_loading_performance_enabled", "false"},
        {"start_amount_hints", "2"},
        {"save_puzzle_position_affter_change_mode", "true"},
        {"is_special_piece_enabled", "true"},
        {"is_daily_puzzle_has_special_piece", "true"},
        {"is_grouping_puzzles", "false"},
        {"is_hint_animation_when_no_interaction_enabled", "false"},
        {"is_start_enable_music_in_menu", "true"},
        {"freq_collections_in_main_list", "10"},
        {"is_collections_add_on_main_list", "true"},
        {"is_settings_enabled", "false"},
        {"first_user_config_random_seed", "20230519"},
        {"is_special_piece_reward_x2_only", "false"},
        {"when_launch_first_interstitial_on_win", "1"},
        {"when_launch_first_interstitial_on_start", "1"},
        {"is_continue_dialog_on_start_enabled", "true"},
        {"is_puzzle_timer_enabled", "false"},
        {"is_grid_mask_on_start_enabled", "false"},
        {"is_app_metrica_enabled", "false"},
        {"is_my_puzzle_tabs_enabled", "true"},
        {"boosterConfig", r.booster},
        {"is_boosters_enabled", "true"},
        {"is_booster_compas_enabled", "true"},
        {"is_booster_magnet_enabled", "true"},
        {"is_booster_puzzle_grid_enabled", "true"},
        {"is_booster_transparent_background_enabled", "true"},
        {"is_tutorial_on_start_state", "1"},
        {"tutorial_image_name", "fantasy_cat.jpg"},
    };
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // A new key is appended, so the list order above survives. A key listed twice would keep its
    // first place but take the later value.
    for (const auto& [key, value] : entries) values[key] = value;
    return {{"entries", values}};
}

// These are the codes that StringTables and StringSheets::Table accept. Another language needs
// more than an entry here: both of those check the code themselves, and the sheets and the title
// table hold only English and German.
std::vector<std::string> GameConfigs::Languages() { return {"en", "de"}; }

// Category and collection tables follow the order of the vectors passed in, while the general
// table comes from a sorted map and so is in key order.
nlohmann::ordered_json GameConfigs::StringTables(const std::string& language, const StringSheets& sheets,
                                                 const std::vector<std::string>& categories,
                                                 const std::vector<std::string>& collections) {
    const bool de = language == "de";
    // An unknown code is refused before anything is built; otherwise it would pass for English,
    // because the code below only asks whether the language is German.
    if (!de && language != "en") throw std::invalid_argument("no strings for language " + language);
    // German titles; English uses the catalogue titles themselves.
    static const std::map<std::string, std::string> german = {
        {"All puzzles", "Alle Puzzles"},     {"My pictures", "Meine Bilder"},     {"Landscapes", "Landschaften"},
        {"Night Skies", "Nachthimmel"},      {"Fractals", "Fraktale"},
        {"Mosaics", "Mosaike"},              {"Patterns", "Muster"},
        {"Paintings", "Gemälde"},            {"Mountain Journeys", "Bergreisen"},
        {"Cathedral Light", "Kathedralenlicht"}, {"Cosmic Dreams", "Kosmische Träume"},
        {"Colour Waves", "Farbwellen"},      {"Photos", "Fotos"},
        {"Animals", "Tiere"},                {"Flowers", "Blumen"},
        {"Landscape Photos", "Landschaftsfotos"},
    };
    // A German title that is not in the table throws instead of falling back to English, so a new
    // category or collection must be added there too. "Mosaics" gives "Mosaics" for English and
    // "Mosaike" for German.
    auto translate = [&](const std::string& title) {
        if (!de) return title;
        const auto it = german.find(title);
        if (it == german.end()) throw std::invalid_argument("no German title for " + title);
        return it->second;
    };
    // Starting from an explicit object makes an empty table come out as {} rather than null. The
    // same holds for the two title tables below.
    nlohmann::ordered_json general = nlohmann::ordered_json::object();
    for (const auto& [key, text] : sheets.Table(language)) general[key] = text;
    nlohmann::ordered_json categoryTable = nlohmann::ordered_json::object(), collectionTable = nlohmann::ordered_json::object();
    // The key stays the English catalogue title in both languages, so a lookup by title works the
    // same in each: the German document has "Night Skies" with the value "Nachthimmel".
    for (const auto& title : categories) categoryTable[title] = translate(title);
    for (const auto& title : collections) collectionTable[title] = translate(title);
    return {{"StringTable", general}, {"Categories", categoryTable}, {"Collections", collectionTable}};
}

}  // namespace jigsaw::tools
