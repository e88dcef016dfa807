#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "support/ui/FindUnder.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "gameplay/hints/HintScreen.h"
#include "gameplay/hints/HintViews.h"
#include "gameplay/hints/TimerController.h"
#include "gameplay/win/WinController.h"
#include "gameplay/win/WinReward.h"
#include "gameplay/win/WinViews.h"
#include "platform/image/ImageCodec.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/text/Text.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw::test {
namespace {

// The reward grows by 50 for each two pieces per side: 25 + 50 * ((d - 4) / 2) in whole numbers,
// so 6 and 7 both give 75 and 14 gives 275. Hiding the coins must not change what is paid.
TEST(WinRewardTest, PaysTheSameAtEveryDifficultyWithCoinsShownOrNot) {
    const int kExpected[] = {25, 25, 75, 75, 125, 125, 175, 175, 225, 225, 275};  // 4..14 pieces per side
    for (bool coins : {true, false}) {
        // A new store for each coin setting, so nothing carries over from the other pass.
        ScopedMainStore store;
        UserDataStorage::SetCoinsEnabled(coins);
        for (int d = 4; d <= 14; ++d) {
            SCOPED_TRACE(::testing::Message() << d << (coins ? " coins on" : " coins off"));
            // Set again for each difficulty, so the balance check sees one payment: at d = 8 it is
            // 10 + 125 = 135.
            UserDataStorage::SetCurrency(10);
            store.Store().SetInt(Constants::SELECTED_DIFFICULT, d);
            EXPECT_EQ(WinReward::Pay(EconomyConfig{}), kExpected[d - 4]);
            EXPECT_EQ(UserDataStorage::Currency(), 10 + kExpected[d - 4]);
        }
        store.Store().DeleteKey(Constants::SELECTED_DIFFICULT);  // absent: 4 pieces per side
        EXPECT_EQ(WinReward::Pay(EconomyConfig{}), 25);
    }
    // Uses unusual amounts to show that both come from the config. For 9 per side, (9 - 4) / 2 is
    // 2 extra steps, so 10 + 14 = 24.
    EconomyConfig custom;
    custom.StartPuzzleCompleteReward = 10;
    custom.PuzzleCompleteExtraReward = 7;
    EXPECT_EQ(WinReward::Amount(custom, 9), 10 + 7 * 2);
}

// Keeps the catalogue's list aside for the length of a test, so each test offers just the pictures
// it adds.
class WinScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        // The win screen leaves for this scene by name; a single object is enough to recognise it.
        SceneManager::Get().RegisterScene("MainScene", [](Scene& s) { s.CreateGameObject("Menu"); });
        PuzzleModel& catalogue = PuzzleModel::GetInstance();
        savedData = catalogue.data;
        catalogue.data.clear();
        // The finished puzzle is "done" at 6 per side, so tests add a picture of that name.
        store.Store().SetString(Constants::SELECTED_SPRITE, "done");
        store.Store().SetInt(Constants::SELECTED_DIFFICULT, 6);
    }
    void TearDown() override { PuzzleModel::GetInstance().data = savedData; }

    // Progress is a percentage: 0 is a fresh picture and 100 a finished one. Call it before
    // UpdateWinScreen, which picks from this list.
    void AddPicture(const std::string& name, bool unlocked, int progress) {
        auto model = std::make_shared<TextureModel>(name, name, 0, unlocked, false);
        model->Progress = progress;
        PuzzleModel::GetInstance().data.push_back(model);
    }
    // The timer comes before the win screen, whose builder takes a pointer to it. The pointers
    // kept here belong to the scene and must not be used once another scene has replaced it.
    void Build() {
        engine.Load("PuzzleScene", [this](Scene& s) {
            GameObject& canvasObject = UiFactory::ScreenCanvas(s, "GameCanvas", 100).GetGameObject();
            canvasTransform = &canvasObject.GetTransform();
            UiFactory::Backdrop(canvasObject.GetTransform(), "GameBackdrop");
            timer = &s.CreateGameObject("Main Camera").AddComponent<TimerController>();
            win = &WinViews::BuildWinScreen(canvasObject.GetTransform(), timer);
            hints = &HintViews::BuildHintScreen(canvasObject.GetTransform());
        });
    }
    GameObject* Find(const std::string& name) { return FindUnder(*canvasTransform, name); }
    bool IsShown(const std::string& name) { return Find(name) && Find(name)->IsActiveInHierarchy(); }
    // Press and release fall in separate frames, as a click needs both. The centre is worked out
    // once, before the press, so a button that moves when pressed still gets the release at the
    // same point. The object must exist, as Find's result is used unchecked.
    void Tap(const std::string& name) {
        const Vector2 p = RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(Find(name)->GetTransform()));
        engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
        engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
    }
    // Writes the frame as a PNG into the build folder for a person to look at; the pixels are not
    // compared with anything.
    void Save(const std::string& file) {
        Bytes png;
        std::string error;
        ASSERT_TRUE(ImageCodec::EncodePng(engine.Render(), png, error)) << error;
        std::ofstream(std::string(JIGSAW_BINARY_DIR) + "/" + file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // A checkerboard of 16-pixel squares: (0, 0) has the sum 0 and is white, (16, 0) has the sum 1
    // and takes the colour.
    static TexturePtr Picture(Color32 color) {
        auto t = std::make_shared<Texture2D>(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) t->SetPixel(x, y, ((x / 16 + y / 16) % 2) ? color : Color32{255, 255, 255, 255});
        t->Apply();
        return t;
    }

    ScopedMainStore store;
    jigsaw::testing::HeadlessEngine engine;
    PuzzleModel::ModelList savedData;
    Transform* canvasTransform = nullptr;
    TimerController* timer = nullptr;
    WinController* win = nullptr;
    HintScreen* hints = nullptr;
};

// Four pictures leave two offers: "done" is the puzzle just finished and "started" already has
// progress.
TEST_F(WinScreenTest, OffersALockedAndAFreshPictureAndTheTappedOneOpensFromTheMenu) {
    AddPicture("done", true, 40);
    AddPicture("locked", false, 0);
    AddPicture("fresh", true, 0);
    AddPicture("started", true, 30);
    UserDataStorage::SetPuzzleTimerEnabled(true);
    Build();
    win->UpdateWinScreen();
    ASSERT_EQ(win->NextPuzzles().size(), 2u);
    // The picture went in at 40, so the 100 shows that UpdateWinScreen itself marks the finished
    // puzzle.
    EXPECT_EQ(PuzzleModel::GetInstance().FindByName("done")->Progress, 100);
    // The timer is started so that there is a play time for the row to show.
    timer->PuzzleStart("Puzzle_done_6x6");
    engine.Step(1);
    win->Show();
    // Lets the opening animation run before anything is checked or tapped.
    engine.Step(40);
    EXPECT_TRUE(IsShown("WinNextPuzzle0"));
    EXPECT_TRUE(IsShown("WinNextPuzzle1"));
    EXPECT_TRUE(IsShown("WinPlayTimeTextRow"));
    // Six pieces per side pay 25 + 50.
    EXPECT_EQ(Find("WinRewardText")->GetComponent<Text>()->GetText(), "+75");
    for (int slot = 0; slot < 2; ++slot) {
        // The two offers may come in either order, so what a slot should show follows from its
        // name and not from its number.
        const bool locked = win->NextPuzzles()[slot]->Name == "locked";
        EXPECT_EQ(win->Slots()[slot].lockView->IsActiveSelf(), locked) << slot;
        // Previews arrive by download and land in their own slot.
        TexturePtr preview = Picture(locked ? Color32{240, 120, 90, 255} : Color32{90, 160, 240, 255});
        TexturesController::TextureDownloaded.Invoke(win->NextPuzzles()[slot]->Name, false, preview);
        EXPECT_EQ(win->Slots()[slot].image->Sprite().texture, preview) << slot;
    }
    engine.Step(5);
    Save("win-screen.png");

    // Copied before the tap, because the tap replaces the scene that holds the win screen.
    const std::string offered = win->NextPuzzles()[1]->Name;
    Tap("WinNextPuzzle1");
    engine.Step(2);
    // The tapped picture becomes the selected one and the state asks for a restart; the menu finds
    // both in the store.
    EXPECT_EQ(PreferenceStore::Main().GetString(Constants::SELECTED_SPRITE), offered);
    EXPECT_EQ(PreferenceStore::Main().GetString(Constants::OPENNING_PUZZLE_STATE), "Restart");
    EXPECT_NE(SceneManager::Get().ActiveScene().Find("Menu"), nullptr);
}

// With "done" finished there is one picture left to offer, so the second slot has to stay hidden.
TEST_F(WinScreenTest, HidesEmptySlotsAndTheMenuButtonGoesBack) {
    AddPicture("done", true, 100);
    AddPicture("fresh", true, 0);
    // Only the reward's text goes away with the coins.
    UserDataStorage::SetCoinsEnabled(false);
    Build();
    win->UpdateWinScreen();
    win->Show();
    engine.Step(40);
    EXPECT_TRUE(IsShown("WinNextPuzzle0"));
    EXPECT_FALSE(IsShown("WinNextPuzzle1"));
    EXPECT_FALSE(IsShown("WinRewardText"));
    Tap("WinMenuButton");
    engine.Step(3);
    EXPECT_NE(SceneManager::Get().ActiveScene().Find("Menu"), nullptr);
    // Leaving by the menu button must keep the selection, unlike a tap on an offered puzzle.
    EXPECT_EQ(PreferenceStore::Main().GetString(Constants::SELECTED_SPRITE), "done");
}

// Input is blocked once the win animation runs, so the back key is the win screen's own to answer.
TEST_F(WinScreenTest, TheBackKeyOnTheShownScreenGoesToTheMenuOnce) {
    AddPicture("done", true, 100);
    Build();
    win->UpdateWinScreen();
    // The press and release before Show must leave the scene alone; the check for a missing "Menu"
    // proves it.
    engine.Step(1, [] { Input::InjectKey(KeyCode::Back, true); });  // not shown yet: nothing happens
    engine.Step(1, [] { Input::InjectKey(KeyCode::Back, false); });
    engine.Step(2);
    EXPECT_EQ(SceneManager::Get().ActiveScene().Find("Menu"), nullptr);

    // From here the same key has to work, once the animation has had its 40 frames.
    win->Show();
    engine.Step(40);
    engine.Step(1, [] { Input::InjectKey(KeyCode::Back, true); });
    engine.Step(3);
    EXPECT_NE(SceneManager::Get().ActiveScene().Find("Menu"), nullptr);
}

// Opens the hint screen with empty callbacks, as only its display matters here, and saves a
// picture of it with 120 coins in the balance.
TEST_F(WinScreenTest, HintScreenRendersOverTheGame) {
    UserDataStorage::SetCoinsEnabled(true);
    UserDataStorage::SetCurrency(120);
    Build();
    hints->Show([] {}, [] {});
    engine.Step(40);
    Save("hint-screen.png");
    EXPECT_TRUE(hints->IsShown());
}

}  // namespace
}  // namespace jigsaw::test
