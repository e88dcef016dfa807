// Both scenes at a table of window shapes, portrait and landscape, checked on the laid-out rectangles:
// every button and label of every popup lies inside the window, the bars' buttons too, and in the game
// the board and the tray share the window without overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "app/scenes/GameScenes.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/catalogue/TextureModel.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "core/GameConstants.h"
#include "gameplay/controller/PuzzleSceneFixture.h"
#include "gameplay/tray/PiecesTrayBuilder.h"
#include "menus/PicturePipelineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "support/ui/FindUnder.h"

namespace jigsaw::test {
namespace {

struct WindowShape {
    int width;
    int height;
};

const WindowShape kShapes[] = {{480, 640}, {540, 960}, {1080, 1920}, {1200, 700}, {1920, 1080}, {2560, 1440}};

std::string ShapeName(const ::testing::TestParamInfo<WindowShape>& info) {
    return fmt::format("{}x{}", info.param.width, info.param.height);
}

// The rectangle a UI object covers on screen, in pixels.
Rect OnScreen(const RectTransform& rect) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const Camera* camera = Camera::Main();
    float xmin = 1e9f, ymin = 1e9f, xmax = -1e9f, ymax = -1e9f;
    for (const Vector3& c : corners) {
        const Vector3 p = camera != nullptr ? camera->WorldToScreenPoint(c) : c;
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
    return Rect::MinMax(xmin, ymin, xmax, ymax);
}

bool Inside(const Rect& r, float width, float height) {
    constexpr float Slack = 1.0f;
    return r.x >= -Slack && r.y >= -Slack && r.x + r.width <= width + Slack && r.y + r.height <= height + Slack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const Rect& r) { return fmt::format("({}, {}) {} x {}", r.x, r.y, r.width, r.height); }

// Every shown button and label under t outside the window, named by path. What a scroll area holds
// may lie beyond its edge by design, so its content is not looked at.
void CollectOffScreen(Transform& t, const std::string& path, std::vector<std::string>& faults, int& checked) {
    GameObject& go = t.GetGameObject();
    if (!go.IsActiveSelf()) return;
    const std::string here = path.empty() ? go.Name() : path + "/" + go.Name();
    auto* rect = dynamic_cast<RectTransform*>(&t);
    const bool shows = go.GetComponent<Button>() != nullptr || go.GetComponent<Text>() != nullptr;
    if (rect != nullptr && shows && rect->GetRect().width > 0.0f && rect->GetRect().height > 0.0f) {
        ++checked;
        const Rect r = OnScreen(*rect);
        if (!Inside(r, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())))
            faults.push_back(here + " at " + Describe(r));
    }
    if (go.GetComponent<ScrollRect>() != nullptr) return;
    for (int i = 0; i < t.ChildCount(); ++i) CollectOffScreen(t.GetChild(i), here, faults, checked);
}

// Shows the object (and what is above it), lets two frames lay it out, and checks it.
void CheckOnScreen(Transform& canvas, const char* name, const std::function<void(int)>& step) {
    SCOPED_TRACE(name);
    GameObject* root = FindUnder(canvas, name);
    ASSERT_NE(root, nullptr) << name;
    for (Transform* t = &root->GetTransform(); t != nullptr; t = t->Parent()) t->GetGameObject().SetActive(true);
    step(2);
    std::vector<std::string> faults;
    int checked = 0;
    CollectOffScreen(root->GetTransform(), "", faults, checked);
    EXPECT_GT(checked, 0) << name << " shows nothing to check";
    for (const std::string& fault : faults)
        ADD_FAILURE() << Screen::Width() << "x" << Screen::Height() << " " << name << " off screen: " << fault;
    root->SetActive(false);
    step(1);
}

const char* const kGamePopups[] = {"PausePanel",   "HintScreen",  "WinScreen",
                                   "LoseScreen",   "MessageScreen", "NoInternetConnectionScreen",
                                   "ShopScreen",   "BoosterScreen", "SpecialPieceScreen"};

const char* const kMenuPopups[] = {"ContinueDialog", "GenerationNewOrUpdatePuzzle", "UnlockPuzzleScreen",
                                   "UnlockCollectionScreen", "MessageScreen", "NoInternetConnectionScreen",
                                   "ShopScreen", "SettingsPanel"};

class GameWindowShapesTest : public PuzzleSceneFixture, public ::testing::WithParamInterface<WindowShape> {
public:
    GameWindowShapesTest() : PuzzleSceneFixture("meadow.jpg", 7, kPieces, GetParam().width, GetParam().height) {}
};

TEST_P(GameWindowShapesTest, BoardTrayBarsAndPopupsShareTheWindow) {
    UserDataStorage::SetToggleListMenuItemEnabled(true);  // the pieces wait in the tray
    GameController& game = EnterGame(PuzzleGameState::New);
    engine.Step(3);
    ASSERT_EQ(Screen::Width(), GetParam().width);
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());

