/*
 * Builds a menu scene around the picture pipeline and drives it by object name. The constructor
 * puts the event bus in the persistent scene; EnterMenu then creates the camera, generator and
 * canvas and fills the references that the accessors dereference, so it has to run before them.
 * Lookups search below the canvas, and taps become injected mouse input.
 */
#include "menus/popup/MenuFlowFixture.h"

#include "app/scenes/GameScenes.h"
#include "core/EventDispatchController.h"
#include "core/GameConstants.h"
#include "economy/coins/UnlockPuzzleScreen.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/skin/UiFactory.h"
#include "support/ui/FindUnder.h"

namespace jigsaw::test {

MenuFlowFixture::MenuFlowFixture() {
    GameScenes::forcedUseList = false;
    // The bus first, so the picture cache finds it when it is enabled.
    SceneManager::Get().PersistentScene().CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
    AddTexturesController();
}

void MenuFlowFixture::EnterMenu() {
    // Registered before the menu loads, so the scene can be opened from the menu's first frames
    // on. The count rises for the stub too.
    SceneManager::Get().RegisterScene(GameConstants::GamePlaySceneName, [this](Scene& scene) {
        ++gameSceneBuilds;
        if (!stubGameScene) BuildPuzzleScene(scene);
    });
    menu = &engine.Load(GameConstants::MenuSceneName, [this](Scene& scene) {
        // Taps reach the canvas through the scene's camera, as in the menu.
        GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject.AddComponent<Camera>();
        AddGenerator(scene);
        Transform& root = UiFactory::ScreenCanvas(scene, "MainCanvas", 100).GetTransform();
        if (withUnlockScreen) unlock = &UnlockPuzzleScreen::Build(root, nullptr);
        popup = &PuzzleGameStateController::Build(root);
        loading = &LoadingImageController::Build(root);
    });
    Step(2);
}

GameObject* MenuFlowFixture::FindUi(const std::string& name) const {
    GameObject* canvas = menu != nullptr ? menu->Find("MainCanvas") : nullptr;
    // Before EnterMenu there is no menu, so the lookup gives null instead of failing.
    return canvas != nullptr ? FindUnder(canvas->GetTransform(), name) : nullptr;
}

bool MenuFlowFixture::IsShown(const std::string& name) const {
    const GameObject* go = FindUi(name);
    // Checks the whole hierarchy: an active object under a hidden parent counts as hidden.
    return go != nullptr && go->IsActiveInHierarchy();
}

bool MenuFlowFixture::Tap(const std::string& name) {
    GameObject* go = FindUi(name);
    if (go == nullptr || !go->IsActiveInHierarchy()) return false;
    TapScreen(RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(go->GetTransform())));
    return true;
}

void MenuFlowFixture::TapScreen(Vector2 p) {
    // Press and release get a frame each, so the input system sees two separate changes.
    engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
    engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
}

void MenuFlowFixture::BackKeyOnDifficultyPanel() {
    Difficulty().ClosePanel();
    // The panel is closed first; without a bus the cancel is skipped.
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnCloseGenerationNewOrUpdatePuzzle();
}

}  // namespace jigsaw::test
