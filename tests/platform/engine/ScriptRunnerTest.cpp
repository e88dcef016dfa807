// Scripts played by a headless engine: what the game sees frame by frame through Input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/engine/ScriptRunner.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/skin/UiFactory.h"
#include "support/HeadlessEngine.h"

namespace jigsaw {
namespace {

// One frame of input as the game saw it. down and up mark the frame in which the button changed,
// held its state during the frame.
struct FrameInput {
    std::int64_t frame;
    bool down, held, up, back;
    Vector2 position;
};

// Notes what the game sees each frame.
class InputJournal : public Component {
public:
    // The vector belongs to the fixture; the component only keeps the pointer and appends to it.
    explicit InputJournal(std::vector<FrameInput>* out) : _out(out) {}

protected:
    void Update() override {
        // The values are positional and must follow the field order of FrameInput; swapping two of
        // the bools would still compile.
        _out->push_back({Time::FrameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                         Input::GetMouseButtonUp(0), Input::BackPressed(), Input::MousePosition()});
    }

private:
    std::vector<FrameInput>* _out;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        // Builds one scene for all the scripts here: a button at a known world position, an object
        // far to the side for the off-screen case, and a covered one for the blocked tap.
        engine.Load("Scripted", [this](Scene& s) {
            GameObject& cam = s.CreateGameObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.GetTransform().SetPosition({0, 0, -10});
            cam.AddComponent<Camera>().SetOrthographicSize(9.6f);
            s.CreateGameObject("Journal").AddComponent<InputJournal>(&journal);
            GameObject& button = s.CreateUIObject("Play");
            button.GetTransform().SetPosition({2.0f, -3.0f, 0.0f});
            static_cast<RectTransform&>(button.GetTransform()).SetSizeDelta({1.0f, 1.0f});
            GameObject& far = s.CreateUIObject("Far");
            far.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
            // A card in the middle of a canvas, drawn over the object listed under it.
            Transform& canvas = UiFactory::ScreenCanvas(s, "Canvas", 10).GetTransform();
            // Listed is smaller than Cover and made before it, so the panel lies over its whole
            // area.
            UiFactory::Node(canvas, "Listed", {100, 100});
            UiFactory::Panel(canvas, "Cover", {200, 200}, Color::White(), 0);
        });
        // Drops frames noted while the scene was loading, so that the journal holds only the
        // script's frames.
        journal.clear();
    }

    // Plays source to its end (or 600 frames); the engine's exit code.
    int Play(const std::string& source) {
        Script script;
        std::string error;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(script.Parse(source, error)) << error;
        engine.Get().SetScript(std::move(script));
        // The limit of 600 frames, ten seconds at 1/60 s, stops a script that never quits from
        // hanging the test.
        for (int i = 0; i < 600 && !engine.Get().ShouldQuit(); ++i) engine.Step();
        return engine.Get().ExitCode();
    }

    // Keeps the frames where something changed and leaves out idle ones and those where the button
    // is merely held. A press and release in the same frame would give one entry, not two.
    std::vector<FrameInput> Pressed() const {
        std::vector<FrameInput> out;
        for (const auto& f : journal) {
            if (f.down || f.up || f.back) out.push_back(f);
        }
        return out;
    }

    // Half the 1080 x 1920 script canvas each way, so script coordinates are halved on screen.
    testing::HeadlessEngine engine{540, 960};
    std::vector<FrameInput> journal;
};

TEST_F(ScriptRunnerTest, TapDragAndBackArriveAsAPlayersInputOverSeveralFrames) {
    ASSERT_EQ(Play("tap 540 960\nwait 0.1\ndrag 0 0 1080 1920 0.1\nkey back\nquit"), 0);
    EXPECT_TRUE(Input::QuitRequested());
    const auto events = Pressed();
    ASSERT_EQ(events.size(), 5u);
    // The tap: down and up at the canvas centre, which is the screen centre, in different frames.
    EXPECT_TRUE(events[0].down);
    // Canvas (540, 960) halves to (270, 480). Canvas y runs down and screen y runs up, so y is 960
    // - 480 = 480.
    EXPECT_EQ(events[0].position, Vector2(270, 480));
    EXPECT_TRUE(events[1].up);
    EXPECT_EQ(events[1].position, Vector2(270, 480));
    EXPECT_GT(events[1].frame, events[0].frame);
    // The drag starts at the top-left corner and ends at the bottom-right, held in between.
    EXPECT_TRUE(events[2].down);
    // The flip shows here: canvas y 0 is screen y 960, the top edge.
    EXPECT_EQ(events[2].position, Vector2(0, 960));
    EXPECT_GE(events[2].frame - events[1].frame, 6) << "wait 0.1 lasts six frames of 1/60 s";
    EXPECT_TRUE(events[3].up);
    EXPECT_EQ(events[3].position, Vector2(540, 0));
    int heldBetween = 0;
    for (const auto& f : journal) {
        if (f.frame > events[2].frame && f.frame < events[3].frame) {
            EXPECT_TRUE(f.held);
            // The pointer must have left the left edge by the first frame after the press, so the
            // drag moves gradually instead of jumping at the end.
            EXPECT_GT(f.position.x, 0.0f);
            ++heldBetween;
        }
    }
    // A drag of 0.1 s spans six frames, which leaves five strictly between press and release.
    EXPECT_GE(heldBetween, 5);
    EXPECT_TRUE(events[4].back);
    EXPECT_GT(events[4].frame, events[3].frame);
}

TEST_F(ScriptRunnerTest, TapUiPressesTheObjectsCentreOnScreen) {
    ASSERT_EQ(Play("tap-ui Play\nquit"), 0);
    const auto events = Pressed();
    ASSERT_FALSE(events.empty());
    // Uses the position SetUp gave the Play button, projected by the scene's own camera.
    const Vector3 expected = Camera::Main()->WorldToScreenPoint({2.0f, -3.0f, 0.0f});
    EXPECT_NEAR(events[0].position.x, expected.x, 1e-3f);
    EXPECT_NEAR(events[0].position.y, expected.y, 1e-3f);
}

// The message is matched as a part of stderr. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits or underscores.
struct FailureCase {
    const char* name;
    const char* source;
    const char* message;
};

class ScriptFailureTest : public ScriptRunnerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ScriptFailureTest, StopsTheRunWithTheLineNamed) {
    ::testing::internal::CaptureStderr();
    const int code = Play(GetParam().source);
    // Ends the capture before the checks, so stderr is back to normal whatever they find.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ScriptFailureTest,
    ::testing::Values(
        FailureCase{"ExpectScene", "wait 0.05\nexpect-scene Nope\nquit",
                    "<script>:2: expect-scene: the active scene is 'Scripted', not 'Nope'"},
        FailureCase{"TapUi", "tap-ui Missing", "<script>:1: tap-ui: no active UI object named 'Missing'"},
        FailureCase{"TapUiOffScreen", "tap-ui Far", "<script>:1: tap-ui: 'Far' is off screen"},
        FailureCase{"TapUiCovered", "tap-ui Listed", "<script>:1: tap-ui: 'Listed' is covered by '"},
        FailureCase{"Solve", "\nsolve 2", "<script>:2: solve: no puzzle board in this scene"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The passing counterpart of the ExpectScene failure: a match lets the script run on to quit with
// code 0.
TEST_F(ScriptRunnerTest, ExpectSceneMatchesTheActiveScene) { EXPECT_EQ(Play("expect-scene Scripted\nquit"), 0); }

}  // namespace
}  // namespace jigsaw
