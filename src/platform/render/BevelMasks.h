// Outline bevels derived from a texture's alpha, for the "_HiglightColor" / "_ShadowColor" material
// colours. One mask texture per source texture version, made on first use and dropped when the
// renderer reports the source dead (a piece's mask is larger than the piece, so none may outlive its
// board). The mask is twice as wide as the source plus a gutter: the left half holds the lit edge
// (opaque pixels whose top-left neighbours are transparent), the right half the shaded edge
// (bottom-right neighbours transparent); both are white with the edge strength in alpha.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/render/Texture2D.h"

namespace jigsaw {

class BevelMasks {
public:
    // Transparent columns between the two halves, so bilinear sampling never bleeds across.
    static constexpr int Gutter = 2;

    // The mask for source (made now when missing or stale); nullptr for an empty source.
    static const Texture2D* Get(const TexturePtr& source);
    // Bevel depth in pixels used for a texture of this size.
    static int Depth(int width, int height);
    // Builds the mask of source into a new texture (exposed for tests and benchmarks).
    static TexturePtr Build(const Texture2D& source);
    // Drops the mask of a source texture that is gone (the renderer reports dead textures).
    static void Forget(std::uint64_t sourceId);
    static size_t Count();
    static void Clear();
};

}  // namespace jigsaw
