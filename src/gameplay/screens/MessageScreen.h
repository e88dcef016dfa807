// A generic message popup (a booster that cannot be used, a magnet with nothing to pull): a text,
// a main button and a cancel button over a dimmer. It releases the board's input through the bus
// once it has opened and again when it closes.
#pragma once

#include <string>
#include <string_view>

#include "gameplay/screens/BaseScreen.h"
#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class PopupAnimation;
class Text;

class MessageScreen : public BaseScreen {
public:
    void Setup(Button& mainButton, Button& cancelButton, Button& faderButton, Text& messageText,
               PopupAnimation& popupAnimation);

    // Shows the text already set.
    void Show();
    void Show(std::string_view message);
    void Close();

    std::string_view ScreenTypeName() const override { return "MessageScreen"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Claim();
    void SetButtonsInteractable(bool on);
    void DisableBlockInput();

    Ref<Button> _mainButton;
    Ref<Button> _cancelButton;
    Ref<Button> _faderButton;
    Ref<Text> _messageText;
    Ref<PopupAnimation> _popupAnimation;
    ButtonBindings _bindings;
};

}  // namespace jigsaw
