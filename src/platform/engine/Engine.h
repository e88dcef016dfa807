// Owns the SDL window and renderer (or the hidden headless target), the clock and the frame:
//   Time::BeginFrame, Input::BeginFrame, SDL events (and injected or scripted input),
//   FrameHooks BeginFrame, scene Update, scene LateUpdate, render (collect, draw, screenshots,
//   present), SceneManager::EndFrame, FrameHooks EndFrame.
// Windowed runs use the real clock at up to 60 frames per second; headless runs use the software
// renderer (or, asked for, the GPU in a hidden window) and a simulated clock of 1/60 s a frame, so
// scripts and tests are deterministic. A headless
// run also lets the file and image workers finish after every frame: their results then arrive after
// the same number of frames however fast the frames are (a static frame costs well under a
// millisecond, so "wait 2" would otherwise pass before a picture is read and decoded).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSettings.h"
#include "platform/engine/Script.h"
#include "platform/render/RenderSource.h"
#include "platform/render/Texture2D.h"

struct SDL_Window;
struct SDL_Renderer;

namespace jigsaw {

class SdlDrawContext;
class ScriptRunner;

class Engine {
public:
    explicit Engine(EngineSettings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Opens the window or headless target and installs the clock; false (logged) on failure.
    bool Init();
    // Loads and checks the script; false (printed with its line) on a parse error.
    bool LoadScript(const std::string& path);
    // Plays an already parsed script from the next frame on.
    void SetScript(Script script);
    // Runs frames until a quit is asked for; the process exit code.
    int Run();
    // One frame. inject runs right after the frame's input is reset and SDL events are read, so
    // tests can press, move and release as a player would within that frame.
    void Step(const std::function<void()>& inject = {});
    // Blocks until the file and image workers are idle; their completions arrive at the next frame.
    static void WaitForBackgroundWork();

    const EngineSettings& Settings() const { return _settings; }
    bool IsHeadless() const { return _settings.headless; }
    int Width() const;
    int Height() const;

    // Saves this frame (or the next one, when asked after rendering) as a PNG.
    void RequestScreenshot(std::string path);
    // Keeps the next rendered frame in LastFrame() (rows bottom-first, like every Texture2D).
    void RequestCapture() { _captureRequested = true; }
    const Texture2D* LastFrame() const { return _lastFrame.get(); }
    // Ends the run after this frame with the given exit code.
    void RequestExit(int code);
    int ExitCode() const { return _exitCode; }
    bool ShouldQuit() const;

    // The renderer's draw context (for benchmarks and diagnostics); null before Init.
    const SdlDrawContext* DrawContext() const { return _context.get(); }

    static Engine* Current() { return s_current; }

private:
    // False (logged, naming --headless) when SDL found no display and fell back to a hidden driver.
    bool HasDisplay() const;
    bool CreateTarget();
    // A windowed run opens where the last one was closed, unless given a size or full screen.
    bool RemembersWindow() const;
    void RememberWindow() const;
    void PollEvents();
    void Render();
    void Capture();
    void SaveScreenshots();
    void LimitFrameRate();

    EngineSettings _settings;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlDrawContext> _context;
    std::unique_ptr<ScriptRunner> _script;
    std::vector<RenderSource*> _drawList;
    std::vector<std::string> _screenshotRequests;
    std::vector<Color32> _readBuffer;
    std::unique_ptr<Texture2D> _lastFrame;
    bool _captureRequested = false;
    bool _sdlStarted = false;
    bool _exitRequested = false;
    int _exitCode = 0;
    std::uint64_t _frameStartTicks = 0;

    static inline Engine* s_current = nullptr;
};

}  // namespace jigsaw
