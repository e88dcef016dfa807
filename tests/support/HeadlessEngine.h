// A real Engine on the hidden software target with the simulated clock, for scene and render
// tests: step frames, inject input inside a frame, read back what was drawn.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Scene.h"

namespace jigsaw::testing {

class HeadlessEngine {
public:
    explicit HeadlessEngine(int width = 540, int height = 960);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    bool IsReady() const { return _ready; }
    Engine& Get() { return _engine; }

    // Registers the builder under name, loads it and runs the frame that makes it active.
    Scene& Load(const std::string& name, std::function<void(Scene&)> builder);
    // Runs frames; inject (if any) runs inside each frame where input is read.
    void Step(int frames = 1, const std::function<void()>& inject = {});
    // Runs one frame and returns what it drew (rows bottom-first: pixel (x, y) is screen point (x, y)).
    const Texture2D& Render();

private:
    Engine _engine;
    bool _ready = false;
};

}  // namespace jigsaw::testing
