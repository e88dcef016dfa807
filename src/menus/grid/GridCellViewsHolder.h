// The views holders of the cell grid: one row of cells (its packed layout and its layout element)
// and one cell (its picture tile).
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/lists/RecyclingGridList.h"

namespace jigsaw {

class HorizontalLayoutGroup;
class LayoutElement;
class PuzzleItemView;

class GridCellGroupViewsHolder : public CellGroupViewsHolder {
public:
    Ref<HorizontalLayoutGroup> layout;
    Ref<LayoutElement> layoutElement;
};

class GridCellViewsHolder : public CellViewsHolder {
public:
    void CollectViews() override;
    PuzzleItemView* PuzzleItem() const { return _puzzleItemView.Get(); }

private:
    Ref<PuzzleItemView> _puzzleItemView;
};

}  // namespace jigsaw
