// The welcome-back offer: which puzzle it offers, and that it opens only once the full-size picture
// arrived, once per run, and never with the continue dialog off.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/catalogue/PuzzleModel.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "menus/shell/PanelInitializer.h"
#include "menus/shell/WelcomePanel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/text/Text.h"
#include "support/GameStrings.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

// A board save with n placed pieces: one "|"-ended field each.
std::string BoardSave(int placed) {
    std::string save;
    for (int i = 0; i < placed; ++i) save += "0/0/0|";
    return save;
}

class PanelInitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        UserDataStorage::IsShowedWelcomeScreen = false;
        UserDataStorage::SetContinueDialogOnStartEnabled(true);
        PuzzleModel::GetInstance().data.clear();
        picture = std::make_shared<Texture2D>(8, 8);
    }
    void TearDown() override {
        PuzzleModel::GetInstance().data.clear();
        UserDataStorage::IsShowedWelcomeScreen = false;
    }

    // The last played puzzle: name, difficulty d, placed pieces and stored progress.
    void LastPuzzle(const std::string& name, int d, int placed, int progress) {
        const std::string key = Constants::GetSaveKey(name, d);
        Store().SetString(Constants::LAST_PUZZLE, key);
        Store().SetString(Constants::LAST_PUZZLE_DATA, name);
        Store().SetInt(name + "_current_diff", d);
        Store().SetString(key, BoardSave(placed));
        Store().SetInt(key + "_progress", progress);
    }
    void Unfinished(const std::string& name, int d, int placed, int progress) {
        auto model = std::make_shared<TextureModel>(name, name, 0, true, false);
        model->Progress = progress;
        PuzzleModel::GetInstance().data.push_back(model);
        Store().SetInt(name + "_current_diff", d);
        Store().SetString(Constants::GetSaveKey(name, d), BoardSave(placed));
    }

    // Builds the menu start and runs past its 300 ms delay.
    void StartMenu() {
        engine.Load("MainScene", [this](Scene& scene) {
            Transform& root = UiFactory::ScreenCanvas(scene, "Canvas", 100).GetTransform();
            welcome = &WelcomePanel::Build(root, nullptr);
            GameObject& holder = scene.CreateGameObject("PanelInitializer");
            holder.SetActive(false);
            initializer = &holder.AddComponent<PanelInitializer>();
            initializer->Setup(welcome, nullptr);
            holder.SetActive(true);
        });
        engine.Step(30);
    }
    void Arrive(const std::string& name, bool big = true) { TexturesController::TextureDownloaded.Invoke(name, big, picture); }
    std::string CountText() {
        Transform* t = welcome->GetTransform().Find("WelcomeCard/WelcomePiecesCount");
        return t ? t->GetGameObject().GetComponent<Text>()->GetText() : "";
    }
    static PreferenceStore& Store() { return PreferenceStore::Main(); }

    testing::HeadlessEngine engine;
    test::GameStrings strings;  // the pieces count reads from the string tables
    test::ScopedMainStore store;
    TexturePtr picture;
    WelcomePanel* welcome = nullptr;
    PanelInitializer* initializer = nullptr;
};

TEST_F(PanelInitializerTest, OffersTheLastUnfinishedPuzzleElseARandomUnfinishedOne) {
    struct Case {
        const char* name;
        std::optional<int> lastProgress;  // the last puzzle (6 x 6, 12 placed) and its progress
        bool otherUnfinished;             // "other.jpg" at 4 x 4 with 5 placed, 31 %
        std::string offered;
        std::string count;
    };
    const std::vector<Case> cases = {
        {"last puzzle unfinished", 33, true, "last.jpg", "12/36"},
        {"last puzzle finished", 100, true, "other.jpg", "5/16"},
        {"no last puzzle", std::nullopt, true, "other.jpg", "5/16"},
        {"nothing unfinished", 100, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Store().DeleteAll();
        PuzzleModel::GetInstance().data.clear();
        UserDataStorage::SetContinueDialogOnStartEnabled(true);
        UserDataStorage::IsShowedWelcomeScreen = false;
        if (c.lastProgress) LastPuzzle("last.jpg", 6, 12, *c.lastProgress);
        if (c.otherUnfinished) Unfinished("other.jpg", 4, 5, 31);
        StartMenu();
        EXPECT_EQ(initializer->OfferedTexture(), c.offered);
        Arrive("last.jpg");
        Arrive("other.jpg");
        engine.Step(40);
        EXPECT_EQ(welcome->IsShown(), !c.offered.empty());
        if (!c.offered.empty()) {
            EXPECT_EQ(welcome->TextureName(), c.offered);
            EXPECT_EQ(CountText(), c.count);
        }
        // Shown once per run, or never when there was nothing to offer.
        EXPECT_TRUE(UserDataStorage::IsShowedWelcomeScreen);
    }
}

TEST_F(PanelInitializerTest, OpensOnlyForTheBigPictureOncePerRunAndNeverWithTheDialogOff) {
    LastPuzzle("last.jpg", 6, 12, 33);
    StartMenu();
    Arrive("last.jpg", false);  // the preview is not enough
    Arrive("some-other.jpg");   // nor another picture
    engine.Step(40);
    EXPECT_FALSE(welcome->IsShown());
    Arrive("last.jpg");
    engine.Step(40);
    ASSERT_TRUE(welcome->IsShown());
    welcome->Hide();
    engine.Step(40);

    StartMenu();  // back in the menu later in the same run
    Arrive("last.jpg");
    engine.Step(40);
    EXPECT_FALSE(welcome->IsShown());

    UserDataStorage::IsShowedWelcomeScreen = false;
    UserDataStorage::SetContinueDialogOnStartEnabled(false);
    StartMenu();
    Arrive("last.jpg");
    engine.Step(40);
    EXPECT_FALSE(welcome->IsShown());
}

}  // namespace
}  // namespace jigsaw
