#include "app/sandbox/SandboxShine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace jigsaw::sandbox {

void SandboxShine::Update() {
    _time += Time::DeltaTime();
    auto* renderer = GetComponent<SpriteRenderer>();
    if (renderer == nullptr) return;
    // 1.2 s from 1 to -1, then a pause, like the win shine.
    const float t = static_cast<float>(std::fmod(_time, 3.0)) / 1.2f;
    const float offset = 1.0f - 2.0f * std::min(t, 1.0f);
    renderer->GetMaterial()->SetVector("_MaskOffset", {offset, 0.0f, 0.0f, 0.0f});
}

}  // namespace jigsaw::sandbox
