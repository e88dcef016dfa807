// A frame of the game scene (budget: under 4 ms of CPU on the software renderer) with a 2048 x 2048
// picture cut into 14 x 14 pieces, the top bar and, in list mode, the tray: the engine's whole frame
// (input, scene update, draw list, rasterising every sprite and canvas) at 540 x 960, once the pieces
// have settled. On the headless dummy target presenting copies nothing, so the final blit to a window
// is not part of the figure. Idle, while a loose piece is dragged across the table, and while the
// camera pans (every pixel changes, so the whole frame is drawn again: the worst case).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "bench/support/GameSession.h"
#include "board/PuzzleController.h"
#include "board/PuzzlePiece.h"
#include "gameplay/controller/GameController.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlDrawContext.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"

namespace jigsaw {
namespace {

constexpr const char* kPicture = "mountain_alpine_day.jpg";
constexpr int kPieces = 14;
constexpr int kSettleFrames = 240;

void BM_GameSceneFrame14x14(benchmark::State& state) {
    const bool useList = state.range(0) != 0;
    const bool dragging = state.range(1) == 1;
    const bool panning = state.range(1) == 2;
    bench::GameSession session;
    int frames = 0;
    if (!session.IsReady() || !session.Play(kPicture, kPieces, useList, frames)) {
        state.SkipWithError("the game scene did not become playable");
        return;
    }
    Engine& engine = session.GetEngine();
    // The mode the game really runs: a board without a tray falls back to the heap.
    if (GameController* played = session.Game()) state.SetLabel(bench::GameSession::ModeName(*played));
    for (int i = 0; i < kSettleFrames; ++i) engine.Step();
    GameController* game = session.Game();
    if (game == nullptr) {
        state.SkipWithError("the game scene went away");
        return;
    }
    Vector2 at;
    if (dragging) {
        if (!bench::GameSession::FindLoosePiece(*game, at)) {
            state.SkipWithError("no loose piece to drag");
            return;
        }
        engine.Step([&] { Input::InjectMouseButton(0, true, at); });
        // Past the drag threshold before timing, so every timed frame moves a held piece.
        for (int i = 1; i <= 10; ++i) {
            const Vector2 step{at.x + 3.0f * static_cast<float>(i), at.y + 2.0f * static_cast<float>(i)};
            engine.Step([&] { Input::InjectMouseMove(step); });
        }
        at += Vector2{30.0f, 20.0f};
        if (game->puzzle->currentPiece < 0) {
            state.SkipWithError("the piece was not picked up");
            return;
        }
    }
    Transform& camera = game->gameCamera->GetTransform();
    const Vector3 cameraHome = camera.Position();
    const SdlDrawContext* context = engine.DrawContext();
    const std::uint64_t before = bench::AllocationCount();
    std::int64_t stepped = 0;
    double redrawn = 0.0;
    for (auto _ : state) {
        if (panning) {
            // A pixel or so to the side and back: every pixel of the board moves.
            const Vector3 to = cameraHome + Vector3{(stepped % 2 == 0) ? 0.02f : 0.0f, 0.0f, 0.0f};
            // Two references: small enough for std::function to keep without allocating.
            engine.Step([&camera, &to] { camera.SetPosition(to); });
        } else if (dragging) {
            // Back and forth by a few pixels: the piece follows every frame.
            at.x += (stepped % 2 == 0) ? 4.0f : -4.0f;
            engine.Step([&] { Input::InjectMouseMove(at); });
        } else {
            engine.Step();
        }
        ++stepped;
        if (context != nullptr) redrawn += static_cast<double>(context->RedrawnPixels());
    }
    state.counters["redrawnPx/frame"] = redrawn / static_cast<double>(stepped > 0 ? stepped : 1);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(stepped > 0 ? stepped : 1);
    if (dragging) engine.Step([&] { Input::InjectMouseButton(0, false, at); });
}
// Arguments: list (0 = heap, 1 = tray); motion (0 = idle, 1 = a piece held and moved every frame,
// 2 = the camera panned every frame).
BENCHMARK(BM_GameSceneFrame14x14)
    ->ArgNames({"list", "motion"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
