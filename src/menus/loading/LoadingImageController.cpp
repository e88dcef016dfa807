/*
 * Takes the player from a menu choice to the game scene, showing a turning circle while the
 * picture is fetched and the puzzle is cut. An entry point first writes picture, difficulty and
 * opening state to the stores, then starts a coroutine that reads the picture and difficulty back
 * from there, so the writes must come first. Preparation and the interstitial run side by side,
 * and the scene is switched when both have ended and preparation succeeded. A second, shorter path
 * fetches just the full-size picture. PuzzleModel carries the picture and the finished grid
 * onwards, and both paths share the loading panel through LoadImages.
 */
#include "menus/loading/LoadingImageController.h"

#include <cmath>
#include <exception>

#include "menus/loading/InterstitialSeam.h"
#include "menus/loading/LoadingHooks.h"
#include "board/CameraController.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/OpeningPuzzleState.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "core/GameConstants.h"
#include "gameplay/boosters/BoosterControllerMain.h"
#include "gameplay/screens/MessageScreen.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/WhenAll.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/Spinner.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {

// Update turns this into degrees: 5 rad/s is about 286 degrees per second, so one full turn takes
// roughly 1.26 seconds.
constexpr float kCircleRadiansPerSecond = 5.0f;

PreferenceStore& Store() { return PreferenceStore::Main(); }

double NowMs() { return Time::RealtimeSinceStartup() * 1000.0; }
std::int64_t ElapsedMs(double startMs) { return static_cast<std::int64_t>(std::llround(NowMs() - startMs)); }

// The scene switch tears the menu scene down together with the controller and its task, so the wait for
// the load and its closing lines run in the persistent scene.
Task<> LoadGameSceneAsync(std::string id, double startMs) {
    // The id is taken by value: this coroutine can outlive the controller that started it, so it
    // must own its copy.
    Log::Info("Perfomance  LoadGameSceneAsync  Start ");
    std::shared_ptr<AsyncOperation> op = SceneManager::Get().LoadSceneAsync(GameConstants::GamePlaySceneName);
    co_await Until([&op] { return op->IsDone(); });
    Log::Info("Perfomance  LoadGameSceneAsync  End ");
    Log::Info("Perfomance LoadGameSceneAsync {} End: {} ms", id, ElapsedMs(startMs));
}

}  // namespace

// Builds the loading panel hidden, and beside it the object that carries the controller.
LoadingImageController& LoadingImageController::Build(Transform& parent) {
    const UiSkin& skin = UiSkin::Get();
    Scene& scene = parent.GetGameObject().GetScene();
    GameObject& panel = scene.CreateUIObject("LoadingPanel", &parent);
    static_cast<RectTransform&>(panel.GetTransform()).Stretch();
    // A light veil and a card with the circle; neither takes a tap.
    GameObject& veil = scene.CreateUIObject("LoadingVeil", &panel.GetTransform());
    static_cast<RectTransform&>(veil.GetTransform()).Stretch();
    auto& veilImage = veil.AddComponent<Image>();
    veilImage.SetColor(skin.palette.fader.WithAlpha(0.25f));
    veilImage.SetRaycastTarget(false);
    RectTransform& card = UiFactory::Panel(panel.GetTransform(), "LoadingCard", {300, 300}, skin.palette.surface,
                                           skin.metrics.radiusLarge);
    RectTransform& circle = UiFactory::LoadingCircle(card, "LoadingCircle", 150, skin.palette.primary);
    circle.SetAnchoredPosition({0, 30});
    // The controller turns the whole circle; the arc's own spinner would cancel most of it out.
    if (Transform* arc = circle.Find("Arc")) {
        if (auto* spinner = arc->GetGameObject().GetComponent<Spinner>()) spinner->SetDegreesPerSecond(0);
    }
    Text& label = UiFactory::LocalizedLabel(card, "LoadingText", "menu_loading", TextStyle::Caption, skin.palette.textSecondary);
    static_cast<RectTransform&>(label.GetTransform()).SetSizeDelta({270, 50});
    static_cast<RectTransform&>(label.GetTransform()).SetAnchoredPosition({0, -95});
    label.SetRaycastTarget(false);
    if (Transform* background = card.Find("Background")) {
        if (auto* image = background->GetGameObject().GetComponent<Image>()) image->SetRaycastTarget(false);
    }
    panel.SetActive(false);

    // The holder is a child of parent, not of the panel, so hiding the panel does not deactivate
    // the object whose component runs the loading tasks.
    GameObject& holder = scene.CreateGameObject("LoadingImageController", &parent);
    auto& controller = holder.AddComponent<LoadingImageController>();
    // The panel is the one object registered here. The button and the gb2Hide list are not set by
    // Build, and LoadImages skips empty references.
    controller.gb2Show = {Ref<GameObject>(&panel)};
    controller.loadingCircle = &circle;
    return controller;
}

