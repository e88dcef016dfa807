// The picture pipeline's surroundings (PicturePipelineFixture) with the event bus, and a menu scene with
// the popup, the difficulty panel and the loading controller as the menu builds them, a generator tagged
// for the pipeline, and the real "PuzzleScene" behind the play and continue buttons. Taps go through the
// engine's input path.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"
#include "menus/loading/LoadingImageController.h"
#include "menus/popup/PuzzleGameStateController.h"
#include "menus/PicturePipelineFixture.h"
#include "platform/input/Input.h"
#include "platform/scene/Ref.h"

namespace jigsaw {
class UnlockPuzzleScreen;
}

namespace jigsaw::test {

class MenuFlowFixture : public PicturePipelineFixture {
public:
    MenuFlowFixture();

    // Loads the menu scene; its first frames run (the popup's start routing included).
    void EnterMenu();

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
    bool IsGameSceneLoaded() const { return gameSceneBuilds > 0; }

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
