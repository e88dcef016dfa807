#include "board/PieceMask.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace jigsaw {

namespace {

static_assert(sizeof(Color32) == 4 && std::endian::native == std::endian::little);
constexpr std::uint32_t ColourBits = 0x00FFFFFFu;

inline std::uint32_t Load(const Color32* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void Store(Color32* p, std::uint32_t v) { std::memcpy(static_cast<void*>(p), &v, 4); }

// The alpha PuzzleElement::ApplyMask gives a pixel under a mask factor in [0, 1].
inline std::uint32_t Blend(std::uint32_t p, float factor) {
    const auto a = static_cast<std::uint8_t>(static_cast<float>(p >> 24) * factor + 0.5f);
    return (p & ColourBits) | (static_cast<std::uint32_t>(a) << 24);
}

void ClearInPlace(Color32* pixels, int n) {
    for (int i = 0; i < n; ++i) Store(pixels + i, Load(pixels + i) & ColourBits);
}

void BlendInPlace(Color32* __restrict pixels, const float* __restrict factors, int n) {
    for (int i = 0; i < n; ++i) Store(pixels + i, Blend(Load(pixels + i), factors[i]));
}

}  // namespace

KnobAlpha KnobAlpha::From(std::span<const Color32> pixels, std::span<const Color32> rotatedPixels, int w, int h) {
    KnobAlpha knob;
    knob.width = w;
    knob.height = h;
    knob.upright.reserve(pixels.size());
    knob.rotated.reserve(rotatedPixels.size());
    for (const Color32& c : pixels) knob.upright.push_back(static_cast<float>(c.a) / 255.0f);
    for (const Color32& c : rotatedPixels) knob.rotated.push_back(static_cast<float>(c.a) / 255.0f);
    if (w > 0 && h > 0 && knob.upright.size() == static_cast<size_t>(w) * static_cast<size_t>(h) &&
        knob.rotated.size() == knob.upright.size()) {
        knob.uprightRuns.Build(knob.upright, w, h);
        knob.rotatedRuns.Build(knob.rotated, h, w);
    }
    return knob;
}

void KnobAlpha::RowRuns::Build(const std::vector<float>& alpha, int width, int height) {
    runs.clear();
    first.assign(static_cast<size_t>(height) + 1, 0);
    for (int y = 0; y < height; ++y) {
        first[static_cast<size_t>(y)] = static_cast<int>(runs.size());
        for (int x = 0; x < width; ++x) {
            const float a = alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            const std::uint8_t level = a == 0.0f ? 0 : a == 1.0f ? 1 : Partial;
            if (static_cast<int>(runs.size()) > first[static_cast<size_t>(y)] && runs.back().level == level) {
                runs.back().end = x + 1;
            } else {
                runs.push_back({x, x + 1, level});
            }
        }
    }
    first[static_cast<size_t>(height)] = static_cast<int>(runs.size());
}

// One side's rectangle of mask cells, filled from the template as PuzzleElement does: a knob overwrites,
// a socket carves; reversed reads the template from its last pixel (turned by 180 degrees).
struct PieceMask::SideRect {
    int x0, x1, y0, y1;
    const float* alpha;
    const KnobAlpha::RowRuns* runs;
    int count;
    bool reversed;
    bool knob;

