/*
 * Owns the SDL window and renderer and drives the game frame by frame. Init must succeed before
 * Run or Step, because these use the window, renderer and draw context without checking them. Each
 * Step advances time, gathers input, lets the script act, updates the scenes and then draws, so
 * input takes effect in the picture of the same frame. Headless runs use a simulated clock and
 * wait for background work after each frame, while windowed runs follow real time and are held to
 * about 60 frames a second.
 */
#include "platform/engine/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <exception>
#include <string_view>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/AsyncFiles.h"
#include "platform/image/ImageDecoder.h"
#include "platform/engine/ScriptRunner.h"
#include "platform/engine/WindowPlacement.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlDrawContext.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/DeviceInfo.h"
#include "platform/ui/core/UiScreen.h"

namespace jigsaw {

namespace {
// Serves both as the step of the simulated clock and as the limit for windowed frames, so 60
// headless frames are one second of game time however long they take.
constexpr double TargetFrameSeconds = 1.0 / 60.0;

// True when at least a corner of the window's title area lies on one of the displays, so a window
// stored on a monitor that is gone is not placed out of sight.
bool IsOnSomeDisplay(const WindowPlacement& p) {
    // The tested strip is at most 160 wide and 48 high. With a display starting at x = 0, a wide
    // window at x = -100 still shows 60 of it and passes; at x = -200 the strip ends at -40 and
    // fails.
    const SDL_Rect title{p.x, p.y, std::min(p.width, 160), 48};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_HasIntersection(&title, &bounds) == SDL_TRUE) return true;
    }
    return false;
}

// SDL falls back to these when it finds no display; a window there is never seen, so a windowed
// run on one would play on for ever unseen. Asked for by name (SDL_VIDEODRIVER) they are honoured.
bool IsDriverWithoutDisplay(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }
}  // namespace

Engine::Engine(EngineSettings settings) : _settings(std::move(settings)) {
    EngineSettings::SetCurrent(_settings);
    s_current = this;
}

// Teardown runs against the order of creation: the draw context was built on the renderer, the
// renderer on the window, and all of them need SDL. The checks let an engine whose Init stopped
// halfway be destroyed as well.
Engine::~Engine() {
    UiScreen::Reset();
    _context.reset();
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    if (_sdlStarted) SDL_Quit();
    // A newer engine may have taken this place in its constructor and must keep it.
    if (s_current == this) s_current = nullptr;
}

// The driver hints come before SDL_Init because SDL picks its video driver there. On failure,
// whatever was already created stays until the destructor releases it.
bool Engine::Init() {
    if (_settings.headless && !_settings.UsesGpu()) {
        // No window anywhere, and the software renderer whose output is the same on every machine.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    }
#ifdef __ANDROID__
    // The back key comes to the game (Input::BackPressed) instead of finishing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#endif
    // The software renderer draws into the window's own surface, not a GPU texture behind it.
    if (!_settings.UsesGpu()) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    // Headless runs are silent: a device that plays nothing keeps the audio code paths live.
    if (_settings.headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error("SDL could not start: {}{}", SDL_GetError(),
                   _settings.headless ? "" : " (without a display, run with --headless)");
        return false;
    }
    _sdlStarted = true;
    // Only after SDL_Init is it known which video driver SDL settled on.
    if (!_settings.headless && !HasDisplay()) return false;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Warning("PNG support missing: {}", IMG_GetError());
    if (!CreateTarget()) return false;
    if (_settings.headless) {
        Time::Reset(std::make_shared<SimulatedClock>(TargetFrameSeconds));
    } else {
        Time::Reset(std::make_shared<RealClock>());
    }
    int w = 0, h = 0;
    // The output size is in pixels and can exceed the window size on a high-density display.
    // Setting it here gives Screen valid values before the first frame.
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    Screen::SetSize(w, h);
    // Canvases place themselves in front of the main camera, so sprites under UI objects and the
    // UI itself convert through the same world space.
    UiScreen::SetProvider([] {
        // Nothing is captured; screen and camera are read at each call, so a later resize or
        // camera change is picked up. Without a main camera, or with an unknown dpi, the defaults
        // of ScreenView stand.
        ScreenView view;
        view.size = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        if (const Camera* camera = Camera::Main()) {
            view.cameraPosition = camera->GetTransform().Position();
            view.orthographicSize = camera->OrthographicSize();
        }
        if (const float dpi = DeviceInfo::Dpi(); dpi > 0.0f) view.dpi = dpi;
        return view;
    });
    return true;
}

bool Engine::HasDisplay() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL_GetHint also reports the environment variable of the same name, so a driver chosen from
    // the shell counts as asked for.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool askedByName = asked != nullptr && asked[0] != '\0';
    if (driver != nullptr && (askedByName || !IsDriverWithoutDisplay(driver))) return true;
    Log::Error("No display to open a window on (video driver '{}'); run with --headless to play without one",
               driver != nullptr ? driver : "none");
    return false;
}

