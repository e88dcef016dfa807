// Tap-to-playable (budget: under 0.5 s for a 2048 x 2048 picture at 14 x 14): wall time from the menu's
// play button to the first frame of the game scene with its board set up, in one process with the real
// services, the bundled host and a picture already in the disk cache. As in a headless run of the game,
// the file and image workers finish within each frame, so the time is the path's whole work in series
// (frames, disk read, decode, cut, scene build) and frames counts the frames it takes. On a device each
// frame lasts at least 1/60 s: frames x 16.7 ms (deviceFloorMs) is the floor there, plus the part of the
// worker time that does not overlap the frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/support/GameSession.h"
#include "gameplay/controller/GameController.h"

namespace jigsaw {
namespace {

constexpr const char* kPicture = "mountain_alpine_day.jpg";
constexpr int kPieces = 14;

void BM_TapToPlayable2048At14x14(benchmark::State& state) {
    const bool useList = state.range(0) != 0;
    bench::GameSession session;
    int frames = 0;
    // The first play downloads the picture into the disk cache (and warms the process).
    if (!session.IsReady() || !session.Play(kPicture, kPieces, useList, frames) || !session.OpenMenu()) {
        state.SkipWithError("the first play did not reach the game scene");
        return;
    }
    double totalFrames = 0.0;
    for (auto _ : state) {
        session.ForgetPicturesInMemory();
        const auto start = std::chrono::steady_clock::now();
        const bool playable = session.Play(kPicture, kPieces, useList, frames);
        const auto end = std::chrono::steady_clock::now();
        if (!playable) {
            state.SkipWithError("the game scene did not become playable");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        totalFrames += frames;
        // The mode the game really runs: a board without a tray falls back to the heap.
        state.SetLabel(bench::GameSession::ModeName(*session.Game()));
        state.PauseTiming();
        const bool back = session.OpenMenu();
        state.ResumeTiming();
        if (!back) {
            state.SkipWithError("the menu did not open again");
            return;
        }
    }
    state.counters["frames"] = totalFrames / static_cast<double>(state.iterations());
    state.counters["deviceFloorMs"] = totalFrames / static_cast<double>(state.iterations()) * 1000.0 / 60.0;
}
// Argument: 0 = pieces on the field (heap), 1 = pieces in the tray (list).
BENCHMARK(BM_TapToPlayable2048At14x14)->ArgName("list")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
