/*
 * Checks which render sources RenderRegistry collects and in what order they are drawn, back to
 * front. The fixture builds sprites in a scene, and Sorted turns the collected list into names
 * that can be compared. A minimal canvas takes part in the same list without being a sprite.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/RenderSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace jigsaw {
namespace {

// Stands in for a UI canvas in the merged list.
class FakeCanvas : public RenderSource {
public:
    // The order and creation number are given by the test, so its place in the list is known.
    FakeCanvas(int order, std::uint64_t creation) : _order(order), _creation(creation) {}
    int SortingOrder() const override { return _order; }
    float SortingDepth() const override { return 0.0f; }
    std::uint64_t CreationOrder() const override { return _creation; }
    bool IsVisible() const override { return true; }
    void Draw(DrawContext&) override {}

private:
    int _order;
    std::uint64_t _creation;
};

struct SpriteSpec {
    const char* name;
    int order;
    float z;
};

class DrawOrderTest : public ::testing::Test {
protected:
    SpriteRenderer& Add(const SpriteSpec& s) {
        GameObject& go = scene.CreateGameObject(s.name);
        go.GetTransform().SetPosition({0.0f, 0.0f, s.z});
        auto& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::Create(std::make_shared<Texture2D>(2, 2)));
        r.SetSortingOrder(s.order);
        return r;
    }
    // Collects the current list and names each sprite after its object. Pass the canvas to have it
    // listed; a source that is neither that canvas nor a sprite is left out.
    std::vector<std::string> Sorted(const FakeCanvas* canvas = nullptr) {
        std::vector<RenderSource*> list;
        RenderRegistry::CollectSorted(list);
        std::vector<std::string> names;
        for (RenderSource* s : list) {
            if (s == canvas) names.emplace_back("canvas");
            else if (auto* r = dynamic_cast<SpriteRenderer*>(s)) names.push_back(r->GetGameObject().Name());
        }
        return names;
    }
    Scene scene{"Draw order"};
};

// The order value decides first, so -5 leads and 1504 ends. Among the four at 1004, depth 2 comes
// before 0 and 0 before -1, and the tie at 0 falls back to creation. "near" is created before
// "far", so creation order alone would fail.
TEST_F(DrawOrderTest, SortingOrderThenFartherDepthThenCreation) {
    for (const SpriteSpec& s : {SpriteSpec{"top", 1504, 0.0f}, SpriteSpec{"near", 1004, -1.0f},
                                SpriteSpec{"far", 1004, 2.0f}, SpriteSpec{"first", 1004, 0.0f},
                                SpriteSpec{"second", 1004, 0.0f}, SpriteSpec{"bottom", -5, 0.0f}}) {
        Add(s);
    }
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"bottom", "far", "first", "second", "near", "top"}));
}

TEST_F(DrawOrderTest, CanvasesMergeBySortingOrder) {
    Add({"board", 1004, 0.0f});
    Add({"dragged", 1504, 0.0f});
    FakeCanvas canvas(1503, 0);
    RenderRegistry::Register(&canvas);
    const auto names = Sorted(&canvas);
    // The canvas lives on the stack, so it leaves the registry before the test ends.
    RenderRegistry::Unregister(&canvas);
    EXPECT_EQ(names, (std::vector<std::string>{"board", "canvas", "dragged"}));
}

// Being disabled, inactive or without a sprite is each enough to be left out, and enabling a
// sprite again brings it back.
TEST_F(DrawOrderTest, OnlyEnabledActiveSpritesWithASpriteAreDrawn) {
    Add({"shown", 1, 0.0f});
    Add({"disabled", 1, 0.0f}).SetEnabled(false);
    Add({"inactive", 1, 0.0f}).GetGameObject().SetActive(false);
    Add({"empty", 1, 0.0f}).SetSprite(nullptr);
    auto& toggled = Add({"toggled", 2, 0.0f});
    toggled.SetEnabled(false);
    toggled.SetEnabled(true);
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"shown", "toggled"}));
}

TEST_F(DrawOrderTest, DestroyedSpritesLeaveTheList) {
    auto& gone = Add({"gone", 1, 0.0f});
    Add({"kept", 1, 0.0f});
    Destroy(gone.GetGameObject());
    // The list is read only after pending destruction has been processed.
    scene.ProcessDestroyed();
    EXPECT_EQ(Sorted(), (std::vector<std::string>{"kept"}));
}

}  // namespace
}  // namespace jigsaw
