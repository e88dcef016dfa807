#include "board/PuzzleElement.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace jigsaw {

namespace {

// Byte alpha as a float channel, exactly a / 255.
float AlphaOf(std::uint8_t a) {
    static const auto table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
        return t;
    }();
    return table[a];
}

// Mask factors lie in [0, 1], so the product stays within a byte.
inline std::uint8_t MaskAlpha(std::uint8_t alpha, float factor) {
    return static_cast<std::uint8_t>(static_cast<float>(alpha) * factor + 0.5f);
}

// One image row whose source pixels are contiguous: pixels move as 32-bit words and only the alpha byte
// is recomputed, which keeps the loop to a load, a multiply and a store.
void MaskRow(const Color32* __restrict source, const float* __restrict maskRow, const int* __restrict maskColumn,
             Color32* __restrict out, int width) {
    static_assert(sizeof(Color32) == 4 && std::endian::native == std::endian::little);
    for (int x = 0; x < width; ++x) {
        std::uint32_t p;
        std::memcpy(&p, source + x, 4);
        const std::uint32_t a = MaskAlpha(static_cast<std::uint8_t>(p >> 24), maskRow[maskColumn[x]]);
        p = (p & 0x00FFFFFFu) | (a << 24);
        std::memcpy(static_cast<void*>(out + x), &p, 4);
    }
}

// The same for a mask resampled to the image: factors are contiguous too, so the loop vectorises.
void MaskRowSampled(const Color32* __restrict source, const float* __restrict maskRow, Color32* __restrict out,
                    int width) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t p;
        std::memcpy(&p, source + x, 4);
        const std::uint32_t a = MaskAlpha(static_cast<std::uint8_t>(p >> 24), maskRow[x]);
        p = (p & 0x00FFFFFFu) | (a << 24);
        std::memcpy(static_cast<void*>(out + x), &p, 4);
    }
}

}  // namespace

PuzzleElement::PuzzleElement(int top_, int left_, int bottom_, int right_, int elementBaseSize,
                             const Texture2D& subElement, std::span<const Color32> subElementPixels,
                             std::span<const Color32> subElementPixelsRotated, Vector2 sizeRatio,
                             std::vector<float> maskStorage)
    : top(top_), left(left_), bottom(bottom_), right(right_), SizeRatio(sizeRatio) {
    const int B = elementBaseSize;
    const int w = subElement.Width();
    const int h = subElement.Height();
    SetOutline(B, w, h);

    // Zeros around the cell square of ones, each entry written once; a recycled buffer keeps its pages.
    mask = std::move(maskStorage);
    mask.resize(static_cast<size_t>(maskWidth) * static_cast<size_t>(maskHeight));
    _maskColumns = maskWidth;
    _maskRows = maskHeight;
    const int T = TopMargin();
    const int L = LeftMargin();
    const int cellTop = maskHeight - 1 - T;
    const int cellBottom = maskHeight - T - B;
    for (int r = 0; r < maskHeight; ++r) {
        float* row = mask.data() + static_cast<std::ptrdiff_t>(r) * maskWidth;
        if (r < cellBottom || r > cellTop) {
            std::fill_n(row, maskWidth, 0.0f);
            continue;
        }
        std::fill_n(row, L, 0.0f);
        std::fill_n(row + L, B, 1.0f);
        std::fill_n(row + L + B, maskWidth - L - B, 0.0f);
    }

    const int q = (B - w) / 2;  // centres the knob along the side; odd leftovers go to the lower coordinate
    const int sideY = maskHeight - B - T + q;
    if (top != Flat) FillMask(L + q, L + q + w, maskHeight - h, maskHeight, subElementPixels, top, top);
    if (bottom != Flat) FillMask(L + q, L + q + w, 0, h, subElementPixels, -bottom, bottom);
    if (left != Flat) FillMask(0, h, sideY, sideY + w, subElementPixelsRotated, left, left);
    if (right != Flat) FillMask(maskWidth - h, maskWidth, sideY, sideY + w, subElementPixelsRotated, -right, right);
}

std::shared_ptr<PuzzleElement> PuzzleElement::Outline(int top, int left, int bottom, int right, int elementBaseSize,
                                                      int subElementWidth, int subElementHeight, Vector2 sizeRatio) {
    std::shared_ptr<PuzzleElement> e(new PuzzleElement());
    e->top = top;
    e->left = left;
    e->bottom = bottom;
    e->right = right;
    e->SizeRatio = sizeRatio;
    e->SetOutline(elementBaseSize, subElementWidth, subElementHeight);
    return e;
}

void PuzzleElement::SetOutline(int B, int w, int h) {
    // Only knobs need room outside the cell; left and right knobs come from the rotated template, so
    // every margin is the template height.
    maskWidth = B;
    maskHeight = B;
    if (top == Knob) {
        maskHeight += h;
        pixelOffset.y = static_cast<float>(h);
    }
    if (bottom == Knob) {
        maskHeight += h;
        pixelOffset.height = static_cast<float>(h);
    }
    if (left == Knob) {
        maskWidth += h;
        pixelOffset.x = static_cast<float>(h);
    }
    if (right == Knob) {
        maskWidth += h;
        pixelOffset.width = static_cast<float>(h);
    }
    SubElementSize = Vector2(static_cast<float>(w), static_cast<float>(h));
    CommonOffset = SizeRatio.y * static_cast<float>(h) / 100.0f;
}

