// `cmake --install` into a temporary prefix: the game, its content, the menu entry, the icon and the
// AppStream metainfo land in their XDG places, pass the desktop's own validators, and the installed
// game starts on the installed content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using jigsaw::test::RunCommand;
using jigsaw::test::RunResult;

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

class InstallTest : public ::testing::Test {
protected:
    // Installed once for the suite: copying the content is the slow part.
    static void SetUpTestSuite() {
        folder = new jigsaw::test::TempFolder();
        installed = new RunResult(RunCommand("'" JIGSAW_CMAKE_COMMAND "' --install '" JIGSAW_BINARY_DIR "' --prefix " +
                                             Quote(Prefix()) + " 2>&1"));
    }
    static void TearDownTestSuite() {
        delete installed;
        delete folder;
    }
    static fs::path Prefix() { return folder->Path() / "prefix"; }
    static fs::path Share() { return Prefix() / "share"; }

    void SetUp() override { ASSERT_EQ(installed->exitCode, 0) << installed->output; }

    static inline jigsaw::test::TempFolder* folder = nullptr;
    static inline RunResult* installed = nullptr;
};

const std::string AppId = JIGSAW_APP_ID;

TEST_F(InstallTest, PutsEveryFileInItsXdgPlace) {
    const fs::path expected[] = {
        Prefix() / "bin" / "jigsaw",
        Prefix() / "bin" / "jigsaw-content",
        Share() / "jigsaw" / "host" / "remote-config.json",
        Share() / "jigsaw" / "assets" / "strings" / "en.json",
        Share() / "applications" / (AppId + ".desktop"),
        Share() / "metainfo" / (AppId + ".metainfo.xml"),
        Share() / "icons" / "hicolor" / "scalable" / "apps" / (AppId + ".svg"),
    };
    for (const auto& file : expected) EXPECT_TRUE(fs::is_regular_file(file)) << file;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string folderName = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(Share() / "icons" / "hicolor" / folderName / "apps" / (AppId + ".png"))) << size;
    }
    // The menu entry starts the game and shows the icon by the names they were installed under.
    std::ifstream desktop(Share() / "applications" / (AppId + ".desktop"));
    const std::string entry{std::istreambuf_iterator<char>(desktop), std::istreambuf_iterator<char>()};
    EXPECT_NE(entry.find("\nExec=jigsaw\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + AppId + "\n"), std::string::npos) << entry;
}

TEST_F(InstallTest, DesktopEntryAndMetainfoPassTheValidators) {
    const RunResult desktop = RunCommand("desktop-file-validate " + Quote(Share() / "applications" / (AppId + ".desktop")) + " 2>&1");
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "") << "warnings or hints";
    const RunResult metainfo = RunCommand("appstreamcli validate --no-net " + Quote(Share() / "metainfo" / (AppId + ".metainfo.xml")) + " 2>&1");
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;
    // The whole tree: the metainfo's launchable finds its desktop entry, the entry finds its icon.
    const RunResult tree = RunCommand("appstreamcli validate-tree --no-net " + Quote(Prefix()) + " 2>&1");
    EXPECT_EQ(tree.exitCode, 0) << tree.output;
}

TEST_F(InstallTest, InstalledGameStartsOnTheInstalledContent) {
    const fs::path script = folder->Path() / "menu.script";
    std::ofstream(script) << "wait 3.5\nexpect-scene MainScene\nscreenshot menu.png\nquit\n";
    const RunResult r = RunCommand("timeout 120 " + Quote(Prefix() / "bin" / "jigsaw") + " --headless --data-dir " +
                                   Quote(folder->Path() / "data") + " --script " + Quote(script) + " --screenshots " +
                                   Quote(folder->Path() / "shots") + " --log-level info 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::is_regular_file(folder->Path() / "shots" / "menu.png")) << r.output;
    // The menu's previews came from the installed host, not from the build tree's.
    const std::string host = "file://" + (Share() / "jigsaw" / "host" / "preview").lexically_normal().string() + "/";
    EXPECT_NE(r.output.find("Download texture: " + host), std::string::npos) << r.output;
}

}  // namespace
