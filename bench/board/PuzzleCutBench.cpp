// Cutting a 2048 x 2048 picture at 4 to 35 pieces a side, against plain copies of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "board/PuzzleCutJob.h"
#include "board/TextureUtility.h"
#include "platform/core/Random.h"
#include "platform/tasks/WorkBatch.h"
#include "platform/tasks/WorkerPool.h"

namespace jigsaw {
namespace {

constexpr int PictureSize = 2048;
constexpr int Cells = 14;
constexpr int B = 200;

TexturePtr Picture() {
    static TexturePtr picture = [] {
        auto t = std::make_shared<Texture2D>(PictureSize, PictureSize);
        std::uint32_t s = 1;
        for (Color32& c : t->PixelVector()) {
            s = s * 1664525u + 1013904223u;
            c = {static_cast<std::uint8_t>(s >> 24), static_cast<std::uint8_t>(s >> 16), static_cast<std::uint8_t>(s >> 8), 255};
        }
        return t;
    }();
    return picture;
}

// A disc on a neck, 80 x 56: a knob about a quarter of the cell deep.
TexturePtr Knob() {
    static TexturePtr knob = [] {
        const int w = 80, h = 56;
        auto t = std::make_shared<Texture2D>(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float px = x + 0.5f, py = y + 0.5f, r = 22.0f, cy = h - r;
                const float inside = std::max(r - std::hypot(px - w / 2.0f, py - cy), py <= cy ? 12.0f - std::abs(px - w / 2.0f) : -1.0f);
                t->SetPixel(x, y, Color32::From(Color(1, 1, 1, std::clamp(inside + 0.5f, 0.0f, 1.0f))));
            }
        }
        return t;
    }();
    return knob;
}

// Cuts on the calling thread, or on the pool's threads with this thread polling as the game's frames do.
PuzzleGrid Cut(int cells, WorkerPool* workers = nullptr) {
    Random::InitState(42);
    PuzzleCutJob job(cells, cells, Knob(), B, Picture(), {});
    job.SetWorkers(workers);
    while (!job.Step(1e9)) {
        std::this_thread::yield();
    }
    return job.TakeGrid();
}

size_t PieceBytes(const PuzzleGrid& grid) {
    size_t bytes = 0;
    for (const auto& e : grid.elements) bytes += e->texture->ByteSize();
    return bytes;
}

// The blocks under the pieces copied into new images without masking: the same bytes the cut writes,
// into the same kind of freshly allocated images.
std::vector<TexturePtr> CopySameBlocks(const PuzzleGrid& grid) {
    const Texture2D& picture = *Picture();
    std::vector<TexturePtr> copies;
    copies.reserve(grid.elements.size());
    for (int k = 0; k < grid.cols * grid.rows; ++k) {
        const PuzzleElement& e = *grid.elements[static_cast<size_t>(k)];
        const int x = k % grid.cols, y = k / grid.cols;
        const int W = e.texture->Width(), H = e.texture->Height();
        const int left = std::clamp(static_cast<int>(grid.SizeRatio.x * (x * B - e.pixelOffset.x)), 0, PictureSize - W);
        const int bottom = std::clamp(static_cast<int>(PictureSize - grid.SizeRatio.y * (B * (y + 1)) -
                                                       grid.SizeRatio.y * e.pixelOffset.height), 0, PictureSize - H);
        auto copy = std::make_shared<Texture2D>(W, H);
        picture.GetPixels(left, bottom, W, H, copy->Pixels());
        copies.push_back(std::move(copy));
    }
    return copies;
}

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Each iteration cuts the picture, then copies the same blocks into fresh images, then moves the same
// number of bytes with one memcpy between buffers that stay mapped, so all three see the same machine
// load. The reported time is the cut's; copyMs / memcpyMs are the two copies, xCopy / xMemcpy the ratios
// of the totals. Cold drops the recycled piece storage before every cut (the first puzzle of a run);
// warm lets each cut reuse the storage of the previous one (every later puzzle).
void CutAgainstCopies(benchmark::State& state, bool cold) {
    const int cells = static_cast<int>(state.range(0));
    const PuzzleGrid reference = Cut(cells);
    const size_t bytes = PieceBytes(reference);
    std::vector<std::uint8_t> from(bytes, 1), to(bytes, 0);
    double cutTotal = 0.0, copyTotal = 0.0, memcpyTotal = 0.0;
    for (auto _ : state) {
        if (cold) Texture2D::ReleaseRecycledPixels();
        const double t0 = Seconds();
        PuzzleGrid grid = Cut(cells);
        benchmark::DoNotOptimize(grid.elements.data());
        const double t1 = Seconds();
        std::vector<TexturePtr> copies = CopySameBlocks(reference);
        benchmark::DoNotOptimize(copies.data());
        const double t2 = Seconds();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const double t3 = Seconds();
        state.SetIterationTime(t1 - t0);
        cutTotal += t1 - t0;
        copyTotal += t2 - t1;
        memcpyTotal += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pieceMB"] = static_cast<double>(bytes) / 1e6;
    state.counters["copyMs"] = copyTotal / n * 1e3;
    state.counters["memcpyMs"] = memcpyTotal / n * 1e3;
    state.counters["xCopy"] = copyTotal > 0.0 ? cutTotal / copyTotal : 0.0;
    state.counters["xMemcpy"] = memcpyTotal > 0.0 ? cutTotal / memcpyTotal : 0.0;
}

void BM_CutPictureWarm(benchmark::State& state) { CutAgainstCopies(state, false); }
void BM_CutPictureCold(benchmark::State& state) { CutAgainstCopies(state, true); }
BENCHMARK(BM_CutPictureWarm)->DenseRange(4, 14, 2)->Arg(20)->Arg(28)->Arg(35)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutPictureCold)->Arg(4)->Arg(6)->Arg(8)->Arg(10)->Arg(14)->Arg(35)->UseManualTime()->Unit(benchmark::kMillisecond);

// Wall time of the cut on a pool of N threads while this thread only collects finished pieces, against
// one single-threaded memcpy of the same bytes in the same iteration.
void BM_CutPictureOnThreads(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    WorkerPool pool(static_cast<int>(state.range(1)));
    const PuzzleGrid reference = Cut(cells);
    const size_t bytes = PieceBytes(reference);
    std::vector<std::uint8_t> from(bytes, 1), to(bytes, 0);
    double cutTotal = 0.0, memcpyTotal = 0.0, poolMemcpyTotal = 0.0;
    const int threads = pool.ThreadCount();
    for (auto _ : state) {
        const double t0 = Seconds();
        PuzzleGrid grid = Cut(cells, &pool);
        benchmark::DoNotOptimize(grid.elements.data());
        const double t1 = Seconds();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const double t2 = Seconds();
        // The same bytes split over the pool's threads: how far the memory itself lets threads go.
        auto copies = WorkBatch<bool>::Start(pool, threads, [&](int i) {
            const size_t begin = bytes * static_cast<size_t>(i) / static_cast<size_t>(threads);
            const size_t end = bytes * static_cast<size_t>(i + 1) / static_cast<size_t>(threads);
            std::memcpy(to.data() + begin, from.data() + begin, end - begin);
            return true;
        });
        copies->Wait();
        benchmark::ClobberMemory();
        const double t3 = Seconds();
        state.SetIterationTime(t1 - t0);
        cutTotal += t1 - t0;
        memcpyTotal += t2 - t1;
        poolMemcpyTotal += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["threads"] = static_cast<double>(threads);
    state.counters["memcpyMs"] = memcpyTotal / n * 1e3;
    state.counters["poolMemcpyMs"] = poolMemcpyTotal / n * 1e3;
    state.counters["xMemcpy"] = memcpyTotal > 0.0 ? cutTotal / memcpyTotal : 0.0;
}
BENCHMARK(BM_CutPictureOnThreads)
    ->Args({4, 4})->Args({14, 1})->Args({14, 2})->Args({14, 4})->Args({14, 8})->Args({35, 4})
    ->UseManualTime()->Unit(benchmark::kMillisecond);

// The slowest step of a 14 x 14 cut with the frame budget used up at once (one piece a step), as the
// frame budget sees it: the first step also chooses every side, later ones build a new shape's mask.
void BM_CutOnePieceWorstStep(benchmark::State& state) {
    double slowestTotal = 0.0;
    for (auto _ : state) {
        Random::InitState(42);
        PuzzleCutJob job(Cells, Cells, Knob(), B, Picture(), {});
        double slowest = 0.0;
        bool done = false;
        while (!done) {
            const double t0 = Seconds();
            done = job.Step(0.0);
            slowest = std::max(slowest, Seconds() - t0);
        }
        benchmark::DoNotOptimize(job.CutPieces());
        state.SetIterationTime(slowest);
        slowestTotal += slowest;
    }
    state.counters["slowestUs"] = slowestTotal / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_CutOnePieceWorstStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The masks alone: one per side pattern of a cut, the part of the cut that does not grow with the bytes.
void BM_CutPrepareShapes(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    const PuzzleGrid grid = Cut(cells);
    const Texture2D& knob = *Knob();
    const KnobAlpha alpha = KnobAlpha::From(knob.PixelVector(),
                                            TextureUtility::Rotate90(knob.PixelVector(), knob.Width(), knob.Height(), false),
                                            knob.Width(), knob.Height());
    int shapes = 0;
    for (auto _ : state) {
        PieceCutPlan plan(cells, cells, B, Picture(), alpha, grid.SizeRatio);
        for (size_t k = 0; k < grid.elements.size(); ++k) {
            const PuzzleElement& e = *grid.elements[k];
            plan.Sides()[k] = {e.top, e.left, e.bottom, e.right};
        }
        plan.PrepareAllShapes();
        shapes = plan.PreparedShapes();
        benchmark::DoNotOptimize(shapes);
    }
    state.counters["shapes"] = shapes;
}
BENCHMARK(BM_CutPrepareShapes)->Arg(4)->Arg(14)->Arg(35)->Unit(benchmark::kMicrosecond);

// One memcpy of the whole picture into a fresh buffer.
void BM_CutCopyPicture(benchmark::State& state) {
    const Texture2D& picture = *Picture();
    for (auto _ : state) {
        std::vector<Color32> copy(picture.PixelVector().size());
        std::memcpy(copy.data(), picture.Pixels(), picture.ByteSize());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(picture.ByteSize()) * state.iterations());
}
BENCHMARK(BM_CutCopyPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
