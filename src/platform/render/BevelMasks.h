// Outline bevels derived from a texture's alpha, for the "_HiglightColor" / "_ShadowColor" material
// colours, and drop shadows, for "_DropShadowColor" / "_DropShadowOffset". The lit edge is where
// opaque pixels have transparent top-left neighbours, the shaded edge where their bottom-right
// neighbours are transparent. Bevel and shadow are baked into a copy of the source (the shadow, the
// source over it, then both edges alpha-blended over that), so a piece is drawn, and blended into
// the frame, once. One baked copy per source texture, made when missing, stale
// (new version) or asked for in other colours, and dropped when the renderer reports the source dead
// (none may outlive its board). Prepare them while the board is built, so the first frames do not.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/render/Texture2D.h"

namespace jigsaw {

class WorkerPool;

class BevelMasks {
public:
    // Transparent columns between the two halves, so bilinear sampling never bleeds across.
    static constexpr int Gutter = 2;

    // What is baked around a source image: its bevel's colours and a drop shadow, a soft copy of its
    // outline in the shadow's colour, shifted and blurred by so many texels (y up), under the image.
    struct Look {
        Color32 lit{};
        Color32 shaded{};
        Color32 shadow{};  // alpha 0: no shadow
        int shadowX = 0;
        int shadowY = 0;
        int shadowBlur = 0;
        bool operator==(const Look&) const = default;
        bool HasShadow() const { return shadow.a != 0; }
    };
    // Texels the baked copy adds on each side of the source (room for the shadow).
    struct Padding {
        int left = 0, right = 0, bottom = 0, top = 0;
    };
    struct Baked {
        const Texture2D* texture = nullptr;
        Padding padding;
    };

    // The source with this look baked in (made now when missing or stale); no texture for an empty
    // source.
    static Baked Get(const TexturePtr& source, const Look& look);
    // Makes the baked copy ahead of the first frame that draws it.
    static void Prepare(const TexturePtr& source, const Look& look) { Get(source, look); }
    struct Job {
        TexturePtr source;
        Look look;
    };
    // Makes many baked copies at once (a board's pieces), on the pool's threads when one is given; the
    // calling thread waits for them and alone touches the cache.
    static void PrepareAll(const std::vector<Job>& jobs, WorkerPool* workers);
    // Bevel depth in pixels used for a texture of this size.
    static int Depth(int width, int height);
    static Padding PaddingFor(const Look& look);
    // The two edges as a mask twice as wide as the source plus a gutter: the lit edge in the left
    // half, the shaded one in the right, white with the edge strength in alpha (for tests).
    static TexturePtr Build(const Texture2D& source);
    // The shadow, then the source, then both edges alpha-blended over it, as separate draws would
    // leave them (exposed for tests and benchmarks); PaddingFor(look) texels larger on each side.
    static TexturePtr Bake(const Texture2D& source, const Look& look);
    // Drops the baked copy of a source texture that is gone (the renderer reports dead textures).
    static void Forget(std::uint64_t sourceId);
    static size_t Count();
    static void Clear();
};

}  // namespace jigsaw
