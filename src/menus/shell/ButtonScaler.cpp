/*
 * Each release, exit or accepted press replaces the running scale tween with a new one, so the
 * latest event decides the size.
 */
#include "menus/shell/ButtonScaler.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

void ButtonScaler::ScaleTo(Vector3 scale) {
    Transform* target = _target ? _target.Get() : &GetTransform();
    _tween.Kill();
    _tween = Tweens::Scale(*target, scale, _tapDuration);
}

void ButtonScaler::OnPointerDown(PointerEventData&) {
    if (_button && !_button->IsInteractable()) return;
    ScaleTo(_tapScale);
}

void ButtonScaler::OnPointerUp(PointerEventData&) { ScaleTo({1, 1, 1}); }

void ButtonScaler::OnPointerExit(PointerEventData&) { ScaleTo({1, 1, 1}); }

// Sets the scale directly, because a tween killed halfway would leave the target shrunk when it is
// next shown.
void ButtonScaler::OnDisable() {
    _tween.Kill();
    Transform* target = _target ? _target.Get() : &GetTransform();
    target->SetLocalScale({1, 1, 1});
}

}  // namespace jigsaw
