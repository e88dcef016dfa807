// The menu's loading pipeline: from the play (or continue) button to the game scene. It fetches the
// full-size picture, cuts it into pieces with the menu scene's generator while the interstitial at
// puzzle start may be shown, and loads "PuzzleScene". Everything the game scene needs is handed over
// through the preference store (selection keys, the opening state) and the catalogue (the big picture
// and the cut grid). A turning loading circle is shown meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/loading/LoadingResult.h"
#include "core/PuzzleGameState.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskHandle.h"

namespace jigsaw {

class Button;
class GameObject;
class PuzzleGenerator_Runtime;
class Transform;

class LoadingImageController : public Component {
public:
    static constexpr const char* PuzzleGeneratorTag = "PuzzleRuntimeController";
    static constexpr const char* PictureUnavailableKey = "picture_unavailable_message";

    // Builds the controller for the menu scene under parent (a full-screen canvas): a "LoadingPanel"
    // with the turning circle, shown while loading and passing taps through, so the difficulty panel
    // stays usable while its picture arrives.
    static LoadingImageController& Build(Transform& parent);

    // Shown while loading / hidden while loading.
    std::vector<Ref<GameObject>> gb2Show;
    std::vector<Ref<GameObject>> gb2Hide;
    Ref<Transform> loadingCircle;
    Ref<Button> button;
    bool showLoading = false;
    std::int64_t frameCount = 0;

    void Update() override;

    // The play button of the difficulty panel: a new game at the difficulty chosen in the list.
    void LoadButton();
    // The continue button of the menu popup: the selected picture at the difficulty last played.
    void ContinueButton();
    // The welcome-back panel: this picture at this difficulty.
    void ContinueButton(const std::string& textureId, int difficulty);
    // Start-up panels: a tutorial board (state TutorialFull or TutorialLight).
    void StartTutorial(const std::string& textureId, int difficulty, PuzzleGameState tutorialState);
    // The picture only (difficulty panel open); onResult(true) once it is in memory.
    void LoadNewBigImagePuzzleAsync(std::function<void(bool)> onResult);

    void LoadImages(bool isShow);
    void ResetState() { LoadImages(false); }
    // The board key of the selected picture at the selected difficulty.
    static std::string GetPuzzleName();

    // The steps; each may be awaited on its own.
    Task<> LoadNewPuzzleAsync();
    Task<> PrepareGameAsync(std::function<void(bool)> onPrepared);
    Task<LoadingResult> TryDownloadTextureAsync();
    Task<> GeneratePuzzleAsync(std::function<void(bool)> onComplete);
    Task<> TryShowAdsAsync();
    Task<> PrepareBigImageAsync(std::function<void(bool)> onPrepared);

    // The generator of the menu scene, looked up by tag when first needed or when the last one is gone.
    PuzzleGenerator_Runtime* FindGenerator();
    bool IsRunning() const { return _run.IsRunning(); }

private:
    void StartRun(Task<> run);
    Task<> RunBigImage(std::function<void(bool)> onResult);
    static void ClearCameraZoom();
    // A picture that did not come: the no-internet screen while its host is unreachable, otherwise
    // (or when no scene listens for that screen) the message that the picture is unavailable.
    void ShowLoadFailure();

    Ref<PuzzleGenerator_Runtime> _generator;
    TaskHandle _run;
    // A game is being prepared: a picture-only run that ends meanwhile leaves the loading state alone.
    bool _preparingGame = false;
};

}  // namespace jigsaw
