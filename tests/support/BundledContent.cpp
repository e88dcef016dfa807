/*
 * Finds the first picture id in the bundled PuzzlesConfig.json by plain text search, without a
 * JSON parser; a file that cannot be opened yields empty text and so an empty id.
 */
#include "support/BundledContent.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace jigsaw::test {

std::string BundledPictureId() {
    std::ifstream in(std::filesystem::path(JIGSAW_GAME_BINARY).parent_path() / "content" / "host" / "PuzzlesConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    const size_t key = json.find("\"id\"");
    if (key == std::string::npos) return {};
    // Searching from the colon skips the quotes of the key itself: in "id": "abc" the next quote
    // opens the value, and the result is abc.
    const size_t open = json.find('"', json.find(':', key) + 1);
    const size_t close = json.find('"', open + 1);
    return json.substr(open + 1, close - open - 1);
}

}  // namespace jigsaw::test
