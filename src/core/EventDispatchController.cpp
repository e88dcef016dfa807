/*
 * Gives the event bus its starting state by adding an empty handler to each of its events at
 * construction. The list in the constructor is kept by hand, so an event added to the class needs
 * its own line there.
 */
#include "core/EventDispatchController.h"

namespace jigsaw {

namespace {

// Every event starts with one handler that does nothing, so no list is ever empty.
template <class... Args>
void AddNoOp(Event<Args...>& e) {
    // The default key is built without any subscriber, so this handler is not registered under a
    // listener's own key.
    e.Add(HandlerKey{}, [](Args...) {});
}

}  // namespace

EventDispatchController::EventDispatchController() {
    AddNoOp(OnCloseGenerationNewOrUpdatePuzzle);
    AddNoOp(OnAssemblePuzzlePiece);
    AddNoOp(OnBlockInput);
    AddNoOp(OnSpecialPuzzlePiece);
    AddNoOp(OnSpecialPuzzleAnimationFinish);
    AddNoOp(OnSpecialPuzzleScreenClose);
    AddNoOp(OnUpdateSpecialPuzzlePieceIU);
    AddNoOp(OnShowMessageSpecialPuzzlePiece);
    AddNoOp(OnPuzzleViewsScrollAdapter);
    AddNoOp(OnScrollVelocityChange);
    AddNoOp(OnClickBosterBtnUI);
    AddNoOp(OnCloseBoosterMainPanelUI);
    AddNoOp(OnCloseBoosterSelectPanelUI);
    AddNoOp(OnBoosterApplyBtnUI);
    AddNoOp(OnBoosterCanApply);
    AddNoOp(OnCloseBoosterScreenUI);
    AddNoOp(OnBoosterApply);
    AddNoOp(OnBoosterMagnetSelectedPuzzlePiece);
    AddNoOp(OnBoosterMagnetPuzzlePieceToList);
}

}  // namespace jigsaw
