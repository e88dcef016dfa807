// Plays puzzles one after another in one process as a player would: through scripts of taps and
// solves on the real input path, from the menu's tiles or from the win screen's next offer, waiting for
// each screen to appear rather than for fixed times, and claiming the special piece's reward when one
// shows. Every picture of the catalogue is unlocked first, so no coin prices stand in the way.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace jigsaw {
class Engine;
}

namespace jigsaw::soak {

// How a puzzle after the first is reached from the previous one's win screen.
enum class Route {
    WinScreen,  // one of the win screen's "play next" offers, then a size on the difficulty panel
    Menu,       // "More puzzles" to the menu, a picture tile, then a size on the difficulty panel
};

class SoakPlayer {
public:
    SoakPlayer(Engine& engine, int pieces);

    // Waits for the remote catalogue of so many pictures and opens the menu again on it.
    bool UseFetchedCatalogue(std::size_t pictures);
    // The first puzzle, from the menu, to its win screen.
    bool PlayFirst();
    // The next puzzle from the win screen to its own win screen.
    bool PlayNext(Route route);

    int Played() const { return _played; }
    // Puzzles of the win-screen route that went through the menu because nothing unlocked was offered.
    int MenuFallbacks() const { return _menuFallbacks; }
    const std::string& Error() const { return _error; }

private:
    bool FromMenu();
    bool FromWinOffer();
    bool ChooseSizeAndPlay();
    bool SolveToWin();
    bool TapTile();
    bool ClaimSpecialPiece();

    // Runs a script to its end; false (with the error) when it fails or takes too long.
    bool Run(const std::string& script, float maxSeconds = 300.0f);
    // Frames until the condition holds; false after maxSeconds of game time.
    bool WaitUntil(const std::function<bool()>& condition, float maxSeconds, const std::string& what);
    // Waits for the UI object, lets its popup settle, then taps it.
    bool Tap(const std::string& name, float maxSeconds = 20.0f);
    bool Fail(std::string error);
    void Frame();
    // Between actions the engine plays a script that never ends: a finished one asks the game to quit.
    void Idle();

    Engine& _engine;
    int _pieces;
    int _played = 0;
    int _menuFallbacks = 0;
    int _scroll = 0;
    std::string _error;
};

}  // namespace jigsaw::soak
