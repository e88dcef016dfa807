// The settings panel in the game binary: opened from the menu's top bar, German chosen, closed with the
// back key; the next launch starts in German unless --lang says otherwise for its run. And the rate
// prompt after a win, as a desktop run has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class SettingsBinaryTest : public ::testing::Test {
protected:
    jigsaw::test::RunResult Run(const std::string& script, const std::string& options = "") {
        const fs::path file = folder.Path() / "settings.script";
        std::ofstream(file) << script;
        const std::string command = "LC_ALL=en_US.UTF-8 timeout 300 '" JIGSAW_GAME_BINARY
                                    "' --headless --log-level info --ads off --data-dir '" + Data().string() +
                                    "' --screenshots '" + (folder.Path() / "shots").string() + "' --script '" +
                                    file.string() + "' " + options + " 2>&1";
        return jigsaw::test::RunCommand(command);
    }
    fs::path Data() const { return folder.Path() / "data"; }

    jigsaw::test::TempFolder folder;
};

TEST_F(SettingsBinaryTest, TheChosenLanguageIsKeptForTheNextLaunchAndTheBackKeyClosesThePanel) {
    const jigsaw::test::RunResult first = Run(
        "wait 2\nexpect-scene MainScene\ntap-ui SettingsButton\nwait 1\ntap-ui SettingsLanguageGerman\nwait 0.5\n"
        "screenshot settings.png\nkey back\nwait 1\n"
        // Closed: the gear is reachable again, which it is not under the panel's dimmer.
        "tap-ui SettingsButton\nwait 1\nkey back\nwait 1\nexpect-scene MainScene\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("localisation: language is now de"), std::string::npos) << first.output;
    EXPECT_TRUE(fs::exists(folder.Path() / "shots" / "settings.png"));
    {
        jigsaw::PreferenceStore store((Data() / "prefs.sqlite").string());
        EXPECT_EQ(store.GetString("AppLanguage", ""), "de");
    }

    const jigsaw::test::RunResult next = Run("wait 1\nquit\n");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("localisation: language is now de"), std::string::npos) << next.output;

    const jigsaw::test::RunResult forced = Run("wait 1\nquit\n", "--lang en");
    ASSERT_EQ(forced.exitCode, 0) << forced.output;
    EXPECT_EQ(forced.output.find("localisation: language is now de"), std::string::npos) << forced.output;
}

// The rate prompt after a win on desktop: the review information is asked for, but there is no
// Android to show the dialog on, so no dialog is launched and no time is stored.
TEST_F(SettingsBinaryTest, AWinOnDesktopRequestsTheReviewButStoresNoTime) {
    std::string picture;
    const fs::path puzzles = fs::path(JIGSAW_GAME_BINARY).parent_path() / "content" / "host" / "puzzles";
    for (const auto& entry : fs::directory_iterator(puzzles)) {
        if (picture.empty() || entry.path().filename().string() < picture) picture = entry.path().filename().string();
    }
    ASSERT_FALSE(picture.empty());
    const jigsaw::test::RunResult r =
        Run("wait 4\nexpect-scene PuzzleScene\nsolve 16\nwait 6\nquit\n", "--play '" + picture + "' --pieces 4");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("RequestReviewInfo"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("LaunchReviewFlow"), std::string::npos) << r.output;
    jigsaw::PreferenceStore store((Data() / "prefs.sqlite").string());
    EXPECT_FALSE(store.HasKey("last_rate_us_time_showed"));
}

}  // namespace
