// GPU batching: the game scene with a 2048 x 2048 picture cut into 14 x 14 and 35 x 35 pieces on the
// heap, a loose piece dragged a few pixels every frame, drawn through SDL's OpenGL renderer and, in
// the same run, through the software path (the CPU rasteriser). The GL renderer runs on Mesa's
// software driver (LIBGL_ALWAYS_SOFTWARE=1, set here unless given) on the offscreen video driver when
// there is no X display, so the figures are a CPU's either way. Counters: SDL_RenderGeometry calls a
// frame (0 on the software path) and the draws they carry (one call each without batching), the
// sprites and canvases in the draw list, atlas pages and GPU textures.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/support/GameSession.h"
#include "board/PuzzleController.h"
#include "gameplay/controller/GameController.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSource.h"
#include "platform/render/SdlDrawContext.h"

namespace jigsaw {
namespace {

constexpr const char* kPicture = "mountain_alpine_day.jpg";
constexpr int kSettleFrames = 240;

void UseSoftwareGl() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

void BM_GpuBatchDragging(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    const bool gpu = state.range(1) != 0;
    if (gpu) UseSoftwareGl();
    bench::GameSession session(540, 960, {}, gpu ? "gpu" : "software");
    int frames = 0;
    if (!session.IsReady() || !session.Play(kPicture, pieces, false, frames, 6000)) {
        state.SkipWithError(gpu ? "no playable game on the GL renderer" : "the game scene did not become playable");
        return;
    }
    Engine& engine = session.GetEngine();
    const SdlDrawContext* context = engine.DrawContext();
    session.RunFrames(kSettleFrames);
    GameController* game = session.Game();
    Vector2 at;
    if (game == nullptr || !bench::GameSession::FindLoosePiece(*game, at)) {
        state.SkipWithError("no loose piece to drag");
        return;
    }
    if (static_cast<int>(game->puzzle->pieces.size()) != pieces * pieces) {
        state.SkipWithError("the board has another size than asked for");
        return;
    }
    engine.Step([&] { Input::InjectMouseButton(0, true, at); });
    for (int i = 1; i <= 10; ++i) {
        const Vector2 step{at.x + 3.0f * static_cast<float>(i), at.y + 2.0f * static_cast<float>(i)};
        engine.Step([&] { Input::InjectMouseMove(step); });
    }
    at += Vector2{30.0f, 20.0f};
    if (game->puzzle->currentPiece < 0) {
        state.SkipWithError("the piece was not picked up");
        return;
    }
    std::int64_t stepped = 0;
    double calls = 0.0, requests = 0.0;
    for (auto _ : state) {
        at.x += (stepped % 2 == 0) ? 4.0f : -4.0f;
        engine.Step([&] { Input::InjectMouseMove(at); });
        ++stepped;
        calls += static_cast<double>(context->DrawCalls());
        requests += static_cast<double>(context->DrawRequests());
    }
    const double n = static_cast<double>(stepped > 0 ? stepped : 1);
    state.counters["drawCalls/frame"] = calls / n;
    state.counters["unbatched/frame"] = requests / n;
    state.counters["drawList"] = static_cast<double>(RenderRegistry::Sources().size());
    state.counters["atlasPages"] = static_cast<double>(context->AtlasPageCount());
    state.counters["gpuTextures"] = static_cast<double>(context->CachedTextureCount());
    state.SetLabel(gpu ? "opengl" : "software");
    engine.Step([&] { Input::InjectMouseButton(0, false, at); });
}
// Arguments: pieces a side; renderer (1 = OpenGL on Mesa's software driver, 0 = the software path).
BENCHMARK(BM_GpuBatchDragging)
    ->ArgNames({"pieces", "gpu"})
    ->Args({14, 1})
    ->Args({14, 0})
    ->Args({35, 1})
    ->Args({35, 0})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
