// The board's progress in the preference store: which pieces are placed, where the loose ones lie and
// the tray order, all under the board's save key (the root's name).
#include <algorithm>
#include <cmath>

#include "board/CameraController.h"
#include "board/PiecePositionsText.h"
#include "board/PuzzleController.h"
#include "board/PuzzlePieceGroup.h"
#include "content/store/Constants.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {

// Joins the parts directly, so the suffix brings its own underscore: "Board" with "_Positions"
// gives "Board_Positions".
std::string Key(const std::string& saveKey, std::string_view suffix) { return saveKey + std::string(suffix); }

// fmod keeps the sign of its input, so negative results are lifted by a full turn: -90 becomes 270
// and 450 becomes 90.
float PositiveDegrees(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

}  // namespace

// Stores as placed whatever is missing from movedPieces, so that list must be complete before the
// call. The two tutorial states write nothing and raise no event.
void PuzzleController::SaveProgress(const std::string& saveKey) {
    if (PuzzleGameState == PuzzleGameState::TutorialFull || PuzzleGameState == PuzzleGameState::TutorialLight) return;
    PreferenceStore& store = PreferenceStore::Main();
    const int count = static_cast<int>(pieces.size());
    // Saved after every placement, so one pass over the loose list rather than a search per piece.
    std::vector<char> loose(static_cast<size_t>(count), 0);
    for (int i : movedPieces) {
        if (i >= 0 && i < count) loose[static_cast<size_t>(i)] = 1;
    }
    std::string placed;
    for (int i = 0; i < count; ++i) {
        if (!loose[static_cast<size_t>(i)]) PiecePositionsText::AppendIndex(placed, i);
    }
    store.SetString(saveKey, placed);
    // Positions go under SaveKey(), not the saveKey argument, so the two must match for
    // LoadProgress to find both parts.
    if (enablePositionSaving) SavePiecesPosition(movedPieces);
    // Integer division rounds down: 15 of 16 placed gives 93, and 100 is reached only when no
    // piece is loose. One of 200 gives 0, which is stored as 1.
    const int percent = count == 0 ? 0 : (count - static_cast<int>(movedPieces.size())) * 100 / count;
    // 0 would read as "never played" in the menus.
    const int stored = std::max(percent, 1);
    store.SetInt(Key(saveKey, Constants::ADD_PROGRESS), stored);
    OnProgressChange.Invoke(stored, saveKey);
}

// Writes index, world position and angle for each listed piece. World coordinates make the entry
// independent of any group the piece hangs under.
void PuzzleController::SavePiecesPosition(const std::vector<int>& list) {
    const std::string& saveKey = SaveKey();
    std::string text;
    for (int i : list) {
        if (i < 0 || i >= static_cast<int>(pieces.size())) continue;
        const PuzzlePiece& piece = *pieces[static_cast<size_t>(i)];
        if (!piece.pieceTransform) continue;
        PiecePositionsText::Append(
            text, {i, piece.pieceTransform->Position(), PositiveDegrees(piece.pieceTransform->EulerAngles().z)});
    }
    PreferenceStore& store = PreferenceStore::Main();
    store.SetString(Key(saveKey, PLAYER_PREFS_KEY_POSITIONS), text);
    // The tray key is written even without a getter, so after a save ReadPiecesStack finds a key
    // and no longer returns nullopt.
    const std::vector<int> stack = PiecesStackGetter ? PiecesStackGetter() : std::vector<int>{};
    store.SetString(Key(saveKey, PLAYER_PREFS_KEY_PIECESSTACK), PiecePositionsText::ToJsonArray(stack));
}

std::vector<int> PuzzleController::ReadAssembledPieces(const std::string& saveKey) {
    const PreferenceStore& store = PreferenceStore::Main();
    if (!store.HasKey(saveKey)) return {};
    return PiecePositionsText::ParseIndices(store.GetString(saveKey), saveKey);
}

std::optional<std::vector<int>> PuzzleController::ReadPiecesStack(const std::string& saveKey) {
    const PreferenceStore& store = PreferenceStore::Main();
    const std::string key = Key(saveKey, PLAYER_PREFS_KEY_PIECESSTACK);
    if (!store.HasKey(key)) return std::nullopt;
    return PiecePositionsText::FromJsonArray(store.GetString(key), key);
}

