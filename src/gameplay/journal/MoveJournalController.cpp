#include "gameplay/journal/MoveJournalController.h"

#include <algorithm>

#include "board/PuzzleController.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/journal/BoardRewind.h"
#include "gameplay/journal/PieceGroups.h"
#include "gameplay/tutorial/GameTutorial.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

void MoveJournalController::OnEnable() {
    GameController::OnPuzzleStart.Add(this, &MoveJournalController::OnPuzzleStart);
    GameController::OnPuzzleWin.Add(this, &MoveJournalController::OnWin);
    PuzzleController::OnProgressChange.Add(this, &MoveJournalController::OnProgressChange);
    MoveJournal::OnForget.Add(this, &MoveJournalController::OnForget);
    UserDataStorage::CurrencyChanged.Add(this, &MoveJournalController::OnCurrencyChange);
    HearBus();
    _coins = UserDataStorage::Currency();
}

// The bus may come up after this component (a scene built on its own).
void MoveJournalController::HearBus() {
    if (_bus) return;
    EventDispatchController* bus = EventDispatchController::Instance();
    if (bus == nullptr) return;
    _bus = bus;
    bus->OnBoosterApplyBtnUI.Add(this, &MoveJournalController::OnBoosterApplying);
    bus->OnBoosterApply.Add(this, &MoveJournalController::OnBoosterSpent);
    bus->OnSpecialPuzzlePiece.Add(this, &MoveJournalController::OnSpecialPiece);
}

void MoveJournalController::OnDisable() {
    GameController::OnPuzzleStart.Remove(this, &MoveJournalController::OnPuzzleStart);
    GameController::OnPuzzleWin.Remove(this, &MoveJournalController::OnWin);
    PuzzleController::OnProgressChange.Remove(this, &MoveJournalController::OnProgressChange);
    MoveJournal::OnForget.Remove(this, &MoveJournalController::OnForget);
    UserDataStorage::CurrencyChanged.Remove(this, &MoveJournalController::OnCurrencyChange);
    if (_bus) {
        _bus->OnBoosterApplyBtnUI.Remove(this, &MoveJournalController::OnBoosterApplying);
        _bus->OnBoosterApply.Remove(this, &MoveJournalController::OnBoosterSpent);
        _bus->OnSpecialPuzzlePiece.Remove(this, &MoveJournalController::OnSpecialPiece);
    }
    _bus = nullptr;
    CaptureNow();
}

// Nothing of a tutorial is saved, so nothing of it is journalled either.
bool MoveJournalController::Playing() const {
    if (!_game || !_game->puzzle || !_journal) return false;
    return !_game->IsTutorialPuzzle() && _journal->SaveKey() == _game->puzzle->SaveKey();
}

void MoveJournalController::OnPuzzleStart(const std::string& saveKey) {
    if (_journal && _journal->SaveKey() == saveKey) return;
    if (_game && _game->IsTutorialPuzzle()) return;
    _journal = std::make_unique<MoveJournal>(saveKey, Time::TimeSinceStart());
    _dirty = false;
    _seedPending = false;
    _startFrames = StartFrames;
    Announce();
}

// The board is laid out: a continued board's groups join again; a board not saved yet gives the
// journal its layout as the start once the scattered pieces have come to rest.
void MoveJournalController::OnStarted() {
    if (!Playing()) return;
    PuzzleController& board = *_game->puzzle;
    if (_journal->HasSave()) {
        const std::string key = board.SaveKey() + std::string(PieceGroups::PLAYER_PREFS_KEY_GROUPS);
        PieceGroups::Join(board, PreferenceStore::Main().GetString(key));
    } else {
        _seedPending = true;
    }
}

bool MoveJournalController::BoardAtRest() const {
    const PuzzleController& board = *_game->puzzle;
    if (board.GetCurrentPiece() != nullptr) return false;
    return std::none_of(board.pieces.begin(), board.pieces.end(), [](const PuzzlePiecePtr& p) { return p->moveTask.IsRunning(); });
}

// What the board would save now, without saving it: a puzzle only opened is not started.
void MoveJournalController::Seed() {
    PuzzleController& board = *_game->puzzle;
    Log::Info("move journal: {} starts from its layout", board.SaveKey());
    const MoveJournal::Values unsaved = MoveJournalRows::ReadBoard(board.SaveKey(), MoveJournal::BoardSuffixes());
    _seeding = true;
    board.SaveProgress(board.SaveKey());
    _seeding = false;
    const MoveJournal::Values laidOut = MoveJournalRows::ReadBoard(board.SaveKey(), MoveJournal::BoardSuffixes());
    MoveJournalRows::WriteBoard(board.SaveKey(), unsaved);
    _journal->Reseed(laidOut);
}

