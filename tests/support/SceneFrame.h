// One engine frame for fixtures that drive the scene manager without a window: the order of
// Engine::Step (clock, input, injected events, main-thread completions, begin hooks, update with tasks
// and tweens, late update, end of frame, end hooks), without drawing.
#pragma once

#include <functional>

#include "platform/core/FrameHooks.h"
#include "platform/core/Time.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw::test {

inline void StepSceneFrame(const std::function<void()>& inject = {}) {
    Time::BeginFrame();
    Input::BeginFrame();
    if (inject) inject();
    MainThreadQueue::Pump();
    FrameHooks::Run(FrameHooks::Stage::BeginFrame);
    SceneManager::Get().RunUpdate();
    SceneManager::Get().RunLateUpdate();
    SceneManager::Get().EndFrame();
    FrameHooks::Run(FrameHooks::Stage::EndFrame);
}

}  // namespace jigsaw::test
