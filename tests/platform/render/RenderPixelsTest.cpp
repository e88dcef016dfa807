// Draws through the real SDL software renderer on the hidden headless target and reads pixels back.
#include <gtest/gtest.h>

#include "platform/render/BevelMasks.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SdlDrawContext.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/HeadlessEngine.h"

namespace jigsaw {
namespace {

TexturePtr Solid(int size, Color c) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->Fill(Color32::From(c));
    t->Apply();
    return t;
}

// 200 x 100 pixels showing world x in [-10, 10] and y in [-5, 5]: 10 pixels a unit.
class RenderPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        scene = &engine.Load("Pixels", [](Scene& s) {
            GameObject& go = s.CreateGameObject("Main Camera");
            go.SetTag("MainCamera");
            go.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
            auto& camera = go.AddComponent<Camera>();
            camera.SetOrthographicSize(5.0f);
            camera.SetBackgroundColor(Color::Black());
        });
    }

    // A square sprite 4 units wide (or size / ppu) at a world position.
    SpriteRenderer& Spawn(const char* name, TexturePtr texture, Vector3 position, int order, float ppu = 2.0f) {
        GameObject& go = scene->CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        auto& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::Create(std::move(texture), {0.5f, 0.5f}, ppu));
        r.SetSortingOrder(order);
        return r;
    }

    // The drawn colour at a world point.
    static Color32 At(const Texture2D& frame, Vector3 world) {
        const Vector3 p = Camera::Main()->WorldToScreenPoint(world);
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    testing::HeadlessEngine engine{200, 100};
    Scene* scene = nullptr;
};

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

void ExpectColor(Color32 actual, Color32 expected, int tolerance = 3) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(RenderPixelsTest, HigherSortingOrderDrawsOnTopThenNearerDepth) {
    EXPECT_EQ(Screen::Width(), 200);
    EXPECT_EQ(Screen::Height(), 100);
    auto& red = Spawn("red", Solid(8, Color(1, 0, 0)), {-1.0f, 0.0f, 0.0f}, 2);
    auto& blue = Spawn("blue", Solid(8, Color(0, 0, 1)), {1.0f, 0.0f, 0.0f}, 1);

    const Texture2D& frame = engine.Render();
    ExpectColor(At(frame, {0.0f, 0.5f, 0.0f}), kRed);  // overlap: the higher order wins
    ExpectColor(At(frame, {-2.5f, -1.5f, 0.0f}), kRed);
    ExpectColor(At(frame, {2.5f, 1.5f, 0.0f}), kBlue);
    ExpectColor(At(frame, {8.0f, 4.0f, 0.0f}), kBlack);
    ExpectColor(At(frame, {0.0f, 2.5f, 0.0f}), kBlack);  // above both squares

    red.SetSortingOrder(0);
    ExpectColor(At(engine.Render(), {0.0f, 0.5f, 0.0f}), kBlue);

    // Equal orders: the farther sprite (larger z) draws first.
    red.SetSortingOrder(1);
    blue.GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
    ExpectColor(At(engine.Render(), {0.0f, 0.5f, 0.0f}), kRed);
}

TEST_F(RenderPixelsTest, ChangedPixelsShowAfterApply) {
    auto texture = Solid(8, Color(0, 1, 0));
    Spawn("square", texture, {0.0f, 0.0f, 0.0f}, 0);
    ExpectColor(At(engine.Render(), {0.0f, 0.0f, 0.0f}), {0, 255, 0, 255});
    texture->Fill(Color32::From(Color(0, 0, 1)));
    {
        SCOPED_TRACE("no upload before Apply");
        ExpectColor(At(engine.Render(), {0.0f, 0.0f, 0.0f}), {0, 255, 0, 255});
    }
    texture->Apply();
    ExpectColor(At(engine.Render(), {0.0f, 0.0f, 0.0f}), kBlue);
}

