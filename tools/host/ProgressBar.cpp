/*
 * Counts finished jobs under a mutex and redraws one terminal line over itself. The constructor
 * draws the empty bar, Advance moves it, and Finish ends the line and turns drawing off.
 */
#include "tools/host/ProgressBar.h"

#include <fmt/core.h>
#include <unistd.h>

#include <string>

namespace jigsaw::tools {

namespace {
constexpr int BarWidth = 30;
}

// A total of zero also disables the bar, which keeps the divisions by _total valid.
ProgressBar::ProgressBar(std::size_t total, bool enabled, std::FILE* out)
    : _total(total), _enabled(enabled && total > 0), _out(out) {
    if (_enabled) Draw();
}

bool ProgressBar::IsTerminal(std::FILE* out) { return isatty(fileno(out)) == 1; }

void ProgressBar::Advance(bool skipped) {
    std::lock_guard lock(_mutex);
    ++_done;
    if (skipped) ++_skipped;
    if (!_enabled) return;
    const int percent = static_cast<int>(_done * 100 / _total);
    const auto now = std::chrono::steady_clock::now();
    // With 5000 jobs the percentage changes only every 50, so the time test keeps the count moving
    // in between.
    if (percent != _lastPercent || now - _lastDraw >= std::chrono::milliseconds(100)) Draw();
}

void ProgressBar::Finish() {
    std::lock_guard lock(_mutex);
    if (!_enabled) return;
    Draw();
    std::fputc('\n', _out);
    std::fflush(_out);
    _enabled = false;
}

// Advance and Finish call this with _mutex held. Integer division rounds down: 30 of 120 jobs fill
// 7 of 30 cells at 25%.
void ProgressBar::Draw() {
    const int filled = static_cast<int>(_done * BarWidth / _total);
    std::string bar(BarWidth, '-');
    bar.replace(0, static_cast<std::size_t>(filled), static_cast<std::size_t>(filled), '#');
    fmt::print(_out, "\rhost: [{}] {:3}%  {}/{} pictures", bar, _done * 100 / _total, _done, _total);
    if (_skipped > 0) fmt::print(_out, ", {} skipped", _skipped);
    std::fflush(_out);
    _lastPercent = static_cast<int>(_done * 100 / _total);
    _lastDraw = std::chrono::steady_clock::now();
}

}  // namespace jigsaw::tools
