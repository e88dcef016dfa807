// Where the loading pipeline reaches owners that live in later folders or are not built yet: the
// analytics facade and the tracker of pieces on the field. The owners fill the hooks when they start; an
// empty hook is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace jigsaw {

struct LoadingHooks {
    // Analytics: the game screen opens (the pipeline starts).
    static inline std::function<void()> screenPuzzleGameplay;
    // Analytics: a new game starts with rotated pieces for this picture.
    static inline std::function<void(const std::string& pictureId)> puzzleStartWithRotation;
    // Analytics: the full-size picture has to be fetched before the game can start.
    static inline std::function<void(const std::string& pictureId)> puzzlePreloadingStart;
    // Analytics: a timing ("puzzle_gameplay_generation") in milliseconds.
    static inline std::function<void(std::string_view name, std::int64_t milliseconds)> performanceTracing;
    // Field tracker: forget the saved positions of the board with this key.
    static inline std::function<void(const std::string& boardKey)> clearFieldTracker;

    static void Reset() {
        screenPuzzleGameplay = nullptr;
        puzzleStartWithRotation = nullptr;
        puzzlePreloadingStart = nullptr;
        performanceTracing = nullptr;
        clearFieldTracker = nullptr;
    }
};

}  // namespace jigsaw
