/*
 * Adds up frame time as seconds while the timer is active and the puzzle not won, picks up the
 * stored count at puzzle start, writes it on save and deletes it on a win.
 */
#include "gameplay/hints/TimerController.h"

#include <fmt/format.h>

#include "content/store/Constants.h"
#include "platform/core/Time.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

std::string TimerController::FormatTimer(float t) {
    // Fractions are cut off, and zero, negative or NaN input shows 00:00:00; 3725.9 becomes 3725
    // and so 01:02:05.
    const long long whole = t > 0.0f ? static_cast<long long>(t) : 0;
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, (whole / 60) % 60, whole % 60);
}

std::string TimerController::StorageKey(std::string_view saveKey) {
    return std::string(Constants::PUZZLE_TIMER) + std::string(saveKey);
}

void TimerController::PuzzleStart(std::string_view saveKey) {
    _timer = 0.0f;
    _isPuzzleWin = false;
    const PreferenceStore& store = PreferenceStore::Main();
    if (!saveKey.empty() && store.HasKey(StorageKey(saveKey))) _timer = store.GetFloat(StorageKey(saveKey));
    _isTimerActive = true;
}

void TimerController::SaveProgress(std::string_view saveKey) const {
    PreferenceStore::Main().SetFloat(StorageKey(saveKey), _timer);
}

void TimerController::PuzzleWin(std::string_view saveKey) {
    _isPuzzleWin = true;
    PreferenceStore::Main().DeleteKey(StorageKey(saveKey));
}

void TimerController::Update() {
    // A win outranks the pause flag: GamePaused(false) does not set the count going again, only
    // the next PuzzleStart does.
    if (_isPuzzleWin || !_isTimerActive) return;
    _timer += Time::DeltaTime();
}

}  // namespace jigsaw
