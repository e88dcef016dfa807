// The game as the binary runs it headlessly, inside the benchmark process: a temporary data folder,
// the generated content, the platform and game services, the registered scenes and the menu. A play
// goes through the menu's loading controller exactly as a tap on the play button does.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/engine/Engine.h"
#include "support/TempFolder.h"

#include "platform/core/Vector2.h"

namespace jigsaw {
class GameController;
}

namespace jigsaw::bench {

class GameSession {
public:
    // Where the pictures and the remote document come from; all empty: the bundled file:// host.
    struct Source {
        std::string hostDir;          // a folder laid out like the bundled host (pictures and remote document)
        std::string hostUrl;          // the picture host's base URL
        std::string remoteConfigUrl;  // the remote document to fetch instead of the host's
        std::string seedDataDir;      // copied into the fresh data folder first (a disk cache, saves)
    };
    // renderer: as --renderer ("auto" is the software path headless, "gpu" SDL's accelerated renderer
    // on whatever video driver SDL finds).
    explicit GameSession(int width = 540, int height = 960, const Source& source = {},
                         const std::string& renderer = "auto");
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool IsReady() const { return _ready; }
    Engine& GetEngine() { return *_engine; }
    const std::filesystem::path& DataPath() const { return _data.Path(); }

    // Loads the menu and runs frames until its loading controller is there.
    bool OpenMenu(int maxFrames = 120);
    // Selects the picture at pieces x pieces (tray or heap), calls the loading controller's play
    // button and runs frames until the game scene's controller has set up its board. Counts the frames
    // from the one after the tap to the first one of the playable game scene; false on a time-out.
    bool Play(const std::string& pictureId, int pieces, bool useList, int& frames, int maxFrames = 1200);
    // Paced: every frame of OpenMenu, RunFrames and Play lasts at least 1/60 s of wall time, as with
    // a display's vertical sync, so time the game measures in frames is spent as a player waits it.
    void SetPaced(bool paced) { _paced = paced; }
    void RunFrames(int count);
    // One frame, with input injected at its start (as Engine::Step does), paced and timed like the others.
    void Step(const std::function<void()>& inject = {});
    // While set, the wall time of every frame's engine step (ms) is appended to out; null stops it.
    void RecordFrameTimes(std::vector<double>* out) { _frameTimes = out; }
    // Drops the full-size pictures from memory, so the next play reads the disk cache.
    void ForgetPicturesInMemory();
    // The game scene's controller once it has a board; null otherwise.
    GameController* Game();
    // "list" or "heap": the mode the controller plays.
    static const char* ModeName(const GameController& game);
    // Where a player grabs a loose piece on the field: the middle (screen pixels, y up) of the
    // skip-th such piece that is topmost there and on screen; false when there is none.
    static bool FieldGrabPoint(GameController& game, int skip, Vector2& at);
    // The middle of the first piece shown in the tray; false without a tray or a piece in view.
    static bool TrayGrabPoint(GameController& game, Vector2& at);
    // Where to grab a loose piece (screen pixels): the middle of the first loose piece found under its
    // own middle; false when there is none.
    static bool FindLoosePiece(GameController& game, Vector2& screen);

private:
    test::TempFolder _data;
    std::unique_ptr<Engine> _engine;
    bool _ready = false;
    bool _servicesStarted = false;
    bool _paced = false;
    std::vector<double>* _frameTimes = nullptr;
};

}  // namespace jigsaw::bench