    bool HasRow(int my) const { return my >= y0 && my < y1; }
    float Apply(float value, int mx, int my) const {
        int i = (my - y0) * (x1 - x0) + (mx - x0);
        if (reversed) i = count - 1 - i;
        return knob ? alpha[i] : value * (1.0f - alpha[i]);
    }
};

void PieceMask::Build(int top, int left, int bottom, int right, int B, const KnobAlpha& knob, int W, int H) {
    const int w = knob.width, h = knob.height;
    const int T = top == 1 ? h : 0;
    const int L = left == 1 ? h : 0;
    _maskWidth = B + L + (right == 1 ? h : 0);
    _maskHeight = B + T + (bottom == 1 ? h : 0);
    _width = std::max(0, W);
    _height = std::max(0, H);
    _rows.clear();
    _spans.clear();
    _factors.clear();
    _maskColumn.clear();
    _imageColumn.clear();
    _hasPlainRow = {};
    if (_width == 0 || _height == 0 || _maskWidth <= 0 || _maskHeight <= 0) return;

    // The side order and rectangles of PuzzleElement's constructor; a template that does not fill its
    // rectangle exactly is skipped there and here.
    std::array<SideRect, 4> rects{};
    int count = 0;
    const int q = (B - w) / 2;
    const int sideY = _maskHeight - B - T + q;
    const int area = w * h;
    const bool usable = w > 0 && h > 0 && knob.upright.size() == static_cast<size_t>(area) &&
                        knob.rotated.size() == static_cast<size_t>(area);
    auto add = [&](int side, int x0, int x1, int y0, int y1, const std::vector<float>& source,
                   const KnobAlpha::RowRuns& runs, bool reversed) {
        if (side != 0 && usable) rects[count++] = {x0, x1, y0, y1, source.data(), &runs, area, reversed, side > 0};
    };
    add(top, L + q, L + q + w, _maskHeight - h, _maskHeight, knob.upright, knob.uprightRuns, top < 0);
    add(bottom, L + q, L + q + w, 0, h, knob.upright, knob.uprightRuns, bottom > 0);
    add(left, 0, h, sideY, sideY + w, knob.rotated, knob.rotatedRuns, left < 0);
    add(right, _maskWidth - h, _maskWidth, sideY, sideY + w, knob.rotated, knob.rotatedRuns, right > 0);

    _maskColumn.resize(static_cast<size_t>(_width));
    for (int x = 0; x < _width; ++x) {
        _maskColumn[static_cast<size_t>(x)] = static_cast<int>(static_cast<long long>(x) * _maskWidth / _width);
    }
    // The inverse, so that rows map mask columns to image columns without dividing.
    _imageColumn.resize(static_cast<size_t>(_maskWidth) + 1);
    const long long Wl = _width, M = _maskWidth;
    for (int m = 0; m <= _maskWidth; ++m) {
        _imageColumn[static_cast<size_t>(m)] = static_cast<int>((m * Wl + M - 1) / M);
    }
    _rows.reserve(static_cast<size_t>(_height));
    int previous = -1;
    for (int y = 0; y < _height; ++y) {
        const int my = static_cast<int>(static_cast<long long>(y) * _maskHeight / _height);
        // Image rows over the same mask row (pieces larger than their mask) share its spans.
        if (my == previous) {
            _rows.push_back(_rows.back());
            continue;
        }
        previous = my;
        BuildRow(my, std::span<const SideRect>(rects.data(), static_cast<size_t>(count)), B, L, T);
    }
}

void PieceMask::BuildRow(int my, std::span<const SideRect> rects, int B, int L, int T) {
    const bool cellRow = my >= _maskHeight - T - B && my <= _maskHeight - 1 - T;
    std::array<const SideRect*, 4> crossing{};
    int crossingCount = 0;
    for (const SideRect& r : rects) {
        if (r.HasRow(my)) crossing[static_cast<size_t>(crossingCount++)] = &r;
    }
    const size_t plain = cellRow ? 1 : 0;
    if (crossingCount == 0 && _hasPlainRow[plain]) {
        _rows.push_back(_plainRow[plain]);
        return;
    }
    // Mask columns where the value may change: the cell square's edges and the edges of every side
    // rectangle crossing this row. Between two of them a segment is wholly inside or outside each.
    std::array<int, 12> cuts{};
    int n = 0;
    cuts[static_cast<size_t>(n++)] = 0;
    cuts[static_cast<size_t>(n++)] = _maskWidth;
    if (cellRow) {
        cuts[static_cast<size_t>(n++)] = L;
        cuts[static_cast<size_t>(n++)] = L + B;
    }
    for (int k = 0; k < crossingCount; ++k) {
        cuts[static_cast<size_t>(n++)] = std::clamp(crossing[static_cast<size_t>(k)]->x0, 0, _maskWidth);
        cuts[static_cast<size_t>(n++)] = std::clamp(crossing[static_cast<size_t>(k)]->x1, 0, _maskWidth);
    }
    // A dozen values at most: insertion sort, dropping repeats.
    int sorted = 0;
    for (int i = 0; i < n; ++i) {
        const int v = cuts[static_cast<size_t>(i)];
        int j = sorted;
        while (j > 0 && cuts[static_cast<size_t>(j - 1)] > v) --j;
        if (j > 0 && cuts[static_cast<size_t>(j - 1)] == v) continue;
        for (int k = sorted; k > j; --k) cuts[static_cast<size_t>(k)] = cuts[static_cast<size_t>(k - 1)];
        cuts[static_cast<size_t>(j)] = v;
        ++sorted;
    }
    n = sorted;

    _rows.push_back({static_cast<int>(_spans.size()), 0});
    for (int i = 0; i + 1 < n; ++i) {
        const int a = cuts[static_cast<size_t>(i)], b = cuts[static_cast<size_t>(i + 1)];
        const int xa = ImageColumn(a), xb = ImageColumn(b);
        if (xa >= xb) continue;
        const float base = cellRow && a >= L && b <= L + B ? 1.0f : 0.0f;
        std::array<const SideRect*, 4> over{};
        int overCount = 0;
        for (int k = 0; k < crossingCount; ++k) {
            const SideRect* r = crossing[static_cast<size_t>(k)];
            if (r->x0 <= a && b <= r->x1) over[static_cast<size_t>(overCount++)] = r;
        }
        if (overCount == 0) {
            Append(base == 1.0f ? Kind::Copy : Kind::Clear, xa, xb - xa, 0.0f);
        } else if (overCount == 1) {
            AppendSide(*over[0], my, a, b, base);
        } else {
            // Sides overlapping (a template spanning the whole side): value by value, in side order.
            AppendEach(std::span<const SideRect* const>(over.data(), static_cast<size_t>(overCount)), my, xa, xb, base);
        }
    }
    _rows.back().count = static_cast<int>(_spans.size()) - _rows.back().first;
    if (crossingCount == 0) {
        _plainRow[plain] = _rows.back();
        _hasPlainRow[plain] = true;
    }
}

int PieceMask::ImageColumn(int maskColumn) const { return _imageColumn[static_cast<size_t>(maskColumn)]; }

// Mask columns [a, b) of one side's rectangle, run by run of the template row they read: a run of
// factor 0 or 1 becomes one span, only partial runs are read pixel by pixel.
void PieceMask::AppendSide(const SideRect& rect, int my, int a, int b, float base) {
    const int rw = rect.x1 - rect.x0, rh = rect.y1 - rect.y0;
    const int ry = my - rect.y0;
    const int sourceRow = rect.reversed ? rh - 1 - ry : ry;
    const KnobAlpha::RowRuns& rows = *rect.runs;
    const int first = rows.first[static_cast<size_t>(sourceRow)], last = rows.first[static_cast<size_t>(sourceRow) + 1];
    const int count = last - first;
    for (int j = 0; j < count; ++j) {
        // A reversed rectangle reads its template row backwards.
        const KnobAlpha::Run& run = rows.runs[static_cast<size_t>(rect.reversed ? last - 1 - j : first + j)];
        const int c0 = rect.reversed ? rw - run.end : run.begin;
        const int c1 = rect.reversed ? rw - run.begin : run.end;
        const int xa = ImageColumn(std::max(a, rect.x0 + c0)), xb = ImageColumn(std::min(b, rect.x0 + c1));
        if (xa >= xb) continue;
        if (run.level == KnobAlpha::Partial) {
            const SideRect* one = &rect;
            AppendEach(std::span<const SideRect* const>(&one, 1), my, xa, xb, base);
            continue;
        }
        // A knob takes the template's value; a socket keeps base x (1 - value), which is exact at 0 and 1.
        const float v = rect.knob ? static_cast<float>(run.level) : base * (1.0f - static_cast<float>(run.level));
        Append(v == 1.0f ? Kind::Copy : Kind::Clear, xa, xb - xa, 0.0f);
    }
}

void PieceMask::AppendEach(std::span<const SideRect* const> over, int my, int xa, int xb, float base) {
    for (int x = xa; x < xb; ++x) {
        const int mx = _maskColumn[static_cast<size_t>(x)];
        float v = base;
        for (const SideRect* r : over) v = r->Apply(v, mx, my);
        Append(v == 1.0f ? Kind::Copy : v == 0.0f ? Kind::Clear : Kind::Blend, x, 1, v);
    }
}

void PieceMask::Append(Kind kind, int x, int count, float factor) {
    // Copied pixels need no span: the cut copies every row whole first.
    if (kind == Kind::Copy) return;
    const bool joins = static_cast<int>(_spans.size()) > _rows.back().first && _spans.back().kind == kind &&
                       _spans.back().start + _spans.back().length == x;
    if (kind == Kind::Blend) _factors.push_back(factor);
    if (joins) {
        _spans.back().length += count;
        return;
    }
    const int first = kind == Kind::Blend ? static_cast<int>(_factors.size()) - 1 : 0;
    _spans.push_back({x, count, kind, first});
}

void PieceMask::Cut(const Texture2D& picture, int blockLeft, int blockBottom, Texture2D& image) const {
    const int pw = picture.Width(), ph = picture.Height();
    if (_rows.empty() || pw <= 0 || ph <= 0 || image.Width() != _width || image.Height() != _height) {
        image.Fill({});  // nothing to cut: transparent, whatever storage the image started on
        image.Apply();
        return;
    }
    const Color32* source = picture.Pixels();
    Color32* out = image.Pixels();
    for (int y = 0; y < _height; ++y) {
        const int sy = std::clamp(blockBottom + y, 0, ph - 1);
        CutRow(source + static_cast<size_t>(sy) * static_cast<size_t>(pw), pw, blockLeft,
               _rows[static_cast<size_t>(y)], out + static_cast<size_t>(y) * static_cast<size_t>(_width));
    }
    image.Apply();
}

void PieceMask::CutRow(const Color32* pictureRow, int pictureWidth, int blockLeft, const Row& row,
                       Color32* out) const {
    // The row as it is, in one copy; the few columns a rounding puts past the picture's edge read the
    // edge pixel.
    const int ia = std::clamp(-blockLeft, 0, _width);
    const int ib = std::clamp(pictureWidth - blockLeft, ia, _width);
    for (int x = 0; x < ia; ++x) out[x] = pictureRow[0];
    if (ib > ia) {
        std::memcpy(static_cast<void*>(out + ia), pictureRow + blockLeft + ia,
                    static_cast<size_t>(ib - ia) * sizeof(Color32));
    }
    for (int x = ib; x < _width; ++x) out[x] = pictureRow[pictureWidth - 1];
    // Then only what the mask changes, while the row is still in cache.
    for (int k = row.first; k < row.first + row.count; ++k) {
        const Span& s = _spans[static_cast<size_t>(k)];
        if (s.kind == Kind::Clear) ClearInPlace(out + s.start, s.length);
        else BlendInPlace(out + s.start, _factors.data() + s.factor, s.length);
    }
}

PieceMask::Census PieceMask::Count() const {
    Census census;
    for (const Row& row : _rows) {
        for (int k = row.first; k < row.first + row.count; ++k) {
            const Span& s = _spans[static_cast<size_t>(k)];
            (s.kind == Kind::Clear ? census.cleared : census.blended) += s.length;
        }
    }
    census.copied = static_cast<long long>(_width) * _height - census.cleared - census.blended;
    return census;
}

}  // namespace jigsaw
