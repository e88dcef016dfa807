// Scenes to try the runtime with, apart from the game's (--sandbox). "Sandbox" shows every UI widget;
// its "SandboxSpritesButton" opens "SpriteSandbox": procedural sprites in two overlapping sorting
// orders, a rotated and a translucent card, an animated glowing piece, the win shine, a bevelled
// piece to drag, and a tap marker.
#pragma once

#include <string>

namespace jigsaw::sandbox {

inline const std::string SandboxSceneName = "Sandbox";
inline const std::string SpriteSandboxSceneName = "SpriteSandbox";

void RegisterSandboxScene();

}  // namespace jigsaw::sandbox
