// On the menu scene: reports the main list screen when the menu is created.
#pragma once

#include "platform/scene/Component.h"

namespace jigsaw {

class MainMenu : public Component {
public:
    // Time scale back to 1, then the scene with this build index (0 Splash, 1 MainScene, 2 PuzzleScene).
    static void LoadLevel(int levelId);

protected:
    void Awake() override;
};

}  // namespace jigsaw
