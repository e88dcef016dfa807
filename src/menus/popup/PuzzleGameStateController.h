// The menu popup over a picture with a game in progress: continue it or start it anew. It also opens
// the difficulty panel for a new game and the category and collection detail panels, and on the menu's
// start routes a restart requested by the game. A started puzzle is only ever replaced through "New
// game" and then the difficulty panel's play button; every other way out leaves its save alone.
// Tappable: ContinueButton, NewGameButton, ContinueCloseButton, BackPanel (the dimmer).
#pragma once

#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class GameObject;
class GenerationNewOrUpdatePuzzle;
class Image;
class LoadingImageController;
class PopupAnimation;
class RectTransform;
class SelectionPanel;
class Transform;
class UnlockPuzzleScreen;

class PuzzleGameStateController : public Component {
public:
    // Builds the popup with its dimmed back panel over parent, hidden, and the difficulty panel.
    static PuzzleGameStateController& Build(Transform& parent);

    struct Views {
        Ref<GameObject> popup;      // the dialog (back panel and card), animated
        Ref<GameObject> backPanel;  // the dimmer; a tap on it closes the popup
        Ref<RectTransform> card;
        Ref<GameObject> thumbnailFrame;  // over the medallion when the picture's preview is at hand
        Ref<Image> thumbnail;
        Ref<PopupAnimation> animation;
        Ref<Button> continueButton;
        Ref<Button> newGameButton;
        Ref<Button> closeButton;
        Ref<GenerationNewOrUpdatePuzzle> difficultyPanel;
    };
    void Setup(const Views& views);
    // Panels the menu builds elsewhere; each one not given is looked up in the scene when needed.
    void SetLoading(LoadingImageController* loading);
    void SetDetailPanels(SelectionPanel* categoryDetails, SelectionPanel* collectionDetails, GameObject* myPuzzles);

    void ShowPanel();
    void ShowPanelNewGame();
    void ShowCategoryDetailsPanel();
    void ShowCollectionDetailsPanel();
    void ShowCollectionDetailsMyPuzzlePanel();
    void DisableMyPuzzles();
    // The popup is on screen.
    bool IsShown() const;
    void HidePanel();

    GenerationNewOrUpdatePuzzle* DifficultyPanel() const { return _views.difficultyPanel.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Continue();
    void ShowThumbnail();
    void RouteRestart();
    void ShowDetails(SelectionPanel* panel, bool selectionStored);
    SelectionPanel* CategoryDetails();
    SelectionPanel* CollectionDetails();
    LoadingImageController* Loading();
    bool IsLoading();
    UnlockPuzzleScreen* UnlockScreen() const;

    Views _views;
    Ref<LoadingImageController> _loading;
    Ref<SelectionPanel> _categoryDetails;
    Ref<SelectionPanel> _collectionDetails;
    Ref<GameObject> _myPuzzles;
    ButtonBindings _bindings;
};

}  // namespace jigsaw
