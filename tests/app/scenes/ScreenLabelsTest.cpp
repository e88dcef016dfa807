// Every screen's labels in English and German, checked on the built scenes as laid out: no bound key
// without an entry, no text running out of its box, no English text left in German. A screen is a row:
// the name of its root object and, when showing it takes more than switching it on, what to do first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/catalogue/TextureModel.h"
#include "content/catalogue/TextureType.h"
#include "core/EventDispatchController.h"
#include "core/GameConstants.h"
#include "gameplay/controller/PuzzleSceneFixture.h"
#include "menus/PicturePipelineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/Text.h"
#include "services/i18n/LocalizedManager.h"
#include "menus/shell/TabButton.h"
#include "menus/shell/TabGroup.h"
#include "support/GameStrings.h"
#include "support/ui/FindUnder.h"
#include "support/ui/LabelCheck.h"

namespace jigsaw::test {
namespace {

// A tab's panel fills its page when its tab is chosen.
void TapTab(Scene& scene, const std::string& tab) {
    GameObject* canvas = scene.Find("MainCanvas");
    GameObject* button = canvas != nullptr ? FindUnder(canvas->GetTransform(), tab) : nullptr;
    ASSERT_NE(button, nullptr) << tab;
    TabButton* tabButton = button->GetComponent<TabButton>();
    ASSERT_NE(tabButton, nullptr) << tab;
    ASSERT_TRUE(tabButton->tabGroup) << tab;
    tabButton->tabGroup->OnTabSelected(*tabButton);
}

struct ScreenRow {
    const char* root;                       // object shown, with everything under it checked
    std::function<void(Scene&)> prepare{};  // optional: what to do before showing it
};

const std::vector<ScreenRow> kMenuScreens = {
    {"TopBar"},
    {"MainPuzzlesPanel"},
    {"CategoriesPanel"},
    {"CollectionsPanel"},
    // With nothing started, the page says where started puzzles go.
    {"MyPuzzlesPanel",
     [](Scene& scene) {
         for (const auto& m : PuzzleModel::GetInstance().data) m->Progress = 0;
         TapTab(scene, "MyTabButton");
     }},
    {"Tabs"},
    {"ContinueDialog"},
    {"GenerationNewOrUpdatePuzzle"},
    {"UnlockPuzzleScreen"},
    {"UnlockCollectionScreen"},
    {"WelcomePanel"},
    {"MessageScreen"},
    {"NoInternetConnectionScreen"},
    {"ShopScreen"},
    {"LoadingPanel"},
    {"SettingsPanel"},
};

const std::vector<ScreenRow> kGameScreens = {
    {"PausePanel"},
    {"HintScreen"},
    {"WinScreen"},
    {"LoseScreen"},
    {"SpecialPieceScreen"},
    {"MessageScreen"},
    {"NoInternetConnectionScreen"},
    {"ShopScreen"},
    {"BoosterScreen"},
};

// The booster button's panels have a canvas of their own.
const std::vector<ScreenRow> kBoosterPanels = {
    {"BoostersMainPanel"},
    {"BoostersSelectPanel"},
};

const char* const kLanguages[] = {"en", "de"};

// Switches the object and the objects above it on, lets a frame lay it out, and checks it.
void CheckScreen(Scene& scene, Transform& canvas, const ScreenRow& row, const std::string& language,
                 const std::function<void(int)>& step) {
    GameObject* root = FindUnder(canvas, row.root);
    ASSERT_NE(root, nullptr) << row.root;
    if (row.prepare) row.prepare(scene);
    for (Transform* t = &root->GetTransform(); t != nullptr; t = t->Parent()) t->GetGameObject().SetActive(true);
    step(2);
    LabelCheck check;
    check.foreignTexts = LabelCheck::EnglishOnlyTexts(language);
    const std::vector<std::string> faults = check.Check(root->GetTransform());
    EXPECT_GT(check.labelsChecked, 0) << row.root << " shows no text at all";
    for (const std::string& fault : faults) ADD_FAILURE() << language << " " << row.root << ": " << fault;
}

// A small catalogue: a few pictures, one in progress, a category and a collection with their names.
void FillCatalogue() {
    PuzzleModel& model = PuzzleModel::GetInstance();
    model.data.clear();
    model.dataCategories.clear();
    model.dataCollections.clear();
    for (const char* id : {"one.jpg", "two.jpg", "three.jpg", "four.jpg"}) {
        model.data.push_back(std::make_shared<TextureModel>(id, id, 0, true, false));
    }
    model.data[1]->Progress = 40;
    model.dataCategories.push_back(
        std::make_shared<TextureModel>("landscapes", "Landscapes", 0, true, TextureType::Category, false));
    model.dataCollections.push_back(
        std::make_shared<TextureModel>("mountains", "Mountain Journeys", 0, true, TextureType::Collection, false));
}

class MenuScreenLabelsTest : public ::testing::TestWithParam<const char*>, public PicturePipelineFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        ASSERT_TRUE(strings.Load(GetParam()));
        SceneManager::Get().PersistentScene().CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
        AddTexturesController();
        FillCatalogue();
        menu = &engine.Load(GameConstants::MenuSceneName, [](Scene& scene) { BuildMainScene(scene); });
        Step(3);
    }
    void TearDown() override {
        PuzzleModel::GetInstance().data.clear();
        PuzzleModel::GetInstance().dataCategories.clear();
        PuzzleModel::GetInstance().dataCollections.clear();
    }

