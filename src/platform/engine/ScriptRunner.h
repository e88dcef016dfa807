// Plays a Script frame by frame through the real input path: taps and drags become mouse down,
// moves and up over several frames, "key back" a key press, so UI and game code see a player.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/engine/Script.h"

namespace jigsaw {

class Engine;
class GameObject;

// One pointer drag in screen pixels (bottom-left origin): pressed at from, moved at an even speed
// through the via points to to, released there.
struct ScreenDrag {
    Vector2 from;
    std::vector<Vector2> via;
    Vector2 to;
    float seconds = 0.3f;
    // False for a drag that only prepares the next one (a scroll to bring a piece into view): it does
    // not count as a solved piece.
    bool placesPiece = true;
};

class ScriptRunner {
public:
    // The next drag that brings an unplaced piece home; false with a message when there is none.
    // The puzzle board installs one; without it "solve" fails.
    using SolveProvider = std::function<bool(ScreenDrag& next, std::string& error)>;
    // Where on screen a UI object is; false with a message when it cannot be placed.
    using ScreenPointResolver = std::function<bool(GameObject& object, Vector2& screen, std::string& error)>;

    static void SetSolveProvider(SolveProvider provider);
    // Where on screen to tap a board piece by its index; the puzzle board installs one.
    using PiecePointProvider = std::function<bool(int index, Vector2& screen, std::string& error)>;
    static void SetPiecePointProvider(PiecePointProvider provider);
    // Replaces the default (the object's world corners through Camera::Main()).
    static void SetScreenPointResolver(ScreenPointResolver resolver);

    explicit ScriptRunner(Script script);

    // Runs the current frame's part of the script; call once a frame after Input::BeginFrame.
    void Tick(Engine& engine);
    bool IsFinished() const { return _index >= _script.Commands().size(); }
    bool HasFailed() const { return _failed; }

private:
    enum class Gesture { None, Pressed, Moving, Releasing };
    struct PointerGesture {
        Gesture stage = Gesture::None;
        std::vector<Vector2> points;  // from, via..., to
        float seconds = 0.0f;
        double startTime = 0.0;
        bool placesPiece = true;
    };
    // A solve may scroll before a drag; this many preparing drags in a row means it is stuck.
    static constexpr int MaxPreparingDrags = 8;

    // True when the command is done; false when it needs more frames.
    bool Run(const ScriptCommand& c, Engine& engine);
    bool RunGesture();
    bool RunSolve(const ScriptCommand& c);
    void StartTapUi(const ScriptCommand& c);
    void StartTapPiece(const ScriptCommand& c);
    void StartGesture(Vector2 from, Vector2 to, float seconds);
    void StartGesture(const ScreenDrag& drag);
    Vector2 CanvasToScreen(Vector2 canvas) const;
    void Fail(const ScriptCommand& c, const std::string& message, Engine& engine);

    Script _script;
    size_t _index = 0;
    bool _started = false;  // the current command has begun
    bool _failed = false;
    double _waitStart = 0.0;
    int _solveLeft = 0;
    int _preparingDrags = 0;
    int _keyFrame = 0;
    std::string _pendingError;
    PointerGesture _gesture;
};

}  // namespace jigsaw
