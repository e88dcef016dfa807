// The board camera driven through the real input path in a headless engine: pointer drags, pinches,
// wheel steps and taps, frame by frame on the simulated clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/CameraController.h"
#include "content/store/Constants.h"
#include "core/EventDispatchController.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

// 200 x 400 pixels, orthographic size 5: 40 pixels a unit, the screen centre (100, 200) is world (0, 0).
constexpr float Ppu = 40.0f;
constexpr Vector2 Centre{100.0f, 200.0f};
constexpr float StartSize = 5.0f;

// All three pan limits get the same value, so the limit does not vary with the zoom; the test of
// varying limits sets them apart itself.
CurrenSettings Row(int pieces, Vector2 panLimit, Vector2 zoomLimit = {3.0f, -3.0f}, float speed = 1.0f) {
    CurrenSettings s;
    s.difficult = pieces;
    s.zoomSpeed = speed;
    s.zoomLimit = zoomLimit;
    s.defaltPanLimit = panLimit;
    s.mixPanLimit = panLimit;
    s.maxPanLimit = panLimit;
    return s;
}

class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        CameraController::UseLastZoomValue = false;
        CameraController::LastZoomValueForInit = 0.0f;
        CameraController::IsPointerOverUi = [] { return false; };
    }
    // One test installs a probe that refers to its own local variable, so the probe must be
    // replaced once that test's body is over. The remembered zoom is static too and would
    // otherwise leak into the next test.
    void TearDown() override {
        CameraController::UseLastZoomValue = false;
        CameraController::IsPointerOverUi = [] { return false; };
    }

    // The bus, and the main camera with its controller; configure runs before the controller starts.
    // A fresh run forgets the remembered zoom; every build starts with no finger or button down.
    CameraController& Build(const std::function<void(CameraController&)>& configure = {}, bool freshRun = true) {
        if (freshRun) {
            CameraController::UseLastZoomValue = false;
            CameraController::LastZoomValueForInit = 0.0f;
        }
        Input::Reset();
        Scene& scene = engine.Load("Board", [configure](Scene& s) {
            // The bus outlives scene loads.
            if (!EventDispatchController::IsAlive()) {
                s.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
            }
            GameObject& go = s.CreateGameObject("Main Camera");
            go.SetTag("MainCamera");
            go.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
            go.AddComponent<Camera>().SetOrthographicSize(StartSize);
            auto& controller = go.AddComponent<CameraController>();
            controller.defaultSettings = Row(0, {10.0f, 8.0f});
            if (configure) configure(controller);
        });
        Frame();  // the controller starts
        GameObject* go = scene.Find("Main Camera");
        camera = go->GetComponent<Camera>();
        return *go->GetComponent<CameraController>();
    }

    // Input is injected as part of a single engine step. Every gesture below is made of such
    // frames, so its length in frames also decides whether two taps fall within the double-tap
    // window.
    void Frame(const std::function<void()>& inject = {}) { engine.Step(1, inject); }
    void Press(Vector2 at, int button = 0) { Frame([=] { Input::InjectMouseButton(button, true, at); }); }
    void MoveTo(Vector2 at) { Frame([=] { Input::InjectMouseMove(at); }); }
    void Release(Vector2 at, int button = 0) { Frame([=] { Input::InjectMouseButton(button, false, at); }); }
    // Six frames: the press, four moves of a quarter of the way each, and the release at the end
    // point. A drag of 40 pixels moves 10 pixels a frame.
    void Drag(Vector2 from, Vector2 to, int button = 0) {
        Press(from, button);
        for (int i = 1; i <= 4; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 4.0f));
        Release(to, button);
    }
    // Two frames a tap, so two taps in a row take four frames, about 0.07 s, well inside the
    // double-tap window.
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }
    // Two fingers: the first down alone (it drives the mouse, as SDL does), then the second; then they
    // move apart by spread pixels in one frame.
    void Pinch(float spread, float gap = 80.0f) {
        // The fingers start on either side of the centre, at x = 60 and 140 for the default gap.
        // Only the second one then moves, so a spread of 100 takes their distance from 80 to 180.
        const Vector2 a{Centre.x - gap / 2.0f, 200.0f}, b{Centre.x + gap / 2.0f, 200.0f};
        Frame([=] {
            Input::InjectTouch(0, TouchPhase::Began, a);
            Input::InjectMouseButton(0, true, a);
        });
        Frame([=] { Input::InjectTouch(1, TouchPhase::Began, b); });
        Frame([=] { Input::InjectTouch(1, TouchPhase::Moved, b + Vector2{spread, 0.0f}); });
    }
    // Needs both fingers of a Pinch still down, as it ends each touch where it is. The empty frame
    // at the end separates the release from whatever gesture comes next.
    void EndPinch() {
        Frame([] {
            Input::InjectTouch(0, TouchPhase::Ended, Input::GetTouch(0).position);
            Input::InjectTouch(1, TouchPhase::Ended, Input::GetTouch(1).position);
            Input::InjectMouseButton(0, false, Input::MousePosition());
        });
        Frame();
    }

    Vector3 CameraPosition() const { return camera->GetTransform().Position(); }
    float Size() const { return camera->OrthographicSize(); }
    // The camera stands at z = -10, so a distance of 10 gives the point on the board's plane, z =
    // 0.
    Vector3 WorldUnder(Vector2 screen) const { return camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f}); }

    // Members are destroyed in reverse order, so the engine goes before the store it runs on.
    test::ScopedMainStore store;
    testing::HeadlessEngine engine{200, 400};
    // Set again by each Build, since loading the scene makes a new camera.
    Ref<Camera> camera;
};

