#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/AxisRect.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

namespace {

using Texels = SoftwareRasterizer::Texels;

constexpr int FixedShift = 16;
constexpr double FixedOne = 65536.0;
// Texture coordinates further out than this (in texels) are held there, so fixed point never overflows.
constexpr double CoordinateLimit = 1 << 20;
constexpr std::uint32_t White = 0xFFFFFFFFu;

// a * b / 255, rounded, for bytes.
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128u;
    return (t + (t >> 8)) >> 8;
}

inline int WrapIndex(int i, int size) {
    const int m = i % size;
    return m < 0 ? m + size : m;
}

inline std::uint32_t Byte(std::uint32_t p, int shift) { return (p >> shift) & 0xFFu; }

// Every channel of a packed texel times the same channel of a packed tint, / 255. The channel
// order does not matter as long as both are packed alike.
inline std::uint32_t Modulate(std::uint32_t t, std::uint32_t tint) {
    return Mul255(Byte(t, 0), Byte(tint, 0)) | (Mul255(Byte(t, 8), Byte(tint, 8)) << 8) |
           (Mul255(Byte(t, 16), Byte(tint, 16)) << 16) | (Mul255(t >> 24, tint >> 24) << 24);
}

// A packed source colour (alpha in the top byte) onto a target pixel with SDL's blend equations
// (straight alpha). The alpha blend works on two channels at once with a 0..256 weight.
template <BlendMode B>
inline void Put(std::uint32_t& d, std::uint32_t s, bool hasAlpha) {
    const std::uint32_t sa = s >> 24;
    if (sa == 0) return;
    if constexpr (B == BlendMode::Alpha) {
        if (sa == 255u) {
            d = s;
            return;
        }
        const std::uint32_t w = sa + (sa >> 7), keep = 256u - w;
        const std::uint32_t rb = (((s & 0xFF00FFu) * w + (d & 0xFF00FFu) * keep) >> 8) & 0xFF00FFu;
        const std::uint32_t g = (((s & 0xFF00u) * w + (d & 0xFF00u) * keep) >> 8) & 0xFF00u;
        const std::uint32_t a = hasAlpha ? std::min(255u, sa + (((d >> 24) * keep) >> 8)) : 255u;
        d = rb | g | (a << 24);
    } else if constexpr (B == BlendMode::Additive) {
        std::uint32_t out = d & 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            out |= std::min(255u, Mul255(Byte(s, shift), sa) + Byte(d, shift)) << shift;
        }
        d = out;
    } else {
        std::uint32_t out = d & 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t dc = Byte(d, shift);
            out |= std::min(255u, Mul255(Byte(s, shift), dc) + Mul255(dc, 255u - sa)) << shift;
        }
        d = out;
    }
}

// How a texel is tinted: not at all; by one factor for red, green and blue alike (white, grey or
// black with any alpha: fades, shadows, bevels), two channels at once; or channel by channel.
// Constant: the colour is the tint's whatever the texel's (black tint, or white texels), so only
// the texel's alpha is read.
enum class Tint { None, Uniform, Full, Constant };

template <Tint T>
inline std::uint32_t Tinted(std::uint32_t t, std::uint32_t tint) {
    if constexpr (T == Tint::None) {
        return t;
    } else if constexpr (T == Tint::Uniform) {
        const std::uint32_t k = tint & 0xFFu, w = k + (k >> 7);
        const std::uint32_t rb = (((t & 0xFF00FFu) * w) >> 8) & 0xFF00FFu, g = (((t & 0xFF00u) * w) >> 8) & 0xFF00u;
        return rb | g | (Mul255(t >> 24, tint >> 24) << 24);
    } else {
        return Modulate(t, tint);
    }
}

Tint TintOf(std::uint32_t tint) {
    if (tint == White) return Tint::None;
    const std::uint32_t k = tint & 0xFFu;
    return ((tint >> 8) & 0xFFu) == k && ((tint >> 16) & 0xFFu) == k ? Tint::Uniform : Tint::Full;
}

// --- rectangles: texel columns and rows looked up once per rectangle ---------------------------

