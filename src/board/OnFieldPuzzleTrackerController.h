// The pieces the player has dropped on the field and not placed since, with where they lie. The map
// lives for the whole run and is stored under the board's key, so a switch between tray and heap mode
// puts those pieces back where the player left them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Rect.h"
#include "platform/core/Vector3.h"

namespace jigsaw {

class PuzzleController;
class PuzzlePiece;

struct TrackData {
    int index = 0;
    Vector3 globalPosition;
    float eulerAngles = 0.0f;
};

class OnFieldPuzzleTrackerController {
public:
    static constexpr int RECT_SCALE_FACTOR = 10;
    static constexpr std::string_view PLAYER_PREFS_KEY_POSITIONS_CHANGE_MODE = "_PositionsChangeMode";

    // Piece index -> where it was dropped; ordered by index so the stored text is stable.
    static inline std::map<int, TrackData> dictionary;
    // The node of the last piece taken off the field, reused by the next Add: a grab and its drop
    // allocate nothing.
    static inline std::map<int, TrackData>::node_type spareNode;

    // Tracks index at the piece's current world position; an entry already there stays as it is.
    static void Add(int index, const PuzzlePiece& piece);
    static void Remove(int index);
    static std::map<int, TrackData> CurrentData() { return dictionary; }
    // Empties the map and deletes the stored copy under saveKey.
    static void Clear(const std::string& saveKey);

    // Writes map under saveKey + "_PositionsChangeMode" and commits the store; an empty map writes nothing.
    static void SavePiecesChangeModePosition(const std::string& saveKey, const std::map<int, TrackData>& map);
    static void SavePiecesChangeModePosition(const std::string& saveKey) { SavePiecesChangeModePosition(saveKey, dictionary); }
    // Replaces the map with the stored one (empty when nothing is stored). An entry that does not parse
    // is skipped with a log line; the others still load.
    static void LoadSavePiecesChangeModePosition(const std::string& saveKey);

    // The bands above and below the puzzle (depth ignored).
    static Rect CalculateTop(const PuzzleController& board);
    static Rect CalculateBottom(const PuzzleController& board);
    static Rect CalculateRect(Vector3 center, Vector3 size);
};

}  // namespace jigsaw
