// The game binary played headless with scripts, as scripts/run and CI use it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using jigsaw::test::RunResult;

class GameBinaryTest : public ::testing::Test {
protected:
    void SetUp() override { dir = folder.Path(); }

    // Runs the binary on a script (stdout and stderr together); the timeout guards a hung run.
    RunResult Play(const std::string& script, const std::string& options = "--sandbox",
                   const std::string& logLevel = "warning", int timeoutSeconds = 120) {
        const fs::path file = dir / "test.script";
        std::ofstream(file) << script;
        const std::string command = "timeout " + std::to_string(timeoutSeconds) + " '" JIGSAW_GAME_BINARY
                                    "' --headless --log-level " + logLevel + " --data-dir '" +
                                    (dir / "data").string() + "' --script '" + file.string() + "' --screenshots '" +
                                    (dir / "shots").string() + "' " + options + " 2>&1";
        return jigsaw::test::RunCommand(command);
    }

    // Width and height from a PNG's header; zero when the file is not a PNG.
    static std::pair<int, int> PngSize(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::array<unsigned char, 24> h{};
        in.read(reinterpret_cast<char*>(h.data()), h.size());
        const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (!in || !std::equal(signature.begin(), signature.end(), h.begin())) return {0, 0};
        const auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
        return {be(16), be(20)};
    }

    jigsaw::test::TempFolder folder;  // unique per process, so parallel runs never share it
    fs::path dir;
};

TEST_F(GameBinaryTest, PlaysAScriptAndWritesScreenshots) {
    const RunResult r = Play(
        "# a short session\n"
        "wait 0.2\n"
        "expect-scene Sandbox\n"
        "screenshot before.png\n"
        "tap 540 960\n"
        "drag 300 1580 560 1240 0.2\n"
        "key back\n"
        "screenshot after.png\n"
        "quit\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(PngSize(dir / "shots" / "before.png"), std::make_pair(540, 960));
    EXPECT_EQ(PngSize(dir / "shots" / "after.png"), std::make_pair(540, 960));
}

TEST_F(GameBinaryTest, HeadlessRunEndsWithItsScript) {
    const RunResult r = Play("wait 0.1\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(GameBinaryTest, FailedExpectationExitsNonZeroNamingTheLine) {
    const RunResult r = Play("wait 0.1\n\nexpect-scene Nope\nquit\n", "");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The splash leaves as soon as the configuration is applied, so either game scene may be up.
    const bool named = r.output.find("test.script:3: expect-scene: the active scene is 'Splash', not 'Nope'") != std::string::npos ||
                       r.output.find("test.script:3: expect-scene: the active scene is 'MainScene', not 'Nope'") != std::string::npos;
    EXPECT_TRUE(named) << r.output;
}

TEST_F(GameBinaryTest, LaunchGoesFromTheSplashToTheMenu) {
    const RunResult r = Play("wait 3.5\nexpect-scene MainScene\nquit\n", "", "info");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const size_t splash = r.output.find("Splash: loading MainScene");
    ASSERT_NE(splash, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Splash: loading MainScene", splash + 1), std::string::npos) << "loaded twice";
    EXPECT_NE(r.output.find("AppInitializer. services started"), std::string::npos) << r.output;
}

TEST_F(GameBinaryTest, UnknownCommandIsRejectedBeforeAnythingRuns) {
    const RunResult r = Play("wait 0.1\nscreenshot early.png\njump 3\n");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("line 3: unknown command 'jump'"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "shots" / "early.png"));
}

// A windowed run (no --headless) on a machine without a display: SDL falls back to a driver that
// shows nothing, so the game must stop at once and say how to play there, not run on unseen. The
// same fallback asked for by name is the developer's choice and plays.
TEST_F(GameBinaryTest, WindowedRunWithoutADisplayStopsNamingHeadless) {
    const fs::path file = dir / "quit.script";
    std::ofstream(file) << "wait 0.1\nquit\n";
    const std::string game = "timeout 60 '" JIGSAW_GAME_BINARY "' --data-dir '" + (dir / "data").string() + "'";
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ";

    const RunResult bare = jigsaw::test::RunCommand(noDisplay + game + " 2>&1");
    EXPECT_NE(bare.exitCode, 0) << bare.output;
    EXPECT_NE(bare.exitCode, 124) << "ran until the timeout: " << bare.output;
    EXPECT_NE(bare.output.find("run with --headless"), std::string::npos) << bare.output;
    EXPECT_EQ(bare.output.find("Renderer "), std::string::npos) << "made a renderer: " << bare.output;

    const RunResult named = jigsaw::test::RunCommand(noDisplay + "SDL_VIDEODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 " +
                                                     game + " --script '" + file.string() + "' 2>&1");
    EXPECT_EQ(named.exitCode, 0) << named.output;
}

}  // namespace
