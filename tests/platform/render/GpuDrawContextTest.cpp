// The SDL_RenderGeometry path of the draw context: batching into few calls, the atlas pages, the
// premultiplied upload and the smaller copies of textures drawn small. Run on SDL's OpenGL renderer
// (the offscreen video driver through EGL, Mesa's software driver when there is no GPU; skipped when
// there is no GL) and on SDL's software renderer drawing into a plain surface, which takes the same
// path without the CPU rasteriser.
#include <gtest/gtest.h>

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/render/SdlDrawContext.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {
namespace {

enum class Backend { OpenGl, SoftwareSurface };

// Mesa keeps a few blocks of its GL context until the process ends, some made at the first draws;
// the leak checker would count them as ours, so it looks away while a GL test runs. The software
// backend runs the same draw context code with it watching.
void IgnoreDriverLeaks(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
    if (ignore) {
        __lsan_disable();
    } else {
        __lsan_enable();
    }
#else
    (void)ignore;
#endif
}

constexpr int kSide = 256;

TexturePtr Solid(int w, int h, Color32 c) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->Fill(c);
    t->Apply();
    return t;
}

Color32 Hue(int i) {
    return {static_cast<std::uint8_t>(40 + (i * 37) % 200), static_cast<std::uint8_t>(40 + (i * 91) % 200),
            static_cast<std::uint8_t>(40 + (i * 53) % 200), 255};
}

class GpuDrawContextTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::OpenGl) {
            IgnoreDriverLeaks(true);
            _ignoringLeaks = true;
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
            _videoStarted = true;
            _window = SDL_CreateWindow("gpu test", 0, 0, kSide, kSide, SDL_WINDOW_HIDDEN);
            if (_window != nullptr) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
            if (_renderer == nullptr) GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
        } else {
            _surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
            ASSERT_NE(_surface, nullptr);
            _renderer = SDL_CreateSoftwareRenderer(_surface);
            ASSERT_NE(_renderer, nullptr);
        }
        context = std::make_unique<SdlDrawContext>(_renderer);
        ASSERT_FALSE(context->IsRasterizing());
    }

    void TearDown() override {
        context.reset();
        if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
        if (_window != nullptr) SDL_DestroyWindow(_window);
        if (_surface != nullptr) SDL_FreeSurface(_surface);
        if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (_ignoringLeaks) IgnoreDriverLeaks(false);
    }

    bool IsGl() const { return GetParam() == Backend::OpenGl; }

    // A quad in target pixels showing u in [0, u1] and v in [0, 1].
    void Quad(const Texture2D* texture, float x, float y, float w, float h, BlendMode blend = BlendMode::Alpha,
              float u1 = 1.0f) {
        const Color32 white{255, 255, 255, 255};
        const Vertex v[4] = {{x, y, white, 0.0f, 0.0f},
                             {x + w, y, white, u1, 0.0f},
                             {x + w, y + h, white, u1, 1.0f},
                             {x, y + h, white, 0.0f, 1.0f}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        context->DrawTriangles(texture, v, 4, idx, 6, blend);
    }

    // Ends the frame and reads it (rows top-first).
    void Finish() {
        context->EndFrame();
        _frame.assign(static_cast<size_t>(kSide) * kSide, Color32{});
        ASSERT_EQ(SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _frame.data(), kSide * 4), 0)
            << SDL_GetError();
    }

    Color32 At(int x, int y) const { return _frame[static_cast<size_t>(y) * kSide + static_cast<size_t>(x)]; }

    static void ExpectNear(Color32 actual, Color32 expected, const std::string& where, int tolerance = 2) {
        EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
        EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
        EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
    }

    std::unique_ptr<SdlDrawContext> context;

private:
    bool _videoStarted = false;
    bool _ignoringLeaks = false;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::vector<Color32> _frame;
};

// 64 small textures in a grid of 8 x 8 cells of 32 pixels, each drawn 24 pixels wide.
struct Grid {
    std::vector<TexturePtr> textures;
    Grid() {
        for (int i = 0; i < 64; ++i) textures.push_back(Solid(20, 20, Hue(i)));
    }
};

