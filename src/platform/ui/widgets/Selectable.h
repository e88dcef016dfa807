// Base of the interactive widgets: interactable (its own flag and every CanvasGroup above), the
// pointer state, and the colour states normal / highlighted / pressed / disabled, faded on the
// target graphic's tint over a short time on unscaled time.
#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Ref.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/events/EventHandlers.h"

namespace jigsaw {

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.82f, 0.82f, 0.82f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
};

class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool IsInteractable() const;
    void SetInteractable(bool on) { _interactable = on; }
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& c) { _colors = c; }
    State CurrentState() const;
    bool IsPressed() const { return _pointerDown && _pointerInside; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;
    Color StateColor(State s) const;

private:
    void ApplyTint(Color c);

    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    bool _interactable = true;
    bool _pointerDown = false;
    bool _pointerInside = false;
    Color _fadeFrom{1, 1, 1, 1};
    Color _fadeTo{1, 1, 1, 1};
    Color _current{1, 1, 1, 1};
    float _fadeElapsed = 0.0f;
};

}  // namespace jigsaw