struct RectJob {
    std::uint32_t* target;
    int pitch, width, rows;
    const std::uint32_t* texels;  // null: solid
    int texWidth;
    const int* columns;
    const int* texelRows;
    std::uint32_t tint;
    bool hasAlpha;
    const std::uint8_t* alpha;     // the texels' alpha plane (Tint::Constant)
    const std::uint32_t* rowRuns;  // set when the columns only grow: draw the texel runs only
    const std::uint16_t* runs;
    const int* firstPixel;  // per texel column c: the first target pixel whose column is c or more
};

template <BlendMode B, Tint T>
void RectRows(const RectJob& j) {
    const std::uint32_t tint = j.tint, colour = tint & 0xFFFFFFu, tintAlpha = tint >> 24;
    const int* columns = j.columns;
    // The colour of texel c of a row, tinted; alpha 0 means nothing to draw.
    const auto source = [&](const std::uint32_t* row, const std::uint8_t* alphaRow, int c) {
        if constexpr (T == Tint::Constant) {
            return colour | (Mul255(alphaRow[c], tintAlpha) << 24);
        } else {
            return Tinted<T>(row[c], tint);
        }
    };
    for (int y = 0; y < j.rows; ++y) {
        std::uint32_t* out = j.target + static_cast<size_t>(y) * static_cast<size_t>(j.pitch);
        if (j.texelRows == nullptr) {  // solid
            for (int x = 0; x < j.width; ++x) Put<B>(out[x], tint, j.hasAlpha);
            continue;
        }
        const int texelRow = j.texelRows[y];
        const size_t rowStart = static_cast<size_t>(texelRow) * static_cast<size_t>(j.texWidth);
        const std::uint32_t* row = T == Tint::Constant ? nullptr : j.texels + rowStart;
        const std::uint8_t* alphaRow = T == Tint::Constant ? j.alpha + rowStart : nullptr;
        if (j.rowRuns == nullptr) {
            for (int x = 0; x < j.width; ++x) {
                const std::uint32_t s = source(row, alphaRow, columns[x]);
                if ((s >> 24) != 0) Put<B>(out[x], s, j.hasAlpha);
            }
            continue;
        }
        // Columns only grow, so each run of visible texels is one stretch of target pixels.
        for (std::uint32_t r = j.rowRuns[texelRow]; r < j.rowRuns[texelRow + 1]; ++r) {
            const int to = j.firstPixel[j.runs[2 * r + 1]];
            for (int x = j.firstPixel[j.runs[2 * r]]; x < to; ++x) Put<B>(out[x], source(row, alphaRow, columns[x]), j.hasAlpha);
        }
    }
}

using RectFunction = void (*)(const RectJob&);

template <BlendMode B>
RectFunction PickRectTint(Tint tint) {
    switch (tint) {
        case Tint::None: return &RectRows<B, Tint::None>;
        case Tint::Uniform: return &RectRows<B, Tint::Uniform>;
        case Tint::Constant: return &RectRows<B, Tint::Constant>;
        case Tint::Full: break;
    }
    return &RectRows<B, Tint::Full>;
}

RectFunction PickRect(BlendMode blend, Tint tint) {
    switch (blend) {
        case BlendMode::Additive: return PickRectTint<BlendMode::Additive>(tint);
        case BlendMode::Multiply: return PickRectTint<BlendMode::Multiply>(tint);
        case BlendMode::Alpha: break;
    }
    return PickRectTint<BlendMode::Alpha>(tint);
}

// --- triangles: coordinates stepped along each row --------------------------------------------

struct SpanJob {
    std::uint32_t* out;
    int count;
    Texels texels;
    std::int64_t u, v, du, dv;  // texel coordinates from the top-left corner, 16.16 fixed point
    float color[4], step[4];    // colour (0..255, in r g b a) at the unclipped first pixel and its change a pixel
    int skipped;                // pixels clipped off the start of the span
    const SoftwareRasterizer::Layout* layout;
};

inline std::uint32_t PackColor(float r, float g, float b, float a, const SoftwareRasterizer::Layout& l) {
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return (byte(r) << l.redShift) | (byte(g) << l.greenShift) | (byte(b) << l.blueShift) | (byte(a) << 24);
}

template <bool Repeat>
inline std::uint32_t Sample(const Texels& t, std::int64_t u, std::int64_t v) {
    int x = static_cast<int>(u >> FixedShift), y = static_cast<int>(v >> FixedShift);
    if constexpr (Repeat) {
        x = WrapIndex(x, t.width);
        y = WrapIndex(y, t.height);
    } else {
        x = std::clamp(x, 0, t.width - 1);
        y = std::clamp(y, 0, t.height - 1);
    }
    return t.pixels[static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)];
}

