/*
 * Copies previews into a grid on a dark ground, scaling those whose width differs from the cell.
 */
#include "tools/ContactSheet.h"

namespace jigsaw::tools {

Image ContactSheet::Compose(const std::vector<const Image*>& previews, int columns, int cell) {
    const int gap = 8;
    const int count = static_cast<int>(previews.size());
    const int rows = (count + columns - 1) / columns;
    // An empty list still gets one row, so the sheet has a valid height; columns must be at least
    // 1 for the division above.
    Image sheet(columns * (cell + gap) + gap, std::max(rows, 1) * (cell + gap) + gap);
    sheet.Fill(Rgb::Hex(0x202024));
    for (int i = 0; i < count; ++i) {
        const Image scaled = previews[i]->Width() == cell ? *previews[i] : previews[i]->Resized(cell, cell);
        const int ox = gap + (i % columns) * (cell + gap), oy = gap + (i / columns) * (cell + gap);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) sheet.At(ox + x, oy + y) = scaled.At(x, y);
    }
    return sheet;
}

}  // namespace jigsaw::tools
