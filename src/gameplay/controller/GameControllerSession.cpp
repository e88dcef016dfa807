// The game controller's session: pause, the back key, saving, restarting and leaving the scene.
#include "gameplay/controller/GameController.h"
#include "gameplay/tutorial/GameTutorial.h"

#include <iterator>

#include "board/PuzzleBoardHooks.h"
#include "content/store/Constants.h"
#include "content/store/OpeningPuzzleState.h"
#include "content/textures/TexturesController.h"
#include "core/GameConstants.h"
#include "gameplay/screens/PausePanel.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "services/analytics/MonitoringActions.h"
#include "services/audio/MusicController.h"

namespace jigsaw {

namespace {

PreferenceStore& Store() { return PreferenceStore::Main(); }

// std::string has no operator+ for a string_view before C++26, so the suffix is turned into a
// string first.
std::string Suffixed(const std::string& key, std::string_view suffix) { return key + std::string(suffix); }

}  // namespace

// --- pause, back, leaving ----------------------------------------------------------------------------

bool GameController::IsPaused() const { return Time::TimeScale() <= 0.0f; }

// Works as a toggle read from the time scale: at 1 it pauses, at 0 it resumes. While input is
// blocked the press is dropped, not remembered.
void GameController::Pause() {
    if (_blockInput) return;
    ChangePauseState(Time::TimeScale() > 0.0f);
}

// Pause() and EventBack() both change the pause here, so the panel, the listeners and the play
// timer stay in step. The time scale itself is the paused state that IsPaused() reads; no separate
// flag is kept. Only entering a pause is reported to analytics.
void GameController::ChangePauseState(bool paused) {
    if (paused) MonitoringActions::ActionBtnPuzzleGamePlayPause();
    Time::SetTimeScale(paused ? 0.0f : 1.0f);
    if (pauseUI) {
        if (paused) pauseUI->Show();
        else pauseUI->Hide();
    }
    // Told after the time scale has changed, so a listener that asks IsPaused() already gets the
    // new answer.
    OnGamePaused.Invoke(paused);
    if (seams.playTimerPaused) seams.playTimerPaused(paused);
}

// One press deals with one layer, in this order: the pause panel, the hint screen, the reward
// screen. The game is saved and left for the menu only when none of them is shown.
void GameController::EventBack() {
    if (pauseUI && pauseUI->IsShown()) {
        ChangePauseState(false);
    } else if (seams.isHintScreenShown && seams.isHintScreenShown()) {
        if (seams.hideHintScreen) seams.hideHintScreen();
    } else if (IsSpecialPieceScreenShown()) {
        // The reward screen is left only through its own buttons.
    } else {
        Save();
        LoadLevelByName(GameConstants::MenuSceneName);
    }
}

void GameController::SetInteractable(bool flag) {
    for (Button* b : {_pauseBtn.Get(), _filtrationBtn.Get(), _hintBtn.Get(), _switchBtn.Get()})
        if (b != nullptr) b->SetInteractable(flag);
    if (_toggleActiveBackground) _toggleActiveBackground->SetInteractable(flag);
}

// Scenes by their place in the game's order: the splash, the menu, the game.
void GameController::LoadLevel(int index) {
    // Index 0 is the splash, 1 the menu and 2 the game; -1 or 3 is logged and loads nothing.
    const std::string* scenes[] = {&GameConstants::SplashSceneName, &GameConstants::MenuSceneName, &GameConstants::GamePlaySceneName};
    if (index < 0 || index >= static_cast<int>(std::size(scenes))) {
        Log::Warning("GameController: there is no scene number {}", index);
        return;
    }
    LoadLevelByName(*scenes[index]);
}

void GameController::LoadLevelByName(const std::string& name) {
    // The time scale is global and outlives the scene, so leaving from a pause without this would
    // open the next scene with time stopped.
    Time::SetTimeScale(1.0f);
    SceneManager::Get().LoadScene(name);
}

void GameController::QuitApplication() {
    Save();
    Store().Save();
    Input::RequestQuit();
}

void GameController::Save() {
    // Nothing of a tutorial is kept: leaving it half-way starts it afresh.
    if (!puzzle || GameTutorial::IsTutorialState(_puzzleGameState)) return;
    const std::string& key = puzzle->SaveKey();
    puzzle->SaveProgress(key);
    SaveHintsAndTimer();
    if (seams.savePlayTimer) seams.savePlayTimer(key);
    SaveTracker();
}

// Repeats the guard of Save() so that a direct call also writes nothing for a tutorial or without
// a board.
void GameController::SaveHintsAndTimer() {
    if (!puzzle || GameTutorial::IsTutorialState(_puzzleGameState)) return;
    const std::string& key = puzzle->SaveKey();
    Store().SetInt(key + "_hints", remainingHints);
    // timerTime is a moment on the TimeSinceStart() clock, which begins anew with each run, so the
    // seconds left are stored instead: 400 at clock time 100 is saved as 300.
    Store().SetFloat(key + "_timer", timerTime - static_cast<float>(Time::TimeSinceStart()));
}

// The keys of a fresh start: placed pieces, loose positions, tray order, progress, the field tracker,
// and the special piece and boosters kept with them.
void GameController::ForgetProgress(const std::string& key) {
    // Hints and timer are not touched here; Restart() and, through ResetPuzzle(), RestartPuzzle()
    // write their full values afterwards.
    CameraController::UseLastZoomValue = false;
    Store().SetString(key, "");
    Store().DeleteKey(Suffixed(key, PuzzleController::PLAYER_PREFS_KEY_POSITIONS));
    Store().DeleteKey(Suffixed(key, PuzzleController::PLAYER_PREFS_KEY_PIECESSTACK));
    Store().DeleteKey(Suffixed(key, Constants::ADD_PROGRESS));
    OnFieldPuzzleTrackerController::Clear(key);
    if (PuzzleBoardHooks::progressReset) PuzzleBoardHooks::progressReset(key);
}

void GameController::Restart() {
    Time::SetTimeScale(1.0f);
    if (puzzle) {
        const std::string& key = puzzle->SaveKey();
        ForgetProgress(key);
        Store().SetInt(key + "_hints", hintLimit);
        Store().SetFloat(key + "_timer", timer);
        Store().Save();
    }
    // Left for the scenes that follow: this restart goes through the menu, while RestartPuzzle()
    // stays in the scene.
    OpeningPuzzleState::Store(PuzzleGameState::Restart);
    LoadLevelByName(GameConstants::MenuSceneName);
}

// Starts the same board again inside the scene: every piece goes back to the heap.
void GameController::RestartPuzzle() {
    if (!puzzle) return;
    ForgetProgress(puzzle->SaveKey());
    // With inverted rules the pieces' active state and the background's colour are left as they
    // are.
    if (background && !invertRules) {
        puzzle->SetPiecesActive(true);
        _backgroundColor.a = backgroundTransparency;
        background->SetColor(_backgroundColor);
    }
    if (seams.hideWinScreen) seams.hideWinScreen();
    if (seams.showDifficultyScreen) seams.showDifficultyScreen();
    if (MusicController* music = MusicController::Instance()) music->PlayMainMusic();
    // Must be cleared for the new round: while it is set, OnSpecialPieceScreenClose() starts no
    // win.
    gameFinished = false;
    ResetPuzzle();
}

void GameController::ResetPuzzle() {
    if (!puzzle) return;
    // Time stands still while the progress is reset and the pieces are taken apart. No return lies
    // between here and the line that sets it back to 1; a new one would leave the game frozen.
    Time::SetTimeScale(0.0f);
    const std::string& key = puzzle->SaveKey();
    puzzle->ResetProgress(key);
    remainingHints = hintLimit;
    // The inverse of SaveHintsAndTimer(): with the clock at 50 and a timer of 300 the end moment
    // is 350, and saving at 120 stores 230.
    timerTime = static_cast<float>(Time::TimeSinceStart()) + timer;
    Store().SetInt(key + "_hints", hintLimit);
    Store().SetFloat(key + "_timer", timer);
    if (seams.refreshHintButton) seams.refreshHintButton();
    puzzle->DecomposePuzzle(nullptr, true);
    Time::SetTimeScale(1.0f);
}

// Another ready-made board (and its picture) replaces the current one.
void GameController::SwitchPuzzle(Ref<PuzzleController> board, Ref<SpriteRenderer> picture) {
    // Passing the current board again neither hides nor replaces it. A different one takes over
    // after the old board's object is deactivated, so the two are not shown together.
    if (board && board.Get() != puzzle.Get()) {
        if (puzzle) puzzle->GetGameObject().SetActive(false);
        puzzle = std::move(board);
    }
    if (picture && picture.Get() != background.Get()) PrepareBackground(std::move(picture));
    // On an inactive controller the new board is only kept, without being set up here.
    if (IsActiveAndEnabled()) SetupPuzzle();
}

void GameController::SetMusicActive(bool on) {
    if (MusicController* music = MusicController::Instance()) music->SetMusicActive(on);
}

void GameController::SetSoundActive(bool on) {
    if (MusicController* music = MusicController::Instance()) music->SetSoundActive(on);
}

void GameController::SwitchList() {
    if (_blockInput) return;
    // When the textures controller exists, its flag is the one that counts and the member is a
    // copy. Both are flipped before the calls below, since ApplyShowMode() reads the shared flag
    // again.
    if (TexturesController* textures = TexturesController::Instance()) {
        textures->UsePuzzlePiecesList = !textures->UsePuzzlePiecesList;
        _usePuzzlePiecesList = textures->UsePuzzlePiecesList;
    } else {
        _usePuzzlePiecesList = !_usePuzzlePiecesList;
    }
    SetGameMode();
    MonitoringActions::ActionBtnPuzzleGamePlaySwitchMode();
    UpdateListButton();
    ApplyShowMode();
    if (MusicController* music = MusicController::Instance()) music->PlaySoundFiltration();
}

// Leaving the tray forgets its order and where its pieces sat in it; the pieces are laid out on the
// field again (those the tracker knows go back to where the player left them).
void GameController::ApplyShowMode() {
    if (TexturesController* textures = TexturesController::Instance()) _usePuzzlePiecesList = textures->UsePuzzlePiecesList;
    // Runs only when the mode is now the field; switching to the tray deletes nothing. The placed
    // pieces and the tracker's record stay, unlike in ForgetProgress().
    if (puzzle && !_usePuzzlePiecesList) {
        Store().DeleteKey(Suffixed(puzzle->SaveKey(), PuzzleController::PLAYER_PREFS_KEY_PIECESSTACK));
        Store().DeleteKey(Suffixed(puzzle->SaveKey(), PuzzleController::PLAYER_PREFS_KEY_POSITIONS));
    }
    OpeningPuzzleState::Store(PuzzleGameState::SwitchList);
    SetupPuzzle();
}

}  // namespace jigsaw
