// The main picture list with a large catalogue: building it (rows, featured pair, collections mixed
// in; linear in the catalogue, reported as a complexity) and scrolling it through the engine's whole
// frame on the headless software renderer at 540 x 960 (budget: under 1 ms a frame with no
// allocation once warm, reported as allocs_per_frame, and a bounded number of tile views, reported
// as holders and tiles). Previews start in memory and there is no picture cache, so its queue and
// disk loads are not part of the figure (a recycled row's previews come back as the default picture).
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "content/catalogue/CatalogueDescriptors.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "menus/list/PuzzleViewsScrollAdapter.h"
#include "menus/list/PuzzlesSelectionPanel.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSettings.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

void MakeCatalogue(int pictures, int collections) {
    RemotePuzzleTexturesConfig puzzles;
    for (int i = 0; i < pictures; ++i) puzzles.Textures.push_back({fmt::format("pic{:05}.jpg", i), i % 9 == 4 ? 4 : 0, false});
    RemoteCollectionsTexturesConfig groups;
    for (int c = 0; c < collections; ++c) {
        RemoteCollectionTextures group{fmt::format("collection{}", c), fmt::format("Collection {}", c), 0, {}};
        for (int k = 0; k < 6; ++k) group.Textures.push_back(puzzles.Textures[static_cast<std::size_t>((c * 6 + k) % pictures)]);
        groups.Collections.push_back(std::move(group));
    }
    auto descriptors = std::make_shared<CatalogueDescriptors>();
    descriptors->SetData(puzzles, std::nullopt, std::nullopt, groups);
    PuzzleModel& model = PuzzleModel::GetInstance();
    model.data.clear();
    model.firstPageData.clear();
    model.dataCategories.clear();
    model.dataCollections.clear();
    model.SetDescriptors(descriptors);
    model.UpdatePuzzlesData();
    model.UpdateCollectionsData();
    // One shared preview for every entry: the list's own work, not the picture cache's, is measured.
    auto preview = std::make_shared<Texture2D>(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) preview->SetPixel(x, y, Color32::From(Color(x / 128.0f, y / 128.0f, 0.6f, 1)));
    preview->Apply();
    for (const auto* list : {&model.data, &model.dataCollections})
        for (const auto& m : *list) m->Texture = preview;
}

EngineSettings Headless(const std::string& dataDir) {
    EngineSettings s;
    s.headless = true;
    s.windowWidth = 540;
    s.windowHeight = 960;
    s.dataDir = dataDir;
    s.ads = "off";
    s.ResolveDefaults();
    return s;
}

// A headless engine showing the main list of a made-up catalogue, collections mixed in every 6 rows.
struct ListBench {
    test::TempFolder data;
    Engine engine{Headless(data.Path().string())};
    Ref<PuzzlesSelectionPanel> panel;

    // False (and the benchmark skipped) without a renderer.
    bool Start(benchmark::State& state, int pictures, int collections, int frames) {
        if (!engine.Init()) {
            state.SkipWithError("no headless renderer");
            return false;
        }
        UserDataStorage::SetCollectionsAddOnMainList(true);
        UserDataStorage::FreqCollectionsInMainList = 6;
        MakeCatalogue(pictures, collections);
        SceneManager::Get().RegisterScene("ListBench", [this](Scene& scene) {
            scene.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
            Canvas& canvas = UiFactory::ScreenCanvas(scene, "MenuCanvas", 0);
            UiFactory::Backdrop(canvas.GetTransform());
            panel = &PuzzlesSelectionPanel::Build(canvas.GetTransform(), MenuListType::All, "Puzzles");
        });
        SceneManager::Get().LoadScene("ListBench");
        for (int i = 0; i < frames; ++i) engine.Step();
        return true;
    }
    ~ListBench() {
        SceneManager::Get().Reset();
        UserDataStorage::SetCollectionsAddOnMainList(false);
    }
};

void ResetEngineState() {
    SceneManager::Get().Reset();
    Input::Reset();
    Log::SetLevel(Log::Level::Warning);
}

// Scrolling the main list of n pictures (n / 100 collections, at least one) at a speed in canvas units a
// frame; worst_frame_us is the slowest timed frame.
void BM_MainListScroll(benchmark::State& state) {
    ResetEngineState();
    ListBench bench;
    const int pictures = static_cast<int>(state.range(0));
    if (!bench.Start(state, pictures, std::max(1, pictures / 100), 5)) return;
    Engine& engine = bench.engine;
    const Ref<PuzzlesSelectionPanel>& panel = bench.panel;
    PuzzleViewsScrollAdapter* list = panel ? panel->Adapter() : nullptr;
    if (list == nullptr || list->ItemCount() < pictures / 2) {
        state.SkipWithError("the list was not built");
        return;
    }
    ScrollRect& scroll = *list->Scroll();
    float y = 0;
    const float end = list->ContentHeight() - 2000;
    const float speed = static_cast<float>(state.range(1));
    double worst = 0;
    auto frame = [&] {
        // Standing still, the list is left alone: set to the same place every frame, the scroll area
        // of 100,000 pictures pulls it back by the unit its 26-million-unit bounds are off.
        if (speed > 0) {
            y += speed;
            if (y > end) y = 0;
            scroll.Content()->SetAnchoredPosition({0, y});
        }
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    };
    // Warm up: every holder made, every glyph seen, buffers at their size.
    for (int i = 0; i < 3000; ++i) frame();
    worst = 0;
    state.counters["allocs_per_frame"] = bench::AllocationsPerFrame(state, 0, frame);
    state.counters["worst_frame_us"] = worst;
    state.counters["holders"] = list->HolderCount();
    state.counters["rows"] = list->ItemCount();
    std::vector<PuzzleItemView*> tiles;
    panel->GetGameObject().GetComponentsInChildren(tiles, true);
    state.counters["tiles"] = static_cast<double>(tiles.size());
}
// Standing still (what the frame costs without the list moving) and scrolling 53 units a frame, from
// 50 pictures (the reference) to 100,000.
BENCHMARK(BM_MainListScroll)
    ->ArgsProduct({{50, 1000, 10000, 100000}, {0, 53}})
    ->ArgNames({"pictures", "speed"})
    ->Unit(benchmark::kMicrosecond);

// The first build of the main list (catalogue queries, featured pair, rows, collections mixed in, the
// rows in view bound) for n pictures.
void BM_MainListBuild(benchmark::State& state) {
    ResetEngineState();
    ListBench bench;
    const int pictures = static_cast<int>(state.range(0));
    if (!bench.Start(state, pictures, pictures / 100, 3)) return;
    for (auto _ : state) bench.panel->OnAdapterInitialized();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MainListBuild)->RangeMultiplier(4)->Range(625, 40000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jigsaw
