#include "menus/loading/LoadingFixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "menus/loading/InterstitialSeam.h"
#include "menus/loading/LoadingHooks.h"
#include "board/BoardTestSupport.h"
#include "content/PictureHostFixture.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/catalogue/RemoteTexturesConfigs.h"
#include "core/GameConstants.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/DataFolder.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/image/ImageDecoder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw::test {

LoadingFixture::LoadingFixture(bool withGenerator) {
    DataFolder::SetRoot(data.Path().string());
    store = std::make_unique<ScopedMainStore>();
    server.ServeFolder(host.Path().string());
    TexturesController::OnNoInternetScreenRequested.Add(HandlerKey::Of(this, &LoadingFixture::Step),
                                                        [this] { ++noConnectionScreens; });
    PuzzleModel::GetInstance().SelectedPuzzleBigSize = nullptr;
    PuzzleModel::GetInstance().PuzzleGrid = {};

    auto& texturesObject = SceneManager::Get().PersistentScene().CreateGameObject("TexturesController");
    textures = texturesObject.AddComponent<TexturesController>();
    RemotePuzzleTexturesConfig puzzles;
    puzzles.BaseUrl = server.Url("");
    puzzles.Textures.push_back({Picture, 0, false});
    textures->SetData(puzzles, std::nullopt, std::nullopt, std::nullopt, true, true);

    SceneManager::Get().RegisterScene(GameConstants::GamePlaySceneName, [this](Scene&) {
        ++gameSceneBuilds;
        if (const auto& grid = PuzzleModel::GetInstance().PuzzleGrid) handedGrid = *grid;
        handedPicture = PuzzleModel::GetInstance().SelectedPuzzleBigSize;
    });
    engine.Load(GameConstants::MenuSceneName, [this, withGenerator](Scene& scene) {
        if (withGenerator) {
            GameObject& holder = scene.CreateGameObject("PuzzleGenerator");
            holder.SetTag(LoadingImageController::PuzzleGeneratorTag);
            auto& g = holder.AddComponent<PuzzleGenerator_Runtime>();
            g.subElementsArray = {MakeKnobTemplate(6, 4), MakeKnobTemplate(10, 6)};
            g.subElement = g.subElementsArray[0];
            g.elementBaseSize = 16;
            // A millisecond per reading of the budget clock: a few pieces a frame, whatever the machine.
            auto now = std::make_shared<double>(0.0);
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

LoadingFixture::~LoadingFixture() {
    // A delivered download writes the cache file, whose completion comes later: drain until quiet, so no
    // completion reaches the next test's frames.
    do {
        ImageDecoder::WaitIdle();
        AsyncFiles::WaitIdle();
    } while (MainThreadQueue::Pump() > 0);
    SceneManager::Get().Reset();
    store.reset();
    TexturesController::TextureDownloaded.Clear();
    TexturesController::TextureDownloadFailed.Clear();
    TexturesController::OnNoInternetScreenRequested.Clear();
    InterstitialSeam::Reset();
    LoadingHooks::Reset();
    PuzzleModel::GetInstance().SelectedPuzzleBigSize = nullptr;
    PuzzleModel::GetInstance().PuzzleGrid = {};
}

void LoadingFixture::HostPicture(const std::string& id) {
    std::filesystem::create_directories(host.Path() / "puzzles");
    TempFolder::WriteFile(host / ("puzzles/" + id), PictureHostFixture::JpegBytes(120, PictureSize));
}

void LoadingFixture::PictureInMemory(const std::string& id) {
    textures->RegisterTextureLoad(id, MakeNoisePicture(PictureSize, PictureSize, 3, true), true);
}

void LoadingFixture::Step(int frames) {
    engine.Step(frames, [] { MainThreadQueue::Pump(); });
}

bool LoadingFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

}  // namespace jigsaw::test
