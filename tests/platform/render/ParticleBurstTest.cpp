// The confetti burst on the simulated clock: it shoots up from its origin, falls, fades out at the end
// of its life and switches itself off, drawing one quad a strip in the merged draw list meanwhile.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/HeadlessEngine.h"
#include "support/ui/RecordingDrawContext.h"

namespace jigsaw {
namespace {

TEST(ParticleBurstTest, ABurstRisesFallsFadesAndEndsOnItsOwn) {
    testing::HeadlessEngine engine;
    ASSERT_TRUE(engine.IsReady());
    ParticleBurst* burst = nullptr;
    engine.Load("Confetti", [&](Scene& s) {
        GameObject& go = s.CreateGameObject("Confetti");
        burst = &go.AddComponent<ParticleBurst>();
        go.SetActive(false);
    });
    EXPECT_FALSE(burst->IsVisible());
    burst->count = 50;
    burst->Play(7);
    const auto registered = [&] {
        const auto& sources = RenderRegistry::Sources();
        return std::find(sources.begin(), sources.end(), burst) != sources.end();
    };
    EXPECT_TRUE(registered());

    const auto draw = [&] {
        test::RecordingDrawContext ctx(1080, 1920);
        burst->Draw(ctx);
        return ctx;
    };
    const auto topmost = [](const test::RecordingDrawContext& ctx) {
        float top = 1e9f;
        for (const auto& call : ctx.calls)
            for (const Vertex& v : call.vertices) top = std::min(top, v.y);
        return top;
    };
    const auto alphaMax = [](const test::RecordingDrawContext& ctx) {
        int a = 0;
        for (const auto& call : ctx.calls)
            for (const Vertex& v : call.vertices) a = std::max<int>(a, v.color.a);
        return a;
    };

    engine.Step(20);
    const auto early = draw();
    ASSERT_EQ(early.calls.size(), 1u);
    EXPECT_EQ(early.calls[0].vertices.size(), 50u * 4);
    // Shot upwards from its origin (45 % down the screen).
    EXPECT_LT(topmost(early), 0.45f * 1920 - 100);
    EXPECT_EQ(alphaMax(early), 255);

    engine.Step(static_cast<int>(burst->lifetime * 60 * 0.85f) - 20);
    const auto late = draw();
    EXPECT_GT(topmost(late), topmost(early));
    EXPECT_LT(alphaMax(late), 255);

    engine.Step(60);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_FALSE(burst->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(registered());
}

}  // namespace
}  // namespace jigsaw
