// The game controller's part in the special piece: the discovery when the board reports the piece in
// its place, the reward screen when the flying copy has arrived, and the win held back until that
// screen closes when the special piece was the last one placed.
#include "gameplay/controller/GameController.h"

#include <optional>

#include "content/special/SpecialPieceController.h"
#include "core/EventDispatchController.h"
#include "gameplay/special/SpecialPieceDiscovery.h"
#include "gameplay/special/SpecialPieceScreen.h"
#include "platform/core/Log.h"
#include "services/audio/MusicController.h"

namespace jigsaw {

void GameController::AddSpecialPieceListeners() {
    if (EventDispatchController* bus = EventDispatchController::Instance()) {
        bus->OnSpecialPuzzlePiece.Add(this, &GameController::OnSpecialPuzzlePiece);
        bus->OnSpecialPuzzleAnimationFinish.Add(this, &GameController::OnSpecialPuzzleAnimationFinish);
        bus->OnAssemblePuzzlePiece.Add(this, &GameController::OnAssemblePuzzlePiece);
    }
    if (!specialPieceUI) return;
    const Ref<GameController> self(this);
    SpecialPieceScreenHost host;
    host.addHints = [self](int n) {
        if (self) self->AddHint(n);
    };
    host.remainingHints = [self] { return self ? self->remainingHints : 0; };
    host.blockCamera = [self](bool block) {
        if (self && self->_cameraController) self->_cameraController->IsBlockInteraction = block;
    };
    specialPieceUI->Connect(std::move(host));
}

void GameController::RemoveSpecialPieceListeners() {
    DetachWinFromSpecialPieceScreen();
    EventDispatchController* bus = EventDispatchController::Instance();
    if (bus == nullptr) return;
    bus->OnSpecialPuzzlePiece.Remove(this, &GameController::OnSpecialPuzzlePiece);
    bus->OnSpecialPuzzleAnimationFinish.Remove(this, &GameController::OnSpecialPuzzleAnimationFinish);
    bus->OnAssemblePuzzlePiece.Remove(this, &GameController::OnAssemblePuzzlePiece);
}

bool GameController::IsSpecialPieceScreenShown() const { return specialPieceUI && specialPieceUI->IsShown(); }

void GameController::OnSpecialPuzzlePiece(PuzzlePiece* piece) {
    if (piece == nullptr || !puzzle) return;
    std::optional<SpecialPieceData> data = SpecialPieceController::LoadSelected();
    if (!data) {
        Log::Warning("GameController: the special piece of {} is placed, but no record is selected", puzzle->SaveKey());
        return;
    }
    // Found once: a record already completed pays nothing again.
    if (data->State == SpecialPuzzlePieceState::Completed) return;
    data->State = SpecialPuzzlePieceState::Completed;
    SpecialPieceController::SaveComplete(puzzle->SaveKey(), data->PuzzleName);
    SpecialPieceController::TrackEventSpecialPieceActionFound();
    Log::Info("GameController: the special piece of {} is found", puzzle->SaveKey());
    SpecialPieceDiscovery::ActiveSpecialPiece(*piece, specialPieceRayTemplate, specialPiecePuzzleTemplate, gameCamera,
                                               Ref<MusicController>(MusicController::Instance()));
    SpecialPieceController::SaveSelected(data);
}

void GameController::OnSpecialPuzzleAnimationFinish(PuzzlePiece* /*piece*/) {
    if (specialPieceUI) {
        specialPieceUI->Show();
        return;
    }
    // Without a reward screen the game goes on as if it had closed.
    Log::Warning("GameController: no special-piece screen in this scene");
    if (EventDispatchController* bus = EventDispatchController::Instance()) {
        bus->DispatchOnBlockInput(false);
        bus->DispatchOnSpecialScreenClose();
    }
}

void GameController::OnAssemblePuzzlePiece(PuzzlePiece* piece) {
    if (piece != nullptr) _lastAssemblePuzzlePiece = piece->weak_from_this();
}

// The board reports the finished puzzle every frame until the win starts: the win is attached to the
// closing of the reward screen once.
bool GameController::WinWaitsForSpecialPieceScreen() {
    const std::shared_ptr<PuzzlePiece> last = _lastAssemblePuzzlePiece.lock();
    if (!last || !last->IsSpecialPiece) return false;
    EventDispatchController* bus = EventDispatchController::Instance();
    if (bus == nullptr) return false;
    bus->OnSpecialPuzzleScreenClose.Remove(this, &GameController::OnSpecialPieceScreenClose);
    bus->OnSpecialPuzzleScreenClose.Add(this, &GameController::OnSpecialPieceScreenClose);
    if (!_winWaitsForSpecialPieceScreen && puzzle) {
        Log::Info("GameController: {} is complete; the win waits for the special piece's reward", puzzle->SaveKey());
    }
    _winWaitsForSpecialPieceScreen = true;
    return true;
}

void GameController::OnSpecialPieceScreenClose() {
    DetachWinFromSpecialPieceScreen();
    if (gameFinished || !puzzle || !puzzle->IsAssembled()) return;
    CompleteWin();
}

void GameController::DetachWinFromSpecialPieceScreen() {
    _winWaitsForSpecialPieceScreen = false;
    if (EventDispatchController* bus = EventDispatchController::Instance()) {
        bus->OnSpecialPuzzleScreenClose.Remove(this, &GameController::OnSpecialPieceScreenClose);
    }
}

}  // namespace jigsaw
