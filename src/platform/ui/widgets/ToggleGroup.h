// Keeps at most one of its toggles on; with switch-off allowed, all may be off.
#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class Toggle;

class ToggleGroup : public UiBehaviour {
public:
    bool IsSwitchOffAllowed() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }
    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    // Called by a toggle that turned on: the others turn off.
    void NotifyToggleOn(Toggle& t);
    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const;

private:
    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace jigsaw
