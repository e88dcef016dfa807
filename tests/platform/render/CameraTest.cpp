/*
 * Checks the orthographic camera's conversions between world, screen and viewport space, then
 * which camera Camera::Main picks. The parameterised fixture sets a screen size and places a
 * camera away from the origin, so a forgotten offset shows up. Known points pin the mapping down
 * first, since round trips alone would also pass if both directions shared an error.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace jigsaw {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        Screen::SetSize(GetParam().first, GetParam().second);
        GameObject& go = scene.CreateGameObject("Main Camera");
        go.SetTag("MainCamera");
        go.GetTransform().SetPosition({1.0f, 2.0f, -10.0f});
        camera = &go.AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);
    }
    // The screen size is global, so it is put back for the tests that follow.
    void TearDown() override { Screen::SetSize(540, 960); }
    Scene scene{"Camera"};
    Camera* camera = nullptr;
};

TEST_P(CameraTest, KnownPointsAndRoundTrips) {
    const auto [w, h] = GetParam();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The camera's position is the screen centre; the top edge is orthographic size above it.
    ExpectNear(camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f}), {fw / 2, fh / 2, 10.0f});
    // The top right corner: half the height is 5, so y is 2 + 5 = 7, and half the width is 5 * w /
    // h, about 6.67 at 1024 x 768. The third component is the distance from the camera, 0 - (-10)
    // = 10.
    ExpectNear(camera->WorldToScreenPoint({1.0f + 5.0f * fw / fh, 7.0f, 0.0f}), {fw, fh, 10.0f});
    ExpectNear(camera->WorldToViewportPoint({1.0f - 5.0f * fw / fh, -3.0f, 1.0f}), {0.0f, 0.0f, 11.0f});
    // The view is 10 units high, so 1920 pixels give 192 per unit.
    EXPECT_NEAR(camera->PixelsPerUnit(), fh / 10.0f, 1e-4f);

    for (const Vector3 world : {Vector3(0.3f, -4.2f, 0.0f), Vector3(-7.0f, 11.5f, 3.0f)}) {
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
    }
    const Vector3 screen{fw * 0.25f, fh * 0.8f, 10.0f};
    ExpectNear(camera->ScreenToViewportPoint(screen), {0.25f, 0.8f, 10.0f});
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen);
    ExpectNear(camera->ScreenToWorldPoint(screen), camera->ViewportToWorldPoint(camera->ScreenToViewportPoint(screen)));
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, CameraTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1024, 768}));

// Without a tagged camera any enabled one serves. Disabling the component or deactivating its
// object takes a camera out of the choice.
TEST(CameraMainTest, PrefersTheMainCameraTagAndForgetsDisabledCameras) {
    Scene scene{"Cameras"};
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& other = scene.CreateGameObject("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &other);
    GameObject& mainObject = scene.CreateGameObject("Main");
    mainObject.SetTag("MainCamera");
    auto& main = mainObject.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &other);
    other.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace jigsaw
