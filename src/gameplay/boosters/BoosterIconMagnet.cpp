/*
 * Paints a magnet picture pixel by pixel, puts it on a hidden template object and pulses an icon
 * by scaling it. The picture is made once and shared. Play and HideIcon work around one remembered
 * resting scale, so repeated pulses do not drift in size.
 */
#include "gameplay/boosters/BoosterIconMagnet.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {

namespace {

constexpr int kPictureSize = 128;

// A horseshoe opening downwards in [-1, 1] squared: an upper half ring and two legs, grown by `grow`.
bool InHorseshoe(float u, float v, float grow) {
    constexpr float inner = 0.30f, outer = 0.72f, bend = 0.05f, legEnd = -0.78f;
    // Ring and legs share the same inner and outer limits, so they join without a step. At (0.5,
    // 0) the point is in a leg; at (0, 0) it is in the gap.
    if (v >= bend) {
        const float r = std::hypot(u, v - bend);
        return r >= inner - grow && r <= outer + grow;
    }
    const float a = std::abs(u);
    return v >= legEnd - grow && a >= inner - grow && a <= outer + grow;
}

Color32 MagnetPixel(float u, float v) {
    if (InHorseshoe(u, v, 0.0f)) {
        // Silver tips, red bow, a little lighter towards the top left.
        const bool tip = v < -0.45f;
        const float light = std::clamp(1.0f + 0.18f * (v - u) * 0.5f, 0.85f, 1.15f);
        const auto ch = [light](float c) { return static_cast<std::uint8_t>(std::clamp(c * light, 0.0f, 255.0f)); };
        return tip ? Color32{ch(226), ch(232), ch(238), 255} : Color32{ch(229), ch(57), ch(53), 255};
    }
    // Reached only outside the horseshoe itself, so the grown shape leaves just a dark rim 0.08
    // wide.
    if (InHorseshoe(u, v, 0.08f)) return {60, 20, 24, 255};
    // A soft white halo so the marker reads on any picture.
    const float glow = std::exp(-3.0f * (u * u + v * v)) * 0.55f;
    // Alpha is 140 at the centre and about 7 at distance 1.
    return {255, 255, 255, static_cast<std::uint8_t>(std::lround(255.0f * glow))};
}

}  // namespace

TexturePtr BoosterIconMagnet::Picture() {
    static TexturePtr picture;
    if (picture) return picture;
    picture = std::make_shared<Texture2D>(kPictureSize, kPictureSize);
    const float half = kPictureSize * 0.5f;
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            // Sampling at pixel centres keeps the picture symmetric: x = 0 gives -0.992 and x =
            // 127 gives 0.992.
            picture->SetPixel(x, y, MagnetPixel((x + 0.5f - half) / half, (y + 0.5f - half) / half));
        }
    }
    picture->SetName("booster_magnet_icon");
    picture->Apply();
    return picture;
}

BoosterIconMagnet& BoosterIconMagnet::BuildTemplate(Scene& scene) {
    GameObject& go = scene.CreateGameObject("BoosterIconMagnet");
    auto& spriteRenderer = go.AddComponent<SpriteRenderer>();
    // One world unit across; the magnet scales it to its target.
    spriteRenderer.SetSprite(Sprite::Create(Picture(), {0.5f, 0.5f}, static_cast<float>(kPictureSize)));
    auto& icon = go.AddComponent<BoosterIconMagnet>();
    icon.renderer = &spriteRenderer;
    go.SetActive(false);
    return icon;
}

// Points the copy at its own renderer instead of the template's.
void BoosterIconMagnet::OnCloned(const CloneMap& map) { map.Remap(renderer); }

void BoosterIconMagnet::Play() {
    Transform& t = GetTransform();
    // Read once, because a later Play may come in the middle of a pulse, when the current scale is
    // not the resting one.
    if (!_restingScaleKnown) {
        _restingScale = t.LocalScale();
        _restingScaleKnown = true;
    }
    TweenKill();
    // Must come before the pulse is stored: switching on runs OnEnable, which kills whatever
    // _tween holds.
    GetGameObject().SetActive(true);
    // A resting scale of 2 pulses between 2.3 and 1.9 with the default factors.
    const Vector3 first{_restingScale.x * scale1.x, _restingScale.y * scale1.y, 0.0f};
    const Vector3 second{_restingScale.x * scale2.x, _restingScale.y * scale2.y, 0.0f};
    Sequence pulse = Tweens::Sequence();
    pulse.Append(Tweens::Scale(t, first, duration)).AppendInterval(0.1f).Append(Tweens::Scale(t, second, duration2));
    // Loops without end, so it runs until TweenKill.
    pulse.SetLoops(-1).SetTarget(GetGameObject());
    _tween = pulse;
}

void BoosterIconMagnet::HideIcon() {
    TweenKill();
    GetGameObject().SetActive(false);
    if (_restingScaleKnown) GetTransform().SetLocalScale(_restingScale);
}

}  // namespace jigsaw
