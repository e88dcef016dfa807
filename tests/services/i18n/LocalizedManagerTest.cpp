/*
 * Checks LocalizedManager against small JSON files in a temporary folder: the first load, a reload
 * on a language change, missing names and a file that does not parse. Loads finish some frames
 * later, so a test starts one with Init or SetLanguage and then steps frames until the count of
 * completed loads is high enough. A handler on OnLoadStrings notes a message and a category name
 * at each raise, which shows what listeners would read at that moment. The manager and
 * Localization keep static state, so the fixture resets both before and after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/i18n/Localization.h"
#include "services/i18n/LocalizedManager.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

namespace jigsaw::test {
namespace {

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class LocalizedManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        Localization::Reset();
        LocalizedManager::ResetForTests();
        Localization::SetStringsFolder(dir.Path().string());
        TempFolder::WriteFile(dir / "en.json", R"({"StringTable": {"msg_special_piece_find": "Find it!",
            "msg_special_piece_not_found": "Still hidden"}, "Categories": {"Animals": "Animals"},
            "Collections": {"Autumn": "Autumn walks"}})");
        TempFolder::WriteFile(dir / "de.json", R"({"StringTable": {"msg_special_piece_find": "Finde es!",
            "msg_special_piece_not_found": "Noch versteckt"}, "Categories": {"Animals": "Tiere"},
            "Collections": {"Autumn": "Herbstwege"}})");
        LocalizedManager::OnLoadStrings.Add(HandlerKey{&raised, {}}, [this] {
            raised.push_back(LocalizedManager::msgFindPiece + " | " + LocalizedManager::GetCategoryName("Animals"));
        });
    }
    void TearDown() override {
        LocalizedManager::ResetForTests();
        Localization::Reset();
    }

    // Frames until the manager has finished `loads` loads (file reads complete between frames).
    bool StepUntilLoads(int loads) {
        // The count is a running total, so the load after the first is awaited with 2. Each turn
        // sleeps at least 1 ms, so a load that never finishes gives false after two seconds or
        // more instead of hanging.
        for (int i = 0; i < 2000; ++i) {
            if (LocalizedManager::Instance() && LocalizedManager::Instance()->LoadsCompleted() >= loads) return true;
            engine.Step();
            // Stepping the engine is not relied on to run the queued completions, so the queue is
            // pumped by hand in each turn.
            MainThreadQueue::Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    testing::HeadlessEngine engine;
    TempFolder dir;
    std::vector<std::string> raised;  // what the lists would see on each OnLoadStrings
};

TEST_F(LocalizedManagerTest, LoadsAtInitAndAgainOnALanguageChangeWithTheMessagesAlreadyInTheNewLanguage) {
    EXPECT_EQ(LocalizedManager::msgFindPiece, "");
    LocalizedManager& manager = LocalizedManager::Init();
    EXPECT_EQ(&LocalizedManager::Init(), &manager);  // made once
    ASSERT_TRUE(StepUntilLoads(1));
    EXPECT_EQ(LocalizedManager::msgFindPiece, "Find it!");
    EXPECT_EQ(LocalizedManager::msgPieceNotFound, "Still hidden");
    EXPECT_EQ(LocalizedManager::GetCollectionName("Autumn"), "Autumn walks");

    Localization::SetLanguage("de");
    ASSERT_TRUE(StepUntilLoads(2));
    // Comparing the whole list checks both the number of raises and the order. A raise before the
    // German texts were in place would show an English half in the second entry.
    EXPECT_EQ(raised, (std::vector<std::string>{"Find it! | Animals", "Finde es! | Tiere"}));
    EXPECT_EQ(LocalizedManager::msgPieceNotFound, "Noch versteckt");
    EXPECT_EQ(LocalizedManager::GetLocalizedString("msg_special_piece_find"), "Finde es!");
    engine.Step(5);
    EXPECT_EQ(raised.size(), 2u);  // one load per change, nothing retried
}

TEST_F(LocalizedManagerTest, AMissingNameShowsItsKeyAndIsLoggedOnce) {
    LocalizedManager::Init();
    ASSERT_TRUE(StepUntilLoads(1));
    Log::StartCapture();
    struct Case {
        std::string (*lookup)(std::string_view);
        const char* key;
        const char* table;
    };
    for (const Case& c : {Case{&LocalizedManager::GetCategoryName, "Dinosaurs", "Categories"},
                          Case{&LocalizedManager::GetCollectionName, "Winter", "Collections"},
                          Case{&LocalizedManager::GetLocalizedString, "no_such_entry", "StringTable"}}) {
        EXPECT_EQ(c.lookup(c.key), c.key) << c.table;  // never an empty title
        // The second lookup is what makes the log check below meaningful: two misses must leave a
        // single line.
        EXPECT_EQ(c.lookup(c.key), c.key) << c.table;
    }
    const std::string log = Log::StopCapture();
    for (const char* line : {"Wrong entry name Dinosaurs from table Categories",
                             "Wrong entry name Winter from table Collections",
                             "Wrong entry name no_such_entry from table StringTable"})
        EXPECT_EQ(Count(log, line), 1u) << line << "\n" << log;
}

TEST_F(LocalizedManagerTest, AFailedLoadIsLoggedAndKeepsTheMessagesItHad) {
    LocalizedManager::Init();
    ASSERT_TRUE(StepUntilLoads(1));
    // With the English file gone, "Find it!" below can only be the text already held in memory,
    // not a fresh read of the old language.
    std::filesystem::remove(dir / "en.json");
    TempFolder::WriteFile(dir / "fr.json", "{ not json");
    Log::StartCapture();
    Localization::SetLanguage("fr");
    // A failed load counts as completed too. Otherwise this wait would run out.
    ASSERT_TRUE(StepUntilLoads(2));
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("Could not load String Table\n"), std::string::npos) << log;
    EXPECT_NE(log.find("broken strings file"), std::string::npos) << log;  // the error's own text follows
    EXPECT_EQ(LocalizedManager::msgFindPiece, "Find it!");
    EXPECT_EQ(raised.size(), 2u);  // the lists still hear of it
}

}  // namespace
}  // namespace jigsaw::test
