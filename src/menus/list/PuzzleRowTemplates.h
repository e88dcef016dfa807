// The row views of the picture lists, built in code: rows of two picture tiles, a category or a
// collection, and the featured carousel. Default() gives the list's params with all of them.
#pragma once

#include "menus/list/PuzzleViewsScrollParams.h"

namespace jigsaw {

class PuzzleRowTemplates {
public:
    static constexpr float StandardRowHeight = 516;
    static constexpr float WideRowHeight = 400;
    static constexpr float FeaturedRowHeight = 780;

    static PuzzleItemsRowView& StandardRow(Transform& parent);
    static PuzzleItemsRowView& CollectionDetailRow(Transform& parent);
    static PuzzleItemsRowView& CategoriesRow(Transform& parent);
    static PuzzleItemsRowView& CollectionsRow(Transform& parent);
    static PuzzleItemsRowView& FeaturedRow(Transform& parent);

    static PuzzleViewsScrollParams Default();
};

}  // namespace jigsaw
