// The templates of the grid lists, built in code: square tiles that fit any tile size (picture,
// collection picture with its price, category and collection), the empty rows of the row grid that
// get their tiles at run time, and the row grid's params (the wide sections and the featured
// carousel are those of the lists).
#pragma once

#include "menus/list/PuzzleViewsScrollParams.h"

namespace jigsaw {

class GridTemplates {
public:
    static PuzzleItemView& PuzzleTile(Transform& parent);
    static PuzzleItemView& CollectionDetailTile(Transform& parent);
    static PuzzleItemView& CategoryTile(Transform& parent);
    static PuzzleItemView& CollectionTile(Transform& parent);

    static PuzzleItemsRowView& StandardRow(Transform& parent);
    static PuzzleItemsRowView& CollectionDetailRow(Transform& parent);

    // The row grid's params; collection picture rows get their tiles from collectionDetailTile.
    static PuzzleViewsScrollParams AdvancedParams();
    static constexpr PuzzleItemTemplate collectionDetailTile = &CollectionDetailTile;
};

}  // namespace jigsaw
