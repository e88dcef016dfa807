// Which loose pieces are joined, as text: the members of each group by index, "3,4,8|9,10|" (groups
// in the order of their first member). The journal keeps it with the board's save, since positions
// alone do not say which touching pieces were joined.
#pragma once

#include <string>
#include <string_view>

namespace jigsaw {

class PuzzleController;

class PieceGroups {
public:
    static constexpr std::string_view PLAYER_PREFS_KEY_GROUPS = "_Groups";

    static std::string Text(const PuzzleController& board);
    // Joins the pieces of every group in text again where they lie; a bad entry is logged and skipped.
    static void Join(PuzzleController& board, std::string_view text);
};

}  // namespace jigsaw
