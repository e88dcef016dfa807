// The picture cache: a memory hit, and the frame time the cache costs while previews download.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "content/catalogue/RemoteTexturesConfigs.h"
#include "content/textures/TexturesController.h"
#include "platform/core/FrameHooks.h"
#include "platform/core/Time.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/DataFolder.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDecoder.h"
#include "platform/scene/SceneManager.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"

namespace jigsaw {
namespace {

// Resetting the scene manager before the component is added gives each caller a controller with
// none of the textures or requests of an earlier run. The reference is good only until the next
// SceneManager reset, so callers finish with it before they reset.
TexturesController& FreshController() {
    SceneManager::Get().Reset();
    return SceneManager::Get().PersistentScene().CreateGameObject("TexturesController").AddComponent<TexturesController>();
}

void BM_TryLoadTextureMemoryHit(benchmark::State& state) {
    TexturesController& cache = FreshController();
    // Names run from picture_0.jpg to picture_199.jpg, so the picture_117.jpg asked for below is
    // among them and the timed call is a hit. The textures are tiny because only the lookup is
    // measured.
    for (int i = 0; i < 200; ++i)
        cache.RegisterTextureLoad(fmt::format("picture_{}.jpg", i), std::make_shared<Texture2D>(2, 2), false);
    for (auto _ : state) benchmark::DoNotOptimize(cache.TryLoadTexture("picture_117.jpg", false));
    SceneManager::Get().Reset();
}
BENCHMARK(BM_TryLoadTextureMemoryHit);

// A 256 x 256 preview with some detail, so decoding costs what a real one does.
std::string PreviewJpeg(int seed) {
    // The casts to a byte wrap modulo 256, so y * 3 at row 100 gives 300 and is stored as 44. The
    // seed shifts red and blue, which makes the 50 previews differ from one another.
    Texture2D t(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            t.SetPixel(x, y, Color32{static_cast<std::uint8_t>(x + seed), static_cast<std::uint8_t>(y * 3),
                                     static_cast<std::uint8_t>((x ^ y) + seed), 255});
    Bytes bytes;
    std::string error;
    ImageCodec::EncodeJpeg(t, bytes, error);
    return std::string(bytes.begin(), bytes.end());
}

// Per frame: completions, HTTP polls and the cache's own step, as the engine runs them. Reports the
// slowest frame in milliseconds.
void BM_CacheFramesWhile50PreviewsDownload(benchmark::State& state) {
    test::TestHttpServer server;
    test::TempFolder host, data;
    std::filesystem::create_directories(host.Path() / "preview");
    for (int i = 0; i < 50; ++i) test::TempFolder::WriteFile(host / fmt::format("preview/p{}.jpg", i), PreviewJpeg(i));
    server.ServeFolder(host.Path().string());
    // The frame loop below never pumps the queue itself, so completions reach the main thread
    // through this hook, run by FrameHooks::Run.
    MainThreadQueue::InstallFrameHook();
    Time::Reset(std::make_shared<SimulatedClock>());
    double slowest = 0.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied before each iteration, so that previews kept there by the last one cannot stand
        // in for downloads.
        std::filesystem::remove_all(data.Path() / "preview");
        DataFolder::SetRoot(data.Path().string());
        TexturesController& cache = FreshController();
        RemotePuzzleTexturesConfig puzzles;
        puzzles.BaseUrl = server.Url("");
        cache.SetData(puzzles, std::nullopt, std::nullopt, std::nullopt, true, true);
        int arrived = 0;
        // The handler holds a reference to a local of this iteration, and that local's address is
        // also its key. It must therefore be gone before the loop body ends.
        TexturesController::TextureDownloaded.Add(HandlerKey{&arrived}, [&](std::string, bool, TexturePtr) { ++arrived; });
        for (int i = 0; i < 50; ++i) cache.TryLoadTexture(fmt::format("p{}.jpg", i), false);
        state.ResumeTiming();
        while (arrived < 50) {
            const auto start = std::chrono::steady_clock::now();
            Time::BeginFrame();
            FrameHooks::Run(FrameHooks::Stage::BeginFrame);
            SceneManager::Get().RunUpdate();
            FrameHooks::Run(FrameHooks::Stage::EndFrame);
            // Measured before the sleep, so slowest counts only the frame's work, while the wall
            // time of the iteration includes the sleeps.
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(500));  // the rest of a frame
        }
        state.PauseTiming();
        // Handlers go first, while arrived still exists. Both background services are then
        // drained, and the pump delivers what they posted while the controller is still alive.
        // Only then does the reset remove the scene, so no late completion leaks into the next
        // iteration.
        TexturesController::TextureDownloaded.Clear();
        ImageDecoder::WaitIdle();
        AsyncFiles::WaitIdle();
        MainThreadQueue::Pump();
        SceneManager::Get().Reset();
        state.ResumeTiming();
    }
    state.counters["slowest_frame_ms"] = slowest;
    // Averaged over the iterations, so 300 frames in 3 iterations show as 100; slowest_frame_ms is
    // the maximum over all of them.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CacheFramesWhile50PreviewsDownload)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace jigsaw