// The frame count advances even while nothing is loading; the rotation needs both the flag and a
// living circle.
void LoadingImageController::Update() {
    ++frameCount;
    if (!showLoading || !loadingCircle) return;
    // Scaling by the frame time keeps the speed independent of the frame rate: at 60 frames per
    // second a step is about 4.8 degrees.
    const float degrees = kCircleRadiansPerSecond * Time::DeltaTime() * Mathf::Rad2Deg;
    loadingCircle->SetLocalRotation(loadingCircle->LocalRotation() * Quaternion::AngleAxis(degrees, {0, 0, 1}));
}

// Every entry point that leads to a game calls this before its run starts; the path that fetches
// just the big picture leaves the flag alone.
void LoadingImageController::ClearCameraZoom() { CameraController::UseLastZoomValue = false; }

// Tries the most fitting notice first: the no-internet screen when offline, then the message
// screen, then the no-internet screen even when not known to be offline, and at last a log line. A
// missing picture controller does not count as offline.
void LoadingImageController::ShowLoadFailure() {
    TexturesController* textures = TexturesController::Instance();
    const bool offline = textures != nullptr && !textures->IsInternetConnectionReachable();
    const bool someoneListens = !TexturesController::OnNoInternetScreenRequested.IsEmpty();
    if (offline && someoneListens) {
        TexturesController::OnNoInternetScreenRequested.Invoke();
        return;
    }
    if (MessageScreen* message = GetGameObject().GetScene().FindObjectOfType<MessageScreen>(true)) {
        message->Show(LocalizedText::Lookup(LocalizedText::kGeneralTable, PictureUnavailableKey, {}));
        return;
    }
    if (someoneListens) {
        TexturesController::OnNoInternetScreenRequested.Invoke();
        return;
    }
    Log::Warning("LoadingImageController: the picture {} did not load and the scene has no screen to say so",
                 Constants::SelectedSprite());
}

// The key depends on the difficulty as well as the picture, so it has to be read before the
// selection is changed if the old board is meant.
std::string LoadingImageController::GetPuzzleName() {
    return Constants::GetSaveKey(Constants::SelectedSprite(), Constants::SelectedDifficult());
}

// Starts a new game. What belongs to the old board is cleared first, under its old key, and the
// newly chosen difficulty is stored after that.
void LoadingImageController::LoadButton() {
    BoosterControllerMain::ClearDataForLastState();
    Constants::SetPuzzleStartPuzzleCount(Constants::PuzzleStartPuzzleCount() + 1);
    ClearCameraZoom();

    // The board being replaced: the selection still carries its difficulty.
    const std::string id = Constants::SelectedSprite();
    const std::string replacedKey = GetPuzzleName();
    if (LoadingHooks::clearFieldTracker) LoadingHooks::clearFieldTracker(replacedKey);
    // The rotation flag is kept per picture; a picture without a stored flag reads as 0 and is not
    // reported.
    if (Store().GetInt("rotation_" + id, 0) == 1 && LoadingHooks::puzzleStartWithRotation) {
        LoadingHooks::puzzleStartWithRotation(id);
    }

    SpecialPieceController::Clear(replacedKey);
    if (std::optional<SpecialPieceData> special = SpecialPieceController::LoadSelected()) {
        // A special piece that was not started or not completed begins again as not started; one
        // in a different state is left as it was saved.
        if (special->State == SpecialPuzzlePieceState::NotStarted || special->State == SpecialPuzzlePieceState::NotCompleted) {
            special->State = SpecialPuzzlePieceState::NotStarted;
            SpecialPieceController::SaveSelected(special);
        }
    }

    OpeningPuzzleState::Store(PuzzleGameState::New);
    // The difficulty picked in the list becomes the selected one here. From this line on
    // GetPuzzleName would name the new board, which is why replacedKey was taken earlier.
    Store().SetInt(Constants::SELECTED_DIFFICULT,
                   Store().GetInt(Constants::SELECTED_DIFFICULT_IN_LIST, Constants::DEFAULT_DIFFICULT));
    StartRun(LoadNewPuzzleAsync());
}

