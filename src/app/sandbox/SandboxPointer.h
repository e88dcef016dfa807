// The sandbox's input: a tap drops a ring marker where it landed, pressing on the piece drags it,
// and back sends the piece home and hides the marker.
#pragma once

#include "platform/core/Vector3.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace jigsaw::sandbox {

class SandboxPointer : public Component {
public:
    Ref<SpriteRenderer> draggable;
    Ref<GameObject> marker;

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 _home;
    Vector3 _grabOffset;
    bool _dragging = false;
};

}  // namespace jigsaw::sandbox