TEST_F(RenderPixelsTest, FlipsMirrorTheImage) {
    // Left half red, right half blue.
    auto t = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, x < 4 ? kRed : kBlue);
    }
    t->Apply();
    auto& r = Spawn("halves", t, {0.0f, 0.0f, 0.0f}, 0);
    const Texture2D& plain = engine.Render();
    ExpectColor(At(plain, {-1.0f, 0.0f, 0.0f}), kRed);
    ExpectColor(At(plain, {1.0f, 0.0f, 0.0f}), kBlue);
    r.SetFlipX(true);
    ExpectColor(At(engine.Render(), {-1.0f, 0.0f, 0.0f}), kBlue);
}

struct EffectCase {
    const char* name;
    Color spriteColor;
    void (*setup)(Material&);
    float s;  // where across the sprite to look, 0 left .. 1 right (at mid height)
    Color32 expected;
};

TEST_F(RenderPixelsTest, MaterialEffectsAddOntoTheSprite) {
    const EffectCase cases[] = {
        {"half transparent", Color(1, 1, 1, 0.5f), [](Material&) {}, 0.5f, {128, 128, 128, 255}},
        {"glow 1.5 adds half again", Color(0.5f, 0.5f, 0.5f), [](Material& m) { m.SetFloat("_Glow", 1.5f); }, 0.5f,
         {191, 191, 191, 255}},
        {"glow 1 adds nothing", Color(0.5f, 0.5f, 0.5f), [](Material& m) { m.SetFloat("_Glow", 1.0f); }, 0.5f,
         {128, 128, 128, 255}},
        {"shine over the left half", Color(0.25f, 0.25f, 0.25f),
         [](Material& m) {
             m.SetTexture("_MaskTex", Solid(4, Color(0.5f, 0.5f, 0.5f)));
             m.SetVector("_MaskOffset", {0.5f, 0, 0, 0});
         },
         0.25f, {96, 96, 96, 255}},  // grey mask 0.5 x sprite colour 0.25, added
        {"shine not yet over the right half", Color(0.25f, 0.25f, 0.25f),
         [](Material& m) {
             m.SetTexture("_MaskTex", Solid(4, Color(0.5f, 0.5f, 0.5f)));
             m.SetVector("_MaskOffset", {0.5f, 0, 0, 0});
         },
         0.75f, {64, 64, 64, 255}},
        {"run highlight band centre", Color(0.25f, 0.25f, 0.25f),
         [](Material& m) { m.SetFloat("_RunHighlight", 0.5f); }, 0.5f, {102, 102, 102, 255}},
        {"run highlight outside the band", Color(0.25f, 0.25f, 0.25f),
         [](Material& m) { m.SetFloat("_RunHighlight", 0.5f); }, 0.1f, {64, 64, 64, 255}},
    };
    auto& r = Spawn("effect", Solid(8, Color::White()), {0.0f, 0.0f, 0.0f}, 0);
    for (const EffectCase& c : cases) {
        auto m = Material::Create();
        c.setup(*m);
        r.SetSharedMaterial(m);
        r.SetColor(c.spriteColor);
        const Texture2D& frame = engine.Render();
        SCOPED_TRACE(c.name);
        ExpectColor(At(frame, {-2.0f + 4.0f * c.s, 0.0f, 0.0f}), c.expected, 4);
    }
}

