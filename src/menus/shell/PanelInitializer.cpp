/*
 * Decides what the menu offers at start: a tutorial board, the last puzzle if unfinished, or a
 * random unfinished one. Awake settles the tutorial question; after a delay InitNotifications
 * either starts the tutorial or goes on to InitWelcomeBack. Offer stores the choice in fields and
 * OnTextureDownloaded shows it, whether the picture was ready or arrives later through the
 * download event. The shared flag IsShowedWelcomeScreen keeps the offer from being shown again.
 */
#include "menus/shell/PanelInitializer.h"

#include <algorithm>

#include "board/PuzzleGenerationRules.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "menus/loading/LoadingImageController.h"
#include "menus/shell/WelcomePanel.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/TaskHandle.h"
#include "services/notifications/PushNotificationsController.h"

namespace jigsaw {

namespace {

PreferenceStore& Store() { return PreferenceStore::Main(); }

int StoredDifficulty(const std::string& name) {
    return Store().GetInt(name + std::string(Constants::ADD_CURRENT_DIFF), PanelInitializer::DefaultDifficulty);
}

}  // namespace

void PanelInitializer::Setup(WelcomePanel* welcomePanel, LoadingImageController* loading) {
    _welcomePanel = welcomePanel;
    _loadingImageController = loading;
}

void PanelInitializer::Awake() {
    if (!_loadingImageController) _loadingImageController = FindObjectOfType<LoadingImageController>();
    if (!_welcomePanel) _welcomePanel = FindObjectOfType<WelcomePanel>(true);
    StartTutorial();
}

void PanelInitializer::OnEnable() { TexturesController::TextureDownloaded.Add(this, &PanelInitializer::OnTextureDownloaded); }

void PanelInitializer::OnDisable() {
    TexturesController::TextureDownloaded.Remove(this, &PanelInitializer::OnTextureDownloaded);
}

void PanelInitializer::Start() {
    if (PushNotificationsController* notifications = PushNotificationsController::Instance()) notifications->Initialize();
    StartTask(InitNotifications());
}

void PanelInitializer::StartTutorial() {
    // Both flags are cleared first, so a value left from an earlier tutorial does not survive when
    // none starts now.
    UserDataStorage::IsTutorial = false;
    TexturesController* textures = TexturesController::Instance();
    if (textures != nullptr) textures->IsTutorial = false;
    if (!UserDataStorage::IsTutorialStarted() && Constants::SessionsCount() <= MaxTutorialSessions) {
        const int state = UserDataStorage::IsTutorialOnStartState();
        // State 2 gives the full tutorial and 3 the light one; with any other value the menu opens
        // as usual.
        if (state == 2 || state == 3) {
            _gameState = state == 2 ? PuzzleGameState::TutorialFull : PuzzleGameState::TutorialLight;
            UserDataStorage::IsTutorial = true;
            if (textures != nullptr) textures->IsTutorial = true;
            // Recorded before the board loads, so that a later Awake does not start the tutorial
            // again.
            UserDataStorage::SetTutorialStarted(true);
            _canStartTutorial = true;
            if (blockerScreen) blockerScreen->SetActive(true);
            return;
        }
    }
    if (blockerScreen) blockerScreen->SetActive(false);
}

Task<> PanelInitializer::InitNotifications() {
    co_await Seconds(static_cast<float>(_delay) / 1000.0f);
    if (_canStartTutorial) {
        if (_loadingImageController) {
            _loadingImageController->StartTutorial(UserDataStorage::TutorialImageName(), TutorialDifficulty, _gameState);
        } else {
            Log::Warning("PanelInitializer: no loading controller for the tutorial");
        }
        co_await Seconds(static_cast<float>(_delay) / 1000.0f);
        co_return;
    }
    InitWelcomeBack();
}

// Counts the separators instead of parsing the save: "a|b|c|" gives 3, and a missing or empty save
// gives 0.
int PanelInitializer::FinishedPieces(const std::string& boardKey) {
    const std::string save = Store().GetString(boardKey, "");
    // Fields separated by "|", the last one empty.
    return static_cast<int>(std::count(save.begin(), save.end(), '|'));
}

void PanelInitializer::Offer(const std::string& name, const std::string& boardKey, int difficulty, int progress) {
    _textureName = name;
    _difficulty = difficulty;
    _allPieces = difficulty * difficulty;
    _finishedPieces = FinishedPieces(boardKey);
    _progress = progress;
    // This flag and the name must be set before the texture is requested, because
    // OnTextureDownloaded checks both and is called directly below when the picture is ready.
    // Otherwise the offer waits for the download event.
    _canShowContinue = true;
    if (TexturesController* textures = TexturesController::Instance()) {
        if (TexturePtr ready = textures->TryLoadTexture(name, true)) OnTextureDownloaded(name, true, ready);
    }
}

bool PanelInitializer::OfferLastPuzzle() {
    if (!Store().HasKey(Constants::LAST_PUZZLE)) return false;
    const std::string key = Store().GetString(Constants::LAST_PUZZLE, "");
    const std::string name = Store().GetString(Constants::LAST_PUZZLE_DATA, "");
    const std::string progressKey = key + std::string(Constants::ADD_PROGRESS);
    // Progress is stored under the board's key plus a suffix. Without it, or without a key or a
    // picture name, there is nothing to resume, and the false result makes InitWelcomeBack pick a
    // random puzzle.
    if (key.empty() || name.empty() || !Store().HasKey(progressKey)) return false;
    const int progress = Store().GetInt(progressKey, 0);
    if (progress >= 100) return false;
    Offer(name, key, StoredDifficulty(name), progress);
    return true;
}

void PanelInitializer::InitWelcomeBack() {
    if (OfferLastPuzzle()) return;
    _textureModel = PuzzleModel::GetInstance().GetRandomUnfinishedPuzzle();
    if (!_textureModel) {
        // With nothing to offer, the welcome counts as shown, so later downloads are ignored at
        // the first check.
        UserDataStorage::IsShowedWelcomeScreen = true;
        return;
    }
    const std::string& name = _textureModel->Name;
    // Read first because the save key is made from both the name and the difficulty.
    const int d = StoredDifficulty(name);
    Offer(name, Constants::GetSaveKey(name, d), d, _textureModel->Progress);
}

void PanelInitializer::OnTextureDownloaded(const std::string& name, bool big, const TexturePtr& texture) {
    if (!big || UserDataStorage::IsShowedWelcomeScreen || !_canShowContinue) return;
    if (!UserDataStorage::IsContinueDialogOnStartEnabled() || name != _textureName || !texture) return;
    // A puzzle already loading (a restart, a command-line play) goes ahead without the offer.
    if (_loadingImageController && _loadingImageController->IsRunning()) return;
    if (!_welcomePanel) {
        Log::Warning("PanelInitializer: no welcome panel for {}", name);
        return;
    }
    // A picture that is not square has a grid of its own (15 pieces for 4:3 at 4).
    _allPieces = PuzzleGenerationRules::GridFor(_difficulty, texture->Width(), texture->Height()).Count();
    _welcomePanel->Show(name, _difficulty, _progress, texture, _allPieces, _finishedPieces);
    UserDataStorage::IsShowedWelcomeScreen = true;
}

}  // namespace jigsaw