// Replays the placed pieces first, then the loose ones, so a piece listed in both ends at its
// loose position. Pieces found in neither are scattered, but only when stored positions exist.
void PuzzleController::LoadProgress(const std::string& saveKey, std::function<std::vector<int>()> assembledPiecesSupplier,
                                    std::string_view positionsSuffix) {
    // Kept before the early return, so later scattering can ask for placed pieces even on a board
    // without a save.
    getAssembledPieces = std::move(assembledPiecesSupplier);
    const PreferenceStore& store = PreferenceStore::Main();
    if (!store.HasKey(saveKey)) {
        Log::Info("No saved data found for: <i>{}</i>", saveKey);
        return;
    }
    const int count = static_cast<int>(pieces.size());
    std::vector<bool> restored(static_cast<size_t>(count), false);
    auto inRange = [&](int index, std::string_view where) {
        if (index < count) return true;
        Log::Warning("Skipping stored piece {} in {}: the board has {} pieces", index, where, count);
        return false;
    };

    // Stays off for the whole replay and is set back on the last line; a return added in between
    // would have to restore it too.
    saveAfterMove = false;
    for (int index : ReadAssembledPieces(saveKey)) {
        if (!inRange(index, saveKey)) continue;
        ReturnPiece(index, 0.0f);
        restored[static_cast<size_t>(index)] = true;
    }
    const std::string positionsKey = Key(saveKey, positionsSuffix);
    if (enablePositionSaving && store.HasKey(positionsKey)) {
        for (const PiecePosition& e : PiecePositionsText::Parse(store.GetString(positionsKey), positionsKey)) {
            if (!inRange(e.index, positionsKey)) continue;
            // Each replayed piece becomes the current one while it is moved; the index is reset to
            // -1 at the end so that none stays held.
            currentPiece = e.index;
            MovePiece(e.index, e.position, false, 0.0f);
            if (randomizeRotation) {
                Transform& t = *pieces[static_cast<size_t>(e.index)]->pieceTransform;
                const Vector3 euler = t.EulerAngles();
                // Only the turn in the board's plane was saved, so the other two angles are kept.
                t.SetEulerAngles({euler.x, euler.y, e.angle});
            }
            restored[static_cast<size_t>(e.index)] = true;
        }
        // A piece whose entry was lost would sit on its solved place without counting as placed (and
        // the board would report itself solved): scatter it like a piece that was never saved.
        std::vector<int> lost;
        for (int i = 0; i < count; ++i) {
            if (!restored[static_cast<size_t>(i)]) lost.push_back(i);
        }
        if (!lost.empty()) {
            Log::Warning("{} pieces of {} had no readable saved place; scattering them", lost.size(), saveKey);
            DecomposePuzzle(&lost, true, nullptr);
        }
    }
    currentPiece = -1;
    saveAfterMove = true;
}

// Ends with the pieces on their solved places and movedPieces empty, which SaveProgress would
// record as fully placed. Scatter the pieces before saving again.
void PuzzleController::ResetProgress(const std::string& saveKey) {
    // Tasks are stopped first, so none started by this component can go on moving a piece after it
    // has been put back.
    StopAllTasks();
    CameraController::UseLastZoomValue = false;
    PreferenceStore& store = PreferenceStore::Main();
    store.SetString(saveKey, "");
    store.DeleteKey(Key(saveKey, PLAYER_PREFS_KEY_POSITIONS));
    store.DeleteKey(Key(saveKey, PLAYER_PREFS_KEY_PIECESSTACK));
    OnFieldPuzzleTrackerController::Clear(saveKey);
    if (PuzzleBoardHooks::progressReset) PuzzleBoardHooks::progressReset(saveKey);
    state = PuzzleState::None;
    ClearHeld();
    ungroupedPieces.clear();
    movedPieces.clear();
    overlappedPieces.clear();
    Transform& root = Root();
    for (const PuzzlePiecePtr& p : pieces) {
        if (!p->pieceTransform) continue;
        // The group is looked up before the piece is moved to another parent.
        PuzzlePieceGroup* group = PuzzlePieceGroup::GroupOf(*p);
        // Reparenting comes first because startPosition is relative to the root; set under a
        // group, it would land elsewhere.
        p->pieceTransform->SetParent(&root, true);
        p->pieceTransform->SetLocalPosition(p->startPosition);
        p->pieceTransform->SetLocalRotation(p->startRotation);
        p->targetPosition = p->startPosition;
        if (group != nullptr) {
            std::erase(group->puzzlePieces, p);
            // The group's object goes only once its last piece has left, so no piece is still
            // hanging under it when it is destroyed.
            if (group->puzzlePieces.empty()) Destroy(group->GetGameObject());
        }
    }
}

}  // namespace jigsaw
