// The screen of a level lost to its countdown: try the puzzle again or go back to the menu. It has no
// dimmer to tap away: the game is over until the player picks one.
#pragma once

#include <functional>
#include <string_view>

#include "gameplay/screens/BaseScreen.h"
#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class PopupAnimation;

// What the buttons do, filled by the scene.
struct LoseScreenHost {
    std::function<void()> restart;
    std::function<void()> exit;
};

class LoseScreen : public BaseScreen {
public:
    void Setup(Button& restartButton, Button& exitButton, PopupAnimation& popupAnimation);
    void Connect(LoseScreenHost host) { _host = std::move(host); }

    void Show();
    void Hide();
    bool IsShown() const;

    std::string_view ScreenTypeName() const override { return "LoseScreen"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Run(const std::function<void()>& action);

    Ref<Button> _restartButton;
    Ref<Button> _exitButton;
    Ref<PopupAnimation> _popupAnimation;
    LoseScreenHost _host;
    ButtonBindings _bindings;
};

}  // namespace jigsaw
