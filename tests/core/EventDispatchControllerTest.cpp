/*
 * Checks the event bus that passes game events on to its listeners. The first two tests use a bus
 * built on the stack and look only at dispatching. The last one creates the bus by loading a
 * registered scene twice, where the second copy must give way and the first must keep its
 * handlers.
 */
#include <gtest/gtest.h>

#include "core/EventDispatchController.h"
#include "platform/core/Log.h"

namespace jigsaw {
namespace {

// Keeps the last value and the number of calls, so a test can tell a repeated value from one that
// never arrived.
class BlockListener {
public:
    bool blocked = false;
    int calls = 0;
    void OnBlock(bool b) {
        blocked = b;
        ++calls;
    }
};

class EventDispatchControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene manager is shared by the whole process, so it is reset before and after each
        // test to keep scenes from leaking between them.
        SceneManager::Get().Reset();
        SceneManager::Get().RegisterScene("WithBus", [](Scene& s) {
            s.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
        });
    }
    void TearDown() override { SceneManager::Get().Reset(); }
};

TEST_F(EventDispatchControllerTest, FreshBusDispatchesToNobodyWithoutFailing) {
    EventDispatchController bus;
    EXPECT_EQ(bus.OnBlockInput.Count(), 1u);  // the built-in no-op
    bus.DispatchOnBlockInput(true);
    bus.DispatchOnSpecialScreenClose();
    bus.DispatchOnBoosterCanApply(BoosterId::Magnet, true);
    BlockListener l;
    bus.OnBlockInput.Remove(&l, &BlockListener::OnBlock);  // never added: unchanged
    EXPECT_EQ(bus.OnBlockInput.Count(), 1u);
}

TEST_F(EventDispatchControllerTest, BlockFlagIsTheLastValueNotACounter) {
    EventDispatchController bus;
    BlockListener l;
    bus.OnBlockInput.Add(&l, &BlockListener::OnBlock);
    bus.DispatchOnBlockInput(true);
    bus.DispatchOnBlockInput(true);
    bus.DispatchOnBlockInput(false);
    // After two blocks and one release a counter would still stand at one; the last value gives
    // unblocked.
    EXPECT_FALSE(l.blocked);
    EXPECT_EQ(l.calls, 3);
}

TEST_F(EventDispatchControllerTest, SecondBusDestroysItselfAndHandlersSurviveSceneLoads) {
    auto& sm = SceneManager::Get();
    sm.LoadScene("WithBus");
    sm.EndFrame();
    Ref<EventDispatchController> first(EventDispatchController::Instance());
    ASSERT_TRUE(first);
    BlockListener l;
    first->OnBlockInput.Add(&l, &BlockListener::OnBlock);

    // The capture spans the load and both frames, so the duplicate's message is caught in
    // whichever of them it appears.
    Log::StartCapture();
    sm.LoadScene("WithBus");
    sm.EndFrame();
    sm.EndFrame();
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("EventDispatchController. An instance of this singleton already exists."), std::string::npos);
    EXPECT_EQ(EventDispatchController::Instance(), first.Get());
    EventDispatchController::Instance()->DispatchOnBlockInput(true);
    EXPECT_TRUE(l.blocked);
}

}  // namespace
}  // namespace jigsaw
