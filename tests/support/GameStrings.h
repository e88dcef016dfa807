// The game's generated string tables (the build's assets/strings) loaded for a test in a language,
// the way the game loads them at start; the state of a fresh process comes back at the end.
#pragma once

#include <string>

namespace jigsaw::test {

class GameStrings {
public:
    // Loads the general table (and with it the category and collection names) in the language.
    explicit GameStrings(const std::string& language = "en");
    ~GameStrings();
    GameStrings(const GameStrings&) = delete;
    GameStrings& operator=(const GameStrings&) = delete;

    bool IsLoaded() const { return _loaded; }
    // Switches the language and waits for its tables.
    bool Load(const std::string& language);

    static std::string Folder();

private:
    bool _loaded = false;
};

}  // namespace jigsaw::test
