/*
 * Opens a text popup through its animation and closes it from its buttons. Both bound buttons end
 * in Close, but the main one goes through Claim, which first turns the buttons off; they come back
 * on in the callback of the next Show.
 */
#include "gameplay/screens/MessageScreen.h"

#include "core/EventDispatchController.h"
#include "core/PopupAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

void MessageScreen::Setup(Button& mainButton, Button& cancelButton, Button& faderButton, Text& messageText,
                          PopupAnimation& popupAnimation) {
    _mainButton = &mainButton;
    _cancelButton = &cancelButton;
    _faderButton = &faderButton;
    _messageText = &messageText;
    _popupAnimation = &popupAnimation;
}

void MessageScreen::Show(std::string_view message) {
    if (_messageText) _messageText->SetText(message);
    Show();
}

void MessageScreen::Show() {
    // Unlike BaseScreen::ShowPopup, this does not fall back to switching the object on: without an
    // animation nothing opens.
    if (!_popupAnimation) {
        LogWarning("no popup animation");
        return;
    }
    // The callback may run after the screen is destroyed, so it holds a Ref and tests it.
    Ref<MessageScreen> self(this);
    // The buttons wait for the popup to settle, so a tap meant for the board cannot close it at once.
    _popupAnimation->Show([self] {
        if (!self) return;
        self->SetButtonsInteractable(true);
        self->DisableBlockInput();
    });
}

void MessageScreen::OnEnable() {
    _bindings.Add(_mainButton, *this, &MessageScreen::Claim);
    _bindings.Add(_cancelButton, *this, &MessageScreen::Close);
}

void MessageScreen::OnDisable() {
    _bindings.Clear();
}

void MessageScreen::Claim() {
    // Stops a second tap from claiming again while the popup closes.
    SetButtonsInteractable(false);
    Close();
}

void MessageScreen::Close() {
    LogInfo("Close");
    if (_popupAnimation) _popupAnimation->Hide();
    // Sent straight after Hide is called, without a callback to wait for the animation.
    DisableBlockInput();
}

void MessageScreen::SetButtonsInteractable(bool on) {
    for (const Ref<Button>& button : {_mainButton, _cancelButton, _faderButton}) {
        if (button) button->SetInteractable(on);
    }
}

void MessageScreen::DisableBlockInput() {
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnBlockInput(false);
}

}  // namespace jigsaw
