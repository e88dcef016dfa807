// Puts the rate prompt into a game scene: the prompt lives on the given object (the scene's camera)
// and the game controller asks it after every win.
#pragma once

namespace jigsaw {

class GameController;
class GameObject;

struct RatePromptBinding {
    static void Connect(GameController& controller, GameObject& host);
};

}  // namespace jigsaw
