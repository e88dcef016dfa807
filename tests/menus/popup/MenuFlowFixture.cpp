#include "menus/popup/MenuFlowFixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/scenes/GameScenes.h"
#include "board/BoardTestSupport.h"
#include "board/OnFieldPuzzleTrackerController.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "content/PictureHostFixture.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/catalogue/RemoteTexturesConfigs.h"
#include "core/EventDispatchController.h"
#include "core/GameConstants.h"
#include "economy/coins/UnlockPuzzleScreen.h"
#include "menus/loading/InterstitialSeam.h"
#include "menus/loading/LoadingHooks.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/DataFolder.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/image/ImageDecoder.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/skin/UiFactory.h"
#include "support/ui/FindUnder.h"

namespace jigsaw::test {

MenuFlowFixture::MenuFlowFixture() {
    DataFolder::SetRoot(data.Path().string());
    store = std::make_unique<ScopedMainStore>();
    server.ServeFolder(host.Path().string());
    PuzzleModel::GetInstance().SelectedPuzzleBigSize = nullptr;
    PuzzleModel::GetInstance().PuzzleGrid = {};
    GameScenes::forcedUseList = false;

    // The bus first, so the picture cache finds it when it is enabled.
    SceneManager::Get().PersistentScene().CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
    auto& texturesObject = SceneManager::Get().PersistentScene().CreateGameObject("TexturesController");
    textures = texturesObject.AddComponent<TexturesController>();
    RemotePuzzleTexturesConfig puzzles;
    puzzles.BaseUrl = server.Url("");
    puzzles.Textures.push_back({Picture, 0, false});
    textures->SetData(puzzles, std::nullopt, std::nullopt, std::nullopt, true, true);
}

MenuFlowFixture::~MenuFlowFixture() {
    do {
        ImageDecoder::WaitIdle();
        AsyncFiles::WaitIdle();
    } while (MainThreadQueue::Pump() > 0);
    SceneManager::Get().Reset();
    store.reset();
    TexturesController::TextureDownloaded.Clear();
    TexturesController::TextureDownloadFailed.Clear();
    InterstitialSeam::Reset();
    LoadingHooks::Reset();
    GameScenes::forcedUseList.reset();
    OnFieldPuzzleTrackerController::dictionary.clear();
    PuzzleModel::GetInstance().SelectedPuzzleBigSize = nullptr;
    PuzzleModel::GetInstance().PuzzleGrid = {};
}

void MenuFlowFixture::HostPicture() {
    std::filesystem::create_directories(host.Path() / "puzzles");
    TempFolder::WriteFile(host / (std::string("puzzles/") + Picture), PictureHostFixture::JpegBytes(120, PictureSize));
}

void MenuFlowFixture::PictureInMemory() {
    TexturePtr picture = MakeNoisePicture(PictureSize, PictureSize, 3, true);
    picture->SetName(Picture);  // as a download names it; the board takes its name from it
    textures->RegisterTextureLoad(Picture, std::move(picture), true);
}

void MenuFlowFixture::EnterMenu() {
    SceneManager::Get().RegisterScene(GameConstants::GamePlaySceneName, [this](Scene& scene) {
        ++gameSceneBuilds;
        if (!stubGameScene) BuildPuzzleScene(scene);
    });
    menu = &engine.Load(GameConstants::MenuSceneName, [this](Scene& scene) {
        // Taps reach the canvas through the scene's camera, as in the menu.
        GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject.AddComponent<Camera>();
        GameObject& holder = scene.CreateGameObject("PuzzleGenerator");
        holder.SetTag(LoadingImageController::PuzzleGeneratorTag);
        auto& g = holder.AddComponent<PuzzleGenerator_Runtime>();
        g.subElementsArray = {MakeKnobTemplate(6, 4), MakeKnobTemplate(10, 6)};
        g.subElement = g.subElementsArray[0];
        g.elementBaseSize = 16;
        Transform& root = UiFactory::ScreenCanvas(scene, "MainCanvas", 100).GetTransform();
        if (withUnlockScreen) unlock = &UnlockPuzzleScreen::Build(root, nullptr);
        popup = &PuzzleGameStateController::Build(root);
        loading = &LoadingImageController::Build(root);
    });
    Step(2);
}

void MenuFlowFixture::Step(int frames) {
    engine.Step(frames, [] { MainThreadQueue::Pump(); });
}

bool MenuFlowFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

GameObject* MenuFlowFixture::FindUi(const std::string& name) const {
    GameObject* canvas = menu != nullptr ? menu->Find("MainCanvas") : nullptr;
    return canvas != nullptr ? FindUnder(canvas->GetTransform(), name) : nullptr;
}

bool MenuFlowFixture::IsShown(const std::string& name) const {
    const GameObject* go = FindUi(name);
    return go != nullptr && go->IsActiveInHierarchy();
}

bool MenuFlowFixture::Tap(const std::string& name) {
    GameObject* go = FindUi(name);
    if (go == nullptr || !go->IsActiveInHierarchy()) return false;
    TapScreen(RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(go->GetTransform())));
    return true;
}

void MenuFlowFixture::TapScreen(Vector2 p) {
    engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
    engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
}

void MenuFlowFixture::BackKeyOnDifficultyPanel() {
    Difficulty().ClosePanel();
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnCloseGenerationNewOrUpdatePuzzle();
}

}  // namespace jigsaw::test