template <BlendMode B, bool Gouraud>
void Span(SpanJob j) {
    const SoftwareRasterizer::Layout& l = *j.layout;
    std::uint32_t tint = PackColor(j.color[0], j.color[1], j.color[2], j.color[3], l);
    for (int i = 0; i < j.count; ++i, j.u += j.du, j.v += j.dv) {
        if constexpr (Gouraud) {
            const auto k = static_cast<float>(i + j.skipped);
            tint = PackColor(j.color[0] + j.step[0] * k, j.color[1] + j.step[1] * k, j.color[2] + j.step[2] * k,
                             j.color[3] + j.step[3] * k, l);
        }
        if (j.texels.pixels == nullptr) {
            Put<B>(j.out[i], tint, l.hasAlpha);
            continue;
        }
        const std::uint32_t t = j.texels.repeat ? Sample<true>(j.texels, j.u, j.v) : Sample<false>(j.texels, j.u, j.v);
        if ((t >> 24) != 0) Put<B>(j.out[i], Modulate(t, tint), l.hasAlpha);
    }
}

using SpanFunction = void (*)(SpanJob);

template <BlendMode B>
SpanFunction PickSpanColor(bool gouraud) {
    return gouraud ? &Span<B, true> : &Span<B, false>;
}

SpanFunction PickSpan(BlendMode blend, bool gouraud) {
    switch (blend) {
        case BlendMode::Additive: return PickSpanColor<BlendMode::Additive>(gouraud);
        case BlendMode::Multiply: return PickSpanColor<BlendMode::Multiply>(gouraud);
        case BlendMode::Alpha: break;
    }
    return PickSpanColor<BlendMode::Alpha>(gouraud);
}

// A linear attribute over the triangle: value at v0 and its change per pixel in x and y.
struct Plane {
    float at0, dx, dy;
    float At(float x, float y) const { return at0 + dx * x + dy * y; }
};

// The plane through three values at the vertices; x and y relative to the first vertex.
Plane PlaneOf(float q0, float q1, float q2, float x1, float y1, float x2, float y2, float inverseArea) {
    return {q0, ((q1 - q0) * y2 - (q2 - q0) * y1) * inverseArea, ((q2 - q0) * x1 - (q1 - q0) * x2) * inverseArea};
}

// x where an edge (its end points in sorted order) crosses the row centre yc.
inline float EdgeX(const Vertex& top, const Vertex& bottom, float yc) {
    return top.x + (yc - top.y) * (bottom.x - top.x) / (bottom.y - top.y);
}

inline bool SortsBefore(const Vertex& a, const Vertex& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); }

std::int64_t ToFixed(double texels) {
    return static_cast<std::int64_t>(std::clamp(texels, -CoordinateLimit, CoordinateLimit) * FixedOne);
}

// The smaller copy for a footprint of so many texels a pixel: 2^level <= footprint, while the copy
// keeps at least two texels a side.
int LevelFor(float footprint, int width, int height) {
    constexpr int MaxLevel = 8;
    int level = 0;
    while (level < MaxLevel && footprint >= 2.0f && (std::min(width, height) >> (level + 1)) >= 2) {
        footprint *= 0.5f;
        ++level;
    }
    return level;
}


}  // namespace

bool SoftwareRasterizer::IsSupported(int redShift, int greenShift, int blueShift, int alphaShift) {
    const int mask = (1 << (redShift / 8)) | (1 << (greenShift / 8)) | (1 << (blueShift / 8));
    const bool aligned = redShift % 8 == 0 && greenShift % 8 == 0 && blueShift % 8 == 0;
    return aligned && mask == 0b111 && redShift <= 16 && greenShift <= 16 && blueShift <= 16 &&
           (alphaShift == 24 || alphaShift < 0);
}

void SoftwareRasterizer::SetTarget(std::uint32_t* pixels, int width, int height, int pitchPixels, Layout layout) {
    const bool sameOrder = layout.redShift == _layout.redShift && layout.greenShift == _layout.greenShift &&
                           layout.blueShift == _layout.blueShift;
    if (!sameOrder) _copies.clear();  // packed for another channel order
    _pixels = pixels;
    _width = std::max(0, width);
    _height = std::max(0, height);
    _pitch = pitchPixels;
    _layout = layout;
    ResetClip();
}

