// The magnet: the player picks a piece on the field (by grabbing, dropping or tapping it), and the
// magnet pulls the unplaced pieces of its 3 x 3 neighbourhood to it and joins them into one group, or
// sends them home when the chosen piece is already in place. A pulsing horseshoe marks the target
// while the magnet is selected.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "board/PuzzlePiece.h"
#include "gameplay/boosters/BoosterControllerItem.h"
#include "gameplay/boosters/BoosterIconMagnet.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class MessageScreen;
class PuzzleController;

class BoosterControllerMagnet : public BoosterControllerItem {
public:
    static constexpr int MASK_SIZE = 9;
    // (row offset, column offset), row by row.
    static constexpr std::array<std::pair<int, int>, MASK_SIZE> mask{
        {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
    static constexpr int IconSortingOrder = 2007;
    // The marker's width as a share of the target's.
    static constexpr float IconShareOfPiece = 0.55f;

    Ref<BoosterIconMagnet> iconTemplate;
    Ref<MessageScreen> messageScreen;

    void Selected() override;
    void Unselected() override;
    bool ValidationForApply() override;
    void ApplyBooster() override;
    bool UseMessageScreen() const override { return true; }
    std::string_view MessageText() const override { return "Put the puzzle on the game field"; }
    std::string_view MessageKey() const override { return "booster_magnet_put_on_field"; }
    BoosterId Id() const override { return BoosterId::Magnet; }
    bool AlreadyImplemented() const override { return true; }

    // The piece the magnet will act on, or null.
    PuzzlePiece* Target() const { return lastSelectedPiece.lock().get(); }
    BoosterIconMagnet* Icon() const { return icon.Get(); }
    const std::vector<PuzzlePiecePtr>& MagnetPieces() const { return magnetPieces; }
    // Makes this piece the target, as a touch on it would (scripts).
    void SelectPiece(PuzzlePiece& piece) { OnSelectedPuzzlePiece(&piece); }

protected:
    void AddListener() override;
    void RemoveListener() override;

private:
    void OnSelectedPuzzlePiece(PuzzlePiece* piece);
    void OnPuzzlePieceToList(PuzzlePiece* piece);
    bool IsUsable(const PuzzlePiece* piece) const;
    PuzzlePiecePtr FirstUsable() const;
    PuzzlePiecePtr Shared(const PuzzlePiece* piece) const;
    PuzzleController* Board() const;
    // Pieces in a row of the board's grid.
    int Columns(const PuzzleController& board) const;
    std::vector<PuzzlePiecePtr> CollectMagnetPieces(const PuzzlePiece& target) const;
    void Merge(const PuzzlePiecePtr& target);
    void ShowIcon();
    void HideIcon();
    void ScheduleShowIcon();

    Ref<BoosterIconMagnet> icon;
    std::weak_ptr<PuzzlePiece> lastSelectedPiece;
    Tween tweenWaitBeforeShowIcon;
    bool merge = false;
    std::vector<PuzzlePiecePtr> magnetPieces;
};

}  // namespace jigsaw
