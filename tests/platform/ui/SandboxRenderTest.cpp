/*
 * Builds the whole UI sandbox scene, draws it in software and samples single pixels, then opens
 * and closes its popup by tapping named objects. The two PNG files are written for viewing and are
 * not compared with anything.
 */
#include <gtest/gtest.h>

#include "app/sandbox/ui/SandboxTileList.h"
#include "app/sandbox/ui/UiSandbox.h"
#include "platform/render/RenderSource.h"
#include "support/ui/SoftwareDrawContext.h"
#include "support/ui/UiTestFixture.h"

namespace jigsaw::test {
namespace {

class SandboxRenderTest : public UiTestFixture {
protected:
    void SetUp() override {
        UiTestFixture::SetUp();
        SetScreen(540, 960);
        BuildUiSandbox(scene);
    }
    void Render(SoftwareDrawContext& ctx) {
        ctx.DrawRegistered();
    }
    Vector2 Center(const char* name) {
        GameObject* go = scene.Find(name);
        // The check does not stop the test, so a missing object falls back to (0, 0) instead of
        // being dereferenced.
        EXPECT_NE(go, nullptr) << name;
        return go != nullptr ? CenterOf(*go) : Vector2{};
    }
    // This overload hides the fixture's Tap, so the call has to name the base class.
    void Tap(const char* name) { UiTestFixture::Tap(Center(name)); }
};

TEST_F(SandboxRenderTest, RendersEveryWidgetAndOpensThePopup) {
    for (int i = 0; i < 10; ++i) Frame();
    SoftwareDrawContext ctx(540, 960);
    ASSERT_TRUE(ctx.IsValid());
    Render(ctx);
    ctx.SavePng(std::string(JIGSAW_BINARY_DIR) + "/ui-sandbox.png");
    // The backdrop fills the screen: no black pixel left in the corners.
    EXPECT_NE(ctx.PixelAt(2, 2), (Color32{0, 0, 0, 255}));
    EXPECT_NE(ctx.PixelAt(537, 957), (Color32{0, 0, 0, 255}));
    // The play button's face is the primary violet.
    const Vector2 play = Center("SandboxPlayButton");
    // Screen y points up but pixel rows count down, hence 960 - y.
    const Color32 face = ctx.PixelAt(static_cast<int>(play.x) - 60, static_cast<int>(960 - play.y));
    EXPECT_GT(face.b, 200);
    EXPECT_LT(face.g, 140);

    Tap("SandboxPlayButton");
    for (int i = 0; i < 30; ++i) Frame();
    Render(ctx);
    ctx.SavePng(std::string(JIGSAW_BINARY_DIR) + "/ui-sandbox-popup.png");
    // Dimmed corner while the popup is up.
    const Color32 dim = ctx.PixelAt(2, 2);
    EXPECT_LT(dim.r, 120);
    Tap("PopupCloseButton");
    for (int i = 0; i < 30; ++i) Frame();
    // The panel must be gone from the scene once the closing frames have run.
    EXPECT_EQ(scene.Find("PopupPanel"), nullptr);
}

}  // namespace
}  // namespace jigsaw::test
