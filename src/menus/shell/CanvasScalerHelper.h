// Chooses how a canvas matches the screen from its shape when shown: tall phones match one value,
// tablets another, landscape a third; at once or tweened, optionally after a pause. When hidden the
// tween stops and, with onDisableRendo, the previous value comes back.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class Canvas;
class RectTransform;

class CanvasScalerHelper : public Component {
public:
    Ref<Canvas> canvas;
    float portrain = 0.0f;
    float tablet = 1.0f;
    float landscape = 1.0f;
    bool pauseBefore = false;
    float pauseBeforeDuration = 0.0f;
    bool useTween = false;
    float useTweenDuration = 0.3f;
    bool onDisableRendo = false;

    // r = screen height / screen width: above 1.55 portrait, above 1 tablet, else landscape.
    float MatchFor(float screenWidth, float screenHeight) const;
    // Stretches the rectangle over its parent.
    static void ResetTransformOffset(RectTransform& rect);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    Tween _tween;
    Tween _pause;
    float _previousMatch = 0.0f;
};

}  // namespace jigsaw
