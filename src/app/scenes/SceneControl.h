// The back key, for the life of the process: closes the shop in any scene; in the menu it closes the
// top-most open popup or panel in a fixed order, returns from the categories, my-puzzles or
// collections tab to the first tab, and quits on the first tab. Does nothing while input is blocked.
// Panels are found by their marker types after each scene load, and again when a reference is gone.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

class BackPanel;
class CategoriesDetailPanel;
class CategoriesPanel;
class CollectionsDetailPanel;
class CollectionsPanel;
class ContinuePanel;
class GenerationNewOrUpdatePuzzle;
class MenuBottomPanel;
class MyPuzzlesPanel;
class NoInternetConnectionScreen;
class PuzzleGameStateController;
class Scene;
class SettingsManager;
class ShopScreen;
class UnlockCollectionPanel;
class UnlockPuzzlePanel;
class WelcomePanel;

class SceneControl : public Component {
public:
    // Made once in the persistent scene.
    static SceneControl& Install();

    std::string sceneName;
    bool blockInput = false;

    // One back-key press, as the frame would handle it.
    void OnBack();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnSceneLoaded(Scene& scene);
    Task<> RefreshMenuReferences();
    void OnBlockInput(bool block);
    // The bus is made by the first scene that needs it; listen to it once it is there.
    void FollowBus();
    template <class T>
    T* Found(Ref<T>& ref);
    bool CloseMenuPopup();
    bool CloseMenuPanel();

    Ref<ShopScreen> _shopScreen;
    Ref<WelcomePanel> _welcomePanel;
    Ref<NoInternetConnectionScreen> _noInternet;
    Ref<GenerationNewOrUpdatePuzzle> _difficultyPanel;
    Ref<SettingsManager> _settingsPanel;
    Ref<CategoriesDetailPanel> _categoryDetails;
    Ref<CollectionsDetailPanel> _collectionDetails;
    Ref<CategoriesPanel> _categories;
    Ref<MyPuzzlesPanel> _myPuzzles;
    Ref<CollectionsPanel> _collections;
    Ref<MenuBottomPanel> _bottomMenu;
    Ref<ContinuePanel> _continuePanel;
    Ref<PuzzleGameStateController> _continueController;
    Ref<BackPanel> _backPanel;
    Ref<UnlockCollectionPanel> _unlockCollection;
    Ref<UnlockPuzzlePanel> _unlockPuzzle;
    Ref<class EventDispatchController> _bus;
};

}  // namespace jigsaw
