// The game binary as a player meets it: the splash, the menu, a tap on a picture tile, a size on the
// difficulty panel, the game to the win and back to the menu; and a game left half-way that a second tap
// on its tile continues instead of starting afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kHost = fs::path(JIGSAW_GAME_BINARY).parent_path() / "content" / "host";

class MenuFlowBinaryTest : public ::testing::Test {
protected:
    jigsaw::test::RunResult Run(const std::string& script) {
        const fs::path file = folder.Path() / "menu.script";
        std::ofstream(file) << script;
        const std::string command = "timeout 400 '" JIGSAW_GAME_BINARY "' --headless --log-level info --ads off --mode heap"
                                    " --data-dir '" + Data().string() + "' --screenshots '" +
                                    (folder.Path() / "shots").string() + "' --script '" + file.string() + "' 2>&1";
        return jigsaw::test::RunCommand(command);
    }

    fs::path Data() const { return folder.Path() / "data"; }

    // The first free picture of the catalogue's first page: the featured row offers it on a first launch.
    static std::string FirstFreePicture() {
        std::ifstream in(kHost / "remote-config.json");
        const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
        if (!config.is_object()) return {};
        const nlohmann::json catalogue = nlohmann::json::parse(config["entries"]["puzzlesConfigFirstPage"].get<std::string>());
        for (const auto& entry : catalogue["textures"]) {
            if (entry.value("state", 0) == 0) return entry["id"].get<std::string>();
        }
        return {};
    }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    jigsaw::test::TempFolder folder;
};

TEST_F(MenuFlowBinaryTest, FromTheSplashThroughTheMenuToTheWinAndBack) {
    const std::string id = FirstFreePicture();
    ASSERT_FALSE(id.empty());
    const jigsaw::test::RunResult r = Run("wait 2\nexpect-scene MainScene\n"
                                          "tap-ui " + id + "\nwait 1\ntap-ui Difficulty_6\nwait 0.3\ntap-ui PlayButton\n"
                                          "wait 3\nexpect-scene PuzzleScene\nsolve 36\nwait 6\n"
                                          "tap-ui WinMenuButton\nwait 2\nexpect-scene MainScene\n"
                                          "screenshot menu-after-win.png\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Count(r.output, "GameController: Puzzle_" + id + "_6x6 assembled"), 1) << r.output;
    EXPECT_TRUE(fs::exists(folder.Path() / "shots" / "menu-after-win.png"));

    jigsaw::PreferenceStore store((Data() / "prefs.sqlite").string());
    EXPECT_EQ(store.GetInt(id + "_current_diff", 0), 6);
    EXPECT_EQ(store.GetInt("Puzzle_" + id + "_6x6_progress", 0), 100);
}

TEST_F(MenuFlowBinaryTest, ASecondTapOnAHalfPlayedPictureContinuesIt) {
    const std::string id = FirstFreePicture();
    ASSERT_FALSE(id.empty());
    const std::string open = "tap-ui " + id + "\nwait 1\n";
    const jigsaw::test::RunResult r = Run("wait 2\nexpect-scene MainScene\n" + open +
                                          "tap-ui Difficulty_4\nwait 0.3\ntap-ui PlayButton\nwait 3\n"
                                          "expect-scene PuzzleScene\nsolve 6\nkey back\nwait 1\nexpect-scene MainScene\n" +
                                          open + "tap-ui ContinueButton\nwait 3\nexpect-scene PuzzleScene\n"
                                          "solve 10\nwait 1\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Only the first, new game finds no save; the continued one reads it back.
    EXPECT_EQ(Count(r.output, "No saved data found for: <i>Puzzle_" + id + "_4x4</i>"), 1) << r.output;
    EXPECT_NE(r.output.find("with 16 pieces, 10 away from home"), std::string::npos) << r.output;
    EXPECT_EQ(Count(r.output, "GameController: Puzzle_" + id + "_4x4 assembled"), 1) << r.output;
}

}  // namespace
