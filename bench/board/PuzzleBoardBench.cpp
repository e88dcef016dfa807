// The board's frame step on a 35 x 35 board (budget: under 50 microseconds, no allocation), and building
// a 35 x 35 board from a cut grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>

#include "bench/support/AllocationCounter.h"

#include "board/PuzzleController.h"
#include "board/PuzzleCutJob.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "board/PuzzleGrid.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {
namespace {

constexpr int Cells = 35;

// 35 x 35 pieces one unit apart, every piece scattered to the left of the board in a heap.
struct Board {
    Scene scene{"Bench"};
    PuzzleController* board = nullptr;

    Board() {
        Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0));
        auto texture = std::make_shared<Texture2D>(140, 140);
        GameObject& root = scene.CreateGameObject("Puzzle_bench_35x35");
        for (int r = 0; r < Cells; ++r) {
            for (int c = 0; c < Cells; ++c) {
                GameObject& piece = scene.CreateGameObject(PuzzleGrid::PieceName(c, r), &root.GetTransform());
                piece.GetTransform().SetPosition({static_cast<float>(c), -static_cast<float>(r), 0.0f});
                piece.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(texture, {0.5f, 0.5f}, 100.0f));
            }
        }
        board = &root.AddComponent<PuzzleController>();
        board->Prepare();
        board->UpdateOrderForBorder();
        for (int i = 0; i < Cells * Cells; ++i) {
            const float x = -50.0f + static_cast<float>(i % 20) * 0.7f, y = static_cast<float>(i / 20) * -0.7f;
            board->MovePiece(i, {x, y, -0.001f * static_cast<float>(i + 1)}, false, 0.0f);
        }
    }
};

void Measure(benchmark::State& state, Board& b, bool pressed, Vector3 from, Vector3 step) {
    PuzzlePiece* dropped = nullptr;
    PuzzleInput input;
    input.dragInput = pressed;
    input.isPointerDown = pressed;
    input.pointer = from;
    const std::uint64_t before = bench::AllocationCount();
    std::int64_t steps = 0;
    for (auto _ : state) {
        Time::BeginFrame();
        input.pointer += step;
        benchmark::DoNotOptimize(b.board->ProcessPuzzle(input, dropped));
        ++steps;
    }
    state.counters["allocs/step"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(steps > 0 ? steps : 1);
}

// Dragging a piece held since the grab: the step of nearly every frame of play.
void BM_BoardStepDragging35x35(benchmark::State& state) {
    Board b;
    PuzzlePiece* dropped = nullptr;
    const Vector3 start{-50.0f + 0.7f * 3.0f, 0.0f, 0.0f};
    b.board->ProcessPuzzle(start, true, 0, dropped);
    if (b.board->currentPiece < 0) state.SkipWithError("nothing was grabbed");
    Measure(state, b, true, start, {1e-6f, 0.0f, 0.0f});
}
BENCHMARK(BM_BoardStepDragging35x35)->Unit(benchmark::kMicrosecond);

// Pressing where there is no piece: every frame searches all 1225 loose pieces.
void BM_BoardStepPressOnEmptyTable35x35(benchmark::State& state) {
    Board b;
    Measure(state, b, true, {100.0f, 100.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
}
BENCHMARK(BM_BoardStepPressOnEmptyTable35x35)->Unit(benchmark::kMicrosecond);

// Nothing pressed and nothing held.
void BM_BoardStepIdle35x35(benchmark::State& state) {
    Board b;
    Measure(state, b, false, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
}
BENCHMARK(BM_BoardStepIdle35x35)->Unit(benchmark::kMicrosecond);

// A grab and a drop on open table (no neighbour touched): the two frames around every drag. The drop
// tests the dropped piece against every loose piece.
void BM_BoardStepGrabAndDrop35x35(benchmark::State& state) {
    Board b;
    PuzzlePiece* dropped = nullptr;
    const Vector3 piece{100.0f, 100.0f, 0.0f};
    b.board->MovePiece(0, piece, false, 0.0f);  // alone on open table
    const std::uint64_t before = bench::AllocationCount();
    std::int64_t pairs = 0;
    for (auto _ : state) {
        Time::BeginFrame();
        benchmark::DoNotOptimize(b.board->ProcessPuzzle(piece, true, 0, dropped));
        Time::BeginFrame();
        benchmark::DoNotOptimize(b.board->ProcessPuzzle(piece, false, 0, dropped));
        ++pairs;
    }
    if (dropped == nullptr) state.SkipWithError("the piece was not dropped");
    state.counters["allocs/pair"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(pairs);
}
BENCHMARK(BM_BoardStepGrabAndDrop35x35)->Unit(benchmark::kMicrosecond);

// Building the board of a cut 35 x 35 grid: root, 1225 sprite objects with shadows, the controller.
void BM_BoardConstruction35x35(benchmark::State& state) {
    static const PuzzleGrid grid = [] {
        auto picture = std::make_shared<Texture2D>(Cells * 40, Cells * 40);
        auto knob = std::make_shared<Texture2D>(20, 14);
        for (Color32& c : knob->PixelVector()) c = {255, 255, 255, 255};
        PuzzleGrid out;
        PuzzleCutJob::Callbacks callbacks;
        PuzzleCutJob job(Cells, Cells, knob, 40, picture, std::move(callbacks));
        while (!job.Step(1.0)) {
        }
        out = job.TakeGrid();
        return out;
    }();
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>("Bench");
        auto& generator = scene->CreateGameObject("Generator").AddComponent<PuzzleGenerator_Runtime>();
        generator.cols = generator.rows = Cells;
        generator.elementBaseSize = 40;
        generator.useShadows = true;
        generator.material = PuzzleGenerator_Runtime::CreatePieceMaterial();
        generator.puzzleGrid = grid;
        auto picture = std::make_shared<Texture2D>(Cells * 40, Cells * 40);
        picture->SetName("bench");
        state.ResumeTiming();
        benchmark::DoNotOptimize(generator.CreatePuzzleFromImage(picture, false));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardConstruction35x35)->Unit(benchmark::kMillisecond);

// Saving progress after a placement on a 35 x 35 board with 600 pieces still loose: the placed list, the
// loose pieces' positions and the tray order written into a store on disk and committed (budget: 2 ms).
void BM_SaveProgress1225Pieces600Loose(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "jigsaw-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    PreferenceStore::OpenMain(folder + "/prefs.sqlite");
    {
        Board b;
        b.board->movedPieces.resize(600);
        std::iota(b.board->movedPieces.begin(), b.board->movedPieces.end(), 300);
        b.board->PiecesStackGetter = [&b] { return b.board->movedPieces; };
        const std::string key = b.board->SaveKey();
        for (auto _ : state) {
            // A different tray order every time, so every commit really writes.
            std::rotate(b.board->movedPieces.begin(), b.board->movedPieces.begin() + 1, b.board->movedPieces.end());
            b.board->SaveProgress(key);
            PreferenceStore::Main().Save();
        }
        state.counters["positionsKB"] =
            static_cast<double>(PreferenceStore::Main().GetString(key + std::string(PuzzleController::PLAYER_PREFS_KEY_POSITIONS)).size()) / 1e3;
    }
    PreferenceStore::CloseMain();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveProgress1225Pieces600Loose)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jigsaw
