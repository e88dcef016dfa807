/*
 * Plays a parsed script as injected mouse, key and drop input. Tick hands commands to Run until
 * one is unfinished or has to end the frame. Pointer commands press on their first tick, and
 * RunGesture moves and releases the pointer on later ones, with _gesture holding the state between
 * them. The helpers report trouble through _pendingError, which Run passes to Fail to stop the
 * script and end the run with exit code 1. What is known about the puzzle board comes from
 * providers shared by all runners, which must be installed before solve or tap-piece can work.
 */
#include "platform/engine/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ReferenceCanvas.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/events/UiRaycaster.h"

namespace jigsaw {

namespace {

using Kind = ScriptCommand::Kind;

// Empty until SetSolveProvider is called; RunSolve tests for that and reports that there is no
// board.
ScriptRunner::SolveProvider& Solver() {
    static ScriptRunner::SolveProvider provider;
    return provider;
}

ScriptRunner::PiecePointProvider& PiecePoints() {
    static ScriptRunner::PiecePointProvider provider;
    return provider;
}

// Takes the midpoint of corners 0 and 2 as the place to tap. The cast is unchecked, so the object
// must have a RectTransform, as those from FindUiObject do.
bool CameraScreenPoint(GameObject& object, Vector2& screen, std::string& error) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        error = fmt::format("no camera to place '{}' on screen", object.Name());
        return false;
    }
    Vector3 corners[4];
    static_cast<RectTransform&>(object.GetTransform()).GetWorldCorners(corners);
    screen = camera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    return true;
}

// Holds a callable resolver from the start, and SetScreenPointResolver puts the camera one back
// when given an empty one, so StartTapUi calls it without a test.
ScriptRunner::ScreenPointResolver& Resolver() {
    static ScriptRunner::ScreenPointResolver resolver = CameraScreenPoint;
    return resolver;
}

// An active UI object (one with a RectTransform) of that name, active scene first.
GameObject* FindUiObject(const std::string& name) {
    GameObject* found = nullptr;
    const auto search = [&](const Scene& scene) {
        scene.ForEachObject([&](GameObject& o) {
            // The walk is not cut short after a match, so the null test is what keeps the first of
            // several objects with the same name.
            if (found == nullptr && !o.IsDestroying() && o.IsActiveInHierarchy() && o.Name() == name &&
                dynamic_cast<RectTransform*>(&o.GetTransform()) != nullptr) {
                found = &o;
            }
        });
    };
    auto& sm = SceneManager::Get();
    search(sm.ActiveScene());
    if (found == nullptr) search(sm.PersistentScene());
    return found;
}

// The point is on screen, and any UI hit there is the object, inside it or one of its parents (a
// label's button).
bool ReachesObject(GameObject& object, Vector2 screen, std::string& error) {
    // The lower bounds are inside and the upper ones outside: on a screen 540 wide, x = 0 passes
    // and x = 540 fails.
    if (screen.x < 0 || screen.y < 0 || screen.x >= Screen::Width() || screen.y >= Screen::Height()) {
        error = fmt::format("'{}' is off screen at ({:.0f}, {:.0f})", object.Name(), screen.x, screen.y);
        return false;
    }
    RaycastResult hit;
    // No UI under the point means nothing is in the way, so the tap goes ahead.
    if (!UiRaycaster::Raycast(screen, hit) || !hit.IsValid()) return true;
    const Transform& hitTransform = hit.gameObject->GetTransform();
    const Transform& target = object.GetTransform();
    if (&hitTransform == &target || hitTransform.IsChildOf(target) || target.IsChildOf(hitTransform)) return true;
    error = fmt::format("'{}' is covered by '{}' at ({:.0f}, {:.0f})", object.Name(), hit.gameObject->Name(), screen.x,
                        screen.y);
    return false;
}

