/*
 * Tints a graphic to match the widget's interaction state. The pointer handlers only set flags;
 * Update derives the state from them each frame and fades towards its colour, so changes to
 * interactability or colours are picked up without a notification.
 */
#include "platform/ui/widgets/Selectable.h"

#include "platform/core/Time.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/core/CanvasGroup.h"

namespace jigsaw {

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

// Order matters: disabled hides a press, and a press hides the highlight. A held pointer that
// slides off reads as Normal, and as Pressed again when it returns.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (_pointerInside) return State::Highlighted;
    return State::Normal;
}

Color Selectable::StateColor(State s) const {
    switch (s) {
        case State::Highlighted: return _colors.highlighted;
        case State::Pressed: return _colors.pressed;
        case State::Disabled: return _colors.disabled;
        case State::Normal: break;
    }
    return _colors.normal;
}

void Selectable::Awake() {
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // No fade when a widget appears: it shows its state at once.
    _current = _fadeFrom = _fadeTo = StateColor(CurrentState());
    _fadeElapsed = _colors.fadeDuration;
    ApplyTint(_current);
}

// Clears the flags so that the widget does not come back pressed or highlighted.
void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
}

void Selectable::Update() {
    const Color target = StateColor(CurrentState());
    if (!(target == _fadeTo)) {
        // Starting from the colour on show avoids a jump: a press fade from 0.96 to 0.82
        // interrupted at 0.89 turns back from 0.89.
        _fadeFrom = _current;
        _fadeTo = target;
        _fadeElapsed = 0.0f;
    }
    if (_current == _fadeTo) return;
    _fadeElapsed += Time::UnscaledDeltaTime();
    // A zero duration finishes at once instead of dividing by zero.
    const float t = _colors.fadeDuration > 0 ? _fadeElapsed / _colors.fadeDuration : 1.0f;
    _current = t >= 1.0f ? _fadeTo : Color::Lerp(_fadeFrom, _fadeTo, t);
    ApplyTint(_current);
}

void Selectable::ApplyTint(Color c) {
    if (Graphic* g = _targetGraphic.Get()) g->SetTint(c);
}

void Selectable::OnPointerDown(PointerEventData&) { _pointerDown = true; }
void Selectable::OnPointerUp(PointerEventData&) { _pointerDown = false; }
void Selectable::OnPointerEnter(PointerEventData&) { _pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { _pointerInside = false; }

void Selectable::OnCloned(const CloneMap& map) { map.Remap(_targetGraphic); }

}  // namespace jigsaw
