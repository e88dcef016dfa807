// Where the board reaches code that lives outside it: the tracker of pieces on the field, the tile
// analytics event, progress saving and the special-piece record. Those owners fill the hooks when they
// start; an empty hook is skipped, so the board works on its own (tests, tools).
#pragma once

#include <functional>
#include <optional>

namespace jigsaw {

class EventDispatchController;
class PuzzleController;
class PuzzlePiece;

// The part of the special-piece record the board reads and writes.
struct SpecialPieceRecord {
    int state = 0;  // 1 chosen but not yet on a board, 2 placed on a board
    int index = -1;
};

struct PuzzleBoardHooks {
    // Tracker of pieces on the field: the piece now lies at its position / is no longer tracked.
    static inline std::function<void(int index, PuzzlePiece& piece)> onFieldTrackerAdd;
    static inline std::function<void(int index)> onFieldTrackerRemove;
    // Analytics: a tile was completed; the argument is the number of placed pieces.
    static inline std::function<void(int placedPieces)> tileCompleted;
    // Saves the tracker's positions and the board's progress under the root's name.
    static inline std::function<void(PuzzleController& board)> saveProgress;
    // The selected special-piece record, and storing it back.
    static inline std::function<std::optional<SpecialPieceRecord>()> loadSpecialPiece;
    static inline std::function<void(const SpecialPieceRecord&)> saveSpecialPiece;

    // The event bus when it is alive, else null.
    static EventDispatchController* Bus();

    static void Reset() {
        onFieldTrackerAdd = nullptr;
        onFieldTrackerRemove = nullptr;
        tileCompleted = nullptr;
        saveProgress = nullptr;
        loadSpecialPiece = nullptr;
        saveSpecialPiece = nullptr;
    }
    static void FieldAdd(int index, PuzzlePiece& piece) {
        if (onFieldTrackerAdd) onFieldTrackerAdd(index, piece);
    }
    static void FieldRemove(int index) {
        if (onFieldTrackerRemove) onFieldTrackerRemove(index);
    }
};

}  // namespace jigsaw