TEST_F(CameraControllerTest, DragPansSoTheBoardFollowsThePointerWithinThePanLimits) {
    struct Case {
        int button;
        Vector2 drag;  // pixels
        Vector2 expected;
    };
    // Pan limits (2, 1): the camera moves against the pointer, one unit for 40 pixels, clamped.
    const Case cases[] = {
        {0, {-40.0f, -40.0f}, {1.0f, 1.0f}},  {0, {-200.0f, 0.0f}, {2.0f, 0.0f}},
        {0, {0.0f, 120.0f}, {0.0f, -1.0f}},   {1, {-40.0f, -40.0f}, {1.0f, 1.0f}},
        {1, {200.0f, -200.0f}, {-2.0f, 1.0f}},
    };
    // The camera starts at the origin in each case because Build loads the scene again. A drag of
    // (-40, -40) moves it by 40 / 40 = 1 on both axes; -200 pixels ask for 5 units and stop at 2,
    // and 120 pixels up ask for -3 and stop at -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "button " << c.button << " drag " << c.drag.x << "," << c.drag.y);
        CameraController& controller = Build([](CameraController& cc) { cc.defaultSettings = Row(0, {2.0f, 1.0f}); });
        Press(Centre, c.button);
        // Stopping halfway lets the moved flag be checked while the button is still held; it must
        // be down again after the release.
        MoveTo(Centre + c.drag * 0.5f);
        EXPECT_TRUE(controller.IsCameraMoved());
        MoveTo(Centre + c.drag);
        Release(Centre + c.drag, c.button);
        EXPECT_FALSE(controller.IsCameraMoved());
        EXPECT_NEAR(CameraPosition().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(CameraPosition().y, c.expected.y, 1e-3f);
        EXPECT_FLOAT_EQ(CameraPosition().z, -10.0f);
        EXPECT_FLOAT_EQ(Size(), StartSize);  // a drag, even with the left button, is no double tap
    }
}

