/*
 * Typed access to the usage counters and the current selection in the main preference store, plus
 * the board save key. Absent counters read as 0. The setters do not call Save, so flushing is left
 * to other code.
 */
#include "content/store/Constants.h"

#include <fmt/format.h>

#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {
PreferenceStore& Store() { return PreferenceStore::Main(); }
}  // namespace

int Constants::SessionsCount() { return Store().GetInt(SESSIONS_COUNT, 0); }
void Constants::SetSessionsCount(int v) { Store().SetInt(SESSIONS_COUNT, v); }
int Constants::PuzzleWinCount() { return Store().GetInt(PUZZLE_WIN_COUNT, 0); }
void Constants::SetPuzzleWinCount(int v) { Store().SetInt(PUZZLE_WIN_COUNT, v); }
int Constants::PuzzleStartPuzzleCount() { return Store().GetInt(PUZZLE_START_COUNT, 0); }
void Constants::SetPuzzleStartPuzzleCount(int v) { Store().SetInt(PUZZLE_START_COUNT, v); }

std::string Constants::SelectedSprite() { return Store().GetString(SELECTED_SPRITE, ""); }
// Without a stored choice this gives 4 pieces per side.
int Constants::SelectedDifficult() { return Store().GetInt(SELECTED_DIFFICULT, DEFAULT_DIFFICULT); }

std::string Constants::GetSaveKey(std::string_view pictureId, int piecesPerSide) {
    // Picture "cat" at 4 gives "Puzzle_cat_4x4". Stored board keys start with this text, so
    // changing the format would leave earlier boards unreachable.
    return fmt::format("Puzzle_{}_{}x{}", pictureId, piecesPerSide, piecesPerSide);
}

}  // namespace jigsaw
