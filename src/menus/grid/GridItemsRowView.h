// A row of the row grid: as many square tiles as there are tiles per row, the row as high as one
// tile (516, 344 or 258 for 2, 3 or 4 a row), the tiles side by side across the row.
#pragma once

#include "menus/list/PuzzleItemsRowView.h"

namespace jigsaw {

class GridItemsRowView : public PuzzleItemsRowView {
public:
    static constexpr float RowWidth = 1080;

    // The side of one tile for a count of tiles per row (1032 / count for 3 and 4, 516 otherwise).
    static float SizeFor(int rowCount);

    // Works out the row's height from its count, sets it and returns it.
    float GetSize();
    // Stores the count, sizes the row and lays its tiles out as squares of the row's height.
    void SetData(const PuzzleItemView::Callback& callback, PuzzleScrollBaseViewHolder* holder, int rowCount) override;
};

}  // namespace jigsaw
