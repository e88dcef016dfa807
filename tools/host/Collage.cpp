/*
 * Scales the given pictures, which it only reads, into a square cover.
 */
#include "tools/host/Collage.h"

namespace jigsaw::tools {

Image Collage::Compose(const std::vector<const Image*>& members, int size) {
    Image cover(size, size);
    cover.Fill(Rgb::Hex(0xf4efe6));
    if (members.empty()) return cover;
    if (members.size() == 1) return members[0]->Resized(size, size);
    const int gap = std::max(2, size / 64);
    // Three gaps frame two cells: size 512 gives gap 8 and cell 244, with tiles starting at 8 and
    // 260.
    const int cell = (size - 3 * gap) / 2;
    for (int k = 0; k < 4; ++k) {
        // The index wraps around, so three pictures A, B, C fill the grid as A, B, C, A.
        const Image tile = members[static_cast<size_t>(k) % members.size()]->Resized(cell, cell);
        const int ox = gap + (k % 2) * (cell + gap), oy = gap + (k / 2) * (cell + gap);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) cover.At(ox + x, oy + y) = tile.At(x, y);
    }
    return cover;
}

}  // namespace jigsaw::tools