TEST_F(CameraControllerTest, SettingsRowIsChosenByPieceCount) {
    CameraController& controller = Build([](CameraController& cc) {
        cc.settingsList = {Row(16, {1.0f, 1.0f}, {1.0f, -1.0f}, 0.5f), Row(36, {2.0f, 3.0f}, {2.0f, -2.0f}, 2.0f),
                           Row(6, {9.0f, 9.0f})};
    });
    struct Case {
        int perSide;  // -1: nothing stored
        int expectedRow;
        float speed;
        Vector2 zoomLimit;
        Vector2 panLimit;
    };
    // The store holds pieces per side while the rows hold the total, so the stored value is
    // squared: 6 looks for 36, and 5 looks for 25, which has no row. An expected row of 0 means
    // the default settings, which Build creates with that number.
    const Case cases[] = {
        {-1, 16, 0.5f, {1.0f, -1.0f}, {1.0f, 1.0f}},  // the default of 4 per side
        {6, 36, 2.0f, {2.0f, -2.0f}, {2.0f, 3.0f}},   // 36 pieces, not the row for 6
        {5, 0, 1.0f, {3.0f, -3.0f}, {10.0f, 8.0f}},   // no row: the default settings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perSide);
        if (c.perSide < 0) {
            store.Store().DeleteKey(Constants::SELECTED_DIFFICULT);
        } else {
            store.Store().SetInt(Constants::SELECTED_DIFFICULT, c.perSide);
        }
        // Applies the stored choice to the running controller, so all cases share one scene.
        controller.ReInit();
        EXPECT_EQ(controller.CurrentSettings().difficult, c.expectedRow);
        EXPECT_FLOAT_EQ(controller.zoomSpeed, c.speed);
        EXPECT_EQ(controller.zoomLimits, c.zoomLimit);
        EXPECT_EQ(controller.panLimitsRuntime, c.panLimit);
    }
}

TEST_F(CameraControllerTest, PressOnUiNeitherPansUntilPressedAgainNorCountsAsATap) {
    CameraController& controller = Build();
    bool overUi = true;
    // The probe reads the local by reference, so changing the variable moves the pointer on or off
    // the UI in the middle of a gesture.
    CameraController::IsPointerOverUi = [&overUi] { return overUi; };
    Press(Centre);
    overUi = false;  // the pointer leaves the UI element while still held
    MoveTo(Centre + Vector2{-40.0f, 0.0f});
    EXPECT_FALSE(controller.IsCameraMoved());
    Release(Centre + Vector2{-40.0f, 0.0f});
    EXPECT_FLOAT_EQ(CameraPosition().x, 0.0f);

    // A new press away from the UI pans normally, 40 pixels for one unit, so the ignored press has
    // left nothing blocked.
    Drag(Centre, Centre + Vector2{-40.0f, 0.0f});
    EXPECT_NEAR(CameraPosition().x, 1.0f, 1e-3f);

    // Two quick taps on a button are not a double tap on the board.
    engine.Step(20);
    overUi = true;
    Tap(Centre);
    Tap(Centre);
    EXPECT_FLOAT_EQ(Size(), StartSize);
}

TEST_F(CameraControllerTest, PinchChangesTheSizeByFingerDistanceTimesSpeed) {
    struct Case {
        float spread;
        float speed;
        float expectedChange;
    };
    // At speed 1, 100 pixels of finger distance change the size by 1; spreading zooms in, which
    // makes the size smaller. Speed 2 doubles that to 2.
    const Case cases[] = {{100.0f, 1.0f, -1.0f}, {-50.0f, 1.0f, 0.5f}, {100.0f, 2.0f, -2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spread);
        // Only the speed is changed here; the limits stay those that Build has set.
        Build([&](CameraController& cc) { cc.defaultSettings.zoomSpeed = c.speed; });
        Pinch(c.spread);
        EXPECT_NEAR(Size(), StartSize + c.expectedChange, 1e-4f);
        EXPECT_TRUE(CameraController::UseLastZoomValue);
        EXPECT_NEAR(CameraController::LastZoomValueForInit, Size(), 1e-6f);
        EXPECT_FLOAT_EQ(CameraPosition().x, 0.0f);  // the pinch does not pan
    }
}

