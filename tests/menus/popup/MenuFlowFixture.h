// A headless menu scene with the popup, the difficulty panel and the loading controller as the menu
// builds them, a generator tagged for the pipeline, the picture cache and the event bus in the
// persistent scene, the real store in a temporary folder and the real "PuzzleScene" behind the play and
// continue buttons. Taps go through the engine's input path.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"
#include "menus/loading/LoadingImageController.h"
#include "menus/popup/PuzzleGameStateController.h"
#include "content/textures/TexturesController.h"
#include "platform/input/Input.h"
#include "platform/scene/Ref.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"

namespace jigsaw {
class UnlockPuzzleScreen;
}

namespace jigsaw::test {

class MenuFlowFixture {
public:
    static constexpr const char* Picture = "pic.jpg";
    static constexpr int PictureSize = 64;

    MenuFlowFixture();
    ~MenuFlowFixture();

    void HostPicture();
    void PictureInMemory();
    // Loads the menu scene; its first frames run (the popup's start routing included).
    void EnterMenu();

    void Step(int frames = 1);
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000);
    // A UI object of the menu canvas by name, shown or hidden; null when missing.
    GameObject* FindUi(const std::string& name) const;
    bool IsShown(const std::string& name) const;
    // Presses and releases at the middle of a shown UI object; false when it is missing or hidden.
    bool Tap(const std::string& name);
    void TapScreen(Vector2 screenPoint);
    // What the menu's back key does on the difficulty panel: close it, then cancel on the bus.
    void BackKeyOnDifficultyPanel();

    PuzzleGameStateController& Popup() { return *popup; }
    GenerationNewOrUpdatePuzzle& Difficulty() { return *popup->DifficultyPanel(); }
    LoadingImageController& Loading() { return *loading; }
    TexturesController& Textures() { return *textures; }
    bool IsGameSceneLoaded() const { return gameSceneBuilds > 0; }

    testing::HeadlessEngine engine;
    TempFolder data;
    TempFolder host;
    std::unique_ptr<ScopedMainStore> store;
    TestHttpServer server;
    Ref<TexturesController> textures;
    Ref<PuzzleGameStateController> popup;
    Ref<LoadingImageController> loading;
    Scene* menu = nullptr;
    int gameSceneBuilds = 0;
    // Set before EnterMenu: the game scene is a stub that only counts its builds; the menu has the
    // unlock screen of a locked picture.
    bool stubGameScene = false;
    bool withUnlockScreen = false;
    Ref<UnlockPuzzleScreen> unlock;
};

}  // namespace jigsaw::test
