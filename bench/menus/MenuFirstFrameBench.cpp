// From the remote document's arrival to the first frame of the menu, with n catalogue pictures: the
// whole game headless at 540 x 960 (every service, the real menu scene with its six lists), a remote
// document of n pictures in 8 categories and n / 100 collections of 6 (mixed into the main list every
// 10 rows) fetched from a temporary host whose previews exist. One iteration hands the document's
// catalogue over as its arrival does (the catalogue texts parsed, the descriptors set), empties the
// catalogue as a fresh process has it, loads the menu and runs frames until the main list shows rows;
// frames counts them. Budget: 1 s at 100,000 pictures.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/support/GameSession.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/remote/RemoteConfigController.h"
#include "content/textures/TexturesController.h"
#include "core/GameConstants.h"
#include "menus/list/PuzzleViewsScrollAdapter.h"
#include "menus/list/PuzzlesSelectionPanel.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

constexpr int Categories = 8;
constexpr const char* EmptyScene = "MenuFirstFrameBenchEmpty";

nlohmann::json Entry(int i) {
    return {{"id", fmt::format("pic{:06}.jpg", i)}, {"state", i % 9 == 4 ? 4 : 0}, {"sp_piece", i % 11 == 0}};
}

// A host folder: every preview a link to one bundled preview, and the remote document.
struct LargeHost {
    test::TempFolder folder;
    std::string remoteConfigUrl;

    explicit LargeHost(int pictures) {
        namespace fs = std::filesystem;
        const fs::path bundled = fs::path(JIGSAW_CONTENT_DIR) / "host" / "preview" / "mountain_dawn.jpg";
        fs::create_directories(folder.Path() / "preview");
        fs::create_directories(folder.Path() / "puzzles");
        const std::string base = "file://" + folder.Path().string();
        auto header = [&] { return nlohmann::json{{"version", "1.0.8"}, {"base_url", base}, {"preview", "preview"}, {"puzzles", "puzzles"}}; };
        nlohmann::json puzzles = header(), firstPage = header(), categories = header(), collections = header();
        puzzles["textures"] = nlohmann::json::array();
        firstPage["textures"] = nlohmann::json::array();
        for (int i = 0; i < pictures; ++i) {
            puzzles["textures"].push_back(Entry(i));
            if (i < 4) firstPage["textures"].push_back(Entry(i));
            fs::create_symlink(bundled, folder.Path() / "preview" / fmt::format("pic{:06}.jpg", i));
        }
        categories["categories"] = nlohmann::json::array();
        for (int c = 0; c < Categories; ++c) {
            nlohmann::json group{{"id", fmt::format("category_{}.jpg", c)}, {"category_name", fmt::format("Category {}", c)},
                                 {"state", 0}, {"textures", nlohmann::json::array()}};
            for (int i = c; i < pictures; i += Categories) group["textures"].push_back(Entry(i));
            categories["categories"].push_back(std::move(group));
            fs::create_symlink(bundled, folder.Path() / "preview" / fmt::format("category_{}.jpg", c));
        }
        collections["collections"] = nlohmann::json::array();
        for (int c = 0; c < std::max(4, pictures / 100); ++c) {
            nlohmann::json group{{"id", fmt::format("collection_{}.jpg", c)}, {"collection_name", fmt::format("Collection {}", c)},
                                 {"state", c % 5 == 3 ? 4 : 0}, {"textures", nlohmann::json::array()}};
            for (int k = 0; k < 6; ++k) group["textures"].push_back(Entry((c * 6 + k) % pictures));
            collections["collections"].push_back(std::move(group));
            fs::create_symlink(bundled, folder.Path() / "preview" / fmt::format("collection_{}.jpg", c));
        }
        const nlohmann::json document{{"entries",
                                       {{"puzzlesConfig", puzzles.dump()},
                                        {"puzzlesConfigFirstPage", firstPage.dump()},
                                        {"categoriesConfig", categories.dump()},
                                        {"collectionsConfig", collections.dump()},
                                        {"is_featured_section_enabled", "true"},
                                        {"is_collections_add_on_main_list", "true"},
                                        {"freq_collections_in_main_list", "10"}}}};
        test::TempFolder::WriteFile(folder / "remote-config.json", document.dump());
        remoteConfigUrl = "file://" + (folder / "remote-config.json");
    }
};

