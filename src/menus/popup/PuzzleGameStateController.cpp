/*
 * Builds the popup shown over a picked picture and decides which menu panel opens next. Build
 * makes the difficulty panel and the dialog, gives both to the controller as Views and enables it;
 * OnEnable then binds the buttons and Start hides the panels before following a stored restart
 * request. Which picture or collection is meant is not passed along: it is read from stored
 * selections, so a caller must store its choice before asking for a panel. Panels and the loading
 * pipeline not handed in are looked up in the scene and remembered once found.
 */
#include "menus/popup/PuzzleGameStateController.h"

#include <typeinfo>

#include "content/catalogue/PuzzleModel.h"
#include "content/store/Constants.h"
#include "content/store/OpeningPuzzleState.h"
#include "content/textures/TexturesController.h"
#include "core/PopupAnimation.h"
#include "economy/coins/CoinUnlock.h"
#include "economy/coins/UnlockPuzzleScreen.h"
#include "gameplay/screens/PopupParts.h"
#include "menus/difficulty/DifficultyPanelViews.h"
#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"
#include "menus/list/PuzzlesSelectionPanel.h"
#include "menus/loading/LoadingImageController.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

namespace {

constexpr Vector2 kCardSize{860, 860};
constexpr float kThumbnailSide = 300.0f;

// Several list panels share one class, so menuListType tells them apart. The result may be null,
// and callers test for that.
SelectionPanel* FindListPanel(const Scene& scene, MenuListType type) {
    return scene.FindObjectOfTypeWhere<PuzzlesSelectionPanel>(
        [type](const PuzzlesSelectionPanel& p) { return p.menuListType == type; });
}

// Tells whether a choice exists under key, not which one: blank text counts as no choice.
bool IsStored(std::string_view key) { return !PreferenceStore::Main().GetString(key, "").empty(); }

// Lays out the dialog and returns it hidden. The fader and view groups are filled in by
// FaderButton and Card, so both calls must come before animation.Setup dereferences them.
PuzzleGameStateController::Views BuildDialog(Transform& parent) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    PuzzleGameStateController::Views v;
    GameObject& root = PopupParts::Root(parent, "ContinueDialog");
    CanvasGroup* fader = nullptr;
    Button& back = PopupParts::FaderButton(root.GetTransform(), "BackPanel", fader);
    v.backPanel = &back.GetGameObject();
    CanvasGroup* view = nullptr;
    RectTransform& card = PopupParts::Card(root.GetTransform(), "ContinuePanel", kCardSize, view);
    PopupParts::Medallion(card, "extension", p.primary, kCardSize.y);
    RectTransform& frame = UiFactory::Panel(card, "ContinuePicture", {kThumbnailSide, kThumbnailSide}, p.surface, 44);
    // 860 * 0.5 + 20 = 450: the frame's centre sits 20 above the card's top edge, over the
    // medallion.
    frame.SetAnchoredPosition({0, kCardSize.y * 0.5f + 20});
    RectTransform& picture = UiFactory::Node(frame, "Picture");
    // A 12 unit border is left around the picture, and its corner radius of 32 is the frame's 44
    // less those 12, so the two curves run parallel.
    picture.Stretch(12, 12, 12, 12);
    auto& thumbnail = picture.GetGameObject().AddComponent<Image>();
    thumbnail.SetRaycastTarget(false);
    DifficultyPanelViews::RoundCorners(picture, 32);
    v.thumbnailFrame = &frame.GetGameObject();
    v.thumbnail = &thumbnail;
    Text& title = UiFactory::LocalizedLabel(card, "ContinueTitle", "menu_continue_title", TextStyle::Title, p.textPrimary);
    PopupParts::R(title).SetSizeDelta({760, 90});
    PopupParts::R(title).SetAnchoredPosition({0, 190});
    Text& body = UiFactory::LocalizedLabel(card, "ContinueMessage", "menu_continue_message", TextStyle::Body, p.textSecondary);
    body.SetWrapping(true);
    PopupParts::R(body).SetSizeDelta({700, 160});
    PopupParts::R(body).SetAnchoredPosition({0, 65});
    // The caption comes from the localization key, hence the blank text. With buttons 150 high at
    // -125 and -300, 175 apart, a gap of 25 remains between them.
    v.continueButton = &UiFactory::Localize(PopupParts::IconTextButton(card, "ContinueButton", "play_arrow", "",
                                                                       ButtonStyle::Success, {640, 150}, -125),
                                            "menu_continue");
    v.newGameButton = &UiFactory::Localize(
        PopupParts::IconTextButton(card, "NewGameButton", "replay", "", ButtonStyle::Secondary, {640, 150}, -300),
        "menu_new_game");
    Button& close = UiFactory::IconButton(card, "ContinueCloseButton", "close", ButtonStyle::Secondary, 96);
    PopupParts::R(close).SetAnchors({1, 1}, {1, 1});
    PopupParts::R(close).SetAnchoredPosition({-70, -70});
    v.closeButton = &close;
    auto& animation = root.AddComponent<PopupAnimation>();
    animation.Setup(card, *view, *fader);
    v.popup = &root;
    v.card = &card;
    v.animation = &animation;
    root.SetActive(false);
    return v;
}

}  // namespace

