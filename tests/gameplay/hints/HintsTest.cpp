/*
 * Tests the hint button, the hint screen, the play timer and the countdown text. The text checks
 * call plain functions; the rest load a scene through HintsScene, step the simulated clock and
 * read the outcome from the views and the stored values. Settings that a test depends on are
 * written before Build. No board is loaded, so piece returns and the win are raised by hand as
 * GameController events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/store/UserDataStorage.h"
#include "gameplay/hints/LevelCountdown.h"
#include "HintsFixture.h"
#include "gameplay/controller/GameController.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "support/ScopedMainStore.h"

namespace jigsaw::test {
namespace {

// Fractions are cut off, not rounded: 59.9 gives 59 seconds. 3725 is 1 h, 2 min and 5 s, and hours
// grow past two digits, as 360000 s is 100 h. The countdown drops the sign, so -65 reads 1:05.
// Expiry needs the second argument to be greater than the first; equal values are not expired.
TEST(PlayTimeText, FormatsHoursMinutesSecondsAndTheCountdownAsMinutesSeconds) {
    const struct {
        float seconds;
        const char* timer;
    } kTimer[] = {{0, "00:00:00"}, {59.9f, "00:00:59"}, {61, "00:01:01"}, {3725, "01:02:05"}, {360000, "100:00:00"}};
    for (const auto& c : kTimer) EXPECT_EQ(TimerController::FormatTimer(c.seconds), c.timer) << c.seconds;

    const struct {
        double left;
        const char* text;
    } kCountdown[] = {{425, "7:05"}, {750, "12:30"}, {5.7, "0:05"}, {-65, "1:05"}};
    for (const auto& c : kCountdown) EXPECT_EQ(LevelCountdown::Text(c.left), c.text) << c.left;
    EXPECT_TRUE(LevelCountdown::IsExpired(10.0, 10.5));
    EXPECT_FALSE(LevelCountdown::IsExpired(10.0, 10.0));
}

class HintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        UserDataStorage::SetHintAnimationWhenNoInteractionEnabled(true);
    }
    void Build() {
        engine.Load("PuzzleScene", [this](Scene& s) { views.Build(s); });
    }
    // Half a frame is added before the cast, so a product that falls just short of a whole number
    // in float still gives the full count: 9.8 s is 588 frames.
    void Seconds(float s) { engine.Step(static_cast<int>(s * 60.0f + 0.5f)); }
    float Scale() const { return views.button->CurrentScale(); }

    // Declared before the engine, so it is in place when the engine is built and goes away after
    // it.
    ScopedMainStore store;
    jigsaw::testing::HeadlessEngine engine;
    HintsScene views;
};

TEST_F(HintsTest, PlayTimerCountsWhileRunningAndIsKeptPerBoardUntilWon) {
    Build();
    const std::string key = "Puzzle_cat_6x6";
    // A time saved earlier must be picked up by PuzzleStart: 100 + 2 s gives 102, the 3 s of pause
    // add nothing, and one more second gives 103, shown as 00:01:43.
    store.Store().SetFloat("PUZZLE_TIMER_" + key, 100.0f);
    TimerController& timer = *views.timer;
    timer.PuzzleStart(key);
    Seconds(2.0f);
    EXPECT_NEAR(timer.Seconds(), 102.0f, 0.05f);
    timer.GamePaused(true);
    Seconds(3.0f);
    EXPECT_NEAR(timer.Seconds(), 102.0f, 0.05f);
    timer.GamePaused(false);
    Seconds(1.0f);
    EXPECT_EQ(timer.GetTimer(), "00:01:43");
    timer.SaveProgress(key);
    store.Reopen();
    EXPECT_NEAR(PreferenceStore::Main().GetFloat("PUZZLE_TIMER_" + key), 103.0f, 0.05f);

    // Another board starts from zero; winning stops the clock and forgets the board's time.
    timer.PuzzleStart("Puzzle_dog_4x4");
    EXPECT_EQ(timer.Seconds(), 0.0f);
    // Brings back the saved 103 s, so the unchanged reading a second after the win shows that the
    // clock has stopped.
    timer.PuzzleStart(key);
    timer.PuzzleWin(key);
    Seconds(1.0f);
    EXPECT_NEAR(timer.Seconds(), 103.0f, 0.05f);
    EXPECT_FALSE(PreferenceStore::Main().HasKey("PUZZLE_TIMER_" + key));
}

TEST_F(HintsTest, ButtonShowsTheCountOrTheBuyBadgeAndReportsTaps) {
    Build();
    int requests = 0;
    views.button->onHintRequested = [&] { ++requests; };
    const struct {
        int hints;
        const char* text;
        bool counter, badge;
    } kCases[] = {{3, "3", true, false}, {1, "1", true, false}, {0, "0", false, true}, {-1, "0", false, true}};
    // Below zero the count is shown as 0. The text is checked in the badge cases as well, where
    // the counter is hidden.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hints);
        views.button->UpdateHints(c.hints);
        EXPECT_EQ(views.Find("HintCounterText").GetComponent<Text>()->GetText(), c.text);
        EXPECT_EQ(views.IsShown("HintCounterText"), c.counter);
        EXPECT_EQ(views.IsShown("HintPurchaseBadge"), c.badge);
        EXPECT_FALSE(views.IsShown("HintAdsDisabled"));
        EXPECT_TRUE(views.button->IsActive());
    }
    // The last case left the button at -1 hints, so this also shows that a tap is reported with
    // none to spend.
    views.Tap(engine, "HintButton");
    EXPECT_EQ(requests, 1);
}

TEST_F(HintsTest, ButtonPulsesAfterTenIdleSecondsForThreeThenRestsTen) {
    Build();
    // The clock runs to 9.8 s and then 10.3 s, either side of the ten second mark.
    Seconds(9.8f);
    EXPECT_FALSE(views.button->IsPulsing());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Seconds(0.5f);
    EXPECT_TRUE(views.button->IsPulsing());
    // The scale swings between 0.85 and 1.15 during the pulse.
    float low = 1.0f, high = 1.0f;
    // 150 frames are 2.5 s, up to 12.8 s and still inside the pulse. Each frame is sampled so that
    // the extremes are not missed.
    for (int frame = 0; frame < 150; ++frame) {
        engine.Step();
        low = std::min(low, Scale());
        high = std::max(high, Scale());
    }
    EXPECT_LT(low, 0.95f);
    EXPECT_GT(high, 1.05f);
    EXPECT_GE(low, 0.84f);
    EXPECT_LE(high, 1.16f);
    Seconds(0.6f);  // 10 s + 3 s: the pulse ends and the button settles
    EXPECT_FALSE(views.button->IsPulsing());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // About 22.9 s in, just before the rest that began at 13 s is over; the next second crosses 23
    // s.
    Seconds(9.5f);
    EXPECT_FALSE(views.button->IsPulsing());
    Seconds(1.0f);
    EXPECT_TRUE(views.button->IsPulsing());

    // A placed piece stops the pulse, settles the button and starts the ten seconds again.
    GameController::OnPieceReturn.Invoke();
    Seconds(0.5f);
    EXPECT_FALSE(views.button->IsPulsing());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Seconds(9.0f);
    EXPECT_FALSE(views.button->IsPulsing());
    // 9.5 s have passed since the last return, so without this restart a pulse would begin half a
    // second into the next wait.
    GameController::OnPieceReturn.Invoke();
    Seconds(9.0f);
    EXPECT_FALSE(views.button->IsPulsing());

    // After the win it never pulses again.
    GameController::OnPuzzleWin.Invoke("Puzzle_cat_6x6");
    Seconds(15.0f);
    EXPECT_FALSE(views.button->IsPulsing());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(HintsTest, ButtonNeverPulsesWithTheIdleAnimationOff) {
    UserDataStorage::SetHintAnimationWhenNoInteractionEnabled(false);
    Build();
    // With the animation on, 25 s would fall inside the second pulse, from 23 to 26 s.
    Seconds(25.0f);
    EXPECT_FALSE(views.button->IsPulsing());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(HintsTest, CoinsBuyHintsWhenEnoughElseOpenTheShop) {
    UserDataStorage::SetCoinsEnabled(true);
    Build();
    // Read from the screen's own economy, so the cases hold when the price changes. They cover
    // more than enough, exactly enough and one coin short; the last keeps its coins and opens the
    // shop.
    const int price = views.screen->Economy().PuzzleHintPrice;
    const struct {
        int coins;
        int coinsAfter;
        int gained, shop;
        bool stillShown;
    } kCases[] = {{price + 7, 7, 1, 0, false}, {price, 0, 1, 0, false}, {price - 1, price - 1, 0, 1, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.coins);
        UserDataStorage::SetCurrency(c.coins);
        int gained = 0, shop = 0;
        views.screen->Show([&] { ++gained; }, [&] { ++shop; });
        Seconds(0.6f);
        EXPECT_EQ(views.Find("HintScreenBalanceText").GetComponent<Text>()->GetText(), std::to_string(c.coins));
        const Text* priceText = views.Find("HintScreenCoinsButton").GetComponentInChildren<Text>();
        ASSERT_NE(priceText, nullptr);
        EXPECT_EQ(priceText->GetText(), std::to_string(price));
        views.Tap(engine, "HintScreenCoinsButton");
        Seconds(0.6f);
        EXPECT_EQ(UserDataStorage::Currency(), c.coinsAfter);
        EXPECT_EQ(gained, c.gained);
        EXPECT_EQ(shop, c.shop);
        EXPECT_EQ(views.screen->IsShown(), c.stillShown);
        // A refused purchase leaves the screen up. It is closed by hand so that each case ends
        // hidden, before the counters its callbacks refer to go out of scope.
        if (views.screen->IsShown()) views.Tap(engine, "HintScreenCloseButton");
        Seconds(0.6f);
        EXPECT_FALSE(views.screen->IsShown());
    }
}

TEST_F(HintsTest, CoinsButtonIsHiddenWithCoinsOffAndTheDimmerCloses) {
    UserDataStorage::SetCoinsEnabled(false);
    Build();
    views.screen->Show([] {}, [] {});
    Seconds(0.6f);
    EXPECT_FALSE(views.IsShown("HintScreenCoinsButton"));
    // The dimmer's centre is under the card: tap its corner.
    const Vector2 corner{20, 20};
    engine.Step(1, [corner] { Input::InjectMouseButton(0, true, corner); });
    engine.Step(1, [corner] { Input::InjectMouseButton(0, false, corner); });
    Seconds(0.6f);
    EXPECT_FALSE(views.screen->IsShown());
}

}  // namespace
}  // namespace jigsaw::test
