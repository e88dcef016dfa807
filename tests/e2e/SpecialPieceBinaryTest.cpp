// The game binary plays a bundled picture that has a special piece, with coins on and adverts off:
// the special piece is found, its reward claimed by name on the reward screen, the puzzle solved, and
// the data folder's store holds the coins and the picture's completion mark.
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

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(SpecialPieceBinaryTest, TheSpecialPieceIsFoundClaimedAndPaidInTheStore) {
    jigsaw::test::TempFolder folder;
    // The bundled remote configuration with coins switched on, so the reward is paid in coins.
    nlohmann::json config = ReadJson(kHost / "remote-config.json");
    ASSERT_TRUE(config.is_object());
    config["entries"]["is_coins_enabled"] = "true";
    const fs::path configFile = folder.Path() / "remote-config.json";
    std::ofstream(configFile) << config.dump();

    // The first catalogue picture that takes part in the special piece.
    const nlohmann::json catalogue = nlohmann::json::parse(config["entries"]["puzzlesConfig"].get<std::string>());
    std::string id;
    for (const auto& entry : catalogue["textures"]) {
        if (entry.value("sp_piece", false) && entry.value("state", 0) == 0) {
            id = entry["id"].get<std::string>();
            break;
        }
    }
    ASSERT_FALSE(id.empty()) << "no free picture with a special piece in the bundled catalogue";
    const nlohmann::json economy = nlohmann::json::parse(config["entries"]["economyConfig"].get<std::string>());

    const fs::path data = folder.Path() / "data";
    const std::string command = "timeout 400 '" JIGSAW_GAME_BINARY "' --headless --log-level info --ads off --data-dir '" +
                                data.string() + "' --remote-config 'file://" + configFile.string() + "' --script '" +
                                (fs::path(JIGSAW_SOURCE_DIR) / "tests" / "e2e" / "special-piece.script").string() +
                                "' --screenshots '" + (folder.Path() / "shots").string() + "' --play " + id +
                                " --pieces 4 --mode heap 2>&1";
    const jigsaw::test::RunResult r = jigsaw::test::RunCommand(command);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("the special piece of Puzzle_" + id + "_4x4 is found"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("GameController: Puzzle_" + id + "_4x4 assembled"), std::string::npos) << r.output;

    jigsaw::PreferenceStore store((data / "prefs.sqlite").string());
    // The special piece at 4 x 4 and the win at 4 x 4, nothing else.
    const int expected = economy["specialPieceCurrency"].get<int>() + economy["startPuzzleCompleteReward"].get<int>();
    EXPECT_EQ(store.GetInt("User_Currency", 0), expected);
    EXPECT_EQ(store.GetInt(id + "_SPP_C", 0), -1);
    EXPECT_EQ(store.GetInt("Puzzle_" + id + "_4x4_SPP", 0), -1);
}

}  // namespace
