// The game controller's hints and level countdown. A hint sends one unplaced piece, with everything
// grouped with it, home; with no hints left the hint screen offers more. A level with a countdown ends
// as lost when the time runs out.
#include "gameplay/controller/GameController.h"

#include <cmath>

#include "board/PuzzlePieceGroup.h"
#include "content/store/UserDataStorage.h"
#include "gameplay/hints/LevelCountdown.h"
#include "gameplay/win/WinReward.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"
#include "services/analytics/MonitoringActions.h"
#include "services/audio/MusicController.h"

namespace jigsaw {

// --- hints --------------------------------------------------------------------------------------------

void GameController::ShowHint() {
    MonitoringActions::ActionBtnPuzzleGamePlayHint();
    if (_blockInput || gameFinished) return;
    if (seams.isHintButtonActive && !seams.isHintButtonActive()) return;
    // Only a positive count is ever decremented, so a negative one means unlimited hints.
    if (remainingHints != 0) {
        UseHint();
        return;
    }
    if (seams.showHint) {
        const Ref<GameController> self(this);
        seams.showHint([self] {
            if (self) self->AddHintAfterRewarded(true);
        });
    }
}

void GameController::UseHint() {
    if (!puzzle) return;
    PuzzleController& board = *puzzle;
    // The whole board in view at once, so the player sees where the piece goes. The start view is the
    // one fitted below the top bar, not the camera's default spot.
    if (_cameraController) _cameraController->ReturnCamera(true);
    // A visible piece first; with the frame filter hiding every piece left, a hidden one.
    int index = board.GetAnyActiveMovedPiece();
    if (index < 0) index = board.GetAnyMovedPiece();
    if (index < 0) return;

    const PuzzlePiecePtr chosen = board.pieces[static_cast<size_t>(index)];
    std::vector<PuzzlePiecePtr> placing{chosen};
    if (PuzzlePieceGroup* group = PuzzlePieceGroup::GroupOf(*chosen)) {
        for (const PuzzlePiecePtr& member : group->puzzlePieces)
            if (member != chosen) placing.push_back(member);
        group->GetTransform().SetLocalRotation(Quaternion::Identity());
    }
    for (const PuzzlePiecePtr& piece : placing) {
        if (_gameMode == GameMode::List) {
            if (IPiecesTray* tray = Tray()) tray->ReleasePiece(*piece);
        }
        board.ReturnPiece(board.GetPieceId(*piece), -1.0f);
        CheckIfAllPiecesAreVisible();
    }

    if (remainingHints > 0) --remainingHints;
    if (seams.refreshHintButton) seams.refreshHintButton();
    if (MusicController* music = MusicController::Instance()) music->PlaySoundAssemble();
    MonitoringActions::BtnPuzzleGameHintUsed();
    if (UserDataStorage::IsSavePuzzlePositionAfterChangeMode()) {
        SaveHintsAndTimer();
    } else {
        Save();
    }
}

void GameController::AddHint(int n) {
    if (remainingHints >= 0) remainingHints += n;
    if (seams.refreshHintButton) seams.refreshHintButton();
    // Hints are often paid for with coins, which are stored at once: the hints are too.
    SaveHintsAndTimer();
}

void GameController::AddHintAfterRewarded(bool ok) {
    AddHint(ok ? WinReward::CurrentEconomy().PuzzleHintPurchaseAmount : 0);
}

// --- level countdown ----------------------------------------------------------------------------------

void GameController::SetupCountdown() {
    _shownCountdownSeconds = -1;
    if (seams.hideLoseScreen) seams.hideLoseScreen();
    if (seams.showCountdown) seams.showCountdown(timer > 0.0f);
}

void GameController::RunLevelCountdown() {
    if (timer <= 0.0f || gameFinished) return;
    const double now = Time::TimeSinceStart();
    if (LevelCountdown::IsExpired(timerTime, now)) {
        LoseFlow();
        return;
    }
    const double left = std::fabs(now - timerTime);
    const int whole = static_cast<int>(left);
    if (whole == _shownCountdownSeconds) return;
    _shownCountdownSeconds = whole;
    if (seams.setCountdownText) seams.setCountdownText(LevelCountdown::Text(left));
}

void GameController::LoseFlow() {
    Log::Info("GameController: {} ran out of time", puzzle ? puzzle->SaveKey() : std::string());
    if (MusicController* music = MusicController::Instance()) music->PlayLoseMusic();
    gameFinished = true;
    // The time may run out while the hint screen is open; the lose screen takes its place.
    if (seams.isHintScreenShown && seams.isHintScreenShown() && seams.hideHintScreen) seams.hideHintScreen();
    _shownCountdownSeconds = 0;
    if (seams.setCountdownText) seams.setCountdownText(LevelCountdown::Text(0.0));
    if (seams.showLoseScreen) seams.showLoseScreen();
}

}  // namespace jigsaw
