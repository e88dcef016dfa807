// The row grid's adapter: the rows of the picture lists with 2, 3 or 4 tiles a row. Picture rows get
// their tiles at run time from the single-tile template, the featured carousel is picked by the
// tiles per row, the wide sections are used as they are. Its tiles never see the list as moving.
#pragma once

#include "menus/list/PuzzleViewsScrollAdapter.h"

namespace jigsaw {

// Grid settings with a template per row kind; declared for the scene's settings, not read by the adapter.
struct AdvancedGridParams {
    PuzzleRowTemplate standardPuzzlesRow;
    PuzzleRowTemplate featuredSection;
    PuzzleRowTemplate featuredRow;
    PuzzleRowTemplate categoriesSection;
    PuzzleRowTemplate collectionsSection;
    PuzzleRowTemplate collectionDetailSection;
    bool biggerChildrenFirst = true;
};

class AdvancedGridListAdapter : public PuzzleViewsScrollAdapter {
public:
    // A fresh, empty row list for rowsCount tiles a row; the scroll list is set up on the first call.
    void Initialize(int rowsCount);
    int RowsCount() const { return _rowsCount; }

protected:
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) override;
    bool ForwardsScrollPosition() const override { return false; }

private:
    // The row template and the tile template of a row kind; false when the kind has no template.
    bool TemplatesFor(PuzzleScrollModelType type, const PuzzleRowTemplate*& row, PuzzleItemTemplate& tile) const;

    int _rowsCount = 2;
};

}  // namespace jigsaw