TEST_F(CameraControllerTest, DefaultLimitsKeepTheSizeWithinThreeOfTheStart) {
    struct Case {
        const char* name;
        std::function<void()> gesture;
        float expected;
    };
    // Each gesture asks for far more than is allowed: 1000 pixels would be a change of 10, and 40
    // wheel steps a change of 20. The inward pinch needs the wide gap of 500, since 490 pixels
    // then leave the fingers 10 apart instead of crossing them. Injected touches may lie outside
    // the 200 pixel screen.
    const Case cases[] = {
        {"spread", [this] { Pinch(1000.0f); }, StartSize - 3.0f},
        {"pinch in", [this] { Pinch(-490.0f, 500.0f); }, StartSize + 3.0f},
        {"wheel in", [this] { Frame([] { Input::InjectScroll(40.0f); }); }, StartSize - 3.0f},
        {"wheel out", [this] { Frame([] { Input::InjectScroll(-40.0f); }); }, StartSize + 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.gesture();
        EXPECT_NEAR(Size(), c.expected, 1e-4f);
        // What is remembered is what is shown.
        EXPECT_NEAR(CameraController::LastZoomValueForInit, c.expected, 1e-4f);
    }
}

TEST_F(CameraControllerTest, PinchSetsTheLargestPanLimitsAtOrBeyondTheStartSizeAndNarrowsThemWhenZoomedIn) {
    CameraController& controller = Build([](CameraController& cc) {
        // Pinches follow each other closely here, and a double tap read from their presses and
        // releases would change the size.
        cc.doubleClickZooming = false;
        cc.defaultSettings.defaltPanLimit = {2.0f, 2.0f};
        cc.defaultSettings.mixPanLimit = {1.0f, 3.5f};
        cc.defaultSettings.maxPanLimit = {4.0f, 4.0f};
    });
    struct Step {
        float spread;
        Vector2 limits;
    };
    const Step steps[] = {
        {40.0f, {3.8f, 3.8f}},    // touching at the start size gives the largest; zooming in by 0.4 takes half off
        {120.0f, {3.2f, 3.5f}},   // 1.2 further in: y stops at the smallest
        {-190.0f, {4.0f, 4.0f}},  // back beyond the start size: the largest again
    };
    // The steps build on one another, as the scene is not loaded again: the size goes from 5 to
    // 4.6, 3.4 and 5.3. At 3.4 the camera is 1.6 further in than at the start, so half of that
    // comes off the largest limit: 4 - 0.8 = 3.2 for x, while y stops at its smallest, 3.5.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.spread);
        // The gap of 200 leaves room for the step of -190, which ends with the fingers 10 pixels
        // apart.
        Pinch(step.spread, 200.0f);
        EndPinch();
        EXPECT_NEAR(controller.panLimitsRuntime.x, step.limits.x, 1e-4f);
        EXPECT_NEAR(controller.panLimitsRuntime.y, step.limits.y, 1e-4f);
    }
}

TEST_F(CameraControllerTest, RememberedZoomIsTheStartOfTheNextSetUp) {
    Build();
    Pinch(100.0f);
    EndPinch();
    ASSERT_TRUE(CameraController::UseLastZoomValue);
    // Without a fresh run the static zoom is kept, so the controller takes over size 4 although
    // the new camera is created with size 5. That size also becomes its initial zoom.
    CameraController& next = Build({}, false);  // the same scene loaded again in this run
    EXPECT_NEAR(Size(), StartSize - 1.0f, 1e-4f);
    EXPECT_NEAR(next.InitialZoom(), StartSize - 1.0f, 1e-4f);
}

