/*
 * Records where dropped pieces lie in one static map and moves that map to and from the preference
 * store as text. Saving, loading and clearing build their key through one helper, so they reach
 * the same entry for a given board. The rectangle functions work from the values passed in and
 * never touch the map.
 */
#include "board/OnFieldPuzzleTrackerController.h"

#include "board/PiecePositionsText.h"
#include "board/PuzzleController.h"
#include "board/PuzzlePiece.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {

std::string ChangeModeKey(const std::string& saveKey) {
    return saveKey + std::string(OnFieldPuzzleTrackerController::PLAYER_PREFS_KEY_POSITIONS_CHANGE_MODE);
}

}  // namespace

void OnFieldPuzzleTrackerController::Add(int index, const PuzzlePiece& piece) {
    // A new position for a tracked piece needs Remove first. The check also protects the spare
    // node: inserting it under a taken index would fail and lose it.
    if (dictionary.contains(index) || !piece.pieceTransform) return;
    const TrackData data{index, piece.pieceTransform->Position(), 0.0f};
    if (spareNode.empty()) {
        dictionary.emplace(index, data);
        return;
    }
    spareNode.key() = index;
    spareNode.mapped() = data;
    dictionary.insert(std::move(spareNode));
}

void OnFieldPuzzleTrackerController::Remove(int index) {
    auto node = dictionary.extract(index);
    // An untracked index yields an empty node, which must not replace a spare kept from an earlier
    // call.
    if (!node.empty()) spareNode = std::move(node);
}

void OnFieldPuzzleTrackerController::Clear(const std::string& saveKey) {
    dictionary.clear();
    PreferenceStore::Main().DeleteKey(ChangeModeKey(saveKey));
}

void OnFieldPuzzleTrackerController::SavePiecesChangeModePosition(const std::string& saveKey,
                                                                  const std::map<int, TrackData>& map) {
    if (map.empty()) return;
    std::string text;
    for (const auto& [index, data] : map) PiecePositionsText::Append(text, {index, data.globalPosition, data.eulerAngles});
    PreferenceStore& store = PreferenceStore::Main();
    store.SetString(ChangeModeKey(saveKey), text);
    store.Save();
}

void OnFieldPuzzleTrackerController::LoadSavePiecesChangeModePosition(const std::string& saveKey) {
    // Emptied before the key check, so a board with nothing stored does not inherit the previous
    // board's pieces.
    dictionary.clear();
    const std::string key = ChangeModeKey(saveKey);
    const PreferenceStore& store = PreferenceStore::Main();
    if (!store.HasKey(key)) return;
    for (const PiecePosition& e : PiecePositionsText::Parse(store.GetString(key), key)) {
        dictionary[e.index] = TrackData{e.index, e.position, e.angle};
    }
}

Rect OnFieldPuzzleTrackerController::CalculateTop(const PuzzleController& board) {
    const Bounds& b = board.puzzleBounds;
    const Vector3 size = board.verticalAreasSize;
    const Vector3 offset = board.verticalAreaOffset;
    // With the puzzle's top at 4, a height of 2 and an offset of 0.5, the centre is at 5.5 and the
    // band runs from 4.5 to 6.5.
    const Vector3 center{b.center.x + offset.x, b.Max().y + size.y * 0.5f + offset.y, 0.0f};
    return CalculateRect(center, {size.x * RECT_SCALE_FACTOR, size.y, 0.0f});
}

Rect OnFieldPuzzleTrackerController::CalculateBottom(const PuzzleController& board) {
    const Bounds& b = board.puzzleBounds;
    const Vector3 size = board.verticalAreasSize;
    const Vector3 offset = board.verticalAreaOffset;
    // The vertical offset is subtracted here, so a positive one moves both bands away from the
    // puzzle.
    const Vector3 center{b.center.x + offset.x, b.Min().y - size.y * 0.5f - offset.y, 0.0f};
    return CalculateRect(center, {size.x * RECT_SCALE_FACTOR, size.y, 0.0f});
}

Rect OnFieldPuzzleTrackerController::CalculateRect(Vector3 center, Vector3 size) {
    return Rect(center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y);
}

}  // namespace jigsaw
