/*
 * Runs the no-connection popup's show and hide animations on the simulated clock and samples
 * scale, alpha and active state along the way. SetUp builds the canvas and looks up the animated
 * parts; each test then starts an animation and steps frames to moments between its phases. The
 * waits add up, so changing one shifts every later check in that test.
 */
#include <gtest/gtest.h>

#include "core/PopupAnimation.h"
#include "platform/ui/core/CanvasGroup.h"
#include "ScreensFixture.h"

namespace jigsaw::test {
namespace {

// The no-connection popup's animation, driven on its own.
class PopupAnimationTest : public ScreensFixture {
protected:
    void SetUp() override {
        // The order matters: the base checks that the engine is ready, and Build sets the canvas
        // that Find searches.
        ScreensFixture::SetUp();
        Build();
        root = &Find("NoInternetConnectionScreen");
        animation = root->GetComponent<PopupAnimation>();
        panel = &Find("NoInternetPanel");
        view = panel->GetComponent<CanvasGroup>();
        fader = Find("NoInternetFader").GetComponent<CanvasGroup>();
        ASSERT_TRUE(animation && view && fader);
    }
    float Scale() const { return panel->GetTransform().LocalScale().x; }

    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    PopupAnimation* animation = nullptr;
    CanvasGroup* view = nullptr;
    CanvasGroup* fader = nullptr;
    int shown = 0;
};

TEST_F(PopupAnimationTest, ShowFadesTheDimmerThenPopsThePanelAndCallsBackOnceAtHalfASecond) {
    ASSERT_FALSE(root->IsActiveSelf());
    animation->Show([this] { ++shown; });
    Seconds(0.15f);
    EXPECT_TRUE(root->IsActiveSelf());
    EXPECT_GT(fader->Alpha(), 0.3f);
    EXPECT_LT(fader->Alpha(), 1.0f);
    // The panel waits for its delay at half size, invisible.
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_FLOAT_EQ(view->Alpha(), 0.0f);
    // The checks fall at 0.15, 0.35, 0.45 and 0.55 seconds: dimmer fading, panel growing, just
    // before the callback and just after it.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(fader->Alpha(), 1.0f);
    EXPECT_GT(Scale(), 0.5f);
    EXPECT_GT(view->Alpha(), 0.0f);
    Seconds(0.1f);
    EXPECT_EQ(shown, 0);
    Seconds(0.1f);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
    EXPECT_FALSE(animation->IsAnimating());
    Seconds(1.0f);
    EXPECT_EQ(shown, 1);
}

TEST_F(PopupAnimationTest, HideShrinksAndFadesEverythingTogetherThenHidesTheObject) {
    animation->Show();
    // Past the half second a show takes, so the hide starts from a fully open popup.
    Seconds(0.6f);
    animation->Hide();
    Seconds(0.2f);
    EXPECT_TRUE(root->IsActiveSelf());
    EXPECT_LT(Scale(), 1.0f);
    EXPECT_GT(Scale(), 0.0f);
    Seconds(0.15f);
    EXPECT_FALSE(root->IsActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_FLOAT_EQ(view->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0.0f);
}

TEST_F(PopupAnimationTest, AHideSoonAfterAShowWinsAndTheShowNeverCallsBack) {
    animation->Show([this] { ++shown; });
    // The hide interrupts a show that is still running. The extra second below goes well past the
    // moment when that show would have called back.
    Seconds(0.1f);
    animation->Hide();
    Seconds(0.35f);
    EXPECT_FALSE(root->IsActiveSelf());
    Seconds(1.0f);
    EXPECT_FALSE(root->IsActiveSelf());
    EXPECT_EQ(shown, 0);
}

TEST_F(PopupAnimationTest, PlaysOnRealTimeOverAPausedGame) {
    // Scaled time stands still from here, while the frames go on; the fixture's TearDown restores
    // the scale.
    Time::SetTimeScale(0.0f);
    animation->Show([this] { ++shown; });
    Seconds(0.55f);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    animation->Hide();
    Seconds(0.35f);
    EXPECT_FALSE(root->IsActiveSelf());
}

}  // namespace
}  // namespace jigsaw::test
