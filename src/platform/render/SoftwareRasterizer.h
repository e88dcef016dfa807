// Draws the DrawContext's triangles straight into 32-bit pixels on the CPU, for software renderers.
// SDL's own software geometry path costs tens of nanoseconds a pixel (a full frame of the board took
// 50 ms). Here each texture is kept once in the target's channel order (rows top-first), and a
// texture drawn at half its size or less is kept as a smaller copy instead (each texel the mean of
// the 2 x 2 texels at the centre of its block): sampling every fifth texel of a big piece image
// misses the cache on nearly every pixel. The copies are made
// on first use, made again when the texture's version changes and dropped with the texture.
// Axis-aligned single-coloured quads (nearly every sprite and UI quad) look their texel columns and
// rows up once per quad; other triangles step texture coordinates in fixed point along each row.
// Every copy lists, row by row, its runs of texels that are not fully transparent, so quads skip the
// empty parts of piece images and shadows without reading them. A copy holds its colour texels, its
// alpha alone, or both, each made when a draw first needs it: a quad whose colour does not depend on
// the texels' colour (a black shadow, a white mask) reads only the alpha, a quarter of the memory, and
// a texture drawn only as a shadow keeps only that.
// Transparent texels are skipped, opaque ones stored, partly covered ones blended with SDL's
// equations for the three blend modes; the top-left fill rule keeps the two triangles of a quad
// from overlapping. Sampling is nearest-texel.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawContext.h"

namespace jigsaw {

class SoftwareRasterizer {
public:
    // Where a 32-bit pixel's colour channels sit; the alpha (or unused) byte is the top one.
    struct Layout {
        int redShift = 16;
        int greenShift = 8;
        int blueShift = 0;
        bool hasAlpha = true;
    };
    // Colour channels at bits 0, 8 and 16 in any order, alpha or nothing at 24.
    static bool IsSupported(int redShift, int greenShift, int blueShift, int alphaShift);

    // pitchPixels is the distance between rows in pixels; nothing is drawn until a target is set.
    void SetTarget(std::uint32_t* pixels, int width, int height, int pitchPixels, Layout layout);
    void ClearTarget() { _pixels = nullptr; }
    bool HasTarget() const { return _pixels != nullptr; }
    const std::uint32_t* TargetPixels() const { return _pixels; }
    // Drawing is limited to [x0, x1) x [y0, y1), intersected with the target.
    void SetClip(int x0, int y0, int x1, int y1);
    void ResetClip();

    // Fills the clip rectangle.
    void Fill(Color32 color);
    void DrawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend);
    // Drops the copies of a texture that is gone.
    void Forget(std::uint64_t textureId) { _copies.erase(textureId); }
    size_t CopiedTextureCount() const { return _copies.size(); }

    // Texels in the target's channel order, rows top-first.
    struct Texels {
        const std::uint32_t* pixels = nullptr;  // null: a solid colour
        int width = 1;
        int height = 1;
        bool repeat = false;
        const std::uint32_t* rowRuns = nullptr;  // row y's runs are runs[2 * rowRuns[y] .. 2 * rowRuns[y + 1])
        const std::uint16_t* runs = nullptr;     // [first, end) columns of non-transparent texels
        const std::uint8_t* alpha = nullptr;     // the alpha of every texel alone
        bool white = false;                      // every visible texel is white (masks)
    };

private:
    struct Level {
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        bool hasPixels = false;
        bool hasAlpha = false;
        std::vector<std::uint32_t> pixels;
        std::vector<std::uint32_t> rowRuns;
        std::vector<std::uint16_t> runs;
        std::vector<std::uint8_t> alpha;
        bool white = false;  // known once the pixels are made
    };
    // What a draw reads of a copy.
    enum class Need { Colour, Alpha };

    void DrawTriangle(const Texture2D* texture, const Vertex& a, const Vertex& b, const Vertex& c, BlendMode blend);
    void DrawRect(const Texture2D* texture, float x0, float y0, float x1, float y1, float u0, float u1, float v0,
                  float v1, Color32 color, BlendMode blend);
    // The texture's copy for so many texels a pixel, with what the draw needs made (or remade when
    // the texture changed).
    Texels TexelsFor(const Texture2D& texture, float footprint, Need need);
    // The texture 2^level times smaller, in target order: its colour texels, or its alpha alone.
    void MakePixels(const Texture2D& texture, int level, Level& out) const;
    static void MakeAlpha(const Texture2D& texture, int level, Level& out);
    // The runs of texels that are not transparent, from whichever part exists.
    static void FindRuns(Level& level);
    std::uint32_t Pack(Color32 c) const;

    std::uint32_t* _pixels = nullptr;
    int _width = 0;
    int _height = 0;
    int _pitch = 0;
    Layout _layout;
    int _clipX0 = 0, _clipY0 = 0, _clipX1 = 0, _clipY1 = 0;
    std::unordered_map<std::uint64_t, std::vector<Level>> _copies;
    std::vector<int> _columns;  // scratch of DrawRect, kept between frames
    std::vector<int> _rows;
    std::vector<int> _firstPixel;
};

}  // namespace jigsaw
