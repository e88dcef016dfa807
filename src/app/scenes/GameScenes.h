// The game's own scenes: "Splash" (the first, until the remote configuration arrives), "MainScene"
// (the menus) and "PuzzleScene" (the board, the top bar and the in-game screens), and a play request
// from the command line that the menu scene carries out through the loading pipeline at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/PuzzleGameState.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

struct PlayRequest {
    std::string pictureId;
    int pieces = 4;
    bool continueGame = false;
    std::optional<bool> useList;  // unset: the remote configuration decides
    std::optional<PuzzleGameState> tutorial;  // TutorialFull or TutorialLight: the guided first puzzle
};

struct GameScenes {
    // assetsFolder holds the generated knob templates (knobs/knob_N.png).
    static void Register(const std::string& assetsFolder);
    // Carried out once by the next "MainScene".
    static void RequestPlay(PlayRequest request);

    // The generated knob templates, read once.
    static const std::vector<TexturePtr>& KnobTemplates();

    static inline std::string assetsFolder;
    static inline std::optional<PlayRequest> pendingPlay;
    static inline std::optional<bool> forcedUseList;
};

void BuildSplashScene(class Scene& scene);
void BuildPuzzleScene(class Scene& scene);
void BuildMainScene(class Scene& scene);

}  // namespace jigsaw
