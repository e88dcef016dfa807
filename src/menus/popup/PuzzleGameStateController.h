// The menu popup over a picture with a game in progress: continue it or start it anew. It also opens
// the difficulty panel for a new game and the category and collection detail panels, and on the menu's
// start routes a restart requested by the game.
#pragma once

#include "platform/scene/Component.h"

namespace jigsaw {

class Transform;

class PuzzleGameStateController : public Component {
public:
    // Builds the popup with its dimmed back panel over parent, hidden, and the difficulty panel.
    static PuzzleGameStateController& Build(Transform& parent);

    void ShowPanel();
    void ShowPanelNewGame();
    void ShowCategoryDetailsPanel();
    void ShowCollectionDetailsPanel();
    void ShowCollectionDetailsMyPuzzlePanel();
    void DisableMyPuzzles();
    // The popup is on screen.
    bool IsShown() const;
    void HidePanel();
};

}  // namespace jigsaw
