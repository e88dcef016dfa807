/*
 * Exercises the components that turn scene activity into events: a screen reports being shown, a
 * button its click and a toggle its change. The tests drive a small object tree by hand,
 * activating objects, clicking and running frames, and then read the event log. The type set on
 * the popup's screen becomes part of the names the button and toggle send. Screen reports wait for
 * a later frame, while clicks and toggle changes are sent without one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "services/analytics/AnalyticButton.h"
#include "services/analytics/AnalyticScreen.h"
#include "services/analytics/AnalyticToggle.h"
#include "services/analytics/AnalyticsFixture.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {
namespace {

using test::SentEvent;

// A popup with a button and a toggle under it, built the way screens are: children first.
class AnalyticComponentsTest : public test::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        Install();
    }

    // during: what happens inside the frame before the components update.
    void Frame(const std::function<void()>& during = {}) {
        // The order matters: during runs before RunUpdate(), so a popup shown there goes through
        // an update in the same frame, and a test can tell whether the report waited for the next
        // one.
        Time::BeginFrame();
        if (during) during();
        scene.RunUpdate();
        scene.RunLateUpdate();
        scene.ProcessDestroyed();
    }

    AnalyticScreen& BuildPopup(MonitoringScreen type) {
        popup = &scene.CreateUIObject("Popup");
        GameObject& buttonObject = scene.CreateUIObject("MorePuzzles", &popup->GetTransform());
        button = &buttonObject.AddComponent<Button>();
        analyticButton = &buttonObject.AddComponent<AnalyticButton>();
        analyticButton->buttonType = MonitoringButtons::_more_puzzles;
        GameObject& toggleObject = scene.CreateUIObject("Music", &popup->GetTransform());
        toggleObject.SetActive(false);  // given its type even while hidden
        toggle = &toggleObject.AddComponent<Toggle>();
        analyticToggle = &toggleObject.AddComponent<AnalyticToggle>();
        // The screen is added last so that SetScreenType() finds the button and toggle already
        // beneath it, the inactive toggle included.
        AnalyticScreen& screen = popup->AddComponent<AnalyticScreen>();
        screen.SetScreenType(type);
        return screen;
    }

    void Click() {
        PointerEventData e;
        // Calls the click handler directly, with no pointer position or hit test involved.
        button->OnPointerClick(e);
    }

    Scene scene{"Test"};
    GameObject* popup = nullptr;
    // These stay null until BuildPopup() fills them, so a test that makes only its own popup must
    // not call Click().
    Button* button = nullptr;
    AnalyticButton* analyticButton = nullptr;
    Toggle* toggle = nullptr;
    AnalyticToggle* analyticToggle = nullptr;
};

TEST_F(AnalyticComponentsTest, ScreenIsReportedOneFrameAfterEachShowingExceptASkippedFirst) {
    popup = &scene.CreateUIObject("Popup");
    // Hidden before the component is added, so the first showing happens after both fields are set
    // and at a moment the test chooses.
    popup->SetActive(false);
    AnalyticScreen& screen = popup->AddComponent<AnalyticScreen>();
    screen.screenType = MonitoringScreen::win;
    screen.isSkipSendAnalyticsFirstTime = true;

    Frame([&] { popup->SetActive(true); });
    // The second frame is when a report would come, so an empty log here means the first showing
    // was skipped and not merely late.
    Frame();
    EXPECT_TRUE(NewEventLog().empty());

    popup->SetActive(false);
    Frame([&] { popup->SetActive(true); });
    EXPECT_TRUE(NewEventLog().empty());  // not in the frame it was shown
    Frame();
    EXPECT_EQ(NewEventLog(), (std::vector<SentEvent>{{"scr_win", {{"mode", "List"}}}}));
    // Hiding and showing again within one frame counts as one new showing and gives one event.
    Frame([&] {
        popup->SetActive(false);
        popup->SetActive(true);
    });
    Frame();
    EXPECT_EQ(NewEventLog().size(), 1u);  // every later showing

    Frame([&] {
        popup->SetActive(false);  // hidden before its frame came: nothing
        popup->SetActive(true);
        popup->SetActive(false);
    });
    Frame();
    EXPECT_TRUE(NewEventLog().empty());
}

TEST_F(AnalyticComponentsTest, ButtonAndToggleSendUnderTheirScreensName) {
    BuildPopup(MonitoringScreen::settings);
    EXPECT_EQ(analyticToggle->screenType, MonitoringScreen::settings);
    analyticToggle->GetGameObject().SetActive(true);
    analyticToggle->toggleOn = MonitoringToggles::_music_on;
    analyticToggle->toggleOff = MonitoringToggles::_music_off;

    Click();
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    analyticToggle->GetGameObject().SetActive(false);
    // The toggle was left off, so this is a real change and only its being hidden can explain why
    // no fourth event appears.
    toggle->SetIsOn(true);  // hidden: not listened to
    EXPECT_EQ(NewEventLog(), (std::vector<SentEvent>{{"btn_settings_more_puzzles", {}},
                                                     {"btn_settings_music_on", {}},
                                                     {"btn_settings_music_off", {}}}));
}

TEST_F(AnalyticComponentsTest, ButtonFollowUpScreenEvents) {
    BuildPopup(MonitoringScreen::win);
    // This resolver gives the same answer for every screen, so the follow-up event is
    // scr_main_list_tab whichever type is asked about.
    MonitoringActions::SetActualScreenNameResolver([](MonitoringScreen) { return std::optional<std::string>("main_list_tab"); });

    analyticButton->isCallPreviousScreenEvent = true;
    Click();
    EXPECT_EQ(NewEventLog(), (std::vector<SentEvent>{{"btn_win_more_puzzles", {}}, {"scr_main_list_tab", {}}}));

    // The resolver is still installed, so getting scr_shop shows that the specific screen takes
    // precedence over it.
    analyticButton->isUseSpecificScreenEventOnCallPreviousScreen = true;
    analyticButton->specificScreenEventOnCallPreviousScreen = MonitoringScreen::shop;
    Click();
    EXPECT_EQ(NewEventLog(), (std::vector<SentEvent>{{"btn_win_more_puzzles", {}}, {"scr_shop", {}}}));

    analyticButton->isCallManual = true;
    // Hiding and showing sends the button through activation again with isCallManual set. No
    // Frame() follows, so the popup's own report of this showing cannot land in the log checked
    // below.
    popup->SetActive(false);
    popup->SetActive(true);
    Click();  // a manual one ignores the click
    EXPECT_TRUE(NewEventLog().empty());
    analyticButton->CallAnalytics();
    // Two events, because the follow-up flags set earlier still apply: the button's own and the
    // specific screen's.
    EXPECT_EQ(NewEventLog().size(), 2u);
}

TEST_F(AnalyticComponentsTest, WithoutAScreenTypeNothingIsSentAndAnErrorIsLogged) {
    BuildPopup(MonitoringScreen::none);
    analyticToggle->GetGameObject().SetActive(true);
    // Capture starts after the toggle is activated, so only messages from the click and the change
    // are counted.
    Log::StartCapture();
    Click();
    toggle->SetIsOn(true);
    const std::string log = Log::StopCapture();
    int errors = 0;
    // Counts occurrences by searching again from one character past the start of each match, until
    // find() returns npos.
    for (auto at = log.find("Analytics screen type is none"); at != std::string::npos;
         at = log.find("Analytics screen type is none", at + 1))
        ++errors;
    EXPECT_EQ(errors, 2);  // the button's click and the toggle's change
    EXPECT_TRUE(NewEventLog().empty());
}

TEST_F(AnalyticComponentsTest, HidingAScreenCanReportTheOneNowOnTop) {
    AnalyticScreen& screen = BuildPopup(MonitoringScreen::pause);
    screen.isCallPreviousScreenOnDisable = true;
    // Answers only for pause, so the second event appears only if the resolver is asked about the
    // screen being hidden.
    MonitoringActions::SetActualScreenNameResolver([](MonitoringScreen s) {
        return s == MonitoringScreen::pause ? std::optional<std::string>("puzzle_gameplay") : std::nullopt;
    });
    // Two frames let the popup's own report go out first, which gives the log its expected order.
    Frame();
    Frame();
    popup->SetActive(false);
    EXPECT_EQ(NewEventLog(), (std::vector<SentEvent>{{"scr_pause", {{"mode", "List"}}},
                                                     {"scr_puzzle_gameplay", {{"mode", "List"}}}}));
}

}  // namespace
}  // namespace jigsaw