void SoftwareRasterizer::SetClip(int x0, int y0, int x1, int y1) {
    _clipX0 = std::clamp(x0, 0, _width);
    _clipY0 = std::clamp(y0, 0, _height);
    _clipX1 = std::clamp(x1, _clipX0, _width);
    _clipY1 = std::clamp(y1, _clipY0, _height);
}

void SoftwareRasterizer::ResetClip() { SetClip(0, 0, _width, _height); }

std::uint32_t SoftwareRasterizer::Pack(Color32 c) const {
    return (static_cast<std::uint32_t>(c.r) << _layout.redShift) | (static_cast<std::uint32_t>(c.g) << _layout.greenShift) |
           (static_cast<std::uint32_t>(c.b) << _layout.blueShift) | (static_cast<std::uint32_t>(c.a) << 24);
}

void SoftwareRasterizer::Fill(Color32 color) {
    if (_pixels == nullptr || _clipX0 >= _clipX1) return;
    const std::uint32_t p = Pack(color);
    for (int y = _clipY0; y < _clipY1; ++y) {
        std::fill_n(_pixels + static_cast<size_t>(y) * static_cast<size_t>(_pitch) + static_cast<size_t>(_clipX0),
                    _clipX1 - _clipX0, p);
    }
}

namespace {

// A copy's size at a level: 2^level times smaller, rounded up.
int LevelSize(int size, int level) { return (size + (1 << level) - 1) >> level; }

// The centre 2 x 2 texels of a block (the whole block when it is 2 x 2; reading every texel of
// larger blocks made the first frame of a board slow), rows counted from the top.
template <typename Visit>
void VisitBlockCentre(const Color32* src, int w, int h, int f, int x, int y, Visit visit) {
    const int cx = std::min(w - 1, x * f + f / 2 - 1), cy = std::min(h - 1, y * f + f / 2 - 1);
    for (const int sy : {cy, std::min(h - 1, cy + 1)}) {
        const Color32* line = src + static_cast<size_t>(h - 1 - sy) * static_cast<size_t>(w);
        for (const int sx : {cx, std::min(w - 1, cx + 1)}) visit(line[sx]);
    }
}

}  // namespace

void SoftwareRasterizer::MakePixels(const Texture2D& texture, int level, Level& out) const {
    const int f = 1 << level, w = texture.Width(), h = texture.Height();
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    const Color32* src = texture.Pixels();
    out.white = true;
    for (int y = 0; y < out.height; ++y) {
        std::uint32_t* row = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        // Texture2D rows run bottom-first; the copy's run top-first like the target's.
        const Color32* line = src + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w);
        for (int x = 0; x < out.width; ++x) {
            Color32 texel = f == 1 ? line[x] : Color32{};
            if (f != 1) {
                // The block's mean, colours weighted by alpha so transparent texels do not darken edges.
                std::uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
                VisitBlockCentre(src, w, h, f, x, y, [&](Color32 t) {
                    r += t.r * t.a;
                    g += t.g * t.a;
                    b += t.b * t.a;
                    a += t.a;
                    ++n;
                });
                if (a != 0) {
                    const float inverse = 1.0f / static_cast<float>(a);
                    const auto mean = [inverse](std::uint32_t sum) {
                        return static_cast<std::uint8_t>(std::min(255.0f, static_cast<float>(sum) * inverse + 0.5f));
                    };
                    texel = {mean(r), mean(g), mean(b), static_cast<std::uint8_t>((a + n / 2) / n)};
                }
            }
            const std::uint32_t packed = texel.a == 0 && f != 1 ? 0u : Pack(texel);
            row[x] = packed;
            out.white = out.white && ((packed >> 24) == 0 || (packed & 0xFFFFFFu) == 0xFFFFFFu);
        }
    }
    out.hasPixels = true;
}

void SoftwareRasterizer::MakeAlpha(const Texture2D& texture, int level, Level& out) {
    const int f = 1 << level, w = texture.Width(), h = texture.Height();
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    const Color32* src = texture.Pixels();
    for (int y = 0; y < out.height; ++y) {
        std::uint8_t* row = out.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        const Color32* line = src + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w);
        for (int x = 0; x < out.width; ++x) {
            if (f == 1) {
                row[x] = line[x].a;
                continue;
            }
            std::uint32_t a = 0, n = 0;
            VisitBlockCentre(src, w, h, f, x, y, [&](Color32 t) {
                a += t.a;
                ++n;
            });
            row[x] = static_cast<std::uint8_t>((a + n / 2) / n);  // as the colour copy's alpha
        }
    }
    out.hasAlpha = true;
}

