// The game controller's side of the guided first puzzle: what it starts, counts and sends; the ghosts
// and the finger are the tutorial's own (gameplay/tutorial/GameTutorial).
#include "gameplay/controller/GameController.h"

#include "content/store/UserDataStorage.h"
#include "gameplay/tutorial/GameTutorial.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/widgets/Button.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

bool GameController::IsTutorialRunning() const {
    return GameTutorial::IsTutorialState(_puzzleGameState) && !(_tutorial && _tutorial->IsTutorialFinished());
}

bool GameController::IsTutorialPuzzle() const { return GameTutorial::IsTutorialState(_puzzleGameState); }

void GameController::StartTutorialAnalytics() {
    if (!GameTutorial::IsTutorialState(_puzzleGameState)) return;
    MonitoringActions::ActionTutorialStart();
    MonitoringActions::EventActionTutorialStartCompleted(MonitoringActions::ACTION_TUTORIAL_STATE_STARTED);
    if (buttonsHolder) buttonsHolder->SetActive(false);
}

void GameController::FinishTutorialAnalytics() {
    if (!GameTutorial::IsTutorialState(_puzzleGameState)) return;
    MonitoringActions::ActionTutorialEnd();
    MonitoringActions::EventActionTutorialStartCompleted(MonitoringActions::ACTION_TUTORIAL_STATE_COMPLETED);
}

void GameController::SetupTutorial() {
    if (!_tutorial || !puzzle) return;
    _tutorial->CreateTutorialHelpPuzzles(*puzzle, _piecesListUI.Get());
}

void GameController::TutorialReleasePiece() {
    if (_tutorial) _tutorial->TutorialReleasePiece();
}

void GameController::TutorialReturnPiece() {
    if (!_tutorial || !IsTutorialRunning()) return;
    if (_puzzleGameState == PuzzleGameState::TutorialLight) MonitoringActions::EventReturnPiece(_tutorial->PieceCountReturn());
    if (!_tutorial->TutorialReturnPiece()) return;
    // The buttons come back, but not the ones that would change how the tutorial's tray works.
    if (buttonsHolder) buttonsHolder->SetActive(true);
    if (_filtrationBtn) _filtrationBtn->GetGameObject().SetActive(false);
    if (_switchBtn) _switchBtn->GetGameObject().SetActive(false);
}

void GameController::TutorialDropPiece(PuzzlePiece& piece) {
    if (_tutorial) _tutorial->TutorialDropPiece(piece);
}

}  // namespace jigsaw
