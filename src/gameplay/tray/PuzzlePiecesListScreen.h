// The pieces tray as the game controller sees it (List mode): fills the strip with the pieces that are
// not on the board, lets the player pull them out and drop them back, filters frame pieces, and keeps
// the tutorial's fixed order. Pieces are sprites parented under the UI slots while they sit in the tray.
//
// Calls the game controller makes through IPiecesTray (all on the main thread):
//   SetData(board, pieces, piecesMap, sort, pieceDragged, state)  fill the tray; sort only when no tray
//                                                   order was saved; pieceDragged = board.CapturePuzzle
//   TryPushPiece(board, piece) -> bool   a piece dropped on the board; true = taken back (save progress)
//   PushTutorialPiece(board, piece)      a piece dropped during an unfinished tutorial: back next frame
//   ReleasePiece(piece)                  a hint or booster takes the piece out (no drag starts)
//   GetCapturedPieces()                  the tray's pieces in order: the saved tray order ("_PiecesStack")
//   ApplyFiltration(mode)                All or Frame
//   CleanContainers()                    drop every slot (game mode change)
//   SlotsInOrder()                       the shown slots from the start (the tutorial's finger)
//   SetActive(flag), ScrollView()
//   OnPieceGrab                          static, piece index, raised whenever a piece leaves the tray
//   SetPieceReturnEvent(GameController::OnPieceReturn)  wire once; the tray listens while enabled
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "board/PuzzleController.h"
#include "board/PuzzleElement.h"
#include "board/PuzzlePiece.h"
#include "board/PuzzlePieceTweenData.h"
#include "board/PuzzlePiecesFiltrationMode.h"
#include "core/PuzzleGameState.h"
#include "gameplay/controller/IPiecesTray.h"
#include "gameplay/tray/PuzzlePieceContainer.h"
#include "gameplay/tray/PuzzlePiecesListScrollView.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

class Canvas;

class PuzzlePiecesListScreen : public Component, public IPiecesTray {
public:
    using IPiecesTray::PieceDragged;
    using IPiecesTray::PiecesMap;

    static constexpr std::array<int, 10> tutorialFullOrderArray{11, 4, 10, 9, 1, 5, 6, 7, 2, 3};
    // Tutorial pieces all share one scale instead of the width-fitted one.
    static constexpr float TutorialPieceScale = 24.78966f;
    static constexpr int TutorialVisiblePieces = 5;
    static constexpr int TutorialRevealCount = 11;

    static inline Event<int> OnPieceGrab;

    Ref<jigsaw::PuzzleController> PuzzleController;

    void Init(PuzzlePiecesListScrollView& scrollView, Canvas& canvas, const PuzzlePieceTweenData& tweenData);
    void SetPieceReturnEvent(Event<>& onPieceReturn);

    void SetData(jigsaw::PuzzleController& board, std::vector<PuzzlePiecePtr> pieces, PiecesMap piecesMap, bool sort,
                 PieceDragged pieceDragged, PuzzleGameState state) override;
    bool TryPushPiece(jigsaw::PuzzleController& board, PuzzlePiece& piece) override;
    void PushTutorialPiece(jigsaw::PuzzleController& board, PuzzlePiece& piece) override;
    void ReleasePiece(PuzzlePiece& piece) override;
    std::vector<PuzzlePiecePtr> GetCapturedPieces() const override;
    void ApplyFiltration(PuzzlePiecesFiltrationMode mode) override;
    void CleanContainers() override;
    std::vector<Slot> SlotsInOrder() const override;
    void SetActive(bool flag) override { GetGameObject().SetActive(flag); }
    PuzzlePiecesListScrollView* ScrollView() const { return _scrollView.Get(); }

    // Handlers (public so the owner can drive them directly, e.g. the bus being absent).
    void OnBlockInput(bool block);
    void OnPieceReturn();

    bool IsInputBlocked() const { return _blockInput; }
    bool IsFullListShow() const { return _isFullListShow; }
    PuzzleGameState GameState() const { return _puzzleGameState; }

    // The order in which the full tutorial lays its pieces out.
    static std::vector<PuzzlePiecePtr> TutorialFullOrder(std::vector<PuzzlePiecePtr> pieces);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Wrapped {
        Vector3 localPosition;
        Vector3 localScale;
    };

    Task<> PushPiecesAsync(std::vector<PuzzlePiecePtr> pieces, bool sort);
    Task<> PushPieceAsync(std::weak_ptr<PuzzlePiece> piece);
    Task<> PushTutorialPieceAsync(std::weak_ptr<PuzzlePiece> piece);
    std::optional<Wrapped> WrapPiece(PuzzlePieceContainer& slot, PuzzlePiece& piece);
    void ReleasePiece(PuzzlePieceContainer& slot, bool startDrag);
    void OnDragStarted(PuzzlePieceContainer* slot);
    void TidyTutorialSlots();
    bool IsTutorial() const;
    static std::shared_ptr<PuzzlePiece> Shared(PuzzlePiece& piece);

    Ref<PuzzlePiecesListScrollView> _scrollView;
    Ref<Canvas> _canvas;
    PuzzlePieceTweenData _tweenData;
    Ref<Transform> _piecesRoot;
    PiecesMap _piecesMap;
    PieceDragged _pieceDragged;
    bool _blockInput = false;
    PuzzleGameState _puzzleGameState = PuzzleGameState::None;
    bool _isFullListShow = false;
    Event<>* _onPieceReturn = nullptr;
    bool _subscribed = false;
};

}  // namespace jigsaw