void SoftwareRasterizer::FindRuns(Level& level) {
    level.rowRuns.assign(static_cast<size_t>(level.height) + 1, 0u);
    level.runs.clear();
    if (level.width > 0xFFFF) {  // too wide for the run list; drawn texel by texel instead
        level.rowRuns.clear();
        return;
    }
    const auto visible = [&level](size_t i) {
        return level.hasAlpha ? level.alpha[i] != 0 : (level.pixels[i] >> 24) != 0;
    };
    for (int y = 0; y < level.height; ++y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(level.width);
        for (int x = 0; x < level.width;) {
            while (x < level.width && !visible(row + static_cast<size_t>(x))) ++x;
            if (x == level.width) break;
            const int first = x;
            while (x < level.width && visible(row + static_cast<size_t>(x))) ++x;
            level.runs.push_back(static_cast<std::uint16_t>(first));
            level.runs.push_back(static_cast<std::uint16_t>(x));
        }
        level.rowRuns[static_cast<size_t>(y) + 1] = static_cast<std::uint32_t>(level.runs.size() / 2);
    }
}

SoftwareRasterizer::Texels SoftwareRasterizer::TexelsFor(const Texture2D& texture, float footprint, Need need) {
    const int level = LevelFor(footprint, texture.Width(), texture.Height());
    std::vector<Level>& levels = _copies[texture.Id()];
    if (static_cast<int>(levels.size()) <= level) levels.resize(static_cast<size_t>(level) + 1);
    Level& copy = levels[static_cast<size_t>(level)];
    if (copy.width == 0 || copy.version != texture.Version()) {
        // Its death is then reported, so the copies go with it.
        texture.MarkHeldByRenderer();
        copy.version = texture.Version();
        copy.width = LevelSize(texture.Width(), level);
        copy.height = LevelSize(texture.Height(), level);
        copy.hasPixels = copy.hasAlpha = false;
        copy.white = false;
        std::vector<std::uint32_t>().swap(copy.pixels);
        std::vector<std::uint8_t>().swap(copy.alpha);
    }
    const bool fresh = !copy.hasPixels && !copy.hasAlpha;
    if (need == Need::Colour && !copy.hasPixels) MakePixels(texture, level, copy);
    if (need == Need::Alpha && !copy.hasAlpha) MakeAlpha(texture, level, copy);
    if (fresh) FindRuns(copy);
    return {copy.hasPixels ? copy.pixels.data() : nullptr, copy.width, copy.height,
            texture.WrapMode() != TextureWrapMode::Clamp, copy.rowRuns.empty() ? nullptr : copy.rowRuns.data(),
            copy.runs.data(), copy.hasAlpha ? copy.alpha.data() : nullptr, copy.hasPixels && copy.white};
}

void SoftwareRasterizer::DrawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                                       const int* indices, int indexCount, BlendMode blend) {
    if (_pixels == nullptr || vertices == nullptr || vertexCount <= 0 || _clipX0 >= _clipX1 || _clipY0 >= _clipY1) return;
    if (texture != nullptr && (texture->Width() <= 0 || texture->Height() <= 0 || texture->Pixels() == nullptr)) return;
    const int count = indices != nullptr ? indexCount : vertexCount;
    int tri[6];
    for (int i = 0; i + 2 < count; i += 3) {
        bool valid = true;
        const int take = i + 5 < count ? 6 : 3;
        for (int k = 0; k < take; ++k) {
            tri[k] = indices != nullptr ? indices[i + k] : i + k;
            valid = valid && (k >= 3 || (tri[k] >= 0 && tri[k] < vertexCount));
        }
        if (!valid) continue;
        if (take == 6 && tri[3] >= 0 && tri[3] < vertexCount && tri[4] >= 0 && tri[4] < vertexCount && tri[5] >= 0 &&
            tri[5] < vertexCount) {
            AxisRect rect;
            if (AxisRect::Find(vertices, tri, rect)) {
                DrawRect(texture, rect.x0, rect.y0, rect.x1, rect.y1, rect.u0, rect.u1, rect.v0, rect.v1, rect.color, blend);
                i += 3;
                continue;
            }
        }
        DrawTriangle(texture, vertices[tri[0]], vertices[tri[1]], vertices[tri[2]], blend);
    }
}