    GameStrings strings;
    Scene* menu = nullptr;
};

TEST_P(MenuScreenLabelsTest, EveryScreenReadsInTheLanguageAndFitsItsBoxes) {
    GameObject* canvas = menu->Find("MainCanvas");
    ASSERT_NE(canvas, nullptr);
    for (const ScreenRow& row : kMenuScreens) {
        SCOPED_TRACE(row.root);
        CheckScreen(*menu, canvas->GetTransform(), row, GetParam(), [this](int frames) { Step(frames); });
    }
}

// Whether a shown text under t reads exactly so.
bool Shows(Transform& t, const std::string& content) {
    if (!t.GetGameObject().IsActiveSelf()) return false;
    if (const Text* text = t.GetGameObject().GetComponent<Text>(); text != nullptr && text->GetText() == content) return true;
    for (int i = 0; i < t.ChildCount(); ++i)
        if (Shows(t.GetChild(i), content)) return true;
    return false;
}

TEST_P(MenuScreenLabelsTest, ALanguageChangeRedrawsTheOpenMenuOnceTheNewStringsAreIn) {
    const std::string language = GetParam();
    const std::string other = language == "en" ? "de" : "en";
    LocalizedManager& manager = LocalizedManager::Init();
    ASSERT_TRUE(StepUntil([&] { return manager.LoadsCompleted() >= 1; }));
    TapTab(*menu, "CategoriesTabButton");
    Step(3);
    Transform& panel = FindUnder(menu->Find("MainCanvas")->GetTransform(), "CategoriesPanel")->GetTransform();
    const char* landscapes[] = {"Landscapes", "Landschaften"};
    EXPECT_TRUE(Shows(panel, landscapes[language == "de"]));

    Localization::SetLanguage(other);
    ASSERT_TRUE(StepUntil([&] { return manager.LoadsCompleted() >= 2; }));
    Step(2);
    EXPECT_TRUE(Shows(panel, landscapes[other == "de"]));  // the category tile, redrawn by its list
    LabelCheck check;
    check.foreignTexts = LabelCheck::EnglishOnlyTexts(other);
    for (const std::string& fault : check.Check(menu->Find("MainCanvas")->GetTransform())) ADD_FAILURE() << fault;
    LocalizedManager::ResetForTests();
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuScreenLabelsTest, ::testing::ValuesIn(kLanguages));

class GameScreenLabelsTest : public PuzzleSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    GameStrings strings;
};

TEST_P(GameScreenLabelsTest, EveryScreenReadsInTheLanguageAndFitsItsBoxes) {
    ASSERT_TRUE(strings.Load(GetParam()));
    EnterGame(PuzzleGameState::New);
    GameObject* canvas = scene->Find("PuzzleCanvas");
    ASSERT_NE(canvas, nullptr);
    for (const ScreenRow& row : kGameScreens) {
        SCOPED_TRACE(row.root);
        CheckScreen(*scene, canvas->GetTransform(), row, GetParam(), [this](int frames) { engine.Step(frames); });
    }
    GameObject* boosterCanvas = scene->Find("BoosterCanvas");
    ASSERT_NE(boosterCanvas, nullptr);
    for (const ScreenRow& row : kBoosterPanels) {
        SCOPED_TRACE(row.root);
        CheckScreen(*scene, boosterCanvas->GetTransform(), row, GetParam(), [this](int frames) { engine.Step(frames); });
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GameScreenLabelsTest, ::testing::ValuesIn(kLanguages));

}  // namespace
}  // namespace jigsaw::test