// Commands after which the rest of the script waits for the next frame: input must be seen by a
// frame of its own, and a screenshot shows the frame before whatever the script does next.
// The point at share t of a path's length, so the pointer moves at one speed through every point.
Vector2 PointAlong(const std::vector<Vector2>& points, float t) {
    if (points.size() < 2) return points.empty() ? Vector2{} : points.front();
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Magnitude();
    // A tap has the same start and end, so its path has no length; returning here avoids dividing
    // by zero.
    if (total <= 0.0f) return points.back();
    // For (0,0), (30,0), (30,10) the total is 40. At t = 0.9 left is 36; the first leg takes 30 of
    // it, and 6 / 10 of the second gives (30, 6).
    float left = t * total;
    for (size_t i = 1; i < points.size(); ++i) {
        const float length = (points[i] - points[i - 1]).Magnitude();
        if (left <= length && length > 0.0f) return Vector2::Lerp(points[i - 1], points[i], left / length);
        left -= length;
    }
    // Reached when rounding leaves a little distance over after the last leg.
    return points.back();
}

// Kinds not listed, such as Wait, ExpectScene and Drop, let Tick go on to the next command in the
// same frame once they are done.
bool EndsFrame(Kind k) {
    return k == Kind::Tap || k == Kind::Drag || k == Kind::TapUi || k == Kind::TapPiece || k == Kind::KeyBack ||
           k == Kind::Undo || k == Kind::Redo || k == Kind::Solve || k == Kind::Screenshot;
}

}  // namespace

void ScriptRunner::SetSolveProvider(SolveProvider provider) { Solver() = std::move(provider); }

void ScriptRunner::SetPiecePointProvider(PiecePointProvider provider) { PiecePoints() = std::move(provider); }

void ScriptRunner::SetScreenPointResolver(ScreenPointResolver resolver) {
    Resolver() = resolver ? std::move(resolver) : ScreenPointResolver(CameraScreenPoint);
}

ScriptRunner::ScriptRunner(Script script) : _script(std::move(script)) {}

// A command that needs several frames is run again on each tick, since _index moves on after Run
// returns true. Run also returns false on failure, and _failed then keeps every later tick from
// doing anything.
void ScriptRunner::Tick(Engine& engine) {
    const auto& commands = _script.Commands();
    while (!_failed && _index < commands.size()) {
        const ScriptCommand& c = commands[_index];
        if (!Run(c, engine)) return;
        ++_index;
        // Makes the next command see its first tick, where waits take their start time and
        // gestures press.
        _started = false;
        if (EndsFrame(c.kind)) return;
    }
}

// Prints path:line: message, with "<script>" as the path when the script was not loaded from a
// file.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message, Engine& engine) {
    _failed = true;
    std::fprintf(stderr, "%s:%d: %s\n", _script.Path().c_str(), c.line, message.c_str());
    std::fflush(stderr);
    engine.RequestExit(1);
}

Vector2 ScriptRunner::CanvasToScreen(Vector2 canvas) const {
    return ReferenceCanvas::ToScreen(canvas, Screen::Width(), Screen::Height());
}

void ScriptRunner::StartGesture(Vector2 from, Vector2 to, float seconds) {
    ScreenDrag drag;
    drag.from = from;
    drag.to = to;
    drag.seconds = seconds;
    StartGesture(drag);
}

// Presses the button at once and leaves the moves to RunGesture. A tap therefore takes three
// ticks: press, move to the same point, release.
void ScriptRunner::StartGesture(const ScreenDrag& drag) {
    _gesture = {};
    _gesture.stage = Gesture::Pressed;
    _gesture.points.reserve(drag.via.size() + 2);
    _gesture.points.push_back(drag.from);
    _gesture.points.insert(_gesture.points.end(), drag.via.begin(), drag.via.end());
    _gesture.points.push_back(drag.to);
    _gesture.seconds = drag.seconds;
    _gesture.startTime = Time::UnscaledTime();
    _gesture.placesPiece = drag.placesPiece;
    Input::InjectMouseButton(0, true, drag.from);
}

