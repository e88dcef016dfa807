#include "board/PuzzleElement.h"

#include <algorithm>

namespace jigsaw {

PuzzleElement::PuzzleElement(int top_, int left_, int bottom_, int right_, int elementBaseSize,
                             const Texture2D& subElement, std::span<const Color32> subElementPixels,
                             std::span<const Color32> subElementPixelsRotated, Vector2 sizeRatio)
    : top(top_), left(left_), bottom(bottom_), right(right_), SizeRatio(sizeRatio) {
    const int B = elementBaseSize;
    const int w = subElement.Width();
    const int h = subElement.Height();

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

    mask.assign(static_cast<size_t>(maskWidth) * static_cast<size_t>(maskHeight), 0.0f);

    const int T = TopMargin();
    const int L = LeftMargin();
    for (int r = maskHeight - 1 - T; r >= maskHeight - T - B; --r) {
        std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(r) * maskWidth + L, B, 1.0f);
    }

    const int q = (B - w) / 2;  // centres the knob along the side; odd leftovers go to the lower coordinate
    const int sideY = maskHeight - B - T + q;
    if (top != Flat) FillMask(L + q, L + q + w, maskHeight - h, maskHeight, subElementPixels, top, top);
    if (bottom != Flat) FillMask(L + q, L + q + w, 0, h, subElementPixels, -bottom, bottom);
    if (left != Flat) FillMask(0, h, sideY, sideY + w, subElementPixelsRotated, left, left);
    if (right != Flat) FillMask(maskWidth - h, maskWidth, sideY, sideY + w, subElementPixelsRotated, -right, right);
}

void PuzzleElement::FillMask(int x0, int x1, int y0, int y1, std::span<const Color32> source, int step, int mode) {
    // A negative step reads the source backwards: the template turned by 180 degrees.
    std::ptrdiff_t p = step >= 0 ? 0 : static_cast<std::ptrdiff_t>(source.size()) - 1;
    const auto count = static_cast<std::ptrdiff_t>(source.size());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x, p += step) {
            // A template taller than the cell would reach past the mask; such cells are skipped.
            if (x < 0 || y < 0 || x >= maskWidth || y >= maskHeight || p < 0 || p >= count) continue;
            float& cell = mask[static_cast<size_t>(y) * static_cast<size_t>(maskWidth) + static_cast<size_t>(x)];
            const float alpha = static_cast<float>(source[static_cast<size_t>(p)].a) / 255.0f;
            // A knob overwrites; a socket carves the knob's shape out of the cell square.
            cell = mode >= 0 ? alpha : cell * (1.0f - alpha);
        }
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
        image.Apply();
        return;
    }
    // Column tables once per piece: source column (clamped to the picture) and nearest lower mask column.
    scratch.sourceColumn.resize(static_cast<size_t>(W));
    scratch.maskColumn.resize(static_cast<size_t>(W));
    for (int x = 0; x < W; ++x) {
        scratch.sourceColumn[static_cast<size_t>(x)] = std::clamp(blockLeft + x, 0, sourceWidth - 1);
        scratch.maskColumn[static_cast<size_t>(x)] =
            static_cast<int>(static_cast<long long>(x) * maskWidth / W);
    }
    const int* sourceColumn = scratch.sourceColumn.data();
    const int* maskColumn = scratch.maskColumn.data();
    Color32* out = image.Pixels();
    for (int y = 0; y < H; ++y) {
        const int sy = std::clamp(blockBottom + y, 0, sourceHeight - 1);
        const Color32* sourceRow = source + static_cast<size_t>(sy) * static_cast<size_t>(sourceWidth);
        const int my = static_cast<int>(static_cast<long long>(y) * maskHeight / H);
        const float* maskRow = mask.data() + static_cast<size_t>(my) * static_cast<size_t>(maskWidth);
        Color32* outRow = out + static_cast<size_t>(y) * static_cast<size_t>(W);
        for (int x = 0; x < W; ++x) {
            Color32 c = sourceRow[sourceColumn[x]];
            // Mask factors lie in [0, 1], so the product stays within a byte.
            c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * maskRow[maskColumn[x]] + 0.5f);
            outRow[x] = c;
        }
    }
    image.Apply();
}

void PuzzleElement::ReleaseMask() {
    mask.clear();
    mask.shrink_to_fit();
}

}  // namespace jigsaw
