/*
 * Adds up frame time and sets position, tilt and material values from sines of it, around the
 * place noted in Start. Nothing builds up from frame to frame but the time, so the sprite cannot
 * drift.
 */
#include "app/sandbox/SandboxMotion.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace jigsaw::sandbox {

void SandboxMotion::Start() { _home = GetTransform().Position(); }

void SandboxMotion::Update() {
    _time += Time::DeltaTime();
    const auto t = static_cast<float>(_time);
    Transform& transform = GetTransform();
    transform.SetPosition(_home + Vector3(0.0f, 0.35f * std::sin(t * 2.0f), 0.0f));
    transform.SetLocalEulerAngles({0.0f, 0.0f, 12.0f * std::sin(t * 1.3f)});
    if (auto* renderer = GetComponent<SpriteRenderer>()) {
        const auto& material = renderer->GetMaterial();
        // The sine is mapped to 0..1 first, so the glow runs from 1.0 to 1.35 and never drops
        // below its base.
        material->SetFloat("_Glow", 1.0f + 0.35f * (0.5f + 0.5f * std::sin(t * 3.0f)));
        // The band crosses the piece once every two seconds.
        material->SetFloat("_RunHighlight", static_cast<float>(std::fmod(_time, 2.0)) / 1.2f);
    }
}

}  // namespace jigsaw::sandbox
