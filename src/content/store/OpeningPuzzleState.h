// The state the game scene is entered with, stored by name under "OPENNING_PUZZLE_STATE".
#pragma once

#include <optional>
#include <string_view>

#include "core/PuzzleGameState.h"

namespace jigsaw {

struct OpeningPuzzleState {
    static std::string_view Name(PuzzleGameState state);
    // None for a name that is not a state (an empty value included).
    static std::optional<PuzzleGameState> Parse(std::string_view name);

    static void Store(PuzzleGameState state);
    // The stored state; none when absent or unreadable.
    static std::optional<PuzzleGameState> Read();
};

}  // namespace jigsaw
