/*
 * Gives typed access to player data and feature flags, each under its own key in the main
 * preference store. Nothing is cached here: every getter reads the store again, so a write is seen
 * by the next read. Booleans pass through StoredValue, while numbers and texts go straight to the
 * store with a default for an absent key. Only the coin balance announces its changes, and the
 * grid's cell size follows from the stored column count.
 */
#include "content/store/UserDataStorage.h"

#include "content/store/StoredValue.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {

PreferenceStore& Store() { return PreferenceStore::Main(); }

constexpr std::string_view kCurrency = "User_Currency";
constexpr std::string_view kRowsCount = "RowsCountKey";
constexpr int kDefaultRowsCount = 2;

}  // namespace

int UserDataStorage::Currency() { return Store().GetInt(kCurrency, 0); }
void UserDataStorage::SetCurrency(int value) {
    // Stored before the event is raised, so a listener that calls Currency() reads the new
    // balance.
    Store().SetInt(kCurrency, value);
    CurrencyChanged.Invoke(value);
}

void UserDataStorage::GrantStartCurrency(int startCurrencyAmount) {
    // Later passes stop here, so they cannot reset a balance the player has since changed.
    if (IsEconomyUsed()) return;
    // The amount replaces the balance rather than adding to it. Listeners of CurrencyChanged run
    // before the grant is marked as done.
    SetCurrency(startCurrencyAmount);
    SetEconomyUsed(true);
}

bool UserDataStorage::IsEconomyUsed() { return StoredValue::GetBool("User_EconomyUsed"); }
void UserDataStorage::SetEconomyUsed(bool v) { StoredValue::SetBool("User_EconomyUsed", v); }
int UserDataStorage::StartHints() { return Store().GetInt("User_StartHints", 0); }
void UserDataStorage::SetStartHints(int v) { Store().SetInt("User_StartHints", v); }
int UserDataStorage::Subelement() { return Store().GetInt("User_Subelement", 0); }
void UserDataStorage::SetSubelement(int v) { Store().SetInt("User_Subelement", v); }
bool UserDataStorage::IsLoadingPerformance() { return StoredValue::GetBool("User_LoadingPerformance"); }
void UserDataStorage::SetLoadingPerformance(bool v) { StoredValue::SetBool("User_LoadingPerformance", v); }
bool UserDataStorage::IsFilteredMenuItemState() { return StoredValue::GetBool("User_FilteredMenuItemState"); }
void UserDataStorage::SetFilteredMenuItemState(bool v) { StoredValue::SetBool("User_FilteredMenuItemState", v); }
// An absent key reads as 1, which selects neither tutorial.
int UserDataStorage::IsTutorialOnStartState() { return Store().GetInt("Tutorial_On_Start_State", 1); }
void UserDataStorage::SetTutorialOnStartState(int v) { Store().SetInt("Tutorial_On_Start_State", v); }
std::string UserDataStorage::TutorialImageName() { return Store().GetString("Tutorial_Image_Name", ""); }
void UserDataStorage::SetTutorialImageName(const std::string& v) { Store().SetString("Tutorial_Image_Name", v); }
bool UserDataStorage::IsTutorialStarted() { return StoredValue::GetBool("Tutorial_Started"); }
void UserDataStorage::SetTutorialStarted(bool v) { StoredValue::SetBool("Tutorial_Started", v); }
bool UserDataStorage::IsStartEnableMusicInMenuActivated() {
    return StoredValue::GetBool("Start_Enable_Music_In_Menu_Activated");
}
void UserDataStorage::SetStartEnableMusicInMenuActivated(bool v) {
    StoredValue::SetBool("Start_Enable_Music_In_Menu_Activated", v);
}

int UserDataStorage::RowsCount() { return Store().GetInt(kRowsCount, kDefaultRowsCount); }

void UserDataStorage::SetRowsCount(float screenWidth, float screenHeight) {
    // A zero height gives aspect 0 instead of a division by zero, and so two columns.
    const float aspect = screenHeight != 0.0f ? screenWidth / screenHeight : 0.0f;
    // Tested from the widest down, so the first match wins: 1536 x 2048 is 0.75 and gets 4
    // columns, 1200 x 2000 is 0.6 and gets 3, 1080 x 1920 is 0.5625 and gets 2.
    const int count = aspect >= 0.75f ? 4 : aspect >= 0.57f ? 3 : 2;
    Store().SetInt(kRowsCount, count);
}