PuzzleGameStateController& PuzzleGameStateController::Build(Transform& parent) {
    GameObject& holder = parent.GetGameObject().GetScene().CreateUIObject("PuzzleGameStateController", &parent);
    PopupParts::R(holder).Stretch();
    // The difficulty panel lies under the popup; both over the picture list.
    GenerationNewOrUpdatePuzzle& difficulty = GenerationNewOrUpdatePuzzle::Build(holder.GetTransform());
    Views views = BuildDialog(holder.GetTransform());
    views.difficultyPanel = &difficulty;
    // Enabled only once it knows its buttons.
    holder.SetActive(false);
    auto& controller = holder.AddComponent<PuzzleGameStateController>();
    controller.Setup(views);
    holder.SetActive(true);
    return controller;
}

// Stores the views without binding anything: buttons are bound in OnEnable, so views set on an
// enabled controller get their taps at the next enable.
void PuzzleGameStateController::Setup(const Views& views) { _views = views; }

// Call it after Setup, because the difficulty panel that shares the pipeline is reached through
// the views.
void PuzzleGameStateController::SetLoading(LoadingImageController* loading) {
    _loading = loading;
    if (_views.difficultyPanel) _views.difficultyPanel->SetLoading(loading);
}

void PuzzleGameStateController::SetDetailPanels(SelectionPanel* categoryDetails, SelectionPanel* collectionDetails,
                                                GameObject* myPuzzles) {
    _categoryDetails = categoryDetails;
    _collectionDetails = collectionDetails;
    _myPuzzles = myPuzzles;
}

// A failed lookup is not remembered, so a pipeline that appears later is still found by the next
// call.
LoadingImageController* PuzzleGameStateController::Loading() {
    if (!_loading) _loading = FindObjectOfType<LoadingImageController>(true);
    return _loading.Get();
}

// False also when there is no pipeline, so Continue has to test for that case itself.
bool PuzzleGameStateController::IsLoading() {
    LoadingImageController* loading = Loading();
    return loading != nullptr && loading->showLoading;
}

SelectionPanel* PuzzleGameStateController::CategoryDetails() {
    if (!_categoryDetails) _categoryDetails = FindListPanel(GetGameObject().GetScene(), MenuListType::CategoriesDetail);
    return _categoryDetails.Get();
}

SelectionPanel* PuzzleGameStateController::CollectionDetails() {
    if (!_collectionDetails) _collectionDetails = FindListPanel(GetGameObject().GetScene(), MenuListType::CollectionsDetail);
    return _collectionDetails.Get();
}