// Advances the pointer by one step per call and returns true once the button is up, or when no
// gesture is running.
bool ScriptRunner::RunGesture() {
    PointerGesture& g = _gesture;
    switch (g.stage) {
        case Gesture::None:
            return true;
        case Gesture::Pressed:
        case Gesture::Moving: {
            g.stage = Gesture::Moving;
            const double elapsed = Time::UnscaledTime() - g.startTime;
            // Zero seconds jumps straight to the end without a division. Otherwise 0.25 s into a
            // 0.5 s drag gives t = 0.5, and the cap keeps a long frame from overshooting.
            const float t = g.seconds <= 0.0f ? 1.0f : static_cast<float>(std::min(1.0, elapsed / g.seconds));
            Input::InjectMouseMove(PointAlong(g.points, t));
            // The release waits for the next call, so the pointer reaches the end with the button
            // still down.
            if (t >= 1.0f) g.stage = Gesture::Releasing;
            return false;
        }
        case Gesture::Releasing:
            Input::InjectMouseButton(0, false, g.points.back());
            g.stage = Gesture::None;
            return true;
    }
    return true;
}

// Finds the object, places it on screen and checks that a tap would reach it; a gesture starts if
// all three succeed. The point is fixed here, so an object that moves before the release is not
// followed.
void ScriptRunner::StartTapUi(const ScriptCommand& c) {
    GameObject* object = FindUiObject(c.text);
    if (object == nullptr) {
        _pendingError = fmt::format("tap-ui: no active UI object named '{}'", c.text);
        return;
    }
    Vector2 screen;
    std::string error;
    if (!Resolver()(*object, screen, error)) {
        _pendingError = "tap-ui: " + error;
        return;
    }
    // A tap that would land on something else (a list row scrolled out of its viewport, a popup over
    // the object) fails here, naming what is in the way, instead of silently missing.
    if (!ReachesObject(*object, screen, error)) {
        _pendingError = "tap-ui: " + error;
        return;
    }
    StartGesture(screen, screen, 0.0f);
}

void ScriptRunner::StartTapPiece(const ScriptCommand& c) {
    if (!PiecePoints()) {
        _pendingError = "tap-piece: no puzzle board in this scene";
        return;
    }
    Vector2 screen;
    std::string error;
    if (!PiecePoints()(c.count, screen, error)) {
        _pendingError = "tap-piece: " + error;
        return;
    }
    if (screen.x < 0 || screen.y < 0 || screen.x >= Screen::Width() || screen.y >= Screen::Height()) {
        _pendingError = fmt::format("tap-piece: piece {} is off screen at ({:.0f}, {:.0f})", c.count, screen.x, screen.y);
        return;
    }
    // The board takes no press that lands on a button or a panel.
    RaycastResult hit;
    // Stricter than tap-ui: any UI hit fails, since a piece is not a UI object that could be the
    // one hit.
    if (UiRaycaster::Raycast(screen, hit) && hit.IsValid()) {
        _pendingError = fmt::format("tap-piece: piece {} is covered by '{}' at ({:.0f}, {:.0f})", c.count,
                                    hit.gameObject->Name(), screen.x, screen.y);
        return;
    }
    StartGesture(screen, screen, 0.0f);
}

