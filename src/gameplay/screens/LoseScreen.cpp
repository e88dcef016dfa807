/*
 * Shows and hides the lost-level popup and sends its two buttons to the actions given through
 * Connect. Setup must come before the screen is enabled, since OnEnable binds the stored buttons.
 */
#include "gameplay/screens/LoseScreen.h"

#include "core/PopupAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

void LoseScreen::Setup(Button& restartButton, Button& exitButton, PopupAnimation& popupAnimation) {
    _restartButton = &restartButton;
    _exitButton = &exitButton;
    _popupAnimation = &popupAnimation;
}

void LoseScreen::Show() {
    LogInfo("Show");
    ShowPopup(_popupAnimation.Get());
}

void LoseScreen::Hide() {
    if (!IsShown()) return;
    HidePopup(_popupAnimation.Get());
}

bool LoseScreen::IsShown() const { return GetGameObject().IsActiveSelf(); }

void LoseScreen::OnEnable() {
    // _host is read at the click, so Connect may also come after the screen is enabled.
    _bindings.Add(_restartButton, *this, [this] { Run(_host.restart); });
    _bindings.Add(_exitButton, *this, [this] { Run(_host.exit); });
}

void LoseScreen::OnDisable() {
    _bindings.Clear();
}

void LoseScreen::Run(const std::function<void()>& action) {
    if (action) {
        action();
    } else {
        LogWarning("button without an action");
    }
}

}  // namespace jigsaw
