// The picture list's settings: spacing and padding of the scroll list and the eight row templates,
// in their fixed order. A row template builds one row view (made in code, not copied).
#pragma once

#include <string_view>

#include "menus/list/PuzzleScrollBaseViewHolder.h"

namespace jigsaw {

struct PuzzleRowTemplate {
    float width = 0;
    float height = 0;
    PuzzleItemsRowView& (*build)(Transform& parent) = nullptr;

    bool IsValid() const { return build != nullptr && width > 0 && height > 0; }
};

struct PuzzleViewsScrollParams {
    float spacing = 0;
    float paddingTop = 24;
    float paddingBottom = 48;
    int bufferRows = 1;

    PuzzleRowTemplate standardPuzzlesRow;
    PuzzleItemTemplate standardPuzzleView = nullptr;
    PuzzleRowTemplate featuredSection;
    PuzzleRowTemplate featuredSection3;
    PuzzleRowTemplate featuredSection4;
    PuzzleRowTemplate categoriesSection;
    PuzzleRowTemplate collectionsSection;
    PuzzleRowTemplate collectionDetailSection;

    // The templates this list's rows are made from; null for a kind without one.
    const PuzzleRowTemplate* TemplateFor(PuzzleScrollModelType type) const;
    // Logs every row template of the table without a valid width and height; true when all are valid.
    bool Validate(std::string_view listName) const;
};

}  // namespace jigsaw
