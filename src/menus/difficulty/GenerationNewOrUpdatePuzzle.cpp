/*
 * Runs the difficulty panel, from showing the chosen picture to handing over to the loading
 * pipeline. Build makes it hidden, OnEnable connects the controls at each showing and OnDisable
 * releases them. LoadPanel fills it for the picture named by Constants::SelectedSprite(), and
 * UseShape works out boards and grids from that picture's proportions, again when the full picture
 * arrives. The chosen size and the rotation switch are written to the preference store as they
 * change, so Play has nothing to pass on.
 */
#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"

#include <string>

#include "content/mypictures/MyPicturesLibrary.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "core/EventDispatchController.h"
#include "economy/ads/AdsShower.h"
#include "gameplay/win/PictureCreditLine.h"
#include "economy/coins/CoinUnlock.h"
#include "menus/difficulty/DifficultyPanelViews.h"
#include "menus/loading/LoadingImageController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/lists/SnappingList.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"

namespace jigsaw {

namespace {

PreferenceStore& Store() { return PreferenceStore::Main(); }

// Rotation is remembered for each picture separately.
std::string RotationKey(const std::string& id) { return "rotation_" + id; }

}  // namespace

std::vector<ItemData> ItemData::Build(const EconomyConfig& economy, int width, int height) {
    std::vector<ItemData> items;
    items.reserve(DifficultyPanelViews::CellCount);
    for (int i = 1; i <= DifficultyPanelViews::CellCount; ++i) {
        ItemData item;
        item.Index = i;
        // The smallest size pays the base reward alone and each further size adds one extra: the
        // third, with 8 rows, pays the base plus two extras.
        item.RewardAmount = economy.StartPuzzleCompleteReward + economy.PuzzleCompleteExtraReward * (i - 1);
        item.Rows = 2 * i + 2;
        item.Grid = PuzzleGenerationRules::GridFor(item.Rows, width, height);
        // The count comes from the grid cut for this picture, not from Rows squared, as a picture
        // that isn't square can get a different number of columns and rows.
        item.Message = std::to_string(item.Grid.Count());
        items.push_back(std::move(item));
    }
    return items;
}

GenerationNewOrUpdatePuzzle& GenerationNewOrUpdatePuzzle::Build(Transform& parent) {
    DifficultyPanelControls controls;
    GameObject& root = DifficultyPanelViews::Build(parent, controls);
    // Hidden before the component arrives: it binds its controls when shown, and hiding it now would
    // report a close that never happened.
    root.SetActive(false);
    auto& panel = root.AddComponent<GenerationNewOrUpdatePuzzle>();
    // Must come before the panel is first shown, because OnEnable connects whatever controls it
    // finds in _c.
    panel.Setup(controls);
    return panel;
}

void GenerationNewOrUpdatePuzzle::Setup(const DifficultyPanelControls& controls) {
    _c = controls;
    puzzleGrids.clear();
    // Square grids stand in until UseShape knows the picture's proportions.
    for (int i = 1; i <= DifficultyPanelViews::CellCount; ++i) puzzleGrids.push_back(DifficultyPanelViews::GridSprite(2 * i + 2));
    for (size_t i = 0; i < _c.cells.size(); ++i) {
        // Scripts pick a size by its pieces per side.
        if (_c.cells[i].button) _c.cells[i].button->GetGameObject().SetName("Difficulty_" + std::to_string(2 * i + 4));
    }
}

void GenerationNewOrUpdatePuzzle::SetLoading(LoadingImageController* loading) {
    _loading = loading;
    // Called for its side effect: it gives the pipeline the play button at once, not at the first
    // use.
    Loading();
}

LoadingImageController* GenerationNewOrUpdatePuzzle::Loading() {
    // Searched for only while none is known, so a pipeline passed to SetLoading wins over the
    // search.
    if (!_loading) _loading = FindObjectOfType<LoadingImageController>(true);
    // The play button is the pipeline's own: locked while a run is on, so one tap starts one game.
    if (_loading && !_loading->button) _loading->button = _c.playButton;
    return _loading.Get();
}

void GenerationNewOrUpdatePuzzle::Start() {
    if (_c.gridPreview) _c.gridPreview->GetGameObject().SetActive(UserDataStorage::IsGridMaskOnStartEnabled());
    if (AdsShower* ads = AdsShower::Instance()) {
        ads->LoadAd(AdType::Interstitial);
        ads->LoadAd(AdType::Banner);
    }
    if (_c.rewardCaption) _c.rewardCaption->SetActive(UserDataStorage::IsCoinsEnabled());
    if (_c.rotationRow) _c.rotationRow->SetActive(UserDataStorage::IsRotationEnabled());
    // A negative index means nothing has been chosen yet. Otherwise a choice made before Start is
    // kept.
    ShowGrid(_selectedIndex < 0 ? 0 : _selectedIndex);
}

void GenerationNewOrUpdatePuzzle::OnEnable() {
    // The picture list is hidden for as long as the panel is shown; Back and ClosePanel bring it
    // back.
    OnOpenPanel();
    _bindings.Add(_c.backButton, *this, &GenerationNewOrUpdatePuzzle::Back);
    _bindings.Add(_c.playButton, *this, &GenerationNewOrUpdatePuzzle::Play);
    for (size_t i = 0; i < _c.cells.size(); ++i) {
        // The lambda needs its own copy of the index, as the loop variable is gone by the time of
        // a tap.
        const int index = static_cast<int>(i);
        _bindings.Add(_c.cells[i].button, *this, [this, index] {
            // A tap picks the size at once; the list glides to it meanwhile.
            if (_c.list) _c.list->SnapTo(index);
            // The list may report the same index too. That is harmless, as a repeat only writes
            // the same values again.
            OnSelectionChanged(index);
        });
    }
    // The listeners hold a Ref and test it, so a call that comes after the panel is gone does
    // nothing.
    Ref<GenerationNewOrUpdatePuzzle> self(this);
    if (_c.list) {
        _listListener = _c.list->onSelectedChanged.AddListener([self](int index) {
            if (self) self->OnSelectionChanged(index);
        });
    }
    if (_c.rotationToggle) {
        _rotationListener = _c.rotationToggle->onValueChanged.AddListener([self](bool on) {
            if (self) self->ChangeRotation(on);
        });
    }
}

void GenerationNewOrUpdatePuzzle::OnDisable() {
    // Undoes what OnEnable connected. Without this, every reopening would add another set and one
    // tap would act several times.
    _bindings.Clear();
    if (_c.list) _c.list->onSelectedChanged.RemoveListener(_listListener);
    if (_c.rotationToggle) _c.rotationToggle->onValueChanged.RemoveListener(_rotationListener);
    _listListener = _rotationListener = 0;
    // Sent from here and not from the buttons, so Back and ClosePanel both report the closing.
    OnGenerationPanelClosed.Invoke();
}

void GenerationNewOrUpdatePuzzle::LoadPanel() {
    _pictureId = Constants::SelectedSprite();
    if (_c.creditLine) _c.creditLine->Show(_pictureId);
    // The full picture when it is in memory already, else the small preview (or none for now).
    TexturePtr picture;
    if (TexturesController* textures = TexturesController::Instance()) {
        picture = textures->TryLoadTexture(_pictureId, true);
        if (!picture) picture = textures->TryLoadTexture(_pictureId, false);
    }
    ShowPicture(picture);
    // One of the player's own pictures uses the size stored in the library, others that of the
    // loaded texture. With neither, the size stays 0 x 0 until the full picture arrives.
    _pictureWidth = _pictureHeight = 0;
    if (const MyPicture* own = MyPicturesLibrary::Shared().Find(_pictureId)) {
        _pictureWidth = own->Width;
        _pictureHeight = own->Height;
    } else if (picture) {
        _pictureWidth = picture->Width();
        _pictureHeight = picture->Height();
    }

    if (LoadingImageController* loading = Loading()) {
        Ref<GenerationNewOrUpdatePuzzle> self(this);
        // Copied because _pictureId may have moved on to another picture when the callback runs.
        const std::string id = _pictureId;
        loading->LoadNewBigImagePuzzleAsync([self, id](bool prepared) {
            // A later opening for another picture owns the preview by now.
            if (!prepared || !self || self->_pictureId != id) return;
            TexturesController* t = TexturesController::Instance();
            if (TexturePtr big = t ? t->TryLoadTexture(id, true) : nullptr) {
                self->ShowPicture(big);
                self->UseShape(big->Width(), big->Height());
            }
        });
    } else {
        Log::Warning("GenerationNewOrUpdatePuzzle: no loading pipeline in the scene for {}", _pictureId);
    }

    // Reads the fields, not local copies: if the callback above has already run, the full
    // picture's size is in them and is kept.
    UseShape(_pictureWidth, _pictureHeight);
    if (_c.rotationToggle) {
        const bool on = Store().GetInt(RotationKey(_pictureId), 0) == 1;
        // Set without notifying, because this only shows the stored value and ChangeRotation would
        // write it back. The "off" text therefore has to be updated by hand.
        _c.rotationToggle->SetIsOnWithoutNotify(on);
        if (_c.rotationOffIndicator) _c.rotationOffIndicator->SetActive(!on);
    }
    // Every opening starts from the smallest size, whatever was chosen before.
    if (_c.list) _c.list->SnapTo(0, false);
    // Needs the items made by UseShape, since an index is ignored while the list is empty. It is
    // called directly so as not to depend on the list reporting a move to 0.
    OnSelectionChanged(0);
}

void GenerationNewOrUpdatePuzzle::UseShape(int width, int height) {
    _pictureWidth = width;
    _pictureHeight = height;
    _items = ItemData::Build(CoinUnlock::CurrentEconomy(), width, height);
    puzzleGrids.clear();
    for (const ItemData& item : _items) {
        const bool square = item.Grid.cols == item.Grid.rows;
        // Square boards share the cached textures. Others are drawn anew for this picture's
        // proportions, in the same order as the items.
        puzzleGrids.push_back(square ? DifficultyPanelViews::GridSprite(item.Rows)
                                     : DifficultyPanelViews::GridSprite(item.Grid.cols, item.Grid.rows, width, height));
    }
    FillCells();
    // On the first opening nothing is selected yet, and LoadPanel picks the first size afterwards.
    // When the full picture arrives later, this swaps the grid under the player's current choice.
    if (_selectedIndex >= 0) ShowGrid(_selectedIndex);
}

void GenerationNewOrUpdatePuzzle::FillCells() {
    const bool coins = UserDataStorage::IsCoinsEnabled();
    // Stops at the shorter of the two lists, so a cell without an item keeps its old text.
    for (size_t i = 0; i < _c.cells.size() && i < _items.size(); ++i) {
        DifficultyCellView& cell = _c.cells[i];
        const ItemData& item = _items[i];
        if (cell.pieces) cell.pieces->SetText(item.Message);
        if (cell.reward) cell.reward->SetText(std::to_string(item.RewardAmount));
        if (cell.rewardRow) cell.rewardRow->SetActive(coins);
    }
    if (_c.rewardCaption) _c.rewardCaption->SetActive(coins);
}

void GenerationNewOrUpdatePuzzle::OnSelectionChanged(int index) {
    if (index < 0 || index >= static_cast<int>(_items.size())) return;
    _selectedIndex = index;
    // Stores the pieces per side, not the position in the list: index 2 is saved as 8.
    Store().SetInt(Constants::SELECTED_DIFFICULT_IN_LIST, _items[static_cast<size_t>(index)].Rows);
    ShowGrid(index);
    MarkSelected(index);
}

void GenerationNewOrUpdatePuzzle::MarkSelected(int index) {
    const UiPalette& p = UiSkin::Get().palette;
    // Repaints all the cells, so the one selected before returns to its plain colours without
    // being remembered.
    for (size_t i = 0; i < _c.cells.size(); ++i) {
        const bool selected = static_cast<int>(i) == index;
        DifficultyCellView& cell = _c.cells[i];
        if (cell.face) cell.face->SetColor(selected ? p.primary : p.surface);
        if (cell.pieces) cell.pieces->SetColor(selected ? p.textOnPrimary : p.textPrimary);
        if (cell.caption) cell.caption->SetColor(selected ? p.textOnPrimary.WithAlpha(0.85f) : p.textSecondary);
        if (cell.reward) cell.reward->SetColor(selected ? p.textOnPrimary : p.textPrimary);
    }
}

void GenerationNewOrUpdatePuzzle::ShowGrid(int index) {
    if (!_c.gridPreview || index < 0 || index >= static_cast<int>(puzzleGrids.size())) return;
    _c.gridPreview->SetTexture(puzzleGrids[static_cast<size_t>(index)]);
}

void GenerationNewOrUpdatePuzzle::ShowPicture(const TexturePtr& picture) {
    if (!_c.preview) return;
    // With no picture the old texture stays on the preview, but the object is hidden below and the
    // placeholder takes its place.
    if (picture) _c.preview->SetTexture(picture);
    _c.preview->GetGameObject().SetActive(picture != nullptr);
    if (_c.previewPlaceholder) _c.previewPlaceholder->SetActive(picture == nullptr);
}

void GenerationNewOrUpdatePuzzle::ChangeRotation(bool isOn) {
    // With rotation turned off in the settings, neither the stored value nor the "off" text
    // changes.
    if (!UserDataStorage::IsRotationEnabled()) return;
    Store().SetInt(RotationKey(Constants::SelectedSprite()), isOn ? 1 : 0);
    if (_c.rotationOffIndicator) _c.rotationOffIndicator->SetActive(!isOn);
}

void GenerationNewOrUpdatePuzzle::Play() {
    LoadingImageController* loading = Loading();
    if (loading == nullptr) {
        Log::Warning("GenerationNewOrUpdatePuzzle: no loading pipeline to start {}", _pictureId);
        return;
    }
    // By now the store already holds the size and any change of the rotation switch.
    loading->LoadButton();
}

void GenerationNewOrUpdatePuzzle::Back() {
    // The list returns first, then the closing is announced while the panel is still active, and
    // hiding comes last because it runs OnDisable. ClosePanel does the same without the
    // announcement on the bus.
    ShowList(true);
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnCloseGenerationNewOrUpdatePuzzle();
    Hide();
}

void GenerationNewOrUpdatePuzzle::ClosePanel() {
    ShowList(true);
    Hide();
}

void GenerationNewOrUpdatePuzzle::OnOpenPanel() { ShowList(false); }

void GenerationNewOrUpdatePuzzle::ShowList(bool shown) {
    // A panel that was given no list works without one.
    if (_puzzleList) _puzzleList->SetActive(shown);
}

void GenerationNewOrUpdatePuzzle::Hide() { GetGameObject().SetActive(false); }

bool GenerationNewOrUpdatePuzzle::IsShown() const { return GetGameObject().IsActiveSelf(); }

}  // namespace jigsaw
