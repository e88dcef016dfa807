// A real run of one big game, timed frame by frame: the menu, the tap on play, the board's first
// frames, then a number of drags as a player makes them (grab a piece, move it over a dozen frames,
// drop it, let it settle). In the tray mode every other drag pulls a piece out of the tray onto the
// board; the others move a loose piece on the field. Prints the frame times after the first game
// frame (median, p99, the worst, how many passed 16 ms) and the peak resident memory at the menu, at
// the board's first frames and after the drags; optionally every frame's time to a log file.
#pragma once

#include <string>

namespace jigsaw::bench {
class GameSession;
}

namespace jigsaw::soak {

struct DragSoakOptions {
    std::string picture = "mountain_alpine_day.jpg";
    int pieces = 14;
    bool useList = false;
    int drags = 200;
    std::string frameLog;  // a file for "frame phase ms" lines; empty: none
};

// The process exit code (0 when every drag was made).
int RunDragSoak(bench::GameSession& session, const DragSoakOptions& options);

}  // namespace jigsaw::soak
