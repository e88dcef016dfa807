// The magnet's marker on its target piece: a horseshoe that pulses for as long as it is shown.
#pragma once

#include "gameplay/boosters/BoosterIcon.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Scene;

class BoosterIconMagnet : public BoosterIcon {
public:
    Ref<SpriteRenderer> renderer;
    float duration = 0.35f;
    Vector2 scale1{1.15f, 1.15f};
    float duration2 = 0.35f;
    Vector2 scale2{0.95f, 0.95f};

    void Play() override;
    // Back to the resting scale, hidden.
    void HideIcon();
    Vector3 RestingScale() const { return _restingScale; }
    bool IsPulsing() const { return _tween.IsPlaying(); }

    // The template the magnet copies: hidden, at the scene's root.
    static BoosterIconMagnet& BuildTemplate(Scene& scene);
    static TexturePtr Picture();

protected:
    void OnCloned(const CloneMap& map) override;

private:
    Vector3 _restingScale{1.0f, 1.0f, 1.0f};
    bool _restingScaleKnown = false;
};

}  // namespace jigsaw
