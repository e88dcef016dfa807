// Placeholder until the popup lands.
#include "menus/popup/PuzzleGameStateController.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace jigsaw {

PuzzleGameStateController& PuzzleGameStateController::Build(Transform& parent) {
    GameObject& object = parent.GetGameObject().GetScene().CreateGameObject("ContinuePanel", &parent);
    return object.AddComponent<PuzzleGameStateController>();
}

void PuzzleGameStateController::ShowPanel() {}
void PuzzleGameStateController::ShowPanelNewGame() {}
void PuzzleGameStateController::ShowCategoryDetailsPanel() {}
void PuzzleGameStateController::ShowCollectionDetailsPanel() {}
void PuzzleGameStateController::ShowCollectionDetailsMyPuzzlePanel() {}
void PuzzleGameStateController::DisableMyPuzzles() {}
bool PuzzleGameStateController::IsShown() const { return false; }
void PuzzleGameStateController::HidePanel() {}

}  // namespace jigsaw