PuzzleViewsScrollAdapter* MainList() {
    Scene& scene = SceneManager::Get().ActiveScene();
    if (scene.Name() != GameConstants::MenuSceneName) return nullptr;
    PuzzlesSelectionPanel* panel = scene.FindObjectOfTypeWhere<PuzzlesSelectionPanel>(
        [](const PuzzlesSelectionPanel& p) { return p.menuListType == MenuListType::All; });
    return panel != nullptr ? panel->Adapter() : nullptr;
}

bool ShowsRows(int pictures) {
    const PuzzleViewsScrollAdapter* list = MainList();
    return list != nullptr && list->ItemCount() >= pictures / 2 && !list->VisibleHolders().empty();
}

void ForgetCatalogue() {
    PuzzleModel& model = PuzzleModel::GetInstance();
    model.data.clear();
    model.firstPageData.clear();
    model.dataCategories.clear();
    model.dataCollections.clear();
    if (TexturesController* textures = TexturesController::Instance()) textures->UnloadSmallTextures();
}

void BM_MenuFirstFrame(benchmark::State& state) {
    const int pictures = static_cast<int>(state.range(0));
    LargeHost host(pictures);
    // The process's remote configuration still holds the last benchmark's fetch.
    RemoteConfig::Instance().Reset();
    bench::GameSession::Source source;
    source.remoteConfigUrl = host.remoteConfigUrl;
    bench::GameSession session(540, 960, source);
    if (!session.IsReady()) {
        state.SkipWithError("the game did not start");
        return;
    }
    Log::SetLevel(Log::Level::Error);
    Engine& engine = session.GetEngine();
    // The document is fetched and activated in the first frames.
    const auto arrived = [&] {
        return PuzzleModel::GetInstance().Descriptors().GetAllTextures().size() == static_cast<size_t>(pictures);
    };
    for (int i = 0; i < 600 && !arrived(); ++i) {
        engine.Step();
        Engine::WaitForBackgroundWork();
    }
    if (!arrived()) {
        state.SkipWithError("the remote document did not arrive");
        return;
    }
    int frames = 0;
    double handOver = 0, menuFrame = 0, slowest = 0;
    const auto since = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    };
    SceneManager::Get().RegisterScene(EmptyScene, [](Scene&) {});
    for (auto _ : state) {
        // Not timed: the menu of the last iteration goes, which a fresh process does not have.
        state.PauseTiming();
        SceneManager::Get().LoadScene(EmptyScene);
        engine.Step();
        ForgetCatalogue();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        RemoteConfigController::Instance().InitializeRemoteParamsFromConfig();
        handOver += since(start);
        SceneManager::Get().LoadScene(GameConstants::MenuSceneName);
        for (frames = 1; frames <= 120; ++frames) {
            start = std::chrono::steady_clock::now();
            engine.Step();
            const double frame = since(start);
            slowest = std::max(slowest, frame);
            if (frames == 2) menuFrame += frame;  // the first frame of the new scene
            if (ShowsRows(pictures)) break;
        }
        if (!ShowsRows(pictures)) {
            state.SkipWithError("the main list did not show its rows");
            return;
        }
    }
    // Where the time goes: the catalogue texts parsed and handed over, the menu's first frame (its
    // six lists built), and the slowest frame.
    state.counters["handover_ms"] = benchmark::Counter(handOver, benchmark::Counter::kAvgIterations);
    state.counters["menu_frame_ms"] = benchmark::Counter(menuFrame, benchmark::Counter::kAvgIterations);
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frames"] = frames;
    state.counters["rows"] = MainList()->ItemCount();
}
BENCHMARK(BM_MenuFirstFrame)->Arg(50)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace jigsaw