TEST_F(RenderPixelsTest, BevelLightsTheTopLeftEdgeAndShadesTheBottomRight) {
    // 64 pixels at 8 a unit: an 8-unit (80 pixel) white square; its bevel is 2 texture pixels deep.
    auto& r = Spawn("piece", Solid(64, Color::White()), {0.0f, 0.0f, 0.0f}, 0, 8.0f);
    auto m = Material::Create("Puzzle/Piece");
    m->SetColor("_HiglightColor", Color(1, 0, 0, 1));
    m->SetColor("_ShadowColor", Color(0, 0, 1, 1));
    r.SetSharedMaterial(m);
    const Texture2D& frame = engine.Render();
    // Lit edges lean red, shaded ones blue, the middle stays white (how far an edge pixel leans
    // depends on filtering right at the edge).
    const auto redOverBlue = [&](Vector3 world) {
        const Color32 p = At(frame, world);
        return static_cast<int>(p.r) - static_cast<int>(p.b);
    };
    EXPECT_GE(redOverBlue({0.0f, 3.95f, 0.0f}), 60) << "top edge is lit";
    EXPECT_GE(redOverBlue({-3.95f, 0.0f, 0.0f}), 60) << "left edge is lit";
    EXPECT_LE(redOverBlue({0.0f, -3.95f, 0.0f}), -60) << "bottom edge is shaded";
    EXPECT_LE(redOverBlue({3.95f, 0.0f, 0.0f}), -60) << "right edge is shaded";
    const Color32 centre = At(frame, {0.0f, 0.0f, 0.0f});
    ExpectColor(centre, {255, 255, 255, 255});
}

TEST_F(RenderPixelsTest, ADropShadowLiesUnderTheSpriteAndGoesWhenHidden) {
    Spawn("table", Solid(8, Color::White()), {0.0f, 0.0f, 0.0f}, -10, 0.4f);  // 20 units: the whole view
    // 4 units of red at 16 a unit, its shadow 1 unit right and down, hard-edged.
    auto& piece = Spawn("piece", Solid(64, Color(1, 0, 0, 1)), {0.0f, 0.0f, 0.0f}, 0, 16.0f);
    piece.SetDropShadow({0.0f, 0.0f, 0.0f, 0.5f}, {1.0f, -1.0f}, 0.0f);
    {
        const Texture2D& frame = engine.Render();
        ExpectColor(At(frame, {0.0f, 0.0f, 0.0f}), kRed);
        ExpectColor(At(frame, {2.5f, -1.5f, 0.0f}), {128, 128, 128, 255}, 4);  // beside the piece: shadow
        ExpectColor(At(frame, {-2.5f, 1.5f, 0.0f}), {255, 255, 255, 255});    // the lit side: table
        ExpectColor(At(frame, {3.5f, -3.5f, 0.0f}), {255, 255, 255, 255});    // past the shadow
    }
    piece.ShowDropShadow(false);
    const Texture2D& frame = engine.Render();
    ExpectColor(At(frame, {2.5f, -1.5f, 0.0f}), {255, 255, 255, 255});
    ExpectColor(At(frame, {0.0f, 0.0f, 0.0f}), kRed);
}

// A board's pieces come and go with every puzzle: whatever the renderer made from a texture (the
// copy with its bevel and shadow baked in, and that copy's own copy) goes with the texture, on either
// renderer path.
TEST_F(RenderPixelsTest, WhatTheRendererMadeFromATextureGoesWithIt) {
    const SdlDrawContext* context = engine.Get().DrawContext();
    ASSERT_NE(context, nullptr);
    const auto held = [context] { return context->CachedTextureCount() + context->SoftwareCopyCount(); };
    engine.Render();
    const size_t heldBefore = held();
    const size_t masksBefore = BevelMasks::Count();

    auto& r = Spawn("piece", Solid(64, Color::White()), {0.0f, 0.0f, 0.0f}, 0, 8.0f);
    auto m = Material::Create("Puzzle/Piece");
    m->SetColor("_HiglightColor", Color(1, 0, 0, 1));
    r.SetSharedMaterial(m);
    r.SetDropShadow({0.0f, 0.0f, 0.0f, 0.5f}, {0.5f, -0.5f}, 0.25f);
    engine.Render();
    EXPECT_EQ(BevelMasks::Count(), masksBefore + 1);
    EXPECT_EQ(held(), heldBefore + 1);  // only the baked copy is drawn

    Destroy(r.GetGameObject());
    engine.Step(3);  // the piece goes, then its baked copy, then that copy's copy
    EXPECT_EQ(BevelMasks::Count(), masksBefore);
    EXPECT_EQ(held(), heldBefore);
}

}  // namespace
}  // namespace jigsaw
