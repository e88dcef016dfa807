// First tap to playable on a fresh start (budget: under 0.5 s): an empty data folder, the menu's first
// frames (its list queues the previews it shows), then the play button for a picture that is on the
// host only, until the first frame of the game scene with its board set up. Frames are paced to 60 per
// second of wall time, as a display's vertical sync paces them, so the queue's spacing costs what it
// costs a player. Arguments: host 0 = the bundled file:// host, 1 = the same files from a local HTTP
// server; previews 40 = forty more previews queued before the tap, as a scrolled list or another tab
// leaves them. queuedAtTap counts the downloads waiting when the play button was pressed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/support/GameSession.h"
#include "content/textures/TexturesController.h"
#include "support/TestHttpServer.h"

namespace jigsaw {
namespace {

constexpr const char* kPicture = "mountain_alpine_day.jpg";
constexpr int kPieces = 14;
constexpr int kMenuFrames = 6;

void QueuePreviews(TexturesController& textures, int count) {
    for (const RemotePuzzleTextureData& picture : textures.GetAllTextures()) {
        if (count == 0) return;
        if (picture.Id == kPicture) continue;
        textures.TryLoadTexture(picture.Id, false);
        --count;
    }
}

void BM_FirstTapToPlayableFreshStart(benchmark::State& state) {
    const bool overHttp = state.range(0) != 0;
    const int previewsAhead = static_cast<int>(state.range(1));
    std::unique_ptr<test::TestHttpServer> server;
    std::string host;
    if (overHttp) {
        server = std::make_unique<test::TestHttpServer>();
        server->ServeFolder(std::string(JIGSAW_CONTENT_DIR) + "/host");
        host = server->Url("");
    }
    double totalFrames = 0.0;
    double totalQueued = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::GameSession::Source source;
        source.hostUrl = host;
        bench::GameSession session(540, 960, source);
        session.SetPaced(true);
        if (!session.IsReady()) {
            state.SkipWithError("the menu did not open");
            return;
        }
        session.RunFrames(kMenuFrames);
        TexturesController* textures = TexturesController::Instance();
        if (textures != nullptr) QueuePreviews(*textures, previewsAhead);
        totalQueued += textures ? static_cast<double>(textures->DownloadingQueue().size()) : 0.0;
        state.ResumeTiming();
        int frames = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool playable = session.Play(kPicture, kPieces, false, frames);
        const auto end = std::chrono::steady_clock::now();
        if (!playable) {
            state.SkipWithError("the game scene did not become playable");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        totalFrames += frames;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = totalFrames / n;
    state.counters["queuedAtTap"] = totalQueued / n;
    state.SetLabel(overHttp ? "http" : "file");
}
BENCHMARK(BM_FirstTapToPlayableFreshStart)->ArgNames({"host", "previews"})->ArgsProduct({{0, 1}, {0, 40}})->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
