// Smaller copies of a texture for the GPU path, which has no mipmaps through SDL_Renderer: a texture
// drawn at half its size or less is uploaded 2^level times smaller (each texel the alpha-weighted mean
// of its block), so bilinear sampling reads every texel under a pixel instead of skipping most of them
// (a shimmering, sparkly picture), and far fewer texels go to the GPU. The level is chosen as the
// CPU rasteriser chooses its copies, so both paths filter alike.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/DrawContext.h"

namespace jigsaw {

class Texture2D;

class TextureLevels {
public:
    static constexpr int MaxLevel = 8;

    // Texels per target pixel (along the axis that has more) of the triangle of a draw drawn largest:
    // the copy must serve every part, such as the stretched middle of a sliced image whose corners
    // are drawn small. 1 when every triangle is degenerate.
    static float Footprint(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, int width,
                           int height);
    // 2^level <= footprint, while the copy keeps at least two texels a side.
    static int LevelFor(float footprint, int width, int height);
    // One key per texture and level, for caches of uploaded copies.
    static std::uint64_t Key(std::uint64_t textureId, int level) {
        return textureId * (MaxLevel + 1) + static_cast<std::uint64_t>(level);
    }
    // Side of a level: the block count, the last block cut short.
    static int SideAt(int side, int level) { return (side + (1 << level) - 1) >> level; }

    struct View {  // rows bottom-first, straight alpha, as in Texture2D
        const Color32* pixels = nullptr;
        int width = 0;
        int height = 0;
    };
    // The texture's texels at a level; level 0 is the texture itself, others are made into a buffer
    // that the next call reuses.
    View Get(const Texture2D& texture, int level);

private:
    std::vector<Color32> _scratch;
};

}  // namespace jigsaw