void SoftwareRasterizer::DrawRect(const Texture2D* texture, float x0, float y0, float x1, float y1, float u0, float u1,
                                  float v0, float v1, Color32 color, BlendMode blend) {
    // Pixel centres inside [x0, x1) x [y0, y1), as the two triangles would cover them.
    const int xs = std::max(_clipX0, static_cast<int>(std::ceil(x0 - 0.5f)));
    const int xe = std::min(_clipX1, static_cast<int>(std::ceil(x1 - 0.5f)));
    const int ys = std::max(_clipY0, static_cast<int>(std::ceil(y0 - 0.5f)));
    const int ye = std::min(_clipY1, static_cast<int>(std::ceil(y1 - 0.5f)));
    if (xs >= xe || ys >= ye || color.a == 0) return;
    Tint tint = Tint::Full;
    RectJob job{_pixels + static_cast<size_t>(ys) * static_cast<size_t>(_pitch) + static_cast<size_t>(xs),
                _pitch, xe - xs, ye - ys, nullptr, 1, nullptr, nullptr, Pack(color), _layout.hasAlpha, nullptr, nullptr, nullptr, nullptr};
    if (texture != nullptr) {
        const float footprint = std::max(std::fabs((u1 - u0) * static_cast<float>(texture->Width()) / (x1 - x0)),
                                         std::fabs((v1 - v0) * static_cast<float>(texture->Height()) / (y1 - y0)));
        // A black tint, or white texels, make the colour the tint's: only the alpha is read.
        tint = TintOf(job.tint);
        const bool black = tint != Tint::None && (job.tint & 0xFFFFFFu) == 0u;
        Texels t = TexelsFor(*texture, footprint, black ? Need::Alpha : Need::Colour);
        if (black || (tint != Tint::None && t.white)) {
            if (t.alpha == nullptr) t = TexelsFor(*texture, footprint, Need::Alpha);
            tint = Tint::Constant;
        }
        _columns.resize(static_cast<size_t>(job.width));
        _rows.resize(static_cast<size_t>(job.rows));
        const double du = (u1 - u0) / (x1 - x0) * t.width, dv = (v1 - v0) / (y1 - y0) * t.height;
        const auto texel = [&](double at, int size) {
            const int i = static_cast<int>(std::floor(std::clamp(at, -CoordinateLimit, CoordinateLimit)));
            return t.repeat ? WrapIndex(i, size) : std::clamp(i, 0, size - 1);
        };
        for (int x = 0; x < job.width; ++x) {
            _columns[static_cast<size_t>(x)] = texel(u0 * t.width + (xs + x + 0.5 - x0) * du, t.width);
        }
        for (int y = 0; y < job.rows; ++y) {
            _rows[static_cast<size_t>(y)] = texel(v0 * t.height + (ys + y + 0.5 - y0) * dv, t.height);
        }
        job.texels = t.pixels;
        job.texWidth = t.width;
        job.columns = _columns.data();
        job.texelRows = _rows.data();
        job.alpha = t.alpha;
        if (!t.repeat && t.rowRuns != nullptr && u1 > u0) {
            job.rowRuns = t.rowRuns;
            job.runs = t.runs;
            _firstPixel.resize(static_cast<size_t>(t.width) + 1);
            int x = 0;
            for (int c = 0; c <= t.width; ++c) {
                while (x < job.width && _columns[static_cast<size_t>(x)] < c) ++x;
                _firstPixel[static_cast<size_t>(c)] = x;
            }
            job.firstPixel = _firstPixel.data();
        }
    }
    PickRect(blend, tint)(job);
}

