// UI budgets: layout plus draw-list building for a 500-element screen under 1 ms, and scrolling the
// sandbox's 10,000-row list allocating nothing per frame once warm (counted by the replaced
// operator new of this binary, reported as allocs_per_frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "app/sandbox/ui/SandboxTileList.h"
#include "app/sandbox/ui/UiSandbox.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/core/UiScreen.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {
namespace {

// Counts what it is given; stands in for the renderer so only the UI's own work is measured.
class NullDrawContext : public DrawContext {
public:
    int TargetWidth() const override { return 1080; }
    int TargetHeight() const override { return 1920; }
    void DrawTriangles(const Texture2D*, const Vertex*, int vertexCount, const int*, int, BlendMode) override {
        vertices += vertexCount;
        ++calls;
    }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    long vertices = 0;
    long calls = 0;
};

void SetUpScreen() {
    Log::SetLevel(Log::Level::Warning);
    Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0));
    ScreenView v;
    v.size = {1080, 1920};
    UiScreen::Set(v);
}

// 50 rows of (panel image, title text, value text, 7 icon images) = 500 graphics, in layout groups.
void BuildScreen(Scene& scene, Canvas*& canvasOut, RectTransform*& listOut) {
    GameObject& canvasObject = scene.CreateUIObject("Canvas");
    canvasOut = &canvasObject.AddComponent<Canvas>();
    GameObject& list = scene.CreateUIObject("List", &canvasObject.GetTransform());
    auto& listRt = static_cast<RectTransform&>(list.GetTransform());
    listRt.Stretch();
    auto& vertical = list.AddComponent<VerticalLayoutGroup>();
    vertical.SetSpacing(4);
    const UiSprite panel = SkinTextures::RoundedRect(20);
    const UiSprite dot = SkinTextures::Circle(24);
    for (int r = 0; r < 50; ++r) {
        GameObject& row = scene.CreateUIObject("Row", &listRt);
        auto& bg = row.AddComponent<Image>();
        bg.SetSprite(panel);
        bg.SetType(Image::Type::Sliced);
        auto& h = row.AddComponent<HorizontalLayoutGroup>();
        h.SetSpacing(8);
        auto& title = scene.CreateUIObject("Title", &row.GetTransform()).AddComponent<Text>();
        title.SetText("Row title " + std::to_string(r));
        title.SetFontSize(28);
        auto& value = scene.CreateUIObject("Value", &row.GetTransform()).AddComponent<Text>();
        value.SetText(std::to_string(r * 37 % 101) + "%");
        value.SetFontSize(28);
        for (int i = 0; i < 7; ++i) {
            scene.CreateUIObject("Dot", &row.GetTransform()).AddComponent<Image>().SetSprite(dot);
        }
    }
    listOut = &listRt;
}

void BM_UiLayoutAndDrawList500(benchmark::State& state) {
    SetUpScreen();
    {
        Scene scene("Bench");
        Canvas* canvas = nullptr;
        RectTransform* list = nullptr;
        BuildScreen(scene, canvas, list);
        NullDrawContext ctx;
        canvas->Draw(ctx);  // warm: glyphs rendered, meshes built
        for (auto _ : state) {
            // A full relayout of every group and a draw list over all 500 graphics.
            LayoutRebuilder::MarkLayoutForRebuild(*list);
            canvas->Draw(ctx);
            benchmark::DoNotOptimize(ctx.vertices);
        }
        state.counters["draw_calls"] = static_cast<double>(canvas->LastDrawCalls());
        scene.Clear();
    }
    UiSystem::Shutdown();
}
BENCHMARK(BM_UiLayoutAndDrawList500)->Unit(benchmark::kMicrosecond);

// The same with the screen's width changing every time, so every rectangle moves and every mesh is rebuilt.
void BM_UiLayoutAndDrawList500Resized(benchmark::State& state) {
    SetUpScreen();
    {
        Scene scene("Bench");
        Canvas* canvas = nullptr;
        RectTransform* list = nullptr;
        BuildScreen(scene, canvas, list);
        NullDrawContext ctx;
        canvas->Draw(ctx);
        int i = 0;
        for (auto _ : state) {
            list->Stretch(0, 0, static_cast<float>(++i % 2) * 10.0f, 0);
            canvas->Draw(ctx);
            benchmark::DoNotOptimize(ctx.vertices);
        }
        scene.Clear();
    }
    UiSystem::Shutdown();
}
BENCHMARK(BM_UiLayoutAndDrawList500Resized)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList500Static(benchmark::State& state) {
    SetUpScreen();
    {
        Scene scene("Bench");
        Canvas* canvas = nullptr;
        RectTransform* list = nullptr;
        BuildScreen(scene, canvas, list);
        NullDrawContext ctx;
        canvas->Draw(ctx);
        for (auto _ : state) {
            canvas->Draw(ctx);
            benchmark::DoNotOptimize(ctx.vertices);
        }
        scene.Clear();
    }
    UiSystem::Shutdown();
}
BENCHMARK(BM_UiDrawList500Static)->Unit(benchmark::kMicrosecond);

void BM_UiScrollTenThousandRows(benchmark::State& state) {
    SetUpScreen();
    {
        Scene scene("Sandbox");
        BuildUiSandbox(scene);
        auto* list = scene.FindObjectOfType<SandboxTileList>();
        auto* scroll = list->GetComponent<ScrollRect>();
        Canvas* canvas = scene.FindObjectOfType<Canvas>();
        NullDrawContext ctx;
        float y = 0;
        auto frame = [&] {
            Time::BeginFrame();
            UiSystem::BeginFrame();
            y += 53.0f;
            if (y > 1.5e6f) y = 0;
            scroll->Content()->SetAnchoredPosition({0, y});
            scene.RunUpdate();
            scene.RunLateUpdate();
            canvas->Draw(ctx);
            scene.ProcessDestroyed();
        };
        // Warm up: every holder made, every glyph and text seen, buffers at their size.
        state.counters["allocs_per_frame"] = bench::AllocationsPerFrame(state, 3000, frame);
        state.counters["holders"] = list->HolderCount();
        scene.Clear();
    }
    UiSystem::Shutdown();
}
BENCHMARK(BM_UiScrollTenThousandRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jigsaw