TEST_F(CameraControllerTest, DoubleTapZoomsInOnTheTapWithinPanLimitsAndBackOut) {
    struct Case {
        Vector2 tap;
        Vector2 centre;
    };
    // Pan limits (2, 1).
    const Case cases[] = {{{140.0f, 220.0f}, {1.0f, 0.5f}}, {{10.0f, 390.0f}, {-2.0f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap.x);
        CameraController& controller = Build([](CameraController& cc) { cc.defaultSettings = Row(0, {2.0f, 1.0f}); });
        Tap(c.tap);
        Tap(c.tap);
        EXPECT_NEAR(Size(), controller.InitialZoom() - 3.0f, 1e-4f);
        EXPECT_NEAR(CameraPosition().x, c.centre.x, 1e-4f);
        EXPECT_NEAR(CameraPosition().y, c.centre.y, 1e-4f);
        EXPECT_FLOAT_EQ(CameraPosition().z, -10.0f);

        // The third tap follows the second within the window but must begin a new pair. If it
        // counted as a double tap with the second, it would zoom out and the fourth would zoom in
        // again, and the size would not end at the start value.
        Tap(c.tap);
        Tap(c.tap);
        EXPECT_FLOAT_EQ(Size(), StartSize);
    }
}

TEST_F(CameraControllerTest, TapsFurtherApartThanTheWindowAreNoDoubleTap) {
    Build();
    Tap(Centre);
    engine.Step(20);  // a third of a second
    Tap(Centre);
    EXPECT_FLOAT_EQ(Size(), StartSize);
}

TEST_F(CameraControllerTest, DragAfterAPinchStartsWhereTheFingerIs) {
    Build();
    // Leaves the size at 4, with the first finger and the mouse button down at x = 60.
    Pinch(100.0f);
    // The second finger lifts; the first one stays down, moved during the pinch.
    Frame([] {
        Input::InjectTouch(1, TouchPhase::Ended, Input::GetTouch(1).position);
        // The finger jumps from 60 to 20 in the same frame in which the other one lifts; this jump
        // must not pan the camera, which is checked a frame later.
        Input::InjectTouch(0, TouchPhase::Moved, {20.0f, 200.0f});
        Input::InjectMouseMove({20.0f, 200.0f});
    });
    Frame();
    ASSERT_FLOAT_EQ(CameraPosition().x, 0.0f);
    Frame([] {
        Input::InjectTouch(0, TouchPhase::Moved, {40.0f, 200.0f});
        Input::InjectMouseMove({40.0f, 200.0f});
    });
    // At size 4 there are 400 / 8 = 50 pixels a unit, so moving from 20 to 40 shifts the camera by
    // -20 / 50 = -0.4. Measured from the first touch at 60 it would be +0.4 instead.
    const float ppu = 400.0f / (2.0f * Size());
    EXPECT_NEAR(CameraPosition().x, -20.0f / ppu, 1e-4f);
}

TEST_F(CameraControllerTest, BlockedInputStopsEveryGestureAndTheSubscriptionFollowsEnabled) {
    CameraController& controller = Build();
    EventDispatchController* bus = EventDispatchController::Instance();
    ASSERT_NE(bus, nullptr);
    // Taken as a base because the checks at the end compare differences, whatever the number of
    // other subscribers.
    const size_t subscribed = bus->OnBlockInput.Count();

    struct Case {
        const char* name;
        std::function<void(bool)> block;
    };
    // Two separate ways to block: a message over the bus and the controller's own flag. Each is
    // raised and lowered alone, so each has to be enough by itself.
    const Case cases[] = {
        {"bus", [bus](bool b) { bus->DispatchOnBlockInput(b); }},
        {"flag", [&controller](bool b) { controller.IsBlockInteraction = b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Step(20);  // past the double-tap window of the last drag's release
        // The camera is not moved back between the cases, so the second starts at 1 and ends at 2,
        // still within the pan limit of 10.
        const float x = CameraPosition().x;
        c.block(true);
        Drag(Centre, Centre + Vector2{-40.0f, 0.0f});
        Frame([] { Input::InjectScroll(1.0f); });
        Tap(Centre);
        Tap(Centre);
        EXPECT_FLOAT_EQ(CameraPosition().x, x);
        EXPECT_FLOAT_EQ(Size(), StartSize);
        c.block(false);
        // The last blocked tap was just released; waiting keeps the drag's press from being taken
        // together with it.
        engine.Step(20);
        Drag(Centre, Centre + Vector2{-40.0f, 0.0f});
        EXPECT_NEAR(CameraPosition().x, x + 1.0f, 1e-3f);
    }

    // Disabling must drop exactly one subscription and enabling must add exactly one, otherwise
    // the controller would miss the block message or handle it twice.
    controller.SetEnabled(false);
    EXPECT_EQ(bus->OnBlockInput.Count(), subscribed - 1);
    controller.SetEnabled(true);
    EXPECT_EQ(bus->OnBlockInput.Count(), subscribed);
}

TEST_F(CameraControllerTest, WheelZoomKeepsTheBoardPointUnderTheCursor) {
    struct Case {
        float steps;
        Vector2 panLimit;
        bool pointStays;
    };
    const Case cases[] = {{1.0f, {10.0f, 8.0f}, true}, {-2.0f, {10.0f, 8.0f}, true}, {1.0f, {0.2f, 0.2f}, false}};
    // The cursor is 60 pixels right of the centre and 100 above it, (1.5, 2.5) in the world at
    // size 5. One step in gives size 4.5 and about 44.4 pixels a unit, where the same pixels reach
    // (1.35, 2.25); the camera makes up the difference.
    const Vector2 cursor{160.0f, 300.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Build([&](CameraController& cc) { cc.defaultSettings = Row(0, c.panLimit); });
        // Puts the pointer in place a frame before the wheel turns, so that the point under it can
        // be noted at the old size.
        MoveTo(cursor);
        const Vector3 before = WorldUnder(cursor);
        Frame([&] { Input::InjectScroll(c.steps); });
        EXPECT_NEAR(Size(), StartSize - c.steps * 0.5f, 1e-4f);  // 50 pixels of pinch a step
        const Vector3 after = WorldUnder(cursor);
        if (c.pointStays) {
            EXPECT_NEAR(after.x, before.x, 1e-4f);
            EXPECT_NEAR(after.y, before.y, 1e-4f);
        } else {
            // Zooming in by 0.5 would shift the camera by (0.15, 0.25); y stops at the limit.
            EXPECT_NEAR(CameraPosition().x, 0.15f, 1e-4f);
            EXPECT_NEAR(CameraPosition().y, 0.2f, 1e-4f);
        }
    }
}

TEST_F(CameraControllerTest, ResetsAndReturnMoveTheCameraHome) {
    CameraController& controller = Build();
    // Brings the camera to (1, -1) and size 4, so that a return of the position and one of the
    // size can be told apart. The ASSERT inside leaves just this lambda on failure, and the test
    // body goes on.
    const auto displace = [&] {
        Drag(Centre, Centre + Vector2{-40.0f, 40.0f});
        engine.Step(20);  // so that lifting the fingers is no double tap
        Pinch(100.0f);
        EndPinch();
        ASSERT_NEAR(Size(), StartSize - 1.0f, 1e-4f);
    };

    displace();
    // With false the position goes home and the zoom stays; the call with true then brings back
    // the size as well.
    controller.ReturnCamera(false);
    EXPECT_EQ(CameraPosition(), controller.InitialPosition());
    EXPECT_NEAR(Size(), StartSize - 1.0f, 1e-4f);
    controller.ReturnCamera(true);
    EXPECT_FLOAT_EQ(Size(), StartSize);

    // The pinch before has just been released, so the next displace waits out the double-tap
    // window before its press.
    engine.Step(20);
    displace();
    controller.Reset();
    EXPECT_EQ(CameraPosition(), (Vector3{0.0f, 0.0f, -10.0f}));
    EXPECT_FLOAT_EQ(Size(), StartSize);

    engine.Step(20);
    displace();
    controller.ResetWithDelay();
    // After 15 frames, a quarter of a second, nothing may have been reset yet. By frame 31, just
    // over half a second, the camera must be home, so the delay and any movement have to fit in
    // between.
    engine.Step(15);
    EXPECT_GT(CameraPosition().x, 0.0f);
    EXPECT_LT(Size(), StartSize);
    engine.Step(16);
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(CameraPosition().y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Size(), StartSize);
}

TEST_F(CameraControllerTest, FindsACameraOrSaysThereIsNone) {
    struct Case {
        bool mainCamera;
        const char* expectedLog;
    };
    const Case cases[] = {
        {true,
         "There's no <i>camera</i> attached/assigned for <b>CameraController<b> component of Board. We'll use first "
         "found Main Camera."},
        {false, "We can't find any camera in scene - please add it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainCamera);
        // Capturing starts before the load, so that messages logged while the controller is set up
        // are included.
        Log::StartCapture();
        // The scene is put together here because Build gives the controller's object a camera of
        // its own, which is the very thing to be left out.
        Scene& scene = engine.Load("Orphan", [&](Scene& s) {
            if (c.mainCamera) {
                GameObject& cam = s.CreateGameObject("Main Camera");
                cam.SetTag("MainCamera");
                cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
                cam.AddComponent<Camera>().SetOrthographicSize(StartSize);
            }
            s.CreateGameObject("Board").AddComponent<CameraController>();
        });
        Drag(Centre, Centre + Vector2{-40.0f, 0.0f});  // survives without a camera
        const std::string log = Log::StopCapture();
        EXPECT_NE(log.find(c.expectedLog), std::string::npos) << log;
        if (c.mainCamera) {
            // The controller sits on another object but must pan the main camera it found, by the
            // usual 40 pixels for one unit.
            EXPECT_NEAR(scene.Find("Main Camera")->GetTransform().Position().x, 1.0f, 1e-3f);
            EXPECT_EQ(log.find("We can't find"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace jigsaw
