// The platform log: levelled lines through spdlog, a switch that silences diagnostic lines
// (release runs), and the crash-report log file for unexpected states.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace jigsaw {

class Log {
public:
    enum class Level { Debug, Info, Warning, Error, Off };

    static void SetLevel(Level level);
    static Level GetLevel();
    // Parses "debug", "info", "warning", "error", "off"; false on anything else.
    static bool ParseLevel(std::string_view text, Level& out);
    // Diagnostic lines (Debug and Info) are dropped while this is off; warnings and errors stay.
    static void SetDiagnosticsEnabled(bool enabled);
    static bool IsDiagnosticsEnabled();

    static void Write(Level level, std::string_view message);

    template <class... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled(Level::Debug)) Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled(Level::Info)) Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled(Level::Warning)) Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled(Level::Error)) Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static bool Enabled(Level level);

    // Lines seen by tests: every line written from now on is also kept in memory.
    static void StartCapture();
    static std::string StopCapture();
};

// Appends unexpected states, one line each with a time stamp, to <data>/crash-reports.log.
// One entry a line, time-stamped. The file is capped: past MaxBytes it becomes Path() + ".1" (the
// older file before it goes) and a new one starts, so a long run with the host down cannot fill the
// disk.
class CrashReportLog {
public:
    static constexpr std::uintmax_t MaxBytes = 1024 * 1024;

    static void SetPath(std::string path);
    static const std::string& Path();
    // Line breaks inside the entry are written as spaces.
    static void Append(std::string_view line);
};

}  // namespace jigsaw
