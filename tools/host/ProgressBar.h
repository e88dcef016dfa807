// A one-line progress bar on the terminal for a long run of jobs, redrawn in place as they finish
// (from any worker thread) and at most ten times a second. Draws nothing when switched off, so a run
// whose output goes to a file or a pipe stays clean.
#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>

namespace jigsaw::tools {

class ProgressBar {
public:
    ProgressBar(std::size_t total, bool enabled, std::FILE* out = stderr);

    // One more job done; skipped counts it among the skipped ones.
    void Advance(bool skipped);
    // Draws the final state and ends the line.
    void Finish();

    // True when the stream is a terminal.
    static bool IsTerminal(std::FILE* out);

private:
    void Draw();

    std::mutex _mutex;
    std::size_t _total;
    std::size_t _done = 0;
    std::size_t _skipped = 0;
    bool _enabled;
    std::FILE* _out;
    std::chrono::steady_clock::time_point _lastDraw{};
    int _lastPercent = -1;
};

}  // namespace jigsaw::tools