// Order matters here. The panels are hidden first, since RouteRestart may open the difficulty
// panel and hiding afterwards would close it again. The unlock screen gets its callbacks before
// RouteRestart may show it, or an unlocked picture would have nowhere to go on to.
void PuzzleGameStateController::Start() {
    if (_views.difficultyPanel) _views.difficultyPanel->GetGameObject().SetActive(false);
    if (_views.popup) _views.popup->SetActive(false);
    if (SelectionPanel* panel = CategoryDetails()) panel->GetGameObject().SetActive(false);
    if (SelectionPanel* panel = CollectionDetails()) panel->GetGameObject().SetActive(false);
    // An unlocked picture goes on to its difficulty panel.
    if (UnlockPuzzleScreen* unlock = UnlockScreen()) {
        // The callbacks hold a Ref and test it instead of capturing this, because the unlock
        // screen may keep them longer than this controller lives.
        const Ref<PuzzleGameStateController> self(this);
        unlock->SetPuzzleGameStateController(
            [self] {
                if (self) self->ShowPanelNewGame();
            },
            [self] {
                if (self) self->ShowCollectionDetailsPanel();
            });
    }
    RouteRestart();
}

// typeid on a reference gives the object's run-time type, so a derived screen fails the comparison
// although a lookup by base type would accept it.
UnlockPuzzleScreen* PuzzleGameStateController::UnlockScreen() const {
    // The collection screen derives from the picture's; only the picture's own will do.
    return GetGameObject().GetScene().FindObjectOfTypeWhere<UnlockPuzzleScreen>(
        [](const UnlockPuzzleScreen& s) { return typeid(s) == typeid(UnlockPuzzleScreen); });
}

// Acts on a stored Restart and leaves other states untouched for whoever reads them. An unlocked
// picture goes straight to the difficulty panel, a locked one to the unlock screen, whose callback
// from Start leads on to the same panel.
void PuzzleGameStateController::RouteRestart() {
    if (OpeningPuzzleState::Read() != PuzzleGameState::Restart) return;
    const std::string id = Constants::SelectedSprite();
    const PuzzleModel::ModelPtr entry = PuzzleModel::GetInstance().FindByName(id);
    // The null test must come first, as IsLocked takes the entry itself. A picture the catalogue
    // does not know is treated as unlocked.
    if (!entry || !CoinUnlock::IsLocked(*entry)) {
        ShowPanelNewGame();
    } else if (UnlockPuzzleScreen* unlock = UnlockScreen()) {
        unlock->Show(entry);
    } else {
        // The request is still cleared below, so a restart that could not be routed is not tried
        // again at the next start.
        Log::Warning("PuzzleGameStateController: {} is locked and there is no unlock screen", id);
    }
    // Once: the next visit to the menu starts plainly.
    OpeningPuzzleState::Store(PuzzleGameState::None);
}

// Paired with OnDisable, which clears the bindings; without that, enabling again would add a
// second set and one tap would run its handler twice.
void PuzzleGameStateController::OnEnable() {
    _bindings.Add(_views.continueButton, *this, &PuzzleGameStateController::Continue);
    _bindings.Add(_views.newGameButton, *this, &PuzzleGameStateController::ShowPanelNewGame);
    _bindings.Add(_views.closeButton, *this, &PuzzleGameStateController::HidePanel);
    // The back panel is held as a plain object, so it must exist before its Button can be asked
    // for.
    if (_views.backPanel) _bindings.Add(_views.backPanel->GetComponent<Button>(), *this, &PuzzleGameStateController::HidePanel);
}

void PuzzleGameStateController::OnDisable() { _bindings.Clear(); }

void PuzzleGameStateController::Update() {
    // A press anywhere off the card closes the popup (a tap on the dimmer is one of them).
    if (!IsShown() || !_views.card || !Input::GetMouseButtonDown(0)) return;
    // Tests the card's rectangle alone: the part of the thumbnail that rises above the card counts
    // as outside.
    if (!RectTransformUtility::RectangleContainsScreenPoint(*_views.card, Input::MousePosition())) HidePanel();
}

