#include "economy/coins/CoinPopup.h"

#include "core/PopupAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/core/CanvasGroup.h"

namespace jigsaw {

void CoinPopup::SetupAnimation(CanvasGroup& fader, CanvasGroup& panel) {
    auto& animation = GetGameObject().AddComponent<PopupAnimation>();
    animation.Setup(panel.GetRectTransform(), panel, fader);
    _animation = &animation;
}

void CoinPopup::PlayShow() {
    _shown = true;
    if (_animation) {
        _animation->Show();
    } else {
        GetGameObject().SetActive(true);
    }
}

void CoinPopup::PlayHide() {
    _shown = false;
    if (_animation) {
        _animation->Hide();
    } else {
        GetGameObject().SetActive(false);
    }
}

void CoinPopup::OnEnable() {
    // Shown by activation alone counts as shown too, and plays the show so the panel is not left faded out.
    if (!_shown && _animation) PlayShow();
}

}  // namespace jigsaw
