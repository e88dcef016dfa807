/*
 * Draws the ray texture in code and builds the two inactive template objects. RayPicture runs
 * RayLight once per pixel, turns the light into a gold-to-white colour plus alpha, and keeps the
 * result in a function static that later calls share. BuildRay wraps that texture in an additive
 * sprite sized in world units, while BuildPuzzle leaves its sprite unset. Both hand their renderer
 * to the component on the same object.
 */
#include "gameplay/special/SpecialPieceTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "gameplay/special/SpecialPiecePuzzle.h"
#include "gameplay/special/SpecialPieceRay.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

namespace {

constexpr int kRaySize = 256;
constexpr int kRayBeams = 12;
constexpr float kPi = 3.14159265f;

// The edges may run downwards: Smooth(0.75, 0.2, r) is 1 up to r = 0.2, 0.5 at 0.475 and 0 from
// 0.75 on. They must differ, or the division is by zero.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Light at a point of the picture, 0 to 1: long and short beams alternating, a soft radial fade and a
// glowing core.
float RayLight(float dx, float dy) {
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r >= 1.0f) return 0.0f;
    const float angle = std::atan2(dy, dx);
    // The cosine peaks 12 times a turn: at 0 degrees wave is 1, a long beam; at 15 degrees it is
    // 0, where the short beam between two long ones peaks.
    const float wave = 0.5f + 0.5f * std::cos(kRayBeams * angle);
    const float longBeams = std::pow(wave, 4.0f);
    const float shortBeams = std::pow(1.0f - wave, 6.0f) * Smooth(0.75f, 0.2f, r) * 0.6f;
    const float fade = std::pow(1.0f - r, 1.4f) * Smooth(1.0f, 0.85f, r);
    const float core = std::exp(-r * r * 14.0f);
    return std::clamp((longBeams + shortBeams) * fade * 0.9f + core * 0.85f, 0.0f, 1.0f);
}

}  // namespace

TexturePtr SpecialPieceTemplates::RayPicture() {
    static TexturePtr picture;
    if (picture) return picture;
    picture = std::make_shared<Texture2D>(kRaySize, kRaySize);
    const float half = kRaySize * 0.5f;
    for (int y = 0; y < kRaySize; ++y) {
        for (int x = 0; x < kRaySize; ++x) {
            const float light = RayLight((x + 0.5f - half) / half, (y + 0.5f - half) / half);
            // Deep gold at the rim, nearly white only in the core.
            const float white = std::pow(light, 3.5f);
            const auto channel = [white](float gold) {
                return static_cast<std::uint8_t>(std::lround(255.0f * (gold + (1.0f - gold) * white)));
            };
            // Light 0.5 gives white about 0.09, so blue becomes 92 and alpha 128.
            picture->SetPixel(x, y, {channel(1.0f), channel(0.78f), channel(0.30f),
                                     static_cast<std::uint8_t>(std::lround(255.0f * light))});
        }
    }
    picture->SetName("special_piece_ray");
    picture->Apply();
    return picture;
}

GameObject& SpecialPieceTemplates::BuildRay(Scene& scene) {
    GameObject& go = scene.CreateGameObject("SpecialPieceRay");
    auto& renderer = go.AddComponent<SpriteRenderer>();
    // 256 pixels / 3.2 = 80 pixels per unit, which makes the sprite 3.2 units wide.
    renderer.SetSprite(Sprite::Create(RayPicture(), {0.5f, 0.5f}, kRaySize / RayWidthInPieces));
    MaterialPtr material = Material::Create();
    material->SetBlend(BlendMode::Additive);
    renderer.SetSharedMaterial(std::move(material));
    auto& ray = go.AddComponent<SpecialPieceRay>();
    ray.renderer = &renderer;
    go.SetActive(false);
    return go;
}

GameObject& SpecialPieceTemplates::BuildPuzzle(Scene& scene) {
    GameObject& go = scene.CreateGameObject("SpecialPiecePuzzle");
    auto& renderer = go.AddComponent<SpriteRenderer>();
    auto& copy = go.AddComponent<SpecialPiecePuzzle>();
    copy.renderer = &renderer;
    go.SetActive(false);
    return go;
}

}  // namespace jigsaw
