/*
 * Filters log lines, sends them to a coloured stderr logger, can copy them to memory, and appends
 * crash reports to a capped file. The header's templates ask Enabled before they format, then call
 * Write, which tests the level again because capturing lets through lines that the console should
 * not show. One state object, created on first use, holds the settings, the captured text and the
 * crash-report path.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace jigsaw {

namespace {

struct LogState {
    Log::Level level = Log::Level::Info;
    bool diagnostics = true;
    bool capturing = false;
    std::string captured;
    std::string crashPath;
    std::shared_ptr<spdlog::logger> logger;
};

LogState& State() {
    static LogState state;
    if (!state.logger) {
        state.logger = spdlog::stderr_color_st("jigsaw");
        state.logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        // Opens spdlog's own filter fully, so that LogState::level alone decides; the default of
        // spdlog would drop debug lines.
        state.logger->set_level(spdlog::level::trace);
    }
    return state;
}

spdlog::level::level_enum ToSpd(Log::Level level) {
    switch (level) {
        case Log::Level::Debug: return spdlog::level::debug;
        case Log::Level::Info: return spdlog::level::info;
        case Log::Level::Warning: return spdlog::level::warn;
        case Log::Level::Error: return spdlog::level::err;
        case Log::Level::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::SetLevel(Level level) { State().level = level; }
Log::Level Log::GetLevel() { return State().level; }

// Matching is case-sensitive, and out keeps its old value when the text is not known.
bool Log::ParseLevel(std::string_view text, Level& out) {
    if (text == "debug") out = Level::Debug;
    else if (text == "info") out = Level::Info;
    else if (text == "warning" || text == "warn") out = Level::Warning;
    else if (text == "error") out = Level::Error;
    else if (text == "off") out = Level::Off;
    else return false;
    return true;
}

void Log::SetDiagnosticsEnabled(bool enabled) { State().diagnostics = enabled; }
bool Log::IsDiagnosticsEnabled() { return State().diagnostics; }

// The order sets the priority: the diagnostics switch beats capturing, and capturing beats the
// level. At level Error, an Info line passes only while both capturing and diagnostics are on.
bool Log::Enabled(Level level) {
    const LogState& s = State();
    if (level == Level::Off) return false;
    if (!s.diagnostics && (level == Level::Debug || level == Level::Info)) return false;
    return s.capturing || static_cast<int>(level) >= static_cast<int>(s.level);
}

void Log::Write(Level level, std::string_view message) {
    LogState& s = State();
    if (s.capturing) {
        s.captured.append(message);
        s.captured.push_back('\n');
    }
    // Off has the highest value, so as the current level it keeps lines from Debug to Error off
    // the console, while capturing still gets them.
    if (static_cast<int>(level) >= static_cast<int>(s.level)) s.logger->log(ToSpd(level), "{}", message);
}

void Log::StartCapture() {
    State().capturing = true;
    State().captured.clear();
}

std::string Log::StopCapture() {
    LogState& s = State();
    s.capturing = false;
    std::string out;
    // The swap hands the text over without a copy and leaves the buffer empty.
    out.swap(s.captured);
    return out;
}

void CrashReportLog::SetPath(std::string path) { State().crashPath = std::move(path); }
const std::string& CrashReportLog::Path() { return State().crashPath; }

void CrashReportLog::Append(std::string_view entry) {
    const std::string& path = State().crashPath;
    std::string line(entry);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    // Comes before the path check, so an entry reaches the log even when no file is set.
    Log::Warning("crash report: {}", line);
    if (path.empty()) return;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The 32 leaves room for the 20-character stamp, the space and the line break. A file that
    // does not exist yet sets ec, which skips the rotation.
    if (!ec && size + line.size() + 32 > MaxBytes) {
        // On POSIX a rename replaces an existing target, so only one older file is kept. If it
        // fails, the entry still goes to the current file.
        std::filesystem::rename(path, path + ".1", ec);
        if (ec) Log::Error("cannot rotate crash-report log {}: {}", path, ec.message());
    }
    // Append mode creates the file when it is gone after a rotation. It is opened and closed for
    // each entry, so no line waits in a buffer between calls.
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (f == nullptr) {
        Log::Error("cannot open crash-report log {}", path);
        return;
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::fprintf(f, "%s %.*s\n", stamp, static_cast<int>(line.size()), line.data());
    std::fclose(f);
}

}  // namespace jigsaw
