/*
 * Pins down how settings and progress are kept in the preference store: the exact key names, the
 * values read before anything is written, and which stored values count as true. The tests write
 * through the static accessors and read the raw store back, or the reverse, so a renamed key or a
 * changed encoding fails even when setter and getter still agree. Reopening the store between the
 * two shows that a value was saved and isn't just held in memory. The currency tests also record
 * the change event, and the last test checks which JSON documents an EconomyConfig accepts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/config/ConfigJson.h"
#include "content/config/EconomyConfig.h"
#include "content/store/Constants.h"
#include "content/store/StatisticsManager.h"
#include "content/store/TexturesStorage.h"
#include "content/store/UserDataStorage.h"
#include "platform/core/Log.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

using U = UserDataStorage;

// Gives each test its own main store. The accessors under test are static and take no store
// argument, so this object has to be in place before any of them is called.
class UserDataStorageTest : public ::testing::Test {
protected:
    test::ScopedMainStore main;
};

// One row of the table below. The getter and setter are held as functions so that a single loop
// can put every key through the same checks.
struct BoolKey {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
    // What the getter returns while the key isn't in the store at all.
    bool absent;
};

// Every boolean row: its store key, its reader and writer, what it reads before any write.
const BoolKey kBoolKeys[] = {
    {"User_EconomyUsed", U::IsEconomyUsed, U::SetEconomyUsed, false},
    {"User_LoadingPerformance", U::IsLoadingPerformance, U::SetLoadingPerformance, false},
    {"User_FilteredMenuItemState", U::IsFilteredMenuItemState, U::SetFilteredMenuItemState, false},
    {"Tutorial_Started", U::IsTutorialStarted, U::SetTutorialStarted, false},
    {"Start_Enable_Music_In_Menu_Activated", U::IsStartEnableMusicInMenuActivated,
     U::SetStartEnableMusicInMenuActivated, false},
    {"FilteredMenuItemEnabled", U::IsFilteredMenuItemEnabled, U::SetFilteredMenuItemEnabled, false},
    {"ToggleListMenuItemEnabled", U::IsToggleListMenuItemEnabled, U::SetToggleListMenuItemEnabled, false},
    {"CoinsEnabled", U::IsCoinsEnabled, U::SetCoinsEnabled, false},
    {"CollectionsEnabled", U::IsCollectionsEnabled, U::SetCollectionsEnabled, false},
    {"IsCollectionsAddOnMainList", U::IsCollectionsAddOnMainList, U::SetCollectionsAddOnMainList, false},
    {"CategoriesEnabled", U::IsCategoriesEnabled, U::SetCategoriesEnabled, false},
    {"BottomMenuItemEnabled", U::IsBottomMenuItemEnabled, U::SetBottomMenuItemEnabled, false},
    {"FirstPageDataAvailable", U::IsFirstPageDataAvailable, U::SetFirstPageDataAvailable, false},
    {"WinAnimationEnabled", U::IsWinAnimationEnabled, U::SetWinAnimationEnabled, false},
    {"RotationEnabled", U::IsRotationEnabled, U::SetRotationEnabled, false},
    {"Hint_Animation_When_No_Interaction_Enabled", U::IsHintAnimationWhenNoInteractionEnabled,
     U::SetHintAnimationWhenNoInteractionEnabled, false},
    {"GroupingPuzzles", U::IsGroupingPuzzles, U::SetGroupingPuzzles, false},
    {"Setting_Enabled", U::IsSettingEnabled, U::SetSettingEnabled, false},
    {"Start_Enable_Music_In_Menu", U::IsStartEnableMusicInMenu, U::SetStartEnableMusicInMenu, true},
    {"special_piece_reward_x2_only", U::IsSpecialPieceRewardX2Only, U::SetSpecialPieceRewardX2Only, false},
    {"ContinueDialogOnStartEnabled", U::IsContinueDialogOnStartEnabled, U::SetContinueDialogOnStartEnabled, false},
    {"PuzzleTimerEnabled", U::IsPuzzleTimerEnabled, U::SetPuzzleTimerEnabled, false},
    {"GridMaskOnStartEnabled", U::IsGridMaskOnStartEnabled, U::SetGridMaskOnStartEnabled, false},
    {"MyPuzzleTabsEnabled", U::IsMyPuzzleTabsEnabled, U::SetMyPuzzleTabsEnabled, false},
    {"is_app_metrica_enabled", U::IsImpressionForwardingEnabled, U::SetImpressionForwardingEnabled, false},
    {"Is_Boosters_Enabled", U::IsBoostersEnabled, U::SetBoostersEnabled, false},
    {"is_Booster_Compass_Enabled", U::IsBoosterCompassEnabled, U::SetBoosterCompassEnabled, false},
    {"is_Booster_Magnet_Enabled", U::IsBoosterMagnetEnabled, U::SetBoosterMagnetEnabled, false},
    {"is_Booster_Puzzle_Grid_Enabled", U::IsBoosterPuzzleGridEnabled, U::SetBoosterPuzzleGridEnabled, false},
    {"is_Booster_Transparent_Background_Enabled", U::IsBoosterTransparentBackgroundEnabled,
     U::SetBoosterTransparentBackgroundEnabled, false},
    {"SavePuzzlePositionAfterChangeMode", U::IsSavePuzzlePositionAfterChangeMode,
     U::SetSavePuzzlePositionAfterChangeMode, false},
    {"Is_Special_Piece_Enabled", U::IsSpecialPiece, U::SetSpecialPiece, false},
    {"Is_Daily_Puzzle_Has_Special_Piece", U::IsDailyPuzzleHasSpecialPiece, U::SetDailyPuzzleHasSpecialPiece, false},
};

TEST_F(UserDataStorageTest, BooleanKeysReadTheirDefaultAndOnlyOneAsTrue) {
    for (const BoolKey& k : kBoolKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.get(), k.absent);
        k.set(true);
        // The fallback of -1 tells a missing key from a stored 0, so this also proves that the
        // setter wrote under the expected name.
        EXPECT_EQ(main.Store().GetInt(k.key, -1), 1);
        EXPECT_TRUE(k.get());
        k.set(false);
        EXPECT_EQ(main.Store().GetInt(k.key, -1), 0);
        EXPECT_FALSE(k.get());
        // Only the integer 1 reads as true; any other number is false, not "non-zero means true".
        main.Store().SetInt(k.key, 2);
        EXPECT_FALSE(k.get());
        // A value of the wrong type reads as false, even in the row whose default is true, so that
        // default applies only when the key is absent.
        main.Store().SetString(k.key, "1");
        EXPECT_FALSE(k.get());
    }
}

TEST_F(UserDataStorageTest, ValueKeysReadTheirDefaultsAndSurviveReopen) {
    EXPECT_EQ(U::Currency(), 0);
    EXPECT_EQ(U::StartHints(), 0);
    EXPECT_EQ(U::Subelement(), 0);
    // Despite its name this is an integer state and not a flag: it starts at 1, and 3 is stored
    // unchanged below.
    EXPECT_EQ(U::IsTutorialOnStartState(), 1);
    EXPECT_EQ(U::TutorialImageName(), "");
    EXPECT_EQ(U::RowsCount(), 2);
    EXPECT_FLOAT_EQ(U::GetGridSize(), 516.0f);
    EXPECT_EQ(Constants::SessionsCount(), 0);
    EXPECT_EQ(Constants::PuzzleWinCount(), 0);
    EXPECT_EQ(Constants::PuzzleStartPuzzleCount(), 0);
    EXPECT_EQ(Constants::SelectedSprite(), "");
    EXPECT_EQ(Constants::SelectedDifficult(), 4);
    EXPECT_EQ(StatisticsManager::LastRateUsShowed(), "");

    // A negative amount is stored as given, without being clamped to zero.
    U::SetCurrency(-7);
    U::SetStartHints(5);
    U::SetSubelement(1);
    U::SetTutorialOnStartState(3);
    U::SetTutorialImageName("fantasy_cat.jpg");
    Constants::SetSessionsCount(2);
    Constants::SetPuzzleWinCount(3);
    Constants::SetPuzzleStartPuzzleCount(4);
    StatisticsManager::SetLastRateUsShowed("05/19/2023 10:00:00");
    // From here on the values come from the reopened store through their literal key names, so
    // both saving and naming are checked. Changing a key would lose what players have already
    // stored.
    main.Reopen();
    EXPECT_EQ(main.Store().GetInt("User_Currency"), -7);
    EXPECT_EQ(main.Store().GetInt("User_StartHints"), 5);
    EXPECT_EQ(main.Store().GetInt("User_Subelement"), 1);
    EXPECT_EQ(main.Store().GetInt("Tutorial_On_Start_State"), 3);
    EXPECT_EQ(main.Store().GetString("Tutorial_Image_Name"), "fantasy_cat.jpg");
    EXPECT_EQ(main.Store().GetInt("sessions_count"), 2);
    EXPECT_EQ(main.Store().GetInt("PUZZLE_WIN_COUNT"), 3);
    EXPECT_EQ(main.Store().GetInt("PUZZLE_START_COUNT"), 4);
    EXPECT_EQ(main.Store().GetString("last_rate_us_time_showed"), "05/19/2023 10:00:00");
}

TEST_F(UserDataStorageTest, RowsCountFollowsTheAspectAndSetsTheCellSize) {
    struct Case {
        float width, height;
        int rows;
        float cell;
    };
    // Width divided by height picks the rows: 0.75 gives 4, 0.57 gives 3, and 0.5699 already falls
    // to 2, so 0.57 belongs to the three-row range. The cell is 1032 divided by the rows: 258, 344
    // or 516. A size of 0 x 0 has no usable ratio and ends up with two rows.
    const Case cases[] = {{75, 100, 4, 258}, {57, 100, 3, 344}, {5699, 10000, 2, 516}, {1080, 1920, 2, 516},
                          {1536, 2048, 4, 258}, {0, 0, 2, 516}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width / c.height);
        U::SetRowsCount(c.width, c.height);
        EXPECT_EQ(main.Store().GetInt("RowsCountKey"), c.rows);
        EXPECT_FLOAT_EQ(U::GetGridSize(), c.cell);
    }
    // A stored count outside 2 to 4 gets the two-row cell of 516, not 1032 / 5.
    main.Store().SetInt("RowsCountKey", 5);
    EXPECT_FLOAT_EQ(U::GetGridSize(), 516.0f);
}

// Records each announced amount in order. Add and Remove identify the handler by object and method
// together, so both calls must name the same pair.
class CurrencyListener {
public:
    std::vector<int> seen;
    void OnChanged(int value) { seen.push_back(value); }
};

TEST_F(UserDataStorageTest, EveryCoinWriteRaisesCurrencyChanged) {
    CurrencyListener l;
    U::CurrencyChanged.Add(&l, &CurrencyListener::OnChanged);
    U::SetCurrency(10);
    // Writing the amount that is already stored still raises the event, so listeners can't take a
    // call as proof that the value differs.
    U::SetCurrency(10);
    // The listener is a local object and the event is static, so it must be removed before the
    // test ends. The later write of 3 is stored but no longer heard.
    U::CurrencyChanged.Remove(&l, &CurrencyListener::OnChanged);
    U::SetCurrency(3);
    EXPECT_EQ(l.seen, (std::vector<int>{10, 10}));
    EXPECT_EQ(U::Currency(), 3);
}

TEST_F(UserDataStorageTest, StartingCoinsAreGrantedOnce) {
    CurrencyListener l;
    U::CurrencyChanged.Add(&l, &CurrencyListener::OnChanged);
    // The first grant sets the balance and raises the event like any other write.
    U::GrantStartCurrency(300);
    U::SetCurrency(250);
    // The second grant comes after a reopen, so the record that coins were already given must have
    // been saved. It must leave the balance of 250 alone and raise no event.
    main.Reopen();
    U::GrantStartCurrency(500);  // a later pass with another economy
    U::CurrencyChanged.Remove(&l, &CurrencyListener::OnChanged);
    EXPECT_EQ(U::Currency(), 250);
    EXPECT_TRUE(U::IsEconomyUsed());
    EXPECT_EQ(l.seen, (std::vector<int>{300, 250}));
}

TEST_F(UserDataStorageTest, SaveKeysAndUnlockMarks) {
    // The size appears twice, as in 6x6, and the picture name goes in unchanged, including a file
    // extension if it has one.
    EXPECT_EQ(Constants::GetSaveKey("cat01", 6), "Puzzle_cat01_6x6");
    EXPECT_EQ(Constants::GetSaveKey("cat01", 10), "Puzzle_cat01_10x10");
    EXPECT_EQ(Constants::GetSaveKey("sea.jpg", 14), "Puzzle_sea.jpg_14x14");

    TexturesStorage storage;
    EXPECT_EQ(TexturesStorage::GetTextureUnlockStorageKey("sea.jpg"), "TextureStorage_sea.jpg_Unlocked");
    EXPECT_FALSE(storage.IsTextureUnlocked("sea.jpg"));
    storage.UnlockTexture("sea.jpg");
    EXPECT_TRUE(storage.IsTextureUnlocked("sea.jpg"));
    EXPECT_EQ(main.Store().GetInt("TextureStorage_sea.jpg_Unlocked"), 1);
    // As with the boolean settings, only a stored 1 means unlocked.
    main.Store().SetInt("TextureStorage_sea.jpg_Unlocked", 2);
    EXPECT_FALSE(storage.IsTextureUnlocked("sea.jpg"));
}

TEST(EconomyConfigTest, MissingMembersKeepDefaultsAndBadDocumentsAreRefused) {
    // An unknown member is ignored, and members that are left out keep the defaults checked below;
    // only the price given here changes.
    const auto partial = ConfigJson::TryDeserialize<EconomyConfig>(R"({"unlockPuzzlePrice": 200, "extra": [1]})");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->UnlockPuzzlePrice, 200);
    EXPECT_EQ(partial->PuzzleHintPrice, 50);
    EXPECT_FLOAT_EQ(partial->CollectionUnlockPriceFactor, 0.8f);
    EXPECT_EQ(partial->StartCurrencyAmount, 0);
    EXPECT_EQ(partial->StartPuzzleCompleteReward, 25);
    EXPECT_EQ(partial->PuzzleCompleteExtraReward, 50);
    EXPECT_EQ(partial->PuzzleHintPurchaseAmount, 3);
    EXPECT_EQ(partial->RewardedAdsCurrency, 50);
    EXPECT_EQ(partial->SpecialPieceCurrency, 90);
    EXPECT_EQ(partial->SpecialPieceHint, 1);
    EXPECT_FLOAT_EQ(partial->SpecialPieceCurrencyFactor, 0.2f);
    EXPECT_EQ(partial->SpecialPieceHintFactor, 3);

    // Number forms may be mixed as long as nothing is lost: a whole 1 fills a float member, and
    // 40.0 fills an integer one.
    const auto full = ConfigJson::TryDeserialize<EconomyConfig>(
        R"({"startCurrencyAmount": 300, "specialPieceCurrencyFactor": 1, "collectionUnlockPriceFactor": 0.5,
            "puzzleHintPrice": 40.0})");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->StartCurrencyAmount, 300);
    EXPECT_FLOAT_EQ(full->SpecialPieceCurrencyFactor, 1.0f);
    EXPECT_FLOAT_EQ(full->CollectionUnlockPriceFactor, 0.5f);
    EXPECT_EQ(full->PuzzleHintPrice, 40);

    // In order: a document that is cut off, an array instead of an object, a number written as a
    // string, a fraction for an integer member, a whole number too large for 32 bits, and no text
    // at all. One bad member refuses the entire document; it doesn't fall back to that member's
    // default.
    for (const char* bad : {"{\"unlockPuzzlePrice\": ", "[1, 2]", "{\"unlockPuzzlePrice\": \"200\"}",
                            "{\"unlockPuzzlePrice\": 1.5}", "{\"unlockPuzzlePrice\": 1e12}", ""}) {
        SCOPED_TRACE(bad);
        // The capture is restarted for each document, so every refusal has to log its own message.
        Log::StartCapture();
        EXPECT_FALSE(ConfigJson::TryDeserialize<EconomyConfig>(bad).has_value());
        EXPECT_NE(Log::StopCapture().find("Unable to deserialize config with type 'EconomyConfig':\n"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace jigsaw
