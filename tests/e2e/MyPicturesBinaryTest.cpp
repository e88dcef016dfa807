// The player's own pictures through the game binary: `--add-pictures` stores a table of files (and
// says what became of each), a 4:3 picture plays whole on a grid of its own to the win and resumes,
// and a folder made by `jigsaw-content host` is served by `--host DIR` alone from the first launch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempFolder.h"
#include "support/TestPictures.h"

namespace {

namespace fs = std::filesystem;

using jigsaw::test::RunResult;
using jigsaw::test::TempFolder;
using jigsaw::test::TestPictures;

// The launches within one test share a data folder, which is how a picture added by one run can be
// played by the next. GoogleTest builds a new fixture per test, so nothing carries over between
// tests.
class MyPicturesBinaryTest : public ::testing::Test {
protected:
    std::string Data() const { return (folder.Path() / "data").string(); }

    // Writes the bytes under the given subfolder and returns the full path. Tests use separate
    // subfolders to choose between handing over a whole folder and naming single files.
    std::string Picture(const std::string& name, const jigsaw::Bytes& bytes, const std::string& sub = "pictures") {
        fs::create_directories(folder.Path() / sub);
        const std::string path = (folder.Path() / sub / name).string();
        TempFolder::WriteFile(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

    // The options go into the shell command as they are, so callers must quote paths themselves.
    // Error output is merged into the captured text, where the tests look for log lines.
    RunResult Game(const std::string& options) {
        return jigsaw::test::RunCommand("timeout 300 '" JIGSAW_GAME_BINARY "' --log-level info --data-dir '" + Data() +
                                        "' " + options + " 2>&1");
    }

    // Each call overwrites the same script file, so runs of one test have to follow one another.
    RunResult Play(const std::string& script, const std::string& options) {
        const fs::path file = folder.Path() / "play.script";
        std::ofstream(file) << script;
        return Game("--headless --script '" + file.string() + "' " + options);
    }

    // The search resumes one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    TempFolder folder;
};

// Five files arrive through their folder and two by name, seven in all. The square, the panorama
// and the holiday photo are accepted; the other four are refused, which gives "3 of 7".
TEST_F(MyPicturesBinaryTest, AddPicturesStoresTheGoodFilesAndNamesEveryRefusedOne) {
    const jigsaw::Bytes square = TestPictures::Jpeg(512, 512);
    Picture("good.jpg", square);
    Picture("tiny.jpg", TestPictures::Jpeg(1, 1));
    // The first third of a valid JPEG: it starts like a picture but its data breaks off.
    Picture("broken.jpg", jigsaw::Bytes(square.begin(), square.begin() + static_cast<std::ptrdiff_t>(square.size() / 3)));
    // A small file whose claimed size is 40000 x 40000, or 1.6 billion pixels, so it has to be
    // refused without room being made for them all.
    Picture("huge.jpg", TestPictures::WithClaimedSize(square, 40000, 40000));
    Picture("panorama.jpg", TestPictures::Jpeg(2000, 500));
    // The name has spaces, letters outside ASCII and a space before the extension. The title
    // expected below has lost that last space, and the stored name has no underscore in its place.
    const std::string unicode = Picture("my holiday photo \xC3\xBC \xE5\x8C\x97\xE4\xBA\xAC .jpg", TestPictures::Jpeg(640, 480), "more");
    const std::string text = Picture("notes.txt", {'h', 'i'}, "more");

    // The folder is passed as one argument, the two files from "more" separately, so both ways of
    // naming pictures are covered in one run.
    const RunResult r = Game("--add-pictures '" + (folder.Path() / "pictures").string() + "' '" + unicode + "' '" + text + "'");
    // Exit code 1 does not mean that nothing was stored: the three good pictures are still in the
    // library.
    EXPECT_EQ(r.exitCode, 1) << "some files were refused\n" << r.output;
    EXPECT_NE(r.output.find("3 of 7 pictures added to My pictures"), std::string::npos) << r.output;
    // The text after the second colon is left open here; the next check pins the reason down for
    // the tiny picture.
    for (const fs::path& refused : {folder.Path() / "pictures" / "tiny.jpg", folder.Path() / "pictures" / "broken.jpg",
                                   folder.Path() / "pictures" / "huge.jpg", folder.Path() / "more" / "notes.txt"})
        EXPECT_NE(r.output.find("not added: " + refused.string() + ": "), std::string::npos) << refused << r.output;
    EXPECT_NE(r.output.find("tiny.jpg: 1 x 1 is smaller than 256 px a side"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("as \"my holiday photo \xC3\xBC \xE5\x8C\x97\xE4\xBA\xAC\""), std::string::npos) << r.output;
    const fs::path library = fs::path(Data()) / "mypictures";
    EXPECT_TRUE(fs::exists(library / "puzzles" / "my_panorama.jpg"));
    // The stored name is "my_" plus the title with underscores for spaces. This title itself
    // begins with "my", hence the doubled prefix.
    EXPECT_TRUE(fs::exists(library / "preview" / "my_my_holiday_photo_\xC3\xBC_\xE5\x8C\x97\xE4\xBA\xAC.jpg"));
    EXPECT_FALSE(fs::exists(library / "puzzles" / "my_tiny.jpg"));
    const std::string list = TempFolder::ReadFile((library / "pictures.json").string());
    EXPECT_NE(list.find("\"title\": \"my holiday photo \xC3\xBC \xE5\x8C\x97\xE4\xBA\xAC\""), std::string::npos) << list;
    // The panorama is the one picture 2000 pixels wide, so its entry must hold the full width and
    // not a reduced one.
    EXPECT_NE(list.find("\"width\": 2000"), std::string::npos) << list;
}

TEST_F(MyPicturesBinaryTest, AFourByThreePictureIsPlayedWholeResumedAndHintedToTheWin) {
    // Lake.jpg is played below as my_Lake.jpg, the id it gets in the library. The later runs need
    // it there, so a failure here ends the test.
    const RunResult added = Game("--add-pictures '" + Picture("Lake.jpg", TestPictures::Jpeg(1024, 768)) + "'");
    ASSERT_EQ(added.exitCode, 0) << added.output;

    // 4:3 at 4 per side is 5 x 3: 15 pieces over the whole picture, under the key of the difficulty.
    const RunResult first = Play("wait 3\nexpect-scene PuzzleScene\nsolve 5\nkey back\nwait 0.5\nexpect-scene MainScene\nquit\n",
                                 "--play my_Lake.jpg --pieces 4 --mode heap");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("with 15 pieces, 15 away from home"), std::string::npos) << first.output;
    // Five of 15 pieces are home when the player goes back, so a win reported here would be false.
    EXPECT_EQ(Count(first.output, "assembled"), 0);

    // A hint places one of the ten left, the player the other nine.
    const RunResult second = Play("wait 3\nexpect-scene PuzzleScene\ntap-ui HintButton\nwait 1.5\nsolve 9\nwait 0.5\nquit\n",
                                  "--play my_Lake.jpg --pieces 4 --mode heap --continue");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("with 15 pieces, 10 away from home"), std::string::npos) << second.output;
    // The key says 4x4 although the grid is 5 x 3: it names the chosen difficulty, not the real
    // rows and columns.
    EXPECT_EQ(Count(second.output, "GameController: Puzzle_my_Lake.jpg_4x4 assembled"), 1) << second.output;
}

TEST_F(MyPicturesBinaryTest, APictureDroppedOnTheMenuIsListedAtOnceAndPlays) {
    const std::string photo = Picture("Garden path.jpg", TestPictures::Jpeg(900, 600));
    const std::string tiny = Picture("icon.jpg", TestPictures::Jpeg(64, 64));
    // The script is split by lines, not by a shell, so the path with a space is written without
    // quotes. The refused second drop brings up a message, which has to be dismissed before the
    // category can be tapped.
    const RunResult r = Play("wait 4\ntap-ui CategoriesTabButton\nwait 1\ndrop " + photo + "\ndrop " + tiny +
                                 "\nwait 1\ntap-ui MessageMainButton\nwait 1\ntap-ui My pictures\nwait 1.5\n"
                                 "tap-ui my_Garden_path.jpg\nwait 1.5\ntap-ui PlayButton\nwait 5\nexpect-scene PuzzleScene\nquit\n",
                             "");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The refusal is logged with the full path and the measured size, while the good picture
    // dropped just before it stays listed and is played.
    EXPECT_NE(r.output.find("My pictures: " + tiny + " not added: 64 x 64 is smaller than 256 px a side"), std::string::npos)
        << r.output;
    // 3:2 at the easiest size: 5 x 3 pieces.
    EXPECT_NE(r.output.find("Puzzle_my_Garden_path.jpg_4x4 with 15 pieces"), std::string::npos) << r.output;
}

TEST_F(MyPicturesBinaryTest, AHostFolderAloneBringsItsCatalogueAndPreviewsOnTheFirstLaunch) {
    Picture("harbour.jpg", TestPictures::Jpeg(600, 600, 40), "own");
    Picture("meadow.jpg", TestPictures::Jpeg(600, 600, 200), "own");
    const std::string host = (folder.Path() / "host").string();
    // The content tool builds the host folder from the two pictures; the game is then given that
    // folder and never the originals.
    const RunResult built = jigsaw::test::RunCommand("'" JIGSAW_CONTENT_BINARY "' host '" + (folder.Path() / "own").string() +
                                                     "' '" + host + "' 2>&1");
    ASSERT_EQ(built.exitCode, 0) << built.output;

    // A plain folder, no remote configuration, a fresh data folder: the first launch shows the
    // host's pictures with their previews from the host.
    const RunResult menu = Play("wait 4\nexpect-scene MainScene\nquit\n", "--host '" + host + "'");
    EXPECT_EQ(menu.exitCode, 0) << menu.output;
    for (const char* id : {"harbour.jpg", "meadow.jpg"})
        EXPECT_NE(menu.output.find("Download texture: file://" + host + "/preview/" + id), std::string::npos) << id << menu.output;
    // The lines found above show that the previews were requested; this one shows that no request
    // ended in an error.
    EXPECT_EQ(menu.output.find("Texture download error"), std::string::npos) << menu.output;
    EXPECT_EQ(menu.output.find("/content/host/"), std::string::npos) << "nothing from the bundled host\n" << menu.output;

    // The data folder is no longer fresh in this second launch. A 600 x 600 picture at 4 per side
    // has 4 x 4 pieces, so solving 16 finishes it.
    const RunResult play = Play("wait 4\nexpect-scene PuzzleScene\nsolve 16\nwait 0.5\nquit\n",
                                "--host '" + host + "' --play harbour.jpg --pieces 4 --mode heap");
    EXPECT_EQ(play.exitCode, 0) << play.output;
    // Pictures from a host keep their plain file name as id, without the "my_" prefix of the
    // player's own.
    EXPECT_EQ(Count(play.output, "GameController: Puzzle_harbour.jpg_4x4 assembled"), 1) << play.output;
}

}  // namespace