TEST_P(GpuDrawContextTest, DrawsBatchAsFarAsTheOrderAllows) {
    const Grid grid;
    struct Case {
        const char* name;
        int expectedCalls;
        // How cell i is drawn: its blend, and whether a clip change or a draw of another texture
        // comes before it.
        BlendMode (*blend)(int);
        bool (*clipBefore)(int);
        bool (*otherTextureBefore)(int);
    };
    const Case cases[] = {
        {"one blend", 1, [](int) { return BlendMode::Alpha; }, [](int) { return false; }, [](int) { return false; }},
        {"blend alternating", 64, [](int i) { return i % 2 == 0 ? BlendMode::Alpha : BlendMode::Additive; },
         [](int) { return false; }, [](int) { return false; }},
        {"a clip every 16 cells", 4, [](int) { return BlendMode::Alpha; }, [](int i) { return i % 16 == 0 && i > 0; },
         [](int) { return false; }},
        // The big texture goes to a texture of its own, so every cell after it starts a call again.
        {"a big texture every 8 cells", 16, [](int) { return BlendMode::Alpha; }, [](int) { return false; },
         [](int i) { return i % 8 == 0; }},
    };
    const auto big = Solid(1100, 8, Color32{0, 0, 0, 255});
    for (const Case& c : cases) {
        context->BeginFrame(Color::Black());
        bool clipped = false;
        for (int i = 0; i < 64; ++i) {
            if (c.clipBefore(i)) {
                if (clipped) context->PopClip();
                context->PushClip({0.0f, 0.0f, static_cast<float>(kSide), static_cast<float>(kSide - i / 16)});
                clipped = true;
            }
            if (c.otherTextureBefore(i)) Quad(big.get(), 0.0f, 0.0f, 0.0f, 0.0f);
            Quad(grid.textures[static_cast<size_t>(i)].get(), static_cast<float>(i % 8 * 32),
                 static_cast<float>(i / 8 * 32), 24.0f, 24.0f, c.blend(i));
        }
        if (clipped) context->PopClip();
        ASSERT_NO_FATAL_FAILURE(Finish());
        EXPECT_EQ(context->DrawCalls(), c.expectedCalls) << c.name;
        // Cell 0 (drawn with alpha in every case) shows its own texture.
        ExpectNear(At(12, 12), Hue(0), c.name);
        if (c.blend(63) == BlendMode::Alpha) ExpectNear(At(7 * 32 + 12, 7 * 32 + 12), Hue(63), c.name);
    }
}

TEST_P(GpuDrawContextTest, AtlasPageGrowsAndKeepsWhatItHeld) {
    // 150 textures of 118 x 118 (120 with their border), drawn near their own size so no smaller copy
    // is made: 64 fill a first page of 1024, the rest make it grow. The first one is drawn before and
    // after the growth in the same frame.
    std::vector<TexturePtr> textures;
    for (int i = 0; i < 150; ++i) textures.push_back(Solid(118, 118, Hue(i)));
    const auto cell = [](int i) { return Vector2{static_cast<float>(i % 4 * 64), static_cast<float>(i / 4 % 4 * 64)}; };
    context->BeginFrame(Color::Black());
    Quad(textures[0].get(), 0.0f, 0.0f, 64.0f, 64.0f);
    for (int i = 1; i < 150; ++i) Quad(textures[static_cast<size_t>(i)].get(), 64.0f, 64.0f, 64.0f, 64.0f);
    Quad(textures[0].get(), 128.0f, 128.0f, 64.0f, 64.0f);
    ASSERT_NO_FATAL_FAILURE(Finish());
    ExpectNear(At(32, 32), Hue(0), "drawn before the growth");
    ExpectNear(At(96, 96), Hue(149), "drawn last before the growth");
    ExpectNear(At(160, 160), Hue(0), "drawn after the growth");
    EXPECT_EQ(context->AtlasPageCount(), 1u);

    // Next frame every texture is in the grown page: one call, each drawn from where it was put (the
    // last sixteen, past the first page's room, stay on top).
    context->BeginFrame(Color::Black());
    for (int i = 0; i < 150; ++i) {
        const Vector2 at = cell(i);
        Quad(textures[static_cast<size_t>(i)].get(), at.x, at.y, 64.0f, 64.0f);
    }
    ASSERT_NO_FATAL_FAILURE(Finish());
    EXPECT_EQ(context->DrawCalls(), 1);
    for (int i = 134; i < 150; ++i) {
        const Vector2 at = cell(i);
        ExpectNear(At(static_cast<int>(at.x) + 32, static_cast<int>(at.y) + 32), Hue(i), std::to_string(i));
    }
}

