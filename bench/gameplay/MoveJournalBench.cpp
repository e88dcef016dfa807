// What the move journal adds to the save of a move (budget: under 0.2 ms): a 14 x 14 board with 120
// pieces loose, one piece moved and one placed by turns, the board's keys written and committed to a
// store on disk, without and with the journal's capture (its folds included, as they come).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "board/PiecePositionsText.h"
#include "content/store/MoveJournalRows.h"
#include "gameplay/journal/MoveJournal.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {
namespace {

constexpr const char* kKey = "Puzzle_bench_14x14";
constexpr int kPieces = 196;
constexpr int kLoose = 120;

std::string BenchFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / ("jigsaw-bench-" + std::string(name));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The board's save after move n: piece n % kLoose lies somewhere new, and every tenth move one more
// piece is home.
void SaveMove(int n) {
    PreferenceStore& store = PreferenceStore::Main();
    const int placedCount = kPieces - kLoose + (n / 10) % 40;
    std::string placed, positions, stack = "[";
    for (int i = 0; i < placedCount; ++i) PiecePositionsText::AppendIndex(placed, i);
    for (int i = placedCount; i < kPieces; ++i) {
        const float shift = i == placedCount + n % (kPieces - placedCount) ? 0.01f * static_cast<float>(n % 97) : 0.0f;
        PiecePositionsText::Append(positions, {i, {1.25f * static_cast<float>(i % 14) + shift, -2.5f - 0.1f * static_cast<float>(i / 14), -0.001f * static_cast<float>(i)}, 0.0f});
        stack += std::to_string(i) + (i + 1 < kPieces ? "," : "]");
    }
    store.SetString(kKey, placed);
    store.SetString(std::string(kKey) + "_Positions", positions);
    store.SetString(std::string(kKey) + "_PiecesStack", stack);
    store.SetInt(std::string(kKey) + "_progress", placedCount * 100 / kPieces);
}

void Run(benchmark::State& state, bool journal) {
    const std::string dir = BenchFolder(journal ? "journal-with" : "journal-without");
    PreferenceStore::OpenMain(dir + "/prefs.sqlite");
    {
        SaveMove(0);
        PreferenceStore::Main().Save();
        MoveJournal moves(kKey);
        int n = 1;
        for (auto _ : state) {
            SaveMove(n);
            if (journal) moves.Capture("move", n);
            PreferenceStore::Main().Save();
            ++n;
        }
        state.counters["keptEntries"] = moves.KeptEntries();
    }
    PreferenceStore::CloseMain();
    std::filesystem::remove_all(dir);
}

void BM_MoveSave196Pieces(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_MoveSave196Pieces)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_MoveSave196PiecesWithJournal(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_MoveSave196PiecesWithJournal)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace jigsaw