void MoveJournalController::WriteGroups() {
    PuzzleController& board = *_game->puzzle;
    const std::string key = board.SaveKey() + std::string(PieceGroups::PLAYER_PREFS_KEY_GROUPS);
    const std::string text = PieceGroups::Text(board);
    PreferenceStore& store = PreferenceStore::Main();
    if (text.empty()) store.DeleteKey(key);
    else if (store.GetString(key) != text) store.SetString(key, text);
}

void MoveJournalController::OnProgressChange(int, const std::string& saveKey) {
    if (!_seeding && _journal && _journal->SaveKey() == saveKey) _dirty = true;
}

void MoveJournalController::OnForget(const std::string& saveKey) {
    if (!_journal || _journal->SaveKey() != saveKey) return;
    _journal.reset();
    _forgotten = saveKey;
    _dirty = false;
    Announce();
}

void MoveJournalController::OnCurrencyChange(int coins) {
    if (_coins && coins < *_coins) OnBarrier();
    _coins = coins;
}

// The booster is spent for good, but what it did to the board is a move: the barrier goes before its
// effect, and every save of the effect is one entry.
void MoveJournalController::OnBoosterApplying(BoosterId) {
    OnBarrier();
    _boosterPending = true;
}

void MoveJournalController::OnBoosterSpent(BoosterId) {
    if (!_boosterPending) OnBarrier();
    _boosterPending = true;
}

// The move that found the piece, or won, may still be saved later in this frame.
void MoveJournalController::OnSpecialPiece(PuzzlePiece*) { _barrierPending = true; }
void MoveJournalController::OnWin(const std::string&) { _barrierPending = true; }

void MoveJournalController::OnBarrier() {
    if (!_journal) return;
    CaptureNow();
    _journal->MarkBarrier();
    Announce();
}

void MoveJournalController::CaptureNow() {
    if (!_journal || !Playing()) return;
    _dirty = false;
    if (_journal->HasSave()) WriteGroups();
    if (_boosterPending) {
        _journal->Capture("booster", Time::TimeSinceStart(), true);
        return;
    }
    _journal->Capture("move", Time::TimeSinceStart());
}

void MoveJournalController::Update() {
    // The player's next press starts moves of their own: a booster's effect is over.
    if (_boosterPending && (Input::GetMouseButtonDown(0) || (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began))) {
        CaptureNow();
        _boosterPending = false;
    }
    if (!Input::GetKey(KeyCode::Control) || !Input::GetKeyDown(KeyCode::Z)) return;
    if (Input::GetKey(KeyCode::Shift)) Redo();
    else Undo();
}

// After every Update, task and tween of the frame and before the store commits at its end: the
// journal's rows and the save they describe go into the same transaction.
void MoveJournalController::LateUpdate() {
    HearBus();
    if (_startFrames > 0 && --_startFrames == 0) OnStarted();
    if (_seedPending && Playing() && BoardAtRest()) {
        _seedPending = false;
        // A first move saved before the pieces came to rest is the journal's first save instead.
        if (!_journal->HasSave()) Seed();
    }
    if (!_forgotten.empty()) {
        if (_game && _game->puzzle && _game->puzzle->SaveKey() == _forgotten && !_game->IsTutorialPuzzle())
            OnPuzzleStart(_forgotten);
        _forgotten.clear();
    }
    if (_dirty) CaptureNow();
    if (_barrierPending && _journal) {
        _barrierPending = false;
        _journal->MarkBarrier();
    }
    Announce();
}

bool MoveJournalController::CanUndo() const { return Playing() && !_game->gameFinished && _journal->CanUndo(); }
bool MoveJournalController::CanRedo() const { return Playing() && !_game->gameFinished && _journal->CanRedo(); }

bool MoveJournalController::Undo() { return Step(true); }
bool MoveJournalController::Redo() { return Step(false); }

bool MoveJournalController::Step(bool undo) {
    if (!Playing() || _game->gameFinished || _game->IsInputBlocked() || _game->IsPaused()) {
        Log::Info("move journal: no {} while the game is not being played", undo ? "undo" : "redo");
        return false;
    }
    // A held piece is mid-move: it is not in the save yet.
    if (_game->puzzle->GetCurrentPiece() != nullptr) return false;
    CaptureNow();
    if (!(undo ? _journal->Undo() : _journal->Redo())) {
        Log::Info("move journal: nothing to {} in {}", undo ? "undo" : "redo", _journal->SaveKey());
        return false;
    }
    Log::Info("move journal: {} of {} to entry {}", undo ? "undo" : "redo", _journal->SaveKey(), _journal->Head().cursor);
    BoardRewind::Apply(*_game);
    _dirty = false;
    Announce();
    return true;
}

void MoveJournalController::Announce() {
    const bool canUndo = CanUndo();
    const bool canRedo = CanRedo();
    if (canUndo == _shownUndo && canRedo == _shownRedo) return;
    _shownUndo = canUndo;
    _shownRedo = canRedo;
    OnAvailabilityChange.Invoke(canUndo, canRedo);
}

}  // namespace jigsaw
