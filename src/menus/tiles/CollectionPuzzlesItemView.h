// A collection's tile: its picture, name and how many of its pictures are finished ("3/12").
#pragma once

#include "menus/tiles/PuzzleItemView.h"

namespace jigsaw {

class CollectionPuzzlesItemView : public PuzzleItemView {
public:
    void SetCountText(Text* text) { _countText = text; }
    void UpdateViews(const ModelPtr& entry) override;

private:
    Ref<Text> _countText;
};

}  // namespace jigsaw
