// Building the main list from a large catalogue: descriptors parsed once, then the list built as a
// fresh process would (availability, progress reads from the store, the daily order).
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>

#include "content/catalogue/CatalogueDescriptors.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/config/ConfigJson.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

std::shared_ptr<const CatalogueDescriptors> LargeCatalogue(int count) {
    std::string entries;
    entries.reserve(static_cast<size_t>(count) * 48);
    for (int i = 0; i < count; ++i) {
        entries += fmt::format("{}{{\"id\": \"picture_{}.jpg\", \"state\": {}, \"sp_piece\": {}}}", i ? ", " : "", i,
                               i % 7 == 0 ? 4 : (i % 5 == 0 ? 1 : 0), i % 11 == 0 ? "true" : "false");
    }
    auto d = std::make_shared<CatalogueDescriptors>();
    d->SetData(ConfigJson::TryDeserialize<RemotePuzzleTexturesConfig>("{\"textures\": [" + entries + "]}"),
               ConfigJson::TryDeserialize<RemotePuzzleTexturesConfig>("{}"),
               ConfigJson::TryDeserialize<RemoteCategoriesTexturesConfig>("{}"),
               ConfigJson::TryDeserialize<RemoteCollectionsTexturesConfig>("{}"));
    return d;
}

void BM_BuildMainList10000(benchmark::State& state) {
    test::ScopedMainStore store;
    const auto descriptors = LargeCatalogue(10000);
    // Some pictures are in progress, so the build reads real progress keys.
    for (int i = 0; i < 10000; i += 13) {
        store.Store().SetInt(fmt::format("picture_{}.jpg_current_diff", i), 6);
        store.Store().SetInt(fmt::format("Puzzle_picture_{}.jpg_6x6_progress", i), 40);
    }
    for (auto _ : state) {
        PuzzleModel model(descriptors);
        model.UpdatePuzzlesData(20261223);
        benchmark::DoNotOptimize(model.GetData().size());
    }
}
BENCHMARK(BM_BuildMainList10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