// The thumbnail is refreshed before the animation starts, so the dialog does not come up with the
// picture of an earlier selection.
void PuzzleGameStateController::ShowPanel() {
    MonitoringActions::BtnMainListUnblockedPuzzleClicked();
    if (!_views.animation) return;
    ShowThumbnail();
    _views.animation->Show();
}

// Tries the texture with the flag off, then with it on if that gave nothing. When both fail the
// Image keeps its old texture, which is why the whole frame is hidden.
void PuzzleGameStateController::ShowThumbnail() {
    if (!_views.thumbnail || !_views.thumbnailFrame) return;
    const std::string id = Constants::SelectedSprite();
    TexturePtr picture;
    if (TexturesController* textures = TexturesController::Instance()) {
        picture = textures->TryLoadTexture(id, false);
        if (!picture) picture = textures->TryLoadTexture(id, true);
    }
    // Without a preview the medallion underneath stands in.
    if (picture) _views.thumbnail->SetTexture(picture);
    _views.thumbnailFrame->SetActive(picture != nullptr);
}

// Reached from the New game button, from the unlock screen and from RouteRestart; the popup is up
// in the first case and need not be in the others, hence the test. LoadPanel fills the difficulty
// panel before it becomes visible.
void PuzzleGameStateController::ShowPanelNewGame() {
    MonitoringActions::BtnMainListUnblockedPuzzleClicked();
    if (IsShown()) HidePanel();
    GenerationNewOrUpdatePuzzle* panel = _views.difficultyPanel.Get();
    if (panel == nullptr) {
        Log::Warning("PuzzleGameStateController: no difficulty panel");
        return;
    }
    panel->LoadPanel();
    panel->GetGameObject().SetActive(true);
}

// Hands over to the pipeline and leaves the popup as it is; the save is not touched here.
void PuzzleGameStateController::Continue() {
    // One run at a time: a second tap while loading would start the pipeline again.
    if (IsLoading()) return;
    LoadingImageController* loading = Loading();
    if (loading == nullptr) {
        Log::Warning("PuzzleGameStateController: no loading pipeline to continue {}", Constants::SelectedSprite());
        return;
    }
    loading->ContinueButton();
}

// One tap on the dimmer can arrive twice, from Update on the press and from the button's click, so
// a popup already inactive is left alone.
void PuzzleGameStateController::HidePanel() {
    if (_views.animation && _views.popup && _views.popup->IsActiveSelf()) _views.animation->Hide();
}

bool PuzzleGameStateController::IsShown() const { return _views.popup && _views.popup->IsActiveSelf(); }

// The panel is not told what to list: selectionStored merely confirms that a choice exists.
// Without one, or without a panel, nothing opens and no analytics are sent.
void PuzzleGameStateController::ShowDetails(SelectionPanel* panel, bool selectionStored) {
    if (panel == nullptr || !selectionStored) return;
    panel->GetGameObject().SetActive(true);
    panel->UpdateListData();
    panel->SendAnalytics();
}

void PuzzleGameStateController::ShowCategoryDetailsPanel() {
    ShowDetails(CategoryDetails(), IsStored(Constants::SELECTED_CATEGORY));
}

void PuzzleGameStateController::ShowCollectionDetailsPanel() {
    ShowDetails(CollectionDetails(), IsStored(Constants::SELECTED_COLLECTION));
}

// Takes the same steps from the same key as ShowCollectionDetailsPanel, so a change to one usually
// belongs in both.
void PuzzleGameStateController::ShowCollectionDetailsMyPuzzlePanel() {
    ShowDetails(CollectionDetails(), IsStored(Constants::SELECTED_COLLECTION));
}

// Hides the panel and remembers it; this class has no call that shows it again.
void PuzzleGameStateController::DisableMyPuzzles() {
    if (!_myPuzzles) {
        if (SelectionPanel* my = FindListPanel(GetGameObject().GetScene(), MenuListType::My)) _myPuzzles = &my->GetGameObject();
    }
    if (_myPuzzles) _myPuzzles->SetActive(false);
}

}  // namespace jigsaw
