/*
 * Builds the board for the stored choice when the scene starts and hands it to the game. Start
 * picks the continue or the new path; both set clearOldSaves and then call GeneratePuzzle, which
 * removes the old board, sets the grid, asks the generator for a board and starts
 * StartPuzzleWhenReady. That task waits for the generator's puzzle, resets the saves for a new
 * game, adds the backgrounds and only then lets play begin. Without a generator or a target,
 * GeneratePuzzle stops before touching the old board.
 */
#include "board/RuntimeGeneration.h"

#include <cmath>
#include <string>

#include "content/catalogue/PuzzleModel.h"
#include "content/store/Constants.h"
#include "content/store/OpeningPuzzleState.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tasks/Awaiters.h"

namespace jigsaw {

namespace {

PreferenceStore& Store() { return PreferenceStore::Main(); }

std::string OpeningStateName() { return Store().GetString(Constants::OPENNING_PUZZLE_STATE, ""); }

}  // namespace

void RuntimeGeneration::Start() {
    Log::Info("Perfomance  RuntimeGeneration  Start ");
    const double start = Time::RealtimeSinceStartup();
    const std::string state = OpeningStateName();
    // Any other stored value, an absent one included, starts a new game.
    if (state == "Continue" || state == "SwitchList") ContinuePuzzle();
    else StartNewPuzzle();
    OpeningPuzzleState::Store(PuzzleGameState::New);
    StartTask(ForgetLastUnlockedPuzzle());
    Log::Info("Perfomance  RuntimeGeneration  End {} ms",
              static_cast<long long>(std::llround((Time::RealtimeSinceStartup() - start) * 1000.0)));
}

Task<> RuntimeGeneration::ForgetLastUnlockedPuzzle() {
    // Real time: a pause in the first second must not keep the record.
    if (!UserDataStorage::IsLoadingPerformance()) co_await RealSeconds(ForgetUnlockedAfterSeconds);
    TexturesController::LastUnlockedPuzzle.clear();
}

void RuntimeGeneration::OnDestroy() {
    // A mode switch reloads the board from the same images.
    if (OpeningStateName() == "SwitchList") return;
    if (puzzleGenerator) puzzleGenerator->DestroyPieces();
}

void RuntimeGeneration::ContinuePuzzle() {
    // A mode switch comes this way too, but is not reported as a choice to continue.
    if (OpeningStateName() == "Continue" && Hooks::onContinueChosen) Hooks::onContinueChosen(Constants::SelectedDifficult(), Constants::SelectedSprite());
    // Set before GeneratePuzzle, because the task started there reads it to decide whether the
    // saves are deleted.
    clearOldSaves = false;
    GeneratePuzzle();
    if (Hooks::onGameStartCounted) Hooks::onGameStartCounted();
}

void RuntimeGeneration::StartNewPuzzle() {
    if (Hooks::onNewChosen) Hooks::onNewChosen(Constants::SelectedDifficult(), Constants::SelectedSprite());
    clearOldSaves = true;
    GeneratePuzzle();
    if (Hooks::onGameStartCounted) Hooks::onGameStartCounted();
}

IGenerationTarget* RuntimeGeneration::Target() const {
    // Null both when no component is assigned and when it does not implement the interface, so
    // callers check the result.
    return gameController ? dynamic_cast<IGenerationTarget*>(gameController.Get()) : nullptr;
}

void RuntimeGeneration::SetRows(float n) {
    // The fraction is cut off, so 7.9 gives 7 rows.
    if (puzzleGenerator) puzzleGenerator->SetRows(static_cast<int>(n));
}

void RuntimeGeneration::SetCols(float n) {
    if (puzzleGenerator) puzzleGenerator->SetCols(static_cast<int>(n));
}

// The hint count has a key of its own, which this leaves alone.
void RuntimeGeneration::DeleteBoardKeys(const std::string& saveKey) {
    Store().DeleteKey(saveKey);
    Store().DeleteKey(saveKey + std::string(PuzzleController::PLAYER_PREFS_KEY_POSITIONS));
    Store().DeleteKey(saveKey + std::string(PuzzleController::PLAYER_PREFS_KEY_PIECESSTACK));
}

void RuntimeGeneration::GeneratePuzzle() {
    // A tagged generator found in the scene replaces the assigned one, which stays in use when
    // none is found.
    if (GameObject* tagged = FindGameObjectWithTag(GeneratorTag)) {
        if (auto* generator = tagged->GetComponent<PuzzleGenerator_Runtime>()) puzzleGenerator = generator;
    }
    IGenerationTarget* target = Target();
    if (!puzzleGenerator || target == nullptr) {
        Log::Warning("Please assign puzzleGenerator and gameController to {} RuntimeGenerator",
                     GetGameObject().Name());
        return;
    }
    // Play stays off while the board is being replaced; StartPuzzleWhenReady turns it on again.
    target->SetPlaying(false);
    target->DestroyBoard();

    const int n = Constants::SelectedDifficult();
    SetRows(static_cast<float>(n));
    SetCols(static_cast<float>(n));
    if (puzzleGenerator) puzzleGenerator->SetPiecesPerSide(n);  // a non-square picture gets its own grid
    const std::string picture = Constants::SelectedSprite();
    const std::string diffKey = picture + std::string(Constants::ADD_CURRENT_DIFF);
    const int old = Store().GetInt(diffKey, 0);
    // Zero means no difficulty was recorded for this picture. With 6 recorded and 8 chosen, the
    // saves for 6 go; with 8 recorded, nothing is deleted here.
    if (old > 0 && old != n) DeleteBoardKeys(Constants::GetSaveKey(picture, old));
    Store().SetInt(diffKey, n);

    puzzleGenerator->isRotationForced = Hooks::isRotationForced;
    PuzzleController* board = nullptr;
    if (const TexturePtr& big = PuzzleModel::GetInstance().SelectedPuzzleBigSize) {
        board = puzzleGenerator->CreatePuzzleFromImage(big, false);
    } else if (image) {
        board = puzzleGenerator->CreatePuzzleFromImage(image, false);
    } else {
        Log::Warning("RuntimeGeneration: no picture for {} in memory and no loader for {}", picture,
                     pathToImage.empty() ? "an empty path" : pathToImage);
    }
    // A null board is not handed over; the task below waits until the generator has one.
    if (board != nullptr) target->SetBoard(Ref<PuzzleController>(board));
    StartTask(StartPuzzleWhenReady());
}

Task<> RuntimeGeneration::StartPuzzleWhenReady() {
    while (!puzzleGenerator || !puzzleGenerator->puzzle) co_await NextFrame();
    // Looked up again because the wait may have spanned many frames and the game controller may be
    // gone.
    IGenerationTarget* target = Target();
    if (target == nullptr) co_return;
    PuzzleController& board = *puzzleGenerator->puzzle;
    const std::string& key = board.SaveKey();
    if (clearOldSaves) {
        DeleteBoardKeys(key);
        // A new game begins with the full number of hints, while a continued one keeps its stored
        // count.
        Store().SetInt(key + "_hints", target->HintLimit());
    }
    target->SetBoard(puzzleGenerator->puzzle);
    const bool center = board.anchoring == PuzzleAnchor::Center;
    if (generateBackground) {
        target->SetBackground(board.GenerateBackground(puzzleGenerator->GetSourceImage(), true, center,
                                                       PuzzleController::BackgroundTag, -1));
    }
    target->SetTableCloth(board.GenerateBackground(target->TableClothPicture(), true, center,
                                                   PuzzleController::BackgroundDefaultTag, -2));
    target->SetPlaying(true);
    const std::string state = OpeningStateName();
    // Any other state, such as SwitchList, sends no start event.
    if ((state == "Continue" || state == "New") && Hooks::onPuzzleStarted) {
        Hooks::onPuzzleStarted(Constants::SelectedDifficult(), Constants::SelectedSprite());
    }
}

}  // namespace jigsaw
