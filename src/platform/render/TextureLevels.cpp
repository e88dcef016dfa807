/*
 * Chooses how far a texture is shrunk for a draw and builds the shrunken copy. Footprint measures
 * texels per pixel from the triangles, LevelFor turns that into a power of two, and Get averages
 * blocks of that side into _scratch. A view of a level above 0 points into that buffer, so it must
 * be used or copied before Get is called for another such level.
 */
#include "platform/render/TextureLevels.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture2D.h"

namespace jigsaw {

float TextureLevels::Footprint(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, int width,
                               int height) {
    // Without indices, the vertices themselves are taken three at a time.
    const int corners = indices != nullptr ? indexCount : vertexCount;
    const auto at = [&](int i) -> const Vertex& {
        const int index = indices != nullptr ? indices[i] : i;
        // An index out of range reads the nearest vertex instead of memory past the array; this
        // needs at least one vertex.
        return vertices[std::clamp(index, 0, vertexCount - 1)];
    };
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    float smallest = -1.0f;
    for (int t = 0; t + 2 < corners; t += 3) {
        const Vertex &a = at(t), &b = at(t + 1), &c = at(t + 2);
        const float ex1 = b.x - a.x, ey1 = b.y - a.y, ex2 = c.x - a.x, ey2 = c.y - a.y;
        const float det = ex1 * ey2 - ex2 * ey1;
        // det is twice the signed area, and the gradients below divide by it.
        if (std::fabs(det) < 1e-6f) continue;
        const float du1 = (b.u - a.u) * w, du2 = (c.u - a.u) * w, dv1 = (b.v - a.v) * h, dv2 = (c.v - a.v) * h;
        // Solves the two edges for the texel step per pixel in x and y. A texture 100 texels wide
        // across 50 pixels gives dudx = 2.
        const float dudx = (du1 * ey2 - du2 * ey1) / det, dudy = (du2 * ex1 - du1 * ex2) / det;
        const float dvdx = (dv1 * ey2 - dv2 * ey1) / det, dvdy = (dv2 * ex1 - dv1 * ex2) / det;
        const float f = std::sqrt(std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy));
        if (smallest < 0.0f || f < smallest) smallest = f;
    }
    return smallest < 0.0f ? 1.0f : smallest;
}

int TextureLevels::LevelFor(float footprint, int width, int height) {
    int level = 0;
    // Footprint 5 on 64 x 64 halves to 2.5, then 1.25, giving level 2; a side of 4 stops at level
    // 1.
    while (level < MaxLevel && footprint >= 2.0f && (std::min(width, height) >> (level + 1)) >= 2) {
        footprint *= 0.5f;
        ++level;
    }
    return level;
}

TextureLevels::View TextureLevels::Get(const Texture2D& texture, int level) {
    const int w = texture.Width(), h = texture.Height();
    if (level <= 0) return {texture.Pixels(), w, h};
    const int f = 1 << level, lw = SideAt(w, level), lh = SideAt(h, level);
    _scratch.resize(static_cast<size_t>(lw) * static_cast<size_t>(lh));
    const Color32* src = texture.Pixels();
    for (int ly = 0; ly < lh; ++ly) {
        // Blocks at the far edges are cut short: width 5 at level 1 gives three columns, the last
        // one texel wide.
        const int y0 = ly * f, y1 = std::min(h, y0 + f);
        for (int lx = 0; lx < lw; ++lx) {
            const int x0 = lx * f, x1 = std::min(w, x0 + f);
            // Colour weighted by alpha, so transparent texels lend the mean no colour.
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y) {
                const Color32* row = src + static_cast<size_t>(y) * static_cast<size_t>(w);
                for (int x = x0; x < x1; ++x) {
                    const Color32 c = row[x];
                    r += static_cast<std::uint64_t>(c.r) * c.a;
                    g += static_cast<std::uint64_t>(c.g) * c.a;
                    b += static_cast<std::uint64_t>(c.b) * c.a;
                    a += c.a;
                }
            }
            const auto count = static_cast<std::uint64_t>((x1 - x0) * (y1 - y0));
            Color32 out{};
            // Colour is divided by the alpha sum, alpha by the texel count, both rounded. One
            // opaque red and one clear texel give red 255, alpha 128.
            if (a > 0) {
                out = {static_cast<std::uint8_t>((r + a / 2) / a), static_cast<std::uint8_t>((g + a / 2) / a),
                       static_cast<std::uint8_t>((b + a / 2) / a), static_cast<std::uint8_t>((a + count / 2) / count)};
            }
            _scratch[static_cast<size_t>(ly) * static_cast<size_t>(lw) + static_cast<size_t>(lx)] = out;
        }
    }
    return {_scratch.data(), lw, lh};
}

}  // namespace jigsaw
