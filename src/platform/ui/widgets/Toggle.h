// An on/off widget: a click flips isOn, shows or hides the checkmark graphic and fires
// onValueChanged. In a group, turning one on turns the others off.
#pragma once

#include "platform/ui/core/UiEvent.h"
#include "platform/ui/widgets/Selectable.h"

namespace jigsaw {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* Checkmark() const { return _checkmark.Get(); }
    void SetCheckmark(Graphic* g);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool _isOn = false;
    Ref<Graphic> _checkmark;
    Ref<ToggleGroup> _group;
};

}  // namespace jigsaw
