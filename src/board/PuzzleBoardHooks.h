// Where the board reaches code that lives in later folders: the tile analytics event, the special-piece
// record and the gameplay data cleared with the board's progress. Those owners fill the hooks when they
// start; an empty hook is skipped, so the board works on its own (tests, tools).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace jigsaw {

class EventDispatchController;

// The part of the special-piece record the board reads and writes.
struct SpecialPieceRecord {
    int state = 0;  // 1 chosen but not yet on a board, 2 placed on a board
    int index = -1;
};

struct PuzzleBoardHooks {
    // Analytics: a tile was completed; the argument is the number of placed pieces.
    static inline std::function<void(int placedPieces)> tileCompleted;
    // The selected special-piece record, and storing it back.
    static inline std::function<std::optional<SpecialPieceRecord>()> loadSpecialPiece;
    static inline std::function<void(const SpecialPieceRecord&)> saveSpecialPiece;
    // The board's progress under saveKey was reset: the special piece and the boosters' last state go too.
    static inline std::function<void(const std::string& saveKey)> progressReset;

    // The event bus when it is alive, else null.
    static EventDispatchController* Bus();

    static void Reset() {
        tileCompleted = nullptr;
        loadSpecialPiece = nullptr;
        saveSpecialPiece = nullptr;
        progressReset = nullptr;
    }
};

}  // namespace jigsaw