    GameObject* strip = scene->Find(PiecesTrayBuilder::CanvasName);
    ASSERT_NE(strip, nullptr);
    GameObject* list = FindUnder(strip->GetTransform(), PiecesTrayBuilder::StripName);
    ASSERT_NE(list, nullptr);
    const Rect tray = OnScreen(static_cast<RectTransform&>(list->GetTransform()));
    EXPECT_TRUE(Inside(tray, width, height)) << "tray at " << Describe(tray);
    // The tray is a strip, never most of the window: along the bottom of a portrait window, a column at
    // the left edge of a landscape one.
    EXPECT_LT(tray.width * tray.height, 0.35f * width * height) << "tray at " << Describe(tray);
    if (width > height) {
        EXPECT_NEAR(tray.x, 0.0f, 1.0f) << "tray at " << Describe(tray);
        EXPECT_GT(tray.height, 2.0f * tray.width) << "tray at " << Describe(tray);
    } else {
        EXPECT_NEAR(tray.x + 0.5f * tray.width, 0.5f * width, 1.0f) << "tray at " << Describe(tray);
        EXPECT_GT(tray.width, 2.0f * tray.height) << "tray at " << Describe(tray);
    }

    ASSERT_TRUE(game.gameCamera);
    const Bounds solved = game.puzzle->SolvedBounds();
    const Vector3 a = game.gameCamera->WorldToScreenPoint(solved.Min());
    const Vector3 b = game.gameCamera->WorldToScreenPoint(solved.Max());
    const Rect board = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    EXPECT_TRUE(Inside(board, width, height)) << "board at " << Describe(board);
    EXPECT_FALSE(Overlap(board, tray)) << "board at " << Describe(board) << ", tray at " << Describe(tray);
    // The board is big enough to play on, and stands in the middle of what the tray leaves.
    EXPECT_GT(board.width * board.height, 0.12f * width * height) << "board at " << Describe(board);
    if (width > height) {
        EXPECT_NEAR(board.x + 0.5f * board.width, 0.5f * (tray.x + tray.width + width), 0.02f * width) << "board at " << Describe(board);
    }
    // The piece counter hangs under the bar, clear of the board's top.
    GameObject* counter = FindUnder(scene->Find("PuzzleCanvas")->GetTransform(), "PieceCounter");
    ASSERT_NE(counter, nullptr);
    const Rect pill = OnScreen(static_cast<RectTransform&>(counter->GetTransform()));
    EXPECT_TRUE(Inside(pill, width, height)) << "counter at " << Describe(pill);
    EXPECT_FALSE(Overlap(pill, tray)) << "counter at " << Describe(pill) << ", tray at " << Describe(tray);

    GameObject* canvas = scene->Find("PuzzleCanvas");
    ASSERT_NE(canvas, nullptr);
    const auto step = [this](int frames) { engine.Step(frames); };
    CheckOnScreen(canvas->GetTransform(), "TopBar", step);
    for (const char* popup : kGamePopups) CheckOnScreen(canvas->GetTransform(), popup, step);
}

// The engine's hidden window: the newest one alive.
SDL_Window* NewestWindow() {
    SDL_Window* found = nullptr;
    for (Uint32 id = 1; id < 4096; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) found = w;
    return found;
}

