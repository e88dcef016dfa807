/*
 * Drives the message popup, the no-connection popup and the pause panel through injected taps and
 * checks what reaches the player and the game. For the message popup, the fixture's blockEvents
 * string gains a "u" at each release of the board's input. For the pause panel, recording
 * callbacks stand in for the game controller and log their calls in order. Waits are chosen around
 * the half second a popup takes to open and the roughly third of a second it takes to close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "ScreensFixture.h"

namespace jigsaw::test {
namespace {

using ScreensTest = ScreensFixture;

// --- Message popup ---

TEST_F(ScreensTest, MessageOpensWithItsTextAndReleasesInputOnceOpenedAndAgainOnClose) {
    Build();
    message->Show("Pick a piece first");
    EXPECT_EQ(Get<Text>("MessageText").GetText(), "Pick a piece first");
    // Still opening at 0.4 seconds, so no release yet; the next wait passes the half second.
    Seconds(0.4f);
    EXPECT_EQ(blockEvents, "");
    Seconds(0.15f);
    EXPECT_EQ(blockEvents, "u");
    Log::StartCapture();
    Tap("MessageCancelButton");
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("MessageScreen: Close"), std::string::npos) << log;
    // The second release comes with the tap itself, before the popup has faded out.
    EXPECT_EQ(blockEvents, "uu");
    Seconds(0.35f);
    EXPECT_FALSE(Find("MessageScreen").IsActiveSelf());
    // Cancel leaves the buttons usable.
    EXPECT_TRUE(Get<Button>("MessageMainButton").IsInteractable());
}

TEST_F(ScreensTest, AfterAClaimTheButtonsStayLockedUntilTheNextShowHasFinished) {
    Build();
    message->Show("No pieces to pull");
    Seconds(0.55f);
    // Unlike cancel, the main button leaves all three buttons locked, even after the popup has
    // closed, so one message cannot be claimed twice.
    Tap("MessageMainButton");
    EXPECT_EQ(blockEvents, "uu");
    const char* buttons[] = {"MessageMainButton", "MessageCancelButton", "MessageFaderButton"};
    for (const char* b : buttons) EXPECT_FALSE(Get<Button>(b).IsInteractable()) << b;
    Seconds(0.35f);
    EXPECT_FALSE(Find("MessageScreen").IsActiveSelf());

    // Show without an argument keeps the text of the previous message.
    message->Show();
    EXPECT_EQ(Get<Text>("MessageText").GetText(), "No pieces to pull");
    Seconds(0.4f);
    for (const char* b : buttons) EXPECT_FALSE(Get<Button>(b).IsInteractable()) << b;
    // The tap itself takes two frames, so with the waits around it about 0.53 seconds have passed
    // when the buttons are checked again. The third "u" then comes from the finished opening, not
    // from this tap.
    Tap("MessageMainButton");  // still locked: nothing happens
    EXPECT_EQ(blockEvents, "uu");
    Seconds(0.1f);
    for (const char* b : buttons) EXPECT_TRUE(Get<Button>(b).IsInteractable()) << b;
    EXPECT_EQ(blockEvents, "uuu");
}

// --- No-connection popup ---

TEST_F(ScreensTest, TryAgainClosesThePopupAndRetriesOnce) {
    Build();
    int retries = 0;
    noInternet->Show([&] { ++retries; });
    Seconds(0.55f);
    EXPECT_EQ(blockEvents, "");  // no completion step of its own
    Tap("NoInternetTryAgainButton");
    // The retry runs at the tap and does not wait for the popup to fade away.
    EXPECT_EQ(retries, 1);
    // A second tap while it fades away does not retry again.
    Tap("NoInternetTryAgainButton");
    EXPECT_EQ(retries, 1);
    Seconds(0.35f);
    EXPECT_FALSE(Find("NoInternetConnectionScreen").IsActiveSelf());
}

// --- Pause panel ---

class PausePanelTest : public ScreensFixture {
protected:
    // Every callback leaves a text in call order, so a test that compares the whole list also
    // catches an extra call or a wrong order. Exit, for example, must save before it loads the
    // main scene.
    void Connect() {
        PausePanelHost host;
        host.pause = [this] { calls.push_back("Pause"); };
        host.save = [this] { calls.push_back("Save"); };
        host.loadLevelByName = [this](std::string_view name) { calls.push_back("Load " + std::string(name)); };
        host.restart = [this] { calls.push_back("Restart"); };
        host.setSoundActive = [this](bool on) { calls.push_back(on ? "Sound on" : "Sound off"); };
        host.setMusicActive = [this](bool on) { calls.push_back(on ? "Music on" : "Music off"); };
        host.getTimer = [] { return std::string("00:12:07"); };
        pause->Connect(host);
    }
    std::string Calls() const {
        std::string s;
        for (const auto& c : calls) s += (s.empty() ? "" : ", ") + c;
        return s;
    }
    std::vector<std::string> calls;
};

TEST_F(PausePanelTest, EachControlCallsTheGameControllerWhilePaused) {
    Build();
    Connect();
    struct Case {
        const char* control;
        const char* calls;
    } cases[] = {
        {"PauseCloseButton", "Pause"},
        {"PauseContinueButton", "Pause"},
        {"PauseExitBackgroundButton", "Pause"},
        {"PauseExitButton", "Save, Load MainScene"},
        {"PauseRestartButton", "Restart"},
        {"PauseSoundToggle", "Sound off"},
        {"PauseMusicToggle", "Music on"},  // a new player has music off
    };
    // The controls have to react while scaled time stands still, as it does in a paused game.
    Time::SetTimeScale(0.0f);
    for (const Case& c : cases) {
        // Cleared before Show, so a call made by merely opening the panel would fail the case too.
        calls.clear();
        pause->Show();
        engine.Step(2);
        // Tap aims at a control's centre, which for this one lies behind the card, so a point
        // outside the card is used instead.
        if (std::string(c.control) == "PauseExitBackgroundButton") {
            // The dimmer around the card: tap near the top of the screen.
            engine.Step(1, [] { Input::InjectMouseButton(0, true, {270, 940}); });
            engine.Step(1, [] { Input::InjectMouseButton(0, false, {270, 940}); });
        } else {
            Tap(c.control);
        }
        EXPECT_EQ(Calls(), c.calls) << c.control;
        pause->Hide();
        engine.Step();
    }
}

TEST_F(PausePanelTest, ShowingAndHidingManyTimesLeavesOneHandlerPerControlAndNoneWhenHidden) {
    Build();
    Connect();
    const char* buttons[] = {"PauseCloseButton", "PauseContinueButton", "PauseExitBackgroundButton", "PauseExitButton",
                             "PauseRestartButton"};
    const char* toggles[] = {"PauseSoundToggle", "PauseMusicToggle"};
    // A show that added handlers without the hide removing them would leave six on each control
    // after these rounds.
    for (int i = 0; i < 6; ++i) {
        pause->Show();
        engine.Step();
        pause->Hide();
        engine.Step();
    }
    for (const char* b : buttons) EXPECT_EQ(Get<Button>(b).onClick.ListenerCount(), 0) << b;
    for (const char* t : toggles) EXPECT_EQ(Get<Toggle>(t).onValueChanged.ListenerCount(), 0) << t;
    pause->Show();
    engine.Step();
    for (const char* b : buttons) EXPECT_EQ(Get<Button>(b).onClick.ListenerCount(), 1) << b;
    for (const char* t : toggles) EXPECT_EQ(Get<Toggle>(t).onValueChanged.ListenerCount(), 1) << t;
    Tap("PauseContinueButton");
    // A doubled handler would give "Pause, Pause" here.
    EXPECT_EQ(Calls(), "Pause");
}

TEST_F(PausePanelTest, InATutorialThereIsNoRestart) {
    // The screens read this flag when they are created, so it has to be set before Build. It is
    // static, and TearDown clears it for the next test.
    UserDataStorage::IsTutorial = true;
    Build();
    Connect();
    pause->Show();
    engine.Step(2);
    EXPECT_FALSE(Find("PauseRestartButton").IsActiveInHierarchy());
    EXPECT_TRUE(Find("PauseContinueButton").IsActiveInHierarchy());
}

TEST_F(PausePanelTest, PlayTimeShowsOnlyWithThePuzzleTimerAndReadsTheTimerEachShow) {
    Build();
    Connect();
    pause->Show();
    engine.Step();
    EXPECT_FALSE(Find("PausePlayTimeText").IsActiveSelf());
    pause->Hide();
    // Changed while the panel is hidden and without rebuilding it, so the setting must be read
    // again at each show.
    UserDataStorage::SetPuzzleTimerEnabled(true);
    pause->Show();
    engine.Step();
    EXPECT_TRUE(Find("PausePlayTimeText").IsActiveSelf());
    EXPECT_EQ(Get<Text>("PausePlayTimeText").GetText(), "00:12:07");
}

TEST_F(PausePanelTest, IconsLineUpOnTheRightmostOneAFrameAfterShowing) {
    Build();
    Connect();
    GameObject& soundRow = Find("PauseSoundToggleRow");
    GameObject& musicRow = Find("PauseMusicToggleRow");
    // The first child of each row is its icon, the part whose column is compared.
    Transform& sound = soundRow.GetTransform().GetChild(0);
    Transform& music = musicRow.GetTransform().GetChild(0);
    pause->Show();
    // The first frame lays the rows out and the second can then align the icons on the resulting
    // positions.
    engine.Step(2);
    const float x = sound.Position().x;
    EXPECT_LT(x, 0.0f);  // left half of the screen: the column stays there
    EXPECT_FLOAT_EQ(music.Position().x, x);
    pause->Hide();
    // The music row lays its icon out further right; the next show lines both up on it.
    musicRow.GetComponent<HorizontalLayoutGroup>()->SetPadding({40, 0, 0, 0});
    // Kept to show that aligning moves the icons sideways only.
    const float musicY = music.Position().y;
    pause->Show();
    engine.Step(2);
    // The margin proves that the column really moved; equal positions alone would also hold if the
    // new padding had been ignored.
    EXPECT_GT(music.Position().x, x + 0.1f);
    EXPECT_FLOAT_EQ(sound.Position().x, music.Position().x);
    EXPECT_FLOAT_EQ(music.Position().y, musicY);
    // With the layout groups off, a later layout pass cannot pull the icons out of line. The new
    // padding took effect all the same, so each show has to let the groups lay out again before
    // aligning.
    for (GameObject* row : {&soundRow, &musicRow}) EXPECT_FALSE(row->GetComponent<HorizontalLayoutGroup>()->IsEnabled());
}

}  // namespace
}  // namespace jigsaw::test
