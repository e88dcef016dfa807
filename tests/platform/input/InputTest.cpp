/*
 * Feeds hand-made SDL events through SdlInput::Handle and reads the outcome back from the static
 * Input calls. A test typically opens a frame with Input::BeginFrame, sends events, then checks
 * what that frame reports, so the order of those calls is what separates a new press from a held
 * one. SDL counts y from the top, while Input reports pixels from the bottom, which the expected
 * positions account for.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

namespace jigsaw {
namespace {

// A high-density window: 540 x 960 window coordinates, 1080 x 1920 pixels.
constexpr InputViewport kViewport{540, 960, 1080, 1920};

class InputTest : public ::testing::Test {
protected:
    // Input is reached through static calls and its state outlives a test, so it is reset on both
    // sides to keep held buttons or touches from leaking into the next one.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    static void Send(const SDL_Event& e) { SdlInput::Handle(e, kViewport); }
    static void Mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Send(e);
    }
    // Finger coordinates are fractions of the window from 0 to 1 with y growing downwards, unlike
    // mouse events, which carry window coordinates.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    static void Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        Send(e);
    }
};

TEST_F(InputTest, MouseButtonsAreDownHeldAndUpPerFrameWithFlippedPixelPositions) {
    Input::BeginFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // Window (10, 20) from the top-left is pixel (20, 1920 - 40) from the bottom-left.
    EXPECT_EQ(Input::MousePosition(), Vector2(20.0f, 1880.0f));

    // A new frame clears the down edge, while the button stays held until its release event.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 20;
    Send(move);
    // Twenty window units to the right are 40 pixels at this density. The event's own relative
    // fields stay zero, so the delta has to come from the stored position.
    EXPECT_EQ(Input::MouseDelta(), Vector2(40.0f, 0.0f));

    Input::BeginFrame();
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // Right and middle buttons land on 1 and 2.
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
}

TEST_F(InputTest, TouchesCarryNormalisedPositionsAndPerFrameDeltas) {
    Input::BeginFrame();
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    Finger(SDL_FINGERMOTION, 7, 0.30f, 0.75f);  // moved in the frame it began: still Began
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 0.30f * 1080.0f, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 0.25f * 1920.0f, 1e-3f);

    // Deltas add up over a frame: x goes 0.30, 0.40, 0.50, so 0.20 * 1080 = 216 pixels, and y
    // falling from 0.75 to 0.70 is a move upwards of 96 pixels.
    Input::BeginFrame();
    Finger(SDL_FINGERMOTION, 7, 0.40f, 0.70f);
    Finger(SDL_FINGERMOTION, 7, 0.50f, 0.70f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 0.20f * 1080.0f, 1e-2f);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.y, 0.05f * 1920.0f, 1e-2f);

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::Zero());

    Finger(SDL_FINGERDOWN, 9, 0.9f, 0.1f);
    EXPECT_EQ(Input::TouchCount(), 2);
    // A lifted finger stays listed as Ended for the rest of its frame and is dropped by the next
    // BeginFrame, which moves finger 9 to index 0.
    Finger(SDL_FINGERUP, 7, 0.5f, 0.7f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
}

TEST_F(InputTest, EscapeAndTheAndroidBackKeyAreBack) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        Input::Reset();
        Input::BeginFrame();
        Key(SDL_KEYDOWN, code);
        EXPECT_TRUE(Input::BackPressed()) << code;
        Input::BeginFrame();
        Key(SDL_KEYDOWN, code, 1);  // auto-repeat is not a new press
        EXPECT_FALSE(Input::BackPressed()) << code;
        Key(SDL_KEYUP, code);
        Input::BeginFrame();
        Key(SDL_KEYDOWN, code);
        EXPECT_TRUE(Input::BackPressed()) << code;
    }
    Input::BeginFrame();
    Key(SDL_KEYDOWN, SDL_SCANCODE_A);
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(InputTest, WheelStepsFollowTheDirectionSetting) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Only the precise step is filled in, so the result cannot come from the integer wheel.y. A
    // flipped direction negates it.
    e.wheel.preciseY = 1.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Input::BeginFrame();
    Send(e);
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta(), 1.5f);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Input::BeginFrame();
    Send(e);
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta(), -1.5f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta(), 0.0f);
}

TEST_F(InputTest, ClosingTheWindowAsksToQuit) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    Send(e);
    EXPECT_FALSE(Input::QuitRequested());
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Send(e);
    EXPECT_TRUE(Input::QuitRequested());
    // Clears the first request, otherwise the check after SDL_QUIT would pass without that event
    // doing anything.
    Input::Reset();
    e = SDL_Event{};
    e.type = SDL_QUIT;
    Send(e);
    EXPECT_TRUE(Input::QuitRequested());
}

}  // namespace
}  // namespace jigsaw
