// A category's tile: its picture and name.
#pragma once

#include "menus/tiles/PuzzleItemView.h"

namespace jigsaw {

class CategoryPuzzleItemView : public PuzzleItemView {
public:
    void UpdateViews(const ModelPtr& entry) override;
};

}  // namespace jigsaw
