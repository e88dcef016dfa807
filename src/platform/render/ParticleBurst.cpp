/*
 * Simulates and draws a burst of paper strips as rotated, untextured quads. Play fills the
 * particles, sizes the vertex and index buffers for all of them and activates the object; Update
 * moves the strips and counts those left; Draw turns the visible ones into pixels. A strip's age
 * drives everything: below zero it waits, from lifetime on it is finished. _alive links the steps,
 * as it decides visibility and, on reaching zero in Update, deactivates the object.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace jigsaw {

namespace {

// Far above any sprite's creation order, so two bursts keep the order they were made in.
std::atomic<std::uint64_t> g_nextBurst{1ull << 40};
constexpr float kPi = 3.14159265f;
// The last share of a strip's life in which it fades out.
constexpr float kFadeShare = 0.3f;
// Air slows the strips, so they drift rather than drop.
constexpr float kDrag = 2.2f;

}  // namespace

ParticleBurst::ParticleBurst() : _creationOrder(g_nextBurst++) {}

// Copies the settings but not the strips in flight, so a copy starts idle, with a creation order
// of its own.
ParticleBurst::ParticleBurst(const ParticleBurst& other)
    : Component(other),
      RenderSource(other),
      count(other.count),
      origin(other.origin),
      lifetime(other.lifetime),
      gravity(other.gravity),
      speedMin(other.speedMin),
      speedMax(other.speedMax),
      size(other.size),
      sortingOrder(other.sortingOrder),
      palette(other.palette),
      _creationOrder(g_nextBurst++) {}

// Unregister does nothing for a source that is not listed, so calling it again after OnDisable is
// harmless.
ParticleBurst::~ParticleBurst() { RenderRegistry::Unregister(this); }

void ParticleBurst::OnEnable() { RenderRegistry::Register(this); }
void ParticleBurst::OnDisable() { RenderRegistry::Unregister(this); }

bool ParticleBurst::IsVisible() const { return IsActiveAndEnabled() && _alive > 0; }

// The same seed and settings give the same burst; seed 0 is treated as 1. Strips still flying from
// an earlier burst are replaced.
void ParticleBurst::Play(std::uint32_t seed) {
    _random.seed(seed == 0 ? 1 : seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto range = [&](float a, float b) { return a + (b - a) * unit(_random); };
    const int n = std::max(count, 0);
    _particles.resize(static_cast<size_t>(n));
    // Room for every strip once, so a frame never allocates.
    _vertices.resize(static_cast<size_t>(n) * 4);
    _indices.resize(static_cast<size_t>(n) * 6);
    for (Particle& p : _particles) {
        // Upwards in a wide fan, a little to either side.
        const float direction = range(-1.15f, 1.15f) - kPi * 0.5f;
        const float speed = range(speedMin, speedMax);
        p.position = origin;
        // y runs down, so up is negative: direction -pi/2 at speed 1.5 gives about (0, -1.5).
        p.velocity = {std::cos(direction) * speed * 0.8f, std::sin(direction) * speed};
        p.angle = range(0.0f, 2.0f * kPi);
        p.spin = range(-9.0f, 9.0f);
        p.flutter = range(0.0f, 2.0f * kPi);
        p.age = -range(0.0f, 0.15f);  // not all at once
        p.aspect = range(0.35f, 0.7f);
        const Color c = palette.empty() ? Color::White() : palette[static_cast<size_t>(_random() % palette.size())];
        p.color = Color32::From(c);
    }
    _alive = n;
    // Update deactivates the object when a burst ends, so a replay has to switch it on again.
    GetGameObject().SetActive(true);
    SetEnabled(true);
}

void ParticleBurst::Update() {
    if (_alive <= 0) return;
    const float dt = Time::UnscaledDeltaTime();
    int alive = 0;
    for (Particle& p : _particles) {
        if (p.age >= lifetime) continue;
        p.age += dt;
        // A strip still waiting does not move but counts as alive; otherwise the burst could end
        // before it starts.
        if (p.age < 0.0f) {
            ++alive;
            continue;
        }
        p.velocity.y += gravity * dt;
        // The exponential makes the slowing depend on elapsed time, not on the frame rate: two
        // steps of 0.05 s slow as much as one of 0.1 s, to about 0.80.
        const float slow = std::exp(-kDrag * dt);
        p.velocity = {p.velocity.x * slow, p.velocity.y * slow};
        p.position += p.velocity * dt;
        p.position.x += std::sin(p.flutter + p.age * 5.0f) * 0.04f * dt;
        p.angle += p.spin * dt;
        if (p.age < lifetime) ++alive;
    }
    _alive = alive;
    if (_alive == 0) GetGameObject().SetActive(false);
}

void ParticleBurst::Draw(DrawContext& context) {
    const float width = static_cast<float>(context.TargetWidth());
    const float height = static_cast<float>(context.TargetHeight());
    // Half a strip's width in pixels: size 0.018 on a target 1000 wide gives 9.
    const float half = size * width * 0.5f;
    int quads = 0;
    for (const Particle& p : _particles) {
        if (p.age < 0.0f || p.age >= lifetime) continue;
        // With a lifetime of 3.2 the fade starts at 2.24, and at age 2.72 alpha is 0.48 / 0.96 =
        // 0.5.
        const float fadeFrom = lifetime * (1.0f - kFadeShare);
        const float alpha = p.age <= fadeFrom ? 1.0f : std::clamp((lifetime - p.age) / (lifetime - fadeFrom), 0.0f, 1.0f);
        // The strip turns over as it falls: its height swings through zero.
        const float turn = std::cos(p.angle * 0.7f);
        // The 0.25 floor keeps at least a quarter of the strip's full height, so it never thins to
        // a line.
        const float hx = half, hy = half * p.aspect * (0.25f + 0.75f * std::abs(turn));
        const float c = std::cos(p.angle), s = std::sin(p.angle);
        const float cx = p.position.x * width, cy = p.position.y * height;
        Color32 color = p.color;
        color.a = static_cast<std::uint8_t>(std::lround(color.a * alpha));
        const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        // Drawn strips are packed at the front of the buffers, so skipped ones leave no gap. quads
        // stays below the particle count, which keeps this within the size set by Play.
        Vertex* v = &_vertices[static_cast<size_t>(quads) * 4];
        for (int k = 0; k < 4; ++k) {
            v[k].x = cx + corners[k].x * c - corners[k].y * s;
            v[k].y = cy + corners[k].x * s + corners[k].y * c;
            v[k].color = color;
            v[k].u = v[k].v = 0.0f;
        }
        int* i = &_indices[static_cast<size_t>(quads) * 6];
        const int base = quads * 4;
        // Two triangles, 0-1-2 and 0-2-3, share the diagonal of the quad.
        i[0] = base, i[1] = base + 1, i[2] = base + 2, i[3] = base, i[4] = base + 2, i[5] = base + 3;
        ++quads;
    }
    if (quads > 0) context.DrawTriangles(nullptr, _vertices.data(), quads * 4, _indices.data(), quads * 6, BlendMode::Alpha);
}

}  // namespace jigsaw