// Repeats two steps until count pieces are placed: ask the solver for a drag, then play it over
// the following ticks. Drags with placesPiece false do not lower _solveLeft, so "solve 2" with one
// such drag first plays three drags.
bool ScriptRunner::RunSolve(const ScriptCommand& c) {
    if (!_started) {
        _solveLeft = c.count;
        _preparingDrags = 0;
    }
    if (_gesture.stage != Gesture::None) {
        if (!RunGesture()) return false;
        if (!_gesture.placesPiece) {
            // Counts preparing drags in a row, since a placed piece resets it. Without the limit,
            // a solver that keeps asking for them would hold the script here for good.
            if (++_preparingDrags > MaxPreparingDrags) _pendingError = "solve: no piece came into reach";
            return false;
        }
        _preparingDrags = 0;
        // After the last piece this ends the command; otherwise the next tick finds no gesture and
        // asks the solver again.
        return --_solveLeft <= 0;
    }
    if (!Solver()) {
        _pendingError = "solve: no puzzle board in this scene";
        return false;
    }
    ScreenDrag drag;
    std::string error;
    // Asked anew for each drag, a tick after the last release, so the answer can follow the board
    // as it then stands.
    if (!Solver()(drag, error)) {
        _pendingError = "solve: " + error;
        return false;
    }
    StartGesture(drag);
    return false;
}

bool ScriptRunner::Run(const ScriptCommand& c, Engine& engine) {
    // Read before _started is set below; the cases use it to tell a command's first tick from the
    // later ones.
    const bool first = !_started;
    _pendingError.clear();
    bool done = true;
    switch (c.kind) {
        case Kind::Wait:
            if (first) _waitStart = Time::UnscaledTime();
            // The small allowance covers rounding in summed frame times, which could otherwise
            // cost one frame more. "wait 0" is done on its first tick.
            done = Time::UnscaledTime() - _waitStart >= static_cast<double>(c.seconds) - 1e-6;
            break;
        case Kind::Tap:
        case Kind::Drag:
            if (first) {
                // A tap is a drag from a point to itself, with seconds left at 0 by the parser.
                StartGesture(CanvasToScreen(c.from), CanvasToScreen(c.kind == Kind::Tap ? c.from : c.to), c.seconds);
                done = false;
            } else {
                done = RunGesture();
            }
            break;
        case Kind::TapUi:
            if (first) {
                StartTapUi(c);
                done = false;
            } else {
                done = RunGesture();
            }
            break;
        case Kind::TapPiece:
            if (first) {
                StartTapPiece(c);
                done = false;
            } else {
                done = RunGesture();
            }
            break;
        case Kind::KeyBack:
            // The key goes down on the first tick and up on the second, which also finishes the
            // command.
            Input::InjectKey(KeyCode::Back, first);
            done = !first;
            break;
        case Kind::Undo:
        case Kind::Redo:
            // The modifiers are injected ahead of Z and let go on the same tick as it.
            Input::InjectKey(KeyCode::Control, first);
            if (c.kind == Kind::Redo) Input::InjectKey(KeyCode::Shift, first);
            Input::InjectKey(KeyCode::Z, first);
            done = !first;
            break;
        case Kind::Solve:
            done = RunSolve(c);
            break;
        case Kind::Screenshot: {
            const std::string& dir = engine.Settings().screenshotsDir;
            std::error_code ec;
            // An existing folder is no error here, and the error_code form reports trouble without
            // throwing.
            if (!dir.empty()) std::filesystem::create_directories(dir, ec);
            if (ec) _pendingError = fmt::format("screenshot: cannot create {}: {}", dir, ec.message());
            else engine.RequestScreenshot(dir.empty() ? c.text : dir + "/" + c.text);
            break;
        }
        case Kind::ExpectScene: {
            const std::string& active = SceneManager::Get().ActiveScene().Name();
            // Checked once without waiting, so a script needs a wait before it if the scene is
            // still changing.
            if (active != c.text) {
                _pendingError = fmt::format("expect-scene: the active scene is '{}', not '{}'", active, c.text);
            }
            break;
        }
        case Kind::Drop:
            // Like SDL's, drops one after another arrive in the same frame.
            Input::InjectDroppedFile(c.text);
            break;
        case Kind::Quit:
            // Sets no exit code, unlike Fail.
            Input::RequestQuit();
            break;
    }
    _started = true;
    if (!_pendingError.empty()) {
        Fail(c, _pendingError, engine);
        // Returning false leaves _index on the failed command.
        return false;
    }
    return done;
}

}  // namespace jigsaw
