/*
 * Drives coroutine tasks frame by frame on a simulated clock and checks when they resume, what
 * ends them and where their results and exceptions go. Small coroutines report progress through
 * raw pointers into a test's locals; the test starts them on a component or a scene, steps frames
 * and reads those locals. A task therefore has to end or be stopped before the locals it writes to
 * go out of scope. The last test uses the SceneManager in place of the fixture's scene, because it
 * needs a real scene switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "platform/tasks/TaskRunner.h"
#include "platform/tasks/WaitFor.h"
#include "platform/tasks/WhenAll.h"

namespace jigsaw {
namespace {

// Sets a flag when the coroutine frame holding it is destroyed.
struct Probe {
    // The destructor writes through this pointer without a null check, so the flag must outlive
    // the coroutine frame holding the probe.
    explicit Probe(bool* destroyed) : _destroyed(destroyed) {}
    // A copy would set the flag when it died, while the original still lived in the coroutine
    // frame.
    Probe(const Probe&) = delete;
    ~Probe() { *_destroyed = true; }
    bool* _destroyed;
};

class Owner : public Component {};

// The clock steps 1/60 s a frame, so half a second is 30 frames in the numbers below.
class TaskTest : public ::testing::Test {
protected:
    // The scene and owner members are built before this body runs, so the new clock only counts
    // from here on.
    TaskTest() { Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0)); }
    // Time is static state shared by the whole test program, so a scale set by a test is put back
    // here.
    ~TaskTest() override { Time::SetTimeScale(1.0f); }

    // One frame in the order the SceneManager runs it.
    void Frame() {
        // The clock moves first, so updates and tasks of this frame see the new time and frame
        // count.
        Time::BeginFrame();
        scene.RunUpdate();
        scene.RunTasks();
        scene.RunLateUpdate();
        scene.ProcessDestroyed();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs until done or the limit; returns the frames it took (from the start of the task).
    int FramesUntil(const TaskHandle& h, int limit = 400) {
        // The check follows the frame, so a task that ends in the first frame gives 1, and so does
        // one that was done before the call.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (h.IsDone()) return i;
        }
        return -1;
    }

    // Declared before owner, because members are initialised in this order and owner refers to a
    // component inside the scene.
    Scene scene{"Test"};
    Owner& owner = scene.CreateGameObject("owner").AddComponent<Owner>();
};

enum class Wait { NextFrame, Seconds, RealSeconds, UntilTenFrames, SecondsZero };

// Counts one step before the wait and one after it, so the caller can tell waiting (1) from
// finished (2).
Task<> WaitOnce(Wait kind, float seconds, int* steps) {
    ++*steps;
    const std::int64_t start = Time::FrameCount();
    switch (kind) {
        case Wait::NextFrame: co_await NextFrame(); break;
        case Wait::Seconds: co_await Seconds(seconds); break;
        case Wait::RealSeconds: co_await RealSeconds(seconds); break;
        // The start frame is captured by value, and the predicate turns true in the tenth frame
        // after it.
        case Wait::UntilTenFrames: co_await Until([start] { return Time::FrameCount() >= start + 10; }); break;
        case Wait::SecondsZero: co_await Seconds(0.0f); break;
    }
    ++*steps;
}

// At half speed a frame adds only 1/120 s of scaled time, so 0.5 s takes 60 frames instead of 30.
// Real seconds ignore the scale: 0.45 s is 27 frames at any speed.
TEST_F(TaskTest, EachWaitEndsOnTheExpectedFrame) {
    struct Case {
        const char* name;
        Wait kind;
        float seconds;
        float timeScale;
        int frames;  // -1: never within the limit; 0: without suspending
    };
    const Case cases[] = {
        {"next frame", Wait::NextFrame, 0, 1.0f, 1},
        {"seconds", Wait::Seconds, 0.5f, 1.0f, 30},
        {"seconds at half speed", Wait::Seconds, 0.5f, 0.5f, 60},
        {"seconds while paused", Wait::Seconds, 0.5f, 0.0f, -1},
        {"real seconds while paused", Wait::RealSeconds, 0.5f, 0.0f, 30},
        {"real seconds at half speed", Wait::RealSeconds, 0.45f, 0.5f, 27},
        {"until", Wait::UntilTenFrames, 0, 1.0f, 10},
        {"zero seconds", Wait::SecondsZero, 0, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        Frame();  // tasks start inside a frame, as from an Update
        int steps = 0;
        TaskHandle h = owner.StartTask(WaitOnce(c.kind, c.seconds, &steps));
        // A zero wait must not suspend, so both steps are done when StartTask returns and there
        // are no frames to count.
        if (c.frames == 0) {
            EXPECT_EQ(steps, 2);
            EXPECT_TRUE(h.IsDone());
            continue;
        }
        EXPECT_EQ(steps, 1) << "runs at once up to its first wait";
        // The limit of 200 is well above the longest finite case, 60 frames, and bounds the paused
        // one, which has to come back as -1.
        EXPECT_EQ(FramesUntil(h, 200), c.frames);
        // The paused task is still waiting and holds a pointer to steps, which dies with this pass
        // of the loop.
        h.Stop();
    }
}

// Never returns by itself, so the flag can only be set by the coroutine frame being destroyed from
// outside. The run up to the first wait is not counted in resumes.
Task<> Forever(bool* destroyed, int* resumes) {
    Probe probe(destroyed);
    for (;;) {
        co_await NextFrame();
        ++*resumes;
    }
}

TEST_F(TaskTest, OwnerLifetimeEndsItsTasks) {
    enum class End { DestroyObject, DestroyComponent, Deactivate, DeactivateParent, Stop };
    struct Case {
        const char* name;
        End how;
    };
    const Case cases[] = {{"destroy object", End::DestroyObject},
                          {"destroy component", End::DestroyComponent},
                          {"deactivate", End::Deactivate},
                          {"deactivate parent", End::DeactivateParent},
                          {"stop", End::Stop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The task's object hangs below a parent, so that one case can deactivate the parent
        // alone.
        GameObject& parent = scene.CreateGameObject("parent");
        GameObject& go = scene.CreateGameObject("child", &parent.GetTransform());
        Owner& o = go.AddComponent<Owner>();
        bool destroyed = false;
        int resumes = 0;
        TaskHandle h = o.StartTask(Forever(&destroyed, &resumes));
        Frames(2);
        EXPECT_EQ(resumes, 2);
        switch (c.how) {
            case End::DestroyObject: Destroy(go); break;
            case End::DestroyComponent: Destroy(o); break;
            case End::Deactivate: go.SetActive(false); break;
            case End::DeactivateParent: parent.SetActive(false); break;
            case End::Stop: h.Stop(); break;
        }
        Frame();
        EXPECT_TRUE(destroyed);
        EXPECT_TRUE(h.IsDone());
        Frames(2);
        // The limit is 3 rather than 2 because Destroy only marks its target: the removal comes at
        // the end of the frame, after the task pass, so one more resume is allowed.
        EXPECT_LE(resumes, 3) << "never resumed once its owner ended";
        Destroy(parent);
        Frame();
    }
    // Ended tasks must also have left the scene's runner; a higher count would mean that one of
    // the rounds left an entry behind.
    EXPECT_EQ(scene.Tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, DisablingOnlyTheComponentLetsItsTasksRun) {
    bool destroyed = false;
    int resumes = 0;
    TaskHandle h = owner.StartTask(Forever(&destroyed, &resumes));
    owner.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(resumes, 3);
    EXPECT_TRUE(h.IsRunning());
    h.Stop();  // before the flags it writes go out of scope
}

TEST_F(TaskTest, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    owner.GetGameObject().SetActive(false);
    bool destroyed = false;
    int resumes = 0;
    // The capture surrounds only the start, so the message found must come from the refusal.
    Log::StartCapture();
    TaskHandle h = owner.StartTask(Forever(&destroyed, &resumes));
    const std::string log = Log::StopCapture();
    // A refused start still gives a handle, and it reads as done, so code polling it does not wait
    // forever.
    EXPECT_TRUE(h.IsDone());
    EXPECT_NE(log.find("inactive"), std::string::npos);
    Frame();
    EXPECT_EQ(resumes, 0);
}

// Takes a pointer because the handle is assigned only once StartTask has returned. The first wait
// makes sure that has happened before Stop is called through it.
Task<> StopsItself(TaskHandle* self, int* steps) {
    co_await NextFrame();
    self->Stop();
    ++*steps;  // runs on until the next wait
    co_await NextFrame();
    ++*steps;
}

TEST_F(TaskTest, ATaskStoppingItselfEndsAtItsNextWait) {
    int steps = 0;
    TaskHandle h;
    h = owner.StartTask(StopsItself(&h, &steps));
    Frames(3);
    // The step after Stop still ran, but the wait that followed it never came back to count a
    // second one.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(h.IsDone());
}

Task<int> Answer(float seconds) {
    co_await Seconds(seconds);
    co_return 42;
}

// The wait comes first so that the exception is thrown in a later resume and not inside StartTask.
Task<int> Fails() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

// The children run one after the other, so their waiting times add up.
Task<> AwaitsChildren(int* result, std::string* caught) {
    *result = co_await Answer(0.25f);
    try {
        co_await Fails();
    } catch (const std::exception& e) {
        *caught = e.what();
    }
}

TEST_F(TaskTest, AwaitingAChildReturnsItsResultAndRethrowsItsFailure) {
    int result = 0;
    std::string caught;
    TaskHandle h = owner.StartTask(AwaitsChildren(&result, &caught));
    // Answer takes 0.25 s, which is 15 frames; Fails starts in the frame Answer ends and throws
    // one frame later.
    EXPECT_EQ(FramesUntil(h), 15 + 1);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(caught, "boom");
}

// The probe shows that the coroutine frame is destroyed when a child's exception passes through it
// uncaught.
Task<> FailsUncaught(bool* destroyed) {
    Probe probe(destroyed);
    co_await Fails();
}

TEST_F(TaskTest, AnExceptionEndsTheTaskIsLoggedAndTheFrameGoesOn) {
    bool destroyed = false, otherDestroyed = false;
    int otherResumes = 0;
    TaskHandle failing = owner.StartTask(FailsUncaught(&destroyed));
    TaskHandle other = owner.StartTask(Forever(&otherDestroyed, &otherResumes));
    Log::StartCapture();
    Frames(3);
    const std::string log = Log::StopCapture();
    EXPECT_TRUE(failing.IsDone());
    EXPECT_TRUE(destroyed);
    EXPECT_NE(log.find("A task of \"owner\" failed: boom"), std::string::npos) << log;
    // One resume in each of the three frames: the failure of the first task cost the second none.
    EXPECT_EQ(otherResumes, 3);
    other.Stop();
}

// Appends its id when its wait ends, so order records the sequence in which the branches end.
Task<> Mark(float seconds, std::vector<int>* order, int id) {
    co_await Seconds(seconds);
    order->push_back(id);
}

Task<> AllThenMark(std::vector<int>* order, std::int64_t* frame) {
    // The branches are passed out of order of their times, so results in argument order would give
    // 2, 1, 3 and fail the test.
    co_await WhenAll(Mark(0.2f, order, 2), Mark(0.1f, order, 1), Mark(0.3f, order, 3));
    *frame = Time::FrameCount();
}

TEST_F(TaskTest, WhenAllResumesInTheFrameTheLastBranchEnds) {
    std::vector<int> order;
    std::int64_t frame = 0;
    Frame();
    const std::int64_t start = Time::FrameCount();
    TaskHandle h = owner.StartTask(AllThenMark(&order, &frame));
    EXPECT_EQ(FramesUntil(h), 18);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // The longest branch, 0.3 s, is 18 frames. The coroutine notes the same frame itself, so none
    // is lost between the last branch and the parent.
    EXPECT_EQ(frame - start, 18);
}

// Both branches add to the same counter, so each frame counts two resumes.
Task<> Branches(bool* a, bool* b, int* resumes) {
    std::vector<Task<>> tasks;
    tasks.push_back(Forever(a, resumes));
    tasks.push_back(Forever(b, resumes));
    co_await WhenAll(std::move(tasks));
}

TEST_F(TaskTest, WhenAllBranchesEndWithTheirParent) {
    bool a = false, b = false;
    int resumes = 0;
    TaskHandle h = owner.StartTask(Branches(&a, &b, &resumes));
    Frames(2);
    EXPECT_EQ(resumes, 4);
    owner.GetGameObject().SetActive(false);
    // Checked with no frame in between: deactivating the object destroys the parent's and the
    // branches' coroutine frames before SetActive returns.
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    Frames(2);
    EXPECT_EQ(resumes, 4);
    EXPECT_EQ(scene.Tasks().RunningCount(), 0u);
}

Task<> AllRethrows(std::string* caught, bool* destroyed, std::vector<int>* order) {
    try {
        co_await WhenAll(Mark(0.1f, order, 1), FailsUncaught(destroyed));
    } catch (const std::exception& e) {
        *caught = e.what();
    }
}

TEST_F(TaskTest, WhenAllRethrowsABranchFailureAfterAllEnded) {
    std::string caught;
    bool destroyed = false;
    std::vector<int> order;
    Log::StartCapture();
    TaskHandle h = owner.StartTask(AllRethrows(&caught, &destroyed, &order));
    // The failing branch throws in frame 1, but the task ends in frame 6, when Mark's 0.1 s are
    // over, so the exception was held until then.
    EXPECT_EQ(FramesUntil(h), 6);
    const std::string log = Log::StopCapture();
    EXPECT_EQ(caught, "boom");
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(log.find("failed"), std::string::npos) << "caught by the parent, so not logged";
}

// The source comes in by value and the test completes its own copy, so copies have to share one
// result.
Task<> AwaitsSource(TaskCompletionSource<std::string> source, std::string* got, std::int64_t* frame) {
    *got = co_await source.GetTask();
    *frame = Time::FrameCount();
}

Task<> AwaitsFailingSource(TaskCompletionSource<> source, std::string* caught) {
    try {
        co_await source.GetTask();
    } catch (const std::exception& e) {
        *caught = e.what();
    }
}

TEST_F(TaskTest, CompletionSourceResumesItsTaskInTheFrameOfTheCallback) {
    TaskCompletionSource<std::string> source;
    std::string got;
    std::int64_t frame = 0;
    TaskHandle h = owner.StartTask(AwaitsSource(source, &got, &frame));
    Frames(4);
    EXPECT_TRUE(h.IsRunning());
    // The frame is written out step by step because the callback must fall between the clock step
    // and the task pass.
    Time::BeginFrame();  // a platform callback at the start of the frame
    EXPECT_TRUE(source.SetResult("bytes"));
    Log::StartCapture();
    // The second result is refused and logged, and the waiting task still gets the first one.
    EXPECT_FALSE(source.SetResult("again"));
    EXPECT_NE(Log::StopCapture().find("completed twice"), std::string::npos);
    scene.RunUpdate();
    scene.RunTasks();
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(got, "bytes");
    EXPECT_EQ(frame, Time::FrameCount());

    TaskCompletionSource<> failing;
    std::string caught;
    TaskHandle f = owner.StartTask(AwaitsFailingSource(failing, &caught));
    // The task is already suspended at its await, and the exception comes out there in the next
    // task pass.
    failing.SetException(std::make_exception_ptr(std::runtime_error("offline")));
    Frame();
    EXPECT_EQ(caught, "offline");
}

// Reads the name only after the wait, so a wait that ended before the switch would give "A".
Task<> LoadsScene(std::shared_ptr<AsyncOperation> op, std::string* loaded) {
    co_await WaitFor(op);
    *loaded = SceneManager::Get().ActiveScene().Name();
}

TEST(TaskSceneTest, UnloadEndsTheSceneTasksAndPersistentOnesRunOn) {
    Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0));
    auto& sm = SceneManager::Get();
    sm.Reset();
    sm.RegisterScene("A", [](Scene& s) { s.CreateGameObject("a").AddComponent<Owner>(); });
    sm.RegisterScene("B", [](Scene&) {});
    sm.LoadScene("A");
    sm.EndFrame();
    // No separate task pass is needed here, since the manager resumes tasks within these calls.
    auto frame = [&] {
        Time::BeginFrame();
        sm.RunUpdate();
        sm.RunLateUpdate();
        sm.EndFrame();
    };

    bool componentDone = false, sceneDone = false, persistentDone = false;
    int componentResumes = 0, sceneResumes = 0, persistentResumes = 0;
    Owner* inScene = sm.ActiveScene().Find("a")->GetComponent<Owner>();
    TaskHandle c = inScene->StartTask(Forever(&componentDone, &componentResumes));
    TaskHandle s = sm.ActiveScene().StartTask(Forever(&sceneDone, &sceneResumes));
    GameObject& keeper = sm.ActiveScene().CreateGameObject("keeper");
    Owner& kept = keeper.AddComponent<Owner>();
    TaskHandle p = kept.StartTask(Forever(&persistentDone, &persistentResumes));
    // The task is already running when its object is made persistent, so it has to survive that
    // move as well as the switch.
    sm.DontDestroyOnLoad(keeper);
    frame();
    EXPECT_EQ(componentResumes + sceneResumes + persistentResumes, 3);

    std::string loaded;
    // Owned by the persistent component, because a task of the old scene would be ended by the
    // switch before it could read the new name.
    TaskHandle l = kept.StartTask(LoadsScene(sm.LoadSceneAsync("B"), &loaded));
    frame();  // the switch happens at the end of this frame
    EXPECT_TRUE(componentDone);
    EXPECT_TRUE(sceneDone);
    EXPECT_TRUE(c.IsDone());
    EXPECT_TRUE(s.IsDone());
    EXPECT_FALSE(persistentDone);
    frame();
    EXPECT_EQ(loaded, "B");
    EXPECT_TRUE(l.IsDone());
    // One resume for each of the three calls of frame, with none lost in the switch.
    EXPECT_EQ(persistentResumes, 3);
    EXPECT_TRUE(p.IsRunning());
    // The reset ends persistent tasks too, which this one needs, as it writes to locals of the
    // test.
    sm.Reset();
    EXPECT_TRUE(persistentDone);
}

}  // namespace
}  // namespace jigsaw