// Guards both loading and saving, so a run with a forced size, full screen or no window neither
// uses the stored placement nor overwrites it.
bool Engine::RemembersWindow() const {
    return !_settings.headless && !_settings.fullscreen && !_settings.windowSizeGiven && !_settings.dataDir.empty();
}

void Engine::RememberWindow() const {
    if (!RemembersWindow() || _window == nullptr) return;
    WindowPlacement p;
    // Position and size are in window coordinates, the same units SDL_CreateWindow takes, so they
    // can be handed back unchanged at the next start.
    SDL_GetWindowPosition(_window, &p.x, &p.y);
    SDL_GetWindowSize(_window, &p.width, &p.height);
    p.maximized = (SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED) != 0;
    if (p.Save(WindowPlacement::FileIn(_settings.dataDir))) {
        Log::Info("Window placement kept: {} x {} at {}, {}{}", p.width, p.height, p.x, p.y, p.maximized ? ", maximised" : "");
    }
}

bool Engine::CreateTarget() {
    int w = std::max(1, _settings.windowWidth), h = std::max(1, _settings.windowHeight);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    Uint32 windowFlags = SDL_WINDOW_HIDDEN;
    if (!_settings.headless) {
        // Assigned rather than added, which drops the hidden flag that only headless runs keep.
        windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_settings.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (const auto placed = RemembersWindow() ? WindowPlacement::Load(WindowPlacement::FileIn(_settings.dataDir)) : std::nullopt) {
        w = placed->width;
        h = placed->height;
        // The stored size is used in any case; if the position is out of sight, x and y stay
        // centred.
        if (IsOnSomeDisplay(*placed)) {
            x = placed->x;
            y = placed->y;
        }
        if (placed->maximized) windowFlags |= SDL_WINDOW_MAXIMIZED;
        Log::Info("Window opens as it was left: {} x {}", w, h);
    }
    _window = SDL_CreateWindow("Jigsaw", x, y, w, h, windowFlags);
    if (_window == nullptr) {
        Log::Error("The window could not be created: {}{}", SDL_GetError(),
                   _settings.headless ? "" : " (without a display, run with --headless)");
        return false;
    }
    if (_settings.UsesGpu()) {
        // A headless run draws as fast as it can; vertical sync would pace it.
        const Uint32 sync = _settings.headless ? 0 : SDL_RENDERER_PRESENTVSYNC;
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | sync);
        // Only the explicit choice "gpu" makes a missing GPU renderer fatal. Otherwise _renderer
        // stays null and the software renderer below takes over.
        if (_renderer == nullptr && _settings.renderer == "gpu") {
            Log::Error("No GPU renderer: {}", SDL_GetError());
            return false;
        }
        if (_renderer == nullptr) Log::Warning("No GPU renderer ({}); drawing in software", SDL_GetError());
    }
    if (_renderer == nullptr) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (_renderer == nullptr) {
        Log::Error("The renderer could not be created: {}", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    Log::Info("Renderer {} ({}x{}{})", info.name, w, h, _settings.headless ? ", headless" : "");
    _context = std::make_unique<SdlDrawContext>(_renderer);
    return true;
}

bool Engine::LoadScript(const std::string& path) {
    Script script;
    std::string error;
    if (!script.Load(path, error)) {
        // On a load error the script set earlier, if there is one, stays in place.
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    SetScript(std::move(script));
    return true;
}

void Engine::SetScript(Script script) { _script = std::make_unique<ScriptRunner>(std::move(script)); }

int Engine::Width() const { return Screen::Width(); }
int Engine::Height() const { return Screen::Height(); }

// The path waits until the next Render, where all waiting paths are written from a single read of
// the frame.
void Engine::RequestScreenshot(std::string path) { _screenshotRequests.push_back(std::move(path)); }

// The loop looks at the flag between steps, so the current frame is still finished. A later call
// replaces the exit code of an earlier one.
void Engine::RequestExit(int code) {
    _exitRequested = true;
    _exitCode = code;
}

bool Engine::ShouldQuit() const { return _exitRequested || Input::QuitRequested(); }

int Engine::Run() {
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one step on each animation frame. The call does not return, and the
    // objects of main() stay alive for the frames to come.
    emscripten_set_main_loop_arg(
        [](void* self) {
            Engine& engine = *static_cast<Engine*>(self);
            engine._frameStartTicks = SDL_GetPerformanceCounter();
            engine.Step();
            if (engine.ShouldQuit()) emscripten_cancel_main_loop();
        },
        this, 0, 1);
#endif
    while (!ShouldQuit()) {
        _frameStartTicks = SDL_GetPerformanceCounter();
        Step();
        // Headless frames are not paced, so simulated time could race far ahead of file loading
        // and image decoding without this wait.
        if (_settings.headless) {
            WaitForBackgroundWork();
        } else {
            LimitFrameRate();
        }
    }
    // The window must still exist here, since its position and size are read from it.
    RememberWindow();
    return _exitCode;
}

void Engine::WaitForBackgroundWork() {
    AsyncFiles::WaitIdle();
    ImageDecoder::WaitIdle();
}

void Engine::Step(const std::function<void()>& inject) {
    // Time moves first, so the script, hooks and scene updates of this frame all read the same
    // delta.
    Time::BeginFrame();
    Input::BeginFrame();
    PollEvents();
    // Runs after the real events and before the script and updates, so what the caller injects is
    // seen within this frame.
    if (inject) inject();
    if (_script) {
        _script->Tick(*this);
        // A headless run exists to play its script; it ends with it.
        if (_settings.headless && _script->IsFinished() && !_script->HasFailed()) Input::RequestQuit();
    }
    FrameHooks::Run(FrameHooks::Stage::BeginFrame);
    SceneManager::Get().RunUpdate();
    SceneManager::Get().RunLateUpdate();
    Render();
    SceneManager::Get().EndFrame();
    FrameHooks::Run(FrameHooks::Stage::EndFrame);
}

void Engine::PollEvents() {
    // Carries both window units and pixels, which differ on high-density displays: a window 800
    // wide with an output of 1600 has 2 pixels to a unit.
    InputViewport viewport;
    SDL_GetWindowSize(_window, &viewport.windowWidth, &viewport.windowHeight);
    SDL_GetRendererOutputSize(_renderer, &viewport.pixelWidth, &viewport.pixelHeight);
    // Refreshed every frame, so a resize reaches the updates and drawing that follow.
    Screen::SetSize(viewport.pixelWidth, viewport.pixelHeight);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) SdlInput::Handle(event, viewport);
}

void Engine::Render() {
    const Camera* camera = Camera::Main();
    _context->BeginFrame(camera != nullptr ? camera->BackgroundColor() : Color::Black());
    RenderRegistry::CollectSorted(_drawList);
    for (RenderSource* source : _drawList) {
        // Caught for each source separately, so one that throws does not keep the rest from being
        // drawn.
        try {
            source->Draw(*_context);
        } catch (const std::exception& e) {
            Log::Error("Drawing a source failed: {}", e.what());
        }
    }
    _context->EndFrame();
    // Reading must come before SDL_RenderPresent, after which the contents of the back buffer are
    // no longer defined.
    if (_captureRequested || !_screenshotRequests.empty()) Capture();
    SaveScreenshots();
    SDL_RenderPresent(_renderer);
}

void Engine::Capture() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _readBuffer.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _readBuffer.data(),
                             w * static_cast<int>(sizeof(Color32))) != 0) {
        Log::Error("Reading the frame failed: {}", SDL_GetError());
        // The empty buffer fails the size test in SaveScreenshots, so waiting screenshots are
        // reported as failed instead of showing an older frame. _captureRequested stays set, and
        // the next frame tries again.
        _readBuffer.clear();
        return;
    }
    // Screenshots need only the top-first buffer, so the flipped copy is made just for a requested
    // texture.
    if (!_captureRequested) return;
    _captureRequested = false;
    // The read is top-first; textures are bottom-first.
    std::vector<Color32> rows(_readBuffer.size());
    // With h = 3, row 0 of the copy comes from row 2 of the read, row 1 from row 1 and row 2 from
    // row 0.
    for (int y = 0; y < h; ++y) {
        std::copy_n(_readBuffer.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w),
                    static_cast<size_t>(w), rows.data() + static_cast<size_t>(y) * static_cast<size_t>(w));
    }
    _lastFrame = std::make_unique<Texture2D>(w, h, std::move(rows));
}