void PuzzleElement::FillMask(int x0, int x1, int y0, int y1, std::span<const Color32> source, int step, int mode) {
    // The rectangle holds the source once over; anything else is a template that does not fit its cell.
    if (x1 <= x0 || y1 <= y0 ||
        static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0) != source.size()) {
        return;
    }
    // A negative step reads the source backwards: the template turned by 180 degrees.
    std::ptrdiff_t p = step >= 0 ? 0 : static_cast<std::ptrdiff_t>(source.size()) - 1;
    // A template taller than the cell reaches past the mask; those cells are skipped.
    const int xa = std::max(x0, 0);
    const int xb = std::min(x1, maskWidth);
    for (int y = y0; y < y1; ++y) {
        if (y < 0 || y >= maskHeight || xa >= xb) {
            p += static_cast<std::ptrdiff_t>(step) * (x1 - x0);
            continue;
        }
        p += static_cast<std::ptrdiff_t>(step) * (xa - x0);
        float* row = mask.data() + static_cast<size_t>(y) * static_cast<size_t>(maskWidth);
        // A knob overwrites; a socket carves the knob's shape out of the cell square.
        if (mode >= 0) {
            for (int x = xa; x < xb; ++x, p += step) row[x] = AlphaOf(source[static_cast<size_t>(p)].a);
        } else {
            for (int x = xa; x < xb; ++x, p += step) row[x] *= 1.0f - AlphaOf(source[static_cast<size_t>(p)].a);
        }
        p += static_cast<std::ptrdiff_t>(step) * (x1 - xb);
    }
}

void PuzzleElement::ApplyMask(std::span<const Color32> pixels, Texture2D& image) const {
    PuzzleMaskScratch scratch;
    if (pixels.size() < static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height())) return;
    ApplyMaskRows(pixels.data(), image.Width(), image.Height(), 0, 0, image, scratch);
}

void PuzzleElement::ApplyMask(const Texture2D& picture, int blockLeft, int blockBottom, Texture2D& image,
                              PuzzleMaskScratch& scratch) const {
    ApplyMaskRows(picture.Pixels(), picture.Width(), picture.Height(), blockLeft, blockBottom, image, scratch);
}

void PuzzleElement::ApplyMaskRows(const Color32* source, int sourceWidth, int sourceHeight, int blockLeft,
                                  int blockBottom, Texture2D& image, PuzzleMaskScratch& scratch) const {
    const int W = image.Width();
    const int H = image.Height();
    if (W <= 0 || H <= 0 || sourceWidth <= 0 || sourceHeight <= 0 || mask.empty()) {
        image.Fill({});  // nothing to cut: transparent, whatever storage the image started on
        image.Apply();
        return;
    }
    // Column tables once per piece: source column (clamped to the picture) and nearest lower mask column
    // (the identity for a mask resampled to this size).
    scratch.sourceColumn.resize(static_cast<size_t>(W));
    scratch.maskColumn.resize(static_cast<size_t>(W));
    for (int x = 0; x < W; ++x) {
        scratch.sourceColumn[static_cast<size_t>(x)] = std::clamp(blockLeft + x, 0, sourceWidth - 1);
        scratch.maskColumn[static_cast<size_t>(x)] = static_cast<int>(static_cast<long long>(x) * _maskColumns / W);
    }
    const bool inside = blockLeft >= 0 && blockLeft + W <= sourceWidth;
    const int* __restrict sourceColumn = scratch.sourceColumn.data();
    const int* __restrict maskColumn = scratch.maskColumn.data();
    Color32* out = image.Pixels();
    for (int y = 0; y < H; ++y) {
        const int sy = std::clamp(blockBottom + y, 0, sourceHeight - 1);
        const Color32* sourceRow = source + static_cast<size_t>(sy) * static_cast<size_t>(sourceWidth);
        const int my = static_cast<int>(static_cast<long long>(y) * _maskRows / H);
        const float* maskRow = mask.data() + static_cast<size_t>(my) * static_cast<size_t>(_maskColumns);
        Color32* outRow = out + static_cast<size_t>(y) * static_cast<size_t>(W);
        if (inside && _maskColumns == W) {
            MaskRowSampled(sourceRow + blockLeft, maskRow, outRow, W);
        } else if (inside) {
            MaskRow(sourceRow + blockLeft, maskRow, maskColumn, outRow, W);
        } else {
            for (int x = 0; x < W; ++x) {
                Color32 c = sourceRow[sourceColumn[x]];
                c.a = MaskAlpha(c.a, maskRow[maskColumn[x]]);
                outRow[x] = c;
            }
        }
    }
    image.Apply();
}

std::vector<float> PuzzleElement::SampleMaskTo(int W, int H) {
    if (W <= 0 || H <= 0 || mask.empty()) return {};
    std::vector<float> sampled(static_cast<size_t>(W) * static_cast<size_t>(H));
    for (int y = 0; y < H; ++y) {
        const int my = static_cast<int>(static_cast<long long>(y) * _maskRows / H);
        const float* from = mask.data() + static_cast<size_t>(my) * static_cast<size_t>(_maskColumns);
        float* to = sampled.data() + static_cast<size_t>(y) * static_cast<size_t>(W);
        for (int x = 0; x < W; ++x) to[x] = from[static_cast<long long>(x) * _maskColumns / W];
    }
    std::swap(mask, sampled);
    _maskColumns = W;
    _maskRows = H;
    return sampled;
}

std::vector<float> PuzzleElement::ReleaseMask() {
    std::vector<float> storage = std::move(mask);
    mask = {};
    return storage;
}

std::shared_ptr<PuzzleElement> PuzzleElement::SameShape() const {
    std::shared_ptr<PuzzleElement> e(new PuzzleElement());
    e->top = top;
    e->left = left;
    e->bottom = bottom;
    e->right = right;
    e->SizeRatio = SizeRatio;
    e->SubElementSize = SubElementSize;
    e->pixelOffset = pixelOffset;
    e->maskWidth = maskWidth;
    e->maskHeight = maskHeight;
    return e;
}

}  // namespace jigsaw
