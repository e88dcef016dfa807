// The player hears about a store that cannot save: a full disk in the middle of a puzzle shows the
// toast once, in the player's language, over whatever scene is up; saving again is told once; a later
// failure in the same run stays quiet, and the toast never takes a tap.
#include <gtest/gtest.h>

#include <string>

#include "app/notices/SaveNotice.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/FullDiskVfs.h"
#include "platform/store/PreferenceStore.h"
#include "platform/scene/RectOf.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/events/UiRaycaster.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "support/HeadlessEngine.h"
#include "support/PumpUntil.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

constexpr int FramesPerSecond = 60;

class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        Localization::Reset();
        Localization::SetStringsFolder(std::string(JIGSAW_CONTENT_DIR) + "/assets/strings");
        Localization::SetLanguage("en");
        bool loaded = false;
        Localization::LoadTableAsync(LocalizedText::kGeneralTable, [&loaded](const auto&) { loaded = true; });
        ASSERT_TRUE(test::PumpUntil([&loaded] { return loaded; }));
        PreferenceStore::OpenMain(data / "prefs.sqlite");
        notice = &SaveNotice::Install();
        engine.Load("MainScene", [](Scene&) {});
    }
    void TearDown() override {
        PreferenceStore::CloseMain();
        Localization::Reset();
    }

    void Seconds(float seconds) { engine.Step(static_cast<int>(seconds * FramesPerSecond)); }
    std::string ShownText() const {
        const GameObject* label = FindGameObject("SaveNoticeText");
        const Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    // A placement of the running puzzle, committed at the end of the frame.
    void PlacePiece(int n) { PreferenceStore::Main().SetString("Puzzle_cat01_6x6", std::to_string(n) + "|"); }

    test::FullDiskVfs disk;  // outlives the store's connections
    testing::HeadlessEngine engine;
    test::TempFolder data;
    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, TellsOnceThatProgressCannotBeSavedAndOnceThatItIsAgain) {
    PlacePiece(1);
    Seconds(2);
    EXPECT_FALSE(notice->IsShown()) << "a healthy store says nothing";

    disk.SetFull(true);
    PlacePiece(2);
    engine.Step(2);  // the commit fails at the end of the frame, the notice sees it on the next
    ASSERT_EQ(PreferenceStore::Main().Condition(), StoreCondition::Unwritable);
    ASSERT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->ShownKey(), SaveNotice::UnavailableKey);
    EXPECT_EQ(ShownText(), "Your progress can't be saved right now. We'll keep trying.");
    engine.Step(FramesPerSecond);  // faded in
    const RectTransform& toast = RectOf(*FindGameObject("SaveNoticeToast"));
    const Vector2 centre = RectTransformUtility::ScreenCenter(toast);
    ASSERT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(toast, centre));
    RaycastResult hit;
    EXPECT_FALSE(UiRaycaster::Raycast(centre, hit)) << "a tap there reached " << hit.gameObject->Name();

    engine.Load("PuzzleScene", [](Scene&) {});
    EXPECT_TRUE(notice->IsShown()) << "the toast stays over the next scene";
    Seconds(SaveNotice::HoldSeconds + 2 * SaveNotice::FadeSeconds + 0.1f);
    EXPECT_FALSE(notice->IsShown());
    EXPECT_FALSE(PreferenceStore::Main().IsSaving());

    disk.SetFull(false);
    for (int frame = 0; frame < 10 * FramesPerSecond && !PreferenceStore::Main().IsSaving(); ++frame) engine.Step();
    ASSERT_TRUE(PreferenceStore::Main().IsSaving()) << "past the store's backoff";
    engine.Step(2);
    ASSERT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->ShownKey(), SaveNotice::AvailableKey);
    EXPECT_EQ(ShownText(), "Your progress is being saved again.");
    Seconds(SaveNotice::HoldSeconds + 2 * SaveNotice::FadeSeconds + 0.1f);
    EXPECT_FALSE(notice->IsShown());

    disk.SetFull(true);
    PlacePiece(3);
    Seconds(3);
    EXPECT_FALSE(PreferenceStore::Main().IsSaving());
    EXPECT_FALSE(notice->IsShown()) << "told once a run";
    EXPECT_EQ(notice->ShownKey(), SaveNotice::AvailableKey);
}

}  // namespace
}  // namespace jigsaw
