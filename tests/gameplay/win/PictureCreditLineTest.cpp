/*
 * Checks the credit line under a picture against a catalogue of two pictures, one with a credit
 * and one without. SetUp loads a one-string language table, hands the catalogue to the shared
 * PuzzleModel and selects the credited picture, all before the scene is loaded, because the line
 * reads them when it opens. Tests then call Show with other names and read the result through
 * Shown(). Localization, the scene manager and PuzzleModel are shared by the whole process, so
 * TearDown resets them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "content/catalogue/CatalogueDescriptors.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/config/ConfigJson.h"
#include "content/store/Constants.h"
#include "gameplay/win/PictureCreditLine.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "support/HeadlessEngine.h"
#include "support/PumpUntil.h"
#include "support/ScopedMainStore.h"
#include "support/TempFolder.h"
#include "support/ui/FindUnder.h"

namespace jigsaw {
namespace {

class PictureCreditLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(engine.IsReady());
        Localization::Reset();
        Localization::SetStringsFolder(strings.Path().string());
        // {0} takes the author and {1} the licence. The wording belongs to the test, so a change
        // to the game's own strings cannot break it.
        test::TempFolder::WriteFile(strings / "en.json", R"({"StringTable": {"credits_picture_line": "Photo: {0} · {1}"}})");
        Localization::SetLanguage("en");
        std::optional<TableLoadResult> result;
        Localization::LoadTableAsync(LocalizedText::kGeneralTable, [&](const TableLoadResult& r) { result = r; });
        // The table arrives through a callback, so the test waits for it; without the wait the
        // line could be built before its string is there.
        ASSERT_TRUE(test::PumpUntil([&] { return result.has_value(); }));
        auto descriptors = std::make_shared<CatalogueDescriptors>();
        descriptors->SetData(ConfigJson::TryDeserialize<RemotePuzzleTexturesConfig>(R"({"textures": [
            {"id": "fox.jpg", "credit": {"author": "A. Author", "licence": "CC-BY-4.0"}}, {"id": "sea.jpg"}]})"),
                             std::nullopt, std::nullopt, std::nullopt);
        PuzzleModel::GetInstance().SetDescriptors(descriptors);
        // Makes the line open on fox.jpg without a call to Show.
        store.Store().SetString("SELECTED_SPRITE", "fox.jpg");
        engine.Load("MainScene", [this](Scene& scene) {
            Transform& canvas = UiFactory::ScreenCanvas(scene, "Canvas", 100).GetTransform();
            root = &UiFactory::Node(canvas, "Picture", {700, 700});
            line = &PictureCreditLine::Attach(*root);
        });
        engine.Step(2);
    }
    void TearDown() override {
        SceneManager::Get().Reset();
        PuzzleModel::GetInstance().SetDescriptors(nullptr);
        Localization::Reset();
    }
    // Folds visibility and text into one string, so a check for "<hidden>" also fails on text that
    // is still showing.
    std::string Shown() const {
        GameObject* text = test::FindUnder(*root, "PictureCreditText");
        return line->IsShowing() && text != nullptr ? text->GetComponent<Text>()->GetText() : "<hidden>";
    }

    // Members are destroyed in reverse order, so the engine goes before the strings folder and the
    // store it was used with.
    test::ScopedMainStore store;
    test::TempFolder strings;
    testing::HeadlessEngine engine;
    RectTransform* root = nullptr;
    PictureCreditLine* line = nullptr;
};

// Covers a picture without a credit and a name the catalogue lacks. The return to fox.jpg shows
// that hiding the line is not final.
TEST_F(PictureCreditLineTest, ShowsAuthorAndLicenceOfACreditedPictureAndHidesOtherwise) {
    EXPECT_EQ(Shown(), "Photo: A. Author · CC-BY-4.0") << "opened on the selected picture";
    line->Show("sea.jpg");
    EXPECT_EQ(Shown(), "<hidden>");
    line->Show("unknown.jpg");
    EXPECT_EQ(Shown(), "<hidden>");
    line->Show("fox.jpg");
    EXPECT_EQ(Shown(), "Photo: A. Author · CC-BY-4.0");
}

}  // namespace
}  // namespace jigsaw
