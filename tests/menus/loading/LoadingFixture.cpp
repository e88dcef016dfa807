/*
 * Builds the two scenes the loading tests run in: a menu scene wired by hand around the loading
 * controller, and a game scene that only counts its builds and keeps what the catalogue held at
 * that moment. The game scene is registered before the menu loads, so the controller can switch to
 * it whenever a test starts a load.
 */
#include "menus/loading/LoadingFixture.h"

#include <memory>

#include "content/catalogue/PuzzleModel.h"
#include "core/GameConstants.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw::test {

LoadingFixture::LoadingFixture(bool withGenerator) {
    TexturesController::OnNoInternetScreenRequested.Add(HandlerKey::Of(this, &LoadingFixture::Step),
                                                        [this] { ++noConnectionScreens; });
    AddTexturesController();

    SceneManager::Get().RegisterScene(GameConstants::GamePlaySceneName, [this](Scene&) {
        ++gameSceneBuilds;
        // The grid is copied, so tests can inspect it whatever later happens to the catalogue's
        // own; with no grid the copy stays empty.
        if (const auto& grid = PuzzleModel::GetInstance().PuzzleGrid) handedGrid = *grid;
        handedPicture = PuzzleModel::GetInstance().SelectedPuzzleBigSize;
    });
    engine.Load(GameConstants::MenuSceneName, [this, withGenerator](Scene& scene) {
        if (withGenerator) {
            PuzzleGenerator_Runtime& g = AddGenerator(scene);
            // A millisecond per reading of the budget clock: a few pieces a frame, whatever the machine.
            auto now = std::make_shared<double>(0.0);
            // Returns the old value and then advances: 0.000, 0.001, 0.002. The shared pointer
            // keeps the count alive after this function ends.
            g.cutClock = [now] { return (*now += 0.001) - 0.001; };
            generator = g;
        }
        GameObject& canvas = scene.CreateUIObject("Canvas");
        GameObject& loading = scene.CreateUIObject("LoadingPanel", &canvas.GetTransform());
        loading.SetActive(false);
        circle = &UiFactory::LoadingCircle(loading.GetTransform(), "LoadingCircle", 80, Color::White());
        GameObject& play = scene.CreateUIObject("PlayButton", &canvas.GetTransform());
        playButton = play.AddComponent<Button>();
        shownWhileLoading = loading;
        hiddenWhileLoading = play;
        auto& c = canvas.AddComponent<LoadingImageController>();
        c.gb2Show = {loading};
        c.gb2Hide = {play};
        c.loadingCircle = circle;
        c.button = playButton;
        controller = c;
    });
}

}  // namespace jigsaw::test
