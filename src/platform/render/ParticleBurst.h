// A burst of confetti drawn straight into the merged draw list: small spinning paper strips shot up
// from a point of the screen, pulled down by gravity, fluttering sideways and fading at the end of
// their life. Positions are shares of the screen (x right, y down), so the burst fills any window.
// Play() starts a new burst; the component switches itself off when the last strip has faded.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderSource.h"
#include "platform/scene/Component.h"

namespace jigsaw {

class ParticleBurst : public Component, public RenderSource {
public:
    ParticleBurst();
    ParticleBurst(const ParticleBurst& other);
    ~ParticleBurst() override;

    // Settings.
    int count = 140;
    Vector2 origin{0.5f, 0.45f};
    float lifetime = 3.2f;
    float gravity = 0.9f;         // screen heights per second squared
    float speedMin = 0.9f;        // screen heights per second
    float speedMax = 2.0f;
    float size = 0.018f;          // share of the screen's width
    int sortingOrder = 3100;
    std::vector<Color> palette{Color::FromHex(0xFF7A59), Color::FromHex(0xFFC23D), Color::FromHex(0x2BC4A0),
                               Color::FromHex(0x7B5CF5), Color::FromHex(0xF2546B), Color::FromHex(0x5BC0F8)};

    void Play(std::uint32_t seed = 1);
    bool IsPlaying() const { return _alive > 0; }
    int AliveCount() const { return _alive; }

    int SortingOrder() const override { return sortingOrder; }
    float SortingDepth() const override { return 0.0f; }
    std::uint64_t CreationOrder() const override { return _creationOrder; }
    bool IsVisible() const override;
    void Draw(DrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float angle = 0.0f;
        float spin = 0.0f;
        float flutter = 0.0f;  // phase of the sideways sway
        float age = 0.0f;
        float aspect = 1.0f;
        Color32 color;
    };

    std::vector<Particle> _particles;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::minstd_rand _random;
    int _alive = 0;
    std::uint64_t _creationOrder = 0;
};

}  // namespace jigsaw
