/*
 * Translates PuzzleGameState values to and from the names kept in the main preference store. Store
 * and Read share one table, so a state with a row there comes back as the same state.
 */
#include "content/store/OpeningPuzzleState.h"

#include <array>
#include <utility>

#include "content/store/Constants.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {
// These texts are the stored format: after a rename, a value saved under the old text no longer
// parses.
constexpr std::array<std::pair<PuzzleGameState, std::string_view>, 8> kNames{{
    {PuzzleGameState::Continue, "Continue"},
    {PuzzleGameState::New, "New"},
    {PuzzleGameState::Delete, "Delete"},
    {PuzzleGameState::Restart, "Restart"},
    {PuzzleGameState::None, "None"},
    {PuzzleGameState::SwitchList, "SwitchList"},
    {PuzzleGameState::TutorialFull, "TutorialFull"},
    {PuzzleGameState::TutorialLight, "TutorialLight"},
}};
}  // namespace

std::string_view OpeningPuzzleState::Name(PuzzleGameState state) {
    for (const auto& [value, name] : kNames)
        if (value == state) return name;
    // Reached only by a value without a row in kNames.
    return "None";
}

std::optional<PuzzleGameState> OpeningPuzzleState::Parse(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

void OpeningPuzzleState::Store(PuzzleGameState state) {
    PreferenceStore::Main().SetString(Constants::OPENNING_PUZZLE_STATE, Name(state));
}

std::optional<PuzzleGameState> OpeningPuzzleState::Read() {
    return Parse(PreferenceStore::Main().GetString(Constants::OPENNING_PUZZLE_STATE, ""));
}

}  // namespace jigsaw
