/*
 * Gives board tests a frame loop run by hand, textures computed in code and a slow but plain piece
 * cut to compare results with. The loop advances the global Time, so a test puts the simulated
 * clock in place before its first frame. The templates and pictures depend on their arguments
 * alone, which makes every run see the same pixels.
 */
#include "BoardTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"

namespace jigsaw::test {

void UseSimulatedClock() { Time::Reset(std::make_shared<SimulatedClock>(1.0 / 60.0)); }

void RunFrame(Scene& scene) {
    // The clock goes first so that the whole frame sees the new time. Tweens move things before
    // LateUpdate, which therefore sees their results, and destroyed objects go last, after every
    // phase has run.
    Time::BeginFrame();
    scene.RunUpdate();
    scene.RunTasks();
    TweenManager::Get().Update();
    scene.RunLateUpdate();
    scene.ProcessDestroyed();
}

void RunFrames(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) RunFrame(scene);
}

TexturePtr MakeKnobTemplate(int w, int h, bool smooth) {
    auto t = std::make_shared<Texture2D>(w, h);
    const float cx = static_cast<float>(w) * 0.5f;
    // The smaller bound wins so that the disc fits the width and touches the top edge. For 100 x
    // 100 the radius is min(50, 40) = 40, the centre is at y = 60 and the neck reaches 20 to
    // either side.
    const float radius = std::min(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.4f);
    const float cy = static_cast<float>(h) - radius;
    const float neckHalf = static_cast<float>(w) * 0.2f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float disc = radius - std::hypot(px - cx, py - cy);
            // Both values are distances inside the shape, negative outside. Above the disc's
            // centre the neck is forced to -1 so that it cannot show there, and the larger of the
            // two joins the shapes.
            const float neck = py <= cy ? neckHalf - std::abs(px - cx) : -1.0f;
            const float inside = std::max(disc, neck);
            // The smooth edge is a ramp one pixel wide: 0.25 inside gives alpha 0.75, and exactly
            // on the edge gives 0.5.
            const float alpha = smooth ? std::clamp(inside + 0.5f, 0.0f, 1.0f) : (inside > 0.0f ? 1.0f : 0.0f);
            t->SetPixel(x, y, Color32::From(Color(1, 1, 1, alpha)));
        }
    }
    t->Apply();
    return t;
}

TexturePtr MakeSolidTemplate(int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->Fill({255, 255, 255, 255});
    t->Apply();
    return t;
}

TexturePtr MakeNoisePicture(int width, int height, unsigned seed, bool opaque) {
    auto t = std::make_shared<Texture2D>(width, height);
    unsigned s = seed * 2654435761u + 1u;
    for (Color32& c : t->PixelVector()) {
        // Unsigned arithmetic wraps round by definition, so the sequence is the same for a seed
        // each time.
        s = s * 1664525u + 1013904223u;
        c = {static_cast<std::uint8_t>(s >> 24), static_cast<std::uint8_t>(s >> 16), static_cast<std::uint8_t>(s >> 8),
             opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(s >> 4)};
    }
    t->Apply();
    return t;
}

ReferencePiece ReferenceCut(const Texture2D& picture, const PuzzleElement& element, int x, int y, int B) {
    const Vector2 r = element.SizeRatio;
    ReferencePiece piece;
    piece.width = static_cast<int>(r.x * static_cast<float>(element.maskWidth));
    piece.height = static_cast<int>(r.y * static_cast<float>(element.maskHeight));
    piece.left = static_cast<int>(r.x * (static_cast<float>(x * B) - element.pixelOffset.x));
    // Rows of pieces count from the top but the block is addressed from the bottom, hence the
    // subtraction from the height. With height 400, ratio 1, B = 100, y = 0 and an offset height
    // of 20, bottom is 280.
    piece.bottom = static_cast<int>(static_cast<float>(picture.Height()) - r.y * static_cast<float>(B * (y + 1)) -
                                    r.y * element.pixelOffset.height);
    std::vector<Color32> block(static_cast<size_t>(piece.width) * static_cast<size_t>(piece.height));
    // When the block cannot be read, the caller gets the rectangle filled in and no pixels.
    if (!picture.GetPixels(piece.left, piece.bottom, piece.width, piece.height, block.data())) return piece;
    std::vector<Color> colors;
    for (const Color32& c : block) colors.push_back(c.ToColor());
    for (int iy = 0; iy < piece.height; ++iy) {
        for (int ix = 0; ix < piece.width; ++ix) {
            // Multiplying before the integer division keeps the scale: with a mask 100 high and a
            // piece 50 high, row 7 reads mask row 14.
            const int my = iy * element.maskHeight / piece.height;
            const int mx = ix * element.maskWidth / piece.width;
            colors[static_cast<size_t>(iy * piece.width + ix)].a *= element.mask[static_cast<size_t>(my * element.maskWidth + mx)];
        }
    }
    for (const Color& c : colors) piece.pixels.push_back(Color32::From(c));
    return piece;
}

}  // namespace jigsaw::test
