// Where the game's window was and how big, kept between runs in a small file of the data folder
// ("window.json"). A run given --window or --fullscreen neither reads nor writes it; headless runs
// never touch it.
#pragma once

#include <optional>
#include <string>

namespace jigsaw {

struct WindowPlacement {
    static constexpr int MinimumSide = 200;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    static std::string FileIn(const std::string& dataDir) { return dataDir + "/window.json"; }
    // The stored placement; empty (logged when the file is there but unreadable) when there is none
    // or its size is too small to play in.
    static std::optional<WindowPlacement> Load(const std::string& path);
    // Written whole to a temporary file and renamed, so a crash leaves the old placement; false (logged)
    // on failure.
    bool Save(const std::string& path) const;
};

}  // namespace jigsaw
