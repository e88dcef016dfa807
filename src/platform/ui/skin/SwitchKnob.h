// Slides a switch's knob between the track's ends to follow its toggle, with a short ease.
#pragma once

#include "platform/scene/RectTransform.h"
#include "platform/scene/Ref.h"
#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class Toggle;

class SwitchKnob : public UiBehaviour {
public:
    void Setup(Toggle* toggle, RectTransform* knob, float travel);

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Apply();

    Ref<Toggle> _toggle;
    Ref<RectTransform> _knob;
    float _travel = 0.0f;  // distance between the off and on positions
    float _t = 0.0f;       // 0 off, 1 on
};

}  // namespace jigsaw
