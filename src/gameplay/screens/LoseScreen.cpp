#include "gameplay/screens/LoseScreen.h"

#include "gameplay/screens/PopupAnimation.h"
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
    if (_popupAnimation) {
        _popupAnimation->Show();
    } else {
        GetGameObject().SetActive(true);
    }
}

void LoseScreen::Hide() {
    if (!IsShown()) return;
    if (_popupAnimation) {
        _popupAnimation->Hide();
    } else {
        GetGameObject().SetActive(false);
    }
}

bool LoseScreen::IsShown() const { return GetGameObject().IsActiveSelf(); }

void LoseScreen::OnEnable() {
    const Ref<LoseScreen> self(this);
    if (_restartButton) _restartListener = _restartButton->onClick.AddListener([self] {
        if (self) self->Run(self->_host.restart);
    });
    if (_exitButton) _exitListener = _exitButton->onClick.AddListener([self] {
        if (self) self->Run(self->_host.exit);
    });
}

void LoseScreen::OnDisable() {
    if (_restartButton) _restartButton->onClick.RemoveListener(_restartListener);
    if (_exitButton) _exitButton->onClick.RemoveListener(_exitListener);
    _restartListener = _exitListener = 0;
}

void LoseScreen::Run(const std::function<void()>& action) {
    if (action) {
        action();
    } else {
        LogWarning("button without an action");
    }
}

}  // namespace jigsaw
