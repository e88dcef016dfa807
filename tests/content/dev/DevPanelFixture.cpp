/*
 * Gives a test a fixed-size UI screen and drives the scene by hand: time passes in whole frames
 * that the test asks for, through Frame, and the other helpers are built on it. Input, UI system
 * and screen are global, so both SetUp and TearDown reset them.
 */
#include "DevPanelFixture.h"

#include <chrono>
#include <thread>

#include "platform/input/Input.h"
#include "platform/render/RenderSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/UiScreen.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "support/SceneFrame.h"

namespace jigsaw::test {

void DevPanelFixture::SetUp() {
    Input::Reset();
    UiSystem::Shutdown();
    ScreenView v;
    v.size = {static_cast<float>(Width), static_cast<float>(Height)};
    UiScreen::Set(v);
}

void DevPanelFixture::TearDown() {
    SceneManager::Get().ActiveScene().Clear();
    UiSystem::Shutdown();
    UiScreen::Reset();
    Input::Reset();
}

Scene& DevPanelFixture::ActiveScene() { return SceneManager::Get().ActiveScene(); }

void DevPanelFixture::Frame(const std::function<void()>& inject) {
    StepSceneFrame(inject);
}

void DevPanelFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

bool DevPanelFixture::RunUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // The condition is tested before the first frame, so one that already holds costs no frame.
    // The short sleep gives background work time to finish between frames.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

void DevPanelFixture::Tap(const std::string& name) {
    GameObject* go = ActiveScene().Find(name);
    ASSERT_NE(go, nullptr) << name;
    // The cast is to a reference, so an object without a RectTransform throws std::bad_cast.
    const Vector2 p = RectTransformUtility::ScreenCenter(dynamic_cast<RectTransform&>(go->GetTransform()));
    // Press and release go into separate frames, so the UI sees the button held and then let go.
    Frame([p] { Input::InjectMouseButton(0, true, p); });
    Frame([p] { Input::InjectMouseButton(0, false, p); });
}

SoftwareDrawContext& DevPanelFixture::Screenshot(const std::string& fileName) {
    draw.DrawRegistered();
    draw.SavePng(std::string(JIGSAW_BINARY_DIR) + "/" + fileName);
    return draw;
}

}  // namespace jigsaw::test
