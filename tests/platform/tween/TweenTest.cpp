/*
 * Steps tweens on a simulated clock of 60 frames a second and compares positions, scales and
 * callback order at exact frames. Most of the code follows one path: create tweens inside a frame,
 * call Start for the pass that counts as frame 0, then advance to numbered frames. Tweens belong
 * to one shared manager and not to the fixture's scene, so the fixture kills them before and after
 * each test. The ease curves are checked as plain function calls, and the last test uses the
 * SceneManager to see which tweens outlive a scene switch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tasks/TaskRunner.h"
#include "platform/tasks/WaitFor.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {
namespace {

// Time is added up in steps of 1/60 s, so positions along the way are compared with a small
// margin.
constexpr float kTolerance = 1e-4f;

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0));
        Tweens::KillAll();
        Time::BeginFrame();  // the tweens of each test are created inside frame 1, before the tween pass
    }
    ~TweenTest() override {
        // Runs before the members are destroyed, so no tween still points at go when the scene
        // goes away.
        Tweens::KillAll();
        Time::SetTimeScale(1.0f);
    }

    // The creation frame's pass counts as frame 0.
    void Start() {
        _at = 0;
        // Runs without a new BeginFrame, so the tweens get their first pass in the frame they were
        // created in and stay at time 0.
        TweenManager::Get().Update();
        scene.ProcessDestroyed();
    }
    void Advance(int frames) {
        for (int i = 0; i < frames; ++i) {
            Time::BeginFrame();
            // Raised before the update, so a callback that notes _at sees the number of the frame
            // it runs in.
            ++_at;
            TweenManager::Get().Update();
            // Comes after the tween pass, so an object marked by Destroy is still there during
            // that pass.
            scene.ProcessDestroyed();
        }
    }
    // Frames are counted from Start, not from the last call; a frame already reached gives a count
    // of 0 or less and nothing runs.
    void AdvanceTo(int frame) { Advance(frame - _at); }

    float X() const { return go.GetTransform().LocalPosition().x; }

    Scene scene{"Test"};
    // Refers to an object owned by scene, which therefore has to be declared first.
    GameObject& go = scene.CreateGameObject("piece");
    int _at = -1;
};

TEST(EaseTest, EachEaseAtStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float middle;
    };
    // The middles follow from the curves: InQuad is 0.5 * 0.5 = 0.25 and OutQuad mirrors it as 1 -
    // 0.25 = 0.75. The back eases leave the range from 0 to 1, so results must not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.5f},        {Ease::InSine, 0.29289322f}, {Ease::OutSine, 0.70710678f},
        {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},    {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.middle, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    }
    // The in-out curves are symmetric: a quarter in mirrors three quarters.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack}) {
        EXPECT_NEAR(Easing::Evaluate(e, 0.25f), 1.0f - Easing::Evaluate(e, 0.75f), 1e-5f);
    }
}

// The move covers 10 units in 0.5 s, or 30 frames at full speed. At half speed frame 30 has
// reached only 0.25 s of scaled time, so x is 5; on unscaled time the same frame is the end, and x
// is 10.
TEST_F(TweenTest, ValuesAtKnownFramesOnScaledAndUnscaledTime) {
    struct Case {
        const char* name;
        float timeScale;
        bool unscaled;
        int frame;
        float x;
    };
    const Case cases[] = {
        {"starts at 0 in its frame", 1.0f, false, 0, 0.0f},
        {"half way", 1.0f, false, 15, 5.0f},
        {"half speed", 0.5f, false, 30, 5.0f},
        {"paused game", 0.0f, false, 30, 0.0f},
        {"paused game, real time", 0.0f, true, 15, 5.0f},
        {"half speed, real time", 0.5f, true, 30, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0));
        // Set before BeginFrame, so the creation frame is already measured at this scale.
        Time::SetTimeScale(c.timeScale);
        Time::BeginFrame();
        // A tween starts from where its object is, so the distance left by the case before has to
        // be undone.
        go.GetTransform().SetLocalPosition({0, 0, 0});
        Tween t = Tweens::LocalMove(go.GetTransform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetUpdate(c.unscaled);
        Start();
        AdvanceTo(c.frame);
        EXPECT_NEAR(X(), c.x, kTolerance);
        // The paused case never ends by itself and would go on pulling at the same object in the
        // next one.
        t.Kill();
    }
}

TEST_F(TweenTest, CompletesOnItsLastFrameWithTheDefaultEase) {
    std::vector<int> completedAt;
    Tween t = Tweens::LocalMove(go.GetTransform(), {8, 0, 0}, 0.5f).OnComplete([&] { completedAt.push_back(_at); });
    Start();
    AdvanceTo(15);
    EXPECT_NEAR(X(), 6.0f, kTolerance) << "out-quad by default";
    // Frame 29 is 29/60 s, just short of 0.5 s, so a tween that completes a frame early fails
    // here.
    AdvanceTo(29);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(completedAt.empty());
    AdvanceTo(30);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completedAt, (std::vector<int>{30}));
    EXPECT_FLOAT_EQ(X(), 8.0f);
    // Ten more frames show that the callback does not come a second time.
    AdvanceTo(40);
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(TweenTest, DelayedTweenTakesItsStartValueWhenTheDelayEnds) {
    // The delay is 15 frames, so the move runs from frame 15 to 45. It sets off from x = 4, where
    // the object is when the delay ends, and half way at frame 30 that gives 4 + 6 * 0.5 = 7.
    Tween t = Tweens::LocalMove(go.GetTransform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    Start();
    AdvanceTo(10);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    go.GetTransform().SetLocalPosition({4, 0, 0});  // moved during the delay
    AdvanceTo(30);                                  // 15 frames into the move
    EXPECT_NEAR(X(), 7.0f, kTolerance);
    AdvanceTo(45);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

// One loop is 30 frames. At frame 30 a restart is back at 0, while a yoyo stands at 10 and turns
// round, so two yoyo loops end at 0 and three at 10.
TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<std::pair<int, float>> values;  // frame, x
        int lastFrame;                              // -1: still running at frame 1000
        float lastX;
    };
    // In the endless case frame 615 is 20 whole loops and 15 frames, so x is 5; frame 990 is
    // exactly 33 loops, so x is back at 0.
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, {{15, 5}, {30, 0}, {45, 5}}, 60, 10},
        {"yoyo twice", 2, LoopType::Yoyo, {{15, 5}, {30, 10}, {45, 5}}, 60, 0},
        {"yoyo three times", 3, LoopType::Yoyo, {{45, 5}, {75, 5}}, 90, 10},
        {"endless", -1, LoopType::Restart, {{615, 5}, {990, 0}}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0));
        Time::BeginFrame();
        go.GetTransform().SetLocalPosition({0, 0, 0});
        Tween t =
            Tweens::LocalMove(go.GetTransform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Start();
        for (const auto& [frame, x] : c.values) {
            AdvanceTo(frame);
            EXPECT_NEAR(X(), x, kTolerance) << "frame " << frame;
        }
        if (c.lastFrame > 0) {
            // Checking the frame before the end as well catches a tween that ends early, not just
            // one that ends late.
            AdvanceTo(c.lastFrame - 1);
            EXPECT_TRUE(t.IsActive());
            AdvanceTo(c.lastFrame);
            EXPECT_FALSE(t.IsActive());
            EXPECT_NEAR(X(), c.lastX, kTolerance);
        } else {
            AdvanceTo(1000);
            EXPECT_TRUE(t.IsActive());
        }
        // The endless case is still active here and would keep moving the object during later
        // tests of the table.
        t.Kill();
    }
}

TEST_F(TweenTest, SequenceOrdersAppendJoinInsertIntervalAndCallbacks) {
    std::vector<std::string> journal;
    // Keeps references to the journal and the fixture and reads _at when the callback runs, so
    // each entry holds the frame of the call and not of the set-up.
    auto note = [&](const char* what) { return [&journal, this, what] { journal.push_back(std::to_string(_at) + " " + what); }; };
    GameObject& other = scene.CreateGameObject("other");
    float inserted = 0.0f;
    Sequence s = Tweens::Sequence();
    // Join starts the scale together with the move, so it ends at 0.25 s, frame 15. The interval
    // follows the move and ends at 0.5 + 0.25 = 0.75 s, frame 45. Insert takes a time from the
    // start of the sequence: 0.1 + 0.2 = 0.3 s, frame 18.
    s.AppendCallback(note("start"))
        .Append(Tweens::LocalMove(go.GetTransform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(note("move")))
        .Join(Tweens::Scale(other.GetTransform(), 2.0f, 0.25f).OnComplete(note("scale")))
        .AppendInterval(0.25f)
        .AppendCallback(note("after interval"))
        .Insert(0.1f, Tweens::Value(0.0f, 1.0f, 0.2f, [&](float v) { inserted = v; }).OnComplete(note("inserted")));
    s.OnComplete(note("sequence complete")).OnKill(note("sequence killed"));
    // The joined and inserted tweens lie inside the appended 0.5 + 0.25 s and add nothing to the
    // length.
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    Start();
    AdvanceTo(15);
    EXPECT_NEAR(X(), 5.0f, kTolerance);
    EXPECT_FLOAT_EQ(other.GetTransform().LocalScale().x, 2.0f);
    AdvanceTo(60);
    EXPECT_FLOAT_EQ(inserted, 1.0f);
    // Three callbacks share frame 45, and their order is fixed: the one inside the sequence, then
    // its completion, then its kill.
    const std::vector<std::string> expected{"0 start",          "15 scale", "18 inserted", "30 move", "45 after interval",
                                            "45 sequence complete", "45 sequence killed"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(s.IsActive());
}

// One pass is 60 frames, from 0 to 10 and on to 20. At frame 75 a restart is 15 frames into its
// second pass and the first tween must run from 0 again, giving 5; a yoyo is on its way back from
// 20 and stands at 15.
TEST_F(TweenTest, SequenceLoopsReplayTheirTweensFromTheirStartValues) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<std::pair<int, float>> values;
    };
    const Case cases[] = {
        {"restart", LoopType::Restart, {{45, 15}, {60, 0}, {75, 5}, {105, 15}, {120, 20}}},
        {"yoyo", LoopType::Yoyo, {{45, 15}, {60, 20}, {75, 15}, {105, 5}, {120, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0));
        Time::BeginFrame();
        go.GetTransform().SetLocalPosition({0, 0, 0});
        Sequence s = Tweens::Sequence();
        s.Append(Tweens::LocalMove(go.GetTransform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear))
            .Append(Tweens::LocalMove(go.GetTransform(), {20, 0, 0}, 0.5f).SetEase(Ease::Linear));
        s.SetLoops(2, c.type);
        Start();
        for (const auto& [frame, x] : c.values) {
            AdvanceTo(frame);
            EXPECT_NEAR(X(), x, kTolerance) << "frame " << frame;
        }
        // Both tables end at frame 120, which is the end of the second pass.
        EXPECT_FALSE(s.IsActive());
    }
}

// Both cases stop the move half way, at x = 5. A plain kill leaves the object there; a completing
// one first puts it at the end value and runs the completion callback before the kill callback.
TEST_F(TweenTest, KillAndCompleteRunTheirCallbacksInOrder) {
    struct Case {
        const char* name;
        bool complete;
        std::vector<std::string> journal;
        float x;
    };
    const Case cases[] = {
        {"kill", false, {"kill"}, 5.0f},
        {"kill completing", true, {"complete", "kill"}, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go.GetTransform().SetLocalPosition({0, 0, 0});
        std::vector<std::string> journal;
        Tween t = Tweens::LocalMove(go.GetTransform(), {10, 0, 0}, 0.5f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { journal.push_back("complete"); })
                      .OnKill([&] { journal.push_back("kill"); });
        Start();
        AdvanceTo(15);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(journal, c.journal);
        EXPECT_NEAR(X(), c.x, kTolerance);
        AdvanceTo(40);
        EXPECT_NEAR(X(), c.x, kTolerance) << "nothing moves it any more";
        t.Kill(true);  // a dead handle is harmless
        // The journal is unchanged, so a second kill runs no callback again.
        EXPECT_EQ(journal, c.journal);
        // Back to the state of a new fixture, and the new frame gives the next case's tween a
        // creation frame of its own.
        _at = -1;
        Time::BeginFrame();
    }
}

TEST_F(TweenTest, KillByTargetHitsOnlyThatTargetAndItsObject) {
    GameObject& other = scene.CreateGameObject("other");
    float value = 0.0f, otherValue = 0.0f;
    // A tween on a plain float has no object of its own, so SetTarget ties it to one that a kill
    // by target can find.
    auto floatOn = [](float& v, GameObject& target) {
        return Tweens::Float([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetTarget(target);
    };
    Tween move = Tweens::LocalMove(go.GetTransform(), {1, 0, 0}, 1.0f);
    Tween scale = Tweens::Scale(go.GetTransform(), 2.0f, 1.0f);
    Tween onObject = floatOn(value, go);
    Tween otherScale = Tweens::Scale(other.GetTransform(), 2.0f, 1.0f);
    Tween onOther = floatOn(otherValue, other);
    bool called = false;
    Tween delayed = Tweens::DelayedCall(0.1f, [&] { called = true; });
    Start();
    EXPECT_TRUE(Tweens::IsTweening(go.GetTransform()));
    // Two of the three are aimed at the transform, a component of go, and the third at go itself.
    EXPECT_EQ(Tweens::Kill(go), 3) << "the object's tweens and those of its components";
    EXPECT_FALSE(move.IsActive() || scale.IsActive() || onObject.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(go));
    EXPECT_EQ(Tweens::Kill(other.GetTransform()), 1) << "a component's kill leaves its object's own tweens";
    EXPECT_FALSE(otherScale.IsActive());
    EXPECT_TRUE(onOther.IsActive());
    delayed.Kill();
    AdvanceTo(30);
    // The call was due after 0.1 s, frame 6, so by frame 30 it would have run if the kill had not
    // worked.
    EXPECT_FALSE(called);
    EXPECT_TRUE(onOther.IsPlaying());
    // Frame 30 is half of the 1 s, and the default out-quad ease turns 0.5 into 0.75.
    EXPECT_NEAR(otherValue, 0.75f, kTolerance);
}

TEST_F(TweenTest, PausedTweenKeepsItsTime) {
    Tween t = Tweens::LocalMove(go.GetTransform(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Start();
    AdvanceTo(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    AdvanceTo(45);
    EXPECT_NEAR(X(), 5.0f, kTolerance);
    t.Play();
    // Paused at frame 15 and resumed at 45, the tween still has 15 frames to go and ends at 60.
    AdvanceTo(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

// Carries one plain value, so that a tween can be aimed at a component other than a transform.
class Glow : public Component {
public:
    float glow = 1.0f;
};

TEST_F(TweenTest, ATweenDiesWithItsTargetAndNeverTouchesItAgain) {
    Glow& g = go.AddComponent<Glow>();
    int updates = 0, kills = 0, completes = 0;
    int setterCalls = 0;
    // The lambdas hold this Ref and not a plain reference, so a call after the object's end would
    // raise an error and not pass unnoticed.
    Ref<Glow> ref(g);
    Tween t = Tweens::Float([ref] { return ref->glow; },
                            [ref, &setterCalls](float v) {
                                ++setterCalls;
                                ref->glow = v;  // would throw through a dead Ref
                            },
                            1.2f, 0.4f)
                  .SetTarget(g)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Start();
    AdvanceTo(5);
    const int updatesBefore = updates, setsBefore = setterCalls;
    Destroy(go);  // gone at the end of this frame
    AdvanceTo(6);
    AdvanceTo(30);
    EXPECT_FALSE(t.IsActive());
    // The death of the target counts as a kill and not as a completion, so clean-up that must
    // happen in both cases belongs in OnKill.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    // One more update is allowed, because the tween pass of frame 6 runs before the destroyed
    // object is removed.
    EXPECT_LE(updates, updatesBefore + 1);
    EXPECT_LE(setterCalls, setsBefore + 1);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, ScaleAndAnchoredPositionTweens) {
    GameObject& ui = scene.CreateUIObject("slot");
    // The cast is not checked at run time and relies on CreateUIObject giving its object a
    // RectTransform.
    auto& rt = static_cast<RectTransform&>(ui.GetTransform());
    // The returned handles are dropped, which does not stop the tweens, as the manager keeps them
    // running.
    Tweens::AnchorPosX(rt, 300.0f, 0.25f).SetEase(Ease::Linear);
    // OutBack shoots past its target on the way, here below 0, yet the last frame has to land on 0
    // itself.
    Tweens::Scale(go.GetTransform(), 0.0f, 0.25f).SetEase(Ease::OutBack);
    Start();
    AdvanceTo(15);
    EXPECT_FLOAT_EQ(rt.AnchoredPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 0.0f);
}

// The third parameter points to the fixture's frame counter, so the value is read when the task
// resumes.
Task<> WaitsForTween(Tween t, int* resumedAt, const int* at) {
    co_await WaitFor(t);
    *resumedAt = *at;
}

TEST_F(TweenTest, ATaskCanAwaitATween) {
    Tween t = Tweens::LocalMove(go.GetTransform(), {10, 0, 0}, 0.25f);
    int resumedAt = -1;
    scene.StartTask(WaitsForTween(t, &resumedAt, &_at));
    Start();
    // Written out because Advance has no task pass. The tween ends in frame 15, after that frame's
    // tasks have run.
    for (int i = 0; i < 20; ++i) {
        Time::BeginFrame();
        ++_at;
        scene.RunTasks();
        TweenManager::Get().Update();
    }
    EXPECT_EQ(resumedAt, 16) << "tweens update after tasks, so the task sees the end a frame later";
}

// Compares a tween on a persistent object, one on an object of the scene and one with no target at
// all. Loading "A" again still unloads the old "A", and the tween without a target ends with it.
TEST(TweenSceneTest, UnloadEndsTheSceneTweensAndPersistentTargetsKeepTheirs) {
    Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0));
    auto& sm = SceneManager::Get();
    sm.Reset();
    sm.RegisterScene("A", [](Scene& s) { s.CreateGameObject("a"); });
    sm.LoadScene("A");
    sm.EndFrame();
    Time::BeginFrame();
    GameObject& keeper = sm.ActiveScene().CreateGameObject("keeper");
    sm.DontDestroyOnLoad(keeper);
    Tween persistent = Tweens::LocalMove(keeper.GetTransform(), {1, 0, 0}, 5.0f);
    Tween inScene = Tweens::LocalMove(sm.ActiveScene().Find("a")->GetTransform(), {1, 0, 0}, 5.0f);
    bool killed = false;
    Tween free = Tweens::Value(0.0f, 1.0f, 5.0f, [](float) {}).OnKill([&] { killed = true; });
    sm.RunUpdate();
    sm.LoadScene("A");
    sm.EndFrame();
    EXPECT_TRUE(persistent.IsActive());
    EXPECT_FALSE(inScene.IsActive());
    EXPECT_FALSE(free.IsActive());
    EXPECT_TRUE(killed);
    // A persistent target protects its tween from a scene switch but not from a reset of the
    // manager.
    sm.Reset();
    EXPECT_FALSE(persistent.IsActive());
}

}  // namespace
}  // namespace jigsaw
