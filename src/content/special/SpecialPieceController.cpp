/*
 * Derives a picture's special-piece state from feature flags and stored keys, and keeps those keys
 * up to date. GetData is the central reader: UpdateState and SaveSelected feed it the stored flags
 * and the model's fields. Save, SaveComplete and Clear change the keys it looks at, and flush the
 * store themselves. The tracking calls go through one replaceable handler, together with the
 * current selection.
 */
#include "content/special/SpecialPieceController.h"

#include <utility>

#include "content/catalogue/TextureModel.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {

PreferenceStore& Store() { return PreferenceStore::Main(); }

std::string IndexKey(std::string_view name) { return std::string(name) + "_SPP"; }
std::string CompleteKey(std::string_view id) { return std::string(id) + "_SPP_C"; }

// A function-local static is built on first use, so a handler can be installed during start-up
// regardless of static initialisation order.
SpecialPieceController::TrackHandler& Handler() {
    static SpecialPieceController::TrackHandler handler;
    return handler;
}

// Deletes a key when present and commits at once.
void DeleteIfPresent(const std::string& key) {
    // Returning early spares a flush when there is nothing to delete.
    if (!Store().HasKey(key)) return;
    Store().DeleteKey(key);
    Store().Save();
}

}  // namespace

SpecialPieceData SpecialPieceController::GetData(bool featureEnable, bool dailyFeatureEnable, bool isDaily,
                                                 bool configEnable, const std::string& puzzleNameWithDiff,
                                                 const std::string& puzzleId) {
    SpecialPieceData data;
    data.PuzzleName = puzzleNameWithDiff;
    // A daily picture needs both feature switches and ignores its own configuration flag; other
    // pictures need the main switch and that flag.
    const bool qualifies = isDaily ? featureEnable && dailyFeatureEnable : configEnable && featureEnable;
    if (!qualifies) {
        data.State = SpecialPuzzlePieceState::None;
        return data;
    }
    // The completion mark is tested first and by presence alone, its value is not read. Because it
    // hangs on the picture id, a picture finished on one board size reads as Completed on the
    // others too.
    if (Store().HasKey(CompleteKey(puzzleId))) {
        data.State = SpecialPuzzlePieceState::Completed;
    } else if (const std::string key = IndexKey(puzzleNameWithDiff); Store().HasKey(key)) {
        const int index = Store().GetInt(key, PUZZLE_COMPLETE);
        // The index key does double duty: 7 means piece 7 is chosen and still to be found, -1
        // means found.
        if (index == PUZZLE_COMPLETE) {
            data.State = SpecialPuzzlePieceState::Completed;
        } else {
            data.State = SpecialPuzzlePieceState::NotCompleted;
            // Set in this branch alone; in the other states PuzzleIndex keeps its default 0.
            data.PuzzleIndex = index;
        }
    } else {
        data.State = SpecialPuzzlePieceState::NotStarted;
    }
    return data;
}

void SpecialPieceController::SaveSelected(const TextureModel& model) {
    SaveSelected(GetData(UserDataStorage::IsSpecialPiece(), UserDataStorage::IsDailyPuzzleHasSpecialPiece(),
                         model.IsDaily, model.SpecialPieceConfig, model.Name, model.Name));
}

void SpecialPieceController::SaveSelected(const std::optional<SpecialPieceData>& data) {
    // No record leaves the previously stored one in place rather than erasing it.
    if (!data) return;
    Store().SetString(PLAYER_PREFS_KEY_SELECTED, data->ToJson());
    Store().Save();
}

std::optional<SpecialPieceData> SpecialPieceController::LoadSelected() {
    if (!Store().HasKey(PLAYER_PREFS_KEY_SELECTED)) return std::nullopt;
    return SpecialPieceData::FromJson(Store().GetString(PLAYER_PREFS_KEY_SELECTED));
}

// Writes the index but not data.State, since GetData works the state out again from the keys.
// Saving PuzzleIndex 7 therefore reads back as NotCompleted while the picture qualifies and has no
// completion mark.
void SpecialPieceController::Save(const SpecialPieceData& data) {
    Store().SetInt(IndexKey(data.PuzzleName), data.PuzzleIndex);
    Store().Save();
}

// Overwrites the chosen piece with -1 for this board and sets the mark for the whole picture, then
// flushes both together.
void SpecialPieceController::SaveComplete(const std::string& puzzleNameWithDiff, const std::string& puzzleId) {
    Store().SetInt(IndexKey(puzzleNameWithDiff), PUZZLE_COMPLETE);
    Store().SetInt(CompleteKey(puzzleId), PUZZLE_COMPLETE);
    Store().Save();
}

// Removes the chosen piece for the given name and for the selected picture's bare id. The
// completion mark stays, so a finished picture is still reported as Completed. Empty names are
// skipped because they would address the bare key "_SPP".
void SpecialPieceController::Clear(const std::string& puzzleNameWithDiff) {
    if (!puzzleNameWithDiff.empty()) DeleteIfPresent(IndexKey(puzzleNameWithDiff));
    const std::string selected = Constants::SelectedSprite();
    if (!selected.empty()) DeleteIfPresent(IndexKey(selected));
}

void SpecialPieceController::UpdateState(TextureModel& model, const std::string& puzzleNameWithDiff) {
    const SpecialPieceData data =
        GetData(UserDataStorage::IsSpecialPiece(), UserDataStorage::IsDailyPuzzleHasSpecialPiece(), model.IsDaily,
                model.SpecialPieceConfig, puzzleNameWithDiff, model.Name);
    // The model holds the state as a plain int, so the enum's numeric values matter to its
    // readers.
    model.SpecialPuzzlePieceState = static_cast<int>(data.State);
}

std::string SpecialPieceController::PuzzleName(const TextureModel& model) {
    // With a stored 6, picture "cat" gives "Puzzle_cat_6x6"; with 0 or no stored value it gives
    // "cat".
    const int diff = Store().GetInt(model.Name + std::string(Constants::ADD_CURRENT_DIFF), 0);
    return diff > 0 ? Constants::GetSaveKey(model.Name, diff) : model.Name;
}

void SpecialPieceController::TrackEventSpecialPieceScreen() { Track(SpecialPieceTrackEvent::Screen); }
void SpecialPieceController::TrackEventSpecialPieceBtnClaim() { Track(SpecialPieceTrackEvent::BtnClaim); }
void SpecialPieceController::TrackEventSpecialPieceBtnClaim2x() { Track(SpecialPieceTrackEvent::BtnClaim2x); }
void SpecialPieceController::TrackEventSpecialPieceActionFound() { Track(SpecialPieceTrackEvent::ActionFound); }

// Replaces the earlier handler; passing an empty one turns delivery off again.
void SpecialPieceController::SetTrackHandler(TrackHandler handler) { Handler() = std::move(handler); }

void SpecialPieceController::Track(SpecialPieceTrackEvent event) {
    const int difficulty = Constants::SelectedDifficult();
    const std::string picture = Constants::SelectedSprite();
    // Calling an empty std::function throws, so without a handler the event is logged and dropped.
    if (!Handler()) {
        Log::Debug("SpecialPieceController: no analytics installed for event {} ({}, {})", static_cast<int>(event),
                   difficulty, picture);
        return;
    }
    Handler()(event, difficulty, picture);
}

}  // namespace jigsaw
