// Tap-to-playable (budget: under 0.5 s for a 2048 x 2048 picture at 14 x 14): wall time from the menu's
// play button to the end of the second frame of the game scene with its board set up (the first two
// frames are the heavy ones), with the real services, the bundled host and a picture already in the
// disk cache. Each iteration runs in a fresh process (this binary started again, running only
// BM_TapToPlayableChild), so nothing of an earlier play is warm: its data folder is a copy of one where
// the picture was played once; the game starts, opens the menu (untimed) and the play button is pressed. As in a
// headless run of the game, the file and image workers finish within each frame, so the time is the
// path's whole work in series (frames, disk read, decode, cut, scene build) and frames counts the
// frames it takes. On a device each frame lasts at least 1/60 s: frames x 16.7 ms (deviceFloorMs) is
// the floor there, plus the part of the worker time that does not overlap the frames.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/GameSession.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

constexpr const char* kPicture = "mountain_alpine_day.jpg";
constexpr int kPieces = 14;
constexpr int kGameFramesTimed = 2;

// What a child process reports.
struct Report {
    bool ok = false;
    double ms = 0.0;
    int frames = 0;
    bool list = false;
};

constexpr const char* kRoleVariable = "JIGSAW_TAP_CHILD";  // "seed DIR" or "play DIR", and the mode
constexpr const char* kReportVariable = "JIGSAW_TAP_REPORT";

// Runs this benchmark binary again as a fresh process playing one role; its report, ok false when
// the child failed.
Report InChild(const std::string& role, bool useList, const std::filesystem::path& reportFile) {
    // Temporary paths hold no quotes.
    const std::string command = fmt::format(
        "{}='{}' JIGSAW_TAP_LIST={} {}='{}' /proc/{}/exe --benchmark_filter=BM_TapToPlayableChild >/dev/null 2>&1",
        kRoleVariable, role, useList ? 1 : 0, kReportVariable, reportFile.string(), getpid());
    Report r;
    if (std::system(command.c_str()) != 0) return r;
    std::ifstream in(reportFile);
    in >> r.ok >> r.ms >> r.frames >> r.list;
    return in ? r : Report{};
}

void BM_TapToPlayable2048At14x14(benchmark::State& state) {
    const bool useList = state.range(0) != 0;
    // One play, in a process of its own, leaves the picture in the disk cache of the seed folder.
    const test::TempFolder seed;
    const std::filesystem::path report = seed.Path().parent_path() / fmt::format("tap-report-{}", getpid());
    if (!InChild("seed " + seed.Path().string(), useList, report).ok) {
        state.SkipWithError("the first play did not reach the game scene");
        return;
    }
    double totalFrames = 0.0;
    bool list = false;
    for (auto _ : state) {
        const Report r = InChild("play " + seed.Path().string(), useList, report);
        if (!r.ok) {
            state.SkipWithError("the game scene did not become playable");
            break;
        }
        state.SetIterationTime(r.ms / 1000.0);
        totalFrames += r.frames;
        list = r.list;
    }
    std::error_code ec;
    std::filesystem::remove(report, ec);
    // The mode the game really runs: a board without a tray falls back to the heap.
    state.SetLabel(list ? "list" : "heap");
    state.counters["frames"] = totalFrames / static_cast<double>(state.iterations());
    state.counters["deviceFloorMs"] = totalFrames / static_cast<double>(state.iterations()) * 1000.0 / 60.0;
}
// Argument: 0 = pieces on the field (heap), 1 = pieces in the tray (list).
BENCHMARK(BM_TapToPlayable2048At14x14)->ArgName("list")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The child's side: seeds the data folder (a play, then the folder copied) or plays from a copy of it.
Report ChildRole(const std::string& role, bool useList) {
    Report out;
    const bool seeding = role.rfind("seed ", 0) == 0;
    const std::string dir = role.substr(5);
    bench::GameSession::Source source;
    if (!seeding) source.seedDataDir = dir;
    bench::GameSession session(540, 960, source);
    if (!session.IsReady()) return out;
    const auto start = std::chrono::steady_clock::now();
    out.ok = session.Play(kPicture, kPieces, useList, out.frames);
    if (out.ok) session.RunFrames(kGameFramesTimed - 1);  // Play ends with the first game frame
    const auto end = std::chrono::steady_clock::now();
    out.frames += kGameFramesTimed - 1;
    out.ms = std::chrono::duration<double, std::milli>(end - start).count();
    out.list = out.ok && session.Game() != nullptr && std::string(bench::GameSession::ModeName(*session.Game())) == "list";
    if (out.ok && seeding) {
        out.ok = session.OpenMenu();
        std::error_code ec;
        std::filesystem::copy(session.DataPath(), dir,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
        out.ok = out.ok && !ec;
    }
    return out;
}

// Runs only as the child process of BM_TapToPlayable2048At14x14 (which sets the role).
void BM_TapToPlayableChild(benchmark::State& state) {
    const char* role = std::getenv(kRoleVariable);
    const char* reportFile = std::getenv(kReportVariable);
    const char* list = std::getenv("JIGSAW_TAP_LIST");
    if (role == nullptr || reportFile == nullptr) {
        for (auto _ : state) {
        }
        state.SetLabel("the child role of BM_TapToPlayable2048At14x14; nothing on its own");
        return;
    }
    Report r;
    for (auto _ : state) r = ChildRole(role, list != nullptr && std::string(list) == "1");
    std::ofstream(reportFile) << r.ok << ' ' << r.ms << ' ' << r.frames << ' ' << r.list << '\n';
}
BENCHMARK(BM_TapToPlayableChild)->Iterations(1);

}  // namespace
}  // namespace jigsaw