// Resumes the selected picture at the difficulty saved for that picture, not the one now picked in
// the list.
void LoadingImageController::ContinueButton() {
    BoosterControllerMain::ClearDataForLastState();
    ClearCameraZoom();
    const std::string id = Constants::SelectedSprite();
    Store().SetInt(Constants::SELECTED_DIFFICULT,
                   Store().GetInt(id + std::string(Constants::ADD_CURRENT_DIFF), Constants::DEFAULT_DIFFICULT));
    OpeningPuzzleState::Store(PuzzleGameState::Continue);
    StartRun(LoadNewPuzzleAsync());
}

// Resumes a given picture and difficulty, storing both as the selection. Unlike the version
// without arguments, it looks up no saved difficulty and leaves the booster data alone.
void LoadingImageController::ContinueButton(const std::string& textureId, int difficulty) {
    ClearCameraZoom();
    Store().SetString(Constants::SELECTED_SPRITE, textureId);
    Store().SetInt(Constants::SELECTED_DIFFICULT, difficulty);
    OpeningPuzzleState::Store(PuzzleGameState::Continue);
    StartRun(LoadNewPuzzleAsync());
}

// Follows the same path as a game, with the caller's tutorial state stored in place of New or
// Continue.
void LoadingImageController::StartTutorial(const std::string& textureId, int difficulty, PuzzleGameState tutorialState) {
    ClearCameraZoom();
    Store().SetString(Constants::SELECTED_SPRITE, textureId);
    Store().SetInt(Constants::SELECTED_DIFFICULT, difficulty);
    OpeningPuzzleState::Store(tutorialState);
    StartRun(LoadNewPuzzleAsync());
}

// Generates no puzzle, shows no advert and switches no scene. On success the picture is in
// PuzzleModel by the time onResult receives true.
void LoadingImageController::LoadNewBigImagePuzzleAsync(std::function<void(bool)> onResult) {
    StartRun(RunBigImage(std::move(onResult)));
}

void LoadingImageController::StartRun(Task<> run) {
    // No guard against a second run: the button is not interactive while one is active.
    _run = StartTask(std::move(run));
}

// Switches the circle, the panel, the hidden objects and the button together. A run that calls
// this with true must reach a call with false on each way it can end, or the button stays locked.
void LoadingImageController::LoadImages(bool isShow) {
    showLoading = isShow;
    for (Ref<GameObject>& go : gb2Show)
        if (go) go->SetActive(isShow);
    for (Ref<GameObject>& go : gb2Hide)
        if (go) go->SetActive(!isShow);
    if (button) button->SetInteractable(!isShow);
}

PuzzleGenerator_Runtime* LoadingImageController::FindGenerator() {
    // The tag search is repeated whenever the cached reference is empty, and the result is null if
    // the tagged object has no generator component.
    if (_generator) return _generator.Get();
    if (GameObject* holder = FindGameObjectWithTag(PuzzleGeneratorTag)) {
        _generator = holder->GetComponent<PuzzleGenerator_Runtime>();
    }
    return _generator.Get();
}

Task<> LoadingImageController::LoadNewPuzzleAsync() {
    if (LoadingHooks::screenPuzzleGameplay) LoadingHooks::screenPuzzleGameplay();
    // While this is set, a big-picture run that finishes in the meantime leaves the loading panel
    // up for the game being prepared.
    _preparingGame = true;
    LoadImages(true);
    const std::string id = Constants::SelectedSprite();
    double startMs = NowMs();
    Log::Info("Perfomance LoadNewPuzzleAsync Start ");

    // The callback and the tasks are named: a capturing temporary inside a co_await expression is
    // destroyed twice by this compiler.
    auto prepared = std::make_shared<bool>(false);
    std::function<void(bool)> onPrepared = [prepared](bool ok) { *prepared = ok; };
    Task<> prepare = PrepareGameAsync(std::move(onPrepared));
    Task<> ads = TryShowAdsAsync();
    // The slower of the two decides: with the puzzle ready after 2 seconds and the advert closed
    // after 5, the scene load begins after 5. A failed preparation still waits for the advert to
    // close.
    co_await WhenAll(std::move(prepare), std::move(ads));
    Log::Info("Perfomance LoadNewPuzzleAsync PrepareGameAsync {} End: {} ms", id, ElapsedMs(startMs));
    startMs = NowMs();

    if (*prepared) {
        Task<> loadScene = LoadGameSceneAsync(id, startMs);
        TaskHandle load = SceneManager::Get().PersistentScene().StartTask(std::move(loadScene));
        // Reached only when this controller outlives the switch (or the scene could not be loaded).
        co_await Until([&load] { return load.IsDone(); });
    }
    _preparingGame = false;
    LoadImages(false);
}

