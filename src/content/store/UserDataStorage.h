// The player's coins and hints, the feature flags copied from the remote configuration on every
// launch, a few counters and selections, and in-memory values that are never stored.
#pragma once

#include <string>

#include "content/store/GameMode.h"
#include "core/BottomMenuItem.h"
#include "platform/scene/Event.h"

namespace jigsaw {

class UserDataStorage {
public:
    // Coin balance; every write raises CurrencyChanged with the new balance, even when unchanged.
    static int Currency();
    static void SetCurrency(int value);
    static inline Event<int> CurrencyChanged;

    // Grants the starting coins once per installation ("User_EconomyUsed" marks it done); run on
    // every remote configuration pass with the economy values known at that moment.
    static void GrantStartCurrency(int startCurrencyAmount);

    static bool IsEconomyUsed();
    static void SetEconomyUsed(bool value);
    static int StartHints();
    static void SetStartHints(int value);
    static int Subelement();
    static void SetSubelement(int value);
    static bool IsLoadingPerformance();
    static void SetLoadingPerformance(bool value);
    static bool IsFilteredMenuItemState();
    static void SetFilteredMenuItemState(bool value);
    // 2 = full tutorial, 3 = light tutorial, anything else none.
    static int IsTutorialOnStartState();
    static void SetTutorialOnStartState(int value);
    static std::string TutorialImageName();
    static void SetTutorialImageName(const std::string& value);
    static bool IsTutorialStarted();
    static void SetTutorialStarted(bool value);
    static bool IsStartEnableMusicInMenuActivated();
    static void SetStartEnableMusicInMenuActivated(bool value);

    // Picture columns of the grid menus, from the screen's aspect ratio (called once per launch).
    static int RowsCount();
    static void SetRowsCount(float screenWidth, float screenHeight);
    // Cell size of the grid menus for the stored column count.
    static float GetGridSize();

    // Feature flags (written from the remote configuration on every pass).
    static bool IsFilteredMenuItemEnabled();
    static void SetFilteredMenuItemEnabled(bool value);
    static bool IsToggleListMenuItemEnabled();
    static void SetToggleListMenuItemEnabled(bool value);
    static bool IsCoinsEnabled();
    static void SetCoinsEnabled(bool value);
    static bool IsCollectionsEnabled();
    static void SetCollectionsEnabled(bool value);
    static bool IsCollectionsAddOnMainList();
    static void SetCollectionsAddOnMainList(bool value);
    static bool IsCategoriesEnabled();
    static void SetCategoriesEnabled(bool value);
    static bool IsBottomMenuItemEnabled();
    static void SetBottomMenuItemEnabled(bool value);
    static bool IsFirstPageDataAvailable();
    static void SetFirstPageDataAvailable(bool value);
    static bool IsWinAnimationEnabled();
    static void SetWinAnimationEnabled(bool value);
    static bool IsRotationEnabled();
    static void SetRotationEnabled(bool value);
    static bool IsHintAnimationWhenNoInteractionEnabled();
    static void SetHintAnimationWhenNoInteractionEnabled(bool value);
    static bool IsGroupingPuzzles();
    static void SetGroupingPuzzles(bool value);
    static bool IsSettingEnabled();
    static void SetSettingEnabled(bool value);
    static bool IsStartEnableMusicInMenu();
    static void SetStartEnableMusicInMenu(bool value);
    static bool IsSpecialPieceRewardX2Only();
    static void SetSpecialPieceRewardX2Only(bool value);
    static bool IsContinueDialogOnStartEnabled();
    static void SetContinueDialogOnStartEnabled(bool value);
    static bool IsPuzzleTimerEnabled();
    static void SetPuzzleTimerEnabled(bool value);
    static bool IsGridMaskOnStartEnabled();
    static void SetGridMaskOnStartEnabled(bool value);
    static bool IsMyPuzzleTabsEnabled();
    static void SetMyPuzzleTabsEnabled(bool value);
    static bool IsImpressionForwardingEnabled();
    static void SetImpressionForwardingEnabled(bool value);
    static bool IsBoostersEnabled();
    static void SetBoostersEnabled(bool value);
    static bool IsBoosterCompassEnabled();
    static void SetBoosterCompassEnabled(bool value);
    static bool IsBoosterMagnetEnabled();
    static void SetBoosterMagnetEnabled(bool value);
    static bool IsBoosterPuzzleGridEnabled();
    static void SetBoosterPuzzleGridEnabled(bool value);
    static bool IsBoosterTransparentBackgroundEnabled();
    static void SetBoosterTransparentBackgroundEnabled(bool value);
    static bool IsSavePuzzlePositionAfterChangeMode();
    static void SetSavePuzzlePositionAfterChangeMode(bool value);
    static bool IsSpecialPiece();
    static void SetSpecialPiece(bool value);
    static bool IsDailyPuzzleHasSpecialPiece();
    static void SetDailyPuzzleHasSpecialPiece(bool value);

    // In-memory values, set from the remote configuration or by the menus; never stored.
    static inline int FreqCollectionsInMainList = 0;
    static inline int WhenLaunchFirstInterstitialOnWin = 0;
    static inline int WhenLaunchFirstInterstitialOnStart = 0;
    static inline std::string FirstUserConfigRandomSeed;
    static inline int LastVisitedPuzzleIndex = 0;
    // The bottom-menu tab the player chose last; kept for the run only.
    static inline BottomMenuItem BottomMenuItemActive = BottomMenuItem::Main;
    static inline bool IsShowedWelcomeScreen = false;
    static inline bool IsTutorial = false;
    // Current play mode, set by the game scene.
    static inline jigsaw::GameMode GameMode = jigsaw::GameMode::List;
};

}  // namespace jigsaw
