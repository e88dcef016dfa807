/*
 * Measures decoding a large JPEG on the calling thread, decoding it through the image worker, and
 * encoding it again. The three benchmarks share one generated picture, fetched before their timed
 * loops so that making it is never part of a figure. The asynchronous one also depends on the
 * main-thread queue, which it pumps itself because no engine frame runs here.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>

#include "platform/files/MainThreadQueue.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDecoder.h"

namespace jigsaw {
namespace {

// A photo-like 2048 x 2048 picture: soft colour fields with grain, so the JPEG has a realistic size.
const Bytes& PictureJpeg() {
    // Built on the first call and kept for the whole process, so the returned reference stays
    // valid.
    static const Bytes bytes = [] {
        const int n = 2048;
        Texture2D t(n, n);
        std::uint32_t seed = 12345;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Unsigned overflow wraps, and the fixed seed gives the same picture on every run.
                // The top four bits, 0 to 15, become a grain of -8 to 7.
                seed = seed * 1664525u + 1013904223u;
                const int grain = static_cast<int>(seed >> 28) - 8;
                const double fx = x / 256.0, fy = y / 256.0;
                auto channel = [&](double v) {
                    // With v from -1 to 1 the field spans 18 to 238, and grain widens that to 10
                    // to 245, inside the clamp's limits.
                    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v * 110 + 128) + grain, 0, 255));
                };
                t.Pixels()[static_cast<size_t>(y) * n + x] =
                    Color32{channel(std::sin(fx) * std::cos(fy)), channel(std::sin(fx * 0.7 + fy)),
                            channel(std::cos(fx * 1.3 - fy * 0.4)), 255};
            }
        Bytes out;
        std::string error;
        ImageCodec::EncodeJpeg(t, out, error);
        return out;
    }();
    return bytes;
}

void BM_DecodeJpeg2048(benchmark::State& state) {
    const Bytes& jpeg = PictureJpeg();
    for (auto _ : state) {
        ImageResult r = ImageCodec::Decode(jpeg, 4096);
        if (!r.IsOk()) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.texture->Pixels());
    }
    state.counters["jpeg_kB"] = static_cast<double>(jpeg.size()) / 1024.0;
}
BENCHMARK(BM_DecodeJpeg2048)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Hand-over included: bytes posted to the image worker, texture received by a main-thread pump.
void BM_DecodeJpeg2048Async(benchmark::State& state) {
    const Bytes& jpeg = PictureJpeg();
    for (auto _ : state) {
        std::optional<ImageResult> result;
        ImageDecoder::DecodeAsync(jpeg, [&](ImageResult& r) { result = r; });
        // The callback runs inside Pump on this thread, so result needs no lock, and waiting here
        // keeps it alive until the callback has filled it.
        while (!result) {
            MainThreadQueue::Pump();
            if (!result) std::this_thread::yield();
        }
        if (!result->IsOk()) state.SkipWithError(result->error.c_str());
    }
}
// Wall time is used because the decoding happens on another thread, whose work this thread's CPU
// time would miss.
BENCHMARK(BM_DecodeJpeg2048Async)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly()->UseRealTime();

void BM_EncodeJpeg2048(benchmark::State& state) {
    // Decoded once outside the loop, so only encoding is timed.
    const ImageResult picture = ImageCodec::Decode(PictureJpeg(), 4096);
    for (auto _ : state) {
        Bytes out;
        std::string error;
        ImageCodec::EncodeJpeg(*picture.texture, out, error);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_EncodeJpeg2048)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace
}  // namespace jigsaw