// Has three outcomes: a loaded picture goes on to generation, which reports the result itself; a
// failure shows a notice and reports false; a cancelled download stays silent.
Task<> LoadingImageController::PrepareGameAsync(std::function<void(bool)> onPrepared) {
    Log::Info("Perfomance PrepareGameAsync  Start ");
    const LoadingResult result = co_await TryDownloadTextureAsync();
    if (result.textureLoadingResult) {
        Task<> generate = GeneratePuzzleAsync(onPrepared);
        co_await generate;
        Log::Info("Perfomance PrepareGameAsync  End. ");
    } else if (!result.textureLoadingAbort) {
        ShowLoadFailure();
        onPrepared(false);
        Log::Info("Perfomance PrepareGameAsync  End. No Interner ");
    }
    // Cancelled: onPrepared is not called, so nothing is loaded.
}

// Ends with the big picture in PuzzleModel or with a reason. In the result {true, false} means
// loaded, {false, false} failed and {false, true} cancelled, which callers treat without a notice.
Task<LoadingResult> LoadingImageController::TryDownloadTextureAsync() {
    const std::string id = Constants::SelectedSprite();
    TexturesController* textures = TexturesController::Instance();
    if (textures == nullptr) {
        Log::Warning("LoadingImageController: no picture controller; {} cannot be loaded", id);
        co_return LoadingResult{false, false};
    }
    if (TexturePtr picture = textures->TryLoadTexture(id, true, TextureRequest::Asked)) {
        PuzzleModel::GetInstance().SelectedPuzzleBigSize = std::move(picture);
        co_return LoadingResult{true, false};
    }
    // A failure already on record ends the attempt here, because the wait for events below has no
    // time limit.
    if (textures->IsTextureDownloadFailed(id, true)) co_return LoadingResult{false, false};

    if (LoadingHooks::puzzlePreloadingStart) LoadingHooks::puzzlePreloadingStart(id);
    struct Wait {
        std::optional<LoadingResult> result;
        TexturePtr picture;
    };
    // The handlers share ownership of this state, so it stays valid for as long as either of them
    // exists.
    auto wait = std::make_shared<Wait>();
    // The key is made from the address of this call's own state, so two downloads waiting at once
    // each remove their own handlers.
    const HandlerKey key = HandlerKey::Of(wait.get(), &LoadingImageController::TryDownloadTextureAsync);
    // Removes both handlers however the wait ends, including with its owner.
    struct Subscription {
        HandlerKey key;
        ~Subscription() {
            TexturesController::TextureDownloaded.Remove(key);
            TexturesController::TextureDownloadFailed.Remove(key);
        }
    } subscription{key};
    TexturesController::TextureDownloaded.Add(key, [wait, id](std::string got, bool isBig, TexturePtr picture) {
        // The events report every picture, so small versions and other ids are ignored, and the
        // first matching result wins.
        if (wait->result || got != id || !isBig) return;
        wait->picture = std::move(picture);
        wait->result = LoadingResult{true, false};
    });
    TexturesController::TextureDownloadFailed.Add(key, [wait, id](std::string got, bool isBig, bool aborted) {
        if (wait->result || got != id || !isBig) return;
        wait->result = LoadingResult{false, aborted};
    });
    while (!wait->result) co_await NextFrame();
    if (wait->result->textureLoadingResult) PuzzleModel::GetInstance().SelectedPuzzleBigSize = wait->picture;
    co_return *wait->result;
}

