// The app-wide event bus: components that hold no references to each other announce things here.
// One long-lived instance registers itself and survives scene loads. Dispatch is synchronous, in
// subscription order, on the main thread.
#pragma once

#include "core/BoosterId.h"
#include "core/IController.h"
#include "platform/scene/Event.h"
#include "platform/scene/MonoSingleton.h"

namespace jigsaw {

// Forward declarations are enough because the events carry only pointers to these types; a handler
// that uses the object has to include the full definition itself.
class PuzzlePiece;
class PuzzleItemView;
class PuzzleViewsScrollAdapter;
class ScrollRect;
class BoosterItemView;

// Each event is a public field paired with a Dispatch method that passes its arguments to Invoke
// unchanged. Pointers go through as given, null included, so handlers must do their own checking.
// Since a dispatch runs the handlers before it returns, the announcing code can rely on their
// effects in its next statement.
class EventDispatchController : public MonoSingleton<EventDispatchController>, public IController {
public:
    EventDispatchController();

    Event<> OnCloseGenerationNewOrUpdatePuzzle;
    Event<PuzzlePiece*> OnAssemblePuzzlePiece;
    // The bus keeps no count of blocks: after two calls with true, a single false is passed on
    // just like any other value.
    Event<bool> OnBlockInput;
    Event<PuzzlePiece*> OnSpecialPuzzlePiece;
    Event<PuzzlePiece*> OnSpecialPuzzleAnimationFinish;
    Event<> OnSpecialPuzzleScreenClose;
    Event<> OnUpdateSpecialPuzzlePieceIU;
    Event<PuzzleItemView*> OnShowMessageSpecialPuzzlePiece;
    // The position is handed on exactly as the dispatcher received it, with no range check or
    // rounding.
    Event<PuzzleViewsScrollAdapter*, double> OnPuzzleViewsScrollAdapter;
    Event<ScrollRect*> OnScrollVelocityChange;
    Event<BoosterItemView*> OnClickBosterBtnUI;
    Event<> OnCloseBoosterMainPanelUI;
    Event<> OnCloseBoosterSelectPanelUI;
    // This event, OnBoosterCanApply and OnBoosterApply all carry a booster id, but nothing here
    // links them: dispatching one does not raise another, so their order is up to the callers.
    Event<BoosterId> OnBoosterApplyBtnUI;
    Event<BoosterId, bool> OnBoosterCanApply;
    Event<> OnCloseBoosterScreenUI;
    Event<BoosterId> OnBoosterApply;
    Event<PuzzlePiece*> OnBoosterMagnetSelectedPuzzlePiece;
    Event<PuzzlePiece*> OnBoosterMagnetPuzzlePieceToList;

    // The dispatchers add no state or checks, so a new one only has to match its event's argument
    // list.
    void DispatchOnCloseGenerationNewOrUpdatePuzzle() { OnCloseGenerationNewOrUpdatePuzzle.Invoke(); }
    void DispatchOnAssemblePuzzlePiece(PuzzlePiece* piece) { OnAssemblePuzzlePiece.Invoke(piece); }
    void DispatchOnBlockInput(bool block) { OnBlockInput.Invoke(block); }
    void DispatchOnSpecialPuzzlePiece(PuzzlePiece* piece) { OnSpecialPuzzlePiece.Invoke(piece); }
    void DispatchOnSpecialPuzzleAnimationFinish(PuzzlePiece* piece) { OnSpecialPuzzleAnimationFinish.Invoke(piece); }
    // The one dispatcher whose name does not follow its event's.
    void DispatchOnSpecialScreenClose() { OnSpecialPuzzleScreenClose.Invoke(); }
    void DispatchOnUpdateSpecialPuzzlePieceIU() { OnUpdateSpecialPuzzlePieceIU.Invoke(); }
    void DispatchOnShowMessageSpecialPuzzlePiece(PuzzleItemView* view) { OnShowMessageSpecialPuzzlePiece.Invoke(view); }
    void DispatchOnPuzzleViewsScrollAdapter(PuzzleViewsScrollAdapter* adapter, double position) {
        OnPuzzleViewsScrollAdapter.Invoke(adapter, position);
    }
    void DispatchOnScrollVelocityChange(ScrollRect* scroll) { OnScrollVelocityChange.Invoke(scroll); }
    void DispatchOnClickBosterBtnUI(BoosterItemView* view) { OnClickBosterBtnUI.Invoke(view); }
    void DispatchOnCloseBoosterMainPanelUI() { OnCloseBoosterMainPanelUI.Invoke(); }
    void DispatchOnCloseBoosterSelectPanelUI() { OnCloseBoosterSelectPanelUI.Invoke(); }
    void DispatchOnBoosterApplyBtnUI(BoosterId id) { OnBoosterApplyBtnUI.Invoke(id); }
    void DispatchOnBoosterCanApply(BoosterId id, bool canApply) { OnBoosterCanApply.Invoke(id, canApply); }
    void DispatchOnCloseBoosterScreenUI() { OnCloseBoosterScreenUI.Invoke(); }
    void DispatchOnBoosterApply(BoosterId id) { OnBoosterApply.Invoke(id); }
    void DispatchOnBoosterMagnetSelectedPuzzlePiece(PuzzlePiece* piece) {
        OnBoosterMagnetSelectedPuzzlePiece.Invoke(piece);
    }
    void DispatchOnBoosterMagnetPuzzlePieceToList(PuzzlePiece* piece) { OnBoosterMagnetPuzzlePieceToList.Invoke(piece); }

    // The bus subscribes to nothing itself.
    void AddListener() override {}
    // IController declares both methods pure virtual, so the class needs these empty bodies to be
    // instantiable.
    void RemoveListener() override {}

protected:
    // A subclass that overrides Awake has to call this one, or InstanceOverride is skipped.
    void Awake() override { InstanceOverride(); }
};

}  // namespace jigsaw