void Engine::SaveScreenshots() {
    if (_screenshotRequests.empty()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // The surface borrows the pixels of _readBuffer without copying them, so the buffer must not
    // be resized before the surface is freed.
    SDL_Surface* surface = _readBuffer.size() == static_cast<size_t>(w) * static_cast<size_t>(h)
                               ? SDL_CreateRGBSurfaceWithFormatFrom(_readBuffer.data(), w, h, 32,
                                                                    w * static_cast<int>(sizeof(Color32)),
                                                                    SDL_PIXELFORMAT_RGBA32)
                               : nullptr;
    for (const std::string& path : _screenshotRequests) {
        if (surface != nullptr && IMG_SavePNG(surface, path.c_str()) == 0) {
            Log::Info("Screenshot saved to {}", path);
        } else {
            Log::Error("Screenshot {} could not be saved: {}", path, SDL_GetError());
            // A failed screenshot ends the run with exit code 1, yet the remaining paths are still
            // tried.
            RequestExit(1);
        }
    }
    if (surface != nullptr) SDL_FreeSurface(surface);
    // Failed paths are dropped too and not tried again on the next frame.
    _screenshotRequests.clear();
}

void Engine::LimitFrameRate() {
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - _frameStartTicks) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    // The cast cuts to whole milliseconds: after 10 ms of work 6.67 remain and 6 are requested. A
    // frame that took longer than the target is not delayed.
    if (elapsed < TargetFrameSeconds) SDL_Delay(static_cast<Uint32>((TargetFrameSeconds - elapsed) * 1000.0));
}

}  // namespace jigsaw
