/*
 * Sets up the world a picture-loading test runs in and takes it down again, clearing the static
 * state it touched. A hosted picture goes from the temporary host folder through the local server
 * to the texture cache, and results from worker threads wait in the main-thread queue until a
 * stepped frame pumps them. A test therefore has to step frames to see a download finish, and has
 * to add the textures controller before it uses the cache.
 */
#include "menus/PicturePipelineFixture.h"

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
#include "menus/loading/InterstitialSeam.h"
#include "menus/loading/LoadingHooks.h"
#include "menus/loading/LoadingImageController.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/DataFolder.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/image/ImageDecoder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw::test {

PicturePipelineFixture::PicturePipelineFixture(int windowWidth, int windowHeight) : engine(windowWidth, windowHeight) {
    // The data root points at the temporary folder before the store is created, so the store does
    // not open in the real data folder.
    DataFolder::SetRoot(data.Path().string());
    store = std::make_unique<ScopedMainStore>();
    server.ServeFolder(host.Path().string());
    PuzzleModel::GetInstance().SelectedPuzzleBigSize = nullptr;
    PuzzleModel::GetInstance().PuzzleGrid = {};
}

PicturePipelineFixture::~PicturePipelineFixture() {
    // A delivered download writes the cache file, whose completion comes later: drain until quiet, so no
    // completion reaches the next test's frames.
    do {
        // Both workers are waited for before the queue is pumped, because a delivered completion
        // can start new work; the loop ends once a pump delivers nothing.
        ImageDecoder::WaitIdle();
        AsyncFiles::WaitIdle();
    } while (MainThreadQueue::Pump() > 0);
    // Scenes go before the store, so components still have it while they are destroyed.
    SceneManager::Get().Reset();
    store.reset();
    TexturesController::TextureDownloaded.Clear();
    TexturesController::TextureDownloadFailed.Clear();
    TexturesController::OnNoInternetScreenRequested.Clear();
    InterstitialSeam::Reset();
    LoadingHooks::Reset();
    GameScenes::forcedUseList.reset();
    OnFieldPuzzleTrackerController::dictionary.clear();
    PuzzleModel::GetInstance().SelectedPuzzleBigSize = nullptr;
    PuzzleModel::GetInstance().PuzzleGrid = {};
}

void PicturePipelineFixture::AddTexturesController() {
    auto& texturesObject = SceneManager::Get().PersistentScene().CreateGameObject("TexturesController");
    textures = texturesObject.AddComponent<TexturesController>();
    RemotePuzzleTexturesConfig puzzles;
    puzzles.BaseUrl = server.Url("");
    puzzles.Textures.push_back({Picture, 0, false});
    textures->SetData(puzzles, std::nullopt, std::nullopt, std::nullopt, true, true);
}

PuzzleGenerator_Runtime& PicturePipelineFixture::AddGenerator(Scene& scene) {
    GameObject& holder = scene.CreateGameObject("PuzzleGenerator");
    holder.SetTag(LoadingImageController::PuzzleGeneratorTag);
    auto& g = holder.AddComponent<PuzzleGenerator_Runtime>();
    g.subElementsArray = {MakeKnobTemplate(6, 4), MakeKnobTemplate(10, 6)};
    g.subElement = g.subElementsArray[0];
    g.elementBaseSize = 16;
    return g;
}

void PicturePipelineFixture::HostPicture(const std::string& id) {
    // The server's root is the host folder, so the default picture is fetched as /puzzles/pic.jpg.
    std::filesystem::create_directories(host.Path() / "puzzles");
    TempFolder::WriteFile(host / ("puzzles/" + id), PictureHostFixture::JpegBytes(120, PictureSize));
}

void PicturePipelineFixture::PictureInMemory(const std::string& id) {
    TexturePtr picture = MakeNoisePicture(PictureSize, PictureSize, 3, true);
    picture->SetName(id);  // as a download names it; the board takes its name from it
    textures->RegisterTextureLoad(id, std::move(picture), true);
}

void PicturePipelineFixture::Step(int frames) {
    engine.Step(frames, [] { MainThreadQueue::Pump(); });
}

// The condition is checked before each frame and once more after the last, so a limit of 600 runs
// at most 600 frames but still sees what the 600th brought.
bool PicturePipelineFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

}  // namespace jigsaw::test
