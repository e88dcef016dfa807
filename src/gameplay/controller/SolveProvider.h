// The script command "solve": drags of unplaced pieces home, played through real pointer events: in
// List mode out of the tray first (up out of the strip, then to the piece's place), otherwise from
// wherever each piece lies on the field.
#pragma once

namespace jigsaw {

class GameController;

struct SolveProvider {
    // Installs the provider for this controller's board; it answers "no board" once the scene is gone.
    static void Install(GameController& controller);
};

}  // namespace jigsaw
