// A game-scene canvas with the hint button, the hint screen and the play timer, on the simulated
// clock (60 frames a second), with taps injected on named UI objects.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/ui/FindUnder.h"
#include "gameplay/hints/HintButtonController.h"
#include "gameplay/hints/HintScreen.h"
#include "gameplay/hints/HintViews.h"
#include "gameplay/hints/TimerController.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/skin/UiFactory.h"
#include "support/HeadlessEngine.h"

namespace jigsaw::test {

// Builds the hint views under a new canvas of the given scene.
struct HintsScene {
    void Build(Scene& s, bool backdrop = false) {
        GameObject& canvasObject = UiFactory::ScreenCanvas(s, "GameCanvas", 100).GetGameObject();
        canvasTransform = &canvasObject.GetTransform();
        if (backdrop) UiFactory::Backdrop(canvasObject.GetTransform(), "GameBackdrop");  // stands in for the board
        timer = &s.CreateGameObject("Main Camera").AddComponent<TimerController>();
        button = &HintViews::BuildHintButton(canvasObject.GetTransform());
        screen = &HintViews::BuildHintScreen(canvasObject.GetTransform());
    }

    GameObject& Find(const std::string& name) const {
        GameObject* go = FindUnder(*canvasTransform, name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    bool IsShown(const std::string& name) const { return Find(name).IsActiveInHierarchy(); }
    void Tap(testing::HeadlessEngine& engine, const std::string& name) const {
        const Vector2 p = RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(Find(name).GetTransform()));
        engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
        engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
    }

    Transform* canvasTransform = nullptr;
    TimerController* timer = nullptr;
    HintButtonController* button = nullptr;
    HintScreen* screen = nullptr;
};

}  // namespace jigsaw::test