float UserDataStorage::GetGridSize() {
    // Each size times its column count is 1032 (2 x 516, 3 x 344, 4 x 258), so a new column count
    // needs a size that keeps this width. Any stored count other than 3 or 4 is laid out as two
    // columns.
    switch (RowsCount()) {
        case 3: return 344.0f;
        case 4: return 258.0f;
        default: return 516.0f;
    }
}

// Flags: the store key and what a reader sees before the first remote pass.
#define JIGSAW_FLAG(Name, key, absent)                                                  \
    bool UserDataStorage::Is##Name() { return StoredValue::GetBool(key, absent); }      \
    void UserDataStorage::Set##Name(bool v) { StoredValue::SetBool(key, v); }

// Each row defines one getter and setter pair declared in the header. The key is spelled out
// because it often differs from the name, and changing it leaves the saved value behind.
// StartEnableMusicInMenu is the one flag that reads true while absent.
JIGSAW_FLAG(FilteredMenuItemEnabled, "FilteredMenuItemEnabled", false)
JIGSAW_FLAG(ToggleListMenuItemEnabled, "ToggleListMenuItemEnabled", false)
JIGSAW_FLAG(CoinsEnabled, "CoinsEnabled", false)
JIGSAW_FLAG(CollectionsEnabled, "CollectionsEnabled", false)
JIGSAW_FLAG(CollectionsAddOnMainList, "IsCollectionsAddOnMainList", false)
JIGSAW_FLAG(CategoriesEnabled, "CategoriesEnabled", false)
JIGSAW_FLAG(BottomMenuItemEnabled, "BottomMenuItemEnabled", false)
JIGSAW_FLAG(FirstPageDataAvailable, "FirstPageDataAvailable", false)
JIGSAW_FLAG(WinAnimationEnabled, "WinAnimationEnabled", false)
JIGSAW_FLAG(RotationEnabled, "RotationEnabled", false)
JIGSAW_FLAG(HintAnimationWhenNoInteractionEnabled, "Hint_Animation_When_No_Interaction_Enabled", false)
JIGSAW_FLAG(GroupingPuzzles, "GroupingPuzzles", false)
JIGSAW_FLAG(SettingEnabled, "Setting_Enabled", false)
JIGSAW_FLAG(StartEnableMusicInMenu, "Start_Enable_Music_In_Menu", true)
JIGSAW_FLAG(SpecialPieceRewardX2Only, "special_piece_reward_x2_only", false)
JIGSAW_FLAG(ContinueDialogOnStartEnabled, "ContinueDialogOnStartEnabled", false)
JIGSAW_FLAG(PuzzleTimerEnabled, "PuzzleTimerEnabled", false)
JIGSAW_FLAG(GridMaskOnStartEnabled, "GridMaskOnStartEnabled", false)
JIGSAW_FLAG(MyPuzzleTabsEnabled, "MyPuzzleTabsEnabled", false)
JIGSAW_FLAG(ImpressionForwardingEnabled, "is_app_metrica_enabled", false)
JIGSAW_FLAG(BoostersEnabled, "Is_Boosters_Enabled", false)
JIGSAW_FLAG(BoosterCompassEnabled, "is_Booster_Compass_Enabled", false)
JIGSAW_FLAG(BoosterMagnetEnabled, "is_Booster_Magnet_Enabled", false)
JIGSAW_FLAG(BoosterPuzzleGridEnabled, "is_Booster_Puzzle_Grid_Enabled", false)
JIGSAW_FLAG(BoosterTransparentBackgroundEnabled, "is_Booster_Transparent_Background_Enabled", false)
JIGSAW_FLAG(SavePuzzlePositionAfterChangeMode, "SavePuzzlePositionAfterChangeMode", false)
JIGSAW_FLAG(SpecialPiece, "Is_Special_Piece_Enabled", false)
JIGSAW_FLAG(DailyPuzzleHasSpecialPiece, "Is_Daily_Puzzle_Has_Special_Piece", false)

#undef JIGSAW_FLAG

}  // namespace jigsaw
