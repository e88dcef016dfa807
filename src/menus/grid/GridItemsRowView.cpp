/*
 * Sizes a picture row and places its tiles as equal squares. SetData lets the base class store the
 * count, GetSize turns that count into the row's height, and the same number then serves as the
 * side of each tile.
 */
#include "menus/grid/GridItemsRowView.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"

namespace jigsaw {

float GridItemsRowView::SizeFor(int rowCount) {
    switch (rowCount) {
        case 3: return 344.0f;
        case 4: return 258.0f;
        default: return 516.0f;
    }
}

float GridItemsRowView::GetSize() {
    const float height = SizeFor(RowCount());
    SetViewHeight(height);
    RectTransform& rt = RectOf(*this);
    if (rt.SizeDelta().y != height) rt.SetSizeDelta({rt.SizeDelta().x, height});
    return height;
}

void GridItemsRowView::SetData(const PuzzleItemView::Callback& callback, PuzzleScrollBaseViewHolder* holder,
                               int rowCount) {
    // Must run first: GetSize reads the count through RowCount(), which would otherwise still hold
    // the earlier value.
    PuzzleItemsRowView::SetData(callback, holder, rowCount);
    const float side = GetSize();
    // Tiles centred as a block; a short last row keeps its tiles in the first places.
    const float margin = (RowWidth - side * static_cast<float>(rowCount)) * 0.5f;
    for (int i = 0; i < ViewCount(); ++i) {
        PuzzleItemView* tile = View(i);
        if (tile == nullptr) continue;
        tile->SetSize(side);
        RectTransform& rt = RectOf(*tile);
        rt.SetAnchors({0, 0.5f}, {0, 0.5f});
        rt.SetPivot({0.5f, 0.5f});
        // For 3 tiles the side is 344 and the margin (1080 - 1032) / 2 = 24, so the centres fall
        // at 196, 540 and 884.
        rt.SetAnchoredPosition({margin + side * (static_cast<float>(i) + 0.5f), 0});
    }
}

}  // namespace jigsaw
