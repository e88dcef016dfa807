/*
 * Turns a back press into at most one action: closing something, changing tab or quitting. A scene
 * load clears the input block and refills cached references; Update then polls the key, and OnBack
 * walks the choices until one applies. Found searches again for an empty reference, so a press
 * works even while RefreshMenuReferences is still spreading its searches over frames. The blocked
 * state arrives through the event bus, whose current instance FollowBus keeps the component
 * subscribed to.
 */
#include "app/scenes/SceneControl.h"

#include "core/EventDispatchController.h"
#include "core/GameConstants.h"
#include "core/PopupAnimation.h"
#include "economy/coins/ShopScreen.h"
#include "gameplay/screens/NoInternetConnectionScreen.h"
#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"
#include "menus/popup/PuzzleGameStateController.h"
#include "menus/settings/SettingsManager.h"
#include "menus/shell/CategoriesDetailPanel.h"
#include "menus/shell/MenuPanels.h"
#include "menus/shell/TabGroup.h"
#include "menus/shell/WelcomePanel.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/TaskHandle.h"

namespace jigsaw {

namespace {

// Accepts null, so the result of Found can be passed straight in.
template <class T>
bool IsOpen(const T* panel) {
    return panel != nullptr && panel->GetGameObject().IsActiveInHierarchy();
}

template <class T>
void HideObject(T& panel) {
    panel.GetGameObject().SetActive(false);
}

// A popup with the shared animation leaves the way it came.
void HidePopup(Component& popup) {
    if (PopupAnimation* animation = popup.GetComponent<PopupAnimation>()) animation->Hide();
    else popup.GetGameObject().SetActive(false);
}

}  // namespace

SceneControl& SceneControl::Install() {
    // Repeated calls share one component; a second one would handle the same key press again.
    if (SceneControl* existing = FindObjectOfType<SceneControl>()) return *existing;
    GameObject& object = SceneManager::Get().PersistentScene().CreateGameObject("SceneControl");
    return object.AddComponent<SceneControl>();
}

void SceneControl::OnEnable() {
    SceneManager::Get().SceneLoaded.Add(this, &SceneControl::OnSceneLoaded);
    FollowBus();
}

void SceneControl::OnDisable() {
    SceneManager::Get().SceneLoaded.Remove(this, &SceneControl::OnSceneLoaded);
    if (_bus) _bus->OnBlockInput.Remove(this, &SceneControl::OnBlockInput);
    // Forgetting the bus lets a later OnEnable subscribe again. With the old reference kept,
    // FollowBus would see no change and return early.
    _bus = nullptr;
}

void SceneControl::FollowBus() {
    EventDispatchController* bus = EventDispatchController::Instance();
    // Update comes through here every frame, so an unchanged bus must return before Add, or the
    // handler would be registered again and again.
    if (bus == _bus.Get()) return;
    if (_bus) _bus->OnBlockInput.Remove(this, &SceneControl::OnBlockInput);
    _bus = bus;
    if (bus != nullptr) bus->OnBlockInput.Add(this, &SceneControl::OnBlockInput);
}

void SceneControl::OnBlockInput(bool block) { blockInput = block; }

void SceneControl::OnSceneLoaded(Scene& scene) {
    sceneName = scene.Name();
    // A block left by the scene that went (a win animation cut short) must not lock the next one.
    blockInput = false;
    FollowBus();
    // Searched for in every scene, because OnBack tries the shop before it checks for the menu.
    _shopScreen = FindObjectOfType<ShopScreen>(true);
    if (sceneName == GameConstants::MenuSceneName) StartTask(RefreshMenuReferences());
}

// One a frame, so a scene load does not pay for every search at once.
Task<> SceneControl::RefreshMenuReferences() {
    _noInternet = FindObjectOfType<NoInternetConnectionScreen>(true);
    co_await NextFrame();
    _difficultyPanel = FindObjectOfType<GenerationNewOrUpdatePuzzle>(true);
    co_await NextFrame();
    _settingsPanel = FindObjectOfType<SettingsManager>(true);
    co_await NextFrame();
    _categoryDetails = FindObjectOfType<CategoriesDetailPanel>(true);
    co_await NextFrame();
    _collectionDetails = FindObjectOfType<CollectionsDetailPanel>(true);
    co_await NextFrame();
    _categories = FindObjectOfType<CategoriesPanel>(true);
    co_await NextFrame();
    _myPuzzles = FindObjectOfType<MyPuzzlesPanel>(true);
    co_await NextFrame();
    _collections = FindObjectOfType<CollectionsPanel>(true);
    co_await NextFrame();
    _bottomMenu = FindObjectOfType<MenuBottomPanel>(true);
    co_await NextFrame();
    // This pair shares a frame because CloseMenuPanel treats the two as one popup.
    _continuePanel = FindObjectOfType<ContinuePanel>(true);
    _continueController = FindObjectOfType<PuzzleGameStateController>(true);
    co_await NextFrame();
    _backPanel = FindObjectOfType<BackPanel>(true);
    co_await NextFrame();
    _welcomePanel = FindObjectOfType<WelcomePanel>(true);
    co_await NextFrame();
    _unlockCollection = FindObjectOfType<UnlockCollectionPanel>(true);
    co_await NextFrame();
    _unlockPuzzle = FindObjectOfType<UnlockPuzzlePanel>(true);
}

// Returns null when the search finds nothing, so callers must check. The reference then stays
// empty and the next call searches again.
template <class T>
T* SceneControl::Found(Ref<T>& ref) {
    if (!ref) ref = FindObjectOfType<T>(true);
    return ref.Get();
}

void SceneControl::Update() {
    FollowBus();
    if (blockInput || !Input::BackPressed()) return;
    OnBack();
}

void SceneControl::OnBack() {
    // Update has tested this already, but OnBack is public and can be called directly.
    if (blockInput) return;
    if (ShopScreen* shop = Found(_shopScreen); IsOpen(shop) && shop->IsShown()) {
        shop->ClosePopup();
        return;
    }
    if (SceneManager::Get().ActiveScene().Name() != GameConstants::MenuSceneName) return;
    // The short circuit keeps one press to one closure: panels are tried when no popup was closed.
    if (CloseMenuPopup() || CloseMenuPanel()) return;
    const bool otherTab = IsOpen(Found(_categories)) || IsOpen(Found(_myPuzzles)) || IsOpen(Found(_collections));
    MenuBottomPanel* bottom = Found(_bottomMenu);
    if (otherTab && bottom != nullptr && bottom->tabGroup) {
        bottom->tabGroup->GoToFirstTab();
        return;
    }
    Log::Info("SceneControl: back on the first tab, quitting");
    Input::RequestQuit();
}

// The order of the tests is the closing priority, and true means that the press has been used up.
// With both the welcome panel and the difficulty panel up, the first press hides the welcome panel
// and the second closes the difficulty panel.
bool SceneControl::CloseMenuPopup() {
    if (WelcomePanel* welcome = Found(_welcomePanel); IsOpen(welcome)) {
        welcome->Hide();
        return true;
    }
    if (NoInternetConnectionScreen* screen = Found(_noInternet); IsOpen(screen)) {
        HidePopup(*screen);
        return true;
    }
    if (UnlockPuzzlePanel* unlock = Found(_unlockPuzzle); IsOpen(unlock)) {
        HideObject(*unlock);
        return true;
    }
    if (UnlockCollectionPanel* unlock = Found(_unlockCollection); IsOpen(unlock)) {
        HideObject(*unlock);
        return true;
    }
    if (GenerationNewOrUpdatePuzzle* difficulty = Found(_difficultyPanel); difficulty != nullptr && difficulty->IsShown()) {
        difficulty->ClosePanel();
        // Listeners on the bus are told as well, since closing the panel here bypasses its own
        // controls.
        if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnCloseGenerationNewOrUpdatePuzzle();
        return true;
    }
    return false;
}

bool SceneControl::CloseMenuPanel() {
    if (SettingsManager* settings = Found(_settingsPanel); settings != nullptr && settings->IsShown()) {
        settings->ClosePanel();
        return true;
    }
    if (CategoriesDetailPanel* details = Found(_categoryDetails); IsOpen(details)) {
        details->Hide();
        return true;
    }
    if (CollectionsDetailPanel* details = Found(_collectionDetails); IsOpen(details)) {
        HideObject(*details);
        return true;
    }
    PuzzleGameStateController* popup = Found(_continueController);
    ContinuePanel* marker = Found(_continuePanel);
    // Read before anything is hidden, because it also picks the way to close: the controller's
    // HidePanel when its popup is shown, otherwise switching off the marker object.
    const bool popupShown = popup != nullptr && popup->IsShown();
    if (popupShown || IsOpen(marker)) {
        if (popupShown) popup->HidePanel();
        else HideObject(*marker);
        // The back panel goes with the popup; left open, it would stay behind with nothing over
        // it.
        if (BackPanel* back = Found(_backPanel); IsOpen(back)) HideObject(*back);
        return true;
    }
    return false;
}

}  // namespace jigsaw