// Needs SelectedPuzzleBigSize to be filled beforehand, which TryDownloadTextureAsync does on
// success. Each path that runs to its end calls onComplete once.
Task<> LoadingImageController::GeneratePuzzleAsync(std::function<void(bool)> onComplete) {
    PuzzleGenerator_Runtime* generator = FindGenerator();
    if (generator == nullptr) {
        Log::Warning("LoadingImageController: no puzzle generator tagged {} in the scene", PuzzleGeneratorTag);
        onComplete(false);
        co_return;
    }
    const std::string id = Constants::SelectedSprite();
    const double startMs = NowMs();
    Log::Info("Perfomance GeneratePuzzleAsync {} Start ", id);

    struct Record {
        bool finished = false;
        bool success = false;
    };
    // Shared with the callback, so a generator that reports after this coroutine has been torn
    // down still writes to living memory.
    auto record = std::make_shared<Record>();
    SelectedPuzzle selected;
    selected.bigPicture = PuzzleModel::GetInstance().SelectedPuzzleBigSize;
    selected.difficulty = Constants::SelectedDifficult();
    selected.subelementIndex = UserDataStorage::Subelement();
    selected.name = id;
    std::function<void(bool)> onGenerated = [record](bool ok) {
        record->finished = true;
        record->success = ok;
    };
    TaskHandle generation = generator->CreatePuzzleFromSelectedPuzzle(selected, std::move(onGenerated));
    // A generation that ends without reporting (its generator destroyed, its task stopped) is a failure,
    // never an endless wait.
    co_await Until([&] { return record->finished || generation.IsDone(); });
    if (!record->finished) Log::Warning("LoadingImageController: generation of {} ended without a result", id);

    // The generator is tested again because it may have been destroyed during the wait, and the
    // next line reads its grid.
    const bool success = record->finished && record->success && _generator;
    // The model gets a PuzzleGrid object of its own, built from the generator's, so it does not
    // depend on the generator staying alive.
    if (success) PuzzleModel::GetInstance().PuzzleGrid = std::make_shared<PuzzleGrid>(_generator->puzzleGrid);
    const std::int64_t elapsed = ElapsedMs(startMs);
    // The time is reported for failed generations too.
    if (LoadingHooks::performanceTracing) LoadingHooks::performanceTracing("puzzle_gameplay_generation", elapsed);
    Log::Info("Perfomance GeneratePuzzleAsync {}  {} ms", id, elapsed);
    onComplete(success);
}

Task<> LoadingImageController::TryShowAdsAsync() {
    Log::Info("Perfomance LoadNewPuzzleAsync TryShowAdsAsync Start");
    // The attempt is counted before the question whether an advert is due, so that the answer can
    // take this attempt into account.
    if (InterstitialSeam::increaseGameAttemptsCount) InterstitialSeam::increaseGameAttemptsCount();
    // Both hooks must be set before the question is asked. Returning here leaves the caller
    // waiting for preparation alone.
    if (!InterstitialSeam::canShowInterstitialOnStartPuzzlePlay || !InterstitialSeam::showInterstitialOnStartPuzzlePlay ||
        !InterstitialSeam::canShowInterstitialOnStartPuzzlePlay()) {
        co_return;
    }
    auto closed = std::make_shared<bool>(false);
    InterstitialSeam::showInterstitialOnStartPuzzlePlay([closed] {
        // A repeated close call is ignored, so the next interstitial is requested once per advert
        // shown.
        if (*closed) return;
        Log::Info("Perfomance LoadNewPuzzleAsync TryShowAdsAsync End");
        *closed = true;
        if (InterstitialSeam::loadInterstitial) InterstitialSeam::loadInterstitial();
    });
    while (!*closed) co_await NextFrame();
}

Task<> LoadingImageController::PrepareBigImageAsync(std::function<void(bool)> onPrepared) {
    const LoadingResult result = co_await TryDownloadTextureAsync();
    if (!result.textureLoadingResult && !result.textureLoadingAbort) ShowLoadFailure();
    // A cancelled download is reported as false just like a failure; the difference is that no
    // notice was shown.
    onPrepared(result.textureLoadingResult);
}

Task<> LoadingImageController::RunBigImage(std::function<void(bool)> onResult) {
    LoadImages(true);
    bool prepared = false;
    // Capturing prepared by reference works because this coroutine waits for the task that calls
    // the lambda, so the variable outlives it.
    std::function<void(bool)> onPrepared = [this, &prepared](bool ok) {
        prepared = ok;
        if (ok && !_preparingGame) LoadImages(false);
    };
    Task<> prepare = PrepareBigImageAsync(std::move(onPrepared));
    co_await prepare;
    // A failed or cancelled picture must not leave the circle turning and the button locked.
    if (!prepared && !_preparingGame) LoadImages(false);
    // The result is passed on last, after the panel is settled, so a callback that starts a new
    // run does not have its loading panel hidden again from here.
    if (onResult) onResult(prepared);
}

}  // namespace jigsaw
