// A scene with a root canvas on a fixed screen, a simulated clock, and helpers that run whole frames
// the way the engine does: clock, input (injected here), begin-of-frame hooks (UI events), Update,
// tasks, tweens, LateUpdate, end of frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/FrameHooks.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiScreen.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/RectTransformUtility.h"

namespace jigsaw::test {

class UiTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0));
        Input::Reset();
        UiSystem::Shutdown();
        UiScreen::Reset();
        SetScreen(1080, 1920);
        canvasObject = &scene.CreateUIObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        scene.Clear();
        UiSystem::Shutdown();
        UiScreen::Reset();
        Input::Reset();
    }

    void SetScreen(float w, float h, float orthoSize = 5.0f, float dpi = 160.0f) {
        ScreenView v;
        v.size = {w, h};
        v.orthographicSize = orthoSize;
        v.dpi = dpi;
        UiScreen::Set(v);
    }

    RectTransform& Root() const { return dynamic_cast<RectTransform&>(canvasObject->GetTransform()); }
    // A child UI object under parent (the canvas by default).
    GameObject& Ui(const char* name, Transform* parent = nullptr) {
        return scene.CreateUIObject(name, parent != nullptr ? parent : &canvasObject->GetTransform());
    }
    static RectTransform& Rt(GameObject& go) { return dynamic_cast<RectTransform&>(go.GetTransform()); }

    // One engine frame; inject runs after input's BeginFrame, where Engine::Step pumps SDL's events.
    void Frame(const std::function<void()>& inject = {}) {
        Time::BeginFrame();
        Input::BeginFrame();
        if (inject) inject();
        FrameHooks::Run(FrameHooks::Stage::BeginFrame);
        scene.RunUpdate();
        scene.RunTasks();
        TweenManager::Get().Update();
        scene.RunLateUpdate();
        UiSystem::PrepareDraw();
        scene.ProcessDestroyed();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void MouseDown(Vector2 p) { Frame([p] { Input::InjectMouseButton(0, true, p); }); }
    void MouseMove(Vector2 p) { Frame([p] { Input::InjectMouseMove(p); }); }
    void MouseUp(Vector2 p) { Frame([p] { Input::InjectMouseButton(0, false, p); }); }
    void Tap(Vector2 p) {
        MouseDown(p);
        MouseUp(p);
    }
    // Press, move in steps over several frames, release.
    void Drag(Vector2 from, Vector2 to, int steps = 10) {
        MouseDown(from);
        for (int i = 1; i <= steps; ++i) MouseMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        MouseUp(to);
    }
    static Vector2 CenterOf(GameObject& go) { return RectTransformUtility::ScreenCenter(Rt(go)); }

    Scene scene{"UiTest"};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace jigsaw::test
