/*
 * Times a SQLite preference store in three situations: committing one changed key, opening a file
 * of 10,000 keys, and opening that file with one page wrecked. Each benchmark fills a temp folder
 * of its own before the timed loop and deletes it afterwards. Both opening benchmarks use the same
 * writer, so their figures differ by the damage and not by the data.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {
namespace {

std::string BenchFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / ("jigsaw-bench-" + std::string(name));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// One key changed in a frame, committed by the end-of-frame flush.
void BM_PreferenceWriteCommittedAtFrameEnd(benchmark::State& state) {
    const std::string dir = BenchFolder("write");
    {
        PreferenceStore store(dir + "/prefs.sqlite");
        for (int i = 0; i < 1000; ++i) store.SetInt("key" + std::to_string(i), i);
        // Saved before timing starts, so the first timed Save has one changed key to commit rather
        // than a thousand.
        store.Save();
        int n = 0;
        for (auto _ : state) {
            store.SetInt("User_Currency", ++n);
            store.Save();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceWriteCommittedAtFrameEnd)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void WriteStore10000Keys(const std::string& path) {
    // No Save call here: the callers count on the keys being in the file once this store goes out
    // of scope.
    PreferenceStore store(path);
    for (int i = 0; i < 10000; ++i) {
        const std::string key = "Puzzle_picture" + std::to_string(i) + "_6x6_progress";
        // The three value types in turn: key 0 holds an int, key 1 the float 0.5, key 2 a string
        // ending in "|2".
        if (i % 3 == 0) store.SetInt(key, i);
        else if (i % 3 == 1) store.SetFloat(key, static_cast<float>(i) * 0.5f);
        else store.SetString(key, "1/2/3|4/5/6|7/8/9|" + std::to_string(i));
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Open, load and quick_check.
void BM_PreferenceOpen10000Keys(benchmark::State& state) {
    const std::string dir = BenchFolder("open");
    const std::string path = dir + "/prefs.sqlite";
    WriteStore10000Keys(path);
    for (auto _ : state) {
        PreferenceStore store(path);
        benchmark::DoNotOptimize(store.Count());
        if (store.Count() != 10000) state.SkipWithError("store did not load every key");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceOpen10000Keys)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The same store with its middle table page overwritten: salvage row by row into a fresh file.
void BM_PreferenceOpenDamaged10000Keys(benchmark::State& state) {
    const std::string dir = BenchFolder("damaged");
    const std::string path = dir + "/prefs.sqlite";
    WriteStore10000Keys(path);
    std::string bytes = ReadAll(path);
    // Big-endian page size from the SQLite file header: bytes 0x10 0x00 give 4096.
    const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    std::vector<size_t> tablePages;
    // Starts at the second page, since the first opens with the file header instead of a page
    // type; 0x0D marks a table leaf.
    for (size_t at = pageSize; at + pageSize <= bytes.size(); at += pageSize)
        if (static_cast<unsigned char>(bytes[at]) == 0x0D) tablePages.push_back(at);
    // The first byte becomes 0xA5, so the page no longer even passes for a table leaf.
    for (size_t i = 0; i < pageSize; ++i) bytes[tablePages[tablePages.size() / 2] + i] = static_cast<char>(0xA5 ^ (i * 7));
    const Log::Level level = Log::GetLevel();
    Log::SetLevel(Log::Level::Off);
    for (auto _ : state) {
        state.PauseTiming();
        // Opening may rewrite the folder, so each pass puts the same damaged bytes back while the
        // clock is stopped.
        for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove(entry.path());
        std::ofstream(path, std::ios::binary) << bytes;
        state.ResumeTiming();
        PreferenceStore store(path);
        state.counters["kept"] = static_cast<double>(store.Count());
    }
    Log::SetLevel(level);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceOpenDamaged10000Keys)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace jigsaw
