// Keys of the current selection, the per-picture and per-board key suffixes, the usage counters,
// and the board save key.
#pragma once

#include <string>
#include <string_view>

namespace jigsaw {

class Constants {
public:
    static constexpr std::string_view SELECTED_SPRITE = "SELECTED_SPRITE";
    static constexpr std::string_view SELECTED_DIFFICULT = "SELECTED_DIFFICULT";
    static constexpr std::string_view SELECTED_DIFFICULT_IN_LIST = "SELECTED_DIFFICULT_IN_LIST";
    static constexpr std::string_view ADD_CURRENT_DIFF = "_current_diff";
    static constexpr std::string_view ADD_PROGRESS = "_progress";
    static constexpr std::string_view OPENNING_PUZZLE_STATE = "OPENNING_PUZZLE_STATE";
    static constexpr std::string_view PUZZLE_BACKGROUND_DEFAULT = "Puzzle_Background_Default";
    static constexpr std::string_view SESSIONS_COUNT = "sessions_count";
    static constexpr std::string_view SELECTED_CATEGORY = "SELECTED_CATEGORY";
    static constexpr std::string_view SELECTED_CATEGORY_TITLE = "SELECTED_CATEGORY_TITLE";
    static constexpr std::string_view SELECTED_COLLECTION = "SELECTED_COLLECTION";
    static constexpr std::string_view SELECTED_COLLECTION_TITLE = "SELECTED_COLLECTION_TITLE";
    static constexpr std::string_view PUZZLE_WIN_COUNT = "PUZZLE_WIN_COUNT";
    static constexpr std::string_view PUZZLE_START_COUNT = "PUZZLE_START_COUNT";
    static constexpr std::string_view PUZZLE_TIMER = "PUZZLE_TIMER_";
    static constexpr std::string_view LAST_PUZZLE = "LAST_PUZZLE";
    static constexpr std::string_view LAST_PUZZLE_DATA = "LAST_PUZZLE_DATA";
    static constexpr std::string_view PUZZLE_STARTED = "PUZZLE_STARTED_";
    static constexpr std::string_view MAIN_SCENE = "MainScene";

    // Pieces per side read when "SELECTED_DIFFICULT" (or the list's copy) is absent.
    static constexpr int DEFAULT_DIFFICULT = 4;

    static int SessionsCount();
    static void SetSessionsCount(int value);
    static int PuzzleWinCount();
    static void SetPuzzleWinCount(int value);
    static int PuzzleStartPuzzleCount();
    static void SetPuzzleStartPuzzleCount(int value);

    // The selected picture id ("" when none) and the pieces per side being played.
    static std::string SelectedSprite();
    static int SelectedDifficult();

    // "Puzzle_" + picture id + "_" + n + "x" + n: the board's name and the prefix of its keys.
    static std::string GetSaveKey(std::string_view pictureId, int piecesPerSide);
};

}  // namespace jigsaw
