// --pieces reaches past the difficulty panel's 14 up to the generator's 35, and refuses what the
// generator could not cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunCommand.h"
#include "support/BundledContent.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(PiecesOptionBinary, AcceptsUpToTheGeneratorsBoundAndRefusesMore) {
    const std::string id = jigsaw::test::BundledPictureId();
    ASSERT_FALSE(id.empty());
    // The number is pieces per side, not in total. 35 is the largest accepted value and 36 the
    // first one above it; 3 lies just below the 4 that other tests play with.
    struct Case {
        int pieces;
        bool plays;
    } cases[] = {{35, true}, {36, false}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        // A new folder per case, so no case can find a board or cache left by the one before.
        jigsaw::test::TempFolder folder;
        const fs::path script = folder.Path() / "play.script";
        std::ofstream(script) << "wait 8\nexpect-scene PuzzleScene\nquit\n";
        const std::string command = "timeout 400 '" JIGSAW_GAME_BINARY "' --headless --log-level info --data-dir '" +
                                    (folder.Path() / "data").string() + "' --script '" + script.string() +
                                    "' --play " + id + " --pieces " + std::to_string(c.pieces) + " --mode heap 2>&1";
        const jigsaw::test::RunResult r = jigsaw::test::RunCommand(command);
        if (c.plays) {
            EXPECT_EQ(r.exitCode, 0) << r.output;
            const int n = c.pieces;
            // The total of n * n holds for a square picture: 35 per side must be reported as 35x35
            // with 1225 pieces.
            EXPECT_NE(r.output.find("Puzzle_" + id + "_" + std::to_string(n) + "x" + std::to_string(n) + " with " +
                                    std::to_string(n * n) + " pieces"),
                      std::string::npos)
                << r.output;
        } else {
            // A crash or a timeout would also give a non-zero code, so the output must name the
            // option as well.
            EXPECT_NE(r.exitCode, 0) << r.output;
            EXPECT_NE(r.output.find("--pieces"), std::string::npos) << r.output;
        }
    }
}

}  // namespace
