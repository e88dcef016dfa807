// The game scene's undo and redo: a component next to the game controller that keeps the move journal
// of the puzzle being played. A move's save is taken into the journal at the end of the frame it was
// saved in (before the store commits that frame), so journal and board are stored together. Ctrl+Z and
// Ctrl+Shift+Z (and the top bar's buttons) take back and redo moves; a win, a coin payment, a special
// piece found and a booster spent are barriers.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gameplay/journal/MoveJournal.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class EventDispatchController;
class GameController;
class PuzzlePiece;
enum class BoosterId;

class MoveJournalController : public Component {
public:
    // Whether undo and redo can be done now changed (the buttons follow).
    Event<bool, bool> OnAvailabilityChange;

    void SetGame(Ref<GameController> game) { _game = std::move(game); }

    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // The open journal, or null before a puzzle started (tests, a timelapse).
    const MoveJournal* Journal() const { return _journal.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void OnPuzzleStart(const std::string& saveKey);
    void OnProgressChange(int percent, const std::string& saveKey);
    void OnForget(const std::string& saveKey);
    void OnCurrencyChange(int coins);
    void OnBarrier();
    void OnBoosterApplying(BoosterId id);
    void OnBoosterSpent(BoosterId id);
    void OnSpecialPiece(PuzzlePiece* piece);
    void OnWin(const std::string& saveKey);
    bool Playing() const;
    void HearBus();
    void OnStarted();
    void Seed();
    bool BoardAtRest() const;
    void WriteGroups();
    void CaptureNow();
    bool Step(bool undo);
    void Announce();

    // Frames after a start until the board is laid out (the tray fills a frame after the set-up).
    static constexpr int StartFrames = 2;

    Ref<GameController> _game;
    Ref<EventDispatchController> _bus;
    int _startFrames = 0;
    bool _seeding = false;
    bool _seedPending = false;
    std::unique_ptr<MoveJournal> _journal;
    bool _dirty = false;
    bool _boosterPending = false;
    bool _barrierPending = false;
    std::string _forgotten;  // a journal forgotten this frame starts again from the save at its end
    std::optional<int> _coins;
    bool _shownUndo = false;
    bool _shownRedo = false;
};

}  // namespace jigsaw
