/*
 * Sets up the world a picture test runs in and steps it by hand. The constructor resets the clock
 * and the scene, opens a data folder and store, starts the server, and then adds the controller,
 * which UseHost fills with a catalogue. Frame runs one engine step; RunUntil and RunFor repeat it,
 * the first bounded by real time and the second by simulated time.
 */
#include "PictureHostFixture.h"

#include <filesystem>
#include <thread>

#include "content/catalogue/RemoteTexturesConfigs.h"
#include "platform/core/FrameHooks.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/DataFolder.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/image/ImageDecoder.h"
#include "platform/scene/SceneManager.h"
#include "support/TestPictures.h"

namespace jigsaw::test {

PictureHostFixture::PictureHostFixture() {
    Time::Reset(clock);
    SceneManager::Get().Reset();
    DataFolder::SetRoot(data.Path().string());
    _store = std::make_unique<ScopedMainStore>();
    server.ServeFolder(host.Path().string());
    _textures = &SceneManager::Get().PersistentScene().CreateGameObject("TexturesController").AddComponent<TexturesController>();
    UseHost();
}

PictureHostFixture::~PictureHostFixture() {
    // Background decoding and file work has to end first, so that the pump can run the callbacks
    // it queued while the scene and the store still exist.
    ImageDecoder::WaitIdle();
    AsyncFiles::WaitIdle();
    MainThreadQueue::Pump();
    SceneManager::Get().Reset();
    _store.reset();
    // These events are static and outlive the fixture, so handlers left on them would still be
    // called in later tests.
    TexturesController::TextureDownloaded.Clear();
    TexturesController::TextureDownloadFailed.Clear();
}

std::string PictureHostFixture::JpegBytes(int shade, int size) {
    const Bytes bytes = TestPictures::Jpeg(size, size, shade);
    return std::string(bytes.begin(), bytes.end());
}

std::string PictureHostFixture::AddPicture(const std::string& folder, const std::string& id, int shade) {
    std::filesystem::create_directories(host.Path() / folder);
    std::string bytes = JpegBytes(shade);
    TempFolder::WriteFile(host / (folder + "/" + id), bytes);
    return bytes;
}

void PictureHostFixture::UseHost(const std::string& baseUrl, const std::vector<std::string>& ids) {
    RemotePuzzleTexturesConfig puzzles;
    puzzles.BaseUrl = baseUrl.empty() ? server.Url("") : baseUrl;
    for (const std::string& id : ids) puzzles.Textures.push_back({id, 0, false});
    _textures->SetData(puzzles, std::nullopt, std::nullopt, std::nullopt, true, true);
}

void PictureHostFixture::Frame() {
    Time::BeginFrame();
    MainThreadQueue::Pump();
    FrameHooks::Run(FrameHooks::Stage::BeginFrame);
    SceneManager::Get().RunUpdate();
    SceneManager::Get().EndFrame();
    FrameHooks::Run(FrameHooks::Stage::EndFrame);
}

bool PictureHostFixture::RunUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        // Real time bounds the wait because worker threads do not follow the simulated clock.
        // done() is asked first, so a condition that already holds passes without a frame.
        if (std::chrono::steady_clock::now() > end) return false;
        Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

void PictureHostFixture::RunFor(double seconds) {
    const double end = Time::UnscaledTime() + seconds;
    while (Time::UnscaledTime() < end) Frame();
}

}  // namespace jigsaw::test