void SoftwareRasterizer::DrawTriangle(const Texture2D* texture, const Vertex& a, const Vertex& b, const Vertex& c,
                                      BlendMode blend) {
    // Sorted top to bottom (then left to right), so an edge shared by two triangles is computed from
    // the same end points in the same order and both agree on every crossing.
    const Vertex* v0 = &a;
    const Vertex* v1 = &b;
    const Vertex* v2 = &c;
    if (SortsBefore(*v1, *v0)) std::swap(v0, v1);
    if (SortsBefore(*v2, *v1)) std::swap(v1, v2);
    if (SortsBefore(*v1, *v0)) std::swap(v0, v1);
    const float x1 = v1->x - v0->x, y1 = v1->y - v0->y, x2 = v2->x - v0->x, y2 = v2->y - v0->y;
    const float area = x1 * y2 - x2 * y1;
    if (!(std::fabs(area) > 1e-6f)) return;  // degenerate (or not a number)
    const float inverseArea = 1.0f / area;

    // Pixel centres (x + 0.5, y + 0.5) inside [top, bottom) and [left, right) are covered.
    const int yStart = std::max(_clipY0, static_cast<int>(std::ceil(v0->y - 0.5f)));
    const int yEnd = std::min(_clipY1, static_cast<int>(std::ceil(v2->y - 0.5f)));
    if (yStart >= yEnd) return;
    const bool middleOnLeft = area < 0.0f;

    SpanJob job{};
    job.layout = &_layout;
    if (texture != nullptr) {
        // Texels of the full-size texture one pixel step covers, the larger of the two directions.
        const auto tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        const Plane fu = PlaneOf(v0->u * tw, v1->u * tw, v2->u * tw, x1, y1, x2, y2, inverseArea);
        const Plane fv = PlaneOf(v0->v * th, v1->v * th, v2->v * th, x1, y1, x2, y2, inverseArea);
        const float footprint = std::sqrt(std::max(fu.dx * fu.dx + fv.dx * fv.dx, fu.dy * fu.dy + fv.dy * fv.dy));
        job.texels = TexelsFor(*texture, footprint, Need::Colour);
    }
    const auto sw = static_cast<float>(job.texels.width), sh = static_cast<float>(job.texels.height);
    const Plane u = PlaneOf(v0->u * sw, v1->u * sw, v2->u * sw, x1, y1, x2, y2, inverseArea);
    const Plane v = PlaneOf(v0->v * sh, v1->v * sh, v2->v * sh, x1, y1, x2, y2, inverseArea);
    const bool gouraud = !(a.color == b.color && b.color == c.color);
    const auto channel = [](const Vertex& w, int k) {
        return static_cast<float>(k == 0 ? w.color.r : k == 1 ? w.color.g : k == 2 ? w.color.b : w.color.a);
    };
    Plane colors[4];
    for (int k = 0; k < 4; ++k) {
        colors[k] = gouraud ? PlaneOf(channel(*v0, k), channel(*v1, k), channel(*v2, k), x1, y1, x2, y2, inverseArea)
                            : Plane{channel(*v0, k), 0.0f, 0.0f};
    }
    const SpanFunction span = PickSpan(blend, gouraud);
    job.du = ToFixed(u.dx);
    job.dv = ToFixed(v.dx);
    for (int k = 0; k < 4; ++k) job.step[k] = colors[k].dx;

    for (int y = yStart; y < yEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float longX = EdgeX(*v0, *v2, yc);
        const float shortX = yc < v1->y ? EdgeX(*v0, *v1, yc) : EdgeX(*v1, *v2, yc);
        const float left = middleOnLeft ? shortX : longX, right = middleOnLeft ? longX : shortX;
        // Values start at the unclipped first pixel and step from there, so a clipped redraw of part
        // of the triangle gives exactly the pixels a whole one does.
        const int xFirst = static_cast<int>(std::ceil(left - 0.5f));
        const int xStart = std::max(_clipX0, xFirst);
        const int xEnd = std::min(_clipX1, static_cast<int>(std::ceil(right - 0.5f)));
        if (xStart >= xEnd) continue;
        const float px = static_cast<float>(xFirst) + 0.5f - v0->x, py = yc - v0->y;
        job.out = _pixels + static_cast<size_t>(y) * static_cast<size_t>(_pitch) + static_cast<size_t>(xStart);
        job.count = xEnd - xStart;
        job.skipped = xStart - xFirst;
        job.u = ToFixed(u.At(px, py)) + job.du * job.skipped;
        job.v = ToFixed(v.At(px, py)) + job.dv * job.skipped;
        for (int k = 0; k < 4; ++k) job.color[k] = colors[k].At(px, py);
        span(job);
    }
}

}  // namespace jigsaw
