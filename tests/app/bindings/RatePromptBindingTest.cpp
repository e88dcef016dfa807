#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/bindings/RatePromptBinding.h"
#include "gameplay/controller/GameController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/review/FakeReviewService.h"
#include "services/review/ReviewController.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

// The game controller's call after a win reaches the scene's rate prompt, and connecting twice
// leaves one prompt.
TEST(RatePromptBindingTest, AWinAsksTheRatePromptOnTheCameraObject) {
    testing::HeadlessEngine engine;
    ASSERT_TRUE(engine.IsReady());
    test::ScopedMainStore store;
    GameController* controller = nullptr;
    GameObject* camera = nullptr;
    engine.Load("PuzzleScene", [&](Scene& scene) {
        camera = &scene.CreateGameObject("Main Camera");
        GameObject& game = scene.CreateGameObject("GameController");
        game.SetActive(false);  // the controller waits for a board; only its seams matter here
        controller = &game.AddComponent<GameController>();
        RatePromptBinding::Connect(*controller, *camera);
        RatePromptBinding::Connect(*controller, *camera);
    });
    std::vector<ReviewController*> prompts;
    camera->GetComponents<ReviewController>(prompts);
    ASSERT_EQ(prompts.size(), 1u);
    test::FakeReviewState fake;
    prompts.front()->SetReviewService(std::make_unique<test::FakeReviewService>(fake));

    ASSERT_TRUE(controller->seams.askRatePrompt);
    controller->seams.askRatePrompt();
    engine.Step(6);
    EXPECT_EQ(fake.requests, 1);
    EXPECT_EQ(fake.launches, 1);
    EXPECT_TRUE(store.Store().HasKey("last_rate_us_time_showed"));
}

}  // namespace
}  // namespace jigsaw
