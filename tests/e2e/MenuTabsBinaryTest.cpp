// The game binary through every tab of the menu: the categories grid and one category's list, a
// puzzle played from it to the win, the menu reopening on that category, the back key's way out of
// a detail list and off a tab, the collections grid and one collection, and the my-puzzles sub-tabs
// listing the finished puzzle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class MenuTabsBinaryTest : public ::testing::Test {
protected:
    jigsaw::test::RunResult Run(const std::string& script) {
        const fs::path file = folder.Path() / "tabs.script";
        std::ofstream(file) << script;
        const std::string command = "timeout 400 '" JIGSAW_GAME_BINARY "' --headless --log-level info --ads off --mode heap"
                                    " --data-dir '" + Data().string() + "' --screenshots '" +
                                    Shots().string() + "' --script '" + file.string() + "' 2>&1";
        return jigsaw::test::RunCommand(command);
    }
    fs::path Data() const { return folder.Path() / "data"; }
    fs::path Shots() const { return folder.Path() / "shots"; }

    jigsaw::test::TempFolder folder;
};

// The bundled catalogue: the landscapes category and the mountain collection both open with this picture.
constexpr const char* kCategory = "category_landscapes.jpg";
constexpr const char* kCollection = "collection_mountain_journeys.jpg";
constexpr const char* kPicture = "mountain_dawn.jpg";

TEST_F(MenuTabsBinaryTest, EveryTabACategoryAndACollectionAndAPuzzlePlayedFromACategory) {
    const std::string script = std::string("wait 2\nexpect-scene MainScene\n") +
                               // A category and one of its pictures, played to the win.
                               "tap-ui CategoriesTabButton\nwait 1\nscreenshot categories.png\n"
                               "tap-ui " + kCategory + "\nwait 1\nscreenshot category.png\n"
                               "tap-ui " + kPicture + "\nwait 1\ntap-ui Difficulty_4\nwait 0.3\ntap-ui PlayButton\n"
                               "wait 3\nexpect-scene PuzzleScene\nsolve 16\nwait 6\n"
                               "tap-ui WinMenuButton\nwait 3\nexpect-scene MainScene\n"
                               // Back on the category's list; the back key closes it, then leaves the tab.
                               "screenshot category-again.png\ntap-ui CategoryDetailsBackButton\nwait 0.5\n"
                               "tap-ui " + kCategory + "\nwait 1\nkey back\nwait 0.5\nkey back\nwait 0.5\n"
                               // A collection and its list.
                               "tap-ui CollectionsTabButton\nwait 1\ntap-ui " + kCollection + "\nwait 1\n"
                               "screenshot collection.png\ntap-ui CollectionDetailsBackButton\nwait 0.5\n"
                               // My puzzles: the finished puzzle is listed under all and finished.
                               "tap-ui MyTabButton\nwait 1\nscreenshot my.png\n"
                               // The strip scrolls sideways when its labels are wider than the screen.
                               "drag 900 275 300 275 0.4\nwait 1\ntap-ui FinishedSubTab\nwait 1\ntap-ui " + kPicture + "\nwait 1\n"
                               "screenshot my-finished-difficulty.png\nkey back\nwait 0.5\n"
                               "tap-ui InProgressSubTab\nwait 1\ntap-ui MyPuzzlesOpenLibraryButton\nwait 1\n"
                               "tap-ui " + kPicture + "\nwait 1\nquit\n";
    const jigsaw::test::RunResult r = Run(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("GameController: Puzzle_" + std::string(kPicture) + "_4x4 assembled"), std::string::npos)
        << r.output;
    for (const char* shot : {"categories.png", "category.png", "category-again.png", "collection.png", "my.png",
                             "my-finished-difficulty.png"})
        EXPECT_TRUE(fs::exists(Shots() / shot)) << shot;

    jigsaw::PreferenceStore store((Data() / "prefs.sqlite").string());
    EXPECT_EQ(store.GetString("SELECTED_SPRITE", ""), kPicture);
    EXPECT_EQ(store.GetInt("Puzzle_" + std::string(kPicture) + "_4x4_progress", 0), 100);
}

}  // namespace
