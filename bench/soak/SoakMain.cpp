// Memory soak: plays puzzles one after another in one process, headless, and prints resident memory
// (and malloc's heap in use) after 5, 20, 50 and 100 of them, once per route: from each win screen's
// "play next" offer, and through the menu ("More puzzles", a tile, a size, play). Each route runs in
// a process of its own, so one route's memory never shows in the other's figures. The host lists each
// bundled picture four times under new ids (120 pictures), more than the picture cache may keep.
//   build/release/jigsaw_soak                         both routes, 100 puzzles at 4 x 4, pieces on the field
//   build/release/jigsaw_soak --route menu --puzzles 20 --pieces 6 --mode list
//   heaptrack build/release/jigsaw_soak --route win --puzzles 20 --keep    what 20 puzzles leave held
//   build/release/jigsaw_soak --drags 200 --pieces 14 --mode list --frame-log frames.txt
//                         one game of 200 drags instead: frame times and peak memory (DragSoak.h)
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "bench/soak/CopiedHost.h"
#include "bench/soak/DragSoak.h"
#include "bench/soak/ResidentMemory.h"
#include "bench/soak/SoakPlayer.h"
#include "bench/support/GameSession.h"

namespace {

using jigsaw::soak::Route;

struct Options {
    int puzzles = 100;
    int pieces = 4;
    std::string route = "both";
    std::string mode = "heap";
    std::vector<int> marks{5, 20, 50, 100};
    int copies = 4;
    bool keep = false;
    int drags = 0;
    std::string frameLog;
};

const char* RouteName(Route route) { return route == Route::WinScreen ? "win-screen" : "menu"; }

void Print(Route route, int played, const jigsaw::soak::MemorySample& m, const jigsaw::soak::MemorySample& atFirstMark) {
    const double ratio = atFirstMark.residentKb > 0 ? static_cast<double>(m.residentKb) / atFirstMark.residentKb : 0.0;
    std::printf("%-10s %4d puzzles  resident %7.1f MB  heap in use %7.1f MB  resident / first mark %.2f\n",
                RouteName(route), played, m.residentKb / 1024.0, m.heapInUseKb / 1024.0, ratio);
    std::fflush(stdout);
}

// Plays one route to the last mark; the process exit code.
int Soak(Route route, const Options& o) {
    const jigsaw::soak::CopiedHost host(std::string(JIGSAW_CONTENT_DIR) + "/host", o.copies);
    if (!host.IsReady()) {
        std::fprintf(stderr, "soak: the picture host could not be made: %s\n", host.Error().c_str());
        return 1;
    }
    jigsaw::bench::GameSession::Source source;
    source.hostDir = host.Path();
    jigsaw::bench::GameSession session(540, 960, source);
    if (!session.IsReady()) {
        std::fprintf(stderr, "soak: the game did not start\n");
        return 1;
    }
    jigsaw::GameScenes::forcedUseList = o.mode == "list";
    jigsaw::soak::SoakPlayer player(session.GetEngine(), o.pieces);
    jigsaw::soak::MemorySample first;
    bool ok = player.UseFetchedCatalogue(static_cast<std::size_t>(host.PictureCount())) && player.PlayFirst();
    while (ok) {
        if (std::find(o.marks.begin(), o.marks.end(), player.Played()) != o.marks.end()) {
            const jigsaw::soak::MemorySample m = jigsaw::soak::SampleMemory();
            if (first.residentKb == 0) first = m;
            Print(route, player.Played(), m, first);
        }
        if (player.Played() >= o.puzzles) {
            if (o.keep) {
                // The folders go from the disk; what the game holds in memory stays for the profiler.
                std::error_code ec;
                std::filesystem::remove_all(session.DataPath(), ec);
                std::filesystem::remove_all(host.Path(), ec);
                std::fflush(nullptr);
                _exit(0);
            }
            break;
        }
        ok = player.PlayNext(route);
    }
    if (player.MenuFallbacks() > 0) {
        std::printf("%-10s %d puzzles through the menu: nothing unlocked and unplayed was offered\n", RouteName(route),
                    player.MenuFallbacks());
    }
    if (!ok) {
        // What was on screen when the route got stuck.
        const std::string shot = fmt::format("soak-failure-{}.png", RouteName(route));
        session.GetEngine().RequestScreenshot(shot);
        session.GetEngine().Step();
        std::fprintf(stderr, "soak (%s): %s; the screen is in %s\n", RouteName(route), player.Error().c_str(),
                     shot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Plays puzzles one after another and prints resident memory along the way"};
    app.add_option("--puzzles", o.puzzles, "How many puzzles to play")->check(CLI::Range(1, 100000));
    app.add_option("--pieces", o.pieces, "Pieces a side")->check(CLI::IsMember({4, 6, 8, 10, 12, 14}));
    app.add_option("--route", o.route, "win, menu or both")->check(CLI::IsMember({"win", "menu", "both"}));
    app.add_option("--mode", o.mode, "Where the pieces lie: heap or list")->check(CLI::IsMember({"heap", "list"}));
    app.add_option("--copies", o.copies, "How many times the host lists each picture of the main catalogue")
        ->check(CLI::Range(1, 100));
    app.add_option("--marks", o.marks, "After how many puzzles to print memory")->delimiter(',');
    app.add_flag("--keep", o.keep,
                 "End at the last puzzle without releasing anything, so a heap profiler reports what the game "
                 "holds then as leaked");
    app.add_option("--drags", o.drags, "Play one game of so many drags instead, timing every frame")
        ->check(CLI::Range(1, 100000));
    app.add_option("--frame-log", o.frameLog, "With --drags: write every frame's time to this file");
    CLI11_PARSE(app, argc, argv);
    if (o.drags > 0) {
        jigsaw::bench::GameSession session;
        if (!session.IsReady()) {
            std::fprintf(stderr, "soak: the game did not start\n");
            return 1;
        }
        return jigsaw::soak::RunDragSoak(session, {"mountain_alpine_day.jpg", o.pieces, o.mode == "list", o.drags, o.frameLog});
    }
    if (std::find(o.marks.begin(), o.marks.end(), o.puzzles) == o.marks.end()) o.marks.push_back(o.puzzles);

    std::vector<Route> routes;
    if (o.route != "menu") routes.push_back(Route::WinScreen);
    if (o.route != "win") routes.push_back(Route::Menu);
    // One route runs right here (so a heap profiler sees it); both get a process each.
    if (routes.size() == 1) return Soak(routes.front(), o);
    int status = 0;
    for (Route route : routes) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("soak: fork");
            return 1;
        }
        if (child == 0) {
            const int code = Soak(route, o);
            std::fflush(nullptr);
            _exit(code);
        }
        int childStatus = 0;
        waitpid(child, &childStatus, 0);
        if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) status = 1;
    }
    return status;
}
