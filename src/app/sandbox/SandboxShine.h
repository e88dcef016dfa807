// Sweeps the win shine across a sandbox picture every few seconds through "_MaskOffset".
#pragma once

#include "platform/scene/Component.h"

namespace jigsaw::sandbox {

class SandboxShine : public Component {
protected:
    void Update() override;

private:
    double _time = 0.0;
};

}  // namespace jigsaw::sandbox