// Turned from portrait to landscape (or back) mid-game, with the pause panel open: the board is fitted
// again beside the tray and the panel's buttons stay on screen.
TEST_P(GameWindowShapesTest, AResizedWindowKeepsBoardTrayAndPopupUsable) {
    UserDataStorage::SetToggleListMenuItemEnabled(true);
    GameController& game = EnterGame(PuzzleGameState::New);
    engine.Step(3);
    SDL_Window* window = NewestWindow();
    ASSERT_NE(window, nullptr);
    const WindowShape turned{GetParam().height, GetParam().width};
    SDL_SetWindowSize(window, turned.width, turned.height);
    engine.Step(3);
    ASSERT_EQ(Screen::Width(), turned.width);
    ASSERT_EQ(Screen::Height(), turned.height);
    const float width = static_cast<float>(turned.width), height = static_cast<float>(turned.height);
    GameObject* list = FindUnder(scene->Find(PiecesTrayBuilder::CanvasName)->GetTransform(), PiecesTrayBuilder::StripName);
    ASSERT_NE(list, nullptr);
    const Rect tray = OnScreen(static_cast<RectTransform&>(list->GetTransform()));
    const Bounds solved = game.puzzle->SolvedBounds();
    const Vector3 a = game.gameCamera->WorldToScreenPoint(solved.Min());
    const Vector3 b = game.gameCamera->WorldToScreenPoint(solved.Max());
    const Rect board = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    EXPECT_TRUE(Inside(tray, width, height)) << "tray at " << Describe(tray);
    EXPECT_TRUE(Inside(board, width, height)) << "board at " << Describe(board);
    EXPECT_FALSE(Overlap(board, tray)) << "board at " << Describe(board) << ", tray at " << Describe(tray);
    CheckOnScreen(scene->Find("PuzzleCanvas")->GetTransform(), "PausePanel", [this](int frames) { engine.Step(frames); });
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameWindowShapesTest, ::testing::ValuesIn(kShapes), ShapeName);

class MenuWindowShapesTest : public ::testing::TestWithParam<WindowShape>, public PicturePipelineFixture {
public:
    MenuWindowShapesTest() : PicturePipelineFixture(GetParam().width, GetParam().height) {}

protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        SceneManager::Get().PersistentScene().CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
        AddTexturesController();
        PuzzleModel& model = PuzzleModel::GetInstance();
        model.data.clear();
        for (const char* id : {"one.jpg", "two.jpg", "three.jpg", "four.jpg"})
            model.data.push_back(std::make_shared<TextureModel>(id, id, 0, true, false));
        menu = &engine.Load(GameConstants::MenuSceneName, [](Scene& scene) { BuildMainScene(scene); });
        Step(3);
    }
    void TearDown() override { PuzzleModel::GetInstance().data.clear(); }

    Scene* menu = nullptr;
};

TEST_P(MenuWindowShapesTest, BarsAndPopupsLieInsideTheWindow) {
    ASSERT_EQ(Screen::Width(), GetParam().width);
    GameObject* canvas = menu->Find("MainCanvas");
    ASSERT_NE(canvas, nullptr);
    // The lists keep their width and stand in the middle of a wider window.
    GameObject* panels = FindUnder(canvas->GetTransform(), "TabPanels");
    ASSERT_NE(panels, nullptr);
    const Rect lists = OnScreen(static_cast<RectTransform&>(panels->GetTransform()));
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    EXPECT_TRUE(Inside(lists, width, height)) << "lists at " << Describe(lists);
    EXPECT_NEAR(lists.x + 0.5f * lists.width, 0.5f * width, 1.0f) << "lists at " << Describe(lists);
    const auto step = [this](int frames) { Step(frames); };
    CheckOnScreen(canvas->GetTransform(), "TopBar", step);
    CheckOnScreen(canvas->GetTransform(), "Tabs", step);
    for (const char* popup : kMenuPopups) CheckOnScreen(canvas->GetTransform(), popup, step);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuWindowShapesTest, ::testing::ValuesIn(kShapes), ShapeName);

}  // namespace
}  // namespace jigsaw::test
