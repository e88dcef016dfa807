/*
 * Drives one game through a session and judges it by a single list of frame times. The session
 * appends to that list while the run passes through menu, loading, settled board and drags, and
 * each phase notes only the index where it begins. Those indices later cut the list into the
 * played part for the statistics and into named stretches for the log. Memory is sampled between
 * phases, and input is injected one event per frame, as a finger would deliver it.
 */
#include "bench/soak/DragSoak.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include "bench/soak/ResidentMemory.h"
#include "bench/support/GameSession.h"
#include "gameplay/controller/GameController.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace jigsaw::soak {

namespace {

constexpr int SettleFrames = 120;
constexpr int MoveFrames = 12;
constexpr int AfterDropFrames = 8;
constexpr double SlowFrameMs = 16.0;

// A phase lasts until the next one's firstFrame, the last one until the end of the recorded times.
struct Phase {
    const char* name;
    size_t firstFrame;
};

// Nearest-rank percentile on a sorted copy: for five values and a share of 0.5, ceil(2.5) is 3, so
// index 2, the middle one, is returned.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

void PrintMemory(const char* where, const MemorySample& m) {
    std::printf("memory %-18s resident %7.1f MB  peak %7.1f MB  heap in use %7.1f MB\n", where, m.residentKb / 1024.0,
                m.peakResidentKb / 1024.0, m.heapInUseKb / 1024.0);
}

}  // namespace

int RunDragSoak(bench::GameSession& session, const DragSoakOptions& o) {
    std::vector<double> times;
    // A drag takes 22 frames: the press, 12 moves, the release and 8 to settle. For 200 drags this
    // reserves 8496 entries, so the list need not grow during the timed frames.
    times.reserve(static_cast<size_t>(o.drags) * (MoveFrames + AfterDropFrames + 2) + 4096);
    std::vector<Phase> phases;
    session.RecordFrameTimes(&times);
    phases.push_back({"menu", times.size()});
    session.RunFrames(SettleFrames);
    PrintMemory("menu", SampleMemory());

    phases.push_back({"loading", times.size()});
    int frames = 0;
    if (!session.Play(o.picture, o.pieces, o.useList, frames)) {
        std::fprintf(stderr, "drag soak: %s did not become playable\n", o.picture.c_str());
        return 1;
    }
    GameController* game = session.Game();
    // The frame that made the board playable was the loading's last; the game's own start now.
    const size_t firstGameFrame = times.size();
    phases.push_back({"game", firstGameFrame});
    session.RunFrames(SettleFrames);
    PrintMemory("board, settled", SampleMemory());
    // Drops the loading's peak, so the figure printed after the drags covers only the play from
    // here on.
    ResetPeak();

    phases.push_back({"drags", times.size()});
    // A fixed seed, so the random numbers repeat from run to run and the timings can be compared.
    std::mt19937 random(20);
    std::uniform_real_distribution<float> offset(-140.0f, 140.0f);
    int made = 0, skipped = 0;
    // A skipped drag still uses up its turn, and 50 skips in total, not in a row, end the loop.
    for (int drag = 0; drag < o.drags && skipped < 50; ++drag) {
        // Fetched again for each drag, because the scene may have gone since the last one.
        game = session.Game();
        if (game == nullptr) {
            std::fprintf(stderr, "drag soak: the game scene went away after %d drags\n", made);
            break;
        }
        // The tray mode pulls every other piece from the tray, as long as it holds any.
        const bool fromTray = o.useList && drag % 2 == 0;
        Vector2 from;
        const int pick = std::uniform_int_distribution<int>(0, 15)(random);
        // When the tray yields no grab point, the field is tried before the drag is given up.
        if (!(fromTray && bench::GameSession::TrayGrabPoint(*game, from)) &&
            !bench::GameSession::FieldGrabPoint(*game, pick, from)) {
            ++skipped;
            session.RunFrames(AfterDropFrames);
            continue;
        }
        // Out of the tray: up onto the table; on the field: a hand's width in any direction.
        Vector2 to = fromTray ? Vector2{from.x + offset(random) * 0.5f, from.y + 300.0f + offset(random)}
                              : Vector2{from.x + offset(random), from.y + offset(random)};
        // Keeps the drop inside the screen's margins: on a screen 1080 wide, x stays between 40
        // and 1040.
        to.x = std::clamp(to.x, 40.0f, static_cast<float>(Screen::Width()) - 40.0f);
        to.y = std::clamp(to.y, 200.0f, static_cast<float>(Screen::Height()) - 120.0f);
        session.Step([from] { Input::InjectMouseButton(0, true, from); });
        for (int i = 1; i <= MoveFrames; ++i) {
            // Runs from 1/12 to 1, so the last move already reaches the drop point and the release
            // adds no jump.
            const float t = static_cast<float>(i) / MoveFrames;
            const Vector2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            session.Step([p] { Input::InjectMouseMove(p); });
        }
        session.Step([to] { Input::InjectMouseButton(0, false, to); });
        session.RunFrames(AfterDropFrames);
        ++made;
    }
    // Detaches the local list, so later frames are not recorded into it.
    session.RecordFrameTimes(nullptr);
    PrintMemory("after the drags", SampleMemory());

    // Every frame after the first game frame.
    const std::vector<double> played(times.begin() + static_cast<std::ptrdiff_t>(std::min(times.size(), firstGameFrame)),
                                     times.end());
    const double worst = played.empty() ? 0.0 : *std::max_element(played.begin(), played.end());
    const auto slow = std::count_if(played.begin(), played.end(), [](double ms) { return ms > SlowFrameMs; });
    // If firstGameFrame is 300, times[299] is printed as the first game frame and times[300] as
    // the second, which is also where the played frames begin.
    std::printf("frames %s %dx%d, %d drags: first game frame %.1f ms, second %.1f ms; after the first: %zu frames, "
                "median %.2f ms, p99 %.2f ms, worst %.2f ms, %ld over %.0f ms\n",
                o.useList ? "tray" : "heap", o.pieces, o.pieces, made,
                firstGameFrame > 0 ? times[firstGameFrame - 1] : 0.0,
                firstGameFrame < times.size() ? times[firstGameFrame] : 0.0, played.size(), Percentile(played, 0.5),
                Percentile(played, 0.99), worst, static_cast<long>(slow), SlowFrameMs);
    if (!o.frameLog.empty()) {
        std::ofstream log(o.frameLog);
        for (size_t p = 0; p < phases.size(); ++p) {
            const size_t end = p + 1 < phases.size() ? phases[p + 1].firstFrame : times.size();
            for (size_t i = phases[p].firstFrame; i < end; ++i) log << i << ' ' << phases[p].name << ' ' << times[i] << '\n';
        }
        std::printf("frame times in %s\n", o.frameLog.c_str());
    }
    std::fflush(stdout);
    // A single skipped drag is enough to make the run fail.
    return made == o.drags ? 0 : 1;
}

}  // namespace jigsaw::soak
