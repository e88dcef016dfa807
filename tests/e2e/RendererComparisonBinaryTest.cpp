// One picture, two renderers: the game binary plays the same script headless (simulated clock) once
// through the GPU path (SDL's OpenGL renderer under a virtual X server with Mesa's software driver)
// and once through the software path (the CPU rasteriser), and the screenshots of the menu, a game
// with pieces in the tray and on the board, the pause panel and the win are compared pixel by pixel.
// The paths filter differently (bilinear on the GPU, nearest texel on the CPU), so anti-aliased edges
// and photos differ by a little everywhere; a fault such as a panel fading towards its edges or a dark
// fringe round every glyph differs by much more over a large area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using jigsaw::test::RunResult;

// The tolerance: per scene, the mean absolute difference of the colour channels (0 to 255) and the
// share of pixels whose largest channel difference is over kChannelThreshold.
constexpr double kMaxMeanDifference = 2.5;
constexpr int kChannelThreshold = 32;
constexpr double kMaxShareOver = 0.025;

// Long waits: previews and pictures arrive from the bundled host on wall-clock spacing, and the
// GPU run's frames are slower, so both runs wait until everything has arrived. No adverts: their
// pictures are drawn at random from what has been cached.
constexpr const char* kScript =
    "wait 10\n"
    "expect-scene MainScene\n"
    "screenshot menu.png\n"
    "tap-ui mountain_dawn.jpg\n"
    "wait 1\n"
    "tap-ui Difficulty_4\n"
    "wait 0.3\n"
    "tap-ui PlayButton\n"
    "wait 6\n"
    "expect-scene PuzzleScene\n"
    "solve 6\n"
    "wait 1\n"
    "screenshot game.png\n"
    "tap-ui PauseButton\n"
    "wait 1\n"
    "screenshot pause.png\n"
    "tap-ui PauseContinueButton\n"
    "wait 1\n"
    "solve 10\n"
    "wait 6\n"
    "screenshot win.png\n"
    "quit\n";

struct Difference {
    double meanAbs = 0.0;
    double shareOver = 0.0;
};

class RendererComparisonBinaryTest : public ::testing::Test {
protected:
    // The game on a script with one renderer; screenshots go to dir/<name>.
    RunResult Play(const std::string& name, bool gpu, const std::string& script) const {
        const fs::path file = folder.Path() / (name + ".script");
        std::FILE* out = std::fopen(file.c_str(), "w");
        if (out == nullptr) return {};
        std::fputs(script.c_str(), out);
        std::fclose(out);
        const std::string game = std::string("'") + JIGSAW_GAME_BINARY + "' --headless --log-level info --ads off" +
                                 " --data-dir '" + (folder.Path() / (name + "-data")).string() + "' --script '" +
                                 file.string() + "' --screenshots '" + (folder.Path() / name).string() + "'";
        // The GL driver keeps a few blocks until exit that the leak checker would count as ours. The
        // tests' own video driver (dummy) has no GL; the virtual X server has.
        const std::string command =
            gpu ? "env -u SDL_FRAMEBUFFER_ACCELERATION SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 "
                  "LIBGL_ALWAYS_SOFTWARE=1 timeout 400 xvfb-run -a -s '-screen 0 1280x1024x24' " +
                      game + " --renderer gpu 2>&1"
                : "timeout 400 " + game + " 2>&1";
        return jigsaw::test::RunCommand(command);
    }

    static Difference Compare(const fs::path& a, const fs::path& b) {
        jigsaw::Bytes bytesA, bytesB;
        jigsaw::FileSystem::ReadAll(a.string(), bytesA);
        jigsaw::FileSystem::ReadAll(b.string(), bytesB);
        const jigsaw::ImageResult imageA = jigsaw::ImageCodec::DecodePng(bytesA, 0);
        const jigsaw::ImageResult imageB = jigsaw::ImageCodec::DecodePng(bytesB, 0);
        if (!imageA.IsOk() || !imageB.IsOk()) {
            ADD_FAILURE() << "unreadable screenshot: " << a << " " << b;
            return {255.0, 1.0};
        }
        const jigsaw::Texture2D& x = *imageA.texture;
        const jigsaw::Texture2D& y = *imageB.texture;
        if (x.Width() != y.Width() || x.Height() != y.Height()) {
            ADD_FAILURE() << "sizes differ: " << x.Width() << "x" << x.Height() << " and " << y.Width() << "x"
                          << y.Height();
            return {255.0, 1.0};
        }
        double sum = 0.0;
        std::int64_t over = 0;
        const size_t count = x.PixelVector().size();
        for (size_t i = 0; i < count; ++i) {
            const jigsaw::Color32 p = x.Pixels()[i], q = y.Pixels()[i];
            const int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
            sum += dr + dg + db;
            if (std::max({dr, dg, db}) > kChannelThreshold) ++over;
        }
        const auto n = static_cast<double>(count);
        return {sum / (3.0 * n), static_cast<double>(over) / n};
    }

    jigsaw::test::TempFolder folder;
};

TEST_F(RendererComparisonBinaryTest, BothRenderersDrawTheSameFrames) {
    if (jigsaw::test::RunCommand("command -v xvfb-run >/dev/null 2>&1").exitCode != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps adds it)";
    }
    const RunResult probe = Play("probe", true, "wait 0.1\nquit\n");
    if (probe.exitCode != 0 || probe.output.find("Renderer opengl") == std::string::npos) {
        GTEST_SKIP() << "no OpenGL renderer under xvfb-run: " << probe.output.substr(0, probe.output.find('\n'));
    }

    auto gpuRun = std::async(std::launch::async, [&] { return Play("gpu", true, kScript); });
    const RunResult software = Play("software", false, kScript);
    const RunResult gpu = gpuRun.get();
    ASSERT_EQ(software.exitCode, 0) << software.output;
    ASSERT_EQ(gpu.exitCode, 0) << gpu.output;
    EXPECT_NE(gpu.output.find("Renderer opengl (540x960, headless)"), std::string::npos) << gpu.output;
    EXPECT_NE(software.output.find("Renderer software (540x960, headless)"), std::string::npos) << software.output;

    for (const char* scene : {"menu", "game", "pause", "win"}) {
        const std::string png = std::string(scene) + ".png";
        const Difference d = Compare(folder.Path() / "software" / png, folder.Path() / "gpu" / png);
        std::printf("%s: mean difference %.3f, pixels over %d: %.3f%%\n", scene, d.meanAbs, kChannelThreshold,
                    100.0 * d.shareOver);
        EXPECT_LE(d.meanAbs, kMaxMeanDifference) << scene;
        EXPECT_LE(d.shareOver, kMaxShareOver) << scene;
    }
}

}  // namespace
