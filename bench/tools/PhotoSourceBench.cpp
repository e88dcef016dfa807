// What a photo adds to content generation, against painting a picture: reading, cutting and
// scaling one photo to 2048 (decoded once), beside painting the mountain and fractal pictures.
#include <benchmark/benchmark.h>

#include "tools/art/PictureSpec.h"
#include "tools/image/DetailMeasure.h"
#include "tools/image/Image.h"
#include "tools/photos/PhotoList.h"
#include "tools/photos/PhotoSource.h"

namespace jigsaw::tools {
namespace {

constexpr int kSize = 2048;

void PaintPicture(benchmark::State& state, const char* id) {
    for (const auto& spec : PictureList::All()) {
        if (spec.id != id) continue;
        for (auto _ : state) {
            Image image(kSize, kSize);
            PictureList::Paint(spec, image);
            benchmark::DoNotOptimize(image.Row(0));
        }
        return;
    }
    state.SkipWithError("no such picture");
}

void BM_PaintMountain(benchmark::State& state) { PaintPicture(state, "mountain_dawn.jpg"); }
void BM_PaintFractal(benchmark::State& state) { PaintPicture(state, "fractal_fire_julia.jpg"); }

// The first photo of the list, and the slowest kind: a 5312 x 2988 JPEG.
void LoadPhoto(benchmark::State& state, const char* id) {
    for (const PhotoSpec& photo : PhotoList::All()) {
        if (photo.id != id) continue;
        if (PhotoSource::Resolve("/").pictures.empty()) break;
        for (auto _ : state) benchmark::DoNotOptimize(PhotoSource::Load(photo, "/", kSize).Row(0));
        return;
    }
    state.SkipWithError("photo not installed");
}

void BM_LoadPhotoMeadow(benchmark::State& state) { LoadPhoto(state, "photo_mountain_meadow.jpg"); }
void BM_LoadPhotoDandelions(benchmark::State& state) { LoadPhoto(state, "photo_dandelions.jpg"); }

void BM_DetailMeasure(benchmark::State& state) {
    Image image(kSize, kSize);
    PictureList::Paint(PictureList::All().front(), image);
    for (auto _ : state) benchmark::DoNotOptimize(DetailMeasure::Detail(image));
}

BENCHMARK(BM_PaintMountain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaintFractal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadPhotoMeadow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadPhotoDandelions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DetailMeasure)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace jigsaw::tools