TEST_P(GpuDrawContextTest, DeadTexturesGiveTheirRoomBack) {
    {
        const Grid grid;
        context->BeginFrame(Color::Black());
        for (int i = 0; i < 64; ++i) Quad(grid.textures[static_cast<size_t>(i)].get(), 0.0f, 0.0f, 8.0f, 8.0f);
        ASSERT_NO_FATAL_FAILURE(Finish());
        EXPECT_EQ(context->CachedTextureCount(), 64u);
        EXPECT_EQ(context->AtlasPageCount(), 1u);
    }
    context->BeginFrame(Color::Black());
    EXPECT_EQ(context->CachedTextureCount(), 0u);
    EXPECT_EQ(context->AtlasPageCount(), 0u);
}

TEST_P(GpuDrawContextTest, ADrawSdlRefusesTakesNoOtherDrawWithIt) {
    // SDL refuses texture coordinates past [0, 1]; drawn between two draws of the same texture, the
    // refused one must not cost them theirs (they would otherwise share its call).
    const auto wide = Solid(1100, 4, Color32{0, 0, 255, 255});
    context->BeginFrame(Color::Black());
    Quad(wide.get(), 0.0f, 0.0f, 32.0f, 32.0f);
    Quad(wide.get(), 64.0f, 0.0f, 32.0f, 32.0f, BlendMode::Alpha, 2.0f);
    Quad(wide.get(), 128.0f, 0.0f, 32.0f, 32.0f);
    ASSERT_NO_FATAL_FAILURE(Finish());
    ExpectNear(At(16, 16), Color32{0, 0, 255, 255}, "before");
    ExpectNear(At(144, 16), Color32{0, 0, 255, 255}, "after");
}

TEST_P(GpuDrawContextTest, EdgesOfATransparentTextureKeepTheirColour) {
    // A white square inside transparent black texels, drawn ten times its size over white: bilinear
    // filtering of straight alpha would mix the black in (a grey fringe); white over white stays white.
    if (!IsGl()) GTEST_SKIP() << "SDL's software renderer has no custom blend modes: straight alpha there";
    auto square = std::make_shared<Texture2D>(8, 8);
    square->Fill(Color32{0, 0, 0, 0});
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) square->SetPixel(x, y, Color32{255, 255, 255, 255});
    }
    square->Apply();
    context->BeginFrame(Color::White());
    Quad(square.get(), 8.0f, 8.0f, 80.0f, 80.0f);
    ASSERT_NO_FATAL_FAILURE(Finish());
    int darkest = 255;
    for (int y = 8; y < 88; ++y) {
        for (int x = 8; x < 88; ++x) darkest = std::min<int>(darkest, At(x, y).r);
    }
    EXPECT_GE(darkest, 250);
}

TEST_P(GpuDrawContextTest, TextureDrawnSmallIsFilteredNotSkipped) {
    // A checkerboard of single texels: drawn at 37 pixels for 256 texels every pixel covers about
    // seven texels a side and shows their mean grey, not whichever texel it happens to hit. At its
    // own size the checks stay.
    auto checks = std::make_shared<Texture2D>(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const std::uint8_t c = (x + y) % 2 == 0 ? 255 : 0;
            checks->SetPixel(x, y, Color32{c, c, c, 255});
        }
    }
    checks->Apply();
    context->BeginFrame(Color::Black());
    Quad(checks.get(), 0.0f, 0.0f, 37.0f, 37.0f);
    ASSERT_NO_FATAL_FAILURE(Finish());
    for (int y = 2; y < 35; y += 3) {
        for (int x = 2; x < 35; x += 3) EXPECT_NEAR(At(x, y).r, 128, 24) << x << "," << y;
    }
    context->BeginFrame(Color::Black());
    Quad(checks.get(), 0.0f, 0.0f, 256.0f, 256.0f);
    ASSERT_NO_FATAL_FAILURE(Finish());
    for (int x = 100; x < 104; ++x) EXPECT_TRUE(At(x, 100).r < 8 || At(x, 100).r > 247) << x;
}

INSTANTIATE_TEST_SUITE_P(Backends, GpuDrawContextTest, ::testing::Values(Backend::OpenGl, Backend::SoftwareSurface),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return info.param == Backend::OpenGl ? std::string("OpenGl") : std::string("Software");
                         });

}  // namespace
}  // namespace jigsaw
