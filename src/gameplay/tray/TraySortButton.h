// The top bar's "SortButton": each tap sorts the tray in the next order (edges first, by colour,
// shuffled, round again); its icon shows the order the next tap gives. Shown in List mode only.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class GameController;
class Transform;

class TraySortButton : public Component {
public:
    // The button in bar, its middle at x from the bar's left edge; the component goes on game's object.
    static TraySortButton& Build(Transform& bar, GameController& game, float x);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Sort();
    void ShowIcon();

    Ref<GameController> _game;
    Ref<Button> _button;
    int _binding = 0;
    int _shownMode = -1;
};

}  // namespace jigsaw
