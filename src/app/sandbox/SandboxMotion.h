// Keeps a sandbox sprite moving: bobs, turns, and pulses the material's glow and run highlight, in a
// plain Update (endless motion from the time alone, nothing to start or stop).
#pragma once

#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"

namespace jigsaw::sandbox {

class SandboxMotion : public Component {
protected:
    void Start() override;
    void Update() override;

private:
    Vector3 _home;
    double _time = 0.0;
};

}  // namespace jigsaw::sandbox
