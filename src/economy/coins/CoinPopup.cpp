#include "economy/coins/CoinPopup.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/core/CanvasGroup.h"

namespace jigsaw {

namespace {
constexpr float PopupSeconds = 0.3f;
}

void CoinPopup::SetupAnimation(CanvasGroup& fader, CanvasGroup& panel) {
    _fader = &fader;
    _panelGroup = &panel;
    ApplyAnimation();
}

void CoinPopup::PlayShow() {
    _target = 1.0f;
    GetGameObject().SetActive(true);
}

void CoinPopup::PlayHide() { _target = 0.0f; }

void CoinPopup::OnEnable() {
    // Shown by activation alone counts as shown too.
    _target = 1.0f;
}

void CoinPopup::Update() {
    const float step = Time::UnscaledDeltaTime() / PopupSeconds;
    _t = _target > _t ? std::min(_target, _t + step) : std::max(_target, _t - step);
    ApplyAnimation();
    if (_t == 0.0f && _target == 0.0f) GetGameObject().SetActive(false);
}

void CoinPopup::ApplyAnimation() {
    if (_fader) _fader->SetAlpha(_t);
    if (_panelGroup) {
        // Out-back ease: the panel pops slightly past full size and settles.
        const float u = _t - 1.0f;
        const float pop = 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
        const float s = 0.6f + 0.4f * pop;
        _panelGroup->SetAlpha(_t);
        _panelGroup->GetTransform().SetLocalScale({s, s, 1});
    }
}

}  // namespace jigsaw
