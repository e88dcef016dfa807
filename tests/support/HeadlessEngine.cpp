/*
 * Wraps an Engine for tests and keeps the global SceneManager and Input from leaking between them.
 * Load and Render each run a frame themselves, since scene changes and captures take effect during
 * a step.
 */
#include "support/HeadlessEngine.h"

#include <stdexcept>

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw::testing {

namespace {
EngineSettings HeadlessSettings(int width, int height) {
    EngineSettings s;
    s.headless = true;
    s.windowWidth = width;
    s.windowHeight = height;
    return s;
}
}  // namespace

HeadlessEngine::HeadlessEngine(int width, int height) : _engine(HeadlessSettings(width, height)) {
    // Clears what an earlier test left in the globals before Init starts this engine.
    SceneManager::Get().Reset();
    Input::Reset();
    _ready = _engine.Init();
}

HeadlessEngine::~HeadlessEngine() {
    // Runs before the _engine member is destroyed, so the scenes are reset while the engine still
    // exists.
    SceneManager::Get().Reset();
    Input::Reset();
}

Scene& HeadlessEngine::Load(const std::string& name, std::function<void(Scene&)> builder) {
    SceneManager::Get().RegisterScene(name, std::move(builder));
    SceneManager::Get().LoadScene(name);
    Step();
    return SceneManager::Get().ActiveScene();
}

void HeadlessEngine::Step(int frames, const std::function<void()>& inject) {
    for (int i = 0; i < frames; ++i) _engine.Step(inject);
}

const Texture2D& HeadlessEngine::Render() {
    // The capture has to be requested before the step that draws the frame. The returned reference
    // points at the engine's last frame, so copy it if it must outlive this object.
    _engine.RequestCapture();
    _engine.Step();
    if (_engine.LastFrame() == nullptr) throw std::runtime_error("the frame could not be read back");
    return *_engine.LastFrame();
}

}  // namespace jigsaw::testing
