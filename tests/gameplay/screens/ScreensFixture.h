// A game-scene canvas with the in-game screens and the event bus, run by the real engine loop on the
// simulated clock (60 frames a second), with taps injected on named UI objects.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "gameplay/screens/InGameScreens.h"
#include "gameplay/screens/MessageScreen.h"
#include "gameplay/screens/NoInternetConnectionScreen.h"
#include "gameplay/screens/PausePanel.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/skin/UiFactory.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"
#include "support/ui/FindUnder.h"

namespace jigsaw::test {

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine.IsReady()); }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        UserDataStorage::IsTutorial = false;
    }

    // Builds the scene; call after any flag the screens read when created.
    void Build() {
        scene = &engine.Load("PuzzleScene", [this](Scene& s) {
            s.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
            GameObject& canvasObject = UiFactory::ScreenCanvas(s, "GameCanvas", 100).GetGameObject();
            canvasTransform = &canvasObject.GetTransform();
            UiFactory::Backdrop(canvasObject.GetTransform(), "GameBackdrop");  // stands in for the board
            pause = &InGameScreens::BuildPausePanel(canvasObject.GetTransform());
            message = &InGameScreens::BuildMessageScreen(canvasObject.GetTransform());
            noInternet = &InGameScreens::BuildNoInternetConnectionScreen(canvasObject.GetTransform());
        });
        EventDispatchController::Instance()->OnBlockInput.Add(HandlerKey{this, {}}, [this](bool block) {
            blockEvents += block ? "B" : "u";
        });
    }

    void Seconds(float s) { engine.Step(static_cast<int>(s * 60.0f + 0.5f)); }

    // By name anywhere under the canvas, shown or hidden.
    GameObject& Find(const std::string& name) {
        GameObject* go = FindUnder(*canvasTransform, name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    template <class T>
    T& Get(const std::string& name) {
        T* c = Find(name).GetComponent<T>();
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    void Tap(const std::string& name) {
        const Vector2 p =
            RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(Find(name).GetTransform()));
        engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
        engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
    }

    ScopedMainStore store;
    jigsaw::testing::HeadlessEngine engine;
    Scene* scene = nullptr;
    Transform* canvasTransform = nullptr;
    PausePanel* pause = nullptr;
    MessageScreen* message = nullptr;
    NoInternetConnectionScreen* noInternet = nullptr;
    std::string blockEvents;  // "u" for every release of the board's input
};

}  // namespace jigsaw::test
