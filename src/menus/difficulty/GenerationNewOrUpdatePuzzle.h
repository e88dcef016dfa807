// The difficulty panel: the chosen picture, six sizes from 4 x 4 to 14 x 14 with their rewards, the
// rotation switch and the play button. It starts fetching the full-size picture as soon as it opens, so
// the play button answers quickly, and leaves the choices in the preference store for the loading
// pipeline and the game. Tappable: DifficultyBackButton, Difficulty_4 ... Difficulty_14, RotationToggle,
// PlayButton.
#pragma once

#include <string>
#include <vector>

#include "board/PuzzleGenerationRules.h"
#include "content/config/EconomyConfig.h"
#include "menus/difficulty/DifficultyPanelControls.h"
#include "gameplay/screens/ButtonBindings.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class GameObject;
class LoadingImageController;
class Transform;

// One cell of the size list.
struct ItemData {
    int Index = 0;         // 1 to 6
    int RewardAmount = 0;  // coins for finishing it
    int Rows = 0;          // pieces per side: the difficulty stored and played
    PuzzleGridSize Grid;   // the board of the picture at that difficulty (12 x 9 for 4:3 at 10)
    std::string Message;   // the number of pieces, as shown

    // The six sizes with the rewards of this economy, for a picture of width x height (0 x 0: square).
    static std::vector<ItemData> Build(const EconomyConfig& economy, int width = 0, int height = 0);
};

class GenerationNewOrUpdatePuzzle : public Component {
public:
    // Builds the panel stretched over parent, hidden.
    static GenerationNewOrUpdatePuzzle& Build(Transform& parent);

    // Raised whenever the panel is hidden.
    static inline Event<> OnGenerationPanelClosed;

    void Setup(const DifficultyPanelControls& controls);
    // The picture list the panel covers: hidden while it is open, shown again when it closes.
    void SetPuzzleList(GameObject* list) { _puzzleList = list; }
    // The menu's loading pipeline; looked up in the scene when not set.
    void SetLoading(LoadingImageController* loading);

    // Prepares the panel for the picture in "SELECTED_SPRITE"; show it afterwards.
    void LoadPanel();
    void OnSelectionChanged(int index);
    void ChangeRotation(bool isOn);
    // The back button: also cancels the full-size download and any running generation.
    void Back();
    // The back key, which raises the cancel itself.
    void ClosePanel();
    void OnOpenPanel();
    bool IsShown() const;

    const std::vector<ItemData>& Items() const { return _items; }
    int SelectedIndex() const { return _selectedIndex; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play();
    void Hide();
    void ShowList(bool shown);
    void FillCells();
    void MarkSelected(int index);
    void ShowGrid(int index);
    void ShowPicture(const TexturePtr& picture);
    // The cells' piece counts and the grid previews for the picture's shape, as far as it is known:
    // the player's own pictures are listed with their size; others show it once a picture arrives.
    void UseShape(int width, int height);
    LoadingImageController* Loading();

    DifficultyPanelControls _c;
    Ref<GameObject> _puzzleList;
    Ref<LoadingImageController> _loading;
    std::vector<ItemData> _items;
    std::vector<TexturePtr> puzzleGrids;
    std::string _pictureId;
    int _pictureWidth = 0;
    int _pictureHeight = 0;
    int _selectedIndex = -1;
    int _listListener = 0;
    int _rotationListener = 0;
    ButtonBindings _bindings;
};

}  // namespace jigsaw
