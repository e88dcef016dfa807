/*
 * Checks material properties set by name and how sprite renderers share or copy a material.
 * Renderers given the same shared material keep pointing at it until GetMaterial is called on one
 * of them, which swaps in a private copy. SharedMaterial shows which material is in use without
 * copying. Where sharing itself is checked, the tests read SharedMaterial before that renderer's
 * GetMaterial, since the other order would already have made the copy.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace jigsaw {
namespace {

TEST(MaterialTest, PropertiesByNameAndKind) {
    Material m("Puzzle/Piece");
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetColor(), Color::White());
    EXPECT_FALSE(m.HasProperty("_Glow"));
    // A missing float reads as 0 and a missing colour as clear, so only HasProperty or the TryGet
    // calls can tell a missing property from a stored zero.
    EXPECT_EQ(m.GetFloat("_Glow"), 0.0f);
    EXPECT_EQ(m.GetColor("_HiglightColor"), Color::Clear());
    float f = -1.0f;
    EXPECT_FALSE(m.TryGetFloat("_Glow", f));

    m.SetFloat("_Glow", 1.2f);
    m.SetColor("_HiglightColor", Color::Yellow());
    m.SetVector("_MaskOffset", {0.5f, 0, 0, 0});
    auto mask = std::make_shared<Texture2D>(4, 4);
    m.SetTexture("_MaskTex", mask);
    EXPECT_TRUE(m.TryGetFloat("_Glow", f));
    EXPECT_FLOAT_EQ(f, 1.2f);
    EXPECT_EQ(m.GetColor("_HiglightColor"), Color::Yellow());
    EXPECT_EQ(m.GetVector("_MaskOffset").x, 0.5f);
    EXPECT_EQ(m.GetTexture("_MaskTex"), mask);
    // A property read as another kind is missing for that kind.
    Color c;
    EXPECT_FALSE(m.TryGetColor("_Glow", c));
    // A name holds one kind at a time: storing a colour under _Glow drops its float, so
    // TryGetFloat fails from here on.
    m.SetColor("_Glow", Color::Black());
    EXPECT_FALSE(m.TryGetFloat("_Glow", f));
    EXPECT_EQ(m.GetColor("_Glow"), Color::Black());
}

TEST(MaterialTest, RendererInstanceIsCopiedOnFirstUseAndSharedOneStaysUntouched) {
    Scene scene{"Materials"};
    auto shared = Material::Create("Puzzle/Piece");
    shared->SetColor("_HiglightColor", Color::White());
    auto& a = scene.CreateGameObject("a").AddComponent<SpriteRenderer>();
    auto& b = scene.CreateGameObject("b").AddComponent<SpriteRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    const MaterialPtr instance = a.GetMaterial();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(a.GetMaterial(), instance) << "the instance is made once";
    EXPECT_EQ(a.SharedMaterial(), instance) << "after instancing the renderer uses its copy";
    EXPECT_EQ(b.SharedMaterial(), shared);
    instance->SetColor("_HiglightColor", Color::Yellow());
    EXPECT_EQ(shared->GetColor("_HiglightColor"), Color::White());
    // This call gives b a copy of its own too, taken from shared, which is still white because the
    // yellow went into a's copy.
    EXPECT_EQ(b.GetMaterial()->GetColor("_HiglightColor"), Color::White());

    // Putting a shared material back means the next GetMaterial copies that one afresh.
    a.SetSharedMaterial(shared);
    EXPECT_EQ(a.SharedMaterial(), shared);
    EXPECT_NE(a.GetMaterial(), shared);
    EXPECT_EQ(a.GetMaterial()->GetColor("_HiglightColor"), Color::White());

    // SetMaterial hands the renderer a material of its own: no further copy.
    auto own = Material::Create();
    a.SetMaterial(own);
    EXPECT_EQ(a.GetMaterial(), own);
}

TEST(MaterialTest, InstantiatedRendererSharesUntilItInstances) {
    Scene scene{"Clones"};
    auto shared = Material::Create();
    GameObject& original = scene.CreateGameObject("piece");
    auto& r = original.AddComponent<SpriteRenderer>();
    r.SetSharedMaterial(shared);
    GameObject& copy = scene.Instantiate(original);
    auto* copied = copy.GetComponent<SpriteRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->SharedMaterial(), shared);
    EXPECT_NE(copied->GetMaterial(), shared);
    // The clone's GetMaterial replaced only the clone's material; the original still uses the
    // shared one.
    EXPECT_EQ(r.SharedMaterial(), shared);
    EXPECT_NE(copied->CreationOrder(), r.CreationOrder());
}

}  // namespace
}  // namespace jigsaw
