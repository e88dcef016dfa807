// A decorative spinner: turns its object about the vertical axis, 100 degrees a second of frame time,
// from the rotation it had when it started.
#pragma once

#include "platform/core/Quaternion.h"
#include "platform/scene/Component.h"

namespace jigsaw {

class Rotate : public Component {
public:
    static constexpr float DegreesPerSecond = 100.0f;

protected:
    void Start() override;
    void Update() override;

private:
    Quaternion _startRotation;
    float _angle = 0.0f;
};

}  // namespace jigsaw
