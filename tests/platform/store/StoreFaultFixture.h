// Stores that go wrong: a temporary folder, the simulated clock that drives the store's retries, the
// crash-report log of the run, a half-played puzzle saved the way the board saves it, and the file
// as another program reads it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/store/PreferenceStore.h"
#include "support/TempFolder.h"

namespace jigsaw::test {

// A puzzle of 36 pieces with `placed` of them home: placed indices, percentage, loose pieces and the
// stack order, under the board key.
struct HalfPlayedPuzzle {
    std::string key = "Puzzle_cat01_6x6";

    void Save(PreferenceStore& store, int placed) const;
    std::string PlacedText(int placed) const;
    // The four keys read back as saved with `placed` pieces, from the store and from its file.
    void Expect(const PreferenceStore& store, int placed) const;
    void ExpectInFile(const std::string& path, int placed) const;
};

// The file as another program sees it: committed rows only.
struct StoreFile {
    static std::optional<std::string> Text(const std::string& path, const std::string& key);
    static int RowCount(const std::string& path);
    static std::string QuickCheck(const std::string& path);
    // Files next to path named path's name + marker + a time (the main files, not -wal/-shm).
    static std::vector<std::string> Copies(const std::string& path, const std::string& marker);
    // Damaged files moved aside.
    static int CopiesKeptAside(const std::string& path) { return static_cast<int>(Copies(path, ".corrupt-").size()); }
};

class StoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the simulated clock on, so the store's next retry falls due.
    void Advance(double seconds) { clock->Advance(seconds); }
    std::string CrashLog() const;
    int CrashLogLines() const;
    // A store holding the half-played puzzle and `fillers` other rows, committed and closed.
    void WriteStore(int placed, int fillers = 0) const;

    static constexpr PreferenceStore::Options Fast{20, 5, 1.0, 8.0};

    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    TempFolder dir;
    TempFolder logs;
    std::string path = dir / "prefs.sqlite";
    HalfPlayedPuzzle puzzle;

private:
    std::string _previousCrashLog;
};

}  // namespace jigsaw::test
